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

void CBalloonEdit::ShowBalloon() {
  if (!GetSafeHwnd() || GetBalloonText().empty()) return;
  if (!m_tip) {
    m_tip = std::make_unique<CToolTipCtrl>();
    if (!m_tip->Create(this)) {
      m_tip.reset();
      return;
    }
    m_tip->AddTool(this, GetBalloonText().c_str());
  } else {
    m_tip->UpdateTipText(GetBalloonText().c_str(), this);
  }
  m_tip->Activate(TRUE);
  m_bShown = TRUE;
  if (m_nShowMs) SetTimer(kBalloonTimer, m_nShowMs, nullptr);
}

void CBalloonEdit::HideBalloon() {
  if (GetSafeHwnd()) KillTimer(kBalloonTimer);
  if (m_tip) m_tip->Activate(FALSE);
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
