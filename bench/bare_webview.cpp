// The baseline of the reading benchmark: a bare Qt program with a plain
// browser view of the lesson viewer's size, set up as such a program is by
// default. Given the program folder and the monotonic time of its start, it
// shows an empty window, then times its first lesson (the view made and
// sent to lesson 1) and later lessons (sent to lessons 3 and 4 in turn), each
// to the first paint after the load, and prints them with its memory.
#include "lesson_clock.h"

#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineView>

#include <cstdlib>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    const QString baseDir = QString::fromLocal8Bit(argv[1]);
    QApplication application(argc, argv);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    window.resize(ViewerWidth, ViewerHeight);
    window.show();
    Settle(1000);
    const long before = ResidentKiB(QCoreApplication::applicationPid());

    const auto url = [&](int n) { return QUrl::fromLocalFile(baseDir + QStringLiteral("/teor/t%1.htm").arg(n)); };
    LessonClock clock(&window);
    QWebEngineView *view = nullptr;
    const double first = clock.run([&] {
        view = new QWebEngineView(&window);
        layout->addWidget(view);
        QObject::connect(view, &QWebEngineView::loadFinished, &window, [&](bool ok) { clock.loaded(ok); });
        view->setUrl(url(1));
    });
    std::vector<double> later;
    for (int i = 0; i < LaterLoads; ++i)
        later.push_back(clock.run([&] { view->setUrl(url(i % 2 ? 3 : 4)); }));
    Settle(1000);
    const qint64 pid = QCoreApplication::applicationPid();
    PrintRun(first, later, before, ResidentKiB(pid), DescendantsKiB(pid));
    _exit(0); // the engine's shut-down is not measured
}
