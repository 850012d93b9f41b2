// The price ladder grid in a window: its strips, the rows it draws and where, clicks in the two
// click modes, right clicks, the activation click, the typed and quoted price buttons, the header
// buttons, scrolling and the wheel, hovers, the flash life and the keys it passes to its host.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../../platform/win/DcTestUtil.h"
#include "qo/quicktrade/QTQotReportCtrl.h"
#include "qo/quicktrade/QTQotReportCtrl2.h"
#include "qo/quicktrade/QTQotReportCtrl3.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotRecItemButton.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/TradeQueryRec.h"
#include "qo/report/ReportColumns.h"
#include "feed/Fields.h"
#include "qoStock/StockKey.h"
#include "qoStock/StockkeyPoolMgr.h"
#include "qoTrade/TradeColor.h"
#include "qoUI/FocusEdit.h"
#include "support/ResourceLibrary.h"
#include "support/SimEngine.h"
#include "support/UiTest.h"
#include "toolkit/Button.h"
#include "win/MessageBox.h"
#include "win/ModalHook.h"
#include "win/Module.h"

using namespace qo_test;

namespace {

constexpr int kRows = 30;
constexpr int kSummaryRow = 9;  // the last row of the first screen
constexpr int kBlankRow = 13;
constexpr COLORREF kHover = kBlack;
constexpr COLORREF kMark = kRed;

// The host as the grid sees it: answers its questions and notes its notifications.
class CTestLadderHost : public IPriceLadderHost {
 public:
  bool IsSummaryRow(int row) const override { return summary.count(row) != 0; }
  bool IsKeyboardTrading() const override { return keyboardTrading; }
  bool IsCentring() const override { return centring; }
  void OnLadderButton(int buttonId) override {
    buttons.push_back(buttonId);
    // The host leaves centring when the grid tells it the centre button went.
    if (buttonId == kLadderBtnCentre) centring = false;
  }
  void OnLadderScrolled(int overflow) override { scrolls.push_back(overflow); }
  void OnLadderOrder(const LadderPriceOrder& order) override { orders.push_back(order); }
  void OnLadderKey(UINT vk, LPARAM) override {
    keys.push_back(vk);
    if (onKey) onKey(vk);
  }

  std::set<int> summary;
  bool keyboardTrading = false;
  bool centring = false;
  std::vector<int> buttons;
  std::vector<int> scrolls;
  std::vector<LadderPriceOrder> orders;
  std::vector<UINT> keys;
  std::function<void(UINT)> onKey;
};

// A ladder cell whose flash mark a test can read.
class CTestCell : public CQTReportItemText {
 public:
  CTestCell(COLORREF back, const std::string& text)
      : CQTReportItemText(back, kHover, TRUE, kMark, FALSE, text, FALSE) {}
  BOOL Marked() const { return m_bMark; }
};

// A row whose cells fill with their own colour.
class CTestRow : public CXTPReportRecord {
 public:
  void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS*,
                      XTP_REPORTRECORDITEM_METRICS* pMetrics) override {
    pMetrics->clrBackground = RGB(1, 2, 3);
  }
};

// Each column's cells in a colour of their own, so a picture shows where the columns are.
constexpr COLORREF kColumnBack[kLadderColumnCount] = {kRed,  kGreen, kBlue, RGB(0, 255, 255),
                                                      kBlue, kGreen, kRed};

struct Note {
  UINT code;
  int row;
  CPoint pt;
};

class QTQotReportCtrl3Test : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    LoadTradeColorDefaults();
    parent.onMessage = [this](CRecordingWnd&, UINT msg, WPARAM, LPARAM lParam, LRESULT*) {
      if (msg != WM_NOTIFY) return false;
      auto* nm = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(lParam);
      if (nm->hdr.idFrom != static_cast<UINT_PTR>(kLadderGridId)) return false;
      if (nm->hdr.code == NM_CLICK || nm->hdr.code == NM_DBLCLK || nm->hdr.code == NM_RCLICK ||
          nm->hdr.code == NM_RDBLCLK || nm->hdr.code == QOTN_ROW_ACTION)
        notes.push_back({nm->hdr.code, nm->pRow ? nm->pRow->GetIndex() : -1, CPoint(nm->pt)});
      return false;
    };
    ASSERT_TRUE(parent.CreateTop(50, 50, 600, 600));
    parent.SetActiveWindow();
    ladder = MakeLadder();
    ASSERT_TRUE(ladder->CreateLadder(&parent, CRect(0, 0, 100, 100)));
    ladder->SetLadderHost(&host);
    host.summary = {kSummaryRow};

    std::vector<ReportColumnDef> defs;
    for (int i = 0; i < kLadderColumnCount; ++i)
      defs.push_back({RUNTIME_CLASS(CQotReportCol), i,
                      static_cast<UINT>(kLadderColumns[i].captionId), kLadderColumns[i].width, -1,
                      0, 1, 0, 1, 0});
    ASSERT_TRUE(BuildReportColumns(ladder.get(), defs.data(), kLadderColumnCount));
    for (int r = 0; r < kRows; ++r) {
      auto* rec = new CTestRow;
      for (int c = 0; c < kLadderColumnCount; ++c) {
        // Prices 1000 down to 971; row 13 is blank. Only the price cell has a caption.
        const bool blank = r == kBlankRow;
        auto* cell = new CTestCell(kColumnBack[c], c == kLadderPriceColumn && !blank
                                                       ? std::to_string(1000 - r)
                                                       : std::string());
        if (c == kLadderPriceColumn && !blank) cell->SetItemData(1000 - r);
        rec->AddItem(cell);
      }
      ladder->AddRecord(rec);
    }
    ladder->Populate();
    CClientDC dc(ladder.get());
    rowHeight = ladder->GetRows()->GetAt(0)->GetHeight(&dc, 0);
    // No grid lines: the pictures show the cells, their frames and the strips.
    ladder->GetPaintManager()->m_nVerticalGridStyle = xtpReportGridNoLines;
    ladder->GetPaintManager()->m_nHorizontalGridStyle = xtpReportGridNoLines;
    // Ten rows fit, beside the scroll bar the thirty rows need, at the base column widths.
    width = 345 + GetSystemMetrics(SM_CXVSCROLL);
    height = 3 * kLadderStripHeight + 10 * rowHeight;
    ladder->MoveWindow(0, 0, width, height);
    Draw();
  }
  // The grid under test (the earlier grids' tests make theirs).
  virtual std::unique_ptr<CQTQotReportCtrl3> MakeLadder() {
    return std::make_unique<CQTQotReportCtrl3>();
  }
  void TearDown() override {
    ladder.reset();
    parent.DestroyWindow();
    resources.Unload();
  }

  // Draws the grid off-screen, which also places its rows in their slots.
  std::unique_ptr<MemDc> Draw() {
    auto mem = std::make_unique<MemDc>(width, height);
    ladder->OnDraw(&mem->dc);
    return mem;
  }
  CTestCell* Cell(int row, int column) {
    return static_cast<CTestCell*>(ladder->GetRows()->GetAt(row)->GetRecord()->GetItem(column));
  }
  CPoint CellPoint(int row, int column) { return ladder->GetCellRect(row, column).CenterPoint(); }
  void Mouse(UINT msg, CPoint pt, UINT flags = 0) {
    ladder->SendMessage(msg, flags, MAKELPARAM(pt.x, pt.y));
  }
  void Click(CPoint pt) {
    Mouse(WM_LBUTTONDOWN, pt, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, pt);
  }
  // The system's order for a double click: down, up, double click, up.
  void DoubleClick(CPoint pt) {
    Click(pt);
    Mouse(WM_LBUTTONDBLCLK, pt, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, pt);
  }
  std::vector<int> MarkedRows(int column) {
    std::vector<int> rows;
    for (int r = 0; r < kRows; ++r)
      if (Cell(r, column)->Marked()) rows.push_back(r);
    return rows;
  }
  std::vector<int> HotRows(int column) {
    std::vector<int> rows;
    for (int r = 0; r < kRows; ++r)
      if (Cell(r, column)->IsHot()) rows.push_back(r);
    return rows;
  }
  int Count(UINT code) const {
    int n = 0;
    for (const Note& note : notes) n += note.code == code;
    return n;
  }
  void Press(int id) {
    ladder->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                        reinterpret_cast<LPARAM>(ladder->GetLadderButton(id)->m_hWnd));
  }
  std::string PriceBox() {
    std::string text;
    ladder->GetPriceBox()->GetWindowText(text);
    return text;
  }

  CResourceLibrary resources;
  CRecordingWnd parent{"host"};
  CTestLadderHost host;
  std::unique_ptr<CQTQotReportCtrl3> ladder;
  std::vector<Note> notes;
  int rowHeight = 0;
  int width = 0;
  int height = 0;
};

// ---- Strips and drawing ----

TEST_F(QTQotReportCtrl3Test, PlacesItsButtonsAndPriceBoxInTheTwoStrips) {
  CRect client;
  ladder->GetClientRect(&client);
  client.right -= GetSystemMetrics(SM_CXVSCROLL);
  const LadderLayout l = LayOutLadder(client, kLadderStripHeight);
  auto rectOf = [&](CWnd* w) {
    CRect rc;
    w->GetWindowRect(&rc);
    ladder->ScreenToClient(&rc);
    return rc;
  };
  for (size_t i = 0; i < kLadderHeaderButtons.size(); ++i) {
    CXTButton* b = ladder->GetLadderButton(kLadderHeaderButtons[i].id);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(rectOf(b), CRect(l.header[i])) << kLadderHeaderButtons[i].id;
    EXPECT_EQ(b->GetDlgCtrlID(), kLadderHeaderButtons[i].id);
    std::string text;
    b->GetWindowText(text);
    EXPECT_EQ(text, win::LoadStringText(kLadderHeaderButtons[i].textId));
    EXPECT_FALSE(text.empty());
  }
  // 25110, 25111, 25106, the price box, 25107, 25113, 25112.
  const int order[] = {kLadderBtnBuyAtBid,  kLadderBtnBuyAtAsk,  kLadderBtnBuyTyped, 0,
                       kLadderBtnSellTyped, kLadderBtnSellAtAsk, kLadderBtnSellAtBid};
  for (int i = 0; i < 7; ++i) {
    CWnd* w = order[i] ? static_cast<CWnd*>(ladder->GetLadderButton(order[i]))
                       : static_cast<CWnd*>(ladder->GetPriceBox());
    EXPECT_EQ(rectOf(w), CRect(l.bottom[i])) << i;
  }
  EXPECT_EQ(ladder->GetPriceBox()->GetDlgCtrlID(), kLadderPriceBoxId);
  EXPECT_EQ(ladder->GetDlgCtrlID(), kLadderGridId);
  EXPECT_EQ(ladder->GetLadderButton(kLadderBtnUp5), nullptr);
}

TEST_F(QTQotReportCtrl3Test, DrawsTheSevenColumnsAHoverAFlashAndThePressedCentreButton) {
  // Each column sampled at its first and its last pixel, in the middle of the row of row 3.
  auto columns = [&](MemDc& mem) {
    const int y = ladder->GetCellRect(3, 0).CenterPoint().y;
    std::string out;
    for (int c = 0; c < kLadderColumnCount; ++c) {
      const CRect rc = ladder->GetCellRect(3, c);
      out += Picture(mem.Surface()).substr(static_cast<size_t>(y * (width + 1) + rc.left), 1);
      out += Picture(mem.Surface()).substr(static_cast<size_t>(y * (width + 1) + rc.right - 1), 1);
    }
    return out;
  };
  // An 8 x 6 piece of the picture from (x, y).
  auto piece = [&](MemDc& mem, int x, int y) {
    MemDc small(8, 6);
    small.dc.BitBlt(0, 0, 8, 6, &mem.dc, x, y, SRCCOPY);
    return small.Picture();
  };
  std::unique_ptr<MemDc> mem = Draw();
  EXPECT_EQ(columns(*mem), "RRGGBBCCBBGGRR");

  // The hover of the bid cell (blue) of row 3 in single-order mode.
  Mouse(WM_MOUSEMOVE, CellPoint(3, 2));
  ladder->SetMultiOrder(1, 1, FALSE);
  Mouse(WM_MOUSEMOVE, CellPoint(4, 2));
  Mouse(WM_MOUSEMOVE, CellPoint(3, 2));
  ASSERT_EQ(HotRows(2), std::vector<int>{3});
  mem = Draw();
  CRect rc = ladder->GetCellRect(3, 2);
  // Its black frame: from two pixels left of the cell (in the buy column) to one pixel above the
  // cell's bottom.
  EXPECT_EQ(piece(*mem, rc.left - 4, rc.top),
            "GG######\n"
            "GG#GBBBB\n"
            "GG#GBBBB\n"
            "GG#GBBBB\n"
            "GG#GBBBB\n"
            "GG#GBBBB\n");
  EXPECT_EQ(piece(*mem, rc.left - 4, rc.bottom - 4),
            "GG#GBBBB\n"
            "GG#GBBBB\n"
            "GG######\n"
            "GGGGBBBB\n"
            "GGGGBBBB\n"
            "GGGGBBBB\n");
  Mouse(WM_MOUSEMOVE, CPoint(-1, -1));

  // A click in single-click mode flashes the sell quantity (green) of row 5: a red frame of the
  // same shape, from the ask column (blue) on its left.
  ladder->SetClickMode(0);
  Click(CellPoint(5, 5));
  ASSERT_EQ(MarkedRows(5), std::vector<int>{5});
  mem = Draw();
  rc = ladder->GetCellRect(5, 5);
  EXPECT_EQ(piece(*mem, rc.left - 4, rc.top),
            "BBRRRRRR\n"
            "BBRBGGGG\n"
            "BBRBGGGG\n"
            "BBRBGGGG\n"
            "BBRBGGGG\n"
            "BBRBGGGG\n");

  // The pressed centre button sinks two pixels into the footer, dark above and left.
  ladder->SetCentrePressed(TRUE);
  mem = Draw();
  const CRect centre =
      LayOutLadder(CRect(0, 0, width - GetSystemMetrics(SM_CXVSCROLL), height), kLadderStripHeight)
          .header[2];
  EXPECT_EQ(piece(*mem, centre.left, centre.top),
            "########\n"
            "#???????\n"
            "#?......\n"
            "#?......\n"
            "#?......\n"
            "#?......\n");
  CRect button;
  ladder->GetLadderButton(kLadderBtnCentre)->GetWindowRect(&button);
  ladder->ScreenToClient(&button);
  EXPECT_EQ(button, CRect(centre.left + 2, centre.top + 2, centre.right - 2, centre.bottom - 2));
  ladder->SetCentrePressed(FALSE);
  mem = Draw();
  EXPECT_EQ(piece(*mem, centre.left, centre.top).find('#'), std::string::npos);
}

TEST_F(QTQotReportCtrl3Test, RedrawingRowsDrawsOnlyThoseUnlessTheLayoutIsDue) {
  ladder->Invalidate(FALSE);
  ladder->UpdateWindow();
  auto pixel = [&](int row) {
    const CRect rc = ladder->GetCellRect(row, 1);
    return ladder->GetSurface().GetPixel(rc.left + 3, rc.top + 3);
  };
  ASSERT_EQ(pixel(2), kColumnBack[1]);
  ASSERT_EQ(pixel(3), kColumnBack[1]);
  constexpr COLORREF kNewBack = RGB(200, 100, 50);
  Cell(2, 1)->SetSecondColor(kNewBack);
  Cell(3, 1)->SetSecondColor(kNewBack);
  ladder->RedrawRows({2});
  EXPECT_EQ(pixel(2), kNewBack) << "drawn at once, without a paint";
  EXPECT_EQ(pixel(3), kColumnBack[1]) << "a row not named stays as it was drawn";
  // A layout due again (the grid was told to redraw): the whole grid, at its paint.
  ladder->RedrawControl();
  ladder->RedrawRows({2});
  ladder->UpdateWindow();
  EXPECT_EQ(pixel(3), kNewBack);
}

TEST_F(QTQotReportCtrl3Test, FitsTheRowsThatFitAndPinsTheEndsWhileCentring) {
  struct Case {
    const char* name;
    int top;
    bool centring;
    std::vector<int> rows;
  };
  const std::vector<Case> cases = {
      {"from the top", 0, false, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"scrolled", 5, false, {5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
      {"centring pins row 0 and the lowest price", 5, true, {0, 6, 7, 8, 9, 10, 11, 12, 28, 14}},
  };
  for (const Case& c : cases) {
    host.centring = c.centring;
    ladder->SetTopRow(c.top);
    Draw();
    EXPECT_EQ(ladder->GetSlotRows(), c.rows) << c.name;
    EXPECT_EQ(ladder->GetLastVisibleRow(), c.top + 9) << c.name;
  }
  // A height that leaves half a row: the last slot takes the rest down to the strips.
  ladder->MoveWindow(0, 0, width, height + rowHeight / 2);
  host.centring = false;
  ladder->SetTopRow(0);
  Draw();
  EXPECT_EQ(ladder->GetLastVisibleRow(), 9);
  EXPECT_EQ(ladder->GetCellRect(9, 0).bottom, height + rowHeight / 2 - 2 * kLadderStripHeight);
}

// ---- Clicks ----

TEST_F(QTQotReportCtrl3Test, ClickModesDecideWhichClickFlashesAndADoubleClickReportsOnce) {
  ladder->SetMultiOrder(1, 3, TRUE);
  // Single-click mode: the click flashes the run and reports one click.
  ladder->SetClickMode(0);
  Click(CellPoint(3, 1));
  EXPECT_EQ(MarkedRows(1), (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(Count(NM_CLICK), 1);
  ASSERT_FALSE(notes.empty());
  EXPECT_EQ(notes.back().row, 3);
  EXPECT_EQ(PriceBox(), "997");

  // Double-click mode: a single click only fills the price box and flashes nothing.
  notes.clear();
  ladder->SetClickMode(1);
  Click(CellPoint(5, 4));
  EXPECT_TRUE(MarkedRows(4).empty());
  EXPECT_EQ(PriceBox(), "995");
  EXPECT_EQ(Count(NM_DBLCLK), 0);

  // A double click: one double-click notice, and the run (upwards for the ask column) flashes
  // once.
  notes.clear();
  DoubleClick(CellPoint(5, 4));
  EXPECT_EQ(Count(NM_DBLCLK), 1);
  EXPECT_EQ(MarkedRows(4), (std::vector<int>{3, 4, 5}));

  // The summary row and the blank row: no price into the box, nothing flashes.
  ladder->SetClickMode(0);
  ladder->GetPriceBox()->SetWindowText("");
  Click(CellPoint(kSummaryRow, 2));
  Click(CellPoint(kBlankRow, 2));
  EXPECT_EQ(PriceBox(), "");
  EXPECT_TRUE(MarkedRows(2).empty());
}

TEST_F(QTQotReportCtrl3Test, AReleaseWithoutAPressInTheRowsIsNoClick) {
  ladder->SetClickMode(0);
  // The press went down elsewhere (on another window): only the release reaches the grid.
  Mouse(WM_LBUTTONUP, CellPoint(3, 1));
  // A press on one row released over another is no click either.
  Mouse(WM_LBUTTONDOWN, CellPoint(3, 1), MK_LBUTTON);
  Mouse(WM_LBUTTONUP, CellPoint(6, 1));
  EXPECT_EQ(Count(NM_CLICK), 0);
}

TEST_F(QTQotReportCtrl3Test, WithKeyboardTradingTheClickThatActivatesTheWindowDoesNothing) {
  host.keyboardTrading = true;
  ladder->SetClickMode(0);
  ladder->SetMultiOrder(1, 1, FALSE);
  CRecordingWnd other("other");
  ASSERT_TRUE(other.CreateTop(700, 50, 100, 100));
  other.SetActiveWindow();
  ASSERT_NE(CWnd::GetActiveWindow()->m_hWnd, parent.m_hWnd);
  Click(CellPoint(3, 1));
  EXPECT_TRUE(MarkedRows(1).empty());
  EXPECT_EQ(Count(NM_CLICK), 0);
  EXPECT_EQ(PriceBox(), "");
  // The window is active from then on: the next click acts.
  parent.SetActiveWindow();
  Mouse(WM_MOUSEMOVE, CellPoint(3, 1));
  Click(CellPoint(3, 1));
  EXPECT_EQ(MarkedRows(1), std::vector<int>{3});
  EXPECT_EQ(Count(NM_CLICK), 1);

  // The desktop activated the window before the press arrived: the mouse was over it while it
  // was inactive, so the press still counts as the activating one.
  other.SetActiveWindow();
  Mouse(WM_MOUSEMOVE, CellPoint(4, 1));
  parent.SetActiveWindow();
  Click(CellPoint(4, 1));
  EXPECT_FALSE(Cell(4, 1)->Marked());
  EXPECT_EQ(Count(NM_CLICK), 1);
  Mouse(WM_MOUSEMOVE, CellPoint(4, 1));
  Click(CellPoint(4, 1));
  EXPECT_TRUE(Cell(4, 1)->Marked());
  EXPECT_EQ(Count(NM_CLICK), 2);
  other.DestroyWindow();
}

TEST_F(QTQotReportCtrl3Test, RightClicksFlashOnlyWithRightButtonOrdersOn) {
  ladder->SetClickMode(0);
  ladder->SetMultiOrder(1, 3, TRUE);
  const CPoint pt = CellPoint(4, 1);
  for (BOOL on : {FALSE, TRUE}) {
    notes.clear();
    ladder->SetRightButtonOrders(on);
    Mouse(WM_RBUTTONDOWN, pt, MK_RBUTTON);
    Mouse(WM_RBUTTONUP, pt);
    // One cell, also in multi-order mode.
    EXPECT_EQ(MarkedRows(1), on ? std::vector<int>{4} : std::vector<int>{}) << on;
    ASSERT_EQ(Count(NM_RCLICK), 1) << on;
    EXPECT_EQ(notes.back().row, 4);
    CPoint screen = pt;
    ladder->ClientToScreen(&screen);
    EXPECT_EQ(notes.back().pt, screen);
  }
  // A right double click in double-click mode flashes the cell and reports its own notice.
  ladder->SetClickMode(1);
  notes.clear();
  Mouse(WM_RBUTTONDBLCLK, CellPoint(7, 5), MK_RBUTTON);
  Mouse(WM_RBUTTONUP, CellPoint(7, 5));
  EXPECT_EQ(Count(NM_RDBLCLK), 1);
  EXPECT_EQ(MarkedRows(5), std::vector<int>{7});
  // A release below the rows reports nothing.
  notes.clear();
  Mouse(WM_RBUTTONDOWN, pt, MK_RBUTTON);
  Mouse(WM_RBUTTONUP, CPoint(pt.x, height - 5));
  EXPECT_EQ(Count(NM_RCLICK), 0);
}

TEST_F(QTQotReportCtrl3Test, AFlashEndsOnTheFirstTickAfterHalfASecond) {
  ladder->SetClickMode(0);
  ladder->SetMultiOrder(1, 1, FALSE);
  const auto start = std::chrono::steady_clock::now();
  Click(CellPoint(2, 4));
  ASSERT_TRUE(Cell(2, 4)->Marked());
  ASSERT_TRUE(PumpUntil([&] { return !Cell(2, 4)->Marked(); }));
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now() - start)
                      .count();
  EXPECT_GE(ms, 500);
}

// ---- Hovers ----

TEST_F(QTQotReportCtrl3Test, MultiOrderHoversRunTowardsTheirSideAndLeaveWithTheMouse) {
  ladder->SetTopRow(5);
  ladder->SetMultiOrder(2, 3, TRUE);
  Draw();
  Mouse(WM_MOUSEMOVE, CellPoint(10, 1));
  EXPECT_EQ(HotRows(1), (std::vector<int>{10, 12, 14}));
  Mouse(WM_MOUSEMOVE, CellPoint(10, 5));
  EXPECT_TRUE(HotRows(1).empty());
  EXPECT_EQ(HotRows(5), (std::vector<int>{6, 8, 10}));
  ladder->SendMessage(WM_MOUSELEAVE);
  EXPECT_TRUE(HotRows(5).empty());
}

// ---- Buttons ----

TEST_F(QTQotReportCtrl3Test, TypedPricesOrderOnlyWhenTheyReadAsPrices) {
  struct Case {
    const char* text;
    int button;
    bool ok;
    int side;
    double price;
  };
  const std::vector<Case> cases = {
      {"12.5", kLadderBtnBuyTyped, true, 0, 12.5}, {" 980 ", kLadderBtnSellTyped, true, 1, 980},
      {"12.5.1", kLadderBtnBuyTyped, false, 0, 0}, {"1,000", kLadderBtnBuyTyped, false, 0, 0},
      {"-3", kLadderBtnSellTyped, false, 0, 0},    {"", kLadderBtnBuyTyped, false, 0, 0},
      {"   ", kLadderBtnSellTyped, false, 0, 0},
  };
  for (const Case& c : cases) {
    win::CModalScript script;
    script.Push(IDOK);
    host.orders.clear();
    ladder->GetPriceBox()->SetWindowText(c.text);
    Press(c.button);
    PumpPosted();
    if (c.ok) {
      ASSERT_EQ(host.orders.size(), 1u) << c.text;
      EXPECT_EQ(host.orders[0].sideKind, c.side) << c.text;
      EXPECT_DOUBLE_EQ(host.orders[0].price, c.price) << c.text;
      EXPECT_TRUE(script.Requests().empty()) << c.text;
    } else {
      EXPECT_TRUE(host.orders.empty()) << c.text;
      ASSERT_EQ(script.Requests().size(), 1u) << c.text;
      EXPECT_EQ(script.Requests()[0].text, win::LoadStringText(kLadderBadPriceMessageId)) << c.text;
    }
    EXPECT_EQ(CWnd::GetFocus(), ladder.get()) << c.text;
  }
}

TEST_F(QTQotReportCtrl3Test, HeaderButtonsReachTheHostAfterTheirHandler) {
  Press(kLadderBtnBuyOrders);
  EXPECT_TRUE(host.buttons.empty()) << "posted, not sent";
  PumpPosted();
  EXPECT_EQ(host.buttons, std::vector<int>{kLadderBtnBuyOrders});
  host.buttons.clear();
  Press(kLadderBtnCentre);
  EXPECT_TRUE(ladder->IsCentrePressed());
  Press(kLadderBtnCentre);
  EXPECT_FALSE(ladder->IsCentrePressed());
  PumpPosted();
  EXPECT_EQ(host.buttons, (std::vector<int>{kLadderBtnCentre, kLadderBtnCentre}));
  // The quote buttons without a symbol in the pool do nothing.
  Press(kLadderBtnBuyAtBid);
  PumpPosted();
  EXPECT_TRUE(host.orders.empty());
}

TEST_F(QTQotReportCtrl3Test, TheFiveRowButtonsMoveTheTopRowAndReportWhatRanPast) {
  ladder->SetTopRow(2);
  ladder->SendMessage(WM_COMMAND, MAKEWPARAM(kLadderBtnUp5, 0), 0);
  PumpPosted();
  EXPECT_EQ(ladder->GetTopRowIndex(), 0);
  EXPECT_EQ(host.scrolls, std::vector<int>{-3});
  EXPECT_EQ(host.buttons, std::vector<int>{kLadderBtnUp5});
  host.scrolls.clear();
  ladder->SendMessage(WM_COMMAND, MAKEWPARAM(kLadderBtnDown5, 0), 0);
  PumpPosted();
  EXPECT_EQ(ladder->GetTopRowIndex(), 5);
  EXPECT_EQ(host.scrolls, std::vector<int>{0});
}

TEST_F(QTQotReportCtrl3Test, AFontSetsTheStripHeightAndLosingTheFocusEndsTheHovers) {
  CFont font;
  ASSERT_TRUE(font.CreateFont(-24, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Sans"));
  ladder->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(font)), TRUE);
  CClientDC dc(ladder.get());
  const int strip = ladder->GetPaintManager()->GetRowHeight(&dc, nullptr);
  EXPECT_GT(strip, kLadderStripHeight);
  EXPECT_EQ(ladder->GetStripHeight(), strip);
  CRect box;
  ladder->GetPriceBox()->GetWindowRect(&box);
  EXPECT_EQ(box.Height(), strip);
  EXPECT_EQ(ladder->GetReportRectangle().top, strip);

  Draw();
  ladder->SetMultiOrder(1, 1, FALSE);
  ladder->SetFocus();
  Mouse(WM_MOUSEMOVE, CellPoint(2, 4));
  ASSERT_EQ(HotRows(4), std::vector<int>{2});
  parent.SetFocus();
  PumpPosted();
  EXPECT_TRUE(HotRows(4).empty());
}

TEST_F(QTQotReportCtrl3Test, ADisabledLadderDrawsGreyOverItsBackground) {
  ladder->EnableWindow(FALSE);
  std::unique_ptr<MemDc> mem = Draw();
  const CRect rc = ladder->GetCellRect(3, 2);
  const CPoint mid = rc.CenterPoint();
  EXPECT_EQ(mem->Surface().GetPixel(mid.x, mid.y), RGB(128, 128, 128));
  ladder->EnableWindow(TRUE);
  mem = Draw();
  EXPECT_EQ(mem->Surface().GetPixel(mid.x, mid.y), kBlue);
}

// ---- Scrolling ----

TEST_F(QTQotReportCtrl3Test, ScrollingReportsWhatRanPastTheEndsAndEndsCentring) {
  ladder->SetTopRow(0);
  ladder->SendMessage(WM_VSCROLL, SB_LINEUP);
  PumpPosted();
  EXPECT_EQ(ladder->GetTopRowIndex(), 0);
  EXPECT_EQ(host.scrolls, std::vector<int>{-1});

  // Three notches down at three lines a notch: nine lines and one report.
  host.scrolls.clear();
  host.centring = true;
  CPoint screen = CellPoint(2, 2);
  ladder->ClientToScreen(&screen);
  ladder->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-360)),
                      MAKELPARAM(screen.x, screen.y));
  EXPECT_EQ(host.buttons, std::vector<int>{kLadderBtnCentre}) << "told at once, before scrolling";
  PumpPosted();
  EXPECT_EQ(ladder->GetTopRowIndex(), 9);
  EXPECT_EQ(host.scrolls, std::vector<int>{0});

  // Past the end: the limit is 20 (the last ten rows fill the area).
  host.scrolls.clear();
  ladder->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-600)),
                      MAKELPARAM(screen.x, screen.y));
  PumpPosted();
  EXPECT_EQ(ladder->GetTopRowIndex(), 20);
  EXPECT_EQ(host.scrolls, std::vector<int>{24 - 20});

  // While scrolling is off the wheel does nothing.
  host.scrolls.clear();
  ladder->EnableScroll(FALSE);
  ladder->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), MAKELPARAM(screen.x, screen.y));
  PumpPosted();
  EXPECT_EQ(ladder->GetTopRowIndex(), 20);
  EXPECT_TRUE(host.scrolls.empty());
}

// ---- Keys ----

TEST_F(QTQotReportCtrl3Test, PassesEscapeAlwaysAndHomeAndInsertFromItsButtons) {
  struct Case {
    const char* target;
    HWND hwnd;
    UINT vk;
    bool passed;
  };
  const HWND box = ladder->GetPriceBox()->m_hWnd;
  const HWND button = ladder->GetLadderButton(kLadderBtnBid)->m_hWnd;
  const std::vector<Case> cases = {
      {"price box", box, VK_ESCAPE, true},        {"price box", box, VK_HOME, false},
      {"grid", ladder->m_hWnd, VK_INSERT, false}, {"button", button, VK_HOME, true},
      {"button", button, VK_INSERT, true},        {"button", button, 'A', false},
  };
  for (const Case& c : cases) {
    host.keys.clear();
    MSG msg{c.hwnd, WM_KEYDOWN, c.vk, 0, 0, {0, 0}};
    ladder->PreTranslateMessage(&msg);
    EXPECT_EQ(host.keys.size(), c.passed ? 1u : 0u) << c.target << " " << c.vk;
  }
}

TEST_F(QTQotReportCtrl3Test, AnEscapeThatClosesTheWindowLeavesTheGridAlone) {
  // The host closes its window on Escape, and the grid goes with it.
  host.onKey = [this](UINT vk) {
    if (vk == VK_ESCAPE) ladder.reset();
  };
  CQTQotReportCtrl3* grid = ladder.get();
  MSG msg{ladder->GetPriceBox()->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
  EXPECT_TRUE(grid->PreTranslateMessage(&msg));
  EXPECT_EQ(ladder, nullptr);
}

TEST_F(QTQotReportCtrl3Test, TheLadderRowsCancelButtonsAndPriceCaptionsWork) {
  // The host's own rows: cancel buttons at both ends, the price as the price cell's caption.
  ladder->CXTPReportControl::ResetContent(TRUE);  // the rows only, the columns stay
  constexpr int kCancelBuys = 900;
  for (int r = 0; r < kRows; ++r) {
    auto* left = new CQuickButtonArray;
    left->AddText(kCancelBuys, "X");
    auto* rec = new CQuickTradeRec3(left, new CQuickButtonArray);
    rec->GetItem(kLadderPriceColumn)
        ->SetCaption(r == kBlankRow ? " " : std::to_string(500 - r) + ".5");
    ladder->AddRecord(rec);
  }
  ladder->Populate();
  Draw();
  ladder->SetClickMode(0);
  ladder->SetMultiOrder(1, 1, FALSE);
  Click(CellPoint(4, 4));
  EXPECT_EQ(PriceBox(), "496.5");
  EXPECT_EQ(Count(NM_CLICK), 1);
  // The cancel button of row 2: pressed and released on it, it reports its action.
  notes.clear();
  Click(CellPoint(2, 0));
  ASSERT_EQ(Count(QOTN_ROW_ACTION), 1);
  EXPECT_EQ(PriceBox(), "496.5") << "a button cell is no text cell";
}

// The quote buttons read the symbol's key in the pool of the simulated market.
class QTQotReportCtrl3QuoteTest : public QTQotReportCtrl3Test {
 protected:
  void SetUp() override {
    QTQotReportCtrl3Test::SetUp();
    base = PrepareSimMarket(1);
    engine.onMessage = [](CRecordingWnd&, UINT msg, WPARAM, LPARAM, LRESULT*) {
      return msg == WM_MV_NOTIFY;
    };
    ASSERT_TRUE(engine.CreateTop(0, 0, 40, 40));
    ASSERT_NO_FATAL_FAILURE(StartSimEngine(base, engine.GetSafeHwnd()));
    parent.SetActiveWindow();
  }
  // The grid under test (the earlier grids' tests make theirs).
  virtual std::unique_ptr<CQTQotReportCtrl3> MakeLadder() {
    return std::make_unique<CQTQotReportCtrl3>();
  }
  void TearDown() override {
    ladder.reset();
    pool.ClearPoolStockKey();
    qoStockFini();
    StopSimEngine();
    engine.DestroyWindow();
    CMVObjModule::Instance().ResetForTests();
    QTQotReportCtrl3Test::TearDown();
  }
  std::filesystem::path base;
  CRecordingWnd engine{"engine"};
  CStockkeyPoolMgr pool;
};

TEST_F(QTQotReportCtrl3QuoteTest, QuoteButtonsOrderAtTheBestBidOrAskOfTheSymbol) {
  ASSERT_TRUE(pool.AddPoolStockKey("2330.TW", 0, 0, 0));
  CStockKey* key = pool.GetPoolStockKey("2330.TW");
  ASSERT_NE(key, nullptr);
  key->SetField(FIELD_BEST_BID, 99500);
  key->SetField(FIELD_BEST_ASK, 100000);
  std::string bid, ask;
  key->GetFieldString(FIELD_BEST_BID, bid);
  key->GetFieldString(FIELD_BEST_ASK, ask);
  double bidPrice = 0, askPrice = 0;
  ASSERT_TRUE(ParseLadderPrice(bid, &bidPrice)) << bid;
  ASSERT_TRUE(ParseLadderPrice(ask, &askPrice)) << ask;
  ASSERT_LT(bidPrice, askPrice);
  ladder->SetPoolMgr(&pool);
  ladder->SetSymbolId("2330.TW");
  struct Case {
    int button;
    int side;
    double price;
  };
  const Case cases[] = {{kLadderBtnBuyAtBid, 0, bidPrice},
                        {kLadderBtnBuyAtAsk, 0, askPrice},
                        {kLadderBtnSellAtBid, 1, bidPrice},
                        {kLadderBtnSellAtAsk, 1, askPrice}};
  for (const Case& c : cases) {
    host.orders.clear();
    Press(c.button);
    PumpPosted();
    ASSERT_EQ(host.orders.size(), 1u) << c.button;
    EXPECT_EQ(host.orders[0].sideKind, c.side) << c.button;
    EXPECT_DOUBLE_EQ(host.orders[0].price, c.price) << c.button;
    EXPECT_EQ(CWnd::GetFocus(), ladder.get()) << c.button;
  }
  // Without an ask the ask buttons do nothing; another symbol not in the pool, nothing at all.
  host.orders.clear();
  key->SetField(FIELD_BEST_ASK, FIELD_NO_VALUE);
  Press(kLadderBtnBuyAtAsk);
  ladder->SetSymbolId("2317.TW");
  Press(kLadderBtnBuyAtBid);
  PumpPosted();
  EXPECT_TRUE(host.orders.empty());
}

}  // namespace

// ---- The earlier grids ----

// The first- or second-generation grid in the same window.
class EarlierLadderGridTest : public QTQotReportCtrl3Test,
                              public ::testing::WithParamInterface<int> {
 protected:
  std::unique_ptr<CQTQotReportCtrl3> MakeLadder() override {
    if (GetParam() == 1) return std::make_unique<CQTQotReportCtrl>();
    return std::make_unique<CQTQotReportCtrl2>();
  }
  BOOL NeedsPaint() {
    CRect rc;
    return ladder->GetUpdateRect(&rc) && !rc.IsRectEmpty();
  }
};

TEST_P(EarlierLadderGridTest, APressCopiesNoPriceAndHoldsNoCaptureAndEveryReleaseOverARowClicks) {
  ladder->SetClickMode(0);
  Mouse(WM_LBUTTONDOWN, CellPoint(3, 1), MK_LBUTTON);
  EXPECT_NE(CWnd::GetCapture(), ladder.get());
  Mouse(WM_LBUTTONUP, CellPoint(3, 1));
  EXPECT_EQ(PriceBox(), "");
  ASSERT_EQ(Count(NM_CLICK), 1);
  EXPECT_EQ(notes.back().row, 3);
  // A release with its press elsewhere, or on another row, clicks the row it is over.
  Mouse(WM_LBUTTONUP, CellPoint(5, 1));
  Mouse(WM_LBUTTONDOWN, CellPoint(3, 1), MK_LBUTTON);
  Mouse(WM_LBUTTONUP, CellPoint(6, 1));
  ASSERT_EQ(Count(NM_CLICK), 3);
  EXPECT_EQ(notes.back().row, 6);
  Mouse(WM_RBUTTONUP, CellPoint(7, 1));
  ASSERT_EQ(Count(NM_RCLICK), 1);
  EXPECT_EQ(notes.back().row, 7);
  Mouse(WM_RBUTTONDOWN, CellPoint(7, 1), MK_RBUTTON);
  EXPECT_NE(CWnd::GetCapture(), ladder.get());
  Mouse(WM_RBUTTONUP, CellPoint(7, 1));
  EXPECT_EQ(Count(NM_RCLICK), 2);
  // The end of a drag the grid started (its header or scroll bar) is no click.
  ladder->SetCapture();
  Mouse(WM_LBUTTONUP, CellPoint(4, 1));
  EXPECT_EQ(Count(NM_CLICK), 3);
  if (CWnd::GetCapture() == ladder.get()) ::ReleaseCapture();
}

TEST_P(EarlierLadderGridTest, NoKeyGoesOnToTheHost) {
  for (const HWND hwnd : {ladder->GetPriceBox()->m_hWnd, ladder->m_hWnd})
    for (const UINT vk : {VK_ESCAPE, VK_HOME, VK_INSERT}) {
      MSG msg{hwnd, WM_KEYDOWN, vk, 0, 0, {0, 0}};
      ladder->PreTranslateMessage(&msg);
    }
  EXPECT_TRUE(host.keys.empty());
}

TEST_P(EarlierLadderGridTest, TheGridHasABorder) {
  EXPECT_NE(ladder->GetStyle() & WS_BORDER, 0u);
  EXPECT_EQ(kEarlierLadderGridStyle, kLadderGridStyle | WS_BORDER);
}

TEST_P(EarlierLadderGridTest, NeitherAnActivationClickNorAFontIsTheirs) {
  // Keyboard trading would swallow the activating press of the third generation.
  host.keyboardTrading = true;
  ladder->SetClickMode(0);
  ladder->SetMultiOrder(1, 1, FALSE);
  CRecordingWnd other("other");
  ASSERT_TRUE(other.CreateTop(700, 50, 100, 100));
  other.SetActiveWindow();
  Click(CellPoint(3, 1));
  EXPECT_TRUE(Cell(3, 1)->Marked());
  EXPECT_EQ(Count(NM_CLICK), 1);
  other.DestroyWindow();

  CFont font;
  ASSERT_TRUE(font.CreateFont(-24, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Sans"));
  ladder->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(font)), TRUE);
  EXPECT_EQ(ladder->GetStripHeight(), kLadderStripHeight);
}

TEST_P(EarlierLadderGridTest, TheSecondRedrawsTheWholeGridForAHoverTheFirstDrawsItsFrames) {
  ladder->SetMultiOrder(1, 1, FALSE);
  Draw();
  ladder->ValidateRect(nullptr);
  Mouse(WM_MOUSEMOVE, CellPoint(2, 4));
  EXPECT_EQ(HotRows(4), std::vector<int>{2});
  EXPECT_EQ(NeedsPaint(), GetParam() == 2);
  ladder->ValidateRect(nullptr);
  Mouse(WM_MOUSEMOVE, CellPoint(3, 4));
  EXPECT_EQ(HotRows(4), std::vector<int>{3});
  EXPECT_EQ(NeedsPaint(), GetParam() == 2);
}

TEST_P(EarlierLadderGridTest, TheFocusEndsTheHoversWithoutRepaintingTheHost) {
  ladder->SetMultiOrder(1, 1, FALSE);
  Draw();
  ladder->SetFocus();
  Mouse(WM_MOUSEMOVE, CellPoint(2, 4));
  ASSERT_EQ(HotRows(4), std::vector<int>{2});
  parent.ValidateRect(nullptr);
  parent.SetFocus();
  CRect rc;
  EXPECT_FALSE(parent.GetUpdateRect(&rc) && !rc.IsRectEmpty());
  PumpPosted();
  EXPECT_TRUE(HotRows(4).empty());
}

INSTANTIATE_TEST_SUITE_P(Generations, EarlierLadderGridTest, ::testing::Values(1, 2));
