// The baseline of the start-up benchmark: the barest Qt window program,
// built with the same compiler and flags. Given the monotonic time at which
// its parent started it, it prints the time to its window's first paint and
// its resident memory once the window is up, then ends.
#include "startup_probe.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

long long g_start = 0;

class Window final : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override
    {
        if (m_painted)
            return;
        m_painted = true;
        std::printf("first-paint-ns %lld\n", NowNs() - g_start);
        QTimer::singleShot(0, [] {
            std::printf("rss-kb %ld\n", ResidentKb());
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    }

private:
    bool m_painted = false;
};

} // namespace

int main(int argc, char **argv)
{
    g_start = argc > 1 ? std::atoll(argv[1]) : NowNs();
    QApplication app(argc, argv);
    Window window;
    window.resize(517, 372);
    window.show();
    return QApplication::exec();
}
