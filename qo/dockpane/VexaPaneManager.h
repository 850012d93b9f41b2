#pragma once
// The navigator's docking pane (6704) and its manager. The manager keeps, per document kind
// (1 pages, 2 web pages), whether the navigator was left shown and which tree source was
// current, and adapts the pane when another document becomes active. The pane collapses to a
// narrow strip (the navigator's arrow button) and expands back to its remembered width.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qo/dockpane/VexaHelpDlg.h"
#include "qo/services/HelpPaneMgr.h"
#include "toolkit/DockingPane.h"
#include "toolkit/DockingPaneAutoHidePanel.h"
#include "toolkit/DockingPaneMiniWnd.h"
#include "toolkit/DockingPaneTabbedContainer.h"
#include "toolkit/DockingPaneTheme.h"

class CVexaPane : public CXTPDockingPane {
 public:
  CVexaPane();
  ~CVexaPane() override;

  CVexaHelpDlg& GetNavigator() { return *m_pNavigator; }
  int GetExpandedWidth() const { return m_nExpandedWidth; }
  void SetExpandedWidth(int cx) { m_nExpandedWidth = cx; }
  int GetCollapsedWidth() const { return m_nCollapsedWidth; }
  void SetCollapsedWidth(int cx) { m_nCollapsedWidth = cx; }
  bool GetCloseHides() const { return m_bCloseHides; }
  void SetCloseHides(bool bHides) { m_bCloseHides = bHides; }
  void ShowArrowButton(bool bShow) { m_pNavigator->ShowArrowButton(bShow); }

 private:
  std::unique_ptr<CVexaHelpDlg> m_pNavigator;
  int m_nExpandedWidth = 260;
  int m_nCollapsedWidth = 10;
  bool m_bCloseHides = true;
};

// Hides its caption while collapsed; with close-hides clear the close button collapses or
// expands the navigator instead of closing it.
class CVexaPaneTabbedContainer : public CXTPDockingPaneTabbedContainer {
 public:
  CRect m_rcSaved;  // the container's rectangle before a collapse

  void OnSizeParent(CRect rect) override;
  void OnCaptionButtonClick(CXTPDockingPaneCaptionButton* pButton) override;
  BOOL IsCaptionButtonVisible(CXTPDockingPaneCaptionButton* pButton) override;
  // The close button's tip says what it does here: 收合 (62918), or 展開 (62919) while the
  // title is hidden.
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
  static std::string CaptionButtonTip(UINT nButtonId, bool bTitleShown);
};

// The floating frame: its close button shows and hides the frame instead of closing the
// panes, and it is never resizable by its border.
class CVexaPaneMiniWnd : public CXTPDockingPaneMiniWnd {
 public:
  void OnCaptionButtonClick(CXTPDockingPaneCaptionButton* pButton) override;
  void InvalidatePane(BOOL bSelectionChanged) override;
  // A frame whose top lies within 2 pixels of the work area's bottom, or below, moves up until
  // its bottom meets the work area's bottom; its size stays.
  static CRect PlaceInWorkArea(const CRect& rcWindow, const CRect& rcWork);
};

// The auto-hide panel takes no room of the frame: it lies as a zero-thick strip on its side.
class CVexaPaneAutoHidePanel : public CXTPDockingPaneAutoHidePanel {
 public:
  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  // One of the panel's panes is slid out over the client area.
  bool IsSlidOut() const { return GetSlidOutPane() != nullptr; }
};

class CVexaPaneTheme : public CXTPDockingPaneOffice2003Theme {};

class CVexaPaneManager : public CHelpPaneMgr {
 public:
  static constexpr int kWebKind = 2;
  static constexpr int kPageKind = 1;
  static constexpr int kCollapseMode = 0;
  static constexpr int kExpandMode = 1;

  CVexaPaneManager();
  ~CVexaPaneManager() override;

  // Docking on the frame and pane 6704 with the navigator, hidden; FALSE when either fails.
  BOOL Install(CWnd* pFrame, UINT nCaptionId);
  CVexaPane* GetVexaPane() const;
  CVexaHelpDlg* GetNavigator() const;

  void SetCloseHides(bool bHides);
  void ShowTabs(bool bShow);
  void ApplyDocument(const std::string& url);
  bool SetHelpParam(int nType, const std::string& text);
  void SetShown(bool bShown);
  // The user showed or hid the pane over the document at url: the navigator offers that kind's
  // trees when it offers none yet, and the kind remembers the state.
  void OnShownByUser(const std::string& url, bool bShown);
  void EnsureWidth(int nPaneId);
  void ApplyFonts();
  void OnPaneClosed();
  void CollapsePane(int nPaneId, int nMode, int nWidth);
  // The navigator's tab changed: remember its source for the current kind.
  void RememberSource(int nSourceId) { m_sourceByKind[m_nCurrentKind] = nSourceId; }

  // The pane is the navigator, auto-hidden and slid out over the client area.
  static bool IsNavigatorSlidOut(const CXTPDockingPane* pPane);

  int GetCurrentKind() const { return m_nCurrentKind; }
  const std::map<int, bool>& GetShownByKind() const { return m_shownByKind; }
  const std::map<int, int>& GetSourceByKind() const { return m_sourceByKind; }
  int GetCollapseSize() const { return m_nCollapseSize; }
  // The tabs offered for a document kind.
  static std::vector<int> SourceListForKind(int nKind);

 protected:
  CXTPDockingPaneBase* OnCreatePane(XTPDockingPaneType type,
                                    CXTPDockingPaneLayout* pLayout) override;

 private:
  static int KindOf(const std::string& url);
  bool IsHiddenOrClosed(CXTPDockingPane* pPane) const;
  void Dock(CXTPDockingPane* pPane);
  void Hide(CXTPDockingPane* pPane);

  std::map<int, bool> m_shownByKind;
  std::map<int, int> m_sourceByKind;
  int m_nCurrentKind = 0;
  int m_nCollapseSize = 22;
};
