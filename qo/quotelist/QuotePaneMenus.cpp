// The quote list pane's context menus: the header menu of column fields, the pane menu and the
// row menu of a symbol.

#include <memory>
#include <string>
#include <vector>

#include "feed/Fields.h"
#include "qo/base/AppWnd.h"
#include "qo/base/MainFrameHost.h"
#include "qo/marketdata/TitleRef.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/quotelist/QuoteColumnRules.h"
#include "qo/quotelist/QuoteListDetail.h"
#include "qo/quotelist/QuoteListGridWnd.h"
#include "qo/quotelist/QuoteModeData.h"
#include "qo/quotelist/QuotePaneWnd.h"
#include "qoStock/StockKey.h"
#include "qoTitle/QOTitleMgr.h"
#include "toolkit/CommandBars.h"
#include "win/Menu.h"
#include "win/Module.h"

namespace quotelist::menus {

// Text of the field submenu itself; the next two ids hold the texts of its first two entries.
constexpr UINT kFieldMenuText = 59290;
constexpr UINT kAddToListText = 40031;
constexpr UINT kEditListText = 40035;
// The fields of the name popup, in their order.
constexpr int kNameFields[] = {FIELD_SYMBOL_NAME, FIELD_SHORT_NAME, FIELD_RANK_TIME,
                               FIELD_RANK_VALUE, FIELD_ENGLISH_SHORT_NAME};

CQOTitleMgr* TitleMgr() {
  IStockMgrService* service = quotelist::detail::Service();
  return service ? service->GetTitleMgr() : nullptr;
}

std::string FieldName(CQOTitleMgr* mgr, int field) {
  // The buffer starts empty, so a missing title manager yields an empty name.
  char name[260] = "";
  if (mgr) mgr->GetFieldName(field, name);
  return name;
}

}  // namespace quotelist::menus

namespace qlmenus = quotelist::menus;

// Takes screen coordinates, as the window rectangles are in them. m_nMenuGrid is set only on a hit
// and keeps its old value otherwise, so it may be used only after TRUE.
BOOL CQuotePaneWnd::HitTestGrids(int x, int y) {
  for (size_t i = 0; i < m_grids.size(); ++i) {
    CQuoteListGridWnd* grid = m_grids[i].get();
    if (!grid->GetSafeHwnd()) continue;
    CRect rc;
    grid->GetWindowRect(&rc);
    if (!rc.IsRectEmpty() && rc.PtInRect(CPoint(x, y))) {
      m_nMenuGrid = static_cast<int>(i);
      return TRUE;
    }
  }
  return FALSE;
}

// The grid under the menu point tells the header column there.
BOOL CQuotePaneWnd::GetMenuGridColumn(int& nColumn) {
  nColumn = -1;
  CQuoteListGridWnd* grid = GetGrid(m_nMenuGrid);
  if (!grid || !grid->GetSafeHwnd()) return FALSE;
  int header = -1;
  // What the grid itself recorded comes first; a negative header there means the menu was not
  // opened over a column.
  if (grid->GetMenuHeader(header)) {
    nColumn = header;
    return header >= 0;
  }
  // A menu the grid did not open itself: the header under the menu point.
  CPoint pt = m_ptMenu;
  // m_ptMenu is a screen point and must be set before this method is called.
  grid->ScreenToClient(&pt);
  int column = -1;
  if (!grid->IsPointInHeader(pt.x, pt.y) || !grid->HitTestHeader(pt.x, pt.y, &column, nullptr))
    return FALSE;
  nColumn = column;
  return column >= 0;
}

// Each item's command id is the field id itself, which lets OnContextMenu pass the chosen number
// straight to OnInsertField. Id 1 belongs to the first fixed entry.
BOOL CQuotePaneWnd::AppendFieldMenus(CMenu* pMenu) {
  if (!pMenu) return FALSE;
  CQOTitleMgr* mgr = qlmenus::TitleMgr();
  for (int k = 1; k <= 2; ++k) {
    const std::string text = win::LoadStringText(qlmenus::kFieldMenuText + static_cast<UINT>(k));
    if (text.empty()) continue;
    if (k == 1) {
      pMenu->AppendMenu(MF_STRING, 1, text.c_str());
      continue;
    }
    CMenu names;
    if (!names.CreatePopupMenu()) continue;
    // Every name field is offered, named or not.
    for (int field : qlmenus::kNameFields)
      names.AppendMenu(MF_STRING, static_cast<UINT_PTR>(field),
                       qlmenus::FieldName(mgr, field).c_str());
    // Once appended, the popup belongs to the parent menu. Detach keeps the local object from
    // destroying it at the end of the scope.
    pMenu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(names.Detach()), text.c_str());
  }
  // The fixed entries are useful without a title manager, so this still counts as success.
  if (!mgr) return TRUE;
  for (const std::string& group : mgr->GetFieldGroupNames()) {
    std::vector<int> fields;
    if (!mgr->GetFieldGroupContent(group, fields)) continue;
    CMenu popup;
    if (!popup.CreatePopupMenu()) continue;
    for (int field : fields) {
      const std::string name = qlmenus::FieldName(mgr, field);
      // Unlike the name popup, the groups leave out fields that have no name.
      if (!name.empty()) popup.AppendMenu(MF_STRING, static_cast<UINT_PTR>(field), name.c_str());
    }
    pMenu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup.Detach()), group.c_str());
  }
  return TRUE;
}

void CQuotePaneWnd::EnableColumnItems(CMenu* pSubMenu) {
  CQuoteListGridWnd* grid0 = GetGrid(0);
  if (!pSubMenu || !grid0) return;
  const bool fixed = quotecols::IsFixedMenuColumn(m_nMenuColumn, grid0->GetFixedColumnCount());
  // Only the first sub-row's field decides the states; without a title the field is 0.
  const int field = m_pTitle ? m_pTitle->GetFieldID(0, m_nMenuColumn) : 0;
  bool item0 = true, item1 = true;
  quotecols::ColumnItemStates(fixed, field, item0, item1);
  pSubMenu->EnableMenuItem(0, MF_BYPOSITION | (item0 ? MF_ENABLED : MF_GRAYED));
  pSubMenu->EnableMenuItem(1, MF_BYPOSITION | (item1 ? MF_ENABLED : MF_GRAYED));
}

// Shows the header menu when the point lies on a grid's header column, otherwise the pane menu.
// m_nMenuColumn keeps that choice: -1 stands for the pane menu.
void CQuotePaneWnd::OnContextMenu(CWnd* /*pWnd*/, CPoint pos) {
  CQuoteModeData* s = GetQuoteModeData();
  if (!s) return;
  CQOTitleMgr* mgr = qlmenus::TitleMgr();
  const CQOTitle* title = m_pTitle && mgr && !s->GetTitleListID().empty()
                              ? mgr->GetTitle(s->GetTitleListID())
                              : nullptr;
  // The pane becomes active before the capture checks, so this happens even when no menu follows.
  if (CPageViewWnd* view = GetPageViewWnd()) view->ActivatePaneOfWindow(this);
  if (m_bGridCapture) return;
  for (const auto& grid : m_grids)
    if (grid->IsCaptured()) return;
  // Stored before the hit tests because GetMenuGridColumn reads it.
  m_ptMenu = pos;
  // Owns the loaded menu; popup only points into it, so menu has to live until tracking has ended.
  CMenu menu;
  CMenu* popup = nullptr;
  int column = -1;
  if (HitTestGrids(pos.x, pos.y) && GetMenuGridColumn(column)) {
    m_nMenuColumn = column;
    popup = menu.LoadMenu(kHeaderMenu) ? menu.GetSubMenu(0) : nullptr;
    if (!popup) return;
    CMenu fields;
    if (fields.CreatePopupMenu() && AppendFieldMenus(&fields))
      popup->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(fields.Detach()),
                        win::LoadStringText(qlmenus::kFieldMenuText).c_str());
    if (title) {
      // The first column cannot be removed, nor one past the title's own columns. With 8 title
      // columns, 1 to 7 are removable.
      const bool removable = m_nMenuColumn > 0 && m_nMenuColumn < title->GetCount();
      popup->EnableMenuItem(0, MF_BYPOSITION | (removable ? MF_ENABLED : MF_GRAYED));
      popup->EnableMenuItem(1, MF_BYPOSITION | MF_ENABLED);
      EnableColumnItems(popup->GetSubMenu(1));
    } else {
      // Without the title object the column items have nothing to act on.
      popup->EnableMenuItem(0, MF_BYPOSITION | MF_GRAYED);
      popup->EnableMenuItem(1, MF_BYPOSITION | MF_GRAYED);
    }
  } else {
    m_nMenuColumn = -1;
    popup = menu.LoadMenu(kPaneMenu) ? menu.GetSubMenu(0) : nullptr;
    if (!popup) return;
    if (CPageViewWnd* view = GetPageViewWnd()) view->TrimPaneMenu(popup);
    AppendModeSettingsItem(popup);
    const UINT subTitles = m_nSubTitleRows > 0 ? MF_ENABLED : MF_GRAYED;
    // Items are addressed by position, so a changed menu resource needs these numbers changed too.
    popup->EnableMenuItem(1, MF_BYPOSITION | subTitles);
    popup->EnableMenuItem(3, MF_BYPOSITION | subTitles);
    // Needs at least one row that is not a sub-title: 12 rows of which 12 are sub-titles leave the
    // item grey.
    popup->EnableMenuItem(7,
                          MF_BYPOSITION | (m_nRowCount > m_nSubTitleRows ? MF_ENABLED : MF_GRAYED));
  }
  // Comes after the states are set by position, since items removed earlier would shift those
  // positions.
  TrimContextMenu(popup);
  if (m_nMenuColumn < 0) {
    // Without TPM_RETURNCMD the chosen command goes to the frame as a message and is not seen
    // here.
    CXTPCommandBars::TrackPopupMenu(popup, 0, pos.x, pos.y, GetOwnerMainFrame(this));
    return;
  }
  // The header menu's field items are taken here; its other items go to the frame as usual.
  m_bFieldMenuOpen = 1;
  const UINT chosen =
      CXTPCommandBars::TrackPopupMenu(popup, TPM_RETURNCMD, pos.x, pos.y, GetOwnerMainFrame(this));
  m_bFieldMenuOpen = 0;
  // Numbers from 1 to 1000 are taken as field ids, so the header menu's other commands must lie
  // above them. 0 means that nothing was chosen.
  if (chosen >= 1 && chosen <= 1000) {
    OnInsertField(chosen);
  } else if (chosen) {
    CWnd* owner = GetOwnerMainFrame(this);
    if (owner && owner->GetSafeHwnd())
      owner->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(chosen), 0), 0);
  }
}

// Two keys are kept apart: rowKey is the symbol of the row and is what gets broadcast, while
// menuKey is what the menu and its command act on.
void CQuotePaneWnd::OnRowContextMenu(const RowMenuRecord& record) {
  if (!m_pStockList || record.nRow < 0 || record.nRow >= static_cast<int>(m_rows.size())) return;
  const CQuoteRowRef& row = m_rows[static_cast<size_t>(record.nRow)];
  // A row that stands for no list row, such as a sub-title, gets no menu.
  if (!row.IsListRow(m_pStockList->GetCount())) return;
  const std::string symbol = m_pStockList->GetSymbolID(row.listRow);
  CStockKey* rowKey = FindPoolKey(symbol);
  CStockKey* menuKey = rowKey;
  std::string spot;
  if (rowKey) rowKey->GetSpotID(spot);
  // On the underlying column the menu is for the underlying symbol, not for the row's own.
  if (record.nField == FIELD_UNDERLYING && rowKey) menuKey = m_spotPool.GetPoolStockKey(spot);
  // Without a row key there is no menu key either, so rowKey is not null from here on.
  if (!menuKey) return;
  m_nMenuListRow = row.listRow;
  m_nMenuRow = record.nRow;
  auto* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(this));
  // The menu built by the frame is owned here and is freed on every way out.
  const std::unique_ptr<CMenu> menu(frame ? frame->TrackSymbolMenu(menuKey) : nullptr);
  if (!menu) return;
  const CListID& id = m_pStockList->GetListID();
  BroadcastSymbolAndList(rowKey, id.GetText(), 0, spot);
  if (CPageViewWnd* view = GetPageViewWnd()) view->ActivatePaneOfWindow(this);
  // Automatic paging waits while the menu is completed.
  m_bMenuOpen = 1;
  if (GetQuoteModeData())
    menu->AppendMenu(MF_STRING, kCmdAddSymbol,
                     win::LoadStringText(qlmenus::kAddToListText).c_str());
  // The edit item is offered for user lists only.
  if (id.GetType() == LIST_TYPE_USER)
    menu->AppendMenu(MF_STRING, kCmdEditSymbol,
                     win::LoadStringText(qlmenus::kEditListText).c_str());
  // The companion program's pipe items need its end-of-day check, which this platform does not
  // have: they are left out.
  m_bMenuOpen = 0;
  const UINT chosen = CXTPCommandBars::TrackPopupMenu(menu.get(), TPM_RETURNCMD, record.x, record.y,
                                                      GetOwnerMainFrame(this));
  // 0 means the menu was closed without a choice. Otherwise the command goes to menuKey, which may
  // be the underlying.
  if (chosen) HandleMenuCommand(static_cast<int>(chosen), menuKey);
}
