#include "platform/convert.h"

#include "platform/cp1251.h"
#include "platform/failure.h"

#include <QLocale>

#include <cstdio>
#include <cstring>

namespace oq {

bool TryStrToInt(const std::string &text, std::int32_t &value)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= text.size())
        return false;
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return false;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > 2147483648LL)
            return false;
    }
    if (!negative && magnitude > 2147483647LL)
        return false;
    value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    return true;
}

std::int32_t StrToInt(const std::string &text)
{
    std::int32_t value = 0;
    if (!TryStrToInt(text, value))
        throw ConvertError(QLatin1Char('\'') + FromCp1251(text) + QStringLiteral("' is not a valid integer value"));
    return value;
}

std::string IntToStr(std::int64_t value)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(value));
    return buf;
}

std::string FloatToStr(double value, char decimalSeparator)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15G", value);
    std::string text(buf);
    // "%G" writes the exponent as E+05; the general format writes E5.
    const auto e = text.find('E');
    if (e != std::string::npos) {
        std::string mantissa = text.substr(0, e);
        std::string exponent = text.substr(e + 1);
        bool negative = false;
        if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
            negative = exponent[0] == '-';
            exponent.erase(0, 1);
        }
        while (exponent.size() > 1 && exponent[0] == '0')
            exponent.erase(0, 1);
        text = mantissa + "E" + (negative ? "-" : "") + exponent;
    }
    for (char &c : text)
        if (c == '.')
            c = decimalSeparator;
    return text;
}

char DecimalSeparator()
{
    static const char separator = [] {
        const QString point = QLocale::system().decimalPoint();
        return point.size() == 1 && point.at(0).unicode() < 128 ? static_cast<char>(point.at(0).unicode()) : '.';
    }();
    return separator;
}

std::string FloatToStr(double value)
{
    return FloatToStr(value, DecimalSeparator());
}

} // namespace oq
