// Start-up and shut-down in-process, as main runs them: the fonts from the
// working directory, the title, the message loop and the ways it ends.
#include "support/ShellFixture.h"

#include <QFontDatabase>

using namespace shelltest;

namespace {

// Runs the test's body with the working directory set to `dir`.
class WorkingDirectory final {
public:
    explicit WorkingDirectory(const QString &dir) : m_old(QDir::currentPath()) { QDir::setCurrent(dir); }
    ~WorkingDirectory() { QDir::setCurrent(m_old); }
    WorkingDirectory(const WorkingDirectory &) = delete;
    WorkingDirectory &operator=(const WorkingDirectory &) = delete;

private:
    QString m_old;
};

QStringList LogSince(std::size_t from)
{
    QStringList out;
    const auto &log = oq::app::FontLog();
    for (std::size_t i = from; i < log.size(); ++i)
        out << QString::fromStdString(log[i]);
    return out;
}

} // namespace

class ShellStartupTest final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QuietOffscreenMasks(); }
    void fontsFromTheWorkingDirectory()
    {
        QTemporaryDir program;
        QVERIFY(QFile::link(QStringLiteral(OQ_SOURCE_DIR "/data/font"), program.filePath(QStringLiteral("font"))));
        WorkingDirectory cwd(program.path());
        const std::size_t from = oq::app::FontLog().size();
        QStringList expected;
        for (const std::string &file : oq::app::FontFiles())
            expected << QStringLiteral("add ") + QString::fromStdString(file);
        QCOMPARE(expected.size(), 11);
        QVERIFY(!expected.join(' ').contains(QStringLiteral("FKARIL1")));
        {
            DataFolder data;
            Shell shell(data);
            QCOMPARE(LogSince(from), expected);
            const QStringList families = QFontDatabase::families();
            for (const char *family : {"FK Arial", "FK Arial Narrow", "FK Tahoma", "Times Kaz"})
                QVERIFY2(families.contains(QString::fromLatin1(family)), family);
            QVERIFY(shell.messages.messages.empty());
            QCOMPARE(QGuiApplication::applicationDisplayName(), oq::ui::ApplicationTitle());
        }
        QStringList removed = expected;
        removed.replaceInStrings(QRegularExpression(QStringLiteral("^add ")), QStringLiteral("remove "));
        QCOMPARE(LogSince(from + 11), removed);
        QVERIFY(!QFontDatabase::families().contains(QStringLiteral("Times Kaz")));
    }

    void anotherWorkingDirectoryRegistersNothing()
    {
        QTemporaryDir elsewhere;
        WorkingDirectory cwd(elsewhere.path());
        DataFolder data;
        Shell shell(data);
        QVERIFY(!QFontDatabase::families().contains(QStringLiteral("Times Kaz")));
        QVERIFY(shell.messages.messages.empty());
        QCOMPARE(shell.form2()->ActivePage(), QStringLiteral("Default"));
    }

    void loopEnds_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Form1 closed") << "close";
        QTest::newRow("session manager's quit") << "quit";
    }
    void loopEnds()
    {
        // On a page where the main window's close rule would object: the
        // loop ends without asking it. (The signals are sent to the real
        // program in shell_process_test: the test library has its own.)
        QFETCH(QString, how);
        DataFolder data;
        Shell shell(data);
        shell.form2()->show();
        shell.form2()->SetActivePage(QStringLiteral("test"));
        QTimer::singleShot(0, [how] {
            if (how == QLatin1String("close"))
                Form1->close();
            else
                QCoreApplication::quit();
        });
        QCOMPARE(oq::app::RunLoop(), 0);
        QVERIFY(shell.messages.messages.empty());
        QVERIFY(shell.halts.codes.empty());
        QVERIFY(shell.form2()->isVisible());
    }

    void failureInTheLoopIsReportedAndTheLoopGoesOn()
    {
        DataFolder data;
        Shell shell(data);
        QTimer::singleShot(0, [] { oq::ui::RunHandler([] { throw oq::IoError(oq::IoError::DiskFull); }); });
        QTimer::singleShot(5, [] { Form1->close(); });
        QCOMPARE(oq::app::RunLoop(), 0);
        QCOMPARE(shell.messages.texts(), QStringList{"Disk full."});
    }
};

OQ_SHELL_TEST_MAIN(ShellStartupTest)
#include "shell_startup_test.moc"
