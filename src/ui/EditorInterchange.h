#pragma once

// The editor page's Import and Export: questions from a file of another
// format into the editor's table, and the table's records out to one.

namespace oq {
class EditorView;
class TEditorStore;
} // namespace oq

namespace oq::ui {

// Stores the memos, asks for a file, adds what it holds after the last
// record in use (all or nothing), shows the first question added and one
// message with what was taken and what was not.
void ImportQuestionsIntoEditor(TEditorStore &store, EditorView &view);

// Stores the memos, asks for a file and its format, and writes the records
// in use to it; the message tells how many were written and which not.
void ExportQuestionsFromEditor(TEditorStore &store, EditorView &view);

} // namespace oq::ui
