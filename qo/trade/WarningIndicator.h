#pragma once
// The data warning indicator of a main frame's toolbar: a small square that flags the quote
// engine's warnings when the user chose the compact form (system parameter "MiniWarningMsg").
// A warning makes it show a bold exclamation mark, flash for a few seconds and stay lit until
// every reported kind is cleared again; hovering lightens it, a click opens the communication
// log that records the warnings.
//
// UI thread only. The main frame owns it; its toolbar control only points at it.

#include <set>

#include "win/Controls.h"

class CXTPControl;

// States of the indicator.
enum WarningIndicatorState : int {
  WARNING_IDLE = 0,
  WARNING_FLASH_A = 1,
  WARNING_FLASH_B = 2,
  WARNING_HOVERED = 3,
  WARNING_LIT = 4,
};

// The look of a state: background, text colour and whether the mark shows.
struct WarningIndicatorLook {
  COLORREF clrBack;
  COLORREF clrText;
  bool bMark;
};
WarningIndicatorLook GetWarningIndicatorLook(int nState);

class CWarningIndicator : public CStatic {
 public:
  static constexpr UINT kId = 6300;
  static constexpr UINT_PTR kFlashTimer = 1000;
  static constexpr UINT kFlashMs = 500;
  static constexpr int kFlashTicks = 10;
  static constexpr UINT kHoverMs = 10;

  // The toolbar control that hosts the indicator (shown and hidden with it); null is ignored.
  void SetBarControl(CXTPControl* pControl);
  // A warning of the kind starts (bOn) or ends.
  void Update(int nKind, BOOL bOn);

  int GetState() const { return m_nState; }
  int GetFlashCount() const { return m_nFlashCount; }
  const std::set<int>& GetActiveKinds() const { return m_kinds; }

 protected:
  void OnPaint() override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnMouseHover(UINT nFlags, CPoint point) override;
  void OnMouseLeave() override;
  void OnTimer(UINT_PTR nIDEvent) override;

 private:
  void ShowIndicator(BOOL bShow);

  CXTPControl* m_pBarControl = nullptr;  // not owned
  int m_nState = WARNING_IDLE;
  std::set<int> m_kinds;
  int m_nFlashCount = 0;
};
