#include "platform/paths.h"

#include <gtest/gtest.h>

namespace {

TEST(Paths, DataPathJoinsTheFolderAndTheRelativeName)
{
    EXPECT_EQ(oq::DataPath("/opt/oqulyq", "\\test\\data.dat"), "/opt/oqulyq/test/data.dat");
    EXPECT_EQ(oq::DataPath("/opt/my\\odd", "\\test\\data.dat"), "/opt/my\\odd/test/data.dat");
    EXPECT_EQ(oq::LocalPath("font\\FKARIL0.TTF"), "font/FKARIL0.TTF");
}

struct DirCase {
    std::string program;
    std::string dir;
};

class ExtractDir : public ::testing::TestWithParam<DirCase> {};

TEST_P(ExtractDir, Cuts)
{
    EXPECT_EQ(oq::ExtractFileDir(GetParam().program), GetParam().dir);
}

INSTANTIATE_TEST_SUITE_P(Table, ExtractDir,
                         ::testing::Values(DirCase{"/opt/oqulyq/oqulyq", "/opt/oqulyq"}, DirCase{"/oqulyq", "/"},
                                           DirCase{"oqulyq", ""},
                                           DirCase{"/" + std::string(300, 'a') + "/x", "/" + std::string(254, 'a')}));

} // namespace
