/*
 * Runs an order basket in a grid: each row owns one order, and cell edits are written straight
 * into it. Orders come from the trade bar, from AddOrders or from a basket file, and they end up
 * in AddOrderRow, which puts the newest on top. OnCommand, OnNotify and OnMessage route buttons,
 * grid notices and send results to the handlers. Sends work on copies, because results arrive by
 * message while the send is still running and may remove rows. After a message box or a send,
 * therefore, HoldsRow is asked before a row or its order is used again.
 */
#include "qo/trade/ViewRuvoTradeM.h"

#include <algorithm>
#include <functional>
#include <cstdio>
#include <memory>

#include "NXObj/NXObj.h"
#include "qo/base/AppWnd.h"
#include "qo/base/TradeSvcSetting.h"
#include "qo/order/OrderBasketFile.h"
#include "qo/order/OrderBasketRules.h"
#include "qo/report/CustomReportHeader.h"
#include "qo/report/QotRecItem.h"
#include "qo/report/QotRecItemButton.h"
#include "qo/report/QotRecItemCombo.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotRecItemSpin.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/ViewTitleBase.h"
#include "qo/report/ViewTitleReport.h"
#include "qo/trade/RuvoBasketFile.h"
#include "qo/trade/RuvoBasketRules.h"
#include "qo/trade/RuvoBasketSupport.h"
#include "qo/trade/RuvoStockTradeRec.h"
#include "qoStock/StockKey.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/QotPicker.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeLog.h"
#include "qoUtil/QoLogMgr.h"
#include "toolkit/PropExchange.h"
#include "toolkit/ReportRecordItem.h"
#include "win/MessageBox.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CViewRuvoTradeM, CViezOvudoM)

namespace {

using Cell = CRuvoStockTradeRec::StockCell;
constexpr const char* kRvLogClass = "CViewRuvoTradeM";

// An entry's position is its column number, and CreateColumns compares it with the StockCell
// values when it hands out pickers and choices. The table and that enum have to change together.
constexpr BasketColumnSpec kRvColumns[CViewRuvoTradeM::kColumnCount] = {
    {"CQotRepColCheck", 37500, 36, 0, TRUE, 5, TRUE, FALSE},
    {"CQotReportCol", 37508, 76, -1, FALSE, 5, FALSE, FALSE},
    {"CQotReportCol", 37518, 38, -1, FALSE, 5, FALSE, FALSE, FALSE},
    {"CQotReportCol", 37502, 170, -1, TRUE, 5, TRUE, TRUE},
    {"CQotReportCol", 37517, 100, -1, TRUE, 5, FALSE, FALSE},
    {"CQotRepColOT", 37503, 80, -1, TRUE, 5, TRUE, FALSE},
    {"CQotRepColOT", 38105, 80, -1, TRUE, 5, TRUE, FALSE},
    {"CQotRepColBS", 37504, 100, -1, TRUE, 5, TRUE, FALSE},
    {"CQotReportCol", 37510, 96, -1, TRUE, 5, FALSE, TRUE},
    {"CQotReportCol", 37505, 180, -1, TRUE, 5, FALSE, TRUE},
    {"CQotReportCol", 61023, 64, -1, TRUE, 6, FALSE, TRUE},
    {"CQotRepColVol", 37506, 96, 10, TRUE, 6, TRUE, FALSE},
    {"CQotRepColPrice", 37520, 204, 10, TRUE, 6, TRUE, FALSE},
    {"CQotReportCol", 37511, 64, -1, TRUE, 5, FALSE, TRUE},
    {"CQotRepColCheck", 37516, 80, -1, TRUE, 5, TRUE, TRUE},
};

// Row buttons and their glyphs.
constexpr int kRvRowDelete = 6905;
constexpr int kRvRowSend = 6907;
constexpr int kRvGlyphDelete = 5;
constexpr int kRvGlyphSend = 7;
// Time-in-force choices and their texts.
constexpr int kRvTifValues[] = {NX_COND_ROD, NX_COND_IOC, NX_COND_FOK};
// Paired by index with kRvTifValues: ROD takes 37279, IOC 37283 and FOK 37282. The string numbers
// do not ascend, so sorting either list would give a choice the wrong text.
constexpr UINT kRvTifTexts[] = {37279, 37283, 37282};
// The side cell's choice of a sale (0 is a buy).
constexpr int kRvSellChoice = 1;
// Edition buttons.
constexpr UINT kRvDeleteText = 37526;
constexpr UINT kRvSendText = 37525;
constexpr DWORD kRvButtonStyle = 0x1010;
// The market without trade type and credit kind, the special price type and its column.
constexpr int kRvBarMarketNoCredit = 6;
constexpr int kRvSpecialPriceType = 5;
// A price cell holding exactly this number means the market price: OnCellEdited turns it into the
// market type with price 0.
constexpr double kRvMarketPriceValue = 999999999;
// Send flags and result flags.
constexpr int kRvSendFlags = 16;
// Tested on an order once its send results are in: with this bit set the row leaves the basket,
// unless orders are to be kept.
constexpr int kRvAcceptedFlag = 0x01;
// A result with this bit is passed over in OnSendResults, so its row is neither updated nor
// removed.
constexpr int kRvResultIgnoredFlag = 0x80;
// The price setting's confirmation bit and its word by deal kind.
constexpr int kRvConfirmBit = 0x400;
// Fitting after the rows changed, and after one was added.
constexpr int kRvFitMinimum = 10;
constexpr int kRvAddFitMinimum = 60;
constexpr UINT kRvQuestion = MB_YESNO | MB_ICONQUESTION | MB_TOPMOST;
constexpr UINT kRvTopMessage = MB_OK | MB_ICONEXCLAMATION | MB_TOPMOST;

// Tells which option word of the price setting holds the confirmation bit for a deal kind: 0 for
// stock and foreign stock, 2 for Hong Kong, and 1 for the rest.
int RuvoPriceSettingWord(int dealType) {
  switch (dealType) {
    case DEAL_STOCK:
    case DEAL_FOREIGN:
      return 0;
    case DEAL_HK:
      return 2;
  }
  return 1;
}

}  // namespace

// Creation by class name needs a constructor without arguments; a derived basket passes its own
// template to the other one.
CViewRuvoTradeM::CViewRuvoTradeM() : CViewRuvoTradeM(kTemplate) {}

// The bar's market and the quote cell set here are only defaults: a derived constructor runs later
// and may replace them, as the Hong Kong basket does.
CViewRuvoTradeM::CViewRuvoTradeM(UINT nIDTemplate) : CViezOvudoM(nIDTemplate) {
  // The basket's own bar hands its orders to the rows.
  m_bOwnBar = TRUE;
  m_wndTradeBar.SetTrade(0);
  m_nQuoteCell = Cell::kCellQuote;
}

CViewRuvoTradeM::~CViewRuvoTradeM() = default;

// ---- Creation and layout ----

int CViewRuvoTradeM::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // The base creates m_buttons, so it has to succeed before they are hidden, measured or renamed.
  // Returning -1 makes the window's creation fail.
  if (CViezOvudoM::OnCreate(lpCreateStruct) == -1) return -1;
  // The edition deletes with 754 and sends with 755 in the place of the base's 753.
  m_buttons[2].ShowWindow(SW_HIDE);
  m_buttons[2].EnableWindow(FALSE);
  CRect rc;
  // Measured before the button moves further down, because the new send button takes over this
  // place. GetWindowRect gives screen coordinates, while Create and MoveWindow expect those of
  // this view.
  m_buttons[3].GetWindowRect(&rc);
  ScreenToClient(&rc);
  m_buttons[3].SetWindowText(win::LoadStringText(37524).c_str());
  if (!m_btnSend.Create(win::LoadStringText(kRvSendText).c_str(),
                        WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, rc, this, IDC_RUVO_BASKET_SEND))
    return -1;
  m_btnSend.SetXButtonStyle(kRvButtonStyle, FALSE);
  m_buttons[4].SetWindowText(win::LoadStringText(kRvDeleteText).c_str());
  // 753 (price fill) moves to the place of the hidden 752.
  CRect rc752;
  // A hidden window still has its rectangle, so the place of 752 can be read after it was hidden.
  m_buttons[2].GetWindowRect(&rc752);
  ScreenToClient(&rc752);
  m_buttons[3].MoveWindow(rc752.left, rc752.top, rc752.Width(), rc752.Height(), FALSE);
  return 0;
}

void CViewRuvoTradeM::OnInitialUpdate() {
  CViezOvudoM::OnInitialUpdate();
  // The buttons stand in one row below the bar: the base's 750 to 754, then the send button,
  // the load and save buttons and the keep-orders box.
  if (!m_btnSend.m_hWnd || !m_buttons[4].m_hWnd) return;
  CRect rc;
  m_buttons[4].GetWindowRect(&rc);
  ScreenToClient(&rc);
  // The smallest advance from one control to the next. If 754 spans 300 to 380, the step is 84 and
  // the first control goes to 384; a control 60 wide moves the next one on by 84, one 120 wide by
  // 124.
  const int step = rc.Width() + 4;
  int x = rc.right + 4;
  auto place = [&](CWnd& wnd) {
    // A control without a window is passed over and leaves no gap, since x is not advanced.
    if (!wnd.m_hWnd) return;
    CRect r;
    wnd.GetWindowRect(&r);
    ScreenToClient(&r);
    wnd.MoveWindow(x, rc.top, r.Width(), rc.Height(), FALSE);
    x += std::max(step, r.Width() + 4);
  };
  place(m_btnSend);
  place(m_buttons[5]);
  place(m_buttons[6]);
  place(m_chkKeepOrder);
}

// Hides a button and moves the controls to its right back by its width plus the gap of 4. With a
// hidden button at 100 that is 80 wide, its neighbour at 184 lands on 100.
void CViewRuvoTradeM::CloseButtonGap(CWnd& button) {
  if (!button.m_hWnd) return;
  CRect gone;
  button.GetWindowRect(&gone);
  ScreenToClient(&gone);
  button.ShowWindow(SW_HIDE);
  button.EnableWindow(FALSE);
  auto shift = [&](CWnd& wnd) {
    if (!wnd.m_hWnd || &wnd == &button) return;
    CRect r;
    wnd.GetWindowRect(&r);
    ScreenToClient(&r);
    // Only controls with exactly the same top count as the same row. OnInitialUpdate gives the
    // controls it places the top of 754, which keeps this comparison usable.
    if (r.top != gone.top || r.left <= gone.left) return;
    wnd.MoveWindow(r.left - gone.Width() - 4, r.top, r.Width(), r.Height(), FALSE);
  };
  for (CXTButton& b : m_buttons) shift(b);
  shift(m_btnSend);
  shift(m_chkKeepOrder);
}

void CViewRuvoTradeM::OnDestroy() {
  // The view leaves the quote notices first, so that none is sent to it while its rows are going.
  // The rows go before the base tears down its own part.
  StockMgr()->RemoveNotifyWnd(this);
  RemoveAllRows();
  CViezOvudoM::OnDestroy();
}

int CViewRuvoTradeM::CreateColumns() {
  return AddBasketColumns(kRvColumns, kColumnCount, [this](int i, CQotReportCol* column) {
    if (i == Cell::kCellVolume) {
      column->SetPicker(new CQotVolPicker(&m_wndGrid, 0), TRUE);
    } else if (i == Cell::kCellPrice) {
      column->SetPicker(new CQotPricePicker2(&m_wndGrid, 0), TRUE);
    } else if (i == Cell::kCellCredit) {
      // No order is known yet, so the column starts with a general list; OnCellClick fills it
      // again for the clicked order. The time-in-force choices below do not depend on the row and
      // are set only once.
      RuvoFillCreditChoices(column, true, nullptr);
    } else if (i == Cell::kCellTif) {
      CXTPReportRecordItemEditOptions* options = column->GetEditOptions();
      for (std::size_t k = 0; k < std::size(kRvTifValues); ++k)
        options->AddConstraint(win::LoadStringText(kRvTifTexts[k]),
                               static_cast<DWORD_PTR>(kRvTifValues[k]));
    }
  });
}

void CViewRuvoTradeM::SetViewType(int nViewType) {
  // Goes straight to CViezOvudo, so the column handling of the direct base CViezOvudoM does not
  // run here.
  CViezOvudo::SetViewType(nViewType);
  CXTPReportColumns* columns = m_wndGrid.GetColumns();
  if (!columns) return;
  auto show = [columns](int item, BOOL bShow) {
    if (CXTPReportColumn* c = columns->Find(item)) c->SetVisible(bShow);
  };
  if (nViewType == 2) show(Cell::kCellPrice, FALSE);
  if (m_wndTradeBar.GetTrade() == kRvBarMarketNoCredit) {
    show(Cell::kCellTradeType, FALSE);
    show(Cell::kCellCredit, FALSE);
    // This return skips the hiding of the special price type below. The column therefore stays
    // only on market 6 with the trade default switch on.
    if (RuvoTradeDefaultSwitch()) {
      if (m_wndGrid.m_hWnd) m_wndGrid.RedrawControl();
      return;
    }
  } else {
    show(Cell::kCellMarket, FALSE);
    // The time in force can be chosen only outside simulated trading.
    show(Cell::kCellTif, !RuvoSimulatedTrading());
    show(Cell::kCellText, FALSE);
  }
  show(Cell::kCellPriceType5, FALSE);
  if (m_wndGrid.m_hWnd) m_wndGrid.RedrawControl();
}

void CViewRuvoTradeM::OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) {
  // A disconnection can be reported while the view has no window; the rows and the grid are
  // touched only when there is one.
  if (!bConnected && m_hWnd) {
    RemoveAllRows();
    FitGrid(-1, kRvFitMinimum);
    m_wndGrid.Populate();
  }
  // The base enables 758 and 759 and shows its own account column (2): ours is 3.
  CViezOvudoM::OnTradeServiceChanged(strServiceId, bConnected);
  CXTPReportColumns* columns = m_wndGrid.GetColumns();
  if (!columns) return;
  // A negative number stands for a layout that has no send column to hide here.
  if (m_nSendColumn >= 0)
    if (CXTPReportColumn* c = columns->Find(m_nSendColumn)) c->SetVisible(FALSE);
  // With fewer than two accepted accounts there is nothing to choose, so the column is hidden.
  // This has to follow the base call, which sets column visibility itself.
  if (CXTPReportColumn* c = columns->Find(m_nAccountColumn))
    c->SetVisible(CountAcceptedAccounts(strServiceId) >= 2);
  if (m_wndGrid.m_hWnd) m_wndGrid.RedrawControl();
}

// ---- Rows ----

BOOL CViewRuvoTradeM::AddOrderRow(COrder* pOrder) {
  // On TRUE the new row owns the order; on FALSE the caller still does. Callers therefore hold the
  // order in a unique_ptr and release it only after success.
  CXTPReportRecords* records = m_wndGrid.GetRecords();
  if (!pOrder || !records) return FALSE;
  CRuvoStockTradeRec* row = nullptr;
  try {
    auto first = std::make_unique<CQuickButtonArray>();
    first->Add(kRvRowDelete, kRvGlyphDelete);
    first->Add(kRvRowSend, kRvGlyphSend);
    auto second = std::make_unique<CQuickButtonArray>();
    second->Add(kRvRowSend, kRvGlyphSend);
    // A blank condition becomes ROD before the row is built, because the row is made from the
    // order as it stands.
    if (pOrder->m_nCond == ' ') pOrder->m_nCond = NX_COND_ROD;
    row = new CRuvoStockTradeRec(pOrder->m_nExtra, first.release(), pOrder, second.release());
    // Index 0 puts the newest row on top. OrdersOldestFirst and AddLoadedOrders both count on this
    // order.
    records->InsertAt(0, row);
    // The way back from an order to its row: copies carry it through a send, and OnSendResults
    // uses it to find the row.
    pOrder->m_pRowRecord = row;
    PoolRowSymbols(*pOrder);
    m_wndGrid.Populate();
    FitGrid(Cell::kCellSymbol, kRvAddFitMinimum);
    return TRUE;
  } catch (...) {
    // The caller keeps the order.
    if (row) {
      // Detached first, so that destroying the row does not destroy the order the caller still
      // owns. The row is deleted by hand only when the record list did not hold it, that is, when
      // the failure came before the insertion.
      row->SetOrder(nullptr);
      if (!records->RemoveRecord(row)) delete row;
    }
    pOrder->m_pRowRecord = nullptr;
    TradeLog().Write(QOLOG_ERROR, "%s: the row of %s could not be made", kRvLogClass,
                     pOrder->m_strSymbol.c_str());
    return FALSE;
  }
}

// Completes an order the base has accepted but that has no account text. It looks in the order's
// own service, or in the active one if the order names none. An account that is not found does not
// refuse the order: the answer is still TRUE.
BOOL CViewRuvoTradeM::AcceptIncomingOrder(COrder* pOrder) {
  if (!CViezOvudoM::AcceptIncomingOrder(pOrder)) return FALSE;
  if (!pOrder->m_strAccountText.empty()) return TRUE;
  CDealMgr* deals = DealMgr();
  const CTradeService* service = deals->GetTradeService(
      pOrder->m_strServiceID.empty() ? deals->GetActServiceTSID() : pOrder->m_strServiceID);
  if (const NXP_ACCOUNT_RECORD* account =
          service ? service->FindAccount(pOrder->m_strAccountID) : nullptr)
    TakeBasketAccount(*pOrder, *account);
  return TRUE;
}

BOOL CViewRuvoTradeM::FillDefaultAccount(COrder* pOrder) {
  if (!pOrder) return FALSE;
  // The lookup comes before the test for an existing account, so without an account of kind 1 the
  // answer is FALSE for every order. An order that already names an account otherwise keeps it,
  // and its service too.
  const NXP_ACCOUNT_RECORD* first = FirstAccountOfKind(1);
  if (!first) return FALSE;
  if (!pOrder->m_strAccountID.empty()) return TRUE;
  TakeBasketAccount(*pOrder, *first);
  pOrder->m_strServiceID = DealMgr()->GetActServiceTSID();
  return TRUE;
}

// ---- Basket files and the page layout ----

std::vector<const COrder*> CViewRuvoTradeM::OrdersOldestFirst() const {
  // The records keep the order they came in, the newest first, whatever the grid's sorting.
  std::vector<const COrder*> orders;
  // Walks from the last record to the first. Adding A, B, C gives the records C, B, A and the list
  // A, B, C; loading that list puts each order on top in turn and restores C, B, A.
  for (int i = GetRowCount() - 1; i >= 0; --i)
    if (auto* row = dynamic_cast<CRuvoStockTradeRec*>(GetRow(i)); row && row->GetOrder())
      orders.push_back(row->GetOrder());
  return orders;
}

// Serves both directions of the page layout. Reading adds to the rows already present, and a
// layout that does not read leaves the basket unchanged.
void CViewRuvoTradeM::ExchangeOrders(CXTPPropExchange* pPX) {
  if (!pPX) return;
  if (pPX->IsStoring()) {
    WriteBasketOrders(pPX, OrdersOldestFirst());
    return;
  }
  std::vector<COrder> orders;
  std::string error;
  if (!ReadBasketOrders(pPX, orders, &error)) return;
  AddLoadedOrders(orders);
}

void CViewRuvoTradeM::AddLoadedOrders(std::vector<COrder>& orders) {
  // The name of the dock pane decides which service the orders belong to; the active service
  // stands in when it is empty. Without a service, or with one that has no accounts, nothing is
  // loaded.
  std::string serviceId = GetActiveDockPaneName(this);
  if (serviceId.empty()) serviceId = DealMgr()->GetActServiceTSID();
  const CTradeService* service = DealMgr()->GetTradeService(serviceId);
  if (!service || service->GetAccounts().empty()) return;
  const RuvoIdConverter convert = RuvoQuoteProductId;
  // Orders are filtered against the bar's deal type, the service and its accounts, and the known
  // symbols. The id converter goes along only if ConvertsLoadedIds allows it, which the Hong Kong
  // basket does not.
  std::vector<COrder> kept =
      FilterRuvoBasketOrders(orders, m_wndTradeBar.GetDealType(), service->GetID(),
                             service->GetAccounts(), IsBasketKnownSymbol,
                             ConvertsLoadedIds() ? &convert : nullptr);
  CTradeSvcSetting* setting = GetTradeSvcSetting(service->GetID());
  // Each order goes on top: the file holds the oldest row first.
  for (COrder& order : kept) {
    // Done before the row is made, as the row takes its content from the order.
    if (order.m_nDealType == DEAL_HK && setting) setting->MatchOrderMarket(&order, TRUE);
    auto copy = std::make_unique<COrder>(std::move(order));
    // An order that gets no row is dropped and the rest still load, whereas AddOrders stops at its
    // first failure.
    if (!AddOrderRow(copy.get())) continue;
    copy.release();  // the row owns it
  }
  FitGrid(-1, kRvFitMinimum);
  m_wndGrid.Populate();
}

BOOL CViewRuvoTradeM::LoadEditionBasket(const std::string& path) {
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  // The old rows go before the file is read, so an unreadable file leaves an empty basket and not
  // the previous one. TRUE says only that the file was read; the filter may still have dropped its
  // orders.
  RemoveAllRows();
  m_wndGrid.Populate();
  std::vector<COrder> orders;
  std::string error;
  // A file that does not read as a whole gives no order at all (the reason is logged).
  const BOOL loaded = LoadBasketFile(path, orders, &error) ? TRUE : FALSE;
  if (loaded) AddLoadedOrders(orders);
  // Restored before the message box, so the user does not answer it under the wait cursor.
  SetCursor(previous);
  if (!loaded) ShowMessageBoxId(this, IDS_RUVO_BASKET_UNREADABLE, MB_OK | MB_ICONEXCLAMATION);
  return loaded;
}

BOOL CViewRuvoTradeM::SaveEditionBasket(const std::string& path) {
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  // The rows are written oldest first, as AddLoadedOrders expects to read them.
  const bool saved = SaveBasketFile(path, OrdersOldestFirst());
  SetCursor(previous);
  if (!saved) TradeLog().Write(QOLOG_ERROR, "%s: the basket could not be saved", kRvLogClass);
  return saved ? TRUE : FALSE;
}

BOOL CViewRuvoTradeM::AddOrders(const std::vector<COrder>& orders) {
  for (const COrder& order : orders) {
    auto copy = std::make_unique<COrder>(order);
    if (!FillDefaultAccount(copy.get())) return FALSE;
    // The row is built with this value as its check state, so orders added this way arrive
    // checked. It has to be set before AddOrderRow.
    copy->m_nExtra = 1;
    if (!AddOrderRow(copy.get())) return FALSE;
    copy.release();  // the row owns it
  }
  m_wndGrid.Populate();
  return TRUE;
}

// Returns a snapshot of the rows of this basket's own record class. The pointers hold only until a
// row is removed, so code that lets messages run has to ask HoldsRow again.
std::vector<CStockTradeRec*> CViewRuvoTradeM::EditionRows() const {
  std::vector<CStockTradeRec*> rows;
  for (CStockTradeRec* row : BasketRows())
    if (dynamic_cast<CRuvoStockTradeRec*>(row)) rows.push_back(row);
  return rows;
}

std::vector<CStockTradeRec*> CViewRuvoTradeM::CheckedEditionRows() const {
  std::vector<CStockTradeRec*> rows;
  for (CStockTradeRec* row : EditionRows()) {
    // The cell decides and not the order's m_nExtra, so what the user sees ticked is what gets
    // sent or deleted.
    CXTPReportRecordItem* check = row->GetItem(Cell::kCellCheck);
    if (check && check->IsChecked()) rows.push_back(row);
  }
  return rows;
}

// Treat the record and its order as gone after this call; callers read nothing from either
// afterwards.
void CViewRuvoTradeM::RemoveAndRefit(CXTPReportRecord* pRecord) {
  RemoveRow(pRecord);
  FitGrid(-1, kRvFitMinimum);
  m_wndGrid.Populate();
}

void CViewRuvoTradeM::EditLotVolume(CXTPReportRecord* pRecord, COrder* pOrder, int nCell) {
  auto* cell = RuvoCellOf<CQotRecItemComboSpin>(pRecord, nCell);
  if (!cell) return;
  const CTradePriceSetting* setting = DealMgr()->GetTradeSetting();
  // Gives the order's volume and the cell's value separately, and both are written back below so
  // that they stay in step. Without a price setting, splitting counts as allowed.
  const RuvoVolumeEdit edit = ApplyRuvoVolumeEdit(*pOrder, cell->GetValue(),
                                                  pOrder->GetMaxVol(nullptr),
                                                  !setting || setting->GetSplit());
  if (edit.nMessageCode) {
    ShowMessageBox(this, COrderUtil::OrderCheckErrorString(edit.nMessageCode, "", 999).c_str(),
                   kRvTopMessage);
    // The message box lets other messages run, and a disconnection in that time empties the
    // basket. The order and the cell may then no longer exist.
    if (!HoldsRow(pRecord, pOrder)) return;
  }
  pOrder->m_nVolume = edit.nVolume;
  cell->SetValue(edit.dCellValue);
}

// Takes a whole volume or refuses it with message -12. After a refusal the cell goes back to the
// order's volume, which was not changed.
void CViewRuvoTradeM::EditWholeVolume(CXTPReportRecord* pRecord, COrder* pOrder, int nCell) {
  auto* cell = RuvoCellOf<CQotRecItemComboSpin>(pRecord, nCell);
  if (!cell) return;
  const RuvoWholeVolume v = ApplyRuvoWholeVolume(cell->GetValue());
  if (v.bTaken) {
    pOrder->m_nVolume = v.nVolume;
    return;
  }
  ShowMessageBox(this, COrderUtil::OrderCheckErrorString(-12, "", 999).c_str(), kRvTopMessage);
  if (HoldsRow(pRecord, pOrder)) cell->SetValue(pOrder->m_nVolume);
}

// Anything but Yes counts as No. The box lets messages run while it is open, so a caller has to
// check afterwards that its row still exists.
BOOL CViewRuvoTradeM::AskDelete() {
  return ShowMessageBox(this, win::LoadStringText(IDS_BASKET_ASK_DELETE).c_str(), kRvQuestion) ==
         IDYES;
}

// ---- Commands ----

void CViewRuvoTradeM::SetRowChecks(BOOL bChecked) {
  // The check state is kept in the order, in the row's cell and in the grid's check-all state.
  // They are set together, since the batch commands read the cells while a new row starts from the
  // order.
  for (CStockTradeRec* row : EditionRows()) {
    row->GetOrder()->m_nExtra = bChecked ? 1 : 0;
    if (CXTPReportRecordItem* check = row->GetItem(Cell::kCellCheck)) check->SetChecked(bChecked);
  }
  m_bCheckAll = bChecked != FALSE;
  m_wndGrid.SetCheckAll(bChecked, Cell::kCellCheck);
  m_wndGrid.RedrawControl();
}

void CViewRuvoTradeM::FillPrices() {
  const bool simulated = RuvoSimulatedTrading();
  for (CStockTradeRec* row : EditionRows()) {
    COrder* order = row->GetOrder();
    // A fixed-price order keeps both its type and its price.
    if (order->m_nTradeType == NX_TT_FIXED) continue;
    const bool pooled = StockMgr()->GetPoolStockKey(order->m_strSymbol) != nullptr;
    auto* price = RuvoCellOf<CQotRecItemComboSpinButton>(row, Cell::kCellPrice);
    if (simulated || order->m_nDealType != DEAL_STOCK) {
      ApplyRuvoPriceBySide(*order, pooled);
    } else {
      // Outside simulated trading a stock order becomes a market order whatever its side. With a
      // pooled quote key a limit of 100 turns into market with price 0 and an empty caption;
      // without one only the type changes and the 100 stays.
      order->m_nPriceType = NX_PT_MARKET;
      if (pooled) order->m_dPrice = 0;
    }
    if (price) {
      price->SetSelected(order->m_nPriceType);
      if (pooled) {
        price->SetCaption(std::string());
        price->SetValue(order->m_dPrice);
      }
    }
  }
  m_wndGrid.Populate();
}

void CViewRuvoTradeM::DeleteCheckedOrders() {
  if (GetRowCount() == 0) return;
  // Only tells whether something is checked. The loop below searches the grid again after the
  // question, so it works on the rows that exist by then.
  const std::vector<CStockTradeRec*> rows = CheckedEditionRows();
  if (rows.empty()) {
    ShowFrameMessage(win::LoadStringText(IDS_BASKET_SELECT_ROWS).c_str(), this, 0);
    return;
  }
  if (!AskDelete()) return;
  while (CXTPReportRecord* record = m_wndGrid.FindCheckedRecord(Cell::kCellCheck)) {
    // Stops at a checked record of another class. Skipping it instead would find the same record
    // again without end.
    if (!dynamic_cast<CRuvoStockTradeRec*>(record)) break;
    RemoveRow(record);
  }
  FitGrid(-1, kRvFitMinimum);
  m_wndGrid.Populate();
}

BOOL CViewRuvoTradeM::SendCheckedRows() {
  // One way out for a refused batch: shows the text, logs it under the name of the check and
  // answers FALSE.
  auto refuse = [this](UINT message, const char* name, bool topmost) {
    const std::string text = win::LoadStringText(message);
    ShowFrameMessage(text.c_str(), this, topmost ? MB_TOPMOST : 0);
    CQoLogMgr::WriteLog(kRvLogClass, name, text.c_str());
    return FALSE;
  };
  if (!m_wndGrid.GetRecords()) return FALSE;
  if (GetRowCount() == 0) return refuse(IDS_BASKET_SELECT_ROWS, "CHECK_SEL", false);
  const std::vector<CStockTradeRec*> rows = CheckedEditionRows();
  if (rows.empty()) return refuse(IDS_BASKET_SELECT_ROWS, "CHECK_SEL", true);
  std::vector<COrder*> orders;
  for (CStockTradeRec* row : rows) {
    COrder* order = row->GetOrder();
    // Flags, row and trade date are set before the check, so the check and the later copies see
    // the order complete.
    order->m_nOrderFlags = kRvSendFlags;
    order->m_pRowRecord = row;
    DealMgr()->GetOrderTDate(order);
    const RuvoBatchCheck check = CheckRuvoBatchOrder(*order, RuvoLotSizeOf(*order));
    if (check.nMessage) {
      // The first order that fails ends the whole batch before anything is sent, including rows
      // that have already passed.
      refuse(check.nMessage, check.pszName, true);
      if (check.bFocusRow && HoldsRow(row, order)) {
        m_wndGrid.SetFocus();
        m_wndGrid.FocusRecord(row);
      }
      return FALSE;
    }
    orders.push_back(order);
  }
  CTradePriceSetting* setting = DealMgr()->GetTradeSetting();
  if (!setting) return FALSE;
  // The deal kind of the first order picks the option word for the whole batch. There is a first
  // order, as an empty selection was refused above.
  const int confirm =
      (setting->GetOption(RuvoPriceSettingWord(orders.front()->m_nDealType)) & kRvConfirmBit) ? 1 : 0;
  std::vector<COrder*> copies;
  if (!CopyOrderArray(orders, copies)) return FALSE;
  // Frees the copies on every way out from here on. They have to last to the end because
  // PostOpenOrder still reads the first one after the send.
  struct FreeCopies {
    std::vector<COrder*>& list;
    ~FreeCopies() {
      for (COrder* o : list) delete o;
    }
  } freeCopies{copies};
  int show = 0;
  // The results come back through 1334 while the send runs; it may remove accepted rows.
  const int result = DealMgr()->SendOrder(copies, 0, &show, GetOwnerMainFrame(this), this, confirm);
  // After the send, rows[i] and orders[i] may point to removed objects. Each pair is checked once
  // with HoldsRow, and only held pairs are used in either loop.
  std::vector<bool> held(orders.size());
  for (std::size_t i = 0; i < orders.size() && i < copies.size(); ++i) {
    held[i] = HoldsRow(rows[i], orders[i]);
    if (held[i]) TakeSendResults(*orders[i], *copies[i]);
  }
  // The order page opens from a copy, since the original may have left with its row.
  if (result != 0 && show != 0 && !copies.empty()) PostOpenOrder(this, *copies.front());
  const BOOL keep = IsKeepOrders();
  for (std::size_t i = 0; i < orders.size(); ++i) {
    if (!held[i]) continue;
    // The flags started at 16, which does not contain the accepted bit: an order still at 16 stays
    // and is reset for another try, one at 17 leaves.
    if (!keep && (orders[i]->m_nOrderFlags & kRvAcceptedFlag))
      RemoveRow(rows[i]);
    else
      orders[i]->ResetNewOrderResData();
  }
  FitGrid(-1, kRvFitMinimum);
  m_wndGrid.Populate();
  // TRUE means the batch was handed over; it does not say that orders were accepted.
  return TRUE;
}

// Called while a send is still running, so SendCheckedRows and OnRowButton may find their rows
// gone when it returns. When orders are kept nothing is touched here, and those callers take the
// results themselves.
LRESULT CViewRuvoTradeM::OnSendResults(WPARAM wParam, const std::vector<COrder*>* pResults) {
  if (IsKeepOrders()) return 1;
  if ((wParam == QOT_SEND_ALL_ACCEPTED || wParam == QOT_SEND_NOT_ALL) && pResults) {
    std::vector<CXTPReportRecord*> matched;
    for (const COrder* result : *pResults) {
      if (!result || (result->m_nOrderFlags & kRvResultIgnoredFlag)) continue;
      // This pointer may belong to a row that no longer exists. It is only compared with the
      // present rows and used after one matches.
      auto* record = static_cast<CXTPReportRecord*>(result->m_pRowRecord);
      COrder* order = nullptr;
      for (CStockTradeRec* row : EditionRows())
        if (row == record) order = row->GetOrder();
      if (!order) continue;
      TakeSendResults(*order, *result);
      matched.push_back(record);
    }
    for (CXTPReportRecord* record : matched) {
      COrder* order = RuvoOrderOf(record);
      if (!order) continue;
      if (order->m_nOrderFlags & kRvAcceptedFlag)
        RemoveRow(record);
      else
        order->ResetNewOrderResData();
    }
  }
  FitGrid(-1, kRvFitMinimum);
  m_wndGrid.Populate();
  return 1;
}

// ---- Grid notices ----

LRESULT CViewRuvoTradeM::OnRowButton(CXTPReportRecord* pRecord, int nCommand) {
  // The answer tells the grid what became of the button's row: 1 when it is gone, 0 when it is
  // still there.
  COrder* order = RuvoOrderOf(pRecord);
  if (!order) return 0;
  if (nCommand == kRvRowDelete) {
    if (!AskDelete()) return 0;
    // A row gone meanwhile answers as a removed one: its button cell is gone with it.
    if (HoldsRow(pRecord, order)) RemoveAndRefit(pRecord);
    return 1;
  }
  if (nCommand != kRvRowSend) return 0;
  if (const UINT message = CheckRuvoRowSend(*order, RuvoLotSizeOf(*order))) {
    ShowFrameMessage(win::LoadStringText(message).c_str(), this, 0);
    // The row can also vanish while the message is shown, which has to be answered like a
    // deletion.
    return HoldsRow(pRecord, order) ? 0 : 1;
  }
  order->m_pRowRecord = pRecord;
  // The send works on a copy: the send results (1334) may remove the row meanwhile.
  COrder sending(*order);
  const int result = SendSingleOrder(this, &sending, &m_wndGrid);
  if (!HoldsRow(pRecord, order)) return 1;
  // The results stand in the copy that was sent, so they are brought over to the row's own order.
  TakeSendResults(*order, sending);
  order->ResetNewOrderResData();
  if (result == 0 || IsKeepOrders() || !(order->m_nOrderFlags & kRvAcceptedFlag)) return 0;
  RemoveAndRefit(pRecord);
  return 1;
}

// Finds the order behind the notice and passes it to the virtual OnCellChosen, so a derived layout
// can use its own cell numbers. A notice without a column, row or order answers 0.
LRESULT CViewRuvoTradeM::OnCellChanging(XTP_NM_REPORTRECORDITEM* pNotify) {
  if (!pNotify || !pNotify->pColumn || !pNotify->pRow) return 0;
  CXTPReportRecord* record = pNotify->pRow->GetRecord();
  COrder* order = RuvoOrderOf(record);
  return order ? OnCellChosen(record, order, pNotify->pColumn->GetItemIndex()) : 0;
}

LRESULT CViewRuvoTradeM::OnCellChosen(CXTPReportRecord* record, COrder* order, int nItem) {
  switch (nItem) {
    case Cell::kCellPrice: {
      auto* cell = RuvoCellOf<CQotRecItemComboSpinButton>(record, Cell::kCellPrice);
      if (!cell) return 0;
      const int type = cell->GetSelected();
      CStockKey* key = StockMgr()->GetPoolStockKey(order->m_strSymbol);
      // Any type but limit goes through the shared price rule, and with a pooled key the cell then
      // shows the order's price value without a caption. Choosing limit instead fills in a price
      // fitted to the order's side.
      if (type != NX_PT_LIMIT) {
        ApplyRuvoPriceType(*order, type, key != nullptr);
        if (key) {
          cell->SetCaption(std::string());
          cell->SetValue(order->m_dPrice);
        }
        return 1;
      }
      order->m_nPriceType = NX_PT_LIMIT;
      order->m_dPrice = COrderUtil::GetFitPrice(key, order->m_nSide);
      cell->SetValue(order->m_dPrice);
      cell->SetCaption(RuvoPriceText(order->m_dPrice));
      return 0;
    }
    case Cell::kCellSide:
      if (RuvoCellOf<CQotRecItemRadio>(record, Cell::kCellSide)) {
        TakeSideCell(record, Cell::kCellSide);
        // A day-trade order is kept as a sale, so turning the side to buy also resets the credit
        // kind, in the order and in its cell. OnCellEdited keeps the same rule from the other end.
        if (order->m_nSide == NX_SIDE_BUY && order->m_nOrderType == NX_OT_DAY_TRADE) {
          order->m_nOrderType = 0;
          if (auto* credit = RuvoCellOf<CQotRecItemCombo>(record, Cell::kCellCredit))
            credit->SetValue(0);
        }
      }
      return 1;
    case Cell::kCellPriceType5:
      // Depends on the switch that also keeps this column visible in SetViewType. Ticked means
      // price type 5, cleared means limit.
      if (RuvoTradeDefaultSwitch())
        if (CXTPReportRecordItem* check = record->GetItem(Cell::kCellPriceType5))
          order->m_nPriceType = check->IsChecked() ? kRvSpecialPriceType : NX_PT_LIMIT;
      return 1;
  }
  return 0;
}

void CViewRuvoTradeM::OnValueChanged(XTP_NM_REPORTRECORDITEM* pNotify) {
  if (!pNotify || !pNotify->pColumn || !pNotify->pRow) return;
  CXTPReportRecord* record = pNotify->pRow->GetRecord();
  if (COrder* order = RuvoOrderOf(record))
    OnCellEdited(record, order, pNotify->pColumn->GetItemIndex());
}

void CViewRuvoTradeM::OnCellEdited(CXTPReportRecord* record, COrder* order, int nItem) {
  switch (nItem) {
    case Cell::kCellAccount: {
      auto* cell = RuvoCellOf<CQotRecItemCombo>(record, Cell::kCellAccount);
      const CTradeService* service = DealMgr()->GetTradeService(DealMgr()->GetActServiceTSID());
      if (!cell || !service) break;
      const auto& accounts = service->GetAccounts();
      const int index = cell->GetValue();
      // The cell holds an index into the active service's accounts. With two accounts 0 and 1 are
      // taken; -1 or 2 leaves the order as it is.
      if (index < 0 || index >= static_cast<int>(accounts.size())) break;
      const NXP_ACCOUNT_RECORD& a = accounts[static_cast<std::size_t>(index)];
      cell->SetCaption(GetAccountDisplayText(&a));
      TakeBasketAccount(*order, a);
      break;
    }
    case Cell::kCellCredit:
      if (auto* cell = RuvoCellOf<CQotRecItemCombo>(record, Cell::kCellCredit)) {
        const int value = cell->GetValue();
        // Only a change to day trade needs the user's consent; other kinds, or day trade chosen
        // again, are taken at once.
        if (value != NX_OT_DAY_TRADE || order->m_nOrderType == NX_OT_DAY_TRADE) {
          order->m_nOrderType = value;
          break;
        }
        // A day-trade sale is a sale: the user accepts its risk first.
        CDealMgr* deals = DealMgr();
        if (deals && deals->DoHedgeWarningDlg(GetSafeHwnd()) == 1) {
          if (auto* side = RuvoCellOf<CQotRecItemRadio>(record, Cell::kCellSide))
            side->SetSelected(kRvSellChoice);
          order->m_nSide = NX_SIDE_SELL;
          order->m_nOrderType = NX_OT_DAY_TRADE;
        } else {
          // Without consent the cell goes back to the kind the order still has.
          cell->SetValue(order->m_nOrderType);
        }
        m_wndGrid.RedrawControl();
      }
      break;
    case Cell::kCellTif:
      if (auto* cell = RuvoCellOf<CQotRecItemCombo>(record, Cell::kCellTif))
        order->m_nCond = cell->GetValue();
      break;
    case Cell::kCellVolume:
      EditLotVolume(record, order, Cell::kCellVolume);
      break;
    case Cell::kCellPrice:
      if (auto* cell = RuvoCellOf<CQotRecItemComboSpinButton>(record, Cell::kCellPrice)) {
        // 999999999 becomes a market order with price 0 and an empty cell, while 25.5 becomes a
        // limit of 25.5. On market 6 with the trade default switch on, even the large number is
        // taken as a limit price.
        if (!(RuvoTradeDefaultSwitch() && m_wndTradeBar.GetTrade() == kRvBarMarketNoCredit) &&
            cell->GetValue() == kRvMarketPriceValue) {
          cell->SetSelected(NX_PT_MARKET);
          order->m_nPriceType = NX_PT_MARKET;
          order->m_dPrice = 0;
          cell->SetValue(0);
          cell->SetCaption(std::string());
          break;
        }
        cell->SetSelected(NX_PT_LIMIT);
        order->m_nPriceType = NX_PT_LIMIT;
        order->m_dPrice = cell->GetValue();
      }
      break;
  }
}

void CViewRuvoTradeM::OnGridClick(XTP_NM_REPORTRECORDITEM* pNotify) {
  // A click on the check column's header repopulates the grid: its rows go, the records stay.
  CXTPReportRecord* record = pNotify && pNotify->pRow ? pNotify->pRow->GetRecord() : nullptr;
  OnReportColumnClick(pNotify);
  if (!pNotify || !pNotify->pColumn || !HoldsRow(record, nullptr)) return;
  COrder* order = RuvoOrderOf(record);
  auto* column = dynamic_cast<CQotReportCol*>(pNotify->pColumn);
  if (order && column) OnCellClick(record, order, column);
}

void CViewRuvoTradeM::OnCellClick(CXTPReportRecord* record, COrder* order, CQotReportCol* column) {
  switch (column->GetItemIndex()) {
    case Cell::kCellCheck:
      TakeCheckCell(record, Cell::kCellCheck);
      break;
    case Cell::kCellCredit: {
      // The choices belong to the column and not to the row, so they are rebuilt for the clicked
      // order and what its account allows. The volume and price pickers below are fitted for the
      // same reason.
      RuvoFillCreditChoices(column, RuvoAccountAllowsCredit(*order), order);
      break;
    }
    case Cell::kCellVolume:
      FitColumnPicker(column, RuvoEditionVolumePicker(*order, RUVO_BASKET_STOCK), TRUE);
      break;
    case Cell::kCellPrice:
      FitColumnPicker(column, RuvoEditionPricePicker(*order, RUVO_BASKET_STOCK), FALSE);
      break;
  }
}

void CViewRuvoTradeM::OnGridKey(UINT nKey) {
  CXTPReportRow* focused = m_wndGrid.GetFocusedRow();
  CXTPReportRecord* record = focused ? focused->GetRecord() : nullptr;
  COrder* order = RuvoOrderOf(record);
  if (!order) return;
  if (nKey == VK_SPACE) {
    // The cell is toggled first and the order then takes over its state; the other way round the
    // order would keep the old check.
    m_wndGrid.ToggleRecordCheck(record, Cell::kCellCheck);
    TakeCheckCell(record, Cell::kCellCheck);
    m_wndGrid.Populate();
  } else if (nKey == VK_DELETE) {
    if (AskDelete() && HoldsRow(record, order)) RemoveAndRefit(record);
  }
}

BOOL CViewRuvoTradeM::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case IDC_BASKET_CHECK_ALL:
      SetRowChecks(TRUE);
      return TRUE;
    case IDC_BASKET_UNCHECK_ALL:
      SetRowChecks(FALSE);
      return TRUE;
    case IDC_BASKET_SEND:  // 753: the price fill in this basket
      FillPrices();
      return TRUE;
    case IDC_RUVO_BASKET_DELETE:
      DeleteCheckedOrders();
      return TRUE;
    case IDC_RUVO_BASKET_SEND:
      SendCheckedRows();
      return TRUE;
    case IDC_BASKET_LOAD: {
      const std::string path = ChooseBasketFile(this, TRUE);
      // An empty path means the file dialog was cancelled, and the basket stays as it is.
      if (!path.empty()) LoadEditionBasket(path);
      return TRUE;
    }
    case IDC_BASKET_SAVE: {
      const std::string path = ChooseBasketFile(this, FALSE);
      if (!path.empty()) SaveEditionBasket(path);
      return TRUE;
    }
  }
  return CViezOvudoM::OnCommand(wParam, lParam);
}

BOOL CViewRuvoTradeM::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  // The casts below hold only for notices of the grid, so those of other controls go to the base
  // first.
  if (!hdr || hdr->idFrom != IDC_VIEW_REPORT) return CViezOvudoM::OnNotify(wParam, lParam, pResult);
  auto* notify = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(lParam);
  *pResult = 0;
  switch (hdr->code) {
    // The command number of the pressed button comes in pt.x: 6905 deletes the row, 6907 sends it.
    case QOTN_ROW_ACTION:
      *pResult = OnRowButton(notify->pRow ? notify->pRow->GetRecord() : nullptr, notify->pt.x);
      return TRUE;
    case QOTN_CELL_CHOSEN:
      *pResult = OnCellChanging(notify);
      return TRUE;
    case NM_CLICK:
      OnGridClick(notify);
      return TRUE;
    // Ends here, so the base's handling of a double click does not run.
    case NM_DBLCLK:
      return TRUE;
    case NM_KEYDOWN: {
      // Space and Delete are the basket's; the grid keeps its moving keys.
      const UINT nKey = reinterpret_cast<NMKEY*>(lParam)->nVKey;
      OnGridKey(nKey);
      if (pResult) *pResult = nKey == VK_SPACE || nKey == VK_DELETE;
      return TRUE;
    }
    case XTP_NM_REPORT_VALUECHANGED:
      OnValueChanged(notify);
      return TRUE;
    case XTP_NM_REPORT_SORTORDERCHANGED:
      FitGrid(-1, kRvFitMinimum);
      return TRUE;
  }
  return CViezOvudoM::OnNotify(wParam, lParam, pResult);
}

BOOL CViewRuvoTradeM::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == QOT_SEND_RESULT) {
    std::vector<COrder*> results;
    // The message carries its orders as const. The cast only fits them to the parameter type;
    // OnSendResults reads them and changes nothing but the basket's own orders. Without a payload
    // it gets null and removes no row.
    if (const auto* sent = reinterpret_cast<const QotSendResults*>(lParam))
      for (const COrder* o : sent->orders) results.push_back(const_cast<COrder*>(o));
    *pResult = OnSendResults(wParam, lParam ? &results : nullptr);
    return TRUE;
  }
  return CViezOvudoM::OnMessage(message, wParam, lParam, pResult);
}
