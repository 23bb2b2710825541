#include "ui/Dialogs.h"

#include "bank/texts.h"
#include "platform/cp1251.h"

#include "ui/Controls.h"
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace oq::ui {

const char *const ApplicationTitleBytes = oq::texts::ApplicationTitle;

QString ApplicationTitle()
{
    return oq::FromCp1251(std::string(ApplicationTitleBytes));
}

namespace {

class DialogSink final : public MessageSink {
public:
    void show(const Message &message) override
    {
        if (message.scrollable && message.text.count(QLatin1Char('\n')) > 12) {
            showScrolling(message);
            return;
        }
        MakeMessageBox(message)->exec();
    }

private:
    // A report of many lines in a box that keeps its size and scrolls, in
    // the program's face so that its Kazakh letters read as such.
    static void showScrolling(const Message &message)
    {
        QDialog box(QApplication::activeWindow());
        box.setWindowTitle(message.caption);
        auto *layout = new QVBoxLayout(&box);
        auto *text = new QPlainTextEdit(message.text, &box);
        text->setReadOnly(true);
        text->setFont(DesignFont(QStringLiteral("FK Arial"), 13));
        text->setMinimumSize(480, 300);
        layout->addWidget(text);
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
        layout->addWidget(buttons);
        box.exec();
    }
};

DialogSink g_dialogs;
MessageSink *g_sink = nullptr;

class ProcessHalt final : public HaltHandler {
public:
    void halt(int exitCode) override
    {
        std::fflush(nullptr);
        std::_Exit(exitCode);
    }
};

ProcessHalt g_processHalt;
HaltHandler *g_halt = nullptr;

void Deliver(MessageKind kind, MessageIcon icon, const QString &text, bool scrollable = false)
{
    MessageSink *sink = g_sink ? g_sink : &g_dialogs;
    sink->show(Message{kind, icon, ApplicationTitle(), text, scrollable});
}

class RealFileDialogs final : public FileDialogSink {
public:
    FileChoice choose(const FileDialogRequest &request) override
    {
        const QString filters = request.filters.join(QStringLiteral(";;"));
        QString selected = request.filters.value(0);
        QWidget *parent = QApplication::activeWindow();
        FileChoice choice;
        choice.path = request.mode == FileDialogMode::Open
                          ? QFileDialog::getOpenFileName(parent, request.caption, QString(), filters, &selected)
                          : QFileDialog::getSaveFileName(parent, request.caption, QString(), filters, &selected);
        choice.filter = std::max<int>(0, static_cast<int>(request.filters.indexOf(selected)));
        return choice;
    }
};

RealFileDialogs g_fileDialogs;
FileDialogSink *g_fileSink = nullptr;

} // namespace

void SetMessageSink(MessageSink *sink)
{
    g_sink = sink;
}

std::unique_ptr<QMessageBox> MakeMessageBox(const Message &message)
{
    auto box =
        std::make_unique<QMessageBox>(message.icon == MessageIcon::Stop ? QMessageBox::Critical : QMessageBox::NoIcon,
                                      message.caption, message.text, QMessageBox::Ok);
    // Bank text may begin with a tag; it is text, not markup.
    box->setTextFormat(Qt::PlainText);
    // In the program's face, so that the Kazakh letters of its texts and of
    // bank lines read as such (the system's face shows their code points as
    // the characters of the code page).
    box->setFont(DesignFont(QStringLiteral("FK Arial"), 13));
    return box;
}

QStringList MessageRecorder::texts() const
{
    QStringList out;
    for (const Message &m : messages)
        out << m.text;
    return out;
}

QString ErrorReportText(const QString &message)
{
    if (message.isEmpty() || message.back().unicode() <= u'.')
        return message;
    return message + QLatin1Char('.');
}

void ShowErrorReport(const QString &message)
{
    Deliver(MessageKind::ErrorReport, MessageIcon::Stop, ErrorReportText(message));
}

void ShowErrorReport(const std::exception &failure)
{
    ShowErrorReport(oq::FailureText(failure));
}

void ShowMessage(const std::string &cp1251Text)
{
    Deliver(MessageKind::PlainMessage, MessageIcon::None, oq::FromCp1251(cp1251Text));
}

void ShowLongMessage(const std::string &cp1251Text)
{
    Deliver(MessageKind::PlainMessage, MessageIcon::None, oq::FromCp1251(cp1251Text), true);
}

void SetFileDialogSink(FileDialogSink *sink)
{
    g_fileSink = sink;
}

FileChoice ChooseFile(const FileDialogRequest &request)
{
    return (g_fileSink ? g_fileSink : &g_fileDialogs)->choose(request);
}

void SetHaltHandler(HaltHandler *handler)
{
    g_halt = handler;
}

namespace {

OpenFilesDialog *g_openFiles = nullptr;

} // namespace

void SetOpenFilesDialog(OpenFilesDialog *dialog)
{
    g_openFiles = dialog;
}

QStringList AskOpenFiles(QWidget *parent, const QString &caption, const QString &filter)
{
    if (g_openFiles)
        return g_openFiles->ask(parent, caption, filter);
    return QFileDialog::getOpenFileNames(parent, caption, QString(), filter);
}

void Halt(int exitCode)
{
    (g_halt ? g_halt : &g_processHalt)->halt(exitCode);
    // A handler that returned broke its contract; end the process anyway.
    g_processHalt.halt(exitCode);
    std::abort();
}

} // namespace oq::ui
