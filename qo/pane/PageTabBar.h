#pragma once
// The tab strip of a page view (vertical, one tab per page) and of a pane frame (horizontal,
// one tab per mode record).
//
// So far it keeps its tabs, the active tab, its font and colours and paints its background;
// the skinned tabs, their layout and scrolling, tooltips and the tab menu come with the strip's
// own work.

#include <string>
#include <vector>

#include "win/Wnd.h"

class CColorScheme;
class CFont;

// Sent to the owner when the user picks a tab: 1628 by a horizontal strip, 1629 by a vertical
// one (wParam the tab index).
constexpr UINT QOM_MODE_TAB_PICKED = 1628;
constexpr UINT QOM_PAGE_TAB_PICKED = 1629;

class CPageTabBar : public CWnd {
 public:
  explicit CPageTabBar(BOOL bHorizontal);

  BOOL InsertTab(int nIndex, const std::string& name);
  void RemoveTab(int nIndex);
  void SetTabName(const std::string& name, int nIndex);
  BOOL GetTabName(int nIndex, std::string& text) const;
  int GetTabCount() const { return static_cast<int>(m_tabs.size()); }
  // FALSE for an index outside the tabs; with bNotify the owner hears of it.
  BOOL SetActiveTab(int nIndex, BOOL bNotify);
  int GetActiveTab() const { return m_nActive; }
  void SetBarFont(CFont* pFont, BOOL bRedraw);
  // Background slot 20 of the table.
  void ApplyColours(const CColorScheme* pColors);
  COLORREF GetBackColour() const { return m_crBack; }
  void RecalcLayout();
  void DrawBar(CDC* pDC);
  BOOL IsHorizontal() const { return m_bHorizontal; }

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnSize(UINT nType, int cx, int cy) override;

 private:
  BOOL m_bHorizontal;
  std::vector<std::string> m_tabs;
  int m_nActive = -1;
  CFont* m_pFont = nullptr;
  COLORREF m_crBack;
};
