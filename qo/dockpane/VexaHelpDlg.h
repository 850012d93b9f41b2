#pragma once
// The navigator: a strip of tabs, one per listed tree source, the tree below it and a narrow
// arrow button along the right edge that collapses the docking pane to a strip. In help-only
// mode the tabs are hidden and the tree shows the help contents. The current tab and the tab
// list live in the user's settings ("szVexaHelpMode", "szVexaHelpState").

#include <memory>
#include <string>
#include <vector>

#include "qo/dockpane/VexaHelpSource.h"
#include "qo/dockpane/VexaHelpTreeCtrl.h"
#include "win/Controls.h"
#include "win/ToolTips.h"
#include "win/Wnd.h"

class CUserRegConfig;
class CVexaPaneManager;

// The saved "szVexaHelpState" text: "1:0,1,2,3:0" (tab mode, listed ids, current source).
struct VexaHelpState {
  bool showTabs = false;
  bool hasList = false;
  std::vector<int> list;
  bool hasCurrent = false;
  int current = 0;

  static VexaHelpState Parse(const std::string& text);
  static std::string Format(bool showTabs, const std::vector<int>& list, int current);
};

// The owner-drawn collapse button: a black triangle pointing the way the pane will go.
class CVexaHelpArrowButton : public CWnd {
  DECLARE_DYNAMIC(CVexaHelpArrowButton)

 public:
  static constexpr int kUp = 0, kDown = 1, kLeft = 2, kRight = 3;
  int GetDirection() const { return m_nDirection; }
  void SetDirection(int nDirection) { m_nDirection = nDirection; }
  // The triangle's three corners inside rc for a direction.
  static void Triangle(const CRect& rc, int nDirection, POINT out[3]);

  void OnPaint() override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;

 private:
  int m_nDirection = kLeft;
  bool m_bPressed = false;
};

class CVexaHelpDlg : public CWnd {
  DECLARE_DYNAMIC(CVexaHelpDlg)

 public:
  static constexpr UINT kTreeId = 1330;
  static constexpr UINT kTabId = 1332;
  static constexpr UINT kArrowId = 741;
  static constexpr int kArrowWidth = 10;

  CVexaHelpDlg();
  ~CVexaHelpDlg() override;

  // A child of pParent (owned by pOwner, the main frame).
  BOOL CreateNavigator(CWnd* pParent, CWnd* pOwner);

  void SelectSource(int nId);
  void SetSourceList(const std::vector<int>& ids);
  const std::vector<int>& GetSourceList() const { return m_sourceList; }
  int GetCurrentSource() const { return m_nCurrentSource; }
  bool SetHelpParam(int nType, const std::string& text);
  void ApplyFonts();
  void ResetSources();
  void ShowTabs(bool bShow);
  bool IsShowTabs() const { return m_bShowTabs; }
  void ShowArrowButton(bool bShow);
  void SetCollapsed(bool bCollapsed);
  bool IsCollapsed() const { return m_bCollapsed; }
  void ResetCollapsed() { SetCollapsed(false); }
  void SaveState(CUserRegConfig& config) const;
  void LoadState(const CUserRegConfig& config);
  void SetManager(CVexaPaneManager* pManager) { m_pManager = pManager; }

  CVexaHelpTreeCtrl& GetTree() { return m_tree; }
  CTabCtrl& GetTab() { return m_tab; }
  CVexaHelpArrowButton& GetArrow() { return m_arrow; }
  CVexaHelpSource* GetSource(int nId) const;
  // Tests put their own sources in.
  void SetSourceForTest(int nId, std::unique_ptr<CVexaHelpSource> pSource);

  // ---- Index rules ----
  CVexaHelpSource* SourceForTab(int nTab) const;
  int TabOfSource(int nId) const;
  int CurrentTab() const;
  bool IsHelpSourceCurrent();
  void FillFromTab(int nTab);
  void OnArrow();

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnPaint() override;
  void OnSetFocus(CWnd* pOldWnd) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void Layout(int cx, int cy);
  void RebuildTabs();
  void RegisterTips();
  void OnTabChanged();
  CWnd* EventOwner() const;

  CTabCtrl m_tab;
  CVexaHelpTreeCtrl m_tree;
  std::vector<std::unique_ptr<CVexaHelpSource>> m_sources;
  CToolTipCtrl m_tip;
  CVexaHelpArrowButton m_arrow;
  bool m_bCollapsed = false;
  CVexaPaneManager* m_pManager = nullptr;  // not owned
  bool m_bShowTabs = true;
  std::vector<int> m_sourceList;
  int m_nCurrentSource = 0;
  bool m_bHubRegistered = false;
  CWnd* m_pOwnerWnd = nullptr;  // the main frame, not owned
};
