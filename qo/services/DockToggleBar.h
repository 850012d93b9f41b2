#pragma once
// The status bar's docking toggles (pane 5068): a chooser of the active trading service (when
// there is more than one trade pane), a toggle that shows or hides the current trade pane and one
// for the order-report pane. The panes belong to the main frame's trade pane manager, which the
// bar reaches through IDockToggleSite; this window only shows, hides, docks and labels them.

#include <memory>
#include <string>

#include "toolkit/Button.h"
#include "toolkit/StatusBar.h"

class CStatusBar;
class CXTPDockingPane;
class IDockToggleSite;

// What the status bar keeps while the toggles are switched off, so that switching them on
// again puts the panes back as they were.
struct DockToggleSaved {
  BOOL tradeHidden = FALSE;
  BOOL reportHidden = FALSE;
  int reportSide = 3;
  int tradeSide = 3;
  BOOL visible = TRUE;
};

// What Toggle does with a pane, from its flags and the pane's state.
enum class DockToggleAction { None, HideFrame, ShowFrame, ToggleFrame, Hide, Show, Dock };
struct DockTogglePaneState {
  bool floating = false;
  bool hidden = false;
  bool dockedBefore = false;
};
DockToggleAction DecideDockToggle(int nFlags, const DockTogglePaneState& state);

// The buttons' places in a window cx wide and cy high. An empty rectangle is a collapsed
// button; FALSE when nothing moves (no button enabled, or no size).
struct DockToggleRects {
  CRect chooser, trade, report;
  bool moveChooser = false, moveTrade = false, moveReport = false;
};
BOOL LayoutDockToggles(int cx, int cy, bool bChooser, bool bTradeEnabled, bool bReportEnabled,
                       int nTradeWidth, int nReportWidth, DockToggleRects* pOut);

// The toggle's label: the hidden or shown format (one "%s") with the pane's title.
std::string FormatToggleLabel(const std::string& format, const std::string& title);

class CDockToggleBar : public CXTPStatusBarPaneWnd {
  DECLARE_DYNAMIC(CDockToggleBar)

 public:
  static constexpr UINT kPaneId = 5068;
  static constexpr UINT kTradeToggleId = 5069;
  static constexpr UINT kChooserId = 5070;
  static constexpr UINT kReportToggleId = 5074;
  static constexpr UINT kBeforePaneId = 5075;
  enum Which { kTrade = 0, kReport = 1 };
  enum Flags { kToggle = 0, kHide = 1, kShow = 2, kQuery = 4 };
  // ShowToggles kinds.
  enum Kind { kReportToggle = 1, kTradeToggles = 2, kWholePane = 3 };

  CDockToggleBar();
  ~CDockToggleBar() override;

  // The window in pane 5068 of the bar, inserted at nIndex, with its buttons for the site's
  // panes. FALSE when the window or a button cannot be made.
  BOOL Create(CStatusBar* pBar, int nIndex, IDockToggleSite* pSite);
  // Destroys the buttons (report toggle, trade toggle, chooser) and lets the site go.
  void Destroy();
  // With bAll the room of all three buttons; else of the enabled ones.
  int CalcWidth(BOOL bAll) const;
  // nWhich 0 the current trade pane, 1 the report pane; flags 0 toggle, 1 hide, 2 show, 4 only
  // tell whether the pane is hidden (into *pHidden).
  void Toggle(int nFlags, int nWhich, BOOL* pHidden = nullptr);
  void ToggleTradePane() { Toggle(kToggle, kTrade); }
  void ToggleReportPane() { Toggle(kToggle, kReport); }
  void SetLabel(BOOL bHidden, int nWhich);
  // The labels from the panes' real visibility (the bar calls it at idle time).
  void RefreshToggleLabels();
  void ChooseService();
  void ShowToggles(BOOL bShow, int nKind, BOOL bRemember);
  // Commands 5069 (pane 6600) and 5074 (pane 6703).
  void UpdateToggleCommand(CCmdUI* pCmdUI);

  IDockToggleSite* GetSite() const { return m_pSite; }
  CXTButton* GetChooser() const { return m_pChooser.get(); }
  CXTButton* GetTradeToggle() const { return m_pTradeToggle.get(); }
  CXTButton* GetReportToggle() const { return m_pReportToggle.get(); }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnSize(UINT nType, int cx, int cy) override;

 private:
  std::unique_ptr<CXTButton> MakeButton(UINT nId, BOOL bEnabled);
  CXTPDockingPane* PaneOf(int nWhich) const;
  int TextWidth(const std::string& text) const;
  void SetPaneWidth(int nWidth);
  static void SetButtonText(CXTButton* pButton, const std::string& text);

  CFont m_font;
  std::unique_ptr<CXTButton> m_pChooser;
  std::unique_ptr<CXTButton> m_pTradeToggle;
  std::unique_ptr<CXTButton> m_pReportToggle;
  int m_nTradeWidth = 0;
  int m_nReportWidth = 0;
  IDockToggleSite* m_pSite = nullptr;  // not owned: the frame's trade pane manager's
  CStatusBar* m_pBar = nullptr;        // not owned: the parent
};
