#pragma once
// The status bar of a frame: a control bar along the frame's bottom edge with a row of panes.
//
// Layout (device pixels): the panes stand in one row inside the bar's client area, 2 pixels in
// from the left, top and right edges, to the bottom edge, 2 pixels apart. A pane is exactly its
// width long; hidden panes take no room and no gap; the stretching panes share what the others
// leave (never less than 0; the first ones get the odd pixels). The bar is max(minimum height,
// font cell height + 8) high.
//
// A pane can host a window (SetControl): the window follows the pane's rectangle (inside the
// pane's 1-pixel border unless the pane has none) and is hidden while the pane is hidden.
//
// A left click on an enabled pane with a non-zero id (button down and up on the same pane)
// sends the bar WM_COMMAND with that id (code 0, lParam the bar's window). The bar's own
// handlers (OnCmdMsg, m_commands) see it first; what they leave goes to the owner (the frame),
// as do all WM_COMMAND and WM_NOTIFY messages of the bar's child windows.
//
// The message pane is the pane with id 0 (ID_SEPARATOR): SetWindowText on the bar and the
// frame's status prompt (WM_SETMESSAGESTRING) set its text. At idle time panes with an id get
// their text and enabled state from the command-update handlers of the frame's route.

#include <memory>
#include <string>
#include <vector>

#include "win/CmdUI.h"
#include "win/Dc.h"
#include "win/Frame.h"
#include "win/Gdi.h"

class CXTPStatusBar;
class CXTPStatusBarPane;

// Child window id of a frame's status bar.
constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;
// The message pane's id.
constexpr UINT ID_SEPARATOR = 0;
constexpr UINT ID_INDICATOR_EXT = 0xE700;
constexpr UINT ID_INDICATOR_CAPS = 0xE701;
constexpr UINT ID_INDICATOR_NUM = 0xE702;
constexpr UINT ID_INDICATOR_SCRL = 0xE703;
constexpr UINT ID_INDICATOR_OVR = 0xE704;
constexpr UINT ID_INDICATOR_REC = 0xE705;

// Pane styles.
constexpr UINT SBPS_NORMAL = 0x0000;
constexpr UINT SBPS_NOBORDERS = 0x0100;
constexpr UINT SBPS_POPOUT = 0x0200;
constexpr UINT SBPS_OWNERDRAW = 0x1000;
constexpr UINT SBPS_DISABLED = 0x04000000;
constexpr UINT SBPS_STRETCH = 0x08000000;

// A window that lives in a pane of the status bar.
class CXTPStatusBarPaneWnd : public CWnd {
  DECLARE_DYNAMIC(CXTPStatusBarPaneWnd)

 public:
  CXTPStatusBarPaneWnd();
  ~CXTPStatusBarPaneWnd() override;

  // The pane the window is attached to, or null.
  CXTPStatusBarPane* GetPane() const { return m_pPane; }

 private:
  friend class CXTPStatusBarPane;
  CXTPStatusBarPane* m_pPane = nullptr;  // not owned
};

class CXTPStatusBarPane {
 public:
  CXTPStatusBarPane(CXTPStatusBar* pBar, UINT nID);
  virtual ~CXTPStatusBarPane();
  CXTPStatusBarPane(const CXTPStatusBarPane&) = delete;
  CXTPStatusBarPane& operator=(const CXTPStatusBarPane&) = delete;

  UINT GetID() const { return m_nID; }
  int GetIndex() const;
  CXTPStatusBar* GetStatusBar() const { return m_pBar; }

  std::string GetText() const { return m_strText; }
  void SetText(LPCSTR lpszText);
  // The whole pane's length in pixels.
  int GetWidth() const { return m_nWidth; }
  void SetWidth(int nWidth);
  // Width of the text (and icon) with the text margins.
  void BestFit();
  UINT GetStyle() const { return m_nStyle; }
  void SetStyle(UINT nStyle);
  BOOL IsVisible() const { return m_bVisible; }
  void SetVisible(BOOL bVisible);
  BOOL IsEnabled() const { return (m_nStyle & SBPS_DISABLED) == 0; }
  void SetEnabled(BOOL bEnabled);
  BOOL HasBorders() const { return (m_nStyle & SBPS_NOBORDERS) == 0; }

  std::string GetTooltip() const { return m_strTooltip; }
  void SetTooltip(LPCSTR lpszTooltip) { m_strTooltip = lpszTooltip ? lpszTooltip : ""; }
  // CLR_INVALID: the system colours.
  void SetTextColor(COLORREF clr);
  COLORREF GetTextColor() const { return m_clrText; }
  void SetBackgroundColor(COLORREF clr);
  COLORREF GetBackgroundColor() const { return m_clrBackground; }
  // DT_LEFT, DT_CENTER or DT_RIGHT.
  void SetTextAlignment(UINT nAlign);
  UINT GetTextAlignment() const { return m_nAlign; }
  // A font of the pane's own; null: the bar's.
  void SetTextFont(const LOGFONT* pLogFont);
  LOGFONT GetTextFont() const;
  // The icon drawn after the text: an id the owner's images know; 0: none. Kept for drawing
  // code that knows the images; the base draws a 16 x 16 box for the icon's place.
  void SetIconIndex(UINT nIconId);
  UINT GetIconIndex() const { return m_nIconId; }

  // The hosted window (not owned); null detaches.
  void SetControl(CWnd* pWnd);
  CWnd* GetControl() const;
  // The pane's rectangle in the bar's client coordinates (empty while hidden).
  CRect GetRect() const { return m_rcPane; }
  void Redraw();

  // Space left free on each side of the text.
  static constexpr int kTextMargin = 4;

 private:
  friend class CXTPStatusBar;
  CXTPStatusBar* m_pBar;  // not owned
  UINT m_nID;
  std::string m_strText;
  std::string m_strTooltip;
  int m_nWidth = 0;
  UINT m_nStyle = SBPS_NORMAL;
  BOOL m_bVisible = TRUE;
  COLORREF m_clrText = CLR_INVALID;
  COLORREF m_clrBackground = CLR_INVALID;
  UINT m_nAlign = DT_LEFT;
  bool m_bOwnFont = false;
  LOGFONT m_lf{};
  UINT m_nIconId = 0;
  CWnd* m_pControl = nullptr;  // not owned
  // The control's window when attached: a deleted control is noticed through its handle.
  HWND m_hControl = nullptr;
  CRect m_rcPane;
};

class CXTPStatusBar : public CControlBar {
  DECLARE_DYNCREATE(CXTPStatusBar)

 public:
  CXTPStatusBar();
  ~CXTPStatusBar() override;

  // dwStyle: window styles (high word) with CBRS_ alignment and border flags (low word;
  // bottom when none is given).
  virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                      UINT nID = AFX_IDW_STATUS_BAR);

  // ---- Panes ----
  // Replaces every pane: one per id, its text the string resource of that id and its width
  // that text's width with the margins.
  BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
  // Inserts a pane at nIndex (-1 or past the end: appends), text and width as above.
  CXTPStatusBarPane* AddIndicator(UINT nID, int nIndex = -1);
  // Takes ownership of a pane made by the caller (a class of its own).
  CXTPStatusBarPane* AddIndicator(CXTPStatusBarPane* pPane, int nIndex = -1);
  BOOL RemoveIndicator(UINT nID);
  BOOL RemoveAt(int nIndex);
  void RemoveAll();
  CXTPStatusBarPane* FindPane(UINT nID) const;
  CXTPStatusBarPane* GetPane(int nIndex) const;
  int GetPaneCount() const { return static_cast<int>(m_panes.size()); }
  int CommandToIndex(UINT nID) const;
  UINT GetItemID(int nIndex) const;

  BOOL SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL bUpdate = TRUE);
  std::string GetPaneText(int nIndex) const;
  void SetPaneWidth(int nIndex, int cxWidth);
  int GetPaneWidth(int nIndex) const;
  void SetPaneStyle(int nIndex, UINT nStyle);
  UINT GetPaneStyle(int nIndex) const;
  void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
  void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;
  // Rectangle of a pane in client coordinates; FALSE for a bad index (or a hidden pane, whose
  // rectangle is empty).
  BOOL GetItemRect(int nIndex, LPRECT lpRect) const;
  // The visible pane under a client point, or null.
  CXTPStatusBarPane* HitTest(CPoint point) const;
  // ---- Tool tips (CommandBarTips.cpp) ----
  // A window in a pane is its own tool (the base's); else the pane under the point is the tool
  // (its id and rectangle) with its tooltip, or its text asked for when it has none.
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

  // ---- Look ----
  void SetMinHeight(int nMinHeight);
  int GetMinHeight() const { return m_nMinHeight; }
  void SetDrawDisabledText(BOOL bDraw);
  BOOL GetDrawDisabledText() const { return m_bDrawDisabledText; }
  // The bar's font (also through WM_SETFONT / CWnd::SetFont); null: the default GUI font.
  void SetFontIndirect(const LOGFONT* pLogFont);
  const LOGFONT& GetBarFont() const { return m_lf; }

  // Lays the panes out again and moves their windows (after changes made behind its back).
  void PositionControls();

  // ---- Control bar ----
  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  // Draws one pane's frame, background and text; the program's bars draw some panes their way.
  virtual void DrawPaneEntry(CDC* pDC, int nIndex, CRect rcItem);
  // Fills the bar's background.
  virtual void FillStatusBar(CDC* pDC, CRect rcClient);
  // A click on a pane (see the header): sends the command.
  virtual void OnPaneClick(CXTPStatusBarPane* pPane);

  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  // The bar's own command handlers, asked before the owner.
  win::CCommandMap m_commands;

 private:
  friend class CXTPStatusBarPane;
  void Reposition();
  void OnPaneChanged(CXTPStatusBarPane* pPane, bool bLayout);
  int TextWidth(const CXTPStatusBarPane& pane, const std::string& text) const;

  std::vector<std::unique_ptr<CXTPStatusBarPane>> m_panes;
  int m_nMinHeight = 0;
  BOOL m_bDrawDisabledText = TRUE;
  LOGFONT m_lf{};
  CXTPStatusBarPane* m_pPressed = nullptr;  // not owned
};
