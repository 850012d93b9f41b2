// The tick pane's settings command and how it takes over edited settings, key by key.

#include "qo/base/DialogNestGuard.h"
#include "qo/base/FontRef.h"
#include "qo/chart/ToolMgr.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/pane/PaneFrame.h"
#include "qo/tick/TickModeData.h"
#include "qoSymbol/ListID.h"
#include "qo/pane/PaneShared.h"
#include "qo/tick/TickChartWnd.h"
#include "qo/tick/TickHTCTableWnd.h"
#include "qo/tick/TickModeSheet.h"
#include "qo/tick/TickSubchartTabs.h"
#include "qo/tick/TickPaneWnd.h"
#include "win/CmdUI.h"
#include "win/Dc.h"

// Lets the user edit a working copy of the settings and takes over the result only on OK.
// ApplyModeData passes the copy to ApplySettings, which compares it with the live settings key by
// key, stores the differences and notes in a few flags what they affect. The costly work (loading
// the key, laying out, telling the children) follows from these flags after the comparisons, so
// several edits share one layout. Comparisons have to come before the matching store, since
// afterwards both sides are equal.
void CTickPaneWnd::OnEditSettings() {
  CTickModeData* settings = GetTickModeData();
  if (!settings || GetPageLock()) return;
  CDialogNestGuard guard;
  if (!guard.CanProceed(this)) return;
  CTickModeSheet sheet(this);
  CTickModeData& copy = sheet.GetWorkingData();
  copy.Assign(*settings);
  copy.CopyFrom(*settings);
  // DoModal runs its own message loop, so timers still arrive; this flag makes OnTimer skip the
  // child rotation until the dialog is closed.
  m_bMenuOpen = TRUE;
  const int answer = static_cast<int>(sheet.DoModal());
  m_bMenuOpen = FALSE;
  if (answer == IDOK) ApplyModeData(&copy);
  HandAlertFont();
  if (answer != IDOK) return;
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
  // Comparing the live settings with themselves would find no difference, so that case ends here.
  if (!next || !settings || next == settings) return;
  if (!ApplySettings(settings, next)) return;
  Invalidate();
  if (auto* chart = DYNAMIC_DOWNCAST(CTickChartWnd, GetChild(m_visible[0])))
    if (chart->GetSafeHwnd()) {
      chart->Invalidate();
      // Invalidate only marks the window; this paints the chart now instead of when the message
      // queue gets to it.
      chart->UpdateWindow();
    }
  InvalidateSelectedChild();
}

// cur is the live object and src the edited copy. src is written to as well: its page type after a
// zoom, and its sub-chart when the chosen one cannot be shown.
BOOL CTickPaneWnd::ApplySettings(CTickModeData* cur, CTickModeData* src) {
  if (!cur || !src) return TRUE;
  bool relayout = false;
  bool symbolChanged = false;
  bool fontSizeChanged = false;
  bool faceChanged = false;
  bool chartChanged = false;
  NotifyPageChanged(2);
  // The HT table's list, taken before any child is shown so that a table shown now loads it.
  const bool htTypeChanged = cur->GetHTType() != src->GetHTType();
  cur->SetHTType(src->GetHTType());
  // The dialog's copy was taken from a zoomed pane: lift the zoom first.
  if (src->GetForcedPageType() != 0) {
    ToggleZoom();
    src->SetPageType(0);
  }
  // The source is a parameter because cur may not have the new tab setting yet: the rotation block
  // passes src, the later tab block passes cur.
  auto showTabBar = [&](CTickModeData* from) {
    if (!m_pTabBar->GetSafeHwnd()) return;
    m_pTabBar->ShowWindow(from->GetShowTab() && m_pTabBar->HasTabs() ? SW_SHOW : SW_HIDE);
  };

  // Rotation arrays.
  const bool arraysDiffer = src->GetSelectRotatePaneID() != cur->GetActiveRotatePaneID();
  cur->SetRotatePaneID(src->GetRotatePaneID());
  cur->SetSelectRotatePaneID(src->GetSelectRotatePaneID());
  if (arraysDiffer) {
    // UpdateTabBar works from cur, so the new layout is put in for that call only. Restoring the
    // old one keeps the page type comparison further down able to see the change and call
    // ShowChildSet.
    const int kept = cur->GetLayout();
    cur->SetLayout(src->GetPageType());
    UpdateTabBar();
    cur->SetLayout(kept);
    const int resolved = ResolveSubchart(src->GetSubchart(), src->GetPageType());
    // Written back to src so that the sub-chart comparison below stores a class that can be shown.
    if (resolved != src->GetSubchart()) src->SetSubchart(resolved);
    showTabBar(src);
    relayout = true;
  }

  // Child rotation.
  cur->SetRotate(src->GetRotate());
  m_pTabBar->SetTabRotate(cur->GetRotate() ? TRUE : FALSE);
  if (cur->GetRotate()) {
    cur->SetCycleTime(src->GetCycleTime());
    StartRotateTimer();
    m_bRotateOn = TRUE;
  } else {
    // The timer is not stopped here; with this flag off, OnTimer ignores its ticks.
    m_bRotateOn = FALSE;
  }

  // Symbol, its lock and the list.
  std::string symbol, current;
  src->GetSymbolID(symbol);
  cur->GetSymbolID(current);
  if (!symbol.empty() && symbol != current && cur->SetSymbolID(symbol, FALSE, FALSE)) {
    std::string stored;
    cur->GetSymbolID(stored);
    // Judged by what the settings now hold, not by what was asked for: if the stored symbol equals
    // the old one, nothing needs reloading.
    symbolChanged = stored != current;
  }
  if (cur->IsSymbolLocked() != src->IsSymbolLocked()) cur->SetLockSymbol(src->GetLockSymbolValue());
  CListID* srcList = src->GetListID(TRUE);
  CListID* curList = cur->GetListID(TRUE);
  // Lists are compared by type and text, since the two settings objects may hold equal lists in
  // different places.
  if (srcList && curList &&
      (srcList->GetType() != curList->GetType() || srcList->GetText() != curList->GetText())) {
    curList->SetData(srcList->GetType(), srcList->GetText(), 1);
    cur->UpdateWatchListName();
    ReloadSymbolList();
    NotifyListChange();
    if (CPageViewWnd* view = GetPageViewWnd()) view->UpdateActivePaneFrame();
  }

  // Layout and the selectable child.
  if (cur->GetPageType() != src->GetPageType()) {
    // Stored before ShowChildSet so that the new layout starts with the new choice. The sub-chart
    // block below then finds both sides equal and does not swap the child a second time.
    if (cur->GetSubchart() != src->GetSubchart()) cur->SetSubchart(src->GetSubchart());
    cur->SetLayout(src->GetPageType());
    UpdateTabBar();
    ShowChildSet(cur->GetPageType());
    relayout = true;
  }
  if (cur->GetSubchart() != src->GetSubchart()) {
    const int layout = cur->GetPageType();
    const int slot = GetSelectableSlot(layout);
    CTickChildWnd* shown = slot >= 0 ? GetChild(m_visible[slot]) : nullptr;
    if (shown && shown->GetSafeHwnd()) {
      // The old child is hidden and deactivated before its index in m_visible is overwritten. The
      // new one goes the other way round: created, shown, then activated.
      shown->ShowWindow(SW_HIDE);
      shown->OnActivate(FALSE);
      cur->SetSubchart(src->GetSubchart());
      // ResolveSubchart returns a class counted from 1, m_visible holds indexes from 0: class 4 is
      // stored as 3.
      m_visible[slot] = ResolveSubchart(cur->GetSubchart(), layout) - 1;
      UpdateTabBar();
      if (CTickChildWnd* child = GetChild(m_visible[slot])) {
        child->CreateChild(this, m_visible[slot]);
        if (child->GetSafeHwnd()) child->ShowWindow(SW_SHOW);
        child->OnActivate(TRUE);
      }
      relayout = true;
    }
  }
  if (cur->GetShowTab() != src->GetShowTab()) {
    cur->SetShowTab(src->GetShowTab());
    showTabBar(cur);
    relayout = true;
  }
  if (cur->SetShowTitle(src->GetShowTitle())) relayout = true;
  if (cur->SetShowGroupInfo(src->GetShowGroupInfo())) {
    // BuildGroups does nothing while the setting is off, so it can run only after the store above,
    // and switching the strip on needs a fresh search.
    if (cur->GetShowGroupInfo()) BuildGroups();
    relayout = true;
  }
  if (cur->GetTabAlignType() != src->GetTabAlignType()) {
    cur->SetTabAlignType(src->GetTabAlignType());
    relayout = true;
  }

  // Fonts.
  if (cur->GetFontSize() != src->GetFontSize()) {
    cur->SetFontSize(src->GetFontSize());
    relayout = fontSizeChanged = true;
  }
  if (cur->GetTextFontFace() != src->GetTextFontFace()) {
    cur->SetTextFontFace(src->GetTextFontFace());
    if (CFontRef* font = src->GetFont(0)) m_pTabBar->SetTabFont(font->GetFont(), TRUE);
    relayout = faceChanged = true;
  }
  if (cur->GetDigitFontFace() != src->GetDigitFontFace()) {
    cur->SetDigitFontFace(src->GetDigitFontFace());
    relayout = faceChanged = true;
  }

  // Symbol rotation.
  if (cur->GetSymbolRotate() != src->GetSymbolRotate()) {
    cur->SetSymbolRotate(src->GetSymbolRotate());
    // Taking the cycle time along makes the next comparison equal, so the timer is started only
    // once when both values changed. With rotation switched off, StartSymbolRotateTimer stops the
    // timer instead.
    cur->SetSymbolCycleTime(src->GetSymbolCycleTime());
    m_bSymbolRotateOn = cur->GetSymbolRotate() ? TRUE : FALSE;
    StartSymbolRotateTimer();
  }
  if (cur->GetSymbolCycleTime() != src->GetSymbolCycleTime()) {
    cur->SetSymbolCycleTime(src->GetSymbolCycleTime());
    StartSymbolRotateTimer();
  }
  if (cur->GetShowSymbolID() != src->GetShowSymbolID()) cur->SetShowSymbolID(src->GetShowSymbolID());

  // The chart's keys.
  auto copyInt = [&](int (CTickModeData::*get)() const, void (CTickModeData::*set)(int)) {
    // Equal values leave chartChanged alone, so the charts are refreshed only for a real
    // difference.
    if ((cur->*get)() == (src->*get)()) return;
    (cur->*set)((src->*get)());
    chartChanged = true;
  };
  copyInt(&CTickModeData::GetChart, &CTickModeData::SetChart);
  copyInt(&CTickModeData::GetYScale, &CTickModeData::SetYScale);
  copyInt(&CTickModeData::GetYLabel, &CTickModeData::SetYLabel);
  copyInt(&CTickModeData::GetLineColor, &CTickModeData::SetLineColor);
  // Read before copyInt stores the new width. A changed width repaints every child window below,
  // not just the charts.
  const bool lineWidth = cur->GetLineWidth() != src->GetLineWidth();
  copyInt(&CTickModeData::GetLineWidth, &CTickModeData::SetLineWidth);
  if (cur->GetShowBenchmark() != src->GetShowBenchmark()) {
    cur->SetShowBenchmark(src->GetShowBenchmark() != FALSE);
    chartChanged = true;
  }
  copyInt(&CTickModeData::GetVolume, &CTickModeData::SetVolume);
  copyInt(&CTickModeData::GetVolumeScale, &CTickModeData::SetVolumeScale);
  if (cur->SetShowInd(src->GetShowInd())) chartChanged = true;
  copyInt(&CTickModeData::GetShowMOPrice, &CTickModeData::SetShowMOPrice);
  copyInt(&CTickModeData::GetShowAlertPrice, &CTickModeData::SetShowAlertPrice);
  copyInt(&CTickModeData::GetShowMaxMinPrice, &CTickModeData::SetShowMaxMinPrice);
  copyInt(&CTickModeData::GetShowCDP, &CTickModeData::SetShowCDP);
  copyInt(&CTickModeData::GetShowAvgLine, &CTickModeData::SetShowAvgLine);
  if (cur->GetOddPriceDif() != src->GetOddPriceDif()) {
    cur->SetOddPriceDif(src->GetOddPriceDif() != FALSE);
    chartChanged = true;
  }
  if (cur->GetOddPrice() != src->GetOddPrice()) {
    cur->SetOddPrice(src->GetOddPrice());
    chartChanged = true;
  }
  // The percentage matters to the chart only on the percent scale.
  if (cur->SetPercent(src->GetPercent()) && cur->GetYScale() == 4) chartChanged = true;
  if (lineWidth)
    for (const auto& child : m_children)
      if (child && child->GetSafeHwnd()) child->Invalidate(FALSE);

  // A new symbol: its key, lists, indicator and groups.
  if (symbolChanged) {
    if (!LoadStockKey(TRUE)) {
      // Without a key the children are not told of a new symbol, and the later steps go on as if
      // only the other settings had changed.
      symbolChanged = false;
    } else {
      UpdateTabBar();
      UpdateBenchmarkLists(cur, m_pStockKey, TRUE);
      if (m_pStockKey) SelectIndicatorForSymbol(cur, m_pStockKey);
      BuildGroups();
    }
  }
  if ((symbolChanged || relayout) && GetSafeHwnd()) {
    m_pTabBar->SetTabBitmap(cur->GetTabAlignType() == 1 ? QO_TAB_ALIGN_TOP : QO_TAB_ALIGN_BOTTOM);
    {
      CClientDC dc(this);
      LayoutChildren(&dc, cur->GetPageType());
    }
    for (int index : m_visible) {
      CTickChildWnd* child = GetChild(index);
      if (!child || !child->GetSafeHwnd()) continue;
      // A chart gets no separate font notice when its settings or symbol changed too, as that
      // notice already brings the font. With only the face changed, it does get OnFontChanged.
      const bool chart = child->IsKindOf(RUNTIME_CLASS(CTickChartWnd));
      // The chart takes a new font with its new settings or symbol.
      bool font = faceChanged && !(chart && (chartChanged || symbolChanged));
      // A new symbol comes before a new font size: the child gets OnSymbolChanged and no extra
      // notice for the size. A new font face is still announced to children other than the chart.
      if (symbolChanged)
        child->OnSymbolChanged();
      else if (fontSizeChanged && !(chart && chartChanged))
        font = true;
      if (font) child->OnFontChanged();
    }
    Invalidate();
  }
  // A table already on screen loads the list of its new type.
  if (htTypeChanged && !symbolChanged)
    for (int index : m_visible)
      if (CTickChildWnd* child = GetChild(index))
        if (child->GetSafeHwnd() && child->IsKindOf(RUNTIME_CLASS(CTickHTCTableWnd)))
          child->OnSymbolChanged();
  // Skipped after a symbol change, because the charts on screen were then already told through
  // OnSymbolChanged.
  if (chartChanged && !symbolChanged) {
    CToolMgr* mgr = GetToolMgr();
    for (int index : m_visible) {
      auto* chart = DYNAMIC_DOWNCAST(CTickChartWnd, GetChild(index));
      if (!chart || !chart->GetSafeHwnd()) continue;
      if (mgr && chart->IsDrawToolTarget() && mgr->IsToolActiveOn(chart)) {
        // A drag in progress belongs to the chart as it was before the change, so it is ended and
        // the tool activated anew before the chart takes its new settings.
        chart->CancelToolDrag();
        chart->ActivateTool();
      }
      chart->OnChartSettingChanged();
      chart->LoadBenchmarks();
    }
    // Comes after the loop, when each chart on screen has loaded its benchmarks.
    RefreshBenchmarkScales();
  }
  if (CPaneFrame* frame = GetPaneFrame()) frame->ActivateSymbolList();
  return TRUE;
}
