#include "events/event.h"
#include "events/event_queue.h"
#include "events/message_filter.h"
#include "root/vdb.h"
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
    ASSERT_TRUE(filter->Add({1, 2, CMessageFilter::kAny, 7}, "", {5, -1, -1, 9}, ""));
    EXPECT_EQ(Decoded({1, 2, 3, 7}), (CSourceAddress{5, 2, 3, 9}));
    EXPECT_EQ(Decoded({1, 3, 3, 7}), (CSourceAddress{1, 3, 3, 7}));
    filter->RemoveAll();
    EXPECT_EQ(Decoded({1, 2, 3, 7}), (CSourceAddress{1, 2, 3, 7}));
}

} // namespace
