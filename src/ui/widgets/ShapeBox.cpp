#include "ui/widgets/ShapeBox.h"

#include <QMouseEvent>
#include <QPainter>

namespace oq::ui {

ShapeBox::ShapeBox(QWidget *parent, const QString &objectName, int left, int top, int width, int height,
                   const QColor &fill, const QColor &outline)
    : QWidget(parent), m_fill(fill), m_outline(outline)
{
    setObjectName(objectName);
    setGeometry(left, top, width, height);
}

void ShapeBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_fill);
    painter.setPen(m_outline);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ShapeBox::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    emit mousePressed();
}

} // namespace oq::ui
