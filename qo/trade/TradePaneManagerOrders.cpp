// The road of an order into the active trade pane: the commands of the quote fields that start a
// trade (the field rules' table says which fields do), the symbol remembered for it, the order
// built from it, and the orders sent through the trading model.

#include <cstring>
#include <iterator>

#include "server/MVProxy2/MVProxy.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/FrameMgrHost.h"
#include "qo/base/TradeSvcSetting.h"
#include "qo/order/TradeBar.h"
#include "qo/quote/QuoteFieldRules.h"
#include "qo/report/ViewTitleReport.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/SessionHost.h"
#include "qo/session/TradeHelpers.h"
#include "qo/trade/TradePageNotices.h"
#include "qo/trade/TradePane.h"
#include "qo/trade/TradePaneManager.h"
#include "qoStock/StockKey.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeSetting.h"
#include "qoTrade/TradeTypes.h"
#include "win/Menu.h"
#include "win/Module.h"
#include "win/TextCase.h"
#include "win/WinApp.h"

namespace {

constexpr UINT kBuyBoard = 6725, kSellBoard = 6726, kBuyOdd = 6727, kSellOdd = 6728;
constexpr UINT kBuyByMarket = 6729, kSellByMarket = 6730;
constexpr UINT kOrderCommand = 7125, kOrderToPaneCommand = 7126;
constexpr int kTradeTypeNone = 999;
constexpr int kTradeTypeOdd = 11;
constexpr int kNoMarket = 99;
constexpr UINT kDropCursor = 999;
constexpr UINT kStoppedMessage = 37021;
constexpr int kConfirmBit = 0x400;
// The quote engine writes ids of at most a few dozen characters.
constexpr size_t kIdBufferSize = 64;

// The order command of each trade a quote cell starts (QuoteTradeStart, in its order).
constexpr UINT kTradeStartCommands[] = {0, 0, kBuyByMarket, kSellByMarket, kBuyOdd, kSellOdd};
static_assert(std::size(kTradeStartCommands) == static_cast<size_t>(QuoteTradeStart::SellOdd) + 1);

// The side the trade setting gives an order of the market started with that side; the
// model's setting keeps the side here.
int TradeSetSide(int nMarketType, int nSide) {
  (void)nMarketType;
  return nSide;
}

// The market family of the setting's option words: 0 stocks, 1 futures and options, 2 Hong
// Kong; -1 for none.
int OptionFamily(int nMarketType) {
  switch (nMarketType) {
    case DEAL_STOCK:
    case DEAL_FOREIGN:
      return 0;
    case DEAL_FUTURE:
    case DEAL_OPTION:
    case DEAL_OPT_SPREAD:
    case DEAL_FUT_SPREAD:
      return 1;
    case DEAL_HK:
      return 2;
    default:
      return -1;
  }
}

BOOL IsFuturesFamily(int nMarketType) {
  return nMarketType == DEAL_FUTURE || nMarketType == DEAL_OPTION ||
         nMarketType == DEAL_OPT_SPREAD || nMarketType == DEAL_FUT_SPREAD;
}

// The quote engine's product symbol of a trading symbol; unchanged when it has none.
void ToProductSymbol(std::string& id) {
  char trade[kIdBufferSize] = {};
  char product[kIdBufferSize] = {};
  MVGetTradeID(id.c_str(), trade);
  MVGetVexaID(3, trade, product);
  if (product[0] != '\0') id = product;
}

}  // namespace

int CTradePaneManager::GetOrderEntryMode() const {
  CDealMgr* deals = DealMgr();
  const CTradePriceSetting* setting = deals ? deals->GetTradeSetting() : nullptr;
  return setting ? setting->GetToBar() : 0;
}

// ---- Fields and commands ----

BOOL CTradePaneManager::IsTradeField(int nField) {
  return GetQuoteFieldRule(nField).trade != QuoteTradeStart::None;
}

UINT CTradePaneManager::TradeCommandOfField(int nField) {
  return kTradeStartCommands[static_cast<size_t>(GetQuoteFieldRule(nField).trade)];
}

int CTradePaneManager::SideOfCommand(UINT nCommand) {
  switch (nCommand) {
    case kBuyBoard:
    case kBuyOdd:
    case kBuyByMarket:
      return NX_SIDE_BUY;
    case kSellBoard:
    case kSellOdd:
    case kSellByMarket:
      return NX_SIDE_SELL;
    default:
      return NX_SIDE_NONE;
  }
}

int CTradePaneManager::TradeTypeOfCommand(UINT nCommand, int nMarketType) {
  switch (nCommand) {
    case kBuyBoard:
    case kSellBoard:
      return 0;
    case kBuyOdd:
    case kSellOdd:
      return kTradeTypeOdd;
    case kBuyByMarket:
    case kSellByMarket: {
      static constexpr int kByMarket[] = {0, 5, 6, 8, 100, 9, 10};
      return nMarketType >= 0 && nMarketType <= 6 ? kByMarket[nMarketType] : kTradeTypeNone;
    }
    default:
      return kTradeTypeNone;
  }
}

// ---- The symbol ----

std::string CTradePaneManager::GetTradeId(const std::string& symbolId) const {
  char buffer[kIdBufferSize] = {};
  MVGetTradeID(symbolId.c_str(), buffer);
  return buffer;
}

BOOL CTradePaneManager::HasOddLotSession(const std::string& symbolId) const {
  CStockMgr2* pool = StockMgr();
  const CStockKey* key = pool ? pool->GetPoolStockKey(symbolId) : nullptr;
  if (!key) return FALSE;
  for (int session = 0; session < 4; ++session) {
    const int time = key->GetOddTradeTime(session);
    // The pool's keys give 0 for a session the symbol lacks.
    if (time != -1 && time != 0) return TRUE;
  }
  return FALSE;
}

BOOL CTradePaneManager::IsSupportedSymbolMarket(const std::string& symbolId) const {
  const size_t dot = symbolId.find('.');
  CDealMgr* deals = DealMgr();
  if (dot == std::string::npos || !deals) return FALSE;
  const std::string market = symbolId.substr(dot + 1);
  std::vector<CMarketInfo> markets;
  deals->GetSupportMarket(GetActiveServiceId(), markets);
  for (const CMarketInfo& info : markets)
    if (info.code == market) return TRUE;
  return FALSE;
}

BOOL CTradePaneManager::RememberSymbol(int nType, int nSubKind, const std::string& symbolId,
                                       double price) {
  m_strSymbol.clear();
  m_strSymbol2.clear();
  CDealMgr* deals = DealMgr();
  if (!deals || !IsSupportedSymbolMarket(symbolId)) return FALSE;
  std::string first = symbolId, second;
  if (GetTradeId(symbolId).empty()) {
    // A futures spread: both legs must trade.
    if (!COrderUtil::FutureMID2TwoID(symbolId, first, second) || GetTradeId(first).empty() ||
        GetTradeId(second).empty())
      return FALSE;
  }
  if (!deals->IsSupportedTradeSymbolType(GetActiveServiceId(), nType)) return FALSE;
  m_strSymbol = first;
  m_strSymbol2 = second;
  m_nSymbolType = nType;
  m_dPrice = price;
  m_nSymbolSubKind = nSubKind;
  return TRUE;
}

BOOL CTradePaneManager::CanTradeSymbol(int nType, int nSubKind, const std::string& symbolId,
                                       int nField) {
  (void)nSubKind;
  CDealMgr* deals = DealMgr();
  if (!deals) return FALSE;
  if (GetTradeId(symbolId).empty()) {
    std::string first, second;
    if (!COrderUtil::FutureMID2TwoID(symbolId, first, second) || GetTradeId(first).empty() ||
        GetTradeId(second).empty())
      return FALSE;
  }
  if (!IsTradeField(nField) || !deals->IsSupportedTradeSymbolType(GetActiveServiceId(), nType))
    return FALSE;
  if (CWinApp* app = AfxGetApp())
    if (HCURSOR cursor = app->LoadCursor(kDropCursor)) ::SetCursor(cursor);
  return TRUE;
}

void CTradePaneManager::AppendSymbolTradeItems(int nType, int nSubKind, const std::string& symbolId,
                                               CMenu* pMenu) {
  if (!pMenu || !RememberSymbol(nType, nSubKind, symbolId, 0)) return;
  auto item = [pMenu](UINT id) {
    pMenu->AppendMenu(MF_STRING, id, win::LoadStringText(id).c_str());
  };
  pMenu->AppendMenu(MF_SEPARATOR);
  if (HasOddLotSession(symbolId)) {
    item(kBuyBoard);
    item(kSellBoard);
    pMenu->AppendMenu(MF_SEPARATOR);
    item(kBuyOdd);
    item(kSellOdd);
  } else {
    item(kBuyByMarket);
    item(kSellByMarket);
  }
  pMenu->AppendMenu(MF_SEPARATOR);
}

// ---- The order ----

BOOL CTradePaneManager::BuildOrderFromSymbol(UINT nCommand, COrder& order, BOOL bApplyTradeSetting,
                                             int nOddLot) {
  if (!FindTradePane(-1)) return FALSE;
  const int market = MapTradeMarketType(m_nSymbolType, m_nSymbolSubKind);
  if (market == kNoMarket) return FALSE;
  int side = SideOfCommand(nCommand);
  if (nCommand == 0) {
    // The side of the order the trade dialog holds now (none without a dialog).
    side = NX_SIDE_NONE;
    CTradeBar* bar = FindTradePane(-1)->GetTradeBar();
    COrder current;
    if (CTradeBarCtxInterface* dialog = bar ? bar->GetActiveTradeDlgInterface() : nullptr)
      if (dialog->GetCurrentOrder(&current)) side = current.m_nSide;
  }
  order.m_strSymbol = m_strSymbol;
  order.m_strLeg2Symbol = m_strSymbol2;
  order.m_nDealType = market;
  if (nCommand != 0 && bApplyTradeSetting) side = TradeSetSide(market, side);
  order.m_nSide = side;
  order.m_dPrice = m_dPrice;
  if (m_dPrice == kMarketPrice) {
    order.m_nPriceType = NX_PT_MARKET;
    order.m_dPrice = 0;
  }
  if (market == DEAL_HK) {
    order.m_nTradeType = kTradeTypeNone;
  } else {
    int type = TradeTypeOfCommand(nCommand, market);
    if (type == 0 || type == 1 || type == kTradeTypeOdd) {
      if (nOddLot == 0) type = 0;
      if (nOddLot == 1) type = kTradeTypeOdd;
    }
    order.m_nTradeType = type == kTradeTypeNone ? 0 : type;
  }
  order.m_nOrderType = -1;
  order.m_nOffset = market == DEAL_OPTION ? 0 : 2;
  order.m_nCond = NX_COND_ROD;
  if (!FillOrderVolume(nCommand, order)) return FALSE;
  if (CTradeSvcSetting* setting = GetTradeSvcSetting(GetActiveServiceId()))
    setting->MatchOrderMarket(&order, order.m_nTradeType == kTradeTypeNone);
  return TRUE;
}

BOOL CTradePaneManager::FillOrderVolume(UINT nCommand, COrder& order) {
  (void)nCommand;
  order.m_nVolume = 0;
  CDealMgr* deals = DealMgr();
  const CTradePriceSetting* setting = deals ? deals->GetTradeSetting() : nullptr;
  // The order then takes the model's default volume.
  if (!setting || GetOrderEntryMode() != 0) return TRUE;
  CTradePane* pane = FindTradePane(-1);
  CTradeBarCtxInterface* dialog = pane ? pane->SelectTradeDialogForOrder(order) : nullptr;
  if (!dialog) return FALSE;
  // The volume of the same order in the trade bar's dialog.
  COrder current;
  if (dialog->GetCurrentOrder(&current) && current.m_nSide == order.m_nSide &&
      win::EqualNoCase(current.m_strSymbol, order.m_strSymbol) &&
      win::EqualNoCase(current.m_strLeg2Symbol, order.m_strLeg2Symbol) && current.m_nVolume > 0)
    order.m_nVolume = current.m_nVolume;
  return TRUE;
}

BOOL CTradePaneManager::OpenTradePaneWithOrder(UINT nCommand, const COrder* pOrder,
                                               BOOL bApplyTradeSetting, int nOddLot) {
  COrder order;
  if (nCommand == kOrderCommand || nCommand == kOrderToPaneCommand) {
    if (pOrder) order = *pOrder;
  } else {
    // A failed build leaves the order as far as it got; the pane still opens with it.
    BuildOrderFromSymbol(nCommand, order, bApplyTradeSetting, nOddLot);
  }
  if (IsFuturesFamily(order.m_nDealType)) {
    if (!order.m_strSymbol.empty()) ToProductSymbol(order.m_strSymbol);
    if (!order.m_strLeg2Symbol.empty()) ToProductSymbol(order.m_strLeg2Symbol);
  }
  const int mode = GetOrderEntryMode();
  if ((mode == 1 || mode == 2) && nCommand != kOrderToPaneCommand) {
    if (mode == 1) {
      // The quick-trade window trades futures and options only; other orders go nowhere.
      CFrameMgrHost* mgr = GetFrameMgrHost();
      if (IsFuturesFamily(order.m_nDealType) && mgr &&
          mgr->OpenQuickTradeFor(order.m_strSymbol, order.m_nDealType))
        return TRUE;
      QoLog().Write(QOLOG_INFO,
                    "CTradePaneManager: the frame manager's order window not available");
      return FALSE;
    }
    CWnd* frame = GetFrameWnd();
    if (!frame || !frame->GetSafeHwnd()) return FALSE;
    auto copy = std::make_unique<COrder>(order);
    if (!frame->PostMessage(QOT_ORDER_EVENT, static_cast<WPARAM>(trade_page::kOrderToPane),
                            reinterpret_cast<LPARAM>(copy.get())))
      return FALSE;
    copy.release();  // the frame owns it now
    return TRUE;
  }
  ShowActivePane();
  CTradePane* pane = FindTradePane(-1);
  if (!pane) return FALSE;
  switch (pane->GetKind()) {
    case CTradePane::kTradeBar:
      return pane->ShowOrderInBar(order);
    case CTradePane::kWebTrade:
      return pane->ShowOrderInWeb(order);
    default:
      return FALSE;
  }
}

// ---- Sending ----

int CTradePaneManager::SendOrders(VIEW_ORDER_LIST* pOrders) {
  CDealMgr* deals = DealMgr();
  if (!pOrders || !deals) return 0;
  for (VIEW_ORDER_ENTRY& entry : pOrders->entries) {
    deals->GetOrderTDate(&entry.order);
    if (entry.order.m_nOrderFlags & ORDER_FLAG_STOPPED) {
      const std::string text = win::LoadStringText(kStoppedMessage);
      ShowMessageBoxId(GetFrameWnd(), kStoppedMessage, MB_OK);
      QoLog().Write(QOLOG_ERROR, "%s %s %s", "CViezOvudoM", "CHECK_STOP", text.c_str());
      return 0;
    }
  }
  std::vector<COrder*> copies;
  CViewTitleReport::CopyOrderList(*pOrders, copies);
  struct Free {
    std::vector<COrder*>& list;
    ~Free() {
      for (COrder* o : list) delete o;
    }
  } freeCopies{copies};
  // The frame manager's order window has no form here; the main frame owns the send.
  CWnd* owner = GetFrameWnd();
  int confirm = 0;
  if (!copies.empty()) {
    const int family = OptionFamily(copies.front()->m_nDealType);
    if (family >= 0) confirm = (deals->GetTradeSetting()->GetOption(family) & kConfirmBit) ? 1 : 0;
  }
  int sent = 0;
  const int result =
      deals->SendOrder(copies, 0, &sent, owner, static_cast<CWnd*>(GetFrameMgrHost()), confirm);
  // The login record keeps item 18 in the login service itself, so this stores the value the
  // service holds after the send.
  if (CLoginInfo* login = GetLoginInfo()) login->SerializeAutoTrade(0);
  if (copies.size() != pOrders->entries.size()) {
    if (!copies.empty() && !pOrders->entries.empty())
      pOrders->entries.front().order = *copies.front();
  } else {
    auto it = pOrders->entries.begin();
    for (COrder* copy : copies) (it++)->order = *copy;
  }
  if (result != 0 && sent != 0 && !pOrders->entries.empty()) {
    const COrder& first = pOrders->entries.front().order;
    char text[160];
    std::snprintf(text, sizeof text, "%d:%d:%s:%d", first.m_nDealType, first.m_nTradeType,
                  first.m_strAccountID.c_str(), first.m_nOrderFlags);
    if (CTradePane* pane = FindTradePane(-1)) pane->SendTradeNotice("Q", text);
  }
  return result;
}
