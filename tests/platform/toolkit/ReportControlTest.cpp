// The report control: layout and drawing, sorting from the header, selection and focus,
// scrolling, in-place editing (edit, list, buttons), check boxes, hyperlinks, tree rows, virtual
// mode, column dragging and resizing, cell tips, and the glyphs as pixel pictures.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../win/DcTestUtil.h"
#include "support/UiTest.h"
#include "toolkit/ReportControl.h"
#include "win/DrawRecorder.h"

namespace {

constexpr UINT kGridId = 6947;

struct ReportNote {
  UINT code;
  CXTPReportRow* pRow;
  CXTPReportRecordItem* pItem;
  CXTPReportColumn* pColumn;
  int nHyperlink;
};

// A record of text items, one per caption.
CXTPReportRecord* TextRecord(const std::vector<std::string>& texts) {
  auto* p = new CXTPReportRecord;
  for (const std::string& t : texts) p->AddItem(new CXTPReportRecordItemText(t));
  return p;
}

// Rows: 12-pixel test font, so rows are 16 high and the header 20 (the grid's top 20 pixels).
class ReportControlTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    parent.onMessage = [this](CRecordingWnd&, UINT msg, WPARAM, LPARAM lParam, LRESULT* result) {
      if (msg != WM_NOTIFY) return false;
      auto* hdr = reinterpret_cast<NMHDR*>(lParam);
      if (hdr->idFrom != kGridId) return false;
      if (hdr->code == NM_KEYDOWN) {
        const UINT vk = reinterpret_cast<NMKEY*>(lParam)->nVKey;
        keys.push_back(vk);
        *result = takenKey == vk;
        return true;
      }
      if (hdr->code == XTP_NM_REPORT_INPLACEBUTTONDOWN) {
        notes.push_back({hdr->code, nullptr, nullptr, nullptr, -1});
        if (cancelButtons) {
          *result = 1;
          return true;
        }
        return false;
      }
      auto* nm = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(lParam);
      notes.push_back({hdr->code, nm->pRow, nm->pItem, nm->pColumn, nm->nHyperlink});
      return false;
    };
    ASSERT_TRUE(parent.CreateTop(0, 0, 400, 300));
    grid = std::make_unique<CXTPReportControl>();
    ASSERT_TRUE(grid->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &parent, kGridId));
    LOGFONT lf{};
    lf.lfHeight = -12;
    grid->GetPaintManager()->SetTextFont(lf);
    grid->GetPaintManager()->SetCaptionFont(lf);
    grid->GetReportHeader()->SetAutoColumnSizing(FALSE);
  }
  void TearDown() override {
    grid.reset();
    parent.DestroyWindow();
  }

  // Columns of these widths at item indexes 0, 1, ...
  void AddColumns(const std::vector<int>& widths) {
    for (size_t i = 0; i < widths.size(); ++i)
      grid->AddColumn(
          new CXTPReportColumn(static_cast<int>(i), "C" + std::to_string(i), widths[i], FALSE));
  }
  // The captions of item nItem, row by row.
  std::vector<std::string> Column(int nItem) {
    std::vector<std::string> out;
    for (int i = 0; i < grid->GetRows()->GetCount(); ++i)
      out.push_back(grid->GetRows()->GetAt(i)->GetRecord()->GetItem(nItem)->GetCaption(nullptr));
    return out;
  }
  void Click(CPoint pt, UINT flags = 0) {
    grid->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | flags, MAKELPARAM(pt.x, pt.y));
    grid->SendMessage(WM_LBUTTONUP, flags, MAKELPARAM(pt.x, pt.y));
  }
  void Key(UINT vk) {
    INPUT in[2]{};
    in[0].type = in[1].type = INPUT_KEYBOARD;
    in[0].ki.wVk = in[1].ki.wVk = static_cast<WORD>(vk);
    in[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, in, sizeof(INPUT));
  }
  // Digits, as the keyboard types them.
  void Type(const std::string& s) {
    for (char c : s) Key(static_cast<UINT>(c));
  }
  int Count(UINT code) const {
    int n = 0;
    for (const ReportNote& note : notes) n += note.code == code;
    return n;
  }
  std::vector<win::DrawRecord> Paint(win::CDrawRecorder& rec) {
    rec.Listen(&grid->GetSurface());
    grid->Invalidate(FALSE);
    grid->UpdateWindow();
    rec.StopListening();
    return rec.Records();
  }

  CRecordingWnd parent{"parent"};
  std::unique_ptr<CXTPReportControl> grid;
  std::vector<ReportNote> notes;
  bool cancelButtons = false;
  std::vector<UINT> keys;  // the keys the parent was told of
  UINT takenKey = 0;       // the key the parent answers for
};

TEST_F(ReportControlTest, LaysOutHeaderAndRowsAndDrawsCellsInTheirColumns) {
  AddColumns({80, 60, 100});
  grid->GetColumns()->GetAt(1)->SetAlignment(DT_RIGHT);
  grid->AddRecord(TextRecord({"b", "2", "x"}));
  grid->AddRecord(TextRecord({"a", "10", "y"}));
  grid->Populate();
  EXPECT_EQ(grid->GetHeaderRectangle(), CRect(0, 0, 300, 20));
  EXPECT_EQ(grid->GetReportRectangle(), CRect(0, 20, 300, 200));
  EXPECT_FALSE(grid->IsVScrollBarVisible());
  ASSERT_EQ(grid->GetRows()->GetCount(), 2);

  win::CDrawRecorder rec;
  Paint(rec);
  std::vector<std::pair<std::string, CRect>> texts;
  UINT flagsOfTen = 0;
  for (const win::DrawRecord& r : rec.Find("DrawText")) {
    texts.emplace_back(r.text, r.rc);
    if (r.text == "10") flagsOfTen = r.flags;
  }
  // Captions 4 pixels inside their header cell; items 2 pixels inside their cell, which leaves
  // the grid lines (right and bottom pixel) out.
  const std::vector<std::pair<std::string, CRect>> want{
      {"C0", CRect(4, 0, 76, 20)}, {"C1", CRect(84, 0, 136, 20)},  {"C2", CRect(144, 0, 236, 20)},
      {"b", CRect(2, 20, 77, 35)}, {"2", CRect(82, 20, 137, 35)},  {"x", CRect(142, 20, 237, 35)},
      {"a", CRect(2, 36, 77, 51)}, {"10", CRect(82, 36, 137, 51)}, {"y", CRect(142, 36, 237, 51)}};
  EXPECT_EQ(texts, want) << rec.Dump();
  EXPECT_EQ(flagsOfTen & (DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS),
            DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);

  // Without records the control says so.
  grid->ResetContent();
  rec.Clear();
  Paint(rec);
  bool noItems = false;
  for (const win::DrawRecord& r : rec.Find("DrawText"))
    noItems |= r.text == grid->GetPaintManager()->m_strNoItems;
  EXPECT_TRUE(noItems);
}

TEST_F(ReportControlTest, HeaderClicksSortAndShiftClickAddsAKey) {
  AddColumns({80, 60});
  auto add = [&](const char* text, double number) {
    auto* p = new CXTPReportRecord;
    p->AddItem(new CXTPReportRecordItemText(text));
    p->AddItem(new CXTPReportRecordItemNumber(number));
    grid->AddRecord(p);
  };
  add("x", 9);
  add("y", 10);
  add("x", 3);
  grid->Populate();
  const CPoint text(40, 10), number(110, 10);
  struct Step {
    CPoint at;
    UINT flags;
    std::vector<std::string> texts, numbers;
  };
  const Step steps[] = {
      // Numbers compare by value, not by caption ("10" after "9").
      {number, 0, {"x", "x", "y"}, {"3", "9", "10"}},
      {number, 0, {"y", "x", "x"}, {"10", "9", "3"}},
      // A new column sorts ascending; equal keys keep the records' order.
      {text, 0, {"x", "x", "y"}, {"9", "3", "10"}},
      // Shift adds a second key, and again turns it.
      {number, MK_SHIFT, {"x", "x", "y"}, {"3", "9", "10"}},
      {number, MK_SHIFT, {"x", "x", "y"}, {"9", "3", "10"}},
  };
  for (const Step& s : steps) {
    Click(s.at, s.flags);
    EXPECT_EQ(Column(0), s.texts);
    EXPECT_EQ(Column(1), s.numbers);
  }
  EXPECT_EQ(grid->GetColumns()->GetSortOrder()->GetCount(), 2);
  // A column that is not sortable ignores the click.
  grid->GetColumns()->GetAt(0)->SetSortable(FALSE);
  grid->GetColumns()->ResetSortOrder();
  Click(text);
  EXPECT_EQ(grid->GetColumns()->GetSortOrder()->GetCount(), 0);
}

TEST_F(ReportControlTest, ClicksAndKeysMoveFocusAndSelection) {
  AddColumns({100});
  for (int i = 0; i < 5; ++i) grid->AddRecord(TextRecord({"r" + std::to_string(i)}));
  grid->Populate();
  auto row = [&](int i) { return grid->GetRows()->GetAt(i); };
  auto selected = [&] {
    std::vector<int> v;
    for (int i = 0; i < grid->GetSelectedRows()->GetCount(); ++i)
      v.push_back(grid->GetSelectedRows()->GetAt(i)->GetIndex());
    std::sort(v.begin(), v.end());
    return v;
  };
  Click(CPoint(10, 20 + 16 * 1 + 5));
  EXPECT_EQ(grid->GetFocusedRow(), row(1));
  EXPECT_EQ(selected(), (std::vector<int>{1}));
  EXPECT_EQ(Count(XTP_NM_REPORT_SELCHANGED), 1);
  Click(CPoint(10, 20 + 16 * 3 + 5), MK_SHIFT);
  EXPECT_EQ(selected(), (std::vector<int>{1, 2, 3}));
  Click(CPoint(10, 20 + 16 * 2 + 5), MK_CONTROL);
  EXPECT_EQ(selected(), (std::vector<int>{1, 3}));
  EXPECT_EQ(grid->GetFocusedRow(), row(2));

  grid->SetMultipleSelection(FALSE);
  Click(CPoint(10, 20 + 5), MK_SHIFT);
  EXPECT_EQ(selected(), (std::vector<int>{0}));

  grid->SetFocus();
  Key(VK_DOWN);
  EXPECT_EQ(grid->GetFocusedRow(), row(1));
  Key(VK_END);
  EXPECT_EQ(grid->GetFocusedRow(), row(4));
  Key(VK_DOWN);  // stays on the last row
  EXPECT_EQ(grid->GetFocusedRow(), row(4));
  Key(VK_HOME);
  EXPECT_EQ(grid->GetFocusedRow(), row(0));
  EXPECT_EQ(selected(), (std::vector<int>{0}));

  // Populate keeps the focused and selected records.
  CXTPReportRecord* pFocused = row(0)->GetRecord();
  grid->GetColumns()->SetSortColumn(grid->GetColumns()->GetAt(0), FALSE);
  grid->Populate();
  EXPECT_EQ(grid->GetFocusedRow()->GetRecord(), pFocused);
  EXPECT_EQ(grid->GetFocusedRow(), row(4));
  EXPECT_EQ(selected(), (std::vector<int>{4}));
}

TEST_F(ReportControlTest, TheParentSeesEachKeyFirstAndAKeyItTakesIsLeft) {
  AddColumns({100});
  for (int i = 0; i < 3; ++i) grid->AddRecord(TextRecord({"r" + std::to_string(i)}));
  grid->Populate();
  grid->SetFocusedRow(grid->GetRows()->GetAt(0));
  grid->SetFocus();
  Key(VK_DOWN);
  EXPECT_EQ(grid->GetFocusedRow(), grid->GetRows()->GetAt(1)) << "a key the parent leaves";
  takenKey = VK_DOWN;
  Key(VK_DOWN);
  EXPECT_EQ(grid->GetFocusedRow(), grid->GetRows()->GetAt(1)) << "a key the parent took";
  EXPECT_EQ(keys, (std::vector<UINT>{VK_DOWN, VK_DOWN}));
}

TEST_F(ReportControlTest, ScrollsByRowsWithinTheScrollLimit) {
  AddColumns({100});
  for (int i = 0; i < 40; ++i) grid->AddRecord(TextRecord({"r" + std::to_string(i)}));
  grid->Populate();
  // 180 pixels of rows: 11 whole rows of 16; the bar takes 16 pixels at the right.
  EXPECT_TRUE(grid->IsVScrollBarVisible());
  EXPECT_EQ(grid->GetControlClientRect(), CRect(0, 0, 284, 200));
  EXPECT_EQ(grid->GetScrollLimit(), 29);
  EXPECT_EQ(grid->GetPageRowCount(), 11);
  grid->SetTopRow(100);
  EXPECT_EQ(grid->GetTopRowIndex(), 29);
  grid->SetTopRow(-3);
  EXPECT_EQ(grid->GetTopRowIndex(), 0);

  grid->SendMessage(WM_VSCROLL, SB_PAGEDOWN);
  EXPECT_EQ(grid->GetTopRowIndex(), 11);
  grid->SendMessage(WM_VSCROLL, SB_LINEUP);
  EXPECT_EQ(grid->GetTopRowIndex(), 10);
  grid->SendMessage(WM_VSCROLL, SB_BOTTOM);
  EXPECT_EQ(grid->GetTopRowIndex(), 29);
  grid->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 7));
  EXPECT_EQ(grid->GetTopRowIndex(), 7);
  grid->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
  EXPECT_EQ(grid->GetTopRowIndex(), 10);
  // The bar's own arrows: the lower one scrolls a row down.
  Click(CPoint(292, 195));
  EXPECT_EQ(grid->GetTopRowIndex(), 11);

  // Focus that leaves the screen scrolls the row into view as the last whole row.
  grid->SetFocusedRow(grid->GetRows()->GetAt(30));
  EXPECT_EQ(grid->GetTopRowIndex(), 20);
  grid->SetFocusedRow(grid->GetRows()->GetAt(3));
  EXPECT_EQ(grid->GetTopRowIndex(), 3);
  // The clicked row under the scroll offset.
  Click(CPoint(10, 20 + 16 * 2 + 3));
  EXPECT_EQ(grid->GetFocusedRow(), grid->GetRows()->GetAt(5));
  // A disabled bar never shows.
  grid->EnableScrollBar(SB_VERT, FALSE);
  EXPECT_FALSE(grid->IsVScrollBarVisible());
  EXPECT_EQ(grid->GetControlClientRect(), CRect(0, 0, 300, 200));
}

TEST_F(ReportControlTest, InplaceEditCommitsWithEnterAndCancelsWithEscape) {
  AddColumns({100, 100});
  grid->AddRecord(TextRecord({"old", "x"}));
  grid->Populate();
  CXTPReportRecordItem* pItem = grid->GetRecords()->GetAt(0)->GetItem(0);
  Click(CPoint(10, 25));
  CXTPReportInplaceEdit* pEdit = grid->GetInplaceEdit();
  ASSERT_TRUE(pEdit->m_hWnd);
  ASSERT_TRUE(pEdit->IsWindowVisible());
  EXPECT_EQ(grid->GetActiveItem(), pItem);
  CRect rc;
  pEdit->GetWindowRect(&rc);
  grid->ScreenToClient(&rc);
  EXPECT_EQ(rc, CRect(0, 20, 100, 36));
  std::string text;
  pEdit->GetWindowText(text);
  EXPECT_EQ(text, "old");

  Type("42");                                    // the whole text was selected: typing replaces it
  EXPECT_EQ(pItem->GetCaption(nullptr), "old");  // taken only at the end
  Key(VK_RETURN);
  EXPECT_EQ(pItem->GetCaption(nullptr), "42");
  EXPECT_EQ(Count(XTP_NM_REPORT_VALUECHANGED), 1);
  EXPECT_FALSE(pEdit->IsWindowVisible());
  EXPECT_EQ(grid->GetActiveItem(), nullptr);

  Click(CPoint(10, 25));
  ASSERT_TRUE(pEdit->IsWindowVisible());
  Type("7");
  Key(VK_ESCAPE);
  EXPECT_EQ(pItem->GetCaption(nullptr), "42");
  EXPECT_EQ(Count(XTP_NM_REPORT_VALUECHANGED), 1);
  EXPECT_FALSE(pEdit->IsWindowVisible());

  // A press on another cell takes the text of the one being edited.
  Click(CPoint(10, 25));
  Type("9");
  Click(CPoint(150, 25));
  EXPECT_EQ(pItem->GetCaption(nullptr), "9");
  EXPECT_EQ(Count(XTP_NM_REPORT_VALUECHANGED), 2);
  EXPECT_EQ(grid->GetActiveItem(), grid->GetRecords()->GetAt(0)->GetItem(1));

  // Nothing is edited in a column, item or control that forbids it.
  grid->EditItem(nullptr);
  grid->GetColumns()->GetAt(0)->SetEditable(FALSE);
  Click(CPoint(10, 25));
  EXPECT_EQ(grid->GetActiveItem(), nullptr);
}

TEST_F(ReportControlTest, ComboButtonOpensTheChoicesAndAChoiceBecomesTheValue) {
  AddColumns({120});
  CXTPReportRecordItemEditOptions* pOptions = grid->GetColumns()->GetAt(0)->GetEditOptions();
  pOptions->m_bAllowEdit = FALSE;
  pOptions->m_bConstraintEdit = TRUE;
  pOptions->AddConstraint("Buy", 'B');
  pOptions->AddConstraint("Sell", 'S');
  pOptions->AddComboButton();
  grid->AddRecord(TextRecord({"Buy"}));
  grid->Populate();
  CXTPReportRecordItem* pItem = grid->GetRecords()->GetAt(0)->GetItem(0);

  Click(CPoint(10, 25));
  ASSERT_EQ(grid->GetInplaceButtons().size(), 1u);
  CXTPReportInplaceButton* pButton = grid->GetInplaceButtons()[0];
  EXPECT_FALSE(grid->GetInplaceEdit()->m_hWnd && grid->GetInplaceEdit()->IsWindowVisible());
  CRect rc;
  pButton->GetWindowRect(&rc);
  grid->ScreenToClient(&rc);
  EXPECT_EQ(rc, CRect(103, 20, 120, 36));  // 17 pixels at the item's right

  // The owner may refuse the button.
  cancelButtons = true;
  pButton->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  pButton->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_FALSE(grid->GetInplaceList()->m_hWnd && grid->GetInplaceList()->IsWindowVisible());
  cancelButtons = false;
  pButton->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  pButton->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  CXTPReportInplaceList* pList = grid->GetInplaceList();
  ASSERT_TRUE(pList->IsWindowVisible());
  EXPECT_EQ(pList->GetCount(), 2);
  EXPECT_EQ(pList->GetCurSel(), 0);  // the item's own choice
  pList->GetWindowRect(&rc);
  grid->ScreenToClient(&rc);
  EXPECT_EQ(rc, CRect(0, 36, 120, 36 + 2 * 16 + 2));  // under the item

  pList->SendMessage(WM_KEYDOWN, VK_DOWN);
  pList->SendMessage(WM_KEYDOWN, VK_RETURN);
  EXPECT_EQ(pItem->GetCaption(nullptr), "Sell");
  EXPECT_EQ(Count(XTP_NM_REPORT_VALUECHANGED), 1);
  EXPECT_FALSE(pList->IsWindowVisible());
  EXPECT_FALSE(pButton->IsWindowVisible());
  EXPECT_EQ(grid->GetActiveItem(), nullptr);

  // A click on a choice takes it too; Escape closes without one.
  Click(CPoint(10, 25));
  grid->GetInplaceButtons()[0]->Press();
  const CRect rcBuy = pList->GetItemRect(0);
  pList->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(rcBuy.left + 2, rcBuy.top + 2));
  EXPECT_EQ(pItem->GetCaption(nullptr), "Buy");
  Click(CPoint(10, 25));
  grid->GetInplaceButtons()[0]->Press();
  pList->SendMessage(WM_KEYDOWN, VK_DOWN);
  pList->SendMessage(WM_KEYDOWN, VK_ESCAPE);
  EXPECT_EQ(pItem->GetCaption(nullptr), "Buy");
  EXPECT_EQ(Count(XTP_NM_REPORT_VALUECHANGED), 2);
}

TEST_F(ReportControlTest, SpinButtonStepsTheEditedNumberInItsLastDecimal) {
  AddColumns({120});
  grid->GetColumns()->GetAt(0)->GetEditOptions()->AddSpinButton();
  auto* pRecord = new CXTPReportRecord;
  auto* pNumber = new CXTPReportRecordItemNumber(12.34, "%.2f");
  pRecord->AddItem(pNumber);
  grid->AddRecord(pRecord);
  grid->Populate();
  Click(CPoint(10, 25));
  ASSERT_EQ(grid->GetInplaceButtons().size(), 1u);
  CXTPReportInplaceButton* pSpin = grid->GetInplaceButtons()[0];
  pSpin->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 2));  // upper half
  pSpin->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 2));
  std::string text;
  grid->GetInplaceEdit()->GetWindowText(text);
  EXPECT_EQ(text, "12.35");
  EXPECT_DOUBLE_EQ(pNumber->GetValue(), 12.35);
  pSpin->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 14));  // lower half
  pSpin->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 14));
  Key(VK_DOWN);  // the arrow keys in the edit press it too
  grid->GetInplaceEdit()->GetWindowText(text);
  EXPECT_EQ(text, "12.33");
  EXPECT_DOUBLE_EQ(pNumber->GetValue(), 12.33);
  EXPECT_EQ(Count(XTP_NM_REPORT_VALUECHANGED), 3);
}

TEST_F(ReportControlTest, CheckBoxTogglesOnlyOnTheBoxAndLinksReportTheirIndex) {
  AddColumns({100, 100});
  grid->GetColumns()->GetAt(0)->GetEditOptions()->m_bAllowEdit = FALSE;
  auto* pRecord = TextRecord({"pick", "see link"});
  CXTPReportRecordItem* pCheck = pRecord->GetItem(0);
  pCheck->HasCheckbox(TRUE);
  CXTPReportRecordItem* pLink = pRecord->GetItem(1);
  pLink->AddHyperlink(4, 4);
  pLink->SetEditable(FALSE);
  grid->AddRecord(pRecord);
  grid->Populate();
  win::CDrawRecorder rec;
  Paint(rec);
  // The box 2 pixels inside the cell, centred on the row; the text 2 pixels after it.
  EXPECT_EQ(pCheck->GetGlyphRect(), CRect(2, 21, 15, 34));
  bool textAfterBox = false;
  for (const win::DrawRecord& r : rec.Find("DrawText"))
    textAfterBox |= r.text == "pick" && r.rc.left == 17 + 2;
  EXPECT_TRUE(textAfterBox) << rec.Dump();

  Click(CPoint(40, 27));  // on the text: no toggle, only the click
  EXPECT_FALSE(pCheck->IsChecked());
  EXPECT_EQ(Count(XTP_NM_REPORT_CHECKED), 0);
  EXPECT_EQ(Count(NM_CLICK), 1);
  Click(CPoint(8, 27));
  EXPECT_TRUE(pCheck->IsChecked());
  EXPECT_EQ(Count(XTP_NM_REPORT_CHECKED), 1);
  EXPECT_EQ(Count(NM_CLICK), 2);
  grid->SetAutoCheckItems(FALSE);  // the owner decides: told, not toggled
  Click(CPoint(8, 27));
  EXPECT_TRUE(pCheck->IsChecked());
  EXPECT_EQ(Count(XTP_NM_REPORT_CHECKED), 2);

  // The link run "link" was drawn after "see " and answers clicks with its index.
  const CRect spot = pLink->GetHyperlinkAt(0)->m_rcHyperSpot;
  EXPECT_EQ(spot.left, 100 + 2 + 4 * 6);
  Click(CPoint(spot.left + 2, spot.top + 2));
  ASSERT_EQ(Count(XTP_NM_REPORT_HYPERLINK), 1);
  EXPECT_EQ(notes[notes.size() - 2].nHyperlink, 0);
  Click(CPoint(100 + 3, spot.top + 2));  // "see": no link
  EXPECT_EQ(Count(XTP_NM_REPORT_HYPERLINK), 1);
}

TEST_F(ReportControlTest, ChildRecordsShowAsATreeThatCollapses) {
  AddColumns({150});
  grid->GetColumns()->GetAt(0)->SetTreeColumn(TRUE);
  grid->GetColumns()->GetAt(0)->SetEditable(FALSE);
  auto* pParent = TextRecord({"leg 1"});
  pParent->GetChilds()->Add(TextRecord({"leg 2"}));
  pParent->GetChilds()->Add(TextRecord({"leg 3"}));
  grid->AddRecord(pParent);
  grid->AddRecord(TextRecord({"other"}));
  grid->Populate();
  EXPECT_EQ(Column(0), (std::vector<std::string>{"leg 1", "leg 2", "leg 3", "other"}));
  EXPECT_EQ(grid->GetRows()->GetAt(1)->GetTreeDepth(), 1);
  EXPECT_EQ(grid->GetRows()->GetAt(1)->GetParentRow(), grid->GetRows()->GetAt(0));

  win::CDrawRecorder rec;
  Paint(rec);
  CXTPReportRow* pTop = grid->GetRows()->GetAt(0);
  const CRect glyph = pTop->m_rcCollapse;
  EXPECT_EQ(glyph, CRect(0, 21, 13, 34));
  std::vector<int> lefts;
  for (const win::DrawRecord& r : rec.Find("DrawText"))
    if (r.text.rfind("leg", 0) == 0) lefts.push_back(r.rc.left);
  // Children indent by one level (16) and keep a glyph's room.
  EXPECT_EQ(lefts, (std::vector<int>{15 + 2, 16 + 15 + 2, 16 + 15 + 2}));

  Click(CPoint(glyph.left + 3, glyph.top + 3));
  EXPECT_EQ(Column(0), (std::vector<std::string>{"leg 1", "other"}));
  EXPECT_FALSE(pParent->IsExpanded());
  EXPECT_EQ(Count(XTP_NM_REPORT_ROWEXPANDED), 1);
  grid->SetFocusedRow(grid->GetRows()->GetAt(0));
  grid->SetFocus();
  Key(VK_RIGHT);
  EXPECT_EQ(grid->GetRows()->GetCount(), 4);
  // Collapsing a parent hands it the focus of a hidden child.
  grid->SetFocusedRow(grid->GetRows()->GetAt(2));
  grid->GetRows()->GetAt(0)->SetExpanded(FALSE);
  EXPECT_EQ(grid->GetFocusedRow(), grid->GetRows()->GetAt(0));
  EXPECT_EQ(grid->GetSelectedRows()->GetCount(), 0);
}

TEST_F(ReportControlTest, ExpandAllOpensCollapsedRowsAtEveryDepth) {
  AddColumns({150});
  grid->GetColumns()->GetAt(0)->SetTreeColumn(TRUE);
  auto* pTop = TextRecord({"order"});
  auto* pLeg = TextRecord({"leg"});
  pLeg->GetChilds()->Add(TextRecord({"fill"}));
  pLeg->SetExpanded(FALSE);
  pTop->GetChilds()->Add(pLeg);
  pTop->SetExpanded(FALSE);
  grid->AddRecord(pTop);
  grid->AddRecord(TextRecord({"other"}));
  grid->Populate();
  ASSERT_EQ(Column(0), (std::vector<std::string>{"order", "other"}));
  grid->ExpandAll();
  EXPECT_EQ(Column(0), (std::vector<std::string>{"order", "leg", "fill", "other"}));
  EXPECT_TRUE(pTop->IsExpanded());
  EXPECT_TRUE(pLeg->IsExpanded()) << "a new Populate keeps them open";
  EXPECT_EQ(grid->GetRows()->GetAt(2)->GetTreeDepth(), 2);
  EXPECT_EQ(grid->GetRows()->GetAt(3)->GetIndex(), 3);
}

// A record that stands for every row of a virtual grid: its item shows "row <n>".
class CVirtualRowRecord : public CXTPReportRecord {
 public:
  CVirtualRowRecord() { AddItem(new CXTPReportRecordItemText); }
  void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                      XTP_REPORTRECORDITEM_METRICS* pMetrics) override {
    pMetrics->strText = "row " + std::to_string(pDrawArgs->pRow->GetIndex());
  }
};

TEST_F(ReportControlTest, VirtualModeDrawsEachRowThroughTheOneRecord) {
  AddColumns({150});
  grid->SetVirtualMode(new CVirtualRowRecord, 10000);
  grid->Populate();
  EXPECT_EQ(grid->GetRecords()->GetCount(), 10000);
  EXPECT_EQ(grid->GetRows()->GetCount(), 10000);
  EXPECT_EQ(grid->GetScrollLimit(), 10000 - 11);
  grid->SetTopRow(5000);
  win::CDrawRecorder rec;
  Paint(rec);
  std::vector<std::string> texts;
  for (const win::DrawRecord& r : rec.Find("DrawText"))
    if (r.text.rfind("row", 0) == 0) texts.push_back(r.text);
  ASSERT_EQ(texts.size(), 12u);  // 11 whole rows and the part of the 12th
  EXPECT_EQ(texts.front(), "row 5000");
  EXPECT_EQ(texts.back(), "row 5011");
  // Selection goes by row; it survives Populate.
  grid->SetFocusedRow(grid->GetRows()->GetAt(5003));
  grid->Populate();
  EXPECT_EQ(grid->GetFocusedRow()->GetIndex(), 5003);
  EXPECT_TRUE(grid->GetRows()->GetAt(5003)->IsSelected());
  // Sorting is the owner's: the rows stay where they are.
  Click(CPoint(40, 10));
  EXPECT_EQ(grid->GetColumns()->GetSortOrder()->GetCount(), 1);
  EXPECT_EQ(grid->GetRows()->GetAt(0)->GetIndex(), 0);
}

// The rows made anew between a press and its release (the owner showing an answer that came
// meanwhile) still take the click where the same row is under the button: by its record, in
// virtual mode by its index. A row whose record was taken out meanwhile, or a release on another
// row, clicks nothing.
TEST_F(ReportControlTest, AClickOutlastsTheRowsMadeAnewBetweenItsPressAndRelease) {
  struct Case {
    const char* name;
    bool bVirtual;
    std::function<void()> between;
    int nReleaseRow;
    int nClicked;  // the row told of the click, -1 none
  };
  const std::vector<Case> cases = {
      {"rows made again", false, [&] { grid->Populate(); }, 1, 1},
      {"a virtual answer shown", true,
       [&] {
         // As the order grids show an answer: no rows while it is read, then its rows.
         grid->SetVirtualMode(nullptr, 0);
         grid->Populate();
         grid->SetVirtualMode(new CVirtualRowRecord, 3);
         grid->Populate();
       },
       1, 1},
      {"the record taken out", false, [&] { grid->GetRecords()->RemoveAt(1); }, 1, -1},
      {"released on another row", false, [&] { grid->Populate(); }, 2, -1},
  };
  AddColumns({100});
  grid->AllowEdit(FALSE);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    grid->ResetContent();
    if (c.bVirtual) {
      grid->SetVirtualMode(new CVirtualRowRecord, 3);
    } else {
      for (const char* t : {"a", "b", "c"}) grid->AddRecord(TextRecord({t}));
    }
    grid->Populate();
    notes.clear();
    grid->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 20 + 16 + 5));
    c.between();
    grid->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 20 + 16 * c.nReleaseRow + 5));
    int clicked = -1;
    for (const ReportNote& note : notes)
      if (note.code == NM_CLICK && note.pRow) clicked = note.pRow->GetIndex();
    EXPECT_EQ(clicked, c.nClicked);
  }
}

TEST_F(ReportControlTest, HeaderDragsMoveColumnsAndDividersResizeThem) {
  AddColumns({80, 60, 100});
  grid->AddRecord(TextRecord({"a", "b", "c"}));
  grid->Populate();
  grid->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 10));
  grid->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(200, 10));
  EXPECT_TRUE(grid->GetReportHeader()->IsDragging());
  EXPECT_EQ(grid->GetDropPosition(), 240);  // the divider nearest the mouse: after the last
  grid->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(200, 10));
  EXPECT_EQ(grid->GetDropPosition(), -1);
  std::vector<int> order;
  for (int i = 0; i < grid->GetColumns()->GetCount(); ++i)
    order.push_back(grid->GetColumns()->GetAt(i)->GetItemIndex());
  EXPECT_EQ(order, (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(Count(XTP_NM_REPORT_COLUMNORDERCHANGED), 1);
  EXPECT_TRUE(grid->GetColumns()->GetSortOrder()->GetCount() == 0);  // a drag is no click

  // The divider after the first column (now item 1, 60 wide) at x = 60.
  grid->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(61, 10));
  grid->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(91, 10));
  grid->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(91, 10));
  EXPECT_EQ(grid->GetColumns()->GetAt(0)->GetWidth(), 90);
  EXPECT_EQ(grid->GetReportHeader()->GetWidth(), 90 + 100 + 80);
  // Never narrower than the minimum.
  grid->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(90, 10));
  grid->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(0, 10));
  grid->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(0, 10));
  EXPECT_EQ(grid->GetColumns()->GetAt(0)->GetWidth(), grid->GetColumns()->GetAt(0)->GetMinWidth());
}

TEST_F(ReportControlTest, AutomaticSizingSharesTheClientWidthAndHeaderRightClickTellsTheParent) {
  AddColumns({100, 300});
  grid->GetReportHeader()->SetAutoColumnSizing(TRUE);
  for (int i = 0; i < 2; ++i) grid->GetColumns()->GetAt(i)->SetAutoSize(TRUE);
  grid->Populate();
  EXPECT_EQ(grid->GetColumns()->GetAt(0)->GetWidth(), 75);  // 300 x 100 / 400
  EXPECT_EQ(grid->GetColumns()->GetAt(1)->GetWidth(), 225);
  EXPECT_FALSE(grid->IsHScrollBarVisible());

  grid->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(100, 10));
  ASSERT_EQ(Count(XTP_NM_REPORT_HEADER_RCLICK), 1);
  EXPECT_EQ(notes.back().pColumn, grid->GetColumns()->GetAt(1));

  // Wider than the client without automatic sizing: the columns scroll by pixels.
  grid->GetReportHeader()->SetAutoColumnSizing(FALSE);
  EXPECT_TRUE(grid->IsHScrollBarVisible());
  grid->SendMessage(WM_HSCROLL, SB_RIGHT);
  EXPECT_EQ(grid->GetLeftOffset(), 400 - 300);
}

TEST_F(ReportControlTest, MouseOverACellShowsItsTip) {
  AddColumns({100, 100});
  auto* pRecord = TextRecord({"a", "b"});
  pRecord->GetItem(0)->SetTooltip("the tip");
  grid->AddRecord(pRecord);
  grid->Populate();
  grid->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(10, 25));
  EXPECT_EQ(grid->GetToolTipText(), "the tip");
  grid->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(150, 25));
  EXPECT_EQ(grid->GetToolTipText(), "");
  TOOLINFO ti;
  EXPECT_EQ(grid->GetRows()->GetAt(0)->OnToolHitTest(CPoint(10, 25), &ti),
            reinterpret_cast<INT_PTR>(pRecord->GetItem(0)));
  EXPECT_EQ(ti.rect, CRect(0, 20, 100, 36));
}

TEST_F(ReportControlTest, RecordsTakenOutBeforePopulateAreNeverReadThroughStaleRows) {
  AddColumns({100});
  CXTPReportRecordItemEditOptions* pOptions = nullptr;
  for (const char* t : {"a", "b", "c"}) {
    CXTPReportRecord* p = TextRecord({t});
    grid->AddRecord(p);
    if (*t == 'b') {  // an item with buttons of its own, being edited when its record goes
      pOptions = p->GetItem(0)->GetOwnEditOptions();
      pOptions->AddExpandButton();
    }
  }
  grid->Populate();
  Click(CPoint(10, 20 + 16 + 5));
  ASSERT_EQ(grid->GetActiveItem(), grid->GetRecords()->GetAt(1)->GetItem(0));
  ASSERT_EQ(grid->GetInplaceButtons().size(), 1u);
  grid->GetRecords()->RemoveAt(1);
  EXPECT_TRUE(grid->GetInplaceButtons().empty());  // the button went with its item
  grid->Invalidate(FALSE);
  grid->UpdateWindow();
  EXPECT_EQ(Column(0), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(grid->GetActiveItem(), nullptr);
  EXPECT_FALSE(grid->GetInplaceEdit()->IsWindowVisible());
  grid->GetRecords()->RemoveAt(0);
  Click(CPoint(10, 20 + 5));  // the click finds the rows made again
  EXPECT_EQ(Column(0), (std::vector<std::string>{"c"}));
  EXPECT_EQ(grid->GetFocusedRow(), grid->GetRows()->GetAt(0));
}

TEST(ReportItemText, CaptionsFollowValueAndFormat) {
  struct Case {
    const char* name;
    std::unique_ptr<CXTPReportRecordItem> item;
    std::string caption;
  };
  std::vector<Case> cases;
  cases.push_back({"text", std::make_unique<CXTPReportRecordItemText>("abc"), "abc"});
  cases.push_back({"number default", std::make_unique<CXTPReportRecordItemNumber>(12.6), "13"});
  cases.push_back(
      {"number format", std::make_unique<CXTPReportRecordItemNumber>(12.346, "%.2f"), "12.35"});
  cases.push_back({"number format with text",
                   std::make_unique<CXTPReportRecordItemNumber>(3, "%.1f lots"), "3.0 lots"});
  // A format that would read what is not there falls back to "%g".
  cases.push_back(
      {"number bad format", std::make_unique<CXTPReportRecordItemNumber>(3, "%s"), "3"});
  cases.push_back({"date",
                   std::make_unique<CXTPReportRecordItemDateTime>(CTime(2024, 5, 6, 9, 7, 8)),
                   "2024/05/06 09:07:08"});
  for (Case& c : cases) EXPECT_EQ(c.item->GetCaption(nullptr), c.caption) << c.name;
  // A caption set on the item wins over its value; the value still sorts.
  CXTPReportRecordItemNumber a(1200), b(900);
  a.SetCaption("1,200");
  EXPECT_EQ(a.GetCaption(nullptr), "1,200");
  EXPECT_GT(a.Compare(nullptr, &b), 0);
  EXPECT_LT(CXTPReportRecordItemText("1,200").Compare(nullptr, &b), 0);  // captions "1,200" < "900"
}

TEST(ReportGlyphs, CheckBoxAndSortTrianglesAsPixels) {
  qo_test::MemDc box(13, 13);
  CXTPReportPaintManager pm;
  pm.m_clrControlDark.SetCustomValue(qo_test::kBlack);
  pm.DrawGlyph(&box.dc, CRect(0, 0, 13, 13), xtpReportGlyphChecked);
  EXPECT_EQ(box.Picture(),
            "#############\n"
            "#...........#\n"
            "#.........#.#\n"
            "#........##.#\n"
            "#.......##..#\n"
            "#..#...##...#\n"
            "#..##.##....#\n"
            "#...###.....#\n"
            "#....#......#\n"
            "#...........#\n"
            "#...........#\n"
            "#...........#\n"
            "#############\n");
  qo_test::MemDc up(9, 6), down(9, 6);
  pm.DrawTriangle(&up.dc, CRect(0, 0, 9, 6), FALSE);
  pm.DrawTriangle(&down.dc, CRect(0, 0, 9, 6), TRUE);
  EXPECT_EQ(up.Picture(),
            ".........\n"
            "....#....\n"
            "...###...\n"
            "..#####..\n"
            ".#######.\n"
            ".........\n");
  EXPECT_EQ(down.Picture(),
            ".........\n"
            ".#######.\n"
            "..#####..\n"
            "...###...\n"
            "....#....\n"
            ".........\n");
}

TEST(ReportVariantItem, ShowsAndSortsItsValueByKind) {
  CXTPReportRecordItemVariant whole(12), number(2.5), text(std::string("abc"));
  EXPECT_EQ(whole.GetCaption(nullptr), "12");
  EXPECT_EQ(number.GetCaption(nullptr), "2.5");
  EXPECT_EQ(text.GetCaption(nullptr), "abc");
  number.SetFormatString("%.2f");
  EXPECT_EQ(number.GetCaption(nullptr), "2.50");
  whole.SetCaption("--");
  EXPECT_EQ(whole.GetCaption(nullptr), "--");
  // Numbers of either kind by value; a text by caption.
  EXPECT_GT(whole.Compare(nullptr, &number), 0);
  EXPECT_LT(number.Compare(nullptr, &whole), 0);
  // A typed text keeps the kind the item holds.
  number.OnEditChanged(nullptr, "7.25");
  EXPECT_DOUBLE_EQ(std::get<double>(number.GetValue()), 7.25);
  CXTPReportRecordItemVariant count(3);
  count.OnEditChanged(nullptr, "9x");
  EXPECT_EQ(std::get<int>(count.GetValue()), 9);
}

}  // namespace
