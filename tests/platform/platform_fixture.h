#pragma once

// Shared by the core's tests: temporary folders, files of given bytes, and
// running a program as a child process with its own working folder,
// environment and limits (POSIX calls are allowed in tests).

#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace oq::test {

class TempFolder final {
public:
    std::string root() const { return m_dir.path().toStdString(); }
    std::string path(const std::string &name) const { return root() + "/" + name; }
    std::string write(const std::string &name, const std::string &bytes) const
    {
        const std::string p = path(name);
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
    std::string read(const std::string &name) const
    {
        std::ifstream in(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    QTemporaryDir m_dir;
};

struct ProcessResult {
    int exitCode = -1; // -1 when it ended by a signal
    int signal = 0;
    std::string out;
    std::string err;
};

struct ProcessOptions {
    std::string workDir;
    std::map<std::string, std::string> env; // set (an empty value unsets)
    std::function<void()> inChild;          // runs in the child before exec (limits, user)
};

inline std::string readAllFd(int fd)
{
    std::string s;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        s.append(buf, static_cast<std::size_t>(n));
    }
    return s;
}

// Runs `argv` and collects its output. Output goes through files so that
// neither stream can fill a pipe while the other is waited for.
inline ProcessResult runProcess(const std::vector<std::string> &argv, const ProcessOptions &opt = {})
{
    char outName[] = "/tmp/oq-out-XXXXXX";
    char errName[] = "/tmp/oq-err-XXXXXX";
    const int outFd = ::mkstemp(outName);
    const int errFd = ::mkstemp(errName);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(outFd, 1);
        ::dup2(errFd, 2);
        if (!opt.workDir.empty() && ::chdir(opt.workDir.c_str()) != 0)
            ::_exit(127);
        for (const auto &[k, v] : opt.env) {
            if (v.empty())
                ::unsetenv(k.c_str());
            else
                ::setenv(k.c_str(), v.c_str(), 1);
        }
        if (opt.inChild)
            opt.inChild();
        std::vector<char *> args;
        for (const auto &a : argv)
            args.push_back(const_cast<char *>(a.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    ProcessResult r;
    if (WIFEXITED(status))
        r.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        r.signal = WTERMSIG(status);
    ::lseek(outFd, 0, SEEK_SET);
    ::lseek(errFd, 0, SEEK_SET);
    r.out = readAllFd(outFd);
    r.err = readAllFd(errFd);
    ::close(outFd);
    ::close(errFd);
    ::unlink(outName);
    ::unlink(errName);
    return r;
}

// For a child that must not read what it is refused: a super-user reads
// every file, so the child gives up those rights first.
inline void dropRootInChild()
{
    if (::geteuid() == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(126);
    }
}

} // namespace oq::test
