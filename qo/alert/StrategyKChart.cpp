/*
 * Draws a small chart of price bars and volume for one fixed symbol and keeps it current from the
 * notices of the symbol pool. Creation builds the child windows and the chart model, registers for
 * notices and pools the symbol; a size change or a notice then leads to a reload. A reload runs in
 * a fixed order: layout, slot count, visible bars, indicators, scales, time labels, and each step
 * reads what the one before stored in the members. Painting draws from those members and loads no
 * bars itself. Most of the chart arithmetic sits in the tickkline helpers; this class holds the
 * rectangles, bar range and scale limits they share. The key is looked up anew through GetKey on
 * each use, and almost every path copes with a null one.
 */
#include "qo/alert/StrategyKChart.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "qo/base/AppWnd.h"
#include "qo/base/FontRef.h"
#include "qo/chart/ToolMgr.h"
#include "qo/document/ColorScheme.h"
#include "qo/ta/TAObj.h"
#include "qo/tick/TickKLineRules.h"
#include "qo/tick/TickKLineSteps.h"
#include "qoStock/StockKey.h"
#include "qoTrade/StockMgr2.h"
#include "qoUtil/FrequencyUtility.h"
#include "feed/Messages.h"
#include "win/CmdUI.h"
#include "win/Dc.h"
#include "win/Menu.h"
#include "win/TextCase.h"

IMPLEMENT_DYNCREATE(CStrategyKChartModeData, CModeData)
IMPLEMENT_DYNCREATE(CStrategyKChart, CToolPaneBase)

namespace {

using SkcFU = CFrequencyUtility;

// Indices into the frame's color table, read in OnDraw and ShowValueLabel.
constexpr int kSkcSlotBackground = 20;
constexpr int kSkcSlotChartBack = 41;
constexpr int kSkcSlotFrame = 70;
constexpr int kSkcSlotTimeText = 74;
constexpr int kSkcButtonSize = 16;
constexpr int kSkcBarWidth = 8;
// Slot count used while there is no client area to measure, so that bars can be loaded before the
// window has a size.
constexpr int kSkcEmptySlots = 200;
constexpr int kSkcVolumeIndicator = 2001;
constexpr int kSkcMinuteDataKind = 51;
constexpr int kSkcTickDataKind = 1;
// Byte positions in the notice records: the symbol text takes the first 20 bytes, and the 16-bit
// field behind it is the data kind in a tick data record. The frequency sits at byte 22 in a TA
// record but at byte 20 in a history record, so the two offsets must not be swapped.
constexpr size_t kSkcSymbolBytes = 20;
constexpr size_t kSkcFreqAtTA = 22;
constexpr size_t kSkcFreqAtHist = 20;
constexpr size_t kSkcDataKindAt = 20;

// The notice types the chart follows.
enum SkcNotice {
  // These values arrive as the wParam of WM_MV_NOTIFY, so they are fixed by the sender. A type not
  // listed here falls to the default branch of OnDataNotice and is ignored.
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

}  // namespace

// ---- Settings ----

CStrategyKChartModeData::CStrategyKChartModeData() { ApplyDefaults(); }

// A source of another settings type hands over only the base part; the draw option and the
// frequency then keep their present values.
void CStrategyKChartModeData::CopyFrom(const CModeData& src) {
  CModeData::CopyFrom(src);
  if (const auto* other = dynamic_cast<const CStrategyKChartModeData*>(&src)) {
    m_nDrawOption = other->m_nDrawOption;
    m_nFreq = other->m_nFreq;
  }
}

// Null until SetModeData has been called; the window's constructor does that, so the model reads
// the same fonts as the window's own layout.
CFontRef* CStrategyKChartSettings::GetLargerFont(int nKind) {
  return m_pData ? m_pData->GetLargerFont(nKind) : nullptr;
}

CFontRef* CStrategyKChartSettings::GetSmallerFont(int nKind) {
  return m_pData ? m_pData->GetSmallerFont(nKind) : nullptr;
}

namespace strategykchart {

// Rounds halves up: 100 pixels are 12.5 slots and give 13, 99 pixels give 12. A width below 4
// rounds to 0 and is raised to 1, so callers never get zero slots.
int CalcBarSlots(int nWidth) {
  const int n = static_cast<int>(std::lround(static_cast<double>(nWidth) / kSkcBarWidth));
  return std::max(n, 1);
}

// With 50 slots the tick frequency leaves 10 empty and the others 2. The integer division gives 0
// for 3 or 4 slots on the tick frequency. Two slots leave 1 empty, and one or none leaves 0, so
// the result is never negative.
int CalcRightMargin(int nSlots, bool bTick) {
  if (nSlots > 2) return bTick ? nSlots / 5 : 2;
  return std::max(nSlots - 1, 0);
}

}  // namespace strategykchart

// ---- The window ----

CStrategyKChart::CStrategyKChart() { m_model.SetModeData(&m_settings); }

// Defined here and not in the header because the unique_ptr member needs the complete CTAObj type
// to delete it, and the header only declares that class.
CStrategyKChart::~CStrategyKChart() = default;

// Clipping the children keeps the chart's full-client blit from painting over the frequency
// button.
BOOL CStrategyKChart::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= WS_CLIPCHILDREN;
  return CToolPaneBase::PreCreateWindow(cs);
}

// Looks the key up in the pool on every call instead of storing the pointer; callers must expect
// null.
CStockKey* CStrategyKChart::GetKey() const { return StockMgr()->GetPoolStockKey(m_strSymbol); }

// The adjusted day, week and month codes lie 3 above their unadjusted counterparts. Only the
// returned value is shifted: the settings keep the chosen code, so adjusted bars come back as soon
// as the key has adjusted data. A null key yields the settings' code unchanged.
int CStrategyKChart::GetFrequency(CStockKey* pKey) const {
  int freq = m_settings.GetFreq();
  if (pKey && !pKey->IsAdjustDataAvailable() && SkcFU::IsAdjustDWM(freq)) freq -= 3;
  return freq;
}

// Brings the model's settings, frequency and colors up to date. It runs before each load and again
// on each paint, so a new color table or a change in the key's adjusted data is picked up without
// a separate notice.
void CStrategyKChart::PrepareModel(CStockKey* pKey) {
  m_model.SetFreq(GetFrequency(pKey));
  if (!m_pTAObj) return;
  m_pTAObj->SetModeData(&m_model);
  m_pTAObj->SetColorTable(GetFrameColorTable(this));
}

// Returning -1 makes the window creation fail. No bars are loaded here; that is left to the first
// sizing or notice that finds a key.
int CStrategyKChart::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CToolPaneBase::OnCreate(lpCreateStruct) == -1) return -1;
  // The active face is the one the button shows.
  if (!tickkline::CreateChartChildren(*this, m_wndValue, m_wndTime, m_btnFreq, kPopupId,
                                      kFreqButtonId, kButtonActiveBitmap))
    return -1;
  m_pTAObj = tickkline::NewChartModel();
  if (!m_pTAObj) return -1;
  // The symbol is not pooled yet at this point, so the model starts with the settings' plain
  // frequency.
  PrepareModel(nullptr);
  // Registering comes before pooling, so a notice raised by the pooling already finds this window.
  // Both results are kept, because OnDestroy may undo only what succeeded.
  m_bRegistered = StockMgr()->AddNotifyWnd(this, 1);
  m_bPooled = StockMgr()->AddPoolStockKey(m_strSymbol, 0);
  if (CStockKey* key = GetKey()) m_pTAObj->UpdateTickForFreq(key, GetFrequency(key), 0, 0);
  return 0;
}

// Deregisters while the window still exists, so the pool holds no pointer to a destroyed one.
// Clearing the flags keeps a second call from releasing the pool entry twice.
void CStrategyKChart::OnDestroy() {
  if (m_bRegistered) StockMgr()->RemoveNotifyWnd(this);
  if (m_bPooled) StockMgr()->DelPoolStockKey(m_strSymbol);
  m_bRegistered = m_bPooled = FALSE;
  CToolPaneBase::OnDestroy();
}

// ---- Layout ----

void CStrategyKChart::CalcLayout(const RECT& rcClient) {
  CFontRef* font = m_settings.GetSmallerFont(1);
  const CSize text = tickkline::MeasureScaleText(*this, font);
  const CRect client(rcClient);
  // Without a font the scale text has no usable size, so that case is treated like an empty
  // client: all rectangles are emptied, and SplitAreas below then works on an empty chart.
  if (client.IsRectEmpty() || !font) {
    m_rcPriceScale.SetRectEmpty();
    m_rcTimeAxis.SetRectEmpty();
    m_rcChart.SetRectEmpty();
    m_rcButton.SetRectEmpty();
  } else {
    const tickkline::Layout layout = tickkline::CalcLayout(client, text.cx, text.cy);
    m_rcPriceScale = layout.priceScale;
    m_rcTimeAxis = layout.timeAxis;
    m_rcChart = layout.chart;
    m_rcButton = layout.button;
  }
  tickkline::SplitAreas(m_rcChart, m_rcAreas);
}

int CStrategyKChart::FontHeight() {
  return tickkline::MeasureScaleText(*this, m_settings.GetSmallerFont(1)).cy;
}

void CStrategyKChart::MoveButton() { tickkline::MoveToRect(m_btnFreq, m_rcButton); }

// ---- Loading ----

BOOL CStrategyKChart::Reload(CStockKey* pKey, int nFreq) {
  // Needs both key and model. A FALSE from a later step leaves the work of the earlier ones in
  // place, such as the new layout and slot count; the old bar range survives only when loading the
  // bars itself fails.
  if (!pKey || !m_pTAObj) return FALSE;
  CRect client;
  if (GetSafeHwnd()) GetClientRect(&client);
  // The layout must come first, since the slot count is taken from the width of the chart
  // rectangle and not of the client. A chart 400 pixels wide gets 50 slots.
  CalcLayout(client);
  PrepareModel(pKey);
  m_nRightMargin = 2;
  m_nSlots =
      client.IsRectEmpty() ? kSkcEmptySlots : strategykchart::CalcBarSlots(m_rcChart.Width());
  m_nRightMargin = strategykchart::CalcRightMargin(m_nSlots, SkcFU::IsTick(nFreq));
  // The range goes in with the old first and last bar and comes back with the visible ones; it is
  // copied to the members only after a successful load.
  tickkline::BarRange range{m_nFirst, m_nLast, m_nRightMargin, m_nSlots};
  if (!tickkline::LoadVisibleBars(*m_pTAObj, GetFrameColorTable(this), pKey, false, range))
    return FALSE;
  m_nFirst = range.first;
  m_nLast = range.last;
  BOOL changed = FALSE;
  if (!CalcIndicators(pKey) || !RelayoutScales(pKey, &changed)) return FALSE;
  // Measuring the label text needs a device context, so a chart without a window skips the labels
  // and still counts as loaded.
  if (GetSafeHwnd()) {
    CClientDC dc(this);
    m_pTAObj->CalcTimeAxisLabels(&dc, pKey, &m_model, m_rcChart, m_rcTimeAxis, m_nXOffset, true);
  }
  return TRUE;
}

BOOL CStrategyKChart::CalcIndicators(CStockKey* pKey) {
  return tickkline::CalcIndicatorRows(m_pTAObj.get(), pKey, m_nFirst, m_nLast);
}

// Recomputes offset, value ranges and title places for the bars already loaded. pChanged, which
// may be null, tells whether the new scales call for a full repaint; it is FALSE on every failure.
BOOL CStrategyKChart::RelayoutScales(CStockKey* pKey, BOOL* pChanged) {
  if (pChanged) *pChanged = FALSE;
  if (!pKey || !m_pTAObj) return FALSE;
  // The offset is an input of CalcScales below, so it has to be renewed first.
  m_nXOffset = tickkline::CalcLeftOffset(m_nSlots, m_pTAObj->GetBarCount(), m_rcChart.Width(),
                                         m_nFirst, m_nLast);
  tickkline::ScaleRanges ranges;
  if (!tickkline::CalcScales(*m_pTAObj, pKey, &m_model, m_rcAreas, m_nXOffset, m_nLast, ranges))
    return FALSE;
  // Only a range that grew counts as changed. Going from 90-100 to 90-105 does, while 92-98 is
  // stored without being reported. The negated comparison also reports a change when either low is
  // not a number.
  const bool mainChanged = ranges.mainHigh > m_dMainHigh || !(ranges.mainLow >= m_dMainLow);
  m_dMainHigh = ranges.mainHigh;
  m_dMainLow = ranges.mainLow;
  // The volume area also counts as changed when the number of its scale labels differs, even if
  // its range did not grow.
  const bool volChanged = ranges.subHigh > m_dVolHigh || !(ranges.subLow >= m_dVolLow) ||
                          ranges.subLabels != m_nVolLabels;
  m_dVolHigh = ranges.subHigh;
  m_dVolLow = ranges.subLow;
  m_nVolLabels = ranges.subLabels;
  tickkline::CalcTitleRects(*this, *m_pTAObj, pKey, &m_model, m_rcAreas, m_rcTitles);
  if (pChanged) *pChanged = mainChanged || volChanged ? TRUE : FALSE;
  return TRUE;
}

// Repaints even when the reload failed, unlike RefreshChart, which leaves the window alone in that
// case.
void CStrategyKChart::ReloadAndInvalidate(CStockKey* pKey) {
  Reload(pKey, GetFrequency(pKey));
  if (GetSafeHwnd()) Invalidate(FALSE);
}

// The meaning of the result depends on bReload: a frequency code without it, TRUE or FALSE with
// it.
int CStrategyKChart::RefreshChart(bool bReload) {
  CStockKey* key = GetKey();
  if (!bReload) return GetFrequency(key);
  if (!key || !Reload(key, GetFrequency(key))) return FALSE;
  if (GetSafeHwnd()) Invalidate(FALSE);
  return TRUE;
}

// When a tool is active on this chart, its drag is cancelled and the tool is activated again
// before the bars change; afterwards its cursor is moved to the edge bar of the new range.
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
  // The tool is tested again after the reload, since it may no longer be active here. Testing the
  // earlier flag first also guards mgr, which can be null when that flag is false.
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
  // Notices are dropped unless the pooled key's own ID matches the chart's symbol, ignoring case.
  // The record is read only during this call and no pointer to it is kept.
  CStockKey* key = GetKey();
  if (!key || !m_pTAObj) return;
  std::string id;
  key->GetID(id);
  if (!win::EqualNoCase(id, m_strSymbol)) return;
  const int freq = GetFrequency(key);
  // The data kind a tick data record must carry to matter for the shown frequency: 51 on a minute
  // frequency, 1 on any other.
  const int dataKind = SkcFU::IsMin(freq) ? kSkcMinuteDataKind : kSkcTickDataKind;
  switch (nType) {
    case kSkcExchange:
    case kSkcExchangeSymbols:
      // These two types ignore the record: the tick data is requested again for the shown
      // frequency, then everything is reloaded.
      m_pTAObj->UpdateTickForFreq(key, freq, 0, 0);
      ReloadAndInvalidate(key);
      return;
    case kSkcDayData:
      ReloadAndInvalidate(key);
      return;
    case kSkcQuote:
      if (pRecord &&
          win::EqualNoCase(tickkline::RecordSymbol(pRecord, kSkcSymbolBytes), m_strSymbol))
        ReloadAndInvalidate(key);
      return;
    case kSkcTicks:
    case kSkcTickList:
      // The symbol pool's notices carry the symbol's text only: no kind list, so every one of
      // the symbol updates.
      if (pRecord &&
          win::EqualNoCase(tickkline::RecordSymbol(pRecord, kSkcSymbolBytes), m_strSymbol))
        UpdateRealtime(key);
      return;
    case kSkcTickData:
      if (pRecord &&
          win::EqualNoCase(tickkline::RecordSymbol(pRecord, kSkcSymbolBytes), m_strSymbol) &&
          tickkline::ReadAt<int16_t>(pRecord, kSkcDataKindAt) == dataKind)
        ReloadAndInvalidate(key);
      return;
    case kSkcTAData:
      if (tickkline::IsFreqNotice(*m_pTAObj, key, freq, pRecord, kSkcFreqAtTA))
        ReloadAndInvalidate(key);
      return;
    case kSkcHistData:
      if (tickkline::IsFreqNotice(*m_pTAObj, key, freq, pRecord, kSkcFreqAtHist)) {
        ReloadAndInvalidate(key);
        // Paints at once instead of waiting for the next paint message.
        if (GetSafeHwnd()) UpdateWindow();
      }
      return;
    default:
      return;
  }
}

// Appends the new ticks to the loaded bars instead of reloading. It dereferences the model without
// a test, so the caller must have checked it, as OnDataNotice does.
void CStrategyKChart::UpdateRealtime(CStockKey* pKey) {
  const int freq = GetFrequency(pKey);
  tickkline::BarRange range{m_nFirst, m_nLast, m_nRightMargin, m_nSlots};
  const int added = tickkline::AddRealtimeBars(*m_pTAObj, pKey, freq, 5, range);
  m_nFirst = range.first;
  m_nLast = range.last;
  // Unlike Reload, this also takes back the number of empty slots, because new bars can use up
  // some of the right margin.
  m_nRightMargin = range.blank;
  BOOL changed = FALSE;
  if (!CalcIndicators(pKey) || !RelayoutScales(pKey, &changed) || !GetSafeHwnd()) return;
  {
    CClientDC dc(this);
    m_pTAObj->CalcTimeAxisLabels(&dc, pKey, &m_model, m_rcChart, m_rcTimeAxis, m_nXOffset, false);
  }
  // A grown scale or an added bar can move everything already drawn, so the whole window is
  // repainted. Otherwise only the newest bar needs it.
  if (changed || added != 0) {
    Invalidate(FALSE);
    return;
  }
  // Only the newest bar's strip and the parts of the two areas that moved.
  tickkline::InvalidateNewestBar(*this, *m_pTAObj, m_rcChart, m_rcRepainted, true);
}

BOOL CStrategyKChart::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // The type travels in wParam and the record's address in lParam. The notice is consumed here and
  // does not reach the base class.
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
  // Draws into the off-screen buffer when there is one, else straight to the target. With
  // OnEraseBkgnd doing nothing, the background fill below is what clears the old picture.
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
    // The button shows only with a key, a price area at least one text line high and a chart at
    // least 16 pixels wide. ShowWindow is called only on a difference, so an ordinary paint does
    // not touch the button.
    const bool show = key && main.Height() >= h && m_rcChart.Width() >= kSkcButtonSize;
    if (show != (m_btnFreq.IsWindowVisible() != FALSE))
      m_btnFreq.ShowWindow(show ? SW_SHOWNA : SW_HIDE);
  }
  if (colors && key && m_pTAObj) {
    dc->FillSolidRect(&m_rcChart, colors->GetColor(kSkcSlotChartBack));
    // The model's settings and the offset are renewed here too, because a paint can come without a
    // reload before it.
    PrepareModel(key);
    m_nXOffset = tickkline::CalcLeftOffset(m_nSlots, m_pTAObj->GetBarCount(), m_rcChart.Width(),
                                           m_nFirst, m_nLast);
    const COLORREF frame = colors->GetColor(kSkcSlotFrame);
    CFont* labelFont = font ? font->GetFont() : nullptr;
    // Below one text line of height or 16 pixels of width there is no room for bars and labels, so
    // only the frames of the non-empty areas are drawn.
    if (main.Height() >= h && m_rcChart.Width() > 15) {
      tickkline::DrawArgs args;
      args.pDC = dc;
      args.pTA = m_pTAObj.get();
      args.pKey = key;
      args.pSettings = &m_model;
      args.client = client;
      args.priceScale = m_rcPriceScale;
      args.timeAxis = m_rcTimeAxis;
      args.offset = m_nXOffset;
      args.first = m_nFirst;
      args.last = m_nLast;
      args.frame = frame;
      args.timeText = colors->GetColor(kSkcSlotTimeText);
      args.pLabelFont = labelFont;
      args.lineWidth = m_settings.GetDrawOption();
      args.halfText = h / 2;
      tickkline::DrawMainArea(args, main);
      tickkline::DrawSubArea(args, volume, kSkcVolumeIndicator);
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
  // A minimized or zero-sized window keeps its last layout. Without a key the remembered width
  // stays as it was, so a later sizing to a new width still loads the bars.
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
  CStockKey* key = GetKey();
  if (!key) return;
  CRect client;
  GetClientRect(&client);
  CalcLayout(client);
  // The slot count, and with it the visible bars, depends only on the width. A change of height
  // alone keeps the bars and just fits the scales to the new areas. The remembered width starts at
  // 0 and cx is not 0 here, so the first sizing with a key always reloads.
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
    // TRUE ends the cursor handling, whatever the base class answered.
    return TRUE;
  }
  return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

// The button's ID lies outside the menu's command range, so the two tests cannot both match.
// Anything else goes to the base class.
BOOL CStrategyKChart::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id == kFreqButtonId) {
    OnFrequencyButton();
    return TRUE;
  }
  if (tickkline::IsFreqCommand(id)) {
    OnFrequencyCommand(id);
    return TRUE;
  }
  return CToolPaneBase::OnCommand(wParam, lParam);
}

BOOL CStrategyKChart::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  // For this notification code pExtra carries the CCmdUI, which makes the cast valid; other codes
  // must not reach it.
  if (nCode == CN_UPDATE_COMMAND_UI && pExtra && tickkline::IsFreqCommand(nID)) {
    OnUpdateFrequencyCommand(static_cast<CCmdUI*>(pExtra));
    return TRUE;
  }
  return CToolPaneBase::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---- The frequency menu ----

CMenu* CStrategyKChart::BuildFrequencyMenu(CMenu& menu) {
  // The popup belongs to the caller's menu object, which must outlive every use of the returned
  // pointer. GetFrequency accepts the null key that is possible here.
  CStockKey* key = GetKey();
  return tickkline::LoadFrequencyMenu(menu, kFreqMenuId, key, GetFrequency(key), false);
}

void CStrategyKChart::OnFrequencyButton() {
  CMenu menu;
  CMenu* popup = BuildFrequencyMenu(menu);
  if (!popup) return;
  tickkline::TrackFrequencyMenu(*this, menu, popup, m_rcButton, TPM_RIGHTBUTTON);
  // Hands the keyboard focus to the parent once the menu has closed.
  if (CWnd* parent = GetParent(); parent && parent->GetSafeHwnd()) parent->SetFocus();
}

void CStrategyKChart::OnFrequencyCommand(UINT nId) {
  CStockKey* key = GetKey();
  if (!key || !m_pTAObj) return;
  const int freq = CFrequencyUtility::SwitchFrequencyType(nId);
  // Compares with the frequency shown, not the stored one. An unknown command gives a negative
  // code and is ignored, and so is picking the frequency already on screen.
  if (freq < 0 || freq == GetFrequency(key)) return;
  m_settings.SetFreq(freq);
  PrepareModel(key);
  // Requests the data for the new frequency before reloading. If it arrives later, its notice
  // triggers another reload.
  m_pTAObj->UpdateTickForFreq(key, freq, 0, 0);
  Reload(key, GetFrequency(key));
  if (GetSafeHwnd()) Invalidate(FALSE);
}

void CStrategyKChart::OnUpdateFrequencyCommand(CCmdUI* pCmdUI) {
  CStockKey* key = GetKey();
  tickkline::UpdateFrequencyCommand(pCmdUI, key, GetFrequency(key));
}

// ---- The tool protocol ----

BOOL CStrategyKChart::GetAreaRect(RECT* pRect, int nArea) {
  // Area -1 is laid out afresh from the current client size before it is answered. This overwrites
  // the stored rectangles but does not reload the bars.
  if (pRect && nArea == -1 && GetSafeHwnd()) {
    CRect client;
    GetClientRect(&client);
    CalcLayout(client);
  }
  return tickkline::AreaRect(m_rcChart, m_rcAreas, nArea, pRect);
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

// Gives 0 for the price area, 1 for the volume area and -1 for a miss. When pInfo is passed, a hit
// whose details cannot be filled in also counts as a miss.
int CStrategyKChart::HitTestArea(const POINT* pPoint, AreaInfo* pInfo, bool) {
  if (!pPoint) return -1;
  const int area = tickkline::HitTestAreas(m_rcAreas, *pPoint);
  if (area < 0) return -1;
  if (pInfo && !GetAreaInfo(area, pInfo)) return -1;
  return area;
}

BOOL CStrategyKChart::GetAreaInfo(int nArea, AreaInfo* pInfo) {
  return tickkline::FillAreaInfo(m_pTAObj.get(), m_rcAreas, nArea, m_nXOffset,
                                 GetFrequency(GetKey()), pInfo);
}

BOOL CStrategyKChart::PointToAnchor(int nArea, const POINT* pPoint, ToolAnchor* pAnchor) {
  CStockKey* key = GetKey();
  AreaInfo info;
  if (!key || !pPoint || !pAnchor || !GetAreaInfo(nArea, &info)) return FALSE;
  return tickkline::PointToAnchor(*m_pTAObj, key, nArea, info.rcArea, m_nXOffset, *pPoint, pAnchor);
}

BOOL CStrategyKChart::FormatAreaValue(int nArea, double dValue, std::string* pText) {
  CStockKey* key = GetKey();
  // The order of the tests matters: the model is asked to format only once key and model are known
  // to exist.
  return key && m_pTAObj && m_pTAObj->FormatAreaValue(key, nArea, dValue, pText) ? TRUE : FALSE;
}

BOOL CStrategyKChart::AnchorToPoint(int nArea, POINT* pPoint, const ToolAnchor* pAnchor,
                                    bool bClamp, int* pFlag) {
  return tickkline::AnchorToPoint(m_pTAObj.get(), m_rcAreas, m_nXOffset, nArea, pPoint, pAnchor,
                                  bClamp, pFlag);
}

BOOL CStrategyKChart::FindAnchor(int nArea, int nFreq, int nDate, int nTime, double dValue,
                                 ToolAnchor* pAnchor, int* pInRange) {
  CStockKey* key = GetKey();
  return tickkline::FindAnchor(m_pTAObj.get(), key, GetFrequency(key), nArea, nFreq, nDate, nTime,
                               dValue, pAnchor, pInRange);
}

BOOL CStrategyKChart::MoveAnchor(int nArea, const ToolAnchor* pFrom, ToolAnchor* pTo, int dx,
                                 int dy, int* pNewArea, bool* pLeftAtTop, bool* pLeftAtBottom) {
  CStockKey* key = GetKey();
  if (!pFrom || !pTo || !key || !m_pTAObj || nArea < 0 || nArea >= kAreaCount) return FALSE;
  // The three output pointers are passed on as they came, so the caller's nulls reach the helper.
  tickkline::AnchorMove move;
  move.pNewArea = pNewArea;
  move.pLeftAtTop = pLeftAtTop;
  move.pLeftAtBottom = pLeftAtBottom;
  const BOOL moved =
      tickkline::MoveAnchor(*m_pTAObj, key, m_rcAreas, nArea, *pFrom, pTo, dx, dy, move);
  // Whether the cursor follows the newest bar is updated after every attempt, also when the move
  // failed.
  SetCursorAtLastBar(move.atNewest ? TRUE : FALSE);
  return moved;
}

BOOL CStrategyKChart::IsAnchorVisible(const ToolAnchor* pAnchor, int, int) {
  return tickkline::IsAnchorVisible(m_pTAObj.get(), GetKey(), pAnchor);
}

void CStrategyKChart::GetAnchorTipText(int, const ToolAnchor* pAnchor, std::string* pText) {
  tickkline::AnchorTipText(m_pTAObj.get(), GetKey(), pAnchor, pText);
}

void CStrategyKChart::ShowValueLabel(double dValue, int nArea, ToolAnchor anchor, COLORREF crColor,
                                     bool bShow) {
  // Without the popup window or a key nothing happens at all; popups already visible stay as they
  // are.
  if (!m_wndValue.GetSafeHwnd() || !GetKey()) return;
  std::string text;
  POINT pt{};
  // A hide request, a bad area and a value or anchor that cannot be converted all end the same
  // way: both popups are hidden, each only if it is visible.
  if (!bShow || nArea < 0 || nArea >= kAreaCount || !FormatAreaValue(nArea, dValue, &text) ||
      !AnchorToPoint(nArea, &pt, &anchor, true, nullptr)) {
    for (CToolYValueWnd* popup : {&m_wndValue, &m_wndTime})
      if (popup->IsWindowVisible()) popup->ShowWindow(SW_HIDE);
    return;
  }
  CColorScheme* colors = GetFrameColorTable(this);
  CFontRef* font = m_settings.GetSmallerFont(1);
  // The popup starts at the left edge of the price scale, at the height of the anchor's point.
  // Black stands in as its background when the frame has no color table.
  tickkline::PlaceValuePopup(*this, m_wndValue, text, crColor,
                             colors ? colors->GetColor(kSkcSlotBackground) : RGB(0, 0, 0),
                             font ? font->GetFont() : nullptr, m_rcPriceScale.left, pt.y);
}
