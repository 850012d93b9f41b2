// The commands, menus and settings changes of the time-and-sales pane.

#include <algorithm>

#include "qo/base/AppWnd.h"
#include "qo/base/DialogNestGuard.h"
#include "qo/base/MainFrameHost.h"
#include "qo/marketdata/StockListHolder.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/tick/ZAVModeSheet.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/pane/PaneShared.h"
#include "qo/tick/ZAVPaneWnd.h"
#include "qo/tick/TSPaneView.h"
#include "qo/tick/ZAVModeData.h"
#include "qoStock/StockKey.h"
#include "qoSymbol/ListID.h"
#include "qoSymbol/SymbolListMgr.h"
#include "qoUI/FlatScrollbar.h"
#include "toolkit/CommandBars.h"
#include "win/Menu.h"
#include "win/Module.h"

namespace {

using pane::shared::kEditSettings;
using pane::shared::kFontDefault;
using pane::shared::kFontLarger;
using pane::shared::kFontSmaller;
using pane::shared::MainFrameOf;
using pane::shared::Service;

constexpr UINT kShowTitle = 7502;
// Column command ids encode the column count as id - 9002, so 9003 to 9007 stand for 1 to 5
// columns.
constexpr UINT kFirstColumns = 9003;
constexpr UINT kLastColumns = 9007;
// Marquee command ids encode the stored value in steps of 3: 9008 is 0, 9009 is 3 and 9010 is 6.
constexpr UINT kFirstMarquee = 9008;
constexpr UINT kLastMarquee = 9010;
constexpr UINT kAddToList = 6120;
constexpr UINT kResetPage = 6121;
constexpr UINT kResetSystemPage = 6122;
constexpr UINT kSortByTime = 9292;
constexpr UINT kSortBySymbol = 9293;
constexpr UINT kAddAllToGroup = 9294;
constexpr UINT kFitColumns = 8007;
constexpr UINT kGridCombo = 8426;
constexpr UINT kAddText = 40031;
constexpr UINT kScrollRight = 1452;
constexpr UINT kScrollLeft = 1453;

// Compares type and ID only; a difference elsewhere in the list object is no list change to
// ApplySettings.
bool SameList(const CListID& a, const CListID& b) {
  return a.GetType() == b.GetType() && a.GetID() == b.GetID();
}

// The field codes the current view kind shows.
const std::vector<std::string>& FieldCodes(const ZAVModeData& data) {
  // The result is a reference, not a copy, so ApplySettings has to compare old and new codes
  // before CopyFrom overwrites the current settings.
  return data.GetUIType() == 1 ? data.GetAlertCheckField() : data.GetCheckField();
}

}  // namespace

// Fills the map that OnCmdMsg consults before the base class. The handlers capture this and fetch
// Settings() on each call, so menu states follow the settings of the moment and not those at
// installation.
void ZAVPaneWnd::InstallCommands() {
  m_commands.OnCommand(kShowTitle, [this] { OnToggleTitle(); });
  m_commands.OnUpdate(kShowTitle, [this](CCmdUI* ui) {
    ZAVModeData* data = Settings();
    // Without settings the type becomes 0 and the update takes the last branch.
    const int type = data ? data->GetType() : 0;
    if (type == 1 || type == 3) {
      ui->Enable(TRUE);
      ui->SetCheck(data->GetShowTitle() ? 1 : 0);
    } else if (type == 2) {
      ui->Enable(FALSE);
      ui->SetCheck(0);
    } else {
      // Sets the flag that OnCmdMsg reads after Dispatch, which hands this update on to CPaneWnd.
      ui->ContinueRouting();
    }
  });
  m_commands.OnCommandRange(kFirstColumns, kLastColumns, [this](UINT id) { OnColumns(id); });
  m_commands.OnUpdateRange(kFirstColumns, kLastColumns, [this](CCmdUI* ui) {
    ZAVModeData* data = Settings();
    if (!data || data->GetType() == 2) {
      ui->Enable(FALSE);
      ui->SetCheck(0);
      return;
    }
    ui->Enable(TRUE);
    // Inverse of the mapping in OnColumns: with 2 columns stored, 2 + 9003 - 1 = 9004 is the id
    // that gets the check mark.
    ui->SetCheck(ui->m_nID == static_cast<UINT>(data->GetColumn()) + kFirstColumns - 1 ? 1 : 0);
  });
  m_commands.OnCommandRange(kFirstMarquee, kLastMarquee, [this](UINT id) { OnMarquee(id); });
  m_commands.OnUpdateRange(kFirstMarquee, kLastMarquee, [this](CCmdUI* ui) {
    ZAVModeData* data = Settings();
    // Type 1 has no marquee choice, just as type 2 has no column choice above; type 3 gets both.
    if (!data || data->GetType() == 1) {
      ui->Enable(FALSE);
      ui->SetCheck(0);
      return;
    }
    ui->Enable(TRUE);
    const int value = static_cast<int>(ui->m_nID - kFirstMarquee) * 3;
    ui->SetCheck(value == data->GetMarqueeData() ? 1 : 0);
  });
  // One range serves all font commands, so kFontSmaller has to be numbered between kFontLarger and
  // kFontDefault to reach OnFontSize.
  m_commands.OnCommandRange(kFontLarger, kFontDefault, [this](UINT id) { OnFontSize(id); });
  m_commands.OnCommand(kEditSettings, [this] { OnEditSettings(); });
  m_commands.OnCommand(kAddToList, [this] { OnAddToList(); });
  m_commands.OnCommand(kResetPage, [this] {
    // Posted, not sent, so this handler returns before the frame acts on the reset. The frame
    // receives id 6122, not the pane's own 6121.
    if (CWnd* frame = GetOwnerMainFrame(this)) frame->PostMessage(WM_COMMAND, kResetSystemPage, 0);
  });
  m_commands.OnCommandRange(kSortByTime, kSortBySymbol, [this](UINT id) { OnSort(id); });
  m_commands.OnCommand(kAddAllToGroup, [this] { OnAddAllToGroup(); });
  m_commands.OnCommandRange(kLeftButtonId, kRightButtonId,
                            [this](UINT id) { OnScrollColumns(id); });
  m_commands.OnCommand(kFitColumns, [this] { OnFitColumns(); });
  m_commands.OnControl(kGridCombo, 1, [this] {
    if (IsGridView()) m_pGrid->OnComboNotify();
  });
}

// Offers every message to m_commands first and to CPaneWnd second. A plain command stops at the
// first taker; an update request stops here only if a handler ran and did not ask for further
// routing.
BOOL ZAVPaneWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  if (nCode == CN_UPDATE_COMMAND_UI && pExtra) {
    auto* ui = static_cast<CCmdUI*>(pExtra);
    // Cleared first, so that a set flag after Dispatch can only come from a handler of this
    // dispatch.
    ui->m_bContinueRouting = FALSE;
    if (m_commands.Dispatch(nID, nCode, pExtra, pHandlerInfo) && !ui->m_bContinueRouting)
      return TRUE;
    // Cleared again, so the base class does not start with a flag left by the pane's handler.
    ui->m_bContinueRouting = FALSE;
    return CPaneWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
  }
  if (m_commands.Dispatch(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return CPaneWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---- Commands ----

void ZAVPaneWnd::OnToggleTitle() {
  ZAVModeData* data = Settings();
  if (!data) return;
  data->SetShowTitle(data->GetShowTitle() ? 0 : 1);
  Layout();
  Invalidate();
  MarkPageModified(2);
}

void ZAVPaneWnd::OnColumns(UINT nID) {
  ZAVModeData* data = Settings();
  // Id 9004 gives 9004 - 9002 = 2 columns.
  const int columns = static_cast<int>(nID - (kFirstColumns - 1));
  if (!data || data->GetColumn() == columns) return;
  data->SetColumn(columns);
  if (m_pView) {
    CRect view, title;
    ComputeRects(&view, &title);
    // The column count is an argument of Create, so a new count needs the view's windows made
    // anew. The view object itself stays, but list and position must be handed over again after
    // Create.
    m_pView->DestroyView();
    m_pView->Create(this, view, title, columns);
    m_pView->SetList(data->GetListID(FALSE));
    m_pView->Move(view, title, 2);
  }
  Invalidate();
  MarkPageModified(2);
}

void ZAVPaneWnd::OnMarquee(UINT nID) {
  ZAVModeData* data = Settings();
  const int value = static_cast<int>(nID - kFirstMarquee) * 3;
  // Choosing the value already in force leaves the view alone and does not mark the page modified.
  if (!data || data->GetMarqueeData() == value) return;
  if (m_pView) m_pView->SetMarqueeData(value);
  data->SetMarqueeData(value);
  MarkPageModified(2);
}

void ZAVPaneWnd::OnFontSize(UINT nID) {
  ZAVModeData* data = Settings();
  // Font commands have no effect unless IsUpdatePending() reports true.
  if (!data || !IsUpdatePending()) return;
  if (nID == kFontLarger)
    data->IncreaseFontSize();
  else if (nID == kFontSmaller)
    data->DecreaseFontSize();
  else
    data->ResetFontSize();
  // OnFontChanged is given no size, so the settings are changed before the view is told.
  if (m_pView) m_pView->OnFontChanged();
  Layout();
  Invalidate();
  MarkPageModified(2);
}

// The sheet edits its own working copy, so a cancelled dialog leaves the pane's settings as they
// were. A locked page does not open the sheet at all.
void ZAVPaneWnd::OnEditSettings() {
  ZAVModeData* data = Settings();
  if (!data || GetPageLock()) return;
  // The guard lives until the method returns, so it covers the modal loop and the applying of the
  // result.
  CDialogNestGuard guard;
  if (!guard.CanProceed()) return;
  ZAVModeSheet sheet(this);
  ZAVModeData& copy = sheet.GetWorkingData();
  copy.Assign(*data);
  copy.CopyFrom(*data);
  if (sheet.DoModal() != IDOK) return;
  if (ApplySettings(copy) == 1) {
    // data is the object ApplySettings has copied into, so this reads the newly chosen value.
    if (m_pView) m_pView->SetMarqueeData(data->GetMarqueeData());
    Invalidate();
  }
}

void ZAVPaneWnd::OnAddToList() {
  ZAVModeData* data = Settings();
  IStockMgrService* service = Service();
  if (!data || !m_pView || !service || !data->GetListID(FALSE)) return;
  CDialogNestGuard guard;
  if (!guard.CanProceed()) return;
  CQOSymbolListMgr* lists = service->GetSymbolListMgr();
  CSymbolTableMgr* table = service->GetSymbolTableMgr();
  if (!lists || !table) return;
  // m_strSelected is the symbol stored by ShowSymbolMenu or ShowSymbolMenuFor before its menu
  // opened.
  lists->DoSymbolAddUI(lists, table, this, m_strSelected, data->GetListID(FALSE)->GetText());
}

void ZAVPaneWnd::OnAddAllToGroup() {
  if (!m_pView) return;
  std::string text;
  const int count = m_pView->GetSymbolsText(&text);
  IStockMgrService* service = Service();
  CQOSymbolListMgr* lists = service ? service->GetSymbolListMgr() : nullptr;
  // lists is null whenever service is null, so testing it first keeps the next call from going
  // through a null service.
  if (!lists || !service->GetSymbolTableMgr() || count <= 0) return;
  CListID symbols(LIST_TYPE_IDS, text);
  lists->DoGroupSymbolAdd(this, &symbols);
}

void ZAVPaneWnd::OnSort(UINT nID) {
  ZAVModeData* data = Settings();
  if (!data || !IsGridView()) return;
  const int sort = nID == kSortBySymbol ? 1 : 0;
  if (data->GetSortField() == sort) return;
  // The scroll bar position and the top row are separate state; both go to 0 so that they agree
  // when the newly sorted rows appear.
  if (m_pScrollBar) m_pScrollBar->SetScrollPos(0, TRUE);
  SetTopRow(0);
  data->SetSortField(sort);
  m_pGrid->SetSortMode(sort);
  m_pGrid->SortRefresh();
  Layout();
  m_pGrid->GetGridWnd()->Invalidate();
}

void ZAVPaneWnd::OnScrollColumns(UINT nID) {
  ZAVModeData* data = Settings();
  if (!data || !IsGridView()) return;
  m_pGrid->ScrollColumn(nID == kLeftButtonId ? kScrollLeft : kScrollRight);
  Layout();
  // Stores the column the grid reports after scrolling instead of calculating one, so the settings
  // match what the grid really did.
  data->SetFirstCol(m_pGrid->GetScrollColumn());
  UpdateColumnButtons();
  MarkPageModified(2);
  Invalidate();
}

void ZAVPaneWnd::OnFitColumns() {
  if (!IsGridView()) return;
  m_pGrid->SetColumnScrollState(1);
  m_pGrid->FitAllColumns();
  Layout();
}

// ---- Settings ----

void ZAVPaneWnd::ApplyModeData(CModeData* pSettings) {
  // The cast yields null for settings of another class, and these are ignored.
  auto* settings = DYNAMIC_DOWNCAST(ZAVModeData, pSettings);
  if (!settings) return;
  ApplySettings(*settings);
  Invalidate();
}

// Compares old and new settings, copies the new ones in, then does the least rebuilding the
// differences call for. All comparisons must come before CopyFrom, since afterwards both sides are
// equal. Returns 1 once the settings are taken, 0 without settings, when next is the pane's own
// object, or when the pane record is gone after a rebuild.
int ZAVPaneWnd::ApplySettings(const ZAVModeData& next) {
  ZAVModeData* data = Settings();
  if (!data || data == &next) return 0;
  MarkPageModified(2);
  if (!m_pView) {
    // A pane without a view (its list or view could not be made) still takes the settings:
    // otherwise no change could ever bring the view back.
    data->CopyFrom(next);
    Rebuild();
    Layout();
    return 1;
  }
  // The cast serves to call GetListID on next; the code here only reads through n.
  auto& n = const_cast<ZAVModeData&>(next);
  const CListID oldList = *data->GetListID(FALSE);
  const CListID newList = *n.GetListID(FALSE);
  const bool listChanged = !SameList(oldList, newList);
  const bool tickerChanged = data->GetMarqueeData() != next.GetMarqueeData();
  const auto& oldCodes = FieldCodes(*data);
  const auto& newCodes = FieldCodes(next);
  // The vectors compare by position, so the same codes in another order count as a change. Each
  // side uses the code list of its own UI type.
  const bool fieldsEqual = oldCodes == newCodes &&
                           data->GetShowSymbolIDField() == next.GetShowSymbolIDField() &&
                           data->GetShowSymbolnNameField() == next.GetShowSymbolnNameField() &&
                           data->GetNameField() == next.GetNameField();
  const bool fontChanged = data->GetFontSize() != next.GetFontSize() ||
                           data->GetTextFontFace() != next.GetTextFontFace() ||
                           data->GetDigitFontFace() != next.GetDigitFontFace();
  const bool displayChanged =
      data->GetLockSymbol() != next.GetLockSymbol() || data->GetType() != next.GetType() ||
      data->GetColumn() != next.GetColumn() || data->GetShowTitle() != next.GetShowTitle() ||
      fontChanged || data->GetShowHeader() != next.GetShowHeader() ||
      data->GetShowUpDownSymbol() != next.GetShowUpDownSymbol() || !fieldsEqual;
  const bool kindChanged = data->GetType() != next.GetType() ||
                           data->GetUIType() != next.GetUIType() ||
                           data->GetFilterProd() != next.GetFilterProd();
  // Taken down here, while the settings still describe the old kind of view; after CopyFrom they
  // describe the new one.
  if (kindChanged) m_pView->DestroyView();
  // A column change is already part of displayChanged; this narrower flag decides below whether a
  // list change needs a second rebuild.
  const bool columnsChanged =
      next.GetUIType() == 0 && next.GetType() == 1 && data->GetColumn() != next.GetColumn();
  const bool sortChanged = next.GetUIType() == 1 && data->GetSortField() != next.GetSortField();

  data->CopyFrom(next);

  if (kindChanged || listChanged) {
    DropView();
    Rebuild();
    if (listChanged) {
      // Without a pane record the list notifications, Layout and Invalidate are skipped, though
      // the settings have been copied by now.
      if (!GetPaneRecord()) return 0;
      NotifyListChange();
      BindSettingsList();
      if (CPageViewWnd* view = GetPageViewWnd()) view->NotifyFrameMode(4, data->GetListID(FALSE));
      // The view is built a second time after the list is bound, unless the kind changed while
      // fields and columns stayed equal. With only the list changed, kindChanged is false, the
      // inner condition fails and the rebuild runs.
      if (!(kindChanged && fieldsEqual && !columnsChanged)) {
        DropView();
        Rebuild();
      }
    }
  } else if (tickerChanged || displayChanged || columnsChanged || sortChanged) {
    DropView();
    Rebuild();
  } else {
    // Nothing compared above differs, so the view stays. The settings were still copied, hence 1.
    return 1;
  }

  // Comes after the rebuild, so that the sort mode reaches the grid that remains in the pane.
  if (sortChanged && IsGridView()) {
    if (m_pScrollBar) m_pScrollBar->SetScrollPos(0, TRUE);
    SetTopRow(0);
    m_pGrid->SetSortMode(data->GetSortField());
  }
  if (fontChanged && m_pView) m_pView->OnFontChanged();
  Layout();
  Invalidate();
  return 1;
}

// ---- Menus ----

void ZAVPaneWnd::OnContextMenu(CWnd*, CPoint pos) { ShowPaneMenu(pos); }

// Suspends the view while the menu is open. No TPM_RETURNCMD is passed, so the choice goes to the
// main frame as a command instead of coming back here.
void ZAVPaneWnd::ShowPaneMenu(CPoint point) {
  if (!Settings()) return;
  const int old = m_nSuspendState;
  SuspendView(1);
  CMenu menu;
  // The submenu belongs to menu and must not outlive it. If loading fails, popup is null, no menu
  // appears and the suspend state is still put back.
  CMenu* popup = menu.LoadMenu(kMenuId) ? menu.GetSubMenu(0) : nullptr;
  if (popup) {
    if (CPageViewWnd* view = GetPageViewWnd()) view->TrimPaneMenu(popup);
    AppendModeSettingsItem(popup);
    TrimContextMenu(popup);
    const UINT grid = IsGridView() ? MF_GRAYED : MF_ENABLED;
    // Positions count from 0 in the menu as the trimming and appending calls above leave it;
    // moving those calls can grey different items.
    popup->EnableMenuItem(1, MF_BYPOSITION | MF_GRAYED);
    popup->EnableMenuItem(2, MF_BYPOSITION | grid);
    popup->EnableMenuItem(3, MF_BYPOSITION | grid);
    std::string text;
    const int count = m_pView ? m_pView->GetSymbolsText(&text) : 0;
    popup->AppendMenu(MF_SEPARATOR);
    popup->AppendMenu(MF_STRING | (count < 1 ? MF_GRAYED : MF_ENABLED), kAddAllToGroup,
                      win::LoadStringText(kAddText).c_str());
    CXTPCommandBars::TrackPopupMenu(popup, TPM_RIGHTBUTTON, point.x, point.y,
                                    GetOwnerMainFrame(this));
  }
  // The menu runs a message loop in which the pane can be destroyed, hence the check. Restoring
  // old, not 0, keeps a suspension that was in force before.
  if (!m_bDestroyed) SuspendView(old);
}

// Opens the menu of the symbol in a row and runs the chosen command itself. Row and symbol are
// remembered even if no key can be made and no menu opens.
void ZAVPaneWnd::ShowSymbolMenu(CPoint point, int nRow) {
  IStockMgrService* service = Service();
  if (!m_pHolder || nRow < 0 || !service) return;
  const std::string symbol = m_pHolder->GetSymbolID(nRow, FALSE);
  CStockKey* created = nullptr;
  // On failure the pointer is reset, so the unique_ptr below owns nothing.
  if (!service->NewStockKey(symbol.c_str(), &created, 0)) created = nullptr;
  const std::unique_ptr<CStockKey> key(created);
  m_nSelectedRow = nRow;
  m_strSelected = symbol;
  if (!key) return;
  CMainFrameHost* frame = MainFrameOf(this);
  // built owns the frame's menu until the method ends; menu only borrows it or the local fallback.
  const std::unique_ptr<CMenu> built(frame ? frame->TrackSymbolMenu(key.get()) : nullptr);
  CMenu* menu = built.get();
  // Without the frame's symbol commands the pane still offers its own.
  CMenu own;
  if (!menu) {
    if (!own.CreatePopupMenu()) return;
    menu = &own;
  }
  menu->AppendMenu(MF_SEPARATOR);
  menu->AppendMenu(MF_STRING, kAddToList, win::LoadStringText(kAddText).c_str());
  AppendSendPriceItem(menu);
  // The companion program's pipe items need its end-of-day check, which this platform does not
  // have: they are left out.
  BroadcastSymbolAndList(key.get(), std::string(), 0, std::string());
  const int old = m_nSuspendState;
  SuspendView(1);
  // TPM_RETURNCMD makes the call return the chosen id, or 0 when the menu is dismissed, so
  // HandleMenuCommand has to be called by hand.
  const UINT chosen = CXTPCommandBars::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON,
                                                      point.x, point.y, this);
  if (chosen) HandleMenuCommand(static_cast<int>(chosen), key.get());
  if (!m_bDestroyed) SuspendView(old);
}

// Works from a symbol text instead of a holder row, so it needs no m_pHolder and leaves
// m_nSelectedRow unchanged.
void ZAVPaneWnd::ShowSymbolMenuFor(CPoint point, int nGroup, const std::string& symbol) {
  CMainFrameHost* frame = MainFrameOf(this);
  const std::unique_ptr<CMenu> built(frame ? frame->BuildSymbolMenu(nGroup, 0, symbol) : nullptr);
  CMenu* menu = built.get();
  CMenu own;
  if (!menu) {
    if (!own.CreatePopupMenu()) return;
    menu = &own;
  }
  // Set before the menu opens, because OnAddToList takes its symbol from here.
  m_strSelected = symbol;
  menu->AppendMenu(MF_SEPARATOR);
  menu->AppendMenu(MF_STRING, kAddToList, win::LoadStringText(kAddText).c_str());
  AppendSendPriceItem(menu);
  if (frame) frame->SetCommandText(symbol);
  const int old = m_nSuspendState;
  SuspendView(1);
  const UINT chosen = CXTPCommandBars::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON,
                                                      point.x, point.y, this);
  // The key is made only after the menu has closed. Without a service or after a failure it is
  // null, and HandleMenuCommand is then called with null.
  CStockKey* created = nullptr;
  IStockMgrService* service = Service();
  if (service && !service->NewStockKey(symbol.c_str(), &created, 0)) created = nullptr;
  std::unique_ptr<CStockKey> key(created);
  if (chosen) HandleMenuCommand(static_cast<int>(chosen), key.get());
  key.reset();
  if (!m_bDestroyed) SuspendView(old);
}
