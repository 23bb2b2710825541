#include "book/folders.h"

#include "platform/failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace oq::book {

namespace {

QString parentOf(const QString &path)
{
    return QFileInfo(path).absolutePath();
}

void makeParent(const QString &path)
{
    // Most files go into the folder the one before went into.
    thread_local QString made;
    const QString parent = parentOf(path);
    if (parent == made && QFileInfo(parent).isDir())
        return;
    if (!QDir().mkpath(parent))
        throw Failure(QStringLiteral("%1: cannot make this folder").arg(parent));
    made = parent;
}

void removeEntry(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isDir())
        QFile::remove(path);
    else
        QDir(path).removeRecursively();
}

} // namespace

bool IsInside(const QString &root, const QString &path)
{
    return path == root || path.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'));
}

std::string ReadFileBytes(const QString &path, qint64 limit)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Failure(QStringLiteral("%1: cannot be read (%2)").arg(path, file.errorString()));
    const qint64 size = file.size();
    if (size > limit) {
        throw Failure(QStringLiteral("%1: %2 MB, more than the %3 MB a file here may have")
                          .arg(path, QString::number(size / (1024 * 1024)), QString::number(limit / (1024 * 1024))));
    }
    // Read into the string itself; a file that grows meanwhile is still
    // held to the limit.
    std::string bytes(static_cast<std::size_t>(size) + 1, '\0');
    qint64 got = 0;
    for (;;) {
        if (got == static_cast<qint64>(bytes.size())) {
            if (got > limit)
                break;
            bytes.resize(std::min(bytes.size() * 2, static_cast<std::size_t>(limit) + 1));
        }
        const qint64 n = file.read(bytes.data() + got, static_cast<qint64>(bytes.size()) - got);
        if (n <= 0)
            break;
        got += n;
    }
    if (file.error() != QFileDevice::NoError)
        throw Failure(QStringLiteral("%1: cannot be read (%2)").arg(path, file.errorString()));
    if (got > limit)
        throw Failure(QStringLiteral("%1: more than the %2 MB a file here may have")
                          .arg(path, QString::number(limit / (1024 * 1024))));
    bytes.resize(static_cast<std::size_t>(got));
    return bytes;
}

void WriteFileBytes(const QString &path, const std::string &bytes)
{
    makeParent(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()) ||
        !file.flush())
        throw Failure(QStringLiteral("%1: cannot be written (%2)").arg(path, file.errorString()));
}

void CopyFileBytes(const QString &from, const QString &to)
{
    makeParent(to);
    QFile source(from);
    if (!source.copy(to))
        throw Failure(QStringLiteral("%1: cannot be copied to %2 (%3)").arg(from, to, source.errorString()));
}

StagingFolder::StagingFolder(const QString &target)
    : m_target(QFileInfo(target).absoluteFilePath()),
      m_dir((makeParent(m_target), parentOf(m_target) + QStringLiteral("/.") + QFileInfo(m_target).fileName() +
                                       QStringLiteral("-new-XXXXXX")))
{
    if (!m_dir.isValid())
        throw Failure(QStringLiteral("%1: cannot make a folder beside it (%2)").arg(m_target, m_dir.errorString()));
    // A temporary folder is the owner's alone; the folder it becomes is read
    // by everyone, as the files in it are.
    QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                            QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
}

void StagingFolder::replace()
{
    const QFileInfo old(m_target);
    QString aside;
    if (old.exists() || old.isSymLink()) {
        aside = m_dir.path() + QStringLiteral(".old");
        if (!QDir().rename(m_target, aside))
            throw Failure(QStringLiteral("%1: cannot be moved aside to be replaced").arg(m_target));
    }
    if (!QDir().rename(m_dir.path(), m_target)) {
        if (!aside.isEmpty())
            QDir().rename(aside, m_target);
        throw Failure(QStringLiteral("%1: cannot be put in place").arg(m_target));
    }
    m_dir.setAutoRemove(false);
    if (!aside.isEmpty())
        removeEntry(aside);
}

} // namespace oq::book
