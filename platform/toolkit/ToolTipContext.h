#pragma once
// Settings of the tooltips of the command bars: style, title and description, margins,
// maximum width and font. The bars read them when they show a control's tip; the style, the
// image and the font are kept only (the tip shows plain text in its own font).

#include <string>

#include "win/Gdi.h"
#include "win/Geometry.h"

class CXTPControl;
class CToolTipCtrl;

enum XTPToolTipStyle {
  xtpToolTipStandard = 0,
  xtpToolTipBalloon = 1,
  xtpToolTipOffice = 2,
  xtpToolTipRTF = 3,
  xtpToolTipLuna = 4,
  xtpToolTipOffice2007 = 5,
  xtpToolTipResource = 6,
};

enum XTPToolTipIcon { xtpToolTipIconNone = 0, xtpToolTipIconInfo = 1 };

class CXTPToolTipContext {
 public:
  CXTPToolTipContext();
  virtual ~CXTPToolTipContext() = default;

  void SetStyle(XTPToolTipStyle style) { m_style = style; }
  XTPToolTipStyle GetStyle() const { return m_style; }
  // The control's tooltip as title and its description below it.
  void ShowTitleAndDescription(BOOL bShow = TRUE, XTPToolTipIcon icon = xtpToolTipIconNone);
  BOOL IsShowTitleAndDescription() const { return m_bShowTitleAndDescription; }
  XTPToolTipIcon GetTitleIcon() const { return m_titleIcon; }
  void ShowImage(BOOL bShow) { m_bShowImage = bShow; }
  BOOL IsShowImage() const { return m_bShowImage; }
  void SetMargin(const CRect& rcMargin) { m_rcMargin = rcMargin; }
  CRect GetMargin() const { return m_rcMargin; }
  void SetMaxTipWidth(int nWidth) { m_nMaxTipWidth = nWidth; }
  int GetMaxTipWidth() const { return m_nMaxTipWidth; }
  // The font's description is kept (the font object need not outlive the call).
  void SetFont(CFont* pFont);
  void SetFontIndirect(const LOGFONT& lf);
  const LOGFONT& GetFont() const { return m_lfFont; }
  BOOL IsFontSet() const { return m_bFontSet; }
  void ShowToolTips(BOOL bShow) { m_bShowToolTips = bShow; }
  BOOL IsShowToolTips() const { return m_bShowToolTips; }

  // The title and the text a control's tip shows with these settings.
  void GetTipText(const CXTPControl* pControl, std::string& strTitle, std::string& strText) const;
  // Hides the tip of a command bar's control that shows or waits to show (CommandBarTips.cpp).
  void CancelToolTips();
  // Gives the thread's tip window these settings' width and margins (CommandBarTips.cpp).
  void ApplyTo(CToolTipCtrl* pTip, BOOL bMultiLine) const;

 private:
  XTPToolTipStyle m_style = xtpToolTipStandard;
  BOOL m_bShowTitleAndDescription = FALSE;
  XTPToolTipIcon m_titleIcon = xtpToolTipIconNone;
  BOOL m_bShowImage = TRUE;
  CRect m_rcMargin;
  int m_nMaxTipWidth = 0;
  LOGFONT m_lfFont{};
  BOOL m_bFontSet = FALSE;
  BOOL m_bShowToolTips = TRUE;
};
