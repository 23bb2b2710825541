#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace oq::cli {

// A JSON writer that keeps keys in the order they are written, so that a
// test can compare the output byte for byte. Strings are given as
// Windows-1251 bytes and written as UTF-8, each byte decoded one to one.
//
// It writes to its stream as it goes, keeping no more than a piece of the
// text: a bank text may be tens of megabytes, and the output is three times
// that, so it is never built whole.
class JsonWriter final {
public:
    explicit JsonWriter(std::FILE *stream) : m_stream(stream) {}
    JsonWriter(const JsonWriter &) = delete;
    JsonWriter &operator=(const JsonWriter &) = delete;

    JsonWriter &beginObject();
    JsonWriter &endObject();
    JsonWriter &beginArray();
    JsonWriter &endArray();
    JsonWriter &key(const std::string &name);
    JsonWriter &value(long long number);
    JsonWriter &value(int number) { return value(static_cast<long long>(number)); }
    JsonWriter &value(unsigned number) { return value(static_cast<long long>(number)); }
    JsonWriter &rawNumber(const std::string &text);
    // The shortest text that reads back as the same double.
    JsonWriter &value(double number);
    JsonWriter &value(bool flag);
    // A string of Windows-1251 bytes, each decoded one to one.
    JsonWriter &bytesValue(const std::string &cp1251);
    // A string already in UTF-8 (texts converted to real Kazakh letters, our
    // own names), escaped where JSON asks it and otherwise written as it is.
    JsonWriter &utf8Value(const std::string &utf8);
    // A C string would be taken as a flag; say which of the two strings it is.
    JsonWriter &value(const char *) = delete;

    // Ends the output with a line feed and writes what is left.
    void finish();

private:
    void separate();
    void appendString(const std::string &cp1251);
    void flushIfFull();

    std::FILE *m_stream;
    std::string m_out;               // what is not yet written
    std::vector<bool> m_first;       // one entry per open object or array
    std::unique_ptr<char[]> m_piece; // a decoded piece of a string
    bool m_afterKey = false;
};

} // namespace oq::cli
