// The module of the lesson viewer's browser view: the only code that uses
// the browser engine, loaded on the first lesson shown.
#include "ui/widgets/WebViewModule.h"

#include <QLoggingCategory>
#include <QPrinter>
#include <QQuickWindow>
#include <QWebEngineFindTextResult>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

using oq::ui::WebView;

// Tells of the navigations that the page starts by itself (links, scripts,
// forms); those asked for by the program are told of by the viewer.
class Page final : public QWebEnginePage {
public:
    Page(const WebView::Events &events, QObject *parent) : QWebEnginePage(parent), m_events(events) {}

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        if (isMainFrame && type != NavigationTypeTyped && m_events.pageNavigated)
            m_events.pageNavigated(url);
        return true;
    }

private:
    const WebView::Events &m_events;
};

class EngineView final : public WebView {
public:
    EngineView(QWidget *parent, const Events &events) : m_events(events), m_view(new QWebEngineView(parent))
    {
        m_view->setPage(new Page(m_events, m_view));
        QObject::connect(m_view, &QWebEngineView::loadFinished, m_view, [this](bool ok) {
            if (m_events.loadFinished)
                m_events.loadFinished(ok);
        });
        QObject::connect(m_view, &QWebEngineView::printFinished, m_view, [this](bool ok) {
            if (m_events.printFinished)
                m_events.printFinished(ok);
        });
        QObject::connect(m_view, &QWebEngineView::pdfPrintingFinished, m_view, [this](const QString &, bool ok) {
            if (m_events.printFinished)
                m_events.printFinished(ok);
        });
        QObject::connect(m_view, &QWebEngineView::printRequested, m_view, [this] {
            if (m_events.printRequested)
                m_events.printRequested();
        });
    }
    ~EngineView() override { delete m_view; }
    EngineView(const EngineView &) = delete;
    EngineView &operator=(const EngineView &) = delete;

    QWidget *widget() override { return m_view; }
    void setUrl(const QUrl &url) override { m_view->setUrl(url); }
    QUrl url() const override { return m_view->url(); }
    void print(QPrinter *printer) override { m_view->print(printer); }
    void printToPdf(const QString &file, const QPageLayout &layout, const QPageRanges &ranges) override
    {
        m_view->printToPdf(file, layout, ranges);
    }
    qreal zoomFactor() const override { return m_view->zoomFactor(); }
    void setZoomFactor(qreal factor) override { m_view->setZoomFactor(factor); }
    void findText(const QString &text, bool backward, std::function<void(int, int)> done) override
    {
        const QWebEnginePage::FindFlags flags = backward ? QWebEnginePage::FindBackward : QWebEnginePage::FindFlags();
        m_view->page()->findText(text, flags, [done = std::move(done)](const QWebEngineFindTextResult &result) {
            if (done)
                done(result.activeMatch(), result.numberOfMatches());
        });
    }

private:
    Events m_events;
    QWebEngineView *m_view;
};

QLoggingCategory::CategoryFilter g_previousFilter = nullptr;

// When its start-up report is on (as it is by default), the engine reads
// the format of the process-wide shared OpenGL context on a platform that
// offers OpenGL (X11) without asking whether there is one; with the view on
// the software scene graph there is none, and the report would end the
// process. The report is kept off whatever the logging rules say.
void KeepEngineStartReportOff(QLoggingCategory *category)
{
    if (g_previousFilter)
        g_previousFilter(category);
    if (qstrcmp(category->categoryName(), "qt.webenginecontext") == 0) {
        category->setEnabled(QtDebugMsg, false);
        category->setEnabled(QtInfoMsg, false);
    }
}

} // namespace

extern "C" Q_DECL_EXPORT WebView *oqulyq_create_web_view(QWidget *parent, const WebView::Events &events)
{
    // The view draws with the software scene graph: the engine then
    // composites its pages in memory, and no OpenGL context is needed, so
    // the program can start without the process-wide shared context that
    // would load the graphics driver before the splash. Lessons are static
    // pages; they look, zoom and print the same either way.
    static const bool softwareScene = [] {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        g_previousFilter = QLoggingCategory::installFilter(KeepEngineStartReportOff);
        return true;
    }();
    Q_UNUSED(softwareScene);
    return new EngineView(parent, events);
}
