#pragma once
// The HTML host window of a tick pane, shared by the pane's HTML information children. Those
// children are not part of this build yet, so the host shows nothing; the pane creates it,
// hides it around symbol changes and takes its focus away when the pane is deactivated.

#include "win/Wnd.h"

class CTickHtmlSink : public CWnd {
  DECLARE_DYNAMIC(CTickHtmlSink)

 public:
  static constexpr UINT kControlId = 7544;

  CTickHtmlSink() = default;

  // The hosted page no longer takes the keyboard focus.
  void SetNoFocus() { m_bNoFocus = TRUE; }
  BOOL IsNoFocus() const { return m_bNoFocus; }

 private:
  BOOL m_bNoFocus = FALSE;
};
