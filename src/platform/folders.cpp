#include "platform/folders.h"

#include "platform/descriptor.h"
#include "platform/failure.h"
#include "platform/textfile.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace oq {

namespace {

[[noreturn]] void Fail(const std::string &path)
{
    IoError::throwFromErrno(errno, path);
}

// A folder's entries are only on the disk once the folder itself is synced.
void SyncFolder(const std::string &path)
{
    Descriptor dir(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0 || ::fsync(dir.get()) != 0)
        Fail(path);
}

void CopyFile(const std::string &from, const std::string &to)
{
    // Opened as every reader of the textbook opens its files: a name that
    // became anything but a regular file since the folder was read is
    // refused, not waited on.
    std::size_t size = 0;
    Descriptor in(OpenRegularFile(from, size));
    Descriptor out(::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (out.get() < 0)
        Fail(to);
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const ssize_t got = ::read(in.get(), buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            Fail(from);
        }
        if (got == 0)
            break;
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(out.get(), buffer.data() + done, static_cast<std::size_t>(got - done));
            if (put < 0) {
                if (errno == EINTR)
                    continue;
                Fail(to);
            }
            done += put;
        }
    }
    if (::fsync(out.get()) != 0 || out.close() != 0)
        Fail(to);
}

// Copies what `from` holds into the existing folder `to`.
void CopyTree(const std::string &from, const std::string &to)
{
    const std::unique_ptr<DIR, int (*)(DIR *)> dir(::opendir(from.c_str()), ::closedir);
    if (!dir)
        Fail(from);
    std::vector<std::string> names;
    errno = 0;
    while (const dirent *entry = ::readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    if (errno != 0)
        Fail(from);
    for (const std::string &name : names) {
        const std::string source = from + '/' + name;
        const std::string target = to + '/' + name;
        struct stat info {};
        if (::stat(source.c_str(), &info) != 0)
            Fail(source);
        if (S_ISDIR(info.st_mode)) {
            if (::mkdir(target.c_str(), 0700) != 0)
                Fail(target);
            CopyTree(source, target);
        } else if (S_ISREG(info.st_mode)) {
            CopyFile(source, target);
        }
        // Anything else (a socket, a device) is no part of a textbook.
    }
    SyncFolder(to);
}

std::string ParentOf(const std::string &path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

bool IsFolder(const std::string &path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

void MakeFolders(const std::string &path)
{
    if (path.empty() || IsFolder(path))
        return;
    MakeFolders(ParentOf(path));
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        Fail(path);
}

void CopyFolderWhole(const std::string &source, const std::string &target)
{
    const std::string parent = ParentOf(target);
    const std::string prefix = '.' + target.substr(target.find_last_of('/') + 1) + ".part-";

    // Two starts at once (a double click) copy one after the other; the
    // second then finds the first one's copy. Only a copy in progress
    // holds the lock, so a temporary folder found while holding it was
    // left by one that died.
    const Descriptor lock(::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (lock.get() < 0)
        Fail(parent);
    while (::flock(lock.get(), LOCK_EX) != 0)
        if (errno != EINTR)
            Fail(parent);
    if (IsFolder(target))
        return;

    // A copy cut short (power lost, the program killed) never got its name;
    // it is of no use and would only fill the disk.
    std::error_code ec;
    for (const auto &entry : std::filesystem::directory_iterator(parent, ec))
        if (entry.path().filename().string().rfind(prefix, 0) == 0)
            std::filesystem::remove_all(entry.path(), ec);

    std::string temp = parent + '/' + prefix + "XXXXXX";
    if (!::mkdtemp(temp.data()))
        Fail(temp);
    try {
        CopyTree(source, temp);
        if (::rename(temp.c_str(), target.c_str()) != 0)
            Fail(target);
    } catch (...) {
        std::filesystem::remove_all(temp, ec);
        throw;
    }
    // The copy is whole under its name; should the name itself not reach
    // the disk, the next start finds no copy and makes it again.
    ::fsync(lock.get());
}

} // namespace oq
