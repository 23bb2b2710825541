// The result page: the heading, the result in the middle of the screen and
// the OK button back to the menu.
#include "ui/Unit2.h"

#include "ui/Controls.h"
#include "ui/DeferredIcon.h"
#include "ui/Dialogs.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int BarHeight = 50;
constexpr int ButtonGap = 30;

// A bar across the page: sunken, yellow, the text centred.
QLabel *Bar(QWidget *page, const QString &name)
{
    QLabel *bar = oq::ui::PlainLabel(page, name, QString(), oq::ui::DesignFont(QStringLiteral("Times Kaz"), 27));
    bar->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    bar->setAlignment(Qt::AlignCenter);
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, Qt::yellow);
    bar->setPalette(palette);
    bar->setFixedHeight(BarHeight);
    return bar;
}

} // namespace

void TForm2::build_natige()
{
    using namespace oq::ui;
    // The two bars follow the page's top and bottom edges; the result and
    // its button are placed by the test's end, on the screen's middle.
    StaticText5 = Bar(Page_natige, QStringLiteral("StaticText5"));
    StaticText6 = Bar(Page_natige, QStringLiteral("StaticText6"));
    auto *bars = new QVBoxLayout(Page_natige);
    bars->setContentsMargins(0, 0, 0, 0);
    bars->setSpacing(0);
    bars->addWidget(StaticText5);
    bars->addStretch(1);
    bars->addWidget(StaticText6);

    Labelresult = PlainLabel(Page_natige, QStringLiteral("Labelresult"), QStringLiteral("Labelresult"),
                             DesignFont(QStringLiteral("Times Kaz"), 27));
    Labelresult->move(176, 136);
    Labelresult->adjustSize();

    // Under the result when the test's clock ended it; hidden otherwise.
    ResultNote =
        PlainLabel(Page_natige, QStringLiteral("ResultNote"), QString(), DesignFont(QStringLiteral("Times Kaz"), 27));
    ResultNote->hide();

    BitBtn8 = new QPushButton(StandardGlyph(QStyle::SP_DialogOkButton), QStringLiteral("OK"), Page_natige);
    BitBtn8->setObjectName(QStringLiteral("BitBtn8"));
    BitBtn8->setGeometry(288, 320, 75, 25);
    BitBtn8->setAutoDefault(true);
    connect(BitBtn8, &QPushButton::clicked, this, Handler([this] { BitBtn8Click(); }));
}

void TForm2::ShowResultTexts(const std::string &heading, const std::string &resultText)
{
    StaticText5->setText(oq::ui::Text(heading));
    Labelresult->setText(oq::ui::Text(resultText));
    // Auto size without word wrap: the label takes the size of its lines.
    Labelresult->adjustSize();
    PlaceResult();
}

void TForm2::PlaceResult()
{
    using oq::ui::Half;
    Labelresult->move(Half(ScreenWidth) - Half(Labelresult->width()), Labelresult->y());
    Labelresult->move(Labelresult->x(), Half(ScreenHeight) - Half(Labelresult->height()));
    BitBtn8->move(Half(ScreenWidth) - Half(BitBtn8->width()), BitBtn8->y());
    // The note, when there is one, stands between the result and its
    // button, centred as they are.
    const QWidget *above = Labelresult;
    if (!ResultNote->isHidden()) {
        ResultNote->move(Half(ScreenWidth) - Half(ResultNote->width()), Labelresult->y() + Labelresult->height());
        above = ResultNote;
    }
    BitBtn8->move(BitBtn8->x(), above->y() + above->height() + ButtonGap);
}

void TForm2::ShowResultNote(const std::string &note)
{
    ResultNote->setText(oq::ui::Text(note));
    ResultNote->adjustSize();
    ResultNote->setVisible(!note.empty());
    PlaceResult();
}

void TForm2::ShowResultPage()
{
    SetActivePage(QStringLiteral("natige"));
    QWidget *focus = QApplication::focusWidget();
    if (isActiveWindow() && !(focus && Page_natige->isAncestorOf(focus)))
        BitBtn8->setFocus(Qt::OtherFocusReason);
}

void TForm2::BitBtn8Click()
{
    SetActivePage(QStringLiteral("default"));
}
