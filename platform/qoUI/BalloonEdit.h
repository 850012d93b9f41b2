#pragma once
// An edit with a balloon: a title and a text shown in a tip below the edit from when it takes the
// focus until the time runs out, the focus leaves or HideBalloon is called.

#include <memory>
#include <string>

#include "win/Controls.h"

class CBalloonEdit : public CEdit {
 public:
  CBalloonEdit();
  ~CBalloonEdit() override;

  void SetBalloonTip(const std::string& title, const std::string& content, UINT nShowMs);
  void ShowBalloon();
  void HideBalloon();
  BOOL IsBalloonShown() const { return m_bShown; }
  // The tip's text ("title\ncontent"); empty before SetBalloonTip.
  std::string GetBalloonText() const;
  CToolTipCtrl* GetBalloonTip() const { return m_tip.get(); }

 protected:
  void OnSetFocus(CWnd* pOldWnd) override;
  void OnKillFocus(CWnd* pNewWnd) override;
  void OnTimer(UINT_PTR nIDEvent) override;
  void OnDestroy() override;

 private:
  std::unique_ptr<CToolTipCtrl> m_tip;
  std::string m_strTitle, m_strContent;
  UINT m_nShowMs = 0;
  BOOL m_bShown = FALSE;
};
