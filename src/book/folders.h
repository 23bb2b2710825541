#pragma once

#include <QString>
#include <QTemporaryDir>

#include <string>

namespace oq::book {

// Whether `path` is `root` or lies below it; both canonical.
bool IsInside(const QString &root, const QString &path);

// A file's bytes, refused (as a Failure naming the file) when it is larger
// than `limit` bytes or cannot be read.
std::string ReadFileBytes(const QString &path, qint64 limit);

// Writes the bytes to a new file, making its folder; a Failure on error.
void WriteFileBytes(const QString &path, const std::string &bytes);

// Copies a file's bytes, making the copy's folder; a Failure on error.
void CopyFileBytes(const QString &from, const QString &to);

// A folder written whole before it takes its place: made empty beside the
// target, filled, then moved onto the target in one rename. A target that
// is there already is moved aside first and removed only once the new
// folder is in place, so a failure at any step leaves the old one as it
// was. Unless `replace` succeeded, the folder is removed with everything in
// it.
class StagingFolder final {
public:
    // `target`'s parent folder is made if need be.
    explicit StagingFolder(const QString &target);

    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

    // Moves the staged folder onto the target; a Failure when it cannot.
    void replace();

private:
    QString m_target;
    QTemporaryDir m_dir;
};

} // namespace oq::book
