#pragma once

// A scratch folder for the book tool's tests: files written by relative
// path, and whole folders read back as a map of path to bytes.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <string>

class BookFolder : public testing::Test {
protected:
    QString path(const QString &relative) const { return m_dir.filePath(relative); }

    void write(const QString &relative, const std::string &bytes) const
    {
        const QString p = path(relative);
        QDir().mkpath(QFileInfo(p).absolutePath());
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << p.toStdString();
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    std::string read(const QString &relative) const
    {
        QFile f(path(relative));
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("<missing>");
    }

    // Every file below `relative` (hidden ones too), by path, with its bytes.
    std::map<std::string, std::string> files(const QString &relative) const
    {
        std::map<std::string, std::string> all;
        const QString root = path(relative);
        QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString p = it.next();
            QFile f(p);
            f.open(QIODevice::ReadOnly);
            all[QDir(root).relativeFilePath(p).toStdString()] = f.readAll().toStdString();
        }
        return all;
    }

    // The names in a folder, hidden ones too.
    QStringList names(const QString &relative) const
    {
        return QDir(path(relative)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir m_dir;
};
