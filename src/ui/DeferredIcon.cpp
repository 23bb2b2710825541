#include "ui/DeferredIcon.h"

#include "ui/Pictures.h"

#include <QApplication>
#include <QIconEngine>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace oq::ui {

namespace {

// The icon made once and shared by every copy of the engine (QIcon copies
// engines when an icon is detached).
struct Made {
    std::function<QIcon()> make;
    QIcon icon;
    bool done = false;

    QIcon &get()
    {
        if (!done) {
            done = true;
            icon = make();
            make = nullptr;
        }
        return icon;
    }
};

class DeferredIconEngine final : public QIconEngine {
public:
    explicit DeferredIconEngine(std::shared_ptr<Made> made) : m_made(std::move(made)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        // The rectangle is already aligned and sized by the caller's QIcon.
        m_made->get().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return m_made->get().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return m_made->get().pixmap(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return m_made->get().availableSizes(mode, state);
    }
    bool isNull() override { return m_made->get().isNull(); }
    QString iconName() override { return m_made->get().name(); }
    QString key() const override { return QStringLiteral("oq-deferred"); }
    QIconEngine *clone() const override { return new DeferredIconEngine(m_made); }

private:
    std::shared_ptr<Made> m_made;
};

} // namespace

QIcon DeferredIcon(std::function<QIcon()> make)
{
    auto made = std::make_shared<Made>();
    made->make = std::move(make);
    return QIcon(new DeferredIconEngine(std::move(made)));
}

QIcon StandardGlyph(QStyle::StandardPixmap glyph, const QWidget *widget)
{
    const QPointer<const QWidget> owner(widget);
    return DeferredIcon([glyph, owner, asked = widget != nullptr] {
        // The widget's own style when it was given and still lives.
        if (asked && owner)
            return owner->style()->standardIcon(glyph, nullptr, owner);
        return QApplication::style()->standardIcon(glyph);
    });
}

QIcon ProgramIcon()
{
    // Read by Qt's own PNG reader alone: reading by content would load
    // every image plugin installed, right before the splash shows where the
    // window system takes the icon at the window's creation.
    return DeferredIcon(
        [] { return QIcon(QPixmap::fromImage(StoredImage(QStringLiteral(":/ui/oqulyq.png"), "png"))); });
}

} // namespace oq::ui
