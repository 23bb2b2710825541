// What the reading page adds to showing a lesson: from a click on a node of
// the contents tree to the lesson's load finished, against a bare program
// that loads the same files into a plain browser view of the same size.
// The first load (which starts the browser engine in both) and the later
// loads are measured apart; each must stay within 1.2 times the bare one.
// It also gives the memory at the menu page before the first lesson and
// after it (back at the menu), of the program itself and of the engine's
// helper processes.
//
// Every first load needs a process of its own, so the program runs itself
// several times in each role and the medians are compared, all in this run:
//   ui_reading_bench                  the comparison
//   ui_reading_bench --ours BASEDIR   one run of the program
//   ui_reading_bench --bare BASEDIR   one run of the bare viewer

#include "app/Startup.h"
#include "reading/contents.h"
#include "ui/Dialogs.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/widgets/WebControl.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMouseEvent>
#include <QProcess>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <QWebEngineView>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int Runs = 7;        // processes per role
constexpr int LaterLoads = 20; // loads after the first, per process
constexpr int FirstLesson = 3; // the two lessons clicked in turn
constexpr int SecondLesson = 4;
constexpr int ViewerWidth = 586; // the viewer at the window's design size
constexpr int ViewerHeight = 577;
constexpr int LoadTimeoutMs = 60000;

double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Lets the loop run for a while: pictures painted, the engine settled.
void Settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Resident memory in KiB from /proc; 0 where the system has none.
long ResidentKiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toLong();
    return 0;
}

// The resident memory of every process below `root`: the engine's helpers.
long DescendantsKiB(qint64 root)
{
    std::multimap<qint64, qint64> children;
    for (const QString &name : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isPid = false;
        const qint64 pid = name.toLongLong(&isPid);
        if (!isPid)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1)
            children.emplace(fields[1].toLongLong(), pid);
    }
    long total = 0;
    std::vector<qint64> todo{root};
    while (!todo.empty()) {
        const qint64 parent = todo.back();
        todo.pop_back();
        for (auto [it, end] = children.equal_range(parent); it != end; ++it) {
            total += ResidentKiB(it->second);
            todo.push_back(it->second);
        }
    }
    return total;
}

struct RunResult {
    double firstMs = 0;
    std::vector<double> laterMs;
    long menuBeforeKiB = 0, menuAfterKiB = 0, helpersAfterKiB = 0;
};

void Print(const RunResult &r)
{
    std::printf("first=%.3f later=%.3f before=%ld after=%ld helpers=%ld\n", r.firstMs, Median(r.laterMs),
                r.menuBeforeKiB, r.menuAfterKiB, r.helpersAfterKiB);
}

// Times loads: run() asks for one and returns when finished() is told of
// its end.
class LoadClock final {
public:
    void finished(bool ok)
    {
        m_ok = ok;
        m_loop.quit();
    }
    template <class Start> double run(Start start)
    {
        m_ok = false;
        QTimer timeout;
        timeout.setSingleShot(true);
        QObject::connect(&timeout, &QTimer::timeout, &m_loop, &QEventLoop::quit);
        timeout.start(LoadTimeoutMs);
        QElapsedTimer timer;
        timer.start();
        start();
        m_loop.exec();
        const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        if (!m_ok) {
            std::fprintf(stderr, "a lesson did not load\n");
            std::exit(2);
        }
        return ms;
    }

private:
    QEventLoop m_loop;
    bool m_ok = false;
};

void ClickAt(QWidget *viewport, const QPoint &at)
{
    const QPointF local(at), global(viewport->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    QApplication::sendEvent(viewport, &release);
}

int RunOurs(int argc, char **argv, const std::string &baseDir)
{
    oq::app::PrepareProcess();
    const auto application = oq::app::CreateApplication(argc, argv);
    oq::ui::MessageRecorder messages;
    oq::app::StartUp({baseDir});
    Form1->Timer1->stop();
    TForm2 *form = Form2;
    form->setWindowState(Qt::WindowNoState);
    form->resize(831, 577);
    form->show();
    Settle(1000);
    RunResult r;
    r.menuBeforeKiB = ResidentKiB(QCoreApplication::applicationPid());

    form->SetActivePage(QStringLiteral("oku"));
    Settle(200);
    QTreeWidget *tree = form->TreeView1;
    std::vector<QTreeWidgetItem *> nodes;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        nodes.push_back(*it);
    if (static_cast<int>(nodes.size()) <= SecondLesson || !messages.messages.empty()) {
        std::fprintf(stderr, "the contents tree did not load\n");
        return 2;
    }
    LoadClock clock;
    QObject::connect(form->WebBrowser1, &oq::ui::WebControl::loadFinished, form,
                     [&](const QUrl &, bool ok) { clock.finished(ok); });
    const auto clickLesson = [&](int n) {
        const QPoint at = tree->visualItemRect(nodes[static_cast<std::size_t>(n)]).center();
        return clock.run([&] { ClickAt(tree->viewport(), at); });
    };
    r.firstMs = clickLesson(FirstLesson);
    for (int i = 0; i < LaterLoads; ++i)
        r.laterMs.push_back(clickLesson(i % 2 ? FirstLesson : SecondLesson));

    form->SpeedButton1->click();
    Settle(1000);
    r.menuAfterKiB = ResidentKiB(QCoreApplication::applicationPid());
    r.helpersAfterKiB = DescendantsKiB(QCoreApplication::applicationPid());
    Print(r);
    std::fflush(stdout);
    std::quick_exit(0); // the engine's shut-down is not measured
}

int RunBare(int argc, char **argv, const std::string &baseDir)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    window.resize(ViewerWidth, ViewerHeight);
    window.show();
    Settle(1000);
    RunResult r;
    r.menuBeforeKiB = ResidentKiB(QCoreApplication::applicationPid());

    const auto url = [&](int n) { return QUrl::fromLocalFile(QFile::decodeName(oq::LessonPath(baseDir, n).c_str())); };
    LoadClock clock;
    QWebEngineView *view = nullptr;
    r.firstMs = clock.run([&] {
        view = new QWebEngineView(&window);
        layout->addWidget(view);
        QObject::connect(view, &QWebEngineView::loadFinished, &window, [&](bool ok) { clock.finished(ok); });
        view->setUrl(url(FirstLesson));
    });
    for (int i = 0; i < LaterLoads; ++i)
        r.laterMs.push_back(clock.run([&] { view->setUrl(url(i % 2 ? FirstLesson : SecondLesson)); }));
    Settle(1000);
    r.menuAfterKiB = ResidentKiB(QCoreApplication::applicationPid());
    r.helpersAfterKiB = DescendantsKiB(QCoreApplication::applicationPid());
    Print(r);
    std::fflush(stdout);
    std::quick_exit(0);
}

struct Parsed {
    std::map<std::string, double> values;
};

Parsed RunChild(const QString &role, const QString &baseDir)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {role, baseDir});
    Parsed p;
    if (!child.waitForFinished(5 * LoadTimeoutMs) || child.exitCode() != 0) {
        std::fprintf(stderr, "%s run failed\n", qPrintable(role));
        std::exit(2);
    }
    for (const QByteArray &field : child.readAllStandardOutput().trimmed().split(' ')) {
        const int eq = field.indexOf('=');
        if (eq > 0)
            p.values[field.left(eq).toStdString()] = field.mid(eq + 1).toDouble();
    }
    return p;
}

int Compare(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QString baseDir = QStringLiteral(OQ_SOURCE_DIR "/data");
    std::map<std::string, std::vector<double>> ours, bare;
    for (int i = 0; i < Runs; ++i) {
        for (const auto &[k, v] : RunChild(QStringLiteral("--ours"), baseDir).values)
            ours[k].push_back(v);
        for (const auto &[k, v] : RunChild(QStringLiteral("--bare"), baseDir).values)
            bare[k].push_back(v);
    }
    const auto m = [](std::map<std::string, std::vector<double>> &runs, const char *key) { return Median(runs[key]); };
    std::printf("Lesson load, click to load finished, median of %d processes (ms):\n", Runs);
    std::printf("  first load:  reading page %8.1f   bare view %8.1f   ratio %.2f (at most 1.2)\n", m(ours, "first"),
                m(bare, "first"), m(ours, "first") / m(bare, "first"));
    std::printf("  later loads: reading page %8.2f   bare view %8.2f   ratio %.2f (at most 1.2; median of %d each)\n",
                m(ours, "later"), m(bare, "later"), m(ours, "later") / m(bare, "later"), LaterLoads);
    std::printf("Memory at the menu page (resident KiB, median):\n");
    std::printf("  before the first lesson: program %8.0f   (the bare program's empty window: %.0f)\n",
                m(ours, "before"), m(bare, "before"));
    std::printf("  after the first lesson:  program %8.0f   engine helpers %8.0f   (bare: %.0f and %.0f)\n",
                m(ours, "after"), m(ours, "helpers"), m(bare, "after"), m(bare, "helpers"));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The engine's start-up report would drown the figures.
    if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES"))
        qputenv("QT_LOGGING_RULES", "qt.webenginecontext=false");
    if (argc == 3 && std::strcmp(argv[1], "--ours") == 0)
        return RunOurs(argc, argv, argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--bare") == 0) {
        // The same engine switches as the program's, so that both start alike.
        oq::ui::WebControl::prepareProcess();
        return RunBare(argc, argv, argv[2]);
    }
    return Compare(argc, argv);
}
