#include "platform/appendfile.h"

#include "platform/descriptor.h"
#include "platform/failure.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace oq {

void AppendRecordWithSync(const std::string &path, const std::string &header, const std::string &record)
{
    // Most often the file is there. Read and write, so that its last byte
    // can be looked at; where it is not, it is made here and its head is
    // ours to write (two programs making it at once: one of them makes it).
    bool created = false;
    int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CLOEXEC);
    for (int attempt = 0; fd < 0 && errno == ENOENT && attempt < 2; ++attempt) {
        fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        created = fd >= 0;
        if (fd < 0 && errno == EEXIST)
            fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CLOEXEC);
    }
    if (fd < 0)
        IoError::throwFromErrno(errno, path);
    Descriptor file(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        IoError::throwFromErrno(errno, path);
    // A file marked read-only stays as it is, also for the super-user, whom
    // the system lets open it.
    if (!S_ISREG(st.st_mode) || (!created && (st.st_mode & 0222) == 0))
        throw IoError(IoError::AccessDenied);
    std::string bytes;
    if (created || st.st_size == 0) {
        bytes = header;
    } else {
        char last = 0;
        const ssize_t got = ::pread(fd, &last, 1, st.st_size - 1);
        if (got != 1 || last != '\n')
            bytes = "\r\n";
    }
    bytes += record;
    ssize_t written = -1;
    do {
        written = ::write(fd, bytes.data(), bytes.size());
    } while (written < 0 && errno == EINTR);
    if (written < 0)
        IoError::throwFromErrno(errno, path);
    if (static_cast<std::size_t>(written) != bytes.size())
        throw IoError(IoError::DiskFull);
    if (::fsync(fd) != 0)
        IoError::throwFromErrno(errno, path);
    if (file.close() != 0)
        IoError::throwFromErrno(errno, path);
}

} // namespace oq
