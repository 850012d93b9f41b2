/*
 * Shows the simulated ticks in the base class's time-and-sales list, steered by settings the
 * window owns instead of the page's. Creation fills those settings with the pane's symbol and
 * fonts before the base class runs, and font changes and activation copy the fonts again.
 * GetModeData hands out the own settings, while PaneModeData goes round that override to reach the
 * pane's. The two cell painters turn a row into a tick index and put texts in place of values that
 * are not plain numbers.
 */
#include "qo/tick/TickPMSTSWnd.h"

#include <iterator>

#include "feed/Fields.h"
#include "qo/base/ValueFormat.h"
#include "qo/services/SysParam.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickPMSRules.h"
#include "qoStock/StockKey.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CTickPMSTSWnd, CTickTSWnd)

namespace {

constexpr UINT kPmsTsNoPrice = 39118;
constexpr UINT kPmsTsMarketOrder = 37229;
constexpr int kPmsTsMarketOrderValue = 999999999;
constexpr int kPmsTsColumns[] = {FIELD_TIME, FIELD_BEST_BID, FIELD_BEST_ASK, FIELD_LAST_PRICE,
                                 FIELD_TICK_VOLUME};

}  // namespace

CTickPMSTSWnd::CTickPMSTSWnd() : m_pOwnMode(std::make_unique<CTickModeData>()) {
  // GetLayoutIndex answers 0 for every symbol type, so layout 0 alone gets columns; the others are
  // zeroed and keep a count of 0.
  for (int layout = 0; layout < kLayoutCount; ++layout) {
    for (int& field : m_aryLayoutField[layout]) field = 0;
    m_aryLayoutCount[layout] = 0;
  }
  for (size_t i = 0; i < std::size(kPmsTsColumns); ++i) m_aryLayoutField[0][i] = kPmsTsColumns[i];
  m_aryLayoutCount[0] = static_cast<int>(std::size(kPmsTsColumns));
  m_nTickList = pms::kSimTickSet;
}

CTickPMSTSWnd::~CTickPMSTSWnd() = default;

CWnd* CTickPMSTSWnd::GetParentPane() const {
  return pms::OwnerPaneOf(CTickTSWnd::GetParentPane());
}

CTickModeData* CTickPMSTSWnd::GetModeData() const { return m_pOwnMode.get(); }

// The qualified call matters: a plain GetModeData would return m_pOwnMode, and CopyPaneFont would
// copy the own settings onto themselves.
CTickModeData* CTickPMSTSWnd::PaneModeData() const { return CTickTSWnd::GetModeData(); }

void CTickPMSTSWnd::CopyPaneFont() { pms::CopyPaneFont(m_pOwnMode.get(), PaneModeData()); }

int CTickPMSTSWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // Filled before the base OnCreate, which can reach these settings through GetModeData. When the
  // pane gives no symbol, the subchart and fonts are still set.
  if (m_pOwnMode) {
    std::string symbol;
    if (CTickModeData* pane = PaneModeData(); pane && pane->GetSymbolID(symbol))
      m_pOwnMode->SetSymbolID(symbol, TRUE, FALSE);
    m_pOwnMode->SetSubchart(kSimSubchart);
    m_pOwnMode->SetLatestAtTop(0);
    CopyPaneFont();
  }
  return CTickTSWnd::OnCreate(lpCreateStruct) == -1 ? -1 : 0;
}

void CTickPMSTSWnd::OnFontChanged() {
  CopyPaneFont();
  CTickTSWnd::OnFontChanged();
}

void CTickPMSTSWnd::OnActivate(BOOL bShown) {
  CopyPaneFont();
  CTickTSWnd::OnActivate(bShown);
}

void CTickPMSTSWnd::DrawBidAskCell(CDC* pDC, CFontRef* pDigit, CFontRef*, const CRect& cell,
                                   int nRow, int nField, int nRight, int) {
  if (!pDC || !GetStockKey() || !pDigit || nRow < 0 || nRow >= GetRowCount()) return;
  std::string text;
  const int v = GetTickText(m_aryRowIndex[static_cast<size_t>(nRow)], nField, text, 0);
  int textSlot = 27, backSlot = 20;
  // The special values keep slots 27 and 20. GetPriceSlots is left to real prices, so 999999999 is
  // not coloured as a very high one.
  if (v == 0 || v == FIELD_NO_VALUE)
    text = win::LoadStringText(kPmsTsNoPrice);
  else if (v == kPmsTsMarketOrderValue)
    text = win::LoadStringText(kPmsTsMarketOrder);
  else
    GetPriceSlots(v, &textSlot, &backSlot);
  DrawCellText(pDC, pDigit, cell, nRight, text, textSlot, backSlot, TRUE);
}

void CTickPMSTSWnd::DrawVolumeCell(CDC* pDC, CFontRef* pDigit, CFontRef*, const CRect& cell,
                                   int nRow, int nField, int nRight, int) {
  CStockKey* key = GetStockKey();
  if (!pDC || !key || !pDigit || nRow < 0 || nRow >= GetRowCount()) return;
  const int ref = m_aryRowIndex[static_cast<size_t>(nRow)];
  const int v = GetTickValue(ref, nField);
  if (v == 0) {
    DrawCellText(pDC, pDigit, cell, nRight, win::LoadStringText(kPmsTsNoPrice), 27, 20, TRUE);
    return;
  }
  std::string text = v == FIELD_NO_VALUE ? std::string("--") : std::to_string(v);
  if (v != FIELD_NO_VALUE) {
    std::string id;
    key->GetID(id);
    FormatFieldNumber(id, key->GetSymbolType(), key->GetSubType(), &text, v, nField,
                      key->GetField(FIELD_PREV_VOLUME), GetVolumeUnit(nField, key, ref), nullptr,
                      FALSE);
  }
  DrawCellText(pDC, pDigit, cell, nRight, text, GetVolumeSlot(nRow), 20, TRUE);
}
