// The tick pane's settings command and how it takes over edited settings.

#include "qo/base/DialogNestGuard.h"
#include "qo/pane/PaneShared.h"
#include "qo/tick/TickChartWnd.h"
#include "qo/tick/TickModeSheet.h"
#include "qo/tick/TickPaneTabCtrl.h"
#include "qo/tick/TickPaneWnd.h"
#include "win/CmdUI.h"
#include "win/Dc.h"

void CTickPaneWnd::OnEditSettings() {
  CTickModeData* settings = GetTickModeData();
  if (!settings || GetPageLock()) return;
  CDialogNestGuard guard;
  if (!guard.CanProceed(this)) return;
  CTickModeSheet sheet(this);
  CTickModeData& copy = sheet.GetWorkingData();
  copy.Assign(*settings);
  copy.CopyFrom(*settings);
  m_bMenuOpen = TRUE;
  const int answer = static_cast<int>(sheet.DoModal());
  m_bMenuOpen = FALSE;
  if (answer != IDOK) return;
  ApplyModeData(&copy);
  // The intraday chart in the first slot takes the new chart settings at once, not at its next
  // data notice.
  if (auto* chart = DYNAMIC_DOWNCAST(CTickChartWnd, GetChild(m_visible[0])))
    if (chart->GetSafeHwnd()) {
      chart->OnChartSettingChanged();
      chart->Invalidate();
      chart->UpdateWindow();
    }
}

void CTickPaneWnd::ApplyModeData(CModeData* pSettings) {
  auto* next = DYNAMIC_DOWNCAST(CTickModeData, pSettings);
  CTickModeData* settings = GetTickModeData();
  if (!next || !settings || next == settings) return;
  std::string oldSymbol;
  settings->GetSymbolID(oldSymbol);
  const CListID oldList = *settings->GetListID(FALSE);
  settings->CopyFrom(*next);
  NotifyPageChanged(2);
  if (!GetSafeHwnd()) return;
  if (oldList != *settings->GetListID(FALSE)) ReloadSymbolList();
  std::string symbol;
  settings->GetSymbolID(symbol);
  if (symbol != oldSymbol || !m_pStockKey) SetSymbol(symbol, TRUE, TRUE);
  UpdateTabBar();
  m_pTabBar->SetTabBitmap(settings->GetTabAlignType() == 1 ? QO_TAB_ALIGN_TOP
                                                           : QO_TAB_ALIGN_BOTTOM);
  m_bSymbolRotateOn = settings->GetSymbolRotate() ? TRUE : FALSE;
  m_bRotateOn = settings->GetRotate() ? TRUE : FALSE;
  m_pTabBar->SetTabRotate(m_bRotateOn);
  ShowChildSet(settings->GetPageType());
  {
    CClientDC dc(this);
    LayoutChildren(&dc, settings->GetPageType());
  }
  InvalidateSelectedChild();
  Invalidate();
}
