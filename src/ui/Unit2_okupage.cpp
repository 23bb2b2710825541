// The reading page: the contents tree and the lesson viewer.
#include "ui/Unit2.h"

#include "platform/textfile.h"
#include "reading/contents.h"
#include "ui/Controls.h"
#include "ui/DeferredIcon.h"
#include "ui/Dialogs.h"
#include "ui/Pictures.h"
#include "ui/widgets/WebControl.h"

#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <vector>

namespace {

// The width at or below which the splitter folds the contents pane away,
// and the least the viewer keeps.
constexpr int SnapWidth = 30;

// The selection shows only while the tree has the keyboard focus.
class FocusSelectionDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (option->widget && !option->widget->hasFocus())
            option->state &= ~QStyle::State_Selected;
    }
};

QToolButton *PictureButton(QWidget *parent, const QString &name, const QRect &place, const QSize &pictureSize)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Read when the page first shows it, not at start.
    button->setIcon(oq::ui::DeferredIcon([name] {
        return QIcon(QPixmap::fromImage(oq::ui::StoredImage(QStringLiteral(":/ui/%1.bmp").arg(name), "bmp")));
    }));
    button->setIconSize(pictureSize);
    button->setGeometry(place);
    return button;
}

} // namespace

// The tree view as the contents loader sees it, and the source of the
// tree's click: the left button released over the tree after a press there,
// wherever on the tree, with the selection as it is then.
class TForm2::ContentsView final : public QObject, public oq::ContentsTree {
public:
    ContentsView(TForm2 *form, QTreeWidget *tree) : QObject(tree), m_form(form), m_tree(tree)
    {
        tree->viewport()->installEventFilter(this);
    }

    void clear() override
    {
        m_tree->clear();
        m_nodes.clear();
    }
    int nodeCount() const override { return static_cast<int>(m_nodes.size()); }
    void addNode(int parent, const std::string &text) override
    {
        auto *node = parent == TopLevel ? new QTreeWidgetItem(m_tree)
                                        : new QTreeWidgetItem(m_nodes.at(static_cast<std::size_t>(parent)));
        node->setText(0, oq::ui::Text(text));
        if (!m_form->ImageList1.isEmpty())
            node->setIcon(0, m_form->ImageList1.front());
        m_nodes.push_back(node);
    }
    void expandNode(int index) override { expandAll(m_nodes.at(static_cast<std::size_t>(index))); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick &&
            event->type() != QEvent::MouseButtonRelease)
            return QObject::eventFilter(watched, event);
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return QObject::eventFilter(watched, event);
        const QPoint at = mouse->position().toPoint();
        if (event->type() == QEvent::MouseButtonRelease) {
            const bool click = m_pressed && m_tree->viewport()->rect().contains(at);
            m_pressed = false;
            if (click)
                oq::ui::RunHandler([this] { m_form->TreeView1Click(); });
            return QObject::eventFilter(watched, event);
        }
        m_pressed = true;
        // The view would clear the selection for a press below the nodes.
        if (!m_tree->itemAt(at)) {
            m_tree->setFocus(Qt::MouseFocusReason);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static void expandAll(QTreeWidgetItem *node)
    {
        node->setExpanded(true);
        for (int i = 0; i < node->childCount(); ++i)
            expandAll(node->child(i));
    }

    TForm2 *m_form;
    QTreeWidget *m_tree;
    std::vector<QTreeWidgetItem *> m_nodes; // by lesson number
    bool m_pressed = false;
};

void TForm2::build_oku()
{
    auto *page = new QHBoxLayout(Page_oku);
    page->setContentsMargins(0, 0, 0, 0);

    Splitter1 = new QSplitter(Qt::Horizontal, Page_oku);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(4);
    Splitter1->setChildrenCollapsible(true);
    page->addWidget(Splitter1);

    Panel2 = new QFrame(Splitter1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel2->setLineWidth(1);
    Panel2->setMinimumWidth(1);
    // The frame's line already insets the children by one pixel.
    auto *column = new QVBoxLayout(Panel2);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    Panel3 = new QFrame(Panel2);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFixedHeight(64);
    Panel3->setAutoFillBackground(true);
    QPalette white = Panel3->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel3->setPalette(white);
    column->addWidget(Panel3);
    SpeedButton1 = PictureButton(Panel3, QStringLiteral("SpeedButton1"), {9, 2, 110, 60}, {69, 42});
    SpeedButton2 = PictureButton(Panel3, QStringLiteral("SpeedButton2"), {120, 2, 119, 60}, {54, 44});
    connect(SpeedButton1, &QToolButton::clicked, this, oq::ui::Handler([this] { SpeedButton1Click(); }));
    connect(SpeedButton2, &QToolButton::clicked, this, oq::ui::Handler([this] { SpeedButton2Click(); }));

    TreeView1 = new QTreeWidget(Panel2);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setColumnCount(1);
    TreeView1->setFont(oq::ui::DesignFont(QStringLiteral("Times Kaz"), 13));
    QPalette black = TreeView1->palette();
    black.setColor(QPalette::Text, Qt::black);
    TreeView1->setPalette(black);
    TreeView1->setIndentation(19);
    TreeView1->setIconSize({16, 16});
    TreeView1->setRootIsDecorated(true);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1->setSelectionMode(QAbstractItemView::SingleSelection);
    TreeView1->setItemDelegate(new FocusSelectionDelegate(TreeView1));
    column->addWidget(TreeView1);
    m_contentsView = new ContentsView(this, TreeView1);

    WebBrowser1 = new oq::ui::WebControl(Splitter1);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1->setMinimumWidth(SnapWidth);

    Splitter1->setCollapsible(1, false);
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({241, 586});
    // Dragged to the snap width or less, the contents pane folds away.
    connect(Splitter1, &QSplitter::splitterMoved, this, [this](int pos, int) {
        if (pos > 0 && pos <= SnapWidth)
            Splitter1->setSizes({0, Splitter1->width()});
    });
}

void TForm2::b_1Click()
{
    WebBrowser1->navigate(QFile::decodeName(oq::LessonPath(BaseDir, 1).c_str()));
    SetActivePage(QStringLiteral("oku"));
}

void TForm2::TreeView1Click()
{
    const QList<QTreeWidgetItem *> selected = TreeView1->selectedItems();
    if (selected.isEmpty())
        return;
    // The lesson number is the node's place in the depth-first order of the
    // whole tree, collapsed branches included.
    int number = 0;
    for (QTreeWidgetItemIterator it(TreeView1); *it && *it != selected.front(); ++it)
        ++number;
    const std::string path = oq::LessonPath(BaseDir, number);
    if (oq::fileExists(path))
        WebBrowser1->navigate(QFile::decodeName(path.c_str()));
}

void TForm2::SpeedButton1Click()
{
    SetActivePage(QStringLiteral("default"));
}

void TForm2::SpeedButton2Click()
{
    // Whatever goes wrong with printing stays unreported.
    try {
        WebBrowser1->print();
    } catch (const std::exception &) {
    }
}

void TForm2::LoadContentsTree()
{
    oq::LoadContentsFile(*m_contentsView, oq::ContentsPath(BaseDir));
}

void TForm2::ExpandContentsTree()
{
    oq::ExpandContents(*m_contentsView);
}
