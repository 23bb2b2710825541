#include "platform/failure.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>
#include <system_error>

namespace oq {

QString FailureText(const std::exception &failure)
{
    if (const auto *ours = dynamic_cast<const Failure *>(&failure))
        return ours->message();
    if (dynamic_cast<const std::bad_alloc *>(&failure))
        return QStringLiteral("Out of memory");
    return QString::fromLocal8Bit(failure.what());
}

Failure CannotOpenFile(const std::string &path, int err)
{
    return Failure(
        QStringLiteral("Cannot open file \"%1\". %2")
            .arg(QFile::decodeName(QByteArray::fromStdString(path)), QString::fromLocal8Bit(std::strerror(err))));
}

QString IoError::messageFor(int code)
{
    switch (code) {
    case FileNotFound:
        return QStringLiteral("File not found");
    case InvalidFilename:
        return QStringLiteral("Invalid filename");
    case TooManyOpenFiles:
        return QStringLiteral("Too many open files");
    case AccessDenied:
        return QStringLiteral("File access denied");
    case ReadBeyondEnd:
        return QStringLiteral("Read beyond end of file");
    case DiskFull:
        return QStringLiteral("Disk full");
    case InvalidNumericInput:
        return QStringLiteral("Invalid numeric input");
    default:
        return QStringLiteral("I/O error %1").arg(code);
    }
}

static bool folderExists(const std::string &path)
{
    const auto slash = path.find_last_of("/\\");
    if (slash == std::string::npos)
        return true; // the working directory
    const std::string dir = path.substr(0, slash == 0 ? 1 : slash);
    std::error_code ec;
    return std::filesystem::is_directory(std::filesystem::u8path(dir), ec);
}

int IoError::codeFromErrno(int err, const std::string &path)
{
    switch (err) {
    case ENOENT:
        return folderExists(path) ? FileNotFound : InvalidFilename;
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL:
        return InvalidFilename;
    case EMFILE:
    case ENFILE:
        return TooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return AccessDenied;
    case ENOSPC:
    case EFBIG:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return DiskFull;
    default:
        // Other system errors are shown by number; one that would read as
        // one of the codes above (EIO is 5, access denied) is moved out of
        // their way.
        switch (err) {
        case FileNotFound:
        case InvalidFilename:
        case TooManyOpenFiles:
        case AccessDenied:
        case ReadBeyondEnd:
        case DiskFull:
        case InvalidNumericInput:
            return SystemErrorBase + err;
        default:
            return err;
        }
    }
}

void IoError::throwFromErrno(int err, const std::string &path)
{
    throw IoError(codeFromErrno(err, path));
}

} // namespace oq
