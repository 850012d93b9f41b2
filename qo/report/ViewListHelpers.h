#pragma once
// Helpers the title views and several dialogs share: the list header theme with one caption,
// column fitting of list controls to their texts, the font a window uses, and a scope guard
// that flips a window's enabled state for the duration of a block (the query handlers disable
// their query button while a synchronous query runs).

#include "qoTrade/QuoteHeaderTheme.h"
#include "win/Wnd.h"

class CFont;
class CListCtrl;

// A header strip with one caption: the header window's own text over its first item, on a
// gradient of the trading colours 21 to 31 with a frame line along the top and a line in
// trading colour 34 along the bottom.
class CCaptionHeaderTheme : public CQuoteHeaderTheme {
 public:
  explicit CCaptionHeaderTheme(int nStyle = 0) : CQuoteHeaderTheme(nStyle) {}

  void OnDrawBackground(LPDRAWITEMSTRUCT lpDIS) override;
  void OnDrawItemBackground(LPDRAWITEMSTRUCT lpDIS) override {}
  void OnDrawItemText(LPDRAWITEMSTRUCT lpDIS, CXTHeaderCtrl* pHeader) override;
  // The caption header shows no sort arrow.
  void OnDrawItemSortArrow(LPDRAWITEMSTRUCT, BOOL) override {}
};

// Widens each column with a header text to the larger of that text and its widest non-empty
// item text, plus 12 pixels, in the toolkit paint manager's regular font. Columns without a
// header text keep their width.
void FitListColumnsToText(CListCtrl* pList);

// The font the window reports (WM_GETFONT); null when none.
CFont* GetWndFont(CWnd* pWnd);

class CEnableToggleGuard {
 public:
  explicit CEnableToggleGuard(CWnd* pWnd);
  ~CEnableToggleGuard();
  CEnableToggleGuard(const CEnableToggleGuard&) = delete;
  CEnableToggleGuard& operator=(const CEnableToggleGuard&) = delete;

 private:
  HWND m_hWnd = nullptr;
  BOOL m_bWasEnabled = FALSE;
};
