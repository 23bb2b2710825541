#include "ui/widgets/ProgramModule.h"

#include "platform/failure.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include <map>
#include <memory>
#include <string>

namespace oq::ui {

void *LoadProgramModule(const char *moduleName, const char *symbol, const QString &what)
{
    static std::map<std::string, std::unique_ptr<QLibrary>> loaded;
    auto &library = loaded[moduleName];
    if (!library)
        library = std::make_unique<QLibrary>();
    if (library->isLoaded())
        if (QFunctionPointer found = library->resolve(symbol))
            return reinterpret_cast<void *>(found);
    const QString here = QCoreApplication::applicationDirPath();
    QString errors;
    for (const QString &folder : {here, here + QStringLiteral("/../oqulyq")}) {
        library->setFileName(QDir(folder).filePath(QLatin1String(moduleName)));
        if (QFunctionPointer found = library->resolve(symbol))
            return reinterpret_cast<void *>(found);
        errors = library->errorString();
    }
    throw oq::Failure(QStringLiteral("Cannot load %1: %2").arg(what, errors));
}

} // namespace oq::ui
