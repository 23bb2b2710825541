#pragma once

#include <QString>

class QPrinter;
class QWidget;

// The print dialog, replaceable so that tests answer it and send the print
// to a PDF file instead of a printer.
namespace oq::ui {

class PrintDialog {
public:
    virtual ~PrintDialog() = default;
    // Shows the dialog for the printer; true when the user chose to print.
    virtual bool exec(QPrinter &printer, QWidget *parent) = 0;
};

// Installs the dialog; nullptr brings the system's print dialog back.
void SetPrintDialog(PrintDialog *dialog);

// Shows the installed dialog (or the system's).
bool RunPrintDialog(QPrinter &printer, QWidget *parent);

// A test's dialog: answers accept or cancel, counts its calls and, when it
// accepts and a PDF path is set, points the printer at that file.
class PrintDialogStub final : public PrintDialog {
public:
    explicit PrintDialogStub(bool accept, QString pdfPath = QString());
    ~PrintDialogStub() override;
    PrintDialogStub(const PrintDialogStub &) = delete;
    PrintDialogStub &operator=(const PrintDialogStub &) = delete;

    bool exec(QPrinter &printer, QWidget *parent) override;

    bool accept;
    QString pdfPath;
    int calls = 0;
};

} // namespace oq::ui
