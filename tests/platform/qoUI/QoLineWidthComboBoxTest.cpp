#include "qoUI/QoLineWidthComboBox.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../win/DcTestUtil.h"
#include "support/UiTest.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/ListCtrl.h"
#include "win/Snapshot.h"

using namespace qo_test;

namespace {

// '.' white (window, or the line on a highlight), '#' black (window text), 'h' highlight,
// 'g' grey text, 'R' red (outside the item), '?' anything else.
std::string ItemPicture(const win::CSurface& s) {
  std::string out;
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) {
      const COLORREF c = s.GetPixel(x, y);
      out += c == kWhite                         ? '.'
             : c == kBlack                       ? '#'
             : c == kRed                         ? 'R'
             : c == GetSysColor(COLOR_HIGHLIGHT) ? 'h'
             : c == GetSysColor(COLOR_GRAYTEXT)  ? 'g'
                                                 : '?';
    }
    out += '\n';
  }
  return out;
}

struct ItemCase {
  const char* name;
  UINT item;
  UINT state;
  RECT rcItem;
  const char* picture;  // 10 x 7, red where the item is not
};

// The length of the first run of `line` pixels in column x that has `back` right above and
// below it; 0 when there is none.
int LineRun(const win::CSurface& s, int x, COLORREF line, COLORREF back) {
  for (int y = 1; y < s.Height(); ++y) {
    if (s.GetPixel(x, y) != line || s.GetPixel(x, y - 1) != back) continue;
    int end = y;
    while (end < s.Height() && s.GetPixel(x, end) == line) ++end;
    if (end < s.Height() && s.GetPixel(x, end) == back) return end - y;
  }
  return 0;
}

class QoLineWidthComboBoxTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(parent.CreateTop(10, 10, 200, 120));
  }
  std::vector<int> SelChanges() const {
    std::vector<int> out;
    for (const RecordedMsg& m : parent.m_log)
      if (m.msg == WM_COMMAND && HIWORD(m.wParam) == CBN_SELCHANGE) out.push_back(LOWORD(m.wParam));
    return out;
  }
  CRecordingWnd parent{"parent"};
};

}  // namespace

TEST_F(QoLineWidthComboBoxTest, ItemsAreLinesOfTheirWidth) {
  const std::vector<ItemCase> cases = {
      {"item 0 is a one-pixel line, centred, inset from the sides",
       0,
       0,
       {0, 1, 10, 6},
       "RRRRRRRRRR\n"
       "..........\n"
       "..........\n"
       "..######..\n"
       "..........\n"
       "..........\n"
       "RRRRRRRRRR\n"},
      {"item 2 selected is a three-pixel line in the highlight colours",
       2,
       ODS_SELECTED,
       {0, 1, 10, 6},
       "RRRRRRRRRR\n"
       "hhhhhhhhhh\n"
       "hh......hh\n"
       "hh......hh\n"
       "hh......hh\n"
       "hhhhhhhhhh\n"
       "RRRRRRRRRR\n"},
      {"an odd pixel left over goes below the line",
       1,
       0,
       {0, 1, 10, 6},
       "RRRRRRRRRR\n"
       "..........\n"
       "..######..\n"
       "..######..\n"
       "..........\n"
       "..........\n"
       "RRRRRRRRRR\n"},
      {"a line wider than its item fills the item's height, grey when disabled",
       4,
       ODS_DISABLED | ODS_SELECTED,
       {1, 2, 9, 5},
       "RRRRRRRRRR\n"
       "RRRRRRRRRR\n"
       "R..gggg..R\n"
       "R..gggg..R\n"
       "R..gggg..R\n"
       "RRRRRRRRRR\n"
       "RRRRRRRRRR\n"},
      {"the empty field draws nothing",
       static_cast<UINT>(-1),
       ODS_COMBOBOXEDIT,
       {0, 1, 10, 6},
       "RRRRRRRRRR\n"
       "RRRRRRRRRR\n"
       "RRRRRRRRRR\n"
       "RRRRRRRRRR\n"
       "RRRRRRRRRR\n"
       "RRRRRRRRRR\n"
       "RRRRRRRRRR\n"},
  };
  CQoLineWidthComboBox combo;
  for (const ItemCase& c : cases) {
    SCOPED_TRACE(c.name);
    MemDc mem(10, 7, kRed);
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_COMBOBOX;
    dis.itemID = c.item;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = c.state;
    dis.hDC = mem.dc.GetSafeHdc();
    dis.rcItem = c.rcItem;
    combo.DrawItem(&dis);
    EXPECT_EQ(ItemPicture(mem.Surface()), c.picture);
  }
}

TEST_F(QoLineWidthComboBoxTest, ThePagesChoiceIsTheItemPlusOneAndShowsAsItsLine) {
  TestFont testFont;
  CQoLineWidthComboBox combo;
  // The pages pass a plain drop-down combo style; the box is always an owner-drawn list.
  ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN,
                           CRect(10, 10, 90, 110), &parent, 1292));
  EXPECT_EQ(combo.GetStyle() & 0x3, CBS_DROPDOWNLIST);
  EXPECT_TRUE(combo.GetStyle() & CBS_OWNERDRAWFIXED);
  CFont font;
  LOGFONT lf{};
  lf.lfHeight = -10;
  ASSERT_TRUE(font.CreateFontIndirect(&lf));
  combo.SetFont(&font);
  for (int i = 1; i <= 5; ++i) combo.AddString(std::to_string(i).c_str());
  ASSERT_EQ(combo.SetItemHeight(0, combo.GetTextHeight("1")), 0);
  EXPECT_EQ(combo.GetItemHeight(0), 10);
  ASSERT_EQ(combo.SetItemHeight(-1, combo.GetTextHeight("1")), 0);
  EXPECT_EQ(combo.GetItemHeight(-1), 10);
  std::string text;
  combo.GetLBText(3, text);
  EXPECT_EQ(text, "4");

  // Stored width 2 selects item 1; the unfocused field shows a two-pixel window-text line.
  combo.SetCurSel(2 - 1);
  CRect rc;
  combo.GetWindowRect(&rc);
  parent.ScreenToClient(&rc);
  const int x = rc.left + rc.Width() / 3;
  EXPECT_EQ(LineRun(win::SnapshotWindow(&parent), x, kBlack, kWhite), 2);
  EXPECT_TRUE(SelChanges().empty());

  // The user steps down twice: each step tells the page, and the value is the item + 1.
  combo.SetFocus();
  parent.Clear();
  for (int n = 0; n < 2; ++n) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = VK_DOWN;
    SendInput(1, &in, sizeof(INPUT));
  }
  EXPECT_EQ(SelChanges(), (std::vector<int>{1292, 1292}));
  EXPECT_EQ(combo.GetCurSel() + 1, 4);
  // Focused, the field is highlighted: a four-pixel line in the highlight text colour.
  EXPECT_EQ(LineRun(win::SnapshotWindow(&parent), x, GetSysColor(COLOR_HIGHLIGHTTEXT),
                    GetSysColor(COLOR_HIGHLIGHT)),
            4);
}
