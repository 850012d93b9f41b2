// The alert list boxes as they draw: category colours, the highlight, the check list box's text
// place, fill and focus rectangle, the entries' heights, and the order of a sorted box.

#include "qo/mode/AlertListBox.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/UiTest.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/ListCtrl.h"
#include "win/Snapshot.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr COLORREF kRed = 0x0000FF, kGreen = 0x2F7B17, kGrey = 0x808080;

AlertDefRecord Def(const char* name, int category) {
  AlertDefRecord r{};
  r.nMarket = 1;
  std::strncpy(r.szName, name, sizeof r.szName - 1);
  r.nCategory = static_cast<int16_t>(category);
  return r;
}

// One character per pixel of a part of a picture: '.' the window colour, 'R' red, 'x' anything
// else.
std::string Picture(const win::CSurface& s, const CRect& rc) {
  std::string out;
  for (int y = rc.top; y < rc.bottom; ++y) {
    for (int x = rc.left; x < rc.right; ++x) {
      const COLORREF c = s.GetPixel(x, y);
      out += c == GetSysColor(COLOR_WINDOW) ? '.' : c == kRed ? 'R' : 'x';
    }
    out += '\n';
  }
  return out;
}

class AlertListBoxTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(parent.CreateTop(10, 10, 300, 300));
    // Glyphs of the test font: 3 x 6 boxes in cells of 4 x 8.
    ASSERT_TRUE(font.CreateFont(-8, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0,
                                0, 0, "Test"));
  }
  CRecordingWnd parent{"page"};
  CFont font;
  const AlertDefRecord red = Def("A", 0), green = Def("B", 1), other = Def("C", 5);
};

TEST_F(AlertListBoxTest, DefinitionsAreTwiceTheirTextHighInTheirCategorysColour) {
  CAlertListBox box;
  ASSERT_TRUE(box.Create(kChild | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | LBS_NOTIFY,
                         CRect(0, 0, 24, 120), &parent, 1240));
  box.SetFont(&font);
  box.AddAlert("A", &red);
  box.AddAlert("B", &green);
  box.AddAlert("CC", &other);
  // The height of each text as the window's own DC measures it, twice.
  int tops[4] = {0};
  for (int i = 0; i < 3; ++i) {
    std::string text;
    box.GetText(i, text);
    CClientDC dc(&box);
    EXPECT_EQ(box.GetItemHeight(i), 2 * dc.GetTextExtent(text).cy);
    tops[i + 1] = tops[i] + box.GetItemHeight(i);
  }
  // A glyph pixel of entry i: its text is one line, centred in the entry.
  const auto glyph = [&](const win::CSurface& s, int i) {
    return s.GetPixel(1, tops[i] + (tops[i + 1] - tops[i] - 8) / 2 + 2);
  };
  win::CSurface look = win::SnapshotWindow(&box);
  EXPECT_EQ(glyph(look, 0), kRed);
  EXPECT_EQ(glyph(look, 1), kGreen);
  EXPECT_EQ(glyph(look, 2), GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_EQ(look.GetPixel(1, tops[0]), GetSysColor(COLOR_WINDOW)) << "above the text";
  EXPECT_EQ(look.GetPixel(12, tops[2] + 1), GetSysColor(COLOR_WINDOW)) << "after the text";

  // Selected: the highlight colours, whatever the category.
  box.SetCurSel(0);
  look = win::SnapshotWindow(&box);
  EXPECT_EQ(glyph(look, 0), GetSysColor(COLOR_HIGHLIGHTTEXT));
  EXPECT_EQ(look.GetPixel(12, tops[0] + 1), GetSysColor(COLOR_HIGHLIGHT));
  // Disabled: the other categories go grey; red and green stay.
  box.EnableWindow(FALSE);
  look = win::SnapshotWindow(&box);
  EXPECT_EQ(glyph(look, 1), kGreen);
  EXPECT_EQ(glyph(look, 2), kGrey);
}

TEST_F(AlertListBoxTest, ASortedBoxWithoutStringsPutsGreaterTextsFirst) {
  // Its data are the texts themselves; hidden, so nothing reads them as records.
  static const char kB[] = "b", kA[] = "a", kC[] = "c";
  CAlertListBox box;
  ASSERT_TRUE(
      box.Create(WS_CHILD | LBS_OWNERDRAWFIXED | LBS_SORT, CRect(0, 0, 40, 40), &parent, 1240));
  for (const char* s : {kB, kA, kC}) box.AddString(s);
  ASSERT_EQ(box.GetCount(), 3);
  EXPECT_EQ(box.GetItemData(0), reinterpret_cast<DWORD_PTR>(kC));
  EXPECT_EQ(box.GetItemData(1), reinterpret_cast<DWORD_PTR>(kB));
  EXPECT_EQ(box.GetItemData(2), reinterpret_cast<DWORD_PTR>(kA));
  COMPAREITEMSTRUCT same{ODT_LISTBOX,
                         1240,
                         box.m_hWnd,
                         0,
                         reinterpret_cast<ULONG_PTR>(kA),
                         1,
                         reinterpret_cast<ULONG_PTR>(kA),
                         0};
  EXPECT_EQ(box.CompareItem(&same), 0);
}

TEST_F(AlertListBoxTest, CheckedAlertsAreDrawnOpaqueTwoInAndThreeDownWithTheFocusRectangle) {
  CAlertCheckListBox box;
  ASSERT_TRUE(box.Create(kChild | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY,
                         CRect(0, 0, 26, 60), &parent, 1241));
  box.SetFont(&font);
  box.AddAlert("A", &red);
  box.AddAlert("C", &other);
  const int strip = CCheckListBox::kCheckStripWidth;
  const int h = box.GetItemHeight(0);
  ASSERT_GE(h, 10);
  const CRect text0(strip, 0, 26, h);
  win::CSurface look = win::SnapshotWindow(&box);
  std::string want;
  for (int y = 0; y < h; ++y) want += (y >= 3 && y < 9) ? "..RRR.....\n" : "..........\n";
  EXPECT_EQ(Picture(look, text0), want);
  EXPECT_EQ(look.GetPixel(strip + 3, h + 4), GetSysColor(COLOR_WINDOWTEXT));

  // Selected with the focus: the highlight fills the text part, round it the focus rectangle.
  box.SetCurSel(0);
  box.SetFocus();
  look = win::SnapshotWindow(&box);
  const COLORREF hl = GetSysColor(COLOR_HIGHLIGHT);
  const COLORREF dot = RGB(255 - GetRValue(hl), 255 - GetGValue(hl), 255 - GetBValue(hl));
  EXPECT_EQ(look.GetPixel(strip + 3, 4), GetSysColor(COLOR_HIGHLIGHTTEXT));
  EXPECT_EQ(look.GetPixel(strip + 6, 5), hl);
  // The focus rectangle's dots invert the highlight along the text part's edges.
  EXPECT_EQ(look.GetPixel(strip, 0), dot);
  EXPECT_EQ(look.GetPixel(strip + 1, 0), hl);
  EXPECT_EQ(look.GetPixel(strip + 9, 1), dot);

  // Disabled: no highlight; the other category goes grey.
  parent.SetFocus();
  box.EnableWindow(FALSE);
  look = win::SnapshotWindow(&box);
  EXPECT_EQ(Picture(look, text0), want);
  EXPECT_EQ(look.GetPixel(strip + 3, h + 4), kGrey);
}

TEST_F(AlertListBoxTest, TheCheckListBoxDrawsNothingForTheCaretAloneOrAnEntryItDoesNotHave) {
  CAlertCheckListBox box;
  ASSERT_TRUE(
      box.Create(kChild | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, CRect(0, 0, 40, 40), &parent, 1241));
  box.AddAlert("A", &red);
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  CBitmap bmp;
  ASSERT_TRUE(bmp.CreateCompatibleBitmap(&dc, 40, 20));
  CBitmap* old = dc.SelectObject(&bmp);
  dc.FillSolidRect(0, 0, 40, 20, RGB(1, 2, 3));
  const struct {
    UINT item;
    UINT action;
  } cases[] = {{0, ODA_FOCUS}, {1, ODA_DRAWENTIRE}, {static_cast<UINT>(-1), ODA_SELECT}};
  for (const auto& c : cases) {
    DRAWITEMSTRUCT dis{ODT_LISTBOX, 1241,           c.item,
                       c.action,    ODS_SELECTED,   box.m_hWnd,
                       dc.m_hDC,    {0, 0, 40, 20}, reinterpret_cast<ULONG_PTR>(&red)};
    box.DrawItem(&dis);
  }
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(bmp.GetSurface()->GetPixel(x, y), RGB(1, 2, 3));
  dc.SelectObject(old);
}

}  // namespace
