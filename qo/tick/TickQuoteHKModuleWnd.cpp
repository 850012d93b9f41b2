/*
 * Draws the ratio strip and keeps its numbers up to date. The base class takes in the symbol or
 * the notice first; then the strip copies the in/out values into m_InOutValues, and ComputeRatios
 * makes the two percentage texts from them and the buy ratio field. Painting runs from OnDraw or
 * FillBackground to DrawContent, which draws the bar row and then the text row at the height
 * DrawBarRow returns. The percentages are computed again while the bar is drawn, so a repaint from
 * the timer can pick up a ratio that came late.
 */
#include "qo/tick/TickQuoteHKModuleWnd.h"

#include <algorithm>

#include "feed/Fields.h"
#include "qo/base/FontRef.h"
#include "qo/base/Messages.h"
#include "qo/document/ColorScheme.h"
#include "qo/marketdata/DataNotice.h"
#include "qo/mode/ModeData.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickNoToolChildWnd.h"
#include "qo/tick/TickQuoteHKModuleRules.h"
#include "qo/tick/ZAVBaseWnd.h"
#include "qoStock/StockKey.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"
#include "win/RuntimeClass.h"

IMPLEMENT_DYNCREATE(CTickQuoteHKModuleWnd, CTickQuoteWnd)

namespace {

constexpr int kHkrSlotBack = 20;
constexpr int kHkrSlotUp = 28;
constexpr int kHkrSlotDown = 29;
// DT_VCENTER only works together with DT_SINGLELINE. The horizontal alignment comes from
// DrawFitted's caller.
constexpr UINT kHkrTextFormat = DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;

}  // namespace

void CTickQuoteHKModuleWnd::OnMouseMove(UINT /*nFlags*/, CPoint /*point*/) {
  ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
}

// Without a pane host the click is dropped. The call goes straight to CWnd, so whatever
// CTickQuoteWnd does with a click is skipped.
void CTickQuoteHKModuleWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  CWnd* below = nullptr;
  if (!FindPaneHost(&below)) return;
  CTickNoToolChildWnd::CancelPaneToolOperation(this);
  CWnd::OnLButtonDown(nFlags, point);
}

BOOL CTickQuoteHKModuleWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                      LRESULT* pResult) {
  // The strip never takes drawing-tool data.
  if (message == QOM_TOOL_DATA_CHANGED) {
    *pResult = 0;
    return TRUE;
  }
  return CTickQuoteWnd::OnMessage(message, wParam, lParam, pResult);
}

void CTickQuoteHKModuleWnd::ComputeRatios() {
  CStockKey* key = GetStockKey();
  if (!key) {
    m_strLeftRatio = m_strRightRatio = "0.00%";
    return;
  }
  std::string field80;
  key->GetFieldString(FIELD_BUY_RATIO, field80);
  // An index of 0 still counts as no trades.
  const bool ticks = key->GetTickCurrentIndex(TICK_TRADES) > 0;
  // The size is tested first because the vector is empty until the first load; a sum of 0 means no
  // volume.
  const bool volume = m_InOutValues.size() >= 2 && m_InOutValues[0] + m_InOutValues[1] != 0;
  // With ticks and volume, a field text with the number 62.35 becomes the right text as it is and
  // leaves 100 - 62.35 = 37.65 for the left.
  hk_module::InOutRatioTexts(field80, ticks, volume, &m_strLeftRatio, &m_strRightRatio);
}

void CTickQuoteHKModuleWnd::OnSymbolChanged() {
  // The base reloads the quote, asks for the symbol type's tick list and folds the in/out
  // values; the strip keeps its own copy of them.
  CTickQuoteWnd::OnSymbolChanged();
  m_InOutValues = GetRatioValues();
  ComputeRatios();
  if (GetSafeHwnd()) Invalidate(FALSE);
}

void CTickQuoteHKModuleWnd::OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) {
  CStockKey* key = GetStockKey();
  if (!key || !FindPaneHost()) return;
  // The base repaints after every notice; the strip only cares about its own symbol's, so the
  // page's stream of other symbols' ticks does not repaint it.
  switch (nType) {
    case MVS_ExchChange:
    case MVS_ExchSymbolChage:
      if (!bCurrent) return;
      break;
    case MVS_InfoDataChange:
      if (!bCurrent ||
          !hk_module::InfoChangeRefreshes(CDataNotice(nType, pRecord).Kind(), key->GetSymbolType()))
        return;
      break;
    // For these four the symbol in the record decides and bCurrent is not looked at, while the
    // cases above need bCurrent.
    case MVS_Sunrise:
    case MVS_SymbolChange:
    case MVS_SymbolTick:
    case MVS_SymbolTickListChange:
      if (!hk_module::NoticeMatches(key, pRecord)) return;
      break;
    default:
      return;
  }
  CTickQuoteWnd::OnMVDataNotify(nType, pRecord, bCurrent);
  // Must follow the base call: before it, GetRatioValues would still give the values from before
  // the notice.
  m_InOutValues = GetRatioValues();
  ComputeRatios();
}

// Showing the strip runs the whole symbol change path, so values that went stale while it was
// hidden are replaced. Hiding does nothing.
void CTickQuoteHKModuleWnd::OnActivate(BOOL bShown) {
  if (bShown) OnSymbolChanged();
}

// UpdateWindow paints at once, and the bar row calls ComputeRatios on the way, so the next tick
// tests fresh texts. Once a real ratio is there, the ticks return early and cost no repaint.
void CTickQuoteHKModuleWnd::OnRefreshTimer() {
  if (!hk_module::RatioNeedsRefresh(m_strLeftRatio, m_strRightRatio) || !GetSafeHwnd()) return;
  Invalidate(TRUE);
  UpdateWindow();
}

// The text is a copy because TextFitsRect gets a pointer to it and may change it, while the
// caller's string (m_strLeftRatio, for one) must stay whole. A rect without width draws nothing,
// and the DC gets its old font and colour back.
void CTickQuoteHKModuleWnd::DrawFitted(CDC* pDC, std::string text, CRect rect, UINT nAlign,
                                       CFontRef* pFont, COLORREF color, BOOL bDigits) {
  if (!pFont || !pFont->GetFont() || rect.right <= rect.left) return;
  CFont* old = pDC->SelectObject(pFont->GetFont());
  TextFitsRect(pDC, &text, rect, bDigits);
  const COLORREF oldText = pDC->SetTextColor(color);
  pDC->DrawText(text, &rect, nAlign | kHkrTextFormat);
  pDC->SetTextColor(oldText);
  pDC->SelectObject(old);
}

int CTickQuoteHKModuleWnd::DrawBarRow(CDC* pDC, const CRect& rcContent, int nRowHeight) {
  CStockKey* key = GetStockKey();
  std::string attr;
  // The text row then moves up into the bar's place. ComputeRatios is not called on this path, so
  // the texts are those of the last data change.
  if (GetExtAttrV1(kNoBarAttr, key, attr) == 1) return rcContent.top;
  if (rcContent.Height() < nRowHeight) return -1;
  CTickModeData* mode = GetModeData();
  CRect client;
  GetClientRect(&client);
  const CRect row(rcContent.left, rcContent.top, rcContent.right, rcContent.top + nRowHeight);
  if (!mode || !mode->GetFont(1) || client.bottom < row.bottom + 1) return -1;
  ComputeRatios();
  const int textH = CalcTextHeight(pDC, FALSE, FALSE, FALSE);
  // The bar starts 2 pixels down and is at least 1 pixel high: a text height of 12 gives 10
  // pixels, and a text height of 0 is raised to 3 and gives 1.
  const CRect bar(row.left, row.top + 2, row.right, row.top + std::max(textH, 3));
  DrawRatioBarOf(pDC, bar);
  return row.bottom;
}

void CTickQuoteHKModuleWnd::DrawTextRow(CDC* pDC, const CRect& rcContent, int nTop,
                                        int nRowHeight) {
  CRect client;
  GetClientRect(&client);
  if (client.bottom <= nTop) return;
  CTickModeData* mode = GetModeData();
  CFontRef* text = mode ? mode->GetFont(0) : nullptr;
  CFontRef* digit = mode ? mode->GetFont(1) : nullptr;
  if (!text || !digit) return;
  // One pixel more than the row height, but not past the client: with nTop 19, height 16 and a
  // client bottom of 30 the row ends at 30, not 36.
  const CRect row(rcContent.left, nTop, rcContent.right,
                  std::min(nTop + nRowHeight + 1, client.bottom));
  CColorScheme* scheme = GetScheme();
  pDC->FillSolidRect(&row, GetSchemeColor(scheme, kHkrSlotBack));
  const std::string captionIn = win::LoadStringText(kCaptionIn);
  const std::string captionOut = win::LoadStringText(kCaptionOut);
  // Each width is measured with the font index its text is drawn in, 0 for captions and 1 for
  // percentages, or the places would not fit the texts.
  hk_module::RatioRowWidths w;
  w.nLeft = row.left;
  w.nRight = row.right;
  w.nHalf = client.Width() / 2;
  w.w9 = CalcTextWidth(pDC, 1, "9", FALSE);
  w.wCaptionIn = CalcTextWidth(pDC, 0, captionIn, FALSE);
  w.wCaptionOut = CalcTextWidth(pDC, 0, captionOut, FALSE);
  w.wLeftText = CalcTextWidth(pDC, 1, m_strLeftRatio, FALSE);
  w.wRightText = CalcTextWidth(pDC, 1, m_strRightRatio, FALSE);
  const hk_module::RatioRowPlaces p = hk_module::PlaceRatioRow(w);
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF down = GetSchemeColor(scheme, kHkrSlotDown);
  const COLORREF up = GetSchemeColor(scheme, kHkrSlotUp);
  // A place that starts right of the row comes out inverted and DrawFitted skips it: with
  // row.right 200, the range 210 to 250 becomes 210 to 200.
  auto place = [&](const int x[2]) {
    return CRect(x[0], row.top, std::min(x[1], row.right), row.bottom);
  };
  DrawFitted(pDC, captionIn, place(p.captionIn), DT_LEFT, text, down, FALSE);
  DrawFitted(pDC, m_strLeftRatio, place(p.leftText), DT_CENTER, digit, down, TRUE);
  DrawFitted(pDC, m_strRightRatio, place(p.rightText), DT_LEFT, digit, up, TRUE);
  DrawFitted(pDC, captionOut, place(p.captionOut), DT_RIGHT, text, up, FALSE);
  pDC->SetBkMode(oldMode);
}

// Other symbol types get just the background and the frame. Both rows share one height, the larger
// of the two text heights, so either font fits.
void CTickQuoteHKModuleWnd::DrawContent(CDC* pDC, const CRect& rcContent, const CRect& /*rcClip*/) {
  CStockKey* key = GetStockKey();
  if (!pDC || !key || key->GetSymbolType() != kHKStockType) return;
  CTickModeData* mode = GetModeData();
  CFontRef* digit = mode ? mode->GetFont(1) : nullptr;
  CFont* old = digit && digit->GetFont() ? pDC->SelectObject(digit->GetFont()) : nullptr;
  const int h =
      std::max(CalcTextHeight(pDC, TRUE, FALSE, TRUE), CalcTextHeight(pDC, FALSE, FALSE, TRUE));
  if (old) pDC->SelectObject(old);
  if (h <= 0) return;
  const int top = DrawBarRow(pDC, rcContent, h);
  if (top >= 0) DrawTextRow(pDC, rcContent, top, h);
}

void CTickQuoteHKModuleWnd::OnDraw(CDC* pDC) {
  CColorScheme* scheme = GetScheme();
  if (!pDC || !scheme || !GetSafeHwnd() || !pDC->IsKindOf(RUNTIME_CLASS(CPaintDC))) return;
  CRect client;
  GetClientRect(&client);
  CDC* buffer = GetPaneBufferDC(client.Width(), client.Height(), FALSE);
  CDC* target = buffer ? buffer : pDC;
  if (!GetPaneHost()) return;
  CRect clip;
  pDC->GetClipBox(&clip);
  // An empty clip box is taken as the whole client, so the fill and the copy still cover the
  // strip.
  if (clip.IsRectEmpty()) clip = client;
  target->FillSolidRect(&clip, GetSchemeColor(scheme, kHkrSlotBack));
  CRect content = client;
  content.DeflateRect(3, 3);
  // Content that the clip touches is drawn whole; the copy below limits what reaches the screen.
  if (!(clip & content).IsRectEmpty()) DrawContent(target, content, clip);
  CTickNoToolChildWnd::DrawModuleFrameIn(target, client, GetFrameColorTable());
  if (buffer)
    pDC->BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), buffer, clip.left, clip.top,
                SRCCOPY);
}

// Draws the whole strip straight onto the given DC, without buffer or clip box. Unlike OnDraw it
// does not ask for a CPaintDC, so other kinds of DC work too.
void CTickQuoteHKModuleWnd::FillBackground(CDC* pDC, int /*nOffsetFactor*/) {
  CColorScheme* scheme = GetScheme();
  if (!pDC || !scheme || !GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, GetSchemeColor(scheme, kHkrSlotBack));
  if (!GetPaneHost() || !GetStockKey()) return;
  CRect content = client;
  content.DeflateRect(3, 3);
  DrawContent(pDC, content, client);
  CTickNoToolChildWnd::DrawModuleFrameIn(pDC, client, GetFrameColorTable());
}
