#pragma once

// Shared by the fault tests: folders that an unprivileged user may enter,
// bank texts built in a line, the command-line tool run as a real process,
// and a forked child that runs a piece of the program as an unprivileged
// user or under a resource limit and sends back what it saw.

#include "editor/editor_fixture.h"
#include "platform/textfile.h"
#include "support/child_process.h"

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

// The forked-child helpers live with the other layers' tests.
using oq::test::ChildResult;
using oq::test::ChildSetup;
using oq::test::exitCodeOf;
using oq::test::inChild;
using oq::test::limitFileSize;
using oq::test::readAll;
using oq::test::unprivilegedUser;

} // namespace oq::faults
