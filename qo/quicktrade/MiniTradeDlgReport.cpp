// The embedded mini trade page of the quick report pane: its panels, the trade type it reports
// to the pane (1506), the symbol it follows (1537) and the keys it passes on to the pane.
#include <cstring>

#include "QOVProxy/QOVProxy.h"
#include "server/MVProxy2/MVProxy.h"
#include "qo/base/Messages.h"
#include "qo/base/MiniTradeKeyForwarder.h"
#include "qo/base/TradeSvcSetting.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/quicktrade/MiniTradeDlg.h"
#include "qo/session/MgrNX2.h"
#include "qo/session/SessionHost.h"
#include "qo/session/TradeHelpers.h"
#include "qoStock/StockKey.h"
#include "qoSymbol/SymbolTableMgr.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/MiniTradeBase.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeTypes.h"

IMPLEMENT_DYNAMIC(CMiniTradeDlgReport, CDialog)

namespace {

constexpr int kPageDluX = 200;
constexpr int kPageDluY = 120;
// The trading-service login notice of the stock manager.
constexpr WPARAM kLoginNoticeKind = 8;

int PageMarketPriceFlag(COrder* order) {
  BOOL flag = FALSE;
  CheckOrderPrice(order, GetMgrNX(), flag);
  return flag ? 1 : 0;
}

// The market check's hook of the trading session manager has no effect here.
void PageMarketCheck(const CMiniTradeBase* panel) {
  if (!panel || !IsMarketCheckedDealType(panel->GetDealType())) return;
  QoTradeLog().Write(256, "CMiniTradeDlgReport::MarketCheck() deal type %d\n",
                     panel->GetDealType());
}

// Whether the quote engine knows a trading id for the symbol.
BOOL HasTradeID(const std::string& id) {
  // The buffer starts zeroed and its last byte is set to zero after the call, so the text is
  // terminated in any case. A positive result with an empty text still counts as no trading id.
  char out[64] = {};
  if (MVGetTradeID(id.c_str(), out) <= 0) return FALSE;
  out[sizeof out - 1] = '\0';
  return out[0] != '\0' ? TRUE : FALSE;
}

// The service id of a login notice record: 32 characters, then the 32-bit login flag.
struct LoginNoticeRecord {
  // The structure is laid over the notice's raw record, so nLogin has to stay at byte 32; another
  // size or order of fields would read the flag from the wrong place.
  char szServiceID[32];
  int32_t nLogin;
};

}  // namespace

CMiniTradeDlgReport::CMiniTradeDlgReport(CWnd* pParent, int initialTradeType)
    : CXTResizeDialog(kTemplateId, pParent), m_nInitialTradeType(initialTradeType) {
  SetTemplate(WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, kPageDluX, kPageDluY, "");
}

CMiniTradeDlgReport::~CMiniTradeDlgReport() = default;

BOOL CMiniTradeDlgReport::OnInitDialog() {
  CXTResizeDialog::OnInitDialog();
  if (!m_panels.CreateTab(this)) return FALSE;
  CDealMgr* deals = DealMgr();
  if (deals) {
    const std::string& tsid = deals->GetActServiceTSID();
    // Built as a page, with the pane as the panels' host parent; the floating window passes null
    // there.
    m_panels.Create(MiniTradePanels(MiniTradeOrderOf(deals, tsid), deals->GetSupportTrade(tsid),
                                    deals->GetAccountSupportTrade(tsid), true, 0),
                    this, GetParent());
  }
  // Follows Create, because the state is handed only to panels that already exist.
  RefreshConnection();
  CRect window;
  GetWindowRect(&window);
  m_panels.Tab().MoveWindow(0, 0, window.Width(), window.Height());
  m_panels.HideAll();
  // All tabs have to be in place before the initial type is selected, since the search goes over
  // tabs. If that type is out of range or has no tab, the selection made by Show remains.
  m_panels.Show(-1);
  SelectTradeType(m_nInitialTradeType);
  ShowWindow(SW_SHOW);
  if (CStockMgr2* pool = StockMgr()) pool->AddNotifyWnd(this, 1);
  return FALSE;
}

// Connection states 2 and 3 become flag 1, any other state 0. Without a deal manager the panels
// keep what they were last told.
void CMiniTradeDlgReport::RefreshConnection() {
  CDealMgr* deals = DealMgr();
  if (!deals) return;
  const int state = deals->TradeConnState();
  m_panels.NotifyTradeService(deals->GetActServiceTSID(), state == 2 || state == 3 ? 1 : 0);
}

// Only moves the selection: the pane hears nothing of it, unlike in ApplyOrder or after a click on
// a tab.
void CMiniTradeDlgReport::SelectTradeType(int tradeType) {
  if (tradeType < 0 || tradeType >= kMiniTradeTypeCount) return;
  m_panels.SelectType(tradeType);
}

void CMiniTradeDlgReport::ReportTradeType(int tradeType) {
  if (CWnd* parent = GetParent())
    parent->SendMessage(QOM_MINI_TRADE_DEAL_TYPE, static_cast<WPARAM>(tradeType), 0);
}

// Returns 0 just for a null order; 1 also covers an order for which there is no tab, which is then
// dropped without a report to the pane.
int CMiniTradeDlgReport::ApplyOrder(COrder* pOrder, int bUseMarketPrice) {
  if (!pOrder) return 0;
  if (m_panels.Tab().GetItemCount() == 0) return 1;
  const int type = TransTTToTradeType(pOrder->m_nTradeType);
  CMiniTradeBase* panel = m_panels.SelectType(type);
  if (!panel) return 1;
  // Sent synchronously, so the pane has dealt with the new trade type before the panel receives
  // the order.
  ReportTradeType(type);
  if (type == TRADE_STOCK_ODD) ShowTT11Hint(panel);
  if (IsMarketCheckedDealType(pOrder->m_nDealType)) PageMarketCheck(m_panels.SelectedPanel());
  panel->OnOrder(pOrder, bUseMarketPrice);
  return 1;
}

// Turns the pane's symbol into a temporary order, so a panel is filled the same way as by an order
// handed in. Gives 0 when the symbol cannot be resolved or mapped to a market, and 1 once the
// order is complete, even if the account does not support its type and no panel gets it.
LRESULT CMiniTradeDlgReport::FollowSymbol(const char* text) {
  if (!text || !*text) return 0;
  std::string id;
  CSymbolTableMgr* table = g_pStockMgr ? g_pStockMgr->GetSymbolTableMgr() : nullptr;
  if (!table || !table->LookUpSymbolGetString(SYMQ_ID, text, "", id) || id.empty()) return 0;
  CStockMgr2* pool = StockMgr();
  // The symbol has to be in the pool before its key can be fetched; the key is the pool's and is
  // not released here.
  if (!pool || !pool->AddPoolStockKey(id, 0)) return 0;
  const CStockKey* key = pool->GetPoolStockKey(id);
  if (!key) return 0;
  const int deal = MapTradeMarketType(key->GetSymbolType(), key->GetSubType());
  // 99 for the deal type, like 999 for the trade type below, ends the attempt before an order is
  // built.
  if (deal == 99) return 0;
  const int code = MapTradeMarketCode(key->GetSymbolType(), key->GetSubType());
  if (code == 999) return 0;
  // Lives on the stack, so the pointer given to the panel is valid only during the call.
  COrder order;
  order.m_strSymbol = id;
  order.m_nDealType = deal;
  order.m_nTradeType = code;
  order.m_nViewData = 1;
  CDealMgr* deals = DealMgr();
  const std::string tsid = deals ? deals->GetActServiceTSID() : std::string();
  if (deal == DEAL_HK)
    if (CTradeSvcSetting* setting = GetTradeSvcSetting(tsid)) setting->MatchOrderMarket(&order, 1);
  if (deal == DEAL_FUT_SPREAD) {
    std::string leg1, leg2;
    // A spread is ordered by its two legs: the first replaces the symbol and the second goes into
    // its own field. If the split fails, no order is applied and the panels stay as they are.
    if (!SplitTradableSpread(id, HasTradeID, leg1, leg2)) return 0;
    order.m_strSymbol = leg1;
    order.m_strLeg2Symbol = leg2;
  }
  // Comes after the market match and the split, so the price check sees the symbols the order
  // finally carries.
  const int flag = PageMarketPriceFlag(&order);
  const unsigned accounts = deals ? deals->GetAccountSupportTrade(tsid) : 0;
  // Tests the account's bit for this trade type. Without a deal manager the mask is 0, so nothing
  // is applied.
  if (accounts & MiniTradeSupportBit(TransTTToTradeType(code))) ApplyOrder(&order, flag);
  return 1;
}

// Unlike the floating window, the page deletes no order: a request to free one goes up to the
// parent. Requery and forward go to the window set by QOM_MINI_TRADE_FORWARD and do nothing while
// there is none.
LRESULT CMiniTradeDlgReport::OnOrderEvent(WPARAM wParam, LPARAM lParam) {
  auto* order = reinterpret_cast<COrder*>(lParam);
  CWnd* parent = GetParent();
  switch (wParam) {
    case QOT_ORDER_FREE:
      return parent ? parent->SendMessage(QOT_ORDER_EVENT, wParam, lParam) : 1;
    case QOT_ORDER_REQUERY:
      if (m_pForwardWnd && m_pForwardWnd->GetSafeHwnd())
        m_pForwardWnd->PostMessage(QOT_ORDER_EVENT, QOT_ORDER_REQUERY, 0);
      return 1;
    case QOT_ORDER_APPLY:
      if (!order) return 0;
      return ApplyOrder(order, PageMarketPriceFlag(order));
    case QOT_ORDER_FORWARD:
      if (m_pForwardWnd && m_pForwardWnd->GetSafeHwnd())
        return m_pForwardWnd->SendMessage(QOT_ORDER_EVENT, wParam, lParam);
      return 1;
    default:
      return 1;
  }
}

BOOL CMiniTradeDlgReport::OnMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                    LRESULT* pResult) {
  switch (message) {
    case QOT_ORDER_EVENT:
      *pResult = OnOrderEvent(wParam, lParam);
      return TRUE;
    case QOM_MINI_TRADE_RESIZE:
      *pResult = 1;
      return TRUE;
    case QOM_MINI_TRADE_FORWARD:
      // Replaces the former target of the requery and forward codes.
      m_pForwardWnd = CWnd::FromHandle(reinterpret_cast<HWND>(wParam));
      *pResult = 1;
      return TRUE;
    case QOM_MINI_TRADE_TAB: {
      *pResult = 1;
      const int now = static_cast<int>(lParam);
      // Leaves out clicks that changed nothing and messages overtaken by a later selection.
      if (static_cast<int>(wParam) == now || now != m_panels.Tab().GetCurSel()) return TRUE;
      if (CMiniTradeBase* panel = m_panels.SelectedPanel()) {
        // The pane learns the trade type first, and only then does the panel act on being
        // selected.
        ReportTradeType(panel->GetTradeType());
        PageMarketCheck(panel);
        panel->OnTabSelected();
      }
      return TRUE;
    }
    case QOV_NOTIFY_MESSAGE:
      // The kind is tested before the cast, since lParam is read as a login record for this kind
      // only.
      if (wParam == kLoginNoticeKind && lParam) {
        const auto* record = reinterpret_cast<const LoginNoticeRecord*>(lParam);
        CDealMgr* deals = DealMgr();
        if (deals) m_panels.NotifyTradeService(deals->GetActServiceTSID(), record->nLogin != 0);
      }
      *pResult = 1;
      return TRUE;
    case QOM_SYMBOL_TEXT:
      *pResult = FollowSymbol(reinterpret_cast<const char*>(wParam));
      return TRUE;
    default:
      break;
  }
  return CXTResizeDialog::OnMessage(message, wParam, lParam, pResult);
}

BOOL CMiniTradeDlgReport::PreTranslateMessage(MSG* pMsg) {
  CMiniTradeKeyForwarder forwarder(GetParent());
  const int forwarded = forwarder.Forward(pMsg);
  // -1 means the key was not one to forward. Any other value is the final answer, and a nonzero
  // one keeps the message from being dispatched here.
  if (forwarded != -1) return forwarded;
  return CXTResizeDialog::PreTranslateMessage(pMsg);
}

void CMiniTradeDlgReport::OnSize(UINT nType, int cx, int cy) {
  // A size message can arrive before CreateTab has run, when there is no tab control to move.
  if (m_panels.Tab().GetSafeHwnd() && m_panels.Tab().IsWindowEnabled())
    m_panels.Tab().MoveWindow(0, 0, cx, cy);
  CXTResizeDialog::OnSize(nType, cx, cy);
}

void CMiniTradeDlgReport::OnDestroy() {
  // Done first, so no pool notice reaches panels that are being destroyed.
  if (CStockMgr2* pool = StockMgr()) pool->RemoveNotifyWnd(this);
  m_panels.Destroy();
  CXTResizeDialog::OnDestroy();
}
