#include "ui/Printing.h"

#include <QPrintDialog>
#include <QPrinter>

namespace oq::ui {

namespace {
PrintDialog *g_dialog = nullptr;
} // namespace

void SetPrintDialog(PrintDialog *dialog)
{
    g_dialog = dialog;
}

bool RunPrintDialog(QPrinter &printer, QWidget *parent)
{
    if (g_dialog)
        return g_dialog->exec(printer, parent);
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

PrintDialogStub::PrintDialogStub(bool acceptIt, QString pdf) : accept(acceptIt), pdfPath(std::move(pdf))
{
    SetPrintDialog(this);
}

PrintDialogStub::~PrintDialogStub()
{
    SetPrintDialog(nullptr);
}

bool PrintDialogStub::exec(QPrinter &printer, QWidget *)
{
    ++calls;
    if (accept && !pdfPath.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
    }
    return accept;
}

} // namespace oq::ui
