#include "web/request_exchange.h"

#include <gtest/gtest.h>

#include "support/test_loop.h"
#include "web/raw_http_server.h"

namespace cadenzo {
namespace {

// The record's exchange run as WebRequest runs it: prepared, transferred on
// the loop, completed.
void RunExchange(RequestRecord& record) {
  const std::optional<TransferWait::Handles> handles = PrepareExchange(record);
  if (!handles) return;
  struct Transfer : TransferWait {
    using TransferWait::TransferWait;
    Response await_resume() { return std::move(Received()); }
  };
  testing::TestLoop loop;
  Response response = loop.Await(Transfer(loop.Transfers(), *handles, false));
  CompleteExchange(record, response);
}

TEST(RequestExchangeTest, NoRequestEmptiesSlotsZeroAndSixOnly) {
  RequestRecord record = {"http:///x", "GET", "proxy:1", "X: 1\r\n", "data", "a=1", "真"};
  RunExchange(record);
  EXPECT_EQ(record, (RequestRecord{"", "GET", "proxy:1", "X: 1\r\n", "data", "a=1", ""}));
}

TEST(RequestExchangeTest, OtherMethodsSendNothing) {
  testing::RawHttpServer server(testing::OkAnswer("ok"));
  RequestRecord record = {server.Url("/"), "PUT", "", "", "", "", "真"};
  RunExchange(record);
  EXPECT_EQ(record, (RequestRecord{"", "", "", "", "", "", "真"}));
  EXPECT_EQ(server.Connections(), 0);
}

TEST(RequestExchangeTest, RecordMadeSevenSlotsLong) {
  testing::RawHttpServer server(testing::OkAnswer("ok"));
  RequestRecord shortRecord = {server.Url("/"), "GET"};
  RunExchange(shortRecord);
  ASSERT_EQ(shortRecord.size(), kRecordSlots);
  EXPECT_EQ(shortRecord[kSlotUrlThenBody], "ok");
  // No "真" in slot 6: redirects are not followed, but the page still comes.
  EXPECT_EQ(shortRecord[kSlotFollowRedirects], "");

  RequestRecord longRecord = {server.Url("/"), "GET", "", "", "", "", "真", "extra", "more"};
  RunExchange(longRecord);
  EXPECT_EQ(longRecord.size(), kRecordSlots);
}

}  // namespace
}  // namespace cadenzo
