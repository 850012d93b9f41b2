#pragma once
// CMiniQuoteDlg: the floating quote window of mini mode beside the mini-mode window. It draws its
// own border and caption (market tag, symbol name and code, symbol-alert icon, close button)
// and holds the chart strip CMiniVexaChartWnd, whose quote table's double-clicked prices it
// hands on to the main frame's full mini trade window. While the mouse is away from it and the
// mini-mode window it fades step by step. The frame manager makes the one instance and keeps it.
//
// The desktop draws no frame for it: the window has no desktop caption, and its border and
// caption strip are the top of its own area (window and client coordinates are the same).

#include <memory>
#include <string>

#include "qo/quicktrade/MiniQuoteDlgRules.h"
#include "win/Dialog.h"
#include "win/ToolTips.h"

class CColorScheme;
class CDC;
class CMiniVexaChartWnd;
class IMiniVexaWnd;
struct SymbolAlertInfo;

class CMiniQuoteDlg : public CDialog {
 public:
  static constexpr UINT kTemplateId = 25540;
  static constexpr UINT kChartId = 1009;
  static constexpr UINT_PTR kFadeTimer = 12;
  static constexpr UINT kFadePeriod = 50;
  static constexpr UINT kCloseBitmap = 25530;
  static constexpr UINT kCloseHotBitmap = 25531;
  static constexpr UINT kAmpersandText = 62996;
  static constexpr UINT kCloseTipText = 63106;
  static constexpr COLORREF kBorderColor = 0xB2B2B2;
  static constexpr COLORREF kMaskColor = 0xC0C0C0;

  CMiniQuoteDlg();
  ~CMiniQuoteDlg() override;

  // ---- The frame manager's calls ----
  // Shows the symbol in the chart strip and the caption; 1.
  int SetSymbol(const std::string& symbolId);
  void SetChartOption(int nValue);
  void SetFadeSteps(int nLimit);
  void EnableFade(BOOL bOn);
  // The window's alpha; unless quiet, the mini-mode window is told the alpha and the step.
  void SetAlpha(int nAlpha, BOOL bQuiet);
  virtual void RedrawFrame();
  // Set directly by the frame manager before SetFadeSteps.
  int m_nFadeStep = 0;
  // Set when the user drags the window; the frame manager reads and clears it.
  int m_bMoved = 0;

  // ---- State ----
  CMiniVexaChartWnd* GetChartWnd() const { return m_pChartWnd.get(); }
  const std::string& GetCaptionText() const { return m_strCaption; }
  const std::string& GetRequestedSymbol() const { return m_strSymbol; }
  int GetAlpha() const { return m_nAlpha; }
  int GetFadeLimit() const { return m_nFadeLimit; }
  BOOL IsFadeEnabled() const { return m_bFadeEnabled; }
  // The close button in screen coordinates and the caption text in window coordinates, as the
  // last frame paint left them.
  const CRect& GetCloseRect() const { return m_rcClose; }
  const CRect& GetCaptionTextRect() const { return m_rcCaptionText; }
  // The registered alert icon's symbol and rectangle (client coordinates).
  const std::string& GetAlertSymbol() const;
  const CRect& GetAlertRect() const;
  CToolTipCtrl* GetToolTip() const { return m_pToolTip.get(); }

  BOOL OnInitDialog() override;
  void OnOK() override {}
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnTimer(UINT_PTR nIDEvent) override;
  void OnShowWindow(BOOL bShow, UINT nStatus) override;
  void OnClose() override;
  void OnDestroy() override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;

  // The mini-mode window when the parent is the frame manager and it has one.
  IMiniVexaWnd* GetMiniModeWnd() const;
  // Paints the border and caption into a DC of the window.
  void DrawFrame(CDC* pDC, BOOL bAlert);

 private:
  void DrawCloseButton(CDC* pDC, BOOL bHot);
  void DrawAlertIcon(CDC* pDC, const CRect& iconWindowRect, BOOL bAlert);
  // A window point as the alert manager takes it (client coordinates of the framed window).
  CPoint ToIconPoint(CPoint windowPoint) const;
  CRect ToIconRect(CRect windowRect) const;
  void OnNcMouseMove(UINT nHitTest, CPoint screen);
  void OnNcLButtonDown(UINT nHitTest, CPoint screen);
  LRESULT OnDataNotify(WPARAM nType, LPARAM lParam);
  LRESULT OnOrderHandOff(WPARAM nCode, LPARAM lParam);
  void Reload();
  CColorScheme* GetColors() const;
  LRESULT HitTest(CPoint screen) const;

  std::unique_ptr<CMiniVexaChartWnd> m_pChartWnd;
  CRect m_rcClose;
  CRect m_rcCaptionText;
  std::string m_strCaption;
  std::unique_ptr<CToolTipCtrl> m_pToolTip;
  int m_nFadeLimit = 0;
  BOOL m_bFadeEnabled = FALSE;
  std::string m_strSymbol;
  std::unique_ptr<SymbolAlertInfo> m_pAlert;
  int m_nLastField5 = -1;
  int m_nLastField10 = -2147483647 - 1;
  int m_nLastField11 = -2147483647 - 1;
  int m_nAlpha = 255;
  BOOL m_bCloseHot = FALSE;
  // The caption drag: the press point (screen) and the window's top-left then.
  BOOL m_bDragging = FALSE;
  CPoint m_ptDragStart;
  CPoint m_ptDragOrigin;
};
