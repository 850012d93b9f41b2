// The option board's selectors, buttons, commands and context menus, and the settings sheet's
// changes applied one by one to the running board.

#include <algorithm>
#include <memory>
#include <strings.h>

#include "feed/DBData.h"
#include "qo/base/AppWnd.h"
#include "qo/base/DialogNestGuard.h"
#include "qo/base/MainFrameHost.h"
#include "qo/document/qoDoc.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/marketdata/StockMgrService.h"
#include "qo/optionboard/OptionBoardLook.h"
#include "qo/optionboard/OptionModeData.h"
#include "qo/optionboard/OptionModeSheet.h"
#include "qo/optionboard/OptionPaneWnd.h"
#include "qo/optionboard/OptionProductGroups.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/pane/PaneFrame.h"
#include "qo/pane/PaneShared.h"
#include "qoExcelAp/ExcelServer.h"
#include "qoStock/StockKey.h"
#include "qoStock/StockkeyPoolMgr.h"
#include "qoSymbol/ListID.h"
#include "qoSymbol/SymbolListMgr.h"
#include "toolkit/CommandBars.h"
#include "win/CmdUI.h"
#include "win/Menu.h"
#include "win/Module.h"

namespace {

using namespace optionlook;
using pane::shared::MainFrameOf;

// Posted, not sent, to the owner main frame when the board's reset entry is chosen, so the board's
// own handler has returned before the frame acts on it.
constexpr UINT kResetSystemPageCommand = 6122;
constexpr UINT kAddToListText = 40031;
constexpr UINT kExportTitle = 47300;
constexpr UINT kArbitrageNameTail = 43456;
constexpr int kComboFontKind = 5;
// Lies outside the row ids 100 to 299, so OnAddToList can tell a menu opened on a header strip
// from one opened on a row.
constexpr int kHeaderLinkId = 500;
// A menu row id carries its side: 100 to 199 are calls, 200 to 299 puts, counted from the first
// visible row, or from the first column on a transposed board. Id 203 is thus the put row three
// below the top one.
constexpr int kFirstCallRowId = 100;
constexpr int kFirstPutRowId = 200;
constexpr int kLastRowId = 299;
constexpr UINT kScrollRight = 1452;
constexpr UINT kScrollLeft = 1453;
// The pane menu's entries that make no sense for the spread quotes, by position.
constexpr UINT kSpreadDisabledPositions[] = {0, 2, 4};
constexpr UINT kSeriesPositions[] = {0, 2};
// The page-modified kind of the board's product (its look and places: kModifiedLook).
constexpr int kModifiedProduct = 1;

// The call/put switches' two items each: the texts and the item data (the side each stands for).
struct SwitchItem {
  // The label's string id doubles as the item data, so OnSwitchSelected can compare sides without
  // reading the displayed text.
  UINT text;
  UINT tail;
};
// Each switch lists its own board's side first: index 0 is the resting choice and index 1 the one
// that flips the board.
constexpr SwitchItem kCallSwitchItems[] = {{kTextCall, kTextCallTail}, {kTextPut, kTextPutTail}};
constexpr SwitchItem kPutSwitchItems[] = {{kTextPut, kTextPutTail}, {kTextCall, kTextCallTail}};

// Hands out a reference in both cases: while the records are not there, a static empty set stands
// in, so callers need no null test.
const optiongroups::InfoRecords& ProductRecords() {
  static const optiongroups::InfoRecords s_none;
  const StockInfoArray* records = CStockKey::GetInfoArray(kOptionInfoKind);
  return records ? *records : s_none;
}

// The source of exchange names is a callable that may be unset; the filter then gets an empty list
// of names.
optiongroups::FirstLevelGroups GetGroupLists() {
  optiongroups::FirstLevelGroups groups = optiongroups::GetFirstLevelGroups(ProductRecords());
  auto& source = COptionBoardPage::AuthorizedExchangeNames();
  optiongroups::FilterEntitledExchanges(groups, source ? source() : std::vector<std::string>());
  return groups;
}

std::string Text(UINT id) { return win::LoadStringText(id); }

bool SameNoCase(const std::string& a, const std::string& b) {
  return strcasecmp(a.c_str(), b.c_str()) == 0;
}

}  // namespace

// ---- Control notifications ----

BOOL COptionPaneWnd::OnSelectorCommand(UINT nID, UINT nCode) {
  // Only a finished choice acts. Other notifications from these combos are still reported as
  // handled, without any effect.
  const bool chosen = nCode == CBN_SELENDOK;
  switch (nID) {
    case kSeriesComboId:
      if (chosen) OnSeriesSelected();
      return TRUE;
    case kCallComboId:
      if (chosen) OnCallSwitchSelected();
      return TRUE;
    case kPutComboId:
      if (chosen) OnPutSwitchSelected();
      return TRUE;
    case kProductComboId:
      if (chosen) OnProductSelected();
      return TRUE;
    case kArbitrageComboId:
      if (chosen) OnArbitrageFutureSelected();
      return TRUE;
    case kCycleButtonId:
      OnCycleButton();
      return TRUE;
    default:
      break;
  }
  // The four arrow ids are consecutive; OnArrowButton reads both the direction and the side from
  // the offset to the first one.
  if (nID >= kFirstArrowId && nID < kFirstArrowId + 4) {
    OnArrowButton(nID);
    return TRUE;
  }
  return FALSE;
}

// Loads the month or strike picked in the series combo, remembers it in the settings, then centres
// and redraws the board and informs the quote panes.
void COptionPaneWnd::OnSeriesSelected() {
  const int sel = m_SeriesCombo.GetCurSel();
  if (sel < 0) return;
  m_SeriesCombo.SetCurSelString(sel);
  // The spread view by month has a second combo, which is moved to the same text. FindComboText
  // gives -1 for a text it lacks, and the maximum turns that into the first entry.
  if (m_SeriesType == 1 && m_ShowType == 4 && m_SpreadCombo && m_SpreadCombo->GetSafeHwnd()) {
    std::string text;
    m_SeriesCombo.GetLBText(sel, text);
    m_SpreadCombo->SetCurSel(std::max(0, FindComboText(m_SpreadCombo.get(), text)));
  }
  // Month and strike boards each remember their own position; the reference picks the one that
  // belongs to the current kind, so the other survives.
  int& remembered = m_SeriesType == 1 ? m_MonthIndex : m_StrikeIndex;
  // Picking the same entry again does nothing, except when no series is loaded: then the pick is
  // used to load one.
  if (sel == remembered && m_Series) return;
  remembered = sel;
  SetFocus();
  // Must follow the assignment above, because StoreSeriesInSettings takes the index from the
  // remembered member and not from the combo's selection.
  StoreSeriesInSettings();
  SetAutoFitWidths(TRUE);
  ResetSort();
  ApplySeriesSelection(FALSE, TRUE);
  // The mark belongs to the series shown before, so it is cleared ahead of the call that centres
  // the new one. The other places that change the series or the layout keep the same order.
  m_AtmCentred = false;
  CentreAtTheMoney();
  SendPairToQuotePanes(TRUE, TRUE);
  RedrawAll();
}

// Stores the entry's text together with the series kind, not its index, so the setting does not
// depend on the entry's place in the list. An index out of range, an empty text or an empty
// formatted result leaves settings and page untouched.
void COptionPaneWnd::StoreSeriesInSettings() {
  COptionModeData* settings = GetOptionModeData();
  const int index = m_SeriesType == 1 ? m_MonthIndex : m_StrikeIndex;
  if (!settings || index < 0 || index >= m_SeriesCombo.GetCount()) return;
  std::string text;
  m_SeriesCombo.GetLBText(index, text);
  const std::string stored = optionseries::FormatActiveItem(m_SeriesType, text);
  if (text.empty() || stored.empty()) return;
  settings->SetActiveItem(stored);
  SetPageModified(kModifiedLook);
}

std::string COptionPaneWnd::SeriesSettingText() const {
  COptionModeData* settings = GetOptionModeData();
  if (!settings) return std::string();
  const std::string text = settings->GetActiveItem();
  // The spread view names a weekly month by its label alone.
  const size_t comma = text.find(',');
  if (m_SeriesType != 1 || m_ShowType != 4 || comma == std::string::npos) return text;
  const std::string value = text.substr(comma + 1);
  // Only a weekly group whose key equals the part after the comma, case ignored, is translated.
  // The part up to and including the comma is kept and the group's label replaces the key; with no
  // match the stored text is returned as it is.
  for (const auto& group : m_MonthGroups)
    if (!group->IsMonthly() && strcasecmp(group->Key().c_str(), value.c_str()) == 0)
      return text.substr(0, comma + 1) + group->label;
  return text;
}

void COptionPaneWnd::OnCallSwitchSelected() { OnSwitchSelected(TRUE); }

void COptionPaneWnd::OnPutSwitchSelected() { OnSwitchSelected(FALSE); }

// Serves both switches. The choice counts only if its item data names the opposite side; picking
// the board's own side just repaints the combo. A real change goes through OnShowTypeCommand, so
// settings, layout and quote panes follow as they do for the menu command.
void COptionPaneWnd::OnSwitchSelected(BOOL bCallSwitch) {
  CQOCustomizeComboBox& combo = bCallSwitch ? m_CallCombo : m_PutCombo;
  COptionModeData* settings = GetOptionModeData();
  if (!m_Series || !combo.GetSafeHwnd() || !settings) return;
  SetFocus();
  const int sel = combo.GetCurSel();
  const UINT other = bCallSwitch ? kTextPut : kTextCall;
  if (sel < 0 || combo.GetItemData(sel) != other) {
    combo.Invalidate(FALSE);
    return;
  }
  // The switch turns a one-sided board to the other side.
  OnShowTypeCommand(bCallSwitch ? 3 : 2);
  // The switch just used belongs to the side now left. It goes back to its first item so that it
  // names its own side when that board is shown again.
  combo.SetCurSelString(0);
  combo.SetCurSel(0);
  RedrawAll();
}

void COptionPaneWnd::FillSwitchCombos() {
  // The index returned by AddString is used for the item data, so the data stay with their text
  // wherever the combo puts the item.
  auto fill = [](CQOCustomizeComboBox& combo, const SwitchItem(&items)[2]) {
    if (!combo.GetSafeHwnd()) return;
    combo.ResetContent();
    for (const SwitchItem& item : items) {
      const int at = combo.AddString((Text(item.text) + Text(item.tail)).c_str());
      combo.SetItemData(at, item.text);
    }
    combo.SetCurSel(0);
  };
  fill(m_CallCombo, kCallSwitchItems);
  fill(m_PutCombo, kPutSwitchItems);
}

void COptionPaneWnd::PlaceSwitchCombos() {
  const bool call = m_ShowType == 2, put = m_ShowType == 3;
  // The switches are filled on first placement; the call combo's count stands for both, since
  // FillSwitchCombos fills the two together.
  if (m_CallCombo.GetSafeHwnd() && m_CallCombo.GetCount() == 0) FillSwitchCombos();
  auto place = [&](CQOCustomizeComboBox& combo, bool shown, const CRect& header) {
    if (!combo.GetSafeHwnd()) return;
    if (!shown || header.IsRectEmpty()) {
      combo.ShowWindow(SW_HIDE);
      return;
    }
    const int width = std::max(1, m_MiddleRect.Width());
    // Centred on the header, but at least 16 to the right of its left edge. With a header from 200
    // to 600 and a width of 80 the left is 400 - 40 = 360; with a header from 200 to 240 it would
    // be 180, so 216 is taken.
    const int left = std::max(header.left + 16, header.CenterPoint().x - width / 2);
    combo.MoveCombo(CRect(left, header.top, left + width, header.top + 3 * header.Height()));
    combo.ShowWindow(SW_SHOW);
  };
  // A one-sided board's header runs from the middle column to the grids' right.
  const CRect side(m_MiddleRect.right, m_GridRect.top, m_GridRect.right, m_GridRect.bottom);
  place(m_CallCombo, call, side);
  place(m_PutCombo, put, side);
}

// The combo's index is an index into m_ProductIds, which FillProductCombo fills in the same order
// as the names. The series is reloaded only for a different, non-empty product that the settings
// accept.
void COptionPaneWnd::OnProductSelected() {
  SetFocus();
  m_MiddleHotIndex = 0;
  COptionModeData* settings = GetOptionModeData();
  const int sel = m_ProductCombo.GetCurSel();
  bool changed = false;
  if (settings && sel >= 0 && sel < static_cast<int>(m_ProductIds.size())) {
    const std::string& id = m_ProductIds[static_cast<size_t>(sel)];
    if (!id.empty() && !SameNoCase(id, m_SymbolID) && settings->SetSymbolID(id, FALSE, FALSE)) {
      // The id is read back from the settings instead of copied from the list, so board and
      // settings hold the same text; the group path is then brought in line with it.
      settings->GetSymbolID(m_SymbolID);
      ReplaceGroupPathProduct(m_SymbolID);
      // A new product starts at its default month.
      settings->SetActiveItem("");
      // Minus one means nothing is remembered. Both positions belong to the old product's lists
      // and are dropped before the reload; otherwise an old index could point at an unrelated
      // month or strike.
      m_MonthIndex = m_StrikeIndex = -1;
      ReloadSeries(TRUE, TRUE, TRUE, FALSE, FALSE);  // refills and selects the arbitrage future
      SetPageModified(kModifiedProduct);
      changed = true;
    }
  }
  if (changed) {
    Relayout(TRUE);
    SendPairToQuotePanes(TRUE, TRUE);
    m_AtmCentred = false;
    CentreAtTheMoney();
    RedrawAll();
  }
  // Runs even when the product stayed the same, so the title and, in a multi-sync area, the other
  // tabs are brought in line after each pick.
  if (CPaneFrame* frame = GetPaneFrame()) {
    // A multi-sync area's other tabs follow the product, as they follow the page's symbol.
    if (frame->IsMultiSync()) frame->SyncTabsToCurrent();
    frame->UpdateTitle(1);
  }
}

// The combo's index is an index into m_ArbitrageProducts. Picking the future already in use only
// repaints the combo.
void COptionPaneWnd::OnArbitrageFutureSelected() {
  SetFocus();
  const int sel = m_ArbitrageFutureCombo.GetCurSel();
  if (sel < 0 || sel >= static_cast<int>(m_ArbitrageProducts.size())) return;
  const std::string& chosen = m_ArbitrageProducts[static_cast<size_t>(sel)];
  if (chosen == m_RelatedID) {
    m_ArbitrageFutureCombo.Invalidate(FALSE);
    return;
  }
  // The related product comes first, since DeriveArbitrageFutureId builds the contract from it and
  // the current series' month.
  m_RelatedID = chosen;
  m_ArbitrageFutureID = DeriveArbitrageFutureId();
  m_ArbitrageFutureCombo.SetCurSelString(sel);
  // Puts the new symbols into the product pool and the symbol list before the subscription and the
  // calculations below, which come after it for that reason.
  SelectArbitrageFuture();
  SubscribeVisibleRows(TRUE);
  RunOptionCalc(TRUE, FALSE);
  RecomputeArbitrage(TRUE);
  Relayout(TRUE);
  RedrawAll();
}

void COptionPaneWnd::OnCycleButton() {
  COptionModeData* settings = GetOptionModeData();
  // Paging through rows needs more rows than fit on the board, so with everything in sight the
  // button does nothing, as it does while hidden or disabled.
  if (!m_Series || !settings || !m_CycleButton.GetSafeHwnd() || !m_CycleButton.IsWindowEnabled() ||
      !m_CycleButton.IsWindowVisible() || GetRowCount() <= m_VisibleRows)
    return;
  m_CycleMode = m_CycleMode ? 0 : 1;
  settings->SetCycleMode(m_CycleMode);
  // The scroll bar's update sets the switch and the paging timer by the mode.
  UpdateScrollBar(FALSE);
  SetPageModified(kModifiedLook);
  if (CWnd* parent = GetParent()) parent->SetFocus();
}

// The offset from the first arrow id gives side and direction: 0 is call right, 1 put right, 2
// call left, 3 put left. The spread view, show type 4, ignores them all.
void COptionPaneWnd::OnArrowButton(UINT nID) {
  COptionModeData* settings = GetOptionModeData();
  if (!settings || m_ShowType == 4) return;
  const bool right = nID == kFirstArrowId || nID == kFirstArrowId + 1;
  const UINT scroll = right ? kScrollRight : kScrollLeft;
  const bool callArrow = nID == kFirstArrowId || nID == kFirstArrowId + 2;
  // With the arbitrage columns shown the two grids scroll apart, so only the arrow's own grid
  // moves. The alignment and first column in the settings are left alone here, as they hold one
  // value for both grids.
  if (m_ShowArbitrage && !m_Transposed) {
    // Each grid has its own pair of arrows.
    COptionGridWnd& grid = callArrow ? m_CallGrid : m_PutGrid;
    grid.SetLayoutMode(right ? 2 : 1);
    grid.ScrollColumn(scroll);
    SetPageModified(kModifiedLook);
    grid.Invalidate(FALSE);
    grid.UpdateWindow();
    // The arrows follow the columns now in sight.
    PlaceArrowButtons();
    return;
  }
  // Without separate scrolling either right arrow moves both grids right, and either left arrow
  // both left.
  settings->SetGridAlign(right ? 2 : 1);
  for (COptionGridWnd* grid : {&m_CallGrid, &m_PutGrid}) {
    grid->SetLayoutMode(settings->GetGridAlign());
    grid->ScrollColumn(scroll);
  }
  // Both grids were given the same alignment and scroll step, so the call grid's column is the one
  // stored.
  settings->SetFirstCol(m_CallGrid.GetScrollColumn());
  SetPageModified(kModifiedLook);
  m_CallGrid.Invalidate(FALSE);
  m_PutGrid.Invalidate(FALSE);
  PlaceArrowButtons();
}

// ---- Commands ----

BOOL COptionPaneWnd::OnBoardCmdMsg(UINT nID, int nCode, void* pExtra) {
  // Each id is handled in one place for two purposes: running the command, or setting the state of
  // its menu item. Any other notification code returns FALSE and is left to the rest of the
  // command routing.
  const bool run = nCode == CN_COMMAND;
  auto* ui = nCode == CN_UPDATE_COMMAND_UI ? static_cast<CCmdUI*>(pExtra) : nullptr;
  if (!run && !ui) return FALSE;
  CPageViewWnd* view = GetPageViewWnd();
  const BOOL active = view && view->GetActivePage();
  if (nID == kCmdByMonth || nID == kCmdByStrike) {
    const int kind = nID == kCmdByMonth ? 1 : 2;
    if (run) {
      OnSeriesKindCommand(kind);
    } else {
      ui->Enable(active);
      ui->SetCheck(m_SeriesType == kind);
    }
    return TRUE;
  }
  if (nID >= kCmdFirstShowType && nID < kCmdFirstShowType + 4) {
    // The four ids are consecutive and map to show types 1 to 4: the first id gives type 1, the
    // first plus three gives type 4.
    const int type = static_cast<int>(nID - kCmdFirstShowType) + 1;
    if (run) {
      OnShowTypeCommand(type);
    } else {
      ui->Enable(active);
      ui->SetCheck(m_ShowType == type);
    }
    return TRUE;
  }
  if (nID >= pane::shared::kFontLarger && nID <= pane::shared::kFontDefault) {
    if (run)
      OnFontCommand(nID);
    else
      ui->Enable(GetOptionModeData() != nullptr);
    return TRUE;
  }
  // From here on only the settings entry has a state of its own: it needs settings and an unlocked
  // page. For the other ids an update request is declined.
  if (!run) {
    if (nID == pane::shared::kEditSettings && ui) {
      ui->Enable(GetOptionModeData() && !GetPageLock());
      return TRUE;
    }
    return FALSE;
  }
  switch (nID) {
    case kCmdFitWidths:
      OnFitWidths();
      return TRUE;
    case pane::shared::kEditSettings:
      OnModeSettings();
      return TRUE;
    case kCmdAddToList:
      OnAddToList();
      return TRUE;
    case kCmdResetSystemPage:
      if (CWnd* frame = GetOwnerMainFrame(this))
        frame->PostMessage(WM_COMMAND, kResetSystemPageCommand, 0);
      return TRUE;
    case kCmdExportBoard:
    case kCmdExportSymbol:
      OnExport(nID == kCmdExportBoard);
      return TRUE;
    default:
      return FALSE;
  }
}

// Switches between the month board, kind 1, and the strike board, kind 2. Asking for the current
// kind does nothing, so the page is not marked as modified.
void COptionPaneWnd::OnSeriesKindCommand(int nKind) {
  COptionModeData* settings = GetOptionModeData();
  if (!settings || nKind == m_SeriesType) return;
  m_SeriesType = nKind;
  settings->SetType(nKind);
  // Only a strike board can be transposed, and only with field type 2. The grids are told before
  // ApplySeriesKind fills them, so that the rows arrive in the right orientation.
  m_Transposed = nKind == 2 && settings->m_nFieldType == 2;
  for (COptionGridWnd* grid : {&m_CallGrid, &m_PutGrid}) {
    grid->SetSortMark(!m_Transposed);
    grid->SetTransposed(m_Transposed);
  }
  ApplySeriesKind();
  SetPageModified(kModifiedLook);
  SendPairToQuotePanes(TRUE, TRUE);
}

// Expects m_SeriesType and m_Transposed to be set already; both OnSeriesKindCommand and
// ApplySettings do so. Marking the page as modified and informing the quote panes stay with the
// callers.
void COptionPaneWnd::ApplySeriesKind() {
  FillSeriesCombo();
  ApplySeriesSelection(TRUE, FALSE);
  m_AtmCentred = false;
  CentreAtTheMoney();
  RedrawAll();
  if (m_ToolTip.GetSafeHwnd())
    m_ToolTip.UpdateTipText(Text(m_SeriesType == 1 ? kLabelByMonth : kLabelByStrike).c_str(),
                            &m_SeriesCombo);
}

// Show type 1 has calls and puts, 2 calls only, 3 puts only and 4 the spread quotes. Other values
// and the current type are turned away before anything is written.
void COptionPaneWnd::OnShowTypeCommand(int nType) {
  COptionModeData* settings = GetOptionModeData();
  if (!settings || nType == m_ShowType || nType < 1 || nType > 4) return;
  // Written before SetShowType, so the settings already hold the new type when the board loads
  // afresh to enter or leave the spread view.
  settings->m_nShowType = nType;
  SetShowType(nType);
  SetContractWndShowType();
  SendPairToQuotePanes(TRUE, TRUE);
  SetPageModified(kModifiedLook);
  RedrawAll();
}

void COptionPaneWnd::SetShowType(int nType) {
  COptionModeData* settings = GetOptionModeData();
  const int before = m_ShowType;
  m_ShowType = nType;
  if (!settings) return;
  // The earlier type matters as much as the new one: leaving the spread view needs a fresh load
  // just as entering it does, and the steps below are skipped in both cases.
  if (nType == 4 || before == 4) {
    // The spread quotes take their own series and grid: the board loads afresh for them.
    SetNeedUpdate();
    return;
  }
  CreateQuotePanes();
  // The arbitrage columns need calls and puts side by side, so a one-sided board turns them off
  // whatever the settings say.
  m_ShowArbitrage = settings->m_nShowArbitrage > 0 && m_ShowType == 1;
  if (!m_Series && m_SeriesCombo.GetSafeHwnd()) m_SeriesCombo.ResetContent();
  // Anything but 2 counts as the month kind. If the board's kind differs from the settings', its
  // combo, sort order and current series are rebuilt before columns and layout use them.
  const int kind = settings->GetType() == 2 ? 2 : 1;
  if (kind != m_SeriesType) {
    m_SeriesType = kind;
    FillSeriesCombo();
    SortCurrentGroup();
    MakeCurrentSeries();
  }
  LoadSeparator();
  SetupColumns(TRUE);
  Relayout(TRUE);
  m_AtmCentred = false;
  CentreAtTheMoney();
  SubscribeVisibleRows(TRUE);
  CollectRowUnderlyings();
  // A side that was not shown has an empty calculation table.
  RunOptionCalc(TRUE, FALSE);
}

void COptionPaneWnd::OnFontCommand(UINT nID) {
  COptionModeData* settings = GetOptionModeData();
  if (!settings) return;
  // The font change goes the sheet's way, so the board applies it as one.
  COptionModeData changed(*settings);
  const BOOL moved = nID == pane::shared::kFontLarger    ? changed.IncreaseFontSize()
                     : nID == pane::shared::kFontSmaller ? changed.DecreaseFontSize()
                                                         : changed.ResetFontSize();
  // ApplySettings finds changes by comparing the old font size with the new. Changing the running
  // settings directly would make the two equal, and the new font would not reach the controls.
  if (!moved || !ApplySettings(settings, &changed)) return;
  Relayout(TRUE);
  RedrawAll();
}

void COptionPaneWnd::OnFitWidths() {
  // Measured anew even when the user's widths were kept until now.
  SetAutoFitWidths(TRUE);
  if (m_ShowType == 4) {
    FitSpreadColumnWidths();
  } else {
    SetupColumns();
    Relayout(FALSE);
  }
  RedrawGrids();
}

// Used by the menu item as well as the command. The symbol comes from a header strip or from the
// row whose id the menu left in m_MenuRowID.
void COptionPaneWnd::OnAddToList() {
  COptionModeData* settings = GetOptionModeData();
  const int id = m_MenuRowID;
  // The row id is used up at once, before any early return, so a command that comes later without
  // a menu finds -1 and adds nothing.
  m_MenuRowID = -1;
  if (!m_Series || !settings || id < 0) return;
  std::string symbol;
  if (id == kHeaderLinkId) {
    if (!m_SpotStripRect.IsRectEmpty() && GetSpotKey())
      symbol = m_SpotID;
    else if (!m_RelatedStripRect.IsRectEmpty())
      symbol = m_RelatedID;
  } else if (const OptionContract* contract = MenuRowContract(id)) {
    symbol = contract->symbolId;
  }
  IStockMgrService* service = pane::shared::Service();
  if (symbol.empty() || !service) return;
  // Declared in this scope so that it lives until the symbol dialog below has returned.
  CDialogNestGuard guard;
  if (!guard.CanProceed(this)) return;
  CQOSymbolListMgr* lists = service->GetSymbolListMgr();
  CSymbolTableMgr* table = service->GetSymbolTableMgr();
  if (!lists || !table) return;
  const CListID* list = settings->GetListID(TRUE);
  CWnd* frame = GetOwnerMainFrame(this);
  lists->DoSymbolAddUI(lists, table, frame ? frame : this, symbol,
                       list ? list->GetText() : std::string());
}

// Builds a comma-ended list that starts with fields 1 and 2 and leaves out the arbitrage fields.
// If fields 5 and 7 lie below kFirstArbitrageField, the columns 5, 7 and one arbitrage field give
// "1,2,5,7,".
std::string COptionPaneWnd::ExportFieldText() const {
  std::string text = "1,2,";
  for (int field : m_TitleIDs)
    if (field < kFirstArbitrageField) text += std::to_string(field) + ",";
  return text;
}

// Lists the contracts of the sides shown, calls before puts, each followed by a comma. The whole
// series is taken and not just the rows in sight; placeholder rows are skipped as they stand for
// no contract.
std::string COptionPaneWnd::ExportSymbolText() const {
  std::string text;
  if (!m_Series) return text;
  auto add = [&](const std::vector<OptionContract*>& rows) {
    for (const OptionContract* c : rows)
      if (!c->IsPlaceholder()) text += std::string(c->symbolId) + ",";
  };
  if (m_ShowType != 3) add(m_Series->calls);
  if (m_ShowType != 2) add(m_Series->puts);
  return text;
}

void COptionPaneWnd::OnExport(BOOL bBoard) {
  if (!GetOptionModeData()) return;
  // Only the board's list can be empty, with no series or nothing but placeholders, and the export
  // then stops. The single-symbol text always has at least its comma.
  const std::string symbols = bBoard ? ExportSymbolText() : m_SymbolID + ",";
  CDialogNestGuard guard;
  if (symbols.empty() || !guard.CanProceed(this)) return;
  ddeQuoteSeltitle(this, Text(kExportTitle).c_str(), symbols.c_str(), ExportFieldText().c_str(), 1);
}

// A pane without a frame or document has no page to mark, so the call then has no effect.
void COptionPaneWnd::SetPageModified(int nKind) {
  CPaneFrame* frame = GetPaneFrame();
  if (CqoDoc* doc = frame ? frame->GetDocument() : nullptr) doc->SetPageModified(nKind, TRUE, 0);
}

// ---- Context menus ----

CStockKey* COptionPaneWnd::HeaderLinkKeyAt(CPoint point) const {
  // The underlying's strip is tested before the related future's. A strip without a key gives
  // null, which the context menu treats as if no strip had been hit.
  if (!m_SpotStripRect.IsRectEmpty() && m_SpotStripRect.PtInRect(point)) return GetSpotKey();
  if (!m_RelatedStripRect.IsRectEmpty() && m_RelatedStripRect.PtInRect(point))
    return GetRelatedKey();
  return nullptr;
}

void COptionPaneWnd::OnContextMenu(CWnd* /*pWnd*/, CPoint pos) {
  if (m_CallGrid.IsResizing() || m_PutGrid.IsResizing() || !CanShowMenu()) return;
  // The screen position is kept beside its client copy: strips, cells and hot areas are tested in
  // client coordinates, while the transposed hit test and the pane menu need the screen ones.
  CPoint point = pos;
  ScreenToClient(&point);
  CPaneMenuGuard guard(this);
  // The tests run from the most specific place to the least: header strip, middle cell, row hot
  // area, transposed column, and the pane's own menu when none of them applies.
  if (CStockKey* key = HeaderLinkKeyAt(point)) {
    m_MenuRowID = kHeaderLinkId;
    CRect link = m_SpotStripRect.PtInRect(point) ? m_SpotStripRect : m_RelatedStripRect;
    ClientToScreen(&link);
    TrackHeaderLinkMenu(key, CPoint(link.left, link.bottom));
    return;
  }
  auto rowMenu = [&](int id) {
    SendMessage(kRowMenuMessage, static_cast<WPARAM>(id), MAKELPARAM(point.x, point.y));
  };
  // A middle cell of a one-sided board stands for its row.
  if ((m_ShowType == 2 || m_ShowType == 3) && m_Series && m_MiddleRect.PtInRect(point)) {
    // Rows count from the top visible one: the third row, r = 2, sends id 102 on a call board and
    // 202 on a put board.
    for (int r = 0; r < m_VisibleRows; ++r) {
      CRect cell;
      if (GetRowCellRect(r, TRUE, TRUE, cell) && cell.PtInRect(point)) {
        rowMenu(r + (m_ShowType == 2 ? kFirstCallRowId : kFirstPutRowId));
        return;
      }
    }
  }
  for (const std::vector<RowHotArea>* areas : {&m_CallHotAreas, &m_PutHotAreas})
    for (const RowHotArea& area : *areas)
      if (area.rect.PtInRect(point)) {
        rowMenu(area.id);
        return;
      }
  if (m_Transposed) {
    const int id = TransposedMenuRowAt(pos);
    if (id >= 0) {
      rowMenu(id);
      return;
    }
  }
  TrackPaneMenu(pos);
}

// Finds the contract under the pointer on a transposed board, where each column is a contract, and
// returns it as a menu row id, or -1 when no usable column is hit.
int COptionPaneWnd::TransposedMenuRowAt(CPoint screen) const {
  if (!m_Transposed || !m_Series) return -1;
  // Hidden grids are passed over, since a hidden window still has a rectangle that could contain
  // the point.
  for (const COptionGridWnd* grid : {&m_CallGrid, &m_PutGrid}) {
    if (!grid->GetSafeHwnd() || !grid->IsWindowVisible()) continue;
    CRect window;
    grid->GetWindowRect(&window);
    int row = -1;
    int column = -1;
    UINT gridId = 0;
    if (!window.PtInRect(screen) || !grid->HitTestScreenPoint(screen, row, gridId, &column) ||
        column < 0)
      continue;
    // Across, a column is one contract (a month of the strike); down, the rows are its fields.
    const bool puts = m_ShowType == 3 || (m_ShowType != 2 && grid == &m_PutGrid);
    const int id = column + (puts ? kFirstPutRowId : kFirstCallRowId);
    // Each side has room for 100 ids. Call column 100 would become id 200, which means the first
    // put, so it gives -1 instead; put columns stop at id 299.
    return id <= (puts ? kLastRowId : kFirstPutRowId - 1) ? id : -1;
  }
  return -1;
}

// Turns a menu row id back into a contract, or null for an id out of range, a row beyond the
// series or a placeholder.
const OptionContract* COptionPaneWnd::MenuRowContract(int nID) const {
  if (!m_Series || nID < kFirstCallRowId || nID > kLastRowId) return nullptr;
  const bool call = nID < kFirstPutRowId;
  const std::vector<OptionContract*>& rows = call ? m_Series->calls : m_Series->puts;
  const int offset = nID - (call ? kFirstCallRowId : kFirstPutRowId);
  // The rows the board scrolls are the contracts, or transposed the fields.
  const int row = m_Transposed ? offset : m_Series->firstRow + offset;
  // With firstRow at 10, id 103 has offset 3 and means call 13; on a transposed board the same id
  // means call 3, as firstRow then counts fields.
  if (row < 0 || row >= static_cast<int>(rows.size())) return nullptr;
  const OptionContract* contract = rows[static_cast<size_t>(row)];
  return contract->IsPlaceholder() ? nullptr : contract;
}

LRESULT COptionPaneWnd::OnRowMenu(WPARAM wParam, LPARAM lParam) {
  const int id = static_cast<int>(wParam);
  COptionModeData* settings = GetOptionModeData();
  CMainFrameHost* frame = MainFrameOf(this);
  if (id < kFirstCallRowId || id > kLastRowId || !m_Series || !settings || !frame) return 1;
  // Set before the menu opens, because choosing to add to a list makes OnAddToList look the
  // contract up again by this id.
  m_MenuRowID = id;
  const OptionContract* contract = MenuRowContract(id);
  CStockKey* key = contract ? m_ContractPool->GetPoolStockKey(contract->symbolId) : nullptr;
  if (!key) return 1;
  CRect window;
  GetWindowRect(&window);
  // The position was packed into two 16-bit halves; the casts to short keep a negative coordinate
  // negative, so 0xFFF6 is read as -10 and not as 65526.
  TrackHeaderLinkMenu(key, CPoint(window.left + static_cast<short>(LOWORD(lParam)),
                                  window.top + static_cast<short>(HIWORD(lParam))));
  return 1;
}

BOOL COptionPaneWnd::TrackHeaderLinkMenu(CStockKey* pKey, CPoint screen) {
  CMainFrameHost* frame = MainFrameOf(this);
  COptionModeData* settings = GetOptionModeData();
  if (!frame || !pKey || !settings) return FALSE;
  // The menu returned by the frame is owned here and is destroyed on every way out of this method.
  std::unique_ptr<CMenu> menu(frame->TrackSymbolMenu(pKey));
  // The menus of the user's rights may have none for the symbol's kind (the option contracts):
  // the board's own items still stand.
  if (!menu) {
    menu = std::make_unique<CMenu>();
    if (!menu->CreatePopupMenu()) return FALSE;
  }
  menu->AppendMenu(MF_STRING, kCmdAddToList, Text(kAddToListText).c_str());
  AppendSendPriceItem(menu.get());
  const CListID* list = settings->GetListID(FALSE);
  BroadcastSymbolAndList(pKey, list ? list->GetText() : std::string(), list ? list->GetType() : 0,
                         std::string());
  CModeData* shown = GetCurrentModeData();
  // A counter and not a flag, because the settings sheet and the pane menu pause paging too; each
  // one takes back only its own step.
  ++m_PagingPaused;
  m_InMenu = true;
  TrimContextMenu(menu.get());
  CWnd* owner = GetOwnerMainFrame(this);
  // The handle is kept in a local because the window can be destroyed while the menu is open;
  // after that no member may be touched, not even to read the handle.
  const HWND self = GetSafeHwnd();
  // TPM_RETURNCMD makes the call return the chosen command id, or 0 if the menu was dismissed,
  // instead of sending a command. The choice is thus carried out below, after the menu state has
  // been ended.
  const UINT chosen = CXTPCommandBars::TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON,
                                                      screen.x, screen.y, owner ? owner : this);
  if (!::IsWindow(self)) return TRUE;
  --m_PagingPaused;
  EndMenu(shown);
  // Adding to a list takes the menu's row; the other items are the main frame's.
  if (chosen == kCmdAddToList)
    OnAddToList();
  else if (chosen)
    HandleMenuCommand(static_cast<int>(chosen), pKey);
  return TRUE;
}

void COptionPaneWnd::TrackPaneMenu(CPoint screen) {
  CMenu menu;
  if (!GetOptionModeData() || !menu.LoadMenu(kPaneMenuId)) return;
  CMenu* popup = menu.GetSubMenu(0);
  if (!popup) return;
  // Entries are switched by position, not id, so this must run on the menu as loaded, before other
  // code trims it or adds entries.
  if (m_ShowType == 4) {
    for (UINT position : kSpreadDisabledPositions)
      popup->EnableMenuItem(position, MF_BYPOSITION | MF_GRAYED);
  } else {
    for (UINT position : kSeriesPositions)
      popup->EnableMenuItem(position, MF_BYPOSITION | MF_ENABLED);
  }
  // Remembers which settings object the pane had when the menu opened, so EndMenu can tell by the
  // pointer whether the menu replaced it.
  CModeData* shown = GetCurrentModeData();
  ++m_PagingPaused;
  m_InMenu = true;
  if (CPageViewWnd* view = GetPageViewWnd()) view->TrimPaneMenu(popup);
  AppendModeSettingsItem(popup);
  TrimContextMenu(popup);
  CWnd* owner = GetOwnerMainFrame(this);
  const HWND self = GetSafeHwnd();
  // Without TPM_RETURNCMD the choice goes to the owner window as a command, so there is no result
  // to act on here. The pane may be gone afterwards, hence the handle test that follows.
  CXTPCommandBars::TrackPopupMenu(popup, TPM_RIGHTBUTTON, screen.x, screen.y, owner ? owner : this);
  if (!::IsWindow(self)) return;
  --m_PagingPaused;
  EndMenu(shown);
}

void COptionPaneWnd::EndMenu(const CModeData* pShown) {
  // A menu that changed the pane's settings (another product, a new page) leaves them to it.
  if (GetCurrentModeData() != pShown) return;
  m_InMenu = false;
  // A change noted while the menu was open is made up for with a single redraw, and the note is
  // cleared first.
  if (m_ChangedDuringMenu) {
    m_ChangedDuringMenu = false;
    RedrawAll();
  }
}

// ---- The settings sheet and its changes ----

BOOL COptionPaneWnd::OnModeSettings() {
  COptionModeData* settings = GetOptionModeData();
  if (!settings || GetPageLock()) return FALSE;
  CDialogNestGuard guard;
  if (!guard.CanProceed(this)) return FALSE;
  // Paging stops while the sheet is open. From here on each way out has to take this step back, or
  // the paging would stay paused.
  ++m_PagingPaused;
  COptionModeSheet sheet(this);
  // The sheet edits a copy. Cancelling leaves the running settings as they were, and on OK the two
  // versions can still be compared.
  sheet.GetWorkingData().CopyFrom(*settings);
  const BOOL ok = sheet.DoModal() == IDOK;
  if (!ok) {
    --m_PagingPaused;
    RedrawAll();
    return FALSE;
  }
  if (ApplySettings(settings, &sheet.GetWorkingData())) AfterSettingsApplied(settings);
  --m_PagingPaused;
  return TRUE;
}

void COptionPaneWnd::ApplyModeData(CModeData* pSettings) {
  // The frame's settings command comes this way: it gets what the board's own sheet gets.
  auto* edited = DYNAMIC_DOWNCAST(COptionModeData, pSettings);
  COptionModeData* current = GetOptionModeData();
  // The edited object must not be the running one: ApplySettings detects several changes by
  // comparing old and new values, and with one object there would be no difference to find.
  if (edited && current && edited != current && ApplySettings(current, edited)) {
    AfterSettingsApplied(current);
    Invalidate(FALSE);
  }
}

// Does what remains after ApplySettings has succeeded, for the board's own sheet and the frame's
// command alike: product group, switches, scroll positions, series order, layout and title. The
// font commands skip it and only lay out and redraw.
void COptionPaneWnd::AfterSettingsApplied(COptionModeData* pSettings) {
  ApplyDisplayFlags();
  SelectProductGroup(pSettings);
  SetContractWndShowType();
  for (CQOCustomizeComboBox* combo : {&m_CallCombo, &m_PutCombo})
    if (combo->GetSafeHwnd() && combo->GetCount() > 0) combo->SetCurSel(0);
  m_CallGrid.ResetColumnScroll();
  m_PutGrid.ResetColumnScroll();
  // The month's strikes come back in the order the settings now ask for.
  if (m_SeriesType == 1) ApplySeriesSelection(FALSE, TRUE);
  SendPairToQuotePanes(TRUE, TRUE);
  Relayout(TRUE);
  RedrawAll();
  if (CPaneFrame* frame = GetPaneFrame()) frame->UpdateTitle(1);
}

void COptionPaneWnd::RemeasureWidths() {
  if (!GetSafeHwnd()) return;
  CClientDC dc(this);
  m_LabelWidth = MeasureLabelWidth(&dc);
  m_SpreadGap = MeasureWideChar(&dc);
}

void COptionPaneWnd::ApplyDisplayFlags() {
  COptionModeData* settings = GetOptionModeData();
  if (!settings) return;
  m_ShowQuote = settings->m_nShowQuote != 0;
  m_ShowArbitrage = settings->m_nShowArbitrage != 0 && m_ShowType == 1;
  m_StrikeAscending = settings->m_nPriceSortType == 1;
  // A stored show type outside 1 to 4 is ignored and the board keeps the one it has.
  if (settings->m_nShowType >= 1 && settings->m_nShowType <= 4) m_ShowType = settings->m_nShowType;
}

// Copies the new settings over the running ones and brings the board up to date one difference at
// a time. Returns FALSE only for a null argument; TRUE does not mean that something differed.
// Layout and redraw of the whole board are left to the caller.
BOOL COptionPaneWnd::ApplySettings(COptionModeData* pCurrent, const COptionModeData* pNew) {
  if (!pCurrent || !pNew) return FALSE;
  // These values exist only in the settings, so they are saved before the copy overwrites them.
  // The other comparisons use the board's own members, which still hold the state on screen.
  const int oldFontSize = pCurrent->GetFontSize();
  const int oldFieldType = pCurrent->m_nFieldType;
  const std::string oldTextFace = pCurrent->GetTextFontFace();
  const std::string oldDigitFace = pCurrent->GetDigitFontFace();
  const int oldShowType = m_ShowType;
  if (pCurrent != pNew) pCurrent->CopyFrom(*pNew);
  COptionModeData& s = *pCurrent;
  // Collects whether any change is worth marking the page as modified, which is then done once at
  // the end.
  bool counted = false;

  // The spread quotes build their own board (their series kind and order are fixed): with them
  // on either side of the change the board loads afresh.
  if (s.m_nShowType == 4 || oldShowType == 4) {
    SetNeedUpdate();
    SetPageModified(kModifiedLook);
    return TRUE;
  }

  const int kind = s.GetType() == 2 ? 2 : 1;
  if (kind != m_SeriesType || s.m_nFieldType != oldFieldType) {
    m_Transposed = kind == 2 && s.m_nFieldType == 2;
    for (COptionGridWnd* grid : {&m_CallGrid, &m_PutGrid}) {
      grid->SetSortMark(!m_Transposed);
      grid->SetTransposed(m_Transposed);
    }
    // With the kind unchanged only the orientation differs, so columns, subscriptions and
    // calculation are renewed for the same series. A change of kind needs a new series list, which
    // ApplySeriesKind provides.
    if (kind == m_SeriesType) {
      // Transposed or not, the middle column names other things.
      RemeasureWidths();
      SetupColumns();
      SubscribeVisibleRows(TRUE);
      CollectRowUnderlyings();
      RunOptionCalc(TRUE, FALSE);
    } else {
      m_SeriesType = kind;
      SetAutoFitWidths(TRUE);
      ApplySeriesKind();
    }
    counted = true;
  }

  std::string product;
  s.GetSymbolIDText(product);
  if (!product.empty() && !SameNoCase(product, m_SymbolID)) {
    m_SymbolID = product;
    m_MonthIndex = m_StrikeIndex = -1;
    ReloadSeries(TRUE, TRUE, TRUE, FALSE, FALSE);  // refills and selects the arbitrage future
    m_AtmCentred = false;
    CentreAtTheMoney();
    counted = true;
  }

  if (s.GetTitleIDs() != m_TitleIDs) {
    // New columns are measured, whatever widths the old ones kept.
    SetAutoFitWidths(TRUE);
    SetupColumns(TRUE);
    RecomputeArbitrage(TRUE);
    CollectRowUnderlyings();
    RunOptionCalc(TRUE, TRUE);
    counted = true;
  }

  if (s.GetFontSize() != oldFontSize || s.GetTextFontFace() != oldTextFace ||
      s.GetDigitFontFace() != oldDigitFace) {
    // Widths kept in the old font would cut the texts in the new one.
    SetAutoFitWidths(TRUE);
    SetComboFonts();
    SetSpreadControlFont();
    ApplyQuotePaneFonts();
    SetupColumns();
    RemeasureWidths();
    counted = true;
  }

  // Compared as on or off, so two different non-zero modes are not a change.
  if ((s.GetCycleMode() != 0) != (m_CycleMode != 0)) {
    m_CycleMode = s.GetCycleMode();
    UpdateScrollBar(FALSE);
    // When all rows fit there is nothing to page through, so switching the mode then does not by
    // itself mark the page as modified.
    if (!m_Series || GetRowCount() > m_VisibleRows) counted = true;
  }
  if (s.GetCycleSec() != m_CycleSec) {
    // The period is kept while cycling is off; only a running timer starts again with it.
    m_CycleSec = s.GetCycleSec();
    if (m_CycleMode && m_Series && GetRowCount() > m_VisibleRows) {
      KillTimer(kPagingTimer);
      // The period is in seconds and at least one: 5 gives 5000 milliseconds, while 0 gives 1000
      // and not a timer that fires without pause.
      SetTimer(kPagingTimer, static_cast<UINT>(std::max(1, m_CycleSec)) * 1000, nullptr);
    }
    counted = true;
  }

  // Type 4 on either side was dealt with at the top, so this moves between 1, 2 and 3 and
  // SetShowType updates the board in place.
  if (s.m_nShowType >= 1 && s.m_nShowType <= 4 && s.m_nShowType != m_ShowType) {
    SetShowType(s.m_nShowType);
    counted = true;
  }

  // Sort type 1 is ascending and 2 descending. Only the flag turns here; on a month board
  // AfterSettingsApplied then selects the series again to reorder the strikes.
  if ((!m_StrikeAscending && s.m_nPriceSortType != 2) ||
      (m_StrikeAscending && s.m_nPriceSortType != 1)) {
    m_StrikeAscending = !m_StrikeAscending;
    counted = true;
  }

  if ((s.m_nShowQuote != 0) != m_ShowQuote) {
    m_ShowQuote = s.m_nShowQuote != 0;
    CreateQuotePanes();
    Relayout(TRUE);
    counted = true;
  }

  // Comes after the show type because the arbitrage columns depend on it. SetShowType sets the
  // same flag, so a change it has already made shows no difference here.
  const bool arbitrage = s.m_nShowArbitrage > 0 && m_ShowType == 1;
  if (arbitrage != m_ShowArbitrage) {
    m_ShowArbitrage = arbitrage;
    SetupColumns(TRUE);
    SubscribeVisibleRows(TRUE);
    if (m_ShowArbitrage) {
      // Only an empty combo is filled. Filling starts again at the first future, so a list already
      // there is kept along with the user's choice.
      if (m_ArbitrageFutureCombo.GetSafeHwnd() && m_ArbitrageFutureCombo.GetCount() == 0)
        RefreshArbitrageFuture();
    } else {
      // With the flag already off this call just hides the combo; the computed values are dropped
      // as no column shows them.
      RefreshArbitrageFuture();
      m_ArbitrageValues.clear();
    }
    counted = true;
  }

  if (counted) SetPageModified(kModifiedLook);
  return TRUE;
}

void COptionPaneWnd::SetComboFonts() {
  COptionModeData* settings = GetOptionModeData();
  CFontRef* font = settings ? settings->GetFont(kComboFontKind) : nullptr;
  if (!font || !font->GetFont()) return;
  // Two pixels more than the font's height keep the text off the edges of the item.
  const int height = font->GetHeight() + 2;
  for (CQOCustomizeComboBox* combo : {&m_SeriesCombo, &m_ProductCombo, &m_CallCombo, &m_PutCombo,
                                      &m_ArbitrageFutureCombo, &m_PriceGapCombo}) {
    if (!combo->GetSafeHwnd()) continue;
    combo->SetFont(font->GetFont());
    // For a combo box, index -1 sets the height of the closed selection field and index 0 that of
    // the items in the list, so both calls are needed.
    combo->SetItemHeight(-1, static_cast<UINT>(height));
    combo->SetItemHeight(0, static_cast<UINT>(height));
  }
}

void COptionPaneWnd::SetComboColours() {
  CColorScheme* colors = GetColors();
  if (!colors) return;
  // The spread combo is held by pointer and may not exist, so the loop tests for null before it
  // asks for the window.
  for (CQOCustomizeComboBox* combo :
       {&m_SeriesCombo, &m_ProductCombo, &m_CallCombo, &m_PutCombo, &m_ArbitrageFutureCombo,
        &m_PriceGapCombo, m_SpreadCombo.get()})
    if (combo && combo->GetSafeHwnd()) {
      combo->SetComboBackClr(Slot(colors, kSlotHeader));
      combo->SetComboForeClr(Slot(colors, kSlotHeaderText));
      combo->SetComboBorderClr(Slot(colors, kSlotEdgeLight));
    }
}

// ---- Product groups ----

std::string COptionPaneWnd::GetTitle(int bActive) {
  const std::string base = CPaneWnd::GetTitle(bActive);
  COptionModeData* settings = GetOptionModeData();
  if (!settings) return base;
  std::string product;
  settings->GetSymbolIDText(product);
  return optiongroups::PaneTitle(ProductRecords(), product, base);
}

BOOL COptionPaneWnd::FillProductCombo(const std::string& productId) {
  optiongroups::ProductChoice choice;
  // Cleared before the lookup, so a product without a group leaves an empty list and not the ids
  // of the group before.
  m_ProductIds.clear();
  if (!optiongroups::ChooseGroupProducts(ProductRecords(), productId, choice)) return FALSE;
  // The ids are kept even without a combo window. Where there is one, names and ids share their
  // order, on which OnProductSelected and SelectProductInCombo rely.
  m_ProductIds = choice.ids;
  if (!m_ProductCombo.GetSafeHwnd()) return FALSE;
  m_ProductCombo.ResetContent();
  for (const std::string& name : choice.names) m_ProductCombo.AddString(name.c_str());
  m_ProductCombo.SetCurSelString(choice.selected);
  m_ProductCombo.SetCurSel(choice.selected);
  return TRUE;
}

// Makes the combo show the settings' product. If the listed group lacks that product, the list is
// replaced by the product's own group before it is selected.
void COptionPaneWnd::SelectProductGroup(COptionModeData* pSettings) {
  if (!pSettings) return;
  if (m_ProductCombo.GetSafeHwnd() && m_ProductCombo.GetCount() == 0) RebuildProductList();
  std::string product;
  pSettings->GetSymbolIDText(product);
  if (product.empty()) return;
  if (std::find(m_ProductIds.begin(), m_ProductIds.end(), product) == m_ProductIds.end())
    FillProductCombo(product);
  SelectProductInCombo();
}

void COptionPaneWnd::SelectProductInCombo() {
  COptionModeData* settings = GetOptionModeData();
  if (!settings || !m_ProductCombo.GetSafeHwnd()) return;
  std::string product;
  settings->GetSymbolIDText(product);
  const auto it = std::find(m_ProductIds.begin(), m_ProductIds.end(), product);
  if (it == m_ProductIds.end()) return;
  const int index = static_cast<int>(it - m_ProductIds.begin());
  // A combo already on the right entry is left alone.
  if (m_ProductCombo.GetCurSel() != index) {
    m_ProductCombo.SetCurSelString(index);
    m_ProductCombo.SetCurSel(index);
  }
}

void COptionPaneWnd::RebuildProductList() {
  COptionModeData* settings = GetOptionModeData();
  if (!settings || !m_ProductCombo.GetSafeHwnd() || m_ProductCombo.GetCount() > 0) return;
  // The first pass tries the stored group path. If the combo is still empty, the second clears the
  // path, so that RepairGroupPath builds the default one, and tries once more.
  for (int pass = 0; pass < 2 && m_ProductCombo.GetCount() == 0; ++pass) {
    if (pass == 1) settings->SetSymbolGroupInfo("");
    m_ProductIds.clear();
    RepairGroupPath();
    std::string product;
    settings->GetSymbolID(product);
    FillProductCombo(product);
  }
}

void COptionPaneWnd::RepairGroupPath() {
  COptionModeData* settings = GetOptionModeData();
  if (!settings) return;
  const std::string stored = settings->GetSymbolGroupInfo();
  const std::string path =
      stored.empty() ? optiongroups::DefaultGroupPath(ProductRecords(), GetGroupLists())
                     : optiongroups::ValidateGroupPath(ProductRecords(), GetGroupLists(), stored);
  // Written only when the path differs by more than case, so a valid path is left as stored.
  if (!SameNoCase(path, stored)) settings->SetSymbolGroupInfo(path);
  const std::string product = optiongroups::GroupPathProduct(path);
  // The product in the settings follows the path only if the path has a comma and names a product;
  // otherwise the settings keep the one they have.
  if (path.find(',') != std::string::npos && !product.empty())
    settings->SetSymbolID(product, FALSE, FALSE);
}

void COptionPaneWnd::ReplaceGroupPathProduct(const std::string& productId) {
  COptionModeData* settings = GetOptionModeData();
  if (!settings) return;
  settings->SetSymbolGroupInfo(
      optiongroups::ReplaceGroupPathProduct(settings->GetSymbolGroupInfo(), productId));
}

// ---- The arbitrage future ----

std::string COptionPaneWnd::DeriveArbitrageFutureId() const {
  // The month comes from the first call of the current series, so the result changes with the
  // series and is empty until one with calls is loaded.
  if (!m_Series || m_Series->calls.empty()) return std::string();
  return optiongroups::DeriveArbitrageFutureId(m_RelatedID, m_Series->calls.front()->attr.month);
}

void COptionPaneWnd::FillArbitrageFutureCombo() {
  if (!m_ArbitrageFutureCombo.GetSafeHwnd()) return;
  m_ArbitrageFutureCombo.ResetContent();
  if (!m_ShowArbitrage) return;
  const StockInfoRecord* record = nullptr;
  // The futures' records are requested before they are looked up; without a record for this
  // product the combo is hidden and the method ends.
  CStockKey::AddInfoData(INFO_OPTION_ARBITRAGE_FUTURES);
  if (!m_ProductPool->GetPoolStockKey(m_SymbolID) ||
      !CStockKey::GetInfoStringArray(INFO_OPTION_ARBITRAGE_FUTURES, m_SymbolID, &record) ||
      !record) {
    m_ArbitrageFutureCombo.ShowWindow(SW_HIDE);
    return;
  }
  const std::vector<std::string> futures = optiongroups::ArbitrageFutures(*record);
  if (futures.empty()) {
    m_ArbitrageFutureCombo.ShowWindow(SW_HIDE);
    return;
  }
  // Kept in the same order as the combo's entries, because OnArbitrageFutureSelected uses the
  // combo's index on this list.
  m_ArbitrageProducts = futures;
  const std::string tail = Text(kArbitrageNameTail);
  for (const std::string& id : futures) {
    // Added before the lookup below, so that the pool can supply a key for the name. Without a key
    // or a name, the id itself is listed.
    m_ProductPool->AddPoolStockKey(id, 0, 1, 1);
    std::string name = id;
    if (CStockKey* key = m_ProductPool->GetPoolStockKey(id)) {
      std::string readId;
      key->GetReadID(readId);
      if (!readId.empty()) m_ProductPool->AddPoolStockKey(readId, 0, 1, 1);
      std::string shown;
      key->GetName(shown);
      if (!shown.empty()) name = shown;
    }
    // The futures' names end alike: the tail is left out.
    if (const size_t at = tail.empty() ? std::string::npos : name.find(tail);
        at != std::string::npos)
      name.erase(at, tail.size());
    m_ArbitrageFutureCombo.AddString(name.c_str());
  }
  // A refilled list starts at its first future, which replaces the one used before; the contract
  // derived from it follows at once.
  m_RelatedID = futures.front();
  m_ArbitrageFutureID = DeriveArbitrageFutureId();
  m_ArbitrageFutureCombo.SetCurSelString(0);
  m_ArbitrageFutureCombo.SetCurSel(0);
  m_ArbitrageFutureCombo.ShowWindow(SW_SHOW);
}

void COptionPaneWnd::RefreshArbitrageFuture() {
  if (!m_ShowArbitrage) {
    if (m_ArbitrageFutureCombo.GetSafeHwnd()) m_ArbitrageFutureCombo.ShowWindow(SW_HIDE);
    return;
  }
  FillArbitrageFutureCombo();
  SelectArbitrageFuture();
}

// Registers the related future and the contract derived from it. It is run again when the series
// changes, since the contract depends on the series' month.
void COptionPaneWnd::SelectArbitrageFuture() {
  if (m_RelatedID.empty()) return;
  // Emptied first, so that the contract of an earlier month or product does not stay in the map.
  m_RelatedReadIDs.clear();
  m_ArbitrageFutureID = DeriveArbitrageFutureId();
  for (const std::string& id : {m_RelatedID, m_ArbitrageFutureID}) {
    if (id.empty()) continue;
    m_ProductPool->AddPoolStockKey(id, 0, 1, 1);
    // Every series change selects again: the list names each symbol once.
    if (std::find(m_ProductSymbols.begin(), m_ProductSymbols.end(), id) == m_ProductSymbols.end())
      m_ProductSymbols.push_back(id);
  }
  if (!m_ArbitrageFutureID.empty()) m_RelatedReadIDs[m_ArbitrageFutureID] = m_ArbitrageFutureID;
  AddRelatedReadID();
}

CStockKey* COptionPaneWnd::GetArbitrageFutureKey() const {
  return m_ArbitrageFutureID.empty() ? nullptr
                                     : m_ProductPool->GetPoolStockKey(m_ArbitrageFutureID);
}

void COptionPaneWnd::PlaceArbitrageFutureCombo() {
  if (!m_ArbitrageFutureCombo.GetSafeHwnd()) return;
  const bool shown = m_ShowArbitrage && m_ShowType == 1 && m_ArbitrageFutureCombo.GetCount() > 0;
  if (!shown) {
    m_ArbitrageFutureCombo.ShowWindow(SW_HIDE);
    return;
  }
  // In the selector band right of the middle column and of the underlying's strip, as wide as
  // the product selector; the related future's strip follows it.
  const int top = m_HeaderRect.Height() > 0 ? m_HeaderRect.top : (m_ShowQuote ? 4 : 1);
  // Starts right of whichever reaches further, the underlying's strip or the middle column, so the
  // combo covers neither.
  const int left = std::max(m_SpotStripRect.right, m_MiddleRect.right);
  m_ArbitrageFutureCombo.MoveCombo(
      CRect(left, top, left + kProductSlotWidth, top + kProductSlotWidth));
  m_ArbitrageFutureCombo.ShowWindow(SW_SHOW);
  m_RelatedStripRect.left = left + kProductSlotWidth + 16;
  // The strip's left edge has just moved. If it passed the right edge, the right is drawn along,
  // which leaves an empty strip and not a reversed one; the hit tests skip an empty strip.
  m_RelatedStripRect.right = std::max(m_RelatedStripRect.right, m_RelatedStripRect.left);
}

BOOL COptionPaneWnd::HasWeeklyMonths() const {
  // Strike boards are answered at once, since weekly groups matter only where the series are
  // months.
  if (m_SeriesType != 1) return FALSE;
  return std::any_of(m_MonthGroups.begin(), m_MonthGroups.end(),
                     [](const auto& g) { return !g->IsMonthly(); });
}

// Returns the index of the first entry that matches exactly, case included. Minus one stands for
// no match, an empty text and a missing combo alike, so callers must deal with it before
// selecting.
int COptionPaneWnd::FindComboText(CComboBox* pCombo, const std::string& text) {
  if (!pCombo || !pCombo->GetSafeHwnd() || text.empty()) return -1;
  for (int i = 0; i < pCombo->GetCount(); ++i) {
    std::string item;
    pCombo->GetLBText(i, item);
    if (item == text) return i;
  }
  return -1;
}
