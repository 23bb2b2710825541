#include "platform/cp1251.h"

#include <array>

namespace oq {

namespace {

constexpr char16_t High[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, 0x0410,
    0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D,
    0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A,
    0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444,
    0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

struct TypedLetter {
    char32_t ch;
    unsigned char byte;
};

// Capitals at B0 to B7 in Kazakh alphabetical order (Ә Ғ Қ Ң Ө Ұ Ү Һ), each
// small letter 8 above its capital; І and і are typed as Latin letters.
constexpr TypedLetter Kazakh[] = {
    {0x04D8, 0xB0}, {0x0492, 0xB1}, {0x049A, 0xB2}, {0x04A2, 0xB3}, {0x04E8, 0xB4}, {0x04B0, 0xB5},
    {0x04AE, 0xB6}, {0x04BA, 0xB7}, {0x04D9, 0xB8}, {0x0493, 0xB9}, {0x049B, 0xBA}, {0x04A3, 0xBB},
    {0x04E9, 0xBC}, {0x04B1, 0xBD}, {0x04AF, 0xBE}, {0x04BB, 0xBF}, {0x0406, 0x49}, {0x0456, 0x69},
};

int byteOf(char16_t ch)
{
    if (ch < 0x80)
        return ch;
    for (int i = 0; i < 128; ++i)
        if (High[i] == ch)
            return 0x80 + i;
    return -1;
}

} // namespace

QChar FromCp1251(unsigned char byte)
{
    return byte < 0x80 ? QChar(byte) : QChar(High[byte - 0x80]);
}

QString FromCp1251(const std::string &bytes)
{
    QString text;
    text.resize(static_cast<qsizetype>(bytes.size()));
    QChar *out = text.data();
    for (const char c : bytes)
        *out++ = FromCp1251(static_cast<unsigned char>(c));
    return text;
}

int ToCp1251(const QString &text, std::string &out)
{
    out.clear();
    out.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = byteOf(text.at(i).unicode());
        if (b < 0)
            return static_cast<int>(i);
        out.push_back(static_cast<char>(b));
    }
    return -1;
}

int KazakhTypedByte(char32_t ch)
{
    for (const auto &k : Kazakh)
        if (k.ch == ch)
            return k.byte;
    return -1;
}

QChar MapTypedChar(QChar ch)
{
    const int b = KazakhTypedByte(ch.unicode());
    return b < 0 ? ch : FromCp1251(static_cast<unsigned char>(b));
}

std::string Cp1251ToUtf8(const std::string &bytes)
{
    // Each byte from 80 up as its UTF-8 bytes: two, or three above U+07FF.
    struct Sequence {
        char bytes[3];
        unsigned char length;
    };
    static const std::array<Sequence, 128> Utf8 = [] {
        std::array<Sequence, 128> table{};
        for (std::size_t i = 0; i < 128; ++i) {
            const char16_t c = High[i];
            if (c < 0x800)
                table[i] = {{static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F)), 0}, 2};
            else
                table[i] = {{static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                             static_cast<char>(0x80 | (c & 0x3F))},
                            3};
        }
        return table;
    }();
    // Written through a pointer into room for the longest outcome, then cut
    // to what was written: appending byte by byte costs several times more.
    std::string out(bytes.size() * 3, '\0');
    char *to = out.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            *to++ = static_cast<char>(b);
            continue;
        }
        const Sequence &s = Utf8[b - 0x80];
        to[0] = s.bytes[0];
        to[1] = s.bytes[1];
        to[2] = s.bytes[2];
        to += s.length;
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
    return out;
}

QString KazakhReading(const std::string &bytes)
{
    QString text = FromCp1251(bytes);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const unsigned char byte = static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
        if (byte >= 0xB0 && byte <= 0xBF)
            text[i] = QChar(static_cast<char16_t>(Kazakh[byte - 0xB0].ch));
    }
    return text;
}

} // namespace oq
