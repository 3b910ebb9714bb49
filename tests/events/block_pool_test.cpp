#include "events/block_pool.h"

#include "events/event.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

// Every size, inside a scope or not, gives a block that holds all its bytes and goes back whole; a
// block given back is taken again for the same size.
TEST(BlockPool, BlocksHoldTheirSizeAndComeBack)
{
    for (const bool pooled : {false, true}) {
        std::unique_ptr<BlockPoolScope> scope(pooled ? new BlockPoolScope : nullptr);
        for (const std::size_t size :
             {std::size_t(1), std::size_t(7), std::size_t(8), std::size_t(33), std::size_t(160),
              kLargestPooledBlock, kLargestPooledBlock + 1, std::size_t(70000)}) {
            std::vector<void*> blocks;
            for (int i = 0; i < 3; ++i) {
                void* block = TakeBlock(size);
                ASSERT_NE(block, nullptr) << size;
                EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % kBlockAlignment, 0u) << size;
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
}

struct Filled
{
    unsigned char* bytes;
    std::size_t size;
    unsigned char mark;
};

// Blocks given back in any order, across many chunks, never overlap the ones still out: each keeps
// what was written into it while others come and go.
TEST(BlockPool, LiveBlocksKeepTheirBytesWhileOthersComeAndGo)
{
    const BlockPoolScope pooled;
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> sizes(1, kLargestPooledBlock);
    std::vector<Filled> out;
    auto take = [&](int n) {
        for (int i = 0; i < n; ++i) {
            const std::size_t size = sizes(random);
            const auto mark = static_cast<unsigned char>(random());
            auto* bytes = static_cast<unsigned char*>(TakeBlock(size));
            std::memset(bytes, mark, size);
            out.push_back({bytes, size, mark});
        }
    };
    auto check = [&] {
        for (const Filled& block : out) {
            ASSERT_TRUE(std::all_of(block.bytes, block.bytes + block.size,
                                    [&](unsigned char b) { return b == block.mark; }));
        }
    };
    for (int round = 0; round < 6; ++round) {
        take(2000);
        check();
        std::shuffle(out.begin(), out.end(), random);
        const std::size_t keep = round % 2 == 0 ? out.size() / 3 : 0;
        for (std::size_t i = keep; i < out.size(); ++i) {
            GiveBlock(out[i].bytes, out[i].size);
        }
        out.resize(keep);
        check();
    }
    for (const Filled& block : out) {
        GiveBlock(block.bytes, block.size);
    }
}

// A decoding thread may hand its events to another that frees them, even after it has ended; each
// event keeps its text and value until then.
TEST(BlockPool, EventsOutliveTheThreadThatMadeThem)
{
    std::vector<CEvent*> made;
    std::thread maker([&] {
        const BlockPoolScope pooled;
        for (int i = 0; i < 1000; ++i) {
            CEvent* event = new CEvent("13,100,3,1,HEHDT,054.2,T");
            event->SetValueString("a value longer than eight bytes");
            made.push_back(CEvent::CEventFromParent(event, true));
            made.push_back(event);
        }
    });
    maker.join();
    for (CEvent* event : made) {
        EXPECT_STREQ(event->GetRawText(), "13,100,3,1,HEHDT,054.2,T");
        delete event;
    }
    std::thread freer([] {
        const BlockPoolScope pooled;
        std::unique_ptr<CEvent> event(new CEvent("x"));
        EXPECT_STREQ(event->GetRawText(), "x");
    });
    freer.join();
}

// A thread that only gives blocks back, from more chunks at once than it keeps count of, and then
// ends: every chunk is settled (the leak check at exit sees any that is not), and the blocks still
// out keep their bytes.
TEST(BlockPool, AThreadThatOnlyGivesBackSettlesWhenItEnds)
{
    constexpr int kMakers = 6;
    std::vector<std::vector<CEvent*>> made(kMakers);
    std::vector<std::thread> makers;
    for (int m = 0; m < kMakers; ++m) {
        makers.emplace_back([&made, m] {
            const BlockPoolScope pooled;
            for (int i = 0; i < 3000; ++i) {
                CEvent* event = CEvent::CEventFromLine(std::to_string(m * 10000 + i).c_str());
                event->SetValueString("a value longer than eight bytes");
                made[std::size_t(m)].push_back(event);
            }
        });
    }
    for (std::thread& maker : makers) {
        maker.join();
    }
    std::thread freer([&made] {
        // One event of each maker in turn: each comes from another chunk than the one before.
        for (std::size_t i = 0; i < made[0].size(); ++i) {
            for (int m = 0; m < kMakers; ++m) {
                CEvent* event = made[std::size_t(m)][i];
                EXPECT_EQ(std::string(event->GetRawText()), std::to_string(m * 10000 + int(i)));
                EXPECT_STREQ(static_cast<const char*>(event->GetValue()), "a value longer than eight bytes");
                delete event;
            }
        }
    });
    freer.join();
}

// Events made on one thread are freed on another while the first still makes more: a chunk drains
// from either side, and no block given back meets one still out.
TEST(BlockPool, ThreadsFreeEachOthersEventsWhileTheyAreMade)
{
    constexpr int kEvents = 20000;
    std::mutex guard;
    std::deque<CEvent*> handed;
    bool done = false;
    std::thread maker([&] {
        const BlockPoolScope pooled;
        for (int i = 0; i < kEvents; ++i) {
            CEvent* event = new CEvent(std::to_string(i).c_str());
            event->SetValueString("a value longer than eight bytes");
            // Some die where they were made, as dropped lines do.
            if (i % 3 == 0) {
                delete event;
                continue;
            }
            const std::lock_guard lock(guard);
            handed.push_back(event);
        }
        const std::lock_guard lock(guard);
        done = true;
    });
    // Takes the next handed event; null when there is none yet, and at the end.
    auto next = [&](bool& finished) -> CEvent* {
        const std::lock_guard lock(guard);
        finished = done && handed.empty();
        if (handed.empty()) {
            return nullptr;
        }
        CEvent* event = handed.front();
        handed.pop_front();
        return event;
    };
    int expected = 0;
    for (bool finished = false; !finished;) {
        CEvent* event = next(finished);
        if (event == nullptr) {
            std::this_thread::yield();
            continue;
        }
        if (expected % 3 == 0) {
            ++expected;
        }
        EXPECT_EQ(std::string(event->GetRawText()), std::to_string(expected));
        EXPECT_STREQ(static_cast<const char*>(event->GetValue()), "a value longer than eight bytes");
        ++expected;
        delete event;
    }
    maker.join();
    EXPECT_EQ(expected, kEvents);
}

} // namespace
