#pragma once

// Questions of a bank out to GIFT, Aiken, Moodle XML or CSV, in UTF-8 with
// the real Kazakh letters. What a format cannot hold is reported and left
// out of that file, never changed.

#include "interchange/question_import.h"

#include <string>
#include <vector>

namespace oq::interchange {

enum class LeftOutReason {
    EmptyText,        // Aiken: an empty line would end the question
    BeginsLikeOption, // Aiken: a question that begins like "A)" or "ANSWER:"
    ControlCharacter, // XML 1.0 holds no control character but tab
};

struct LeftOutBlock {
    int Block = 0; // 1 for the first question given
    LeftOutReason Why = LeftOutReason::EmptyText;
};

struct ExportResult {
    std::string Bytes; // the whole file
    int Written = 0;
    std::vector<LeftOutBlock> LeftOut;
};

ExportResult ExportQuestions(const std::vector<BankQuestion> &questions, Format format);

const char *LeftOutName(LeftOutReason why);

// The file name ending a chosen format's file gets.
const char *FormatSuffix(Format format);

} // namespace oq::interchange
