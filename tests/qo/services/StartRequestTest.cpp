// A start request opens its page through the main frame's page commands.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "qo/services/StartRequest.h"
#include "support/TestMainFrameHost.h"
#include "support/UiTest.h"

namespace {

class CPageFrame : public CTestMainFrameHost {
 public:
  // Returning TRUE lets a request that reaches the frame succeed, so a FALSE from Dispatch in
  // these tests comes from Dispatch itself.
  BOOL OpenPageCommand(const std::string& symbol, int nKind) override {
    opened.emplace_back(symbol, nKind);
    return TRUE;
  }
  std::vector<std::pair<std::string, int>> opened;
};

class StartRequestTest : public UiTest {};

TEST_F(StartRequestTest, TickAndKLineRequestsOpenTheirPages) {
  auto* frame = new CPageFrame;
  struct Case {
    const char* text;
    BOOL result;
    int kind;  // the frame's page command kind; -1: none opened
  } cases[] = {
      {"x,tick,2330.TW", TRUE, 1},
      {"x,k,1101", TRUE, 0},
      {"x,industry,1101", FALSE, -1},  // its web page is not served
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // One frame serves all the cases, so the pages opened by the previous case must go before the
    // count is checked.
    frame->opened.clear();
    CStartRequest request;
    // The industry request parses as well; it is Dispatch that refuses it, without calling the
    // frame.
    ASSERT_TRUE(CStartRequest::Parse(c.text, request));
    EXPECT_EQ(CStartRequest::Dispatch(request, frame), c.result);
    if (c.kind < 0) {
      EXPECT_TRUE(frame->opened.empty());
    } else {
      ASSERT_EQ(frame->opened.size(), 1u);
      EXPECT_EQ(frame->opened[0].second, c.kind);
    }
  }
  CStartRequest request;
  ASSERT_TRUE(CStartRequest::Parse("x,tick,2330", request));
  // Without a frame the request fails instead of being dispatched.
  EXPECT_FALSE(CStartRequest::Dispatch(request, nullptr));
  // The same request with its flag cleared is refused even though a frame is there.
  request.m_bValid = FALSE;
  EXPECT_FALSE(CStartRequest::Dispatch(request, frame));
  delete frame;
}

}  // namespace
