// The result page.
#include "ui/Unit2.h"

void TForm2::build_natige() {}

void TForm2::BitBtn8Click() { SetActivePage(QStringLiteral("default")); }
