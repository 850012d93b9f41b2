#include "qo/tick/TickStockSimulate.h"

#include "feed/Fields.h"
#include "qo/base/FontRef.h"
#include "qo/document/ColorScheme.h"
#include "qo/marketdata/DataNotice.h"
#include "qo/tick/TickModeData.h"
#include "qoStock/StockKey.h"
#include "qoUI/FlatScrollbar.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CTickStockSimulate, CTickTSWnd)

namespace {

constexpr UINT kSimNoTrials = 40126;

struct SimTitle {
  int field;
  UINT id;
};
constexpr SimTitle kSimTitles[] = {
    {FIELD_TIME, 39003},     {FIELD_LAST_PRICE, 39026},  {FIELD_BEST_BID, 39007}, {FIELD_BEST_ASK, 39008},
    {FIELD_TICK_VOLUME, 39027}, {FIELD_TOTAL_VOLUME, 39006}, {FIELD_TEXT, 39017}};

}  // namespace

CTickStockSimulate::CTickStockSimulate() {
  static constexpr int kSimColumns[] = {FIELD_TIME, FIELD_BEST_BID, FIELD_BEST_ASK,
                                        FIELD_LAST_PRICE, FIELD_TICK_VOLUME};
  for (int& field : m_aryLayoutField[0]) field = 0;
  for (size_t i = 0; i < std::size(kSimColumns); ++i) m_aryLayoutField[0][i] = kSimColumns[i];
  m_aryLayoutCount[0] = static_cast<int>(std::size(kSimColumns));
  m_nTickList = kSimTickList;
}

void CTickStockSimulate::RequestSimTicks() {
  CStockKey* key = GetStockKey();
  if (key && GetModeData()) key->UpdateTick(kSimTickList, 0, 0);
}

void CTickStockSimulate::OnSymbolChanged() {
  RequestSimTicks();
  CTickTSWnd::OnSymbolChanged();
}

void CTickStockSimulate::OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) {
  // Only the pane's own symbol matters to this list.
  if (!bCurrent) return;
  CStockKey* key = GetStockKey();
  if (!key || nType != MVS_SymbolTickListChange) {
    CTickTSWnd::OnMVDataNotify(nType, pRecord, bCurrent);
    return;
  }
  // A list change is taken without comparing its symbol: the pane said it is the current one.
  if (!pRecord) return;
  const int list = CDataNotice(nType, pRecord).FieldAt(0);
  if (list == kExPriceTickList)
    RequestExPriceTicks(key, TRUE);
  else if (list != kSimTickList)
    return;
  InitTickIndexArray(TRUE);
  RecalcClientLayout();
  UpdateScrollBar(3);
  UpdateColumnWidths(TRUE, TRUE);
  RequestRepaint();
}

std::string CTickStockSimulate::GetColumnTitle(int nField) {
  for (const SimTitle& t : kSimTitles)
    if (t.field == nField) return win::LoadStringText(t.id);
  return std::string();
}

void CTickStockSimulate::DrawNotice(CDC* pDC, const CRect& rect) {
  if (!pDC || !GetScheme() || rect.IsRectEmpty()) return;
  pDC->FillSolidRect(&rect, GetSchemeColor(GetScheme(), 20));
  CTickModeData* settings = GetModeData();
  CFontRef* font = settings ? settings->GetFont(0) : nullptr;
  if (!font || !font->GetFont()) return;
  CFont* oldFont = pDC->SelectObject(font->GetFont());
  const COLORREF oldText = pDC->SetTextColor(GetSchemeColor(GetScheme(), 21));
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  CRect rc = rect;
  pDC->DrawText(win::LoadStringText(kSimNoTrials), &rc, DT_CENTER);
  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(oldText);
  pDC->SelectObject(oldFont);
}

void CTickStockSimulate::DrawList(CDC* pDC, const CRect* pClip) {
  CStockKey* key = GetStockKey();
  if (!pDC || !key) return;
  if (key->GetSymbolType() == kStockType) {
    CTickTSWnd::DrawList(pDC, pClip);
    return;
  }
  if (m_pSbVert && m_pSbVert->GetSafeHwnd()) m_pSbVert->ShowWindow(SW_HIDE);
  CRect client;
  GetClientRect(&client);
  DrawNotice(pDC, client);
}

void CTickStockSimulate::FillBackground(CDC* pDC, int nOffsetFactor) {
  CStockKey* key = GetStockKey();
  if (!pDC || !key || !GetSafeHwnd()) return;
  if (key->GetSymbolType() == kStockType) {
    if (GetScheme()) CTickTSWnd::FillBackground(pDC, nOffsetFactor);
    return;
  }
  CRect client;
  GetClientRect(&client);
  DrawNotice(pDC, client);
}
