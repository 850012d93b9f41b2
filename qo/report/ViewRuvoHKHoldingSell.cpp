/*
 * Shows the account's Hong Kong holdings as editable sell orders and sends the checked ones. The
 * query helpers of CViewRuvoHKHolding fetch the answer into m_pResult, and ShowHoldings rebuilds
 * the grid from it, also when another market is chosen. Each row owns a copy of its order: quotes
 * fill in a missing price, and edits in the grid are written back into that order. A row's button
 * and the send button both use the sell command, for which the base class calls the confirm,
 * prepare and after-send overrides. The market lists must be filled before the exchange map is
 * built and before rows are filtered.
 */
#include "qo/report/ViewRuvoHKHoldingSell.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>

#include "NXProxy2/NXProxy2.h"
#include "QOVProxy/QovTradeState.h"
#include "qo/base/AppWnd.h"
#include "qo/report/QotRecItem.h"
#include "qo/report/QotRecItemButton.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotRecItemSpin.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/StockHoldingData.h"
#include "qo/report/StockHoldingRules.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/ViewOZMHKHolding.h"
#include "qo/report/ViewRuvoHKHolding.h"
#include "qo/report/ViewTexts.h"
#include "qoStock/StockKey.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/QotPicker.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeTypes.h"
#include "server/MVProxy2/MVProxy.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportRecordItem.h"
#include "win/Module.h"

IMPLEMENT_DYNAMIC(RuvoCHKHoldingSellRec, CStockTradeRec)
IMPLEMENT_DYNCREATE(CViewRuvoHKHoldingSell, CViewRuvoStockQueryBase)

namespace {

constexpr UINT kHKSellAllMarkets = 61204;
constexpr UINT kHKSellCashText = 61241;
constexpr UINT kHKSellMarginText = 61240;
constexpr UINT kHKSellSendText = 67004;
constexpr UINT kHKSellMenuText = 67005;
constexpr UINT kHKSellMenuFlags = TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON;
constexpr int kHKSellImage = 11;
// Prices the broker sets itself: an order without a price goes with the price types 1 and 2.
constexpr int kHKSellLastPriceType = 2;
// A row's order waits to be sent.
constexpr int kHKSellPendingState = 10;
// What SendChecked returns when no row is checked. It has the same value as the pending state
// above but is unrelated to it.
constexpr int kHKSellNoOrders = 10;
// Given to both pickers when they are made; FitQuantityPicker compares it to tell whether the
// quantity column still has this page's picker.
constexpr int kHKSellPickerType = 6;
constexpr int kHKSellFitMinimum = 60;
constexpr int kHKSellGap = 6;
constexpr int kHKSellButtonWidth = 96;
// The quote notices: a symbol's quote (3 to 6), an exchange's prices (31, 32).
constexpr WPARAM kHKNoticeFirstQuote = 3;
constexpr WPARAM kHKNoticeLastQuote = 6;
constexpr WPARAM kHKNoticeExchange1 = 31;
constexpr WPARAM kHKNoticeExchange2 = 32;

// The second value of each entry is the cell index, so the entries must follow the order in which
// the row's constructor adds its cells. The check box (0), the quantity (7) and the order price
// (8) have column classes of their own.
const ReportColumnDef kHKSellColumns[] = {
    {RUNTIME_CLASS(CQotRepColCheck), 0, 37570, 36, 0, 1, 0, 1, 1, 0},
    {RUNTIME_CLASS(CQotReportCol), 1, 37975, 38, -1, 0, 1, 0, 1, 0},
    {RUNTIME_CLASS(CQotReportCol), 2, 37981, 96, -1, 1, 1, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 3, 61236, 60, -1, 1, 1, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 4, 37976, 180, -1, 1, 1, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 5, 37977, 64, -1, 0, 2, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 6, 37978, 96, -1, 1, 2, 0, 1, 1},
    {RUNTIME_CLASS(CQotRepColVol), 7, 37979, 110, 10, 1, 0, 1, 1, 0},
    {RUNTIME_CLASS(CQotRepColPriceMK), 8, 37980, 100, 10, 1, 0, 1, 1, 0},
    {RUNTIME_CLASS(CQotReportCol), 9, 37982, 64, -1, 1, 1, 0, 1, 1},
};
// Checks the number of columns only; that they match the row's cells has to be kept by hand.
static_assert(std::size(kHKSellColumns) == CViewRuvoHKHoldingSell::kColumnCount);

// Quantities of trade types 1 and 9 are shares; the others lots.
bool HKSellInShares(int tradeType) { return tradeType == 1 || tradeType == NX_TT_FOREIGN; }

CXTPReportRecordItemText* ReadOnlyText(const std::string& text) {
  auto* cell = new CXTPReportRecordItemText(text);
  cell->SetEditable(FALSE);
  return cell;
}

// The quote feed's symbol of a row: the broker names a holding without its market.
std::string HKSellQuoteSymbol(const COrder& order) {
  return COrderUtil::ToQuoteSymbol(order.m_strSymbol, order.m_nDealType);
}

template <std::size_t N>
std::string EntryMarket(const char (&field)[N]) {
  // The scan is bounded by the array size because a code that fills the whole field has no
  // terminating zero. A char[4] holding 'H', 'K', 0, 0 gives "HK".
  std::size_t n = 0;
  while (n < N && field[n]) ++n;
  return std::string(field, n);
}

}  // namespace

// ---- The row ----

RuvoCHKHoldingSellRec::RuvoCHKHoldingSellRec(BOOL bChecked, CQuickButtonArray* pActions,
                                             COrder* pOrder) {
  // Both pointers are owned from the first line on, so the early return for a missing order frees
  // them. Such a record has no cells and no order, which is why users of a row test for both.
  std::unique_ptr<CQuickButtonArray> actions(pActions);
  std::unique_ptr<COrder> order(pOrder);
  if (!order) return;
  auto* check = new CQotRecItemCheck(bChecked ? 1 : 0, std::string());
  check->SetEditable(TRUE);
  AddItem(check);
  AddItem(new CQuickRecItemButton(actions.release()));
  AddItem(ReadOnlyText(order->m_strMarketName));
  const UINT accType = order->m_nAccType == 1   ? kHKSellCashText
                       : order->m_nAccType == 2 ? kHKSellMarginText
                                                : 0;
  AddItem(new CQotBaseRecItemText(accType ? win::LoadStringText(accType) : std::string()));
  AddItem(new CReportRecordItemProdID(HKHoldingSymbolText(*order), std::string()));
  AddItem(new CReportRecordItemNumber(0.0, -1, std::string(), std::string()));
  // The floor of 1 keeps a missing lot size from dividing by zero. The division drops the odd
  // part: 1500 shares in lots of 400 show 3 lots, and 300 shares give 0, which shows as blank.
  const int unit = std::max(1, order->GetVolUnit());
  auto* lots = new CReportRecordItemNumber(static_cast<double>(order->m_nVolume / unit), -1,
                                           std::string(), std::string());
  lots->SetBlankIfZero(TRUE);
  AddItem(lots);
  auto* quantity = new CQotRecItemComboSpin(static_cast<double>(order->m_nVolume), 2);
  quantity->SetEditable(TRUE);
  AddItem(quantity);
  auto* price = new CQotRecItemComboSpin(order->m_dPrice, 1);
  price->SetEditable(TRUE);
  AddItem(price);
  AddItem(ReadOnlyText(order->m_strCurrencyName.empty() ? order->m_strCurrency
                                                        : order->m_strCurrencyName));
  // Handed over last, since the cells above are still filled from the order.
  SetOrder(order.release());
}

// Copies an edited quantity or price from its cell into the row's order. Returns false, changing
// nothing, for any other column and for a row without an order.
bool RuvoCHKHoldingSellRec::ApplyEdit(int nColumn) {
  COrder* order = GetOrder();
  auto* cell = dynamic_cast<CQotRecItemComboSpin*>(GetItem(nColumn));
  if (!order || !cell) return false;
  if (nColumn == kQuantityColumn) {
    // For trade types counted in shares the typed number is used as it is; for the others it is a
    // number of lots, so 2 typed with a lot size of 500 makes a volume of 1000.
    const int unit = HKSellInShares(order->m_nTradeType) ? 1 : std::max(1, order->GetVolUnit());
    order->m_nVolume = static_cast<int>(cell->GetValue() * unit);
    return true;
  }
  if (nColumn == kOrderPriceColumn) {
    // A typed price turns the order into a limit order, whatever its price type was before.
    order->m_nPriceType = NX_PT_LIMIT;
    order->m_dPrice = cell->GetValue();
    return true;
  }
  return false;
}

// ---- The view ----

CViewRuvoHKHoldingSell::CViewRuvoHKHoldingSell() : CViewRuvoStockQueryBase(kTemplate) {
  m_bAutoQuery = true;
  m_bPooledSymbols = true;
}

CViewRuvoHKHoldingSell::~CViewRuvoHKHoldingSell() { ReleaseResult(); }

bool CViewRuvoHKHoldingSell::IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) {
  return pAccount && (pAccount->nAccType == QOV_ACC_DEFAULT || pAccount->nAccType == QOV_ACC_HK);
}

// Builds the page from left to right: title, market box, menu button, send button, then the grid.
// Returning -1 at any step makes the window creation fail.
int CViewRuvoHKHoldingSell::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CViewRuvoStockQueryBase::OnCreate(lpCreateStruct) == -1) return -1;
  CRect at;
  if (!CreateQueryTitle() || !CViewRuvoHKHolding::CreateMarketBox(*this, m_comboMarket, &at))
    return -1;
  // Each button starts one gap right of its neighbour. With the box ending at 300, the menu button
  // covers 306 to 402 and the send button 408 to 504.
  int x = at.right + kHKSellGap;
  if (!m_btnMenu.Create(win::LoadStringText(kHKSellMenuText).c_str(),
                        WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                        CRect(x, at.top, x + kHKSellButtonWidth, at.bottom), this, kMenuButtonId))
    return -1;
  x += kHKSellButtonWidth + kHKSellGap;
  if (!m_btnSend.Create(win::LoadStringText(kHKSellSendText).c_str(), WS_CHILD | WS_VISIBLE,
                        CRect(x, at.top, x + kHKSellButtonWidth, at.bottom), this, kSendButtonId))
    return -1;
  ClearView();
  if (!CreateQueryGrid(kHKSellColumns, kColumnCount)) return -1;
  // The pickers are set on columns, which exist only once the grid has been created.
  CXTPReportColumns* columns = m_pGrid->GetColumns();
  if (auto* vol =
          dynamic_cast<CQotReportCol*>(columns->Find(RuvoCHKHoldingSellRec::kQuantityColumn)))
    vol->SetPicker(new CQotVolPicker(m_pGrid.get(), kHKSellPickerType), FALSE);
  if (auto* price =
          dynamic_cast<CQotReportCol*>(columns->Find(RuvoCHKHoldingSellRec::kOrderPriceColumn)))
    price->SetPicker(new CQotPricePicker2(m_pGrid.get(), kHKSellPickerType), FALSE);
  // Registered last, when the grid is there to take the quote notices; OnDestroy undoes it.
  StockMgr()->AddNotifyWnd(this, 1);
  return 0;
}

void CViewRuvoHKHoldingSell::OnDestroy() {
  // Taken off the notice list first, so that no quote is sent to the page while its rows and lists
  // are being emptied.
  StockMgr()->RemoveNotifyWnd(this);
  ClearView();
  ReleaseResult();
  FreeMarkets();
  m_exchanges.clear();
  // AddSellRow looks up keys in this pool, so it is reclaimed only after the rows are gone.
  StockMgr()->ReclaimPoolStockKey();
  CViewRuvoStockQueryBase::OnDestroy();
}

void CViewRuvoHKHoldingSell::SetViewType(int nViewType) {
  CViewRuvoStockQueryBase::SetViewType(nViewType);
}

void CViewRuvoHKHoldingSell::OnInitialUpdate() {
  CViewRuvoStockQueryBase::OnInitialUpdate();
  ClearView();
  ReleaseResult();
  // Must come before BuildExchangeMap, which keeps only the exchanges whose code this call has put
  // into m_shown.
  FillMarketBox();
  BuildExchangeMap();
  InitSelectMenu();
  LayoutGrid();
}

void CViewRuvoHKHoldingSell::OnTradeServiceChanged(const std::string& strServiceId,
                                                   BOOL bConnected) {
  CViewRuvoStockQueryBase::OnTradeServiceChanged(strServiceId, bConnected);
  ClearView();
  if (!bConnected) ReleaseResult();
}

// Can be called repeatedly: OnDestroy and the destructor both do so, and the cleared pointer makes
// the second call do nothing. The rows are not affected, as they hold orders of their own.
void CViewRuvoHKHoldingSell::ReleaseResult() {
  if (m_pResult) m_pResult->Release();
  m_pResult = nullptr;
}

// The three lists are cleared together because the box's item data are positions in m_marketCodes,
// and m_shown holds the same codes.
void CViewRuvoHKHoldingSell::FreeMarkets() {
  m_supported.clear();
  m_shown.clear();
  m_marketCodes.clear();
}

void CViewRuvoHKHoldingSell::FillMarketBox() {
  // Done before the window test, so the lists are emptied even when there is no box to fill.
  FreeMarkets();
  if (!m_comboMarket.m_hWnd) return;
  m_comboMarket.ResetContent();
  if (CDealMgr* deals = DealMgr()) deals->GetSupportMarket(deals->GetActServiceTSID(), m_supported);
  // Item data 0 stands for all markets. The other items carry their position in m_marketCodes
  // counted from 1, so the lookup does not depend on where the box places an item.
  m_comboMarket.SetItemData(m_comboMarket.AddString(win::LoadStringText(kHKSellAllMarkets).c_str()),
                            0);
  // The service's Hong Kong (kind 4) markets.
  for (const CMarketInfo& m : m_supported) {
    if (m.tradeType != NX_TT_FOREIGN) continue;
    // Pushed before the item is added, so that the list's size is this market's position: the
    // first one gets 1, the second 2.
    m_marketCodes.push_back(m.code);
    m_shown.insert(m.code);
    m_comboMarket.SetItemData(m_comboMarket.AddString(m.name.c_str()),
                              static_cast<DWORD_PTR>(m_marketCodes.size()));
  }
  m_comboMarket.SetCurSel(0);
}

// Maps exchange ids to market codes for the price notices, which name an exchange by its id only.
// Exchanges of markets the page does not show are left out, so their notices are ignored.
void CViewRuvoHKHoldingSell::BuildExchangeMap() {
  m_exchanges.clear();
  void* block = nullptr;
  int count = 0;
  if (!MVGetExch(&block, &count, 1) || !block) return;
  const auto* records = static_cast<const MVExchRecord*>(block);
  for (int i = 0; i < count; ++i) {
    const std::string code = EntryMarket(records[i].szCode);
    if (m_shown.count(code)) m_exchanges[records[i].nExchID] = code;
  }
  // The codes were copied into the map, so nothing points into the block any more.
  std::free(block);
}

void CViewRuvoHKHoldingSell::InitSelectMenu() {
  if (!m_btnMenu.m_hWnd) return;
  m_btnMenu.FillMenu<CViewRuvoHKHoldingSell>(
      kMenuCheckAll,
      {&CViewRuvoHKHoldingSell::CheckAllRows, &CViewRuvoHKHoldingSell::UncheckAllRows});
}

bool CViewRuvoHKHoldingSell::IsMarketShown(const NXP_HK_HOLDING& entry) const {
  const std::string market = EntryMarket(entry.szMarket);
  const int sel = m_comboMarket.m_hWnd ? m_comboMarket.GetCurSel() : -1;
  const auto data = sel >= 0 ? static_cast<std::size_t>(m_comboMarket.GetItemData(sel)) : 0;
  // No selection, the first item and a position outside the list all mean any market of the box. A
  // holding in a market the service does not list is therefore hidden even then. Item data 2
  // selects m_marketCodes[1].
  if (data == 0 || data > m_marketCodes.size()) return m_shown.count(market) != 0;
  return market == m_marketCodes[data - 1];
}

// ---- The query ----

BOOL CViewRuvoHKHoldingSell::MakeRequest() { return CViewRuvoHKHolding::SendHoldingQuery(*this); }

// The helper replaces m_pResult through the reference; when the result cannot be read, the page
// stops here and adds no rows.
BOOL CViewRuvoHKHoldingSell::OnRequestResult(ITSResult* pResult) {
  if (!CViewRuvoHKHolding::ReadHoldingResult(*this, pResult, m_pResult)) return FALSE;
  if (IsQueryLog()) PostToStockMgr(this, QOT_REQUERY_HK_HOLDING);
  return ShowHoldings();
}

BOOL CViewRuvoHKHoldingSell::AfterResult() {
  LayoutGrid();
  return TRUE;
}

BOOL CViewRuvoHKHoldingSell::ShowHoldings() {
  if (!m_pResult) return FALSE;
  // The rows are rebuilt from the kept answer, so check marks and quantities typed before are
  // lost.
  ClearView();
  std::string symbols;
  for (int i = 0; i < m_pResult->GetCount(); ++i) {
    const NXP_HK_HOLDING* entry = m_pResult->GetAt(i);
    if (!entry || !IsMarketShown(*entry)) continue;
    COrder holding;
    // The service, account and market are completed on this local order first, because AddSellRow
    // copies it as it stands.
    CViewRuvoHKHolding::FillOrderFromHolding(*entry, holding);
    FillServiceTSID(&holding);
    FillOrderAccount(&holding);
    PrepareOrderMarket(&holding);
    if (AddSellRow(holding)) symbols += HKSellQuoteSymbol(holding) + ",";
  }
  while (!symbols.empty() && symbols.back() == ',') symbols.pop_back();
  // Subscribed once for the whole page after all rows exist. The list has the form "A,B" with the
  // trailing comma removed; a symbol held in two rows appears in it twice.
  SubscribeRowSymbols(symbols, 1, RuvoCHKHoldingSellRec::kPriceColumn);
  m_pGrid->Populate();
  m_pGrid->FitColumns(TRUE, RuvoCHKHoldingSellRec::kSymbolColumn, kHKSellFitMinimum);
  return TRUE;
}

// Adds an unchecked row, so nothing is sent until the user picks it. A holding of less than 1 gets
// no row, and the false result keeps its symbol out of the subscription.
bool CViewRuvoHKHoldingSell::AddSellRow(const COrder& holding) {
  if (holding.m_nVolume < 1 || !m_pGrid) return false;
  auto sell = std::make_unique<COrder>(holding);
  sell->m_nState = kHKSellPendingState;
  sell->m_nSide = NX_SIDE_SELL;
  // The figures' close is no order price: a row takes the quotes' or none.
  sell->m_dPrice = 0;
  // When the pool already has the symbol's key, the row starts with a sell price at once;
  // otherwise the price stays 0 and AfterRowQuote fills it from a later quote.
  if (const CStockKey* key = StockMgr()->GetPoolStockKey(HKSellQuoteSymbol(*sell)))
    sell->m_dPrice = COrderUtil::GetFitPrice(key, NX_SIDE_SELL);
  // Held by smart pointers until the row's constructor takes both over.
  auto actions = std::make_unique<CQuickButtonArray>();
  actions->Add(kCmdSell, kHKSellImage, 1);
  m_pGrid->AddRecord(new RuvoCHKHoldingSellRec(FALSE, actions.release(), sell.release()));
  return true;
}

bool CViewRuvoHKHoldingSell::AfterRowQuote(COrder* pOrder, CStockTradeRec* pRecord,
                                           CStockKey* pKey) {
  // The order price is the ninth cell, so a record with fewer cells has nothing to update.
  if (!pOrder || !pRecord || pRecord->GetItemCount() < 9 || !pKey || !IsRowKey(pOrder, pKey))
    return false;
  auto* price = dynamic_cast<CQotRecItemComboSpin*>(
      pRecord->GetItem(RuvoCHKHoldingSellRec::kOrderPriceColumn));
  if (!price) return false;
  // A price the user typed stays; an order without one takes the market's.
  if (!IsSymbolMarked(pOrder->m_strSymbol) && pOrder->m_dPrice == 0 && pOrder->m_dCurPrice != 0) {
    // This happens only once per row, as the price is then no longer 0: a first quote of 12.5 sets
    // 12.5, and a following 12.6 leaves it. The mark of a typed price goes by symbol, so it also
    // holds for other rows of the same stock.
    pOrder->m_dPrice = pOrder->m_dCurPrice;
    price->SetValue(pOrder->m_dPrice);
  }
  return true;
}

void CViewRuvoHKHoldingSell::RefreshMarketPrices(const std::string& strMarket) {
  // A set, so that a stock held in several rows, such as one for cash and one for margin, is
  // refreshed only once.
  std::set<std::string> symbols;
  for (int i = 0; i < GetRowCount(); ++i) {
    RuvoCHKHoldingSellRec* row = GetRow(i);
    if (row && row->GetOrder() && row->GetOrder()->m_strExchange == strMarket)
      symbols.insert(HKSellQuoteSymbol(*row->GetOrder()));
  }
  for (const std::string& symbol : symbols) UpdateSymbolQuote(symbol, GetQuoteColumn());
}

int CViewRuvoHKHoldingSell::GetRowCount() const {
  return m_pGrid && m_pGrid->GetRecords() ? m_pGrid->GetRecords()->GetCount() : 0;
}

// Returns null for an index out of range and for a record of another class, so callers test the
// result.
RuvoCHKHoldingSellRec* CViewRuvoHKHoldingSell::GetRow(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetRowCount()) return nullptr;
  return dynamic_cast<RuvoCHKHoldingSellRec*>(m_pGrid->GetRecords()->GetAt(nIndex));
}

void CViewRuvoHKHoldingSell::CheckAllRows() {
  if (m_pGrid && m_pGrid->m_hWnd) m_pGrid->SetCheckAll(TRUE, RuvoCHKHoldingSellRec::kCheckColumn);
}

void CViewRuvoHKHoldingSell::UncheckAllRows() {
  if (m_pGrid && m_pGrid->m_hWnd) m_pGrid->SetCheckAll(FALSE, RuvoCHKHoldingSellRec::kCheckColumn);
}

void CViewRuvoHKHoldingSell::LayoutGrid() {
  if (!m_pGrid || !m_pGrid->m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  // Before the window has a size there is nothing to lay out; OnSize calls again once it has one.
  if (rc.Width() <= 0 || rc.Height() <= 0) return;
  RecalcLayout(CRect(0, GetTitleBottom(), rc.Width(), rc.Height()), m_pGrid.get(), nullptr, 0,
               GetFooterBarHeight() > 0 ? GetFooterBar() : nullptr);
}

void CViewRuvoHKHoldingSell::OnSize(UINT nType, int cx, int cy) {
  CViewRuvoStockQueryBase::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  LayoutGrid();
}

// ---- Sending ----

int CViewRuvoHKHoldingSell::SendChecked() {
  // One checked row that has an order is enough, so the loop ends at the first it finds.
  bool any = false;
  for (int i = 0; i < GetRowCount() && !any; ++i) {
    RuvoCHKHoldingSellRec* row = GetRow(i);
    CXTPReportRecordItem* check = row ? row->GetItem(RuvoCHKHoldingSellRec::kCheckColumn) : nullptr;
    any = check && check->IsChecked() && row->GetOrder();
  }
  // The pipeline stops quietly without a checked row; the user is told here.
  if (!any) {
    ShowMessageBoxId(this, IDS_OZMHK_NO_ORDER, MB_OK);
    return kHKSellNoOrders;
  }
  return RunCheckedAction(RuvoCHKHoldingSellRec::kCheckColumn);
}

VIEW_ROW_COMMAND& CViewRuvoHKHoldingSell::GetBatchCommand(VIEW_ROW_COMMAND& command) {
  // The same command as the row button's, so the checked rows and a single row are confirmed and
  // sent the same way.
  command.nCommand = kCmdSell;
  command.bValid = true;
  return command;
}

int CViewRuvoHKHoldingSell::ConfirmOrderAction(int nCommand, VIEW_ORDER_LIST& orders) {
  // Other commands need no confirmation here and get 0.
  if (nCommand != kCmdSell) return 0;
  return ConfirmOZMHKSellOrders(this, m_pGrid.get(), orders, kHKSellLastPriceType);
}

VIEW_PREPARED_ORDERS& CViewRuvoHKHoldingSell::PrepareOrders(VIEW_PREPARED_ORDERS& prepared, int,
                                                            VIEW_ORDER_LIST& orders) {
  // The orders pass through unchanged, because ApplyEdit has already written the user's quantities
  // and prices into them.
  prepared.orders = orders;
  prepared.nStatus = kStatusPrepared;
  return prepared;
}

int CViewRuvoHKHoldingSell::AfterOrderAction(int, VIEW_ORDER_LIST& prepared,
                                             const VIEW_SEND_RESULT& result) {
  return FinishOZMHKSell(*this, prepared, result);
}

// ---- Messages ----

void CViewRuvoHKHoldingSell::RunMenuCommand(UINT nCommand) {
  if (nCommand == kMenuCheckAll) CheckAllRows();
  if (nCommand == kMenuUncheckAll) UncheckAllRows();
}

void CViewRuvoHKHoldingSell::OnMenuButton() {
  // The menu runs the chosen command's handler itself.
  m_btnMenu.ShowMenuBelow(this, kHKSellMenuFlags, this);
}

BOOL CViewRuvoHKHoldingSell::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  // A click on the button arrives as BN_CLICKED; an lParam of 0 means that the command came from a
  // menu or an accelerator, not from a control.
  if (id == kSendButtonId && (code == BN_CLICKED || lParam == 0)) {
    SendChecked();
    return TRUE;
  }
  if (id == kMenuButtonId && (code == BN_CLICKED || lParam == 0)) {
    OnMenuButton();
    return TRUE;
  }
  if (id == kMarketComboId && code == CBN_SELCHANGE) {
    // Filters the kept answer again without asking the broker; without an answer it returns before
    // touching the grid.
    ShowHoldings();
    AfterResult();
    if (m_pGrid) m_pGrid->FitColumns(TRUE, RuvoCHKHoldingSellRec::kSymbolColumn, kHKSellFitMinimum);
    return TRUE;
  }
  return CViewRuvoStockQueryBase::OnCommand(wParam, lParam);
}

// Puts the page's own picker back when a click finds the quantity column with none or with another
// type. A matching picker is left alone, so not every click makes a new one.
void CViewRuvoHKHoldingSell::FitQuantityPicker(RuvoCHKHoldingSellRec* pRow, int nColumn) {
  if (!pRow || !pRow->GetOrder() || nColumn != RuvoCHKHoldingSellRec::kQuantityColumn) return;
  CXTPReportColumns* columns = m_pGrid ? m_pGrid->GetColumns() : nullptr;
  auto* column = columns ? dynamic_cast<CQotReportCol*>(columns->Find(nColumn)) : nullptr;
  if (!column || (column->GetPicker() && column->GetPicker()->GetPickerType() == kHKSellPickerType))
    return;
  column->SetPicker(new CQotVolPicker(m_pGrid.get(), kHKSellPickerType), FALSE);
}

BOOL CViewRuvoHKHoldingSell::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (hdr && hdr->idFrom == IDC_VIEW_REPORT) {
    auto* notify = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(lParam);
    // Null when the notice concerns no row or a record of another class; the cases below allow for
    // that.
    auto* row =
        notify->pRow ? dynamic_cast<RuvoCHKHoldingSellRec*>(notify->pRow->GetRecord()) : nullptr;
    switch (hdr->code) {
      case QOTN_ROW_ACTION:
        RunRowAction(notify, 0);
        *pResult = 1;
        return TRUE;
      case XTP_NM_REPORT_VALUECHANGED: {
        const int column = notify->pItem ? notify->pItem->GetIndex() : -1;
        // Only an accepted edit of the order price marks the symbol, which stops quotes from
        // filling that price. A changed quantity leaves the price open to them.
        if (row && row->ApplyEdit(column) && column == RuvoCHKHoldingSellRec::kOrderPriceColumn)
          MarkSymbol(row->GetOrder()->m_strSymbol);
        *pResult = 0;
        return TRUE;
      }
      case NM_CLICK:
        OnReportColumnClick(notify);
        if (notify->pColumn) FitQuantityPicker(row, notify->pColumn->GetItemIndex());
        *pResult = 0;
        return TRUE;
    }
  }
  return CViewRuvoStockQueryBase::OnNotify(wParam, lParam, pResult);
}

BOOL CViewRuvoHKHoldingSell::OnMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                       LRESULT* pResult) {
  // The kind in wParam decides how lParam is read: as a pointer to a symbol text for 3 to 6, as an
  // exchange id for 31 and 32. Other kinds are ignored, but the message still counts as handled
  // and does not reach the base class.
  if (message == WM_MV_NOTIFY) {
    if (wParam >= kHKNoticeFirstQuote && wParam <= kHKNoticeLastQuote) {
      const char* symbol = reinterpret_cast<const char*>(lParam);
      if (symbol && *symbol) UpdateSymbolQuote(symbol, GetQuoteColumn());
    } else if (wParam == kHKNoticeExchange1 || wParam == kHKNoticeExchange2) {
      // An id missing from the map belongs to a market the page does not show, so no row needs a
      // refresh.
      auto found = m_exchanges.find(static_cast<int>(lParam));
      if (found != m_exchanges.end()) RefreshMarketPrices(found->second);
    }
    *pResult = 1;
    return TRUE;
  }
  return CViewRuvoStockQueryBase::OnMessage(message, wParam, lParam, pResult);
}
