// The cells of the trade records in a live grid: the total row that stays last, the check-box
// cell's box and notices, number captions, the sorts by the rows' orders, link cells, the button
// cells' actions and tips, and the editable combo, edit, radio and spin cells (typing commits,
// Escape cancels).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <cstdio>
#include <string>
#include <vector>

#include "GridFixture.h"
#include "qo/report/QotRecItemButton.h"
#include "qo/report/QotRecItemCombo.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotRecItemSpin.h"
#include "qo/report/QotReportInplaceEdit.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/TradeRecord.h"
#include "qoTrade/QotPicker.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"

namespace {

// A trade record of one cell over an order with those fields.
CStockTradeRec* OrderRow(CXTPReportRecordItem* pItem, int tradeType, int side = 'B',
                         const std::string& symbol = "2330") {
  auto* pRecord = new CStockTradeRec;
  pRecord->AddItem(pItem);
  auto* pOrder = new COrder;
  pOrder->m_nTradeType = tradeType;
  pOrder->m_nSide = side;
  pOrder->m_strSymbol = symbol;
  pRecord->SetOrder(pOrder);
  return pRecord;
}

class TradeCellsTest : public GridFixture {
 protected:
  // Captions of column 0 in the rows' order.
  std::vector<std::string> Shown() {
    std::vector<std::string> out;
    for (int i = 0; i < grid->GetRows()->GetCount(); ++i)
      out.push_back(grid->GetRows()->GetAt(i)->GetRecord()->GetItem(0)->GetCaption(nullptr));
    return out;
  }
  void SortBy(BOOL bAscending) {
    grid->GetColumns()->SetSortColumn(grid->GetColumns()->GetAt(0), bAscending);
    grid->Populate();
  }
  CQotReportInplaceEdit* Edit() { return grid->GetQotInplaceEdit(); }
  // Real input at a point of the grid: the pointer goes there and the left button clicks.
  void PointerClick(CPoint pt) {
    grid->ClientToScreen(&pt);
    SetCursorPos(pt.x, pt.y);
    INPUT in[2]{};
    in[0].type = in[1].type = INPUT_MOUSE;
    in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, in, sizeof(INPUT));
  }
  std::string EditText() {
    std::string text;
    Edit()->GetWindowText(text);
    return text;
  }
};

TEST_F(TradeCellsTest, ATotalRowOfAmountsStaysLastInBothDirections) {
  Columns(1, 0);
  for (double v : {3.0, 1.0, 2.0}) {
    auto* p = new CXTPReportRecord;
    p->AddItem(new CReportRecordItemNumber(v, -1, "", ""));
    grid->AddRecord(p);
  }
  auto* pTotal = new CXTPReportRecord;
  auto* pAmount = new CReportRecordItemAmount;
  pAmount->SetCaption("total");
  pTotal->AddItem(pAmount);
  grid->AddRecord(pTotal);
  SortBy(TRUE);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"1", "2", "3", "total"}));
  SortBy(FALSE);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"3", "2", "1", "total"}));
}

TEST_F(TradeCellsTest, CheckCellBoxPlaceAndWhatAToggleTells) {
  Columns(2);
  auto* pRecord = new CXTPReportRecord;
  auto* pBare = pRecord->AddItem(new CQotRecItemCheck(0, ""));
  auto* pNamed = pRecord->AddItem(new CQotRecItemCheck(1, "auto"));
  grid->AddRecord(pRecord);
  grid->Populate();
  Paint();
  // Without a text the 12-pixel box is centred (cells end a pixel before the grid line);
  // with one it sits 2 pixels in.
  EXPECT_EQ(pBare->GetGlyphRect().left, 49 - 6 - 1);
  EXPECT_EQ(pNamed->GetGlyphRect().left, 100 + 2);

  Click(pBare->GetGlyphRect().CenterPoint());
  EXPECT_TRUE(pBare->IsChecked());
  EXPECT_EQ(Count(XTP_NM_REPORT_CHECKED), 1);
  Click(pNamed->GetGlyphRect().CenterPoint());
  EXPECT_FALSE(pNamed->IsChecked());
  EXPECT_EQ(Count(QOTN_CELL_CHOSEN), 1);
  EXPECT_EQ(Count(NM_CLICK), 2);
  // Beside the box: nothing changes, the click is still told.
  Click(Cell(0, 0, 90));
  EXPECT_TRUE(pBare->IsChecked());
  EXPECT_EQ(Count(XTP_NM_REPORT_CHECKED), 1);
  EXPECT_EQ(Count(NM_CLICK), 3);
}

TEST(TradeNumberCells, CaptionsByBlankPrefixSuffixAndTrim) {
  auto blank = [](double v) {
    CReportRecordItemNumber n(v, -1, " lots", "~");
    n.SetBlankIfZero(TRUE);
    return n.GetCaption(nullptr);
  };
  auto trimmed = [](double v, BOOL trim) {
    CQuickRecordItemNumber n(v, trim);
    n.SetFormatString("%.3f");
    return n.GetCaption(nullptr);
  };
  CReportRecordItemNumber fromText(std::string("1,200"), -1, "", "");
  struct Case {
    const char* name;
    std::string caption, want;
  };
  CReportRecordItemNumber small(0.0001, "%.4f", -1, " lots", "~");
  small.SetBlankIfZero(TRUE);
  const Case cases[] = {
      {"blank zero", blank(0), ""},
      {"blank, not zero", small.GetCaption(nullptr), "~0.0001 lots"},
      {"blank, not zero, no decimals", blank(0.4), "~0 lots"},
      {"format with decimals",
       CReportRecordItemNumber(12.3, "%.2f", -1, "", "").GetCaption(nullptr), "12.30"},
      {"default format", CReportRecordItemNumber(1500.0, -1, "", "").GetCaption(nullptr), "1500"},
      {"from a text", fromText.GetCaption(nullptr), "1,200"},
      {"trimmed", trimmed(12.5, TRUE), "12.5"},
      {"trimmed whole", trimmed(3, TRUE), "3"},
      {"untrimmed", trimmed(3, FALSE), "3.000"},
      {"no point to trim", CQuickRecordItemNumber(100, TRUE).GetCaption(nullptr), "100"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.caption, c.want) << c.name;
  // A text number shows the text and sorts by its leading number.
  EXPECT_DOUBLE_EQ(fromText.GetValue(), 1);
}

TEST_F(TradeCellsTest, SortCellsOrderRowsByTheirOrders) {
  Columns(1, 0);
  // Products: by the orders' symbols, whatever the texts show.
  grid->AddRecord(OrderRow(new CReportRecordItemProdID("a 2330", ""), 0, 'B', "2330"));
  grid->AddRecord(OrderRow(new CReportRecordItemProdID("z 1101", ""), 0, 'B', "1101"));
  SortBy(TRUE);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"z 1101", "a 2330"}));
  // Without orders, by the sort keys.
  grid->GetRecords()->RemoveAll();
  for (const auto& [text, key] : {std::pair{"x", "2"}, std::pair{"y", "1"}}) {
    auto* p = new CXTPReportRecord;
    p->AddItem(new CReportRecordItemProdID(text, key));
    grid->AddRecord(p);
  }
  SortBy(TRUE);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"y", "x"}));

  // Trade types: others first, then 0, 2, 1; then by side.
  grid->GetRecords()->RemoveAll();
  struct Row {
    int type, side;
    const char* text;
  };
  for (const Row& r :
       {Row{1, 'B', "1"}, Row{0, 'S', "0S"}, Row{3, 'B', "3"}, Row{2, 'B', "2"}, Row{0, 'B', "0B"}})
    grid->AddRecord(OrderRow(new CQuickRecordItemType(r.text), r.type, r.side));
  SortBy(TRUE);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"3", "0B", "0S", "2", "1"}));

  // The sort kind 2 of the column: trade type 9 after 0, 2 and 1.
  grid->GetRecords()->RemoveAll();
  for (int t : {9, 1, 0, 2})
    grid->AddRecord(OrderRow(new CReportRecordTypeSortItem(std::to_string(t)), t));
  static_cast<CQotReportCol*>(grid->GetColumns()->GetAt(0))->SetSortKind(2);
  SortBy(TRUE);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"0", "2", "1", "9"}));
}

TEST_F(TradeCellsTest, VirtualTextAsksItsLinkWindowAndItsOwnerBeforeDrawing) {
  Columns(1);
  LRESULT linkAnswer = 0;
  int asked = 0;
  CRecordingWnd links("links");
  links.onMessage = [&](CRecordingWnd&, UINT msg, WPARAM, LPARAM, LRESULT* result) {
    if (msg != QOM_LINK_QUERY) return false;
    ++asked;
    *result = linkAnswer;
    return true;
  };
  ASSERT_TRUE(links.CreateTop(0, 0, 10, 10));
  auto* pRecord = new CXTPReportRecord;
  auto* pStatus = new CRecordItemVirtualText("failed", links.m_hWnd);
  pRecord->AddItem(pStatus);
  grid->AddRecord(pRecord);
  grid->Populate();
  Paint();
  EXPECT_GE(Count(QOTN_CELL_DRAW), 1);
  Click(Cell(0, 0));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Count(XTP_NM_REPORT_HYPERLINK), 0);  // not a link there: the click does nothing
  linkAnswer = 1;
  Click(Cell(0, 0));
  EXPECT_EQ(Count(XTP_NM_REPORT_HYPERLINK), 1);
  links.DestroyWindow();
}

// ---- Buttons ----

CQuickButtonArray* ThreeActions() {
  auto* p = new CQuickButtonArray;
  p->Add(6901, 1);
  p->Add(6902, 2);
  p->Add(6903, 3);
  return p;
}

TEST_F(TradeCellsTest, AButtonReportsItsActionOnceAndShowsItsTip) {
  Columns(1, 0, RUNTIME_CLASS(CQotReportCol), 120);
  auto* pRecord = new CXTPReportRecord;
  auto* pButtons = new CQuickRecItemButton(ThreeActions());
  pRecord->AddItem(pButtons);
  grid->AddRecord(pRecord);
  grid->Populate();
  grid->SetFocusedRow(grid->GetRows()->GetAt(0));
  Paint();
  const CPoint second(38 + 19, Cell(0, 0).y);
  grid->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(second.x, second.y));
  EXPECT_EQ(pButtons->GetActions()->GetAt(1)->bPressed, 1);  // drawn pressed meanwhile
  EXPECT_EQ(pButtons->GetActions()->GetAt(0)->bPressed, 0);
  grid->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(second.x, second.y));
  ASSERT_EQ(Count(QOTN_ROW_ACTION), 1);
  EXPECT_EQ(Last(QOTN_ROW_ACTION)->pt, CPoint(6902, 0));
  EXPECT_EQ(pButtons->GetActions()->GetAt(1)->bPressed, 0);

  // The tip: the cell's width shared by the buttons, the part under the point.
  CRect rc(0, 0, 114, 26);
  EXPECT_EQ(pButtons->GetButtonTooltip(CPoint(50, 10), rc), Text(6902));
  EXPECT_EQ(rc, CRect(38, 0, 76, 26));
  CRect outside(0, 0, 114, 26);
  EXPECT_EQ(pButtons->GetButtonTooltip(CPoint(200, 10), outside), "");
  TOOLINFO ti;
  EXPECT_NE(grid->GetRows()->GetAt(0)->OnToolHitTest(second, &ti), -1);
  EXPECT_EQ(ti.text, Text(6902));

  // An empty list shows no button and tells nothing.
  auto* pNone = new CQuickRecItemButton(new CQuickButtonArray);
  pRecord->AddItem(pNone);
  XTP_REPORTRECORDITEM_CLICKARGS args;
  args.pControl = grid.get();
  pNone->OnClick(&args);
  EXPECT_EQ(Count(QOTN_ROW_ACTION), 1);
}

// An icon cell tells its owner the click point, and the owner finds the button under it by the
// buttons' places: a cell clicked before its first paint (its rows made anew by an answer that
// came while the button was down) has them where it draws them.
TEST_F(TradeCellsTest, AnIconCellClickedBeforeItsFirstPaintHasItsButtonsInPlace) {
  Columns(1, 0, RUNTIME_CLASS(CQotReportCol), 120);
  auto* pRecord = new CXTPReportRecord;
  auto* pIcons = new CQuickRecItemIconButton(ThreeActions(), 19);
  pRecord->AddItem(pIcons);
  grid->AddRecord(pRecord);
  grid->Populate();
  const CPoint second(19 + 9, Cell(0, 0).y);
  Click(second);
  ASSERT_EQ(Count(QOTN_ROW_ACTION), 1);
  EXPECT_EQ(Last(QOTN_ROW_ACTION)->pt, second);
  auto under = [&](CPoint pt) {
    for (int i = 0; i < pIcons->GetActions()->GetSize(); ++i)
      if (pIcons->GetActions()->GetAt(i)->rc.PtInRect(pt)) return i;
    return -1;
  };
  EXPECT_EQ(under(second), 1);
  std::vector<CRect> placed;
  for (int i = 0; i < 3; ++i) placed.push_back(pIcons->GetActions()->GetAt(i)->rc);
  Paint();
  // Across, where the paint puts them (the owner goes by the point's x; the paint leaves the
  // row's grid line out below).
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(pIcons->GetActions()->GetAt(i)->rc.left, placed[i].left) << i;
    EXPECT_EQ(pIcons->GetActions()->GetAt(i)->rc.right, placed[i].right) << i;
  }
}

// Cells made anew (rows of an answer that came while the button was down) are clicked before
// they are drawn: each lays its buttons out from the clicked cell as its paint does, and the
// click stands for the press it never saw.
TEST_F(TradeCellsTest, ButtonCellsClickedBeforeTheirFirstPaintReportTheButtonUnderTheClick) {
  struct Case {
    const char* name;
    std::function<CXTPReportRecordItem*()> make;
    int dx;         // the click's x in the cell
    int nReported;  // the action (or command) it reports
  };
  const Case cases[] = {
      {"image", [] { return new CQuickRecItemButton(ThreeActions(), 38); }, 38 + 19, 6902},
      {"text", [] { return new CQuickRecItemTextButton(ThreeActions(), 30); }, 2 * 30 + 15, 6903},
      {"state", [] { return new CQuickRecItemStateButton(ThreeActions()); }, 38 + 19, 6902},
      {"push", [] { return new CQuickRecItemPushButton("Go", 7001); }, 60, 7001},
  };
  Columns(1, 0, RUNTIME_CLASS(CQotReportCol), 120);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    grid->CXTPReportControl::ResetContent(TRUE);  // the columns stay
    auto* pRecord = new CXTPReportRecord;
    pRecord->AddItem(c.make());
    grid->AddRecord(pRecord);
    grid->Populate();
    notes.clear();
    const CPoint pt(c.dx, Cell(0, 0).y);
    Click(pt);
    EXPECT_EQ(Count(QOTN_ROW_ACTION), 1);
    if (Count(QOTN_ROW_ACTION) != 1) continue;
    EXPECT_EQ(Last(QOTN_ROW_ACTION)->pt, CPoint(c.nReported, 0));
    // Painted, pressed and clicked again at the same place: the same button.
    Paint();
    notes.clear();
    Click(pt);
    ASSERT_EQ(Count(QOTN_ROW_ACTION), 1);
    EXPECT_EQ(Last(QOTN_ROW_ACTION)->pt, CPoint(c.nReported, 0));
  }
}

TEST_F(TradeCellsTest, StateButtonsTakeNoPlaceWhenOffAndOneFillsTheCell) {
  Columns(2);
  auto* pRecord = new CXTPReportRecord;
  CQuickButtonArray* pThree = ThreeActions();
  pThree->GetAt(0)->bEnabled = 0;
  auto* pMany = new CQuickRecItemStateButton(pThree);
  auto* pOneList = new CQuickButtonArray;
  pOneList->Add(6905, 14);
  auto* pOne = new CQuickRecItemStateButton(pOneList);
  pRecord->AddItem(pMany);
  pRecord->AddItem(pOne);
  grid->AddRecord(pRecord);
  grid->Populate();
  Paint();
  EXPECT_EQ(pThree->GetAt(1)->rc.left, 0);  // the second starts at the cell's left edge
  EXPECT_EQ(pThree->GetAt(2)->rc.left, 38);
  // One button is the whole cell (the cell ends a pixel before the grid lines).
  const CRect rcOne = grid->GetRows()->GetAt(0)->GetItemRect(pOne);
  EXPECT_EQ(pOneList->GetAt(0)->rc,
            CRect(rcOne.left, rcOne.top, rcOne.right - 1, rcOne.bottom - 1));
  // A press on the switched-off place reaches the enabled button now there, never the off one.
  pMany->OnMouseMove(QOT_MOUSE_BUTTON_DOWN, CPoint(5, Cell(0, 0).y), grid.get());
  EXPECT_EQ(pThree->GetAt(0)->bPressed, 0);
  EXPECT_EQ(pThree->GetAt(1)->bPressed, 1);
}

// ---- Combos, edits, radios ----

TEST_F(TradeCellsTest, FixedTableCombosShowTheirCaptionsAndSortByTheOrders) {
  Columns(1, 0);
  CXTPReportColumn* pColumn = grid->GetColumns()->GetAt(0);
  EXPECT_EQ(CQotRecItemComboTT(3).GetCaption(pColumn), "");
  EXPECT_EQ(CQotRecItemComboTT(1).GetCaption(pColumn), Text(37146));
  EXPECT_EQ(CQotRecItemComboTT(1).GetCaption(nullptr), "");
  EXPECT_EQ(CQotRecItemComboCredit(16).GetCaption(pColumn), Text(62733));
  EXPECT_EQ(CQotRecItemComboCredit(5).GetCaption(pColumn), Text(37158));
  EXPECT_EQ(CQotRecItemComboTIF('I').GetCaption(pColumn), Text(37283));
  EXPECT_EQ(CQotRecItemComboOffset(1).GetCaption(pColumn), Text(37277));
  // The plain combo: the column's choice with that value, else its own caption.
  pColumn->GetEditOptions()->AddConstraint("seven", 7);
  EXPECT_EQ(CQotRecItemCombo(7).GetCaption(pColumn), "seven");

  grid->AddRecord(OrderRow(new CQotRecItemComboTT(0), 0));
  grid->AddRecord(OrderRow(new CQotRecItemComboTT(3), 3));
  SortBy(TRUE);
  EXPECT_EQ(grid->GetRows()->GetAt(0)->GetRecord()->GetItem(0)->GetCaption(pColumn), "");

  grid->GetRecords()->RemoveAll();
  auto credit = [](int k) {
    auto* p = OrderRow(new CQotRecItemComboCredit(k), 0);
    p->GetOrder()->m_nOrderType = k;
    return p;
  };
  for (int k : {6, 0, 16, 5}) grid->AddRecord(credit(k));
  SortBy(TRUE);
  std::vector<int> kinds;
  for (int i = 0; i < grid->GetRows()->GetCount(); ++i)
    kinds.push_back(static_cast<CStockTradeRec*>(grid->GetRows()->GetAt(i)->GetRecord())
                        ->GetOrder()
                        ->m_nOrderType);
  EXPECT_EQ(kinds, (std::vector<int>{16, 0, 5, 6}));
}

TEST_F(TradeCellsTest, ComboButtonPressAndReleaseOutside) {
  Columns(2);
  auto* pRecord = new CXTPReportRecord;
  auto* pBase = new CQotRecItemCombo(0);
  auto* pTT = new CQotRecItemComboTT(0);
  pRecord->AddItem(pBase);
  pRecord->AddItem(pTT);
  grid->AddRecord(pRecord);
  grid->Populate();
  Paint();
  for (CQotRecItemCombo* p :
       {static_cast<CQotRecItemCombo*>(pBase), static_cast<CQotRecItemCombo*>(pTT)}) {
    p->OnMouseMove(QOT_MOUSE_BUTTON_DOWN, p->GetButtonRect().CenterPoint(), grid.get());
    EXPECT_TRUE(p->IsPressed());
    p->OnMouseMove(QOT_MOUSE_BUTTON_DOWN, p->GetButtonRect().TopLeft() - CSize(40, 0), grid.get());
  }
  EXPECT_TRUE(pBase->IsPressed());  // the base combo keeps it
  EXPECT_FALSE(pTT->IsPressed());   // its kinds let go
  pBase->OnMouseMove(QOT_MOUSE_BUTTON_UP, CPoint(), grid.get());
  EXPECT_FALSE(pBase->IsPressed());

  // A disabled combo ignores the button and clicks, and draws its arrow grey.
  pTT->SetEnabled(FALSE);
  pTT->OnMouseMove(QOT_MOUSE_BUTTON_DOWN, pTT->GetButtonRect().CenterPoint(), grid.get());
  EXPECT_FALSE(pTT->IsPressed());
  Click(Cell(0, 1, 10));
  EXPECT_EQ(grid->GetActiveItem(), nullptr);
  EXPECT_EQ(Count(NM_CLICK), 0);
  win::CDrawRecorder rec;
  rec.Listen(&grid->GetSurface());
  Paint();
  rec.StopListening();
  int grey = 0;
  for (const win::DrawRecord& r : rec.Find("Polygon"))
    grey += r.colour == GetSysColor(COLOR_GRAYTEXT) ? 1 : 0;
  EXPECT_EQ(grey, 1) << rec.Dump();
}

TEST_F(TradeCellsTest, FittingGivesACombosButtonAndFiveCharactersRoom) {
  // Two fitted columns: a combo with a short caption, a number text converted before measuring.
  std::vector<ReportColumnDef> defs = {{RUNTIME_CLASS(CQotReportCol), 0, 0, 30, -1, 1, 0, 1, 1, 1},
                                       {RUNTIME_CLASS(CQotReportCol), 1, 0, 30, -1, 1, 0, 1, 1, 1}};
  ASSERT_TRUE(BuildReportColumns(grid.get(), defs.data(), 2));
  auto* pRecord = new CXTPReportRecord;
  auto* pCombo = new CQotRecItemCombo(0);
  pCombo->SetCaption("R");
  pRecord->AddItem(pCombo);
  pRecord->AddItem(new CXTPReportRecordItemText(" 12.30 "));
  grid->AddRecord(pRecord);
  grid->Populate();
  grid->FitColumns(FALSE, 1, 10);
  CClientDC dc(grid.get());
  CFont* pOld = dc.SelectObject(grid->GetPaintManager()->GetCaptionFont());
  const int fullWidth = dc.GetTextExtent("國").cx;
  const int number = dc.GetTextExtent("12.30").cx;
  dc.SelectObject(pOld);
  EXPECT_EQ(grid->GetColumns()->GetAt(0)->GetWidth(), 5 * fullWidth + 17 + 6);
  EXPECT_EQ(grid->GetColumns()->GetAt(1)->GetWidth(), number + 6);
}

TEST_F(TradeCellsTest, ComboTakesTheChoiceFromItsList) {
  Columns(1);
  CXTPReportColumn* pColumn = grid->GetColumns()->GetAt(0);
  pColumn->GetEditOptions()->m_bAllowEdit = FALSE;
  pColumn->GetEditOptions()->m_bConstraintEdit = TRUE;
  pColumn->GetEditOptions()->AddComboButton();
  pColumn->GetEditOptions()->AddConstraint("buy", 'B');
  pColumn->GetEditOptions()->AddConstraint("sell", 'S');
  auto* pRecord = new CXTPReportRecord;
  auto* pCombo = new CQotRecItemCombo('B');
  pRecord->AddItem(pCombo);
  grid->AddRecord(pRecord);
  grid->Populate();
  grid->SetFocusedRow(grid->GetRows()->GetAt(0));
  Paint();
  // A press on the drawn button opens the list at once: the in-place button stands over it,
  // and the click the combo sends where the pointer is reaches that button.
  PointerClick(pCombo->GetButtonRect().CenterPoint());
  EXPECT_EQ(Count(XTP_NM_REPORT_INPLACEBUTTONDOWN), 1);
  ASSERT_EQ(grid->GetInplaceButtons().size(), 1u);
  CRect rcButton;
  grid->GetInplaceButtons()[0]->GetWindowRect(&rcButton);
  grid->ScreenToClient(&rcButton);
  const CRect rcCell = grid->GetRows()->GetAt(0)->GetItemRect(pColumn);
  EXPECT_EQ(rcButton, CRect(rcCell.right - 17, rcCell.top + 1, rcCell.right, rcCell.bottom - 1));
  CXTPReportInplaceList* pList = grid->GetInplaceList();
  ASSERT_TRUE(pList && pList->m_hWnd && pList->IsWindowVisible());
  pList->SetCurSel(1);
  pList->Apply();
  EXPECT_EQ(pCombo->GetValue(), 'S');
  EXPECT_EQ(pCombo->GetCaption(pColumn), "sell");
  EXPECT_GE(Count(XTP_NM_REPORT_VALUECHANGED), 1);

  // The click is the pointer's: with the pointer away from the cell, the press the grid is told
  // of begins the editing but opens no list.
  CPoint away(650, 350);
  parent.ClientToScreen(&away);
  SetCursorPos(away.x, away.y);
  notes.clear();
  Click(pCombo->GetButtonRect().CenterPoint());
  EXPECT_EQ(grid->GetActiveItem(), pCombo);
  EXPECT_EQ(Count(XTP_NM_REPORT_INPLACEBUTTONDOWN), 0);
  EXPECT_FALSE(pList->IsWindowVisible());
  // A press on the drawn button's top edge, which the in-place button beside it leaves out: the
  // editing begins once, without a click that would land there and begin it again.
  PointerClick(CPoint(pCombo->GetButtonRect().CenterPoint().x, pCombo->GetButtonRect().top));
  EXPECT_EQ(grid->GetActiveItem(), pCombo);
  EXPECT_EQ(Count(XTP_NM_REPORT_INPLACEBUTTONDOWN), 0);
  EXPECT_EQ(Count(NM_CLICK), 2);
}

TEST_F(TradeCellsTest, ACombosEditingAsksOnlyItsOwnFlagTheGridTheRest) {
  Columns(2);
  grid->GetColumns()->GetAt(1)->SetEditable(FALSE);
  for (int c = 0; c < 2; ++c) {
    grid->GetColumns()->GetAt(c)->GetEditOptions()->AddComboButton();
    grid->GetColumns()->GetAt(c)->GetEditOptions()->AddConstraint("buy", 'B');
  }
  auto* pRecord = new CXTPReportRecord;
  auto* pOpen = new CQotRecItemCombo('B');
  auto* pFixed = new CQotRecItemCombo('B');
  pRecord->AddItem(pOpen);
  pRecord->AddItem(pFixed);
  grid->AddRecord(pRecord);
  grid->Populate();
  Paint();
  // The grid keeps a column that is not editable from being edited.
  Click(Cell(0, 1, 10));
  EXPECT_EQ(grid->GetActiveItem(), nullptr);
  EXPECT_TRUE(grid->GetInplaceButtons().empty());
  // A cell that is not editable is not; an editable one is, with its button.
  pOpen->SetEditable(FALSE);
  Click(Cell(0, 0, 10));
  EXPECT_TRUE(grid->GetInplaceButtons().empty());
  pOpen->SetEditable(TRUE);
  Click(Cell(0, 0, 10));
  EXPECT_EQ(grid->GetActiveItem(), pOpen);
  EXPECT_EQ(grid->GetInplaceButtons().size(), 1u);
}

TEST_F(TradeCellsTest, EditCellCommitsTypedNumbersAndCancelsWithEscape) {
  Columns(1);
  auto* pRecord = new CXTPReportRecord;
  auto* pEditCell = new CQotRecItemEdit(5);
  pEditCell->SetEnabled(TRUE);
  pRecord->AddItem(pEditCell);
  grid->AddRecord(pRecord);
  grid->Populate();
  struct Case {
    BOOL allowNegative;
    const char* typed;
    double value;
  };
  for (const Case& c : {Case{TRUE, "-12", -12}, Case{TRUE, "1-2", 12}, Case{FALSE, "-12", 12}}) {
    pEditCell->SetAllowNegative(c.allowNegative);
    notes.clear();
    Click(Cell(0, 0));
    ASSERT_TRUE(Edit()->m_hWnd && Edit()->IsWindowVisible());
    Type(c.typed);
    Key(VK_RETURN);
    EXPECT_DOUBLE_EQ(pEditCell->GetValue(), c.value) << c.typed;
    EXPECT_FALSE(Edit()->IsWindowVisible());
    EXPECT_GE(Count(XTP_NM_REPORT_VALUECHANGED), 1);
  }
  EXPECT_EQ(pEditCell->GetCaption(nullptr), "12");
  // Escape puts the value back.
  Click(Cell(0, 0));
  Type("77");
  EXPECT_DOUBLE_EQ(pEditCell->GetValue(), 77);  // the value follows the typing
  Key(VK_ESCAPE);
  EXPECT_DOUBLE_EQ(pEditCell->GetValue(), 12);
  // A disabled edit cell is not edited.
  pEditCell->SetEnabled(FALSE);
  Click(Cell(0, 0));
  EXPECT_EQ(grid->GetActiveItem(), nullptr);
}

TEST_F(TradeCellsTest, RadioCellsChooseByClickAndColourTheirCaptions) {
  Columns(2);
  CXTPReportColumn* pColumn = grid->GetColumns()->GetAt(0);
  for (const char* c : {"one", "two", "three"}) pColumn->GetEditOptions()->AddConstraint(c, 0);
  auto* pRecord = new CXTPReportRecord;
  auto* pRadio = new CQotRecItemRadio(0, 1);
  pRecord->AddItem(pRadio);
  grid->AddRecord(pRecord);
  grid->Populate();
  win::CDrawRecorder rec;
  rec.Listen(&grid->GetSurface());
  Paint();
  rec.StopListening();
  // Style 1 with three options: every caption in the button text colour.
  int captions = 0;
  for (const win::DrawRecord& r : rec.Find("DrawText"))
    if (r.text == "one" || r.text == "two" || r.text == "three") {
      ++captions;
      EXPECT_EQ(r.colour, GetSysColor(COLOR_BTNTEXT)) << r.text;
    }
  EXPECT_EQ(captions, 3);
  // Each slot starts with the system's radio button, 14 wide; the chosen one checked.
  const std::vector<win::DrawRecord> glyphs = rec.Find("DrawFrameControl");
  ASSERT_EQ(glyphs.size(), 3u) << rec.Dump();
  for (size_t i = 0; i < glyphs.size(); ++i) {
    EXPECT_EQ(glyphs[i].rc.left, static_cast<int>(i) * 99 / 3);
    EXPECT_EQ(glyphs[i].rc.Width(), 14);
    EXPECT_EQ(glyphs[i].flags, DFCS_BUTTONRADIO | (i == 0 ? DFCS_CHECKED : 0u));
  }
  // The slots split the cell (99 wide): the selected one tells nothing, another one does.
  Click(Cell(0, 0, 10));
  EXPECT_EQ(Count(QOTN_CELL_CHOSEN), 0);
  Click(Cell(0, 0, 75));
  EXPECT_EQ(pRadio->GetSelected(), 2);
  EXPECT_EQ(Count(QOTN_CELL_CHOSEN), 1);
  pRadio->SetDisabled(TRUE);
  Click(Cell(0, 0, 40));
  EXPECT_EQ(pRadio->GetSelected(), 2);
}

// ---- Spin combos ----

TEST_F(TradeCellsTest, SpinCellCommitsCancelsAndShowsTheMarketPrice) {
  Columns(2);
  auto* pRecord = new CStockTradeRec;
  auto* pPrice = new CQotRecItemComboSpin(580.5, QOT_SPIN_PRICE);
  auto* pVolume = new CQotRecItemComboSpinVol(4000, QOT_SPIN_VOLUME);
  pRecord->AddItem(pPrice);
  pRecord->AddItem(pVolume);
  auto* pOrder = new COrder;
  pOrder->m_nDealType = DEAL_HK;
  pOrder->m_strSymbol = "00700";
  pRecord->SetOrder(pOrder);
  grid->AddRecord(pRecord);
  grid->Populate();
  Paint();

  Click(Cell(0, 0, 10));
  ASSERT_TRUE(Edit()->m_hWnd && Edit()->IsWindowVisible());
  EXPECT_EQ(EditText(), "580.5");
  // The spin stands beside the edit, the edit's buddy, stepping through the row.
  CTableNumSpinCtrl* pSpin = grid->GetSpinCtrl();
  ASSERT_TRUE(pSpin->GetSafeHwnd());
  EXPECT_TRUE(pSpin->IsWindowVisible());
  EXPECT_EQ(pSpin->GetBuddy(), Edit());
  EXPECT_EQ(pSpin->GetTableProvider(), pRecord);
  Edit()->SetSel(0, -1);
  Type("601");
  Key(VK_RETURN);
  EXPECT_DOUBLE_EQ(pPrice->GetValue(), 601);
  EXPECT_FALSE(pSpin->IsWindowVisible());
  // The number of the market price shows its text; the value stays the number.
  Click(Cell(0, 0, 10));
  Edit()->SetSel(0, -1);
  Type("999999999");
  EXPECT_EQ(EditText(), Text(37229));
  EXPECT_DOUBLE_EQ(pPrice->GetValue(), 999999999);
  Key(VK_ESCAPE);
  EXPECT_DOUBLE_EQ(pPrice->GetValue(), 601);

  // A volume beyond the first one falls back to it.
  Click(Cell(0, 1, 10));
  ASSERT_TRUE(Edit()->IsWindowVisible());
  Edit()->SetSel(0, -1);
  Type("4500");
  Key(VK_RETURN);
  EXPECT_DOUBLE_EQ(pVolume->GetValue(), 4000);
  Click(Cell(0, 1, 10));
  Edit()->SetSel(0, -1);
  Type("3000");
  Key(VK_RETURN);
  EXPECT_DOUBLE_EQ(pVolume->GetValue(), 3000);

  // A picked number written into the spin (message 1332) counts as a change.
  // (A window made while editing would take the focus and end the editing.)
  CRecordingWnd source("source");
  ASSERT_TRUE(source.CreateTop(0, 0, 10, 10));
  source.SetWindowText("612");
  notes.clear();
  Click(Cell(0, 0, 10));
  ASSERT_TRUE(Edit()->IsWindowVisible());
  EXPECT_EQ(grid->SendMessage(QOM_GRID_SPIN_VALUE, 1, reinterpret_cast<LPARAM>(source.m_hWnd)), 1);
  EXPECT_EQ(EditText(), "612.00");
  EXPECT_DOUBLE_EQ(pPrice->GetValue(), 612);
  EXPECT_GE(Count(XTP_NM_REPORT_VALUECHANGED), 1);
  EXPECT_EQ(CWnd::GetFocus(), Edit());
  source.DestroyWindow();

  // A disabled spin cell shows nothing.
  pPrice->SetEnabled(FALSE);
  EXPECT_EQ(pPrice->GetCaption(nullptr), "");
}

TEST_F(TradeCellsTest, PriceKindOptionsOfTheSpinCells) {
  Columns(2, 1, RUNTIME_CLASS(CQotReportCol), 250);
  for (int c = 0; c < 2; ++c)
    for (int k : {1, 2, 4})
      grid->GetColumns()->GetAt(c)->GetEditOptions()->AddConstraint("K" + std::to_string(k),
                                                                    static_cast<DWORD_PTR>(k));
  auto* pRecord = new CXTPReportRecord;
  auto* pButtons = new CQotRecItemComboSpinButton(10, 0, 1, QOT_SPIN_PRICE);
  auto* pChecks = new CQotRecItemComboSpinRadio(10, 4, FALSE, QOT_SPIN_PRICE);
  pRecord->AddItem(pButtons);
  pRecord->AddItem(pChecks);
  grid->AddRecord(pRecord);
  grid->Populate();
  pButtons->SetOptionEnabled(0, 2);
  win::CDrawRecorder rec;
  rec.Listen(&grid->GetSurface());
  Paint();
  rec.StopListening();
  CRect rcK2;
  for (const win::DrawRecord& r : rec.Find("DrawText"))
    if (r.text == "K2" && r.rc.right <= 250) {
      rcK2 = r.rc;
      EXPECT_EQ(r.colour, GetColor(8));  // a disabled option's caption
    }
  ASSERT_FALSE(rcK2.IsRectEmpty()) << rec.Dump();
  // A click on the disabled option changes nothing; on another it chooses it.
  Click(CPoint(rcK2.CenterPoint().x, Cell(0, 0).y));
  EXPECT_EQ(pButtons->GetSelected(), 0);
  EXPECT_EQ(Count(QOTN_CELL_CHOSEN), 0);
  EXPECT_EQ(pButtons->GetCaption(nullptr), "10");
  Click(CPoint(rcK2.CenterPoint().x + 20, Cell(0, 0).y));
  EXPECT_EQ(pButtons->GetSelected(), 4);
  EXPECT_EQ(Count(QOTN_CELL_CHOSEN), 1);
  EXPECT_EQ(pButtons->GetCaption(nullptr), Text(37229));

  // Check boxes (not exclusive) with 4 chosen show no caption; choosing 4 again clears it.
  EXPECT_EQ(pChecks->GetCaption(nullptr), "");
  CClientDC dc(grid.get());
  CFont* pOld = dc.SelectObject(grid->GetPaintManager()->GetTextFont());
  const int w4 = dc.GetTextExtent("K4").cx;
  dc.SelectObject(pOld);
  Click(CPoint(500 - 1 - 4 - w4 / 2, Cell(0, 0).y));
  EXPECT_EQ(pChecks->GetSelected(), 0);
  EXPECT_EQ(pChecks->GetCaption(nullptr), "10");
}

TEST_F(TradeCellsTest, APickerOpensOnTheEntryOfTheEditsText) {
  CQotPicker picker(grid.get(), 0);
  for (double v : {12.4, 12.5, 12.6}) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", v);
    picker.AddEntry(v, text);
  }
  const CRect below(10, 10, 60, 30);
  struct Case {
    const char* text;
    int current;
  } cases[] = {{"12.5", 1}, {"12.50", 1}, {"12.6", 2}, {"", 0}, {"13", 0}, {"x", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(picker.Popup(below, 5, c.text));
    EXPECT_EQ(picker.GetCurrentIndex(), c.current);
    picker.ShowWindow(SW_HIDE);
  }
  EXPECT_EQ(picker.GetCurrentIndex(), -1);
  picker.DestroyWindow();
}

TEST_F(TradeCellsTest, ASpinCellLeftAsItShowsKeepsItsValue) {
  Columns(1, 1, RUNTIME_CLASS(CQotReportCol), 250);
  for (int k : {1, 2, 4})
    grid->GetColumns()->GetAt(0)->GetEditOptions()->AddConstraint("K" + std::to_string(k),
                                                                  static_cast<DWORD_PTR>(k));
  auto* pRecord = new CXTPReportRecord;
  auto* pCell = new CQotRecItemComboSpinButton(50, 1, 1, QOT_SPIN_PRICE);
  pRecord->AddItem(pCell);
  grid->AddRecord(pRecord);
  grid->Populate();
  Paint();
  const std::string shown = pCell->GetCaption(nullptr);
  ASSERT_NE(shown, "50");  // the chosen option's text
  auto edit = [&] {
    XTP_REPORTRECORDITEM_ARGS args;
    args.pControl = grid.get();
    args.pRow = grid->GetRows()->GetAt(0);
    args.pColumn = grid->GetColumns()->GetAt(0);
    args.pItem = pCell;
    args.rcItem = args.pRow->GetItemRect(args.pColumn);
    grid->EditItem(&args);
    ASSERT_TRUE(Edit()->m_hWnd && Edit()->IsWindowVisible());
  };
  notes.clear();
  ASSERT_NO_FATAL_FAILURE(edit());
  EXPECT_EQ(EditText(), shown);
  Key(VK_RETURN);
  EXPECT_DOUBLE_EQ(pCell->GetValue(), 50);
  EXPECT_EQ(pCell->GetSelected(), 1);
  EXPECT_EQ(Count(XTP_NM_REPORT_VALUECHANGED), 0);
  // A typed number is a change.
  ASSERT_NO_FATAL_FAILURE(edit());
  Edit()->SetSel(0, -1);
  Type("51");
  Key(VK_RETURN);
  EXPECT_DOUBLE_EQ(pCell->GetValue(), 51);
  EXPECT_GE(Count(XTP_NM_REPORT_VALUECHANGED), 1);
}

}  // namespace
