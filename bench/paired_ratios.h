#pragma once

// What the core's benchmarks share: each measure times the program's work
// and its baseline in turn, run by run in the same process (which of the
// two goes first alternates), and reports the minimum, median and maximum of
// the run-by-run ratios against its target, with OVER beside a median that
// misses it. Files are made on the disk that the program's data folder is
// on, never on a memory file system, so that every sync reaches a disk.

#include <QString>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace bench {

inline double secondsOf(const std::function<void()> &work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Measure {
    std::string name;
    double target = 0;          // the highest median that passes
    const char *unit = "x";     // "x" for a ratio, "s" or other for a value
    std::vector<double> values; // one per run: work / baseline, or the value itself
    std::vector<double> work;   // seconds of the work, run by run (ratios only)
    std::vector<double> baseline;
};

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// `runs` pairs of the work and its baseline.
inline Measure pairRuns(std::string name, double target, int runs, const std::function<void()> &work,
                        const std::function<void()> &baseline)
{
    Measure m{std::move(name), target, "x", {}, {}, {}};
    work(); // the first run of each warms the caches for both
    baseline();
    for (int i = 0; i < runs; ++i) {
        double w = 0;
        double b = 0;
        if (i % 2 == 0) {
            w = secondsOf(work);
            b = secondsOf(baseline);
        } else {
            b = secondsOf(baseline);
            w = secondsOf(work);
        }
        m.work.push_back(w);
        m.baseline.push_back(b);
        m.values.push_back(w / b);
    }
    return m;
}

// Prints one line of the table; false when the median misses the target.
inline bool report(const Measure &m)
{
    const auto [lo, hi] = std::minmax_element(m.values.begin(), m.values.end());
    const double med = median(m.values);
    const bool over = med > m.target;
    std::printf("%-40s min %8.3f %s  median %8.3f %s  max %8.3f %s  target <= %.3f %s%s", m.name.c_str(), *lo, m.unit,
                med, m.unit, *hi, m.unit, m.target, m.unit, over ? "  OVER" : "");
    if (!m.work.empty())
        std::printf("   (median %.3f ms against %.3f ms)", median(m.work) * 1e3, median(m.baseline) * 1e3);
    std::printf("\n");
    std::fflush(stdout);
    return !over;
}

// The least that any atomic save of `bytes` costs: a temporary file, one
// sync, a rename over the name and a sync of the folder.
inline void atomicWrite(const std::string &path, const std::string &bytes)
{
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || ::fsync(fd) != 0)
        std::perror("baseline write");
    ::close(fd);
    ::rename(temp.c_str(), path.c_str());
    const int dir = ::open(path.substr(0, path.find_last_of('/')).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::fsync(dir);
    ::close(dir);
}

// The folder of the running benchmark's build tree, where the program's
// data folder lies.
inline std::string buildFolder()
{
    std::vector<char> exe(4096);
    const ssize_t n = ::readlink("/proc/self/exe", exe.data(), exe.size() - 1);
    std::string path(exe.data(), n > 0 ? static_cast<std::size_t>(n) : 0);
    for (int up = 0; up < 2; ++up)
        path = path.substr(0, path.find_last_of('/'));
    return path.empty() ? std::string(".") : path;
}

// The template of a temporary folder beside the build's data folder.
inline QString diskFolderTemplate(const char *prefix)
{
    return QString::fromStdString(buildFolder() + "/" + prefix + "-XXXXXX");
}

// Says where the files are, and on what kind of file system.
inline void describeFolder(const QTemporaryDir &dir)
{
    struct statfs fs {};
    ::statfs(dir.path().toLocal8Bit().constData(), &fs);
    constexpr long TmpfsMagic = 0x01021994;
    std::printf("files in %s (%s)\n", qPrintable(dir.path()),
                static_cast<long>(fs.f_type) == TmpfsMagic ? "a memory file system" : "on a disk");
}

} // namespace bench
