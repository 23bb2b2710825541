#include "cli/json.h"

#include "platform/cp1251.h"

#include <algorithm>
#include <array>
#include <cstdio>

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

JsonWriter &JsonWriter::bytesValue(const std::string &cp1251)
{
    separate();
    m_out += '"';
    // Decoded piece by piece, so that no decoded copy of a long text is kept.
    constexpr std::size_t Piece = 64 * 1024;
    std::string utf8;
    for (std::size_t at = 0; at < cp1251.size(); at += Piece) {
        utf8.clear();
        AppendCp1251AsUtf8(utf8, cp1251.data() + at, std::min(Piece, cp1251.size() - at));
        appendQuoted(utf8.data(), utf8.size());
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
