#pragma once
// The alert popup beside the mini window: a small topmost window with the alert's text and its
// two values, and the rule that places it.

#include <string>

#include "win/Geometry.h"
#include "win/Wnd.h"

class CMiniAlertDlg : public CWnd {
 public:
  static constexpr UINT kTemplateId = 25540;
  static constexpr int kWidth = 220;
  static constexpr int kHeight = 64;

  // Hidden, topmost, owned by pOwner.
  BOOL CreateHidden(CWnd* pOwner);
  void SetAlertText(const std::string& text);
  const std::string& GetAlertText() const { return m_strText; }
  // The second text (the two values); empty clears it.
  void SetDisplayValues(int nValue1, int nValue2);
  void ClearSecondText();
  const std::string& GetSecondText() const { return m_strSecond; }

 protected:
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override { return TRUE; }

 private:
  std::string m_strText;
  std::string m_strSecond;
};

// Where the popup of that size goes for the wanted top-left corner: inside the monitor (moved up
// by its height and 16 pixels when it would leave the bottom, left by its width and 16 when it
// would leave the right edge), then, when it covers the mini window (rcMini, may be empty), beside
// it on the given side (1 left, 2 right, 0 the side nearer to the popup).
CPoint PlaceMiniAlert(CSize size, CPoint wanted, const CRect& rcMonitor, const CRect& rcMini,
                      int nSide);
