#include "platform/process.h"

#include <csignal>
#include <unistd.h>

namespace oq {

void IgnoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

bool RunningAsRoot()
{
    return geteuid() == 0;
}

} // namespace oq
