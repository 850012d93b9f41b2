#include "qo/services/SplashWnd.h"

#include <cstdlib>

#include "QOLog/QOLog.h"
#include "qo/base/AppLog.h"
#include "qo/services/ProgressCtrlEx.h"
#include "qoUI/ResourceBitmap.h"
#include "win/Dc.h"
#include "win/Surface.h"

IMPLEMENT_DYNAMIC(CSplashWnd, CWnd)

std::vector<CRect> SplashShapeRects(int width, int height,
                                    const std::function<COLORREF(int, int)>& pixel,
                                    COLORREF key) {
  std::vector<CRect> rects;
  for (int y = 0; y < height; ++y) {
    int x = 0;
    while (x < width) {
      while (x < width && pixel(x, y) == key) ++x;
      const int start = x;
      while (x < width && pixel(x, y) != key) ++x;
      if (x > start) rects.emplace_back(start, y, x, y + 1);
    }
  }
  return rects;
}

CSplashWnd::CSplashWnd() {
  LOGFONT lf{};
  CFont::FromHandle(reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)))->GetLogFont(&lf);
  lf.lfWeight = FW_MEDIUM;
  lf.lfQuality = ANTIALIASED_QUALITY;
  m_font.CreateFontIndirect(&lf);
}

CSplashWnd::~CSplashWnd() {
  EndProgress();
  if (GetSafeHwnd()) {
    m_bCloseAllowed = TRUE;
    DestroyWindow();
  }
}

BOOL CSplashWnd::LoadBitmapResource(UINT nID, COLORREF crKey) {
  m_nBitmapId = nID;
  m_crKey = crKey;
  if (!QOLoadResourceBitmap(nID, m_bitmap)) {
    QoLog().Write(QOLOG_ERROR, "CSplashWnd: picture %u missing", nID);
    return FALSE;
  }
  return TRUE;
}

void CSplashWnd::InvalidateText(const CRect& rect) {
  if (GetSafeHwnd()) InvalidateRect(&rect);
}

void CSplashWnd::SetText(const std::string& text) {
  m_strText = text;
  InvalidateText(m_rcText);
}

void CSplashWnd::SetTextRect(int left, int top, int right, int bottom) {
  InvalidateText(m_rcText);
  m_rcText.SetRect(left, top, right, bottom);
  InvalidateText(m_rcText);
}

void CSplashWnd::SetTextColor(COLORREF cr) {
  m_crText = cr;
  InvalidateText(m_rcText);
}

BOOL CSplashWnd::CreateSplash() {
  BITMAP bm{};
  if (m_bitmap.GetSafeHandle() && m_bitmap.GetBitmap(&bm)) {
    m_nBitmapWidth = bm.bmWidth;
    m_nBitmapHeight = bm.bmHeight;
  }
  if (m_crKey != kNoColorKey && m_bitmap.GetSurface()) {
    const win::CSurface& surface = *m_bitmap.GetSurface();
    m_shape = SplashShapeRects(m_nBitmapWidth, m_nBitmapHeight,
                               [&](int x, int y) { return surface.GetPixel(x, y); }, m_crKey);
  }
  // A splash that never minimises gets no taskbar button: an invisible popup owns it.
  if (m_nMinimizeAfter == 0 && !m_ownerWnd.GetSafeHwnd())
    m_ownerWnd.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 0, 0), nullptr, 0);
  if (!CreateEx(WS_EX_TOPMOST, nullptr, "", WS_POPUP | WS_VISIBLE,
                CRect(0, 0, m_nBitmapWidth, m_nBitmapHeight),
                m_ownerWnd.GetSafeHwnd() ? &m_ownerWnd : nullptr, 0)) {
    if (m_ownerWnd.GetSafeHwnd()) m_ownerWnd.DestroyWindow();
    return FALSE;
  }
  if (m_crKey != kNoColorKey) {
    // The picture's shape: the union of its rows' runs of other colours.
    CRgn shape;
    shape.CreateRectRgn(0, 0, 0, 0);
    for (const CRect& run : m_shape) {
      CRgn part;
      part.CreateRectRgnIndirect(&run);
      shape.CombineRgn(&shape, &part, RGN_OR);
    }
    SetWindowRgn(shape, TRUE);
  }
  ShowWindow(SW_SHOW);
  UpdateWindow();
  return TRUE;
}

int CSplashWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  CenterWindow();
  if (m_bShowProgress) {
    CRect client;
    GetClientRect(&client);
    m_pProgress = std::make_unique<CProgressCtrlEx>(10, 0);
    const CRect rect(client.left + 36, client.bottom - 20, client.right - 36, client.bottom - 10);
    if (m_pProgress->Create(WS_CHILD | WS_VISIBLE, rect, this, kProgressId)) {
      m_pProgress->ShowWindow(SW_SHOW);
      m_pProgress->SendMessage(CProgressCtrlEx::kSetBlocks, 20, 0);
      m_pProgress->SendMessage(CProgressCtrlEx::kSetStepInterval, 120, 0);
      m_pProgress->SendMessage(CProgressCtrlEx::kSetRange, static_cast<WPARAM>(-100), 100);
      m_pProgress->SendMessage(CProgressCtrlEx::kStartMsg, 0, 0);
    } else {
      m_pProgress.reset();
    }
    SetTimer(kTimeoutTimer, kTimeoutMs, nullptr);
  }
  if (m_nMinimizeAfter > 0) {
    SetWindowText(m_strText.c_str());
    SetTimer(kMinimizeTimer, static_cast<UINT>(m_nMinimizeAfter) * 1000, nullptr);
  }
  return 0;
}

BOOL CSplashWnd::OnEraseBkgnd(CDC*) { return TRUE; }

void CSplashWnd::OnPaint() {
  CPaintDC dc(this);
  if (IsIconic()) return;
  if (m_bitmap.GetSafeHandle()) {
    CDC mem;
    if (mem.CreateCompatibleDC(&dc)) {
      CBitmap* old = mem.SelectObject(&m_bitmap);
      dc.BitBlt(0, 0, m_nBitmapWidth, m_nBitmapHeight, &mem, 0, 0, SRCCOPY);
      mem.SelectObject(old);
    }
  }
  CFont* oldFont = dc.SelectObject(&m_font);
  const COLORREF oldColor = dc.SetTextColor(m_crText);
  dc.SetBkMode(TRANSPARENT);
  CRect text = m_rcText;
  dc.DrawText(m_strText.c_str(), -1, &text, m_nTextFormat);
  dc.SetTextColor(oldColor);
  dc.SelectObject(oldFont);
}

void CSplashWnd::EndProgress() {
  if (!m_pProgress) return;
  m_pProgress->StopAnimation();
  if (m_pProgress->GetSafeHwnd()) m_pProgress->DestroyWindow();
  m_pProgress.reset();
}

void CSplashWnd::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kTimeoutTimer) {
    KillTimer(kTimeoutTimer);
    EndProgress();
    QoLog().Write(QOLOG_ERROR, "CSplashWnd: the closing did not end in %u ms", kTimeoutMs);
    if (m_pfnTimeout) {
      m_pfnTimeout();
      return;
    }
    m_bCloseAllowed = TRUE;
    DestroyWindow();
    std::_Exit(-1);
  }
  if (nIDEvent == kMinimizeTimer) {
    KillTimer(kMinimizeTimer);
    ShowWindow(SW_SHOWMINIMIZED);
    return;
  }
  CWnd::OnTimer(nIDEvent);
}

void CSplashWnd::OnSysCommand(UINT nID, LPARAM lParam) {
  // The user can neither close nor restore the splash.
  if ((nID >= SC_CLOSE && nID <= SC_CLOSE + 15) || (nID >= SC_RESTORE && nID <= SC_RESTORE + 15))
    return;
  CWnd::OnSysCommand(nID, lParam);
}

void CSplashWnd::OnClose() {
  KillTimer(kMinimizeTimer);
  KillTimer(kTimeoutTimer);
  EndProgress();
  if (m_bCloseAllowed) DestroyWindow();
}

void CSplashWnd::OnDestroy() {
  EndProgress();
  CWnd::OnDestroy();
}

void CSplashWnd::PostNcDestroy() {
  CWnd::PostNcDestroy();
  if (m_ownerWnd.GetSafeHwnd()) m_ownerWnd.DestroyWindow();
}
