// The sector pane's settings: the per-window lists that grow to three entries, the sort column
// that needs a direction, the keys a page must hold, and what is written without pane fonts.

#include "qo/sector/SectorModeData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/AttrElement.h"

namespace {

// These seven keys let a load succeed, and each test splices its optional keys in after them.
// Layout is 1 here while a fresh object holds 2, so a value that was never read would show.
constexpr const char* kRequired =
    "ShowTitle=\"0\" GroupID=\"G10010030\" ShowTable=\"1\" ShowTab=\"0\" Layout=\"1\" Type=\"3\" "
    "SortType=\"2\"";

}  // namespace

TEST(SectorModeData, WindowListsGrowToThreeEntriesAndIgnoreOtherSlots) {
  CSectorModeData data;
  EXPECT_EQ(data.GetActiveSymbolID(0), "");
  // The list starts empty. Writing slot 1 grows it to three entries, so slots 0 and 2 exist
  // afterwards but hold empty strings.
  data.SetActiveSymbolID(1, "IX063.TW");
  EXPECT_EQ(data.GetActiveSymbolID(0), "");
  EXPECT_EQ(data.GetActiveSymbolID(1), "IX063.TW");
  EXPECT_EQ(data.GetActiveSymbolID(2), "");
  data.SetActiveSymbolID(7, "X");  // out of range: resized, nothing stored
  EXPECT_EQ(data.GetActiveSymbolID(7), "");

  data.SetScreenStart(5, 9);
  EXPECT_EQ(data.GetScreenStart(5), 0);
  data.SetScreenStart(2, 9);
  data.SetSortState(0, 2);
  // A negative slot is dropped just like one past the end, which is why the saved SortFieldId
  // below is three zeros.
  data.SetSortFieldId(-1, 4);
  EXPECT_EQ(data.GetScreenStart(2), 9);
  EXPECT_EQ(data.GetSortState(0), 2);
  EXPECT_EQ(data.GetSortFieldId(-1), 0);

  CElement out("<Mode/>", TRUE);
  ASSERT_TRUE(data.SaveAttrs(out.set.get(), 0));
  // Three entries need two commas, so empty first and last slots still keep IX063.TW in the middle
  // position.
  EXPECT_EQ(Attr(out, "ActiveSymbolID"), ",IX063.TW,");
  EXPECT_EQ(Attr(out, "ScreenStart"), "0,0,9");
  EXPECT_EQ(Attr(out, "SortFieldId"), "0,0,0");
  // An empty rate list is still written as a key with an empty value; a key that was not written
  // reads as "<absent>".
  EXPECT_EQ(Attr(out, "SeparateRate"), "");
}

TEST(SectorModeData, SortColumnNeedsADirectionAndFieldsNeedOneShown) {
  CSectorModeData data;
  // With no sort type set, the column is refused and stays at -1. The type has to be set first, as
  // the next lines do.
  data.SetSortColumn(4);
  EXPECT_EQ(data.GetSortColumn(), -1);
  data.SetSortType(1);
  data.SetSortColumn(4);
  EXPECT_EQ(data.GetSortColumn(), 4);

  EXPECT_TRUE(data.HasShownField());
  for (int i = 0; i < CSectorModeData::kFieldCount; ++i) data.SetShowField(i, 0);
  EXPECT_FALSE(data.HasShownField());
  data.SetShowField(8, 1);  // ignored
  EXPECT_FALSE(data.HasShownField());
  EXPECT_EQ(data.GetShowField(8), 0);
}

TEST(SectorModeData, LoadsDefaultsForOptionalKeysAndRoundTripsTheRest) {
  CElement page(std::string("<Mode ") + kRequired +
                " SeparateRate=\"300,600,120,400\" ActiveSymbolID=\"IX063.TW,,\"/>");
  CSectorModeData data;
  ASSERT_TRUE(data.LoadAttrs(page.set.get(), 0));
  EXPECT_EQ(data.GetShowTitle(), 0);
  EXPECT_EQ(data.GetGroupID(), "G10010030");
  EXPECT_EQ(data.GetType(), 3);
  EXPECT_EQ(data.GetSortType(), 2);
  // SortType is 2 on this page, but a direction alone picks no column: without its own key the
  // column stays -1.
  EXPECT_EQ(data.GetSortColumn(), -1);
  EXPECT_EQ(data.GetCycleMode(), 1) << "a page without CycleMode scrolls its grid";
  EXPECT_EQ(data.GetCSTabType(), 1);
  EXPECT_EQ(data.GetShowSuttle(), 1);
  EXPECT_EQ(data.GetShowScrollbar(), 1);
  EXPECT_EQ(data.GetSeparateRate(), (std::vector<unsigned>{300, 600, 120, 400}));
  EXPECT_EQ(data.GetActiveSymbolID(0), "IX063.TW");

  // Written without the pane-settings mark: no font keys; what was read comes back.
  data.SetPaneSettings(FALSE);
  CElement out("<Mode/>", TRUE);
  ASSERT_TRUE(data.SaveAttrs(out.set.get(), 0));
  EXPECT_EQ(Attr(out, "FontSize"), "<absent>");
  EXPECT_EQ(Attr(out, "TextFontFace"), "<absent>");
  // Reading the saved element back also proves that every required key was written, since one
  // missing key would fail this load.
  CSectorModeData back;
  ASSERT_TRUE(back.LoadAttrs(out.set.get(), 0));
  EXPECT_EQ(back.GetSeparateRate(), data.GetSeparateRate());
  EXPECT_EQ(back.GetGroupID(), "G10010030");
  EXPECT_EQ(back.GetSortType(), 2);

  CSectorModeData copy;
  copy.CopyFrom(data);
  EXPECT_EQ(copy.GetSeparateRate(), data.GetSeparateRate());
  EXPECT_EQ(copy.GetActiveSymbolID(0), "IX063.TW");
  copy.CopyFrom(copy);  // onto itself: nothing changes
  EXPECT_EQ(copy.GetType(), 3);
}

TEST(SectorModeData, AMissingRequiredKeyOrAMalformedListFailsTheLoad) {
  CSectorModeData data;
  CElement noSort("<Mode ShowTitle=\"0\" GroupID=\"\" ShowTable=\"1\" ShowTab=\"1\" "
                  "Layout=\"2\" Type=\"2\"/>");
  EXPECT_FALSE(data.LoadAttrs(noSort.set.get(), 0));
  EXPECT_EQ(data.GetType(), 2) << "the values read before the failure stay";
  // All the required keys are present here, so only the "x" in the list can make the load fail.
  CElement badList(std::string("<Mode ") + kRequired + " ScreenStart=\"1,x\"/>");
  EXPECT_FALSE(data.LoadAttrs(badList.set.get(), 0));
}

TEST(SectorModeData, TheUnusedClassNameMakesTheSameSettings) {
  CObject* made = RUNTIME_CLASS(CSectorModeData_Unused)->CreateObject();
  ASSERT_NE(made, nullptr);
  // The downcast gives null unless the created object is a CSectorModeData or derives from it, so
  // this checks the class relation as well as creation.
  auto* data = DYNAMIC_DOWNCAST(CSectorModeData, made);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->GetModeId(), 9);
  delete made;
}
