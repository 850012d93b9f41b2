// The commands of the pane frame and their enabling; what the frame does not handle goes on to
// its current pane.

#include <algorithm>

#include "qo/pane/PageArrangeDlg.h"
#include "qo/base/AppWnd.h"
#include "qo/base/DialogNestGuard.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/qoDoc.h"
#include "qo/document/qoView.h"
#include "qo/base/MainFrameHost.h"
#include "qo/base/Messages.h"
#include "qo/pane/ModeCommandContext.h"
#include "qo/mode/ModeData.h"
#include "qo/pane/PageItem.h"
#include "qo/pane/TabNameDlg.h"
#include "qo/pane/UnassignedPane.h"
#include "qo/pane/PageSet.h"
#include "qo/pane/PageTabBar.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/pane/PaneFrame.h"
#include "qo/pane/PaneShared.h"
#include "qo/pane/PaneRecord.h"
#include "qo/pane/PaneWnd.h"
#include "qo/services/RotateIntervalDlg.h"
#include "qo/wizard/WizardPropertySheet.h"
#include "qoSymbol/ListID.h"
#include "qoUI/QOIconButton.h"
#include "win/Controls.h"
#include "win/Menu.h"
#include "win/MessageBox.h"
#include "win/Module.h"

namespace {

using pane::shared::kAreaTipText;
using pane::shared::kAreaZoomedTipText;
using pane::shared::kEditSettings;
using pane::shared::kFontDefault;
using pane::shared::kFontLarger;
using pane::shared::kFontSmaller;
using pane::shared::kInspectorTool;
using pane::shared::MainFrameOf;
using pane::shared::ToolsOf;

constexpr UINT kModeCombo = 5023;
constexpr UINT kModeSelect = 5022;
constexpr UINT kFirstListCommand = 5002;
constexpr UINT kLastListCommand = 5005;
// Bound below to an empty handler, so choosing this command does nothing.
constexpr UINT kNothing = 6137;
constexpr UINT kCrossLine = 6200;
constexpr UINT kZoomCommand = 6206;
constexpr UINT kRemoveTools = 6208;
constexpr UINT kFirstToolButton = 6227;
constexpr UINT kLastToolButton = 6229;
// Lies inside the frame's tool range: 6244 - 6231 is tool id 13, so OnSelectTool receives it like
// the other tools and treats it specially at its end.
constexpr UINT kInspectorCommand = 6244;
constexpr UINT kFirstColumnCommand = 9661;
constexpr UINT kLastColumnCommand = 9665;
// The offset from ID_PANE_MENU is the pane type itself, so the first command, 8476, stands for
// type 1; type 0, the unassigned pane, has no command in this range.
constexpr UINT kFirstTypeCommand = ID_PANE_MENU + 1;  // 8476
constexpr UINT kLastTypeCommand = ID_PANE_MENU + CPaneWnd::kMaxPaneType;

constexpr UINT kSameTypeAskText = 43511;
constexpr UINT kSyncOnText = 59001;
constexpr UINT kSyncOnCaption = 59000;
constexpr UINT kSyncOffText = 59003;
constexpr UINT kSyncOffCaption = 59002;
constexpr UINT kCloseTabText = 59005;
constexpr UINT kCloseTabCaption = 59004;

// The list command that the quote settings' group lock also refuses.
constexpr UINT kGroupListCommand = 5003;

// Both texts are string resource ids. Callers compare the result with IDOK, so Cancel, Escape and
// a box that fails to open (result 0) count as a refusal. A null owner gives a box without an
// owner window.
int AskOkCancel(CWnd* pOwner, UINT nText, UINT nCaption) {
  const std::string text = win::LoadStringText(nText);
  const std::string caption = win::LoadStringText(nCaption);
  return ::MessageBox(pOwner ? pOwner->GetSafeHwnd() : nullptr, text.c_str(), caption.c_str(),
                      MB_OKCANCEL | MB_ICONQUESTION);
}

}  // namespace

// ---- Conditions ----

BOOL CPaneFrame::IsPageEditable() const {
  // Without a page set the answer is FALSE, so commands that ask here are disabled while the frame
  // has no page.
  CPageSet* set = GetPageSet();
  return set && !set->m_nSystem && !set->m_nLock;
}

// Rotation exists on two levels, the tabs of this area and the pages of the set, and either one
// counts. A missing page set counts as not rotating, so callers that need a set must test for it
// themselves.
BOOL CPaneFrame::IsNotRotating() const {
  CPageSet* set = GetPageSet();
  return !IsRotating() && !(set && set->m_nRotate);
}

// A pane without a tool host refuses every tool, the arrow (tool 0) included. With a host, the
// arrow passes without asking the tool manager, so it is accepted even when there is no manager.
BOOL CPaneFrame::HostAcceptsTool(int nTool) const {
  CPaneWnd* pane = GetPane();
  CWnd* host = pane ? pane->GetToolHost() : nullptr;
  if (!host) return FALSE;
  // The arrow is always there; a drawing tool only where the host can use it.
  if (nTool == 0) return TRUE;
  IPaneToolMgr* tools = ToolsOf(this);
  return tools && tools->CanHostUseTool(host, nTool) ? TRUE : FALSE;
}

// ---- Routing ----

BOOL CPaneFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  // Commands the frame either stops or hands to the pane, by the page's state.
  if (nCode == CN_COMMAND && !pHandlerInfo) {
    // Returning TRUE ends the routing, so without an active page a font command is swallowed here
    // and reaches neither the pane nor the base class. With a page it falls through to the normal
    // route.
    if (nID == kFontLarger || nID == kFontSmaller) {
      if (!GetActivePage()) return TRUE;
    } else if (nID == kEditSettings) {
      // The settings command is swallowed on a blank or locked page. The test stands here as well
      // as in the update handler because a command can arrive without its menu item having been
      // updated first, for example from an accelerator or SendMessage.
      CPageItem* page = GetActivePage();
      CPageSet* set = GetPageSet();
      if (!page || !set || page->IsBlank() || set->m_nLock) return TRUE;
    }
  }
  // The order decides who wins: the frame's own table, then the current pane, then CWnd. A command
  // added to the table therefore hides a handler for the same id in the pane. Enabling queries
  // carry another code, skip the checks above and take this same route.
  if (m_commands.Dispatch(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  CPaneWnd* pane = GetPane();
  // The window handle is tested because the pane object can be reached while its window is not
  // there.
  if (pane && pane->GetSafeHwnd() && pane->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// Catches the selection change of the pane type box before the base class sees it. The mode is
// taken from the item data and not from the item's position, so the box may list its types in any
// order. A sender that is no combo box, or an empty selection, gives -1 and changes nothing, but
// the notice still counts as handled.
BOOL CPaneFrame::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The pane type box of a command bar.
  if (LOWORD(wParam) == kModeCombo && HIWORD(wParam) == CBN_SELCHANGE) {
    auto* combo = dynamic_cast<CComboBox*>(CWnd::FromHandle(reinterpret_cast<HWND>(lParam)));
    const int sel = combo ? combo->GetCurSel() : -1;
    if (sel >= 0) SetActiveModeChecked(static_cast<int>(combo->GetItemData(sel)), 0);
    return TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}

void CPaneFrame::OnInitMenuPopup(CMenu* pPopup, BOOL bSysMenu) {
  // The frame has no system menu of its own.
  if (!pPopup || bSysMenu) return;
  // Updates the popup item by item: each id is routed through the frame's OnCmdMsg, so the frame's
  // update handlers come first and the current pane's after them.
  CCmdUI state;
  state.m_pMenu = pPopup;
  state.m_nIndexMax = static_cast<UINT>(pPopup->GetMenuItemCount());
  for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
    state.m_nID = pPopup->GetMenuItemID(static_cast<int>(state.m_nIndex));
    // Id 0 is a separator and has no state to update.
    if (state.m_nID == 0) continue;
    state.m_pSubMenu = nullptr;
    // GetMenuItemID returns -1 for an item that opens a submenu.
    if (state.m_nID == static_cast<UINT>(-1)) {
      // A submenu stands for its first item.
      CMenu* sub = pPopup->GetSubMenu(static_cast<int>(state.m_nIndex));
      if (!sub) continue;
      state.m_nID = sub->GetMenuItemID(0);
      if (state.m_nID == 0 || state.m_nID == static_cast<UINT>(-1)) continue;
      state.m_pSubMenu = sub;
      // FALSE keeps a submenu from being greyed merely because its first command has no handler.
      // Ordinary items pass TRUE and are disabled when nobody handles them.
      state.DoUpdate(this, FALSE);
    } else {
      state.DoUpdate(this, TRUE);
    }
    // A handler may have added or removed items.
    state.m_nIndexMax = static_cast<UINT>(pPopup->GetMenuItemCount());
  }
}

// ---- The command table ----

void CPaneFrame::InstallCommands() {
  // The handlers capture this. The map is a member of the frame, so they live no longer than the
  // frame they point to. Handlers look up page set, record and pane on each call, since these
  // change with page and tab; do not capture such pointers here.
  win::CCommandMap& map = m_commands;

  // Pane type.
  map.OnCommand(ID_PANE_REQUEST_TYPE, [this] { OnChangePaneType(); });
  map.OnUpdate(ID_PANE_REQUEST_TYPE,
               [this](CCmdUI* ui) { ui->Enable(IsPageEditable() && IsNotRotating()); });
  map.OnCommandRange(kFirstTypeCommand, kLastTypeCommand,
                     [this](UINT nID) { OnMakePaneType(static_cast<int>(nID - ID_PANE_MENU)); });
  // Command to mode: 6151 gives 6151 - 6150 = 1 and 6166 gives 16.
  map.OnCommandRange(ID_FRAME_FIRST_MODE, ID_FRAME_LAST_MODE, [this](UINT nID) {
    SetActiveModeChecked(static_cast<int>(nID - (ID_FRAME_FIRST_MODE - 1)), 0);
  });
  map.OnUpdateRange(ID_FRAME_FIRST_MODE, ID_FRAME_LAST_MODE, [this](CCmdUI* ui) {
    CPageSet* set = GetPageSet();
    CPaneRecord* record = GetRecord();
    if (!GetActivePage() || !record) {
      ui->SetCheck(0);
      ui->Enable(FALSE);
      return;
    }
    // The reverse mapping: mode 7 checks 6157. Mode 0, an unassigned pane, gives 6150, which is
    // outside the range, so no item is checked.
    ui->SetCheck(ui->m_nID == static_cast<UINT>(record->GetMode()) + ID_FRAME_FIRST_MODE - 1);
    ui->Enable(set && !set->m_nSystem && !set->m_nLock);
  });
  map.OnUpdate(kModeCombo, [this](CCmdUI* ui) {
    CPageSet* set = GetPageSet();
    CPaneRecord* record = GetRecord();
    auto* combo = dynamic_cast<CComboBox*>(ui->m_pOther);
    if (!record || !set || set->m_nSystem || set->m_nLock) {
      ui->Enable(FALSE);
      return;
    }
    // Looks for the item whose data is the current mode; if several match, the last one wins. No
    // match leaves -1, which clears the selection.
    int found = -1;
    for (int i = 0; combo && i < combo->GetCount(); ++i)
      if (static_cast<int>(combo->GetItemData(i)) == record->GetMode()) found = i;
    if (combo) combo->SetCurSel(record->GetMode() == 0 ? -1 : found);
    // An unassigned pane keeps the box enabled with nothing selected, so that a type can be
    // chosen. A mode the box does not list disables it.
    ui->Enable(record->GetMode() == 0 || found >= 0);
  });
  map.OnUpdate(kModeSelect, [this](CCmdUI* ui) {
    CPageSet* set = GetPageSet();
    ui->Enable(GetActivePage() && GetRecord() && set && !set->m_nSystem && !set->m_nLock);
  });

  // List commands, by the pane type's settings.
  map.OnUpdateRange(kFirstListCommand, kLastListCommand, [this](CCmdUI* ui) {
    // Enabling takes three steps: there must be a page, mode data and a real pane; then the mode's
    // own locks may refuse; and finally the mode data must say that it uses a list at all.
    CPaneRecord* record = GetRecord();
    CModeData* data = record ? record->GetCurrentModeData() : nullptr;
    // A type whose pane is not built shows the unassigned pane in its place, which takes no
    // list: a chosen list would change nothing a person sees.
    const bool standIn = record && record->GetMode() != 0 &&
                         DYNAMIC_DOWNCAST(CUnassignedPaneWnd, GetPane()) != nullptr;
    if (!GetActivePage() || !data || standIn) {
      ui->Enable(FALSE);
      return;
    }
    // The modes refuse for different reasons: some by their symbol lock, mode 4 also by its group
    // lock but for command 5003 only, mode 8 when its symbol list setting is 0, and mode 11 when
    // it has no list or one with an empty id. Other modes depend on UsesList alone.
    bool refused = false;
    switch (record->GetMode()) {
      case 1:
      case 5:
      case 10:
      case 12:
      case 16:
        refused = data->GetLockSymbol();
        break;
      case 4:
        refused = data->GetLockSymbol() || (ui->m_nID == kGroupListCommand && data->GetLockGroup());
        break;
      case 8:
        refused = data->GetSymbolList() == 0;
        break;
      case 11: {
        CListID* list = data->GetListID(TRUE);
        refused = !list || list->GetID().empty();
        break;
      }
      default:
        break;
    }
    ui->Enable(!refused && data->UsesList());
  });

  // Fonts and settings.
  auto fontUpdate = [this](CCmdUI* ui) {
    // Shared by the larger and smaller font commands. The mode data sets the state itself, as it
    // knows its current size; the quick report mode never gets that far and stays disabled.
    CPaneRecord* record = GetRecord();
    CModeData* data = record ? record->GetCurrentModeData() : nullptr;
    if (GetActivePage() && data && record->GetMode() != pane_modes::kQuickReportMode)
      data->OnUpdateFontSize(ui);
    else
      ui->Enable(FALSE);
  };
  map.OnUpdate(kFontLarger, fontUpdate);
  map.OnUpdate(kFontSmaller, fontUpdate);
  map.OnUpdate(kFontDefault, [this](CCmdUI* ui) {
    CPaneRecord* record = GetRecord();
    // Unlike larger and smaller, the default font is also enabled on a page where the frame has no
    // current record.
    if (!GetActivePage())
      ui->Enable(FALSE);
    else if (!record)
      ui->Enable(TRUE);
    else
      ui->Enable(record->GetMode() != pane_modes::kQuickReportMode && record->GetCurrentModeData());
  });
  map.OnUpdate(kEditSettings, [this](CCmdUI* ui) {
    CPageSet* set = GetPageSet();
    CPaneWnd* pane = GetPane();
    // Editing settings is refused during rotation on either level, because the current pane could
    // change under the user. A system page is not refused here; the pane has the last word and is
    // told whether mode data exists.
    if (!set || set->m_nLock || set->m_nRotate || IsRotating() || !pane) {
      ui->Enable(FALSE);
      return;
    }
    CPaneRecord* record = GetRecord();
    ui->Enable(pane->CanEditSettings(record && record->GetCurrentModeData() ? 1 : 0));
  });

  // Tabs.
  map.OnCommand(ID_FRAME_ADD_TAB, [this] { OnAddTab(); });
  map.OnUpdate(ID_FRAME_ADD_TAB, [this](CCmdUI* ui) {
    ui->Enable(GetActivePage() && GetPageSet() && IsPageEditable() && IsNotRotating() &&
               GetPaneCount() < kMaxTabs);
  });
  map.OnCommand(ID_FRAME_MULTI_SYNC, [this] { OnToggleMultiSync(); });
  // Only page rotation disables this command. Rotation of the area's own tabs does not, unlike for
  // the tab commands that ask IsNotRotating.
  map.OnUpdate(ID_FRAME_MULTI_SYNC, [this](CCmdUI* ui) {
    CPageSet* set = GetPageSet();
    if (!GetActivePage() || !set) {
      ui->Enable(FALSE);
      return;
    }
    ui->SetCheck(IsMultiSync() ? 1 : 0);
    ui->Enable(IsPageEditable() && !set->m_nRotate);
  });
  map.OnCommand(ID_FRAME_TAB_ORDER, [this] { OnTabOrder(); });
  map.OnUpdate(ID_FRAME_TAB_ORDER, [this](CCmdUI* ui) {
    CPageSet* set = GetPageSet();
    ui->Enable(set && GetPaneCount() > 1 && IsNotRotating() && !set->m_nSystem);
  });
  map.OnCommand(ID_FRAME_CLOSE_TAB, [this] { OnCloseTab(); });
  // With a single tab the command is off, so an area keeps at least one pane. OnCloseTab tests the
  // count again.
  map.OnUpdate(ID_FRAME_CLOSE_TAB, [this](CCmdUI* ui) {
    ui->Enable(IsPageEditable() && IsNotRotating() && GetPaneCount() > 1);
  });
  map.OnCommand(ID_FRAME_AREA_BUTTON, [this] { OnAreaButton(); });
  map.OnCommand(ID_FRAME_RENAME_TAB, [this] { OnRenameTab(); });
  map.OnUpdate(ID_FRAME_RENAME_TAB,
               [this](CCmdUI* ui) { ui->Enable(IsPageEditable() && IsNotRotating()); });
  map.OnCommand(ID_FRAME_SHOW_TAB, [this] { OnToggleTabBar(); });
  // Only a single tab leaves a choice: with two or more, IsTabBarShown is TRUE whatever the
  // entry's switch says.
  map.OnUpdate(ID_FRAME_SHOW_TAB, [this](CCmdUI* ui) {
    CPageSet* set = GetPageSet();
    ui->SetCheck(IsTabBarShown() ? 1 : 0);
    ui->Enable(GetPaneCount() <= 1 && IsPageEditable() && set && !set->m_nRotate);
  });
  map.OnCommand(ID_FRAME_ROTATION, [this] { OnRotation(); });
  // Stays enabled while the area itself rotates, since the same dialog is the way to stop that
  // rotation.
  map.OnUpdate(ID_FRAME_ROTATION, [this](CCmdUI* ui) {
    CPageSet* set = GetPageSet();
    ui->Enable(GetActivePage() && GetRecord() && GetPaneCount() > 1 && IsPageEditable() && set &&
               !set->m_nRotate);
  });
  map.OnCommand(kNothing, [] {});
  map.OnCommand(ID_FRAME_NEXT_TAB, [this] { NextTab(); });
  map.OnCommand(ID_FRAME_LAYOUT, [this] {
    Layout();
    Invalidate(FALSE);
  });

  // The page's cross line.
  map.OnCommand(kCrossLine, [this] {
    CPageItem* page = GetActivePage();
    if (!page) return;
    page->SetShowCrossLine(!page->GetShowCrossLine());
    // The page's own setting is marked with kind 1; the tab commands below pass kind 2.
    MarkModified(1, TRUE);
  });
  map.OnUpdate(kCrossLine, [this](CCmdUI* ui) {
    CPageItem* page = GetActivePage();
    ui->Enable(page != nullptr);
    ui->SetCheck(page && page->GetShowCrossLine() ? 1 : 0);
  });

  // Drawing tools.
  map.OnCommand(kRemoveTools, [this] { OnRemoveTools(); });
  map.OnUpdate(kRemoveTools, [this](CCmdUI* ui) {
    CPaneWnd* pane = GetPane();
    CPaneRecord* record = GetRecord();
    ui->Enable(pane && pane->GetToolHost() && record && !record->GetToolData().empty());
  });
  map.OnCommandRange(ID_FRAME_FIRST_TOOL, ID_FRAME_LAST_TOOL,
                     [this](UINT nID) { OnSelectTool(nID); });
  map.OnUpdateRange(ID_FRAME_FIRST_TOOL, ID_FRAME_LAST_TOOL, [this](CCmdUI* ui) {
    IPaneToolMgr* tools = ToolsOf(this);
    // Without a tool manager the current tool counts as 0, so the arrow command, 6231, shows as
    // checked.
    const UINT current = tools ? tools->GetCurrentToolId() : 0;
    ui->SetCheck(ui->m_nID == current + ID_FRAME_FIRST_TOOL ? 1 : 0);
    ui->Enable(HostAcceptsTool(static_cast<int>(ui->m_nID - ID_FRAME_FIRST_TOOL)));
  });
  // The tool buttons of the main frame's bars stand for drawing-tool commands.
  map.OnCommandRange(kFirstToolButton, kLastToolButton, [this](UINT nID) {
    // The main frame translates the button into one of the tool commands, with -1 for no tool. The
    // command is posted, so it comes back through the normal routing and ends in OnSelectTool
    // after this handler has returned.
    CMainFrameHost* main = MainFrameOf(this);
    const int command = main ? main->MapToolButton(nID) : -1;
    if (command != -1) PostMessage(WM_COMMAND, static_cast<WPARAM>(command), 0);
  });
  map.OnUpdateRange(kFirstToolButton, kLastToolButton, [this](CCmdUI* ui) {
    CMainFrameHost* main = MainFrameOf(this);
    const int command = main ? main->MapToolButton(ui->m_nID) : -1;
    IPaneToolMgr* tools = ToolsOf(this);
    const UINT current = tools ? tools->GetCurrentToolId() : 0;
    const bool checked =
        main && main->IsToolButtonChecked(current + ID_FRAME_FIRST_TOOL, ui->m_nID);
    ui->SetCheck(checked ? 1 : 0);
    // A button mapped to 6233 gives tool 2. An unmapped button gives a negative number, which the
    // test below keeps away from HostAcceptsTool.
    const int tool = command - static_cast<int>(ID_FRAME_FIRST_TOOL);
    ui->Enable(command != -1 && tool >= 0 && HostAcceptsTool(tool));
  });

  // Mode-setting commands.
  map.OnCommandRange(ID_FRAME_TICK_CHART, ID_FRAME_RESET_SYSTEM_PAGE, [this](UINT nID) {
    CModeCommandContext context(this);
    context.RunModeCommand(nID);
  });
  map.OnUpdateRange(ID_FRAME_MODE_MENU, ID_FRAME_RESET_SYSTEM_PAGE, [this](CCmdUI* ui) {
    CPageSet* set = GetPageSet();
    if (ui->m_nID == ID_FRAME_RESET_SYSTEM_PAGE) {
      ui->Enable(set && set->m_nSystem);
      return;
    }
    CPaneRecord* record = GetRecord();
    // Missing mode data turns the mode into -1, which matches no case. The cases below that
    // dereference the mode data rely on this: their mode comparison comes first in the condition
    // and fails when there is no data.
    const int mode = record && record->GetCurrentModeData() ? record->GetMode() : -1;
    bool on = false;
    switch (ui->m_nID) {
      case ID_FRAME_MODE_MENU:
        on = mode == 7 || mode == 10 || mode == 16;
        break;
      case ID_FRAME_COLUMN_MENU:
        on = mode == 4 || mode == 5;
        break;
      case ID_FRAME_TICK_CHART:
        on = mode == 1;
        break;
      case ID_FRAME_QUOTE_TITLES:
        on = mode == 4;
        break;
      case ID_FRAME_OPTION_SETTINGS:
        on = mode == 6;
        break;
      case ID_FRAME_KCHART_TYPE:
        on = mode == pane_modes::kKChartMode && record->GetCurrentModeData()->GetShowPan(1);
        break;
      case ID_FRAME_KCHART_CHARTS:
        on = mode == pane_modes::kKChartMode && (record->GetCurrentModeData()->GetShowPan(2) ||
                                     record->GetCurrentModeData()->GetShowPan(3));
        break;
      case ID_FRAME_SIGNAL_SETTINGS:
        on = mode == pane_modes::kSignalMode &&
             CModeCommandContext::IsSignalSheetAllowed(*record->GetCurrentModeData());
        break;
      default:
        break;
    }
    ui->Enable(on);
  });
  map.OnCommandRange(kFirstColumnCommand, kLastColumnCommand, [this](UINT nID) {
    CModeCommandContext context(this);
    // Passes the offset from the first command, counted from 0: 9663 gives 2.
    context.SetColumnCount(static_cast<int>(nID - kFirstColumnCommand));
  });
  map.OnUpdateRange(kFirstColumnCommand, kLastColumnCommand, [this](CCmdUI* ui) {
    ui->Enable(TRUE);
    CPaneRecord* record = GetRecord();
    const CModeData* data = record ? record->GetCurrentModeData() : nullptr;
    const int mode = data ? record->GetMode() : 0;
    const bool columns = mode == pane_modes::kQuoteMode || mode == pane_modes::kZAVMode;
    // The command of the settings' column count: 9661 for one column.
    const UINT shown = columns ? static_cast<UINT>(data->GetColumn()) + kFirstColumnCommand - 1 : 0;
    ui->SetCheck(ui->m_nID == shown ? 1 : 0);
  });
}

// ---- Pane type ----

void CPaneFrame::AfterTypeChosen(int nType) {
  // Finishes the settings of a newly chosen type before the frame switches to it. The data is
  // fetched by type and not as the current mode data, because the record may still be in its old
  // mode at this point.
  CPaneRecord* record = GetRecord();
  if (!record) return;
  if (CModeData* data = record->GetModeData(nType)) {
    data->ApplyDefaults();
    data->SetPaneSettings(TRUE);
  }
}

// Lets the user choose a type in the wizard and rebuilds the current tab with it. The sequence
// matters: the sheet's choices go into the record, then the defaults are applied, and only then is
// the mode switched, so that the new pane starts from finished settings.
void CPaneFrame::OnChangePaneType() {
  CDialogNestGuard guard;
  if (!guard.CanProceed()) return;
  CPageSet* set = GetPageSet();
  CPaneRecord* record = GetRecord();
  if (!set || set->m_nLock || !record) return;
  CWizardPropertySheet sheet("", MainFrameOf(this), 0);
  CWizardPage start;
  // Mode 0 is unassigned, so there is no type to preselect.
  if (record->GetMode() != 0) start.SetPreselectType(record->GetMode());
  sheet.AddPage(&start);
  sheet.SetWizardMode();
  sheet.SetPane(GetPane());
  if (sheet.DoModal() != CWizardPropertySheet::kFinish) return;

  const int type = sheet.GetChosenType();
  bool rebuild = false;
  if (type == record->GetMode()) {
    if (ShowMessageBoxId(this, kSameTypeAskText, MB_YESNO) != IDYES) return;
    // Switching to the mode a tab already has counts as nothing to do. Resetting the tab to
    // unassigned first turns the same type into a real change, and the pane is made anew.
    rebuild = true;
  }
  sheet.ApplyModeData(type);
  if (rebuild) ResetToUnassigned();
  AfterTypeChosen(type);
  SetActiveModeChecked(type, 1);

  CPageViewWnd* view = GetPageViewWnd();
  CModeData* data = record->GetModeData(type);
  // In a multi-sync area the new pane's list and symbol are handed to the page view, the list
  // before the symbol. They must be sent and not posted: the symbol text is a local string that is
  // gone once this method returns.
  if (!IsMultiSync() || !view || !data) return;
  if (CListID* list = data->GetListID(TRUE)) {
    view->SendMessage(QOM_SYMBOL_LIST, reinterpret_cast<WPARAM>(list), 0);
    std::string symbol;
    data->GetSymbolID(symbol);
    if (!symbol.empty())
      view->SendMessage(QOM_SYMBOL_TEXT, reinterpret_cast<WPARAM>(symbol.c_str()), 0);
  }
}

// The direct way to a given type: the start page is preselected and the sheet opens on its second
// page, the first of the type's own. AddTypePages must therefore run before SetActivePage(1).
// Choosing the type the tab already has asks no question and does not reset the tab, unlike
// OnChangePaneType.
void CPaneFrame::OnMakePaneType(int nType) {
  CDialogNestGuard guard;
  if (!guard.CanProceed()) return;
  CPageSet* set = GetPageSet();
  CPaneRecord* record = GetRecord();
  if (!set || set->m_nLock || !record) return;
  CWizardPropertySheet sheet("", MainFrameOf(this), 1);
  CWizardPage start;
  start.SetPreselectType(nType);
  sheet.AddPage(&start);
  sheet.AddTypePages(nType);
  sheet.SetWizardMode();
  sheet.SetActivePage(1);
  sheet.SetPane(GetPane());
  if (sheet.DoModal() != CWizardPropertySheet::kFinish) return;
  sheet.ApplyModeData(nType);
  AfterTypeChosen(nType);
  SetActiveModeChecked(nType, 0);
}

// ---- Tabs ----

void CPaneFrame::OnAddTab() {
  CPageItem* page = GetActivePage();
  CPageSet* set = GetPageSet();
  CAreaEntry* entry = GetAreaEntry();
  if (!page || !set || !entry || !m_pTabBar || GetPaneCount() >= kMaxTabs) return;
  if (set->CheckWindowLimit(1)) return;

  // With tab 1 of three current, the new tab takes index 2. Without an area index (-1) it goes to
  // the front, at 0.
  const int pos = std::clamp(GetPaneIndex() + 1, 0, GetPaneCount());
  auto record = std::make_unique<CPaneRecord>();
  // The new pane starts with the rectangle and sync group of the page's active pane.
  if (CPaneRecord* active = page->GetPaneModeData(page->GetActive())) {
    record->SetRect(active->GetRect());
    record->SetSyncID(active->GetSyncID());
  }
  CPaneRecord* raw = record.get();
  // The frame holds only a plain pointer; the local unique_ptr owns the record until it moves into
  // the entry. If no window can be made, the pointer must come out again before returning, as the
  // record is then freed.
  m_records.insert(m_records.begin() + pos, raw);
  CPaneWnd* pane = CreatePaneWindow(0, WS_CHILD | WS_VISIBLE);
  if (!pane) {
    m_records.erase(m_records.begin() + pos);
    return;
  }
  m_panes.insert(m_panes.begin() + pos, pane);
  entry->m_records.insert(entry->m_records.begin() + pos, std::move(record));

  // Places the pane below the tab row without sizing it; Layout gives it its size later.
  pane->SetWindowPos(nullptr, 0, kTabRowHeight, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  m_pTabBar->InsertTab(pos, GetTabTitle(pane, 1));
  SelectTab(pos);
  if (GetPaneCount() > 1) {
    m_pTabBar->ShowWindow(SW_SHOW);
    if (m_pAreaButton) m_pAreaButton->ShowWindow(SW_SHOW);
  }
  Layout();
  MarkModified(2, FALSE);
  ShowTab(pos, 0);
  // The user chooses the new pane's type next.
  PostMessage(WM_COMMAND, ID_PANE_REQUEST_TYPE, 0);
  RenewChildTitle();
}

void CPaneFrame::OnCloseTab() {
  if (AskOkCancel(this, kCloseTabText, kCloseTabCaption) != IDOK) return;
  CAreaEntry* entry = GetAreaEntry();
  // Read only after the message box has closed. The box runs its own message loop, so the current
  // tab or the number of tabs may have changed while it was open.
  const int index = GetPaneIndex();
  if (!entry || GetPaneCount() <= 1 || index < 0 || index >= GetPaneCount() ||
      index >= entry->GetRecordCount())
    return;
  CPaneWnd* pane = m_panes[static_cast<size_t>(index)];
  // The window goes first, while its record still exists. The pane object deletes itself, so only
  // its pointer is removed here. The entry owns the record, and erasing it there frees it, hence
  // the frame's plain pointer is dropped before that.
  if (pane->GetSafeHwnd()) pane->DestroyWindow();
  m_panes.erase(m_panes.begin() + index);
  m_records.erase(m_records.begin() + index);
  if (m_pTabBar) m_pTabBar->RemoveTab(index);
  entry->m_records.erase(entry->m_records.begin() + index);

  // The left neighbour becomes current: closing tab 3 shows tab 2. Closing tab 0 keeps index 0,
  // where the former tab 1 now stands.
  const int next = index > 0 ? index - 1 : 0;
  SetActiveIndex(next);
  SelectTab(next);
  // When one tab is left, the entry's own switch decides again whether the tab row is visible.
  if (!IsTabBarShown()) {
    if (m_pTabBar) m_pTabBar->ShowWindow(SW_HIDE);
    if (m_pAreaButton) m_pAreaButton->ShowWindow(SW_HIDE);
  }
  Layout();
  MarkModified(2, TRUE);
  // Shown by force, because the active index was already set above and, after closing tab 0, is
  // the same number as before although another pane stands there.
  ShowTab(next, 1);
}

void CPaneFrame::OnToggleMultiSync() {
  // The target state also selects the question, so the user confirms the change before the switch
  // is written.
  const int on = IsMultiSync() ? 0 : 1;
  if (AskOkCancel(this, on ? kSyncOnText : kSyncOffText, on ? kSyncOnCaption : kSyncOffCaption) !=
      IDOK)
    return;
  SetMultiSync(on);
  CPaneRecord* record = GetRecord();
  CPageViewWnd* view = GetPageViewWnd();
  CModeData* data = record ? record->GetCurrentModeData() : nullptr;
  if (!view || !data) return;
  std::string symbol;
  CListID* list = data->GetListID(TRUE);
  if (list) {
    view->SendMessage(QOM_SYMBOL_LIST, reinterpret_cast<WPARAM>(list), 0);
    data->GetSymbolID(symbol);
    view->SendMessage(QOM_SYMBOL_TEXT, reinterpret_cast<WPARAM>(symbol.c_str()), 0);
  }
  // Without a list or a symbol there is no common text to show, so the old one is cleared from the
  // tab row and the title renewed.
  if (!list || symbol.empty()) {
    SetTabSymbolText(std::string());
    UpdateTitle(0);
  }
}

// Lets the user reorder and rename the tabs in one dialog. In the result, order[i] is the old
// index of the tab that now stands at place i, and names[i] is already in the new order.
void CPaneFrame::OnTabOrder() {
  CDialogNestGuard guard;
  if (!guard.CanProceed() || !m_pTabBar) return;
  const int count = GetPaneCount();
  std::vector<std::string> titles;
  std::vector<int> order;
  for (int i = 0; i < count; ++i) {
    titles.push_back(GetTabTitle(m_panes[static_cast<size_t>(i)], 1));
    order.push_back(i);
  }
  const int current = GetPaneIndex();
  CPageArrangeDlg dlg(titles, order, this);
  dlg.SetShownIndex(current);
  if (dlg.DoModal() == IDCANCEL) return;
  const std::vector<int>& newOrder = dlg.GetOrder();
  const std::vector<std::string>& names = dlg.GetNames();
  if (static_cast<int>(newOrder.size()) != count || static_cast<int>(names.size()) != count) return;
  int newCurrent = current;
  for (int i = 0; i < count; ++i) {
    const int from = newOrder[static_cast<size_t>(i)];
    if (from < 0 || from >= count) return;
    // The names go to the records at their old indexes, because ReorderTabs moves them only after
    // the loop. Only a changed text is stored, so an untouched title does not turn into a name of
    // its own.
    if (names[static_cast<size_t>(i)] != titles[static_cast<size_t>(from)])
      m_records[static_cast<size_t>(from)]->SetPaneName(names[static_cast<size_t>(i)]);
    // Follows the current tab to its new place: with tab 1 current and the order 2, 0, 1, the
    // match comes at i = 2, so index 2 becomes active.
    if (from == current) newCurrent = i;
    m_pTabBar->SetTabName(names[static_cast<size_t>(i)], i);
  }
  RefreshTabBar();
  SetActiveIndex(newCurrent);
  ReorderTabs(newOrder);
  // The new order and names belong to the page.
  MarkModified(2, TRUE);
}

void CPaneFrame::OnRenameTab() {
  CDialogNestGuard guard;
  if (!guard.CanProceed()) return;
  CPaneRecord* record = GetRecord();
  CPaneWnd* pane = GetPane();
  if (!record || !pane || !m_pTabBar) return;
  CTabNameDlg dlg(GetTabTitle(pane, 1), this);
  if (dlg.DoModal() != IDOK) return;
  record->SetPaneName(dlg.GetName());
  // The title is asked for again instead of using the dialog's text, so the tab shows whatever
  // GetTabTitle makes of the stored name.
  m_pTabBar->SetTabName(GetTabTitle(pane, 1), GetPaneIndex());
  RefreshTabBar();
  MarkModified(2, TRUE);
}

void CPaneFrame::OnToggleTabBar() {
  CAreaEntry* entry = GetAreaEntry();
  if (!entry || GetPaneCount() > 1) return;
  // Flips the entry's stored switch; the visibility is then read back through IsTabBarShown, the
  // same rule the other tab commands use. Layout follows because the pane's space changes with the
  // tab row.
  SetShowTab(entry->m_nShowTab ? 0 : 1);
  const int show = IsTabBarShown() ? SW_SHOW : SW_HIDE;
  if (m_pTabBar) m_pTabBar->ShowWindow(show);
  if (m_pAreaButton) m_pAreaButton->ShowWindow(show);
  Layout();
  MarkModified(2, TRUE);
}

void CPaneFrame::OnRotation() {
  CDialogNestGuard guard;
  if (!guard.CanProceed() || !GetAreaEntry()) return;
  CRotateIntervalDlg dlg(this, IsRotating(), GetRotateTime());
  if (dlg.DoModal() != IDOK) return;
  // The switch and the interval are stored before the timer is touched: SetRotateTimer takes only
  // on or off, so the new time must already be in place.
  SetRotate(dlg.GetOn());
  SetRotateTime(dlg.GetSeconds());
  SetRotateTimer(dlg.GetOn());
  MarkModified(2, TRUE);
}

// Makes this frame the active one first, so that the zoom command sent to the main frame at the
// end finds it active. The button state and its tooltip are set before that command runs.
void CPaneFrame::OnAreaButton() {
  SetFocus();
  CPageViewWnd* view = GetPageViewWnd();
  if (view) view->ActivatePaneFrame(this);
  CPageItem* page = GetActivePage();
  // Zooming makes sense only with more than one pane on the page, and it is left out on warrant
  // pages and while the split is locked. The command below is sent in either case.
  const bool zoom =
      view && page && !view->IsSplitLocked() && page->GetPaneNo() > 1 && !page->IsWarrantPage();
  if (m_pAreaButton && m_pAreaButton->GetSafeHwnd()) m_pAreaButton->SetCheck(zoom ? 1 : 0);
  m_strAreaTip = win::LoadStringText(zoom ? kAreaZoomedTipText : kAreaTipText);
  if (CMainFrameHost* main = MainFrameOf(this)) main->SendMessage(WM_COMMAND, kZoomCommand, 0);
}

// ---- Drawing tools ----

void CPaneFrame::OnRemoveTools() {
  CPaneWnd* pane = GetPane();
  CWnd* host = pane ? pane->GetToolHost() : nullptr;
  CPaneRecord* record = GetRecord();
  if (!host || !record) return;
  // Clears the drawings in the record, repaints the host at once and then tells the main frame's
  // descendants, with the record's name text and the pane as parameters. The text is a local
  // string and valid only while the message is being sent.
  record->RemoveTools(nullptr, 0);
  host->Invalidate();
  host->UpdateWindow();
  const std::string section = record->GetNameText();
  if (CMainFrameHost* main = MainFrameOf(this))
    main->SendMessageToDescendants(QOM_TOOL_DATA_CHANGED, reinterpret_cast<WPARAM>(section.c_str()),
                                   reinterpret_cast<LPARAM>(pane));
}

void CPaneFrame::OnSelectTool(UINT nID) {
  const int tool = static_cast<int>(nID - ID_FRAME_FIRST_TOOL);
  HCURSOR arrow = ::LoadCursor(nullptr, IDC_ARROW);
  HCURSOR cursor = arrow;
  // Each tool's cursor follows the style's base id: with the fallback base 101, tool 3 loads
  // resource 103. If no such cursor exists, the arrow stays.
  if (tool != 0) {
    CColorScheme* colors = MainFrameOf(this) ? MainFrameOf(this)->GetColorTable() : nullptr;
    const int base = colors ? colors->GetStyleResourceID() : 101;
    if (HCURSOR own = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(base + tool - 1)))
      cursor = own;
  }
  IPaneToolMgr* tools = ToolsOf(this);
  if (!tools) return;
  CMainFrameHost* main = MainFrameOf(this);
  if (tool != 0 && static_cast<UINT>(tool) == tools->GetCurrentToolId()) {
    // The chosen tool again switches it off.
    if (main) main->ClosePaneBar(0);
    tools->SelectTool(0);
    ::SetCursor(arrow);
    return;
  }
  CPaneWnd* pane = GetPane();
  CWnd* host = pane ? pane->GetToolHost() : nullptr;
  CPaneRecord* record = GetRecord();
  // Even the arrow needs a pane with a tool host here. This test comes before SelectTool, so a
  // refused tool leaves the manager's current one unchanged.
  if (!host || !(tool == 0 || HostAcceptsTool(tool))) return;
  tools->SelectTool(static_cast<UINT>(tool));
  if (record) record->SetCurrentToolId(tool);
  ::SetCursor(cursor);
  host->Invalidate();
  // The inspector also has to be started in the pane itself, after it has become the current tool.
  // The pane is not null here, since a host was obtained from it.
  if (nID == kInspectorCommand && HostAcceptsTool(kInspectorTool))
    pane->SendMessage(QOM_DRAW_TOOL, kInspectorTool, 1);
}
