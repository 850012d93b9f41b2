/*
 * Runs one K-line chart pane: it turns the symbol in the settings into a pooled stock key,
 * requests its history bars and hosts a chart child window whose class follows the chart type. The
 * settings behind GetModeData are the shared state; the pooled key, the bars and the chart window
 * are derived from them and must be renewed when they change. SetNeedUpdate does the first load,
 * and sizing and notices are ignored until IsUpdatePending answers true. Later changes arrive
 * through ApplySettings, SetSymbolText, StepSymbol and OnMVDataNotify, which renew the bars and
 * then tell the chart.
 */
#include "qo/chart/KChartPaneWnd.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>
#include <vector>

#include "QOVProxy/QOVProxy.h"
#include "feed/Fields.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/AppHost.h"
#include "qo/base/FontRef.h"
#include "qo/base/QovCommands.h"
#include "qo/chart/ChartDetail.h"
#include "qo/chart/DuelChartWnd.h"
#include "qo/chart/InspectBar.h"
#include "qo/chart/KChartCommand.h"
#include "qo/chart/KChartPaneIds.h"
#include "qo/chart/KChartStyleStore.h"
#include "qo/chart/ModifyTool.h"
#include "qo/pane/FieldCodeMap.h"
#include "qo/chart/KChartModeData.h"
#include "qo/chart/TABaseWnd.h"
#include "qo/chart/OXChartWnd.h"
#include "qo/chart/TAChartWnd.h"
#include "qo/chart/TLBChartWnd.h"
#include "qo/chart/TextTool.h"
#include "qo/chart/ToolMgr.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/qoDoc.h"
#include "qo/document/qoView.h"
#include "qo/base/MainFrameHost.h"
#include "qo/base/MemDCBuffer.h"
#include "qo/marketdata/DataNotice.h"
#include "qo/marketdata/StockList.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/mode/ModeData.h"
#include "qo/pane/PageItem.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/pane/PaneFrame.h"
#include "qo/pane/PaneRecord.h"
#include "qo/pane/PaneToolData.h"
#include "qo/quote/TileBitBlt.h"
#include "qo/services/SysParam.h"
#include "qo/ta/ChartFrequency.h"
#include "qoStock/StockKey.h"
#include "qoStock/StockkeyPoolMgr.h"
#include "qoUI/ResourceBitmap.h"
#include "qoSymbol/ListID.h"
#include "qoUtil/ExchAuthUtil.h"
#include "qoUtil/FrequencyUtility.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Controls.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/TextCase.h"
#include "win/TextUtil.h"

IMPLEMENT_DYNCREATE(CKChartPaneWnd, CPaneWnd)

namespace {

// The field type under which the engine reports a history change of a frequency (the notice of
// type 10), as the symbol key library maps it: our engine keys its history by the frequency code.
int beta_From(int nFreq) { return nFreq; }

constexpr UINT kButtonBitmap = 57;
constexpr COLORREF kButtonMask = RGB(192, 192, 192);
// The button tables share one index: button 0 has command 8558, image 10, tip 43655 and the first
// caption. LayoutControls places the buttons from left to right in this order, so a reordering has
// to be made in all the tables alike.
constexpr UINT kButtonIds[CKChartPaneWnd::kButtonCount] = {8558, 8552, 8553, 8554, 8555};
constexpr int kButtonImages[CKChartPaneWnd::kButtonCount] = {10, 1, 2, 3, 7};
constexpr UINT kButtonTips[CKChartPaneWnd::kButtonCount] = {43655, 43650, 43651, 43652, 43680};
// What a button shows when the strip has no image of its own for it.
constexpr const char* kButtonCaptions[CKChartPaneWnd::kButtonCount] = {"▼", "－", "＋", "□", "…"};
using chart::detail::kInspectorTool;
using chart::detail::kSlotBackground;
// The main frame's key action that opens a symbol link.
constexpr int kKeyOpenSymbolLink = 51;
using kchart::ids::kNextSymbol;
using kchart::ids::kPrevSymbol;
constexpr UINT kCmdArrowTool = 6231;
// OnSetList turns down a list of this type, so the pane keeps the list it has.
constexpr int kListTypeNoBind = 3;
constexpr int kSplitterMin = 20;
// Milliseconds that handling a notice may take before it is logged, and then only with performance
// logging switched on.
constexpr double kSlowMs = 5.0;
constexpr char kLogModule[] = "Pane10";

using chart::detail::MainFrameOf;

// Null while there is no stock manager, so the result is tested before use.
IStockMgrService* Service() { return g_pStockMgr ? g_pStockMgr->GetService() : nullptr; }

// The button strip holds that image.
bool HasStripImage(int nImage) {
  // Image n covers the pixels from n * kStripSize up to (n + 1) * kStripSize, so image 10 needs a
  // strip at least 11 cells wide. A bitmap that cannot be loaded counts as having no image, and
  // the button gets its caption.
  CBitmap strip;
  BITMAP bm{};
  return QOLoadResourceBitmap(kButtonBitmap, strip) && strip.GetBitmap(&bm) &&
         (nImage + 1) * CKChartPaneWnd::kStripSize <= bm.bmWidth;
}

// Switching among types 0, 1, 2 and 5 keeps the existing chart window; CreateChartWnd makes a new
// one only when either side is another type.
bool IsAnalysisType(int t) { return (t >= 0 && t <= 2) || t == 5; }

bool LogPerformance() {
  CAppHost* app = GetAppHost();
  return app && app->IsLogPerformance();
}

// The steady clock does not follow changes of the system time, so an interval cannot come out
// negative or jump.
double ElapsedMsExact(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since)
      .count();
}

}  // namespace

namespace chart::detail {

// Null when the owner frame is not a CMainFrameHost, so a pane can live outside a main frame as
// long as callers have a fallback, as SchemeStyle has with style 0.
CMainFrameHost* MainFrameOf(CWnd* pWnd) {
  return DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(pWnd));
}

}  // namespace chart::detail

// The key pool and the code map exist from construction on, which is why they are used without a
// null test.
CKChartPaneWnd::CKChartPaneWnd()
    : m_pCommand(std::make_shared<CNullChartCommand>()),
      m_pCodeMap(std::make_unique<CFieldCodeMap>()),
      m_pKeyPool(std::make_unique<CStockkeyPoolMgr>()) {}

// Defaulted here, after the headers of the owned types are included, because a unique_ptr can only
// delete a complete type.
CKChartPaneWnd::~CKChartPaneWnd() = default;

// ---- Settings, key and frequency ----

CKChartModeData* CKChartPaneWnd::GetModeData() const {
  // Null when the pane has no settings for this mode or they are of another class. The result is
  // the live object, so a setter called through it changes the pane's settings at once.
  return dynamic_cast<CKChartModeData*>(CPaneWnd::GetModeData(CKChartModeData::kModeId));
}

// Looks the key up on each call instead of keeping a pointer, so it follows the symbol in the
// settings. Fetch it again after LoadSymbol, which takes the former key out of the pool.
CStockKey* CKChartPaneWnd::GetStockKey() {
  // Only LoadSymbol subscribes: a key is pooled from the symbol load until the pane is hidden.
  CKChartModeData* data = GetModeData();
  std::string symbol;
  if (!data || !data->GetSymbolID(symbol) || symbol.empty()) return nullptr;
  return m_pKeyPool->GetPoolStockKey(symbol);
}

CToolMgr* CKChartPaneWnd::GetChartToolMgr() const { return CPaneWnd::GetToolMgr(); }

int CKChartPaneWnd::GetEffectiveFreq(CStockKey* pKey, CKChartModeData* pData) const {
  return GetChartFrequency(pData, pKey);
}

// Only a key of symbol type 1 is mapped, and only with the ShowTSEKData option on; otherwise nFreq
// comes back unchanged. OnMVDataNotify maps both the frequency it requests and the one it compares
// with a history notice, and the two must agree or the notice would be taken for another
// frequency.
int CKChartPaneWnd::MapTSEKFreq(const CStockKey* pKey, int nFreq) {
  CSysParam* param = GetSysParam();
  if (!pKey || !param || !param->GetShowTSEKData() || pKey->GetSymbolType() != 1) return nFreq;
  return GetTSEKHistFrequency(nFreq);
}

// Needs both an end-of-day exchange and a tick or minute frequency. The test uses the effective
// frequency, which can depend on the key as well as on the settings.
bool CKChartPaneWnd::IsEODIntradayFreq() {
  CStockKey* key = GetStockKey();
  CKChartModeData* data = GetModeData();
  if (!key || !data) return false;
  if (!CExchAuthUtil::IsEOD(key->GetExchID(), key->GetField(FIELD_EXCH_MARKET))) return false;
  const int freq = GetEffectiveFreq(key, data);
  return CFrequencyUtility::IsTick(freq) || CFrequencyUtility::IsMin(freq);
}

// ---- Scroll bars ----

void CKChartPaneWnd::SetScrollInfo(const SCROLLINFO* pInfo, BOOL bRedraw) {
  // Without a scroll bar window the setters do nothing and the two info getters answer FALSE;
  // GetScrollRange then leaves the caller's values as they were.
  if (pInfo && m_wndHScroll.GetSafeHwnd()) m_wndHScroll.SetScrollInfo(pInfo, bRedraw);
}

BOOL CKChartPaneWnd::GetScrollInfo(SCROLLINFO* pInfo) const {
  if (!pInfo || !m_wndHScroll.GetSafeHwnd()) return FALSE;
  // The size field is filled in here, so the caller need not set it.
  pInfo->cbSize = sizeof(SCROLLINFO);
  return m_wndHScroll.GetScrollInfo(pInfo, SIF_ALL);
}

void CKChartPaneWnd::SetScrollPos(int nPos) {
  if (m_wndHScroll.GetSafeHwnd()) m_wndHScroll.SetScrollPos(nPos, TRUE);
}

void CKChartPaneWnd::GetScrollRange(int* pMin, int* pMax) const {
  if (m_wndHScroll.GetSafeHwnd()) m_wndHScroll.GetScrollRange(pMin, pMax);
}

void CKChartPaneWnd::SetVScrollInfo(const SCROLLINFO* pInfo) {
  if (pInfo && m_wndVScroll.GetSafeHwnd()) m_wndVScroll.SetScrollInfo(pInfo, TRUE);
}

void CKChartPaneWnd::SetVScrollPos(int nPos) {
  if (m_wndVScroll.GetSafeHwnd()) m_wndVScroll.SetScrollPos(nPos, TRUE);
}

BOOL CKChartPaneWnd::GetVScrollInfo(SCROLLINFO* pInfo) const {
  if (!pInfo || !m_wndVScroll.GetSafeHwnd()) return FALSE;
  pInfo->cbSize = sizeof(SCROLLINFO);
  return m_wndVScroll.GetScrollInfo(pInfo, SIF_ALL);
}

void CKChartPaneWnd::ScrollBy(int nBars) {
  if (m_pChartWnd) m_pChartWnd->ScrollBars(nBars);
}

void CKChartPaneWnd::ToggleAreaMaximize() {
  if (m_pChartWnd) m_pChartWnd->ToggleMaximizeArea();
}

void CKChartPaneWnd::CycleSelectedArea(bool bForward) {
  if (m_pChartWnd) m_pChartWnd->SelectNextArea(bForward);
}

int CKChartPaneWnd::SchemeStyle() {
  // Without a main frame or a colour table the style is 0, so OnCreate can still make the scroll
  // bars.
  CMainFrameHost* frame = MainFrameOf(this);
  CColorScheme* colors = frame ? frame->GetColorTable() : nullptr;
  return colors ? colors->GetStyle() : 0;
}

void CKChartPaneWnd::ApplyScrollbarColors() {
  const int style = SchemeStyle();
  m_wndHScroll.ColorSetChange(style);
  m_wndVScroll.ColorSetChange(style);
}

// ---- Creation ----

BOOL CKChartPaneWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // Keeps the background fill of OnDraw off the chart, the inspect column, the bars and the
  // buttons, which would otherwise be painted over and flicker.
  cs.style |= WS_CLIPCHILDREN;
  return CPaneWnd::PreCreateWindow(cs);
}

int CKChartPaneWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CPaneWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // The children start with an empty rectangle and get their places from the layout functions once
  // the chart type is known. Any -1 returned from here on makes Windows destroy the pane.
  const CRect empty;
  if (!m_wndInspect.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, empty, this, kInspectWndId))
    return -1;
  const int style = SchemeStyle();
  // Both scroll bars carry the same child ID and differ only in the 0 or 1 passed after it, so
  // they are to be told apart by member and not by ID.
  if (!m_wndHScroll.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, empty, this, kScrollBarId, 0,
                           style))
    return -1;
  if (!m_wndVScroll.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, empty, this, kScrollBarId, 1,
                           style))
    return -1;
  for (int i = 0; i < kButtonCount; ++i) {
    if (!m_btn[i].Create("", WS_CHILD | WS_VISIBLE | BS_CENTER, empty, this, kButtonIds[i]))
      return -1;
    // Without its image in the resource library's strip the button shows a caption.
    if (HasStripImage(kButtonImages[i]))
      m_btn[i].SetBitmap(kButtonBitmap, kStripSize, kStripSize, kButtonImages[i], kButtonMask);
    else
      m_btn[i].SetWindowText(kButtonCaptions[i]);
  }
  // The tips are attached to the button windows, so the buttons have to exist by now.
  m_pToolTip = std::make_unique<CToolTipCtrl>();
  if (!m_pToolTip->Create(this)) return -1;
  for (int i = 0; i < kButtonCount; ++i) m_pToolTip->AddTool(&m_btn[i], kButtonTips[i]);
  CSysParam* param = GetSysParam();
  // Keyboard type 0 serves when there are no system parameters. The map is built again when the
  // parameters are saved, see OnSettingNotify.
  m_pCodeMap->Fill(3, param ? param->GetKeyBoardType() : 0);
  return 0;
}

void CKChartPaneWnd::OnDestroy() {
  KillTimer(kRotateTimer);
  CPaneWnd::OnDestroy();
  if (m_pChartWnd) {
    // Windows sends WM_DESTROY to a parent before its children, so the chart still has its window
    // here. The member is cleared first because the chart deletes itself when destroyed, and
    // anything called meanwhile must find no chart.
    CTABaseWnd* chart = m_pChartWnd;
    m_pChartWnd = nullptr;
    chart->DestroyWindow();
  }
}

// ---- Chart window by chart type ----

CRuntimeClass* CKChartPaneWnd::GetChartWndClass(int nType) {
  // Built once. Type 5 has no window of its own.
  static const std::map<int, CRuntimeClass*> table = {
      {0, RUNTIME_CLASS(CTAChartWnd)},   {1, RUNTIME_CLASS(CTAChartWnd)},
      {2, RUNTIME_CLASS(CTAChartWnd)},   {3, RUNTIME_CLASS(COXChartWnd)},
      {4, RUNTIME_CLASS(CDuelChartWnd)}, {6, RUNTIME_CLASS(CTLBChartWnd)}};
  // A type missing from the table, such as 5 or 7, gives null, which CreateChartWnd logs unless it
  // has already replaced the type.
  auto it = table.find(nType);
  return it == table.end() ? nullptr : it->second;
}

// Gives the pane a chart window for nType, judged against the type in the live settings, so it has
// to run before new settings are copied over them. Going from 0 to 2 keeps the window; going from
// 0 to 3 makes a COXChartWnd and destroys the old one. After a false result the pane has no chart
// at all.
bool CKChartPaneWnd::CreateChartWnd(int nType) {
  CKChartModeData* data = GetModeData();
  if (!data) {
    if (m_pChartWnd) m_pChartWnd->DestroyWindow();
    m_pChartWnd = nullptr;
    return false;
  }
  const int current = data->GetChartType(data->GetFreq());
  if (IsAnalysisType(nType) && IsAnalysisType(current) && m_pChartWnd) return true;
  // Type 5 has no class in the table. Coming from 3, 4 or 6, or loading settings that already hold
  // 5, it gets the window of type 1.
  if (nType == 5 && current >= 3 && current <= 6) nType = 1;
  CTABaseWnd* chart = nullptr;
  if (CRuntimeClass* cls = GetChartWndClass(nType)) {
    chart = dynamic_cast<CTABaseWnd*>(cls->CreateObject());
    if (chart && !chart->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(),
                                this, kFirstChartId + static_cast<UINT>(nType))) {
      // A chart window that fails to create has freed itself (it deletes itself when destroyed).
      chart = nullptr;
    }
  } else {
    QoLog().Write(QOLOG_TRACE, "KChartPaneWnd: no chart window for chart type %d", nType);
  }
  // The member moves to the new chart before the old one is destroyed, so calls that arrive during
  // the destruction do not reach a dying window.
  CTABaseWnd* old = m_pChartWnd;
  m_pChartWnd = chart;
  if (old) old->DestroyWindow();
  return chart != nullptr;
}

// ---- Loading ----

void CKChartPaneWnd::NewQuoteBars() {
  // A new array is value-initialised and the old one freed, so no bars of the former symbol carry
  // over.
  m_pQuoteBars = std::make_unique<QOHistData[]>(kchart::kQuoteBarCount);
}

void CKChartPaneWnd::RequestHistory(CStockKey* pKey, int nFreq, int nFrom) {
  // Cleared before the key is tested, so a null key leaves an empty history and not the bars of
  // the former symbol.
  m_hist.Clear();
  if (!pKey) return;
  m_hist.nCount =
      pKey->GetNewHistData(nFreq, nFrom, 0, kchart::kQuoteBarCount, 0, m_hist.bars, 1, 1);
  m_hist.nAckDate = pKey->GetHistAckDate(nFreq);
  m_hist.nHistCount = pKey->GetHistDataCount(nFreq);
}

void CKChartPaneWnd::RefreshStockList() {
  CKChartModeData* data = GetModeData();
  IStockMgrService* service = Service();
  CListID* id = data ? data->GetListID(TRUE) : nullptr;
  CStockList* list = nullptr;
  // The present list is replaced only after the new one was created. If the service, the list ID
  // or the creation fails, the pane goes on with the list it has. m_pStockList takes ownership of
  // the raw pointer.
  if (!service || !id || !service->CreateStockList(id, &list, 1) || !list) return;
  m_pStockList.reset(list);
}

// Loads the pane, and loads it again when SetShown finds a reload pending. The order matters: the
// list can supply a missing symbol, the symbol gives the key, the chart window decides on the
// vertical scroll bar, and only then can the rectangles be worked out. The key pool is initialised
// only while IsUpdatePending is false, so a reload does not reset it.
void CKChartPaneWnd::SetNeedUpdate() {
  if (!IsUpdatePending()) m_pKeyPool->Init("");
  // A page area saved without K-line settings charts with the default ones.
  if (!GetModeData())
    if (CPaneRecord* record = GetPaneRecord())
      if (CModeData* fresh = record->CreateModeData(CKChartModeData::kModeId))
        fresh->ApplyDefaults();
  ApplyScrollbarColors();
  RefreshStockList();
  CKChartModeData* data = GetModeData();
  std::string symbol;
  if (data) {
    data->GetSymbolID(symbol);
    symbol = win::Trim(symbol);
    // Blanks alone count as no symbol. The pane then starts on the first symbol of its list, which
    // is why the list is refreshed before this point.
    if (symbol.empty() && m_pStockList && m_pStockList->GetCount() > 0) {
      symbol = m_pStockList->GetSymbolID(0).substr(0, 259);
      if (data->SetSymbolID(symbol, TRUE, FALSE)) data->EnsureCompareSymbol();
    }
  }
  LoadSymbol();
  if (CPaneRecord* record = GetPaneRecord()) {
    record->SetToolDataText(MigrateToolData(record->GetToolDataText()));
    record->SetToolDataCommand(symbol.c_str());
  }
  // Without settings or a chart window the load stops before the base SetNeedUpdate, as there is
  // nothing to lay out.
  if (!data || !CreateChartWnd(data->GetChartType(data->GetFreq()))) return;
  CRect rc;
  GetClientRect(&rc);
  // Each step works on what the one before left in rc: the column takes its width off the left,
  // display mode two moves the strip out of view, and the chart gets what remains beside the strip
  // and the vertical bar.
  LayoutInspectWnd(rc);
  ExtendForDispModeTwo(rc, data->GetChartType(data->GetFreq()) == 3);
  const CRect chart = CalcChartRect(rc);
  LayoutControls(rc);
  if (CFontRef* font = data->GetSmallerFont(0))
    for (CQOIconButton& button : m_btn)
      if (!button.HasImage() && font->GetFont()) button.SetFont(font->GetFont(), FALSE);
  data->BindSymbolList();
  CStockKey* key = GetStockKey();
  // The chart loads on its first size: it must see the pane loaded with its bars by then.
  RequestHistory(key, data->GetFreq(), -1);
  AddKChartQuoteData(key, -1);
  CPaneWnd::SetNeedUpdate();
  m_pChartWnd->InitChart();
  MoveChart(chart);
  m_bRotate = data->GetSymbolRotate();
  if (m_bRotate) SetRotateTimer();
  m_nChartType = data->GetChartType(data->GetFreq());
}

void CKChartPaneWnd::LoadSymbol() {
  CKChartModeData* data = GetModeData();
  if (!data) return;
  std::string symbol;
  data->GetSymbolID(symbol);
  // The settings already hold the new symbol when this runs, so the pooled one is remembered in
  // its own member; without it the old key could not be dropped. It is empty on the first load and
  // after the pane was hidden, when there is nothing to drop.
  if (!m_strPooledSymbol.empty()) m_pKeyPool->DelPoolStockKey(m_strPooledSymbol);
  m_strPooledSymbol = symbol;
  if (!symbol.empty()) m_pKeyPool->AddPoolStockKey(symbol, 0, 1, 1);
  CStockKey* key = GetStockKey();
  if (!key) return;
  key->UpdateMinTickData(GetEffectiveFreq(key, data));
  if (CToolMgr* mgr = GetChartToolMgr()) {
    // A drag begun over the former symbol is ended and the tool activated afresh before the bars
    // are replaced. This concerns only a tool active on this very chart.
    if (m_pChartWnd && mgr->IsToolActive() && mgr->GetActivePane() == m_pChartWnd) {
      m_pChartWnd->CancelToolDrag();
      m_pChartWnd->ActivateTool();
    }
  }
  NewQuoteBars();
  RequestHistory(key, data->GetFreq(), -1);
  AddKChartQuoteData(key, -1);
  if (m_pChartWnd) m_pChartWnd->OnStockKeyUpdated(key);
}

// Answers true only when the settings took the symbol and it was loaded. Without bForce a locked
// symbol is refused, and so is the present one, compared without regard to case. The present one
// is still tried again while it has no key.
bool CKChartPaneWnd::SetSymbolText(const std::string& text, bool bForce) {
  if (text.empty()) return false;
  CKChartModeData* data = GetModeData();
  if (!data || (data->IsSymbolLocked() && !bForce)) return false;
  std::string current;
  data->GetSymbolID(current);
  if (GetStockKey() && !bForce && win::EqualNoCase(text, current)) return false;
  const bool changed = data->SetSymbolID(text, TRUE, FALSE) != FALSE;
  if (changed) data->EnsureCompareSymbol();
  CPaneRecord* record = GetPaneRecord();
  if (!record) return false;
  record->SetToolDataCommand(text.c_str());
  if (!changed) return false;
  LoadSymbol();
  if (CPaneFrame* frame = GetPaneFrame())
    if (CqoDoc* doc = frame->GetDocument()) doc->SetPageModified(1, TRUE, FALSE);
  if (m_pChartWnd) m_pChartWnd->OnSymbolChanged();
  CStockKey* key = GetStockKey();
  RequestHistory(key, data->GetFreq(), -1);
  AddKChartQuoteData(key, -1);
  return true;
}

bool CKChartPaneWnd::StepSymbol(UINT nCommand) {
  CKChartModeData* data = GetModeData();
  if (!data || data->IsSymbolLocked() || !m_pStockList) return false;
  std::string current;
  data->GetSymbolID(current);
  std::string next;
  const int n = m_pStockList->GetCount();
  if (n > 0 && (nCommand == kPrevSymbol || nCommand == kNextSymbol)) {
    int index = -1;
    m_pStockList->FindSymbolIndex(current, &index);
    int row = 0;
    // Both directions wrap around. With 5 symbols, previous from row 0 gives (0 + 5 - 1) % 5 = 4
    // and next from row 4 gives (4 + 1) % 5 = 0; adding n keeps the left side from going negative.
    // A symbol that is not in the list steps to row 0.
    if (index >= 0) row = nCommand == kPrevSymbol ? (index + n - 1) % n : (index + 1) % n;
    next = m_pStockList->GetSymbolID(row);
  }
  next = win::Trim(next);
  // A blank row falls back to the first symbol of the list. A list holding only the present symbol
  // leads back to it, and then there is no step.
  if (next.empty() && n > 0) next = win::Trim(m_pStockList->GetSymbolID(0));
  if (next.empty() || next == current) return false;
  // A symbol with a page of its own opens that page; the page view then owns the change.
  char link[300];
  // The link text is the list type and the list name with a comma between them; snprintf cuts a
  // long name so that the text fits the buffer with its terminator.
  std::snprintf(link, sizeof link, "%d,%s", m_pStockList->GetListID().GetType(),
                m_pStockList->GetListName().c_str());
  if (CPageViewWnd* view = GetPageViewWnd())
    if (view->OpenLinkedPage(next, link)) return false;
  if (!data->SetSymbolID(next, TRUE, TRUE)) return false;
  data->EnsureCompareSymbol();
  LoadSymbol();
  ReloadStyleStore();
  CPaneRecord* record = GetPaneRecord();
  if (!record) return false;
  record->SetToolDataCommand(next.c_str());
  if (m_pChartWnd) m_pChartWnd->OnSymbolChanged();
  if (CPaneFrame* frame = GetPaneFrame()) frame->UpdateTitle(1);
  // The step is broadcast and the page marked only after this pane has taken and loaded the
  // symbol; the returns above leave both undone.
  BroadcastSymbol(next, FALSE, TRUE, std::string(), -1);
  MarkPageModified(1);
  return true;
}

void* CKChartPaneWnd::GetPageSplitRecord() const {
  // The address returned is that of the page view and serves as a non-null mark; it is not a
  // record to read from.
  CPageViewWnd* view = GetPageViewWnd();
  // The split state is a count here: non-zero while the page's splitters are being dragged.
  return view && view->GetSplitInfo() ? const_cast<CPageViewWnd*>(view) : nullptr;
}

void CKChartPaneWnd::PostSymbolLink(CStockKey* pKey, CStockList* pList) {
  CMainFrameHost* frame = MainFrameOf(this);
  if (!frame || !pKey) return;
  std::string listName;
  int listType = 0;
  if (pList) {
    listName = pList->GetListName();
    listType = pList->GetListID().GetType();
  }
  // Without a list the link carries an empty list name and list type 0.
  frame->PostKeyCommand(kKeyOpenSymbolLink, FormatSymbolLink(pKey, listName, listType, 1));
}

// ---- Drawn tools of older pages ----

std::string CKChartPaneWnd::MigrateToolData(const std::string& text) const {
  // Text from a page of any other loaded version, or without an active page, comes back unchanged.
  CPageViewWnd* view = GetPageViewWnd();
  CPageItem* page = view ? view->GetActivePage() : nullptr;
  if (!page || page->GetLoadedVersion() != kOldToolPageVersion) return text;
  return RenumberOldToolIds(text);
}

int CKChartPaneWnd::MapOldToolId(int nToolId) {
  // Pages of that version numbered the tools before tool 12 was moved to follow tool 1.
  static constexpr int kNewIds[] = {0, 1, 12, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  // Old 2 becomes 12 and old 3 to 12 each move down by one: 3 gives 2 and 12 gives 11. An ID
  // outside 0 to 12 becomes 0.
  return nToolId >= 0 && nToolId < static_cast<int>(std::size(kNewIds)) ? kNewIds[nToolId] : 0;
}

std::string CKChartPaneWnd::RenumberOldToolIds(const std::string& text) {
  // The section names are gathered first, because the second loop rewrites the text and would
  // shift the positions found. From "[A]x[B]" the scan takes A and B.
  std::vector<std::string> sections;
  for (size_t open = text.find('['); open != std::string::npos; open = text.find('[', open + 1)) {
    const size_t close = text.find(']', open + 1);
    if (close == std::string::npos) break;
    sections.push_back(text.substr(open + 1, close - open - 1));
    // The search goes on behind the closing bracket, so a "[" inside a name does not start another
    // section. A "[" that is never closed ends the scan.
    open = close;
  }
  std::string out = text;
  for (const std::string& name : sections) {
    ToolDataList items;
    g_pToolDataStore->ParseSection(name, out, items);
    for (ToolItem& item : items) item.nKind = MapOldToolId(item.nKind);
    // Each section is parsed from the text already rewritten, so the changes to the earlier
    // sections are kept.
    out = g_pToolDataStore->ReplaceSection(name, out, g_pToolDataStore->BuildSectionText(items));
  }
  return out;
}

// ---- Settings ----

bool CKChartPaneWnd::ApplySettings(CKChartModeData* pCurrent, CKChartModeData* pNew) {
  if (!pCurrent || !pNew) return false;
  MarkPageModified(2);
  CKChartModeData kept;
  // A snapshot from before the first change: pCurrent is partly updated by the time the chart is
  // told, and the chart is given both the old and the new settings.
  kept.CopyFrom(*pCurrent);
  bool result = false;
  std::string curSymbol, newSymbol;
  pCurrent->GetSymbolID(curSymbol);
  pNew->GetSymbolID(newSymbol);
  CStockKey* key = GetStockKey();
  if (!key || curSymbol != newSymbol) {
    // Looked up: a symbol the symbol table does not know is not taken.
    if (pCurrent->SetSymbolID(newSymbol, FALSE, TRUE)) {
      pCurrent->EnsureCompareSymbol();
      // Set before LoadSymbol, which requests the history at the frequency in the settings. The
      // frequency test further down then finds both sides equal and does not request the bars a
      // second time.
      pCurrent->SetFreq(pNew->GetFreq());
      LoadSymbol();
      CPaneRecord* record = GetPaneRecord();
      if (!record) return false;
      record->SetToolDataCommand(newSymbol.c_str());
    }
    // The pane keeps no caption of its own: the frame sets its titles again from the settings.
    if (CPaneFrame* frame = GetPaneFrame()) frame->UpdateTitle(1);
    result = true;
    key = GetStockKey();
  }
  if (GetEffectiveFreq(key, pCurrent) != GetEffectiveFreq(key, pNew)) {
    pCurrent->SetFreq(pNew->GetFreq());
    RequestHistory(key, pNew->GetFreq(), -1);
    AddKChartQuoteData(key, -1);
  }
  CListID* curList = pCurrent->GetListID(FALSE);
  CListID* newList = pNew->GetListID(FALSE);
  if (curList && newList &&
      (curList->GetType() != newList->GetType() || curList->GetID() != newList->GetID())) {
    // The values go into the existing list ID, and the list object is refreshed before
    // NotifyListChange, so the notice goes out after the exchange.
    curList->SetData(newList->GetType(), newList->GetID(), 1);
    pCurrent->BindSymbolList();
    RefreshStockList();
    NotifyListChange();
    if (CPageViewWnd* view = GetPageViewWnd()) view->UpdateActivePaneFrame();
  }
  if (pCurrent->GetLineWidth() != pNew->GetLineWidth()) {
    pCurrent->SetLineWidth(pNew->GetLineWidth());
    result = true;
  }
  if (pCurrent->GetShowHighLowPrice() != pNew->GetShowHighLowPrice()) {
    pCurrent->SetShowHighLowPrice(pNew->GetShowHighLowPrice());
    result = true;
  }
  bool inspectChanged = false;
  if (pCurrent->GetFixedShowInspectWnd() != pNew->GetFixedShowInspectWnd()) {
    pCurrent->SetFixedShowInspectWnd(pNew->GetFixedShowInspectWnd());
    // The column takes its width from the chart, so this change leads to the full layout below
    // even when the chart type stays the same.
    inspectChanged = true;
    result = true;
  }
  if (pCurrent->GetSelectedArea() != pNew->GetSelectedArea()) {
    pCurrent->SetSelectedArea(pNew->GetSelectedArea());
    result = true;
  }
  if (pCurrent->GetShowSymbolID() != pNew->GetShowSymbolID()) {
    pCurrent->SetShowSymbolID(pNew->GetShowSymbolID());
    // Repaints the chart alone and leaves the result as it is, so this change does not ask for a
    // repaint of the whole pane.
    if (m_pChartWnd) m_pChartWnd->Invalidate();
  }
  if (pCurrent->GetSymbolRotate() != pNew->GetSymbolRotate() ||
      pCurrent->GetSymbolCycleTime() != pNew->GetSymbolCycleTime()) {
    pCurrent->SetSymbolRotate(pNew->GetSymbolRotate());
    pCurrent->SetSymbolCycleTime(pNew->GetSymbolCycleTime());
    // SetRotateTimer reads both this flag and the cycle time in the live settings, so both are set
    // before the call.
    m_bRotate = pCurrent->GetSymbolRotate();
    SetRotateTimer();
  }
  // The chart type is kept per frequency, so each side is read at its own frequency, and before
  // pCurrent is overwritten below.
  const int tOld = pCurrent->GetChartType(pCurrent->GetFreq());
  const int tNew = pNew->GetChartType(pNew->GetFreq());
  if (!inspectChanged && m_pChartWnd && tOld == tNew) {
    m_pChartWnd->ApplyModeData(&kept, pNew, result ? 1 : 0);
  } else {
    m_nChartType = tNew;
    // The point-and-figure chart sizes its areas its own way: heights kept for the other kind
    // would misplace them.
    if ((tOld == 3) != (tNew == 3) && m_pChartWnd) ResetAreaHeights(pNew);
    CTABaseWnd* before = m_pChartWnd;
    if (!CreateChartWnd(tNew)) return false;
    // Copied only after CreateChartWnd, which reads the former type from these settings to decide
    // whether the window can stay. The layout that follows reads the new column width from them.
    if (pCurrent != pNew) pCurrent->CopyFrom(*pNew);
    CRect rc;
    GetClientRect(&rc);
    LayoutInspectWnd(rc);
    ExtendForDispModeTwo(rc, tNew == 3 && tOld != 3);
    const CRect chart = CalcChartRect(rc);
    LayoutControls(rc);
    m_pChartWnd->InitChart();
    MoveChart(chart);
    if (CToolMgr* mgr = GetChartToolMgr()) {
      // A replaced chart window has to be made known to the tool manager, since the old one is
      // destroyed. A kept window that moved with the column only has its active tool restarted.
      if (m_pChartWnd != before) mgr->ActivateOnPane(m_pChartWnd, TRUE);
      if (inspectChanged && mgr->IsToolActive() && mgr->GetActivePane() == m_pChartWnd) {
        m_pChartWnd->CancelToolDrag();
        m_pChartWnd->ActivateTool();
      }
    }
    // A new chart kind or a moved inspect column is a visible change.
    result = true;
  }
  if (CPaneFrame* frame = GetPaneFrame()) frame->ActivateSymbolList();
  return result;
}

void CKChartPaneWnd::ResetAreaHeights(CKChartModeData* pData) {
  // Only the areas of the frequency in use are reset; the others keep their heights. ApplySettings
  // calls this on the new settings before they are copied, so the zeros reach the chart.
  const int freq = pData->GetFreq();
  if (CKChartMainSetting* main = pData->GetMainSetting(freq)) main->SetY(0);
  for (int i = 0; i < IKChartSettings::SUB_COUNT; ++i)
    if (CKChartSubSetting* sub = pData->GetSubSetting(freq, i)) sub->SetY(0);
}

void CKChartPaneWnd::ApplyModeData(CModeData* pSettings) {
  // ApplySettings may reset area heights in the object passed in, so callers hand over a copy and
  // not settings they mean to keep.
  auto* fresh = dynamic_cast<CKChartModeData*>(pSettings);
  CKChartModeData* current = GetModeData();
  if (!fresh || !current) return;
  if (ApplySettings(current, fresh)) Invalidate();
}

void CKChartPaneWnd::SetRotateTimer() {
  CKChartModeData* data = GetModeData();
  if (!data) return;
  // The cycle time is kept in seconds and the timer takes milliseconds: 30 gives 30000. Setting
  // the timer again under the same ID replaces the running one, so a new cycle time counts from
  // now.
  if (m_bRotate)
    SetTimer(kRotateTimer, static_cast<UINT>(data->GetSymbolCycleTime()) * 1000, nullptr);
  else
    KillTimer(kRotateTimer);
}

// ---- Layout ----

bool CKChartPaneWnd::IsInspectorShown() {
  CKChartModeData* data = GetModeData();
  if (!data) return false;
  const int type = data->GetChartType(data->GetFreq());
  // These types never have the column, whatever the settings say.
  if (type == 3 || type == 4 || type == 6) return false;
  // The pane's own setting wins over the docking option. Under that option a page of one pane
  // shows the column; on other pages only the active pane does, and only while the view has one
  // pane or is zoomed. With four panes and no zoom the answer is false.
  if (data->GetFixedShowInspectWnd()) return true;
  CSysParam* param = GetSysParam();
  if (!param || !param->GetSingleFrameDockingInspect()) return false;
  CPageViewWnd* view = GetPageViewWnd();
  CPageItem* page = view ? view->GetActivePage() : nullptr;
  if (!page) return false;
  if (page->GetPaneNo() == 1) return true;
  if (view->GetActivePaneFrame() != GetPaneFrame()) return false;
  return view->GetPaneCount() == 1 || page->GetZoom() != 0;
}

// Takes the column and the splitter off the left of rect and leaves the rest to the caller. With a
// column 150 wide and a splitter of 4, a rect starting at 0 has the splitter at 150 to 154 and
// starts at 154 afterwards.
void CKChartPaneWnd::LayoutInspectWnd(CRect& rect) {
  const bool shown = IsInspectorShown() && !IsEODRestricted();
  if (shown) {
    CKChartModeData* data = GetModeData();
    const int w = data ? data->GetInspWndWidth() : kDefaultInspectWidth;
    m_wndInspect.MoveWindow(rect.left, rect.top, w, rect.Height());
    m_wndInspect.ShowWindow(SW_SHOW);
    m_rcSplitter.SetRect(rect.left + w, rect.top, rect.left + w + kSplitterWidth, rect.bottom);
    rect.left += w + kSplitterWidth;
  } else {
    // The empty rectangle tells the mouse handlers that there is no splitter to grab.
    m_rcSplitter.SetRectEmpty();
    m_wndInspect.MoveWindow(0, 0, 0, 0);
    m_wndInspect.ShowWindow(SW_HIDE);
  }
  InvalidateRect(&m_rcSplitter);
  // The main frame's inspect window stands in for the column: it has no place beside a shown
  // column, nor without the crosshair or a symbol. The crosshair shows it with its rows.
  CPaneFrame* frame = GetPaneFrame();
  CInspectBar* bar = CInspectBar::FromFrame(MainFrameOf(this));
  // The inspect window belongs to the main frame and is shared, so only the active pane decides on
  // it; otherwise the layout of a background pane could hide it from the active one.
  if (!frame || !frame->IsActivePane() || !bar) return;
  CToolMgr* mgr = GetChartToolMgr();
  const bool wanted = mgr && mgr->GetCurrentToolId() == kInspectorTool && !shown && GetStockKey();
  if (!wanted && bar->IsBarVisible()) bar->ShowBar(FALSE);
}

bool CKChartPaneWnd::IsFrameDispModeTwo() { return ::IsFrameDispModeTwo(this) != FALSE; }

// Moves the strip out of view by making the rectangle larger than the pane. With a client height
// of 600 and a strip of 16, the bottom becomes 616, LayoutControls puts the strip at 600 to 616,
// and CalcChartRect takes the 16 off again, so the chart fills the pane. bRight does the same for
// the vertical bar.
void CKChartPaneWnd::ExtendForDispModeTwo(CRect& rect, bool bRight) {
  if (!IsFrameDispModeTwo()) return;
  rect.bottom += kStripSize;
  if (bRight) rect.right += kStripSize;
}

void CKChartPaneWnd::LayoutControls(const CRect& rect) {
  const int top = rect.bottom - kStripSize;
  // The 5 is the number of button cells and has to agree with kButtonCount. In a rect 500 wide
  // with a strip of 16, the bar ends at 420 and the buttons start at 420, 436, 452, 468 and 484.
  m_wndHScroll.MoveWindow(rect.left, top, rect.right - 5 * kStripSize - rect.left, kStripSize);
  // Depends on the chart window, so the layout has to follow CreateChartWnd. A chart without a
  // vertical bar gets it moved to zero size.
  if (m_pChartWnd && m_pChartWnd->HasVScrollBar())
    m_wndVScroll.MoveWindow(rect.right - kStripSize, rect.top, kStripSize,
                            rect.bottom - kStripSize - rect.top);
  else
    m_wndVScroll.MoveWindow(0, 0, 0, 0);
  for (int i = 0; i < kButtonCount; ++i)
    m_btn[i].MoveWindow(rect.right - (kButtonCount - i) * kStripSize, top, kStripSize, kStripSize);
}

CRect CKChartPaneWnd::CalcChartRect(const CRect& rect) {
  CRect rc = rect;
  // A restricted pane gives the chart the whole rectangle, the place of the strip included.
  if (IsEODRestricted()) return rc;
  rc.bottom -= kStripSize;
  if (m_pChartWnd && m_pChartWnd->HasVScrollBar()) rc.right -= kStripSize;
  return rc;
}

// In a pane narrower than the column and the bars the width would come out negative, so both sizes
// stop at 0.
void CKChartPaneWnd::MoveChart(const CRect& rc) {
  if (m_pChartWnd)
    m_pChartWnd->MoveWindow(rc.left, rc.top, std::max(0, rc.Width()), std::max(0, rc.Height()));
}

void CKChartPaneWnd::RecalcLayout(CRect rect) {
  // Laid out without a tool manager too (a pane outside a main frame): only the crosshair's step
  // needs one.
  if (!GetModeData() || !m_pChartWnd) return;
  CToolMgr* mgr = GetChartToolMgr();
  LayoutInspectWnd(rect);
  ExtendForDispModeTwo(rect, m_pChartWnd->HasVScrollBar());
  LayoutControls(rect);
  const bool inspector = mgr && mgr->GetCurrentToolId() == kInspectorTool;
  // The area of the crosshair is measured before and after the move. Going from empty to not empty
  // means that the chart has only now got a usable size, so the cursor is shown; a page with its
  // cross line on gets it after each layout.
  const int area = inspector ? m_pChartWnd->SelectToolArea() : -1;
  RECT before{};
  if (inspector) m_pChartWnd->GetAreaRect(area, &before);
  MoveChart(CalcChartRect(rect));
  if (inspector) {
    RECT after{};
    m_pChartWnd->GetAreaRect(area, &after);
    CPageViewWnd* view = GetPageViewWnd();
    CPageItem* page = view ? view->GetActivePage() : nullptr;
    if ((CRect(before).IsRectEmpty() && !CRect(after).IsRectEmpty()) ||
        (page && page->GetShowCrossLine()))
      m_pChartWnd->ShowInspectorCursor(true);
  }
}

void CKChartPaneWnd::OnSize(UINT nType, int cx, int cy) {
  CPaneWnd::OnSize(nType, cx, cy);
  // A minimized or empty pane keeps its last layout, and before the load there is no chart to
  // place.
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0 || !IsUpdatePending()) return;
  CRect rc;
  GetClientRect(&rc);
  RecalcLayout(rc);
}

// ---- Splitter ----

CRect CKChartPaneWnd::ClampSplitter(int x) const {
  CRect client;
  GetClientRect(&client);
  // The bar is centred on the mouse, then limited. With a client width of 900 and a bar 4 wide, x
  // = 400 gives 398 and is cut to 900 / 3 - 4 = 296, while x = 5 gives 3 and is raised to 20. The
  // upper limit comes last, so in a very narrow pane it wins over kSplitterMin.
  int left = x - kSplitterWidth / 2;
  left = std::max(left, client.left + kSplitterMin);
  left = std::min(left, client.left + client.Width() / 3 - kSplitterWidth);
  return CRect(left, m_rcSplitter.top, left + kSplitterWidth, m_rcSplitter.bottom);
}

void CKChartPaneWnd::DrawSplitter(const CRect& rc) {
  CClientDC dc(this);
  // Drawn twice at the same place the halftone bar leaves the pane as it was.
  CBrush halftone(RGB(128, 128, 128));
  CBrush* old = dc.SelectObject(&halftone);
  dc.PatBlt(rc.left, rc.top, rc.Width(), rc.Height(), PATINVERT);
  // The old brush goes back before the halftone brush is destroyed, since a GDI object cannot be
  // deleted while it is selected into a device context.
  dc.SelectObject(old);
}

void CKChartPaneWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  if (!m_rcSplitter.IsRectEmpty() && m_rcSplitter.PtInRect(point)) {
    SetCapture();
    ::SetCursor(::LoadCursor(nullptr, IDC_SIZEWE));
    m_bDragging = true;
    // The drag moves only this copy; m_rcSplitter and the column stay in place until the button is
    // released. The first drawing here makes the bar visible, and each later one erases or shows
    // it.
    m_rcDrag = m_rcSplitter;
    DrawSplitter(m_rcDrag);
  }
  CPaneWnd::OnLButtonDown(nFlags, point);
}

void CKChartPaneWnd::OnMouseMove(UINT nFlags, CPoint point) {
  const bool captured = m_bDragging && GetCapture() == this;
  if (captured || (!m_rcSplitter.IsRectEmpty() && m_rcSplitter.PtInRect(point)))
    ::SetCursor(::LoadCursor(nullptr, IDC_SIZEWE));
  if (captured) {
    // Erase, move, draw: the inverting bar disappears only when it is drawn again at exactly the
    // rectangle used last, so m_rcDrag must not change between the two drawings.
    DrawSplitter(m_rcDrag);
    m_rcDrag = ClampSplitter(point.x);
    DrawSplitter(m_rcDrag);
  }
  CPaneWnd::OnMouseMove(nFlags, point);
}

void CKChartPaneWnd::OnLButtonUp(UINT nFlags, CPoint point) {
  if (m_bDragging) {
    m_bDragging = false;
    if (GetCapture() == this) ReleaseCapture();
    // Erases the bar drawn last, before the windows move under it.
    DrawSplitter(m_rcDrag);
    CRect client;
    GetClientRect(&client);
    // A bar released with its left edge at 200 gives a column 200 wide. The width goes into the
    // settings, so the next LayoutInspectWnd puts the column and the splitter at the same place.
    const int width = m_rcDrag.left - client.left;
    m_wndInspect.MoveWindow(client.left, client.top, width, client.Height());
    if (CKChartModeData* data = GetModeData()) data->SetInspWndWidth(width);
    m_rcSplitter = m_rcDrag;
    CRect rc(m_rcSplitter.right, client.top, client.right, client.bottom);
    ExtendForDispModeTwo(rc, m_pChartWnd && m_pChartWnd->HasVScrollBar());
    LayoutControls(rc);
    MoveChart(CalcChartRect(rc));
    Invalidate();
  }
  CPaneWnd::OnLButtonUp(nFlags, point);
}

// ---- Drawing ----

void CKChartPaneWnd::OnDraw(CDC* pDC) {
  CMainFrameHost* frame = MainFrameOf(this);
  CColorScheme* colors = frame ? frame->GetColorTable() : nullptr;
  if (!colors) return;
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(&rc, colors->GetColor(kSlotBackground));
}

int CKChartPaneWnd::PrintDraw(CDC* pDC, int nScale) {
  DrawForPrint(pDC, nScale);
  return 1;
}

void CKChartPaneWnd::DrawForPrint(CDC* pDC, int nScale) {
  if (!pDC || !m_pChartWnd) return;
  // Stays FALSE unless the active view of the main frame is a CqoView, which knows whether it is
  // printing.
  BOOL print = FALSE;
  if (CMainFrameHost* frame = MainFrameOf(this))
    if (auto* view = DYNAMIC_DOWNCAST(CqoView, frame->GetActiveViewWnd()))
      print = view->GetPrintFlag();
  CRect client;
  GetClientRect(&client);
  // The panes compose their print image in one buffer of the program's; without it, directly.
  CDC* target = pDC;
  CDC* mem = CMemDCBuffer::GetShared().GetDC(client.Width(), client.Height(), print ? FALSE : TRUE);
  // The buffer has the size of the client area, so everything in it is drawn unscaled and
  // TileBitBlt carries it to the real target. Without the buffer the caller's scale stays in
  // force.
  if (mem) {
    pDC = mem;
    nScale = 1;
  }
  // The background goes first, since the children are painted over it.
  OnDraw(pDC);
  auto at = [&](CWnd& child) {
    CRect rc;
    child.GetWindowRect(&rc);
    ScreenToClient(&rc);
    // A child at (100, 20) in the pane gets its origin at (400, 80) with a scale of 4.
    return CPoint(rc.left * nScale, rc.top * nScale);
  };
  auto draw = [&](CWnd& child, auto&& paint) {
    if (!child.GetSafeHwnd() || !child.IsWindowVisible()) return;
    const CPoint origin = at(child);
    // Each child paints from its own top left corner, so the origin is moved there and put back
    // before the next child.
    const CPoint old = pDC->SetViewportOrg(origin.x, origin.y);
    paint();
    pDC->SetViewportOrg(old.x, old.y);
  };
  draw(m_wndInspect, [&] { m_wndInspect.PrintInto(pDC, nScale); });
  draw(*m_pChartWnd, [&] { m_pChartWnd->PrintChart(pDC, nScale); });
  draw(m_wndHScroll, [&] { m_wndHScroll.Printing(pDC); });
  draw(m_wndVScroll, [&] { m_wndVScroll.Printing(pDC); });
  for (int i = 0; i < kButtonCount; ++i)
    draw(m_btn[i],
         [&] { m_btn[i].Printing(pDC, kButtonBitmap, kStripSize, kStripSize, kButtonImages[i]); });
  if (mem) TileBitBlt(target, mem, client, print);
}

// ---- Operations of the pane base ----

void CKChartPaneWnd::OnActivate(int bActive) {
  CPaneWnd::OnActivate(bActive);
  if (!m_pChartWnd) return;
  if (!bActive) m_pChartWnd->ShowToolCursor(FALSE, FALSE);
  CToolMgr* mgr = GetChartToolMgr();
  // The chart is repainted on gaining and on losing activation while the crosshair is the current
  // tool.
  if (mgr && mgr->GetCurrentToolId() == kInspectorTool) m_pChartWnd->Invalidate();
}

int CKChartPaneWnd::GetSymbolText(std::string* pText) {
  CStockKey* key = GetStockKey();
  std::string id;
  if (key) key->GetID(id);
  if (pText) *pText = id;
  // Without a key the text is set to empty and the answer is 0, which makes GetTitle leave the
  // symbol out.
  return id.empty() ? 0 : 1;
}

int CKChartPaneWnd::WantsKeyMessage(const MSG* pMsg) {
  if (!pMsg || pMsg->message != WM_CHAR || !m_pChartWnd) return 0;
  return m_pChartWnd->IsPassThroughKey(pMsg) ? 1 : 0;
}

int CKChartPaneWnd::AcceptSymbol(const std::string& symbol) {
  CKChartModeData* data = GetModeData();
  if (!data) return 1;
  std::string current;
  data->GetSymbolID(current);
  // A locked pane accepts only the symbol it already shows; a pane without settings accepts any.
  return symbol == current || !data->IsSymbolLocked() ? 1 : 0;
}

CWnd* CKChartPaneWnd::GetToolHost() const { return m_pChartWnd; }

std::string CKChartPaneWnd::GetTitle(int bWithSymbol) {
  const std::string title = CPaneWnd::GetTitle(bWithSymbol);
  std::string symbol;
  if (!bWithSymbol || !GetSymbolText(&symbol)) return title;
  std::string name;
  IStockMgrService* service = Service();
  // The title shows the symbol itself when the service is absent, does not find a name or gives an
  // empty one.
  if (!service || !service->LookUpSymbolGetString(2, symbol, std::string(), name) || name.empty())
    name = symbol;
  return name + " " + title;
}

void CKChartPaneWnd::SetShown(int nShown) {
  CPaneWnd::SetShown(nShown);
  if (!nShown) {
    // A hidden pane holds no pooled keys. The remembered symbol is cleared with them, so the next
    // LoadSymbol does not try to drop a key the pool no longer has.
    m_pKeyPool->ClearPoolStockKey();
    m_strPooledSymbol.clear();
  } else if (m_bReloadPending) {
    // The flag was set by an exchange change that arrived while the pane was not visible. It is
    // cleared first, and a full load takes the place of the lighter one below.
    m_bReloadPending = false;
    SetNeedUpdate();
  } else {
    LoadSymbol();
    if (m_pChartWnd) m_pChartWnd->OnSymbolChanged();
    CKChartModeData* data = GetModeData();
    CStockKey* key = GetStockKey();
    // Without settings there is no key either, so the call then only clears the history and the 8
    // is not used.
    RequestHistory(key, data ? data->GetFreq() : 8, -1);
    AddKChartQuoteData(key, -1);
    SendMessage(QOM_RELAYOUT, 0, 0);
  }
  if (m_pStockList) m_pStockList->OnVisibilityChanged(nShown ? TRUE : FALSE);
}

bool CKChartPaneWnd::CancelToolOperation() {
  CToolMgr* mgr = GetChartToolMgr();
  // False means that there was nothing to cancel.
  if (!mgr) return false;
  // The selection tool has something to cancel only while an item is selected.
  if (mgr->GetCurrentToolId() == 0) {
    auto* modify = dynamic_cast<CModifyTool*>(mgr->GetCurrentTool().get());
    if (!modify || !modify->HasSelection()) return false;
  }
  if (!m_pChartWnd) return false;
  m_pChartWnd->SendMessage(WM_CANCELMODE);
  m_pChartWnd->CancelToolDrag();
  m_pChartWnd->Invalidate();
  // Going back to the arrow tool runs through the main frame's command, after the drag has ended
  // on the chart.
  if (CMainFrameHost* frame = MainFrameOf(this)) frame->SendMessage(WM_COMMAND, kCmdArrowTool, 0);
  ::ClipCursor(nullptr);
  return true;
}

void CKChartPaneWnd::OnKillFocus(CWnd* pNewWnd) {
  CPaneWnd::OnKillFocus(pNewWnd);
  // The comment dialog takes the focus while its new comment is being placed.
  CToolMgr* mgr = m_pChartWnd ? m_pChartWnd->GetToolMgr() : nullptr;
  auto* comment = mgr ? dynamic_cast<CCommentTool*>(mgr->GetCurrentTool().get()) : nullptr;
  if (comment && comment->IsDialogOpen()) return;
  // The button release may go to another window once the focus is lost, so an unfinished drag is
  // ended here.
  if (m_pChartWnd && m_pChartWnd->IsToolDragging()) {
    m_pChartWnd->SendMessage(WM_CANCELMODE);
    m_pChartWnd->CancelToolDrag();
    m_pChartWnd->Invalidate();
  }
}

void CKChartPaneWnd::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kRotateTimer) {
    // The step may open the next symbol's own page, which replaces this pane.
    const HWND self = GetSafeHwnd();
    SendMessage(WM_COMMAND, kNextSymbol, 0);
    // With the window gone the pane object may be gone too, so no member may be touched after this
    // test fails, and the base is not called.
    if (!::IsWindow(self)) return;
  }
  CPaneWnd::OnTimer(nIDEvent);
}

void CKChartPaneWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  if (m_pChartWnd)
    m_pChartWnd->OnHScroll(static_cast<int>(nSBCode), static_cast<int>(nPos),
                           reinterpret_cast<CWnd*>(pScrollBar));
}

void CKChartPaneWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  if (m_pChartWnd)
    m_pChartWnd->OnVScroll(static_cast<int>(nSBCode), static_cast<int>(nPos),
                           reinterpret_cast<CWnd*>(pScrollBar));
}

// ---- Notices ----

LRESULT CKChartPaneWnd::OnMVDataNotify(int nType, const char* pRecord) {
  if (!IsUpdatePending()) return 0;
  CKChartModeData* data = GetModeData();
  if (nType == MVS_ExchChange || nType == MVS_ExchSymbolChage) {
    // A hidden pane only notes the change; SetShown does the reload when the pane comes back.
    if (!IsWindowVisible()) {
      m_bReloadPending = true;
    } else {
      LoadSymbol();
      if (CStockKey* key = GetStockKey()) {
        if (key->OnMVSDataNotify(nType, pRecord)) key->ClearMinTickCache();
        RequestHistory(key, MapTSEKFreq(key, GetEffectiveFreq(key, data)), -1);
      }
    }
  }
  if (nType == MVS_GroupChange && data)
    if (CPaneFrame* frame = GetPaneFrame())
      if (frame->OnDataNotify(pRecord)) data->BindSymbolList();
  // Fetched after the block above, since LoadSymbol there may have replaced the key.
  CStockKey* key = GetStockKey();
  if (!key) return 0;
  QoLog().Write(QOLOG_TRACE, "%s: Before Sunrise lPrice: %d\n", kLogModule,
                key->GetField(FIELD_LAST_PRICE));
  // Kept before the key takes the notice in, because that may change its fields; the time and
  // total volume remembered are those from before the notice.
  RememberQuote(key);
  int answer = key->OnMVSDataNotify(nType, pRecord);
  if (nType == MVS_Sunrise)
    QoLog().Write(QOLOG_TRACE, "%s: Surise %s%d\n", kLogModule, pRecord ? pRecord : "", answer);
  const int freq = GetEffectiveFreq(key, data);
  // Any frequency that is not in minutes watches the trade ticks.
  const int unit = CFrequencyUtility::IsMin(freq) ? TICK_MINUTES : TICK_TRADES;
  const CDataNotice notice(nType, pRecord);
  bool refresh = false;
  std::string id, readId;
  key->GetID(id);
  key->GetReadID(readId);
  const std::string symbol = notice.Symbol();
  // A notice may name the symbol by either of the key's two IDs.
  const bool matching = pRecord && (id == symbol || readId == symbol);
  // The key library answers quote and tick notices only: a history notice concerns the key when
  // it names it.
  if (nType == MVS_HistDataChange && matching) answer = 1;
  if (answer) {
    if (nType == MVS_Sunrise && matching) {
      key->ClearMinTickCache();
      key->UpdateQuote();
      RequestHistory(key, MapTSEKFreq(key, freq), -1);
    } else if ((nType == MVS_SymbolChange || nType == MVS_SymbolTick) && matching) {
      // A notice without fields counts as touching everything. Otherwise a minute chart is
      // refreshed only by a notice carrying minute ticks, and one with trades alone leaves the
      // bars as they are.
      refresh = notice.FieldCount() == 0 || notice.Carries(unit);
    } else if (nType == MVS_SymbolTickListChange && matching) {
      if (notice.Carries(unit)) {
        key->ClearMinTickCache();
        refresh = true;
      }
    } else if (nType == MVS_HistDataChange && pRecord) {
      const int f = MapTSEKFreq(key, freq);
      // A history change of another frequency ends here, before the chart hears of it and before
      // anything is requested.
      if (beta_From(f) != notice.Kind()) return answer;
      refresh = true;
      RequestHistory(key, f, -1);
    } else if ((nType == MVS_GropTypeChange || nType == MVS_GroupChange) && m_pStockList &&
               !m_pStockList->Reload()) {
      RefreshStockList();
    }
    if (m_pChartWnd) m_pChartWnd->OnStockKeyUpdated(key);
  }
  const auto start = std::chrono::steady_clock::now();
  if (m_pChartWnd) m_pChartWnd->OnDataNotify(nType, pRecord, answer);
  if (LogPerformance() && ElapsedMsExact(start) > kSlowMs)
    QoLog().Write(QOLOG_INFO,
                  "KChartPaneWnd Child OnMVSDataNotify over elapse([%d]millisecs, message=[%d])!",
                  static_cast<int>(ElapsedMsExact(start)), nType);
  if (refresh) {
    // The bars are brought up to date after the chart has handled the notice, and the repaint that
    // follows leaves the background unerased.
    AddKChartQuoteData(key, -1);
    if (LogPerformance() && ElapsedMsExact(start) > kSlowMs)
      QoLog().Write(QOLOG_INFO,
                    "KChartPaneWnd AddKChartQuoteData(Freq:%d) over elapse([%d]millisecs, "
                    "message=[%d])!",
                    freq, static_cast<int>(ElapsedMsExact(start)), nType);
    if (m_pChartWnd) m_pChartWnd->Invalidate(FALSE);
  }
  return answer;
}

void CKChartPaneWnd::RememberQuote(CStockKey* pKey) {
  if (!pKey) return;
  m_nRememberedQuote[0] = pKey->GetField(FIELD_TIME);
  m_nRememberedQuote[1] = pKey->GetField(FIELD_TOTAL_VOLUME);
}

LRESULT CKChartPaneWnd::OnSettingNotify(int nCode, const char* pRecord) {
  if (!IsUpdatePending() || !pRecord) return 0;
  if (nCode == QOV_NOTIFY_LOGIN) {
    int32_t value = 0;
    // Copied byte by byte because the record's bytes need not be aligned for an int32_t.
    std::memcpy(&value, pRecord, sizeof value);
    if (m_pChartWnd) m_pChartWnd->OnLoginNotify(value);
    return 0;
  }
  if (nCode != QOV_NOTIFY_COMMAND) return 0;
  int32_t kind = 0;
  // The command kind takes the 4 bytes at offset 72, so the data of a command starts at 76, where
  // the tool data case below picks it up. A command record therefore has to be at least 76 bytes
  // long.
  std::memcpy(&kind, pRecord + 72, sizeof kind);
  switch (kind) {
    case QOV_CMD_LISTS_CHANGED:
    case QOV_CMD_LISTS_IMPORTED:
      if (m_pStockList && !m_pStockList->Reload()) {
        // Held by value, since RefreshStockList deletes the list object it comes from.
        const CListID old = m_pStockList->GetListID();
        RefreshStockList();
        CKChartModeData* data = GetModeData();
        // The settings and the page are touched only if the rebuilt list has another ID.
        if (data && m_pStockList && m_pStockList->GetListID() != old) {
          CListID fresh = m_pStockList->GetListID();
          data->SetListID(&fresh);
          data->BindSymbolList();
          MarkPageModified(1);
        }
      }
      break;
    case QOV_CMD_SYSPARAM_SAVED: {
      // The new map is filled completely before it takes the place of the old one, so m_pCodeMap
      // is never empty or half filled in between.
      auto map = std::make_unique<CFieldCodeMap>();
      CSysParam* param = GetSysParam();
      map->Fill(3, param ? param->GetKeyBoardType() : 0);
      m_pCodeMap = std::move(map);
      break;
    }
    case QOV_CMD_TOOL_DATA:
      // The pointer leads into the caller's record. This holds because SendMessage returns only
      // after the chart has handled it; a posted message would outlive the record.
      if (m_pChartWnd)
        m_pChartWnd->SendMessage(QOM_TOOL_DATA_CHANGED, reinterpret_cast<WPARAM>(pRecord + 76), 0);
      break;
    case QOV_CMD_REDRAW:
      if (m_pChartWnd) m_pChartWnd->Invalidate();
      Invalidate();
      break;
    case QOV_CMD_DISPLAY_CHANGED:
      if (GetModeData() && m_pChartWnd) {
        CRect rc;
        GetClientRect(&rc);
        LayoutInspectWnd(rc);
        ExtendForDispModeTwo(rc, m_pChartWnd->HasVScrollBar());
        LayoutControls(rc);
        MoveChart(CalcChartRect(rc));
      }
      break;
    case QOV_CMD_CHART_RELOAD:
      if (m_pChartWnd) m_pChartWnd->OnReloadNotice();
      break;
    default:
      break;
  }
  return 0;
}

LRESULT CKChartPaneWnd::OnSetList(CListID* pList) {
  CKChartModeData* data = GetModeData();
  if (!data || !pList || pList->GetType() == kListTypeNoBind) return 0;
  data->SetListID(pList);
  data->BindSymbolList();
  RefreshStockList();
  MarkPageModified(1);
  // An empty list is still bound and marks the page, but the chart is not told and the answer is
  // 0.
  if (!m_pStockList || m_pStockList->GetCount() == 0) return 0;
  if (CMainFrameHost* frame = MainFrameOf(this)) frame->HideExtraBar();
  if (m_pChartWnd) m_pChartWnd->OnListChanged();
  return 1;
}

LRESULT CKChartPaneWnd::OnColorSchemeChanged() {
  CMainFrameHost* frame = MainFrameOf(this);
  if (!IsUpdatePending() || !frame || !frame->GetColorTable()) return 0;
  CClientDC dc(this);
  OnDraw(&dc);
  if (m_pChartWnd) m_pChartWnd->OnColorChanged();
  ApplyScrollbarColors();
  return 0;
}

LRESULT CKChartPaneWnd::OnReloadData() {
  CStockKey* key = GetStockKey();
  CKChartModeData* data = GetModeData();
  if (!IsUpdatePending() || !key || !data) return 0;
  // The key is emptied and updated before the history is requested, and the chart is told last,
  // when the new bars are in place.
  key->ClearBuffer(15);
  key->UpdateQuote();
  key->UpdateData(15);
  RequestHistory(key, data->GetFreq(), -1);
  AddKChartQuoteData(key, -1);
  if (m_pChartWnd) m_pChartWnd->OnDataReload();
  return 0;
}

BOOL CKChartPaneWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // Only the two symbol text messages carry a string in wParam, so text may be read in those cases
  // alone; in the others the same value is a code or another pointer.
  const char* text = reinterpret_cast<const char*>(wParam);
  switch (message) {
    case WM_MV_NOTIFY:
      *pResult = OnMVDataNotify(static_cast<int>(wParam), reinterpret_cast<const char*>(lParam));
      return TRUE;
    case QOM_APP_NOTIFY:
      *pResult = OnSettingNotify(static_cast<int>(wParam), reinterpret_cast<const char*>(lParam));
      return TRUE;
    case QOM_SYMBOL_TEXT:
      *pResult = 0;
      if (text && *text) {
        // Not forced: a locked pane keeps its symbol.
        SetSymbolText(text, false);
        if (CMainFrameHost* frame = MainFrameOf(this)) frame->HideExtraBar();
      }
      return TRUE;
    case QOM_SYMBOL_LIST:
      *pResult = OnSetList(reinterpret_cast<CListID*>(wParam));
      return TRUE;
    case QOM_DRAW_TOOL:
      if (m_pChartWnd) m_pChartWnd->ShowInspectorCursor(lParam == 1);
      *pResult = 0;
      return TRUE;
    case QOM_COLOR_CHANGED:
      *pResult = OnColorSchemeChanged();
      return TRUE;
    case QOM_RELOAD_DATA:
      *pResult = OnReloadData();
      return TRUE;
    case QOM_SYNC_SYMBOL:
      *pResult = 0;
      if (text && *text) {
        // Forced, which gets past both the lock and the same-symbol test in SetSymbolText.
        SetSymbolText(text, true);
        if (CKChartModeData* data = GetModeData()) data->BindSymbolList();
      }
      return TRUE;
    case QOM_RELAYOUT: {
      CRect rc;
      GetClientRect(&rc);
      RecalcLayout(rc);
      *pResult = 0;
      return TRUE;
    }
    case QOM_PAGE_LEAVING:
      if (m_pChartWnd) m_pChartWnd->HideBalloonTip();
      *pResult = 0;
      return TRUE;
    default:
      return CPaneWnd::OnMessage(message, wParam, lParam, pResult);
  }
}
