// Work handed to the main thread from other threads (as the ad SDK's callbacks are) runs on the
// main thread at the start of the next frame, in posting order.
#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/host_fixtures.h"

namespace host_test {
namespace {

using Events = std::vector<std::string>;

// Drives a host world by hand and checks when, where and in what order work posted to its main
// thread runs. Each test posts closures through world.main_thread() and calls world.step, and
// nothing posted is expected to run before that call. The closures report through captured locals
// or the shared journal, which are read between steps.
class MainThreadQueue : public HostTest {};

TEST_F(MainThreadQueue, WorkPostedFromAnotherThreadRunsOnTheMainThreadInTheNextFrame) {
  const std::thread::id main_id = std::this_thread::get_id();
  std::thread::id ran_on;
  std::uint64_t ran_in_frame = 0;
  std::thread poster([&world = world, &ran_on, &ran_in_frame] {
    world.main_thread().post([&world, &ran_on, &ran_in_frame] {
      ran_on = std::this_thread::get_id();
      ran_in_frame = world.time().frame;
    });
  });
  // Joining first means the post has finished, so the step below must find it, and the locals can
  // be read here without a race.
  poster.join();
  EXPECT_EQ(ran_in_frame, 0u);  // nothing runs on the posting thread or before a frame
  world.step(kQuarter);
  EXPECT_EQ(ran_on, main_id);
  EXPECT_EQ(ran_in_frame, 1u);
}

TEST_F(MainThreadQueue, WorkRunsFirstInTheFrameBeforeStartsAndFrameSteps) {
  world.create_object("P").add_component<Probe>().frames = true;
  world.main_thread().post([] { journal().push_back("work"); });
  world.step(kQuarter);
  EXPECT_EQ(journal(), (Events{"P.created", "P.shown", "work", "P.start", "P.frame"}));
}

TEST_F(MainThreadQueue, ManyThreadsPostingWhileFramesRunEachItemRunsOnceInItsThreadsOrder) {
  constexpr int kThreads = 4;
  constexpr int kItems = 500;
  const std::thread::id main_id = std::this_thread::get_id();
  std::vector<std::vector<int>> seen(kThreads);  // touched on the main thread only
  bool all_on_main = true;
  std::atomic<int> finished{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kItems; ++i) {
        world.main_thread().post([&, t, i] {
          all_on_main = all_on_main && std::this_thread::get_id() == main_id;
          seen[static_cast<std::size_t>(t)].push_back(i);
        });
      }
      // Counted after the thread's last post, so once this reaches 4 no more work can arrive.
      // Items posted too late for the loop's last step are left for the one extra step below.
      finished.fetch_add(1);
    });
  }
  while (finished.load() < kThreads) world.step(kQuarter);
  for (auto& th : threads) th.join();
  world.step(kQuarter);
  EXPECT_TRUE(world.main_thread().empty());
  EXPECT_TRUE(all_on_main);
  for (int t = 0; t < kThreads; ++t) {
    const auto& got = seen[static_cast<std::size_t>(t)];
    // 500 items holding 0 to 499 in turn rule out a lost, doubled or swapped item within a thread;
    // order between threads is left open.
    ASSERT_EQ(got.size(), static_cast<std::size_t>(kItems)) << "thread " << t;
    for (int i = 0; i < kItems; ++i) ASSERT_EQ(got[static_cast<std::size_t>(i)], i);
  }
}

TEST_F(MainThreadQueue, WorkPostedByWorkRunsInTheFrameAfter) {
  world.main_thread().post([this] {
    journal().push_back("first");
    world.main_thread().post([] { journal().push_back("second"); });
  });
  world.step(kQuarter);
  // The queue must not be drained until empty: work that posts itself again would then never let
  // the frame end.
  EXPECT_EQ(journal(), Events{"first"});
  world.step(kQuarter);
  EXPECT_EQ(journal(), (Events{"first", "second"}));
}

TEST_F(MainThreadQueue, FailingWorkIsLoggedAndTheWorkAfterItStillRuns) {
  world.main_thread().post([] { throw std::runtime_error("callback broke"); });
  world.main_thread().post([] { journal().push_back("after"); });
  world.step(kQuarter);
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_NE(errors()[0].find("callback broke"), std::string::npos);
  EXPECT_EQ(journal(), Events{"after"});
}

}  // namespace
}  // namespace host_test
