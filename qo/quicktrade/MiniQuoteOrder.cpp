/*
 * Decides whether a click on a price cell can become an order, and fills that order.
 * CheckMiniQuoteClick and BuildMiniQuoteOrder put the click through the same tests of market,
 * trading ids, field and symbol type, asked through IMiniQuoteTradeSide; the check also wants a
 * live quote connection. BuildMiniQuoteOrder then stores the click in the state, and
 * FillMiniQuoteOrder copies the state into the order, so the state has to be complete before the
 * fill. The program's own trade side fetches the managers anew when it needs them and answers 0,
 * FALSE or an empty list without them.
 */
#include "qo/quicktrade/MiniQuoteOrder.h"

#include <algorithm>
#include <cstdlib>

#include "feed/Fields.h"
#include "qo/base/TradeSvcSetting.h"
#include "qo/quote/QuoteFieldRules.h"
#include "qo/session/MgrMv.h"
#include "qo/session/SessionHost.h"
#include "qo/session/TradeHelpers.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "server/MVProxy2/MVProxy.h"

namespace {

constexpr const char* kNoValueText = "--";

// The field rules' trade column names the price fields and their sides; the mini tables
// trade the quote's own prices, up to the odd-lot last price (the odd-lot board's fields
// beyond it belong to the trade pane).
QuoteTradeStart TradeStartOf(int nField) {
  // Both tests come before the lookup, so the rule table is asked only for field ids up to
  // FIELD_ODD_LAST.
  if (!IsFieldId(nField) || nField > FIELD_ODD_LAST) return QuoteTradeStart::None;
  return GetQuoteFieldRule(nField).trade;
}

bool IsQuoteConnected(int nState) { return nState == 2 || nState == 3; }

std::string SymbolOf(const MiniQuoteClick& click) {
  return click.readId.empty() ? click.id : click.readId;
}

// The exchange part among the active service's markets (always with no trading model).
bool IsMarketSupported(const std::string& id, IMiniQuoteTradeSide& side) {
  if (!side.HasTradeModel()) return true;
  const std::string exchange = MiniQuoteExchangePart(id);
  // The whole text is compared: an id "ABC" without a dot matches only a market code that is
  // itself "ABC".
  const std::vector<std::string> markets = side.GetSupportMarkets();
  return std::find(markets.begin(), markets.end(), exchange) != markets.end();
}

// The symbol's own trading id, or both legs' of a combined id.
bool ResolveLegs(const std::string& id, IMiniQuoteTradeSide& side, std::string* pContract,
                 std::string* pLeg2) {
  // The id itself is tried first, so a combined id with a trading id of its own goes out as one
  // contract with an empty second leg. Otherwise both legs must be known; on failure neither
  // output is written.
  if (side.HasTradeID(id)) {
    *pContract = id;
    pLeg2->clear();
    return true;
  }
  std::string leg1, leg2;
  if (!COrderUtil::FutureMID2TwoID(id, leg1, leg2)) return false;
  if (!side.HasTradeID(leg1) || !side.HasTradeID(leg2)) return false;
  *pContract = leg1;
  *pLeg2 = leg2;
  return true;
}

// The program's side over the session managers, the engine and the trading model.
class CProgramTradeSide : public IMiniQuoteTradeSide {
 public:
  int GetQuoteState() override {
    CMgrMv* mgr = GetMgrMv();
    return mgr ? mgr->GetState() : 0;
  }
  BOOL HasTradeModel() override { return DealMgr() ? TRUE : FALSE; }
  std::vector<std::string> GetSupportMarkets() override {
    std::vector<std::string> codes;
    CDealMgr* mgr = DealMgr();
    if (!mgr) return codes;
    std::vector<CMarketInfo> markets;
    mgr->GetSupportMarket(mgr->GetActServiceTSID(), markets);
    for (const CMarketInfo& m : markets) codes.push_back(m.code);
    return codes;
  }
  BOOL HasTradeID(const std::string& id) override {
    char out[64] = {};
    if (!MVGetTradeID(id.c_str(), out)) return FALSE;
    out[sizeof out - 1] = '\0';
    // A lookup that succeeds but gives an empty text counts as no trading id.
    return out[0] != '\0' ? TRUE : FALSE;
  }
  BOOL IsSupportedSymbolType(int nSymbolType) override {
    CDealMgr* mgr = DealMgr();
    return mgr && mgr->IsSupportedTradeSymbolType(mgr->GetActServiceTSID(), nSymbolType) ? TRUE
                                                                                       : FALSE;
  }
  int GetTradeSetBS(int nDealType, int nSide) override {
    return COrderUtil::GetTradeSetBS(nDealType, nSide);
  }
  void MatchOrderMarket(COrder* pOrder, BOOL bSetTradeType) override {
    CDealMgr* mgr = DealMgr();
    if (!mgr) return;
    if (CTradeSvcSetting* setting = GetTradeSvcSetting(mgr->GetActServiceTSID()))
      setting->MatchOrderMarket(pOrder, bSetTradeType);
  }
};

}  // namespace

BOOL IsMiniQuoteTradableField(int nField) {
  return TradeStartOf(nField) != QuoteTradeStart::None ? TRUE : FALSE;
}

UINT MiniQuoteFieldCommand(int nField) {
  // Market and odd-lot starts share a command, so the command alone no longer tells an odd-lot
  // click; MiniQuotePriceFlag carries that difference.
  switch (TradeStartOf(nField)) {
    case QuoteTradeStart::BuyByMarket:
    case QuoteTradeStart::BuyOdd:
      return kMiniQuoteBuyCommand;
    case QuoteTradeStart::SellByMarket:
    case QuoteTradeStart::SellOdd:
      return kMiniQuoteSellCommand;
    default:
      return 0;
  }
}

int MiniQuoteCommandSide(UINT nCommand) {
  if (nCommand == kMiniQuoteBuyCommand) return NX_SIDE_BUY;
  if (nCommand == kMiniQuoteSellCommand) return NX_SIDE_SELL;
  return NX_SIDE_NONE;
}

int MiniQuotePriceFlag(int nField) {
  const QuoteTradeStart start = TradeStartOf(nField);
  return start == QuoteTradeStart::BuyOdd || start == QuoteTradeStart::SellOdd
             ? 1
             : kMiniQuotePlainPrice;
}

double MiniQuoteClickPrice(const std::string& clicked, const std::string& last,
                           const std::string& reference) {
  // Only the exact text "--" passes the choice on: "--", "52.5" and "51" give 52.5. An empty text
  // does not pass it on and reads as 0.
  const std::string* text = &clicked;
  if (*text == kNoValueText) text = &last;
  if (*text == kNoValueText) text = &reference;
  if (*text == kNoValueText) return kMiniQuoteNoPrice;
  return std::atof(text->c_str());
}

std::string MiniQuoteExchangePart(const std::string& id) {
  // Later dots stay in the result: "A.B.C" gives "B.C".
  const size_t dot = id.find('.');
  return dot == std::string::npos ? id : id.substr(dot + 1);
}

int MiniQuoteOrderVolume(int nDealType, int nPriceFlag) {
  switch (nDealType) {
    case DEAL_STOCK:
      return nPriceFlag == 1 ? 1 : 1000;
    case DEAL_FUTURE:
    case DEAL_OPTION:
    case DEAL_OPT_SPREAD:
    case DEAL_FOREIGN:
    case DEAL_FUT_SPREAD:
      return 1;
    default:
      return 0;
  }
}

IMiniQuoteTradeSide* GetMiniQuoteTradeSide() {
  // One object serves all callers. It has no data members, and the interface's protected
  // destructor keeps callers from deleting it through the pointer.
  static CProgramTradeSide s_side;
  return &s_side;
}

BOOL CheckMiniQuoteClick(const MiniQuoteClick& click, IMiniQuoteTradeSide& side,
                         std::string* pContract, std::string* pLeg2) {
  if (!IsQuoteConnected(side.GetQuoteState())) return FALSE;
  const std::string id = SymbolOf(click);
  // Without a trading model the market test passes any id, so the empty one is refused separately.
  if (id.empty() || !IsMarketSupported(id, side)) return FALSE;
  // The legs go to locals first, so the caller's strings change only once every test has passed.
  std::string contract, leg2;
  if (!ResolveLegs(id, side, &contract, &leg2)) return FALSE;
  if (!IsMiniQuoteTradableField(click.nField)) return FALSE;
  if (side.HasTradeModel() && !side.IsSupportedSymbolType(click.nSymbolType)) return FALSE;
  if (pContract) *pContract = contract;
  if (pLeg2) *pLeg2 = leg2;
  return TRUE;
}

BOOL BuildMiniQuoteOrder(const MiniQuoteClick& click, IMiniQuoteTradeSide& side,
                         MiniQuoteOrderState* pState, COrder* pOrder) {
  if (!pState || !pOrder) return FALSE;
  // Set ahead of the tests, so the order has this deal type even when one of them returns FALSE.
  pOrder->m_nDealType = DEAL_STOCK;
  const std::string id = SymbolOf(click);
  const double price = MiniQuoteClickPrice(click.text, click.lastText, click.referenceText);
  if (!IsMiniQuoteTradableField(click.nField)) return FALSE;
  // From here on a refused click leaves the state without contract ids, while one refused for its
  // field keeps those of the last order.
  pState->strContractID.clear();
  pState->strLeg2ID.clear();
  if (!IsMarketSupported(id, side)) return FALSE;
  std::string contract, leg2;
  if (!ResolveLegs(id, side, &contract, &leg2)) return FALSE;
  // This must come before the symbol type test, which the program's trade side answers with FALSE
  // when there is no trading model.
  if (!side.HasTradeModel()) return TRUE;
  if (!side.IsSupportedSymbolType(click.nSymbolType)) return FALSE;
  pState->strContractID = contract;
  pState->strLeg2ID = leg2;
  pState->dPrice = price;
  pState->nSymbolType = click.nSymbolType;
  pState->nSubType = click.nSubType;
  pState->nPriceFlag = MiniQuotePriceFlag(click.nField);
  FillMiniQuoteOrder(MiniQuoteFieldCommand(click.nField), side, pState, pOrder);
  return TRUE;
}

void FillMiniQuoteOrder(UINT nCommand, IMiniQuoteTradeSide& side, MiniQuoteOrderState* pState,
                        COrder* pOrder) {
  if (!pState || !pOrder) return;
  const int dealType = MapTradeMarketType(pState->nSymbolType, pState->nSubType);
  // BuildMiniQuoteOrder still returns TRUE in this case, having set only the deal type of the
  // order.
  if (dealType == 99) return;
  const int clicked = MiniQuoteCommandSide(nCommand);
  pOrder->m_strSymbol = pState->strContractID;
  pOrder->m_strLeg2Symbol = pState->strLeg2ID;
  pOrder->m_nDealType = dealType;
  // Command 0 gets no side without asking the trade side, which maps only real buy and sell
  // clicks.
  pOrder->m_nSide = nCommand == 0 ? NX_SIDE_NONE : side.GetTradeSetBS(dealType, clicked);
  pOrder->m_dPrice = pState->dPrice;
  pOrder->m_nPriceKindFlag = pState->nPriceFlag;
  // Kept in a local because the state's flag is reset next, while the volume and the market match
  // still need it. An odd-lot stock click (flag 1) gets volume 1 and passes FALSE for
  // bSetTradeType; read after the reset, the flag would give 1000 and TRUE.
  const int priceFlag = pState->nPriceFlag;
  pState->nPriceFlag = kMiniQuotePlainPrice;
  pOrder->m_nCond = NX_COND_ROD;
  pOrder->m_nDefault1 = -1;
  pOrder->m_nDefault2 = dealType == DEAL_OPTION ? 0 : 2;
  pOrder->m_nVolume = MiniQuoteOrderVolume(dealType, priceFlag);
  side.MatchOrderMarket(pOrder, priceFlag == kMiniQuotePlainPrice ? TRUE : FALSE);
}
