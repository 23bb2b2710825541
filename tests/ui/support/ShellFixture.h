#pragma once

// What the window tests share: a main that builds the application exactly
// as the program does, a data folder made for one test case, and the
// program started on it with every message, halt and picture read caught.

#include "app/Startup.h"
#include "ui/Dialogs.h"
#include "ui/Pictures.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#define OQ_SHELL_TEST_MAIN(TestClass)                                                                                  \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        oq::app::PrepareProcess();                                                                                     \
        const auto application = oq::app::CreateApplication(argc, argv);                                               \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }

namespace shelltest {

// The offscreen platform has no window shapes and says so at every mask
// the splash sets; the mask itself is still kept and read by the tests.
// Called from initTestCase, once the test library has its own handler.
inline void QuietOffscreenMasks()
{
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
        if (text.contains(QLatin1String("does not support setting window masks")))
            return;
        if (previous)
            previous(type, context, text);
    });
}

inline QString TestData(const QString &relative)
{
    return QStringLiteral(OQ_TEST_DATA "/") + relative;
}

// A program folder of its own: teor\maz.txt, test\font.dat and the eight
// menu pictures, each of which a test may take away or replace.
class DataFolder final {
public:
    DataFolder()
    {
        for (const char *sub : {"teor", "test", "main"})
            QDir(m_dir.path()).mkpath(QString::fromLatin1(sub));
        write("teor/maz.txt", "\xC1\xE0\xF1\r\n \xC5\xEA\xB3\r\n");
        write("test/font.dat", "Times Kaz");
        for (const char *name : {"b_1", "b_2", "b_3", "b_4"}) {
            for (const char *end : {".jpg", "_m.jpg"}) {
                const QString file = QStringLiteral("main/") + QLatin1String(name) + QLatin1String(end);
                QFile::copy(TestData(QStringLiteral("shell/") + file), path(file));
            }
        }
    }

    std::string baseDir() const { return QFile::encodeName(m_dir.path()).toStdString(); }
    QString path(const QString &relative) const { return m_dir.path() + QLatin1Char('/') + relative; }
    void write(const char *relative, const std::string &bytes) const
    {
        QFile file(path(QString::fromLatin1(relative)));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    void remove(const char *relative) const { QFile::remove(path(QString::fromLatin1(relative))); }
    void replaceWith(const char *relative, const QString &testDataFile) const
    {
        remove(relative);
        QVERIFY(QFile::copy(TestData(testDataFile), path(QString::fromLatin1(relative))));
    }

private:
    QTemporaryDir m_dir;
};

// The program started on a data folder, as main starts it, with the
// messages and halts recorded and the picture files read listed. The splash
// timer is stopped so that no tick comes by surprise; tests of the splash
// drive its handler themselves.
class Shell final {
public:
    explicit Shell(const DataFolder &data, bool stopSplashTimer = true)
    {
        oq::ui::SetPictureReadObserver([this](const std::string &path) { reads.push_back(path); });
        oq::app::StartUp(oq::app::StartOptions{data.baseDir()});
        if (stopSplashTimer && Form1)
            Form1->Timer1->stop();
    }
    ~Shell()
    {
        oq::app::ShutDown();
        oq::ui::SetPictureReadObserver({});
    }
    Shell(const Shell &) = delete;
    Shell &operator=(const Shell &) = delete;

    TForm1 *form1() const { return Form1; }
    TForm2 *form2() const { return Form2; }
    template <class T = QWidget> T *control(const char *name) const
    {
        T *found = Form2->findChild<T *>(QString::fromLatin1(name));
        if (!found)
            found = Form1->findChild<T *>(QString::fromLatin1(name));
        return found;
    }

    // Picture files read since the last call, by file name only.
    QStringList takeReads()
    {
        QStringList names;
        for (const std::string &p : reads)
            names << QFile::decodeName(p.c_str()).section(QLatin1Char('/'), -1);
        reads.clear();
        return names;
    }

    oq::ui::MessageRecorder messages;
    oq::ui::HaltRecorder halts;
    std::vector<std::string> reads;
};

// The program started on a folder that is also its working folder (the
// fonts and the result file "vr" are found there, as when it runs from its
// own folder), its main window shown; shut down at the end of the case.
class ProgramInFolder final {
public:
    explicit ProgramInFolder(const QString &folder)
    {
        m_oldCwd = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder));
        m_started = true;
        oq::app::StartUp({QFile::encodeName(folder).toStdString()});
        QVERIFY(Form2);
        Form2->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form2));
    }
    ~ProgramInFolder()
    {
        if (m_started)
            oq::app::ShutDown();
        QDir::setCurrent(m_oldCwd);
    }
    ProgramInFolder(const ProgramInFolder &) = delete;
    ProgramInFolder &operator=(const ProgramInFolder &) = delete;

private:
    QString m_oldCwd;
    bool m_started = false;
};

// Where the rendered pages go for a reviewer (tools/render_pages.sh lists
// them), and the checks the render tests share.
inline QString RenderFolder()
{
    return QStringLiteral(QT_TESTCASE_BUILDDIR "/rendered-pages");
}

inline void SavePicture(QWidget *widget, const QString &name)
{
    const QImage picture = widget->grab().toImage();
    QVERIFY(!picture.isNull());
    QVERIFY(picture.save(RenderFolder() + QLatin1Char('/') + name + QStringLiteral(".png")));
}

// A control drawn in one of the program's faces shows the Kazakh letters;
// any other face would show the Windows-1251 characters they stand in for.
inline void VerifyFace(const QWidget *control, const char *family)
{
    QCOMPARE(QFontInfo(control->font()).family(), QString::fromLatin1(family));
}

} // namespace shelltest
