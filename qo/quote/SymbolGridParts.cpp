#include "qo/quote/SymbolGridParts.h"

#include <algorithm>

#include "qo/base/FontRef.h"
#include "qo/document/ColorScheme.h"
#include "qo/quote/SymbolLabel.h"
#include "qoUI/FlatScrollbar.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Messages.h"

namespace {

// A full-width glyph: as tall as any text the grid shows.
constexpr const char* kTallGlyph = "國";

}  // namespace

int GridTextHeight(CFontRef* pFont) {
  if (!pFont) return 0;
  if (pFont->GetHeight() > 0) return pFont->GetHeight();
  CSize size;
  pFont->MeasureText(size, nullptr, kTallGlyph);
  return size.cy;
}

void FillGridBack(CDC* pDC, const CRect& rect, CColorScheme* pScheme, int nSlot) {
  pDC->FillSolidRect(&rect, GetSchemeColor(pScheme, nSlot));
}

BOOL HitSymbolNameText(CWnd* pWnd, CFontRef* pFont, const std::string& symbol, int nPad, int x,
                       int y, const CRect& cell) {
  if (!pFont || !pFont->GetFont()) return FALSE;
  std::string name;
  GetSymbolDisplayName(name, symbol, std::string(), FALSE);
  std::string mark;
  GetExpandMark(mark, pWnd);
  CClientDC dc(pWnd);
  CFont* old = dc.SelectObject(pFont->GetFont());
  const int markWidth = mark.empty() ? 0 : dc.GetTextExtent(mark).cx;
  const int nameWidth = dc.GetTextExtent(name).cx;
  dc.SelectObject(old);
  const int left = cell.left + nPad + markWidth;
  const int right = std::min<int>(left + nameWidth, cell.right);
  return x >= left && x < right && y >= cell.top && y < cell.bottom ? TRUE : FALSE;
}

int WindowTextHeight(CWnd* pWnd, CFontRef* pFont) {
  if (!pFont || !pWnd->GetSafeHwnd()) return -1;
  CClientDC dc(pWnd);
  CSize size;
  pFont->GetTextExtent(size, &dc, kTallGlyph);
  return size.cy;
}

void SetListBarInfo(CFlatScrollbar& bar, int nMin, int nMax, int nPos, int nPage) {
  if (!bar.GetSafeHwnd()) return;
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = nMin == -1 || nMax == -1 ? SIF_DISABLENOSCROLL : SIF_RANGE | SIF_DISABLENOSCROLL;
  info.nMin = nMin;
  info.nMax = nMax;
  if (nPos != -1) {
    info.fMask |= SIF_POS;
    info.nPos = nPos;
  }
  if (nPage != 0 && nPage != -1) {
    info.fMask |= SIF_PAGE;
    info.nPage = static_cast<UINT>(nPage);
  }
  bar.SetScrollInfo(&info, TRUE);
}

BOOL WheelPagesList(CWnd* pWnd, const CFlatScrollbar& bar, BOOL bBarNeeded, short zDelta) {
  if (!bBarNeeded || zDelta == 0 || zDelta % WHEEL_DELTA != 0) return FALSE;
  pWnd->SendMessage(WM_VSCROLL, zDelta < 0 ? SB_PAGEDOWN : SB_PAGEUP,
                    reinterpret_cast<LPARAM>(bar.GetSafeHwnd()));
  return TRUE;
}
