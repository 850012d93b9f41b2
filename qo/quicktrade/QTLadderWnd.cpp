/*
 * Adapts the shared ladder host to the first-generation window: the base builds, fills and draws
 * the rows, while the overrides here change the price list, the view position and the colours.
 * What the base asks of its owner goes to a bridge over the agent registry, so both are made
 * before the base's OnCreate, and the owner is cleared before either is freed. AdjustBuiltRows
 * follows the base's price building and chooses between a fixed ladder and one recentred on the
 * quote.
 */
#include "qo/quicktrade/QTLadderWnd.h"

#include <algorithm>

#include "feed/Fields.h"
#include "qo/base/QoAgent.h"
#include "qo/quicktrade/LadderCentring1.h"
#include "qo/quicktrade/LadderPrices.h"
#include "qo/quicktrade/EarlierLadderCells.h"
#include "qo/quicktrade/QTQotReportCtrl.h"
#include "qoStock/StockKey.h"

namespace {
// The symbol key's steps.
class CKeyQuoteSteps : public ILadderQuoteSteps {
 public:
  explicit CKeyQuoteSteps(const CStockKey& key) : m_key(key) {}
  int32_t FindUpperPrice(int32_t price) const override { return m_key.FindUpperPrice(price); }
  int32_t FindLowerPrice(int32_t price) const override { return m_key.FindLowerPrice(price); }
  int32_t FindSpread(int32_t price) const override { return m_key.FindSpread(price, nullptr); }

 private:
  const CStockKey& m_key;
};
}  // namespace

CQTLadderWnd::CQTLadderWnd() : CQTLadderWnd3(std::make_unique<CQTQotReportCtrl>(), true) {}

CQTLadderWnd::~CQTLadderWnd() {
  // The window goes while this class is still whole; from the base's destructor a virtual call
  // would no longer reach the OnDestroy here.
  if (GetSafeHwnd()) DestroyWindow();
}

int CQTLadderWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // Agents registered before creation have already made the registry; it is kept, as the bridge is
  // built on this very object.
  if (!m_pAgents) m_pAgents = std::make_unique<CAgentMgr>();
  m_pBridge = std::make_unique<CLadderAgentBridge>(m_pAgents.get());
  SetOwner(m_pBridge.get());
  return CQTLadderWnd3::OnCreate(lpCreateStruct);
}

void CQTLadderWnd::OnDestroy() {
  // No request may reach the bridge from here on: it was given a plain pointer to the registry,
  // which is freed below.
  SetOwner(nullptr);
  if (m_pAgents) {
    // The agents take themselves out of their window's list before they go.
    m_pAgents->NotifyAll();
    m_pAgents->RemoveAll();
    m_pAgents.reset();
  }
  m_pBridge.reset();
  CQTLadderWnd3::OnDestroy();
}

int CQTLadderWnd::RegisterAgent(CQoAgent* pAgent) {
  if (!pAgent) return 0;
  if (!m_pAgents) m_pAgents = std::make_unique<CAgentMgr>();
  return m_pAgents->Add(pAgent) ? 1 : 0;
}

void CQTLadderWnd::ApplySettings(const CQTSettingBase* pSettings) {
  if (!pSettings) return;
  const bool wasCentred = m_bCentred;
  m_bCentred = pSettings->GetCenterLock() != 0;
  // Centring switched off puts the last price in the middle of the view again.
  m_bCentreOnLast = wasCentred && !m_bCentred;
  const CQTSetting3 view = LadderSettingsOf(*pSettings);
  const CQTBarState centring = LadderCentringOf(*pSettings);
  // CentreView reads m_bCentreOnLast during this call, so the flag is set before it and dropped
  // after it.
  CQTLadderWnd3::ApplySettings(&view, &centring);
  m_bCentreOnLast = false;
}

void CQTLadderWnd::AdjustBuiltRows(const CStockKey& key, LadderPriceRows& rows, bool bBuilt) {
  const int32_t upper = key.GetField(FIELD_UPPER_LIMIT), lower = key.GetField(FIELD_LOWER_LIMIT);
  // No usable limits: one is missing or zero, or the lower is not below the upper.
  const bool bFixed = IsLadderPriceMissing(upper) || IsLadderPriceMissing(lower) || upper == 0 ||
                      lower == 0 || lower >= upper;
  if (bFixed) {
    if (!bBuilt) return;
    const LadderQuote q{upper, lower, key.GetField(FIELD_LAST_PRICE), key.GetField(FIELD_REF_PRICE)};
    LadderBestQuote best;
    best.bid1 = key.GetField(FIELD_BID_PRICE1);
    best.ask1 = key.GetField(FIELD_ASK_PRICE1);
    const int32_t last = q.LastOrReference();
    rows.prices = BuildFirstLadderFixed(best, last, m_bCentred, CStockAttrTickGrid(key));
    // The count of prices above the last one is its row in a list running downwards: 103, 102,
    // 101, 100 with last 101 gives 2.
    rows.lastRow = static_cast<int>(std::count_if(rows.prices.begin(), rows.prices.end(),
                                                  [last](int32_t p) { return p > last; }));
    return;
  }
  if (!m_bCentred) return;
  LadderBestQuote quote;
  quote.bid1 = key.GetField(FIELD_BID_PRICE1);
  quote.ask1 = key.GetField(FIELD_ASK_PRICE1);
  quote.last = key.GetField(FIELD_LAST_PRICE);
  quote.upper = key.GetField(FIELD_UPPER_LIMIT);
  quote.lower = key.GetField(FIELD_LOWER_LIMIT);
  RecentreLadderOnQuote(rows.prices, quote, CKeyQuoteSteps(key));
}

void CQTLadderWnd::CentreView() {
  if (m_bCentreOnLast) {
    CQTLadderWnd3::CentreView();
    return;
  }
  CQTQotReportCtrl3* ctrl = GetLadderCtrl();
  const int count = GetRowPrices().RowCount();
  if (!ctrl || !ctrl->GetSafeHwnd() || count == 0) return;
  ctrl->SetTopRow(LadderMiddleTop(count - 1, ctrl->GetPageRowCount()));
}

void CQTLadderWnd::OnLadderButton(int buttonId) {
  if (buttonId == kLadderBtnUp5 || buttonId == kLadderBtnDown5)
    if (m_pBridge) EndLadderCentring(*m_pBridge);
  CQTLadderWnd3::OnLadderButton(buttonId);
}

void CQTLadderWnd::OnLadderOrder(const LadderPriceOrder& order) {
  if (ConfirmUncheckedLadderPrice(this, GetKey())) CQTLadderWnd3::OnLadderOrder(order);
}

void CQTLadderWnd::AdjustRowView(const LadderRowInput& in, LadderRowView& view) {
  ColourEarlierLadderRow(in, false, view);
}

void CQTLadderWnd::AdjustSummaryView(LadderRowView& view) { ColourEarlierLadderSummary(view); }
