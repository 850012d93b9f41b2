#pragma once
// The tab strip of a page view (vertical, one tab per page) and of a pane frame (horizontal,
// one tab per mode record). It lays the tabs out along the bar, scrolls them with a previous
// and a next button when they do not fit, draws them from the skin bitmaps of the colour style
// (or, without skin files, as plain shapes in the bar's colours), tells its parent when the
// user picks a tab and offers the tab menu with the page or pane commands.
//
// Skins: per style a tab strip and a button strip. Horizontal tab skins are 16 pixels high:
// x 0..9 the edge between two tabs, x 10..19 the closing edge, x 20..35 the inactive body,
// x 36..51 the active body (bodies are stretched). Vertical tab skins are 25 pixels wide with
// the same pieces along y (edges 16 high: y 0, y 16; bodies y 32 and y 48). Button skins hold
// 16 x 16 (25 x 25) images at (bit / 2) x 16 (25): menu, previous, next, marker.

#include <memory>
#include <string>
#include <vector>

#include "win/Gdi.h"
#include "win/Wnd.h"

class CColorScheme;
class CMenu;
class CToolTipCtrl;

// Sent to the parent when the user picks a tab: 1628 by a horizontal strip, 1629 by a vertical
// one (wParam the tab index; lParam the index before when the tab menu picked it, else 0).
constexpr UINT QOM_MODE_TAB_PICKED = 1628;
constexpr UINT QOM_PAGE_TAB_PICKED = 1629;
// The marker button of the active tab was clicked (wParam the tab index).
constexpr UINT QOM_TAB_MARKER = 1630;
// Posted to the parent before the tab menu opens.
constexpr UINT QOM_TAB_MENU = 1632;

class CPageTabBar : public CWnd {
 public:
  // Buttons of the bar (shown-buttons bits); the marker's image sits at bit 8.
  static constexpr int kMenuButton = 1;
  static constexpr int kPrevButton = 2;
  static constexpr int kNextButton = 4;
  static constexpr int kMarkerButton = 8;
  // The most tabs a page set holds; beyond it the add commands are off.
  static constexpr int kMaxPages = 16;

  struct Tab {
    std::string name;
    std::string shown;  // the name less the common text when inactive
    int measured = 0;
    int minimum = 0;
    int length = 0;  // the length the layout gave it along the bar
  };

  explicit CPageTabBar(BOOL bHorizontal);
  ~CPageTabBar() override;

  // A negative index (or one past the end) appends. TRUE.
  BOOL InsertTab(int nIndex, const std::string& name);
  void RemoveTab(int nIndex);
  void SetTabName(const std::string& name, int nIndex);
  BOOL GetTabName(int nIndex, std::string& text) const;
  int GetTabCount() const { return static_cast<int>(m_tabs.size()); }
  const Tab* GetTab(int nIndex) const;
  // FALSE for an index outside the tabs; with bNotify the parent gets 1628 / 1629.
  BOOL SetActiveTab(int nIndex, BOOL bNotify);
  int GetActiveTab() const { return m_nActive; }

  // A text left out of the names of the inactive tabs (a multi-sync area's symbol).
  void SetCommonText(const std::string& text);
  const std::string& GetCommonText() const { return m_strCommon; }
  void SetBarFont(CFont* pFont, BOOL bRedraw);
  CFont* GetBarFont() { return m_font.GetSafeHandle() ? &m_font : nullptr; }
  void ApplyColours(const CColorScheme* pColors);
  COLORREF GetBackColour() const { return m_crBack; }
  COLORREF GetActiveTextColour() const { return m_crActiveText; }
  COLORREF GetActiveBackColour() const { return m_crActiveBack; }
  COLORREF GetInactiveTextColour() const { return m_crInactiveText; }
  COLORREF GetInactiveBackColour() const { return m_crInactiveBack; }
  int GetSkinStyle() const { return m_nSkinStyle; }
  void ShowMenuButton(BOOL bShow) { m_bMenuButton = bShow ? 1 : 0; }
  void ShowMarker(BOOL bShow) { m_bMarker = bShow ? 1 : 0; }

  void RecalcLayout();
  void DrawBar(CDC* pDC);
  BOOL IsHorizontal() const { return m_bHorizontal; }

  // The scrolled range and the buttons the last layout shows.
  int GetFirstVisible() const { return m_nFirst; }
  int GetVisibleCount() const { return m_nVisible; }
  int GetShownButtons() const { return m_nShownButtons; }
  int GetButtonSize() const { return m_nButtonSize; }
  int GetMinLength() const { return m_nMinLength; }

  // Where a point falls: a tab index, or -1 (buttons, marker, empty bar). With bAct the
  // buttons and the marker do their work. pRect gets the tab's body when a body is hit.
  int HitTest(CPoint point, BOOL bAct, CRect* pRect = nullptr);
  // The body, and the edge before it, of a visible tab; empty for others.
  CRect GetTabRect(int nIndex) const;
  CRect GetButtonRect(int nButton) const;
  // The tooltip at a point: the tab's full name (80 characters at most), and the tool id
  // (tab index x 10000 + x, so each tab is its own tool); -1 off the tabs.
  int GetToolTipText(CPoint point, std::string& text);

  // The tab menu at a client point; what was chosen has been acted on when it returns.
  void ShowTabMenu(CPoint point);

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;

 private:
  struct Piece {
    int index;  // the tab, -1 for the closing edge
    int start;  // along the bar
    int length;
  };

  int Edge() const { return m_bHorizontal ? 10 : 16; }
  int MarkerSize() const { return m_bMarker ? m_nButtonSize : 0; }
  int BarLength() const;
  CRect AlongRect(int start, int end) const;
  void MakeShownTexts();
  int MeasureLength(const std::string& text) const;
  LOGFONT BarLogFont() const;
  std::vector<Piece> Pieces() const;
  int EdgeOwner(int before, int after, int start, CPoint point) const;
  void DrawButton(CDC* pDC, int nButton, const CRect& rc);
  void DrawEdge(CDC* pDC, int before, int after, const CRect& rc);
  void DrawBody(CDC* pDC, int nIndex, const CRect& rc);
  void DrawTabText(CDC* pDC, int nIndex, CRect rc);
  void NotifyPicked(int nIndex, int nOld);
  void BuildPageMenu(CMenu& menu, std::vector<UINT>& commands);
  void BuildPaneMenu(CMenu& menu, std::vector<UINT>& commands);

  BYTE m_bHorizontal;
  std::vector<Tab> m_tabs;
  int m_nActive = -1;
  int m_nFirst = 0;
  int m_nVisible = 0;
  int m_nButtonSize = 0;
  int m_nMinLength = 0;
  BYTE m_bMenuButton = 1;
  BYTE m_bMarker = 0;
  int m_nShownButtons = 0;
  std::string m_strCommon;
  CFont m_font;
  COLORREF m_crBack;
  COLORREF m_crActiveText;
  COLORREF m_crActiveBack;
  COLORREF m_crInactiveText;
  COLORREF m_crInactiveBack;
  int m_nSkinStyle = 0;
  std::unique_ptr<CToolTipCtrl> m_pTip;
  int m_nTipTool = -1;
};
