// Owner-drawn list boxes: what they ask their parent (heights, places, drawing) and in which
// order, the class answering what the parent passes on, and the pixels the owner's drawing
// leaves on the list.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "DcTestUtil.h"
#include "support/UiTest.h"
#include "win/Controls.h"
#include "win/Dc.h"
#include "win/ListCtrl.h"
#include "win/Snapshot.h"

using namespace qo_test;

namespace {

// One drawing request reduced to values that can be compared. Tests match whole lists of these, so
// order, rectangle, state and data all have to agree.
struct DrawCall {
  UINT item;
  UINT action;
  UINT state;
  CRect rc;
  ULONG_PTR data;
  bool operator==(const DrawCall&) const = default;
};

// Lets gtest print a call when a comparison fails. The data takes part in the comparison but is
// not printed.
std::ostream& operator<<(std::ostream& os, const DrawCall& c) {
  return os << "{item " << c.item << " action " << c.action << " state " << c.state << " rc "
            << c.rc.left << "," << c.rc.top << "," << c.rc.right << "," << c.rc.bottom << "}";
}

// Records what the box asks its class; draws with `paint` when given.
template <typename Base>
class CProbe : public Base {
 public:
  void DrawItem(DRAWITEMSTRUCT* d) override {
    // Copied field by field because the structure belongs to the caller and is there just for the
    // duration of the call.
    draws.push_back({d->itemID, d->itemAction, d->itemState, CRect(d->rcItem), d->itemData});
    EXPECT_EQ(d->CtlType, ODT_LISTBOX);
    EXPECT_EQ(d->CtlID, static_cast<UINT>(this->GetDlgCtrlID()));
    EXPECT_EQ(d->hwndItem, this->m_hWnd);
    CDC* dc = CDC::FromHandle(d->hDC);
    ASSERT_NE(dc, nullptr);
    if (paint) paint(*dc, *d);
  }
  void MeasureItem(MEASUREITEMSTRUCT* m) override {
    // Copied before the answer is filled in, so the record keeps the height that the box proposed.
    measures.push_back(*m);
    std::string text;
    this->GetText(static_cast<int>(m->itemID), text);
    measuredTexts.push_back(text);
    // Without a height function the proposed itemHeight stays as it came.
    if (height) m->itemHeight = height(*m, text);
  }
  // Treats both data values as pointers to C strings, so it suits boxes without LBS_HASSTRINGS
  // whose entries were added from strings. The sign of strcmp is the answer: negative puts the new
  // entry before the one it is compared with.
  int CompareItem(COMPAREITEMSTRUCT* c) override {
    compares.push_back(*c);
    // Item 2 is an entry of the box; item 1 the one being placed.
    EXPECT_EQ(c->itemData2, this->GetItemData(static_cast<int>(c->itemID2)));
    return std::strcmp(reinterpret_cast<const char*>(c->itemData1),
                       reinterpret_cast<const char*>(c->itemData2));
  }

  std::vector<DrawCall> draws;
  std::vector<MEASUREITEMSTRUCT> measures;
  std::vector<std::string> measuredTexts;
  std::vector<COMPAREITEMSTRUCT> compares;
  std::function<void(CDC&, const DRAWITEMSTRUCT&)> paint;
  // Has to be set before Create for a fixed-height box, since that box asks for its height while
  // it is being created.
  std::function<UINT(const MEASUREITEMSTRUCT&, const std::string&)> height;
};

using CProbeList = CProbe<CListBox>;
using CProbeCheckList = CProbe<CCheckListBox>;

// Gives every test a visible top-level parent that records its messages. The boxes are locals of
// the test bodies, so they are destroyed before the parent.
class ListBoxOwnerDrawTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(parent.CreateTop(10, 10, 300, 300));
  }
  // What the user sees of the box (drawing whatever changed first).
  static win::CSurface Look(CWnd& box) { return win::SnapshotWindow(&box); }
  int ParentCount(UINT msg) const { return parent.Count(msg); }

  CRecordingWnd parent{"parent"};
};

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

TEST_F(ListBoxOwnerDrawTest, AFixedBoxAsksItsHeightOnceAVariableOneForEveryEntry) {
  CProbeList fixed, variable, plain;
  fixed.height = [](const MEASUREITEMSTRUCT&, const std::string&) { return 9u; };
  ASSERT_TRUE(
      fixed.Create(kChild | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, CRect(0, 0, 80, 60), &parent, 40));
  ASSERT_EQ(fixed.measures.size(), 1u);
  EXPECT_EQ(fixed.measures[0].CtlType, ODT_LISTBOX);
  EXPECT_EQ(fixed.measures[0].CtlID, 40u);
  // The box is still empty at this point; the question is about all entries to come, and the index
  // is simply 0.
  EXPECT_EQ(fixed.measures[0].itemID, 0u);
  EXPECT_GT(fixed.measures[0].itemHeight, 0u) << "the font's height comes as the default";
  fixed.AddString("a");
  fixed.AddString("b");
  EXPECT_EQ(fixed.measures.size(), 1u);
  EXPECT_EQ(fixed.GetItemHeight(1), 9);

  // Each entry is in the box when its height is asked, so its text answers.
  variable.height = [](const MEASUREITEMSTRUCT&, const std::string& text) {
    // One character gives 4 + 3 = 7, two give 10 and three give 13.
    return static_cast<UINT>(4 + 3 * text.size());
  };
  ASSERT_TRUE(variable.Create(kChild | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS,
                              CRect(90, 0, 170, 60), &parent, 41));
  EXPECT_TRUE(variable.measures.empty());
  variable.AddString("xx");
  // Goes in front of "xx", which moves to index 1. That is why the second question names item 0,
  // and why the heights read 7, 10, 13 from the top although "xx" was measured first.
  variable.InsertString(0, "y");
  variable.AddString("zzz");
  ASSERT_EQ(variable.measures.size(), 3u);
  EXPECT_EQ(variable.measuredTexts, (std::vector<std::string>{"xx", "y", "zzz"}));
  EXPECT_EQ(variable.measures[1].itemID, 0u);
  EXPECT_EQ(variable.measures[2].itemID, 2u);
  EXPECT_EQ(variable.measures[0].itemData, 0u) << "a box with strings has no data yet";
  EXPECT_EQ(variable.GetItemHeight(0), 7);
  EXPECT_EQ(variable.GetItemHeight(1), 10);
  EXPECT_EQ(variable.GetItemHeight(2), 13);
  // 255 is the greatest height an entry can have, so 256 is refused. The following call changes
  // entry 1 alone; entry 0 keeps its 7.
  EXPECT_EQ(variable.SetItemHeight(1, 256), LB_ERR);
  EXPECT_EQ(variable.SetItemHeight(1, 20), 0);
  EXPECT_EQ(variable.GetItemHeight(1), 20);
  EXPECT_EQ(variable.GetItemHeight(0), 7);

  // A plain box asks nobody anything.
  parent.Clear();
  ASSERT_TRUE(plain.Create(kChild | LBS_SORT, CRect(180, 0, 260, 60), &parent, 42));
  plain.AddString("b");
  // Added last but expected first: the box sorts by its own text without a comparison from
  // outside.
  plain.AddString("a");
  Look(plain);
  EXPECT_TRUE(plain.measures.empty() && plain.draws.empty() && plain.compares.empty());
  EXPECT_EQ(ParentCount(WM_MEASUREITEM) + ParentCount(WM_DRAWITEM) + ParentCount(WM_COMPAREITEM),
            0);
  std::string first;
  plain.GetText(0, first);
  EXPECT_EQ(first, "a");
}

TEST_F(ListBoxOwnerDrawTest, ASortedBoxWithoutStringsAsksWhereEachNewEntryGoes) {
  // Named static arrays give each entry one fixed address that stays valid, which matters because
  // the box stores the pointer itself and the test compares addresses.
  static const char kM[] = "m", kC[] = "c", kX[] = "x", kD[] = "d";
  CProbeList box;
  ASSERT_TRUE(box.Create(kChild | LBS_OWNERDRAWFIXED | LBS_SORT, CRect(0, 0, 80, 60), &parent, 43));
  for (const char* s : {kM, kC, kX, kD}) box.AddString(s);
  ASSERT_FALSE(box.compares.empty());
  for (const COMPAREITEMSTRUCT& c : box.compares) {
    EXPECT_EQ(c.CtlType, ODT_LISTBOX);
    EXPECT_EQ(c.CtlID, 43u);
    EXPECT_EQ(c.hwndItem, box.m_hWnd);
    EXPECT_EQ(c.itemID1, static_cast<UINT>(-1)) << "the new entry is not in the box yet";
  }
  // "m" entered an empty box and had nothing to be compared with, so the first question is about
  // "c".
  EXPECT_EQ(box.compares[0].itemData1, reinterpret_cast<ULONG_PTR>(kC));
  // The pointers are the entries' data; the box keeps no text of its own.
  const std::vector<ULONG_PTR> order{
      reinterpret_cast<ULONG_PTR>(kC), reinterpret_cast<ULONG_PTR>(kD),
      reinterpret_cast<ULONG_PTR>(kM), reinterpret_cast<ULONG_PTR>(kX)};
  // Read back by index, the data shows the sorted order c, d, m, x although the entries were added
  // as m, c, x, d.
  std::vector<ULONG_PTR> data;
  for (int i = 0; i < box.GetCount(); ++i) data.push_back(box.GetItemData(i));
  EXPECT_EQ(data, order);
  EXPECT_EQ(box.GetTextLen(0), 0);

  // With strings the box sorts by text and asks nothing.
  CProbeList texts;
  ASSERT_TRUE(texts.Create(kChild | LBS_OWNERDRAWFIXED | LBS_SORT | LBS_HASSTRINGS,
                           CRect(90, 0, 170, 60), &parent, 44));
  texts.AddString("b");
  texts.AddString("A");
  EXPECT_TRUE(texts.compares.empty());
  std::string first;
  texts.GetText(0, first);
  EXPECT_EQ(first, "A");
}

// The system's order of actions: every shown entry whole (without the focus bit), the caret's
// entry then gets its focus; later only what changed: the selection, then the caret.
TEST_F(ListBoxOwnerDrawTest, EntriesAreDrawnWholeOnceThenOnlyWhatChanged) {
  CProbeList box;
  box.height = [](const MEASUREITEMSTRUCT&, const std::string&) { return 10u; };
  ASSERT_TRUE(
      box.Create(kChild | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, CRect(0, 0, 60, 50), &parent, 45));
  for (const char* s : {"a", "b", "c"}) box.AddString(s);
  box.SetItemData(1, 0x1234);
  Look(box);
  ASSERT_EQ(box.draws.size(), 3u);
  // The width comes from the first call, so the expectations do not depend on how much of the 60
  // pixels the box leaves to its entries. With a height of 10, entry i covers rows 10 * i to 10 *
  // i + 10.
  const int w = box.draws[0].rc.Width();
  EXPECT_GT(w, 0);
  EXPECT_EQ(box.draws, (std::vector<DrawCall>{{0, ODA_DRAWENTIRE, 0, CRect(0, 0, w, 10), 0},
                                              {1, ODA_DRAWENTIRE, 0, CRect(0, 10, w, 20), 0x1234},
                                              {2, ODA_DRAWENTIRE, 0, CRect(0, 20, w, 30), 0}}));
  // Nothing changed: nothing to draw.
  box.draws.clear();
  Look(box);
  EXPECT_TRUE(box.draws.empty());

  const CRect r1(0, 10, w, 20), r2(0, 20, w, 30);
  // The box does not have the focus yet, so selecting an entry brings one ODA_SELECT and no focus
  // call.
  box.SetCurSel(1);
  Look(box);
  EXPECT_EQ(box.draws, (std::vector<DrawCall>{{1, ODA_SELECT, ODS_SELECTED, r1, 0x1234}}));

  box.draws.clear();
  // Only the caret appears. The state still carries ODS_SELECTED because it describes the entry as
  // a whole, not just the part that changed.
  box.SetFocus();
  Look(box);
  EXPECT_EQ(box.draws,
            (std::vector<DrawCall>{{1, ODA_FOCUS, ODS_SELECTED | ODS_FOCUS, r1, 0x1234}}));

  // The caret leaves its entry before the selection does; it comes to the new one after.
  box.draws.clear();
  box.SetCurSel(2);
  Look(box);
  // The state in each call is the final one, not a step on the way. Entry 1 already reports 0 when
  // just its caret is being removed, and entry 2 already has both bits in its ODA_SELECT call,
  // before its ODA_FOCUS call follows.
  EXPECT_EQ(box.draws, (std::vector<DrawCall>{{1, ODA_FOCUS, 0, r1, 0x1234},
                                              {1, ODA_SELECT, 0, r1, 0x1234},
                                              {2, ODA_SELECT, ODS_SELECTED | ODS_FOCUS, r2, 0},
                                              {2, ODA_FOCUS, ODS_SELECTED | ODS_FOCUS, r2, 0}}));

  // A changed entry is drawn whole again; so is every entry of a box that is disabled.
  box.draws.clear();
  parent.SetFocus();
  // Two changes wait for the same look: new data for entry 0 and the caret lost by entry 2 when
  // the parent took the focus. The whole entry is drawn first, then the caret is removed, and
  // entry 2 stays selected.
  box.SetItemData(0, 7);
  Look(box);
  EXPECT_EQ(box.draws, (std::vector<DrawCall>{{0, ODA_DRAWENTIRE, 0, CRect(0, 0, w, 10), 7},
                                              {2, ODA_FOCUS, ODS_SELECTED, r2, 0}}));
  box.draws.clear();
  box.EnableWindow(FALSE);
  Look(box);
  ASSERT_EQ(box.draws.size(), 3u);
  for (const DrawCall& c : box.draws) {
    EXPECT_EQ(c.action, ODA_DRAWENTIRE);
    EXPECT_TRUE(c.state & ODS_DISABLED);
  }
  // Disabling keeps the selection that was made before; the focus bit is absent because the parent
  // holds the focus.
  EXPECT_EQ(box.draws[2].state, ODS_SELECTED | ODS_DISABLED);
}

TEST_F(ListBoxOwnerDrawTest, TheParentsOwnAnswerComesBeforeTheClasss) {
  std::vector<UINT> parentDrew;
  // Answers WM_DRAWITEM for control 46 alone. Returning true with a TRUE result ends the matter,
  // so that box's class is not asked. Returning false lets the message take its usual way, which
  // for control 47 leads back to the class.
  parent.onMessage = [&](CRecordingWnd&, UINT msg, WPARAM, LPARAM lParam, LRESULT* result) {
    if (msg != WM_DRAWITEM) return false;
    const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    if (d->CtlID != 46) return false;
    parentDrew.push_back(d->itemID);
    *result = TRUE;
    return true;
  };
  CProbeList drawnByParent, drawnByClass;
  ASSERT_TRUE(drawnByParent.Create(kChild | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
                                   CRect(0, 0, 60, 50), &parent, 46));
  ASSERT_TRUE(drawnByClass.Create(kChild | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
                                  CRect(70, 0, 130, 50), &parent, 47));
  for (CProbeList* box : {&drawnByParent, &drawnByClass}) {
    box->AddString("a");
    box->AddString("b");
    Look(*box);
  }
  EXPECT_EQ(parentDrew, (std::vector<UINT>{0, 1}));
  EXPECT_TRUE(drawnByParent.draws.empty());
  EXPECT_EQ(drawnByClass.draws.size(), 2u);
  // Two boxes with two entries each make four messages, including those the hook declined.
  EXPECT_EQ(parent.Count(WM_DRAWITEM), 4) << "every question went through the parent";
}

// One picture test: paint draws the entries, then changes the box after its first look, and
// picture is what must be visible at the end. A null then means that the box is looked at twice
// without a change.
struct OwnerDrawPixelCase {
  const char* name;
  // What the owner draws for each action.
  std::function<void(CDC&, const DRAWITEMSTRUCT&)> paint;
  // What happens to the box after its first look.
  std::function<void(CListBox&)> then;
  const char* picture;  // 8 x 9: three entries of 3 rows
};

// Fills entries 0, 1 and 2 with red, green and blue, which the pictures show as R, G and B.
void Row(CDC& dc, const DRAWITEMSTRUCT& d) {
  static const COLORREF kRows[] = {kRed, kGreen, kBlue};
  dc.FillSolidRect(&d.rcItem, kRows[d.itemID % 3]);
}

TEST_F(ListBoxOwnerDrawTest, PixelPicturesOfWhatTheOwnerDraws) {
  const std::vector<OwnerDrawPixelCase> cases = {
      {"each entry lands in its own rectangle", Row, nullptr,
       "RRRRRRRR\n"
       "RRRRRRRR\n"
       "RRRRRRRR\n"
       "GGGGGGGG\n"
       "GGGGGGGG\n"
       "GGGGGGGG\n"
       "BBBBBBBB\n"
       "BBBBBBBB\n"
       "BBBBBBBB\n"},
      {"drawing is clipped to the entry",
       [](CDC& dc, const DRAWITEMSTRUCT& d) {
         Row(dc, d);
         // The fill reaches from -5 to 45 both ways and would cover the whole 8 x 9 box. Entry 0
         // is painted before this one, so its rows stay red only if the drawing is clipped; entry
         // 2 is painted afterwards.
         if (d.itemID == 1) dc.FillSolidRect(-5, -5, 50, 50, kBlack);
       },
       nullptr,
       "RRRRRRRR\n"
       "RRRRRRRR\n"
       "RRRRRRRR\n"
       "########\n"
       "########\n"
       "########\n"
       "BBBBBBBB\n"
       "BBBBBBBB\n"
       "BBBBBBBB\n"},
      {"what the owner drew stays: a selection adds to the entry",
       [](CDC& dc, const DRAWITEMSTRUCT& d) {
         if (d.itemAction == ODA_DRAWENTIRE) Row(dc, d);
         // Entry 1 starts at row 3, so the mark lands in row 4, columns 1 and 2. The green around
         // it comes from the first look, since this call does not fill the entry again.
         if (d.itemAction == ODA_SELECT && (d.itemState & ODS_SELECTED))
           dc.FillSolidRect(d.rcItem.left + 1, d.rcItem.top + 1, 2, 1, kBlack);
       },
       [](CListBox& box) { box.SetCurSel(1); },
       "RRRRRRRR\n"
       "RRRRRRRR\n"
       "RRRRRRRR\n"
       "GGGGGGGG\n"
       "G##GGGGG\n"
       "GGGGGGGG\n"
       "BBBBBBBB\n"
       "BBBBBBBB\n"
       "BBBBBBBB\n"},
      {"the caret's outline drawn twice by inversion leaves the entry as it was",
       [](CDC& dc, const DRAWITEMSTRUCT& d) {
         if (d.itemAction == ODA_DRAWENTIRE) Row(dc, d);
         if (d.itemAction == ODA_FOCUS) dc.InvertRect(&d.rcItem);
       },
       [](CListBox& box) {
         box.SetCurSel(0);
         box.SetFocus();
         // This look draws the first inversion. Without it the focus would come and go between two
         // looks and there would be no outline to take back. The parent then takes the focus, and
         // the last look inverts the entry a second time.
         win::SnapshotWindow(&box);
         box.GetParent()->SetFocus();
       },
       "RRRRRRRR\n"
       "RRRRRRRR\n"
       "RRRRRRRR\n"
       "GGGGGGGG\n"
       "GGGGGGGG\n"
       "GGGGGGGG\n"
       "BBBBBBBB\n"
       "BBBBBBBB\n"
       "BBBBBBBB\n"},
      {"an entry with the caret is inverted once",
       [](CDC& dc, const DRAWITEMSTRUCT& d) {
         if (d.itemAction == ODA_DRAWENTIRE) Row(dc, d);
         // Blue inverted is yellow, which the picture shows as a question mark.
         if (d.itemAction == ODA_FOCUS) dc.InvertRect(&d.rcItem);
       },
       [](CListBox& box) {
         box.SetCurSel(2);
         box.SetFocus();
       },
       "RRRRRRRR\n"
       "RRRRRRRR\n"
       "RRRRRRRR\n"
       "GGGGGGGG\n"
       "GGGGGGGG\n"
       "GGGGGGGG\n"
       "????????\n"
       "????????\n"
       "????????\n"},
  };
  // Each box gets its own control ID. It lives for one turn of the loop, so the next one can take
  // the same place on the parent.
  UINT id = 50;
  for (const OwnerDrawPixelCase& c : cases) {
    SCOPED_TRACE(c.name);
    CProbeList box;
    box.paint = c.paint;
    // Three entries of 3 rows fill the box's 9 rows exactly.
    box.height = [](const MEASUREITEMSTRUCT&, const std::string&) { return 3u; };
    ASSERT_TRUE(
        box.Create(kChild | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, CRect(0, 0, 8, 9), &parent, id++));
    for (const char* s : {"a", "b", "c"}) box.AddString(s);
    // Draws the untouched box first, so the second look has to add its changes to pixels that are
    // already there.
    Look(box);
    if (c.then) c.then(box);
    EXPECT_EQ(Picture(Look(box)), c.picture);
  }
}

TEST_F(ListBoxOwnerDrawTest, ACheckListBoxDrawsItsMarksAndTheClassTheRest) {
  CProbeCheckList box;
  // The second entry starts 18 rows down, which is the 18 added to the y positions below.
  box.height = [](const MEASUREITEMSTRUCT&, const std::string&) { return 18u; };
  box.paint = [](CDC& dc, const DRAWITEMSTRUCT& d) { dc.FillSolidRect(&d.rcItem, kBlue); };
  ASSERT_TRUE(
      box.Create(kChild | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, CRect(0, 0, 60, 40), &parent, 60));
  EXPECT_GE(box.measures.at(0).itemHeight, 16u) << "the default holds a mark";
  box.AddString("a");
  box.AddString("b");
  box.SetCheck(1, BST_CHECKED);
  win::CSurface look = Look(box);
  ASSERT_EQ(box.draws.size(), 2u);
  const int strip = CCheckListBox::kCheckStripWidth;
  EXPECT_EQ(box.draws[0].rc.left, strip) << "the class gets the entry without the mark's strip";
  EXPECT_EQ(look.GetPixel(strip, 5), kBlue);
  // The mark's box: framed in the shadow colour, ticked only where checked.
  const COLORREF frame = GetSysColor(COLOR_BTNSHADOW), tick = GetSysColor(COLOR_WINDOWTEXT);
  EXPECT_EQ(look.GetPixel(1, 2), frame);
  EXPECT_EQ(look.GetPixel(1, 18 + 2), frame);
  // (6, 10) lies inside the first mark, where the window colour shows while it is unchecked. The
  // same spot 18 rows lower is on the tick of the second entry.
  EXPECT_EQ(look.GetPixel(1 + 5, 2 + 8), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(look.GetPixel(1 + 5, 18 + 2 + 8), tick);

  // A click on the mark toggles it and tells the parent; one beside it only selects.
  const auto click = [&](int x, int y) {
    // Takes a position relative to the box's top left corner and adds the box's place on the
    // screen, because the cursor is set in screen coordinates.
    CRect rc;
    box.GetWindowRect(&rc);
    ::SetCursorPos(rc.left + x, rc.top + y);
    // Zeroed, so the events carry no movement and the button goes down and up wherever the cursor
    // was just put.
    INPUT in[2]{};
    in[0].type = in[1].type = INPUT_MOUSE;
    in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, in, sizeof(INPUT));
  };
  // Drops the messages recorded so far, so the WM_COMMAND found below comes from the click.
  parent.Clear();
  click(6, 9);
  EXPECT_EQ(box.GetCheck(0), BST_CHECKED);
  const RecordedMsg* note = parent.Last(WM_COMMAND);
  ASSERT_NE(note, nullptr);
  // The high word of wParam holds the notification code, the low word the control's ID.
  EXPECT_EQ(HIWORD(note->wParam), CLBN_CHKCHANGE);
  // Row 27 is in the second entry and column 40 is right of its mark. The check set earlier stays,
  // and the entry becomes the selected one.
  click(40, 18 + 9);
  EXPECT_EQ(box.GetCheck(1), BST_CHECKED);
  EXPECT_EQ(box.GetCurSel(), 1);
  box.draws.clear();
  // A snapshot does not follow later changes, so the box has to be looked at again.
  look = Look(box);
  EXPECT_EQ(look.GetPixel(1 + 5, 2 + 8), tick) << "the new tick shows";
}

}  // namespace
