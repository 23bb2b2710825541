#pragma once

// oqulyq-bank run as the real binary, its exit code and both outputs kept.

#include <QProcess>
#include <QStringList>

#include <string>

namespace oq::test {

struct ToolRun {
    int exitCode = -1; // -1: it did not end by itself within the minute
    std::string out;
    std::string err;
};

inline ToolRun bankTool(const QStringList &args)
{
    QProcess tool;
    tool.start(QStringLiteral(OQ_BANK_TOOL), args);
    ToolRun r;
    if (!tool.waitForFinished(60000))
        return r;
    r.exitCode = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    r.out = tool.readAllStandardOutput().toStdString();
    r.err = tool.readAllStandardError().toStdString();
    return r;
}

} // namespace oq::test
