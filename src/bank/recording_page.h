#pragma once

#include "bank/test_page.h"

#include <functional>
#include <string>
#include <vector>

namespace oq {

// A page without a window: it keeps what the test run asked of it, for
// tests and for the command-line tool. Its halt returns, so the core throws
// Halted after it.
class TRecordingPage final : public TTestPage {
public:
    std::int32_t screenWidth() const override { return ScreenWidth; }
    void ShowQuestion(const std::string &question, std::int32_t width) override
    {
        if (KeepsQuestion)
            Question = question;
        QuestionWidths.push_back(width);
        Log.push_back("question");
    }
    void PlaceAnswerRow(int k) override
    {
        PlacedRows.push_back(k);
        Log.push_back("row " + std::to_string(k));
    }
    void HideAnswerRows() override { Log.push_back("hide rows"); }
    void UncheckRadioButtons() override
    {
        ++Unchecks;
        Log.push_back("uncheck");
    }
    void SetStatus(const std::string &statusText) override
    {
        Status = statusText;
        Log.push_back("status");
    }
    void ShowResult(const std::string &heading, const std::string &resultText) override
    {
        Heading = heading;
        ResultText = resultText;
        Log.push_back("result");
    }
    void ShowResultNote(const std::string &note) override
    {
        ResultNote = note;
        Log.push_back("note");
    }
    void ShowResultPage() override { Log.push_back("result page"); }
    void StopTimer() override { Log.push_back("stop timer"); }
    void ProcessMessages() override
    {
        ++MessagesProcessed;
        if (OnProcessMessages)
            OnProcessMessages();
    }
    void ShowPlainMessage(const std::string &text) override
    {
        Messages.push_back(text);
        Log.push_back("message");
    }
    void Halt(int exitCode) override
    {
        HaltCodes.push_back(exitCode);
        Log.push_back("halt");
    }

    std::int32_t ScreenWidth = 1024;
    std::string Question;
    bool KeepsQuestion = true; // the tool's page keeps no copy of a question that may be megabytes long
    std::vector<std::int32_t> QuestionWidths;
    std::vector<int> PlacedRows;
    std::string Status;
    std::string Heading;
    std::string ResultText;
    std::string ResultNote;
    std::vector<std::string> Messages;
    std::vector<int> HaltCodes;
    int Unchecks = 0;
    long long MessagesProcessed = 0;
    std::function<void()> OnProcessMessages; // a test's stand-in for the window's work
    std::vector<std::string> Log;            // one entry per call, in order (ProcessMessages only counted)
};

} // namespace oq
