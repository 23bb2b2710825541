#pragma once

// Imported questions into the editor's table and its records out, so that
// the tool and the editor page write banks with the editor's own save.

#include "editor/editor_store.h"
#include "interchange/question_import.h"

#include <cstdint>
#include <vector>

namespace oq::interchange {

// The records in use, each text as the bank file holds it (line breaks as
// blanks, empty answers leaving no line). A table whose only record is
// empty holds no question.
std::vector<BankQuestion> QuestionsOfStore(const TEditorStore &store);

// How many more questions the table takes.
std::int32_t RoomInStore(const TEditorStore &store);

// Puts the questions after the last record in use (into slot 1 when the
// only record is empty) and returns the slot of the first; the caller has
// made sure that they fit.
std::int32_t AppendToStore(TEditorStore &store, const std::vector<TakenQuestion> &questions);

} // namespace oq::interchange
