#include "ui/Pictures.h"

#include "platform/failure.h"
#include "platform/jpeg/jpeg_decoder.h"
#include "platform/textfile.h"

#include <QFile>
#include <QImageReader>

#include <cstring>

namespace oq::ui {

namespace {

std::function<void(const std::string &)> g_observer;

QImage decodeJpeg(const char *bytes, std::size_t size)
{
    oq::jpeg::RgbImage rgb;
    try {
        rgb = oq::jpeg::Decode(reinterpret_cast<const unsigned char *>(bytes), size);
    } catch (const oq::jpeg::DecodeError &e) {
        throw oq::Failure(QStringLiteral("JPEG error #%1").arg(e.code()));
    }
    QImage image(rgb.width, rgb.height, QImage::Format_RGB888);
    const std::size_t stride = static_cast<std::size_t>(rgb.width) * 3u;
    for (int y = 0; y < rgb.height; ++y)
        std::memcpy(image.scanLine(y), rgb.pixels.data() + stride * static_cast<std::size_t>(y), stride);
    return image;
}

} // namespace

QImage DecodeJpeg(const QByteArray &bytes)
{
    return decodeJpeg(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QImage LoadJpegFile(const std::string &path)
{
    if (g_observer)
        g_observer(path);
    const std::string bytes = oq::readWholeFileOrCannotOpen(path);
    return decodeJpeg(bytes.data(), bytes.size());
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
