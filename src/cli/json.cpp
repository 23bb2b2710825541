#include "cli/json.h"

#include "platform/cp1251.h"

#include <algorithm>
#include <array>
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

JsonWriter &JsonWriter::key(const std::string &name)
{
    separate();
    m_out += '"';
    appendQuoted(name.data(), name.size());
    m_out += "\":";
    m_afterKey = true;
    return *this;
}

JsonWriter &JsonWriter::value(const std::string &utf8)
{
    separate();
    m_out += '"';
    appendQuoted(utf8.data(), utf8.size());
    m_out += '"';
    flushIfFull();
    return *this;
}

namespace {

// Each Windows-1251 byte as it stands in a JSON string: decoded one to one
// into UTF-8 and escaped where JSON asks it. Eight bytes a slot, so that a
// slot is copied whole and the writing moves on by its length.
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
        const char *named = c == '"'    ? "\\\""
                            : c == '\\' ? "\\\\"
                            : c == '\n' ? "\\n"
                            : c == '\r' ? "\\r"
                            : c == '\t' ? "\\t"
                                        : nullptr;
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

JsonWriter &JsonWriter::bytesValue(const std::string &cp1251)
{
    static const std::array<Escaped, 256> Escapes = makeEscapes();
    separate();
    m_out += '"';
    // Written piece by piece through a pointer into room for the longest
    // outcome, so that no decoded copy of a long text is ever kept.
    constexpr std::size_t Piece = 16 * 1024;
    for (std::size_t at = 0; at < cp1251.size(); at += Piece) {
        const std::size_t n = std::min(Piece, cp1251.size() - at);
        const std::size_t start = m_out.size();
        m_out.resize(start + n * 6 + 8);
        char *to = m_out.data() + start;
        for (const char c : std::string_view(cp1251).substr(at, n)) {
            const Escaped &e = Escapes[static_cast<unsigned char>(c)];
            std::memcpy(to, e.bytes, sizeof e.bytes);
            to += e.length;
        }
        m_out.resize(static_cast<std::size_t>(to - m_out.data()));
        flushIfFull();
    }
    m_out += '"';
    return *this;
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

void JsonWriter::appendQuoted(const char *utf8, std::size_t size)
{
    const char *run = utf8; // the bytes since the last escape, appended at once
    const char *end = utf8 + size;
    static const auto Escaped = [] {
        std::array<bool, 256> table{};
        for (int c = 0; c < 0x20; ++c)
            table[static_cast<std::size_t>(c)] = true;
        table['"'] = table['\\'] = true;
        return table;
    }();
    for (const char *p = utf8; p < end; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (!Escaped[c])
            continue;
        m_out.append(run, static_cast<std::size_t>(p - run));
        run = p + 1;
        switch (c) {
        case '"':
            m_out += "\\\"";
            break;
        case '\\':
            m_out += "\\\\";
            break;
        case '\n':
            m_out += "\\n";
            break;
        case '\r':
            m_out += "\\r";
            break;
        case '\t':
            m_out += "\\t";
            break;
        default: {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            m_out += buf;
        }
        }
    }
    m_out.append(run, static_cast<std::size_t>(end - run));
}

} // namespace oq::cli
