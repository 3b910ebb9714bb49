/*
 * Sends events through an event queue of its own and looks at the source address they come out
 * with. The queue is handed neither root nor filter, so the mapped results show that it reaches
 * the current VDB's filter by itself. A second test reads a mapping file through the same filter
 * and checks which source address the VDB keeps from it.
 */
#include "events/event.h"
#include "events/event_queue.h"
#include "events/message_filter.h"
#include "root/vdb.h"
#include "support/file_bytes.h"
#include "support/test_root.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

CSourceAddress Decoded(const CSourceAddress& address)
{
    CEventQueue queue;
    auto* event = new CEvent("raw");
    event->address = address;
    queue.AddTail(event);
    queue.Resolve();
    CEvent* finished = nullptr;
    EXPECT_TRUE(queue.RemoveHead(finished));
    // The removed event belongs to the caller, so it is freed here once its address is copied out.
    const std::unique_ptr<CEvent> owned(finished);
    return finished ? finished->address : CSourceAddress{};
}

TEST(MessageFilterWiring, TheDecodeLoopMapsThroughTheCurrentVdbsFilter)
{
    TestRoot root;
    ASSERT_TRUE(root->Init());
    CMessageFilter* filter = root->GetMessageFilter();
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter, root->GetVdb()->GetMessageFilter());

    EXPECT_EQ(Decoded({1, 2, 3, 7}), (CSourceAddress{1, 2, 3, 7}));
    // The wildcard takes the 3 in third place and each -1 keeps the part it stands for, so {1, 2,
    // 3, 7} becomes {5, 2, 3, 9}. {1, 3, 3, 7} differs in its second part and passes unchanged.
    ASSERT_TRUE(filter->Add({1, 2, CMessageFilter::kAny, 7}, "", {5, -1, -1, 9}, ""));
    EXPECT_EQ(Decoded({1, 2, 3, 7}), (CSourceAddress{5, 2, 3, 9}));
    EXPECT_EQ(Decoded({1, 3, 3, 7}), (CSourceAddress{1, 3, 3, 7}));
    filter->RemoveAll();
    EXPECT_EQ(Decoded({1, 2, 3, 7}), (CSourceAddress{1, 2, 3, 7}));
}

// The source-mapping file's Norcontrol mapping lands in the real VDB that holds the filter.
TEST(MessageFilterWiring, TheVdbKeepsTheSourceANorcontrolMappingNames)
{
    TestRoot root;
    ASSERT_TRUE(root->Init());
    CEventTypeRecord record;
    for (const char* name : {"XDR", "XDR_NORCONTROL", "NMEA"}) {
        // FindByName gives 0 for an unknown type; only then is the type registered, as the mapping
        // and the check below need all three.
        if (root->GetEventTypes()->FindByName(name) == 0) {
            record.name = name;
            root->GetEventTypes()->Register(record, false);
        }
    }
    const std::string path = root.environment.Path("srcmapper.znr");
    WriteFileBytes(path, "MAP = { (3, 1, ANY, \"XDR\") -> (ORIG, ORIG, ORIG, \"XDR_NORCONTROL\") }");
    ASSERT_TRUE(root->GetMessageFilter()->Read(path));
    auto* vdb = dynamic_cast<CVdb*>(root->GetVdb());
    ASSERT_NE(vdb, nullptr);
    ASSERT_TRUE(vdb->HasSourceAddress());
    EXPECT_EQ(vdb->GetSourceAddress(), (CSourceAddress{3, 1, 0, root->GetEventTypes()->FindByName("NMEA")}));
}

} // namespace
