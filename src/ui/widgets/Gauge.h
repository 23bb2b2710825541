#pragma once

#include <QColor>
#include <QWidget>

namespace oq::ui {

// A horizontal progress gauge with its value as a percentage text in its
// middle. The value is kept within the range.
class Gauge final : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int progress READ progress WRITE setProgress)
public:
    Gauge(QWidget *parent, const QString &objectName, int left, int top, int width, int height);

    int progress() const { return m_progress; }
    void setProgress(int value);
    int minValue() const { return m_min; }
    int maxValue() const { return m_max; }
    void setRange(int minValue, int maxValue);
    // The text drawn in the middle: "0%" to "100%".
    QString percentText() const;

    QColor foreColor{Qt::yellow};
    QColor backColor{Qt::white};

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_min = 0;
    int m_max = 100;
    int m_progress = 0;
};

} // namespace oq::ui
