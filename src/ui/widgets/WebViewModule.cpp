#include "ui/widgets/WebViewModule.h"

#include "ui/widgets/ProgramModule.h"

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

} // namespace

std::unique_ptr<WebView> CreateWebView(QWidget *parent, const WebView::Events &events)
{
    g_previousHandler = qInstallMessageHandler(PassOverSetupWarning);
    CreateWebViewFunction create = nullptr;
    try {
        create = reinterpret_cast<CreateWebViewFunction>(
            LoadProgramModule(WebViewModuleName, CreateWebViewSymbol, QStringLiteral("the lesson viewer")));
    } catch (...) {
        qInstallMessageHandler(g_previousHandler);
        throw;
    }
    qInstallMessageHandler(g_previousHandler);
    return std::unique_ptr<WebView>(create(parent, events));
}

} // namespace oq::ui
