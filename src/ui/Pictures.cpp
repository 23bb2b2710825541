#include "ui/Pictures.h"

#include "platform/failure.h"
#include "platform/jpeg/jpeg_decoder.h"

#include <QFile>
#include <QImageReader>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace oq::ui {

namespace {

std::function<void(const std::string &)> g_observer;

struct FileCloser {
    void operator()(std::FILE *f) const { std::fclose(f); }
};

} // namespace

QImage DecodeJpeg(const QByteArray &bytes)
{
    oq::jpeg::RgbImage rgb;
    try {
        rgb = oq::jpeg::Decode(reinterpret_cast<const unsigned char *>(bytes.constData()),
                               static_cast<std::size_t>(bytes.size()));
    } catch (const oq::jpeg::DecodeError &e) {
        throw oq::Failure(QStringLiteral("JPEG error #%1").arg(e.code()));
    }
    QImage image(rgb.width, rgb.height, QImage::Format_RGB888);
    const std::size_t stride = static_cast<std::size_t>(rgb.width) * 3u;
    for (int y = 0; y < rgb.height; ++y)
        std::memcpy(image.scanLine(y), rgb.pixels.data() + stride * static_cast<std::size_t>(y), stride);
    return image;
}

QImage LoadJpegFile(const std::string &path)
{
    if (g_observer)
        g_observer(path);
    errno = 0;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        throw CannotOpenFile(path, errno != 0 ? errno : ENOENT);
    QByteArray bytes;
    char chunk[65536];
    for (;;) {
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, file.get());
        bytes.append(chunk, static_cast<qsizetype>(got));
        if (got < sizeof chunk)
            break;
    }
    if (std::ferror(file.get()))
        throw CannotOpenFile(path, errno != 0 ? errno : EIO);
    return DecodeJpeg(bytes);
}

QImage StoredJpeg(const QString &resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    return DecodeJpeg(file.readAll());
}

QImage StoredImage(const QString &resource, const char *format)
{
    QImageReader reader(resource, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

void SetPictureReadObserver(std::function<void(const std::string &path)> observer)
{
    g_observer = std::move(observer);
}

} // namespace oq::ui
