#include "book/contents_nodes.h"

#include "platform/failure.h"

#include <QFile>

namespace oq::book {

QString ContentsNodes::load(const QString &path)
{
    try {
        LoadContentsFile(*this, QFile::encodeName(path).toStdString());
    } catch (const Failure &e) {
        return e.message();
    }
    return {};
}

} // namespace oq::book
