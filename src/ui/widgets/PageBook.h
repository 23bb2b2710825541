#pragma once

#include <QStackedWidget>

namespace oq::ui {

// The page container: pages are named by their objectName and chosen by
// name without regard to letter case, the first match from index 0 on.
class PageBook final : public QStackedWidget {
    Q_OBJECT
public:
    explicit PageBook(QWidget *parent, const QString &objectName);

    // Adds a page named `name` at the end and returns it.
    QWidget *addPage(const QString &name);

    // A name that no page has changes nothing, nor does the visible page's.
    // Where the focus was inside the container, it moves to the first
    // control of the new page that takes it.
    void setActivePage(const QString &name);
    // The visible page's name exactly as the page is named.
    QString activePage() const;

signals:
    void mouseMoved();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
};

} // namespace oq::ui
