#pragma once

#include <QColor>
#include <QWidget>

namespace oq::ui {

// A filled rectangle with a one-pixel outline that reports a press of any
// mouse button.
class ShapeBox final : public QWidget {
    Q_OBJECT
public:
    ShapeBox(QWidget *parent, const QString &objectName, int left, int top, int width, int height, const QColor &fill,
             const QColor &outline);

signals:
    void mousePressed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QColor m_fill;
    QColor m_outline;
};

} // namespace oq::ui
