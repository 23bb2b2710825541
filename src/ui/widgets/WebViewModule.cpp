#include "ui/widgets/WebViewModule.h"

#include "platform/failure.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace oq::ui {

namespace {

CreateWebViewFunction LoadModule()
{
    // Kept loaded for the rest of the run: the views it made live on.
    static QLibrary library;
    static CreateWebViewFunction create = nullptr;
    if (create)
        return create;
    const QString here = QCoreApplication::applicationDirPath();
    QString errors;
    for (const QString &folder : {here, here + QStringLiteral("/../oqulyq")}) {
        library.setFileName(QDir(folder).filePath(QLatin1String(WebViewModuleName)));
        create = reinterpret_cast<CreateWebViewFunction>(library.resolve(CreateWebViewSymbol));
        if (create)
            return create;
        errors = library.errorString();
    }
    throw oq::Failure(QStringLiteral("Cannot load the lesson viewer: %1").arg(errors));
}

} // namespace

std::unique_ptr<WebView> CreateWebView(QWidget *parent, const WebView::Events &events)
{
    return std::unique_ptr<WebView>(LoadModule()(parent, events));
}

} // namespace oq::ui
