#pragma once
// COwnerDrawCaptionDlg: a resizable dialog that draws its own caption with room for buttons of
// the derived dialog. The desktop draws the title bar of our top-level windows, so the caption
// this dialog owns is a band across the top of its client area: it paints the band (active or
// inactive caption colour, the icon's place, the caption text) through its caption-parts hook,
// answers WM_NCHITTEST with HTCAPTION over it, and hands mouse moves and left presses on it to
// WM_NCMOUSEMOVE and WM_NCLBUTTONDOWN, so that a derived dialog handles its caption as a
// non-client area. A right click on the band opens the caption menu, the system menu of the
// dialog (its commands come as WM_SYSCOMMAND). The band is repainted on WM_NCPAINT,
// WM_NCACTIVATE and WM_SETTEXT.

#include <memory>
#include <string>

#include "toolkit/ResizeDialog.h"
#include "win/Menu.h"
#include "win/ToolTips.h"

class COwnerDrawCaptionDlg : public CXTResizeDialog {
  DECLARE_DYNAMIC(COwnerDrawCaptionDlg)

 public:
  COwnerDrawCaptionDlg(UINT nIDTemplate, CWnd* pParent, UINT nFlags = 0);
  ~COwnerDrawCaptionDlg() override;

  // The caption row of the band in window coordinates, below the band's frame strip (the
  // derived dialog's buttons stand inside it).
  CRect GetCaptionRect() const;
  // The band's height (frame strip and caption row), and the client area below it.
  static int GetCaptionHeight();
  CRect GetContentRect() const;
  // The caption menu (the dialog's system menu); derived dialogs append their items.
  CMenu* GetCaptionMenu() { return &m_captionMenu; }
  CToolTipCtrl* GetCaptionTip() { return m_pTip.get(); }
  BOOL IsCaptionActive() const { return m_bActive; }
  // Paints the band now.
  void RedrawCaption();

  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  // Draws the caption into the DC (the band's pixels, in window coordinates): background, the
  // icon's place, the text. Derived dialogs draw after calling the base.
  virtual void DrawCaptionParts(CDC* pDC, const CRect& caption);
  // Called after the caption was drawn: the base removes its own tools, derived dialogs add
  // theirs after calling it.
  virtual void UpdateCaptionTips();

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  void OnSize(UINT nType, int cx, int cy) override;

  // A point of the client area in window coordinates, and back.
  CPoint ClientToWindowPoint(CPoint point) const;

 private:
  // The client rectangle of the band.
  CRect CaptionClientRect() const;
  void PaintCaption(CDC* pDC);
  // A mouse message over the band goes on as its non-client form; TRUE when it did.
  BOOL RouteCaptionMouse(UINT message, LPARAM lParam);

  UINT m_nFlags;
  BOOL m_bActive = TRUE;
  CMenu m_captionMenu;
  std::unique_ptr<CToolTipCtrl> m_pTip;
};
