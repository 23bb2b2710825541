// Start-up of the program against the barest Qt window program built in the
// same tree: the time from the start of the process to the first paint of
// the splash, and the resident memory once the menu page is up. Each side
// runs several times as a fresh process (offscreen), and the medians are
// compared. The program's side is this binary run again as a child doing
// exactly what main does; it also tells whether the lesson viewer's browser
// engine was started (it must not be, before the reading page is used).
#include "app/Startup.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/widgets/WebControl.h"

#include "startup_probe.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int Runs = 7;

long long g_start = 0;

void AtFirstPaint()
{
    std::printf("first-paint-ns %lld\n", NowNs() - g_start);
    // On to the menu as the splash's tenth tick goes, without its five
    // seconds; the memory is read once the main window has painted.
    QTimer::singleShot(0, [] {
        Form1->Timer1->stop();
        while (Form2->isHidden())
            Form1->Timer1Timer();
        QTimer::singleShot(200, [] {
            std::printf("rss-kb %ld\n", ResidentKb());
            std::printf("engine-started %d\n", Form2->WebBrowser1 && Form2->WebBrowser1->engineStarted() ? 1 : 0);
            std::fflush(stdout);
            Form1->close();
        });
    });
}

int RunProgram(long long start)
{
    g_start = start;
    QDir::setCurrent(QStringLiteral(OQ_SOURCE_DIR "/data")); // the fonts, as from the program's folder
    oq::app::PrepareProcess();
    int argc = 1;
    char name[] = "oqulyq";
    char *argv[] = {name, nullptr};
    const auto application = oq::app::CreateApplication(argc, argv);
    oq::ui::SetFirstPaintObserver(AtFirstPaint);
    oq::app::StartUp(oq::app::StartOptions{std::string(OQ_SOURCE_DIR "/data")});
    const int code = oq::app::RunLoop();
    oq::app::ShutDown();
    return code;
}

struct Sample {
    double firstPaintMs = -1;
    double rssMb = -1;
    int engineStarted = 0;
};

Sample RunChild(const std::string &command)
{
    Sample sample;
    const std::string line = "exec " + command + " " + std::to_string(NowNs()) + " 2>/dev/null";
    FILE *out = popen(line.c_str(), "r");
    if (!out)
        return sample;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, out)) {
        long long value = 0;
        if (std::sscanf(buffer, "first-paint-ns %lld", &value) == 1)
            sample.firstPaintMs = static_cast<double>(value) / 1e6;
        else if (std::sscanf(buffer, "rss-kb %lld", &value) == 1)
            sample.rssMb = static_cast<double>(value) / 1024.0;
        else if (std::sscanf(buffer, "engine-started %lld", &value) == 1)
            sample.engineStarted = static_cast<int>(value);
    }
    pclose(out);
    return sample;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 2 && std::string(argv[1]) == "--program")
        return RunProgram(std::atoll(argv[2]));

    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
    const std::string self = argv[0];
    const std::string folder = self.substr(0, self.find_last_of('/') + 1);
    const std::string bare = folder + "bare_window";
    const std::string bareEngine = folder + "bare_window_engine_libs";
    const std::string program = self + " --program";

    std::vector<double> bareMs, bareMb, ourMs, ourMb, engineMs, engineMb;
    int engine = 0;
    RunChild(bare); // warm the file cache for both sides
    RunChild(program);
    for (int i = 0; i < Runs; ++i) {
        const Sample b = RunChild(bare);
        const Sample o = RunChild(program);
        const Sample e = RunChild(bareEngine);
        if (b.firstPaintMs < 0 || o.firstPaintMs < 0 || b.rssMb < 0 || o.rssMb < 0) {
            std::fprintf(stderr, "a run gave no figures (bare %s, program %s)\n", bare.c_str(), program.c_str());
            return 1;
        }
        bareMs.push_back(b.firstPaintMs);
        bareMb.push_back(b.rssMb);
        ourMs.push_back(o.firstPaintMs);
        ourMb.push_back(o.rssMb);
        engine |= o.engineStarted;
        engineMs.push_back(e.firstPaintMs);
        engineMb.push_back(e.rssMb);
    }
    const double tb = Median(bareMs), to = Median(ourMs), mb = Median(bareMb), mo = Median(ourMb);
    std::printf("start to splash's first paint: program %.1f ms, bare window %.1f ms, ratio %.2f (target <= 1.5)\n", to,
                tb, to / tb);
    std::printf("resident memory at the menu:   program %.1f MB, bare window %.1f MB, difference %+.1f MB (target <= "
                "+40)\n",
                mo, mb, mo - mb);
    std::printf("for reference, the bare window made to load the browser engine's libraries: %.1f ms, %.1f MB\n",
                Median(engineMs), Median(engineMb));
    std::printf("browser engine started before the reading page: %s\n", engine ? "yes (wrong)" : "no");
    return 0;
}
