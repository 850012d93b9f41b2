// The K-line pane's context menu and its frequency menu: menu 8600 of the resource library, its
// items trimmed for the symbol and the chart type, the sub-chart entries enabled over a sub-chart,
// the indicator submenus filled from the catalogue and every item brought up to date by the
// commands' own update rules. Over the symbol title the main frame's symbol menu shows instead.

#include <memory>
#include <vector>

#include "qo/base/AppWnd.h"
#include "qo/base/MainFrameHost.h"
#include "qo/chart/ChartDetail.h"
#include "qo/chart/KChartCommand.h"
#include "qo/chart/KChartModeData.h"
#include "qo/chart/KChartPaneIds.h"
#include "qo/chart/KChartPaneWnd.h"
#include "qo/chart/SubChartIndicatorDlg.h"
#include "qo/chart/TABaseWnd.h"
#include "qo/marketdata/StockList.h"
#include "qo/marketdata/StockMgrHost.h"
#include "qo/services/VexaUSNamedPipeMgr.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/pane/PaneFrame.h"
#include "qo/ta/IndicatorCatalog.h"
#include "feed/Fields.h"
#include "qoStock/StockKey.h"
#include "qoUtil/ExchAuthUtil.h"
#include "toolkit/CommandBars.h"
#include "win/CmdUI.h"
#include "win/Menu.h"
#include "win/Module.h"

namespace {

using kchart::ids::kAddToList;
using kchart::ids::kFirstAdjustedFreq;
using kchart::ids::kLastAdjustedFreq;
using kchart::ids::kTickFreq;
using kchart::ids::kCompareSearch;
constexpr UINT kAddToListText = 40031;
constexpr UINT kCompareSearchText = 43681;
// The exchange whose own close the companion program reports.
constexpr int kCompanionExchange = 12;
constexpr int kOverlayPosition = 2;
constexpr int kFirstIndicatorPosition = 3;
constexpr int kLastIndicatorPosition = 7;
using chart::detail::kNewsSlot;

// The catalogue families each indicator submenu lists, by position.
struct IndicatorMenu {
  int position;
  int families[2];
};
constexpr IndicatorMenu kIndicatorMenus[] = {
    {3, {1000, -1}}, {4, {2000, -1}}, {5, {0, 100}}, {6, {200, -1}}, {7, {3500, -1}}};

using chart::detail::IsOwnChartType;

}  // namespace

int CKChartPaneWnd::ChartAreaAt(CPoint ptScreen) {
  if (!m_pChartWnd || !m_pChartWnd->GetSafeHwnd()) return -1;
  CPoint pt = ptScreen;
  m_pChartWnd->ScreenToClient(&pt);
  for (int k = 0; k < 7; ++k) {
    RECT rc{};
    m_pChartWnd->GetAreaRect(k, &rc);
    if (CRect(rc).PtInRect(pt)) return k;
  }
  return -1;
}

void CKChartPaneWnd::FillIndicatorMenus(CMenu* pPopup) {
  const std::vector<CSubChartIndicatorDlg::Entry> entries = CSubChartIndicatorDlg::ListEntries();
  for (const IndicatorMenu& m : kIndicatorMenus) {
    CMenu* sub = pPopup->GetSubMenu(m.position);
    if (!sub) continue;
    int added = 0;
    for (const CSubChartIndicatorDlg::Entry& e : entries) {
      if (e.family != m.families[0] && e.family != m.families[1]) continue;
      const UINT command = CommandOfIndicator(e.id);
      if (command == 0) continue;
      sub->AppendMenu(MF_STRING, command, GetTAIndicatorInfo(e.family, e.position).name.c_str());
      ++added;
    }
    // A family without an indicator the chart computes offers nothing to choose.
    if (added == 0)
      pPopup->EnableMenuItem(static_cast<UINT>(m.position), MF_BYPOSITION | MF_GRAYED);
  }
}

void CKChartPaneWnd::UpdateMenuItems(CMenu* pMenu, bool bOwnItemsOnly) {
  if (!pMenu) return;
  // The pane frame answers its own commands (the drawing tools) and hands the rest to the pane.
  CCmdTarget* target =
      GetPaneFrame() ? static_cast<CCmdTarget*>(GetPaneFrame()) : static_cast<CCmdTarget*>(this);
  const int count = pMenu->GetMenuItemCount();
  for (int i = 0; i < count; ++i) {
    const UINT id = pMenu->GetMenuItemID(i);
    if (id == static_cast<UINT>(-1)) {
      UpdateMenuItems(pMenu->GetSubMenu(i), bOwnItemsOnly);
      continue;
    }
    if (id == 0) continue;
    CCmdUI state;
    state.m_pMenu = pMenu;
    state.m_nIndex = static_cast<UINT>(i);
    state.m_nIndexMax = static_cast<UINT>(count);
    state.m_nID = id;
    state.DoUpdate(target, bOwnItemsOnly ? FALSE : TRUE);
  }
}

std::unique_ptr<CMenu> CKChartPaneWnd::BuildChartMenu(CPoint ptScreen) {
  CKChartModeData* data = GetModeData();
  auto menu = std::make_unique<CMenu>();
  if (!data || !menu->LoadMenu(kChartMenuId)) return nullptr;
  CMenu* popup = menu->GetSubMenu(0);
  if (!popup) return nullptr;
  const int freq = data->GetFreq();
  const int type = data->GetChartType(freq);
  CStockKey* key = GetStockKey();
  popup->DeleteMenu(kTickFreq, MF_BYCOMMAND);
  if (!key || !key->IsAdjustDataAvailable())
    for (UINT id = kFirstAdjustedFreq; id <= kLastAdjustedFreq; ++id)
      popup->DeleteMenu(id, MF_BYCOMMAND);
  FillIndicatorMenus(popup);
  // Over a sub-chart its indicator is checked and the indicator entries offered; elsewhere not.
  bool onSubChart = false;
  const int area = ChartAreaAt(ptScreen);
  if (area >= 1 && area <= kNewsSlot) {
    const int slot = kchart::SlotOfArea(data, area);
    if (slot >= 0 && slot != kNewsSlot) {
      onSubChart = true;
      m_nShownSubChart = slot;
      if (const CKChartSubSetting* sub = data->GetSubSetting(freq, slot))
        if (const UINT command = CommandOfIndicator(sub->GetIndicatorId(1)))
          popup->CheckMenuItem(command, MF_BYCOMMAND | MF_CHECKED);
    }
  }
  if (!onSubChart)
    for (int pos = kFirstIndicatorPosition; pos <= kLastIndicatorPosition; ++pos)
      popup->EnableMenuItem(static_cast<UINT>(pos), MF_BYPOSITION | MF_GRAYED);
  if (IsOwnChartType(type))
    popup->EnableMenuItem(static_cast<UINT>(kOverlayPosition), MF_BYPOSITION | MF_GRAYED);
  if (CPageViewWnd* view = GetPageViewWnd()) view->TrimPaneMenu(popup);
  ReloadStyleStore();
  InsertStyleItems(popup);
  AppendModeSettingsItem(popup);
  TrimContextMenu(popup);
  UpdateMenuItems(popup);
  return menu;
}

void CKChartPaneWnd::RunMenuCommand(UINT nID) {
  if (nID == 0) return;
  CWnd* target = GetPaneFrame() ? static_cast<CWnd*>(GetPaneFrame()) : this;
  AFX_CMDHANDLERINFO probe;
  if (target->OnCmdMsg(nID, CN_COMMAND, nullptr, &probe)) {
    target->SendMessage(WM_COMMAND, nID, 0);
    return;
  }
  HandleMenuCommand(static_cast<int>(nID), GetStockKey());
}

void CKChartPaneWnd::ShowSymbolMenu(CStockKey* pKey, const CRect& rcTitle, bool bCompare) {
  CMainFrameHost* frame = chart::detail::MainFrameOf(this);
  std::unique_ptr<CMenu> symbolMenu(frame ? frame->TrackSymbolMenu(pKey) : nullptr);
  CMenu own;
  CMenu* menu = symbolMenu.get();
  if (!menu) {
    if (!own.CreatePopupMenu()) return;
    menu = &own;
  }
  // Over the compare symbol's title the compare symbol can be chosen anew.
  if (bCompare)
    menu->AppendMenu(MF_STRING, kCompareSearch, win::LoadStringText(kCompareSearchText).c_str());
  menu->AppendMenu(MF_STRING, kAddToList, win::LoadStringText(kAddToListText).c_str());
  AppendSendPriceItem(menu);
  AppendCompanionItems(menu, pKey);
  BroadcastSymbolAndList(pKey, m_pStockList ? m_pStockList->GetListName() : std::string(), 0,
                         std::string());
  TrimContextMenu(menu);
  // The main frame's items keep the states the frame gave them.
  UpdateMenuItems(menu, true);
  const UINT chosen = CXTPCommandBars::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON,
                                                      rcTitle.left, rcTitle.bottom, this);
  if (chosen == kAddToList || chosen == kCompareSearch)
    RunMenuCommand(chosen);
  else if (chosen)
    HandleMenuCommand(static_cast<int>(chosen), pKey);
}

void CKChartPaneWnd::AppendCompanionItems(CMenu* pMenu, CStockKey* pKey) {
  IStockMgrHost* host = GetStockMgrHost();
  CVexaUSNamedPipeMgr* link = host ? host->GetNamedPipeMgr() : nullptr;
  // After the close of an end-of-day market the companion program shows the symbol, unless it
  // tells its own close text.
  if (!link || !pKey || !CExchAuthUtil::IsEOD(pKey->GetExchID(), pKey->GetField(FIELD_EXCH_MARKET)))
    return;
  if (!link->CheckEOD(kCompanionExchange)) AppendPipeItems(pMenu);
}

void CKChartPaneWnd::OnContextMenu(CWnd*, CPoint pos) {
  CKChartModeData* data = GetModeData();
  if (!data || !m_pChartWnd) return;
  // From the keyboard: the menu opens over the middle of the chart.
  if (pos.x == -1 && pos.y == -1) {
    CRect rc;
    m_pChartWnd->GetWindowRect(&rc);
    pos = rc.CenterPoint();
  }
  CStockKey* key = GetStockKey();
  CRect title(m_pChartWnd->GetChartRect());
  m_pChartWnd->ClientToScreen(&title);
  CRect second(m_pChartWnd->GetSecondTitleRect());
  m_pChartWnd->ClientToScreen(&second);
  if (key && title.PtInRect(pos)) {
    ShowSymbolMenu(key, title, false);
    return;
  }
  if (CStockKey* compare = m_pChartWnd->GetSecondStockKey();
      compare && !second.IsRectEmpty() && second.PtInRect(pos)) {
    ShowSymbolMenu(compare, second, true);
    return;
  }
  if (IsEODRestricted()) {
    CMenu eod;
    CMenu* popup = eod.LoadMenu(kEODMenuId) ? eod.GetSubMenu(0) : nullptr;
    if (!popup) return;
    TrimContextMenu(popup);
    CXTPCommandBars::TrackPopupMenu(popup, TPM_RIGHTBUTTON, pos.x, pos.y, GetOwnerMainFrame(this));
    return;
  }
  std::unique_ptr<CMenu> menu = BuildChartMenu(pos);
  CMenu* popup = menu ? menu->GetSubMenu(0) : nullptr;
  if (!popup) return;
  const UINT chosen =
      CXTPCommandBars::TrackPopupMenu(popup, TPM_RETURNCMD | TPM_RIGHTBUTTON, pos.x, pos.y, this);
  RunMenuCommand(chosen);
}
