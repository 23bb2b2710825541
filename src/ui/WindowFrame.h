#pragma once

#include <QMargins>

class QByteArray;
class QWidget;

namespace oq::ui {

// The window manager's frame around a shown top-level window: on X11 what
// the window manager last announced (_NET_FRAME_EXTENTS), read afresh,
// since Qt keeps the estimate it was given before the window was framed;
// elsewhere what the platform reports.
QMargins WindowManagerFrame(const QWidget *window);

// Whether a native event of `window` tells of a new frame.
bool IsFrameChange(const QWidget *window, const QByteArray &eventType, const void *message);

} // namespace oq::ui
