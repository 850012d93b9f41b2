#include "qoUI/BalloonHelp.h"

#include <cstdlib>

#include "win/ToolTips.h"
#include "win/Wnd.h"

namespace {

TOOLINFO HelpBalloonTool(CWnd* pOwner, const std::string& text) {
  TOOLINFO ti;
  ti.uFlags = TTF_TRACK | TTF_ABSOLUTE;
  ti.hwnd = pOwner->GetSafeHwnd();
  ti.uId = 0xBA11;
  ti.text = text;
  return ti;
}

}  // namespace

CBalloonHelp::CBalloonHelp() = default;

CBalloonHelp::~CBalloonHelp() { DestroyWindow(); }

BOOL CBalloonHelp::Create(const std::string& title, const std::string& content, CPoint ptScreen,
                          UINT nOptions, CWnd* pParent, const std::string&, int) {
  DestroyWindow();
  if (!pParent || !pParent->GetSafeHwnd()) return FALSE;
  m_pOwner = pParent;
  m_strTitle = title;
  m_strContent = content;
  m_ptAnchor = ptScreen;
  m_nOptions = nOptions;
  m_tip = std::make_unique<CToolTipCtrl>();
  if (!m_tip->Create(pParent, TTS_ALWAYSTIP | TTS_NOPREFIX)) {
    m_tip.reset();
    return FALSE;
  }
  m_tip->SetMaxTipWidth(32767);
  if (m_crBack || m_crText) m_tip->SetTipBkColor(m_crBack), m_tip->SetTipTextColor(m_crText);
  TOOLINFO ti = HelpBalloonTool(pParent, GetText());
  m_tip->SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti));
  m_tip->SendMessage(TTM_TRACKPOSITION, 0,
                     MAKELPARAM(static_cast<WORD>(ptScreen.x), static_cast<WORD>(ptScreen.y)));
  m_tip->SendMessage(TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&ti));
  m_bShown = TRUE;
  return TRUE;
}

BOOL CBalloonHelp::OnOwnerMouseMove(CPoint ptScreen) {
  if (!m_bShown || !(m_nOptions & unCLOSE_ON_MOUSE_MOVE)) return FALSE;
  if (std::abs(ptScreen.x - m_ptAnchor.x) <= m_nTolerance &&
      std::abs(ptScreen.y - m_ptAnchor.y) <= m_nTolerance)
    return FALSE;
  DestroyWindow();
  return TRUE;
}

void CBalloonHelp::DestroyWindow() {
  if (m_tip && m_tip->GetSafeHwnd()) {
    if (m_pOwner && m_pOwner->GetSafeHwnd()) {
      TOOLINFO ti = HelpBalloonTool(m_pOwner, std::string());
      m_tip->SendMessage(TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&ti));
    }
    m_tip->DestroyWindow();
  }
  m_tip.reset();
  m_bShown = FALSE;
}
