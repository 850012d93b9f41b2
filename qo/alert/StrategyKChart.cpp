#include "qo/alert/StrategyKChart.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>

#include "qo/base/AppWnd.h"
#include "qo/base/FontRef.h"
#include "qo/chart/ChartTAServices.h"
#include "qo/chart/ToolMgr.h"
#include "qo/document/ColorScheme.h"
#include "qo/ta/TAObj.h"
#include "qo/tick/TickKLineRules.h"
#include "qoStock/StockKey.h"
#include "qoTrade/StockMgr2.h"
#include "qoUtil/FrequencyUtility.h"
#include "feed/Messages.h"
#include "toolkit/CommandBars.h"
#include "win/CmdUI.h"
#include "win/Dc.h"
#include "win/Menu.h"
#include "win/TextCase.h"

IMPLEMENT_DYNCREATE(CStrategyKChartModeData, CModeData)
IMPLEMENT_DYNCREATE(CStrategyKChart, CToolPaneBase)

namespace {

using SkcFU = CFrequencyUtility;

constexpr int kSkcSlotBackground = 20;
constexpr int kSkcSlotChartBack = 41;
constexpr int kSkcSlotFrame = 70;
constexpr int kSkcSlotTimeText = 74;
constexpr COLORREF kSkcButtonMask = RGB(127, 127, 127);
constexpr int kSkcButtonSize = 16;
constexpr int kSkcBarWidth = 8;
constexpr int kSkcEmptySlots = 200;
constexpr int kSkcVolumeIndicator = 2001;
constexpr int kSkcMinuteDataKind = 51;
constexpr int kSkcTickDataKind = 1;
constexpr size_t kSkcSymbolBytes = 20;
constexpr size_t kSkcFreqAtTA = 22;
constexpr size_t kSkcFreqAtHist = 20;
constexpr size_t kSkcDataKindAt = 20;

// The notice types the chart follows.
enum SkcNotice {
  kSkcExchange = 1,
  kSkcExchangeSymbols = 2,
  kSkcQuote = 3,
  kSkcTicks = 4,
  kSkcTickList = 5,
  kSkcTickData = 6,
  kSkcDayData = 8,
  kSkcTAData = 9,
  kSkcHistData = 10,
};

template <typename T>
T SkcReadAt(const void* pRecord, size_t offset) {
  T value{};
  std::memcpy(&value, static_cast<const unsigned char*>(pRecord) + offset, sizeof value);
  return value;
}

std::string SkcRecordSymbol(const void* pRecord) {
  const char* text = static_cast<const char*>(pRecord);
  return std::string(text, strnlen(text, kSkcSymbolBytes));
}

}  // namespace

// ---- Settings ----

CStrategyKChartModeData::CStrategyKChartModeData() { ApplyDefaults(); }

void CStrategyKChartModeData::CopyFrom(const CModeData& src) {
  CModeData::CopyFrom(src);
  if (const auto* other = dynamic_cast<const CStrategyKChartModeData*>(&src)) {
    m_nDrawOption = other->m_nDrawOption;
    m_nFreq = other->m_nFreq;
  }
}

CFontRef* CStrategyKChartSettings::GetLargerFont(int nKind) {
  return m_pData ? m_pData->GetLargerFont(nKind) : nullptr;
}

CFontRef* CStrategyKChartSettings::GetSmallerFont(int nKind) {
  return m_pData ? m_pData->GetSmallerFont(nKind) : nullptr;
}

namespace strategykchart {

int CalcBarSlots(int nWidth) {
  const int n = static_cast<int>(std::lround(static_cast<double>(nWidth) / kSkcBarWidth));
  return std::max(n, 1);
}

int CalcRightMargin(int nSlots, bool bTick) {
  if (nSlots > 2) return bTick ? nSlots / 5 : 2;
  return std::max(nSlots - 1, 0);
}

}  // namespace strategykchart

// ---- The window ----

CStrategyKChart::CStrategyKChart() { m_model.SetModeData(&m_settings); }

CStrategyKChart::~CStrategyKChart() = default;

BOOL CStrategyKChart::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= WS_CLIPCHILDREN;
  return CToolPaneBase::PreCreateWindow(cs);
}

CStockKey* CStrategyKChart::GetKey() const {
  return StockMgr()->GetPoolStockKey(m_strSymbol);
}

int CStrategyKChart::GetFrequency(CStockKey* pKey) const {
  int freq = m_settings.GetFreq();
  if (pKey && !pKey->IsAdjustDataAvailable() && SkcFU::IsAdjustDWM(freq)) freq -= 3;
  return freq;
}

void CStrategyKChart::PrepareModel(CStockKey* pKey) {
  m_model.SetFreq(GetFrequency(pKey));
  if (!m_pTAObj) return;
  m_pTAObj->SetModeData(&m_model);
  m_pTAObj->SetColorTable(GetFrameColorTable(this));
}

int CStrategyKChart::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CToolPaneBase::OnCreate(lpCreateStruct) == -1) return -1;
  const CRect empty;
  for (CToolYValueWnd* popup : {&m_wndValue, &m_wndTime})
    if (!popup->Create(nullptr, nullptr, WS_CHILD | WS_CLIPSIBLINGS, empty, this, kPopupId))
      return -1;
  if (!m_btnFreq.Create("", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_CENTER, empty, this,
                        kFreqButtonId))
    return -1;
  // The active face is the one the button shows; a library without it leaves the button plain.
  m_btnFreq.SetBitmap(kButtonActiveBitmap, kSkcButtonSize, kSkcButtonSize, 0, kSkcButtonMask);
  m_pTAObj.reset(new (std::nothrow) CTAObj);
  if (!m_pTAObj) return -1;
  m_pTAObj->SetServices(GetChartTAServices());
  PrepareModel(nullptr);
  m_bRegistered = StockMgr()->AddNotifyWnd(this, 1);
  m_bPooled = StockMgr()->AddPoolStockKey(m_strSymbol, 0);
  if (CStockKey* key = GetKey()) m_pTAObj->UpdateTickForFreq(key, GetFrequency(key), 0, 0);
  return 0;
}

void CStrategyKChart::OnDestroy() {
  if (m_bRegistered) StockMgr()->RemoveNotifyWnd(this);
  if (m_bPooled) StockMgr()->DelPoolStockKey(m_strSymbol);
  m_bRegistered = m_bPooled = FALSE;
  CToolPaneBase::OnDestroy();
}

// ---- Layout ----

void CStrategyKChart::CalcLayout(const RECT& rcClient) {
  int w = 0;
  int h = 0;
  CFontRef* font = m_settings.GetSmallerFont(1);
  if (font && GetSafeHwnd()) {
    CClientDC dc(this);
    CSize size;
    font->GetTextExtent(size, &dc, "999999.");
    w = size.cx;
    h = size.cy;
  }
  const CRect client(rcClient);
  if (client.IsRectEmpty() || !font) {
    m_rcPriceScale.SetRectEmpty();
    m_rcTimeAxis.SetRectEmpty();
    m_rcChart.SetRectEmpty();
    m_rcButton.SetRectEmpty();
  } else {
    const tickkline::Layout layout = tickkline::CalcLayout(client, w, h);
    m_rcPriceScale = layout.priceScale;
    m_rcTimeAxis = layout.timeAxis;
    m_rcChart = layout.chart;
    m_rcButton = layout.button;
  }
  tickkline::SplitAreas(m_rcChart, m_rcAreas);
}

int CStrategyKChart::FontHeight() {
  CFontRef* font = m_settings.GetSmallerFont(1);
  if (!font || !GetSafeHwnd()) return 0;
  CClientDC dc(this);
  CSize size;
  font->GetTextExtent(size, &dc, "999999.");
  return size.cy;
}

void CStrategyKChart::MoveButton() {
  if (m_btnFreq.GetSafeHwnd())
    m_btnFreq.MoveWindow(m_rcButton.left, m_rcButton.top, m_rcButton.Width(), m_rcButton.Height(),
                         FALSE);
}

// ---- Loading ----

BOOL CStrategyKChart::Reload(CStockKey* pKey, int nFreq) {
  if (!pKey || !m_pTAObj) return FALSE;
  CRect client;
  if (GetSafeHwnd()) GetClientRect(&client);
  CalcLayout(client);
  PrepareModel(pKey);
  m_nRightMargin = 2;
  m_nSlots = client.IsRectEmpty() ? kSkcEmptySlots : strategykchart::CalcBarSlots(m_rcChart.Width());
  m_nRightMargin = strategykchart::CalcRightMargin(m_nSlots, SkcFU::IsTick(nFreq));
  m_pTAObj->LoadBars(GetFrameColorTable(this), pKey, m_nSlots, false);
  m_pTAObj->BuildIndicatorsFromSettings(pKey);
  const int n = m_pTAObj->GetBarCount();
  const bool wasAtEnd = m_nLast >= n;
  const tickkline::VisibleRange range = tickkline::CalcVisibleRange(n, m_nSlots, m_nRightMargin);
  const tickkline::DataRangeArgs args =
      tickkline::CalcDataRangeArgs(m_nSlots, range.first, range.last, m_pTAObj->GetMaxLookback(), n);
  if (!m_pTAObj->SetDataRange(pKey, m_nSlots, args.shown, args.lookback, 0, 0, 0, wasAtEnd))
    return FALSE;
  m_nFirst = range.first;
  m_nLast = range.last;
  BOOL changed = FALSE;
  if (!CalcIndicators(pKey) || !RelayoutScales(pKey, &changed)) return FALSE;
  if (GetSafeHwnd()) {
    CClientDC dc(this);
    m_pTAObj->CalcTimeAxisLabels(&dc, pKey, &m_model, m_rcChart, m_rcTimeAxis, m_nXOffset, true);
  }
  return TRUE;
}

BOOL CStrategyKChart::CalcIndicators(CStockKey* pKey) {
  if (!pKey || !m_pTAObj || m_nLast < m_nFirst) return FALSE;
  m_pTAObj->ClearIndicatorRows();
  return m_pTAObj->CalcMainIndicators(pKey, m_nFirst, m_nLast) &&
                 m_pTAObj->CalcSubIndicators(pKey, m_nFirst, m_nLast)
             ? TRUE
             : FALSE;
}

BOOL CStrategyKChart::RelayoutScales(CStockKey* pKey, BOOL* pChanged) {
  if (pChanged) *pChanged = FALSE;
  if (!pKey || !m_pTAObj) return FALSE;
  m_nXOffset = tickkline::CalcLeftOffset(m_nSlots, m_pTAObj->GetBarCount(), m_rcChart.Width(),
                                         m_nFirst, m_nLast);
  const CRect& main = m_rcAreas[0];
  if (!m_pTAObj->CalcMABackInfo(main.left, main.top, main.right, main.bottom, m_nXOffset))
    return FALSE;
  double high = -1e8;
  double low = 1e8;
  m_pTAObj->CalcMainChartScale(pKey, &m_model, main, m_nLast, high, low, true, false, false);
  const bool mainChanged = high > m_dMainHigh || !(low >= m_dMainLow);
  m_dMainHigh = high;
  m_dMainLow = low;
  double volHigh = -1e8;
  double volLow = 1e8;
  int labels = 0;
  m_pTAObj->CalcSubChartRange(pKey, &m_model, 1, m_rcAreas[1], volHigh, volLow, labels);
  const bool volChanged = volHigh > m_dVolHigh || !(volLow >= m_dVolLow) || labels != m_nVolLabels;
  m_dVolHigh = volHigh;
  m_dVolLow = volLow;
  m_nVolLabels = labels;
  if (GetSafeHwnd()) {
    CClientDC dc(this);
    CRect title(main);
    title.left += kSkcButtonSize + 2;
    m_rcTitles[0].SetRectEmpty();
    m_pTAObj->CalcMainChartTitleRects(&dc, pKey, &m_model, title, pKey->GetDecimalPt(),
                                      pKey->GetSymbolType(), m_rcTitles[0]);
    m_rcTitles[1] = m_pTAObj->CalcSubChartTATitleRect(&dc, pKey, &m_model, m_rcAreas[1], 1,
                                                      pKey->GetDecimalPt(), pKey->GetSymbolType());
  }
  if (pChanged) *pChanged = mainChanged || volChanged ? TRUE : FALSE;
  return TRUE;
}

void CStrategyKChart::ReloadAndInvalidate(CStockKey* pKey) {
  Reload(pKey, GetFrequency(pKey));
  if (GetSafeHwnd()) Invalidate(FALSE);
}

int CStrategyKChart::RefreshChart(bool bReload) {
  CStockKey* key = GetKey();
  if (!bReload) return GetFrequency(key);
  if (!key || !Reload(key, GetFrequency(key))) return FALSE;
  if (GetSafeHwnd()) Invalidate(FALSE);
  return TRUE;
}

void CStrategyKChart::ReloadAtLastBar() {
  CStockKey* key = GetKey();
  if (!key) return;
  CToolMgr* mgr = GetToolMgr();
  const bool active = mgr && mgr->IsToolActiveOn(this);
  if (active) {
    CancelToolDrag();
    ActivateTool();
    SetCursorAtLastBar(TRUE);
  }
  if (Reload(key, GetFrequency(key)) && active && mgr->IsToolActiveOn(this)) {
    int32_t value = 0;
    int32_t date = 0;
    int32_t time = 0;
    if (m_pTAObj->GetEdgeBarTime(key, &value, &date, &time, true)) {
      MoveToolCursor(1, 0, value, date, time);
      ShowToolCursor(1, 1);
    }
  }
  if (GetSafeHwnd()) Invalidate(FALSE);
}

void CStrategyKChart::Relayout() {
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  CalcLayout(client);
  MoveButton();
  if (CStockKey* key = GetKey()) Reload(key, GetFrequency(key));
  Invalidate(FALSE);
}

// ---- Notices ----

void CStrategyKChart::OnDataNotice(int nType, const void* pRecord) {
  CStockKey* key = GetKey();
  if (!key || !m_pTAObj) return;
  std::string id;
  key->GetID(id);
  if (!win::EqualNoCase(id, m_strSymbol)) return;
  const int freq = GetFrequency(key);
  const int dataKind = SkcFU::IsMin(freq) ? kSkcMinuteDataKind : kSkcTickDataKind;
  switch (nType) {
    case kSkcExchange:
    case kSkcExchangeSymbols:
      m_pTAObj->UpdateTickForFreq(key, freq, 0, 0);
      ReloadAndInvalidate(key);
      return;
    case kSkcDayData:
      ReloadAndInvalidate(key);
      return;
    case kSkcQuote:
      if (pRecord && win::EqualNoCase(SkcRecordSymbol(pRecord), m_strSymbol))
        ReloadAndInvalidate(key);
      return;
    case kSkcTicks:
    case kSkcTickList:
      // The symbol pool's notices carry the symbol's text only: no kind list, so every one of
      // the symbol updates.
      if (pRecord && win::EqualNoCase(SkcRecordSymbol(pRecord), m_strSymbol)) UpdateRealtime(key);
      return;
    case kSkcTickData:
      if (pRecord && win::EqualNoCase(SkcRecordSymbol(pRecord), m_strSymbol) &&
          SkcReadAt<int16_t>(pRecord, kSkcDataKindAt) == dataKind)
        ReloadAndInvalidate(key);
      return;
    case kSkcTAData:
      if (pRecord && SkcReadAt<int16_t>(pRecord, kSkcFreqAtTA) == m_pTAObj->GetHistFrequency(key, freq))
        ReloadAndInvalidate(key);
      return;
    case kSkcHistData:
      if (pRecord &&
          SkcReadAt<int16_t>(pRecord, kSkcFreqAtHist) == m_pTAObj->GetHistFrequency(key, freq)) {
        ReloadAndInvalidate(key);
        if (GetSafeHwnd()) UpdateWindow();
      }
      return;
    default:
      return;
  }
}

void CStrategyKChart::UpdateRealtime(CStockKey* pKey) {
  const int freq = GetFrequency(pKey);
  const int added = m_pTAObj->UpdateRealtimeBars(pKey);
  const int n = m_pTAObj->GetBarCount();
  if (m_nSlots < n) {
    if (SkcFU::IsTick(freq) || SkcFU::IsMin(freq)) {
      if (added <= 0) {
        m_nFirst += added;
        m_nLast += added;
      } else {
        m_nRightMargin -= added;
        if (m_nRightMargin < 0)
          m_nRightMargin = SkcFU::IsTick(freq) ? m_nSlots / 5 : (m_nSlots < 3 ? m_nSlots - 1 : 2);
        if (n >= m_nLast) {
          m_nLast = m_nRightMargin + n - 1;
          m_nFirst = m_nRightMargin + n - m_nSlots;
        }
      }
    } else {
      m_nFirst += added;
      m_nLast += added;
    }
  }
  const tickkline::DataRangeArgs args =
      tickkline::CalcDataRangeArgs(m_nSlots, m_nFirst, m_nLast, m_pTAObj->GetMaxLookback(), n);
  m_pTAObj->BuildBarSeries(pKey, added, m_nSlots, args.shown, args.lookback, 0, 0);
  BOOL changed = FALSE;
  if (!CalcIndicators(pKey) || !RelayoutScales(pKey, &changed) || !GetSafeHwnd()) return;
  {
    CClientDC dc(this);
    m_pTAObj->CalcTimeAxisLabels(&dc, pKey, &m_model, m_rcChart, m_rcTimeAxis, m_nXOffset, false);
  }
  if (changed || added != 0) {
    Invalidate(FALSE);
    return;
  }
  // Only the newest bar's strip and the parts of the two areas that moved.
  CRect strip(m_rcChart);
  const CRect& newest = m_pTAObj->GetLastBarRect();
  if (!newest.IsRectEmpty()) {
    strip.left = newest.left;
    strip.right = newest.right;
  }
  InvalidateRect(&strip, FALSE);
  for (int i = 0; i < kAreaCount; ++i) {
    const CRect now = m_pTAObj->GetSubChartRect(this, i);
    CRect both;
    both.UnionRect(&m_rcRepainted[i], &now);
    m_rcRepainted[i] = now;
    if (!both.IsRectEmpty()) InvalidateRect(&both, FALSE);
    UpdateWindow();
  }
}

BOOL CStrategyKChart::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_MV_NOTIFY) {
    OnDataNotice(static_cast<int>(wParam), reinterpret_cast<const void*>(lParam));
    *pResult = 0;
    return TRUE;
  }
  return CToolPaneBase::OnMessage(message, wParam, lParam, pResult);
}

// ---- Painting ----

void CStrategyKChart::OnPaint() {
  CPaintDC dc(this);
  OnDraw(&dc);
}

void CStrategyKChart::OnDraw(CDC* pDC) {
  if (!pDC) return;
  CRect client;
  GetClientRect(&client);
  CDC* buffer = m_buffer.GetDC(client.Width(), client.Height(), FALSE);
  CDC* dc = buffer ? buffer : pDC;
  CColorScheme* colors = GetFrameColorTable(this);
  if (colors) dc->FillSolidRect(&client, colors->GetColor(kSkcSlotBackground));
  CStockKey* key = GetKey();
  CFontRef* font = m_settings.GetSmallerFont(1);
  const int h = FontHeight();
  const CRect& main = m_rcAreas[0];
  const CRect& volume = m_rcAreas[1];
  if (m_btnFreq.GetSafeHwnd()) {
    const bool show = key && main.Height() >= h && m_rcChart.Width() >= kSkcButtonSize;
    if (show != (m_btnFreq.IsWindowVisible() != FALSE))
      m_btnFreq.ShowWindow(show ? SW_SHOWNA : SW_HIDE);
  }
  if (colors && key && m_pTAObj) {
    dc->FillSolidRect(&m_rcChart, colors->GetColor(kSkcSlotChartBack));
    PrepareModel(key);
    m_nXOffset = tickkline::CalcLeftOffset(m_nSlots, m_pTAObj->GetBarCount(), m_rcChart.Width(),
                                           m_nFirst, m_nLast);
    const COLORREF frame = colors->GetColor(kSkcSlotFrame);
    CFont* labelFont = font ? font->GetFont() : nullptr;
    if (main.Height() >= h && m_rcChart.Width() > 15) {
      const CRect mainScale(m_rcPriceScale.left, main.top - h / 2, m_rcPriceScale.right,
                            main.bottom - h / 2);
      m_pTAObj->DrawMainChartGrid(dc, key, &m_model, main, mainScale, client, true, true,
                                  m_nXOffset, m_nFirst, m_nLast, frame, labelFont, false);
      m_pTAObj->DrawMainChart(dc, key, &m_model, main, mainScale, client, true, true, 1,
                              m_nXOffset, m_nFirst, m_nLast, labelFont, m_settings.GetDrawOption(),
                              false, false, true, true, false);
      const CRect volScale(m_rcPriceScale.left, volume.top - h / 2, m_rcPriceScale.right,
                           volume.bottom - h / 2);
      m_pTAObj->DrawSubChart(dc, key, &m_model, volume, volScale, client, true, true, m_nXOffset,
                             kSkcVolumeIndicator, 1, m_nFirst, m_nLast, frame,
                             m_settings.GetDrawOption(), true, false);
      m_pTAObj->DrawTimeAxis(dc, m_rcTimeAxis, m_nXOffset, m_nFirst, m_nLast,
                             colors->GetColor(kSkcSlotTimeText), labelFont);
    } else {
      for (const CRect& area : m_rcAreas)
        if (!area.IsRectEmpty()) CTAObj::DrawAreaFrame(dc, area, frame);
    }
  }
  if (buffer) pDC->BitBlt(0, 0, client.Width(), client.Height(), buffer, 0, 0, SRCCOPY);
}

// ---- Window messages ----

void CStrategyKChart::OnSize(UINT nType, int cx, int cy) {
  CToolPaneBase::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
  CStockKey* key = GetKey();
  if (!key) return;
  CRect client;
  GetClientRect(&client);
  CalcLayout(client);
  if (cx != m_nLastWidth) {
    Reload(key, GetFrequency(key));
    Invalidate(FALSE);
  } else {
    BOOL changed = FALSE;
    if (!RelayoutScales(key, &changed)) return;
  }
  MoveButton();
  m_nLastWidth = cx;
  m_nLastHeight = cy;
  Invalidate(FALSE);
}

BOOL CStrategyKChart::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  if (pWnd && m_btnFreq.GetSafeHwnd() && pWnd->GetSafeHwnd() == m_btnFreq.GetSafeHwnd()) {
    ::SetCursor(LoadCursor(nullptr, IDC_ARROW));
    CWnd::OnSetCursor(pWnd, nHitTest, message);
    return TRUE;
  }
  return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

BOOL CStrategyKChart::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id == kFreqButtonId) {
    OnFrequencyButton();
    return TRUE;
  }
  if (id >= tickkline::kFirstFreqCommand && id <= tickkline::kLastFreqCommand) {
    OnFrequencyCommand(id);
    return TRUE;
  }
  return CToolPaneBase::OnCommand(wParam, lParam);
}

BOOL CStrategyKChart::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  if (nCode == CN_UPDATE_COMMAND_UI && pExtra && nID >= tickkline::kFirstFreqCommand &&
      nID <= tickkline::kLastFreqCommand) {
    OnUpdateFrequencyCommand(static_cast<CCmdUI*>(pExtra));
    return TRUE;
  }
  return CToolPaneBase::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---- The frequency menu ----

CMenu* CStrategyKChart::BuildFrequencyMenu(CMenu& menu) {
  CStockKey* key = GetKey();
  if (!key || !menu.LoadMenu(kFreqMenuId)) return nullptr;
  CMenu* chart = menu.GetSubMenu(0);
  CMenu* popup = chart ? chart->GetSubMenu(0) : nullptr;
  if (!popup) return nullptr;
  if (!key->IsAdjustDataAvailable())
    for (UINT id : tickkline::kAdjustedFreqCommands) popup->DeleteMenu(id, MF_BYCOMMAND);
  if (const UINT current = tickkline::CommandOfFreq(GetFrequency(key)))
    popup->CheckMenuItem(current, MF_BYCOMMAND | MF_CHECKED);
  return popup;
}

void CStrategyKChart::OnFrequencyButton() {
  CMenu menu;
  CMenu* popup = BuildFrequencyMenu(menu);
  if (!popup) return;
  CPoint at(m_rcButton.left, m_rcButton.top);
  ClientToScreen(&at);
  // The chosen frequency comes back as a command to this window.
  CXTPCommandBars::TrackPopupMenu(popup, TPM_RIGHTBUTTON, at.x, at.y, this);
  menu.DestroyMenu();
  if (CWnd* parent = GetParent(); parent && parent->GetSafeHwnd()) parent->SetFocus();
}

void CStrategyKChart::OnFrequencyCommand(UINT nId) {
  CStockKey* key = GetKey();
  if (!key || !m_pTAObj) return;
  const int freq = tickkline::FreqOfCommand(nId);
  if (freq < 0 || freq == GetFrequency(key)) return;
  m_settings.SetFreq(freq);
  PrepareModel(key);
  m_pTAObj->UpdateTickForFreq(key, freq, 0, 0);
  Reload(key, GetFrequency(key));
  if (GetSafeHwnd()) Invalidate(FALSE);
}

void CStrategyKChart::OnUpdateFrequencyCommand(CCmdUI* pCmdUI) {
  CStockKey* key = GetKey();
  if (!pCmdUI || !key) return;
  const int freq = tickkline::FreqOfCommand(pCmdUI->m_nID);
  pCmdUI->Enable(SkcFU::IsAdjustDWM(freq) ? key->IsAdjustDataAvailable() : TRUE);
  pCmdUI->SetCheck(freq == GetFrequency(key) ? 1 : 0);
}

// ---- The tool protocol ----

BOOL CStrategyKChart::GetAreaRect(RECT* pRect, int nArea) {
  if (!pRect) return FALSE;
  if (nArea == -1) {
    if (GetSafeHwnd()) {
      CRect client;
      GetClientRect(&client);
      CalcLayout(client);
    }
    *pRect = m_rcChart;
    return TRUE;
  }
  if (nArea < 0 || nArea >= kAreaCount) return FALSE;
  *pRect = m_rcAreas[nArea];
  return TRUE;
}

BOOL CStrategyKChart::GetAreaKey(int nArea, std::string* pKey) const {
  if (!pKey) return FALSE;
  *pKey = tickkline::AreaName(nArea);
  return TRUE;
}

int CStrategyKChart::FindAreaByKey(const char* pKey, bool) const {
  return tickkline::AreaOfName(pKey ? pKey : "");
}

void CStrategyKChart::NormalizeAreaKey(std::string* pKey) const {
  if (pKey) tickkline::TrimAreaName(*pKey);
}

int CStrategyKChart::HitTestArea(const POINT* pPoint, AreaInfo* pInfo, bool) {
  if (!pPoint) return -1;
  int area = -1;
  for (int i = 0; i < kAreaCount && area < 0; ++i) {
    CRect rc(m_rcAreas[i]);
    // The right and bottom edges belong to the area.
    rc.right += 1;
    rc.bottom += 1;
    if (rc.PtInRect(*pPoint)) area = i;
  }
  if (area < 0) return -1;
  if (m_rcAreas[0].IsRectEmpty()) --area;
  if (pInfo && !GetAreaInfo(area, pInfo)) return -1;
  return area;
}

BOOL CStrategyKChart::GetAreaInfo(int nArea, AreaInfo* pInfo) {
  if (nArea < 0 || nArea >= kAreaCount || m_rcAreas[nArea].IsRectEmpty() || !m_pTAObj) return FALSE;
  if (pInfo) {
    pInfo->rcArea = m_rcAreas[nArea];
    RECT range{};
    pInfo->rcPlot = m_pTAObj->GetVisibleBarXRange(m_rcAreas[nArea], m_nXOffset, &range)
                        ? CRect(range)
                        : CRect();
    pInfo->nFreqCode = GetFrequency(GetKey());
  }
  return TRUE;
}

BOOL CStrategyKChart::PointToAnchor(int nArea, const POINT* pPoint, ToolAnchor* pAnchor) {
  CStockKey* key = GetKey();
  AreaInfo info;
  if (!key || !pPoint || !pAnchor || !GetAreaInfo(nArea, &info)) return FALSE;
  bool beyond = false;
  return m_pTAObj->GetCursorBarInfo(key, nArea, info.rcArea, m_nXOffset, false, *pPoint, pAnchor,
                                    &beyond)
             ? TRUE
             : FALSE;
}

BOOL CStrategyKChart::FormatAreaValue(int nArea, double dValue, std::string* pText) {
  CStockKey* key = GetKey();
  return key && m_pTAObj && m_pTAObj->FormatAreaValue(key, nArea, dValue, pText) ? TRUE : FALSE;
}

BOOL CStrategyKChart::AnchorToPoint(int nArea, POINT* pPoint, const ToolAnchor* pAnchor,
                                    bool bClamp, int* pFlag) {
  if (pFlag) *pFlag = 0;
  if (!pPoint || !pAnchor || !m_pTAObj || nArea < 0 || nArea >= kAreaCount) return FALSE;
  return m_pTAObj->AnchorToPoint(nArea, m_rcAreas[nArea], m_nXOffset, pPoint, *pAnchor, bClamp,
                                 nullptr, false)
             ? TRUE
             : FALSE;
}

BOOL CStrategyKChart::FindAnchor(int nArea, int nFreq, int nDate, int nTime, double dValue,
                                 ToolAnchor* pAnchor, int* pInRange) {
  CStockKey* key = GetKey();
  if (pInRange) *pInRange = 0;
  if (!pAnchor || !key || !m_pTAObj || nArea < 0 || nArea >= kAreaCount) return FALSE;
  if (nFreq != GetFrequency(key)) return FALSE;
  bool visible = false;
  if (!m_pTAObj->FindBarByTime(key, true, nDate, nTime, dValue, pAnchor, &visible)) return FALSE;
  if (pInRange) *pInRange = visible ? 1 : 0;
  return TRUE;
}

BOOL CStrategyKChart::MoveAnchor(int nArea, const ToolAnchor* pFrom, ToolAnchor* pTo, int dx,
                                 int dy, int* pNewArea, bool* pLeftAtTop, bool* pLeftAtBottom) {
  CStockKey* key = GetKey();
  if (!pFrom || !pTo || !key || !m_pTAObj || nArea < 0 || nArea >= kAreaCount) return FALSE;
  bool atNewest = false;
  int state = 2;
  bool atBottom = false;
  bool atTop = false;
  const bool moved = m_pTAObj->MoveAnchor(key, nArea, kAreaCount, m_rcAreas[nArea], *pFrom, pTo,
                                          dx, dy, false, &atNewest, &state, pNewArea, &atBottom,
                                          &atTop);
  SetCursorAtLastBar(atNewest ? TRUE : FALSE);
  if (pLeftAtTop) *pLeftAtTop = atTop;
  if (pLeftAtBottom) *pLeftAtBottom = atBottom;
  return moved ? TRUE : FALSE;
}

BOOL CStrategyKChart::IsAnchorVisible(const ToolAnchor* pAnchor, int, int) {
  CStockKey* key = GetKey();
  return key && pAnchor && m_pTAObj && m_pTAObj->IsAnchorVisible(key, *pAnchor) ? TRUE : FALSE;
}

void CStrategyKChart::GetAnchorTipText(int, const ToolAnchor* pAnchor, std::string* pText) {
  if (!pText) return;
  pText->clear();
  CStockKey* key = GetKey();
  if (key && pAnchor && m_pTAObj) m_pTAObj->GetBarTipText(key, 0, *pAnchor, pText);
}

void CStrategyKChart::ShowValueLabel(double dValue, int nArea, ToolAnchor anchor, COLORREF crColor,
                                     bool bShow) {
  if (!m_wndValue.GetSafeHwnd() || !GetKey()) return;
  std::string text;
  POINT pt{};
  if (!bShow || nArea < 0 || nArea >= kAreaCount || !FormatAreaValue(nArea, dValue, &text) ||
      !AnchorToPoint(nArea, &pt, &anchor, true, nullptr)) {
    for (CToolYValueWnd* popup : {&m_wndValue, &m_wndTime})
      if (popup->IsWindowVisible()) popup->ShowWindow(SW_HIDE);
    return;
  }
  CColorScheme* colors = GetFrameColorTable(this);
  m_wndValue.SetColors(crColor, colors ? colors->GetColor(kSkcSlotBackground) : RGB(0, 0, 0));
  CFontRef* font = m_settings.GetSmallerFont(1);
  std::string old;
  m_wndValue.GetWindowText(old);
  if (old != text) m_wndValue.SetWindowText(text.c_str());
  m_wndValue.SetFontAndFit(font ? font->GetFont() : nullptr);
  CRect rc;
  m_wndValue.GetWindowRect(&rc);
  ScreenToClient(&rc);
  const int x = m_rcPriceScale.left;
  const int y = pt.y - rc.Height() / 2;
  if (!m_wndValue.IsWindowVisible() || rc.left != x || rc.top != y || old != text) {
    m_wndValue.SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_wndValue.ShowWindow(SW_SHOWNA);
    UpdateWindow();
  }
}
