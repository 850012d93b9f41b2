#pragma once
// The application toolbars on the toolkit's toolbar: the command table of everything a toolbar
// may carry, the four control groups a single placeholder command of a toolbar resource expands
// into (symbol group selector 5001, symbol entry 5011, pane type 5021, bookmark folders 25341),
// the derived bars' fixed controls, and the pane-type visibility rule.

#include <memory>
#include <string>
#include <vector>

#include "toolkit/CommandBarsDefines.h"
#include "toolkit/ToolBar.h"

class CSymbolListSelector;
class CXTPControl;
class CXTPControlComboBox;
class CXTPEdit;
class CXTPControlLabel;

// One command of the command table: kind 1 a plain command, 2 a group placeholder, 3 a member of
// a group (never placed by itself). The flag has no reader.
struct CToolbarCommand {
  UINT nId;
  int nKind;
  int nFlag;
};

// The 115 commands in their order.
const std::vector<CToolbarCommand>& GetToolbarCommandTable();
// Null for an id not in the table.
const CToolbarCommand* FindToolbarCommand(UINT nId);
// The controls a placeholder expands into (0: a separator); the id alone for a plain command.
std::vector<UINT> ExpandToolbarCommand(UINT nId);
// 0 (separator) and every command of the table that is not a group member, in table order.
const std::vector<UINT>& GetAvailableCommands();
// 1 when the pane type is hidden: 16 always, 14 unless the product mode is 1 or 2 (and without
// an application object); 0 otherwise.
int IsFeatureHidden(int nPaneType);
int IsFeatureHiddenInMode(int nPaneType, int nProductMode, BOOL bHasApp);

class CQOToolBar : public CXTPToolBar {
  DECLARE_DYNCREATE(CQOToolBar)

 public:
  CQOToolBar();
  ~CQOToolBar() override;

  // 1: plain commands show icon and caption. Set before loading.
  int GetCaptionMode() const { return m_nCaptionMode; }
  void SetCaptionMode(int nMode) { m_nCaptionMode = nMode; }

  // A command met while the resource loads (the frame's create-control handler passes it on):
  // groups are made once, plain commands take the caption mode. 1 when handled.
  virtual int OnCreateControl(XTP_COMMANDBARS_CREATECONTROL* pRecord);
  // After loading: the plain buttons standing for the groups that were made go.
  virtual void RemoveGroupPlaceholders();
  // Every group control goes; the groups may be made again.
  virtual void RemoveGroupControls();
  // A group whose controls were removed from the bar by someone else (the toolkit replacing a
  // bar's controls) is forgotten, so that it may be made again.
  void OnControlsChanged() override;
  // ---- Tool tips ----
  // The toolkit's tool, except that control 9400 has none.
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

  const std::vector<UINT>& GetCommandIds() const { return m_arrCommandIds; }
  const std::vector<UINT>& GetControlIds() const { return m_arrControlIds; }

  // The symbol box's edit window (null without the symbol entry group or before it has one).
  CXTPEdit* GetSymbolEdit() const;
  CXTPControlComboBox* GetSymbolBox() const { return m_pSymbolBox; }
  CSymbolListSelector* GetGroupSelector() const { return m_pGroupSelector.get(); }
  // The groups of types 1 and 3 and both kinds of lists again, the same list kept chosen.
  void RefreshGroupSelector();
  BOOL IsFloatingBar() const { return GetSafeHwnd() && IsFloating(); }

  // The pane types the toolbar layer shows.
  void RefillPaneTypes();
  CXTPControlComboBox* GetPaneTypeCombo() const { return m_pPaneType; }

  // The bookmark folder combo (item data = index).
  void SetBookmarkFolders(const std::vector<std::string>& names);
  std::string GetBookmarkFolderText(int n) const;
  int GetBookmarkFolderSel() const;
  void SetBookmarkFolderSel(int n);
  CXTPControlComboBox* GetBookmarkFolderCombo() const { return m_pFolders; }
  // The index of the first control 25311 (-1 when none).
  int FindFirstBookmarkButton() const;

  // ---- Keyboard navigation ----
  // The bars keep the keyboard out of their neighbours: next and previous are taken, Escape is
  // taken except on the floating symbol bar; Escape there and Enter anywhere go on to the
  // symbol box's edit while it has the focus with a composition open (2).
  int OnSpecialKey(XTPSpecialKey key) override;
  // The symbol box's edit has the focus and the input method is composing in it.
  BOOL IsSymbolEditComposing() const;

 protected:
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  void CreateSymbolGroupSelector();
  void CreateSymbolEntry();
  void CreatePaneTypeGroup();
  void CreateBookmarkFolderGroup();
  // A control of the group, added at the end of the bar.
  CXTPControl* AddGroupControl(CXTPControl* pControl, UINT nId);
  XTPButtonStyle GroupButtonStyle() const {
    return m_nCaptionMode == 1 ? xtpButtonIconAndCaption : xtpButtonAutomatic;
  }

  int m_nCaptionMode = 0;
  std::vector<UINT> m_arrCommandIds;
  std::vector<UINT> m_arrControlIds;
  BOOL m_bSelectorCreated = FALSE;
  BOOL m_bEntryCreated = FALSE;
  BOOL m_bPaneTypeCreated = FALSE;
  BOOL m_bFoldersCreated = FALSE;
  // Controls of the bar (owned by its control list).
  CXTPControl* m_pSelectorCaption = nullptr;
  CXTPControlComboBox* m_pSelectorCombo1 = nullptr;
  CXTPControlComboBox* m_pSelectorCombo2 = nullptr;
  CXTPControlComboBox* m_pSymbolBox = nullptr;
  CXTPControlComboBox* m_pPaneType = nullptr;
  CXTPControlComboBox* m_pFolders = nullptr;
  std::unique_ptr<CSymbolListSelector> m_pGroupSelector;
};

// The full-screen toolbar: three window buttons at its end; no context menu.
class CFullScreenToolBar : public CQOToolBar {
  DECLARE_DYNCREATE(CFullScreenToolBar)

 public:
  void RemoveGroupPlaceholders() override;

 protected:
  void OnRButtonDown(UINT nFlags, CPoint point) override {}
};

// The fill-report toolbar: symbol box and go button on the right, its own buttons in front, the
// report buttons of the user's module list and the account popups.
class CMatchReportToolBar : public CQOToolBar {
  DECLARE_DYNCREATE(CMatchReportToolBar)

 public:
  void RemoveGroupPlaceholders() override;
  // The report buttons from the module numbers of the user's report group, in their order.
  void BuildReportButtons(const std::vector<UINT>& modules);
  std::vector<UINT> ReadReportModules();
  // The account popups 7130 ...: at most ten, in the order given.
  struct CAccountPopup {
    std::string text;
    CMenu* pMenu = nullptr;  // not owned
  };
  void SetAccountPopups(const std::vector<CAccountPopup>& entries);

 protected:
  void OnRButtonDown(UINT nFlags, CPoint point) override {}
};

// The simple-mode toolbar: the page buttons hide when settings are kept per account.
class CEazyToolBar : public CQOToolBar {
  DECLARE_DYNCREATE(CEazyToolBar)

 public:
  void RemoveGroupPlaceholders() override;
};

// The web-view toolbar; no context menu.
class CHtmlToolBar : public CQOToolBar {
  DECLARE_DYNCREATE(CHtmlToolBar)

 protected:
  void OnRButtonDown(UINT nFlags, CPoint point) override {}
};
