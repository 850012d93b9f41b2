// The tick pane's rotations: the child of its selectable slot takes turns on timer 1, the symbol
// steps through the pane's list on timer 2 and by the commands 6204 and 6205.

#include <algorithm>
#include <cstdio>
#include <string>

#include "qo/base/MainFrameHost.h"
#include "qo/marketdata/StockList.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/pane/PaneFrame.h"
#include "qo/pane/PaneShared.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickSubchartTabs.h"
#include "qo/tick/TickPaneWnd.h"
#include "qoSymbol/ListID.h"
#include "win/Dc.h"

namespace {

using pane::shared::MainFrameOf;

// Runs two independent rotations, one over the children of the selectable slot and one over the
// symbols of the pane's list. OnTimer lets them act only while the pane is in the active page.
// RotateChild picks the next class from m_lastAllowed, and StepSymbol picks the next row of
// m_pSymbolList, stores the symbol and then refreshes key, tabs, child, groups and layout in that
// order. ShowChildForSymbol may swap the child on the way when the chosen one does not suit the
// new symbol.
constexpr UINT kPreviousSymbol = 6204;
constexpr UINT kNextSymbol = 6205;

}  // namespace

// Calling it again replaces the running timer, so a new cycle time counts from now. The lower
// limit of 1 keeps a stored 0 from becoming an interval of zero.
void CTickPaneWnd::StartRotateTimer() {
  CTickModeData* settings = GetTickModeData();
  if (!settings || !GetSafeHwnd()) return;
  m_bRotateOn = settings->GetRotate() ? TRUE : FALSE;
  // Runs also while rotation is off: a tick then does nothing.
  SetTimer(kRotateTimer, static_cast<UINT>(std::max(1, settings->GetCycleTime())) * 1000, nullptr);
}

void CTickPaneWnd::StartSymbolRotateTimer() {
  CTickModeData* settings = GetTickModeData();
  if (!settings || !GetSafeHwnd()) return;
  if (settings->GetSymbolRotate())
    SetTimer(kSymbolRotateTimer,
             static_cast<UINT>(std::max(1, settings->GetSymbolCycleTime())) * 1000, nullptr);
  else
    KillTimer(kSymbolRotateTimer);
}

void CTickPaneWnd::OnTimer(UINT_PTR nIDEvent) {
  CMainFrameHost* frame = MainFrameOf(this);
  if (frame && frame->IsInActivePage(this)) {
    // m_bMenuOpen is set while the settings dialog is up, so the child does not change beneath it.
    if (nIDEvent == kRotateTimer && m_bRotateOn && !m_bMenuOpen) RotateChild();
    if (nIDEvent == kSymbolRotateTimer) StepSymbol(kNextSymbol, FALSE);
  }
  CPaneWnd::OnTimer(nIDEvent);
}

void CTickPaneWnd::RotateChild() {
  if (!GetTickModeData() || !m_pTabBar || m_pTabBar->GetTabCount() <= 1) return;
  const int selection = m_pTabBar->GetCurSel();
  if (selection < 0) return;
  const unsigned current = static_cast<unsigned>(GetAllowedClass(selection));
  const int n = static_cast<int>(m_lastAllowed.size());
  if (n == 0) return;
  int i = -1;
  for (int k = 0; k < n; ++k)
    if (static_cast<unsigned>(m_lastAllowed[static_cast<size_t>(k)]) == current) {
      i = k;
      break;
    }
  // The shown class may be absent from the list. The search then takes the last smaller class,
  // which relies on ascending order: with 2, 5, 8 and class 6 shown, it stops at 5 and 8 comes
  // next. From 8 the modulo leads back to 2.
  if (i < 0) {
    i = 0;
    for (int k = n - 1; k >= 0; --k)
      if (static_cast<unsigned>(m_lastAllowed[static_cast<size_t>(k)]) < current) {
        i = k;
        break;
      }
  }
  SelectSubchart(m_lastAllowed[static_cast<size_t>((i + 1) % n)]);
}

void CTickPaneWnd::ShowChildForSymbol() {
  CTickModeData* settings = GetTickModeData();
  if (!settings || !GetSafeHwnd()) return;
  const int layout = settings->GetPageType();
  const int slot = GetSelectableSlot(layout);
  if (slot < 0 || m_visible[slot] == -1) return;
  // m_visible holds zero-based child indexes with -1 for none, while classes count from 1: index 2
  // is class 3.
  const int shown = m_visible[slot] + 1;
  const int chosen = settings->GetSubchart();
  CTickChildWnd* chosenChild = GetChild(chosen - 1);
  if (!chosenChild) return;
  // Only the chosen child's own answer for the symbol moves it: a child the slot shows for
  // another reason (a fallback, a command) stays.
  int next = shown;
  // A chosen child that cannot serve the symbol gives way to a substitute, and returns once it can
  // and is allowed. The stored choice is not changed here, so it outlives such symbols.
  if (shown == chosen && !chosenChild->CanRotate())
    next = ResolveSubchart(chosen, layout);
  else if (shown != chosen && chosenChild->CanRotate() && FindAllowedClass(chosen) >= 0)
    next = chosen;
  if (next != shown && GetChild(next - 1)) ExchangeSelectedChild(next);
}

// A symbol that is not in the list leads to row 0 in either direction, and an empty list returns
// the symbol itself. Adding count before subtracting 1 avoids a negative row: in a list of 5,
// going back from row 0 gives 4.
std::string CTickPaneWnd::NextSymbolInList(CStockList* pList, const std::string& symbol,
                                           BOOL bForward) {
  if (!pList || pList->GetCount() <= 0) return symbol;
  const int count = pList->GetCount();
  int row = 0;
  for (int i = 0; i < count; ++i) {
    if (pList->GetSymbolID(i, FALSE) != symbol) continue;
    row = bForward ? (i + 1) % count : (i + count - 1) % count;
    break;
  }
  return pList->GetSymbolID(row, FALSE);
}

void CTickPaneWnd::SyncSymbolToPage(const std::string& symbol, int nToMainFrame, int nValue) {
  if (CPageViewWnd* view = GetPageViewWnd())
    view->SyncSymbol(symbol, this, nToMainFrame, TRUE, std::string(), nValue);
}

void CTickPaneWnd::StepSymbol(UINT nCommand, BOOL bBroadcast) {
  CTickModeData* settings = GetTickModeData();
  std::string symbol;
  if (!settings || !m_pSymbolList || !settings->GetSymbolID(symbol)) return;
  if (nCommand != kPreviousSymbol && nCommand != kNextSymbol) return;
  const std::string next = NextSymbolInList(m_pSymbolList, symbol, nCommand == kNextSymbol);
  if (next == symbol) return;
  const CListID* list = settings->GetListID(FALSE);
  char text[300];
  std::snprintf(text, sizeof text, "%d,%s", list ? list->GetType() : 0,
                list ? list->GetText().c_str() : "");
  CPageViewWnd* view = GetPageViewWnd();
  // When the page view takes the step over, this pane keeps its symbol.
  if (view && view->OpenLinkedPage(next, text)) return;
  settings->SetSymbolID(next, TRUE, TRUE);
  // The key comes first because the benchmark lists, the indicator and the groups below are all
  // chosen by it.
  LoadStockKey(TRUE);
  UpdateTabBar();
  ShowChildForSymbol();
  UpdateBenchmarkLists(settings, m_pStockKey, TRUE);
  if (m_pStockKey) SelectIndicatorForSymbol(settings, m_pStockKey);
  BuildGroups();
  {
    CClientDC dc(this);
    LayoutChildren(&dc, settings->GetPageType());
  }
  // Runs after ShowChildForSymbol, which may have changed m_visible, so the child now on screen
  // gets the notice.
  for (int index : m_visible) {
    CTickChildWnd* child = GetChild(index);
    if (child && child->GetSafeHwnd()) child->OnSymbolChanged();
  }
  if (CPaneFrame* frame = GetPaneFrame()) frame->UpdateTitle(1);
  if (CMainFrameHost* main = MainFrameOf(this)) main->HideExtraBar();
  if (bBroadcast) SyncSymbolToPage(next, 0, 1);
  NotifyPageChanged(1);
  Invalidate();
}

// A list without rows counts like no list, since there is nothing to step to.
BOOL CTickPaneWnd::CanStepSymbol() const {
  CTickModeData* settings = GetTickModeData();
  if (!settings || settings->IsSymbolLocked()) return FALSE;
  return m_pSymbolList && m_pSymbolList->GetCount() > 0 ? TRUE : FALSE;
}
