#include "platform/process.h"

#ifndef _WIN32
#include <csignal>
#endif

namespace oq {

void IgnoreFileSizeSignal()
{
#ifndef _WIN32
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

} // namespace oq
