#pragma once

#include "ui/widgets/KazakhTyping.h"

#include <QPlainTextEdit>

#include <string>

namespace oq::ui {

// A memo of the question editor: it shows a bank text decoded one to one
// and gives back exactly its bytes. What is typed, pasted or dropped goes
// through the Kazakh typing map; a character that no byte can hold is
// refused there. Tab moves the focus, Enter breaks the line, long lines
// wrap, and there is no border.
class BankMemo final : public KazakhTyping<QPlainTextEdit> {
public:
    explicit BankMemo(QWidget *parent = nullptr);

    // The clipboard format that carries a selection's bytes from one memo
    // to another, so that the decoded characters (Қ shows as U+0406) are not
    // taken for typed Unicode when they are pasted back.
    static const QString BytesMimeType;

    // Replaces the whole content; every line break becomes a line of the memo.
    void setBytes(const std::string &text);
    // The lines joined by CR LF, no line break added at the end. Throws
    // oq::Failure when the memo holds a character that no byte can hold,
    // which only code that bypasses typing can put there.
    std::string bytes() const;

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    QMimeData *createMimeDataFromSelection() const override;
};

} // namespace oq::ui
