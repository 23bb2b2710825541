#pragma once

#include "ui/widgets/KazakhTyping.h"

#include <QLineEdit>

#include <optional>
#include <string>

namespace oq::ui {

// A one-line edit for text compared with bank bytes (the editor's
// password): typing goes through the Kazakh typing map, a paste by key
// through it too, and whatever else comes in (a drop, the context menu)
// is refused when a character of it has no byte.
class BankLineEdit final : public KazakhTyping<QLineEdit> {
public:
    explicit BankLineEdit(QWidget *parent = nullptr);

    // Every character shown as "*", as the platform's password edits do.
    void setStarEcho();

    // The text as Windows-1251 bytes; nothing when code bypassing typing
    // put in a character that no byte can hold.
    std::optional<std::string> bytes() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace oq::ui
