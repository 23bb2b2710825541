#include "ui/widgets/WebViewModule.h"

#include "ui/widgets/ProgramModule.h"

namespace oq::ui {

std::unique_ptr<WebView> CreateWebView(QWidget *parent, const WebView::Events &events)
{
    const auto create = reinterpret_cast<CreateWebViewFunction>(
        LoadProgramModule(WebViewModuleName, CreateWebViewSymbol, QStringLiteral("the lesson viewer")));
    return std::unique_ptr<WebView>(create(parent, events));
}

} // namespace oq::ui
