#pragma once
// COwnerDrawCaptionDlg: a resizable dialog that draws its own caption with room for buttons of
// the derived dialog. The desktop draws the title bar of our top-level windows, so the caption
// this dialog owns is a band across the top of its client area: it paints the band (active or
// inactive caption colour, the icon's place, the caption text) through its drawing steps,
// answers WM_NCHITTEST with HTCAPTION over it, and hands mouse moves and left presses on it to
// WM_NCMOUSEMOVE and WM_NCLBUTTONDOWN, so that a derived dialog handles its caption as a
// non-client area. A right click on the band opens the caption menu, the system menu of the
// dialog (its commands come as WM_SYSCOMMAND). The band is repainted on WM_NCPAINT (unless its
// update region misses the band), WM_NCACTIVATE and WM_SETTEXT.

#include <string>

#include "toolkit/ResizeDialog.h"
#include "win/Gdi.h"
#include "win/Menu.h"
#include "win/ToolTips.h"

class COwnerDrawCaptionDlg : public CXTResizeDialog {
  DECLARE_DYNAMIC(COwnerDrawCaptionDlg)

 public:
  COwnerDrawCaptionDlg();
  COwnerDrawCaptionDlg(UINT nIDTemplate, CWnd* pParent, UINT nFlags = 0);
  ~COwnerDrawCaptionDlg() override;

  // The caption row of the band in window coordinates, below the band's frame strip (the
  // derived dialog's buttons stand inside it); empty without a window.
  CRect GetCaptionRect() const;
  // The band's height (frame strip and caption row), and the client area below it.
  static int GetCaptionHeight();
  CRect GetContentRect() const;
  // The caption menu (the dialog's system menu); derived dialogs append their items.
  CMenu* GetCaptionMenu() { return &m_captionMenu; }
  // The caption's tooltip control; null before OnInitDialog made it.
  CToolTipCtrl* GetCaptionTip() { return m_ToolTip.GetSafeHwnd() ? &m_ToolTip : nullptr; }
  BOOL IsCaptionActive() const { return m_CaptionActive; }
  // Where the icon was last drawn, in window coordinates.
  const RECT& GetIconRect() const { return m_IconRect; }

  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // ---- The caption's drawing, in this order; derived dialogs extend the steps ----
  // Paints the band now, in the state it was last painted with.
  virtual void RedrawCaption();
  // Nothing while minimised; else the band drawn into a memory DC and copied to the window,
  // then the tips brought up to date.
  virtual void PaintCaption(BOOL bActive);
  // Background, icon and text into the DC, whose origin is the band's top left.
  virtual void DrawCaption(BOOL bActive, CDC* pDC);
  virtual void DrawCaptionBackground(BOOL bActive, CDC* pDC);
  // The icon's 16 x 16 place at x 3, centred in the caption row (kept in m_IconRect). The
  // platform has no icon images: the place stays in the caption colour.
  virtual void DrawCaptionIcon(BOOL bActive, CDC* pDC);
  virtual void DrawCaptionText(BOOL bActive, CDC* pDC);
  // The bitmap at the rectangle with the colour transparent; the bitmap's GDI object is deleted
  // afterwards.
  virtual void DrawTransparentBitmap(CDC* pDC, CBitmap* pBitmap, const CRect& rect,
                                     COLORREF clrTransparent);
  // The base removes every tool of the caption's tooltip; derived dialogs add theirs after it.
  virtual void UpdateCaptionTips();

 protected:
  void DoDataExchange(CDataExchange* pDX) override {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  void OnSize(UINT nType, int cx, int cy) override;

  // A point of the client area in window coordinates, and back.
  CPoint ClientToWindowPoint(CPoint point) const;
  // The client rectangle of the band.
  CRect CaptionClientRect() const;

 private:
  // A mouse message over the band goes on as its non-client form; TRUE when it did.
  BOOL RouteCaptionMouse(UINT message, LPARAM lParam);
  // Whether a WM_NCPAINT update region (1: the whole window) meets the caption.
  BOOL UpdateTouchesCaption(WPARAM updateRegion) const;
  // The activation state a WM_NCACTIVATE flag means for the window.
  BOOL ActivationOf(BOOL bFlag) const;

  UINT m_nFlags = 0;
  BOOL m_CaptionActive = FALSE;
  CToolTipCtrl m_ToolTip;
  RECT m_IconRect{0, 0, 0, 0};
  CMenu m_captionMenu;
};
