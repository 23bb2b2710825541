#include "ui/widgets/WebViewModule.h"

#include "platform/failure.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace oq::ui {

namespace {

QtMessageHandler g_previousHandler = nullptr;

// As its library is loaded, the engine warns that no shared OpenGL context
// was set up before the application existed. Here that is by design: its
// view draws with the software scene graph (EngineView.cpp), which needs
// none, so that the graphics driver is not loaded at start.
void PassOverSetupWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("Qt WebEngine seems to be initialized from a plugin")))
        return;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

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
        g_previousHandler = qInstallMessageHandler(PassOverSetupWarning);
        create = reinterpret_cast<CreateWebViewFunction>(library.resolve(CreateWebViewSymbol));
        qInstallMessageHandler(g_previousHandler);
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
