#include "ui/widgets/FindBar.h"

#include "ui/Controls.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

namespace oq::ui {

namespace {

QToolButton *BarButton(QWidget *parent, const char *name)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

void TintNothingFound(QLineEdit *field, bool nothingFound)
{
    QPalette tint = field->palette();
    tint.setColor(QPalette::Base,
                  nothingFound ? QColor(255, 214, 214) : field->parentWidget()->palette().color(QPalette::Base));
    field->setPalette(tint);
}

FindBar::FindBar(QWidget *parent)
    : QWidget(parent), m_edit(new QLineEdit(this)), m_previous(BarButton(this, "FindPrevious")),
      m_next(BarButton(this, "FindNext")), m_count(new QLabel(this)), m_close(BarButton(this, "FindClose"))
{
    setObjectName(QStringLiteral("FindBar"));
    const QFont face = DesignFont(QStringLiteral("FK Arial"), 13);
    m_edit->setObjectName(QStringLiteral("FindEdit"));
    // The field holds real Unicode, as the page does, and keeps the
    // system's face: the program's faces draw other letters at the code
    // points of і, І, ё and the rest that they lend to Kazakh.
    QFont system = m_edit->font();
    system.setPixelSize(13);
    m_edit->setFont(system);
    m_edit->setClearButtonEnabled(true);
    m_edit->setMinimumWidth(180);
    m_edit->installEventFilter(this);
    m_previous->setArrowType(Qt::UpArrow);
    m_next->setArrowType(Qt::DownArrow);
    m_count->setObjectName(QStringLiteral("FindCount"));
    m_count->setFont(face);
    m_count->setTextFormat(Qt::PlainText);
    m_count->setMinimumWidth(m_count->fontMetrics().horizontalAdvance(QStringLiteral("0000 / 0000")));
    m_close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(4);
    row->addWidget(m_edit);
    row->addWidget(m_previous);
    row->addWidget(m_next);
    row->addWidget(m_count);
    row->addStretch(1);
    row->addWidget(m_close);

    connect(m_edit, &QLineEdit::textChanged, this, [this] { request(false); });
    connect(m_previous, &QToolButton::clicked, this, [this] { request(true); });
    connect(m_next, &QToolButton::clicked, this, [this] { request(false); });
    connect(m_close, &QToolButton::clicked, this, &FindBar::close);
    hide();
}

QString FindBar::text() const
{
    return m_edit->text();
}

void FindBar::open()
{
    // Opened again, the bar finds its text again: closing took the
    // highlight away.
    const bool reopened = isHidden() && !m_edit->text().isEmpty();
    show();
    m_edit->setFocus(Qt::ShortcutFocusReason);
    m_edit->selectAll();
    if (reopened)
        request(false);
}

void FindBar::openWith(const QString &text)
{
    show();
    if (m_edit->text() == text)
        request(false);
    else
        m_edit->setText(text);
}

void FindBar::close()
{
    if (isHidden())
        return;
    const bool hadFocus = m_edit->hasFocus();
    hide();
    m_count->clear();
    emit closed(hadFocus);
}

void FindBar::request(bool backward)
{
    if (m_edit->text().isEmpty())
        showResult(QString(), 0, 0);
    emit findRequested(m_edit->text(), backward);
}

void FindBar::showResult(const QString &text, int active, int total)
{
    if (text != m_edit->text())
        return;
    m_count->setText(text.isEmpty() ? QString() : QStringLiteral("%1 / %2").arg(active).arg(total));
    TintNothingFound(m_edit, !text.isEmpty() && total == 0);
}

// Enter goes to the next match and Shift+Enter to the one before, as F3
// and Shift+F3 do; Esc closes the bar.
bool FindBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            request(key->modifiers().testFlag(Qt::ShiftModifier));
            return true;
        case Qt::Key_Escape:
            close();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace oq::ui
