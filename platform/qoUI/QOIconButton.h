#pragma once
// A push button that shows one image of a bitmap strip (cells of cx x cy side by side, the mask
// colour see-through) and its caption, drawn by the window itself. It reports a click to its
// parent as WM_COMMAND with BN_CLICKED, answers BM_GETCHECK / BM_SETCHECK / BM_CLICK, and by
// default does not take the focus when clicked (SetNoFocus).
//
// Styles (SetStyle): 0 a raised face; 1 flat, the frame shows while the mouse is over it,
// pressed or checked; 2 flat without a face: only the image (and caption) until the mouse comes
// over it. A checked button is drawn pressed.
//
// Icons (SetIcon2, SetActiveIcon) are kept but not drawn: the platform has no icon images.

#include <string>

#include "win/Controls.h"
#include "win/Gdi.h"
#include "win/Wnd.h"

class CDC;

class CQOIconButton : public CWnd {
  DECLARE_DYNAMIC(CQOIconButton)

 public:
  CQOIconButton();
  ~CQOIconButton() override;

  BOOL Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  // Image nImage of bitmap nBitmapID of the resource library. FALSE (and no image) when the
  // library has no such bitmap.
  BOOL SetBitmap(UINT nBitmapID, int cx, int cy, int nImage, COLORREF clrMask);
  // The same from a strip made in code (copied).
  BOOL SetBitmap(CBitmap* pStrip, int cx, int cy, int nImage, COLORREF clrMask);
  BOOL HasImage() const { return m_bmpStrip.GetSafeHandle() != nullptr; }
  int GetImageIndex() const { return m_nImage; }
  CSize GetImageSize() const { return CSize(m_cxImage, m_cyImage); }

  void SetIcon2(CSize size, HICON hIcon);
  void SetActiveIcon(CSize sizeActive, HICON hActive, CSize sizeNormal, HICON hNormal);
  void SetUseActiveIcon(BOOL bUse) { m_bUseActiveIcon = bUse; }
  BOOL GetUseActiveIcon() const { return m_bUseActiveIcon; }

  void SetStyle(int nStyle);
  int GetStyle() const { return m_nStyle; }
  void SetCheck(int nCheck);
  int GetCheck() const { return m_nCheck; }
  void SetNoFocus(BOOL bNoFocus = TRUE) { m_bNoFocus = bNoFocus; }
  BOOL GetNoFocus() const { return m_bNoFocus; }
  BOOL IsHot() const { return m_bHot; }
  BOOL IsPressed() const { return m_bPressed; }

  // Draws the button into pDC at (0, 0) with the window's client size (printing).
  void Printing(CDC* pDC);
  // The same with image nImage of another bitmap of the resource library, cell cx x cy.
  void Printing(CDC* pDC, UINT nBitmapID, int cx, int cy, int nImage);

  // ---- Handlers ----
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnMouseLeave() override;
  void OnSetFocus(CWnd* pOldWnd) override;
  void OnKillFocus(CWnd* pNewWnd) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnEnable(BOOL bEnable) override;
  void OnCaptureChanged(CWnd* pWnd) override;
  UINT OnGetDlgCode() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  virtual void DrawButton(CDC* pDC, const CRect& rc);
  // Draws cell nImage of pStrip at (x, y), the mask colour left out; greyed when disabled.
  static void DrawCell(CDC* pDC, CBitmap* pStrip, int cx, int cy, int nImage, COLORREF clrMask,
                       int x, int y, BOOL bDisabled);
  void Click();

  CBitmap m_bmpStrip;
  int m_cxImage = 0;
  int m_cyImage = 0;
  int m_nImage = 0;
  COLORREF m_clrMask = RGB(192, 192, 192);
  HICON m_hIcon = nullptr;
  HICON m_hActiveIcon = nullptr;
  CSize m_sizeIcon;
  BOOL m_bUseActiveIcon = FALSE;
  int m_nStyle = 0;
  int m_nCheck = 0;  // BST_UNCHECKED
  BOOL m_bNoFocus = TRUE;
  BOOL m_bHot = FALSE;
  BOOL m_bPressed = FALSE;
  BOOL m_bSpaceDown = FALSE;
  BOOL m_bTracking = FALSE;
};

// A button with two looks, up and pressed, by its check state: the owner sets the state after
// a click (the button does not toggle itself).
class CQOTwoStateBtn : public CQOIconButton {
  DECLARE_DYNAMIC(CQOTwoStateBtn)

 public:
  // Image nImage of bitmap nBitmapID in cells of cx x cy; light grey is see-through.
  BOOL InitBitmap(UINT nBitmapID, int cx, int cy, int nImage);
  BOOL InitBitmap(UINT nBitmapID, CSize size, int nImage) {
    return InitBitmap(nBitmapID, size.cx, size.cy, nImage);
  }
};
