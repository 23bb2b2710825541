#include "interchange/kazakh_text.h"

#include "platform/cp1251.h"

namespace oq::interchange {

namespace {

// Capitals Ә Ғ Қ Ң Ө Ұ Ү Һ at B0..B7, each small letter 8 above its capital.
constexpr char16_t KazakhLetters[16] = {0x04D8, 0x0492, 0x049A, 0x04A2, 0x04E8, 0x04B0, 0x04AE, 0x04BA,
                                        0x04D9, 0x0493, 0x049B, 0x04A3, 0x04E9, 0x04B1, 0x04AF, 0x04BB};

QChar fromBankByte(unsigned char byte)
{
    if (byte >= 0xB0 && byte <= 0xBF)
        return QChar(KazakhLetters[byte - 0xB0]);
    return FromCp1251(byte);
}

bool isCyrillic(QChar ch)
{
    return ch.unicode() >= 0x0400 && ch.unicode() <= 0x052F;
}

bool isLineBreak(QChar ch)
{
    return ch == QLatin1Char('\r') || ch == QLatin1Char('\n');
}

} // namespace

QString BankToUnicode(const std::string &bytes)
{
    QString text;
    text.resize(static_cast<qsizetype>(bytes.size()));
    for (std::size_t i = 0; i < bytes.size(); ++i)
        text[static_cast<qsizetype>(i)] = fromBankByte(static_cast<unsigned char>(bytes[i]));

    // Latin I/i inside a word with Cyrillic letters is the Kazakh letter:
    // the bank writes І/і as Latin because the fonts draw them alike.
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        if (!text.at(i).isLetter()) {
            ++i;
            continue;
        }
        qsizetype end = i;
        bool cyrillic = false;
        while (end < n && text.at(end).isLetter()) {
            cyrillic = cyrillic || isCyrillic(text.at(end));
            ++end;
        }
        if (cyrillic) {
            for (qsizetype k = i; k < end; ++k) {
                if (text.at(k) == QLatin1Char('I'))
                    text[k] = QChar(0x0406);
                else if (text.at(k) == QLatin1Char('i'))
                    text[k] = QChar(0x0456);
            }
        }
        i = end;
    }
    return text;
}

int UnicodeToBank(const QString &text, std::string &out)
{
    out.clear();
    out.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t ch = text.at(i).unicode();
        if (ch == 0x00AB || ch == 0x00BB) { // « and »: BB is ң here, so both quotes become '"'
            out.push_back('"');
            continue;
        }
        const int kazakh = KazakhTypedByte(ch);
        if (kazakh >= 0) {
            out.push_back(static_cast<char>(kazakh));
            continue;
        }
        std::string byte;
        if (ToCp1251(QString(QChar(ch)), byte) >= 0 ||
            (static_cast<unsigned char>(byte[0]) >= 0xB0 && static_cast<unsigned char>(byte[0]) <= 0xBF)) {
            out.clear();
            return static_cast<int>(i);
        }
        out.push_back(byte[0]);
    }
    return -1;
}

QString BankLineText(const QString &text)
{
    QString joined;
    joined.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (isLineBreak(ch)) {
            if (ch == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            joined.append(QLatin1Char(' '));
        } else {
            joined.append(ch);
        }
    }
    joined = joined.trimmed();
    if (joined.startsWith(QLatin1Char('!')))
        joined.prepend(QLatin1Char(' '));
    return joined;
}

QString DescribeCharacter(const QString &text, int index)
{
    if (index < 0 || index >= text.size())
        return QString();
    QString ch = text.mid(index, 1);
    char32_t code = text.at(index).unicode();
    if (text.at(index).isHighSurrogate() && index + 1 < text.size() && text.at(index + 1).isLowSurrogate()) {
        ch = text.mid(index, 2);
        code = QChar::surrogateToUcs4(text.at(index), text.at(index + 1));
    }
    return QStringLiteral("%1 (U+%2)")
        .arg(ch, QString::number(static_cast<uint>(code), 16).rightJustified(4, QLatin1Char('0')).toUpper());
}

} // namespace oq::interchange
