#pragma once

#include <QImage>
#include <QWidget>

namespace oq::ui {

// A picture control that takes the size of its picture. It reports clicks
// (press and release over it, left button) and mouse moves; moves without a
// pressed button arrive only when mouse tracking is switched on for it.
class PictureBox final : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent, const QString &objectName, int left, int top, int width, int height);

    void setPicture(const QImage &picture);
    const QImage &picture() const { return m_picture; }

signals:
    void clicked();
    void mouseMoved();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QImage m_picture;
    bool m_pressed = false;
};

} // namespace oq::ui
