#pragma once

#include <cstdint>
#include <string>

namespace oq {

// Converts a text to a signed 32-bit number: blanks before it, an optional
// sign, decimal digits and nothing after them. Anything else, an empty text
// or a number out of range throws ConvertError with
// "'<text>' is not a valid integer value".
std::int32_t StrToInt(const std::string &text);

// As StrToInt, but returns false instead of throwing.
bool TryStrToInt(const std::string &text, std::int32_t &value);

// The low 16 bits, as the test's counters keep header values: 70000 -> 4464,
// -1 -> 65535.
inline std::uint16_t Low16(std::int32_t value)
{
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(value) & 0xFFFFu);
}

// Plain decimal digits, with a minus sign when negative.
std::string IntToStr(std::int64_t value);

// The general floating-point format: at most 15 significant digits, rounded
// in the 15th, no trailing zeros and no separator for a whole value, and the
// given decimal separator.
std::string FloatToStr(double value, char decimalSeparator);
// The same with the separator of the user's locale (see DecimalSeparator).
std::string FloatToStr(double value);

// The decimal separator of the user's locale as Qt reads it from LC_ALL,
// LC_NUMERIC and LANG, read once; a comma under a Kazakh or Russian locale,
// a point under English, also where the system has not generated the locale.
char DecimalSeparator();

} // namespace oq
