#include "ui/widgets/PictureBox.h"

#include <QMouseEvent>
#include <QPainter>

namespace oq::ui {

PictureBox::PictureBox(QWidget *parent, const QString &objectName, int left, int top, int width, int height)
    : QWidget(parent)
{
    setObjectName(objectName);
    setGeometry(left, top, width, height);
}

void PictureBox::setPicture(const QImage &picture)
{
    m_pending = nullptr;
    m_picture = picture;
    if (!picture.isNull())
        resize(picture.size());
    update();
}

void PictureBox::setPendingPicture(std::function<QImage()> decode)
{
    m_pending = std::move(decode);
    update();
}

void PictureBox::decodePending()
{
    if (!m_pending)
        return;
    const std::function<QImage()> decode = std::move(m_pending);
    m_pending = nullptr;
    setPicture(decode());
}

const QImage &PictureBox::picture() const
{
    // Asking for the picture is the same as seeing it.
    const_cast<PictureBox *>(this)->decodePending();
    return m_picture;
}

void PictureBox::paintEvent(QPaintEvent *)
{
    decodePending();
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture);
}

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click)
        emit clicked();
}

void PictureBox::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    emit mouseMoved();
}

} // namespace oq::ui
