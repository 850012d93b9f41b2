#pragma once
// The colour palette popup: a grid of colour cells (8 to a row) under a "default" bar, opened
// below a rectangle of the caller. A click on a cell or the bar, or Enter on the highlighted
// cell, chooses; Escape or the popup losing the focus cancels. The parent then gets message
// 10028 (wParam the colour, lParam the caller's value) or 10029 (cancelled), and the popup
// closes itself (and deletes itself when made to).

#include <vector>

#include "win/Wnd.h"

class CDC;

constexpr UINT WM_QO_COLOR_SELENDOK = 10028;
constexpr UINT WM_QO_COLOR_SELENDCANCEL = 10029;

// Popup style: the cells show the caller's colours (without it, or without colours, the
// standard palette of 40 colours).
constexpr DWORD QO_CPS_CUSTOMCOLORS = 64;

class CMyXTColorPopup : public CWnd {
  DECLARE_DYNAMIC(CMyXTColorPopup)

 public:
  // Hit-test answers besides cell indices.
  static constexpr int kHitNone = -1;
  static constexpr int kHitDefault = -2;
  static constexpr int kColumns = 8;
  static constexpr int kCell = 18;
  static constexpr int kDefaultBar = 22;
  static constexpr int kMargin = 2;

  explicit CMyXTColorPopup(BOOL bAutoDelete = TRUE, LPARAM lCallerParam = 0);
  ~CMyXTColorPopup() override;

  // Opens at the bottom-left corner of rect (screen coordinates), owned by pParentWnd, which
  // gets the answer. clrColor is the current colour (highlighted when it is a cell's),
  // clrDefault what the default bar chooses; nCount colours of pColors fill the cells.
  BOOL Create(const RECT& rect, CWnd* pParentWnd, DWORD dwPopup, COLORREF clrColor,
              COLORREF clrDefault, int nCount = 0, const COLORREF* pColors = nullptr);

  // The current colour, and after a choice the chosen one.
  COLORREF GetColor() const { return m_clrResult; }
  COLORREF GetDefaultColor() const { return m_clrDefault; }
  int GetColorCount() const { return static_cast<int>(m_colors.size()); }
  COLORREF GetPaletteColor(int i) const;
  int GetCurSel() const { return m_nCurSel; }
  void SetCurSel(int nCell);
  CRect GetCellRect(int i) const;
  CRect GetDefaultRect() const;
  int HitTest(CPoint pt) const;
  // The popup's size for its colours.
  CSize CalcSize() const;

  // Chooses a cell (or kHitDefault) as a click does, or cancels with kHitNone.
  void EndSelection(int nHit);

  // ---- Handlers ----
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnKillFocus(CWnd* pNewWnd) override;
  UINT OnGetDlgCode() override;
  void PostNcDestroy() override;

 private:
  BOOL m_bAutoDelete;
  LPARAM m_lCallerParam;
  HWND m_hNotify = nullptr;
  std::vector<COLORREF> m_colors;
  COLORREF m_clrResult = 0;
  COLORREF m_clrDefault = 0;
  int m_nCurSel = -1;
  bool m_bEnding = false;
};
