#include "ui/widgets/Gauge.h"

#include <QPainter>

#include <algorithm>

namespace oq::ui {

Gauge::Gauge(QWidget *parent, const QString &objectName, int left, int top, int width, int height) : QWidget(parent)
{
    setObjectName(objectName);
    setGeometry(left, top, width, height);
}

void Gauge::setProgress(int value)
{
    m_progress = std::clamp(value, m_min, m_max);
    update();
}

void Gauge::setRange(int minValue, int maxValue)
{
    m_min = minValue;
    m_max = std::max(minValue, maxValue);
    setProgress(m_progress);
}

QString Gauge::percentText() const
{
    const long long span = static_cast<long long>(m_max) - m_min;
    const long long done = static_cast<long long>(m_progress) - m_min;
    const long long percent = span > 0 ? done * 100 / span : 0;
    return QString::number(percent) + QLatin1Char('%');
}

void Gauge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    painter.fillRect(inner, backColor);
    const long long span = static_cast<long long>(m_max) - m_min;
    if (span > 0) {
        const int filled = static_cast<int>(inner.width() * (static_cast<long long>(m_progress) - m_min) / span);
        painter.fillRect(QRect(inner.left(), inner.top(), filled, inner.height()), foreColor);
    }
    painter.setPen(QColor(Qt::black));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.drawText(inner, Qt::AlignCenter, percentText());
}

} // namespace oq::ui
