#include "platform/convert.h"
#include "platform/failure.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct IntCase {
    std::string text;
    std::optional<std::int32_t> value; // nothing: no valid integer
};

class StrToIntTable : public ::testing::TestWithParam<IntCase> {};

TEST_P(StrToIntTable, ConvertsOrNamesTheText)
{
    const auto &c = GetParam();
    if (c.value) {
        EXPECT_EQ(oq::StrToInt(c.text), *c.value);
        return;
    }
    try {
        oq::StrToInt(c.text);
        FAIL() << "converted '" << c.text << "'";
    } catch (const oq::ConvertError &e) {
        EXPECT_EQ(e.message(), "'" + QString::fromLatin1(c.text.data(), static_cast<qsizetype>(c.text.size())) +
                                   "' is not a valid integer value");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, StrToIntTable,
    ::testing::Values(IntCase{"10", 10}, IntCase{" 10", 10}, IntCase{"   -1", -1}, IntCase{"+7", 7},
                      IntCase{"0012", 12}, IntCase{"70000", 70000}, IntCase{"2147483647", 2147483647},
                      IntCase{"-2147483648", INT32_MIN}, IntCase{"10 ", std::nullopt}, IntCase{"", std::nullopt},
                      IntCase{" ", std::nullopt}, IntCase{"-", std::nullopt}, IntCase{"- 5", std::nullopt},
                      IntCase{"1a", std::nullopt}, IntCase{"\t10", std::nullopt}, IntCase{"0x10", std::nullopt},
                      IntCase{"$10", std::nullopt}, IntCase{"2147483648", std::nullopt},
                      IntCase{"-2147483649", std::nullopt}, IntCase{"99999999999999999999", std::nullopt}));

TEST(StrToInt, MessageDecodesTheBankBytes)
{
    try {
        oq::StrToInt("\xBA\xE0");
        FAIL();
    } catch (const oq::ConvertError &e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("'\xD1\x94\xD0\xB0' is not a valid integer value")); // 'єа'
    }
}

TEST(Low16, KeepsTheLowBits)
{
    EXPECT_EQ(oq::Low16(70000), 4464);
    EXPECT_EQ(oq::Low16(-1), 65535);
    EXPECT_EQ(oq::Low16(65536), 0);
    EXPECT_EQ(oq::Low16(INT32_MIN), 0);
    EXPECT_EQ(oq::IntToStr(-42), "-42");
}

struct FloatCase {
    double value;
    std::string text; // with a point; also checked with a comma
};

class FloatToStrTable : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FloatToStrTable, GeneralFormat)
{
    const auto &c = GetParam();
    EXPECT_EQ(oq::FloatToStr(c.value, '.'), c.text);
    std::string comma = c.text;
    for (char &ch : comma)
        if (ch == '.')
            ch = ',';
    EXPECT_EQ(oq::FloatToStr(c.value, ','), comma);
}

INSTANTIATE_TEST_SUITE_P(Table, FloatToStrTable,
                         ::testing::Values(FloatCase{50, "50"}, FloatCase{100, "100"}, FloatCase{0, "0"},
                                           FloatCase{100.0 / 3, "33.3333333333333"},
                                           FloatCase{200.0 / 3, "66.6666666666667"},
                                           FloatCase{100.0 / 12, "8.33333333333333"},
                                           FloatCase{800.0 / 9, "88.8888888888889"}, FloatCase{47.5, "47.5"},
                                           FloatCase{0.1 + 0.2, "0.3"}, FloatCase{-1.5, "-1.5"},
                                           FloatCase{100.0 / 65535, "0.00152590218966964"}, FloatCase{0.0001, "0.0001"},
                                           FloatCase{0.00001, "1E-5"}, FloatCase{123456789012345.0, "123456789012345"},
                                           FloatCase{1e15, "1E15"}, FloatCase{1.5e20, "1.5E20"}));

} // namespace
