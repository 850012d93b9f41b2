#pragma once
// The web window of warrant pages: under an 18-pixel title strip, a shortcut bar with two
// entries, the web page and a task panel of the user's symbol lists. A click on a list sends its
// warrant symbols to the page's linked panes, as the page's own list request does. A button at
// the strip's right end collapses the window to a 16-pixel strip of its page's split window and
// widens it again.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "qo/dockpane/UserHtmlSink.h"
#include "qoSymbol/SymbolRecords.h"
#include "toolkit/ShortcutBar.h"
#include "toolkit/TaskPanel.h"
#include "win/Controls.h"

class CQOSymbolListMgr;
class CSymbolTableMgr;

// The task panel of the symbol lists: the toolkit's, as it stands.
class CShortCutBarTaskPanel : public CXTPTaskPanel {};

// The shortcut bar of the extended window: passes the task panel's notices, the browser's and the
// activation (1326) on to the window.
class CUserShortcutBar : public CXTPShortcutBar {
 protected:
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class CUserHtmlSinkEx : public CUserHtmlSink {
  DECLARE_DYNAMIC(CUserHtmlSinkEx)

 public:
  static constexpr UINT kShortcutBarId = 25219;
  static constexpr UINT kWebPageItem = 25220;
  static constexpr UINT kListsItem = 25221;  // also the task panel's id
  static constexpr UINT kCollapseButton = 25222;
  static constexpr int kListsGroupId = 1;
  static constexpr int kTitleHeight = 18;
  static constexpr int kButtonWidth = 16;
  static constexpr int kCollapsedButtonHeight = 16;
  static constexpr UINT kWebPageText = 62904;
  static constexpr UINT kListsText = 62905;
  static constexpr UINT kTitleText = 62906;
  static constexpr UINT kCollapseTip = 62918;
  static constexpr UINT kExpandTip = 62919;
  // The symbol-table attributes a sent symbol has: 110 is 1 and 111 is 2.
  static constexpr int kSentKindQuery = 110;
  static constexpr int kSentKindValue = 1;
  static constexpr int kSentSubQuery = 111;
  static constexpr int kSentSubValue = 2;

  struct Layout {
    CRect button;
    CRect bar;  // empty when the bar is hidden
  };
  // Expanded: the button at the strip's right end (16 by 18), the bar below the strip.
  // Collapsed: the button over the width, 16 high, centred; no bar.
  static Layout ComputeLayout(const CRect& client, BOOL bCollapsed);
  // The width an expanded window takes: the stored one, or a third of the split area when the
  // area has become narrower than it.
  static int ExpandedWidth(int nStoredWidth, int nSplitWidth);
  // The ids that pass, joined by "," (none trailing), and each id's place in the text.
  static std::string JoinSentIds(const std::vector<std::string>& ids,
                                 const std::function<bool(const std::string&)>& passes,
                                 std::map<std::string, int>* pPositions);
  // The symbol table's test of a symbol sent to the page.
  static BOOL IsSentSymbol(const CSymbolTableMgr* pTable, const std::string& id);

  CUserHtmlSinkEx();
  ~CUserHtmlSinkEx() override;

  // The managers the lists come from; the hub's when none is given before the window is made.
  void SetSymbolManagers(CQOSymbolListMgr* pLists, CSymbolTableMgr* pTable);
  // Empties the group of lists and fills it again from the symbol list manager.
  void FillSymbolLists();
  // Sends the symbols of the list of the task panel's item index; FALSE when nothing was sent.
  BOOL SendListOfItem(int nIndex);
  // Command 25222: collapses or widens the window in its page's split window.
  void ToggleCollapse();

  CUserShortcutBar& GetShortcutBar() { return m_bar; }
  CShortCutBarTaskPanel& GetTaskPanel() { return m_panel; }
  CButton& GetCollapseButton() { return m_btnCollapse; }
  const std::vector<QOSymbolListInfo>& GetListRecords() const { return m_lists; }
  const std::string& GetLastSentText() const { return m_strLastSent; }
  std::string GetCollapseTip() const;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void Relayout();
  void UpdateCollapseButton();
  void OnListsChanged();
  void OnTaskPanelNotice(WPARAM wParam, LPARAM lParam);
  BOOL IsCollapsed() const;

  CUserShortcutBar m_bar;
  CShortCutBarTaskPanel m_panel;
  CButton m_btnCollapse;
  CQOSymbolListMgr* m_pLists = nullptr;    // not owned
  CSymbolTableMgr* m_pTable = nullptr;     // not owned
  std::vector<QOSymbolListInfo> m_lists;   // in task-panel order
  std::map<std::string, int> m_listIndex;  // list name -> task-panel index
  std::map<std::string, int> m_sent;       // id -> place in the last text sent
  std::string m_strLastSent;
  BOOL m_bHubRegistered = FALSE;
};
