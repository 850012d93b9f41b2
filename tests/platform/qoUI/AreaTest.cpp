/*
 * Checks how CArea cuts a rectangle into panes, merges them, drags the bars between them and
 * scales the whole, with plain coordinates and no window. Single, LeftAndTwoRight and Columns
 * build the starting layouts through CArea's own split calls, a test applies one operation, and
 * Rects turns the result into strings to compare. Panes are known by their index, so the order of
 * the rectangles counts as much as their values. The expected numbers rest on the defaults the
 * first test pins: a border of 1, a bar of 2 and a minimum size of 1.
 */
#include "qoUI/Area.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "QOUITestSupport.h"

namespace {

// Only the first m_nCount entries of m_rect are panes. Listing them in index order makes one
// comparison check the count, the geometry and the numbering together.
std::vector<std::string> Rects(const CArea& a) {
  std::vector<std::string> out;
  for (int i = 0; i < a.m_nCount; ++i) out.push_back(Str(a.m_rect[i]));
  return out;
}

// With the default size the border of 1 leaves one pane (1,1,999,599), that is 998 by 598 pixels;
// most expected numbers below start from it.
CArea Single(int cx = 1000, int cy = 600) {
  CArea a;
  a.SetSingle(cx, cy);
  return a;
}

// Left pane 0 beside a right column cut into 1 (upper) and 2 (lower).
CArea LeftAndTwoRight() {
  CArea a = Single();
  // EXPECT rather than ASSERT: a fatal assertion returns without a value, which a helper returning
  // CArea cannot do.
  EXPECT_TRUE(a.Split(0, QO_SPLIT_VERT));
  // The part kept at the old index is the upper one and the lower is appended, so the result is 0
  // (1,1,499,599), 1 (501,1,999,299) and 2 (501,301,999,599).
  EXPECT_TRUE(a.Split(1, QO_SPLIT_HORZ));
  return a;
}

TEST(AreaTest, NewAreaAndSinglePane) {
  CArea a;
  EXPECT_EQ(a.m_nBar, 2);
  EXPECT_EQ(a.m_nBorder, 1);
  EXPECT_EQ(a.m_nMinSize, 1);
  EXPECT_EQ(a.m_nCount, 0);
  // An area without panes does not count as valid, so SetSingle has to come before any use.
  EXPECT_FALSE(a.IsValid());
  a.SetSingle(1000, 1000);
  EXPECT_TRUE(a.IsValid());
  EXPECT_EQ(Rects(a), std::vector<std::string>{"(1,1,999,999)"});
}

TEST(AreaTest, FarApartSidesAreOutsideNotAWidthOverflow) {
  CArea a = Single(INT_MAX, INT_MAX);
  // The width would be INT_MAX - 1 + INT_MAX, more than an int holds, so right - left alone cannot
  // reveal that the pane lies outside.
  a.m_rect[0] = CRect(-INT_MAX, 1, INT_MAX - 1, 5);
  EXPECT_FALSE(a.IsValid());
  a.m_rect[0] = CRect(1, INT_MIN, 5, INT_MAX);
  EXPECT_FALSE(a.IsValid());
  // The largest pane that the border of 1 allows is still accepted, so the guard against overflow
  // must not refuse big areas as such.
  a.m_rect[0] = CRect(1, 1, INT_MAX - 1, INT_MAX - 1);
  EXPECT_TRUE(a.IsValid());
}

// One way of cutting the single pane; rects holds the expected panes in index order.
struct SplitCase {
  int type;
  std::vector<std::string> rects;
};

// Halves share what one bar leaves: (598 - 2) / 2 = 298, so the upper part ends at 299 and the
// lower starts at 301. Thirds give up two bars: (998 - 4) / 3 = 331 with 1 over, and the last pane
// takes the extra pixel, 667 to 999 being 332 wide.
TEST(AreaTest, SplitGeometryTable) {
  const SplitCase cases[] = {
      {QO_SPLIT_HORZ, {"(1,1,999,299)", "(1,301,999,599)"}},
      {QO_SPLIT_VERT, {"(1,1,499,599)", "(501,1,999,599)"}},
      {QO_SPLIT_HORZ3, {"(1,1,999,199)", "(1,201,999,399)", "(1,401,999,599)"}},
      {QO_SPLIT_VERT3, {"(1,1,332,599)", "(334,1,665,599)", "(667,1,999,599)"}},
  };
  for (const SplitCase& c : cases) {
    CArea a = Single();
    // CanSplit has to agree with the Split that follows on the same area.
    ASSERT_TRUE(a.CanSplit(0, c.type)) << c.type;
    ASSERT_TRUE(a.Split(0, c.type)) << c.type;
    EXPECT_EQ(Rects(a), c.rects) << "type " << c.type;
    EXPECT_TRUE(a.IsValid()) << c.type;
  }
}

TEST(AreaTest, SplitAtPlacesTheCutAndKeepsMinimumSizes) {
  CArea a = Single();
  // The minimum applies to each part of a cut, so a position too near either end is refused.
  a.SetMinSize(50);
  EXPECT_FALSE(a.SplitAt(0, QO_SPLIT_HORZ, 40));   // upper part 39 high
  EXPECT_FALSE(a.SplitAt(0, QO_SPLIT_HORZ, 560));  // lower part 37 high
  // The position given is where the first part ends; the second starts a bar later, at 102. This
  // cut also shows that the two refused ones left the pane whole.
  ASSERT_TRUE(a.SplitAt(0, QO_SPLIT_HORZ, 100));
  EXPECT_EQ(Rects(a), (std::vector<std::string>{"(1,1,999,100)", "(1,102,999,599)"}));
  // A three-way cut takes two positions, here within pane 1. The leftmost part keeps index 1 and
  // the other two are appended as 2 and 3.
  ASSERT_TRUE(a.SplitAt(1, QO_SPLIT_VERT3, 300, 600));
  EXPECT_EQ(Rects(a), (std::vector<std::string>{"(1,1,999,100)", "(1,102,300,599)",
                                                "(302,102,600,599)", "(602,102,999,599)"}));
}

// n columns of 98 pixels side by side.
CArea Columns(int n) {
  // Columns start 100 pixels apart, 98 and a bar of 2, so even the 32nd starts at 3101 and fits
  // into a width of 4000.
  CArea a = Single(4000, 1000);
  for (int k = 1; k < n; ++k) {
    const int last = a.m_nCount - 1;
    // The part right of the cut is appended, so the last index is the uncut rest each time. The
    // final column keeps what remains and is wider than 98.
    EXPECT_TRUE(a.SplitAt(last, QO_SPLIT_VERT, a.m_rect[last].left + 98));
  }
  return a;
}

// One split of pane 0, with the minimum size and the number of panes that decide whether it is
// allowed.
struct RefusalCase {
  const char* what;
  int minSize;
  int panes;
  int type;
  bool can;
};

// Two limits are tried from both sides: the size each part must reach, equality being enough, and
// the total of 32 panes. A three-way split adds two panes, so from 30 it just fits while from 31
// it would make 33.
TEST(AreaTest, SplitRefusalsTable) {
  const RefusalCase cases[] = {
      {"halves of 298 reach a minimum of 298", 298, 1, QO_SPLIT_HORZ, true},
      {"halves of 298 miss a minimum of 299", 299, 1, QO_SPLIT_HORZ, false},
      {"thirds of 198 reach a minimum of 198", 198, 1, QO_SPLIT_HORZ3, true},
      {"thirds of 198 miss a minimum of 199", 199, 1, QO_SPLIT_HORZ3, false},
      {"width thirds of 331 miss 332", 332, 1, QO_SPLIT_VERT3, false},
      {"a 31st and 32nd pane fit", 1, 30, QO_SPLIT_VERT3, true},
      {"the 32nd pane fits", 1, 31, QO_SPLIT_VERT, true},
      {"a 33rd pane does not", 1, 31, QO_SPLIT_VERT3, false},
      {"nor from 32", 1, 32, QO_SPLIT_HORZ, false},
  };
  for (const RefusalCase& c : cases) {
    // The rows about sizes are worked out for the 998 by 598 pane of Single; the rows about the
    // count need many panes and a minimum of 1.
    CArea a = c.panes == 1 ? Single() : Columns(c.panes);
    ASSERT_EQ(a.m_nCount, c.panes) << c.what;
    // Set only after the layout is built, so that the minimum under test cannot hinder the
    // building.
    a.SetMinSize(c.minSize);
    EXPECT_EQ(a.CanSplit(0, c.type), c.can ? TRUE : FALSE) << c.what;
    EXPECT_EQ(a.Split(0, c.type), c.can ? TRUE : FALSE) << c.what;
    // The three-way types are the ones numbered 2 and up and add two panes, the others add one. A
    // refused split must leave the count alone.
    EXPECT_EQ(a.m_nCount, c.panes + (c.can ? (c.type >= 2 ? 2 : 1) : 0)) << c.what;
  }
  CArea a = Single();
  EXPECT_FALSE(a.CanSplit(1, QO_SPLIT_HORZ));  // no such pane
  EXPECT_FALSE(a.CanSplit(-1, QO_SPLIT_HORZ));
  EXPECT_FALSE(a.CanSplit(0, 4));  // no such type
}

// One merge on the layout of LeftAndTwoRight. For a refused merge, after holds that layout
// unchanged.
struct MergeCase {
  const char* what;
  bool mergedBy;  // MergedBy (the pane goes) or Merge (the pane takes over)
  int pane;
  int dir;
  bool ok;
  std::vector<std::string> after;
};

// A merge works only if the panes involved form a full rectangle. The left pane, 1 to 599 high,
// can go to the two right panes that together cover its height, but it cannot grow over the upper
// right one alone, which ends at 299.
TEST(AreaTest, MergeByEachDirectionTable) {
  const MergeCase cases[] = {
      // The left pane goes; both right panes grow over it.
      {"left merged by its right neighbours",
       true,
       0,
       QO_MERGE_RIGHT,
       true,
       {"(1,1,999,299)", "(1,301,999,599)"}},
      {"upper right merged by the pane below",
       true,
       1,
       QO_MERGE_BOTTOM,
       true,
       {"(1,1,499,599)", "(501,1,999,599)"}},
      {"lower right merged by the pane above",
       true,
       2,
       QO_MERGE_TOP,
       true,
       {"(1,1,499,599)", "(501,1,999,599)"}},
      {"upper right merged by the left pane: it reaches beyond",
       true,
       1,
       QO_MERGE_LEFT,
       false,
       {"(1,1,499,599)", "(501,1,999,299)", "(501,301,999,599)"}},
      {"no neighbour above",
       true,
       1,
       QO_MERGE_TOP,
       false,
       {"(1,1,499,599)", "(501,1,999,299)", "(501,301,999,599)"}},
      {"no neighbour left of the left pane",
       true,
       0,
       QO_MERGE_LEFT,
       false,
       {"(1,1,499,599)", "(501,1,999,299)", "(501,301,999,599)"}},
      // The pane stays and grows.
      {"left takes over both right panes", false, 0, QO_MERGE_RIGHT, true, {"(1,1,999,599)"}},
      {"upper right takes over the lower",
       false,
       1,
       QO_MERGE_BOTTOM,
       true,
       {"(1,1,499,599)", "(501,1,999,599)"}},
      {"lower right takes over the upper",
       false,
       2,
       QO_MERGE_TOP,
       true,
       {"(1,1,499,599)", "(501,1,999,599)"}},
      {"upper right cannot take over the taller left pane",
       false,
       1,
       QO_MERGE_LEFT,
       false,
       {"(1,1,499,599)", "(501,1,999,299)", "(501,301,999,599)"}},
  };
  for (const MergeCase& c : cases) {
    CArea a = LeftAndTwoRight();
    // The query comes first and on the same area, so it must foretell the result without changing
    // anything.
    const BOOL can = c.mergedBy ? a.CanMergedBy(c.pane, c.dir) : a.CanMerge(c.pane, c.dir);
    EXPECT_EQ(can, c.ok ? TRUE : FALSE) << c.what;
    const BOOL did = c.mergedBy ? a.MergedBy(c.pane, c.dir) : a.Merge(c.pane, c.dir);
    EXPECT_EQ(did, c.ok ? TRUE : FALSE) << c.what;
    EXPECT_EQ(Rects(a), c.after) << c.what;
    EXPECT_TRUE(a.IsValid()) << c.what;
  }
}

TEST(AreaTest, MergeReportsIndicesAndRefusesTheLastPane) {
  CArea a = LeftAndTwoRight();
  std::vector<int> grown;
  // The indices reported are those after the merge: panes 1 and 2 grow, and removing pane 0 moves
  // them to 0 and 1.
  ASSERT_TRUE(a.MergedBy(0, QO_MERGE_RIGHT, &grown));
  EXPECT_EQ(grown, (std::vector<int>{0, 1}));  // the right panes, moved up one index

  CArea b = LeftAndTwoRight();
  std::vector<int> removed;
  int newIndex = -1;
  // Here removed uses the numbering from before the merge, while newIndex is where the surviving
  // pane 2 stands once pane 1 is gone.
  ASSERT_TRUE(b.Merge(2, QO_MERGE_TOP, &removed, &newIndex));
  EXPECT_EQ(removed, std::vector<int>{1});
  EXPECT_EQ(newIndex, 1);

  // A single pane has no neighbour on any side, so no direction may remove it or let it grow.
  CArea one = Single();
  for (int dir = 0; dir < 4; ++dir) {
    EXPECT_FALSE(one.CanMergedBy(0, dir));
    EXPECT_FALSE(one.CanMerge(0, dir));
  }
  // Neighbours that do not end on one line cannot be taken over.
  CArea c = LeftAndTwoRight();
  ASSERT_TRUE(c.SplitAt(2, QO_SPLIT_VERT, 700));  // lower right: (501..700) and (702..999)
  ASSERT_TRUE(c.SplitAt(3, QO_SPLIT_HORZ, 450));  // and the latter cut at 450
  // Panes 2 and 3 both start at 301 and together span 501 to 999, so they can grow up over pane 1.
  // The other way round fails, as pane 2 ends at 599 but pane 3 at 450, and pane 1 would not stay
  // a rectangle.
  EXPECT_TRUE(c.CanMergedBy(1, QO_MERGE_BOTTOM));
  EXPECT_FALSE(c.CanMerge(1, QO_MERGE_BOTTOM));
}

TEST(AreaTest, BarsAreFoundAlongTheirWholeRun) {
  CArea a = LeftAndTwoRight();
  EXPECT_EQ(a.HitTestBar(CPoint(100, 100)), QO_BAR_NONE);  // in a pane
  EXPECT_EQ(a.HitTestBar(CPoint(0, 0)), QO_BAR_NONE);      // in the border
  EXPECT_EQ(a.HitTestBar(CPoint(500, 100)), QO_BAR_VERT);
  EXPECT_EQ(a.HitTestBar(CPoint(700, 300)), QO_BAR_HORZ);
  EXPECT_EQ(a.HitTestBar(CPoint(500, 300)), QO_BAR_VERT);  // where the bars meet

  CArea::BarInfo bar;
  // Right and bottom edges lie outside a pane, so 499, the right edge of pane 0, is already the
  // first pixel of the bar. That edge is also the bar's nPos.
  ASSERT_TRUE(a.FindBar(CPoint(499, 50), QO_BAR_VERT, &bar));
  EXPECT_EQ(bar.nPos, 499);
  EXPECT_EQ(Str(bar.rc), "(499,1,501,599)");
  EXPECT_EQ(bar.before, std::vector<int>{0});
  // Both right panes touch the bar, although the point lies beside the upper one only; a drag has
  // to move them together.
  EXPECT_EQ(bar.after, (std::vector<int>{1, 2}));
  ASSERT_TRUE(a.FindBar(CPoint(800, 299), QO_BAR_HORZ, &bar));
  EXPECT_EQ(Str(bar.rc), "(501,299,999,301)");  // only the right column
}

// A bar moves by the distance between the two points and stops where a pane on either side would
// fall below the minimum. With 100, the right panes end at 999 and may start at 899 at most, so
// the bar stops at 897; the left pane starts at 1 and must reach 101.
TEST(AreaTest, DraggingBarsMovesNeighboursWithinMinimumSizes) {
  struct DragCase {
    const char* what;
    CPoint from, to;
    // Which kind of bar the drag may move: horz for the bar between upper and lower panes, vert
    // for the one between left and right.
    BOOL horz, vert;
    int minSize;
    std::vector<std::string> after;
  };
  const DragCase cases[] = {
      {"vertical bar right by 100",
       {499, 100},
       {599, 100},
       FALSE,
       TRUE,
       1,
       {"(1,1,599,599)", "(601,1,999,299)", "(601,301,999,599)"}},
      {"vertical bar stops at the right panes' minimum",
       {499, 100},
       {990, 100},
       FALSE,
       TRUE,
       100,
       {"(1,1,897,599)", "(899,1,999,299)", "(899,301,999,599)"}},
      {"vertical bar stops at the left pane's minimum",
       {500, 100},
       {0, 100},
       FALSE,
       TRUE,
       100,
       {"(1,1,101,599)", "(103,1,999,299)", "(103,301,999,599)"}},
      {"horizontal bar moves only the right column",
       {700, 299},
       {700, 400},
       TRUE,
       FALSE,
       1,
       {"(1,1,499,599)", "(501,1,999,400)", "(501,402,999,599)"}},
      {"horizontal bar up to the upper pane's minimum",
       {700, 300},
       {700, -50},
       TRUE,
       FALSE,
       50,
       {"(1,1,499,599)", "(501,1,999,51)", "(501,53,999,599)"}},
  };
  for (const DragCase& c : cases) {
    CArea a = LeftAndTwoRight();
    a.SetMinSize(c.minSize);
    std::vector<int> before, after;
    EXPECT_TRUE(a.AdjustTrackingPanes(c.from, c.to, c.horz, c.vert, FALSE, before, after))
        << c.what;
    EXPECT_EQ(Rects(a), c.after) << c.what;
    EXPECT_TRUE(a.IsValid()) << c.what;
  }
  // A test run tells which panes would change and leaves the area alone.
  CArea a = LeftAndTwoRight();
  std::vector<int> before, after;
  EXPECT_TRUE(
      a.AdjustTrackingPanes(CPoint(499, 1), CPoint(300, 1), FALSE, TRUE, TRUE, before, after));
  EXPECT_EQ(before, std::vector<int>{0});
  EXPECT_EQ(after, (std::vector<int>{1, 2}));
  EXPECT_EQ(Rects(a), Rects(LeftAndTwoRight()));
  // No bar at the point, or no room to move: nothing.
  EXPECT_FALSE(
      a.AdjustTrackingPanes(CPoint(100, 100), CPoint(200, 100), FALSE, TRUE, FALSE, before, after));
  // The left and right panes are exactly 498 wide, so with this minimum the bar cannot move either
  // way.
  a.SetMinSize(498);
  EXPECT_FALSE(
      a.AdjustTrackingPanes(CPoint(499, 1), CPoint(300, 1), FALSE, TRUE, FALSE, before, after));
}

TEST(AreaTest, ACrossingBarMovesTheWholeLine) {
  // A 2 x 2 grid: the vertical bar runs through both rows.
  CArea a = Single();
  ASSERT_TRUE(a.Split(0, QO_SPLIT_HORZ));
  ASSERT_TRUE(a.Split(0, QO_SPLIT_VERT));
  ASSERT_TRUE(a.Split(1, QO_SPLIT_VERT));
  std::vector<int> before, after;
  // The point at y 10 lies in the upper row, yet the lower panes must follow, or the bar would
  // break apart at the crossing.
  ASSERT_TRUE(
      a.AdjustTrackingPanes(CPoint(499, 10), CPoint(399, 10), FALSE, TRUE, FALSE, before, after));
  EXPECT_EQ(Rects(a), (std::vector<std::string>{"(1,1,399,299)", "(1,301,399,599)",
                                                "(401,1,999,299)", "(401,301,999,599)"}));
  EXPECT_EQ(before.size() + after.size(), 4u);
}

TEST(AreaTest, ResizeKeepsBarsInProportionAndRefusesTooSmall) {
  CArea a = LeftAndTwoRight();
  // The horizontal bar scales alike: 299 * 300 / 600 is 149.5 and rounds to 150, and the lower
  // pane starts at 152. The outer edges follow the new border, at 499 and 299.
  ASSERT_TRUE(a.Resize(500, 300));
  EXPECT_EQ(a.m_size, CSize(500, 300));
  // 499 * 500 / 1000 rounds to 250; the right panes start a bar later.
  EXPECT_EQ(Rects(a),
            (std::vector<std::string>{"(1,1,250,299)", "(252,1,499,150)", "(252,152,499,299)"}));
  EXPECT_TRUE(a.IsValid());
  CArea b = LeftAndTwoRight();
  b.SetMinSize(20);
  // Width 30 leaves 26 pixels for two columns after borders and bar, less than 2 * 20. The refusal
  // must keep both the panes and the size.
  EXPECT_FALSE(b.Resize(30, 600));
  EXPECT_EQ(Rects(b), Rects(LeftAndTwoRight()));
  EXPECT_EQ(b.m_size, CSize(1000, 600));
}

TEST(AreaTest, ValidityAndSorting) {
  CArea a = LeftAndTwoRight();
  EXPECT_TRUE(a.IsValid());
  CArea overlap = a;
  // Pane 0 now reaches past 501, where the right panes start.
  overlap.m_rect[0].right = 600;
  EXPECT_FALSE(overlap.IsValid());
  CArea outside = a;
  // The border takes the first pixel, so a pane may not start at 0.
  outside.m_rect[0].left = 0;
  EXPECT_FALSE(outside.IsValid());
  CArea tooMany = a;
  // One more than the 32 panes an area may hold.
  tooMany.m_nCount = 33;
  EXPECT_FALSE(tooMany.IsValid());

  // After merging the left pane away, then splitting, sorting gives reading order.
  ASSERT_TRUE(a.MergedBy(0, QO_MERGE_RIGHT));
  ASSERT_TRUE(a.Split(1, QO_SPLIT_VERT));  // lower row: left kept at 1, right appended
  ASSERT_TRUE(a.Split(0, QO_SPLIT_VERT));  // upper row: right appended last
  std::vector<int> order;
  a.SortPanes(&order);
  // Each entry gives the old index of the pane now at that place: the upper right pane was 3 and
  // becomes 1, as the next line finds.
  EXPECT_EQ(order, (std::vector<int>{0, 3, 1, 2}));
  EXPECT_EQ(a.PaneFromPoint(CPoint(800, 100)), 1);
  EXPECT_EQ(a.PaneFromPoint(CPoint(800, 500)), 3);
  // A point on a bar belongs to no pane.
  EXPECT_EQ(a.PaneFromPoint(CPoint(500, 300)), -1);
}

}  // namespace
