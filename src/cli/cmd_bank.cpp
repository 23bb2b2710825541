#include "cli/commands.h"

namespace oq::cli {

int cmdScan(const Args &) { throw UsageError{"not built yet"}; }
int cmdLoad(const Args &) { throw UsageError{"not built yet"}; }
int cmdRun(const Args &) { throw UsageError{"not built yet"}; }
int cmdCheck(const Args &) { throw UsageError{"not built yet"}; }

} // namespace oq::cli
