#include "ui/widgets/SpinEdit.h"

#include "editor/editor_store.h"
#include "platform/cp1251.h"

#include <QLineEdit>
#include <QLocale>

#include <limits>
#include <string>

namespace oq::ui {

SpinEdit::SpinEdit(QWidget *parent) : QSpinBox(parent)
{
    setLocale(QLocale::c()); // plain digits and "-", no group separators
    setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
}

std::int32_t SpinEdit::Value() const
{
    return valueFromText(text());
}

QValidator::State SpinEdit::validate(QString &input, int &) const
{
    // Blanks, then a sign, then digits: all of it may still be on its way
    // to a number, and what does not convert counts as 0.
    qsizetype i = 0;
    while (i < input.size() && input.at(i) == QLatin1Char(' '))
        ++i;
    if (i < input.size() && (input.at(i) == QLatin1Char('-') || input.at(i) == QLatin1Char('+')))
        ++i;
    for (; i < input.size(); ++i)
        if (input.at(i) < QLatin1Char('0') || input.at(i) > QLatin1Char('9'))
            return QValidator::Invalid;
    return QValidator::Acceptable;
}

void SpinEdit::fixup(QString &) const {}

int SpinEdit::valueFromText(const QString &text) const
{
    std::string bytes;
    if (oq::ToCp1251(text, bytes) >= 0)
        return 0;
    return oq::SpinEditValue(bytes);
}

} // namespace oq::ui
