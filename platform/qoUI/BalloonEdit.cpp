#include "qoUI/BalloonEdit.h"

namespace {
constexpr UINT_PTR kBalloonTimer = 0xB411;
}

CBalloonEdit::CBalloonEdit() = default;
CBalloonEdit::~CBalloonEdit() = default;

void CBalloonEdit::SetBalloonTip(const std::string& title, const std::string& content,
                                 UINT nShowMs) {
  m_strTitle = title;
  m_strContent = content;
  m_nShowMs = nShowMs;
}

std::string CBalloonEdit::GetBalloonText() const {
  if (m_strTitle.empty() && m_strContent.empty()) return std::string();
  return m_strTitle + "\n" + m_strContent;
}

namespace {
// The balloon's one tool: the edit, shown where it is told (below the edit) while it is shown.
TOOLINFO BalloonTool(CWnd* pEdit, const std::string& text) {
  TOOLINFO ti;
  ti.uFlags = TTF_TRACK | TTF_ABSOLUTE;
  ti.hwnd = pEdit->GetSafeHwnd();
  ti.uId = 1;
  ti.text = text;
  return ti;
}
}  // namespace

void CBalloonEdit::ShowBalloon() {
  if (!GetSafeHwnd() || GetBalloonText().empty()) return;
  TOOLINFO ti = BalloonTool(this, GetBalloonText());
  if (!m_tip) {
    m_tip = std::make_unique<CToolTipCtrl>();
    if (!m_tip->Create(this, TTS_ALWAYSTIP | TTS_NOPREFIX)) {
      m_tip.reset();
      return;
    }
    // The title and the text on lines of their own.
    m_tip->SetMaxTipWidth(32767);
  }
  m_tip->SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti));
  CRect rc;
  GetWindowRect(&rc);
  m_tip->SendMessage(TTM_TRACKPOSITION, 0,
                     MAKELPARAM(static_cast<WORD>(rc.left), static_cast<WORD>(rc.bottom)));
  m_tip->SendMessage(TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&ti));
  m_bShown = TRUE;
  if (m_nShowMs) SetTimer(kBalloonTimer, m_nShowMs, nullptr);
}

void CBalloonEdit::HideBalloon() {
  if (GetSafeHwnd()) KillTimer(kBalloonTimer);
  if (m_tip && m_tip->GetSafeHwnd() && GetSafeHwnd()) {
    TOOLINFO ti = BalloonTool(this, std::string());
    m_tip->SendMessage(TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&ti));
  }
  m_bShown = FALSE;
}

void CBalloonEdit::OnSetFocus(CWnd* pOldWnd) {
  CEdit::OnSetFocus(pOldWnd);
  ShowBalloon();
}

void CBalloonEdit::OnKillFocus(CWnd* pNewWnd) {
  HideBalloon();
  CEdit::OnKillFocus(pNewWnd);
}

void CBalloonEdit::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kBalloonTimer) {
    HideBalloon();
    return;
  }
  CEdit::OnTimer(nIDEvent);
}

void CBalloonEdit::OnDestroy() {
  HideBalloon();
  if (m_tip && m_tip->GetSafeHwnd()) m_tip->DestroyWindow();
  m_tip.reset();
  CEdit::OnDestroy();
}
