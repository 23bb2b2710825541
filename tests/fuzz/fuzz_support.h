#pragma once

// Shared by the fuzz targets: a scratch folder for the files the readers
// open, a plain model of the program's line rules to check the readers
// against, and the check that stops the run with a message.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

namespace oq::fuzz {

// Stops the run on a broken property: libFuzzer keeps the input that did it.
[[noreturn]] inline void fail(const char *what, const std::string &detail = {})
{
    std::fprintf(stderr, "fuzz check failed: %s %s\n", what, detail.c_str());
    std::abort();
}

inline void require(bool ok, const char *what, const std::string &detail = {})
{
    if (!ok)
        fail(what, detail);
}

// A folder of its own for this process, made once and removed at exit; the
// readers open real files, as the program does.
class Scratch final {
public:
    static Scratch &instance()
    {
        static Scratch s;
        return s;
    }

    std::string path(const char *name) const { return m_dir + "/" + name; }

    // Writes the bytes to the named file and returns its path.
    std::string write(const char *name, const std::uint8_t *data, std::size_t size) const
    {
        const std::string p = path(name);
        std::FILE *f = std::fopen(p.c_str(), "wb");
        require(f != nullptr, "cannot create scratch file", p);
        if (size > 0)
            require(std::fwrite(data, 1, size, f) == size, "cannot write scratch file", p);
        std::fclose(f);
        return p;
    }
    std::string write(const char *name, const std::string &bytes) const
    {
        return write(name, reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size());
    }

private:
    Scratch()
    {
        const char *base = std::getenv("TMPDIR");
        std::string tmpl = std::string(base && *base ? base : "/tmp") + "/oq-fuzz-XXXXXX";
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        require(::mkdtemp(buf.data()) != nullptr, "cannot make scratch folder", tmpl);
        m_dir = buf.data();
    }
    ~Scratch()
    {
        // Whatever a target left there: the few names the targets use.
        for (const char *name : {"in.txt", "data.dat", "saved1.dat", "saved2.dat", "maz.txt"})
            ::unlink(path(name).c_str());
        ::rmdir(m_dir.c_str());
    }

    std::string m_dir;
};

// The line rules, written out plainly from their statement: a line ends at
// a line feed; carriage returns are never text; a Ctrl-Z ends the line's
// text and, at a line's start, the file; a line end after the last line
// adds no line. Returns the lines of the file in order.
inline std::vector<std::string> ModelLines(const std::string &bytes)
{
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < bytes.size() && bytes[pos] != '\x1a') {
        std::size_t end = bytes.find('\n', pos);
        if (end == std::string::npos)
            end = bytes.size();
        std::string text;
        for (std::size_t i = pos; i < end && bytes[i] != '\x1a'; ++i)
            if (bytes[i] != '\r')
                text += bytes[i];
        lines.push_back(std::move(text));
        pos = end + 1;
    }
    return lines;
}

// Line n (0-based) of the model, or the empty line reading past the end gives.
inline const std::string &ModelLine(const std::vector<std::string> &lines, std::size_t n)
{
    static const std::string empty;
    return n < lines.size() ? lines[n] : empty;
}

// StrToInt's rule written out on its own: blanks, an optional sign, one or
// more decimal digits and nothing else, within the signed 32-bit range.
inline bool ModelStrToInt(const std::string &text, std::int32_t &value)
{
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos)
        return false;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-')
        negative = text[i++] == '-';
    if (i == text.size() || text.find_first_not_of("0123456789", i) != std::string::npos)
        return false;
    const std::size_t first = text.find_first_not_of('0', i);
    const std::string digits = first == std::string::npos ? "0" : text.substr(first);
    const std::string limit = negative ? "2147483648" : "2147483647";
    if (digits.size() > limit.size() || (digits.size() == limit.size() && digits > limit))
        return false;
    const long long magnitude = std::stoll(digits);
    value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    return true;
}

} // namespace oq::fuzz
