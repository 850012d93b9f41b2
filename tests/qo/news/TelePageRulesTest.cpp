// The tele pages' page codes, the page bytes laid onto the grid, the change list of a notice
// and the scroll bars.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "qo/news/TelePageRules.h"
#include "qo/news/TextGridWnd.h"
#include "support/UiTest.h"

namespace {

// Builds one top-level group, G1, whose two symbols sit one level down in a sub-group, so a lookup
// finds them only by descending into m_children. The nodes are owned by the returned vector.
std::vector<std::unique_ptr<CTeleGroupNode>> Groups() {
  std::vector<std::unique_ptr<CTeleGroupNode>> groups;
  auto group = std::make_unique<CTeleGroupNode>();
  group->m_strGroupId = "G1";
  auto sub = std::make_unique<CTeleGroupNode>();
  sub->m_symbols = {"0005.HK", "0012.HK"};
  group->m_children.push_back(std::move(sub));
  groups.push_back(std::move(group));
  return groups;
}

TEST(TelePageRulesTest, PageCodesAsTyped) {
  const auto groups = Groups();
  struct Case {
    const char* typed;
    BOOL valid;
    const char* code;  // the normalised code, "" when the form is wrong
  };
  // A short number is padded to four digits and given the market suffix, so 5 becomes 0005.HK.
  // Codes typed with fewer than four digits must be in the groups: 123 becomes 0123.HK, which is
  // not, and is refused although its code is filled in. 9999 passes without being in the groups
  // because all four digits were typed.
  const Case cases[] = {
      {"5", TRUE, "0005.HK"},    {"12.hk", TRUE, "0012.HK"}, {"0012.HK", TRUE, "0012.HK"},
      {"9999", TRUE, "9999.HK"}, {"123", FALSE, "0123.HK"},  {"12.SZ", FALSE, ""},
      {"12345", FALSE, ""},      {"1a", FALSE, ""},          {"12.", FALSE, ""},
  };
  for (const Case& c : cases) {
    // A fresh string for each case: a wrong form must leave the code empty, and a value kept from
    // the case before would blur that check.
    std::string code;
    EXPECT_EQ(c.valid, ValidatePageCode(c.typed, kTeleMarketSuffix, groups, &code)) << c.typed;
    EXPECT_EQ(c.code, code) << c.typed;
  }
  // Empty text counts as a page number, so a caller that needs a digit has to test for emptiness
  // itself. The minus sign fails because it is not a digit.
  EXPECT_TRUE(IsPageNumber(""));
  EXPECT_FALSE(IsPageNumber("-1"));
  EXPECT_FALSE(FindGroupSymbol({}, "0005.HK"));
}

TEST(TelePageRulesTest, ChangeListPairsAndGarbledLists) {
  // Pairs are offset,length and are separated by semicolons. fnParseParam runs first and returns
  // the number of pairs, after which fnGetParamPair reads them by an index from 0, so index 2 is
  // refused here.
  CParamParser parser("100,80;0,10");
  ASSERT_EQ(2, parser.fnParseParam());
  int offset = 0, length = 0;
  ASSERT_TRUE(parser.fnGetParamPair(0, &offset, &length));
  EXPECT_EQ(100, offset);
  EXPECT_EQ(80, length);
  ASSERT_TRUE(parser.fnGetParamPair(1, &offset, &length));
  EXPECT_EQ(0, offset);
  EXPECT_FALSE(parser.fnGetParamPair(2, &offset, &length));
  // One bad pair discards the whole list: 1,2;3 gives 0 pairs, not 1. A notice with such a list
  // then reads the whole page instead of applying half of the changes. A negative offset counts as
  // garbled too.
  for (const char* garbled : {"100", "100,x", "-1,5", "1,2;3", "1,2,3"}) {
    CParamParser bad(garbled);
    EXPECT_EQ(0, bad.fnParseParam()) << garbled;
    EXPECT_EQ(0, bad.fnGetLength()) << garbled;
  }
  EXPECT_EQ(0, CParamParser("").fnParseParam());
}

TEST(TelePageRulesTest, ScrollBarsAndSteps) {
  // A grid of 488 x 300 in a smaller client needs both bars.
  TeleScrollBars bars = ComputeTeleScrollBars(400, 200, 488, 300, 16, 16);
  EXPECT_TRUE(bars.bHorz);
  EXPECT_TRUE(bars.bVert);
  // Each bar takes 16 from the other direction's page: 400 - 16 = 384 and 200 - 16 = 184.
  EXPECT_EQ(384, bars.nHorzPage);
  EXPECT_EQ(184, bars.nVertPage);
  // Wide enough but the vertical bar takes the room: a horizontal one too.
  bars = ComputeTeleScrollBars(495, 200, 488, 300, 16, 16);
  // The client is 495 wide and the grid 488, but the 300 high grid needs a vertical bar in 200,
  // which leaves 495 - 16 = 479, less than 488.
  EXPECT_TRUE(bars.bHorz);
  EXPECT_TRUE(bars.bVert);
  bars = ComputeTeleScrollBars(600, 400, 488, 300, 16, 16);
  EXPECT_FALSE(bars.bHorz);
  EXPECT_FALSE(bars.bVert);
  // With no vertical bar the page is the full client width, nothing taken off.
  EXPECT_EQ(600, bars.nHorzPage);

  struct Step {
    UINT code;
    int pos;
    int want;
  };
  // The calls below pass 99 as the highest position, 50 as the page and 42 as the thumb's
  // position. A line step is 6, so 10 goes to 4 or 16. Results are held within 0 and 99: 98 + 6
  // and 60 + 50 both end at 99, and 30 - 50 ends at 0. Thumb codes take 42 whatever the old
  // position, and SB_ENDSCROLL keeps the position as it is.
  const Step steps[] = {
      {SB_LINEUP, 10, 4},    {SB_LINEUP, 6, 0},      {SB_LINEDOWN, 10, 16},
      {SB_LINEDOWN, 98, 99}, {SB_PAGEUP, 30, 0},     {SB_PAGEDOWN, 30, 80},
      {SB_PAGEDOWN, 60, 99}, {SB_THUMBTRACK, 1, 42}, {SB_THUMBPOSITION, 1, 42},
      {SB_TOP, 50, 0},       {SB_BOTTOM, 5, 99},     {SB_ENDSCROLL, 33, 33},
  };
  for (const Step& s : steps)
    EXPECT_EQ(s.want, TeleScrollPosition(s.code, s.pos, 99, 50, 42)) << s.code << " " << s.pos;
}

// The engine's group tables as a test gives them: sub-groups and symbols by group id, and the
// ids whose calls fail.
struct FakeGroups {
  std::map<std::string, std::vector<TeleGroupRecord>> subs;
  std::map<std::string, std::vector<std::string>> symbols;
  // A plain id fails that group's sub-group call and "sym:" plus the id fails its symbol call, so
  // the two can fail independently. The empty id stands for the top level.
  std::set<std::string> failing;
  // Entries read like "sub 7 B": a three-letter kind, a blank, the group type, a blank and the id.
  // Failed calls are logged too.
  std::vector<std::string> calls;
  // The callbacks capture this, so the FakeGroups object must stay alive and in place for as long
  // as the returned source is used.
  TeleGroupSource Source() {
    TeleGroupSource source;
    source.subGroups = [this](int nType, const std::string& id, std::vector<TeleGroupRecord>* out) {
      calls.push_back("sub " + std::to_string(nType) + " " + id);
      // A failing call leaves the output untouched. An id that is not in the table still succeeds,
      // with an empty list, because operator[] creates the entry.
      if (failing.count(id)) return FALSE;
      *out = subs[id];
      return TRUE;
    };
    source.groupSymbols = [this](int nType, const std::string& id, std::vector<std::string>* out) {
      calls.push_back("sym " + std::to_string(nType) + " " + id);
      if (failing.count("sym:" + id)) return FALSE;
      *out = symbols[id];
      return TRUE;
    };
    return source;
  }
};

TeleGroupRecord Record(const char* id, bool hasSub) {
  TeleGroupRecord record{};
  record.nType = 7;
  // The record starts zeroed and at most size - 1 characters are copied, so the id stays
  // terminated even when it is cut.
  std::strncpy(record.szID, id, sizeof record.szID - 1);
  record.bHasSub = hasSub ? 1 : 0;
  return record;
}

std::vector<std::string> TopIds(const std::vector<std::unique_ptr<CTeleGroupNode>>& groups) {
  std::vector<std::string> ids;
  for (const auto& node : groups) ids.push_back(node->m_strGroupId);
  return ids;
}

TEST(TelePageRulesTest, PageGroupsFromTheEngineTables) {
  struct Case {
    const char* name;
    std::set<std::string> failing;
    BOOL result;
    std::vector<std::string> groups;  // the top-level groups kept
    BOOL finds12;                     // 0012.HK, a symbol of B's second sub-group
  };
  // Groups are read in order and one is kept only when all its calls have answered. A failure at B
  // keeps the finished A, drops B even if B1 had already loaded, and C does not appear although
  // its own calls would succeed.
  const Case cases[] = {
      {"every call answers", {}, TRUE, {"A", "B", "C"}, TRUE},
      {"the top level fails", {""}, FALSE, {}, FALSE},
      {"B's sub-groups fail", {"B"}, FALSE, {"A"}, FALSE},
      {"a symbol list of B fails", {"sym:B2"}, FALSE, {"A"}, FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeGroups fake;
    fake.subs[""] = {Record("A", false), Record("B", true), Record("C", false)};
    fake.subs["B"] = {Record("B1", false), Record("B2", false)};
    fake.symbols["B1"] = {"0005.HK"};
    fake.symbols["B2"] = {"0012.HK"};
    fake.symbols["A"] = {"0099.HK"};  // a group without sub-groups holds no symbols of its own
    fake.failing = c.failing;
    // Starts from a filled list that already holds G1 and 0012.HK. The expected ids and the failed
    // lookups prove that the build drops the old groups, even when the very first call fails.
    std::vector<std::unique_ptr<CTeleGroupNode>> groups = Groups();
    EXPECT_EQ(c.result, BuildTeleGroups(fake.Source(), 7, &groups));
    EXPECT_EQ(c.groups, TopIds(groups));
    EXPECT_EQ(c.finds12, FindGroupSymbol(groups, "0012.HK"));
    EXPECT_FALSE(FindGroupSymbol(groups, "0099.HK"));
    // Index 4 is the group type, just after the three-letter kind and its blank.
    for (const std::string& call : fake.calls) EXPECT_EQ("7", call.substr(4, 1)) << call;
  }
  FakeGroups fake;
  fake.subs[""] = {Record("B", true)};
  fake.subs["B"] = {Record("B1", false)};
  fake.symbols["B1"] = {"0005.HK"};
  std::vector<std::unique_ptr<CTeleGroupNode>> groups;
  ASSERT_TRUE(BuildTeleGroups(fake.Source(), 7, &groups));
  ASSERT_EQ(1u, groups[0]->m_children.size());
  EXPECT_EQ("B1", groups[0]->m_children[0]->m_strGroupId);
  std::string code;
  EXPECT_TRUE(ValidatePageCode("5", "HK", groups, &code));
  EXPECT_EQ("0005.HK", code);
  // 12 becomes 0012.HK, which was in the earlier tables but not in this one, so the short form is
  // refused.
  EXPECT_FALSE(ValidatePageCode("12", "HK", groups, &code));
  // The complete call sequence: the top level, whose empty id leaves the trailing blank, then B's
  // sub-groups, then B1's symbols. B is not asked for symbols of its own, and B1 is not asked for
  // sub-groups.
  EXPECT_EQ((std::vector<std::string>{"sub 7 ", "sub 7 B", "sym 7 B1"}), fake.calls);
}

TEST(TelePageRulesTest, GroupChangeNoticesByTheirGroupType) {
  const int16_t seven = 7, three = 3;
  // The group type is read from the int16 at the start of a type 14 notice. Other notices and a
  // null record give -1, which cannot be mistaken for types 7 or 3.
  EXPECT_EQ(7, TeleGroupChangeType(14, &seven));
  EXPECT_EQ(3, TeleGroupChangeType(14, &three));
  EXPECT_EQ(-1, TeleGroupChangeType(13, &seven));
  EXPECT_EQ(-1, TeleGroupChangeType(14, nullptr));
}

class TelePageTextTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(m_parent.CreateTop(0, 0, 600, 400));
    ASSERT_TRUE(m_grid.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &m_parent, 6504));
    // Font and grid size must follow Create, because a grid without a window takes neither.
    m_grid.SetFontFace("Mono");
    // The same 23 x 80 as FakePage, so a page offset maps to row offset / 80 and column offset %
    // 80.
    m_grid.SetGridSize(23, 80);
  }
  // Destroying the parent window destroys the child grid's window with it, while both C++ objects
  // still exist.
  void TearDown() override { m_parent.DestroyWindow(); }
  CRecordingWnd m_parent{"parent"};
  CTextGridWnd m_grid;
};

TEST_F(TelePageTextTest, AChangeRunsOnIntoTheNextRow) {
  // (100, 80) on 80 columns: 60 bytes into row 1 from column 20, 20 into row 2 from column 0.
  const std::string data = std::string(60, 'a') + std::string(20, 'b');
  PutPageText(&m_grid, 100, data.data(), static_cast<int>(data.size()));
  EXPECT_EQ(std::string(20, ' ') + std::string(60, 'a'), m_grid.GetLine(1)->m_strText);
  EXPECT_EQ(std::string(20, 'b') + std::string(60, ' '), m_grid.GetLine(2)->m_strText);
  EXPECT_EQ(std::string(80, ' '), m_grid.GetLine(0)->m_strText);
  // Past the last row nothing is written; no data and no length change nothing.
  PutPageText(&m_grid, 22 * 80 + 70, data.data(), 80);
  // Offset 1830 is row 22, column 70, so only 10 of the 80 bytes have a cell.
  EXPECT_EQ(std::string(70, ' ') + std::string(10, 'a'), m_grid.GetLine(22)->m_strText);
  PutPageText(&m_grid, 0, nullptr, 5);
  PutPageText(&m_grid, 0, data.data(), 0);
  EXPECT_EQ(std::string(80, ' '), m_grid.GetLine(0)->m_strText);
}

// A subscribed page of 23 x 80 bytes: row r is filled with the letter 'A' + r.
class FakePage : public ITelePageSource {
 public:
  BOOL TakeNotice(int nType, const void*) override { return nType == m_nTaken; }
  int ReadField(int nOffset, int nLength, std::string* pData) override {
    // Logged before the range check, so a read that yields nothing is still counted.
    reads.emplace_back(nOffset, nLength);
    if (nOffset < 0 || nOffset >= GetPageSize()) return 0;
    const int n = std::min(nLength, GetPageSize() - nOffset);
    // The letter follows from the offset: byte 100 lies in row 100 / 80 = 1 and reads B.
    for (int i = 0; i < n; ++i) pData->push_back(static_cast<char>('A' + (nOffset + i) / 80));
    return n;
  }
  int GetPageSize() const override { return 23 * 80; }
  int m_nTaken = 5;
  std::vector<std::pair<int, int>> reads;
};

TEST_F(TelePageTextTest, PageNoticesReadTheChangedFieldsOrTheWholePage) {
  FakePage page;
  const char record[32] = {};
  // Not the page's notice: nothing read.
  ApplyTelePageNotice(page, &m_grid, 4, record, "100,80");
  EXPECT_TRUE(page.reads.empty());
  EXPECT_EQ(std::string(80, ' '), m_grid.GetLine(1)->m_strText);
  // One changed field runs from row 1, column 20 into row 2.
  ApplyTelePageNotice(page, &m_grid, 5, record, "100,80");
  // The field is read once, though it spans two rows; the split into rows happens when the bytes
  // are put on the grid.
  EXPECT_EQ((std::vector<std::pair<int, int>>{{100, 80}}), page.reads);
  EXPECT_EQ(std::string(20, ' ') + std::string(60, 'B'), m_grid.GetLine(1)->m_strText);
  EXPECT_EQ(std::string(20, 'C') + std::string(60, ' '), m_grid.GetLine(2)->m_strText);
  EXPECT_EQ(std::string(80, ' '), m_grid.GetLine(0)->m_strText);
  // No change list, or a garbled one: the whole page from offset 0.
  for (const char* list : {"", "100;x"}) {
    SCOPED_TRACE(list);
    // Without the reset, the second list would find the page written by the first and pass even if
    // it wrote nothing.
    m_grid.ResetLines();
    page.reads.clear();
    ApplyTelePageNotice(page, &m_grid, 5, record, list);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{0, 23 * 80}}), page.reads);
    EXPECT_EQ(std::string(80, 'A'), m_grid.GetLine(0)->m_strText);
    EXPECT_EQ(std::string(80, 'A' + 22), m_grid.GetLine(22)->m_strText);
  }
  // A field past the page gives no bytes and leaves the grid alone; no record, no read.
  m_grid.ResetLines();
  page.reads.clear();
  ApplyTelePageNotice(page, &m_grid, 5, record, "5000,10");
  ApplyTelePageNotice(page, &m_grid, 5, nullptr, "0,10");
  // Only the first notice reached the page. Offset 5000 is beyond its 1840 bytes and gave none,
  // while the null record stopped the second notice although its list was valid.
  EXPECT_EQ((std::vector<std::pair<int, int>>{{5000, 10}}), page.reads);
  EXPECT_EQ(std::string(80, ' '), m_grid.GetLine(0)->m_strText);
}

}  // namespace
