// A shell command opens its page through the main frame's page commands; the handler table
// answers FALSE for what it has no handler for.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "qo/services/ShellCmdData.h"
#include "support/TestMainFrameHost.h"
#include "support/UiTest.h"

namespace {

// Records the pages asked for and answers TRUE each time, so a FALSE from Dispatch in the rows
// below cannot stem from a frame that refused.
class CPageFrame : public CTestMainFrameHost {
 public:
  BOOL OpenPageCommand(const std::string& symbol, int nKind) override {
    opened.emplace_back(symbol, nKind);
    return TRUE;
  }
  std::vector<std::pair<std::string, int>> opened;
};

class ShellCmdDataTest : public UiTest {};

TEST_F(ShellCmdDataTest, TickAndKLineRequestsOpenTheirPages) {
  auto* frame = new CPageFrame;
  // The first two numbers select the handler table and the third the action in it: 1, 2 has a
  // table, 1, 3 has none, and action 13 is absent from the table of 1, 2.
  struct Case {
    const char* name;
    CShellCmdData data;
    BOOL result;
    int kind;  // the frame's page command kind; -1: none opened
  } cases[] = {
      {"tick", {1, 2, CShellCmdData::kTick, "2330.TW"}, TRUE, 1},
      {"K-line", {1, 2, CShellCmdData::kKLine, "1101"}, TRUE, 0},
      {"an empty text", {1, 2, CShellCmdData::kTick, ""}, FALSE, -1},
      {"a kind without table", {1, 3, CShellCmdData::kTick, "2330"}, FALSE, -1},
      {"an action without handler", {1, 2, 13, "2330"}, FALSE, -1},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one frame, so without this the second row would find two pages and fail the
    // size check.
    frame->opened.clear();
    EXPECT_EQ(CShellCmdAction::GetInstance().Dispatch(&c.data, frame), c.result);
    if (c.kind < 0) {
      EXPECT_TRUE(frame->opened.empty());
    } else {
      ASSERT_EQ(frame->opened.size(), 1u);
      EXPECT_EQ(frame->opened[0], std::make_pair(c.data.m_strText, c.kind));
    }
  }
  CShellCmdData request{1, 2, CShellCmdData::kTick, "2330"};
  // A missing frame or missing data is answered with FALSE, and no page is opened.
  EXPECT_FALSE(CShellCmdAction::GetInstance().Dispatch(&request, nullptr));
  EXPECT_FALSE(CShellCmdAction::GetInstance().Dispatch(nullptr, frame));
  EXPECT_TRUE(frame->opened.empty());
  delete frame;
}

TEST(ShellCmdUrl, TheTemplatesTextsInOrderWithoutTheCategory) {
  struct Case {
    const char* name;
    const char* templ;
    std::vector<std::string> values;  // the area and the symbol, or the symbol
    bool withoutCategory;
    const char* url;
  } cases[] = {
      {"base information: the category left out",
       "http://info/b?area=%s&id=%s&c=%s", {"TW", "2330.TW"}, true,
       "http://info/b?area=TW&id=2330.TW"},
      {"its escaped form too", "http://info/b?area=%s&amp;c=%s&id=%s", {"TW", "2330.TW"}, true,
       "http://info/b?area=TW&id=2330.TW"},
      {"industry: one value", "http://info/i?id=%s", {"2330.TW"}, false,
       "http://info/i?id=2330.TW"},
      {"a typed text drives no format", "http://info/i?id=%s", {"%s%n%d"}, false,
       "http://info/i?id=%s%n%d"},
      {"escapes of the template stay", "http://info/i?q=%E4%B8&id=%s", {"1101"}, false,
       "http://info/i?q=%E4%B8&id=1101"},
  };
  for (const Case& c : cases) {
    // Braced lists cannot be operands of a conditional expression, so both are named first. With a
    // single value, front and back are the same string and only the shorter list is used.
    const std::initializer_list<std::string> two = {c.values[0], c.values.back()};
    const std::initializer_list<std::string> one = {c.values[0]};
    // The category has to go before the values are filled in: in the second row it stands between
    // area and id, and 2330.TW would otherwise land in c. Values are inserted as they are, so
    // %s%n%d comes out unchanged.
    EXPECT_EQ(FormatShellCmdUrl(c.templ, c.values.size() == 2 ? two : one, c.withoutCategory),
              c.url)
        << c.name;
  }
}

}  // namespace
