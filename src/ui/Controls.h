#pragma once

#include <QFont>
#include <QString>

#include <string>

class QLabel;
class QObject;
class QWidget;

// Small helpers every page uses to stay close to its designed layout.
namespace oq::ui {

// A control's Tag integer, the state flag of the menu buttons and of the
// about mode, kept as the property "Tag" so that tests can read it.
int Tag(const QObject *control);
void SetTag(QObject *control, int value);

// Program text (Windows-1251 bytes) as Qt shows it: decoded one to one, so
// the program's fonts draw the Kazakh letters at their code points.
QString Text(const std::string &cp1251);

// A font as designed: family, character height in pixels, style.
QFont DesignFont(const QString &family, int pixelHeight, bool bold = false, bool italic = false);

// n / 2 rounded to the nearest integer, an exact half to the even one:
// Half(601) == 300, Half(603) == 302, Half(249) == 124.
int Half(int n);

// Places a control by the centring rule on an outer size W x H: Top first,
// then Left, each as Half(outer) - Half(own).
void CentreOn(QWidget *control, int outerWidth, int outerHeight);

// A label drawing its caption as plain text, never as markup.
QLabel *PlainLabel(QWidget *parent, const QString &objectName, const QString &caption, const QFont &font);

// Sets the name of a control's font as the platform's font name is set: an
// empty name changes nothing, a longer one than 31 characters is cut, and
// size, bold and colour stay.
void SetFontName(QWidget *control, const QString &name);

} // namespace oq::ui
