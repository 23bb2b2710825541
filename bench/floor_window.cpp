// The floor of the start-up benchmark: the least that any program of this
// design must do before its splash shows. A bare Qt program that registers
// the same eleven font files (from font/ in the working directory), makes
// one frameless window with labels drawn in "FK Arial" and "Times Kaz",
// paints it once and ends. Given the monotonic time at which its parent
// started it, it prints the time to its first paint and its resident memory.
#include "startup_probe.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

long long g_start = 0;

class Window final : public QWidget {
public:
    Window() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    {
        resize(517, 372);
        // "Электронды окулык" and "Кырмыт - 2008 жыл", as the splash has them.
        auto *title = new QLabel(QString::fromLatin1("\xDD\xEB\xE5\xEA\xF2\xF0\xEE\xED\xE4\xFB"), this);
        QFont arial(QStringLiteral("FK Arial"));
        arial.setPixelSize(45);
        title->setFont(arial);
        title->move(16, 93);
        auto *credits = new QLabel(QString::fromLatin1("\xCA\xFB\xF0\xEC\xFB\xF2 - 2008"), this);
        QFont times(QStringLiteral("Times Kaz"));
        times.setPixelSize(29);
        credits->setFont(times);
        credits->move(144, 299);
    }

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
    const QDir fonts(QStringLiteral("font"));
    for (const QString &file : fonts.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.TTF")}, QDir::Files))
        QFontDatabase::addApplicationFont(fonts.filePath(file));
    Window window;
    window.show();
    return QApplication::exec();
}
