#include "platform/worker_pool.h"

#include <atomic>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace {

constexpr std::size_t kItems = 64;

// The items' runs, and a gate that holds items until the caller lets them go.
class Items
{
public:
    void Hold()
    {
        if (m_released.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
            ++m_stuck;
        }
    }
    void Release() { m_release.set_value(); }
    void Ran(std::size_t item) { ++m_runs[item]; }
    int Runs(std::size_t item) const { return m_runs[item]; }
    void ExpectEachRanOnce() const
    {
        EXPECT_EQ(m_stuck, 0);
        for (std::size_t item = 0; item < kItems; ++item) {
            EXPECT_EQ(m_runs[item], 1) << item;
        }
    }

private:
    std::promise<void> m_release;
    std::shared_future<void> m_released = m_release.get_future().share();
    std::vector<std::atomic<int>> m_runs = std::vector<std::atomic<int>>(kItems);
    std::atomic<int> m_stuck = 0;
};

} // namespace

// The items wait for the caller, who lets them go only once Start has returned: Start does not wait for
// them, and Wait returns when each has run exactly once.
TEST(WorkerPool, StartReturnsBeforeTheItemsAndWaitAfterAllOfThem)
{
    CWorkerPool pool(3);
    Items items;
    pool.Start(kItems, [&](std::size_t item, int thread) {
        EXPECT_GE(thread, 0);
        EXPECT_LT(thread, 3);
        items.Hold();
        items.Ran(item);
    });
    items.Release();
    pool.Wait({});
    items.ExpectEachRanOnce();
}

// What an item throws comes out of Wait; the pool then runs the next batch whole.
TEST(WorkerPool, AFailureComesOutOfWaitAndThePoolGoesOn)
{
    CWorkerPool pool(2);
    pool.Start(kItems, [](std::size_t item, int) {
        if (item == 7) {
            throw std::runtime_error("item 7");
        }
    });
    EXPECT_THROW(pool.Wait({}), std::runtime_error);
    std::atomic<std::size_t> done = 0;
    pool.Run(kItems, [&](std::size_t, int) { ++done; }, {});
    EXPECT_EQ(done, kItems);
}

// Items handed out later go to the same work, in order; an item can be waited for while one handed
// out before it is still stuck, and Wait then returns once that one is done too.
TEST(WorkerPool, ExtendedItemsRunAndEachCanBeWaitedForAlone)
{
    CWorkerPool pool(2);
    Items items;
    pool.Start(0, [&](std::size_t item, int) {
        if (item == 1) {
            items.Hold();
        }
        items.Ran(item);
    });
    pool.Extend(2);
    pool.WaitFor(0, {});
    EXPECT_EQ(items.Runs(0), 1);
    pool.Extend(kItems);
    pool.WaitFor(kItems - 1, {});
    EXPECT_EQ(items.Runs(1), 0);
    items.Release();
    pool.Wait({});
    items.ExpectEachRanOnce();
}

// What the waited-for item throws comes out of WaitFor.
TEST(WorkerPool, AFailureComesOutOfWaitFor)
{
    CWorkerPool pool(2);
    pool.Start(1, [](std::size_t, int) { throw std::runtime_error("item 0"); });
    EXPECT_THROW(pool.WaitFor(0, {}), std::runtime_error);
}
