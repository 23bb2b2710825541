#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

namespace oq::ui {

// A picture control that takes the size of its picture. It reports clicks
// (press and release over it, left button) and mouse moves; moves without a
// pressed button arrive only when mouse tracking is switched on for it.
class PictureBox final : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent, const QString &objectName, int left, int top, int width, int height);

    void setPicture(const QImage &picture);
    // The picture as it will be, made by `decode` only when it is first
    // needed (painted, asked for, or by decodePending()). A window built
    // hidden (the main window, behind the splash) then decodes its stored
    // pictures when it is first shown, not at start. The control keeps its
    // place and size until then, so `decode` must give a picture of that
    // size. A later setPicture() replaces it undecoded.
    void setPendingPicture(std::function<QImage()> decode);
    // Decodes a pending picture now; a decoding failure escapes, once, and
    // leaves the picture as it was.
    void decodePending();
    const QImage &picture() const;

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
    std::function<QImage()> m_pending;
    bool m_pressed = false;
};

} // namespace oq::ui
