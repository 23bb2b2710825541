#pragma once

#include <string>

namespace oq {

// The field font: the name of the font in which questions and answers are
// shown, remembered between runs in test\font.dat as Windows-1251 bytes.

// The first line of the file, at most its first 255 bytes (a longer name is
// no font the platform could set). Throws IoError when the file is missing or
// cannot be read.
std::string LoadFieldFont(const std::string &path);

// Replaces the file with the name alone, no line end after it. The old file
// stays whole when the write fails (IoError).
void SaveFieldFont(const std::string &path, const std::string &name);

} // namespace oq
