#include "events/block_pool.h"

#include "events/event.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Every size, pooled or not, gives a block that holds all its bytes and goes back whole; a block
// given back is taken again for the same size.
TEST(BlockPool, BlocksHoldTheirSizeAndComeBack)
{
    for (const std::size_t size :
         {std::size_t(1), std::size_t(31), std::size_t(32), std::size_t(33), std::size_t(160),
          kLargestPooledBlock, kLargestPooledBlock + 1, std::size_t(4096)}) {
        std::vector<void*> blocks;
        for (int i = 0; i < 3; ++i) {
            void* block = TakeBlock(size);
            ASSERT_NE(block, nullptr) << size;
            std::memset(block, 0xA5, size);
            blocks.push_back(block);
        }
        EXPECT_NE(blocks[0], blocks[1]) << size;
        for (void* block : blocks) {
            GiveBlock(block, size);
        }
        void* again = TakeBlock(size);
        std::memset(again, 0x5A, size);
        GiveBlock(again, size);
    }
    GiveBlock(nullptr, 16);
}

// A decoding thread may hand its events to another that frees them; each keeps what it frees.
TEST(BlockPool, EventsFreedOnAnotherThread)
{
    std::vector<CEvent*> made;
    std::thread maker([&] {
        for (int i = 0; i < 1000; ++i) {
            CEvent* event = new CEvent("13,100,3,1,HEHDT,054.2,T");
            event->SetValueString("a value longer than eight bytes");
            made.push_back(event);
        }
    });
    maker.join();
    for (CEvent* event : made) {
        EXPECT_STREQ(event->GetRawText(), "13,100,3,1,HEHDT,054.2,T");
        delete event;
    }
    std::thread freer([] {
        std::unique_ptr<CEvent> event(new CEvent("x"));
        EXPECT_STREQ(event->GetRawText(), "x");
    });
    freer.join();
}

} // namespace
