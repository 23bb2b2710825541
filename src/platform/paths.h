#pragma once

#include <string>

namespace oq {

// A data file's path: the program's folder followed by one of the program's
// relative names, which begin with a backslash ("\test\data.dat"). The
// backslashes of the relative name become the system's separator; the
// folder is taken as it is.
std::string DataPath(const std::string &baseDir, const std::string &relative);

// A relative name ("font\FKARIL0.TTF") resolved against the working folder:
// only the separators change.
std::string LocalPath(const std::string &relative);

// The folder of a program file's path, without a trailing separator (a root
// keeps its own), cut to 255 bytes.
std::string ExtractFileDir(const std::string &programPath);

} // namespace oq
