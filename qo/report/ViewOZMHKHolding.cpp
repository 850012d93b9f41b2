#include "qo/report/ViewOZMHKHolding.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <memory>

#include "NXProxy2/NXProxy2.h"
#include "QOVProxy/QovTradeState.h"
#include "qo/base/AppWnd.h"
#include "qo/base/MainFrameHost.h"
#include "qo/report/QotRecItemButton.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/QotViewHost.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/TradeRecordImport.h"
#include "qo/report/ViewMessages.h"
#include "qoStock/StockKey.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeLog.h"
#include "toolkit/ReportControl.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(COZMHKHoldingRec, CStockTradeRec)
IMPLEMENT_DYNCREATE(CViewOZMHKHolding, CViewTitleReport)

namespace {

// The market types this view lists.
constexpr int kOZMStock = 0;
constexpr int kOZMHongKong = 5;
// The trade type of the Hong Kong rows, the one that needs no price, the order type of the
// second quantity.
constexpr int kOZMHKTradeType = 9;
constexpr int kOZMNoPriceTradeType = 2;
constexpr int kOZMSecondOrderType = 5;
// The order flag that picks the second order-window pair.
constexpr int kOZMFlagSecondPair = 0x02;
// Results of the sell checks.
constexpr int kOZMCheckStop = 15;
constexpr int kOZMCheckVolume = 11;
constexpr int kOZMCheckPrice = 13;
constexpr int kOZMCheckNoOrder = 10;
// Results of the after-send step.
constexpr int kOZMAfterPosted = 1;
constexpr int kOZMAfterNoHost = 4;
// The page that broadcasts reach, the market code of stock views.
constexpr int kOZMBroadcastPage = 4;
constexpr LPARAM kOZMStockCode = 1;
// The page's order-window pairs after an order (2) and after one with flag 0x02 (3).
constexpr int kOZMPairOrder = 2;
constexpr int kOZMPairSecond = 3;
// The query controls that stay hidden on this form.
constexpr UINT kOZMHiddenControls[] = {744, 1241};
// Grid notifications the view leaves alone, and the message of a view shown again.
constexpr UINT kOZMNotifyIgnored = static_cast<UINT>(-67);
constexpr UINT kOZMViewActivated = 1523;
// The query button and the buttons whose commands the view takes without acting.
constexpr UINT kOZMQueryButton = 743;
constexpr UINT kOZMNoActionButtons[] = {750, 754};
constexpr UINT kOZMFilterCombo = 671;
// The column that gives up width, and down to what.
constexpr int kOZMFitColumn = 2;
constexpr int kOZMFitMinimum = 60;

// Alignments of the column table: 0 left, 1 centre, 2 right.
const ReportColumnDef kOZMHKColumns[] = {
    {RUNTIME_CLASS(CQotReportCol), 0, 37960, 38, -1, 0, 1, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 1, 37970, 96, -1, 1, 0, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 2, 37961, 180, -1, 1, 0, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 3, 37962, 64, -1, 1, 2, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 4, 37963, 120, -1, 1, 2, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 5, 37964, 60, -1, 1, 2, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 6, 37965, 60, -1, 1, 2, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 7, 37966, 60, -1, 1, 2, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 8, 37967, 60, -1, 1, 2, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 9, 37968, 120, -1, 1, 2, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 10, 37969, 120, -1, 1, 2, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 11, 37971, 64, -1, 1, 0, 0, 1, 1},
};
static_assert(sizeof kOZMHKColumns / sizeof kOZMHKColumns[0] == CViewOZMHKHolding::kColumnCount);

CReportRecordItemNumber* OZMNumber(double value) {
  return new CReportRecordItemNumber(value, -1, std::string(), std::string(), 0);
}

// The trading date of the service's date kind as yyyymmdd; today when the login service has
// none.
int OZMTradeDate(const std::string& serviceId, int dateKind) {
  QOV_TDATE date{};
  time_t t = 0;
  if (QOVGetTDate(serviceId.c_str(), dateKind, &date) && date.tDate != 0)
    t = static_cast<time_t>(date.tDate);
  else
    t = std::time(nullptr);
  struct tm local {};
  if (!localtime_r(&t, &local)) return 0;
  return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

}  // namespace

// ---- Rules ----

OZMHKHoldingFigures GetOZMHKHoldingFigures(const COrder& holding) {
  const int32_t* w = holding.m_nHolding;
  OZMHKHoldingFigures f;
  const int words[7] = {0, 1, 2, 4, 3, 6, 10};
  for (int i = 0; i < 7; ++i) f.h[i] = w[words[i]];
  return f;
}

std::vector<OZMHKHoldingPart> SplitOZMHKHolding(const COrder& holding, int nUnit) {
  std::vector<OZMHKHoldingPart> parts;
  const bool hk = holding.m_nDealType == kOZMHongKong;
  if (holding.m_nDealType != kOZMStock && !hk) return parts;
  const int unit = nUnit > 0 ? nUnit : 1;
  const OZMHKHoldingFigures f = GetOZMHKHoldingFigures(holding);
  const int free = f.H(1) - f.H(4);
  auto add = [&](int tradeType, int orderType, int volume, int glyph, bool limitPrice) {
    if (volume <= 0) return;
    OZMHKHoldingPart part;
    part.order = holding;
    part.order.m_nTradeType = tradeType;
    part.order.m_nOrderType = orderType;
    part.order.m_nVolume = volume;
    part.order.m_nSide = NX_SIDE_SELL;
    if (limitPrice) part.order.m_nPriceType = NX_PT_LIMIT;
    part.nGlyph = glyph;
    parts.push_back(std::move(part));
  };
  const int board = hk ? kOZMHKTradeType : NX_TT_NORMAL;
  const int odd = hk ? kOZMHKTradeType : NX_TT_ODD;
  add(board, NX_OT_CASH, free / unit * unit, OZMHK_GLYPH_SELL, false);
  add(odd, NX_OT_CASH, free % unit, OZMHK_GLYPH_SELL, false);
  const int second = f.H(6) - f.H(7);
  add(board, kOZMSecondOrderType, hk ? second : second / unit * unit, OZMHK_GLYPH_SELL_CREDIT,
      true);
  return parts;
}

int CheckOZMHKSellOrder(const COrder& order, int nUnit, UINT* pMessage, int nLastPriceType) {
  const int unit = nUnit > 0 ? nUnit : 1;
  auto fail = [&](UINT message, int result) {
    if (pMessage) *pMessage = message;
    return result;
  };
  if (order.m_nOrderFlags & ORDER_FLAG_STOPPED) return fail(IDS_OZMHK_MARKET_CLOSED, kOZMCheckStop);
  if (order.m_nVolume == 0) return fail(IDS_OZMHK_NEED_VOLUME, kOZMCheckVolume);
  if (order.m_nDealType == kOZMHongKong && order.m_nVolume >= unit && order.m_nVolume % unit != 0)
    return fail(IDS_OZMHK_WHOLE_LOTS, kOZMCheckVolume);
  const bool marketPrice = order.m_nPriceType >= 1 && order.m_nPriceType <= nLastPriceType;
  if (order.m_dPrice == 0 && order.m_nTradeType != kOZMNoPriceTradeType && !marketPrice)
    return fail(IDS_OZMHK_NEED_PRICE, kOZMCheckPrice);
  return 0;
}

int ConfirmOZMHKSellOrders(CWnd* pView, CQotReportCtrl* pGrid, VIEW_ORDER_LIST& orders,
                           int nLastPriceType, bool bLastTDate) {
  if (orders.entries.empty()) {
    ShowMessageBoxId(pView, IDS_OZMHK_NO_ORDER, MB_OK);
    return kOZMCheckNoOrder;
  }
  for (VIEW_ORDER_ENTRY& entry : orders.entries) {
    if (bLastTDate) {
      DealMgr()->GetOrderLastTDate(&entry.order);
      entry.order.m_nOrderFlags &= ~kOZMFlagSecondPair;
    } else {
      DealMgr()->GetOrderTDate(&entry.order);
    }
    UINT message = 0;
    const int result =
        CheckOZMHKSellOrder(entry.order, entry.order.GetVolUnit(), &message, nLastPriceType);
    if (result == 0) continue;
    ShowMessageBoxId(pView, message, MB_OK);
    if (result != kOZMCheckStop && pGrid && pGrid->m_hWnd) {
      pGrid->SetFocus();
      if (auto* rec = static_cast<CXTPReportRecord*>(entry.order.m_pRowRecord))
        pGrid->FocusRecord(rec);
    }
    return result;
  }
  return CViewTitleReport::kStatusConfirmed;
}

int FinishOZMHKSell(CViewTitleReport& view, VIEW_ORDER_LIST& prepared,
                    const VIEW_SEND_RESULT& result) {
  if (prepared.entries.empty()) return CViewTitleReport::kStatusDone;
  const COrder& first = prepared.entries.front().order;
  if (result.nResult && result.nValue) {
    // Only a view sitting straight in its page hands orders on.
    IQotViewHost* host = dynamic_cast<IQotViewHost*>(GetOwnerOrParentWnd(&view));
    if (!host) return kOZMAfterNoHost;
    CWnd* frame = GetOwnerMainFrame(&view);
    if (!frame) return kOZMAfterNoHost;
    int mode = -1, tab = -1;
    host->GetOrderWndPair(
        (first.m_nOrderFlags & kOZMFlagSecondPair) ? kOZMPairSecond : kOZMPairOrder, mode, tab);
    const WPARAM wParam = (static_cast<WPARAM>(tab & 0xFFFF) << 16) |
                          static_cast<WPARAM>((mode - QOM_PAGE_MODE_BASE) & 0xFFFF);
    auto copy = std::make_unique<COrder>(first);
    copy->m_pRowRecord = nullptr;
    // The frame takes the copy over; one that never got posted stays ours.
    if (frame->PostMessage(QOM_OPEN_ORDER, wParam, reinterpret_cast<LPARAM>(copy.get())))
      copy.release();
    return kOZMAfterPosted;
  }
  // The model tells an accepted order in its send status, not in the order's flags.
  for (const VIEW_ORDER_ENTRY& entry : prepared.entries) {
    if (!(entry.order.m_nSendStatus & ORDER_SEND_ACCEPTED)) continue;
    view.SelectAccountInCombo(first.m_strAccountID, FALSE);
    view.PostRequery();
    break;
  }
  return kOZMAfterPosted;
}


bool AcceptsOZMHKBroadcast(bool bVisibleView, bool bFromSelf, LPARAM nCode, int nActivePage) {
  return bVisibleView && !bFromSelf && nCode == kOZMStockCode && nActivePage == kOZMBroadcastPage;
}

// ---- The row ----

COZMHKHoldingRec::COZMHKHoldingRec(CQuickButtonArray* pActions, COrder* pOrder) {
  std::unique_ptr<CQuickButtonArray> actions(pActions);
  std::unique_ptr<COrder> order(pOrder);
  if (!order) return;
  const OZMHKHoldingFigures f = GetOZMHKHoldingFigures(*order);
  AddItem(new CQuickRecItemButton(actions.release()));
  AddItem(new CXTPReportRecordItemText(order->m_strAccountID));
  AddItem(new CReportRecordItemProdID(order->FormatSymbolString(1), std::string()));
  AddItem(new CXTPReportRecordItemText(std::string()));
  for (int n : {1, 2, 4, 3, 5}) AddItem(OZMNumber(f.H(n)));
  AddItem(OZMNumber(f.H(3) + f.H(1) - f.H(5)));
  AddItem(new CReportRecordItemNumber(0.0, "%.2f", -1, std::string(), std::string(), 0));
  AddItem(new CXTPReportRecordItemText(order->m_strCurrency));
  SetOrder(order.release());
}

// ---- The view ----

CViewOZMHKHolding::CViewOZMHKHolding() : CViewTitleReport(kTemplate) {
  m_bAutoQuery = true;
  m_bPooledSymbols = true;
}

CViewOZMHKHolding::~CViewOZMHKHolding() = default;

int CViewOZMHKHolding::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CViewTitleReport::OnCreate(lpCreateStruct) == -1) return -1;
  if (!CreateTitleControls(VIEW_TITLE_LABELS | VIEW_TITLE_ACCOUNT | VIEW_TITLE_QUERY,
                           kOZMQueryButton))
    return -1;
  CreateGridPlace(GetTitleBottom());
  ClearView();
  if (!BuildReportColumns(m_pGrid.get(), kOZMHKColumns, kColumnCount)) return -1;
  StockMgr()->AddNotifyWnd(this, 1);
  return 0;
}

void CViewOZMHKHolding::OnDestroy() {
  StockMgr()->RemoveNotifyWnd(this);
  ClearView();
  StockMgr()->ReclaimPoolStockKey();
  CViewTitleReport::OnDestroy();
}

void CViewOZMHKHolding::OnSize(UINT nType, int cx, int cy) {
  CViewTitleReport::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  LayoutGrid(cx, cy);
}

void CViewOZMHKHolding::LayoutGrid(int cx, int cy) { LayoutGridToBottom(cx, cy); }

void CViewOZMHKHolding::FitGridColumns() {
  if (m_pGrid && m_pGrid->m_hWnd) m_pGrid->FitColumns(TRUE, kOZMFitColumn, kOZMFitMinimum);
}

void CViewOZMHKHolding::SetViewType(int nViewType) {
  CViewTitleReport::SetViewType(nViewType);
  const UINT title = nViewType == 1   ? IDS_OZMHK_TITLE_ODD
                     : nViewType == 2 ? IDS_OZMHK_TITLE_FIXED
                                      : IDS_OZMHK_TITLE_BOARD;
  m_strTitle = win::LoadStringText(title);
  CTitleLabelKind* label = GetTitleLabel(1);
  if (label && label->m_hWnd) label->SetLabelText(m_strTitle);
}

void CViewOZMHKHolding::OnInitialUpdate() {
  CViewTitleReport::OnInitialUpdate();
  ClearView();
  for (UINT id : kOZMHiddenControls)
    if (CWnd* control = GetDlgItem(id)) {
      control->ShowWindow(SW_HIDE);
      control->MoveWindow(0, 0, 0, 0, FALSE);
    }
  CRect rc;
  GetClientRect(&rc);
  if (rc.Width() > 0 && rc.Height() > 0) LayoutGrid(rc.Width(), rc.Height());
}

void CViewOZMHKHolding::OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) {
  CViewTitleReport::OnTradeServiceChanged(strServiceId, bConnected);
  ClearView();
}

int CViewOZMHKHolding::OnViewRefresh(int) {
  FitGridColumns();
  return 1;
}

void CViewOZMHKHolding::SetQueryUiState(BOOL bEnable) {
  if (CXTButton* button = GetQueryButton()) button->EnableWindow(bEnable);
}

bool CViewOZMHKHolding::IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) {
  return pAccount &&
         (pAccount->nAccType == 0 || pAccount->nAccType == 1 || pAccount->nAccType == 4);
}

bool CViewOZMHKHolding::AfterRowQuote(COrder* pOrder, CStockTradeRec*, CStockKey*) {
  return pOrder != nullptr;
}

// ---- The query ----

void CViewOZMHKHolding::StartQueryStep() {
  CXTButton* button = GetQueryButton();
  if (button && !button->IsWindowEnabled()) {
    // A query runs: the framework runs this one after its answer.
    SetRequeryPending(TRUE);
    return;
  }
  CComboBox* combo = GetAccountCombo();
  if (!OnAccountSelected(combo ? combo->GetCurSel() : -1, TRUE)) return;
  StartQuery();
}

BOOL CViewOZMHKHolding::MakeRequest() {
  const std::string service = GetActiveDockPaneName(this);
  ITSObject* object = DealMgr()->GetTSObject(service);
  if (!object) return FALSE;
  const std::string dateService = service.empty() ? DealMgr()->GetActServiceTSID() : service;
  NXP_QUERY_INFO2 info{OZMTradeDate(dateService, CDealMgr::ConvertTT2TDateType(GetViewType())),
                       IsQueryLog() ? 0 : 1, 0};
  ITSRequest* request = nullptr;
  const BOOL sent = NXPRequest_HKQueryHolding(object, &request, &info) &&
                    SendSelectedAccountRequest(object, request);
  if (request) request->Release();
  object->Release();
  return sent;
}

BOOL CViewOZMHKHolding::OnRequestResult(ITSResult* pResult) {
  ITSResultRecords* records = nullptr;
  if (!pResult || !NXPResult_HKQueryHolding(pResult, &records) || !records) return FALSE;
  ShowAnswerTime(pResult->GetAnswerTime() ? pResult->GetAnswerTime() : "");
  if (IsQueryLog()) PostToStockMgr(this, 1);
  const BOOL filled = FillRows(records);
  records->Release();
  return filled;
}

BOOL CViewOZMHKHolding::AfterResult() {
  CRect rc;
  GetClientRect(&rc);
  if (rc.Width() > 0 && rc.Height() > 0) LayoutGrid(rc.Width(), rc.Height());
  return 1;
}

BOOL CViewOZMHKHolding::FillRows(ITSResultRecords* pRecords) {
  if (!pRecords) return FALSE;
  ClearView();
  COrder stock;
  stock.m_nDealType = kOZMStock;
  const std::size_t size = static_cast<std::size_t>(std::max(0, pRecords->GetRecordSize()));
  std::string symbols;
  for (int i = 0; i < pRecords->GetCount(); ++i) {
    if (!pRecords->GetRecord(i)) continue;
    // A record the model cannot read whole is logged and gives no row.
    std::unique_ptr<COrder> order =
        ImportQueryOrder(pRecords->GetRecord(i), size, &COrder::ImportStockHoldingRec,
                         "Hong Kong holding query", &stock);
    if (!order) continue;
    FillServiceTSID(order.get());
    FillOrderAccount(order.get());
    const std::string symbol = AddHoldingRows(*order);
    if (!symbol.empty()) symbols += symbol + ",";
  }
  while (!symbols.empty() && symbols.back() == ',') symbols.pop_back();
  SubscribeRowSymbols(symbols, 1, kQuoteCell);
  m_pGrid->Populate();
  FitGridColumns();
  return TRUE;
}

std::string CViewOZMHKHolding::AddHoldingRows(const COrder& holding) {
  std::vector<OZMHKHoldingPart> parts = SplitOZMHKHolding(holding, holding.GetVolUnit());
  if (parts.empty()) return {};
  const CStockKey* key = StockMgr()->GetPoolStockKey(holding.m_strSymbol);
  for (OZMHKHoldingPart& part : parts) {
    if (key) part.order.m_dPrice = COrderUtil::GetFitPrice(key, NX_SIDE_SELL);
    auto actions = std::make_unique<CQuickButtonArray>();
    actions->Add(OZMHK_ACTION_SELL, part.nGlyph, 1);
    m_pGrid->AddRecord(new COZMHKHoldingRec(actions.release(), new COrder(part.order)));
  }
  return holding.m_strSymbol;
}

LRESULT CViewOZMHKHolding::OnRequery(WPARAM wParam, LPARAM lParam) {
  if (wParam && lParam) {
    int page = -1;
    if (auto* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(this)))
      page = frame->GetActivePageID();
    const bool self = reinterpret_cast<HWND>(wParam) == m_hWnd;
    if (!AcceptsOZMHKBroadcast(FindOwnerQotViewHwnd(this) == m_hWnd, self, lParam, page)) return 1;
  }
  SetQueryLog(0);
  StartQueryStep();
  return 1;
}

// ---- Selling ----

VIEW_ROW_COMMAND& CViewOZMHKHolding::GetBatchCommand(VIEW_ROW_COMMAND& command) {
  command.nCommand = OZMHK_ACTION_SELL;
  command.bValid = true;
  return command;
}

int CViewOZMHKHolding::ConfirmOrderAction(int nCommand, VIEW_ORDER_LIST& orders) {
  if (nCommand != OZMHK_ACTION_SELL) return 0;
  return ConfirmOZMHKSellOrders(this, m_pGrid.get(), orders);
}

VIEW_PREPARED_ORDERS& CViewOZMHKHolding::PrepareOrders(VIEW_PREPARED_ORDERS& prepared, int,
                                                       VIEW_ORDER_LIST& orders) {
  prepared.orders = orders;
  prepared.nStatus = kStatusPrepared;
  return prepared;
}

int CViewOZMHKHolding::AfterOrderAction(int, VIEW_ORDER_LIST& prepared,
                                        const VIEW_SEND_RESULT& result) {
  return FinishOZMHKSell(*this, prepared, result);
}

// ---- Messages ----

BOOL CViewOZMHKHolding::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == kOZMQueryButton && (code == BN_CLICKED || lParam == 0)) {
    SetQueryLog(1);
    StartQueryStep();
    return TRUE;
  }
  for (UINT none : kOZMNoActionButtons)
    if (id == none && (code == BN_CLICKED || lParam == 0)) return TRUE;
  if (id == IDC_VIEW_ACCOUNT_COMBO && code == CBN_SELCHANGE) {
    OnAccountComboChange();
    PostRequery();
    return TRUE;
  }
  if (id == kOZMFilterCombo && code == CBN_SELCHANGE) {
    PostRequery();
    return TRUE;
  }
  return CViewTitleReport::OnCommand(wParam, lParam);
}

BOOL CViewOZMHKHolding::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (hdr && hdr->idFrom == IDC_VIEW_REPORT) {
    auto* notify = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(lParam);
    switch (hdr->code) {
      case QOTN_ROW_ACTION:
        RunRowAction(notify, 0);
        *pResult = 1;
        return TRUE;
      case QOTN_CELL_CHOSEN:
        *pResult = 0;
        return TRUE;
      case NM_CLICK:
        OnReportColumnClick(notify);
        *pResult = 0;
        return TRUE;
      case XTP_NM_REPORT_VALUECHANGED:
      case kOZMNotifyIgnored:
        *pResult = 0;
        return TRUE;
    }
  }
  return CViewTitleReport::OnNotify(wParam, lParam, pResult);
}

BOOL CViewOZMHKHolding::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case QOT_REQUERY:
      *pResult = OnRequery(wParam, lParam);
      return TRUE;
    case WM_MV_NOTIFY: {
      const char* symbol = reinterpret_cast<const char*>(lParam);
      if (wParam >= 3 && wParam <= 6 && symbol && *symbol) UpdateSymbolQuote(symbol, kQuoteCell);
      *pResult = 1;
      return TRUE;
    }
    case NXP_TRADE_NOTIFY_MESSAGE:
      OnTradeNotify(static_cast<int>(wParam), reinterpret_cast<const TRADE_NOTIFY_RECORD*>(lParam),
                    5);
      *pResult = 0;
      return TRUE;
    case kOZMViewActivated:
      *pResult = 1;
      return TRUE;
  }
  return CViewTitleReport::OnMessage(message, wParam, lParam, pResult);
}
