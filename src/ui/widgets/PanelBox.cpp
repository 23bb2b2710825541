#include "ui/widgets/PanelBox.h"

#include <QPainter>

namespace oq::ui {

PanelBox::PanelBox(QWidget *parent, const QString &objectName, int left, int top, int width, int height,
                   const QColor &colour, bool border)
    : QFrame(parent), m_caption(objectName), m_colour(colour), m_border(border)
{
    setObjectName(objectName);
    setGeometry(left, top, width, height);
}

void PanelBox::setCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

void PanelBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_colour);
    if (!m_caption.isEmpty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(rect(), Qt::AlignCenter, m_caption);
    }
    if (m_border) {
        painter.setPen(QColor(Qt::black));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

} // namespace oq::ui
