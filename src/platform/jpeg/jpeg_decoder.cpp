#include "platform/jpeg/jpeg_decoder.h"

#include <csetjmp>
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

namespace oq::jpeg {

namespace {

// libjpeg's own error_exit ends the process. Ours jumps back into Decode,
// which turns the error into an exception once no library frame is left
// between it and the caller.
struct ErrorManager {
    jpeg_error_mgr pub; // first, so that the library's pointer is ours
    std::jmp_buf back;
    int code = 0;
    char text[JMSG_LENGTH_MAX] = {};
};

extern "C" void ReturnOnError(j_common_ptr cinfo)
{
    auto *err = reinterpret_cast<ErrorManager *>(cinfo->err);
    err->code = err->pub.msg_code;
    (*err->pub.format_message)(cinfo, err->text);
    std::longjmp(err->back, 1);
}

// Warnings (a truncated file, a bad marker the library can skip) are
// counted, not printed: the program decodes what it can and goes on.
extern "C" void CountWarnings(j_common_ptr cinfo, int level)
{
    if (level < 0)
        ++cinfo->err->num_warnings;
}

// Everything between setjmp and a longjmp back to it lives in plain C
// structures or in objects the caller owns, so the jump skips no destructor.
bool DecodeInto(jpeg_decompress_struct &cinfo, ErrorManager &err, const unsigned char *data, std::size_t size,
                RgbImage &out)
{
    if (setjmp(err.back) != 0)
        return false;
    jpeg_CreateDecompress(&cinfo, JPEG_LIB_VERSION, sizeof(cinfo));
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_RGB;
    jpeg_calc_output_dimensions(&cinfo);
    const unsigned long pixels = static_cast<unsigned long>(cinfo.output_width) * cinfo.output_height;
    if (pixels > MaxPixels) {
        cinfo.err->msg_code = JERR_IMAGE_TOO_BIG;
        cinfo.err->msg_parm.i[0] = static_cast<int>(JPEG_MAX_DIMENSION);
        cinfo.err->error_exit(reinterpret_cast<j_common_ptr>(&cinfo));
    }
    jpeg_start_decompress(&cinfo);
    const std::size_t stride = static_cast<std::size_t>(cinfo.output_width) * 3u;
    out.width = static_cast<int>(cinfo.output_width);
    out.height = static_cast<int>(cinfo.output_height);
    out.pixels.assign(stride * cinfo.output_height, 0);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = out.pixels.data() + stride * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    return true;
}

} // namespace

RgbImage Decode(const unsigned char *data, std::size_t size)
{
    static const unsigned char empty[1] = {0};
    if (size == 0)
        data = empty; // jpeg_mem_src refuses a null buffer; an empty one ends at once

    jpeg_decompress_struct cinfo{};
    ErrorManager err;
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = ReturnOnError;
    err.pub.emit_message = CountWarnings;

    RgbImage out;
    const bool ok = DecodeInto(cinfo, err, data, size, out);
    out.warnings = static_cast<int>(err.pub.num_warnings);
    jpeg_destroy_decompress(&cinfo);
    if (!ok)
        throw DecodeError(err.code, err.text);
    return out;
}

} // namespace oq::jpeg
