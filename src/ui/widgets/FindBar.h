#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;

namespace oq::ui {

// A field whose text is found nowhere is tinted pale red, as browsers show
// it; `nothingFound` false gives back the field's own colour.
void TintNothingFound(QLineEdit *field, bool nothingFound);

// The find bar of the lesson viewer: the text to find (FindEdit), the
// previous and next buttons and the count "k / n" of the matches
// (FindCount). It asks for finds; the viewer answers with showResult. The
// field is tinted while its text is found nowhere.
class FindBar final : public QWidget {
    Q_OBJECT

public:
    explicit FindBar(QWidget *parent = nullptr);

    QString text() const;
    // Shows the bar with the keyboard in the field, its text selected (and
    // found again when the bar was closed).
    void open();
    // Shows the bar with `text` (found as if typed), leaving the focus where it is.
    void openWith(const QString &text);
    void close();
    // The result of the find of `text`; a late result of an older text is dropped.
    void showResult(const QString &text, int active, int total);

signals:
    void findRequested(const QString &text, bool backward);
    // `hadFocus`: the keyboard was in the bar, and should go back to the page.
    void closed(bool hadFocus);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void request(bool backward);

    QLineEdit *m_edit;
    QToolButton *m_previous;
    QToolButton *m_next;
    QLabel *m_count;
    QToolButton *m_close;
};

} // namespace oq::ui
