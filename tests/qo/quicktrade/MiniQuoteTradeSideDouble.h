#pragma once
// The quote engine's and the trading model's answers as a mini quote table's hand-off asks them,
// held by the test: a connected quote engine, an active service trading "TW" stocks, and the
// symbols that have trading ids.

#include <set>
#include <string>
#include <vector>

#include "qo/quicktrade/MiniQuoteOrder.h"
#include "qoTrade/Order.h"

class CMiniQuoteTradeSideDouble : public IMiniQuoteTradeSide {
 public:
  int GetQuoteState() override { return m_nQuoteState; }
  BOOL HasTradeModel() override { return m_bTradeModel; }
  std::vector<std::string> GetSupportMarkets() override { return m_markets; }
  BOOL HasTradeID(const std::string& id) override { return m_tradeIds.count(id) ? TRUE : FALSE; }
  BOOL IsSupportedSymbolType(int nSymbolType) override {
    return m_symbolTypes.count(nSymbolType) ? TRUE : FALSE;
  }
  int GetTradeSetBS(int nDealType, int nSide) override {
    // A user who trades against the clicked side.
    if (!m_bTurnSides) return nSide;
    return nSide == 'B' ? 'S' : nSide == 'S' ? 'B' : nSide;
  }
  void MatchOrderMarket(COrder* pOrder, BOOL bSetTradeType) override {
    m_matched.push_back(bSetTradeType);
    pOrder->m_strMarketName = "matched";
  }

  int m_nQuoteState = 3;
  BOOL m_bTradeModel = TRUE;
  BOOL m_bTurnSides = FALSE;
  std::vector<std::string> m_markets = {"TW", "HK"};
  std::set<std::string> m_tradeIds = {"2330.TW"};
  std::set<int> m_symbolTypes = {1, 2, 6, 9};
  std::vector<BOOL> m_matched;  // the bSetTradeType of each market match
};
