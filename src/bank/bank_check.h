#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace oq {

// One thing in a question bank file that the test or the editor would
// mishandle, at its line (counted from 1).
struct TBankProblem {
    std::size_t Line = 0;
    std::string What; // UTF-8, bank text decoded one to one
};

// Reads the bank file by the program's line rules and lists, in line order:
// a header value that does not convert, a first block without its marker, a
// marker line other than exactly "!", a question or correct answer that
// begins with "!", a fifth other answer, a block after the 200th, a record
// after the 500th (as the editor counts them), a last line "!" that the
// editor keeps as a text, a line after the 65,535th,
// and a text longer than the 255 bytes that the editor keeps. Throws
// IoError when the file cannot be read.
std::vector<TBankProblem> CheckBank(const std::string &path);

} // namespace oq
