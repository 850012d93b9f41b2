#pragma once
// The alert inspect bar of a main frame: a floating list of the alerts under the mouse. Its list
// box and scroll bar come with the alert windows; until then it is the hidden bar.

#include "qo/chart/InspectBar.h"

class CAlertInspectFrame : public CMiniDockFrameWnd {
  DECLARE_DYNCREATE(CAlertInspectFrame)

 public:
  CAlertInspectFrame() = default;
};

class CAlertInspectBar : public CInspectBar {
  DECLARE_DYNAMIC(CAlertInspectBar)

 public:
  static constexpr UINT kBarId = 59440;
  static constexpr UINT kCaptionId = 44304;

  CAlertInspectBar() = default;
  BOOL Create(CFrameWnd* pOwner);
  // The alert the mouse rests on; cleared when the bar is hidden.
  void ClearHover() { m_nHoverItem = -1; }
  int GetHoverItem() const { return m_nHoverItem; }

 private:
  int m_nHoverItem = -1;
};
