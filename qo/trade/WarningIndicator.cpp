#include "qo/trade/WarningIndicator.h"

#include <cstdio>

#include "qo/base/FrameMgrHost.h"
#include "qo/base/AppWnd.h"
#include "qo/services/SysParam.h"
#include "toolkit/Control.h"
#include "win/Dc.h"
#include "win/Gdi.h"

namespace {

// The mark: a full-width exclamation mark in a bold face of height 24.
constexpr const char* kWarningMark = "\xEF\xBC\x81";
constexpr const char* kWarningFace = "\xE5\xBE\xAE\xE8\xBB\x9F\xE6\xAD\xA3\xE9\xBB\x91\xE9\xAB\x94";
constexpr int kWarningFontHeight = 24;
constexpr int kWarningFontWeight = 700;
// The communication log of the connection lines, where the warnings are recorded.
constexpr int kWarningCommLog = 0;

}  // namespace

WarningIndicatorLook GetWarningIndicatorLook(int nState) {
  switch (nState) {
    case WARNING_FLASH_A:
      return {RGB(22, 161, 155), RGB(255, 255, 255), true};
    case WARNING_FLASH_B:
    case WARNING_LIT:
      return {RGB(212, 20, 20), RGB(255, 255, 255), true};
    case WARNING_HOVERED:
      return {RGB(255, 202, 19), RGB(164, 113, 13), true};
    default:
      return {RGB(215, 215, 229), RGB(215, 215, 229), false};
  }
}

void CWarningIndicator::SetBarControl(CXTPControl* pControl) {
  if (pControl) m_pBarControl = pControl;
}

void CWarningIndicator::ShowIndicator(BOOL bShow) {
  if (m_hWnd) ShowWindow(bShow ? SW_SHOW : SW_HIDE);
  if (m_pBarControl) m_pBarControl->SetVisible(bShow);
}

void CWarningIndicator::Update(int nKind, BOOL bOn) {
  if (bOn) {
    // Without the compact form the warnings show elsewhere.
    const CSysParam* params = GetSysParam();
    if (!params || params->GetMiniWarningMsg() == 0) return;
    m_kinds.insert(nKind);
    if (m_hWnd) SetTimer(kFlashTimer, kFlashMs, nullptr);
    m_nFlashCount = kFlashTicks;
    m_nState = WARNING_LIT;
    ShowIndicator(TRUE);
  } else {
    m_kinds.erase(nKind);
    if (m_kinds.empty()) {
      if (m_hWnd) KillTimer(kFlashTimer);
      m_nState = WARNING_IDLE;
      ShowIndicator(FALSE);
      m_nFlashCount = 0;
    }
  }
  if (m_hWnd) Invalidate();
}

void CWarningIndicator::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kFlashTimer) return;
  if (m_nState == WARNING_LIT) {
    m_nState = WARNING_FLASH_A;  // the first tick does not count
  } else {
    --m_nFlashCount;
    m_nState = m_nState == WARNING_FLASH_A ? WARNING_FLASH_B : WARNING_FLASH_A;
  }
  if (m_nFlashCount <= 0) {
    KillTimer(kFlashTimer);
    m_nState = WARNING_LIT;
  }
  Invalidate();
}

void CWarningIndicator::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  if (rc.IsRectEmpty()) return;
  const WarningIndicatorLook look = GetWarningIndicatorLook(m_nState);
  dc.FillSolidRect(&rc, look.clrBack);
  if (!look.bMark) return;
  LOGFONT lf{};
  lf.lfHeight = kWarningFontHeight;
  lf.lfWeight = kWarningFontWeight;
  std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", kWarningFace);
  CFont font;
  font.CreateFontIndirect(&lf);
  CFont* old = dc.SelectObject(&font);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(look.clrText);
  dc.DrawText(kWarningMark, &rc,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  dc.SelectObject(old);
}

void CWarningIndicator::OnLButtonDown(UINT nFlags, CPoint point) {
  if (m_nState == WARNING_IDLE) return;
  CStatic::OnLButtonDown(nFlags, point);
  if (CFrameMgrHost* frameMgr = GetFrameMgrHost()) frameMgr->ShowCommLog(kWarningCommLog);
}

void CWarningIndicator::OnMouseMove(UINT nFlags, CPoint point) {
  CStatic::OnMouseMove(nFlags, point);
  TRACKMOUSEEVENT track{};
  track.cbSize = sizeof track;
  track.dwFlags = TME_HOVER | TME_LEAVE;
  track.hwndTrack = m_hWnd;
  track.dwHoverTime = kHoverMs;
  TrackMouseEvent(&track);
}

void CWarningIndicator::OnMouseHover(UINT, CPoint) {
  if (m_nState == WARNING_LIT) m_nState = WARNING_HOVERED;
  Invalidate();
}

void CWarningIndicator::OnMouseLeave() {
  if (m_nState == WARNING_HOVERED) m_nState = WARNING_LIT;
  Invalidate();
}
