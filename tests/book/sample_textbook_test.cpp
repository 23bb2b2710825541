// The sample textbook is written as sources: data/teor must be exactly what
// they build into, every time, and must read soundly by the reading page's
// rules.

#include "book/book.h"
#include "book_fixture.h"

namespace {

using oq::book::BuildBook;

class SampleTextbook : public BookFolder {
protected:
    static QString source() { return QStringLiteral(OQ_SOURCE_DIR "/data/textbook-src"); }

    static std::map<std::string, std::string> committed()
    {
        std::map<std::string, std::string> all;
        const QString root = QStringLiteral(OQ_SOURCE_DIR "/data/teor");
        QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            f.open(QIODevice::ReadOnly);
            all[QDir(root).relativeFilePath(f.fileName()).toStdString()] = f.readAll().toStdString();
        }
        return all;
    }
};

TEST_F(SampleTextbook, DataTeorIsWhatItsSourcesBuildTwiceOver)
{
    for (const char *out : {"first", "second"}) {
        const auto report = BuildBook(source(), path(QString::fromLatin1(out)));
        ASSERT_TRUE(report.errors.empty()) << report.errors[0].format().toStdString();
        EXPECT_TRUE(report.warnings.empty());
        EXPECT_EQ(report.lessons, 20);
    }
    EXPECT_EQ(files(QStringLiteral("first/teor")), files(QStringLiteral("second/teor")));
    EXPECT_TRUE(files(QStringLiteral("first/teor")) == committed())
        << "data/teor differs from its sources; run: oqulyq-book build data/textbook-src data";
}

TEST_F(SampleTextbook, ReadsSoundlyAndExportsBackToTheSamePages)
{
    EXPECT_TRUE(oq::book::CheckBook(QStringLiteral(OQ_SOURCE_DIR "/data")).empty());
    const auto exported = oq::book::ExportBook(QStringLiteral(OQ_SOURCE_DIR "/data/teor"), path(QStringLiteral("src")));
    ASSERT_TRUE(exported.errors.empty()) << exported.errors[0].format().toStdString();
    EXPECT_TRUE(exported.warnings.empty());
    ASSERT_TRUE(BuildBook(path(QStringLiteral("src")), path(QStringLiteral("out"))).errors.empty());
    EXPECT_TRUE(files(QStringLiteral("out/teor")) == committed());
}

} // namespace
