#include "ui/widgets/PageBook.h"

#include <QApplication>
#include <QMouseEvent>

namespace oq::ui {

PageBook::PageBook(QWidget *parent, const QString &objectName) : QStackedWidget(parent)
{
    setObjectName(objectName);
}

QWidget *PageBook::addPage(const QString &name)
{
    auto *page = new QWidget(this);
    page->setObjectName(name);
    addWidget(page);
    return page;
}

void PageBook::setActivePage(const QString &name)
{
    for (int i = 0; i < count(); ++i) {
        QWidget *page = widget(i);
        if (page->objectName().compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (page == currentWidget())
            return;
        QWidget *focus = QApplication::focusWidget();
        const bool focusInside = focus && isAncestorOf(focus);
        setCurrentWidget(page);
        if (focusInside) {
            for (QWidget *w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
                if (page->isAncestorOf(w) && w->isVisibleTo(page) && w->isEnabled() &&
                    (w->focusPolicy() & Qt::TabFocus)) {
                    w->setFocus(Qt::OtherFocusReason);
                    break;
                }
            }
        }
        return;
    }
}

QString PageBook::activePage() const
{
    const QWidget *page = currentWidget();
    return page ? page->objectName() : QString();
}

void PageBook::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    emit mouseMoved();
}

} // namespace oq::ui
