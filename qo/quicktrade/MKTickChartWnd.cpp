#include "qo/quicktrade/MKTickChartWnd.h"

#include <climits>

#include "feed/Fields.h"
#include "qo/base/CellDraw.h"
#include "qo/base/Messages.h"
#include "qo/document/ColorScheme.h"
#include "qo/quicktrade/MiniQuoteBridge.h"
#include "qo/quote/BenchmarkList.h"
#include "qo/base/FontRef.h"
#include "qo/tick/TickChartAxis.h"
#include "qo/tick/TickChartPaint.h"
#include "qo/tick/TickChartVolume.h"
#include "qo/tick/TickModeData.h"
#include "qoStock/StockKey.h"
#include "win/Dc.h"
#include "win/Gdi.h"

IMPLEMENT_DYNCREATE(CMKTickChartWnd, CTickChartWnd)
IMPLEMENT_DYNCREATE(CMiniVexaTickChartWnd, CMKTickChartWnd)

namespace {

constexpr int kMcSlotBackground = 20;
constexpr int kMcSlotChart = 41;
constexpr int kMcSlotGradientFrom = 435;
constexpr int kMcSlotGradientTo = 436;

}  // namespace

// ---- Bridged answers ----

int CMKTickChartWnd::GetPaneHost() { return miniquote::BridgedUpdateFlag(this); }

CStockKey* CMKTickChartWnd::GetStockKey() const { return miniquote::BridgedStockKey(this); }

CTickModeData* CMKTickChartWnd::GetModeData() const { return miniquote::BridgedModeData(this); }

CDC* CMKTickChartWnd::GetPaneBufferDC(int nWidth, int nHeight, BOOL bForce) {
  return miniquote::BridgedBufferDC(this, nWidth, nHeight, bForce);
}

// ---- Drawing ----

void CMKTickChartWnd::FillChartBackground(CDC* pDC, const CRect& client,
                                          const TickLayout& layout) {
  pDC->FillSolidRect(&client, GetSchemeColor(GetScheme(), kMcSlotBackground));
  pDC->FillSolidRect(&layout.chart, GetSchemeColor(GetScheme(), kMcSlotChart));
}

void CMKTickChartWnd::OnDraw(CDC* pDC) {
  if (!pDC || !pDC->IsKindOf(RUNTIME_CLASS(CPaintDC))) return;
  CRect client;
  GetClientRect(&client);
  tickpaint::PaintBuffer paint;
  tickpaint::OpenPaintBuffer(
      pDC, client, [this](int cx, int cy) { return GetPaneBufferDC(cx, cy, FALSE); }, &paint);
  CDC* dc = paint.dc;
  if (!DrawNoDataNotice(dc)) {
    TickLayout layout;
    CStockKey* key = GetStockKey();
    // The mini chart leaves out the reference levels' column.
    const BOOL laidOut =
        key && CalcTickChartLayout(
                   client, FALSE, 0,
                   [this, dc](const RECT& r, TickLayout* o) { return LayoutAreas(dc, r, o); },
                   &layout);
    if (laidOut) {
      if (m_bTickMode) ResetMaxMin();
      FillChartBackground(dc, client, layout);
      DrawStatusBeforeScales(dc, layout);
      tickpaint::DrawScaleLayers(this, dc, key, layout);
      DrawVolumeAndPrice(dc, layout.price, layout.volume, layout.chart);
      DrawIndicator(dc, layout.indicator);
    } else {
      TickLayout none;
      FillChartBackground(dc, client, none);
    }
  }
  if (dc != pDC) {
    const CRect& clip = paint.clip;
    pDC->BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), dc, clip.left, clip.top,
                SRCCOPY);
  }
  if (paint.buffer) paint.buffer->SelectClipRgn(nullptr);
}

// ---- Symbol and notices ----

void CMKTickChartWnd::UpdateBenchmarkLists(CTickModeData* pSettings, CStockKey* pKey) {
  const MiniBenchmarkFill engine = [](CStockKey* key, CBenchmarkList* list) {
    list->FillFromQuotes(key);
  };
  UpdateMiniBenchmarkLists(pSettings, pKey, m_fill ? m_fill : engine);
}

void CMKTickChartWnd::OnSymbolChanged() {
  ResetChartData(TRUE);
  CStockKey* key = GetStockKey();
  if (!key) {
    if (GetSafeHwnd()) Invalidate(TRUE);
    return;
  }
  key->UpdateTick(TICK_TRADES, 0, 0);
  CTickModeData* mode = GetModeData();
  if (!mode) return;
  // No tick pane keeps the lists here: the chart does it before the benchmarks load.
  UpdateBenchmarkLists(mode, key);
  CTickChartWnd::OnSymbolChanged();
  if (GetSafeHwnd()) Invalidate(TRUE);
}

void CMKTickChartWnd::OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) {
  // The base's notice steps collect the rectangles of the symbol and its comparison series;
  // with no pane to defer to (GetPageSplitInfo 0) they are invalidated here.
  CTickChartWnd::OnMVDataNotify(nType, pRecord, bCurrent);
}

// ---- Messages ----

void CMKTickChartWnd::OnShowWindow(BOOL bShow, UINT nStatus) {
  if (!bShow)
    for (CToolYValueWnd& popup : m_yValueWnd)
      if (popup.GetSafeHwnd() && popup.IsWindowVisible()) popup.ShowWindow(SW_HIDE);
  CWnd::OnShowWindow(bShow, nStatus);
}

void CMKTickChartWnd::OnMouseMove(UINT /*nFlags*/, CPoint /*point*/) {
  ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
}

void CMKTickChartWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}
void CMKTickChartWnd::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
  CWnd::OnKeyUp(nChar, nRepCnt, nFlags);
}
void CMKTickChartWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  CWnd::OnLButtonDown(nFlags, point);
}
void CMKTickChartWnd::OnLButtonUp(UINT nFlags, CPoint point) { CWnd::OnLButtonUp(nFlags, point); }
void CMKTickChartWnd::OnRButtonDown(UINT nFlags, CPoint point) {
  CWnd::OnRButtonDown(nFlags, point);
}
void CMKTickChartWnd::OnRButtonUp(UINT nFlags, CPoint point) { CWnd::OnRButtonUp(nFlags, point); }

// ---- CMiniVexaTickChartWnd ----

void CMiniVexaTickChartWnd::FillChartBackground(CDC* pDC, const CRect& client,
                                                const TickLayout& /*layout*/) {
  GradientFillRect(pDC, client, GetSchemeColor(GetScheme(), kMcSlotGradientFrom),
                   GetSchemeColor(GetScheme(), kMcSlotGradientTo), 0);
  pDC->SetBkMode(TRANSPARENT);
}

void CMiniVexaTickChartWnd::DrawStatusBeforeScales(CDC* pDC, const TickLayout& layout) {
  DrawStatusWatermark(pDC, layout.chart);
}

void CMiniVexaTickChartWnd::DrawPriceLabel(CDC* pDC, CStockKey* pKey, CFontRef* pFont, int nPrice,
                                           const CRect& rcLabels, int y, BOOL bPercent) {
  CFont* font = pFont ? pFont->GetFont() : nullptr;
  if (!pDC || !pKey || !font) return;
  CColorScheme* scheme = GetScheme();
  std::string upperText, lowerText;
  const int upper = GetQuoteFieldString(pKey, FIELD_UPPER_LIMIT, &upperText, 0);
  const int lower = GetQuoteFieldString(pKey, FIELD_LOWER_LIMIT, &lowerText, 0);
  const int reference = GetQuoteField(pKey, FIELD_REF_PRICE);
  std::string text;
  if (pKey->GetSymbolType() == 1) {
    // The base formats listed stocks' prices itself, the limits alike.
    text = FormatScaledValue(pKey, nPrice, FALSE);
    if (upper != INT_MIN) upperText = FormatScaledValue(pKey, upper, FALSE);
    if (lower != INT_MIN) lowerText = FormatScaledValue(pKey, lower, FALSE);
  } else {
    pKey->GetPriceString(nPrice, text, 0);
  }
  if (nPrice == INT_MIN) text = "--";
  const MiniPriceLabelLook look = MiniPriceLabelColors(text, upperText, lowerText, nPrice, reference);
  if (bPercent) {
    BOOL found = FALSE;
    const int ref = GetRefPrice(pKey, &found);
    if (!found || nPrice == INT_MIN) return;
    text = TickChangeRatioText(*pKey, nPrice, ref);
    if (text.empty()) return;
  }
  CFont* oldFont = pDC->SelectObject(font);
  const COLORREF oldText = pDC->SetTextColor(GetSchemeColor(scheme, look.nTextSlot));
  const COLORREF oldBack = pDC->SetBkColor(
      GetSchemeColor(scheme, look.nBoxSlot >= 0 ? look.nBoxSlot : kMcSlotBackground));
  // A limit's label stands on its box; the others on the chart's own background.
  const int oldMode = pDC->SetBkMode(look.nBoxSlot >= 0 ? OPAQUE : TRANSPARENT);
  const CSize size = pDC->GetTextExtent(text);
  pDC->ExtTextOut(rcLabels.right - size.cx, y - size.cy / 2, ETO_CLIPPED, &rcLabels, text, nullptr);
  pDC->SetBkMode(oldMode);
  pDC->SetBkColor(oldBack);
  pDC->SetTextColor(oldText);
  pDC->SelectObject(oldFont);
}

BOOL CMiniVexaTickChartWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                      LRESULT* pResult) {
  if (message == QOM_RELOAD_DATA) {
    *pResult = OnReload();
    return TRUE;
  }
  return CMKTickChartWnd::OnMessage(message, wParam, lParam, pResult);
}

LRESULT CMiniVexaTickChartWnd::OnReload() {
  ResetChartData(TRUE);
  if (CStockKey* key = GetStockKey()) {
    key->ClearBuffer(1);
    key->UpdateQuote();
    key->UpdateData(1);
    ApplyChartSettings();
    RequestSettingLists(key, TRUE);
    key->UpdateTick(m_nMinuteListKind, 0, 0);
    ResetRepaintAnchors();
    RecalcScales(nullptr, key, TRUE, 0);
  }
  if (GetSafeHwnd()) {
    Invalidate();
    UpdateWindow();
  }
  return 1;
}
