#include "ui/Controls.h"

#include "platform/cp1251.h"

#include <QLabel>
#include <QObject>
#include <QVariant>
#include <QWidget>

namespace oq::ui {

int Tag(const QObject *control)
{
    return control->property("Tag").toInt();
}

void SetTag(QObject *control, int value)
{
    control->setProperty("Tag", value);
}

QString Text(const std::string &cp1251)
{
    return oq::FromCp1251(cp1251);
}

QFont DesignFont(const QString &family, int pixelHeight, bool bold, bool italic)
{
    QFont font(family);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

int Half(int n)
{
    const int down = n >= 0 ? n / 2 : -((1 - n) / 2); // floor(n / 2)
    if (n % 2 == 0)
        return down;
    return down % 2 == 0 ? down : down + 1;
}

void CentreOn(QWidget *control, int outerWidth, int outerHeight)
{
    control->move(control->x(), Half(outerHeight) - Half(control->height()));
    control->move(Half(outerWidth) - Half(control->width()), control->y());
}

QLabel *PlainLabel(QWidget *parent, const QString &objectName, const QString &caption, const QFont &font)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setText(caption);
    return label;
}

void SetFontName(QWidget *control, const QString &name)
{
    if (name.isEmpty())
        return;
    QFont font = control->font();
    font.setFamily(name.left(31));
    control->setFont(font);
}

} // namespace oq::ui
