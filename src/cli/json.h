#pragma once

#include <string>
#include <vector>

namespace oq::cli {

// A JSON writer that keeps keys in the order they are written, so that a
// test can compare the output byte for byte. Strings are UTF-8.
class JsonWriter final {
public:
    JsonWriter &beginObject();
    JsonWriter &endObject();
    JsonWriter &beginArray();
    JsonWriter &endArray();
    JsonWriter &key(const std::string &name);
    JsonWriter &value(const std::string &utf8);
    JsonWriter &value(const char *utf8) { return value(std::string(utf8)); }
    JsonWriter &value(long long number);
    JsonWriter &value(int number) { return value(static_cast<long long>(number)); }
    JsonWriter &value(unsigned number) { return value(static_cast<long long>(number)); }
    JsonWriter &rawNumber(const std::string &text);
    // The shortest text that reads back as the same double.
    JsonWriter &value(double number);
    JsonWriter &value(bool flag);

    const std::string &text() const { return m_out; }

    static std::string quote(const std::string &utf8);

private:
    void separate();
    std::string m_out;
    std::vector<bool> m_first; // one entry per open object or array
    bool m_afterKey = false;
};

} // namespace oq::cli
