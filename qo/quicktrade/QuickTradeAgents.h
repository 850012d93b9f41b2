#pragma once
// The agents of the first-generation quick-trade window: small objects its children call the
// window through, one per group of operations, safe to outlive the window. The window marks them
// finished when it goes (Finish with itself); every call through a finished agent, or one made by
// class name without a window, does nothing and answers 0. Kept in the children's CAgentMgr.

#include <string>
#include <vector>

#include "qo/base/QoAgent.h"

class CQuickTradeWnd;

// The common part: the window served (not owned) and the checks of every call.
class CQuickTradeAgent : public CQoAgent {
 public:
  explicit CQuickTradeAgent(CQuickTradeWnd* pOwner = nullptr) : m_pOwner(pOwner) {}
  ~CQuickTradeAgent() override { m_pOwner = nullptr; }

  // The owner takes the agent out of its agent list; its result, 0 when not live.
  int Notify() override;
  // Finishes the agent only for its own owner: 1; another context: 0.
  BOOL Finish(void* pContext) override;
  CQuickTradeWnd* GetOwner() const { return m_pOwner; }

 protected:
  // The owner while the agent is live; null otherwise.
  CQuickTradeWnd* Live() const;

 private:
  CQuickTradeWnd* m_pOwner;  // not owned
};

// Id 1: trades.
class CTradeAgent : public CQuickTradeAgent {
  DECLARE_DYNCREATE(CTradeAgent)

 public:
  static constexpr int kId = 1;
  static constexpr int kMaxPrices = 10;
  explicit CTradeAgent(CQuickTradeWnd* pOwner = nullptr) : CQuickTradeAgent(pOwner) {}
  int GetID() override { return kId; }

  int CancelSide(int nSide);
  int CancelAtPrice(double dPrice, int nSide);
  // 0 for no price; at most kMaxPrices are sent.
  int SendAtPrices(int nSide, int nPriceType, const std::vector<double>& prices);
  int SendAtPrice(int nSide, int nPriceType, double dPrice);
  // Kind 1 starts the window's polling queries; any other kind answers 1 without a query.
  int Requery(int nKind);
};

// Id 2: order queries.
class COrderAgent : public CQuickTradeAgent {
  DECLARE_DYNCREATE(COrderAgent)

 public:
  static constexpr int kId = 2;
  explicit COrderAgent(CQuickTradeWnd* pOwner = nullptr) : CQuickTradeAgent(pOwner) {}
  int GetID() override { return kId; }

  int RequestTrim();
  int ResetQuery();
};

// Id 3: the symbol and the settings.
class CSymbolAgent : public CQuickTradeAgent {
  DECLARE_DYNCREATE(CSymbolAgent)

 public:
  static constexpr int kId = 3;
  explicit CSymbolAgent(CQuickTradeWnd* pOwner = nullptr) : CQuickTradeAgent(pOwner) {}
  int GetID() override { return kId; }

  void* GetSettings();
  int ApplySettings(void* pSettings);
  int ChangeSymbol(const std::string& symbolId, int nMarketKind);
  int ToggleProductList(int nValue);
};
