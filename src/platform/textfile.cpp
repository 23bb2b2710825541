#include "platform/textfile.h"

#include "platform/descriptor.h"
#include "platform/failure.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace oq {

namespace {

constexpr std::size_t WriteBufferSize = 64 * 1024;
// The most a writer buffers: a file up to this size goes out in one write.
constexpr std::size_t MaxBufferSize = 16 * 1024 * 1024;

ssize_t readSome(int fd, char *into, std::size_t count)
{
    ssize_t got;
    do {
        got = ::read(fd, into, count);
    } while (got < 0 && errno == EINTR);
    return got;
}

constexpr char CtrlZ = 26;

const char *findLineControlPlain(const char *p, const char *end)
{
    while (p < end && *p != '\n' && *p != '\r' && *p != CtrlZ)
        ++p;
    return p;
}

#if defined(__SSE2__)
// Texts hardly ever hold a byte below 32: a block is tested for one, and
// only then for the three.
const char *findLineControlSse2(const char *p, const char *end)
{
    const __m128i below32 = _mm_set1_epi8(31);
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i z = _mm_set1_epi8(CtrlZ);
    const auto controls = [&](__m128i v) {
        return _mm_movemask_epi8(
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr)), _mm_cmpeq_epi8(v, z)));
    };
    for (; end - p >= 32; p += 32) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 16));
        if (_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(a, below32), a),
                                           _mm_cmpeq_epi8(_mm_min_epu8(b, below32), b))) == 0)
            continue;
        const int hits = controls(a) | (controls(b) << 16);
        if (hits != 0)
            return p + __builtin_ctz(static_cast<unsigned>(hits));
    }
    for (; end - p >= 16; p += 16) {
        const int hits = controls(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p)));
        if (hits != 0)
            return p + __builtin_ctz(static_cast<unsigned>(hits));
    }
    return findLineControlPlain(p, end);
}
#endif

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// The same 64 bytes at a time, where the processor has AVX2 (chosen at run
// time, as the program is built for every x86-64): the scan is most of the
// time of a load and of a save.
#define OQ_SCAN_AVX2 1

__attribute__((target("avx2"))) inline std::uint32_t controlsAvx2(__m256i v)
{
    const __m256i hits = _mm256_or_si256(
        _mm256_or_si256(_mm256_cmpeq_epi8(v, _mm256_set1_epi8('\n')), _mm256_cmpeq_epi8(v, _mm256_set1_epi8('\r'))),
        _mm256_cmpeq_epi8(v, _mm256_set1_epi8(CtrlZ)));
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(hits));
}

__attribute__((target("avx2"))) const char *findLineControlAvx2(const char *p, const char *end)
{
    const __m256i below32 = _mm256_set1_epi8(31);
    for (; end - p >= 64; p += 64) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + 32));
        if (_mm256_testz_si256(_mm256_or_si256(_mm256_cmpeq_epi8(_mm256_min_epu8(a, below32), a),
                                               _mm256_cmpeq_epi8(_mm256_min_epu8(b, below32), b)),
                               _mm256_set1_epi8(-1)))
            continue;
        const std::uint64_t hits = controlsAvx2(a) | (static_cast<std::uint64_t>(controlsAvx2(b)) << 32);
        if (hits != 0)
            return p + __builtin_ctzll(hits);
    }
    for (; end - p >= 32; p += 32) {
        const std::uint32_t hits = controlsAvx2(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(p)));
        if (hits != 0)
            return p + __builtin_ctz(hits);
    }
    return findLineControlSse2(p, end);
}
#endif

using LineControlScan = const char *(*)(const char *, const char *);

LineControlScan chooseLineControlScan()
{
#if defined(OQ_SCAN_AVX2)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2"))
        return findLineControlAvx2;
#endif
#if defined(__SSE2__)
    return findLineControlSse2;
#else
    return findLineControlPlain;
#endif
}

// The first line feed, carriage return or Ctrl-Z from `p` on, or `end`: the
// three bytes the line rules act on, found in one pass over the text.
const char *findLineControl(const char *p, const char *end)
{
    static const LineControlScan scan = chooseLineControlScan();
    return scan(p, end);
}

// Copies `n` bytes to `to` and says whether they hold no line control byte,
// in the one pass over them that a save's line needs.
bool copyPlainText(const char *from, std::size_t n, char *to)
{
#if defined(__SSE2__)
    if (n >= 16) {
        const __m128i below32 = _mm_set1_epi8(31);
        __m128i low = _mm_setzero_si128(); // where a byte below 32 was seen
        const auto copy16 = [&](std::size_t at) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + at));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(to + at), v);
            low = _mm_or_si128(low, _mm_cmpeq_epi8(_mm_min_epu8(v, below32), v));
        };
        for (std::size_t at = 0; at + 16 <= n; at += 16)
            copy16(at);
        copy16(n - 16); // the last bytes, again in part
        // Only a byte below 32 calls for the exact test, and texts hardly
        // ever hold one.
        return _mm_movemask_epi8(low) == 0 || findLineControl(from, from + n) == from + n;
    }
#endif
    std::memcpy(to, from, n);
    return findLineControl(from, from + n) == from + n;
}

// The file's bytes, at most its size at the open; false with the errno
// value of what failed.
bool readRegularFile(const std::string &path, std::string &bytes, int &err)
{
    std::size_t size = 0;
    const Descriptor fd(OpenRegularFile(path, size, &err));
    if (fd.get() < 0)
        return false;
    bytes.resize(size);
    std::size_t have = 0;
    while (have < size) {
        const ssize_t got = readSome(fd.get(), bytes.data() + have, size - have);
        if (got < 0) {
            err = errno ? errno : EIO;
            return false;
        }
        if (got == 0)
            break; // cut short while it was read
        have += static_cast<std::size_t>(got);
    }
    bytes.resize(have);
    return true;
}

} // namespace

bool HoldsLineControl(const std::string &text)
{
    return findLineControl(text.data(), text.data() + text.size()) != text.data() + text.size();
}

int OpenRegularFile(const std::string &path, std::size_t &size, int *refusal)
{
    const auto fail = [&](int err) {
        if (!refusal)
            IoError::throwFromErrno(err, path);
        *refusal = err;
        return -1;
    };
    // Non-blocking, so that a FIFO does not wait for a writer in the open;
    // nothing but a regular file is then read at all.
    int fd;
    do {
        errno = 0;
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return fail(errno ? errno : ENOENT);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int err = S_ISDIR(st.st_mode) ? EISDIR : EACCES;
        ::close(fd);
        return fail(err);
    }
    // O_NONBLOCK changes nothing in the reads of a regular file.
    size = static_cast<std::size_t>(st.st_size);
    return fd;
}

TextReader::TextReader(const std::string &path) : m_path(path)
{
    m_fd = OpenRegularFile(path, m_size);
    m_buffer.reset(new char[BufferSize]);
}

TextReader::~TextReader()
{
    close();
}

void TextReader::close()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

// Refills the buffer when it is used up; false at the end of the bytes.
bool TextReader::fill()
{
    if (m_pos < m_len)
        return true;
    if (m_eofSeen || m_fd < 0)
        return false;
    const std::size_t want = std::min(BufferSize, m_size - m_offset);
    const ssize_t got = want == 0 ? 0 : readSome(m_fd, m_buffer.get(), want);
    if (got < 0) {
        const int err = errno ? errno : EIO;
        close();
        IoError::throwFromErrno(err, m_path);
    }
    if (got == 0) {
        m_eofSeen = true;
        return false;
    }
    m_offset += static_cast<std::size_t>(got);
    m_pos = 0;
    m_len = static_cast<std::size_t>(got);
    return true;
}

// The bytes from the read position to the next line feed, or to the end of
// the file: looked up ahead of the buffer without moving the read position.
std::size_t TextReader::bytesToLineEnd()
{
    std::size_t count = m_len - m_pos;
    std::size_t offset = m_offset;
    std::vector<char> ahead(BufferSize);
    while (offset < m_size) {
        const ssize_t got =
            ::pread(m_fd, ahead.data(), std::min(ahead.size(), m_size - offset), static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break; // the read itself meets the failure or the end
        const auto n = static_cast<std::size_t>(got);
        if (const void *lf = std::memchr(ahead.data(), '\n', n))
            return count + static_cast<std::size_t>(static_cast<const char *>(lf) - ahead.data());
        count += n;
        offset += n;
    }
    return count;
}

void TextReader::consumeLine(std::string &out, std::size_t limit)
{
    // The common case at once: a line whose text holds no control byte and
    // ends, by CR LF or LF alone, within the buffer.
    if (m_pos < m_len && m_buffer[m_pos] != CtrlZ) {
        const char *p = m_buffer.get() + m_pos;
        const char *end = m_buffer.get() + m_len;
        const char *stop = findLineControl(p, end);
        const char *next = stop < end && *stop == '\r' ? stop + 1 : stop;
        if (next < end && *next == '\n') {
            out.assign(p, std::min(static_cast<std::size_t>(stop - p), limit));
            ++m_lines;
            m_pos = static_cast<std::size_t>(next + 1 - m_buffer.get());
            return;
        }
    }
    out.clear();
    if (atEnd())
        return; // past the end, or Ctrl-Z at the line's start: an empty line
    ++m_lines;
    bool textEnded = false; // a Ctrl-Z ended the text; the rest is passed over
    std::size_t kept = 0;
    const auto keep = [&](const char *from, const char *to) {
        if (kept < limit) {
            const std::size_t n = std::min(static_cast<std::size_t>(to - from), limit - kept);
            out.append(from, n);
            kept += n;
        }
    };
    for (int piece = 0; fill(); ++piece) {
        const char *p = m_buffer.get() + m_pos;
        const char *end = m_buffer.get() + m_len;
        // A line longer than a buffer gets the rest of its room at once, so
        // that the one copy of its bytes is all it costs: growing the text
        // as it is read would copy it again and again, and hold two copies
        // at a time.
        if (piece == 1 && kept < limit && !std::memchr(p, '\n', static_cast<std::size_t>(end - p)))
            out.reserve(std::min(limit, kept + bytesToLineEnd()));
        while (p < end) {
            if (textEnded) {
                const void *lf = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
                if (!lf)
                    break;
                m_pos = static_cast<std::size_t>(static_cast<const char *>(lf) - m_buffer.get()) + 1;
                return;
            }
            const char *stop = findLineControl(p, end);
            keep(p, stop);
            if (stop == end)
                break;
            p = stop + 1;
            if (*stop == '\r' && p < end && *p == '\n')
                ++p; // the usual line end, CR LF, taken at once
            if (p[-1] == '\n') {
                m_pos = static_cast<std::size_t>(p - m_buffer.get());
                return;
            }
            // Carriage returns are never text: a lone one is dropped. A
            // Ctrl-Z ends the text, and the rest of the line is passed over.
            if (*stop == CtrlZ)
                textEnded = true;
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
        const char *begin = m_buffer.get() + m_pos;
        const char *end = m_buffer.get() + m_len;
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
            m_pos = static_cast<std::size_t>(static_cast<const char *>(lf) - m_buffer.get()) + 1;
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
    std::string bytes;
    int err = 0;
    if (!readRegularFile(path, bytes, err))
        IoError::throwFromErrno(err, path);
    return bytes;
}

std::string readWholeFileOrCannotOpen(const std::string &path)
{
    std::string bytes;
    int err = 0;
    if (!readRegularFile(path, bytes, err))
        throw CannotOpenFile(path, err);
    return bytes;
}

// ---------------------------------------------------------------------------

// The save writes through the system's calls rather than QSaveFile: it must
// follow a link to its target, lock its temporary file and report errno.

namespace {

std::string folderOf(const std::string &path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

std::string nameOf(const std::string &path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a save replaces: the name itself, or where its chain of
// symbolic links ends (a link on a shared folder stays a link). `st` gets
// what that file is, and `exists` whether there is one.
std::string linkTarget(const std::string &path, struct stat &st, bool &exists)
{
    std::string file = path;
    for (int hop = 0; hop < 40; ++hop) {
        exists = ::lstat(file.c_str(), &st) == 0;
        if (!exists || !S_ISLNK(st.st_mode))
            return file;
        std::vector<char> target(PATH_MAX + 1);
        const ssize_t n = ::readlink(file.c_str(), target.data(), target.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= target.size())
            IoError::throwFromErrno(n < 0 ? errno : ENAMETOOLONG, path);
        const std::string to(target.data(), static_cast<std::size_t>(n));
        file = to.front() == '/' ? to : folderOf(file) + "/" + to;
    }
    IoError::throwFromErrno(ELOOP, path);
}

// ".<name>." and the six letters or digits that mkstemp puts in.
bool isTemporaryOf(const char *entry, const std::string &prefix)
{
    const std::size_t length = std::strlen(entry);
    if (length != prefix.size() + 6 || std::strncmp(entry, prefix.data(), prefix.size()) != 0)
        return false;
    return std::all_of(entry + prefix.size(), entry + length, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

// Removes the temporary files of `name` that saves killed on the way left
// in the folder open as `folder`. A save holds its own locked until it is
// renamed, so one that can be locked here is no longer written; it must
// still be the file that was locked when it goes, as another save may have
// removed it meanwhile. The names are read straight from the folder's
// descriptor, which the save keeps for the sync of its rename.
void removeLeftovers(int folder, const std::string &dir, const std::string &name)
{
    const std::string prefix = "." + name + ".";
    std::unique_ptr<char[]> names(new char[32 * 1024]);
    for (;;) {
        const ssize_t got = ::getdents64(folder, names.get(), 32 * 1024);
        if (got <= 0)
            return;
        for (ssize_t at = 0; at < got;) {
            const auto *entry = reinterpret_cast<const struct dirent64 *>(names.get() + at);
            at += entry->d_reclen;
            if (!isTemporaryOf(entry->d_name, prefix))
                continue;
            const std::string path = dir + "/" + entry->d_name;
            const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
            if (fd < 0)
                continue;
            struct stat locked {};
            struct stat named {};
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &locked) == 0 && S_ISREG(locked.st_mode) &&
                ::lstat(path.c_str(), &named) == 0 && named.st_dev == locked.st_dev && named.st_ino == locked.st_ino)
                ::unlink(path.c_str());
            ::close(fd);
        }
    }
}

// A temporary file beside the target, locked, and what it is; throws IoError.
int createTemporary(const std::string &target, std::string &tempPath, struct stat &st)
{
    const std::string tmpl = folderOf(target) + "/." + nameOf(target) + ".XXXXXX";
    // A cleaner may lock and remove the new file before it is locked here;
    // then it is made again.
    for (int attempt = 0;; ++attempt) {
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        errno = 0;
        const int fd = ::mkostemp(buf.data(), O_CLOEXEC);
        if (fd < 0) {
            // A folder that exists but takes no new file is a refusal of
            // access, not a missing name.
            IoError::throwFromErrno(errno, target);
        }
        // Where the file system has no locks the file is written unlocked;
        // no cleaner removes a file it cannot lock.
        int locked;
        do {
            locked = ::flock(fd, LOCK_EX);
        } while (locked != 0 && errno == EINTR);
        if (::fstat(fd, &st) == 0 && (st.st_nlink > 0 || attempt == 9)) {
            tempPath = buf.data();
            return fd;
        }
        ::close(fd);
    }
}

} // namespace

SafeFileWriter::SafeFileWriter(const std::string &path)
{
    // Renaming over the old file would go round its own permissions: a file
    // marked read-only must stay as it is, as a write into it would, also
    // for root, whom the system lets write anything. Only a file is replaced,
    // never a FIFO or a device that bears the name.
    struct stat existing {};
    bool exists = false;
    m_path = linkTarget(path, existing, exists);
    if (exists && (!S_ISREG(existing.st_mode) || ::access(m_path.c_str(), W_OK) != 0 || (existing.st_mode & 0222) == 0))
        throw IoError(IoError::AccessDenied);
    // A folder that cannot be read is neither cleaned nor synced.
    const std::string dir = folderOf(m_path);
    m_dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_dirFd >= 0)
        removeLeftovers(m_dirFd, dir, nameOf(m_path));
    struct stat temp {};
    try {
        m_fd = createTemporary(m_path, m_tempPath, temp);
    } catch (...) {
        discard(); // no destructor runs for a writer that was never made
        throw;
    }
    // The new file keeps the old one's owner and group where the process
    // may give them, and then its permissions (a change of owner clears the
    // set-id bits), or the usual ones for a new file (mkstemp makes it
    // private).
    mode_t mode;
    if (exists) {
        if ((existing.st_uid != temp.st_uid || existing.st_gid != temp.st_gid) &&
            ::fchown(m_fd, existing.st_uid, existing.st_gid) != 0 &&
            ::fchown(m_fd, static_cast<uid_t>(-1), existing.st_gid) != 0) {
            // Kept as the process's own: only root gives a file away.
        }
        mode = existing.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if ((temp.st_mode & 07777) != mode)
        ::fchmod(m_fd, mode);
    m_buffer.reset(new char[WriteBufferSize]);
    m_capacity = WriteBufferSize;
}

SafeFileWriter::~SafeFileWriter()
{
    if (!m_committed)
        discard();
}

void SafeFileWriter::discard() noexcept
{
    // Removed while still locked, so that no cleaner meets it half-gone.
    if (!m_tempPath.empty()) {
        ::unlink(m_tempPath.c_str());
        m_tempPath.clear();
    }
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (m_dirFd >= 0) {
        ::close(m_dirFd);
        m_dirFd = -1;
    }
}

void SafeFileWriter::writeOut(const char *p, std::size_t left)
{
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
}

void SafeFileWriter::flushBuffer()
{
    const std::size_t used = m_used;
    m_used = 0;
    writeOut(m_buffer.get(), used);
}

void SafeFileWriter::commit()
{
    if (m_fd < 0)
        throw IoError(IoError::AccessDenied);
    flushBuffer();
    if (::fsync(m_fd) != 0 || ::rename(m_tempPath.c_str(), m_path.c_str()) != 0) {
        const int err = errno;
        discard();
        IoError::throwFromErrno(err, m_path);
    }
    m_tempPath.clear();
    m_committed = true;
    // Closed, and so unlocked, only once the temporary name is gone. The
    // bytes are on the disk already: what the close could still report
    // would come too late to keep the old file.
    ::close(m_fd);
    m_fd = -1;
    // The rename itself reaches the disk only with its folder.
    if (m_dirFd >= 0) {
        ::fsync(m_dirFd);
        ::close(m_dirFd);
        m_dirFd = -1;
    }
}

void SafeFileWriter::reserve(std::size_t size)
{
    if (size <= m_capacity)
        return;
    // Whole buffers, so that every write but the last is of whole pages.
    const std::size_t capacity =
        std::min(MaxBufferSize, (size + WriteBufferSize - 1) / WriteBufferSize * WriteBufferSize);
    if (capacity <= m_capacity)
        return;
    std::unique_ptr<char[]> buffer(new char[capacity]);
    std::memcpy(buffer.get(), m_buffer.get(), m_used);
    m_buffer = std::move(buffer);
    m_capacity = capacity;
}

void SafeFileWriter::writeSlow(const char *data, std::size_t size)
{
    // The buffer goes out only when full, so that no write ends within a
    // page that the next one must fill again.
    while (size > 0) {
        if (m_used == m_capacity)
            flushBuffer();
        if (m_used == 0 && size >= m_capacity) {
            const std::size_t whole = size - size % m_capacity;
            writeOut(data, whole);
            data += whole;
            size -= whole;
            continue;
        }
        const std::size_t n = std::min(size, m_capacity - m_used);
        std::memcpy(m_buffer.get() + m_used, data, n);
        m_used += n;
        data += n;
        size -= n;
    }
}

bool SafeFileWriter::writePlainLine(const std::string &text)
{
    const std::size_t n = text.size();
    if (n + 2 > m_capacity - m_used) {
        if (HoldsLineControl(text))
            return false;
        writeLine(text);
        return true;
    }
    // Copied before it is known to fit the rule: the bytes count only once
    // the buffer's use moves past them.
    char *to = m_buffer.get() + m_used;
    if (!copyPlainText(text.data(), n, to))
        return false;
    to[n] = '\r';
    to[n + 1] = '\n';
    m_used += n + 2;
    return true;
}

void SafeFileWriter::writeLine(const std::string &text)
{
    write(text.data(), text.size());
    write("\r\n", 2);
}

} // namespace oq
