#pragma once

#include "platform/failure.h"

#include <QString>
#include <QStringList>

class QMessageBox;
class QWidget;

#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Every box the program shows, and the halt, pass through the seams of this
// header, so that tests can answer them without a live modal dialog.
namespace oq::ui {

// The application title as bytes and as shown: every message and every
// standard error report carries it as its caption.
extern const char *const ApplicationTitleBytes;
QString ApplicationTitle();

enum class MessageKind { ErrorReport, PlainMessage };
enum class MessageIcon { None, Stop };

struct Message {
    MessageKind kind = MessageKind::PlainMessage;
    MessageIcon icon = MessageIcon::None;
    QString caption;
    QString text;
    bool scrollable = false; // a long report: shown in a box that scrolls
};

// Receives every standard error report and every plain message and returns
// once it has been answered as with OK.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void show(const Message &message) = 0;
};

// Installs the receiver; nullptr brings the real modal boxes back.
void SetMessageSink(MessageSink *sink);

// The real box of a short message, made but not shown.
std::unique_ptr<QMessageBox> MakeMessageBox(const Message &message);

// Keeps every message instead of showing it, for as long as it lives.
class MessageRecorder final : public MessageSink {
public:
    MessageRecorder() { SetMessageSink(this); }
    ~MessageRecorder() override { SetMessageSink(nullptr); }
    MessageRecorder(const MessageRecorder &) = delete;
    MessageRecorder &operator=(const MessageRecorder &) = delete;

    void show(const Message &message) override { messages.push_back(message); }
    QStringList texts() const;
    void clear() { messages.clear(); }

    std::vector<Message> messages;
};

// The full-stop rule of the error report: a full stop is added unless the
// text is empty or its last character's code is at most that of the full
// stop itself (so "File not found" gets one, "value." and "1" do not).
QString ErrorReportText(const QString &message);

// The standard error report: stop icon, the title, one OK.
void ShowErrorReport(const QString &message);
void ShowErrorReport(const std::exception &failure);

// The program's own messages: no icon, centred on the screen, the title, one
// OK. The text is Windows-1251 bytes, shown decoded one to one.
void ShowMessage(const std::string &cp1251Text);
// The same for a report that may run to many lines: the real box scrolls.
void ShowLongMessage(const std::string &cp1251Text);

// The file dialogs: one to pick a file to read, one to name a file to
// write, each with its filters ("Name (*.ext)"). A choice with an empty path
// is a cancel.
enum class FileDialogMode { Open, Save };

struct FileDialogRequest {
    FileDialogMode mode = FileDialogMode::Open;
    QString caption;
    QStringList filters;
};

struct FileChoice {
    QString path;
    int filter = 0; // the index of the filter chosen
};

class FileDialogSink {
public:
    virtual ~FileDialogSink() = default;
    virtual FileChoice choose(const FileDialogRequest &request) = 0;
};

// Installs the receiver; nullptr brings the real dialogs back.
void SetFileDialogSink(FileDialogSink *sink);
FileChoice ChooseFile(const FileDialogRequest &request);

// Answers the file dialogs with the choices given, in turn (a cancel when
// none is left), and keeps every request, for as long as it lives.
class FileDialogRecorder final : public FileDialogSink {
public:
    FileDialogRecorder() { SetFileDialogSink(this); }
    ~FileDialogRecorder() override { SetFileDialogSink(nullptr); }
    FileDialogRecorder(const FileDialogRecorder &) = delete;
    FileDialogRecorder &operator=(const FileDialogRecorder &) = delete;

    FileChoice choose(const FileDialogRequest &request) override
    {
        requests.push_back(request);
        if (answers.empty())
            return FileChoice{};
        FileChoice next = answers.front();
        answers.erase(answers.begin());
        return next;
    }

    std::vector<FileChoice> answers;
    std::vector<FileDialogRequest> requests;
};

// The immediate halt. The real one ends the process at once with the code
// (output flushed, no destructor, no shut-down step); a test installs one
// that records the code and throws oq::Halted, which the handler runner
// stops silently.
class HaltHandler {
public:
    virtual ~HaltHandler() = default;
    virtual void halt(int exitCode) = 0; // must not return
};
void SetHaltHandler(HaltHandler *handler);
[[noreturn]] void Halt(int exitCode);

class HaltRecorder final : public HaltHandler {
public:
    HaltRecorder() { SetHaltHandler(this); }
    ~HaltRecorder() override { SetHaltHandler(nullptr); }
    HaltRecorder(const HaltRecorder &) = delete;
    HaltRecorder &operator=(const HaltRecorder &) = delete;

    void halt(int exitCode) override
    {
        codes.push_back(exitCode);
        throw oq::Halted(exitCode);
    }
    std::vector<int> codes;
};

// The file dialog that picks files to open (several at once), replaceable
// so that tests answer it. An empty list: the dialog was cancelled.
class OpenFilesDialog {
public:
    virtual ~OpenFilesDialog() = default;
    virtual QStringList ask(QWidget *parent, const QString &caption, const QString &filter) = 0;
};
// Installs the dialog; nullptr brings the system's file dialog back.
void SetOpenFilesDialog(OpenFilesDialog *dialog);
QStringList AskOpenFiles(QWidget *parent, const QString &caption, const QString &filter);

// A test's dialog: answers with the files given, for as long as it lives.
class OpenFilesAnswer final : public OpenFilesDialog {
public:
    explicit OpenFilesAnswer(QStringList answer = {}) : files(std::move(answer)) { SetOpenFilesDialog(this); }
    ~OpenFilesAnswer() override { SetOpenFilesDialog(nullptr); }
    OpenFilesAnswer(const OpenFilesAnswer &) = delete;
    OpenFilesAnswer &operator=(const OpenFilesAnswer &) = delete;

    QStringList ask(QWidget *, const QString &caption, const QString &filter) override
    {
        ++calls;
        lastCaption = caption;
        lastFilter = filter;
        return files;
    }
    QStringList files;
    QString lastCaption;
    QString lastFilter;
    int calls = 0;
};

// Runs one event handler's body: a failure ends the body and is shown by
// the standard error report; a test halt ends it without a report. Handler
// bodies call each other directly, so only the outermost call is wrapped.
template <class Body> void RunHandler(Body &&body) noexcept
{
    try {
        std::forward<Body>(body)();
    } catch (const oq::Halted &) {
    } catch (const std::exception &failure) {
        ShowErrorReport(failure);
    }
}

// A slot for connect(): the handler body wrapped by RunHandler. The
// signal's arguments are not passed on.
template <class Body> auto Handler(Body body)
{
    return [body = std::move(body)]() { RunHandler(body); };
}

} // namespace oq::ui
