#include "platform/scan_speculation.h"

#include <gtest/gtest.h>
#include <string>

// An action under a key already given replaces that one in its place; taking later actions over keeps
// that rule, and doing them forgets them.
TEST(DeferredActions, TheLastWordUnderAKeyIsDoneInTheFirstOnesPlace)
{
    std::string done;
    const int table = 0;
    const int names = 0;
    CDeferredActions earlier;
    earlier.Defer(&table, [&] { done += "table 1;"; });
    earlier.Defer(&names, [&] { done += "names 1;"; });
    CDeferredActions later;
    later.Defer(&table, [&] { done += "table 2;"; });
    later.Defer(&table, [&] { done += "table 3;"; });
    earlier.Defer(std::move(later));
    EXPECT_TRUE(later.Empty());
    earlier.Do();
    EXPECT_EQ(done, "table 3;names 1;");
    EXPECT_TRUE(earlier.Empty());
    earlier.Do();
    EXPECT_EQ(done, "table 3;names 1;");
}

// A minute taken while others decode installs its copies at once and hands over what it deferred.
TEST(DeferredActions, CopiesInstallWithoutTheDeferred)
{
    static CCarried<int> carried;
    CScanSpeculation speculation;
    bool deferredDone = false;
    {
        const CScanSpeculation::Scope scope(speculation);
        carried.Write() = 7;
        speculation.Defer(&carried, [&] { deferredDone = true; });
    }
    speculation.InstallCopies();
    EXPECT_EQ(carried.Read(), 7);
    EXPECT_FALSE(deferredDone);
    CDeferredActions deferred = speculation.TakeDeferred();
    speculation.InstallCarried();
    EXPECT_FALSE(deferredDone);
    deferred.Do();
    EXPECT_TRUE(deferredDone);
}
