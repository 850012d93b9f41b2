#include "qo/report/ViewRuvoStockHoldingBuy.h"

#include <cstring>

#include "QOVProxy/QOVProxy.h"
#include "qo/base/AppWnd.h"
#include "qo/base/QovNotices.h"
#include "qo/report/QotRecItemCombo.h"
#include "qo/report/QotRecItemSpin.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/ViewOZMHKHolding.h"
#include "qoStock/StockKey.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeColor.h"
#include "qoTrade/TradeTypes.h"
#include "toolkit/ReportRecordItem.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CViewRuvoStockHoldingBuy, CViewRuvoStockHoldingSell)
IMPLEMENT_DYNCREATE(CViewRuvoStockHoldingEqual, CViewRuvoStockHoldingBuy)

IMPLEMENT_DYNCREATE(CRuvoStockHoldingBuyRec, CRuvoStockHoldingSellRec)
IMPLEMENT_DYNCREATE(CRuvoStockHoldingEqualRec, CRuvoStockHoldingBuyRec)

namespace {

// Titles of the regular and the fixed-price session (view type 2).
constexpr UINT kRuvoBuyTitle = 37305;
constexpr UINT kRuvoBuyFixedTitle = 37306;
constexpr UINT kRuvoEqualTitle = 37307;
constexpr UINT kRuvoEqualFixedTitle = 37308;
constexpr int kRuvoFixedViewType = 2;
// The day-trade sell's kind, its colour and the day-trade buy's tooltip texts.
constexpr int kRuvoDayTradeSellKind = 16;
constexpr int kRuvoDayTradeSellColor = 0;
constexpr UINT kRuvoDayTradeBuyTip = 37203;
constexpr UINT kRuvoDayTradeBuyTipMore = 37201;
// The leading text of a trading-date notice's record: the trade service (as the trade-state
// notices 8 and 9 name it).
constexpr std::size_t kRuvoNoticeServiceSize = 32;

// The buy-back and offsetting pages' columns: the sell page's, without its view-type changes.
ReportColumnDef g_ruvoBuyColumns[] = {
    {RUNTIME_CLASS(CQotRepColCheck), 0, 37570, 36, 0, 1, 0, 1, 1, 0},
    {RUNTIME_CLASS(CQotReportCol), 1, 61001, 38, -1, 0, 1, 0, 1, 0},
    {RUNTIME_CLASS(CQotReportCol), 2, 37579, 60, -1, 1, 1, 1, 1, 0},
    {RUNTIME_CLASS(CQotReportCol), 3, 37571, 60, -1, 1, 1, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 4, 37572, 180, -1, 1, 1, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 5, 37577, 64, -1, 1, 2, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 6, 37573, 96, -1, 1, 2, 0, 1, 1},
    {RUNTIME_CLASS(CQotRepColVol), 7, 37574, 110, 10, 1, 2, 1, 1, 0},
    {RUNTIME_CLASS(CQotRepColPrice), 8, 37575, 240, 10, 1, 2, 1, 1, 0},
    {RUNTIME_CLASS(CQotRepColOT), 9, 38109, 80, -1, 1, 1, 1, 1, 0},
};
static_assert(sizeof g_ruvoBuyColumns / sizeof g_ruvoBuyColumns[0] ==
              CViewRuvoStockHoldingSell::kColumnCount);
// The offsetting page's: its volume column counts what can be offset.
ReportColumnDef g_ruvoEqualColumns[] = {
    g_ruvoBuyColumns[0], g_ruvoBuyColumns[1], g_ruvoBuyColumns[2], g_ruvoBuyColumns[3],
    g_ruvoBuyColumns[4], g_ruvoBuyColumns[5],
    {RUNTIME_CLASS(CQotReportCol), 6, 37578, 96, -1, 1, 2, 0, 1, 1},
    g_ruvoBuyColumns[7], g_ruvoBuyColumns[8], g_ruvoBuyColumns[9],
};

}  // namespace

CRuvoStockHoldingBuyRec::CRuvoStockHoldingBuyRec(CQuickButtonArray* pActions, COrder* pOrder)
    : CRuvoStockHoldingSellRec(pActions, pOrder) {
  const COrder* order = GetOrder();
  if (!order) return;
  m_nStartUnits = order->m_nVolume / QuantityUnit();
  if (auto* cond = dynamic_cast<CQotRecItemComboTIF*>(GetItem(kCondColumn))) {
    cond->SetEditable(TRUE);
    cond->SetButtonShown(TRUE);
  }
}

CRuvoStockHoldingEqualRec::CRuvoStockHoldingEqualRec(CQuickButtonArray* pActions, COrder* pOrder)
    : CRuvoStockHoldingBuyRec(pActions, pOrder) {
  const COrder* order = GetOrder();
  if (!order) return;
  SetMaxVolume(order->m_nVolume);
  COrder dated(*order);
  if (DealMgr()) m_nMadeTDate = DealMgr()->GetOrderLastTDate(&dated);
  CXTPReportRecordItem* kind = GetItem(kOrderKindColumn);
  if (!kind) return;
  if (order->m_nOrderType == kRuvoDayTradeSellKind) kind->SetTextColor(GetColor(kRuvoDayTradeSellColor));
  if (order->m_nOrderType == 0 && order->m_nSide == NX_SIDE_BUY)
    kind->SetTooltip(win::LoadStringText(kRuvoDayTradeBuyTip) +
                     win::LoadStringText(kRuvoDayTradeBuyTipMore));
}

CViewRuvoStockHoldingBuy::CViewRuvoStockHoldingBuy() : CViewRuvoStockHoldingBuy(kTemplate) {}

CViewRuvoStockHoldingBuy::CViewRuvoStockHoldingBuy(UINT nIDTemplate)
    : CViewRuvoStockHoldingSell(nIDTemplate) {}

CViewRuvoStockHoldingBuy::~CViewRuvoStockHoldingBuy() = default;

void CViewRuvoStockHoldingBuy::SetViewType(int nViewType) {
  CViewRuvoStockQueryBase::SetViewType(nViewType);
  if (nViewType != 0 && nViewType != kRuvoFixedViewType) return;
  m_strTitle = win::LoadStringText(TitleId(nViewType == kRuvoFixedViewType));
  if (nViewType == kRuvoFixedViewType) DropPricePlace();
}

UINT CViewRuvoStockHoldingBuy::TitleId(bool bFixed) const {
  return bFixed ? kRuvoBuyFixedTitle : kRuvoBuyTitle;
}

ReportColumnDef* CViewRuvoStockHoldingBuy::ColumnDefs() const { return g_ruvoBuyColumns; }

bool CViewRuvoStockHoldingBuy::OffersMarketPrices(int nKind) const {
  return nKind != kRuvoFixedViewType;
}

int CViewRuvoStockHoldingBuy::MarketPriceType(const COrder& order) const {
  return order.m_nSide == NX_SIDE_SELL ? NX_PT_UP_LIMIT : NX_PT_DOWN_LIMIT;
}

LRESULT CViewRuvoStockHoldingBuy::OnPriceChosen(CRuvoStockHoldingSellRec* pRow) {
  COrder* order = pRow ? pRow->GetOrder() : nullptr;
  auto* cell = pRow ? dynamic_cast<CQotRecItemComboSpinButton*>(
                          pRow->GetItem(CRuvoStockHoldingSellRec::kOrderPriceColumn))
                    : nullptr;
  if (!order || !cell) return 0;
  CStockKey* key = StockMgr()->GetPoolStockKey(order->m_strSymbol);
  const int type = cell->GetSelected();
  if (type != NX_PT_LIMIT) {
    if (key && type >= NX_PT_UP_LIMIT && type <= NX_PT_MARKET) {
      order->m_nPriceType = type;
      order->m_dPrice = 0;
    } else if (key) {
      order->m_nPriceType = NX_PT_LIMIT;
    }
    return 1;
  }
  order->m_nPriceType = NX_PT_LIMIT;
  if (key) order->m_dPrice = CStockMgr2::GetPriceNow(key, 0, std::string());
  cell->SetValue(order->m_dPrice);
  MarkSymbol(order->m_strSymbol);
  return 0;
}

std::vector<std::pair<UINT, int>> CViewRuvoStockHoldingBuy::KindEntries() const {
  return {{67006, 0}, {67007, kRuvoFixedViewType}};
}

std::vector<UINT> CViewRuvoStockHoldingBuy::MenuCommands() const {
  return {kMenuCheckAll, kMenuUncheckAll, kMenuMarketPrice};
}

std::vector<RUVO_SELL_ROW> CViewRuvoStockHoldingBuy::MakeRows(const COrder& holding) {
  return RuvoBuyRows(holding, GetViewType());
}

CRuvoStockHoldingSellRec* CViewRuvoStockHoldingBuy::MakeRecord(CQuickButtonArray* pActions,
                                                               COrder* pOrder) {
  return new CRuvoStockHoldingBuyRec(pActions, pOrder);
}

CRuvoStockHoldingSellRec* CViewRuvoStockHoldingEqual::MakeRecord(CQuickButtonArray* pActions,
                                                                 COrder* pOrder) {
  return new CRuvoStockHoldingEqualRec(pActions, pOrder);
}

double CViewRuvoStockHoldingBuy::RowPrice(const CStockKey* pKey, const COrder& order) {
  // The day-trade buy of the offsetting page takes the fitting price, the others the last.
  if (order.m_nSide == NX_SIDE_BUY && order.m_nOrderType == 0)
    return COrderUtil::GetFitPrice(pKey, NX_SIDE_SELL);
  return CStockMgr2::GetPriceNow(const_cast<CStockKey*>(pKey), 0, std::string());
}

CViewRuvoStockHoldingEqual::CViewRuvoStockHoldingEqual() : CViewRuvoStockHoldingBuy(kTemplate) {}

CViewRuvoStockHoldingEqual::~CViewRuvoStockHoldingEqual() = default;

ReportColumnDef* CViewRuvoStockHoldingEqual::ColumnDefs() const { return g_ruvoEqualColumns; }

UINT CViewRuvoStockHoldingEqual::TitleId(bool bFixed) const {
  return bFixed ? kRuvoEqualFixedTitle : kRuvoEqualTitle;
}

void CViewRuvoStockHoldingEqual::OnInitialUpdate() {
  CViewRuvoStockHoldingBuy::OnInitialUpdate();
  // The page asks as soon as it shows: requeries do not reach it.
  PostMessage(WM_COMMAND, MAKEWPARAM(kQueryButtonId, BN_CLICKED), 0);
}

std::vector<UINT> CViewRuvoStockHoldingEqual::MenuCommands() const {
  return {kMenuCheckAll,    kMenuCheckMargin,  kMenuCheckShort, kMenuCheckDayBuy,
          kMenuCheckDaySell, kMenuUncheckAll, kMenuMarketPrice};
}

std::vector<RUVO_SELL_ROW> CViewRuvoStockHoldingEqual::MakeRows(const COrder& holding) {
  const int permission = DealMgr()->CanHedge(holding.m_strSymbol, nullptr, nullptr, 0);
  return RuvoEqualRows(holding, permission, GetViewType());
}

int CViewRuvoStockHoldingEqual::ConfirmOrderAction(int nCommand, VIEW_ORDER_LIST& orders) {
  if (nCommand != kSellAction) return 0;
  return ConfirmOZMHKSellOrders(this, m_pGrid.get(), orders, NX_PT_MARKET, true);
}

BOOL CViewRuvoStockHoldingEqual::OnCommand(WPARAM wParam, LPARAM lParam) {
  const bool account = LOWORD(wParam) == IDC_VIEW_ACCOUNT_COMBO;
  if ((account || LOWORD(wParam) == kKindComboId) && HIWORD(wParam) == CBN_SELCHANGE) {
    // Another account or trade kind: its rows at once, as the page takes no requery.
    if (account) OnAccountComboChange();
    SetQueryLog(0);
    StartQueryStep();
    return TRUE;
  }
  return CViewRuvoStockHoldingBuy::OnCommand(wParam, lParam);
}

bool CViewRuvoStockHoldingEqual::OnTradeDateNotice(const void* pRecord) {
  if (!pRecord) return false;
  const auto* text = static_cast<const char*>(pRecord);
  if (std::string(text, strnlen(text, kRuvoNoticeServiceSize)) != GetActiveDockPaneName(this))
    return false;
  bool stale = false;
  for (int i = 0; i < GetRowCount() && !stale && DealMgr(); ++i) {
    auto* row = dynamic_cast<CRuvoStockHoldingEqualRec*>(GetRow(i));
    if (!row || !row->GetOrder()) continue;
    COrder dated(*row->GetOrder());
    stale = DealMgr()->GetOrderLastTDate(&dated) != row->GetMadeTDate();
  }
  if (!stale) return false;
  ClearView();
  LayoutGrid();
  return true;
}

BOOL CViewRuvoStockHoldingEqual::OnMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                           LRESULT* pResult) {
  if (message == QOV_NOTIFY_MESSAGE && static_cast<int>(wParam) == QOV_NOTIFY_TRADE_DATE) {
    OnTradeDateNotice(reinterpret_cast<const void*>(lParam));
    *pResult = 1;
    return TRUE;
  }
  if (message == QOT_REQUERY) {
    *pResult = 1;
    return TRUE;
  }
  return CViewRuvoStockHoldingBuy::OnMessage(message, wParam, lParam, pResult);
}
