#pragma once

// Shared by the fault tests: folders that an unprivileged user may enter,
// bank texts built in a line, the command-line tool run as a real process,
// and a forked child that runs a piece of the program as an unprivileged
// user or under a resource limit and sends back what it saw.

#include "editor/editor_fixture.h"
#include "platform/textfile.h"

#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace oq::faults {

inline QString q(const std::string &s)
{
    return QString::fromStdString(s);
}

// A temporary folder, open to every user so that a child that has dropped
// its rights can still work in it.
class Folder final {
public:
    Folder() { ::chmod(root().c_str(), 0777); }
    std::string root() const { return m_dir.path().toStdString(); }
    std::string path(const std::string &name) const { return root() + "/" + name; }

    std::string write(const std::string &name, const std::string &bytes) const
    {
        const std::string p = path(name);
        std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
        return p;
    }
    std::string mkdir(const std::string &name, mode_t mode = 0777) const
    {
        const std::string p = path(name);
        ::mkdir(p.c_str(), mode);
        ::chmod(p.c_str(), mode); // whatever the umask took away
        return p;
    }
    // Everything in the folder (or a folder below it), hidden names included.
    QStringList entries(const std::string &sub = {}) const
    {
        return QDir(q(sub.empty() ? root() : path(sub)))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

private:
    QTemporaryDir m_dir;
};

using oq::test::crlf;

inline std::string header(const std::string &password = "pw", int questions = 10, int minutes = 15)
{
    return crlf({password, std::to_string(questions), std::to_string(minutes)});
}

// A block with the question, its correct answer and `others` other answers.
inline std::string block(const std::string &question, int others = 2)
{
    std::vector<std::string> lines{"!", question, question + " correct"};
    for (int i = 1; i <= others; ++i)
        lines.push_back(question + " other " + std::to_string(i));
    return crlf(lines);
}

inline std::string blocks(int count, int others = 2)
{
    std::string out;
    for (int k = 1; k <= count; ++k)
        out += block("q" + std::to_string(k), others);
    return out;
}

// The tool as a real process.
struct ToolRun {
    int exitCode = -1; // -1: did not end normally
    std::string out;
    std::string err;
};

inline ToolRun bankTool(const QStringList &args, const QString &workingDir = {})
{
    QProcess tool;
    if (!workingDir.isEmpty())
        tool.setWorkingDirectory(workingDir);
    tool.start(QStringLiteral(OQ_BANK_TOOL), args);
    ToolRun r;
    if (!tool.waitForFinished(300000))
        tool.kill();
    tool.waitForFinished(-1);
    r.exitCode = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    r.out = tool.readAllStandardOutput().toStdString();
    r.err = tool.readAllStandardError().toStdString();
    return r;
}

// Everything that comes through `fd` until it is closed; closes it.
inline std::string readAll(int fd)
{
    std::string text;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0)
        text.append(buf, static_cast<std::size_t>(n));
    ::close(fd);
    return text;
}

// Waits for the child; its exit code, or -1 when it did not end normally.
inline int exitCodeOf(pid_t pid)
{
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Makes writes past `limit` bytes fail as a full disk does, not with a signal.
inline void limitFileSize(rlim_t limit)
{
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit rl{limit, limit};
    if (::setrlimit(RLIMIT_FSIZE, &rl) != 0)
        ::_exit(96);
}

// What a forked child reports: its exit code and the text it wrote back.
struct ChildResult {
    int exitCode = -1;
    std::string text;
};

// The user to drop to when running as root; empty where there is none.
inline bool unprivilegedUser(uid_t &uid, gid_t &gid)
{
    if (::geteuid() != 0) {
        uid = ::geteuid();
        gid = ::getegid();
        return true;
    }
    const passwd *nobody = ::getpwnam("nobody");
    if (!nobody || nobody->pw_uid == 0)
        return false;
    uid = nobody->pw_uid;
    gid = nobody->pw_gid;
    return true;
}

struct ChildSetup {
    bool unprivileged = false; // drop to the unprivileged user first
    rlim_t fileSizeLimit = RLIM_INFINITY;
};

// Runs `body` in a forked child set up as asked; the text the body leaves
// in its argument comes back through a pipe. Returns exit code -1 when the
// child could not be set up or did not end normally.
inline ChildResult inChild(const ChildSetup &setup, const std::function<int(std::string &)> &body)
{
    uid_t uid = 0;
    gid_t gid = 0;
    if (setup.unprivileged && !unprivilegedUser(uid, gid))
        return {};
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        if (setup.unprivileged && ::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setresgid(gid, gid, gid) != 0 || ::setresuid(uid, uid, uid) != 0))
            ::_exit(97);
        if (setup.fileSizeLimit != RLIM_INFINITY)
            limitFileSize(setup.fileSizeLimit);
        std::string text;
        const int code = body(text);
        if (::write(fds[1], text.data(), text.size()) < 0)
            ::_exit(98);
        ::_exit(code);
    }
    ::close(fds[1]);
    ChildResult result;
    result.text = readAll(fds[0]);
    result.exitCode = exitCodeOf(pid);
    return result;
}

} // namespace oq::faults
