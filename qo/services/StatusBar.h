#pragma once
// The status bar of a main frame: the page tabs in its leftmost pane, the stretching message
// pane and the docking toggles of the frame's trade panes. The command buttons, connection and
// service states and the clock come with the status bar's other panes.

#include <ctime>
#include <memory>

#include "qo/services/DockToggleBar.h"
#include "toolkit/StatusBar.h"

class CStatusBarTabCtrl;
class IDockToggleSite;

class CStatusBar : public CXTPStatusBar {
  DECLARE_DYNAMIC(CStatusBar)

 public:
  static constexpr UINT kPageTabPane = 5061;
  static constexpr UINT kClockPane = 5066;
  // Selecting the tab with id n sends its owner this command plus n.
  static constexpr UINT kFirstPageCommand = 6460;

  CStatusBar();
  ~CStatusBar() override;

  // The bar at the frame's bottom with its panes and the frame's page tabs.
  BOOL CreateStatusBar(CFrameWnd* pFrame, DWORD dwStyle, UINT nID, int nPageCount = 3);
  // The tabs of the page slots: numbered pages 0..n-1 and the single page 4.
  BOOL CreatePageTabs(int nPageCount);
  CStatusBarTabCtrl* GetTabCtrl() const { return m_pTabCtrl.get(); }

  // The kind of page of the tab with that id (1 numbered, 2 special, 3 single, 4 to 6 module);
  // 0 when there is none.
  int GetTabType(int nTabId) const;
  int GetCurTabId() const;
  int GetCurTabIndex() const;
  int FindFirstTabOfType3() const;
  // Selects the first tab with that id unless it is the selected one.
  void SelectTabById(int nTabId);
  BOOL SetTabCaption(int nIndex, const std::string& text);
  // The special tabs (the home page, id 3, and the module tabs 5 to 7): a tab of that id and
  // type, in id order among the others; FALSE when the id has one already (removing: none).
  BOOL AddPageTab(const std::string& caption, int nTabId, int nType);
  BOOL RemovePageTab(int nTabId);
  // The clock pane shows t (" %H:%M:%S ", local time); 0 shows the local time now. Nothing
  // while the bar has no clock pane.
  void SetClock(std::time_t t);
  // Closes the menu of the bar's drop-down button (the frame asks before every system command,
  // so a move or minimise never leaves it open). The button comes with the bar's own panes:
  // there is none yet, so nothing is open.
  void CloseDropDown() {}

  // ---- The docking toggles (pane 5068) ----
  // The toggles for the site's panes, just before pane 5075 (at the end while the bar has
  // none). FALSE when they could not be made.
  BOOL CreateCommandPanes(IDockToggleSite* pSite);
  // The toggles' buttons go and the site is let go (before the frame's trade panes end).
  void DestroyCommandPanes();
  CDockToggleBar* GetDockToggles() const { return m_pDockToggles.get(); }
  void ToggleTradePane();
  void ToggleReportPane();
  void RefreshToggleLabels();
  void ShowToggles(BOOL bShow, int nKind, BOOL bRemember);
  BOOL AreTogglesVisible() const { return m_toggleSaved.visible; }
  void UpdateToggleCommand(CCmdUI* pCmdUI);
  DockToggleSaved& GetToggleSaved() { return m_toggleSaved; }

  // At idle time the toggles' labels follow the panes' real visibility.
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

 protected:
  // The page tabs' selection becomes the frame's page command.
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void ResizeTabPane();

  std::unique_ptr<CStatusBarTabCtrl> m_pTabCtrl;
  std::unique_ptr<CDockToggleBar> m_pDockToggles;
  DockToggleSaved m_toggleSaved;
};
