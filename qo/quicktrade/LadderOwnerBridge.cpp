/*
 * Passes the ladder host's trade requests and settings on to an earlier owner and translates the
 * settings both ways. Reading converts the owner's settings into m_view and returns its address;
 * applying starts from a copy of the owner's present settings, overwrites the shared parts and
 * hands the copy back. The agents are looked up again on each call, so no agent pointer is kept
 * between calls. Without an agent or owner the requests answer 0 and GetSettings answers null.
 */
#include "qo/quicktrade/LadderOwnerBridge.h"

#include "feed/Fields.h"
#include "qo/base/AppWnd.h"
#include "qo/base/QoAgent.h"
#include "qo/quicktrade/LadderPrices.h"
#include "qo/quicktrade/QuickTradeAgents.h"
#include "qo/quicktrade/QuickTradeHost2.h"
#include "qoStock/StockKey.h"
#include "win/MessageBox.h"

void CopyQTSettingBase(const CQTSettingBase& from, CQTSettingBase& to) {
  // The quantities go through a local list because the getter fills a vector given by the caller.
  std::vector<UINT> quantities;
  from.GetQuantities(quantities);
  to.SetQuantities(quantities);
  to.SetCenterLock(from.GetCenterLock());
  to.SetClickMode(from.GetClickMode());
  to.SetRightButton(from.GetRightButton());
  to.SetSendOption(from.GetSendOption());
  to.SetMultiOrderInterval(from.GetMultiOrderInterval());
  to.SetMultiOrderCount(from.GetMultiOrderCount());
}

CQTSetting3 LadderSettingsOf(const CQTSettingBase& settings) {
  CQTSetting3 view;
  CopyQTSettingBase(settings, view);
  // The earlier settings report multi-order placement off.
  view.SetMultiOrderMode(0);
  view.SetKeyboardTrading(0);
  return view;
}

CQTBarState LadderCentringOf(const CQTSettingBase& settings) {
  CQTBarState state;
  state.SetCenterFlag(settings.GetCenterLock() ? 1 : 0);
  return state;
}

namespace {
constexpr UINT kUncheckedPriceMessage = 60519;
}  // namespace

void EndLadderCentring(IQuickTradeHost3& owner) {
  CQTSetting3* settings = owner.GetSettings();
  if (!settings) return;
  // Works on a copy, so the settings object the owner returned stays untouched and the change
  // reaches the owner through ApplySettings alone.
  CQTSetting3 copy;
  copy.CopyFrom(*settings);
  copy.SetCenterLock(0);
  owner.ApplySettings(&copy, 1);
}

bool ConfirmUncheckedLadderPrice(CWnd* pWnd, const CStockKey* pKey) {
  // The user is asked only when both limits are missing. With one limit present, or without a key,
  // the function returns true and no box appears.
  if (!pKey || !IsLadderPriceMissing(pKey->GetField(FIELD_UPPER_LIMIT)) ||
      !IsLadderPriceMissing(pKey->GetField(FIELD_LOWER_LIMIT)))
    return true;
  return ShowMessageBoxId(pWnd, kUncheckedPriceMessage, MB_YESNO) == IDYES;
}

namespace {
CTradeAgent* TradeAgentOf(CAgentMgr* agents) {
  // The cast gives null when the agent found under the id is of another class, so callers have one
  // null test for both cases.
  return agents ? dynamic_cast<CTradeAgent*>(agents->Find(CTradeAgent::kId)) : nullptr;
}
CSymbolAgent* SymbolAgentOf(CAgentMgr* agents) {
  return agents ? dynamic_cast<CSymbolAgent*>(agents->Find(CSymbolAgent::kId)) : nullptr;
}
}  // namespace

int CLadderAgentBridge::CancelSide(int nSide) {
  CTradeAgent* agent = TradeAgentOf(m_pAgents);
  return agent ? agent->CancelSide(nSide) : 0;
}

int CLadderAgentBridge::CancelAtPrice(double dPrice, int nSide) {
  CTradeAgent* agent = TradeAgentOf(m_pAgents);
  return agent ? agent->CancelAtPrice(dPrice, nSide) : 0;
}

int CLadderAgentBridge::SendAtPrices(int nSide, int nPriceType, const std::vector<double>& prices) {
  CTradeAgent* agent = TradeAgentOf(m_pAgents);
  return agent ? agent->SendAtPrices(nSide, nPriceType, prices) : 0;
}

int CLadderAgentBridge::SendAtPrice(int nSide, int nPriceType, double dPrice) {
  CTradeAgent* agent = TradeAgentOf(m_pAgents);
  return agent ? agent->SendAtPrice(nSide, nPriceType, dPrice) : 0;
}

CQTSetting3* CLadderAgentBridge::GetSettings() {
  CSymbolAgent* agent = SymbolAgentOf(m_pAgents);
  const auto* settings = agent ? static_cast<const CQTSettingBase*>(agent->GetSettings()) : nullptr;
  if (!settings) return nullptr;
  // The returned pointer refers to m_view, which the next GetSettings call overwrites. A change
  // made through it stays in the bridge until it is passed to ApplySettings.
  m_view = LadderSettingsOf(*settings);
  return &m_view;
}

int CLadderAgentBridge::ApplySettings(const CQTSetting3* pSettings, int) {
  CSymbolAgent* agent = SymbolAgentOf(m_pAgents);
  auto* current = agent ? static_cast<CQTSetting*>(agent->GetSettings()) : nullptr;
  if (!pSettings || !current) return 0;
  CQTSetting copy;
  // Starting from the current settings keeps the values that CopyQTSettingBase does not carry;
  // applying a fresh CQTSetting would reset them.
  copy.CopyFrom(*current);
  CopyQTSettingBase(*pSettings, copy);
  return agent->ApplySettings(&copy);
}

int CLadderHost2Bridge::CancelSide(int nSide) { return m_pOwner ? m_pOwner->CancelSide(nSide) : 0; }

int CLadderHost2Bridge::CancelAtPrice(double dPrice, int nSide) {
  return m_pOwner ? m_pOwner->CancelAtPrice(dPrice, nSide) : 0;
}

int CLadderHost2Bridge::SendAtPrices(int nSide, int nPriceType, const std::vector<double>& prices) {
  return m_pOwner ? m_pOwner->SendAtPrices(nSide, nPriceType, prices) : 0;
}

int CLadderHost2Bridge::SendAtPrice(int nSide, int nPriceType, double dPrice) {
  return m_pOwner ? m_pOwner->SendAtPrice(nSide, nPriceType, dPrice) : 0;
}

CQTSetting3* CLadderHost2Bridge::GetSettings() {
  const CQTSetting2* settings = m_pOwner ? m_pOwner->GetSettings() : nullptr;
  if (!settings) return nullptr;
  m_view = LadderSettingsOf(*settings);
  return &m_view;
}

int CLadderHost2Bridge::ApplySettings(const CQTSetting3* pSettings, int) {
  CQTSetting2* current = m_pOwner ? m_pOwner->GetSettings() : nullptr;
  if (!pSettings || !current) return 0;
  CQTSetting2 copy;
  // As in the agent bridge, the owner's own values outside the shared parts come through this
  // copy.
  copy.CopyFrom(*current);
  CopyQTSettingBase(*pSettings, copy);
  return m_pOwner->ApplySettings(&copy, 1);
}
