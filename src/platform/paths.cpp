#include "platform/paths.h"

namespace oq {

namespace {
constexpr char Separator = '/';
} // namespace

std::string LocalPath(const std::string &relative)
{
    std::string path = relative;
    for (char &c : path)
        if (c == '\\')
            c = Separator;
    return path;
}

std::string DataPath(const std::string &baseDir, const std::string &relative)
{
    return baseDir + LocalPath(relative);
}

std::string ExtractFileDir(const std::string &programPath)
{
    const auto sep = programPath.find_last_of(Separator);
    std::string dir;
    if (sep == std::string::npos)
        dir.clear();
    else if (sep == 0 || (sep == 2 && programPath[1] == ':'))
        dir = programPath.substr(0, sep + 1); // a root keeps its separator
    else
        dir = programPath.substr(0, sep);
    if (dir.size() > 255)
        dir.resize(255);
    return dir;
}

} // namespace oq
