// The field font's file: the first line read, the name written alone.

#include "editor_fixture.h"

#include "editor/field_font.h"
#include "platform/failure.h"

#include <gtest/gtest.h>

using namespace oq;
using namespace oq::test;

namespace {

struct FontCase {
    const char *name;
    std::string file;
    std::string font;
};

void PrintTo(const FontCase &c, std::ostream *os)
{
    *os << c.name;
}

const FontCase FontTable[] = {
    {"FirstLineOnly", "Times Kaz\r\nArial\r\n", "Times Kaz"},
    {"LineFeedAlone", "FK Arial\nArial", "FK Arial"},
    {"NoLineEnd", "FK Tahoma", "FK Tahoma"},
    {"EmptyFile", "", ""},
    {"EmptyFirstLine", "\r\nArial", ""},
    {"AtMost255Bytes", std::string(300, 'x') + "\r\n", std::string(255, 'x')},
    {"BytesUnchanged", "\xD2\xE8\xEC\xE5\xF1 \xB2", "\xD2\xE8\xEC\xE5\xF1 \xB2"},
};

class FieldFontLoad : public ::testing::TestWithParam<FontCase> {};

TEST_P(FieldFontLoad, Name)
{
    TempFolder dir;
    EXPECT_EQ(LoadFieldFont(dir.write("font.dat", GetParam().file)), GetParam().font);
}

INSTANTIATE_TEST_SUITE_P(Editor, FieldFontLoad, ::testing::ValuesIn(FontTable),
                         [](const auto &p) { return std::string(p.param.name); });

TEST(FieldFont, MissingFileIsFileNotFound)
{
    TempFolder dir;
    try {
        LoadFieldFont(dir.path("font.dat"));
        FAIL() << "loaded a missing file";
    } catch (const IoError &e) {
        EXPECT_EQ(e.message(), "File not found");
    }
}

TEST(FieldFont, SaveWritesTheNameAloneOverTheOldFile)
{
    TempFolder dir;
    const std::string path = dir.write("font.dat", "A much longer old name\r\nand a line\r\n");
    SaveFieldFont(path, "Times Kaz");
    EXPECT_EQ(readWholeFile(path), "Times Kaz");
    EXPECT_EQ(LoadFieldFont(path), "Times Kaz");
    SaveFieldFont(path, "");
    EXPECT_EQ(readWholeFile(path), "");
}

} // namespace
