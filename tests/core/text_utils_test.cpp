/*
 * Walks a comma-separated text with NextCommaToken, whose position is both input and output: it
 * starts at -1 and moves to the comma that ended the token. True means a comma followed, so the
 * last token arrives with false.
 */
#include "core/text_utils.h"

#include <gtest/gtest.h>

TEST(UserInterfaceFunctions, NextCommaToken)
{
    const std::string text = " GRAPH , 12,,last one ";
    struct Step
    {
        bool more;
        std::string token;
        int position;
    };
    // The commas stand at 7, 11 and 12. After the last token the position stays at 12, so asking
    // again repeats that token.
    const Step steps[] = {{true, "GRAPH", 7},
                          {true, "12", 11},
                          {true, "", 12},
                          {false, "last one", 12},
                          {false, "last one", 12}};
    int position = -1;
    for (const Step& step : steps) {
        std::string token = "stale";
        EXPECT_EQ(NextCommaToken(text, token, position), step.more) << step.token;
        EXPECT_EQ(token, step.token);
        EXPECT_EQ(position, step.position);
    }
    struct Case
    {
        std::string text;
        int position;
        bool more;
        std::string token;
    };
    // A start at or past the end, such as 5 in "a,b", still overwrites the stale token with an
    // empty one.
    const Case cases[] = {
        {"", -1, false, ""}, {",", -1, true, ""},   {",", 0, false, ""},
        {"a", 0, false, ""}, {"a,b", 5, false, ""}, {"\tx\t,y", -1, true, "x"},
    };
    for (const Case& c : cases) {
        std::string token = "stale";
        int at = c.position;
        EXPECT_EQ(NextCommaToken(c.text, token, at), c.more) << c.text;
        EXPECT_EQ(token, c.token) << c.text;
    }
    EXPECT_TRUE(IsNonEmptyText("x"));
    EXPECT_FALSE(IsNonEmptyText(""));
    EXPECT_FALSE(IsNonEmptyText(nullptr));
}
