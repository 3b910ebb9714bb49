#include "dialogs/control_exchange.h"

#include <QLineEdit>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Every number field reads its whole number the one way: blanks around it and a sign allowed, anything
// else (a fraction, a trailing letter, a number out of range, nothing) refused.
TEST(ControlExchange, FieldIntReadsAWholeNumberOrNothing)
{
    struct Case
    {
        const char* text;
        std::optional<int> number;
    };
    const Case cases[] = {
        {"42", 42},
        {"  -17\t", -17},
        {"+5", 5},
        {"-0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"+", std::nullopt},
        {"+-3", std::nullopt},
        {"1.5", std::nullopt},
        {"12a", std::nullopt},
        {"1 2", std::nullopt},
        {"0x10", std::nullopt},
    };
    QLineEdit edit;
    for (const Case& c : cases) {
        edit.setText(c.text);
        EXPECT_EQ(FieldInt(edit), c.number) << '"' << c.text << '"';
    }
}

} // namespace
