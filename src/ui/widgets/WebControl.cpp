#include "ui/widgets/WebControl.h"

#include "platform/process.h"
#include "ui/Printing.h"
#include "ui/widgets/WebViewModule.h"

#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPrinter>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <array>

namespace oq::ui {

namespace {

constexpr char FlagsVariable[] = "QTWEBENGINE_CHROMIUM_FLAGS";
constexpr char NoSandbox[] = "--no-sandbox";

// The steps readers know from browsers, from a quarter to five times.
constexpr std::array<qreal, 17> ZoomSteps{0.25, 0.33, 0.5,  0.67, 0.75, 0.8, 0.9, 1.0, 1.1,
                                          1.25, 1.5,  1.75, 2.0,  2.5,  3.0, 4.0, 5.0};
constexpr int WheelStep = 120; // one notch of a mouse wheel

} // namespace

QByteArray WebControl::engineFlags(const QByteArray &userFlags, bool asRoot)
{
    QByteArray flags = userFlags;
    if (!asRoot || flags.simplified().split(' ').contains(NoSandbox))
        return flags;
    if (!flags.trimmed().isEmpty() && !flags.endsWith(' '))
        flags += ' ';
    return flags + NoSandbox;
}

void WebControl::prepareProcess()
{
    const QByteArray user = qgetenv(FlagsVariable);
    const QByteArray flags = engineFlags(user, oq::RunningAsRoot());
    if (flags != user)
        qputenv(FlagsVariable, flags);
}

WebControl::WebControl(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    setAutoFillBackground(true);
    QPalette blank = palette();
    blank.setColor(QPalette::Window, Qt::white);
    setPalette(blank);
}

WebControl::~WebControl()
{
    // The view may still be printing on our printer.
    m_view.reset();
}

void WebControl::startEngine()
{
    WebView::Events events;
    events.pageNavigated = [this](const QUrl &url) { emit navigationRequested(url); };
    events.loadFinished = [this](bool ok) {
        applyZoom();
        emit loadFinished(m_view->url(), ok);
    };
    events.printFinished = [this](bool ok) { endPrint(ok); };
    events.printRequested = [this] { print(); };
    m_view = CreateWebView(this, events);
    QWidget *view = m_view->widget();
    view->installEventFilter(this);
    for (QObject *child : view->children())
        watchChild(child);
    layout()->addWidget(view);
}

void WebControl::navigate(const QString &path)
{
    m_url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    emit navigationRequested(m_url);
    if (!m_view)
        startEngine();
    m_view->setUrl(m_url);
}

void WebControl::print()
{
    if (m_printer)
        return;
    if (!m_view) {
        emit printFinished(false);
        return;
    }
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!RunPrintDialog(*printer, this)) {
        emit printFinished(false);
        return;
    }
    m_printer = std::move(printer);
    // A file chosen as the output gets the engine's own PDF, which keeps the
    // page's text as text; a printer gets the pages drawn.
    if (m_printer->outputFormat() == QPrinter::PdfFormat && !m_printer->outputFileName().isEmpty())
        m_view->printToPdf(m_printer->outputFileName(), m_printer->pageLayout(), m_printer->pageRanges());
    else
        m_view->print(m_printer.get());
}

void WebControl::endPrint(bool ok)
{
    m_printer.reset();
    emit printFinished(ok);
}

void WebControl::zoomIn()
{
    const auto next = std::upper_bound(ZoomSteps.begin(), ZoomSteps.end(), m_zoom + 0.001);
    setZoom(next == ZoomSteps.end() ? ZoomSteps.back() : *next);
}

void WebControl::zoomOut()
{
    const auto at = std::lower_bound(ZoomSteps.begin(), ZoomSteps.end(), m_zoom - 0.001);
    setZoom(at == ZoomSteps.begin() ? ZoomSteps.front() : *(at - 1));
}

void WebControl::resetZoom()
{
    setZoom(1.0);
}

void WebControl::setZoom(qreal factor)
{
    m_zoom = factor;
    applyZoom();
}

// The engine may drop the factor when it goes to another page, so it is
// set again after every load.
void WebControl::applyZoom()
{
    if (m_view && !qFuzzyCompare(m_view->zoomFactor(), m_zoom))
        m_view->setZoomFactor(m_zoom);
}

void WebControl::watchChild(QObject *child)
{
    if (child->isWidgetType())
        child->installEventFilter(this);
}

// The keys and the wheel reach the engine's own child widgets, which would
// scroll or type with them: the zoom gestures are taken before they get
// there.
bool WebControl::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        if (m_view && watched == m_view->widget())
            watchChild(static_cast<QChildEvent *>(event)->child());
        break;
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!(key->modifiers() & Qt::ControlModifier))
            break;
        switch (key->key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            zoomIn();
            return true;
        case Qt::Key_Minus:
            zoomOut();
            return true;
        case Qt::Key_0:
            resetZoom();
            return true;
        default:
            break;
        }
        break;
    }
    case QEvent::Wheel: {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        if (!(wheel->modifiers() & Qt::ControlModifier))
            break;
        m_wheel += wheel->angleDelta().y();
        for (; m_wheel >= WheelStep; m_wheel -= WheelStep)
            zoomIn();
        for (; m_wheel <= -WheelStep; m_wheel += WheelStep)
            zoomOut();
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace oq::ui
