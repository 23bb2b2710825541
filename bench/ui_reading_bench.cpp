// What the reading page adds to showing a lesson, against a bare program
// with a plain browser view of the viewer's size (bare_webview), offscreen
// and under a virtual X server:
//   - the first lesson: from the menu's reading button (where a pupil
//     starts the browser engine) to the first paint after lesson 1 loaded,
//     against the bare view made and sent to lesson 1;
//   - later lessons: from a click on a node of the contents tree to the first
//     paint after its lesson loaded, against the bare view sent there;
//   - the memory after the first lesson (the process and the engine's
//     helper processes, back at the menu), against the bare program's.
// Every first lesson needs a process of its own, so each round runs the
// program once and the bare view once, and the pairs are compared round by
// round. The program's side is this binary run again as a child doing what
// main does, linked as the program is (the engine comes with the viewer's
// module at the first lesson):
//   ui_reading_bench                         the comparison
//   ui_reading_bench --ours BASEDIR START    one run of the program

#include "app/Startup.h"
#include "reading/contents.h"
#include "ui/Dialogs.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/WebControl.h"

#include "child_process.h"
#include "lesson_clock.h"
#include "paired.h"
#include "virtual_display.h"

#include <QMouseEvent>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <cstring>
#include <map>
#include <string>
#include <unistd.h>

namespace {

constexpr int Runs = 7;
constexpr int FirstLesson = 3; // the two nodes clicked in turn
constexpr int SecondLesson = 4;

void ClickAt(QWidget *target, const QPoint &at)
{
    const QPointF local(at), global(target->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

int RunOurs(int argc, char **argv, const std::string &baseDir)
{
    oq::app::PrepareProcess();
    const auto application = oq::app::CreateApplication(argc, argv);
    oq::ui::MessageRecorder messages;
    oq::app::StartUp({baseDir});
    // The menu as the splash's tenth tick leaves it, at the design size.
    Form1->Timer1->stop();
    while (Form2->isHidden())
        Form1->Timer1Timer();
    TForm2 *form = Form2;
    form->setWindowState(Qt::WindowNoState);
    form->resize(831, 577);
    Settle(1000);
    const long before = ResidentKiB(QCoreApplication::applicationPid());

    LessonClock clock(form->WebBrowser1);
    QObject::connect(form->WebBrowser1, &oq::ui::WebControl::loadFinished, form,
                     [&](const QUrl &, bool ok) { clock.loaded(ok); });
    const double first = clock.run([&] { ClickAt(form->b_1, {form->b_1->width() / 2, form->b_1->height() / 2}); });
    if (form->ActivePage() != QLatin1String("oku")) {
        std::fprintf(stderr, "the reading button did not open the reading page\n");
        return 2;
    }
    QTreeWidget *tree = form->TreeView1;
    std::vector<QTreeWidgetItem *> nodes;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        nodes.push_back(*it);
    if (static_cast<int>(nodes.size()) <= SecondLesson || !messages.messages.empty()) {
        std::fprintf(stderr, "the contents tree did not load\n");
        return 2;
    }
    std::vector<double> later;
    for (int i = 0; i < LaterLoads; ++i) {
        const QPoint at = tree->visualItemRect(nodes[i % 2 ? FirstLesson : SecondLesson]).center();
        later.push_back(clock.run([&] { ClickAt(tree->viewport(), at); }));
    }
    form->SpeedButton1->click();
    Settle(1000);
    const qint64 pid = QCoreApplication::applicationPid();
    PrintRun(first, later, before, ResidentKiB(pid), DescendantsKiB(pid));
    _exit(0); // the engine's shut-down is not measured
}

std::map<std::string, double> Fields(const std::string &output)
{
    std::map<std::string, double> fields;
    for (const QByteArray &field : QByteArray::fromStdString(output).trimmed().split(' ')) {
        const int eq = field.indexOf('=');
        if (eq > 0)
            fields[field.left(eq).toStdString()] = field.mid(eq + 1).toDouble();
    }
    return fields;
}

bool Measure(const char *title, const std::string &self, const std::string &bare, int &code)
{
    const std::string baseDir = OQ_SOURCE_DIR "/data";
    PairedMeasure first("first lesson, menu button to paint / bare", 1.2, PairedMeasure::Kind::Ratio, "ms");
    PairedMeasure later("later lessons, tree click to paint / bare", 1.1, PairedMeasure::Kind::Ratio, "ms");
    PairedMeasure memory("memory after the first lesson / bare", 1.2, PairedMeasure::Kind::Ratio, "MB");
    PairedMeasure menu("memory at the menu, before any lesson / bare", 0, PairedMeasure::Kind::Ratio, "MB", false);
    // A round whose engine failed to start (it happens now and then under
    // a virtual X server) is run again, at most twice.
    for (int i = 0, failures = 0; i < Runs;) {
        const ChildRun o = RunChild({self, "--ours", baseDir});
        const ChildRun b = RunChild({bare, baseDir});
        auto ours = Fields(o.output), base = Fields(b.output);
        if (!ours.count("first") || !base.count("first")) {
            std::fprintf(stderr,
                         "%s: a run gave no figures (program: status %d, \"%s\"; bare view: status %d, \"%s\")\n",
                         title, o.status, o.output.c_str(), b.status, b.output.c_str());
            if (++failures > 2)
                return false;
            continue;
        }
        ++i;
        first.add(ours["first"], base["first"]);
        later.add(ours["later"], base["later"]);
        memory.add((ours["after"] + ours["helpers"]) / 1024, (base["after"] + base["helpers"]) / 1024);
        menu.add(ours["before"] / 1024, base["before"] / 1024);
    }
    std::printf("%s, %d rounds (program and bare view: each a fresh process; later lessons: median of %d each):\n",
                title, Runs, LaterLoads);
    code |= ReportAll({&first, &later, &memory, &menu});
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // The engine's start-up report would drown the figures.
    if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES"))
        qputenv("QT_LOGGING_RULES", "qt.webenginecontext=false");
    if (argc == 4 && std::strcmp(argv[1], "--ours") == 0)
        return RunOurs(argc, argv, argv[2]);

    setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
    const std::string self = SelfPath();
    const std::string bare = self.substr(0, self.find_last_of('/') + 1) + "bare_webview";
    return InBothEnvironments([&](const char *title, int &code) { return Measure(title, self, bare, code); });
}
