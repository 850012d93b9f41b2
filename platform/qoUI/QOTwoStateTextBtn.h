#pragma once
// A flat text button with two looks, normal and selected: face, text and border colours per
// state, the caption centred in the window's font. A click sends BN_CLICKED to the parent; the
// owner sets the selected state (the button does not toggle itself). It takes no focus.

#include <string>

#include "win/Gdi.h"
#include "win/Wnd.h"

class CQOTwoStateTextBtn : public CWnd {
  DECLARE_DYNAMIC(CQOTwoStateTextBtn)

 public:
  // State 0 normal, 1 selected.
  struct Colors {
    COLORREF face[2] = {RGB(240, 240, 240), RGB(200, 200, 200)};
    COLORREF text[2] = {RGB(0, 0, 0), RGB(0, 0, 0)};
    COLORREF border[2] = {RGB(128, 128, 128), RGB(128, 128, 128)};
  };

  CQOTwoStateTextBtn() = default;

  BOOL Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  void SetSelected(BOOL bSelected) { m_bSelected = bSelected; }
  BOOL IsSelected() const { return m_bSelected; }
  void SetFaceColors(COLORREF normal, COLORREF selected);
  void SetTextColors(COLORREF normal, COLORREF selected);
  void SetBorderColors(COLORREF normal, COLORREF selected);
  const Colors& GetColors() const { return m_colors; }
  // The font the caption is drawn in (not owned; null: the default GUI font).
  void SetTextFont(CFont* pFont, BOOL bRedraw);
  CFont* GetTextFont() const { return m_pFont; }

  // Draws the button into a printer DC at its place.
  void Printing(CDC* pDC);

 protected:
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;

 private:
  void Draw(CDC* pDC, const CRect& rc);

  Colors m_colors;
  CFont* m_pFont = nullptr;  // not owned
  BOOL m_bSelected = FALSE;
  BOOL m_bPressed = FALSE;
};
