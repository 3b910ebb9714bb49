#include "events/time_index_table.h"
#include "support/fake_time_ruler.h"
#include "support/file_bytes.h"
#include "support/test_root.h"

#include <gtest/gtest.h>

namespace {

// The root's own time controller carries a read time index to the main window's ruler: every gap as a
// zone, then the whole range with the cursor just before it.
TEST(TimeIndexWiring, AReadTimeIndexReachesTheRulerInOrder)
{
    TestRoot root;
    FakeTimeRuler ruler;
    root.timeController.SetRuler(&ruler);
    const std::string folder = root.environment.Path();
    WriteFileBytes(folder + "/timetable.znr", "TIMES (3) = { (1000,60000,1,0) (60000,120000,2,0) "
                                              "(180000,240000,3,0) }");
    CTimeIndexTable table(root->GetVdb(), root->GetTimeController());
    ASSERT_TRUE(table.Read(folder));
    EXPECT_EQ(ruler.calls, (std::vector<std::string>{"reset", "text:invalid", "errorlook:0",
                                                     "zone:120000..180000", "data:999..240000:0",
                                                     "visible:999..240000:3", "position:999:2", "text:999"}));
    EXPECT_EQ(root->GetTimeController()->GetBegin().Milliseconds(), 1000);
    EXPECT_EQ(root->GetTimeController()->GetEnd().Milliseconds(), 240000);
    root.timeController.SetRuler(nullptr);
}

} // namespace
