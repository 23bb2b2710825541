#pragma once

#include <cstddef>
#include <exception>
#include <string>
#include <vector>

// The JPEG decoder of the windows' pictures, kept apart from everything that
// draws so that it can be driven (and fuzzed) on bare bytes. It links
// libjpeg and nothing else.
namespace oq::jpeg {

// A picture as rows of 8-bit red, green and blue, top row first, with no
// padding between the rows.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels; // width * height * 3 bytes
    // How many warnings the library gave while decoding (a truncated file
    // gives one and the rows it could not read stay grey).
    int warnings = 0;
};

// A decoding error the library raised: its message number (the number the
// program reports) and its own text for it.
class DecodeError final : public std::exception {
public:
    DecodeError(int code, std::string text) : m_code(code), m_text(std::move(text)) {}
    int code() const noexcept { return m_code; }
    const char *what() const noexcept override { return m_text.c_str(); }

private:
    int m_code;
    std::string m_text;
};

// Reads the header, decompresses the scan lines and finishes. Throws
// DecodeError when the library gives up; never ends the process.
RgbImage Decode(const unsigned char *data, std::size_t size);

// The largest picture, in pixels, that Decode accepts; a header claiming
// more is refused with the library's own "image too big" message number
// before any row is allocated, so a hostile header cannot exhaust memory.
constexpr unsigned long MaxPixels = 64ul * 1024ul * 1024ul;

} // namespace oq::jpeg
