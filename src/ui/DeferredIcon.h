#pragma once

#include <QIcon>
#include <QStyle>

#include <functional>

class QWidget;

namespace oq::ui {

// An icon that is made only when it is first drawn or asked about. Setting
// an icon in Qt decodes its picture files at once; the buttons of pages
// and windows that are not shown at start, and the program's icon where the
// window system takes none, would otherwise have them decoded behind the
// splash for nothing. Once made, the icon answers exactly as `make`'s does.
QIcon DeferredIcon(std::function<QIcon()> make);

// The style's glyph for a button (the OK and cancel glyphs), deferred.
QIcon StandardGlyph(QStyle::StandardPixmap glyph, const QWidget *widget = nullptr);

// The program's own icon, deferred.
QIcon ProgramIcon();

} // namespace oq::ui
