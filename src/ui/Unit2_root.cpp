// The editor's password page.
#include "ui/Unit2.h"

void TForm2::build_root() {}

void TForm2::BitBtn5Click() {}

void TForm2::BitBtn6Click() { SetActivePage(QStringLiteral("default")); }
