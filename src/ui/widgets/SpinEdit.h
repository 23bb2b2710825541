#pragma once

#include <QSpinBox>

#include <cstdint>

namespace oq::ui {

// A spin edit without limits: any 32-bit integer, and its value is its text
// converted as the program converts numbers, a text that does not convert
// (empty, a lone sign, too many digits) counting as 0. Such a text stays as
// typed while the edit has the focus; leaving it shows the 0 it counts as,
// where a plain spin box would bring back the value it had before.
class SpinEdit final : public QSpinBox {
public:
    explicit SpinEdit(QWidget *parent = nullptr);

    // The text's number, or 0.
    std::int32_t Value() const;

    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

protected:
    int valueFromText(const QString &text) const override;
};

} // namespace oq::ui
