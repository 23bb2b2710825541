#include "book/source_folder.h"

#include "book/folders.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace oq::book {

bool SourceFolder::open(const QString &required)
{
    const QFileInfo folder(m_given);
    m_root = folder.canonicalFilePath();
    if (m_root.isEmpty() || !folder.isDir()) {
        error({QString(), 0, QStringLiteral("%1: no such folder").arg(m_given)});
        return false;
    }
    if (!QFileInfo(m_root + QLatin1Char('/') + required).isFile()) {
        error({QString(), 0, QStringLiteral("%1: has no %2").arg(m_given, required)});
        return false;
    }
    return true;
}

bool SourceFolder::localLink(const QString &url, const QString &file, int line, LocalLink &out)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    if (url.isEmpty() || url.startsWith(QLatin1Char('#')))
        return false;
    if (url.startsWith(QLatin1String("//"))) {
        warning({file, line, QStringLiteral("\"%1\" is fetched from the network; lessons are read offline").arg(url)});
        return false;
    }
    if (const QRegularExpressionMatch m = scheme.match(url); m.hasMatch()) {
        if (m.captured().compare(QLatin1String("file:"), Qt::CaseInsensitive) == 0)
            error({file, line, QStringLiteral("\"%1\" leaves the textbook folder").arg(url)});
        return false;
    }
    const qsizetype cut = url.indexOf(QRegularExpression(QStringLiteral("[?#]")));
    out.rest = cut < 0 ? QString() : url.mid(cut);
    out.path = QUrl::fromPercentEncoding(url.left(cut < 0 ? url.size() : cut).toUtf8());
    return !out.path.isEmpty();
}

Target SourceFolder::locate(const QString &path, const QString &fromFolder, const QString &file, int line,
                            const QString &what)
{
    Target target;
    const QString relative = QDir::cleanPath(fromFolder.isEmpty() ? path : fromFolder + QLatin1Char('/') + path);
    if (path.startsWith(QLatin1Char('/')) || path.startsWith(QLatin1Char('\\')) || relative == QLatin1String("..") ||
        relative.startsWith(QLatin1String("../"))) {
        error({file, line, QStringLiteral("%1 leaves the textbook folder").arg(what)});
        return target;
    }
    const QFileInfo info(m_root + QLatin1Char('/') + relative);
    if (!info.exists()) {
        error({file, line, QStringLiteral("%1: there is no file \"%2\"").arg(what, relative)});
        return target;
    }
    target.canonical = info.canonicalFilePath();
    if (!IsInside(m_root, target.canonical)) {
        error({file, line, QStringLiteral("%1 leaves the textbook folder through a link").arg(what)});
        return target;
    }
    if (!info.isFile()) {
        error({file, line, QStringLiteral("%1: \"%2\" is not a file").arg(what, relative)});
        return target;
    }
    target.relative = relative;
    target.found = true;
    return target;
}

QString LinkTo(const QString &relative)
{
    return QString::fromUtf8(QUrl::toPercentEncoding(relative, "/-._~"));
}

} // namespace oq::book
