// The HTML view base as a page sees it: the page's calls, its HTML data subscriptions and the
// engine's change notices.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "qo/news/HtmlViewWnd.h"

namespace {

// The engine's HTML data as a test holds it, with every call written down.
class CFakeHtmlData : public IHtmlDataSource {
 public:
  std::map<std::string, std::string> blocks;  // "i1|i2|i3" -> block
  std::vector<std::string> calls;             // "Get i1|i2|i3", "Add ...", ...

  BOOL Get(const std::string& i1, const std::string& i2, const std::string& i3,
           std::string& out) override {
    calls.push_back("Get " + Key(i1, i2, i3));
    auto it = blocks.find(Key(i1, i2, i3));
    if (it == blocks.end()) return FALSE;
    out = it->second;
    return TRUE;
  }
  void Add(const std::string& i1, const std::string& i2, const std::string& i3) override {
    calls.push_back("Add " + Key(i1, i2, i3));
  }
  void Remove(const std::string& i1, const std::string& i2, const std::string& i3) override {
    calls.push_back("Remove " + Key(i1, i2, i3));
  }
  void Clear(const std::string& i1, const std::string& i2, const std::string& i3) override {
    calls.push_back("Clear " + Key(i1, i2, i3));
  }
  static std::string Key(const std::string& a, const std::string& b, const std::string& c) {
    return a + "|" + b + "|" + c;
  }
};

class CTestHtmlView : public CHtmlViewWnd {
 public:
  using CHtmlViewWnd::OnDataNotice;
};

// A type-39 notice record of three item texts.
std::vector<char> NoticeRecord(const char* i1, const char* i2, const char* i3) {
  using L = CHtmlDataNoticeLayout;
  std::vector<char> record(L::kSize, 0);
  std::strncpy(record.data() + L::kItem1, i1, L::kItem1Len - 1);
  std::strncpy(record.data() + L::kItem2, i2, L::kItem2Len - 1);
  std::strncpy(record.data() + L::kItem3, i3, L::kItem3Len - 1);
  return record;
}

class HtmlViewPageTest : public ::testing::Test {
 protected:
  void SetUp() override { m_view.SetHtmlDataSource(&m_data); }
  BOOL Call(const std::string& name, const std::vector<std::string>& args) {
    m_result = "untouched";
    return m_view.OnExternalCall(name, args, m_result);
  }

  CFakeHtmlData m_data;
  CTestHtmlView m_view;
  std::string m_result;
};

TEST_F(HtmlViewPageTest, AnItemIsSubscribedOnceAndItsBlockReadOnce) {
  m_data.blocks["F|2330|tbl"] = "<td>1</td>";
  EXPECT_TRUE(Call("AddHtmlData", {"F", "2330", "tbl"}));
  EXPECT_TRUE(Call("AddHtmlData", {"F", "2330", "tbl"}));
  EXPECT_TRUE(Call("GetHtmlData", {"F", "2330", "tbl"}));
  EXPECT_EQ(m_result, "<td>1</td>");
  m_data.blocks["F|2330|tbl"] = "<td>2</td>";
  EXPECT_TRUE(Call("GetHtmlData", {"F", "2330", "tbl"}));
  EXPECT_EQ(m_result, "<td>1</td>") << "served from the view until the engine says it changed";
  EXPECT_EQ(m_data.calls, (std::vector<std::string>{"Add F|2330|tbl", "Get F|2330|tbl"}));

  EXPECT_TRUE(Call("RemoveHtmlData", {"F", "2330", "tbl"}));
  EXPECT_EQ(m_view.GetHtmlDataCount(), 0u);
  EXPECT_EQ(m_data.calls.back(), "Remove F|2330|tbl");
  EXPECT_TRUE(Call("GetHtmlData", {"F", "2330", "tbl"}));
  EXPECT_EQ(m_result, "<td>2</td>") << "the cached block went with the subscription";
}

// Only a subscribed item's notice reads the block again; a failed read caches nothing stale.
TEST_F(HtmlViewPageTest, ChangeNoticesReachOnlyTheItemsTheViewHolds) {
  const std::vector<char> foreign = NoticeRecord("F", "2317", "tbl");
  EXPECT_EQ(m_view.OnDataNotice(kHtmlDataNoticeType, foreign.data()), 1);
  EXPECT_TRUE(m_data.calls.empty());

  m_data.blocks["F|2330|tbl"] = "old";
  Call("AddHtmlData", {"F", "2330", "tbl"});
  Call("GetHtmlData", {"F", "2330", "tbl"});
  m_data.blocks["F|2330|tbl"] = "new";
  const std::vector<char> own = NoticeRecord("F", "2330", "tbl");
  EXPECT_EQ(m_view.OnDataNotice(kHtmlDataNoticeType, own.data()), 1);
  Call("GetHtmlData", {"F", "2330", "tbl"});
  EXPECT_EQ(m_result, "new");

  m_data.blocks.erase("F|2330|tbl");
  m_view.OnDataNotice(kHtmlDataNoticeType, own.data());
  Call("GetHtmlData", {"F", "2330", "tbl"});
  EXPECT_EQ(m_result, "");
  // Other notice kinds are not the HTML data's.
  EXPECT_EQ(m_view.OnDataNotice(3, own.data()), 0);
}

// Ending every subscription asks the engine for exactly the subscribed items; a block only read
// has nothing to end. Clearing also clears them at the engine.
TEST_F(HtmlViewPageTest, EndingAllSubscriptionsEndsOnlyTheSubscribedItems) {
  m_data.blocks["R|x|y"] = "read only";
  Call("AddHtmlData", {"A", "1", "t"});
  Call("AddHtmlData", {"B", "2", "t"});
  Call("GetHtmlData", {"R", "x", "y"});
  m_data.calls.clear();
  m_view.RemoveHtmlDataSubscriptions();
  EXPECT_EQ(m_data.calls, (std::vector<std::string>{"Remove A|1|t", "Remove B|2|t"}));
  EXPECT_EQ(m_view.GetHtmlDataCount(), 0u);

  Call("AddHtmlData", {"A", "1", "t"});
  m_data.calls.clear();
  m_view.ClearHtmlDataSubscriptions();
  EXPECT_EQ(m_data.calls, (std::vector<std::string>{"Remove A|1|t", "Clear A|1|t"}));
  m_data.calls.clear();
  m_view.RemoveHtmlDataSubscriptions();
  EXPECT_TRUE(m_data.calls.empty());
}

// The style text goes only to a page that asked for style-sheet support; unknown names give
// nothing, and calls the view does not know (or with too few arguments) are refused.
TEST_F(HtmlViewPageTest, HostValuesAndTheCallTable) {
  std::string out = "as the page left it";
  m_view.GetValue("CSSTYPE", "", out);
  EXPECT_EQ(out, "as the page left it");
  EXPECT_TRUE(Call("SetCssMode", {"0", "1"}));
  EXPECT_EQ(m_result, "1");
  EXPECT_TRUE(m_view.IsCssEnabled());
  EXPECT_TRUE(Call("SetCssMode", {"1", "0"}));
  EXPECT_TRUE(m_view.IsCssEnabled()) << "never switched off again";
  EXPECT_TRUE(Call("GetValue", {"CSSTYPE"}));
  EXPECT_EQ(m_result, m_view.GetStyleText());
  EXPECT_TRUE(Call("GetValue", {"NOSUCHVALUE"}));
  EXPECT_EQ(m_result, "");

  EXPECT_TRUE(Call("SetPageInfo", {"TW", "2330.TW", "m1"}));
  EXPECT_EQ(m_view.GetPageParam(0), "TW");
  EXPECT_EQ(m_view.GetPageParam(1), "2330.TW");
  EXPECT_EQ(m_view.GetPageParam(2), "m1");
  EXPECT_TRUE(Call("GetBrowserSize", {}));
  EXPECT_EQ(m_result, "") << "no browser window";

  EXPECT_FALSE(Call("SetPageInfo", {"TW", "2330.TW"}));
  EXPECT_FALSE(Call("AddHtmlData", {"A", "1"}));
  EXPECT_FALSE(Call("OpenSomething", {"x"}));
  EXPECT_TRUE(m_data.calls.empty());
}

// Without a page the view knows, a navigation does not retarget it.
TEST_F(HtmlViewPageTest, NoRetargetBeforeThePageReportedItsAddress) {
  Call("SetPageInfo", {"TW", "2330.TW", "m1"});
  EXPECT_FALSE(m_view.RetargetDocument("http://h/next.html", TRUE, TRUE));
  EXPECT_EQ(m_view.GetPageParam(1), "2330.TW");
  EXPECT_FALSE(m_view.OnBeforeNavigate("http://h/next.html", 0, ""));
  EXPECT_EQ(m_view.GetViewUrl(), "");
}

}  // namespace
