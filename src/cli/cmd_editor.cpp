#include "cli/commands.h"

namespace oq::cli {

int cmdEditorLoad(const Args &) { throw UsageError{"not built yet"}; }
int cmdEditorSave(const Args &) { throw UsageError{"not built yet"}; }

} // namespace oq::cli
