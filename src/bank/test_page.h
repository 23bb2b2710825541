#pragma once

#include <cstdint>
#include <string>

namespace oq {

// What the test run and the result step ask of the window that shows them.
// The core decides every text and every number; the page only shows them.
// All texts are Windows-1251 bytes, shown byte for byte. Every call happens
// on the thread that runs the test, one at a time.
//
// The page of the program implements this over its controls; tests and the
// command-line tool implement it with a recorder.
class TTestPage {
public:
    virtual ~TTestPage() = default;

    // The work-area width in pixels (ScreenWidth); the core derives the
    // question widths ScreenWidth - 50 and ScreenWidth - 100 from it.
    virtual std::int32_t screenWidth() const = 0;

    // Question label: auto size off, width := `width`, caption := `question`,
    // auto size on again, so that its height fits the text wrapped there.
    virtual void ShowQuestion(const std::string &question, std::int32_t width) = 0;

    // Lays out answer row k (1 to 5, called in that order after the question
    // has its final size): shows RowOrder[k]'s slot of surak.Answers at
    // ScreenWidth - 100, or hides the row when RowOrder[k] is 0; either way
    // the row goes 20 pixels below the row above. The page reads both from
    // the session that owns the run (TTestSession::AnswerRowText gives the
    // text, or nothing for a hidden row).
    virtual void PlaceAnswerRow(int k) = 0;

    // Hides the five answer labels and the five radio buttons.
    virtual void HideAnswerRows() = 0;

    // Unchecks the five radio buttons of the answer rows.
    virtual void UncheckRadioButtons() = 0;

    // Status line caption := `statusText` (built whole by the core).
    virtual void SetStatus(const std::string &statusText) = 0;

    // Result page: heading := `heading`, result label := `resultText` (four
    // lines joined by CR LF); then places the label and its OK button.
    virtual void ShowResult(const std::string &heading, const std::string &resultText) = 0;

    // The line under the result: "Уақыт бітті" when the test's time ran
    // out, empty (and hidden) otherwise. Called after ShowResult.
    virtual void ShowResultNote(const std::string &note) = 0;

    // Makes the result page the active page (after ShowResult and
    // HideAnswerRows, before the result file is written).
    virtual void ShowResultPage() = 0;

    // Disables the test timer of the main window.
    virtual void StopTimer() = 0;

    // Lets the window handle its pending messages (repaint, input); called
    // before every draw of the question-order shuffle.
    virtual void ProcessMessages() = 0;

    // The plain message dialog (modal, no icon, one OK button, the
    // application title as caption); returns when it is closed.
    virtual void ShowPlainMessage(const std::string &text) = 0;

    // Ends the process at once with `exitCode`. A version that returns (a
    // test's) is allowed: the core then throws oq::Halted itself, so that
    // nothing after the halt runs.
    virtual void Halt(int exitCode) = 0;
};

} // namespace oq
