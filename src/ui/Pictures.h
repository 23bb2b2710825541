#pragma once

#include "platform/failure.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>
#include <string>

// JPEG pictures for the windows, decoded by the program's own decoder
// (libjpeg called directly) whatever the file name says.
namespace oq::ui {

// Decodes JPEG bytes. A decoding error is an oq::Failure "JPEG error #<n>"
// with the library's message number. A truncated picture gives what could
// be decoded.
QImage DecodeJpeg(const QByteArray &bytes);

// Reads and decodes a picture file (a path in the system's encoding). A file
// that cannot be opened or read is "Cannot open file "<path>". <reason>".
QImage LoadJpegFile(const std::string &path);

// A JPEG picture stored with the windows (a Qt resource such as
// ":/ui/Image1.jpg"). An absent resource gives a null image.
QImage StoredJpeg(const QString &resource);

// A picture stored with the windows in one of Qt's own formats ("png",
// "bmp"), read by that format's reader alone. Reading by content would load
// and ask every image plugin installed, which start-up has no need of.
QImage StoredImage(const QString &resource, const char *format);

// Tests watch which picture files are read: called with the path before
// every attempt to read one. Empty restores nothing-to-watch.
void SetPictureReadObserver(std::function<void(const std::string &path)> observer);

} // namespace oq::ui
