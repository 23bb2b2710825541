#pragma once

// What the reading benchmark's two sides (the program and a bare browser
// view) measure alike: the time from a request for a lesson to the first
// paint of the view after the lesson has loaded, and the resident memory of
// a process and of the browser engine's helper processes below it.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

constexpr int LaterLoads = 20;   // loads after the first, per process
constexpr int ViewerWidth = 586; // the viewer at the main window's design size
constexpr int ViewerHeight = 577;
constexpr int LoadTimeoutMs = 60000;

// Lets the loop run for a while: pictures painted, the engine settled.
inline void Settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Resident memory in KiB from /proc; 0 where the system has none.
inline long ResidentKiB(qint64 pid)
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
inline long DescendantsKiB(qint64 root)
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

// Times one lesson: run() makes the request and returns the milliseconds
// until the first paint of a widget inside `view` (the engine's drawing
// surface) after loaded() was told of the load's end.
class LessonClock final : public QObject {
public:
    explicit LessonClock(QWidget *view) : m_view(view) { qApp->installEventFilter(this); }

    void loaded(bool ok)
    {
        m_ok = ok;
        m_loaded = true;
    }
    template <class Request> double run(Request request)
    {
        m_ok = m_loaded = m_painted = false;
        QTimer timeout;
        timeout.setSingleShot(true);
        QObject::connect(&timeout, &QTimer::timeout, &m_loop, &QEventLoop::quit);
        timeout.start(LoadTimeoutMs);
        QElapsedTimer timer;
        timer.start();
        request();
        if (!m_painted)
            m_loop.exec();
        const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        if (!m_ok || !m_painted) {
            std::fprintf(stderr, "a lesson did not load and paint\n");
            std::exit(2);
        }
        return ms;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && m_loaded && !m_painted && watched != m_view && watched->isWidgetType() &&
            m_view->isAncestorOf(static_cast<QWidget *>(watched))) {
            m_painted = true;
            m_loop.quit();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_view;
    QEventLoop m_loop;
    bool m_ok = false, m_loaded = false, m_painted = false;
};

// One process's figures, one line of "key=value" fields.
inline void PrintRun(double firstMs, const std::vector<double> &laterMs, long beforeKiB, long afterKiB, long helpersKiB)
{
    std::vector<double> sorted = laterMs;
    std::sort(sorted.begin(), sorted.end());
    const double later = sorted.empty() ? 0 : sorted[sorted.size() / 2];
    std::printf("first=%.3f later=%.3f before=%ld after=%ld helpers=%ld\n", firstMs, later, beforeKiB, afterKiB,
                helpersKiB);
    std::fflush(stdout);
}
