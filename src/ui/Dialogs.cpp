#include "ui/Dialogs.h"

#include "platform/cp1251.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>

namespace oq::ui {

// "Зулпыта. Электронды окулык"
const char *const ApplicationTitleBytes =
    "\xC7\xF3\xEB\xEF\xFB\xF2\xE0. \xDD\xEB\xE5\xEA\xF2\xF0\xEE\xED\xE4\xFB \xEE\xEA\xF3\xEB\xFB\xEA";

QString ApplicationTitle()
{
    return oq::FromCp1251(std::string(ApplicationTitleBytes));
}

namespace {

class DialogSink final : public MessageSink {
public:
    void show(const Message &message) override
    {
        QMessageBox box(message.icon == MessageIcon::Stop ? QMessageBox::Critical : QMessageBox::NoIcon,
                        message.caption, message.text, QMessageBox::Ok);
        // Bank text may begin with a tag; it is text, not markup.
        box.setTextFormat(Qt::PlainText);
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

void Deliver(MessageKind kind, MessageIcon icon, const QString &text)
{
    MessageSink *sink = g_sink ? g_sink : &g_dialogs;
    sink->show(Message{kind, icon, ApplicationTitle(), text});
}

} // namespace

void SetMessageSink(MessageSink *sink)
{
    g_sink = sink;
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
    if (const auto *ours = dynamic_cast<const oq::Failure *>(&failure))
        ShowErrorReport(ours->message());
    else
        ShowErrorReport(QString::fromLocal8Bit(failure.what()));
}

void ShowMessage(const std::string &cp1251Text)
{
    Deliver(MessageKind::PlainMessage, MessageIcon::None, oq::FromCp1251(cp1251Text));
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
