// The quote list pane's columns: the grids' header and width notices, fitting one column, a new
// title set or changed title settings, changed settings as a whole, the column field commands,
// the spreadsheet export and the symbol link.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "QOVProxy/QOVProxy.h"
#include "feed/Fields.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/DialogNestGuard.h"
#include "qo/base/FontRef.h"
#include "qo/base/MainFrameHost.h"
#include "qo/base/QovCommands.h"
#include "qo/document/qoDoc.h"
#include "qo/marketdata/TitleRef.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/pane/PaneFrame.h"
#include "qo/pane/PaneRecord.h"
#include "qo/pane/PaneShared.h"
#include "qo/quotelist/QuoteColumnRules.h"
#include "qo/quotelist/QuoteListDetail.h"
#include "qo/quotelist/QuoteListGridWnd.h"
#include "qo/quotelist/QuoteModeData.h"
#include "qo/quotelist/QuotePaneWnd.h"
#include "qoExcelAp/ExcelServer.h"
#include "qoTitle/QOTitleMgr.h"
#include "win/CmdUI.h"
#include "win/Dc.h"
#include "win/MessageBox.h"
#include "win/Module.h"

namespace quotelist::cols {

constexpr UINT kMessageHeaderText = 42058;
constexpr UINT kRemoveColumnAsk = 59305;
constexpr UINT kSheetName = 47300;
// The key command that opens a symbol link.
constexpr int kSymbolLinkKey = 51;

// Null when there is no service; callers test the result.
CQOTitleMgr* TitleMgr() {
  IStockMgrService* service = quotelist::detail::Service();
  return service ? service->GetTitleMgr() : nullptr;
}

}  // namespace quotelist::cols

namespace qlcols = quotelist::cols;

// ---- Grid notices ----

BOOL CQuotePaneWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // The notice code travels in wParam and the details in lParam's record, whose a and b mean
  // something different for each code. Most handled notices still go on to the base class.
  const auto* record = reinterpret_cast<const NMCOLUMNGRID*>(lParam);
  CQuoteModeData* s = GetQuoteModeData();
  const UINT code = static_cast<UINT>(wParam);
  if (!record || !s) return CPaneWnd::OnNotify(wParam, lParam, pResult);
  switch (code) {
    case CColumnGridWnd::kNotifyHeaderClick: {
      if (!m_pTitle) break;
      const int column = record->b;
      const int columns = m_pTitle->GetColumnCount();
      int field = 0;
      // The header shows the sub-row chosen by m_nTitleCycle, so that row's field is the one to
      // sort by. The message column comes right after the title's own: with 8 title columns, index
      // 8 is the message field and 9 is ignored.
      if (column >= 0 && column < columns)
        field = m_pTitle->GetFieldID(m_nTitleCycle, column);
      else if (m_bShowMessageField && column == columns)
        field = kMessageField;
      if (field <= 0) break;
      CDialogNestGuard guard;
      // A refused click counts as handled and skips the base class.
      if (!guard.CanProceed(this)) {
        if (pResult) *pResult = 0;
        return TRUE;
      }
      SortByField(field, true);
      break;
    }
    case CColumnGridWnd::kNotifyResizeState:
      m_bGridCapture = record->b;
      // All grids show the same columns, so every grid is told of the capture, not just the one
      // that sent the notice.
      for (const auto& grid : m_grids) grid->SetCaptured(record->b);
      s->SetAutoColumnWidth(0);
      break;
    case CColumnGridWnd::kNotifyBodyPress:
      if (m_pStockList && m_pStockList->GetCount() > 0 && record->a != 0) {
        // Saved before SetFocusCell moves the focus; the comparison below needs the old row.
        m_nPrevFocusRow = m_nFocusRow;
        SetFocusCell(record->b, static_cast<int>(record->a));
        CQuoteListGridWnd* grid0 = GetGrid(0);
        const int n = grid0 ? grid0->GetVisibleRowCount() : 0;
        // The pressed row must hold a symbol. With 20 visible rows, focus grid 2 and row 5 the
        // index is 45, which counts only if there are at least 46 rows.
        const bool changed =
            m_nFocusRow != m_nPrevFocusRow && n * m_nFocusGrid + record->b < m_nRowCount;
        OnFocusChanged(changed, changed);
        if (CPageViewWnd* view = GetPageViewWnd()) {
          view->ActivatePaneOfWindow(this);
          view->UpdateActivePaneFrame();
        }
      }
      break;
    case CColumnGridWnd::kNotifyResized: {
      const int column = record->b;
      const int width = static_cast<int>(record->a);
      // A width dragged by hand ends both the fitted state and, further down, automatic widths, so
      // that later fitting does not take it for its own. The width goes to all grids and into the
      // settings.
      m_bWidthsFitted = 0;
      for (const auto& grid : m_grids) grid->SetColumnWidth(column, width, TRUE);
      s->SetColumnWidth(column, static_cast<UINT>(width), false);
      // The alignment is kept in the settings and in the pane, and both are set before the layout
      // is worked out from them.
      s->SetGridAlign(1);
      SetGridAlign(1);
      CRect rc;
      GetClientRect(&rc);
      RecalcLayout(rc.Width(), rc.Height(), FALSE);
      for (const auto& grid : m_grids) grid->SetDirty();
      MarkPageModified(2);
      s->SetAutoColumnWidth(0);
      UpdateColumnButtons();
      break;
    }
    case CColumnGridWnd::kNotifyBorderDblClk:
      AutoFitColumn(record->b);
      s->SetAutoColumnWidth(0);
      break;
    default:
      break;
  }
  return CPaneWnd::OnNotify(wParam, lParam, pResult);
}

// Sets one column to the widest of what its sub-rows need, in the settings and in every grid.
// Valid indexes are those of the title's columns, plus the one after them while the message field
// is shown.
void CQuotePaneWnd::AutoFitColumn(int nColumn) {
  CQuoteModeData* s = GetQuoteModeData();
  if (!s || !m_pTitle || !GetSafeHwnd() || nColumn < 0) return;
  const int columns = m_pTitle->GetColumnCount();
  const bool message = m_bShowMessageField && nColumn == columns;
  if (nColumn > columns || (nColumn == columns && !message)) return;
  int width = 0;
  if (message) {
    width = MeasureColumn(0, nColumn, m_pTextFont.get(), FALSE);
  } else {
    // A sub-row that shows the field of the row above is measured once.
    int previous = -1;
    for (int r = 0; r < 3; ++r) {
      const int field = m_pTitle->GetFieldID(r, nColumn);
      // Only the row directly above is compared: fields 5, 5, 7 are measured twice, 5, 7, 5 three
      // times. The last costs time but does not alter the maximum.
      if (r > 0 && field == previous) continue;
      previous = field;
      CFontRef* font =
          CQuoteListGridWnd::IsTextField(field) ? m_pTextFont.get() : m_pDigitFont.get();
      width = std::max(width, MeasureColumn(r, nColumn, font, FALSE));
    }
  }
  // With nothing measured the old width stays, so a column is never fitted to zero.
  if (width <= 0) return;
  s->SetColumnWidth(nColumn, static_cast<UINT>(width), false);
  for (const auto& grid : m_grids) {
    grid->SetColumnWidth(nColumn, width, FALSE);
    grid->SetDirty();
    grid->Invalidate(FALSE);
  }
}

// FALSE for a missing title and for titles with a single sub-row, even if field 51 is in that
// column.
BOOL CQuotePaneWnd::IsFirstSubRowField51(const CTitleRef* pTitle, int nColumn) {
  return pTitle && pTitle->GetSubRowCount() > 1 && pTitle->GetFieldID(0, nColumn) == 51;
}

// Returns 0 when the pane has no frame or no document, so callers may use it without testing
// either.
int CQuotePaneWnd::MarkPageModified(int nKind) {
  CPaneFrame* frame = GetPaneFrame();
  CqoDoc* doc = frame ? frame->GetDocument() : nullptr;
  if (!doc) return 0;
  return doc->SetPageModified(nKind, TRUE, FALSE);
}

void CQuotePaneWnd::OpenSymbolLink(CStockKey* pKey, CStockList* pList) {
  if (!pKey) return;
  // Without a list the link is formed from a default list id; without a key nothing is sent.
  const CListID id = pList ? pList->GetListID() : CListID();
  const std::string link = FormatSymbolLink(pKey, id.GetText(), id.GetType(), 1);
  if (auto* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(this)))
    frame->PostKeyCommand(qlcols::kSymbolLinkKey, link);
}

// ---- A new title set ----

void CQuotePaneWnd::ApplyTitleChange(BOOL bResetSort) {
  // Rebuilds all that depends on the title. With bResetSort the sort and the sub-row cycle start
  // over and the rows are rebuilt too; without it the rows stay and only columns, pools and widths
  // are renewed.
  CQuoteModeData* s = GetQuoteModeData();
  if (!s) return;
  if (bResetSort) {
    m_nSortField = -1;
    m_nTitleCycle = 0;
  }
  // BindTitle may leave no title, so the pointer is tested after it; the steps below read the
  // title it bound.
  BindTitle();
  if (!m_pTitle) return;
  if (!TitleHasField(FIELD_KBAR, FALSE)) m_kbarMap.clear();
  s->SetFirstCol(FirstScrollColumn());
  // First column, alignment and fixed columns are settled before the grid loop below hands them
  // on.
  s->SetGridAlign(1);
  UpdateFixedColumns();
  if (!m_pStockList) return;
  if (bResetSort) {
    // Rows come first, then their order, then the focus, which is looked up in that order; the
    // grids receive the finished result last.
    BuildRowsWithSubTitles();
    RestoreListOrder();
    FocusActiveSymbol();
    ScrollFocusIntoView();
    PushRowsToGrids(s);
  }
  for (const auto& grid : m_grids) {
    // The old columns go first so that the new title's columns do not add to them. A negative
    // first column is handed to the grid as 0.
    grid->RemoveAllColumns();
    grid->SetupColumns(s->GetColumnWidths());
    grid->SetTitleRow(m_nTitleCycle);
    grid->SetFixedColumns(m_nFixedColumns);
    grid->SetLayoutMode(s->GetGridAlign());
    grid->SetScrollColumn(std::max(s->GetFirstCol(), 0));
  }
  BindUnderlyingList();
  IndexUnderlyingList(0, false);
  RebuildSpotPool(true);
  ReloadSpotPrices();
  RebuildReadPool(true);
  RebuildFieldTable(GetPageRowCount(), s->GetScreenStart());
  FitColumnWidths(TRUE);
  UpdateColumnButtons();
  // The old timer is stopped in any case, so a title without a cycle time does not go on cycling.
  // The time is in seconds: 5 becomes a 5000 ms timer.
  KillTimer(kTitleCycleTimer);
  if (m_pTitle->GetCycleTime() > 0)
    SetTimer(kTitleCycleTimer, static_cast<UINT>(m_pTitle->GetCycleTime() * 1000), nullptr);
}

// ---- Changed settings ----

BOOL CQuotePaneWnd::ApplyModeData(CQuoteModeData* pCurrent, const CQuoteModeData* pChanged) {
  // Takes over the changed settings and does only the work each difference calls for. The
  // comparisons run in a fixed order and collect two flags, so that layout and repaint happen once
  // at the end, however many settings changed.
  if (!pCurrent || !pChanged) return FALSE;
  MarkPageModified(2);
  // What the differences are read against.
  CQuoteModeData was(*pCurrent);
  CQuoteModeData& cur = *pCurrent;
  cur.CopyFrom(*pChanged);
  // The first flag asks for a repaint of the grids, the second for a new layout as well.
  bool changed = false;
  bool layout = false;
  CRect client;
  GetClientRect(&client);

  const bool groupsChanged = GroupSetsDiffer(was, cur) != FALSE;
  CListID* oldList = was.GetListID(0);
  CListID* newList = cur.GetListID(0);
  // Two lists are the same when id and type agree, whichever objects hold them. If one is missing,
  // the pointers decide: null against a list is a change, null against null is not.
  const bool listChanged = (oldList && newList) ? !(oldList->GetID() == newList->GetID() &&
                                                    oldList->GetType() == newList->GetType())
                                                : oldList != newList;
  if (groupsChanged) {
    changed = layout = true;
    if (m_groupNames.empty()) LoadGroupNames();
    FillGroupCombo();
    ReloadList(false, false, true);
    MarkPageModified(1);
  }
  if (was.GetLockSymbol() != cur.GetLockSymbol()) {
    changed = true;
    m_cbGroup.EnableWindow(!cur.GetLockSymbol());
    m_cbList.EnableWindow(!cur.GetLockSymbol());
  }
  if (listChanged) {
    changed = layout = true;
    ReloadList(true, true, true);
    CPaneRecord* record = GetPaneRecord();
    // Leaves early with the new settings already copied; the later comparisons, the layout and the
    // repaint are then skipped.
    if (!record) return FALSE;
    if (CPageViewWnd* view = GetPageViewWnd()) {
      view->NotifyPanesInGroup(this, record->GetSyncID(), newList);
      view->NotifyFrameMode(kModeId, newList);
      view->UpdateActivePaneFrame();
    }
  }
  // Rows and columns are compared singly because the product alone misses a turn from 2 by 3 to 3
  // by 2, which has six grids both times.
  const bool gridsChanged = was.GetRow() * was.GetColumn() != cur.GetRow() * cur.GetColumn() ||
                            was.GetRow() != cur.GetRow() || was.GetColumn() != cur.GetColumn();
  if (gridsChanged) {
    changed = layout = true;
    // The grids must exist before their columns, row settings and fonts are set; they are hidden
    // meanwhile and shown once that is done.
    CreateGrids();
    for (const auto& grid : m_grids) grid->RemoveAllColumns();
    HideGrids(static_cast<int>(m_grids.size()));
    ApplyGridRowSettings();
    CreateFonts();
    ShowGrids();
    UpdateColumnButtons();
  }
  const bool titleChanged = was.GetTitleListID() != cur.GetTitleListID() ||
                            was.GetColumnWidthCount() != cur.GetColumnWidthCount();
  if (titleChanged) {
    changed = layout = true;
    // This sets up the columns from the new widths, which is why widths are compared only when the
    // title did not change.
    ApplyTitleChange(TRUE);
  } else if (was.GetColumnWidths() != cur.GetColumnWidths()) {
    changed = true;
    // An empty width list asks for fitted widths: the settings are reset to the title's column
    // count and the columns measured again.
    if (cur.GetColumnWidths().empty()) {
      cur.ResetColumnWidths(m_pTitle ? m_pTitle->GetColumnCount() : 0);
      FitColumnWidths(TRUE);
    } else {
      const std::vector<UINT>& widths = cur.GetColumnWidths();
      for (const auto& grid : m_grids)
        for (size_t c = 0; c < widths.size(); ++c)
          grid->SetColumnWidth(static_cast<int>(c), static_cast<int>(widths[c]), FALSE);
    }
    UpdateColumnButtons();
  }
  if (was.GetRowMajorGrids() != cur.GetRowMajorGrids()) {
    changed = true;
    RecalcLayoutKeepScroll(client.Width(), client.Height());
  }
  if (was.GetCycleMode() != cur.GetCycleMode()) {
    changed = true;
    m_btnCycle.SetCheck(cur.GetCycleMode() ? 1 : 0);
    // The running timer is stopped first, so switching the mode off or having no cycle time leaves
    // paging stopped. A time of 10 gives 10000 ms.
    KillTimer(kPagingTimer);
    if (cur.GetCycleMode() && cur.GetCycleTime() > 0)
      SetTimer(kPagingTimer, static_cast<UINT>(cur.GetCycleTime() * 1000), nullptr);
  }
  // The cue timers follow the switches whether they changed or not.
  if (cur.GetBkCue()) {
    SetTimer(kBkCueTimer, 3000, nullptr);
  } else {
    KillTimer(kBkCueTimer);
    // Cues still on show are expired before the map is emptied; the signal cues and the alert
    // messages keep the same order.
    ExpireBkCues(true);
    m_bkCueMap.clear();
  }
  if (cur.GetSignalCue()) {
    SetTimer(kSignalCueTimer, 3000, nullptr);
  } else {
    KillTimer(kSignalCueTimer);
    ExpireSignalCues(true);
    m_signalCueMap.clear();
  }
  if (was.GetPartialSort() != cur.GetPartialSort()) {
    changed = true;
    m_bPartialSort = cur.GetPartialSort() ? 1 : 0;
    ApplyPartialSort(&cur);
  }
  if (was.GetShowTitle() != cur.GetShowTitle()) changed = layout = true;
  if (was.GetShowSubTitle() != cur.GetShowSubTitle()) {
    changed = true;
    m_bShowSubTitle = cur.GetShowSubTitle() ? 1 : 0;
    // Sorted rows are sorted again with the new sub-title setting; otherwise the list's own order
    // is restored, the focus found again and the rows handed to the grids.
    if (cur.GetAscending()) {
      SortRowsLocally(m_nSortField);
    } else {
      RestoreListOrder();
      FocusActiveSymbol();
      PushRowsToGrids(&cur);
    }
  }
  if (was.GetFontSize() != cur.GetFontSize() || was.GetTextFontFace() != cur.GetTextFontFace() ||
      was.GetDigitFontFace() != cur.GetDigitFontFace()) {
    changed = layout = true;
    // New fonts come first, since the selectors take them and the column widths are measured with
    // them.
    CreateFonts();
    SetComboFonts();
    FitColumnWidths(TRUE);
    Invalidate(FALSE);
    UpdateColumnButtons();
  }
  // When mode and time change together, this block and the one for the mode both run, and both
  // leave the same timer.
  if (was.GetCycleTime() != cur.GetCycleTime()) {
    changed = true;
    KillTimer(kPagingTimer);
    if (cur.GetCycleMode() && cur.GetCycleTime() > 0)
      SetTimer(kPagingTimer, static_cast<UINT>(cur.GetCycleTime() * 1000), nullptr);
  }
  if (was.GetShowHeader() != cur.GetShowHeader()) {
    changed = layout = true;
    for (const auto& grid : m_grids) {
      grid->SetHeaderShown(cur.GetShowHeader() != 0);
      grid->SetDirty();
    }
  }
  if (was.GetShowUpDownSymbol() != cur.GetShowUpDownSymbol() ||
      was.GetShowSuttle() != cur.GetShowSuttle() || was.GetShowCursor() != cur.GetShowCursor())
    changed = true;
  if (was.GetShowMessageField() != cur.GetShowMessageField()) {
    changed = layout = true;
    m_bShowMessageField = cur.GetShowMessageField() ? 1 : 0;
    // Switching on empties the message map before subscribing, so messages from an earlier time do
    // not return. Switching off stops the timer, then expires the alerts.
    if (m_bShowMessageField) {
      SetTimer(kMessageTimer, static_cast<UINT>(m_nMessageTimerMs), nullptr);
      m_messageMap.clear();
      SubscribeRows();
    } else {
      KillTimer(kMessageTimer);
      ExpireAlertMessages();
      m_messageMap.clear();
    }
    // The message field adds or removes a column, so the title is bound again before the grids get
    // their columns.
    BindTitle();
    ApplyColumnsToGrids();
  }
  // An empty client area gives nothing to lay out, so the step is skipped then.
  if (layout && !client.IsRectEmpty()) {
    RecalcLayout(client.Width(), client.Height(), TRUE);
    StartCueTimers();
  }
  if (changed) InvalidateGrids(FALSE);
  if (CPaneFrame* frame = GetPaneFrame()) frame->ActivateSymbolList();
  return TRUE;
}

// ---- Column commands ----

BOOL CQuotePaneWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam);
  // A zero lParam means a menu or accelerator; control notices carry a window handle and go to the
  // base class. The command id itself is the number of the field to insert.
  if (!lParam && nID >= 1 && nID <= 1000) {
    OnInsertField(nID);
    return TRUE;
  }
  return CPaneWnd::OnCommand(wParam, lParam);
}

BOOL CQuotePaneWnd::OnColumnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  if ((nID == kGroupComboId || nID == kListComboId) && nCode == static_cast<int>(CBN_SELENDOK)) {
    // Posted, not sent, so the choice is acted on after the combo box has finished its notice.
    PostMessage(kMsgSelectorChosen, nID, 0);
    return TRUE;
  }
  // The ids 1 to 1000 are taken as fields only while the field menu is open; at other times they
  // are left to other handlers.
  const bool field = m_bFieldMenuOpen && nID >= 1 && nID <= 1000;
  const bool own = field || nID == kCmdRemoveColumn || nID == kCmdExportAll ||
                   nID == kCmdExportFocus || nID == kCmdResetPage || nID == kCmdAddTypedSymbol ||
                   nID == kCmdAddSymbol || nID == kCmdEditSymbol;
  if (!own) return FALSE;
  if (nCode == CN_UPDATE_COMMAND_UI) {
    auto* ui = static_cast<CCmdUI*>(pExtra);
    if (!ui) return FALSE;
    // The field items keep the state the menu gave them.
    if (field) return TRUE;
    if (nID == kCmdAddSymbol) {
      ui->Enable(TRUE);
      return TRUE;
    }
    if (nID == kCmdEditSymbol) {
      ui->Enable(m_pStockList && m_pStockList->GetListID().GetType() == LIST_TYPE_USER);
      return TRUE;
    }
    // The remaining own commands have no state to set here. FALSE leaves it to the framework,
    // which then asks whether a command handler exists.
    return FALSE;
  }
  if (nCode != CN_COMMAND) return FALSE;
  // The framework passes handler info when it only wants to know whether somebody handles the
  // command, for example to grey a menu item. TRUE answers that without running the command.
  if (pHandlerInfo) return TRUE;
  if (field)
    OnInsertField(nID);
  else if (nID == kCmdRemoveColumn)
    OnRemoveColumn();
  else if (nID == kCmdExportAll || nID == kCmdExportFocus)
    OnExportToSheet(nID == kCmdExportAll);
  else if (nID == kCmdResetPage)
    OnCommand6121();
  else if (nID == kCmdAddTypedSymbol)
    OnAddTypedSymbol();
  else if (nID == kCmdAddSymbol)
    OnAddSymbol();
  else
    OnEditSymbol();
  return TRUE;
}

namespace quotelist::cols {

// The title of the settings' title set id takes the field list edit makes of its own and is saved
// the way its kind is saved; TRUE when it was.
bool EditTitleFields(CQuoteModeData* settings, const std::function<bool(std::string&, int)>& edit) {
  // Shared by inserting and removing a field. Any failure, be it no manager, an unknown title, a
  // refused edit or a failed save, returns false, and the callers then announce nothing.
  CQOTitleMgr* mgr = TitleMgr();
  if (!mgr || !settings || settings->GetTitleListID().empty()) return false;
  std::vector<CQOTitle*> list = mgr->GetTitleList();
  CQOTitle* title = mgr->GetTitle(settings->GetTitleListID());
  if (!title) return false;
  std::string fields = title->GetFieldList();
  // An edit that would leave the title without fields is refused like a failed one.
  if (!edit(fields, title->GetCount()) || fields.empty()) return false;
  // The manager's own title changes only once the new list proved valid.
  CQOTitle edited(*title);
  if (!edited.ChangeTitleField(fields)) {
    QoLog().Write(QOLOG_INFO, "CQuotePaneWnd: title fields \"%s\" refused", fields.c_str());
    return false;
  }
  BOOL saved = FALSE;
  // A system title is saved by itself, while any other is saved as part of the whole title list.
  if (edited.IsSystemTitle()) {
    saved = mgr->SaveSysTitleList(&edited);
  } else {
    for (CQOTitle*& entry : list)
      if (entry->GetID() == edited.GetID()) entry = &edited;
    saved = mgr->SaveTitleList(list);
  }
  if (!saved) {
    QoLog().Write(QOLOG_INFO, "CQuotePaneWnd: title \"%s\" not saved", edited.GetID().c_str());
    return false;
  }
  return true;
}

}  // namespace quotelist::cols

void CQuotePaneWnd::OnRemoveColumn() {
  // Asked before anything is read or changed, so No leaves the title as it is.
  if (AskUser(qlcols::kRemoveColumnAsk, MB_YESNO) == IDNO) return;
  if (qlcols::EditTitleFields(GetQuoteModeData(), [this](std::string& text, int count) {
        return RemoveTitleField(text, count) != FALSE;
      }))
    AnnounceChange(QOV_CMD_TITLES_CHANGED);
}

void CQuotePaneWnd::OnInsertField(UINT nField) {
  if (qlcols::EditTitleFields(GetQuoteModeData(), [this, nField](std::string& text, int count) {
        return InsertTitleField(text, nField, count) != FALSE;
      }))
    AnnounceChange(QOV_CMD_TITLES_CHANGED);
}

// The column comes from m_nMenuColumn, not from the arguments, so that member has to be set before
// an insert or remove command runs. The text is edited in place.
BOOL CQuotePaneWnd::InsertTitleField(std::string& text, unsigned nFieldId, int nCount) {
  return quotecols::InsertTitleField(text, nFieldId, nCount, m_nMenuColumn) ? TRUE : FALSE;
}

BOOL CQuotePaneWnd::RemoveTitleField(std::string& text, int nCount) {
  return quotecols::RemoveTitleField(text, nCount, m_nMenuColumn) ? TRUE : FALSE;
}

// Collects fields and symbols first and gives up quietly if either is empty. Only then is the
// guard taken, which holds until the export call returns.
void CQuotePaneWnd::OnExportToSheet(BOOL bAllRows) {
  if (!m_pTitle || !m_pTitle->GetTitle()) return;
  const std::string fields = quotecols::ExportFieldList(m_pTitle->GetTitle()->GetFieldList());
  if (fields.empty()) return;
  std::string ids;
  // All rows means every id in the stock list; otherwise the text comes from GetSymbolText, and a
  // failure there ends the export.
  if (bAllRows) {
    if (!m_pStockList) return;
    ids = m_pStockList->BuildIDText(nullptr);
  } else if (!GetSymbolText(&ids)) {
    return;
  }
  if (ids.empty()) return;
  CDialogNestGuard guard;
  if (!guard.CanProceed(this)) return;
  ExportQuotesToSheet(win::LoadStringText(qlcols::kSheetName), ids, fields);
}

void CQuotePaneWnd::OnCommand6121() {
  // Posted to the main frame, so the command runs after the current one has returned; without a
  // frame nothing happens.
  if (CWnd* frame = GetOwnerMainFrame(this)) frame->PostMessage(WM_COMMAND, kCmdResetPagePosted, 0);
}

// ---- Outside services ----

BOOL CQuotePaneWnd::ExportQuotesToSheet(const std::string& name, const std::string& ids,
                                        const std::string& fields) {
  return ddeQuoteSeltitle(this, name.c_str(), ids.c_str(), fields.c_str(), 1);
}

// Called only after a dialog or a save reported success. The pane does not reload itself here.
void CQuotePaneWnd::AnnounceChange(int nCommand) { QOVCall("", -1, nCommand, ""); }

// Returns the id of the button pressed, which OnRemoveColumn compares with IDNO.
int CQuotePaneWnd::AskUser(UINT nStringId, UINT nFlags) {
  return ShowMessageBoxId(this, nStringId, nFlags);
}
