/*
 * Checks the shape of a generated GUID text, its mixed letter case, and that two calls differ.
 */
#include "platform/guid_text.h"

#include <gtest/gtest.h>
#include <regex>

TEST(MakeGuidText, ThirtySixCharactersWithTheThirdGroupInSmallLetters)
{
    const std::regex form("[0-9A-F]{8}-[0-9A-F]{4}-[0-9a-f]{4}-[0-9A-F]{4}-[0-9A-F]{12}");
    const std::string a = MakeGuidText();
    EXPECT_TRUE(std::regex_match(a, form)) << a;
    EXPECT_NE(a, MakeGuidText());
}
