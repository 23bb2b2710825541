#include "platform/process.h"

#ifndef _WIN32
#include <csignal>
#include <unistd.h>
#endif

namespace oq {

void IgnoreFileSizeSignal()
{
#ifndef _WIN32
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

bool RunningAsRoot()
{
#ifndef _WIN32
    return geteuid() == 0;
#else
    return false;
#endif
}

} // namespace oq
