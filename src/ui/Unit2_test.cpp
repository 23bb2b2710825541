// The test page: the question, its answer rows, the status line.
#include "ui/Unit2.h"

void TForm2::build_test() {}

void TForm2::b_2Click() { SetActivePage(QStringLiteral("test")); }

void TForm2::BitBtn7Click() {}

void TForm2::variant1Click(QObject *) {}
