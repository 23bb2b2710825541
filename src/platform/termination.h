#pragma once

#include <functional>

class QObject;

namespace oq {

// Runs `onRequest` on the thread of the event loop when the process is
// asked to end (SIGTERM, or SIGINT from a terminal), so that the program
// leaves through its normal shut-down instead of dying inside a handler.
// Needs the application object; `owner` keeps the watch alive.
void WatchTerminationRequests(QObject *owner, std::function<void()> onRequest);

} // namespace oq
