/*
 * Shows the scheduled downloads of historical data and lets the user start, cancel, enable and
 * re-time them. The main dialog owns the scheduler; a click in its task panel picks a symbol node,
 * whose groups fill the list, one row each with a progress bar and a menu button. Runs report by
 * posted messages carrying a group pointer, which is looked up in the scheduler before use. Two
 * modal dialogs change time windows, for one group or for a checked set. Rows and the shown node
 * point into the scheduler's tree and must not be used once it is rebuilt.
 */
#include "qo/app/HistScheduleDlg.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <initializer_list>

#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/Messages.h"
#include "qo/base/ValueFormat.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/ButtonTexts.h"
#include "win/Dc.h"
#include "win/Menu.h"
#include "win/Module.h"
#include "win/Time.h"

namespace {

constexpr DWORD kDialogStyle =
    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | DS_CENTER;
constexpr DWORD kEditDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
constexpr UINT kCaptionText = 37481;
constexpr UINT kColumnTitleFirst = 37109;  // 37109 to 37115
// In column order, as are the title texts and the column numbers below; a change to one needs the
// same change in the others. The sum, 558, also decides how far the dialog shrinks.
constexpr int kColumnWidths[] = {68, 86, 90, 90, 66, 38, 120};
// States 0 to 4 have a text here; a fifth step up would reach kWindowErrorText.
constexpr UINT kStateTextFirst = 37116;  // + state
constexpr UINT kWindowErrorText = 37121;
constexpr UINT kSettingsText = 37122;
// The window dialog's two format texts: the group's window and the window it may have.
constexpr UINT kChosenWindowText = 69000;
constexpr UINT kAllowedWindowText = 69001;
constexpr int kNameColumn = 0;
constexpr int kWindowColumn = 1;
constexpr int kLastRunColumn = 2;
constexpr int kNextStartColumn = 3;
constexpr int kStateColumn = 4;
constexpr int kButtonColumn = 5;
constexpr int kProgressColumn = 6;
// Shown where a group has no time to give, such as a disabled group's window.
constexpr char kEmptyCell[] = "  ";
// Indexed by command id minus kUpdateNow, so the order must follow the command ids from kUpdateNow
// to kChangeWindow.
constexpr char kMenuTexts[][32] = {"立即更新", "取消更新", "啟用並設定時段", "停用", "變更時段"};
constexpr char kDefaultsText[] = "預設";
constexpr char kAllText[] = "全選";
constexpr char kNoneText[] = "全不選";

// The result must fit 32 characters with its terminator, since strftime leaves the buffer
// undefined otherwise. The longest format used here, date and time, needs 17.
std::string FormatTime(std::time_t t, const char* format) {
  std::tm tm{};
  localtime_r(&t, &tm);
  char text[32];
  std::strftime(text, sizeof text, format, &tm);
  return text;
}

// Takes dialog units and returns pixels, so the layouts of the two small dialogs follow the
// dialog's font.
CRect DialogRect(const CDialog& dlg, int l, int t, int r, int b) {
  CRect rect(l, t, r, b);
  dlg.MapDialogRect(&rect);
  return rect;
}

// Minutes since midnight of a time's local clock.
int MinutesOf(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm.tm_hour * 60 + tm.tm_min;
}

// Builds the text form that ParseTimeWindow reads. 1170 and 330 give "19:30-05:30"; an end before
// the start is written as it is.
std::string WindowText(int nStartMinutes, int nEndMinutes) {
  char text[48];
  std::snprintf(text, sizeof text, "%02d:%02d-%02d:%02d", nStartMinutes / 60, nStartMinutes % 60,
                nEndMinutes / 60, nEndMinutes % 60);
  return text;
}

// The reverse of PickerMinutes: 1170 becomes hour 19, minute 30.
SYSTEMTIME TimeOfMinutes(int nMinutes) {
  SYSTEMTIME st{};
  st.wHour = static_cast<WORD>(nMinutes / 60);
  st.wMinute = static_cast<WORD>(nMinutes % 60);
  return st;
}

// Seconds in the picker are dropped, so 19:30:45 counts as 1170.
int PickerMinutes(const CDateTimeCtrl& picker) {
  SYSTEMTIME st{};
  picker.GetTime(&st);
  return st.wHour * 60 + st.wMinute;
}

}  // namespace

// ---- CPrgListCtrl ----

CPrgListCtrl::~CPrgListCtrl() { DestroyRowControls(); }

// Adds a bar and a button for each row that has none yet, so calling it again after adding rows
// leaves the existing ones alone. Control ids are the first id plus the row, which is how
// OnCommand finds the row of a click.
void CPrgListCtrl::CreateRowControls() {
  for (int row = static_cast<int>(m_bars.size()); row < GetItemCount(); ++row) {
    auto bar = std::make_unique<CProgressCtrl>();
    // Created with no size; PlaceRowControls gives the controls their place once all of them
    // exist.
    bar->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this,
                kFirstBarId + static_cast<UINT>(row));
    bar->SetRange32(0, 100);
    bar->SetPos(0);
    auto button = std::make_unique<CQOIconButton>();
    button->Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this,
                   kFirstButtonId + static_cast<UINT>(row));
    button->SetBitmap(kButtonBitmap, 26, 16, 0, RGB(0, 255, 0));
    button->SetNoFocus(TRUE);
    m_bars.push_back(std::move(bar));
    m_buttons.push_back(std::move(button));
  }
  PlaceRowControls();
}

// Lays the child windows over their cells. The list does not move them by itself, so this has to
// run whenever the cells move, as OnSize does.
void CPrgListCtrl::PlaceRowControls() {
  const int header = GetHeaderHeight();
  for (size_t row = 0; row < m_bars.size(); ++row) {
    CRect bar, button;
    // A row scrolled off the top, or one whose cell would lie over the header, has its controls
    // hidden; otherwise they would be drawn on top of the header.
    const bool shown =
        static_cast<int>(row) >= GetTopIndex() &&
        GetSubItemRect(static_cast<int>(row), m_nProgressColumn, LVIR_BOUNDS, bar) &&
        GetSubItemRect(static_cast<int>(row), m_nButtonColumn, LVIR_BOUNDS, button) &&
        bar.top >= header;
    for (CWnd* control :
         {static_cast<CWnd*>(m_bars[row].get()), static_cast<CWnd*>(m_buttons[row].get())}) {
      if (!control->GetSafeHwnd()) continue;
      if (!shown) {
        control->ShowWindow(SW_HIDE);
        continue;
      }
      CRect rc = control == m_bars[row].get() ? bar : button;
      // One pixel less on each side keeps the control inside its cell.
      rc.DeflateRect(1, 1);
      control->MoveWindow(&rc);
      // Shown without activation, so that placing the rows does not take the focus from the user's
      // window.
      control->ShowWindow(SW_SHOWNOACTIVATE);
    }
  }
}

// The windows are destroyed before their objects are freed. Safe to call twice: the second time
// both vectors are empty.
void CPrgListCtrl::DestroyRowControls() {
  for (auto& bar : m_bars)
    if (bar->GetSafeHwnd()) bar->DestroyWindow();
  for (auto& button : m_buttons)
    if (button->GetSafeHwnd()) button->DestroyWindow();
  m_bars.clear();
  m_buttons.clear();
}

// The controls belong to rows by index, so they go together with the rows. CreateRowControls has
// to be called again after the list is refilled.
BOOL CPrgListCtrl::DeleteAllItems() {
  DestroyRowControls();
  return CSizedListCtrl::DeleteAllItems();
}

// Mode 1 sets the upper end of the range, any other mode the position. A row without a bar is
// ignored, so callers may pass rows whose controls do not exist yet.
void CPrgListCtrl::SetBar(int nRow, int nMode, int nValue) {
  CProgressCtrl* bar = GetBar(nRow);
  if (!bar) return;
  SetRedraw(FALSE);
  if (nMode == 1)
    bar->SetRange32(0, nValue);
  else
    bar->SetPos(nValue);
  SetRedraw(TRUE);
}

CProgressCtrl* CPrgListCtrl::GetBar(int nRow) const {
  return nRow >= 0 && nRow < static_cast<int>(m_bars.size())
             ? m_bars[static_cast<size_t>(nRow)].get()
             : nullptr;
}

CQOIconButton* CPrgListCtrl::GetButton(int nRow) const {
  return nRow >= 0 && nRow < static_cast<int>(m_buttons.size())
             ? m_buttons[static_cast<size_t>(nRow)].get()
             : nullptr;
}

void CPrgListCtrl::OnSize(UINT nType, int cx, int cy) {
  CSizedListCtrl::OnSize(nType, cx, cy);
  PlaceRowControls();
}

void CPrgListCtrl::OnDestroy() {
  DestroyRowControls();
  CSizedListCtrl::OnDestroy();
}

// Turns a click on a row's button into a selection of that row and a command for the dialog.
BOOL CPrgListCtrl::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id >= kFirstButtonId && id < kFirstButtonId + m_buttons.size() &&
      HIWORD(wParam) == BN_CLICKED) {
    const int row = static_cast<int>(id - kFirstButtonId);
    SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // Posted rather than sent, so this click is finished before the dialog opens its menu, which
    // runs a message loop of its own.
    if (CWnd* parent = GetParent()) parent->PostMessage(WM_COMMAND, id, 0);
    return TRUE;
  }
  return CSizedListCtrl::OnCommand(wParam, lParam);
}

// ---- CScheduleTaskPanel ----

void CScheduleTaskPanel::OnLButtonUp(UINT, CPoint point) {
  CXTPTaskPanelItem* pressed = m_pPressed;
  // Forgotten before anything else, so each press leads to at most one click.
  m_pPressed = nullptr;
  if (GetCapture() == this) ::ReleaseCapture();
  if (!pressed || HitTestItem(point) != pressed) return;
  if (auto* group = dynamic_cast<CXTPTaskPanelGroup*>(pressed)) {
    group->SetExpanded(!group->IsExpanded());
    OnClick(group->GetSelectedItem());
  } else {
    OnClick(static_cast<CXTPTaskPanelGroupItem*>(pressed));
  }
  Invalidate();
}

// ---- CHistScheduleDlg ----

// By class name, so that a look at the windows tells the three dialogs of one title apart.
IMPLEMENT_DYNAMIC(CHistScheduleDlg, CDialog)
IMPLEMENT_DYNAMIC(CHistTimeDlg, CDialog)
IMPLEMENT_DYNAMIC(CHistTaskSelectDlg, CDialog)

CHistScheduleDlg::CHistScheduleDlg(CWnd* pParent) : CDialog(kTemplateId, pParent) {
  SetTemplate(kDialogStyle, 420, 300, win::LoadStringText(kCaptionText));
}

// The window goes first, while the members its OnDestroy uses still exist. The reset covers a
// scheduler that was loaded but never got a window, as after a failed start.
CHistScheduleDlg::~CHistScheduleDlg() {
  if (m_hWnd) DestroyWindow();
  m_pScheduler.reset();
}

// Creates and loads the scheduler at the first call, starts it, and then makes the window if there
// is none. A failed load drops the scheduler, so the next call loads again; after a failed start
// it is kept, and the next call only tries the start.
BOOL CHistScheduleDlg::OpenScheduler() {
  if (!m_pScheduler) {
    m_pScheduler = std::make_unique<CHistScheduler>(this);
    if (!m_pScheduler->Load()) {
      QoLog().Write(QOLOG_WARNING, "CHistScheduleDlg HistData Scheduler Init Fail");
      m_pScheduler.reset();
      return FALSE;
    }
  }
  if (!m_pScheduler->Start()) {
    QoLog().Write(QOLOG_WARNING, "CHistScheduleDlg HistData Scheduler Start Fail");
    return FALSE;
  }
  QoLog().Write(QOLOG_TRACE, "HistData Scheduler Start");
  if (!m_hWnd) Create(kTemplateId, m_pParentWnd);
  return TRUE;
}

// Stops the schedule but keeps the scheduler and its tree, so the rows stay valid and
// OpenScheduler can start it again. Only the bars go back to zero.
void CHistScheduleDlg::CloseScheduler() {
  if (m_pScheduler) m_pScheduler->Stop();
  QoLog().Write(QOLOG_TRACE, "HistData Scheduler Stop");
  if (!m_hWnd) return;
  for (int row = 0; row < m_list.GetItemCount(); ++row) m_list.SetBar(row, 0, 0);
}

// Rebuilds the tree from the configuration. The order matters: runs stop first because they read
// the groups, then the rows go, and only then is the tree loaded anew. Without a scheduler there
// is nothing to reload.
void CHistScheduleDlg::ReloadScheduler(const std::string&) {
  if (!m_pScheduler) return;
  m_pScheduler->Stop();
  // The list's rows point into the tree that goes.
  m_pShown = nullptr;
  if (m_hWnd) m_list.DeleteAllItems();
  m_pScheduler->Load();
  m_pScheduler->Start();
  if (m_hWnd) FillTaskPanel();
}

BOOL CHistScheduleDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CRect panel(9, 9, 272, 440);
  m_taskPanel.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, panel, this, kTaskPanelId);
  m_taskPanel.SetBehaviour(2);
  m_taskPanel.SetTheme(8);
  m_taskPanel.SetHotTrackStyle(3);
  m_taskPanel.SetItemLayout(2);
  m_taskPanel.AllowDrag(FALSE);
  CRect client;
  GetClientRect(&client);
  int columnsWidth = 0;
  for (int width : kColumnWidths) columnsWidth += width;
  CRect list(panel.right + 8, panel.top, client.right - 9, client.bottom - 40);
  m_list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                list, this, kListId);
  m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
  for (int col = 0; col < 7; ++col)
    m_list.InsertColumn(col,
                        win::LoadStringText(kColumnTitleFirst + static_cast<UINT>(col)).c_str(),
                        LVCFMT_LEFT, kColumnWidths[col]);
  m_list.SetButtonColumn(kButtonColumn);
  m_list.SetProgressColumn(kProgressColumn);
  {
    // 1.2 times the height of a full-width character of the dialog's font.
    CClientDC dc(nullptr);
    CFont* font = GetFont();
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    m_list.SetRowHeight(dc.GetTextExtent("\xE5\x9C\x8B").cy * 12 / 10);
    // The font goes back before the device context is released at the end of this block.
    if (old) dc.SelectObject(old);
  }
  // The columns need less than the list has: the list, the buttons and the dialog shrink.
  int shrink = list.Width() - columnsWidth - 4;
  if (shrink > 0) {
    list.right -= shrink;
    m_list.MoveWindow(&list);
    CRect dialog;
    GetWindowRect(&dialog);
    dialog.right -= shrink;
    MoveWindow(&dialog);
    // Read again because the dialog has become narrower, and the two buttons below are placed from
    // its right edge.
    GetClientRect(&client);
  } else {
    shrink = 0;
  }
  m_btnSettings.Create(
      win::LoadStringText(kSettingsText).c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP,
      CRect(client.right - 178, client.bottom - 32, client.right - 94, client.bottom - 8), this,
      kSettingsButton);
  m_btnClose.Create(
      win::kCancelText, WS_CHILD | WS_VISIBLE | WS_TABSTOP,
      CRect(client.right - 88, client.bottom - 32, client.right - 9, client.bottom - 8), this,
      IDCANCEL);
  FillTaskPanel();
  return TRUE;
}

// Builds one panel group per exchange and one link per symbol type, then clicks the first link,
// which brings its rows into the list through the panel's notification. Exchange names are taken
// from the engine and stored in the nodes, where the two edit dialogs read them.
void CHistScheduleDlg::FillTaskPanel() {
  m_taskPanel.RemoveAllGroups();
  if (!m_pScheduler) return;
  void* records = nullptr;
  int count = 0;
  MVGetExch(&records, &count, 1);
  const auto* exchanges = static_cast<const MVExchRecord*>(records);
  auto exchangeName = [&](int id, std::string* pName) {
    // Null records simply mean that no exchange has a name, so the panel stays empty. The name's
    // length is bounded because a full field may have no terminator.
    for (int i = 0; exchanges && i < count; ++i)
      if (exchanges[i].nExchID == id) {
        *pName = std::string(exchanges[i].szName,
                             strnlen(exchanges[i].szName, sizeof exchanges[i].szName));
        return true;
      }
    return false;
  };
  std::vector<CHistSchNode*> nodes;
  m_pScheduler->GetChildren(nodes);
  // Exchanges follow their configured order, not the key order in which the children come.
  std::sort(nodes.begin(), nodes.end(),
            [](const CHistSchNode* a, const CHistSchNode* b) { return a->m_nOrder < b->m_nOrder; });
  CXTPTaskPanelGroupItem* first = nullptr;
  for (CHistSchNode* exch : nodes) {
    std::string name;
    // Exchanges the engine does not know are not shown.
    if (!exchangeName(exch->m_nId, &name)) continue;
    exch->m_strName = name;
    CXTPTaskPanelGroup* group =
        m_taskPanel.AddGroup(kTaskItemBase + kTaskItemExchStep * exch->m_nId, name);
    std::vector<CHistSchNode*> symbols;
    exch->GetChildren(symbols);
    for (CHistSchNode* symbol : symbols) {
      // The item id packs exchange and symbol type as base + step * exchange + type, and
      // OnTaskPanelNotify splits it again. Type ids must therefore stay below kTaskItemExchStep.
      CXTPTaskPanelGroupItem* item = group->AddLinkItem(
          kTaskItemBase + kTaskItemExchStep * exch->m_nId + symbol->m_nId, symbol->m_strName);
      if (!group->GetSelectedItem()) group->SetSelectedItem(item);
      if (!first) first = item;
    }
  }
  // The engine's array is the caller's to free; the names were copied into the nodes before.
  std::free(records);
  if (CXTPTaskPanelGroup* group = m_taskPanel.GetGroup(0)) group->SetExpanded(TRUE);
  if (first) m_taskPanel.OnClick(first);
}

// Turns a click on a link into the symbol node it stands for. A click on the node already shown
// leaves the rows and their bars alone.
LRESULT CHistScheduleDlg::OnTaskPanelNotify(WPARAM wParam, LPARAM lParam) {
  if (wParam == XTP_TPN_RCLICK) return 1;
  if (wParam != XTP_TPN_CLICK || !m_pScheduler) return 0;
  auto* item = reinterpret_cast<CXTPTaskPanelItem*>(lParam);
  if (!item || item->GetType() != xtpTaskItemTypeLink) return 0;
  // The reverse of the id made in FillTaskPanel: with a step of 1000, which is only an example,
  // 3007 would be exchange 3, type 7.
  const int code = item->GetID() - kTaskItemBase;
  const int exchId = code / kTaskItemExchStep;
  const int type = code % kTaskItemExchStep;
  CHistSchNode* exch = m_pScheduler->FindChild(static_cast<WORD>(exchId));
  CHistSchNode* symbol = exch ? exch->FindChild(static_cast<WORD>(type)) : nullptr;
  if (symbol && symbol != m_pShown) ShowSymbol(symbol);
  return 1;
}

// Replaces the rows with those of another symbol node. The rows come before their controls, since
// CreateRowControls counts them, and the bars are set last.
void CHistScheduleDlg::ShowSymbol(CHistSchNode* pSymbol) {
  m_list.DeleteAllItems();
  m_pShown = pSymbol;
  FillRows();
  m_list.CreateRowControls();
  for (int row = 0; row < m_list.GetItemCount(); ++row) {
    CHistSchGroup* group = GetRowGroup(row);
    if (!group) continue;
    const int total = static_cast<int>(group->m_progressTotal.Get());
    // FillRows has zeroed the counters of groups that are not running, so a total here belongs to
    // a run in progress. The range is set before the position, which is measured against it.
    if (total) {
      m_list.SetBar(row, 1, total);
      m_list.SetBar(row, 0, static_cast<int>(group->m_progressDone.Get()));
    }
  }
}

void CHistScheduleDlg::FillRows() {
  if (!m_pShown) return;
  std::vector<CHistSchNode*> nodes;
  m_pShown->GetChildren(nodes);  // in key (group id) order
  for (CHistSchNode* node : nodes) {
    auto* group = dynamic_cast<CHistSchGroup*>(node);
    if (!group) continue;
    const int row = m_list.InsertItem(m_list.GetItemCount(), RowText(*group, kNameColumn).c_str());
    // The row is remembered in the group so that messages about it find the row without a search;
    // FindRow checks that it still holds.
    group->m_nRow = row;
    for (int col = kWindowColumn; col <= kStateColumn; ++col)
      m_list.SetItemText(row, col, RowText(*group, col).c_str());
    // The row carries the group's address, which GetRowGroup and FindRow compare with the groups
    // that exist.
    m_list.SetItemData(row, reinterpret_cast<DWORD_PTR>(group));
    // Counters left from a finished run would otherwise show up as a filled bar.
    if (group->GetState() != CHistSchGroup::kRunning) {
      group->m_progressTotal.Set(0);
      group->m_progressDone.Set(0);
    }
  }
  if (m_list.GetItemCount() > 0) m_list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
}

// Gives the text of one cell from the group's present state, so filling and refreshing a row can't
// disagree. Columns without text, the button and the bar, give an empty string.
std::string CHistScheduleDlg::RowText(const CHistSchGroup& group, int nColumn) {
  const BOOL disabled = group.GetPolicy() == 0;
  switch (nColumn) {
    case kNameColumn:
      if (!group.m_strName.empty()) return group.m_strName;
      return "GroupID " + std::to_string(group.m_nId);
    case kWindowColumn:
      if (disabled) return kEmptyCell;
      // The end is start plus length, shown as clock time only: a start at 22:00 with a length of
      // 28800 seconds reads "22:00 - 06:00".
      return FormatTime(group.GetNextStart(), "%H:%M") + " - " +
             FormatTime(group.GetNextStart() + group.GetLength(), "%H:%M");
    case kLastRunColumn: {
      const std::time_t last = group.GetLastRun();
      // -1 marks a group without a last run.
      return last == -1 ? std::string(kEmptyCell) : FormatTime(last, "%Y/%m/%d %H:%M");
    }
    case kNextStartColumn:
      if (disabled || group.GetNextStart() == 0) return kEmptyCell;
      return FormatTime(group.GetNextStart(), "%Y/%m/%d %H:%M");
    case kStateColumn:
      // A run started by the user shows the first state text, whatever state the schedule itself
      // is in.
      if (group.IsUserRunActive()) return win::LoadStringText(kStateTextFirst);
      return win::LoadStringText(kStateTextFirst + static_cast<UINT>(group.GetState()));
    default:
      return std::string();
  }
}

// The stored address is looked up among the scheduler's groups instead of being used directly, so
// a row can't lead to a group the scheduler no longer has.
CHistSchGroup* CHistScheduleDlg::GetRowGroup(int nRow) const {
  if (nRow < 0 || nRow >= m_list.GetItemCount() || !m_pScheduler) return nullptr;
  return m_pScheduler->FindGroup(reinterpret_cast<void*>(m_list.GetItemData(nRow)));
}

// A group keeps its old row number when another symbol is shown, so the number alone proves
// nothing. It counts only if that row still carries this very group; otherwise the answer is -1.
int CHistScheduleDlg::FindRow(const CHistSchGroup* pGroup) const {
  if (!pGroup || pGroup->m_nRow < 0 || pGroup->m_nRow >= m_list.GetItemCount()) return -1;
  return m_list.GetItemData(pGroup->m_nRow) == reinterpret_cast<DWORD_PTR>(pGroup) ? pGroup->m_nRow
                                                                                   : -1;
}

// bNextStart adds the two columns that depend on the window and policy. Groups that are not on
// screen are skipped; they get fresh texts when their symbol is shown.
void CHistScheduleDlg::RefreshRow(CHistSchGroup* pGroup, BOOL bNextStart) {
  const int row = FindRow(pGroup);
  if (row < 0) return;
  if (bNextStart) {
    m_list.SetItemText(row, kWindowColumn, RowText(*pGroup, kWindowColumn).c_str());
    m_list.SetItemText(row, kNextStartColumn, RowText(*pGroup, kNextStartColumn).c_str());
  }
  m_list.SetItemText(row, kLastRunColumn, RowText(*pGroup, kLastRunColumn).c_str());
  m_list.SetItemText(row, kStateColumn, RowText(*pGroup, kStateColumn).c_str());
}

// lParam 1 announces a new total, anything else a finished step. The message carries no figures:
// they are read from the group's counters, so a late message still shows the newest value.
void CHistScheduleDlg::OnProgress(WPARAM wParam, LPARAM lParam) {
  CHistSchGroup* group =
      m_pScheduler ? m_pScheduler->FindGroup(reinterpret_cast<void*>(wParam)) : nullptr;
  const int row = FindRow(group);
  if (row < 0) return;
  if (lParam == 1)
    m_list.SetBar(row, 1, static_cast<int>(group->m_progressTotal.Get()));
  else
    m_list.SetBar(row, 0, static_cast<int>(group->m_progressDone.Get()));
}

// Finishes a run, whether complete (wParam 1) or stopped (0). The group's state is settled first,
// even if it is not on screen, and the row is drawn afterwards from the new values.
void CHistScheduleDlg::OnRunEnded(WPARAM wParam, LPARAM lParam) {
  CHistSchGroup* group =
      m_pScheduler ? m_pScheduler->FindGroup(reinterpret_cast<void*>(lParam)) : nullptr;
  if (!group) return;
  const BOOL userRun = group->OnRunEnded();
  // A run the user started is not part of the queue and leaves the group's next start as it was.
  if (!userRun) {
    // The next queued group starts; this one waits for its next working day.
    m_pScheduler->GetQueue().Remove(group);
    group->AdvanceToNextDay();
  }
  const int row = FindRow(group);
  if (row < 0) return;
  // A stopped run leaves this cell as it is.
  if (wParam == 1) m_list.SetItemText(row, kLastRunColumn, RowText(*group, kLastRunColumn).c_str());
  if (!userRun) {
    m_list.SetItemText(row, kWindowColumn, RowText(*group, kWindowColumn).c_str());
    m_list.SetItemText(row, kNextStartColumn, RowText(*group, kNextStartColumn).c_str());
  }
  m_list.SetItemText(row, kStateColumn, RowText(*group, kStateColumn).c_str());
  // Cleared so that showing this symbol again does not bring back the bar of the ended run.
  group->m_progressTotal.Set(0);
  group->m_progressDone.Set(0);
  m_list.SetBar(row, 0, 0);
}

// While a run is active only cancelling is possible. Otherwise an update can be started, and the
// policy decides between enabling on one side and disabling or changing the window on the other.
BOOL CHistScheduleDlg::IsCommandEnabled(const CHistSchGroup& group, UINT nCommand) {
  const BOOL run = group.IsRunActive();
  const BOOL enabled = group.GetPolicy() != 0;
  switch (nCommand) {
    case kUpdateNow:
      return !run;
    case kCancelRun:
      return run;
    case kEnable:
      return !run && !enabled;
    case kDisable:
    case kChangeWindow:
      return !run && enabled;
    default:
      return FALSE;
  }
}

// Opens the menu for a row, runs the chosen command and returns its id, or 0 when the menu was
// closed without a choice. The id comes back even if the command could no longer be run.
UINT CHistScheduleDlg::ShowGroupMenu(int nRow, CPoint ptScreen) {
  CHistSchGroup* group = GetRowGroup(nRow);
  if (!group) return 0;
  CMenu menu;
  if (!menu.CreatePopupMenu()) return 0;
  for (UINT id = kUpdateNow; id <= kChangeWindow; ++id)
    menu.AppendMenu(MF_STRING | (IsCommandEnabled(*group, id) ? MF_ENABLED : MF_GRAYED), id,
                    kMenuTexts[id - kUpdateNow]);
  const UINT chosen = static_cast<UINT>(
      menu.TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON, ptScreen.x, ptScreen.y, this));
  // The group may be gone while the menu was open (a reload).
  group = GetRowGroup(nRow);
  // The state may have changed too, since messages are handled while the menu is open: a run that
  // ended meanwhile makes a chosen cancel pointless.
  if (chosen && group && IsCommandEnabled(*group, chosen)) RunGroupCommand(group, chosen);
  return chosen;
}

// Carries out a menu command without checking whether it is allowed; ShowGroupMenu does that
// beforehand.
void CHistScheduleDlg::RunGroupCommand(CHistSchGroup* pGroup, UINT nCommand) {
  if (!pGroup) return;
  switch (nCommand) {
    case kUpdateNow:
      // Zeroed before the start, because the new run's thread writes these counters itself.
      pGroup->m_progressTotal.Set(0);
      pGroup->m_progressDone.Set(0);
      pGroup->StartRun(m_hWnd, TRUE);
      RefreshRow(pGroup, FALSE);
      break;
    case kCancelRun:
      pGroup->CancelRun();
      break;
    case kEnable:
    case kChangeWindow:
      if (RunTimeDialog(pGroup, nCommand == kEnable) == IDOK) {
        // A scheduled run that began under the old window is ended once the new one is accepted. A
        // run started by the user goes on.
        if (pGroup->IsScheduledRunActive()) pGroup->CancelRun();
        RefreshRow(pGroup, TRUE);
      }
      break;
    case kDisable: {
      // Asked before the policy changes, so the answer is about the run as it was under the old
      // policy.
      const BOOL scheduled = pGroup->IsScheduledRunActive();
      pGroup->SetPolicy(0);
      if (scheduled) pGroup->CancelRun();
      RefreshRow(pGroup, TRUE);
      break;
    }
    default:
      break;
  }
}

INT_PTR CHistScheduleDlg::RunTimeDialog(CHistSchGroup* pGroup, BOOL bEnable) {
  CHistTimeDlg dlg(this, pGroup, bEnable);
  return dlg.DoModal();
}

// The dialog collects its groups from the scheduler when it is constructed, so the caller makes
// sure that there is one.
INT_PTR CHistScheduleDlg::RunSettingsDialog() {
  CHistTaskSelectDlg dlg(this, m_pScheduler.get());
  return dlg.DoModal();
}

BOOL CHistScheduleDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  // Commands posted by the list's row buttons; the range covers the first 50 rows. The menu opens
  // under the button's cell, in screen coordinates.
  if (id >= CPrgListCtrl::kFirstButtonId && id < CPrgListCtrl::kFirstButtonId + 50) {
    const int row = static_cast<int>(id - CPrgListCtrl::kFirstButtonId);
    CRect cell;
    if (m_list.GetSubItemRect(row, kButtonColumn, LVIR_BOUNDS, cell)) {
      CPoint at(cell.left, cell.bottom);
      m_list.ClientToScreen(&at);
      ShowGroupMenu(row, at);
    }
    return TRUE;
  }
  if (id == kSettingsButton) {
    // Any number of groups may have a new window or policy after OK, so all rows are built again
    // instead of refreshed one by one.
    if (m_pScheduler && RunSettingsDialog() == IDOK) {
      CHistSchNode* shown = m_pShown;
      m_pShown = nullptr;
      if (shown) ShowSymbol(shown);
    }
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

// A right click opens the menu at the cursor on any column, a left click only on the button
// column. Clicks below the last row have item -1 and do nothing.
BOOL CHistScheduleDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (hdr && hdr->idFrom == kListId && (hdr->code == NM_CLICK || hdr->code == NM_RCLICK)) {
    const auto* nm = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
    if (nm->iItem >= 0) {
      if (hdr->code == NM_RCLICK) {
        POINT cursor{};
        ::GetCursorPos(&cursor);
        ShowGroupMenu(nm->iItem, CPoint(cursor.x, cursor.y));
      } else if (nm->iSubItem == kButtonColumn) {
        CRect cell;
        m_list.GetSubItemRect(nm->iItem, kButtonColumn, LVIR_BOUNDS, cell);
        CPoint at(cell.left, cell.bottom);
        m_list.ClientToScreen(&at);
        ShowGroupMenu(nm->iItem, at);
      }
    }
    *pResult = 0;
    return TRUE;
  }
  return CDialog::OnNotify(wParam, lParam, pResult);
}

// Receives what the runs and the panel report. Group pointers in these messages may be older than
// the present tree, so each one is looked up before it is used.
BOOL CHistScheduleDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case XTPWM_TASKPANEL_NOTIFY:
      *pResult = OnTaskPanelNotify(wParam, lParam);
      return TRUE;
    case QOM_HIST_PROGRESS:
      OnProgress(wParam, lParam);
      *pResult = 0;
      return TRUE;
    case QOM_WORKER_ENDED:
      OnRunEnded(wParam, lParam);
      *pResult = 0;
      return TRUE;
    case kRefreshRowMessage: {
      CHistSchGroup* group =
          m_pScheduler ? m_pScheduler->FindGroup(reinterpret_cast<void*>(wParam)) : nullptr;
      // lParam other than 0 asks for the window and next-start cells as well.
      if (group) RefreshRow(group, lParam != 0);
      *pResult = 0;
      return TRUE;
    }
    default:
      return CDialog::OnMessage(message, wParam, lParam, pResult);
  }
}

void CHistScheduleDlg::OnCancel() {
  // Modeless: the window only hides; the schedule goes on.
  ShowWindow(SW_HIDE);
}

void CHistScheduleDlg::OnDestroy() {
  // The runs read the groups, so they are stopped before Clear takes the groups away.
  if (m_pScheduler) {
    m_pScheduler->Stop();
    m_pScheduler->Clear();
    m_pScheduler.reset();
  }
  m_pShown = nullptr;
  CDialog::OnDestroy();
}

// ---- CHistTimeDlg ----

CHistTimeDlg::CHistTimeDlg(CWnd* pParent, CHistSchGroup* pGroup, BOOL bEnable)
    : CDialog(kTemplateId, pParent), m_pItem(pGroup), m_bEnable(bEnable) {
  SetTemplate(kEditDialogStyle, 150, 96, win::LoadStringText(kCaptionText));
  // The group's own window; 00:00 for both when it has no allowed one to lie in.
  const BOOL bAllowed = m_pItem && m_pItem->m_nCfgLength > 0;
  // Start and end are reduced to clock time, so a window from 22:00 to 06:00 the next day simply
  // fills the pickers with 22:00 and 06:00.
  m_StartTime = TimeOfMinutes(bAllowed ? MinutesOf(m_pItem->GetNextStart()) : 0);
  m_EndTime =
      TimeOfMinutes(bAllowed ? MinutesOf(m_pItem->GetNextStart() + m_pItem->GetLength()) : 0);
}

BOOL CHistTimeDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // There is nothing to edit without a group, so the dialog closes as cancelled before any control
  // is made.
  if (!m_pItem) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  // Which group this is, and the windows it has and may have.
  const CHistSchSymbol* symbol = m_pItem->GetSymbolNode();
  const CHistSchExch* exch = m_pItem->GetExchNode();
  // The number stands in for a node that has no name.
  auto nameOf = [](const std::string& name, int id) {
    return name.empty() ? std::to_string(id) : name;
  };
  const std::string title = (symbol ? nameOf(symbol->m_strName, symbol->m_nId) : std::string()) +
                            " " + (exch ? nameOf(exch->m_strName, exch->m_nId) : std::string()) +
                            "\n" + nameOf(m_pItem->m_strName, m_pItem->m_nId);
  m_title.Create(title.c_str(), WS_CHILD | WS_VISIBLE, DialogRect(*this, 7, 4, 143, 22), this,
                 kTitleText);
  const std::string chosen =
      FormatResourceText(win::LoadStringText(kChosenWindowText), {},
                         {FormatTime(m_pItem->GetNextStart(), "%H:%M"),
                          FormatTime(m_pItem->GetNextStart() + m_pItem->GetLength(), "%H:%M")});
  m_chosen.Create(chosen.c_str(), WS_CHILD | WS_VISIBLE, DialogRect(*this, 7, 24, 143, 34), this,
                  kChosenText);
  const std::string allowed =
      FormatResourceText(win::LoadStringText(kAllowedWindowText), {},
                         {FormatTime(m_pItem->m_cfgStart, "%H:%M"),
                          FormatTime(m_pItem->m_cfgStart + m_pItem->m_nCfgLength, "%H:%M")});
  m_allowed.Create(allowed.c_str(), WS_CHILD | WS_VISIBLE, DialogRect(*this, 7, 36, 143, 46), this,
                   kAllowedText);
  m_start.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | DTS_TIMEFORMAT,
                 DialogRect(*this, 7, 50, 70, 64), this, kStartPicker);
  m_end.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | DTS_TIMEFORMAT,
               DialogRect(*this, 80, 50, 143, 64), this, kEndPicker);
  m_btnOk.Create(win::kOkText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                 DialogRect(*this, 36, 74, 86, 88), this, IDOK);
  m_btnCancel.Create(win::kCancelText, WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                     DialogRect(*this, 93, 74, 143, 88), this, IDCANCEL);
  m_start.SetTime(&m_StartTime);
  m_end.SetTime(&m_EndTime);
  return TRUE;
}

// Checks the chosen times against the allowed window and, if they fit, stores them in the group.
// FALSE means that the user has seen the error text and nothing was changed.
BOOL CHistTimeDlg::Apply(int nStartMinutes, int nEndMinutes) {
  if (!m_pItem) return FALSE;
  // HHMM numbers; a time before the window's start lies on the next day.
  auto hhmm = [](int minutes) { return minutes / 60 * 100 + minutes % 60; };
  const int cfgFrom = hhmm(MinutesOf(m_pItem->m_cfgStart));
  int cfgTo = hhmm(MinutesOf(m_pItem->m_cfgStart + m_pItem->m_nCfgLength));
  // An allowed window that crosses midnight gets an end above 2400: 17:00 plus 14 hours runs from
  // 1700 to 3100. A full day has equal ends, so its length has to tell it from an empty window.
  if (cfgTo < cfgFrom || (m_pItem->m_nCfgLength >= 86400 && cfgTo == cfgFrom)) cfgTo += 2400;
  auto shift = [cfgFrom](int value) { return value < cfgFrom ? value + 2400 : value; };
  // With 1700 to 3100 allowed, 22:00 to 06:00 becomes 2200 to 3000 and passes, while 22:00 to
  // 08:00 becomes 2200 to 3200 and is refused.
  const int from = shift(hhmm(nStartMinutes));
  const int to = shift(hhmm(nEndMinutes));
  // A group outside a symbol type of an exchange has no days to place the window on.
  if (from < cfgFrom || to > cfgTo || from >= to || !m_pItem->GetSymbolNode() ||
      !m_pItem->GetExchNode()) {
    ShowMessageBoxId(this, kWindowErrorText, MB_OK);
    return FALSE;
  }
  // The policy changes only after the check, so a refused window does not enable the group.
  if (m_bEnable) m_pItem->SetPolicy(1);
  std::time_t start = 0;
  int length = 0;
  if (m_pItem->ParseTimeWindow(WindowText(nStartMinutes, nEndMinutes), &start, &length))
    m_pItem->SetTimeWindow(start, length);
  // A group that has finished its run moves on to its next day, as it does when a scheduled run
  // ends.
  if (m_pItem->GetState() == CHistSchGroup::kDone) m_pItem->AdvanceToNextDay();
  return TRUE;
}

void CHistTimeDlg::OnOK() {
  m_start.GetTime(&m_StartTime);
  m_end.GetTime(&m_EndTime);
  // The dialog closes only when the window was accepted; after the error text it stays open with
  // the times still in the pickers.
  if (Apply(m_StartTime.wHour * 60 + m_StartTime.wMinute, m_EndTime.wHour * 60 + m_EndTime.wMinute))
    CDialog::OnOK();
}

// ---- CHistTaskSelectDlg ----

CHistTaskSelectDlg::CHistTaskSelectDlg(CWnd* pParent, CHistScheduler* pScheduler)
    : CDialog(kTemplateId, pParent), m_pScheduler(pScheduler) {
  SetTemplate(kEditDialogStyle, 220, 190, win::LoadStringText(kCaptionText));
  if (!m_pScheduler) return;
  // Exchanges in their configured order, and only those the engine named (the others are not
  // shown by the scheduler either); their types and groups in key order.
  auto childrenInOrder = [](const CHistSchNode& node) {
    std::vector<CHistSchNode*> children;
    node.GetChildren(children);
    // A stable sort keeps nodes of equal order in the key order in which they came.
    std::stable_sort(
        children.begin(), children.end(),
        [](const CHistSchNode* a, const CHistSchNode* b) { return a->m_nOrder < b->m_nOrder; });
    return children;
  };
  for (CHistSchNode* exch : childrenInOrder(*m_pScheduler)) {
    // Names are filled in by the main dialog's FillTaskPanel, so that has to run before this
    // dialog is constructed.
    if (exch->m_strName.empty()) continue;
    for (CHistSchNode* symbol : childrenInOrder(*exch))
      for (CHistSchNode* node : childrenInOrder(*symbol))
        if (auto* group = dynamic_cast<CHistSchGroup*>(node)) m_groups.push_back(group);
  }
}

BOOL CHistTaskSelectDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_pScheduler) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  m_list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOINTEGRALHEIGHT,
                DialogRect(*this, 7, 7, 150, 140), this, kGroupList);
  m_btnDefaults.Create(kDefaultsText, WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                       DialogRect(*this, 158, 7, 213, 21), this, kDefaultsButton);
  m_btnAll.Create(kAllText, WS_CHILD | WS_VISIBLE | WS_TABSTOP, DialogRect(*this, 158, 26, 213, 40),
                  this, kAllButton);
  m_btnNone.Create(kNoneText, WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                   DialogRect(*this, 158, 45, 213, 59), this, kNoneButton);
  m_start.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | DTS_TIMEFORMAT,
                 DialogRect(*this, 7, 148, 70, 162), this, kStartPicker);
  m_end.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | DTS_TIMEFORMAT,
               DialogRect(*this, 80, 148, 143, 162), this, kEndPicker);
  m_btnOk.Create(win::kOkText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                 DialogRect(*this, 106, 170, 156, 184), this, IDOK);
  m_btnCancel.Create(win::kCancelText, WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                     DialogRect(*this, 163, 170, 213, 184), this, IDCANCEL);
  for (CXTButton* button : {&m_btnOk, &m_btnCancel, &m_btnDefaults, &m_btnAll, &m_btnNone})
    button->SetXButtonStyle(kButtonStyle);
  // Row i of the list must stay group i of m_groups, because the buttons and Apply go by index.
  // The list has no sort style, and no group is skipped here.
  for (size_t i = 0; i < m_groups.size(); ++i) {
    CHistSchGroup* group = m_groups[i];
    const CHistSchExch* exch = group->GetExchNode();
    const CHistSchSymbol* symbol = group->GetSymbolNode();
    char text[512];
    std::snprintf(text, sizeof text, "%s %s %s", exch ? exch->m_strName.c_str() : "",
                  symbol ? symbol->m_strName.c_str() : "", group->m_strName.c_str());
    const int index = m_list.AddString(text);
    m_list.SetCheck(index, group->GetPolicy() == 1 ? BST_CHECKED : BST_UNCHECKED);
  }
  const SYSTEMTIME from = TimeOfMinutes(kDefaultStartMinutes);
  const SYSTEMTIME to = TimeOfMinutes(kDefaultEndMinutes);
  m_start.SetTime(&from);
  m_end.SetTime(&to);
  return TRUE;
}

// The three buttons only set check marks. Groups change when OK calls Apply, so a cancel leaves
// them as they were.
BOOL CHistTaskSelectDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id == kDefaultsButton || id == kAllButton || id == kNoneButton) {
    for (size_t i = 0; i < m_groups.size(); ++i) {
      const BOOL check =
          id == kAllButton || (id == kDefaultsButton && m_groups[i]->m_nDefault == 1);
      m_list.SetCheck(static_cast<int>(i), check ? BST_CHECKED : BST_UNCHECKED);
    }
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

// Cuts the chosen window to the one a group may have and returns it as text for ParseTimeWindow.
// Chosen 18:00 to 06:00 and a group window of 17:00 to 05:00 give "18:00-05:00": the start is the
// later of the two, the end the earlier.
std::string CHistTaskSelectDlg::ClipWindow(int nFrom, int nTo, int nTaskFrom, int nTaskTo) {
  constexpr int kDay = 24 * 60;
  nTo = ChosenEnd(nFrom, nTo);
  // An end before the start lies on the next day: 1020 to 300 becomes 1020 to 1740.
  if (nTaskTo < nTaskFrom) nTaskTo += kDay;
  // Both windows are taken on the day they start: a group's early window is not moved onto the
  // night the chosen one runs into, so it starts at the chosen start.
  const int start = std::max(nTaskFrom, nFrom);
  // The chosen end cuts only a window that starts before it. Chosen 01:00 to 03:00 leaves a group
  // window of 05:00 to 08:00 whole.
  const int end = nTaskTo > nTo && start < nTo ? nTo : nTaskTo;
  // An end at midnight or in its hour stays hour 24; a later one is written on its own day.
  const int endHour = end / 60 > 24 ? end / 60 - 24 : end / 60;
  char text[48];
  std::snprintf(text, sizeof text, "%02d:%02d-%02d:%02d", start / 60, start % 60, endHour,
                end % 60);
  return text;
}

// Only the hours are compared. 22:00 to 06:00 ends at 360 + 1440 = 1800, while 20:30 to 20:10
// stays on one day, and Apply refuses it because the end is not after the start.
int CHistTaskSelectDlg::ChosenEnd(int nFrom, int nTo) {
  return nTo / 60 < nFrom / 60 ? nTo + 24 * 60 : nTo;
}

// Applies one chosen window to all checked groups and disables the rest. The times are checked
// before the first group is touched, so a refusal changes nothing.
BOOL CHistTaskSelectDlg::Apply(int nStartMinutes, int nEndMinutes) {
  const int from = nStartMinutes;
  const int to = ChosenEnd(nStartMinutes, nEndMinutes);
  if (from >= to) {
    ShowMessageBoxId(this, kWindowErrorText, MB_OK);
    return FALSE;
  }
  for (size_t i = 0; i < m_groups.size(); ++i) {
    CHistSchGroup* group = m_groups[i];
    // Runs are cancelled for every listed group, checked or not, before its window or policy
    // changes.
    group->CancelRun();
    // Without a list window there are no check marks, and the groups' present policies are used
    // instead.
    const BOOL checked = m_list.GetSafeHwnd() ? m_list.GetCheck(static_cast<int>(i)) == BST_CHECKED
                                              : group->GetPolicy() == 1;
    if (checked) {
      // A group without a configured window takes the chosen one.
      const int taskFrom = MinutesOf(group->m_cfgStart);
      // The length is in seconds and at most one day counts: 50400 gives 840 minutes, so a start
      // at 1020 ends at 1860, past midnight.
      const int taskTo = taskFrom + std::min(group->m_nCfgLength / 60, 24 * 60);
      const std::string window = group->m_nCfgLength > 0
                                     ? ClipWindow(nStartMinutes, nEndMinutes, taskFrom, taskTo)
                                     : WindowText(nStartMinutes, nEndMinutes);
      std::time_t start = 0;
      int length = 0;
      // A text that can't be parsed leaves the group's window as it was; the policy is still set
      // below.
      if (group->ParseTimeWindow(window, &start, &length)) group->SetTimeWindow(start, length);
    }
    group->SetPolicyValue(checked ? 1 : 0);
  }
  return TRUE;
}

void CHistTaskSelectDlg::OnOK() {
  if (Apply(PickerMinutes(m_start), PickerMinutes(m_end))) CDialog::OnOK();
}
