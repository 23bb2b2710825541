#pragma once

#include <QColor>
#include <QFrame>

namespace oq::ui {

// A panel: a filled rectangle with a one-pixel border and its caption
// centred under whatever lies on it.
class PanelBox final : public QFrame {
    Q_OBJECT
public:
    PanelBox(QWidget *parent, const QString &objectName, int left, int top, int width, int height, const QColor &colour,
             bool border = true);

    void setCaption(const QString &caption);
    QString caption() const { return m_caption; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_caption;
    QColor m_colour;
    bool m_border;
};

} // namespace oq::ui
