#include "cli/json.h"

#include "platform/cp1251.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace oq::cli {

void JsonWriter::separate()
{
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (!m_first.empty()) {
        if (!m_first.back())
            m_out += ',';
        m_first.back() = false;
    }
}

JsonWriter &JsonWriter::value(double number)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, number);
    return rawNumber(std::string(buf, r.ptr));
}

JsonWriter &JsonWriter::beginObject()
{
    separate();
    m_out += '{';
    m_first.push_back(true);
    return *this;
}

JsonWriter &JsonWriter::endObject()
{
    m_out += '}';
    m_first.pop_back();
    return *this;
}

JsonWriter &JsonWriter::beginArray()
{
    separate();
    m_out += '[';
    m_first.push_back(true);
    return *this;
}

JsonWriter &JsonWriter::endArray()
{
    m_out += ']';
    m_first.pop_back();
    return *this;
}

namespace {

// The escapes JSON names; nullptr for any other character.
const char *NamedEscape(char32_t c)
{
    switch (c) {
    case '"':
        return "\\\"";
    case '\\':
        return "\\\\";
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    case '\t':
        return "\\t";
    default:
        return nullptr;
    }
}

// Each Windows-1251 byte as it stands in a JSON string: decoded one to one
// into UTF-8 and escaped where JSON asks it. Eight bytes a slot (at most six
// are used), so that a slot is copied whole and the writing moves on by its
// length.
struct Escaped {
    char bytes[8];
    std::size_t length;
};

std::array<Escaped, 256> makeEscapes()
{
    std::array<Escaped, 256> table{};
    for (int b = 0; b < 256; ++b) {
        Escaped &e = table[static_cast<std::size_t>(b)];
        const char16_t c = FromCp1251(static_cast<unsigned char>(b)).unicode();
        const char *named = NamedEscape(c);
        if (named)
            e.length = static_cast<std::size_t>(std::snprintf(e.bytes, sizeof e.bytes, "%s", named));
        else if (c < 0x20)
            e.length = static_cast<std::size_t>(std::snprintf(e.bytes, sizeof e.bytes, "\\u%04x", c));
        else if (c < 0x80)
            e = {{static_cast<char>(c)}, 1};
        else if (c < 0x800)
            e = {{static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))}, 2};
        else
            e = {{static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                  static_cast<char>(0x80 | (c & 0x3F))},
                 3};
    }
    return table;
}

} // namespace

JsonWriter &JsonWriter::key(const std::string &name)
{
    separate();
    appendString(name); // a name of ours: ASCII, where both codes agree
    m_out += ':';
    m_afterKey = true;
    return *this;
}

JsonWriter &JsonWriter::bytesValue(const std::string &cp1251)
{
    separate();
    appendString(cp1251);
    return *this;
}

JsonWriter &JsonWriter::utf8Value(const std::string &utf8)
{
    separate();
    m_out += '"';
    for (const char c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        const char *named = NamedEscape(u);
        if (named) {
            m_out += named;
        } else if (u < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
            m_out += escaped;
        } else {
            m_out += c;
        }
    }
    m_out += '"';
    flushIfFull();
    return *this;
}

void JsonWriter::appendString(const std::string &cp1251)
{
    static const std::array<Escaped, 256> Escapes = makeEscapes();
    // Piece by piece into room for the longest outcome, then onto the text,
    // so that no decoded copy of a long text is ever kept whole.
    constexpr std::size_t Piece = 16 * 1024;
    if (!m_piece)
        m_piece = std::make_unique<char[]>(Piece * sizeof(Escaped::bytes));
    m_out += '"';
    for (std::size_t at = 0; at < cp1251.size(); at += Piece) {
        char *to = m_piece.get();
        for (const char c : std::string_view(cp1251).substr(at, Piece)) {
            const Escaped &e = Escapes[static_cast<unsigned char>(c)];
            std::memcpy(to, e.bytes, sizeof e.bytes);
            to += e.length;
        }
        m_out.append(m_piece.get(), static_cast<std::size_t>(to - m_piece.get()));
        flushIfFull();
    }
    m_out += '"';
}

JsonWriter &JsonWriter::value(long long number)
{
    separate();
    m_out += std::to_string(number);
    return *this;
}

JsonWriter &JsonWriter::rawNumber(const std::string &text)
{
    separate();
    m_out += text;
    return *this;
}

JsonWriter &JsonWriter::value(bool flag)
{
    separate();
    m_out += flag ? "true" : "false";
    return *this;
}

void JsonWriter::finish()
{
    m_out += '\n';
    std::fwrite(m_out.data(), 1, m_out.size(), m_stream);
    m_out.clear();
    std::fflush(m_stream);
}

void JsonWriter::flushIfFull()
{
    if (m_out.size() < 64 * 1024)
        return;
    std::fwrite(m_out.data(), 1, m_out.size(), m_stream);
    m_out.clear();
}

} // namespace oq::cli
