#include "book/note.h"

namespace oq::book {

QString Note::format() const
{
    if (file.isEmpty())
        return text;
    if (line > 0)
        return QStringLiteral("%1:%2: %3").arg(file, QString::number(line), text);
    return QStringLiteral("%1: %2").arg(file, text);
}

} // namespace oq::book
