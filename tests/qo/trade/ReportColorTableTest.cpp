// The two palettes of the report windows and their rows.

#include <gtest/gtest.h>

#include <memory>

#include "qo/trade/ReportColorTable.h"

namespace {

// Checks CReportColorTable as a lookup from an entry index and a style to a COLORREF, and then as
// an object that is copied, swapped and shared. Style 0 picks the dark palette; the other styles
// tried here, 1, 2 and -5, pick the light one. Rows hold the table through a shared pointer, so a
// style set on the window's table reaches them with no further call.
TEST(ReportColorTableTest, TheStyleChoosesThePalette) {
  CReportColorTable table;
  EXPECT_EQ(table.GetStyle(), CReportColorTable::kStyleLight);
  EXPECT_EQ(table.GetColor(CReportColorTable::kBackground), 0xF2F2F1u);
  EXPECT_EQ(table.GetColor(CReportColorTable::kText), 0x000000u);
  table.SetStyle(CReportColorTable::kStyleDark);
  EXPECT_EQ(table.GetColor(CReportColorTable::kBackground), 0x242424u);
  EXPECT_EQ(table.GetColor(CReportColorTable::kText), 0xFFFFFFu);
  table.SetStyle(2);
  EXPECT_EQ(table.GetColor(CReportColorTable::kBackground), 0xF2F2F1u) << "any other: light";
  table.SetStyle(-5);
  // A COLORREF is laid out as 0x00BBGGRR, so this value is pure red, not blue.
  EXPECT_EQ(table.GetColor(CReportColorTable::kLimitUp), 0x0000FFu);
}

TEST(ReportColorTableTest, EntriesOfTheGroupsOnBothPalettes) {
  struct Case {
    int index;
    COLORREF light, dark;
  } cases[] = {
      // Outside every group, and the group entries that have the default pair.
      {0, 0x000000, 0xFFFFFF},
      {-1, 0x000000, 0xFFFFFF},
      {5, 0x000000, 0xFFFFFF},
      {42, 0x000000, 0xFFFFFF},
      {148, 0x000000, 0xFFFFFF},
      {271, 0x000000, 0xFFFFFF},
      {1000, 0x000000, 0xFFFFFF},
      {205, 0x000000, 0xFFFFFF},
      {257, 0x000000, 0xFFFFFF},
      // One or two of each pair.
      {3, 0x0000FF, 0x0000FF},
      {4, 0x00C000, 0x00C000},
      {8, 0xEFBC3E, 0xFFFE00},
      {131, 0xEFBC3E, 0xFFFE00},
      {144, 0xD59000, 0xFFFF00},
      {9, 0xFF0000, 0xFCA2FF},
      {208, 0x0000FF, 0xFCA2FF},
      {260, 0xFF0000, 0xFFFE00},
      {172, 0xEBEBEB, 0x363636},
      {173, 0xE7D9C3, 0x363636},
      {253, 0x242424, 0xFFFFFF},
      {175, 0xC2C2C2, 0x555555},
      {176, 0xFFFFFF, 0x242424},
      {36, 0x0000FF, 0x0000FF},
      {98, 0x008C00, 0x00C400},
      {267, 0x008C00, 0x00C400},
      {190, 0xFF00FF, 0x1C8EF7},
      {199, 0xD59000, 0xEFBC3E},
      {195, 0xB4B73D, 0xFCA2FF},
      {270, 0xFF6633, 0xFF6633},
      {169, 0xFF6633, 0xFCA2FF},
      {196, 0x008C00, 0x0000FF},
      {197, 0x0000FF, 0x00C400},
      {198, 0x008C00, 0xFCA2FF},
      {258, 0xFF0000, 0xFF0000},
  };
  // One table per palette, so neither result depends on an earlier SetStyle.
  CReportColorTable light, dark;
  dark.SetStyle(CReportColorTable::kStyleDark);
  for (const Case& c : cases) {
    EXPECT_EQ(light.GetColor(c.index), c.light) << c.index;
    EXPECT_EQ(dark.GetColor(c.index), c.dark) << c.index;
  }
  // Runs past both ends of the listed groups, so the two getters must also agree on indexes that
  // fall back to the default pair.
  for (int index = -2; index < 300; ++index) {
    EXPECT_EQ(light.GetColor2(index), light.GetColor(index)) << index;
    EXPECT_EQ(dark.GetColor2(index), dark.GetColor(index)) << index;
  }
}

TEST(ReportColorTableTest, CopiesKeepTheStyleAndHandlesShareOneTable) {
  CReportColorTable dark;
  dark.SetStyle(0);
  CReportColorTable copy(dark);
  EXPECT_EQ(copy.GetStyle(), 0);
  CReportColorTable other;
  other = dark;
  EXPECT_EQ(other.GetStyle(), 0);
  CReportColorTable light;
  // The tables held 1 and 0 before the swap, so both checks below fail if just one side is
  // written.
  light.swap(other);
  EXPECT_EQ(light.GetStyle(), 0);
  EXPECT_EQ(other.GetStyle(), 1);

  // A weak pointer watches the table without adding an owner, which would keep it alive and hide
  // the release.
  std::weak_ptr<CReportColorTable> watch;
  {
    ReportColorTablePtr window = std::make_shared<CReportColorTable>();
    ReportColorTablePtr row1 = window, row2 = window;
    watch = window;
    // Set after the rows took their pointers: they see dark because they share the object, not a
    // copy of it.
    window->SetStyle(0);
    EXPECT_EQ(row1->GetColor(2), 0x242424u);
    EXPECT_EQ(row2->GetColor2(2), 0x242424u);
    // Three owners go one by one; with window and row1 reset, row2 alone keeps the table until the
    // scope ends.
    window.reset();
    row1.reset();
    EXPECT_FALSE(watch.expired()) << "the last row still holds it";
  }
  EXPECT_TRUE(watch.expired());
}

}  // namespace
