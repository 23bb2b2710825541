// The question editor page.
#include "ui/Unit2.h"

#include "editor/field_font.h"
#include "platform/cp1251.h"
#include "platform/paths.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QSignalBlocker>

void TForm2::build_testedit() {}

void TForm2::Button2Click() {}
void TForm2::Button3Click() {}
void TForm2::Button4Click() {}
void TForm2::Button5Click() {}
void TForm2::Button6Click() {}
void TForm2::ComboBox1Change() {}

void TForm2::FillFieldFontList()
{
    if (ComboBox1)
        ComboBox1->addItems(QFontDatabase::families());
}

void TForm2::ApplyFieldFontAtCreation()
{
    const std::string name = oq::LoadFieldFont(oq::DataPath(BaseDir, "\\test\\font.dat"));
    const QString family = oq::FromCp1251(name);
    for (QPlainTextEdit *memo : {SurakMemo, Memo1, Memo2, Memo3, Memo4, Memo5}) {
        if (!memo || family.isEmpty())
            continue;
        QFont font = memo->font();
        font.setFamily(family.left(31));
        memo->setFont(font);
    }
    if (ComboBox1) {
        // Setting the text in code must not run the change handler.
        const QSignalBlocker quiet(ComboBox1);
        ComboBox1->setEditText(family);
    }
}
