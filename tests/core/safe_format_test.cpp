/*
 * Checks that a printf-style format is used only when it holds exactly one conversion that fits
 * the kind of its argument. CheckFormat gives back the format to use, without l or ll before a
 * number's conversion, or no value; the Format functions then turn to a fallback form. A table
 * covers the checking, and direct calls cover the fallback and the decimal point under another
 * locale.
 */
#include "core/safe_format.h"

#include <clocale>
#include <gtest/gtest.h>
#include <ostream>

namespace {

struct CheckCase
{
    const char* format;
    FormatArg kind;
    const char* accepted; // null: refused
    friend std::ostream& operator<<(std::ostream& os, const CheckCase& c)
    {
        return os << '"' << c.format << '"';
    }
};

class SafeFormatCheck : public testing::TestWithParam<CheckCase>
{
};

TEST_P(SafeFormatCheck, AcceptsExactlyOneFittingConversion)
{
    const CheckCase c = GetParam();
    const std::optional<std::string> checked = CheckFormat(c.format, c.kind);
    if (c.accepted == nullptr) {
        // The message is evaluated only when the check fails, and then the optional does hold a
        // value to print.
        EXPECT_FALSE(checked.has_value()) << *checked;
    } else {
        ASSERT_TRUE(checked.has_value());
        EXPECT_EQ(*checked, c.accepted);
    }
}

// A literal %% does not count as a conversion, and a star is refused because it would take a
// second argument. Width and precision pass at 999 and are refused at 1000 and 9999.
INSTANTIATE_TEST_SUITE_P(
    Formats, SafeFormatCheck,
    testing::Values(
        CheckCase{"%d", FormatArg::Integer, "%d"}, CheckCase{"%-+08x kn", FormatArg::Integer, "%-+08x kn"},
        CheckCase{"%ld", FormatArg::Integer, "%d"}, CheckCase{"100%% %u", FormatArg::Integer, "100%% %u"},
        CheckCase{"%8.3f", FormatArg::Real, "%8.3f"}, CheckCase{"%lf", FormatArg::Real, "%f"},
        CheckCase{"% #.2e%%", FormatArg::Real, "% #.2e%%"}, CheckCase{"%.10s", FormatArg::Text, "%.10s"},
        CheckCase{"%c", FormatArg::Char, "%c"}, CheckCase{"%s", FormatArg::Integer, nullptr},
        CheckCase{"%n", FormatArg::Integer, nullptr}, CheckCase{"%d %d", FormatArg::Integer, nullptr},
        CheckCase{"plain", FormatArg::Real, nullptr}, CheckCase{"%d", FormatArg::Real, nullptr},
        CheckCase{"%f", FormatArg::Integer, nullptr}, CheckCase{"%*d", FormatArg::Integer, nullptr},
        CheckCase{"%.*f", FormatArg::Real, nullptr}, CheckCase{"%1$d", FormatArg::Integer, nullptr},
        CheckCase{"%Lf", FormatArg::Real, nullptr}, CheckCase{"%lld", FormatArg::Integer, "%d"},
        CheckCase{"%ls", FormatArg::Text, nullptr}, CheckCase{"%1000d", FormatArg::Integer, nullptr},
        CheckCase{"%.9999f", FormatArg::Real, nullptr}, CheckCase{"%999.999f", FormatArg::Real, "%999.999f"},
        CheckCase{"%", FormatArg::Integer, nullptr}, CheckCase{"%5", FormatArg::Integer, nullptr},
        CheckCase{"%'d", FormatArg::Integer, nullptr}, CheckCase{"", FormatArg::Text, nullptr}));

TEST(SafeFormat, UnfitFormatsFallBack)
{
    EXPECT_EQ(FormatInteger("%s", 42), "42");
    EXPECT_EQ(FormatInteger("[%5d]", 42), "[   42]");
    EXPECT_EQ(FormatReal("%d", 2.5), "2.500000");
    // 2.25 is exact in binary, so this is a true tie, which goes to the even digit: 2.2.
    EXPECT_EQ(FormatReal("%.1f", 2.25, "%.3f"), "2.2");
    EXPECT_EQ(FormatReal("%n", 2.25, "%.3f"), "2.250");
    EXPECT_EQ(FormatString("<%s>", nullptr), "<>");
    EXPECT_EQ(FormatString("%d", "text"), "text");
}

TEST(SafeFormat, NumbersIgnoreTheProgramsLocale)
{
    const char* chosen = nullptr;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "da_DK.UTF-8", "sv_SE.UTF-8", "fr_FR.UTF-8"}) {
        if (std::setlocale(LC_NUMERIC, name) != nullptr) {
            chosen = name;
            break;
        }
    }
    if (chosen == nullptr) {
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    const std::string text = FormatReal("%.2f", 12.5);
    // The numeric locale belongs to the whole process, so it is set back before later tests run.
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(text, "12.50");
}

} // namespace
