// The tick pane's commands with their update handlers, its context menu (menu 7510), its keys
// and its typed codes.

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "feed/Fields.h"
#include "qo/base/AppHost.h"
#include "qo/base/AppWnd.h"
#include "qo/base/DialogNestGuard.h"
#include "qo/base/MainFrameHost.h"
#include "qo/chart/ToolMgr.h"
#include "qo/chart/ToolPaneBase.h"
#include "qo/document/MenuRights.h"
#include "qo/document/qoView.h"
#include "qo/marketdata/StockList.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/marketdata/StockMgrHost.h"
#include "qo/pane/FieldCodeMap.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/pane/PaneFrame.h"
#include "qo/pane/PaneShared.h"
#include "qo/services/SysParam.h"
#include "qo/services/VexaUSNamedPipeMgr.h"
#include "qo/session/SymbolSearch.h"
#include "qo/tick/TickChartWnd.h"
#include "qo/tick/TickLayoutDlg.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickSubchartTabs.h"
#include "qo/tick/TickPaneWnd.h"
#include "qoStock/StockKey.h"
#include "qoSymbol/ListID.h"
#include "qoSymbol/SymbolListMgr.h"
#include "qoUtil/ExchAuthUtil.h"
#include "toolkit/CommandBars.h"
#include "win/Controls.h"
#include "win/Dc.h"
#include "win/Menu.h"
#include "win/Module.h"

namespace {

using pane::shared::kEditSettings;
using pane::shared::kFontDefault;
using pane::shared::kFontLarger;
using pane::shared::kFontSmaller;
using pane::shared::MainFrameOf;
using pane::shared::Service;

constexpr UINT kTickAddToList = 6118;
// The companion program names the exchange it shows after the close.
constexpr int kCompanionEodExchange = 12;
constexpr UINT kTickAddToListToo = 6123;
constexpr UINT kTickAddToListText = 40031;
constexpr UINT kTickResetPage = 6121;
constexpr UINT kTickResetSystemPage = 6122;
constexpr UINT kTickPreviousSymbol = 6204;
constexpr UINT kTickNextSymbol = 6205;
constexpr UINT kTickShowTitle = 7502;
constexpr UINT kTickBenchmarks = 7511;
constexpr UINT kTickIndicator = 7512;
constexpr UINT kTickSymbolSearch = 7513;
constexpr UINT kTickLastChildCommand = CTickPaneWnd::kFirstChildCommand + CTickPaneWnd::kClassCount;
constexpr UINT kTickPercentScale = 7594;
constexpr UINT kTickLastYScaleCommand = 7595;
constexpr UINT kTickSelectTool = 6231;
constexpr UINT kTickInspector = 6244;

// Positions in the pane menu's popup: the children, the Y scales, and where the percent scale
// goes among the scales.
constexpr int kTickChildPopup = 3;
constexpr int kTickYScalePopup = 4;
constexpr int kTickPercentAt = 3;

constexpr UINT kTickPercentText = 59400;
constexpr UINT kTickNotForSymbolText = 35082;
constexpr UINT kTickNotAllowedText = 42069;
constexpr UINT kTickNotAvailableText = 43695;

// Typed codes of table type 4.
constexpr int kTickCodeSelectTool = 71;
constexpr int kTickCodeInspector = 79;
constexpr int kTickCodeRightsPage = 99;
constexpr int kTickCodeModule = 999;
constexpr int kTickModuleKeyCommand = 50;
constexpr int kTickModuleNumber = 16;

constexpr int kTickModuleSymbolType = 16;
constexpr int kTickModuleSubTypes[] = {2, 201, 203, 204};

// The classes whose child in slot 0 makes the single child a chart for the shortcut keys.
constexpr int kTickChartClasses[] = {1, 5, 8, 12, 13, 26};

// The symbol's page among the user rights' addresses: filled with the symbol link, its kind
// and its sub type.
constexpr int kTickRightsPageItem = 8;

// Each %s or %d of the template (in order) takes the next value's text; the values are put in as
// text, never read as a format. "%%" stays a percent sign.
std::string TickFillTemplate(const std::string& templ, const std::vector<std::string>& values) {
  std::string out;
  size_t used = 0;
  for (size_t i = 0; i < templ.size(); ++i) {
    if (templ[i] != '%' || i + 1 >= templ.size()) {
      out += templ[i];
      continue;
    }
    if (templ[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    size_t k = i + 1;
    if (templ[k] == 'l') ++k;
    if (k < templ.size() && (templ[k] == 's' || templ[k] == 'd') && used < values.size()) {
      out += values[used++];
      i = k;
      continue;
    }
    out += templ[i];
  }
  return out;
}

bool TickIsCtrlDown() { return (::GetKeyState(VK_CONTROL) & 0x8000) != 0; }

int TickKeyboardType() {
  CSysParam* param = GetSysParam();
  return param ? param->GetKeyBoardType() : 0;
}

}  // namespace

void CTickPaneWnd::InstallCommands() {
  m_commands.OnCommandRange(kFontLarger, kFontDefault, [this](UINT id) { OnFontSize(id); });
  auto fontUpdate = [this](CCmdUI* ui) {
    CTickModeData* settings = GetTickModeData();
    if (!settings)
      ui->Enable(FALSE);
    else if (ui->m_nID == kFontDefault)
      ui->Enable(TRUE);
    else
      settings->OnUpdateFontSize(ui);
  };
  m_commands.OnUpdateRange(kFontLarger, kFontDefault, fontUpdate);

  m_commands.OnCommand(kEditSettings, [this] { OnEditSettings(); });
  m_commands.OnUpdate(kEditSettings,
                      [this](CCmdUI* ui) { ui->Enable(GetTickModeData() && !GetPageLock()); });

  m_commands.OnCommand(kTickAddToList, [this] { OnAddToList(); });
  m_commands.OnCommand(kTickAddToListToo, [this] { OnAddToList(); });
  m_commands.OnUpdate(kTickAddToList, [](CCmdUI* ui) { ui->Enable(TRUE); });
  m_commands.OnUpdate(kTickAddToListToo, [](CCmdUI* ui) { ui->Enable(TRUE); });

  m_commands.OnCommand(kTickResetPage, [this] {
    if (CWnd* frame = GetOwnerMainFrame(this)) frame->PostMessage(WM_COMMAND, kTickResetSystemPage, 0);
  });

  m_commands.OnCommandRange(kTickPreviousSymbol, kTickNextSymbol,
                            [this](UINT id) { StepSymbol(id, TRUE); });
  m_commands.OnUpdateRange(kTickPreviousSymbol, kTickNextSymbol,
                           [this](CCmdUI* ui) { ui->Enable(CanStepSymbol()); });

  m_commands.OnCommand(kTickShowTitle, [this] { OnToggleTitle(); });
  m_commands.OnUpdate(kTickShowTitle, [this](CCmdUI* ui) {
    CTickModeData* settings = GetTickModeData();
    ui->Enable(settings != nullptr);
    ui->SetCheck(settings && settings->GetShowTitle() ? 1 : 0);
  });

  m_commands.OnCommand(kTickBenchmarks, [this] { OnBenchmarkCommand(); });
  m_commands.OnUpdate(kTickBenchmarks, [this](CCmdUI* ui) {
    CTickModeData* settings = GetTickModeData();
    const BOOL entries = HasBenchmarkEntries();
    ui->Enable(entries && m_pStockKey);
    ui->SetCheck(entries && settings->GetShowBenchmark() ? 1 : 0);
  });

  m_commands.OnCommand(kTickIndicator, [this] { OnIndicatorCommand(); });
  m_commands.OnUpdate(kTickIndicator, [this](CCmdUI* ui) {
    CTickModeData* settings = GetTickModeData();
    const BOOL on = settings && IsIndicatorSymbolType();
    ui->Enable(on);
    ui->SetCheck(on && settings->GetShowInd() ? 1 : 0);
  });

  m_commands.OnCommand(kTickSymbolSearch, [this] { OnSymbolSearch(); });
  m_commands.OnUpdate(kTickSymbolSearch, [this](CCmdUI* ui) {
    CTickModeData* settings = GetTickModeData();
    ui->Enable(!settings || !settings->IsSymbolLocked());
  });

  m_commands.OnCommandRange(kFirstChildCommand, kTickLastChildCommand, [this](UINT id) {
    if (id > kFirstChildCommand) SelectSubchart(static_cast<int>(id - kFirstChildCommand));
  });
  m_commands.OnUpdateRange(kFirstChildCommand, kTickLastChildCommand, [this](CCmdUI* ui) {
    CTickModeData* settings = GetTickModeData();
    const int cls = static_cast<int>(ui->m_nID - kFirstChildCommand);
    const int layout = settings ? settings->GetPageType() : 0;
    // The intraday chart and the quote table are fixed in the layouts that show them.
    const bool fixed = (cls == 1 && layout >= 2 && layout <= 5) ||
                       (cls == 2 && (layout == 4 || layout == 5));
    ui->Enable(fixed ? FALSE : TRUE);
    ui->SetCheck(fixed || (cls > 0 && cls == GetShownSubchart()) ? 1 : 0);
  });

  m_commands.OnCommandRange(kFirstYScaleCommand, kTickLastYScaleCommand,
                            [this](UINT id) { OnYScale(id); });
  m_commands.OnUpdateRange(kFirstYScaleCommand, kTickLastYScaleCommand, [this](CCmdUI* ui) {
    CTickModeData* settings = GetTickModeData();
    ui->Enable(TRUE);
    ui->SetCheck(settings && static_cast<int>(ui->m_nID - kFirstYScaleCommand) ==
                                 settings->GetYScale()
                     ? 1
                     : 0);
  });
}

BOOL CTickPaneWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  if (m_commands.Dispatch(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return CPaneWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

int CTickPaneWnd::GetShownSubchart() const {
  if (m_pTabBar->HasTabs()) return m_pTabBar->GetCurrent();
  // Without a tab bar (a single allowed class) the child in the selectable slot tells.
  CTickModeData* settings = GetTickModeData();
  const int slot = settings ? GetSelectableSlot(settings->GetPageType()) : -1;
  return slot >= 0 && m_visible[slot] >= 0 ? m_visible[slot] + 1 : 0;
}

// ---- Commands ----

void CTickPaneWnd::OnFontSize(UINT nID) {
  CTickModeData* settings = GetTickModeData();
  if (!settings || !IsUpdatePending()) return;
  const BOOL changed = nID == kFontLarger    ? settings->IncreaseFontSize()
                       : nID == kFontSmaller ? settings->DecreaseFontSize()
                                             : settings->ResetFontSize();
  if (!changed || !GetSafeHwnd()) return;
  {
    CClientDC dc(this);
    LayoutChildren(&dc, settings->GetPageType());
  }
  for (int index : m_visible) {
    CTickChildWnd* child = GetChild(index);
    if (child && child->GetSafeHwnd()) child->OnFontChanged();
  }
  HandAlertFont();
  NotifyPageChanged(2);
  Invalidate();
  InvalidateSelectedChild();
}

void CTickPaneWnd::OnToggleTitle() {
  CTickModeData* settings = GetTickModeData();
  if (!settings || !settings->SetShowTitle(settings->GetShowTitle() ? 0 : 1)) return;
  if (!GetSafeHwnd()) return;
  {
    CClientDC dc(this);
    LayoutChildren(&dc, settings->GetPageType());
  }
  NotifyPageChanged(2);
  Invalidate();
}

void CTickPaneWnd::OnYScale(UINT nID) {
  CTickModeData* settings = GetTickModeData();
  const int scale = static_cast<int>(nID - kFirstYScaleCommand);
  if (!settings || scale < 1 || scale == settings->GetYScale()) return;
  settings->SetYScale(scale);
  if (GetSafeHwnd()) {
    CClientDC dc(this);
    LayoutChildren(&dc, settings->GetPageType());
  }
  Invalidate();
  CToolMgr* tools = GetToolMgr();
  for (int index : m_visible) {
    auto* chart = DYNAMIC_DOWNCAST(CTickChartWnd, GetChild(index));
    if (!chart || !chart->GetSafeHwnd()) continue;
    // A drawing tool at work on the chart attaches again to the new scale.
    if (tools && chart->IsDrawToolTarget() && tools->IsToolActive() &&
        tools->GetActivePane() == chart) {
      chart->CancelToolDrag();
      chart->ActivateTool();
    }
    chart->OnChartSettingChanged();
    chart->Invalidate();
  }
  RefreshBenchmarkScales();
  if (CPaneFrame* frame = GetPaneFrame()) frame->ActivateSymbolList();
  Invalidate();
  NotifyPageChanged(1);
}

void CTickPaneWnd::RefreshBenchmarkScales() {
  constexpr int kBenchmarkKind = 26;
  for (int index : m_visible) {
    CTickChildWnd* child = GetChild(index);
    if (child && child->GetSafeHwnd() &&
        std::string(child->GetRuntimeClass()->m_lpszClassName) == GetChildClassName(kBenchmarkKind))
      child->OnPaneCommand(CTickChildWnd::kRefreshScaleCommand);
  }
}

void CTickPaneWnd::OnSymbolSearch() {
  CDialogNestGuard guard;
  if (!guard.CanProceed(this)) return;
  std::string symbol;
  if (!SearchSymbolUI(GetSafeHwnd(), "", symbol) || symbol.empty()) return;
  SendMessage(QOM_SYMBOL_TEXT, reinterpret_cast<WPARAM>(symbol.c_str()), 0);
}

void CTickPaneWnd::OnAddToList() {
  CTickModeData* settings = GetTickModeData();
  IStockMgrService* service = Service();
  if (!m_pStockKey || !service) return;
  CDialogNestGuard guard;
  if (!guard.CanProceed(this)) return;
  std::string symbol = m_strContextSymbol;
  if (symbol.empty()) m_pStockKey->GetID(symbol);
  CQOSymbolListMgr* lists = service->GetSymbolListMgr();
  CSymbolTableMgr* table = service->GetSymbolTableMgr();
  if (!lists || !table) return;
  const CListID* list = settings ? settings->GetListID(FALSE) : nullptr;
  lists->DoSymbolAddUI(lists, table, this, symbol, list ? list->GetText() : std::string());
}

BOOL CTickPaneWnd::IsIndicatorSymbolType() const {
  if (!m_pStockKey) return FALSE;
  const int type = m_pStockKey->GetSymbolType();
  if ((type >= 1 && type <= 4) || type == 6 || (type >= 9 && type <= 13)) return TRUE;
  const int sub = m_pStockKey->GetSubType();
  return type == 15 && (sub == 1 || sub == 2) ? TRUE : FALSE;
}

void CTickPaneWnd::OnIndicatorCommand() {
  CTickModeData* settings = GetTickModeData();
  if (!settings || !m_pStockKey) return;
  CDialogNestGuard guard;
  if (!guard.CanProceed(this)) return;
  CTickLayoutDlg dlg(settings->GetShowInd(), m_pStockKey->GetSymbolType(),
                     m_pStockKey->GetSubType(), settings->GetInd(), this);
  m_bMenuOpen = TRUE;
  const int answer = static_cast<int>(dlg.DoModal());
  m_bMenuOpen = FALSE;
  if (answer != IDOK) return;
  BOOL changed = settings->SetShowInd(dlg.m_bByType);
  if (dlg.m_nArrangement != settings->GetInd()) {
    // Remembered for the kind of symbol, so the next symbol of that kind starts with it.
    SaveIndicatorForSymbolType(m_pStockKey, dlg.m_nArrangement);
    settings->SetInd(dlg.m_nArrangement);
    changed = TRUE;
  }
  if (!changed) {
    NotifyPageChanged(0);
    return;
  }
  if (auto* chart = DYNAMIC_DOWNCAST(CTickChartWnd, GetChild(m_visible[0])))
    if (chart->GetSafeHwnd()) {
      chart->OnIndicatorSettingChanged();
      chart->Invalidate();
    }
  NotifyPageChanged(2);
}

// ---- Context menu ----

BOOL CTickPaneWnd::PreparePaneMenuItems(CMenu* pPopup) {
  if (!pPopup || !GetTickModeData()) return FALSE;
  if (CMenu* children = pPopup->GetSubMenu(kTickChildPopup)) {
    for (int cls = 1; cls <= kClassCount; ++cls)
      if (FindAllowedClass(cls) < 0)
        children->DeleteMenu(kFirstChildCommand + static_cast<UINT>(cls), MF_BYCOMMAND);
  }
  if (CMenu* scales = pPopup->GetSubMenu(kTickYScalePopup)) {
    char text[128];
    std::snprintf(text, sizeof(text), win::LoadStringText(kTickPercentText).c_str(),
                  GetTickModeData()->GetPercent());
    scales->InsertMenu(kTickPercentAt, MF_BYPOSITION | MF_STRING, kTickPercentScale, text);
  }
  return TRUE;
}

CVexaUSNamedPipeMgr* CTickPaneWnd::GetCompanionLink() {
  IStockMgrHost* host = GetStockMgrHost();
  return host ? host->GetNamedPipeMgr() : nullptr;
}

BOOL CTickPaneWnd::IsAtEndOfDay(CStockKey* pKey) {
  return pKey && CExchAuthUtil::IsEOD(pKey->GetExchID(), pKey->GetField(FIELD_EXCH_MARKET));
}

BOOL CTickPaneWnd::AppendCompanionItems(CMenu* pMenu) {
  if (!pMenu || !m_pStockKey) return FALSE;
  CVexaUSNamedPipeMgr* link = GetCompanionLink();
  // After the close the companion program shows the symbol, unless it tells its own close text.
  if (!link || !IsAtEndOfDay(m_pStockKey) || link->CheckEOD(kCompanionEodExchange)) return FALSE;
  AppendPipeItems(pMenu);
  return TRUE;
}

void CTickPaneWnd::TellCompanionSymbol() {
  std::string id;
  if (m_pStockKey) m_pStockKey->GetID(id);
  if (CMainFrameHost* frame = MainFrameOf(this)) frame->SetCommandText(id);
}

void CTickPaneWnd::OnContextMenu(CWnd*, CPoint pos) {
  if (CPageViewWnd* view = GetPageViewWnd())
    if (view->GetActivePaneFrame() != GetPaneFrame()) view->ActivatePaneOfWindow(this);
  CTickModeData* settings = GetTickModeData();
  if (!settings) return;
  CPoint point(pos);
  ScreenToClient(&point);
  // The group strip's entries and button have no menu.
  std::string code, subcode;
  if (HitTestGroups(point.x, point.y, code, subcode)) return;
  if (m_pGroupButton && m_pGroupButton->GetSafeHwnd() && m_pGroupButton->IsWindowVisible()) {
    CRect button;
    m_pGroupButton->GetWindowRect(&button);
    if (button.PtInRect(pos)) return;
  }
  const CRect name = GetTitleRect(settings->GetPageType(), TRUE);
  if (m_pStockKey && name.PtInRect(point)) {
    OnTitleContextMenu(name);
    return;
  }
  CMenu menu;
  if (!menu.LoadMenu(kMenuId)) return;
  CMenu* popup = menu.GetSubMenu(0);
  if (!PreparePaneMenuItems(popup)) return;
  TrimContextMenu(popup);
  m_strContextSymbol.clear();
  // The frame's companion commands act on its command text: here nothing else set it.
  if (AppendCompanionItems(popup)) TellCompanionSymbol();
  m_bMenuOpen = TRUE;
  if (CPageViewWnd* view = GetPageViewWnd()) view->TrimPaneMenu(popup);
  AppendModeSettingsItem(popup);
  CWnd* owner = GetOwnerMainFrame(this);
  // The page may close the pane while its menu is up: the handle tells, the object may be gone.
  const HWND self = GetSafeHwnd();
  const UINT chosen = CXTPCommandBars::TrackPopupMenu(popup, TPM_RIGHTBUTTON | TPM_RETURNCMD,
                                                      pos.x, pos.y, owner ? owner : this);
  if (!::IsWindow(self)) return;
  m_bMenuOpen = FALSE;
  if (!chosen) return;
  if (owner)
    HandleMenuCommand(static_cast<int>(chosen), m_pStockKey);
  else
    SendMessage(WM_COMMAND, chosen, 0);
}

void CTickPaneWnd::OnTitleContextMenu(const CRect& rcName) {
  CMainFrameHost* frame = MainFrameOf(this);
  const std::unique_ptr<CMenu> symbolMenu(frame ? frame->TrackSymbolMenu(m_pStockKey) : nullptr);
  CMenu own;
  CMenu* menu = symbolMenu.get();
  if (menu) {
    const CListID* list = GetTickModeData()->GetListID(FALSE);
    BroadcastSymbolAndList(m_pStockKey, list ? list->GetText() : std::string(),
                           list ? list->GetType() : 0, std::string());
  } else {
    if (!own.CreatePopupMenu()) return;
    menu = &own;
  }
  TrimContextMenu(menu);
  m_strContextSymbol.clear();
  menu->AppendMenu(MF_STRING, kTickAddToList, win::LoadStringText(kTickAddToListText).c_str());
  AppendSendPriceItem(menu);
  // The symbol's own menu has told the frame the symbol and its list already.
  if (AppendCompanionItems(menu) && !symbolMenu) TellCompanionSymbol();
  CPoint corner(rcName.left, rcName.bottom);
  ClientToScreen(&corner);
  CWnd* owner = GetOwnerMainFrame(this);
  const HWND self = GetSafeHwnd();
  m_bMenuOpen = TRUE;
  const UINT chosen = CXTPCommandBars::TrackPopupMenu(menu, TPM_RIGHTBUTTON | TPM_RETURNCMD,
                                                      corner.x, corner.y, owner ? owner : this);
  if (!::IsWindow(self)) return;
  m_bMenuOpen = FALSE;
  if (!chosen) return;
  if (chosen == kTickAddToList || !owner)
    SendMessage(WM_COMMAND, chosen, 0);
  else
    HandleMenuCommand(static_cast<int>(chosen), m_pStockKey);
}

BOOL CTickPaneWnd::TrackListSymbolMenu(CStockKey* pKey, int x, int y) {
  CMainFrameHost* frame = MainFrameOf(this);
  if (!pKey || !frame) return FALSE;
  const std::unique_ptr<CMenu> menu(frame->TrackSymbolMenu(pKey));
  if (!menu) return FALSE;
  std::string id;
  pKey->GetID(id);
  m_strContextSymbol = id;
  CTickModeData* settings = GetTickModeData();
  const CListID* list = settings ? settings->GetListID(FALSE) : nullptr;
  BroadcastSymbolAndList(pKey, list ? list->GetText() : std::string(), list ? list->GetType() : 0,
                         std::string());
  menu->AppendMenu(MF_STRING, kTickAddToList, win::LoadStringText(kTickAddToListText).c_str());
  CWnd* owner = GetOwnerMainFrame(this);
  const HWND self = GetSafeHwnd();
  m_bMenuOpen = TRUE;
  const UINT chosen = CXTPCommandBars::TrackPopupMenu(menu.get(), TPM_RIGHTBUTTON | TPM_RETURNCMD,
                                                      x, y, owner ? owner : this);
  if (!::IsWindow(self)) return TRUE;
  m_bMenuOpen = FALSE;
  // The add-to-list dialog takes the menu's symbol; the other items are the main frame's.
  if (chosen == kTickAddToList || (chosen && !owner))
    SendMessage(WM_COMMAND, chosen, 0);
  else if (chosen)
    HandleMenuCommand(static_cast<int>(chosen), pKey);
  m_strContextSymbol.clear();
  return TRUE;
}

BOOL CTickPaneWnd::OpenListSymbol(const std::string& id) {
  if (id.empty()) return FALSE;
  CPageViewWnd* view = GetPageViewWnd();
  if (view && view->GetPaneCount() > 1) {
    std::string list;
    GetListText(&list);
    CMainFrameHost* frame = MainFrameOf(this);
    if (list.empty() || !frame) return FALSE;
    return frame->PostKeyCommand(kSymbolLinkKeyCommand, JoinSymbolList(id, list));
  }
  return BroadcastPaneSymbol(id, TRUE, TRUE, std::string(), -1) ? TRUE : FALSE;
}

// ---- Keys ----

void CTickPaneWnd::CycleTabs(UINT nKey) {
  const int scheme = TickKeyboardType();
  int step = 0;
  if (scheme == 0) {
    if (nKey == VK_BACK) step = -1;
    if (nKey == VK_SPACE) step = 1;
  } else if (nKey == VK_MULTIPLY) {
    step = 1;
  }
  const int n = GetAllowedClassCount();
  if (!step || n == 0) return;
  const int current = m_pTabBar->GetCurSel();
  const int target = ((n + current + step) % n + n) % n;
  if (target != current) SelectSubchart(GetAllowedClass(target));
}

void CTickPaneWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  auto* tool = DYNAMIC_DOWNCAST(CToolPaneBase, GetToolChild());
  if (tool && tool->GetSafeHwnd() && tool->RouteKeyToTool(WM_KEYDOWN, nChar, nRepCnt, nFlags)) {
    if (CTickChildWnd* first = GetChild(m_visible[0]); first && first->GetSafeHwnd())
      first->SendMessage(WM_KEYDOWN, nChar, 0);
    return;
  }
  SendToVisibleChildren(WM_KEYDOWN, nChar, 0);
  if (nChar == VK_UP && TickIsCtrlDown()) {
    ToggleZoom();
    return;
  }
  if (nChar == VK_BACK || nChar == VK_SPACE) {
    if (tool && tool->GetSafeHwnd()) tool->CancelToolDrag();
    CycleTabs(nChar);
    return;
  }
  CPaneWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CTickPaneWnd::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
  auto* tool = DYNAMIC_DOWNCAST(CToolPaneBase, GetToolChild());
  if (tool && tool->GetSafeHwnd() && tool->RouteKeyToTool(WM_KEYUP, nChar, nRepCnt, nFlags))
    return;
  CPaneWnd::OnKeyUp(nChar, nRepCnt, nFlags);
}

void CTickPaneWnd::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  auto* tool = DYNAMIC_DOWNCAST(CToolPaneBase, GetToolChild());
  if (tool && tool->GetSafeHwnd() && !tool->RouteKeyToTool(WM_CHAR, nChar, nRepCnt, nFlags)) {
    CToolMgr* tools = GetToolMgr();
    if (!tools || tools->GetCurrentToolId() != 0) return;
  }
  CPaneWnd::OnChar(nChar, nRepCnt, nFlags);
}

BOOL CTickPaneWnd::OnMouseWheel(UINT, short zDelta, CPoint) {
  if (zDelta == 0 || zDelta % WHEEL_DELTA != 0) return FALSE;
  SendToVisibleChildren(WM_VSCROLL, zDelta > 0 ? SB_PAGEUP : SB_PAGEDOWN, 0);
  return TRUE;
}

int CTickPaneWnd::WantsKeyMessage(const MSG* pMsg) {
  if (pMsg && pMsg->message == WM_CHAR) {
    const WPARAM wanted = TickKeyboardType() == 0 ? ' ' : '*';
    if (pMsg->wParam == wanted) return 1;
  }
  return CPaneWnd::WantsKeyMessage(pMsg);
}

int CTickPaneWnd::HandleTypedKey(int nChar, int* pResult) {
  if (pResult) *pResult = 1;
  if (TickKeyboardType() == 0) return 0;
  // What the pane shows decides what the arrows and the page keys do: 2 or 3 children, a
  // single chart (or nothing), or a single other child.
  int shown = 0;
  for (int slot = 0; slot < 3; ++slot) {
    CTickChildWnd* child = GetChild(m_visible[slot]);
    if (child && child->GetSafeHwnd()) ++shown;
  }
  int kind = shown >= 2 ? shown : 1;
  if (shown < 2) {
    const int cls = m_visible[0] + 1;
    CRuntimeClass* hk = CRuntimeClass::FromName("CTickHKWnd");
    CTickChildWnd* first = GetChild(m_visible[0]);
    if (m_visible[0] < 0 || std::find(std::begin(kTickChartClasses), std::end(kTickChartClasses), cls) !=
                                std::end(kTickChartClasses) ||
        (hk && first && first->IsKindOf(hk)))
      kind = 0;
  }
  switch (nChar) {
    case VK_PRIOR:
    case VK_NEXT:
      if (kind == 1) return 0;
      StepSymbol(nChar == VK_PRIOR ? kTickPreviousSymbol : kTickNextSymbol, TRUE);
      return 1;
    case VK_END:
      OnPageCommand("/98");
      return 1;
    case VK_HOME:
      OnPageCommand("/99");
      return 1;
    case VK_UP:
    case VK_DOWN:
      if (kind == 2 || kind == 3) return 0;
      if (kind == 1) StepSymbol(nChar == VK_UP ? kTickPreviousSymbol : kTickNextSymbol, TRUE);
      return 1;
    case VK_INSERT: {
      std::string link;
      if (CMainFrameHost* frame = MainFrameOf(this))
        if (GetSymbolLinkText(&link)) frame->OpenPageCommand(link, 0);
      return 1;
    }
    case VK_MULTIPLY:
      CycleTabs(VK_MULTIPLY);
      return 1;
    case VK_ADD:
    case VK_SUBTRACT:
      if (pResult) *pResult = 0;
      return 0;
    default:
      return 0;
  }
}

std::string CTickPaneWnd::GetRightsPageLink() {
  std::string link, id;
  IStockMgrService* service = Service();
  CMenuRights* rights = GetMenuRights();
  if (!m_pStockKey || !m_pStockKey->IsQuoteValid() || !service || !rights ||
      !GetSymbolLinkText(&link) || link.empty())
    return std::string();
  m_pStockKey->GetID(id);
  int kind = 0;
  int sub = 0;
  service->LookUpSymbolGetInt(SYMQ_KIND, id, "", kind);
  service->LookUpSymbolGetInt(SYMQ_SUBTYPE, id, "", sub);
  std::string templ;
  if (!rights->LookupUrlItem(kTickRightsPageItem, templ) || templ.empty()) return std::string();
  return TickFillTemplate(templ, {link + ";SetSymbolToDoc", std::to_string(kind),
                                  std::to_string(sub)});
}

void CTickPaneWnd::OpenRightsPage() {
  if (!m_pStockKey) return;
  // Rights without the address (the shipped ones have none): the user is told, not left waiting.
  std::string templ;
  CMenuRights* rights = GetMenuRights();
  if (!rights || !rights->LookupUrlItem(kTickRightsPageItem, templ) || templ.empty()) {
    ShowMessageBoxId(this, kTickNotAvailableText, MB_OK | MB_ICONINFORMATION);
    return;
  }
  const std::string url = GetRightsPageLink();
  CMainFrameHost* frame = MainFrameOf(this);
  if (url.empty() || !frame) return;
  CAppHost* app = GetAppHost();
  frame->OpenLink(app ? app->ExpandPlaceholders(url) : url, 0);
}

BOOL CTickPaneWnd::OnPageCommand(const std::string& code) {
  int number = 0;
  if (!m_pFieldCodeMap || !m_pFieldCodeMap->Lookup(code, &number)) return FALSE;
  CMainFrameHost* frame = MainFrameOf(this);
  CTickModeData* settings = GetTickModeData();
  switch (number) {
    case kTickCodeSelectTool:
      if (frame) frame->SendMessage(WM_COMMAND, kTickSelectTool, 0);
      return TRUE;
    case kTickCodeInspector:
      if (frame) frame->SendMessage(WM_COMMAND, kTickInspector, 0);
      return TRUE;
    case kTickCodeRightsPage:
      OpenRightsPage();
      return TRUE;
    case kTickCodeModule: {
      if (!m_pStockKey || !m_pStockKey->IsQuoteValid()) return TRUE;
      const int sub = m_pStockKey->GetSubType();
      const bool module = m_pStockKey->GetSymbolType() == kTickModuleSymbolType &&
                          std::find(std::begin(kTickModuleSubTypes), std::end(kTickModuleSubTypes), sub) !=
                              std::end(kTickModuleSubTypes);
      if (!module) {
        ShowMessageBoxId(this, kTickNotForSymbolText, MB_OK);
        return TRUE;
      }
      std::string link;
      if (frame && GetSymbolLinkText(&link))
        frame->PostKeyCommand(kTickModuleKeyCommand, "module://" + std::to_string(kTickModuleNumber) +
                                                     "?" + link + ";SetSymbolToDoc");
      return TRUE;
    }
    default:
      break;
  }
  if (FindAllowedClass(number) >= 0) {
    SelectSubchart(number);
    return TRUE;
  }
  const int layout = settings ? settings->GetPageType() : 0;
  const bool fixed =
      (number == 1 && layout >= 2 && layout <= 5) || (number == 2 && (layout == 4 || layout == 5));
  if (!fixed) ShowMessageBoxId(this, kTickNotAllowedText, MB_OK);
  return TRUE;
}
