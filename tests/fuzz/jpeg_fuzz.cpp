// The JPEG decoder of the menu pictures: any bytes either decode to a
// picture whose rows fill exactly width * height * 3 bytes within the size
// the decoder accepts, or fail with the library's error number; never a
// crash, a leak or a jump past a destructor.
//
// Input: the picture file.

#include "fuzz_support.h"
#include "platform/jpeg/jpeg_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace oq::fuzz;
    try {
        const oq::jpeg::RgbImage image = oq::jpeg::Decode(data, size);
        require(image.width > 0 && image.height > 0, "a picture with no pixels decoded");
        const auto pixels = static_cast<unsigned long>(image.width) * static_cast<unsigned long>(image.height);
        require(pixels <= oq::jpeg::MaxPixels, "a picture over the size limit decoded");
        require(image.pixels.size() == pixels * 3u, "rows do not fill the picture");
        require(image.warnings >= 0, "warning count");
    } catch (const oq::jpeg::DecodeError &e) {
        require(e.code() > 0, "an error with no number", e.what());
    }
    return 0;
}
