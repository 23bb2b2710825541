#pragma once

#include <QPageLayout>
#include <QPageRanges>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace oq::ui {

// The browser view behind the lesson viewer. It lives in a module of its
// own, loaded at the first lesson shown: the browser engine's libraries
// alone cost a start-up that shows the splash and the menu about twenty
// milliseconds and thirty megabytes, which a pupil who never opens the
// reading page should not pay. Only this interface crosses the boundary:
// no Qt signals, so that no meta-object is needed from both sides.
class WebView {
public:
    struct Events {
        std::function<void(const QUrl &)> pageNavigated; // navigations the page starts itself
        std::function<void(bool ok)> loadFinished;
        std::function<void(bool ok)> printFinished;
        std::function<void()> printRequested;
    };

    virtual ~WebView() = default;
    virtual QWidget *widget() = 0;
    virtual void setUrl(const QUrl &url) = 0;
    virtual QUrl url() const = 0;
    virtual void print(QPrinter *printer) = 0;
    virtual void printToPdf(const QString &file, const QPageLayout &layout, const QPageRanges &ranges) = 0;
    virtual qreal zoomFactor() const = 0;
    virtual void setZoomFactor(qreal factor) = 0;
    // Finds `text` in the page, case-blind, from the match shown on (the
    // same text again goes to the next match); an empty text clears the
    // highlight. `done` gets the match shown (from 1) and the number of
    // matches, 0 and 0 when there is none.
    virtual void findText(const QString &text, bool backward, std::function<void(int active, int total)> done) = 0;
};

// What the module exports.
using CreateWebViewFunction = WebView *(*)(QWidget *parent, const WebView::Events &events);
inline constexpr char CreateWebViewSymbol[] = "oqulyq_create_web_view";
inline constexpr char WebViewModuleName[] = "oqulyq_webview";

// Loads the module once (beside the program file, or in the program's folder
// of the build tree for tests and benchmarks) and makes a view whose widget
// is a child of `parent`. Throws oq::Failure when the module cannot be
// loaded.
std::unique_ptr<WebView> CreateWebView(QWidget *parent, const WebView::Events &events);

} // namespace oq::ui
