// The text-file line reader against a plain model of the line rules, with
// every way of reading a line (whole, cut to a limit, passed over) and the
// end test, also where a line or its CR LF straddles the reader's buffer.
//
// Input: byte 0 chooses a padding line that puts the buffer's edge at a
// chosen offset of the rest (two high bits set) and the first cut limit; bytes
// 1 to 3 choose the operation for each line; the rest is the file.

#include "fuzz_support.h"
#include "platform/failure.h"
#include "platform/textfile.h"

#include <algorithm>

namespace {

// The reader's buffer size; a padding line ends just before its edge.
constexpr std::size_t ReaderBuffer = 64 * 1024;
constexpr std::size_t Limits[] = {0, 1, 2, 3, 255, oq::TextReader::Unlimited};
constexpr std::size_t LimitCount = sizeof Limits / sizeof Limits[0];

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace oq::fuzz;
    if (size < 4)
        return 0;
    const unsigned mode = data[0];
    const std::uint32_t ops = data[1] | (data[2] << 8u) | (static_cast<std::uint32_t>(data[3]) << 16u);
    std::string bytes(reinterpret_cast<const char *>(data + 4), size - 4);
    std::vector<std::string> lines;
    if ((mode & 0xC0u) == 0xC0u) {
        const std::size_t edge = mode & 0x3Fu; // where the buffer ends within `bytes`
        std::string pad(ReaderBuffer - edge - 1, 'a');
        pad += '\n';
        lines.push_back(std::string(ReaderBuffer - edge - 1, 'a'));
        bytes.insert(0, pad);
        const auto rest = ModelLines(bytes.substr(pad.size()));
        lines.insert(lines.end(), rest.begin(), rest.end());
    } else {
        lines = ModelLines(bytes);
    }
    require(ModelLines(bytes) == lines, "model of the padded file");

    const std::string path = Scratch::instance().write("in.txt", bytes);
    require(oq::readWholeFile(path) == bytes, "readWholeFile");
    oq::TextReader reader(path);
    std::string line;
    // Two reads past the end: each an empty line, and nothing counted.
    for (std::size_t i = 0; i < lines.size() + 2; ++i) {
        const std::string &want = ModelLine(lines, i);
        require(reader.atEnd() == (i >= lines.size()), "atEnd", std::to_string(i));
        const std::size_t limit = Limits[(i + mode) % LimitCount];
        switch ((ops >> (2 * (i % 12))) & 3u) {
        case 0:
            reader.readLine(line);
            require(line == want, "readLine", std::to_string(i));
            break;
        case 1:
            line = reader.readLine(limit);
            require(line == want.substr(0, std::min(limit, want.size())), "readLine(limit)", std::to_string(i));
            break;
        case 2: {
            const int first = reader.skipLine();
            require(first == (want.empty() ? -1 : static_cast<unsigned char>(want[0])), "skipLine", std::to_string(i));
            break;
        }
        default:
            // A line read into a field that already holds text.
            line = "old";
            reader.readLine(line, limit);
            require(line == want.substr(0, std::min(limit, want.size())), "readLine into a field", std::to_string(i));
            break;
        }
        require(reader.lineNumber() == std::min(i + 1, lines.size()), "lineNumber", std::to_string(i));
    }
    reader.close();
    require(reader.atEnd(), "atEnd after close");
    return 0;
}
