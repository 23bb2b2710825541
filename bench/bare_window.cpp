// The baseline of the start-up benchmark: the barest Qt window program,
// built with the same compiler and flags. Given the monotonic time at which
// its parent started it, it prints the time to its window's first paint and
// its resident memory once the window is up, then ends.
#include "startup_probe.h"

#include <QApplication>

#include <cstdlib>
#include <string>

int main(int argc, char **argv)
{
    const long long start = argc > 1 ? std::atoll(argv[1]) : NowNs();
    QApplication app(argc, argv);
    ProbeWindow window(start);
    window.resize(517, 372);
    window.show();
    return QApplication::exec();
}
