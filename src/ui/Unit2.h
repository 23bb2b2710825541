#pragma once

#include <QIcon>
#include <QList>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>

class QComboBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QSplitter;
class QTimer;
class QToolButton;
class QTreeWidget;
class QLineEdit;

namespace oq {
class TEditorStore;
class TTestSession;
} // namespace oq

namespace oq::ui {
class BankLineEdit;
class BankMemo;
class SpinEdit;
class PageBook;
class PanelBox;
class PictureBox;
class WebControl;
} // namespace oq::ui

// The main window. One class for the whole window; its code is split into
// Unit2.cpp (the window: creation, resize, close, pages) and one file per
// page, Unit2_<page>page.cpp, whose build_<page>() makes the page's controls.
// Controls are fields named as designed and carry that name as their
// objectName; handler bodies are methods named after control and event,
// connected through oq::ui::Handler so that a failure is reported.
class TForm2 final : public QWidget {
    Q_OBJECT
public:
    // `baseDir`, when given, stands for the program file's folder (cut to
    // 255 bytes like it). The creation steps run inside the constructor.
    explicit TForm2(std::optional<std::string> baseDir = std::nullopt, QWidget *parent = nullptr);
    ~TForm2() override;

    // ---- The window (Unit2.cpp) ----------------------------------------
    oq::ui::PageBook *Notebook1 = nullptr;
    QTimer *Timer1 = nullptr; // 3000 ms, enabled from creation, no handler
    QList<QIcon> ImageList1;  // 16 x 16 pictures; the contents tree uses index 0

    // Pages of Notebook1, in order; each page's objectName is its name.
    QWidget *Page_Default = nullptr;
    QWidget *Page_oku = nullptr;
    QWidget *Page_test = nullptr;
    QWidget *Page_testedit = nullptr;
    QWidget *Page_natige = nullptr;
    QWidget *Page_root = nullptr;

    // Captured once, by creation steps 2 and 3. BaseDir: the program's
    // folder without a trailing separator, at most 255 bytes, in the
    // system's encoding; data files are DataPath(BaseDir, "\\teor\\maz.txt").
    std::string BaseDir;
    int ScreenWidth = 0;
    int ScreenHeight = 0;

    // Chooses a page by name, letter case not counting ("default" reaches
    // Default); a name no page has changes nothing.
    void SetActivePage(const QString &name);
    QString ActivePage() const;

    void FormCreate();
    void FormResize();
    // The close rule; sets `accept` false to refuse the close.
    void FormClose(bool &accept);
    // Places a control by the centring rule on the window's outer size.
    void CentreControl(QWidget *control);

public:
    // ---- Page Default: the main menu (Unit2_Defaultpage.cpp) ----------------
    oq::ui::PanelBox *Panel1 = nullptr;
    oq::ui::PictureBox *Image1 = nullptr;
    oq::ui::PictureBox *b_1 = nullptr;
    oq::ui::PictureBox *Image2 = nullptr;
    oq::ui::PictureBox *b_2 = nullptr;
    oq::ui::PictureBox *b_3 = nullptr;
    oq::ui::PictureBox *b_4 = nullptr;

    void b_1MouseMove(QObject *sender); // shared by b_1 to b_4
    void FormMouseMove();               // Image1, Notebook1 and the window
    void b_3Click();
    void b_4Click();
    // b_1Click lives with the reading page, b_2Click with the test page.

private:
    // Default's own members:
    // Loads a button's normal or highlighted picture from the folder main.
    void LoadMenuPicture(oq::ui::PictureBox *button, bool highlighted);
    // The stored pictures not decoded yet, decoded at the window's show.
    void DecodeStoredPictures();

public:
    // ---- Page oku: contents tree and lesson viewer (Unit2_okupage.cpp) -------
    QFrame *Panel2 = nullptr;
    QFrame *Panel3 = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QToolButton *SpeedButton2 = nullptr;
    QTreeWidget *TreeView1 = nullptr;
    QSplitter *Splitter1 = nullptr;
    oq::ui::WebControl *WebBrowser1 = nullptr; // the lesson viewer

    void b_1Click();
    void TreeView1Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    // Creation steps 6 and 8.
    void LoadContentsTree();
    void ExpandContentsTree();

private:
    // oku's own members:
    class ContentsView; // TreeView1 as the contents loader fills it, and its clicks
    ContentsView *m_contentsView = nullptr;

public:
    // ---- Page test: question and answers (Unit2_testpage.cpp) ---------------
    QLabel *Surak = nullptr;
    QLabel *variant1 = nullptr;
    QLabel *variant2 = nullptr;
    QLabel *variant3 = nullptr;
    QLabel *variant4 = nullptr;
    QLabel *variant5 = nullptr;
    QRadioButton *RadioButton1 = nullptr;
    QRadioButton *RadioButton2 = nullptr;
    QRadioButton *RadioButton3 = nullptr;
    QRadioButton *RadioButton4 = nullptr;
    QRadioButton *RadioButton5 = nullptr;
    QLabel *Status = nullptr;
    QPushButton *BitBtn7 = nullptr;

    void b_2Click();
    void BitBtn7Click();
    void variant1Click(QObject *sender); // shared by variant1 to variant5

    // The session of the test (bank reader, test run, generator), made at
    // the first test start and kept for the whole run.
    oq::TTestSession &TestSession();

private:
    // test's own members:
    class TestPageView; // the page operations of the test run, keys and clicks
    TestPageView *m_testView = nullptr;
    bool m_testStarting = false; // b_2Click is inside StartTest
    int m_questionWidth = 0;     // where Surak's text wraps; 0 before any question
    QSize TestPageSize() const;
    void LayOutTestPage();
    void FitQuestion();
    QLabel *VariantLabel(int k) const;
    QRadioButton *RowButton(int k) const;
    // The lookup by name of the window's components, letter case not counting.
    QObject *FindComponent(const QString &name) const;
    QRadioButton *FindRadioButton(int k) const;

public:
    // ---- Page natige: the result (Unit2_natigepage.cpp) ---------------------
    QLabel *StaticText5 = nullptr;
    QLabel *Labelresult = nullptr;
    QPushButton *BitBtn8 = nullptr;
    QLabel *StaticText6 = nullptr;

    void BitBtn8Click();
    // The end of a test: the heading and the result text, then the result
    // and its button placed on the screen's middle (halves to even).
    void ShowResultTexts(const std::string &heading, const std::string &resultText);
    void PlaceResult();
    void ShowResultPage();

private:
    // natige's own members:

public:
    // ---- Page root: the editor's password (Unit2_rootpage.cpp) --------------
    QFrame *Panel7 = nullptr;
    oq::ui::BankLineEdit *LabeledEdit5 = nullptr;
    QLabel *LabeledEdit5Label = nullptr; // the edit's caption "Пароль" above it
    QPushButton *BitBtn5 = nullptr;
    QPushButton *BitBtn6 = nullptr;

    void BitBtn5Click();
    void BitBtn6Click();

private:
    // root's own members:
    // Enter presses the focused button of the page, else the default one.
    void PressDefaultButton();

public:
    // ---- Page testedit: the question editor (Unit2_testeditpage.cpp) --------
    QScrollArea *ScrollBox1 = nullptr;
    QLabel *Label8 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QLabel *Label11 = nullptr;
    oq::ui::SpinEdit *SpinEdit2 = nullptr;
    oq::ui::SpinEdit *SpinEdit1 = nullptr;
    QLabel *Label12 = nullptr;
    oq::ui::BankMemo *SurakMemo = nullptr;
    QLabel *Label13 = nullptr;
    oq::ui::BankMemo *Memo1 = nullptr;
    QLabel *Label14 = nullptr;
    oq::ui::BankMemo *Memo2 = nullptr;
    QLabel *Label15 = nullptr;
    oq::ui::BankMemo *Memo3 = nullptr;
    QLabel *Label16 = nullptr;
    oq::ui::BankMemo *Memo4 = nullptr;
    QLabel *Label17 = nullptr;
    oq::ui::BankMemo *Memo5 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *Button4 = nullptr;
    QPushButton *Button5 = nullptr;
    QPushButton *Button6 = nullptr;

    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void ComboBox1Change();
    // Creation steps 1 and 7.
    void FillFieldFontList();
    void ApplyFieldFontAtCreation();

    // The editor's table, one for the window's whole life.
    oq::TEditorStore &EditorStore();

private:
    // testedit's own members:
    struct EditorStoreDeleter {
        void operator()(oq::TEditorStore *store) const;
    };
    std::unique_ptr<oq::TEditorStore, EditorStoreDeleter> m_editorStore;
    // Record 1 as loading leaves it, captioned with its number alone.
    void ShowLoadedRecord();
    // The field font's name onto the six memos, top to bottom.
    void SetMemoFontName(const QString &name);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    bool nativeEvent(const QByteArray &eventType, void *message, qintptr *result) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    // Maximized, the window covers the work area by itself, at a fixed size
    // (the work area less the frame), so that a window manager offers
    // neither resizing nor a maximize button; in any other state nothing is
    // fixed. A new work area gives a new size, and with it the centring.
    void FitToWorkArea();

    void build_Default();
    void build_oku();
    void build_test();
    void build_testedit();
    void build_natige();
    void build_root();

    std::optional<std::string> m_givenBaseDir;
    bool m_fillWorkArea = false;
    QRect m_workArea; // the primary screen's, as last announced
};

// The program-wide reference, set while the window is created.
extern TForm2 *Form2;
