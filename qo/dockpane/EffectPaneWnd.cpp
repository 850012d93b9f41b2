/*
 * Hosts a comparison chart window and keeps a pool of stock keys in step with the pane's settings.
 * The settings come first: a new symbol or an accepted settings sheet is written there, then
 * ReloadSymbols rebuilds the names, the keys and the chart's series from them. The chart is
 * reached through a cast that may give null, so the pane also runs without one. It is created
 * before the first load and taken down before the keys go.
 */
#include "qo/dockpane/EffectPaneWnd.h"

#include "feed/Messages.h"
#include "qo/base/AppLog.h"
#include "qo/base/DialogNestGuard.h"
#include "qo/dockpane/EffectModeSheet.h"
#include "qo/pane/PaneRecord.h"
#include "qo/pane/PaneShared.h"
#include "qoStock/StockkeyPoolMgr.h"
#include "qoUtil/FrequencyUtility.h"
#include "win/CmdUI.h"
#include "win/TextUtil.h"

IMPLEMENT_DYNCREATE(CEffectPaneWnd, CPaneWnd)

int EffectFrequencyOf(const CEffectModeData* pData, const CStockKey* pKey) {
  if (!pData || !pKey) return 8;
  const int type = pData->GetFreqType();
  if (type < 0 || type > 5) return 8;
  // Type 4 gives code 12; for a key without adjusted data it drops to 9, provided IsAdjustDWM
  // counts 12 as adjusted.
  int freq = 8 + type;
  if (!pKey->IsAdjustDataAvailable() && CFrequencyUtility::IsAdjustDWM(freq)) freq -= 3;
  return freq;
}

CEffectPaneWnd::CEffectPaneWnd() : m_pKeyPool(std::make_unique<CStockkeyPoolMgr>()) {
  m_pKeyPool->Init("");
}

CEffectPaneWnd::~CEffectPaneWnd() {
  // Has to run here, while the object is still a CEffectPaneWnd: from a base destructor this
  // class's OnDestroy, which takes down the chart and empties the pool, would no longer be
  // reached.
  if (m_hWnd) DestroyWindow();
}

// ---- Host ----

CEffectModeData* CEffectPaneWnd::GetEffectModeData() const {
  return DYNAMIC_DOWNCAST(CEffectModeData, GetModeData(CEffectModeData::kModeId));
}

// Looks the key up at each call instead of keeping a pointer, since ReloadSymbols empties the
// pool. A name left in m_strMain is one the pool accepted.
CStockKey* CEffectPaneWnd::GetMainKey() const {
  return m_strMain.empty() ? nullptr : m_pKeyPool->GetPoolStockKey(m_strMain);
}

CStockKey* CEffectPaneWnd::GetOtherKey(int nSlot) const {
  if (nSlot < 0 || nSlot >= CEffectModeData::kOthers || m_others[nSlot].empty()) return nullptr;
  return m_pKeyPool->GetPoolStockKey(m_others[nSlot]);
}

int CEffectPaneWnd::GetFrequency(const CStockKey* pKey) const {
  return EffectFrequencyOf(GetEffectModeData(), pKey);
}

void CEffectPaneWnd::GetRangeBarDates(std::time_t* pStart, std::time_t* pEnd) const {
  // The date-range bar comes with the pane's header; until then it shows no dates.
  if (pStart) *pStart = 0;
  if (pEnd) *pEnd = 0;
}

IEffectCompareChart* CEffectPaneWnd::Chart() const {
  return dynamic_cast<IEffectCompareChart*>(m_pChartWnd);
}

// ---- Symbols ----

void CEffectPaneWnd::ReloadSymbols() {
  CEffectModeData* data = GetEffectModeData();
  m_pKeyPool->ClearPoolStockKey();
  m_strMain.clear();
  m_others = {};
  if (data) {
    m_strMain = win::Trim(data->GetSymbol());
    // A symbol the pool refuses is blanked in the pane's copy only; the settings keep it, and
    // GetMainKey answers null.
    if (!m_strMain.empty() && !m_pKeyPool->AddPoolStockKey(m_strMain, 0, 1, 1)) m_strMain.clear();
    for (int i = 0; i < CEffectModeData::kOthers; ++i) {
      m_others[i] = win::Trim(data->GetOthers()[i]);
      if (!m_others[i].empty() && !m_pKeyPool->AddPoolStockKey(m_others[i], 0, 1, 1))
        m_others[i].clear();
    }
  }
  if (IEffectCompareChart* chart = Chart()) {
    // The cache is emptied before the reloads, not after, or the freshly loaded series would go
    // with it.
    chart->ClearSeriesCache();
    if (CStockKey* key = GetMainKey()) chart->ReloadSymbol(key, GetFrequency(key));
    for (int i = 0; i < CEffectModeData::kOthers; ++i)
      if (CStockKey* key = GetOtherKey(i)) chart->ReloadSymbol(key, GetFrequency(key));
    chart->PlaceCursorAtLastDate(1);
  }
  if (m_pChartWnd) m_pChartWnd->Invalidate(FALSE);
}

void CEffectPaneWnd::SetMainSymbol(const std::string& id) {
  CEffectModeData* data = GetEffectModeData();
  if (!data || id.empty()) return;
  data->SetSymbol(id);
  ReloadSymbols();
  if (IEffectCompareChart* chart = Chart()) chart->ReloadAll();
}

void CEffectPaneWnd::ApplyModeData(CModeData* pSettings) {
  auto* given = DYNAMIC_DOWNCAST(CEffectModeData, pSettings);
  CEffectModeData* own = GetEffectModeData();
  // Copies into the pane's own object rather than replacing it. Null or settings of another class
  // are ignored, yet the reload below still runs.
  if (given && own && given != own) *own = *given;
  ReloadSymbols();
}

// ---- Window ----

CWnd* CEffectPaneWnd::MakeChartWnd() {
  CRuntimeClass* cls = CRuntimeClass::FromName("CEffectCompareWnd");
  return cls ? DYNAMIC_DOWNCAST(CWnd, cls->CreateObject()) : nullptr;
}

int CEffectPaneWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CPaneWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // A page area saved without effect settings compares with the default ones.
  if (!GetEffectModeData())
    if (CPaneRecord* record = GetPaneRecord())
      if (CModeData* fresh = record->CreateModeData(CEffectModeData::kModeId)) fresh->ApplyDefaults();
  if (CWnd* chart = MakeChartWnd()) {
    CRect client;
    GetClientRect(&client);
    if (chart && chart->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, client,
                               this, kChartId))
      m_pChartWnd = chart;  // a window that fails to create has freed itself
  } else {
    QoLog().Write(QOLOG_TRACE, "CEffectPaneWnd: no comparison chart window");
  }
  ReloadSymbols();
  return 0;
}

void CEffectPaneWnd::OnDestroy() {
  if (m_pChartWnd) {
    CWnd* chart = m_pChartWnd;
    if (IEffectCompareChart* c = Chart()) c->RemoveAlertIcons();
    // The member is cleared before the window goes, so a message that arrives during its
    // destruction finds no chart to call.
    m_pChartWnd = nullptr;
    chart->DestroyWindow();
  }
  m_pKeyPool->ClearPoolStockKey();
  CPaneWnd::OnDestroy();
}

void CEffectPaneWnd::OnSize(UINT nType, int cx, int cy) {
  CPaneWnd::OnSize(nType, cx, cy);
  if (m_pChartWnd && m_pChartWnd->GetSafeHwnd()) m_pChartWnd->MoveWindow(0, 0, cx, cy);
}

BOOL CEffectPaneWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case WM_MV_NOTIFY: {
      const int type = static_cast<int>(wParam);
      const void* record = reinterpret_cast<const void*>(lParam);
      CStockKey* main = GetMainKey();
      // The main key takes the record first, and its answer is handed to the chart as nHandled;
      // without a main key that is 0.
      const int handled = main ? main->OnMVSDataNotify(type, record) : 0;
      *pResult = 0;
      if (IEffectCompareChart* chart = Chart())
        *pResult = chart->OnMVDataNotify(type, record, handled);
      return TRUE;
    }
    case QOM_SYMBOL_TEXT:
    case QOM_SYNC_SYMBOL: {
      const char* text = reinterpret_cast<const char*>(wParam);
      CEffectModeData* data = GetEffectModeData();
      // The lock stops QOM_SYMBOL_TEXT only; QOM_SYNC_SYMBOL changes the symbol even when it is
      // set. Text of blanks alone is trimmed to nothing and then dropped by SetMainSymbol.
      if (text && *text && data && (message == QOM_SYNC_SYMBOL || !data->GetLockSymbol()))
        SetMainSymbol(win::Trim(text));
      *pResult = 0;
      return TRUE;
    }
    case QOM_RELOAD_DATA:
      if (IEffectCompareChart* chart = Chart()) chart->ResetData();
      *pResult = 0;
      return TRUE;
    case QOM_DRAW_TOOL:
      if (m_pChartWnd) *pResult = m_pChartWnd->SendMessage(message, wParam, lParam);
      return TRUE;
    default:
      break;
  }
  return CPaneWnd::OnMessage(message, wParam, lParam, pResult);
}

// ---- Settings ----

BOOL CEffectPaneWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  // A non-null pHandlerInfo asks who would handle the command, without running it, so that case is
  // left to the base class.
  if (nID == pane::shared::kEditSettings && !pHandlerInfo) {
    if (nCode == CN_COMMAND) {
      OnEditSettings();
      return TRUE;
    }
    if (nCode == CN_UPDATE_COMMAND_UI && pExtra) {
      static_cast<CCmdUI*>(pExtra)->Enable(GetEffectModeData() && !GetPageLock());
      return TRUE;
    }
  }
  return CPaneWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CEffectPaneWnd::OnEditSettings() {
  CEffectModeData* settings = GetEffectModeData();
  if (!settings || GetPageLock()) return;
  CDialogNestGuard guard;
  if (!guard.CanProceed(this)) return;
  CEffectModeSheet sheet(this);
  // The sheet edits a copy, so Cancel leaves the pane's settings untouched. ApplyModeData fetches
  // the settings anew after the dialog instead of relying on the pointer taken before it.
  sheet.GetWorkingData() = *settings;
  if (sheet.DoModal() != IDOK) return;
  ApplyModeData(&sheet.GetWorkingData());
}
