// The console program's loop: calls posted from other threads, a stop from
// another thread, and transfers, with nothing but poll() between them.
#include "get/poll_loop.h"

#include <gtest/gtest.h>

#include <thread>

#include "app/task.h"
#include "site/site_server.h"
#include "web/fetchers.h"

namespace cadenzo {
namespace {

TEST(PollLoopTest, RunsCallsPostedFromAnotherThreadOnItsOwn) {
  PollLoop loop;
  const std::thread::id loopThread = std::this_thread::get_id();
  std::thread::id ranOn;
  bool ran = false;
  // The call is posted from another thread; RunUntil must wake for it and run it on the thread
  // that called RunUntil, so ran and ranOn are only touched there.
  std::jthread poster([&loop, &ranOn, &ran] {
    loop.Post([&ranOn, &ran] {
      ranOn = std::this_thread::get_id();
      ran = true;
    });
  });
  EXPECT_TRUE(loop.RunUntil([&ran] { return ran; }));
  EXPECT_EQ(ranOn, loopThread);
}

TEST(PollLoopTest, StopsWhenAnotherThreadSaysSo) {
  PollLoop loop;
  std::jthread stopper([&loop] { loop.Stop(); });
  // A Stop from another thread ends RunUntil with false although its condition never holds, and
  // Stopped then reports it.
  EXPECT_FALSE(loop.RunUntil([] { return false; }));
  EXPECT_TRUE(loop.Stopped());
}

// Each co_await finishes before the next fetch starts, so pages come back in the order a, b, c.
Task<> FetchAll(TransferDriver& transfers, std::string root, std::vector<Bytes>& pages) {
  for (const char* path : {"/a", "/b", "/c"})
    pages.push_back(co_await FetchPage(transfers, root + path));
}

TEST(PollLoopTest, DrivesTransfersOneAfterAnother) {
  site::SiteServer server;
  // Each one-character path is answered with "page " and that character.
  server.Http().Get(R"(/(\w))", [](const httplib::Request& request, httplib::Response& response) {
    response.set_content("page " + request.matches[1].str(), "text/plain");
  });
  ASSERT_GT(server.Start(), 0);
  PollLoop loop;
  std::vector<Bytes> pages;
  bool ended = false;
  auto run = [&]() -> Task<> {
    co_await FetchAll(loop.Transfers(), server.Root(), pages);
    ended = true;
  };
  // The task is started by hand and must outlive RunUntil, which drives its transfers until ended
  // is set.
  const Task<> task = run();
  task.Start();
  EXPECT_TRUE(loop.RunUntil([&ended] { return ended; }));
  EXPECT_EQ(pages, (std::vector<Bytes>{"page a", "page b", "page c"}));
}

}  // namespace
}  // namespace cadenzo
