#include "platform/textfile.h"

#include "platform/failure.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <QSaveFile>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace oq {

namespace {
constexpr std::size_t BufferSize = 64 * 1024;
} // namespace

TextReader::TextReader(const std::string &path) : m_path(path)
{
    errno = 0;
    m_file = std::fopen(path.c_str(), "rb");
    if (!m_file)
        IoError::throwFromErrno(errno ? errno : ENOENT, path);
    m_buffer.resize(BufferSize);
}

TextReader::~TextReader()
{
    close();
}

void TextReader::close()
{
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
}

// Refills the buffer when it is used up; false at the end of the bytes.
bool TextReader::fill()
{
    if (m_pos < m_len)
        return true;
    if (m_eofSeen || !m_file)
        return false;
    errno = 0;
    const std::size_t got = std::fread(m_buffer.data(), 1, m_buffer.size(), m_file);
    if (got == 0) {
        if (std::ferror(m_file)) {
            const int err = errno ? errno : EIO;
            close();
            IoError::throwFromErrno(err, m_path);
        }
        m_eofSeen = true;
        return false;
    }
    m_pos = 0;
    m_len = got;
    return true;
}

void TextReader::consumeLine(std::string &out, std::size_t limit)
{
    out.clear();
    if (atEnd())
        return; // past the end, or Ctrl-Z at the line's start: an empty line
    ++m_lines;
    bool textEnded = false; // a Ctrl-Z ended the text; the rest is passed over
    std::size_t kept = 0;
    while (fill()) {
        char *begin = m_buffer.data() + m_pos;
        const std::size_t avail = m_len - m_pos;
        char *lf = static_cast<char *>(std::memchr(begin, '\n', avail));
        const std::size_t segLen = lf ? static_cast<std::size_t>(lf - begin) : avail;
        if (!textEnded) {
            const char *z = static_cast<const char *>(std::memchr(begin, CtrlZ, segLen));
            const std::size_t textLen = z ? static_cast<std::size_t>(z - begin) : segLen;
            // Carriage returns are never text: before a line feed they belong
            // to the line end, and a lone one is dropped.
            const char *p = begin;
            const char *end = begin + textLen;
            while (p < end) {
                const char *cr = static_cast<const char *>(std::memchr(p, '\r', static_cast<std::size_t>(end - p)));
                const char *stop = cr ? cr : end;
                if (kept < limit) {
                    const std::size_t n = std::min(static_cast<std::size_t>(stop - p), limit - kept);
                    out.append(p, n);
                    kept += n;
                }
                p = cr ? cr + 1 : end;
            }
            if (z)
                textEnded = true;
        }
        if (lf) {
            m_pos += segLen + 1;
            return;
        }
        m_pos = m_len;
    }
}

void TextReader::readLine(std::string &out, std::size_t limit)
{
    consumeLine(out, limit);
}

std::string TextReader::readLine(std::size_t limit)
{
    std::string line;
    consumeLine(line, limit);
    return line;
}

// The scan and every question pass over most lines of the bank, so this
// looks at no more than the line's first bytes and then only for its end.
int TextReader::skipLineSlow()
{
    if (atEnd())
        return -1;
    ++m_lines;
    int first = -1;
    bool firstKnown = false; // the first text byte was seen, or the text ended
    for (;;) {
        const char *begin = m_buffer.data() + m_pos;
        const char *end = m_buffer.data() + m_len;
        if (!firstKnown) {
            const char *p = begin;
            while (p < end && *p == '\r')
                ++p; // never text
            if (p < end) {
                firstKnown = true;
                if (*p != '\n' && *p != CtrlZ)
                    first = static_cast<unsigned char>(*p);
            }
        }
        const void *lf = std::memchr(begin, '\n', static_cast<std::size_t>(end - begin));
        if (lf) {
            m_pos = static_cast<std::size_t>(static_cast<const char *>(lf) - m_buffer.data()) + 1;
            return first;
        }
        m_pos = m_len;
        if (!fill())
            return first;
    }
}

bool fileExists(const std::string &path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::u8path(path), ec);
}

std::string readWholeFile(const std::string &path)
{
    errno = 0;
    std::FILE *f = std::fopen(path.c_str(), "rb");
    if (!f)
        IoError::throwFromErrno(errno ? errno : ENOENT, path);
    std::string bytes;
    char chunk[BufferSize];
    for (;;) {
        errno = 0;
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, f);
        bytes.append(chunk, got);
        if (got < sizeof chunk) {
            const bool failed = std::ferror(f) != 0;
            const int err = errno ? errno : EIO;
            std::fclose(f);
            if (failed)
                IoError::throwFromErrno(err, path);
            return bytes;
        }
    }
}

// ---------------------------------------------------------------------------

#ifdef _WIN32

struct SafeFileWriter::Impl {
    QSaveFile file;
};

SafeFileWriter::SafeFileWriter(const std::string &path) : m_path(path), m_impl(std::make_unique<Impl>())
{
    m_impl->file.setFileName(QString::fromStdString(path));
    if (!m_impl->file.open(QIODevice::WriteOnly))
        throw IoError(m_impl->file.error() == QFileDevice::OpenError ? IoError::AccessDenied : IoError::FileNotFound);
}

SafeFileWriter::~SafeFileWriter() = default;

void SafeFileWriter::flushBuffer()
{
    if (!m_buffer.empty() && m_impl->file.write(m_buffer.data(), qint64(m_buffer.size())) != qint64(m_buffer.size()))
        throw IoError(IoError::DiskFull);
    m_buffer.clear();
}

void SafeFileWriter::commit()
{
    flushBuffer();
    if (!m_impl->file.commit())
        throw IoError(IoError::AccessDenied);
    m_committed = true;
}

void SafeFileWriter::discard() noexcept {}

#else

struct SafeFileWriter::Impl {};

SafeFileWriter::SafeFileWriter(const std::string &path) : m_path(path)
{
    // Renaming over the old file would go round its own permissions: a file
    // marked read-only must stay as it is, as a write into it would, also
    // for root, whom the system lets write anything.
    struct stat existing {};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (exists && S_ISREG(existing.st_mode) && (::access(path.c_str(), W_OK) != 0 || (existing.st_mode & 0222) == 0))
        throw IoError(IoError::AccessDenied);
    const auto slash = path.find_last_of('/');
    const std::string dir = slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string tmpl = dir + "/." + name + ".XXXXXX";
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    errno = 0;
    m_fd = ::mkstemp(buf.data());
    if (m_fd < 0) {
        const int err = errno;
        // A folder that exists but takes no new file is a refusal of access,
        // not a missing name.
        IoError::throwFromErrno(err, path);
    }
    m_tempPath = buf.data();
    // The new file keeps the old one's permissions, or the usual ones for a
    // new file (mkstemp makes it private).
    mode_t mode;
    if (exists) {
        mode = existing.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(m_fd, mode);
    m_buffer.reserve(BufferSize);
}

SafeFileWriter::~SafeFileWriter()
{
    if (!m_committed)
        discard();
}

void SafeFileWriter::discard() noexcept
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_tempPath.empty()) {
        ::unlink(m_tempPath.c_str());
        m_tempPath.clear();
    }
}

void SafeFileWriter::flushBuffer()
{
    const char *p = m_buffer.data();
    std::size_t left = m_buffer.size();
    while (left > 0) {
        errno = 0;
        const ssize_t n = ::write(m_fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int err = n < 0 ? errno : ENOSPC;
            discard();
            IoError::throwFromErrno(err, m_path);
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    m_buffer.clear();
}

void SafeFileWriter::commit()
{
    if (m_fd < 0)
        throw IoError(IoError::AccessDenied);
    flushBuffer();
    if (::fsync(m_fd) != 0 || ::close(m_fd) != 0) {
        const int err = errno;
        m_fd = -1;
        discard();
        IoError::throwFromErrno(err, m_path);
    }
    m_fd = -1;
    if (::rename(m_tempPath.c_str(), m_path.c_str()) != 0) {
        const int err = errno;
        discard();
        IoError::throwFromErrno(err, m_path);
    }
    m_tempPath.clear();
    m_committed = true;
    // The rename itself reaches the disk only with its folder.
    const auto slash = m_path.find_last_of('/');
    const std::string dir = slash == std::string::npos ? std::string(".") : m_path.substr(0, slash == 0 ? 1 : slash);
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

#endif

void SafeFileWriter::write(const char *data, std::size_t size)
{
    m_buffer.append(data, size);
    if (m_buffer.size() >= BufferSize)
        flushBuffer();
}

void SafeFileWriter::writeLine(const std::string &text)
{
    write(text.data(), text.size());
    write("\r\n", 2);
}

} // namespace oq
