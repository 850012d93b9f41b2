// The simulated tele pages: their groups, their text and the ranges their revisions rewrite.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MVSim/SimTelePages.h"
#include "SimTestSupport.h"

using namespace mvsim;

namespace {

// The tests follow the tele pages from the group tree to the symbols listed, then to the text of a
// page and the range a revision changes. Group ids come from TeleSubGroups and are passed on to
// TeleGroupPages, whose symbols Ids turns into plain ids for comparison in order. A page's text
// depends on seed, symbol and revision, and TelePageChange must name exactly the part in which two
// successive revisions differ.
std::vector<std::string> Ids(const std::vector<const SimSymbol*>& list) {
  std::vector<std::string> out;
  for (const SimSymbol* s : list) out.push_back(s->id);
  return out;
}

}  // namespace

TEST(SimTelePages, GroupsListTheHongKongPagesUnderTheirSubGroups) {
  CSimMarket market(Seeded(3));
  const std::vector<TeleGroup> top = TeleSubGroups("");
  // Asserted because the elements are indexed below.
  ASSERT_EQ(2u, top.size());
  EXPECT_TRUE(top[0].hasSubGroups);
  EXPECT_FALSE(top[1].hasSubGroups);
  const std::vector<TeleGroup> subs = TeleSubGroups(top[0].id);
  ASSERT_EQ(2u, subs.size());
  // The tree ends at the second level: a sub-group has no groups of its own, and an unknown id
  // gives an empty list too.
  EXPECT_TRUE(TeleSubGroups(subs[0].id).empty());
  EXPECT_TRUE(TeleSubGroups("nope").empty());
  EXPECT_EQ((std::vector<std::string>{"0700.HK", "0005.HK", "0941.HK"}),
            Ids(TeleGroupPages(market.Master(), subs[0].id)));
  EXPECT_EQ((std::vector<std::string>{"2800.HK"}), Ids(TeleGroupPages(market.Master(), subs[1].id)));
  // A group without sub-groups and an unknown one list no page.
  EXPECT_TRUE(TeleGroupPages(market.Master(), top[1].id).empty());
  EXPECT_TRUE(TeleGroupPages(market.Master(), "TP99").empty());
  // Only Hong Kong stocks have pages: not the index, not a Taiwan stock.
  EXPECT_FALSE(HasTelePage(*market.Master().Find("HSI.HK")));
  EXPECT_FALSE(HasTelePage(*market.Master().Find("2330.TW")));
}

TEST(SimTelePages, APageIsFixedBySeedSymbolAndRevision) {
  CSimMarket market(Seeded(3));
  const SimSymbol& tencent = *market.Master().Find("0700.HK");
  const SimSymbol& mobile = *market.Master().Find("0941.HK");
  const std::string page = TelePageText(3, tencent, 0);
  // 23 rows of 80 columns make 1840 characters without line breaks, so a row starts at its number
  // times kTelePageColumns.
  ASSERT_EQ(static_cast<size_t>(kTelePageSize), page.size());
  EXPECT_EQ(0u, page.find(" 0700.HK"));
  EXPECT_NE(std::string::npos, page.find("TELE PAGE 0700"));
  // The search starts at offset 1760, the start of row 22, the last one when counting from 0.
  EXPECT_NE(std::string::npos, page.find("END OF PAGE 0700.HK", 22 * kTelePageColumns));
  EXPECT_EQ(page, TelePageText(3, tencent, 0));
  EXPECT_NE(page, TelePageText(4, tencent, 0));
  EXPECT_NE(page.substr(3 * kTelePageColumns),
            TelePageText(3, mobile, 0).substr(3 * kTelePageColumns));
  EXPECT_EQ("PAGE=1;COLS=80;ROWS=23;SIZE=1840;TEXT=1", TelePageAttr());
}

TEST(SimTelePages, EachRevisionRewritesOnlyTheLineItNames) {
  CSimMarket market(Seeded(5));
  const SimSymbol& s = *market.Master().Find("0005.HK");
  // The table's 18 lines are rewritten in turn from row 3; the 19th revision comes back to row 3.
  const struct {
    int revision;
    int row;
  } cases[] = {{1, 3}, {2, 4}, {18, 20}, {19, 3}, {40, 6}};
  // The row is 3 + (revision - 1) % 18: revision 18 gives 3 + 17 = 20, 19 wraps to 3, and 40 gives
  // 3 + 39 % 18 = 6.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.revision);
    const auto [offset, length] = TelePageChange(c.revision);
    EXPECT_EQ(c.row * kTelePageColumns, offset);
    EXPECT_EQ(kTelePageColumns, length);
    const std::string before = TelePageText(5, s, c.revision - 1);
    const std::string after = TelePageText(5, s, c.revision);
    // The three slices cover the whole page: the named line must change, and the text before and
    // after it must stay the same.
    EXPECT_NE(before.substr(offset, length), after.substr(offset, length));
    EXPECT_EQ(before.substr(0, offset), after.substr(0, offset));
    EXPECT_EQ(before.substr(offset + length), after.substr(offset + length));
  }
  // A negative time counts as revision 0 and gives no negative number.
  EXPECT_EQ(0, TelePageRevision(-5));
  EXPECT_EQ(TelePageRevision(9 * 3600) + 1, TelePageRevision(9 * 3600 + kTelePageSeconds));
}
