#pragma once

#include <QString>

namespace oq::ui {

// Loads a module of the program once (beside the program file, or in the
// program's folder of the build tree for tests and benchmarks) and resolves
// its one factory. The module stays loaded for the rest of the run: what it
// made lives on. Throws oq::Failure, with `what` and the loader's reason,
// when it cannot be loaded.
void *LoadProgramModule(const char *moduleName, const char *symbol, const QString &what);

} // namespace oq::ui
