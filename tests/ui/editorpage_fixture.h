#pragma once

// What the editor-page cases share: a program folder of their own with a
// question bank from tests/data/editorpage, the program started on it as
// main starts it (the fonts registered from the folder), and typing as a
// keyboard with Kazakh letters types.

#include "app/Startup.h"
#include "editor/editor_store.h"
#include "platform/cp1251.h"
#include "support/ShellFixture.h"
#include "ui/Dialogs.h"
#include "ui/Unit2.h"
#include "ui/widgets/BankLineEdit.h"
#include "ui/widgets/BankMemo.h"
#include "ui/widgets/SpinEdit.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <array>
#include <optional>
#include <string>

namespace editorpage {

inline QString FixturePath(const QString &name)
{
    return QStringLiteral(OQ_TEST_DATA "/editorpage/") + name;
}

// Windows-1251 bytes as the controls hold them.
inline QString Shown(const std::string &bytes)
{
    return oq::FromCp1251(bytes);
}

inline std::string ReadBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    const QByteArray all = file.readAll();
    return std::string(all.constData(), static_cast<std::size_t>(all.size()));
}

// Types `text` key by key into `target`, each character as the text of one
// key press, as a keyboard layout with Kazakh letters sends it.
// (QTest::keyClicks cannot: it sends each character's Latin-1 value, and
// none for a Cyrillic or Kazakh letter.)
inline void TypeText(QWidget *target, const QString &text)
{
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// A program folder in a temporary directory: test\data.dat from a fixture
// (none when the name is empty), test\font.dat (unless told not to), a small contents file so
// that the creation steps run to their end, and the fonts beside them. It is
// also the working folder. The program is started on it, shown, and shut
// down at the end of the case.
class EditorCase final {
public:
    explicit EditorCase(const QString &bank = QStringLiteral("bank.dat"),
                        const std::optional<std::string> &fontFile = std::string("Times Kaz"))
    {
        QVERIFY(m_dir.isValid());
        for (const char *sub : {"test", "teor"})
            QVERIFY(QDir(m_dir.path()).mkpath(QString::fromLatin1(sub)));
        if (!bank.isEmpty())
            QVERIFY(QFile::copy(FixturePath(bank), path("test/data.dat")));
        if (fontFile)
            write("test/font.dat", *fontFile);
        write("teor/maz.txt", "\xC1\xE0\xF1\r\n \xC5\xEA\xB3\r\n");
        QVERIFY(QFile::link(QStringLiteral(OQ_SOURCE_DIR "/data/font"), path("font")));
        m_program.emplace(m_dir.path());
        QVERIFY(Form2);
        Form2->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form2));
    }
    EditorCase(const EditorCase &) = delete;
    EditorCase &operator=(const EditorCase &) = delete;

    TForm2 *form() const { return Form2; }
    QString path(const char *relative) const { return m_dir.path() + QLatin1Char('/') + QLatin1String(relative); }
    std::string bankPath() const { return QFile::encodeName(path("test/data.dat")).toStdString(); }
    std::string read(const char *relative) const { return ReadBytes(path(relative)); }
    void write(const char *relative, const std::string &bytes) const
    {
        QFile file(path(relative));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    // From the menu to the password page, the edit given the focus as a
    // click into it would.
    void openPasswordPage() const
    {
        Form2->b_3Click();
        QCOMPARE(Form2->ActivePage(), QStringLiteral("root"));
        Form2->LabeledEdit5->setFocus(Qt::MouseFocusReason);
    }
    // The password typed and Enter pressed in the edit.
    void submitPassword(const QString &typed) const
    {
        TypeText(Form2->LabeledEdit5, typed);
        QTest::keyClick(Form2->LabeledEdit5, Qt::Key_Return);
    }
    // Into the editor with the fixture bank's password ("Құпия").
    void enterEditor() const
    {
        openPasswordPage();
        submitPassword(QString::fromUtf8("Құпия"));
        QCOMPARE(Form2->ActivePage(), QStringLiteral("testedit"));
    }

    std::array<oq::ui::BankMemo *, 6> memos() const
    {
        return {Form2->SurakMemo, Form2->Memo1, Form2->Memo2, Form2->Memo3, Form2->Memo4, Form2->Memo5};
    }
    // The six memos' bytes, top to bottom.
    std::array<std::string, 6> memoBytes() const
    {
        std::array<std::string, 6> out;
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = memos()[i]->bytes();
        return out;
    }

    oq::ui::MessageRecorder messages;
    oq::ui::HaltRecorder halts;

private:
    QTemporaryDir m_dir;
    std::optional<shelltest::ProgramInFolder> m_program;
};

} // namespace editorpage
