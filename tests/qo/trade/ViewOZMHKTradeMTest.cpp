// The Hong Kong order basket view: its rows by market type, its columns and the view types that
// hide them, the checked rows' send that stops at the first failing check (logged, its row
// focused), the row buttons, typed volumes, the check and delete commands and keys, the market
// price kinds, side changes, the basket files, and a disconnection that empties it; over a
// service's accounts (the test connector) the default accounts and an unaccepted send, and over
// the simulated market a basket file taken by the trade type, quotes and a valid order.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "QOLog/QOLog.h"
#include "qo/report/QotRecItem.h"
#include "qo/report/QotRecItemButton.h"
#include "qo/report/QotRecItemCombo.h"
#include "qo/report/QotRecItemSpin.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/ViewMessages.h"
#include "qo/trade/OZMHKBasket.h"
#include "qo/trade/OZMHKStockTradeRec.h"
#include "qo/trade/ViewOZMHKTradeM.h"
#include "qoStock/StockKey.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/StockMgr2.h"
#include "qoUtil/QoLogMgr.h"
#include "NXProxy2/NXProxy2.h"
#include "support/ResourceLibrary.h"
#include "support/SimEngine.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"
#include "toolkit/ReportRecordItem.h"
#include "win/ModalHook.h"
#include "win/Module.h"

namespace {

// Tests the Hong Kong basket view from its single rows up to imports over a simulated market. Each
// view fixture derives from the one before, adding a service with accounts and then the symbol
// pool, and its TearDown undoes its own part before the base's. BasketOrder builds orders for
// account S1, AddRows puts copies into the grid, and Notify, Key and Command send the view the
// messages a user would cause. The deal manager, log pointer and proxy are shared by the whole
// process, so they have to be reset after each test. Handlers run before the helpers return, so
// rows, boxes and log can be checked directly afterwards.
COrder BasketOrder(const char* symbol, int dealType, int side, int volume, double price) {
  COrder o;
  o.m_strSymbol = symbol;
  o.m_nDealType = dealType;
  o.m_nSide = side;
  o.m_nVolume = volume;
  o.m_dPrice = price;
  o.m_strAccountID = "S1";
  o.m_strAccountText = "B9-S1";
  return o;
}

TEST(OZMHKStockTradeRecTest, TheRowShowsItsOrderByMarketType) {
  // The first numbers are the order's fields, with the volume in shares; from sideCell on they are
  // what the cells must show. A side cell is 0 for buy, 1 for sell and -1 for none.
  struct Case {
    const char* name;
    int dealType, tradeType, side, volume, prodFlag, priceType;
    int sideCell;
    double volumeCell;
    bool specialBox, specialChecked;
  };
  // Market type 5 shows 3000 shares as 3, a unit of 1000, whereas market type 4 and trade type 1
  // show 300 shares as 300. The last two rows differ in price type: only 5 ticks the special price
  // box.
  const Case cases[] = {
      {"Hong Kong lots", 5, 0, NX_SIDE_BUY, 3000, 0, 0, 0, 3, false, false},
      {"board market in shares", 4, 0, NX_SIDE_SELL, 300, 0, 0, 1, 300, false, false},
      {"odd lot in shares", 0, 1, NX_SIDE_BUY, 300, 0, 0, 0, 300, false, false},
      {"no side, special price offered", 5, 0, NX_SIDE_NONE, 2000, 1, 5, -1, 2, true, true},
      {"special price offered, not chosen", 0, 0, NX_SIDE_BUY, 1000, 1, 0, 0, 1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The row keeps this very pointer and not a copy, as the GetOrder check below shows, so each
    // pass needs an order of its own.
    auto* order = new COrder(BasketOrder("0700.HK", c.dealType, c.side, c.volume, 12.5));
    order->m_nTradeType = c.tradeType;
    order->m_nProdFlag = c.prodFlag;
    order->m_nPriceType = c.priceType;
    auto* actions = new CQuickButtonArray;
    // The order of adding is the order in the cell: delete at index 0, send at index 1.
    actions->Add(OZMHK_ROW_DELETE, OZMHK_GLYPH_DELETE);
    actions->Add(OZMHK_ROW_SEND, OZMHK_GLYPH_SEND);
    COZMHKStockTradeRec row(1, actions, order, new CQuickButtonArray);
    ASSERT_EQ(row.GetItemCount(), COZMHKStockTradeRec::kCellCount);
    EXPECT_EQ(row.GetOrder(), order);
    EXPECT_TRUE(row.GetItem(0)->IsChecked());
    auto* buttons = dynamic_cast<CQuickRecItemButton*>(row.GetItem(1));
    ASSERT_NE(buttons, nullptr);
    ASSERT_EQ(buttons->GetActions()->GetSize(), 2);
    EXPECT_EQ(buttons->GetActions()->GetAt(1)->nActionID, OZMHK_ROW_SEND);
    EXPECT_EQ(row.GetItem(2)->GetCaption(nullptr), "B9-S1");
    auto* side = dynamic_cast<CQotRecItemRadio*>(row.GetItem(4));
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(side->GetSelected(), c.sideCell);
    EXPECT_EQ(row.GetItem(6)->GetCaption(nullptr), order->FormatSymbolString(1));
    auto* volume = dynamic_cast<CQotRecItemComboSpin*>(row.GetItem(8));
    ASSERT_NE(volume, nullptr);
    EXPECT_DOUBLE_EQ(volume->GetValue(), c.volumeCell);
    EXPECT_EQ(volume->GetKind(), QOT_SPIN_VOLUME);
    auto* price = dynamic_cast<CQotRecItemComboSpin*>(row.GetItem(9));
    ASSERT_NE(price, nullptr);
    EXPECT_DOUBLE_EQ(price->GetValue(), 12.5);
    CXTPReportRecordItem* special = row.GetItem(11);
    // The box exists when m_nProdFlag is set, and is ticked only when the price type is also 5, so
    // the two are checked apart.
    EXPECT_EQ(special->GetHasCheckbox() != FALSE, c.specialBox);
    EXPECT_EQ(special->IsChecked() != FALSE, c.specialChecked);
    EXPECT_EQ(special->GetCaption(nullptr),
              c.prodFlag ? win::LoadStringText(37230) : std::string());
  }
  // Futures and options rows are the trade record model's basket rows; no order, no cells.
  auto* futures = new COrder(BasketOrder("TXFL6", DEAL_FUTURE, NX_SIDE_BUY, 1, 20000));
  // A futures order gets another set of cells, so the cell numbers used above must not be applied
  // to such a row.
  COZMHKStockTradeRec futRow(0, new CQuickButtonArray, futures, new CQuickButtonArray);
  EXPECT_EQ(futRow.GetOrder(), futures);
  EXPECT_GT(futRow.GetItemCount(), 0);
  EXPECT_NE(futRow.GetItemCount(), COZMHKStockTradeRec::kCellCount);
  // Without an order there are no cells at all; code that takes a cell by number has to allow for
  // that.
  COZMHKStockTradeRec empty(0, new CQuickButtonArray, nullptr, new CQuickButtonArray);
  EXPECT_EQ(empty.GetItemCount(), 0);
}

TEST(OZMHKStockTradeRecTest, TheClockShowsTheLocalMinute) {
  // TZ is Asia/Taipei in the tests.
  EXPECT_EQ(CViewOZMHKTradeM::FormatClock(0), "[1970-01-01 08:00]");
  // That is 22:13:20 on 14 November in UTC; eight hours on it is the next day, and the seconds are
  // cut, not rounded.
  EXPECT_EQ(CViewOZMHKTradeM::FormatClock(1700000000), "[2023-11-15 06:13]");
}

// Base of all the view tests: a host window for the views and a log file that the failing checks
// can be read back from.
class ViewOZMHKTradeMTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    ASSERT_TRUE(host.CreateTop(0, 0, 1200, 500));
    ASSERT_TRUE(log.Open(QoTestScratch().string().c_str(), "OZMB", "TS", FALSE, TRUE));
    // Makes the test's log the one the basket writes to. It is opened first, and TearDown clears
    // the pointer before closing it.
    CQoLogMgr::Init(&log);
  }
  void TearDown() override {
    // Takes the views down with it while the log and the deal manager are still there for them.
    host.DestroyWindow();
    CQoLogMgr::Init(nullptr);
    log.Close();
    DealMgr()->Term();
    resources.Unload();
  }
  // Made by class name, as the trade page makes it.
  CViewOZMHKTradeM* Make(int viewType = 0) {
    // Finds the class by its registered name, so this also fails when the view can no longer be
    // created dynamically.
    CRuntimeClass* cls = CRuntimeClass::FromName("CViewOZMHKTradeM");
    EXPECT_NE(cls, nullptr);
    if (!cls) return nullptr;
    auto* v = dynamic_cast<CViewOZMHKTradeM*>(cls->CreateObject());
    EXPECT_NE(v, nullptr);
    if (!v) return nullptr;
    EXPECT_TRUE(v->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1180, 480), &host,
                          AFX_IDW_PANE_FIRST, nullptr));
    // Set before the initial update; for type 2 the price column is hidden by the time Make
    // returns. The tests end a view with DestroyWindow and do not delete it, since an MFC view
    // frees itself with its window.
    v->SetViewType(viewType);
    v->OnInitialUpdate();
    return v;
  }
  // Rows in the order given (each new row goes on top, so they are added last first).
  static void AddRows(CViewOZMHKTradeM* v, std::vector<COrder> orders) {
    // For {A, B, C} the adding order is C, B, A, and as each goes on top, A ends in row 0. Row
    // numbers in the tests can thus be read off the list.
    for (auto it = orders.rbegin(); it != orders.rend(); ++it) {
      auto* order = new COrder(*it);
      // The mark for a checked row, which the uncheck command sets to 0 together with the
      // checkbox.
      order->m_nExtra = 1;
      ASSERT_TRUE(v->AddOrderRow(order));
    }
  }
  // Builds the message the grid would send and returns the view's answer. For a row action the x
  // of pt carries the action id and no position.
  static LRESULT Notify(CViewOZMHKTradeM* v, UINT code, int row, int column, CPoint pt = {}) {
    XTP_NM_REPORTRECORDITEM nm{};
    nm.hdr.hwndFrom = v->GetGrid()->m_hWnd;
    nm.hdr.idFrom = IDC_VIEW_REPORT;
    nm.hdr.code = code;
    nm.pRow = v->GetGrid()->GetRows()->GetAt(row);
    nm.pColumn = v->GetGrid()->GetColumns()->Find(column);
    // A row number outside the grid leaves the item null instead of being followed.
    nm.pItem = nm.pRow ? nm.pRow->GetRecord()->GetItem(column) : nullptr;
    nm.pt = pt;
    return v->SendMessage(WM_NOTIFY, IDC_VIEW_REPORT, reinterpret_cast<LPARAM>(&nm));
  }
  // A key pressed in the grid on that row: the grid hands it to the basket first.
  static void Key(CViewOZMHKTradeM* v, int row, UINT key) {
    // The key acts on the focused row, so the focus has to be set first.
    v->GetGrid()->SetFocusedRow(v->GetGrid()->GetRows()->GetAt(row));
    v->GetGrid()->SendMessage(WM_KEYDOWN, key, 0);
  }
  static void Command(CViewOZMHKTradeM* v, UINT id) {
    v->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
  }
  static std::string Symbol(CViewOZMHKTradeM* v, int row) {
    return v->GetRow(row)->GetOrder()->m_strSymbol;
  }
  // Reads the whole file each time. A test that wants only its own entries notes the size
  // beforehand and searches from there.
  std::string ReadLog() {
    std::ifstream in(log.GetFilePath());
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  CResourceLibrary resources;
  CRecordingWnd host{"host"};
  CQOLog log;
};

TEST_F(ViewOZMHKTradeMTest, TheColumnsAndTheViewTypesThatHideThem) {
  CViewOZMHKTradeM* v = Make(0);
  ASSERT_NE(v, nullptr);
  CXTPReportColumns* columns = v->GetGrid()->GetColumns();
  ASSERT_EQ(columns->GetCount(), CViewOZMHKTradeM::kColumnCount);
  // Each entry pairs a cell number with its caption resource and column class; the class matters
  // because it decides how the cell is drawn and edited.
  const struct {
    int item;
    UINT caption;
    const char* className;
  } expected[] = {{0, 37500, "CQotRepColCheck"},   {3, 37503, "CQotRepColOT"},
                  {4, 37504, "CQotRepColBS"},      {8, 37506, "CQotRepColVol"},
                  {9, 37507, "CQotRepColPriceMK"}, {11, 37516, "CQotRepColCheck"}};
  for (const auto& e : expected) {
    SCOPED_TRACE(e.item);
    CXTPReportColumn* c = columns->Find(e.item);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetCaption(), win::LoadStringText(e.caption));
    EXPECT_STREQ(c->GetRuntimeClass()->m_lpszClassName, e.className);
  }
  EXPECT_NE(dynamic_cast<CQotReportCol*>(columns->Find(8))->GetPicker(), nullptr);
  // The order type is never shown; the price goes with view type 2.
  EXPECT_FALSE(columns->Find(3)->IsVisible());
  EXPECT_TRUE(columns->Find(9)->IsVisible());
  EXPECT_TRUE(columns->Find(11)->IsVisible());
  // A second view beside the first under the same host: hiding a column in one must not depend on
  // the other.
  CViewOZMHKTradeM* odd = Make(2);
  EXPECT_FALSE(odd->GetGrid()->GetColumns()->Find(9)->IsVisible());
  // The clock label shows the minute from the start.
  const std::string clock = v->GetClockText();
  // Only the shape, 18 characters in brackets, is compared, since the minute may change while the
  // test runs.
  ASSERT_EQ(clock.size(), std::string("[2026-01-01 00:00]").size());
  EXPECT_EQ(clock.front(), '[');
  EXPECT_EQ(clock.back(), ']');
  odd->DestroyWindow();
  v->DestroyWindow();
}

TEST_F(ViewOZMHKTradeMTest, TheCheckedRowsGoOnlyWhenEveryOnePassesItsChecks) {
  CViewOZMHKTradeM* v = Make();
  ASSERT_NE(v, nullptr);
  win::CModalScript boxes([](const win::ModalRequest&) { return IDOK; });
  // Notes where this test's entries begin, so that the searches below skip what was logged before.
  const size_t logged = ReadLog().size();
  // An empty basket has nothing to send.
  Command(v, IDC_BASKET_SEND);
  ASSERT_EQ(boxes.Requests().size(), 1u);
  EXPECT_EQ(boxes.Requests().back().text, win::LoadStringText(IDS_BASKET_SELECT_ROWS));

  // Market type 5 counts in shares up to its maximum here (no lot sizes without the pool).
  AddRows(v, {BasketOrder("0700.HK", 5, NX_SIDE_BUY, 200, 300),
              BasketOrder("0005.HK", 5, NX_SIDE_BUY, 0, 60),
              BasketOrder("0001.HK", 5, NX_SIDE_NONE, 200, 50)});
  ASSERT_EQ(v->GetRowCount(), 3);
  EXPECT_EQ(Symbol(v, 0), "0700.HK");
  // Row 0 passes, row 1 has volume 0 and stops the send. Row 2 has no side, but no message about
  // it appears, and row 0 is not sent on its own.
  Command(v, IDC_BASKET_SEND);
  ASSERT_EQ(boxes.Requests().size(), 2u);
  EXPECT_EQ(boxes.Requests().back().text, win::LoadStringText(IDS_OZMB_NEED_VOLUME))
      << "the second row fails before the third is looked at";
  ASSERT_NE(v->GetGrid()->GetFocusedRow(), nullptr);
  // The focus goes to the failing row, so the user sees which one the message is about.
  EXPECT_EQ(v->GetGrid()->GetFocusedRow()->GetRecord(), v->GetRow(1));
  EXPECT_EQ(v->GetRowCount(), 3) << "nothing was sent";
  EXPECT_NE(ReadLog().substr(logged).find("CViewOZMHKTradeM\tCHECK_VOL"), std::string::npos);

  // None checked: asked to check rows first.
  Command(v, IDC_BASKET_UNCHECK_ALL);
  for (int i = 0; i < 3; ++i) {
    // Checkbox and m_nExtra are two records of the same choice, so both commands have to change
    // both.
    EXPECT_FALSE(v->GetRow(i)->GetItem(0)->IsChecked());
    EXPECT_EQ(v->GetRow(i)->GetOrder()->m_nExtra, 0);
  }
  // Rows without a check give the same message as an empty basket, this time looked up in the log
  // as CHECK_SEL.
  Command(v, IDC_BASKET_SEND);
  EXPECT_EQ(boxes.Requests().back().text, win::LoadStringText(IDS_BASKET_SELECT_ROWS));
  EXPECT_NE(ReadLog().substr(logged).find("CViewOZMHKTradeM\tCHECK_SEL"), std::string::npos);
  Command(v, IDC_BASKET_CHECK_ALL);
  EXPECT_TRUE(v->GetRow(2)->GetItem(0)->IsChecked());
  EXPECT_EQ(v->GetRow(2)->GetOrder()->m_nExtra, 1);
  v->DestroyWindow();
}

TEST_F(ViewOZMHKTradeMTest, AHongKongRowWithoutAPriceIsRefusedByBothSends) {
  CViewOZMHKTradeM* v = Make();
  win::CModalScript boxes([](const win::ModalRequest&) { return IDOK; });
  // Price 0 is refused for market type 5 under each of these price types, so choosing a market
  // price kind does not replace a price.
  for (int priceType : {0, 1, 2}) {
    SCOPED_TRACE(priceType);
    COrder o = BasketOrder("0700.HK", 5, NX_SIDE_BUY, 200, 0);
    o.m_nPriceType = priceType;
    AddRows(v, {o});
    const size_t before = boxes.Requests().size();
    // The answer 0 says that the row is still there; a row that went answers 1.
    EXPECT_EQ(Notify(v, QOTN_ROW_ACTION, 0, 1, CPoint(OZMHK_ROW_SEND, 0)), 0);
    ASSERT_EQ(boxes.Requests().size(), before + 1);
    EXPECT_EQ(boxes.Requests().back().text, win::LoadStringText(IDS_OZMB_NEED_PRICE));
    Command(v, IDC_BASKET_SEND);
    ASSERT_EQ(boxes.Requests().size(), before + 2);
    EXPECT_EQ(boxes.Requests().back().text, win::LoadStringText(IDS_OZMB_NEED_PRICE));
    // The order must still point back at its row after the refusals.
    EXPECT_EQ(v->GetRow(0)->GetOrder()->m_pRowRecord, v->GetRow(0));
    // Empties the basket so that the next pass finds its order in row 0 again.
    v->RemoveAllRows();
  }
  // A row without a side is refused before its volume and price are looked at.
  AddRows(v, {BasketOrder("0700.HK", 5, NX_SIDE_NONE, 0, 0)});
  // Volume and price are 0 too, so the text of the one message shows that the side is checked
  // first.
  EXPECT_EQ(Notify(v, QOTN_ROW_ACTION, 0, 1, CPoint(OZMHK_ROW_SEND, 0)), 0);
  EXPECT_EQ(boxes.Requests().back().text, win::LoadStringText(IDS_OZMB_NEED_SIDE));
  EXPECT_EQ(v->GetRowCount(), 1);
  v->DestroyWindow();
}

TEST_F(ViewOZMHKTradeMTest, RowsGoOnlyWhenTheUserSaysYes) {
  CViewOZMHKTradeM* v = Make();
  AddRows(v, {BasketOrder("0700.HK", 5, NX_SIDE_BUY, 1000, 300),
              BasketOrder("0005.HK", 5, NX_SIDE_SELL, 2000, 60),
              BasketOrder("0001.HK", 5, NX_SIDE_BUY, 1000, 50)});
  // This script works from a queue: an answer has to be pushed before the step that asks.
  win::CModalScript boxes;
  // The Delete key asks; No keeps the row.
  boxes.Push(IDNO);
  Key(v, 1, VK_DELETE);
  ASSERT_EQ(boxes.Requests().size(), 1u);
  EXPECT_EQ(boxes.Requests()[0].text, win::LoadStringText(IDS_BASKET_ASK_DELETE));
  EXPECT_EQ(v->GetRowCount(), 3);
  boxes.Push(IDYES);
  Key(v, 1, VK_DELETE);
  // The middle row went, so 0001.HK moves up from row 2 to row 1.
  ASSERT_EQ(v->GetRowCount(), 2);
  EXPECT_EQ(Symbol(v, 1), "0001.HK");

  // The row's delete button asks the same.
  boxes.Push(IDNO);
  EXPECT_EQ(Notify(v, QOTN_ROW_ACTION, 0, 1, CPoint(OZMHK_ROW_DELETE, 0)), 0);
  EXPECT_EQ(v->GetRowCount(), 2);
  boxes.Push(IDYES);
  EXPECT_EQ(Notify(v, QOTN_ROW_ACTION, 0, 1, CPoint(OZMHK_ROW_DELETE, 0)), 1);
  ASSERT_EQ(v->GetRowCount(), 1);
  EXPECT_EQ(Symbol(v, 0), "0001.HK");

  // Space unchecks the focused row; deleting the checked rows then finds none.
  AddRows(v, {BasketOrder("0700.HK", 5, NX_SIDE_BUY, 1000, 300)});
  Key(v, 1, VK_SPACE);
  EXPECT_FALSE(v->GetRow(1)->GetItem(0)->IsChecked());
  EXPECT_EQ(v->GetRow(1)->GetOrder()->m_nExtra, 0);
  boxes.Push(IDYES);
  Command(v, IDC_BASKET_DELETE);
  ASSERT_EQ(v->GetRowCount(), 1) << "only the checked row goes";
  EXPECT_EQ(Symbol(v, 0), "0001.HK");
  Command(v, IDC_BASKET_UNCHECK_ALL);
  // With nothing checked the command shows a message instead of the question, so the answer
  // waiting is OK and not Yes.
  boxes.Push(IDOK);
  Command(v, IDC_BASKET_DELETE);
  EXPECT_EQ(boxes.Requests().back().text, win::LoadStringText(IDS_BASKET_SELECT_ROWS));
  EXPECT_EQ(v->GetRowCount(), 1);
  EXPECT_TRUE(boxes.Errors().empty());
  v->DestroyWindow();
}

TEST_F(ViewOZMHKTradeMTest, TypedVolumesSidesAndMarketPriceKinds) {
  CViewOZMHKTradeM* v = Make();
  // Trade type 2 in row 2: the order that the market price command at the end has to leave alone.
  COrder odd = BasketOrder("2330", 0, NX_SIDE_BUY, 3000, 500);
  odd.m_nTradeType = 2;
  AddRows(v, {BasketOrder("0700.HK", 5, NX_SIDE_BUY, 3000, 300),
              BasketOrder("0005.HK", 5, NX_SIDE_SELL, 2000, 60), odd});
  COrder* order = v->GetRow(0)->GetOrder();
  // The cell counts in units and m_nVolume in shares. The checks convert with the order's own
  // unit, so they hold whatever it is.
  const int unit = order->GetVolUnit();
  auto* cell = dynamic_cast<CQotRecItemComboSpin*>(v->GetRow(0)->GetItem(8));
  ASSERT_NE(cell, nullptr);
  win::CModalScript boxes([](const win::ModalRequest&) { return IDOK; });
  // A fraction is refused and the cell shows the volume again.
  cell->SetValue(2.5);
  // SetValue changes the cell alone; the notice is what makes the view check the value and take it
  // into the order.
  Notify(v, XTP_NM_REPORT_VALUECHANGED, 0, 8);
  ASSERT_EQ(boxes.Requests().size(), 1u);
  EXPECT_EQ(boxes.Requests()[0].text, COrderUtil::OrderCheckErrorString(-12, "", 999));
  EXPECT_EQ(order->m_nVolume, 3000);
  // The refused 2.5 is replaced by the order's own volume, so cell and order agree again.
  EXPECT_DOUBLE_EQ(cell->GetValue(), 3000 / unit);
  // More than the maximum becomes the maximum.
  cell->SetValue(order->GetMaxVol() + 5.0);
  Notify(v, XTP_NM_REPORT_VALUECHANGED, 0, 8);
  ASSERT_EQ(boxes.Requests().size(), 2u);
  EXPECT_EQ(boxes.Requests()[1].text, COrderUtil::OrderCheckErrorString(-11, "", 999));
  EXPECT_EQ(order->m_nVolume, order->GetMaxVol() * unit);
  EXPECT_DOUBLE_EQ(cell->GetValue(), order->GetMaxVol());
  cell->SetValue(4);
  Notify(v, XTP_NM_REPORT_VALUECHANGED, 0, 8);
  EXPECT_EQ(order->m_nVolume, 4 * unit);
  // Still two boxes: a valid volume is taken without a message.
  EXPECT_EQ(boxes.Requests().size(), 2u);

  // A typed price is a limit price.
  order->m_nPriceType = 2;
  dynamic_cast<CQotRecItemComboSpin*>(v->GetRow(0)->GetItem(9))->SetValue(310);
  // Takes the price and the price type together; a typed price under a market kind would otherwise
  // not be the one that counts.
  Notify(v, XTP_NM_REPORT_VALUECHANGED, 0, 9);
  EXPECT_DOUBLE_EQ(order->m_dPrice, 310);
  EXPECT_EQ(order->m_nPriceType, NX_PT_LIMIT);

  // The side cell set is a sell.
  dynamic_cast<CQotRecItemRadio*>(v->GetRow(0)->GetItem(4))->SetSelected(1);
  EXPECT_EQ(Notify(v, QOTN_CELL_CHOSEN, 0, 4), 1);
  EXPECT_EQ(order->m_nSide, NX_SIDE_SELL);

  // Market price kinds: 1 for a buy, 2 otherwise; trade type 2 keeps its price type.
  Command(v, IDC_BASKET_MARKET_PRICE);
  // Row 0 was turned into a sell just above, so it gets kind 2 like row 1.
  EXPECT_EQ(v->GetRow(0)->GetOrder()->m_nPriceType, 2);
  EXPECT_EQ(v->GetRow(1)->GetOrder()->m_nPriceType, 2);
  EXPECT_EQ(v->GetRow(2)->GetOrder()->m_nPriceType, NX_PT_LIMIT);
  EXPECT_DOUBLE_EQ(v->GetRow(2)->GetOrder()->m_dPrice, 500);
  v->DestroyWindow();
}

TEST_F(ViewOZMHKTradeMTest, ABasketFileKeepsTheRowsAndADisconnectionEmptiesTheBasket) {
  CViewOZMHKTradeM* v = Make();
  AddRows(v, {BasketOrder("0700.HK", 5, NX_SIDE_BUY, 3000, 300),
              BasketOrder("0005.HK", 5, NX_SIDE_SELL, 2000, 60)});
  const std::string path = (QoTestScratch() / "basket.xml").string();
  // The file is read back with the loader itself, which checks its content apart from the view's
  // import rules.
  ASSERT_TRUE(v->ExportBasket(path));
  std::vector<COrder> read;
  ASSERT_TRUE(LoadOZMHKBasketFile(path, read, nullptr));
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].m_strSymbol, "0700.HK") << "in grid order";
  EXPECT_EQ(read[1].m_nVolume, 2000);
  EXPECT_EQ(read[1].m_nSide, NX_SIDE_SELL);

  // Without a trading service with accounts a file gives no rows: the basket is emptied first.
  EXPECT_TRUE(v->ImportBasket(path));
  EXPECT_EQ(v->GetRowCount(), 0);
  EXPECT_FALSE(v->ImportBasket((QoTestScratch() / "missing.xml").string()));

  AddRows(v, {BasketOrder("0700.HK", 5, NX_SIDE_BUY, 3000, 300)});
  // A notice that the service is connected leaves the rows alone; only the one with FALSE empties
  // the basket.
  v->OnTradeServiceChanged("RUVO", TRUE);
  EXPECT_EQ(v->GetRowCount(), 1);
  v->OnTradeServiceChanged("RUVO", FALSE);
  EXPECT_EQ(v->GetRowCount(), 0);
  v->DestroyWindow();
}

}  // namespace

namespace {

// The record is zeroed and each copy stops one byte short, so the texts stay terminated and a
// longer id is cut. The branch B9 with id S1 later shows as "B9-S1".
NXP_ACCOUNT_RECORD ServiceAccount(int type, const char* id, const char* branch = "") {
  NXP_ACCOUNT_RECORD a{};
  a.nAccType = type;
  std::strncpy(a.szAccount, id, sizeof a.szAccount - 1);
  std::strncpy(a.szAccount2, branch, sizeof a.szAccount2 - 1);
  return a;
}

// The basket over a trading service whose login gave accounts (through the test connector).
class ViewOZMHKTradeMAccountsTest : public ViewOZMHKTradeMTest {
 protected:
  void SetUp() override {
    ViewOZMHKTradeMTest::SetUp();
    ASSERT_TRUE(proxy.CreateTop(0, 0, 10, 10, WS_POPUP));
    const auto path = QoTestScratch() / "basket-NXProxy2.ini";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the proxy is told to use it.
    std::ofstream(path) << "[Proxy]\nConnector=tsTestConnector\n[Services]\nCount=1\n"
                           "[Service1]\nID=RUVO\nName=Ruvo\n";
    // Has to come before NXPInit, which starts the proxy with these settings.
    NXPSetSettingsFile(path.string().c_str());
    ASSERT_EQ(NXPInit(proxy.GetSafeHwnd(), "svc", 1), 1);
    ASSERT_EQ(NXPGetTSObject("RUVO", &object, nullptr), 1);
    ASSERT_NE(object, nullptr);
    // Replaces whatever the service object holds, so the account rules below are tested on exactly
    // these three. F1, of type 2, comes first, so the first stock account is not simply the first
    // account.
    object->ClearAccounts();
    for (const NXP_ACCOUNT_RECORD& a :
         {ServiceAccount(2, "F1"), ServiceAccount(1, "S1", "B9"), ServiceAccount(1, "S2")})
      object->AddAccount(&a);
    object->SetState(2);
    // Runs after the accounts are in place, as the deal manager takes them from the service at
    // this call.
    ASSERT_TRUE(DealMgr()->UpdateAccount("RUVO", 0));
    DealMgr()->SetActService("RUVO");
  }
  void TearDown() override {
    // The deal manager is ended before the service object is released and the proxy closed. The
    // base's TearDown calls Term again.
    DealMgr()->Term();
    if (object) object->Release();
    NXPFini();
    NXPSetSettingsFile(nullptr);
    proxy.DestroyWindow();
    ViewOZMHKTradeMTest::TearDown();
  }

  CRecordingWnd proxy{"proxy"};
  // Stays null when SetUp stops early, hence the check before Release; each successful fetch is
  // matched by one Release.
  ITSObject* object = nullptr;
};

TEST_F(ViewOZMHKTradeMAccountsTest, OrdersWithoutAnAccountTakeTheServicesFirstStockAccount) {
  CViewOZMHKTradeM* v = Make();
  ASSERT_NE(v, nullptr);
  // The notice makes the view take up the service's accounts; the account column shows because
  // there is more than one to choose from.
  v->OnTradeServiceChanged("RUVO", TRUE);
  EXPECT_TRUE(v->GetGrid()->GetColumns()->Find(2)->IsVisible()) << "two accepted accounts";

  COrder blank = BasketOrder("0700.HK", 5, NX_SIDE_BUY, 200, 300);
  blank.m_strAccountID.clear();
  blank.m_strAccountText.clear();
  COrder own = BasketOrder("0005.HK", 5, NX_SIDE_SELL, 100, 60);
  own.m_strAccountID = "S2";
  own.m_strAccountText = "S2";
  // AddOrders puts each order on top, so the blank one, given first, ends in row 1 and the other
  // in row 0.
  ASSERT_TRUE(v->AddOrders({blank, own}));
  ASSERT_EQ(v->GetRowCount(), 2);
  const COrder* filled = v->GetRow(1)->GetOrder();
  // S1 and not F1, because the order needs a stock account. The id and the shown text are filled
  // in together.
  EXPECT_EQ(filled->m_strAccountID, "S1");
  EXPECT_EQ(filled->m_strAccountText, "B9-S1");
  EXPECT_EQ(v->GetRow(1)->GetItem(2)->GetCaption(nullptr), "B9-S1");
  EXPECT_EQ(filled->m_nExtra, 1);
  EXPECT_EQ(v->GetRow(0)->GetOrder()->m_strAccountID, "S2") << "an own account stays";

  // A Hong Kong board order handed over needs an account of type 3, which the service lacks.
  COrder board = BasketOrder("0700.HK", DEAL_HK, NX_SIDE_BUY, 100, 300);
  board.m_strAccountID.clear();
  win::CModalScript boxes;
  // The answer 0 tells the sender that the order was not taken; no row is added and no box shown.
  EXPECT_EQ(v->SendMessage(QOT_ORDER_EVENT, QOT_ORDER_EVENT_ADD, reinterpret_cast<LPARAM>(&board)),
            0);
  EXPECT_TRUE(boxes.Requests().empty()) << "refused without a question";
  EXPECT_EQ(v->GetRowCount(), 2);
  v->DestroyWindow();
}

}  // namespace

namespace {

TEST_F(ViewOZMHKTradeMAccountsTest, RowsTheModelDidNotAcceptStayWithTheirResultsCleared) {
  CViewOZMHKTradeM* v = Make();
  ASSERT_NE(v, nullptr);
  // The test connector's broker answers no order: the model cannot confirm the send.
  AddRows(v, {BasketOrder("2330", 0, NX_SIDE_BUY, 1000, 600),
              BasketOrder("2317", 0, NX_SIDE_SELL, 2000, 60)});
  // A leftover from an earlier send, put there so that the clearing below can be seen on a text
  // that was not empty.
  v->GetRow(0)->GetOrder()->m_strSendMsg = "an earlier answer";
  // With keeping switched off an accepted row would leave, so rows that are still there were not
  // accepted.
  ASSERT_FALSE(v->IsKeepOrders());
  win::CModalScript boxes([](const win::ModalRequest&) { return IDOK; });
  const size_t logged = ReadLog().size();
  Command(v, IDC_BASKET_SEND);
  EXPECT_FALSE(boxes.Requests().empty()) << "the model tells why";
  ASSERT_EQ(v->GetRowCount(), 2);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const COrder* order = v->GetRow(i)->GetOrder();
    // Bit 0x01 is the mark of an accepted order. It has to stay clear here, while status and
    // message are reset so that the next send starts fresh.
    EXPECT_EQ(order->m_nOrderFlags & 0x01, 0);
    EXPECT_EQ(order->m_nSendStatus, 0);
    EXPECT_TRUE(order->m_strSendMsg.empty());
  }
  // No check was logged, so the orders got past the basket's own checks and it was the model that
  // did not accept them.
  EXPECT_EQ(ReadLog().substr(logged).find("CHECK_"), std::string::npos) << "every check passed";
  v->DestroyWindow();
}

}  // namespace

namespace {

// The basket over the service's accounts and the symbol pool on the simulated market.
class ViewOZMHKTradeMMarketTest : public ViewOZMHKTradeMAccountsTest {
 protected:
  void SetUp() override {
    ViewOZMHKTradeMAccountsTest::SetUp();
    // A failed assertion in the base's SetUp returns from that function only; without this check
    // the market would be started on a half-made service.
    if (HasFatalFailure()) return;
    base = PrepareSimMarket();
    ASSERT_TRUE(engine.CreateTop(0, 0, 10, 10));
    // The pool is created and initialised before the engine starts sending to it.
    ASSERT_TRUE(StockMgr()->Create(nullptr, 1));
    ASSERT_TRUE(StockMgr()->Init("app", "", "", 1, nullptr));
    ASSERT_NO_FATAL_FAILURE(StartSimEngine(base, engine.GetSafeHwnd()));
    // Set last, so TearDown shuts down the pool and the engine only after a complete start.
    started = true;
  }
  void TearDown() override {
    // The views go first, before the pool whose quote notices they take.
    host.DestroyWindow();
    if (started) {
      StockMgr()->Fini();
      qoStockFini();
      StopSimEngine();
    }
    engine.DestroyWindow();
    // The module is one object for the whole process, so its state is reset before the next test.
    CMVObjModule::Instance().ResetForTests();
    ViewOZMHKTradeMAccountsTest::TearDown();
  }

  std::filesystem::path base;
  CRecordingWnd engine{"engine"};
  bool started = false;
};

TEST_F(ViewOZMHKTradeMMarketTest, AFileKeepsTheTradeTypesOrdersOfKnownSymbolsAndOwnAccounts) {
  ASSERT_TRUE(IsOZMHKKnownSymbol("2330.TW"));
  ASSERT_FALSE(IsOZMHKKnownSymbol("ZZZZ.TW"));
  // One order passes and three are dropped, each for its own reason: ZZZZ.TW is unknown, 2317.TW
  // will belong to account X9, and 0700.HK has market type 5 while the bar is on stocks.
  std::vector<COrder> file{BasketOrder("2330.TW", 0, NX_SIDE_BUY, 1000, 600),
                           BasketOrder("ZZZZ.TW", 0, NX_SIDE_BUY, 1000, 10),
                           BasketOrder("2317.TW", 0, NX_SIDE_BUY, 1000, 100),
                           BasketOrder("0700.HK", 5, NX_SIDE_SELL, 200, 100)};
  file[2].m_strAccountID = "X9";  // another customer's
  file[3].m_strAccountID = "S2";
  const std::string path = (QoTestScratch() / "market-basket.xml").string();
  ASSERT_TRUE(SaveOZMHKBasketFile(path, file));

  CViewOZMHKTradeM* v = Make();
  ASSERT_NE(v, nullptr);
  win::CModalScript boxes;
  ASSERT_TRUE(v->ImportBasket(path));
  ASSERT_EQ(v->GetRowCount(), 1) << "the stock trade type keeps market type 0";
  const COrder* kept = v->GetRow(0)->GetOrder();
  EXPECT_EQ(kept->m_strSymbol, "2330.TW");
  // The file's order is completed from the service: its id, and the branch B9 that belongs to
  // account S1.
  EXPECT_EQ(kept->m_strServiceID, "RUVO");
  EXPECT_EQ(kept->m_strAccountID2, "B9");
  EXPECT_EQ(kept->m_nOrderFlags, 0);
  // A quote notice of the row's symbol gives the row its live price; another changes nothing.
  const double before = kept->m_dCurPrice;
  // The notice carries only a symbol; the price itself is looked up by the view. A notice for
  // 2317.TW must therefore not touch this row.
  v->SendMessage(WM_MV_NOTIFY, QOT_POOL_QUOTE, reinterpret_cast<LPARAM>("2317.TW"));
  EXPECT_DOUBLE_EQ(kept->m_dCurPrice, before);
  v->SendMessage(WM_MV_NOTIFY, QOT_POOL_QUOTE, reinterpret_cast<LPARAM>("2330.TW"));
  EXPECT_GT(kept->m_dCurPrice, 0);
  auto* quote = dynamic_cast<CXTPReportRecordItemNumber*>(v->GetRow(0)->GetItem(7));
  ASSERT_NE(quote, nullptr);
  EXPECT_DOUBLE_EQ(quote->GetValue(), kept->m_dCurPrice);

  // With the bar on trade type 5 the same file gives its market type 5 order.
  v->GetTradeBar()->ChangeTrade(5, 0);
  ASSERT_TRUE(v->ImportBasket(path));
  // Now the choice is reversed: 2330.TW is dropped for its market type and 0700.HK stays, S2 being
  // one of the service's accounts.
  ASSERT_EQ(v->GetRowCount(), 1);
  EXPECT_EQ(v->GetRow(0)->GetOrder()->m_nDealType, 5);
  EXPECT_EQ(v->GetRow(0)->GetOrder()->m_strAccountID, "S2");
  EXPECT_TRUE(boxes.Requests().empty()) << "dropped orders are dropped silently";

  // A valid order handed over is taken without a question.
  COrder handed = BasketOrder("2330.TW", 0, NX_SIDE_BUY, 1000, 600);
  // Unlike the board order in the accounts test this one has a known symbol and an account of its
  // own, and the answer is 1.
  EXPECT_EQ(v->SendMessage(QOT_ORDER_EVENT, QOT_ORDER_EVENT_ADD, reinterpret_cast<LPARAM>(&handed)),
            1);
  EXPECT_TRUE(boxes.Requests().empty());
  EXPECT_EQ(v->GetRowCount(), 2);
  v->DestroyWindow();
}

}  // namespace

namespace {

TEST_F(ViewOZMHKTradeMAccountsTest, TheBasketEmptiedWhileAQuestionIsUpIsNotTouchedAfter) {
  CViewOZMHKTradeM* v = Make();
  ASSERT_NE(v, nullptr);
  // Each road shows a question or message (the basket's or the model's) while the service
  // disconnects, which empties the basket: the road must not touch the rows it held.
  const struct {
    const char* name;
    std::function<void()> run;
  } roads[] = {
      {"send the checked rows", [&] { v->SendCheckedOrders(); }},
      {"the checked rows' checks",
       [&] {
         // Row 0 passes and row 1 fails, so the message comes up while the check is still walking
         // through the rows.
         v->GetRow(1)->GetOrder()->m_nVolume = 0;
         EXPECT_FALSE(v->SendCheckedOrders());
       }},
      // A row button whose row went answers 1, as for a removed row: the button cell is gone.
      {"the row's send button",
       [&] { EXPECT_EQ(v->OnRowAction(v->GetRow(0), OZMHK_ROW_SEND), 1); }},
      {"the row's send checks",
       [&] {
         v->GetRow(0)->GetOrder()->m_nSide = NX_SIDE_NONE;
         EXPECT_EQ(v->OnRowAction(v->GetRow(0), OZMHK_ROW_SEND), 1);
       }},
      {"the row's delete button",
       [&] { EXPECT_EQ(v->OnRowAction(v->GetRow(0), OZMHK_ROW_DELETE), 1); }},
      {"the Delete key", [&] { Key(v, 0, VK_DELETE); }},
      {"delete the checked rows", [&] { Command(v, IDC_BASKET_DELETE); }},
      {"a fractional volume",
       [&] {
         dynamic_cast<CQotRecItemComboSpin*>(v->GetRow(0)->GetItem(8))->SetValue(2.5);
         Notify(v, XTP_NM_REPORT_VALUECHANGED, 0, 8);
       }},
  };
  for (const auto& road : roads) {
    SCOPED_TRACE(road.name);
    // Added anew for each road, because the one before left the basket empty.
    AddRows(v, {BasketOrder("2330", 0, NX_SIDE_BUY, 1000, 600),
                BasketOrder("2317", 0, NX_SIDE_SELL, 2000, 60)});
    int asked = 0;
    win::CModalScript boxes([&](const win::ModalRequest&) {
      // Only the first box disconnects the service; a road that shows a second one finds the
      // basket already empty.
      if (asked++ == 0) v->OnTradeServiceChanged("RUVO", FALSE);
      // Yes sends the road on to the work it would do on its rows, which is where a row pointer
      // from before the box would be used.
      return IDYES;
    });
    road.run();
    // Without this a road that shows no box would pass for the wrong reason, or fail on the row
    // count without telling why.
    EXPECT_GT(asked, 0);
    EXPECT_EQ(v->GetRowCount(), 0);
  }
  v->DestroyWindow();
}

}  // namespace
