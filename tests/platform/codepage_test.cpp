/*
 * Checks that bytes of code page 1252 become a QString and return unchanged.
 */
#include "platform/codepage.h"

#include <gtest/gtest.h>

TEST(Codepage, DegreeSignAndEuroMapBothWays)
{
    const std::string bytes = "12\xB0 \x80 \x9F";
    const QString text = FromCp1252(bytes);
    EXPECT_EQ(text, QString::fromUtf8("12° € Ÿ"));
    EXPECT_EQ(ToCp1252(text), bytes);
}

TEST(Codepage, EveryByteSurvivesARoundTrip)
{
    std::string all;
    // Includes 81, 8D, 8F, 90 and 9D (hex), which code page 1252 leaves unassigned.
    for (int c = 1; c < 256; ++c) {
        all.push_back(char(c));
    }
    EXPECT_EQ(ToCp1252(FromCp1252(all)), all);
}
