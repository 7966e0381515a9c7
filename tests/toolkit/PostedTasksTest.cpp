// Tasks posted to the user-interface thread from other threads, on the headless backend: they
// run on the thread that pumps them, in the order posted, only when it pumps; an error in one is
// shown and the others still run; a driver that waits for one sleeps until it comes.
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "toolkit/headless/HeadlessApplication.h"

namespace pawnsmith::ui {
namespace {

TEST(PostedTasks, RunOnThePumpingThreadInTheOrderPostedAndOnlyWhenItPumps) {
  HeadlessApplication app;
  std::vector<std::string> ran;
  std::vector<std::thread::id> on;
  std::thread worker([&] {
    for (const char* name : {"first", "second", "third"})
      app.Post([&, name] {
        ran.emplace_back(name);
        on.push_back(std::this_thread::get_id());
      });
  });
  worker.join();
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(app.RunPosted(), 3);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_EQ(on, std::vector<std::thread::id>(3, std::this_thread::get_id()));
  EXPECT_EQ(app.RunPosted(), 0);
}

TEST(PostedTasks, ADriverWaitingForATaskSleepsUntilItComes) {
  HeadlessApplication app;
  bool ran = false;
  // Nothing posted: the wait gives up when its time is up.
  EXPECT_EQ(app.WaitForPosted(std::chrono::milliseconds(0)), 0);
  // The worker posts whenever it is done; the driver waits for it without racing it.
  std::thread worker([&] { app.Post([&] { ran = true; }); });
  EXPECT_EQ(app.WaitForPosted(), 1);
  worker.join();
  EXPECT_TRUE(ran);
}

TEST(PostedTasks, AnErrorIsShownAndTheTasksAfterItStillRun) {
  HeadlessApplication app;
  int after = 0;
  app.Post([] { throw std::runtime_error("The worker's result could not be shown"); });
  app.Post([&] { ++after; });
  EXPECT_EQ(app.RunPosted(), 2);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(app.Messages(), (std::vector<RecordedMessage>{{"The worker's result could not be shown", MessageKind::Error}}));
}

TEST(PostedTasks, ATaskPostedByATaskRunsAtTheNextPump) {
  HeadlessApplication app;
  int runs = 0;
  app.Post([&] {
    ++runs;
    app.Post([&] { ++runs; });
  });
  EXPECT_EQ(app.RunPosted(), 1);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(app.RunPosted(), 1);
  EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace pawnsmith::ui
