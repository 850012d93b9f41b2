#include "qo/tick/TickKLineWnd.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "feed/Fields.h"
#include "qo/base/FontRef.h"
#include "qo/chart/InspectTool.h"
#include "qo/chart/KChartCommand.h"
#include "qo/chart/ToolMgr.h"
#include "qo/document/ColorScheme.h"
#include "qo/pane/PaneWnd.h"
#include "qo/ta/TAObj.h"
#include "qo/tick/TickKLineSteps.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickPaneHost.h"
#include "qoStock/StockKey.h"
#include "qoUtil/ExchAuthUtil.h"
#include "qoUtil/FrequencyUtility.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/CmdUI.h"
#include "win/Dc.h"
#include "win/Menu.h"
#include "win/Module.h"
#include "win/TextCase.h"

IMPLEMENT_DYNCREATE(CTickKWnd, CTickChildWnd)

namespace {

using KlFU = CFrequencyUtility;

constexpr int kKlSlotBackground = 20;
constexpr int kKlSlotNotice = 21;
constexpr int kKlSlotChartBack = 41;
constexpr int kKlSlotFrame = 70;
constexpr int kKlSlotTimeText = 74;
constexpr UINT kKlNoIntradayText = 62916;
constexpr UINT kKlKLineText = 36011;
constexpr int kKlButtonSize = 16;
// The chart kind the model's inspector rows are made for: the analysis chart's.
constexpr int kKlInspectKind = 5;
// The tick-list kinds notices are matched against.
constexpr int kKlMinuteDataKind = 51;
constexpr int kKlTickDataKind = 1;
// Where the notices carry their counts and kinds.
constexpr size_t kKlNoticeCountAt = 20;
constexpr size_t kKlNoticeKindsAt = 24;
constexpr size_t kKlNoticeListKindAt = 20;
constexpr size_t kKlTADataFreqAt = 22;
constexpr size_t kKlHistFieldTypeAt = 20;

int KlFontHeight(CFontRef* font, CDC* pDC, const char* text) {
  if (!font) return 0;
  CSize size;
  font->GetTextExtent(size, pDC, text);
  return size.cy;
}

}  // namespace

CTickKWnd::CTickKWnd() = default;

CTickKWnd::~CTickKWnd() = default;

BOOL CTickKWnd::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= WS_CLIPCHILDREN;
  return CTickChildWnd::PreCreateWindow(cs);
}

int CTickKWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (!tickkline::CreateChartChildren(*this, m_wndPrice, m_wndTime, m_btnFreq, kPopupId,
                                      kFreqButtonId, kButtonBitmap))
    return -1;
  m_pTAObj = tickkline::NewChartModel();
  if (!m_pTAObj) return -1;
  m_settings.SetTickModeData(GetModeData());
  m_pTAObj->SetModeData(&m_settings);
  return 0;
}

// ---- Settings, layout ----

int CTickKWnd::GetFrequency(CStockKey* pKey, CTickModeData* pData) {
  if (!pData) return KlFU::FREQ_DAY;
  int freq = pData->GetFreqType();
  if (pKey && !pKey->IsAdjustDataAvailable() && KlFU::IsAdjustDWM(freq)) freq -= 3;
  return freq;
}

CTickKLineSettings* CTickKWnd::PrepareSettings(CStockKey* pKey, CTickModeData* pData) {
  m_settings.SetTickModeData(pData);
  m_settings.SetFreq(GetFrequency(pKey, pData));
  if (m_pTAObj) {
    m_pTAObj->SetModeData(&m_settings);
    m_pTAObj->SetColorTable(GetFrameColorTable());
  }
  return &m_settings;
}

int CTickKWnd::GetDataKind() {
  return KlFU::IsMin(GetFrequency(GetStockKey(), GetModeData())) ? kKlMinuteDataKind
                                                                 : kKlTickDataKind;
}

int CTickKWnd::SmallDigitHeight() {
  CTickModeData* data = GetModeData();
  if (!data || !GetSafeHwnd()) return 0;
  CClientDC dc(this);
  return KlFontHeight(data->GetSmallerFont(1), &dc, "0");
}

void CTickKWnd::CalcLayout(const RECT& rcClient) {
  CTickModeData* data = GetModeData();
  const CSize text = data ? tickkline::MeasureScaleText(*this, data->GetSmallerFont(1)) : CSize();
  const tickkline::Layout layout = tickkline::CalcLayout(rcClient, text.cx, text.cy);
  m_rcPriceScale = layout.priceScale;
  m_rcTimeAxis = layout.timeAxis;
  m_rcChart = layout.chart;
  m_rcButton = layout.button;
  ApplyAreaSplit();
}

void CTickKWnd::ApplyAreaSplit() { tickkline::SplitAreas(m_rcChart, m_rcAreas); }

void CTickKWnd::MoveButton() { tickkline::MoveToRect(m_btnFreq, m_rcButton); }

void CTickKWnd::Repaint() {
  if (GetPageSplitInfo())
    NotifyPane(1);
  else if (GetSafeHwnd())
    Invalidate(TRUE);
}

BOOL CTickKWnd::IsChartAllowed() {
  CStockKey* key = GetStockKey();
  CTickModeData* data = GetModeData();
  if (!key || !data) return TRUE;
  if (!CExchAuthUtil::IsEOD(key->GetExchID(), key->GetField(FIELD_EXCH_MARKET))) return TRUE;
  const int freq = GetFrequency(key, data);
  return KlFU::IsTick(freq) || KlFU::IsMin(freq) ? FALSE : TRUE;
}

BOOL CTickKWnd::DrawNoIntradayNotice(CDC* pDC, const RECT& rect) {
  if (IsChartAllowed()) return FALSE;
  CColorScheme* colors = GetFrameColorTable();
  CTickModeData* data = GetModeData();
  if (!colors || !pDC) return TRUE;
  pDC->FillSolidRect(&rect, colors->GetColor(kKlSlotBackground));
  CFont* old = nullptr;
  if (data)
    if (CFontRef* font = data->GetFont(0))
      if (CFont* f = font->GetFont()) old = pDC->SelectObject(f);
  const std::string format = win::LoadStringText(kKlNoIntradayText);
  const std::string arg = win::LoadStringText(kKlKLineText);
  char text[256];
  std::snprintf(text, sizeof text, format.c_str(), arg.c_str());
  pDC->SetTextColor(colors->GetColor(kKlSlotNotice));
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  CRect rc(rect);
  pDC->DrawText(text, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  pDC->SetBkMode(oldMode);
  if (old) pDC->SelectObject(old);
  return TRUE;
}

// ---- Loading ----

BOOL CTickKWnd::ReloadChart(CStockKey* pKey, int nFreq, BOOL bFlag) {
  CTickModeData* data = GetModeData();
  if (!pKey || !data || !m_pTAObj) return FALSE;
  CRect client;
  if (GetSafeHwnd()) GetClientRect(&client);
  CalcLayout(client);
  PrepareSettings(pKey, data);
  m_nBlankSlots = 2;
  m_nCapacity = client.IsRectEmpty() ? tickkline::kEmptyCapacity
                                     : tickkline::CalcBarCapacity(m_rcChart.Width());
  m_nBlankSlots = tickkline::CalcBlankSlots(m_nCapacity, KlFU::IsTick(nFreq));
  // Only a new symbol or frequency lets go of the series asked before: asking again for the
  // same history makes the engine answer again, whose notice would reload once more.
  tickkline::BarRange range{m_nFirstVisible, m_nLastVisible, m_nBlankSlots, m_nCapacity};
  if (!tickkline::LoadVisibleBars(*m_pTAObj, GetFrameColorTable(), pKey, bFlag != FALSE, range))
    return FALSE;
  m_nFirstVisible = range.first;
  m_nLastVisible = range.last;
  int changed = 0;
  if (!CalcIndicators(m_nFirstVisible, m_nLastVisible) || !RecalcScales(pKey, &changed, TRUE))
    return FALSE;
  CalcTimeAxis(m_rcChart, TRUE);
  return TRUE;
}

BOOL CTickKWnd::CalcIndicators(int nFirst, int nLast) {
  return tickkline::CalcIndicatorRows(m_pTAObj.get(), GetStockKey(), nFirst, nLast);
}

BOOL CTickKWnd::RecalcScales(CStockKey* pKey, int* pChanged, BOOL /*bFlag*/) {
  if (pChanged) *pChanged = 0;
  if (!pKey || !m_pTAObj) return FALSE;
  m_nLeftOffset = tickkline::CalcLeftOffset(m_nCapacity, m_pTAObj->GetBarCount(), m_rcChart.Width(),
                                            m_nFirstVisible, m_nLastVisible);
  tickkline::ScaleRanges ranges;
  if (!tickkline::CalcScales(*m_pTAObj, pKey, &m_settings, m_rcAreas, m_nLeftOffset, m_nLastVisible,
                             ranges))
    return FALSE;
  const double high = ranges.mainHigh;
  const double low = ranges.mainLow;
  const double subHigh = ranges.subHigh;
  const double subLow = ranges.subLow;
  const int labels = ranges.subLabels;
  const bool mainChanged = high > m_dMainMax || !(low >= m_dMainMin);
  const bool subChanged = subHigh > m_dSubMax || !(subLow >= m_dSubMin) || labels != m_nSubLabels;
  if (mainChanged) {
    m_dMainMax = high;
    m_dMainMin = low;
  }
  if (subChanged) {
    m_dSubMax = subHigh;
    m_dSubMin = subLow;
    m_nSubLabels = labels;
  }
  tickkline::CalcTitleRects(*this, *m_pTAObj, pKey, &m_settings, m_rcAreas, m_rcTitles);
  if (pChanged && (mainChanged || subChanged)) *pChanged = 1;
  return TRUE;
}

void CTickKWnd::CalcTimeAxis(const RECT& rcChart, BOOL bFlag) {
  CStockKey* key = GetStockKey();
  if (!key || !m_pTAObj || !GetSafeHwnd()) return;
  CClientDC dc(this);
  m_pTAObj->CalcTimeAxisLabels(&dc, key, &m_settings, rcChart, m_rcTimeAxis, m_nLeftOffset,
                               bFlag != FALSE);
}

// ---- Painting ----

void CTickKWnd::OnDraw(CDC* pDC) {
  CColorScheme* colors = GetFrameColorTable();
  CTickModeData* data = GetModeData();
  if (!pDC || !colors || !data) return;
  CRect client;
  GetClientRect(&client);
  UpdateFreqButton();
  CDC* buffer = GetPaneBufferDC(client.Width(), client.Height(), FALSE);
  CDC* dc = buffer ? buffer : pDC;
  PaintChart(dc, client, TRUE, TRUE);
  if (buffer) pDC->BitBlt(0, 0, client.Width(), client.Height(), buffer, 0, 0, SRCCOPY);
}

void CTickKWnd::UpdateFreqButton() {
  if (!m_btnFreq.GetSafeHwnd()) return;
  const bool show = m_rcAreas[0].Height() >= SmallDigitHeight() &&
                    m_rcChart.Width() >= kKlButtonSize && !m_rcButton.IsRectEmpty();
  if (show != (m_btnFreq.IsWindowVisible() != FALSE))
    m_btnFreq.ShowWindow(show ? SW_SHOWNA : SW_HIDE);
}

void CTickKWnd::PaintChart(CDC* pDC, const CRect& client, BOOL bTools, BOOL bNotice) {
  CColorScheme* colors = GetFrameColorTable();
  CTickModeData* data = GetModeData();
  CStockKey* key = GetStockKey();
  if (!colors || !data) return;
  pDC->FillSolidRect(&client, colors->GetColor(kKlSlotBackground));
  pDC->FillSolidRect(&m_rcChart, colors->GetColor(kKlSlotChartBack));
  if (bNotice && DrawNoIntradayNotice(pDC, m_rcChart)) return;
  if (!key || !m_pTAObj) return;
  PrepareSettings(key, data);
  m_nLeftOffset = tickkline::CalcLeftOffset(m_nCapacity, m_pTAObj->GetBarCount(), m_rcChart.Width(),
                                            m_nFirstVisible, m_nLastVisible);
  CFontRef* smallDigit = data->GetSmallerFont(1);
  CFont* labelFont = smallDigit ? smallDigit->GetFont() : nullptr;
  const int digitHeight = KlFontHeight(smallDigit, pDC, "0");
  const int halfText = KlFontHeight(data->GetSmallerFont(0), pDC, "0") / 2;
  const COLORREF frame = colors->GetColor(kKlSlotFrame);
  const int lineWidth = data->GetLineWidth();
  const bool wideEnough = m_rcChart.Width() > 15;

  tickkline::DrawArgs args;
  args.pDC = pDC;
  args.pTA = m_pTAObj.get();
  args.pKey = key;
  args.pSettings = &m_settings;
  args.client = client;
  args.priceScale = m_rcPriceScale;
  args.timeAxis = m_rcTimeAxis;
  args.offset = m_nLeftOffset;
  args.first = m_nFirstVisible;
  args.last = m_nLastVisible;
  args.frame = frame;
  args.timeText = colors->GetColor(kKlSlotTimeText);
  args.pLabelFont = labelFont;
  args.lineWidth = lineWidth;
  args.halfText = halfText;

  const CRect& main = m_rcAreas[0];
  if (main.Height() >= digitHeight && wideEnough) {
    tickkline::DrawMainArea(args, main);
  } else if (!main.IsRectEmpty()) {
    CTAObj::DrawAreaFrame(pDC, main, frame);
  }
  const CRect& sub = m_rcAreas[1];
  if (sub.Height() >= digitHeight && wideEnough) {
    tickkline::DrawSubArea(args, sub, CTickKLineSettings::kSubIndicator);
  } else if (!sub.IsRectEmpty()) {
    CTAObj::DrawAreaFrame(pDC, sub, frame);
  }
  if (bTools && !IsToolDrawSuppressed())
    if (CToolMgr* mgr = GetToolMgr()) mgr->DrawTools(this, pDC, 0);
}

void CTickKWnd::PrintToDC(CDC* pDC, int nFactor) {
  if (!pDC || !GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  PaintChart(pDC, client, FALSE, FALSE);
  if (m_rcAreas[0].Height() < SmallDigitHeight() || m_rcButton.IsRectEmpty() ||
      !m_btnFreq.GetSafeHwnd())
    return;
  const int scale = std::max(nFactor, 1);
  const CPoint origin = pDC->GetViewportOrg();
  pDC->SetViewportOrg(origin.x + m_rcButton.left * scale, origin.y + m_rcButton.top * scale);
  m_btnFreq.Printing(pDC, kButtonBitmap, kKlButtonSize, kKlButtonSize, 0);
  pDC->SetViewportOrg(origin);
}

// ---- Notices ----

BOOL CTickKWnd::IsNoticeForSymbol(int nType, const void* pRecord) {
  CStockKey* key = GetStockKey();
  if (!key || !pRecord) return FALSE;
  const std::string symbol = tickkline::RecordSymbol(pRecord, MV_SYMBOL_ID_SIZE);
  std::string id;
  std::string readId;
  key->GetID(id);
  key->GetReadID(readId);
  if (!win::EqualNoCase(symbol, id) && !win::EqualNoCase(symbol, readId)) return FALSE;
  const int kind = GetDataKind();
  switch (nType) {
    case MVS_SymbolChange:
    case MVS_SymbolTick: {
      const int32_t count = tickkline::ReadAt<int32_t>(pRecord, kKlNoticeCountAt);
      if (count == 0) return TRUE;
      const int n = std::min<int32_t>(std::max<int32_t>(count, 0), MV_NOTIFY_MAX_FIELDS);
      for (int i = 0; i < n; ++i)
        if (tickkline::ReadAt<int16_t>(pRecord, kKlNoticeKindsAt + 2 * static_cast<size_t>(i)) ==
            kind)
          return TRUE;
      return FALSE;
    }
    case MVS_SymbolTickListChange:
      return tickkline::ReadAt<int16_t>(pRecord, kKlNoticeListKindAt) == kind ? TRUE : FALSE;
    default:
      return TRUE;
  }
}

void CTickKWnd::OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) {
  CStockKey* key = GetStockKey();
  CTickModeData* data = GetModeData();
  if (!key || !data || !m_pTAObj) return;
  const int freq = GetFrequency(key, data);
  switch (nType) {
    case MVS_ExchChange:
    case MVS_ExchSymbolChage:
      if (!bCurrent) return;
      key->ClearMinTickCache();
      m_pTAObj->UpdateTickForFreq(key, freq, 0, 0);
      ReloadChart(key, freq, FALSE);
      Repaint();
      return;
    case MVS_Sunrise:
    case MVS_SymbolTickListChange:
      if (!IsNoticeForSymbol(nType, pRecord)) return;
      key->ClearMinTickCache();
      ReloadChart(key, freq, FALSE);
      Repaint();
      return;
    case MVS_SymbolChange:
    case MVS_SymbolTick:
      if (IsNoticeForSymbol(nType, pRecord)) UpdateRealtime(key, data);
      return;
    case MVS_DBDataChange:
      if (!IsNoticeForSymbol(nType, pRecord)) return;
      ReloadChart(key, freq, FALSE);
      Repaint();
      return;
    case MVS_TADataChange:
      if (!tickkline::IsFreqNotice(*m_pTAObj, key, freq, pRecord, kKlTADataFreqAt)) return;
      ReloadChart(key, freq, FALSE);
      Repaint();
      return;
    case MVS_HistDataChange: {
      if (!tickkline::IsFreqNotice(*m_pTAObj, key, freq, pRecord, kKlHistFieldTypeAt)) return;
      const BOOL atLast = IsCursorAtLastBar();
      ReloadChart(key, freq, FALSE);
      if (GetPageSplitInfo()) {
        NotifyPane(1);
        return;
      }
      Invalidate(TRUE);
      UpdateWindow();
      if (IsToolActiveHere() && atLast)
        PlaceCursorAtLastBar(GetModeData(), 0, nullptr, nullptr, nullptr, TRUE);
      return;
    }
    default:
      return;
  }
}

void CTickKWnd::UpdateRealtime(CStockKey* pKey, CTickModeData* pData) {
  const int freq = GetFrequency(pKey, pData);
  tickkline::BarRange range{m_nFirstVisible, m_nLastVisible, m_nBlankSlots, m_nCapacity};
  const int added = tickkline::AddRealtimeBars(*m_pTAObj, pKey, freq, 30, range);
  m_nFirstVisible = range.first;
  m_nLastVisible = range.last;
  m_nBlankSlots = range.blank;
  int changed = 0;
  if (CalcIndicators(m_nFirstVisible, m_nLastVisible) && RecalcScales(pKey, &changed, FALSE))
    CalcTimeAxis(m_rcChart, FALSE);
  if (GetPageSplitInfo()) {
    NotifyPane(1);
  } else if (GetSafeHwnd()) {
    if (changed || added > 0) {
      Invalidate(FALSE);
    } else {
      // Only the newest bar's column and the areas whose place moved.
      tickkline::InvalidateNewestBar(*this, *m_pTAObj, m_rcChart, m_rcPrevAreas, false);
    }
  }
  if (IsToolActiveHere() && IsCursorAtLastBar())
    PlaceCursorAtLastBar(GetModeData(), 0, nullptr, nullptr, nullptr, TRUE);
}

// ---- The tool cursor ----

BOOL CTickKWnd::IsToolActiveHere() const {
  CToolMgr* mgr = GetToolMgr();
  return mgr && mgr->IsToolActive() && mgr->GetActivePane() == this ? TRUE : FALSE;
}

BOOL CTickKWnd::PlaceCursorAtLastBar(CTickModeData* pSettings, int nArea, int32_t* pValue,
                                     int32_t* pDate, int32_t* pTime, BOOL bShow) {
  int32_t value = 0;
  int32_t date = 0;
  int32_t time = 0;
  CStockKey* key = GetStockKey();
  if (!pSettings || !key || !m_pTAObj || !m_pTAObj->GetEdgeBarTime(key, &value, &date, &time, true))
    return FALSE;
  MoveToolCursor(1, nArea, value, date, time);
  if (bShow) ShowToolCursor(1, 1);
  if (pValue) *pValue = value;
  if (pDate) *pDate = date;
  if (pTime) *pTime = time;
  return TRUE;
}

// ---- Child protocol ----

void CTickKWnd::OnSymbolChanged() {
  CStockKey* key = GetStockKey();
  CTickModeData* data = GetModeData();
  if (!key || !data) return;
  CToolMgr* mgr = GetToolMgr();
  const BOOL active = IsToolActiveHere();
  if (active) CancelToolDrag();
  ReloadChart(key, GetFrequency(key, data), TRUE);
  if (active) ActivateTool();
  Invalidate(TRUE);
  if (mgr && active) PlaceCursorAtLastBar(GetModeData(), 0, nullptr, nullptr, nullptr, TRUE);
  SetCursorAtLastBar(TRUE);
}

void CTickKWnd::OnDataReload() {
  CStockKey* key = GetStockKey();
  CTickModeData* data = GetModeData();
  if (key && data) {
    const BOOL active = IsToolActiveHere();
    if (active) {
      CancelToolDrag();
      ActivateTool();
      SetCursorAtLastBar(TRUE);
    }
    if (ReloadChart(key, GetFrequency(key, data), FALSE) && active)
      PlaceCursorAtLastBar(GetModeData(), 0, nullptr, nullptr, nullptr, TRUE);
  }
  if (GetSafeHwnd()) Invalidate(TRUE);
}

void CTickKWnd::OnActivate(BOOL bShown) {
  if (!bShown) return;
  CStockKey* key = GetStockKey();
  if (key && ReloadChart(key, GetFrequency(key, GetModeData()), FALSE)) Repaint();
}

void CTickKWnd::OnFontChanged() {
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  CalcLayout(client);
  MoveButton();
  CStockKey* key = GetStockKey();
  if (key) ReloadChart(key, GetFrequency(key, GetModeData()), FALSE);
  Invalidate(TRUE);
}

BOOL CTickKWnd::IsMouseOver() {
  if (!GetSafeHwnd()) return FALSE;
  CPoint pt;
  ::GetCursorPos(&pt);
  CRect rc;
  GetWindowRect(&rc);
  return rc.PtInRect(pt);
}

void CTickKWnd::OnSelect(BOOL bSelect) {
  // Another tool (or none) is chosen: the last tool's cursor values go; a tool that keeps a
  // cursor here shows them again as it places it.
  m_cursor.bShow = false;
  UpdateCursorPopups();
  CStockKey* key = GetStockKey();
  if (!bSelect || !GetModeData()) return;
  CancelToolDrag();
  if (SelectToolArea() != 0 || !key) return;
  int32_t value = 0;
  int32_t date = 0;
  int32_t time = 0;
  if (!m_pTAObj || !m_pTAObj->GetEdgeBarTime(key, &value, &date, &time, true)) return;
  ActivateTool();
  MoveToolCursor(1, 0, value, date, time);
  ShowToolCursor(1, 1);
  SetCursorAtLastBar(TRUE);
}

// ---- Window messages ----

void CTickKWnd::OnSize(UINT nType, int cx, int cy) {
  CTickChildWnd::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
  CStockKey* key = GetStockKey();
  CTickModeData* data = GetModeData();
  if (!key || !data) return;
  CRect client;
  GetClientRect(&client);
  CalcLayout(client);
  if (cx != m_nLastWidth) {
    ReloadChart(key, GetFrequency(key, data), FALSE);
    Repaint();
  } else {
    int changed = 0;
    if (!RecalcScales(key, &changed, FALSE)) return;
  }
  MoveButton();
  m_nLastWidth = cx;
  m_nLastHeight = cy;
  Invalidate(TRUE);
}

void CTickKWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  CToolMgr* mgr = GetToolMgr();
  ITickPaneHost* host = FindPaneHost();
  if (mgr && host) {
    CWnd* previous = host->GetToolChild();
    if (previous && previous != this && mgr->IsToolActiveOn(previous)) {
      previous->Invalidate(FALSE);
      previous->UpdateWindow();
    }
    host->SetActiveToolChild(this);
  }
  CToolPaneBase::OnLButtonDown(nFlags, point);
}

void CTickKWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
  if (!IsChartAllowed()) return;
  if (m_rcChart.PtInRect(point))
    if (auto* pane = DYNAMIC_DOWNCAST(CPaneWnd, GetParentPane())) {
      CToggleInspectorCommand command;
      command.Execute(pane);
    }
  CWnd::OnLButtonDblClk(nFlags, point);
}

void CTickKWnd::OnMouseMove(UINT nFlags, CPoint point) {
  if (!IsChartAllowed()) return;
  CTickChildWnd::OnMouseMove(nFlags, point);
  ITickPaneHost* host = FindPaneHost();
  if (host && host->GetToolChild() == this) CToolPaneBase::OnMouseMove(nFlags, point);
}

BOOL CTickKWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  if (IsMouseOver()) {
    ::SetCursor(LoadCursor(nullptr, IDC_ARROW));
    CWnd::OnSetCursor(pWnd, nHitTest, message);
    return TRUE;
  }
  return CTickChildWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CTickKWnd::OnShowWindow(BOOL bShow, UINT nStatus) {
  CTickChildWnd::OnShowWindow(bShow, nStatus);
  if (ITickPaneHost* host = FindPaneHost()) host->OnToolChildShown(this, bShow);
  if (!bShow)
    for (CToolYValueWnd* popup : {&m_wndPrice, &m_wndTime})
      if (popup->GetSafeHwnd() && popup->IsWindowVisible()) popup->ShowWindow(SW_HIDE);
}

BOOL CTickKWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id == kFreqButtonId) {
    OnFrequencyButton();
    return TRUE;
  }
  if (tickkline::IsFreqCommand(id)) {
    OnFrequencyCommand(id);
    return TRUE;
  }
  return CTickChildWnd::OnCommand(wParam, lParam);
}

BOOL CTickKWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  if (nCode == CN_UPDATE_COMMAND_UI && pExtra && tickkline::IsFreqCommand(nID)) {
    OnUpdateFrequencyCommand(static_cast<CCmdUI*>(pExtra));
    return TRUE;
  }
  return CTickChildWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---- The frequency button and menu ----

CMenu* CTickKWnd::BuildFrequencyMenu(CMenu& menu) {
  CStockKey* key = GetStockKey();
  CTickModeData* data = GetModeData();
  if (!key || !data) return nullptr;
  return tickkline::LoadFrequencyMenu(menu, kFreqMenuId, key, GetFrequency(key, data), true);
}

void CTickKWnd::OnFrequencyButton() {
  CMenu menu;
  CMenu* popup = BuildFrequencyMenu(menu);
  if (!popup) return;
  tickkline::TrackFrequencyMenu(*this, menu, popup, m_rcButton, 2);
  if (CWnd* pane = GetParentPane(); pane && pane->GetSafeHwnd()) pane->SetFocus();
}

void CTickKWnd::OnFrequencyCommand(UINT nId) {
  CStockKey* key = GetStockKey();
  CTickModeData* data = GetModeData();
  if (!key || !data || !m_pTAObj) return;
  const int freq = CFrequencyUtility::SwitchFrequencyType(nId);
  if (freq < 0 || freq == GetFrequency(key, data)) return;
  const BOOL active = IsToolActiveHere();
  data->SetFreqType(freq);
  PrepareSettings(key, data);
  m_pTAObj->UpdateTickForFreq(key, freq, 0, 0);
  ReloadChart(key, GetFrequency(key, data), TRUE);
  if (active) {
    ActivateTool();
    PlaceCursorAtLastBar(GetModeData(), 0, nullptr, nullptr, nullptr, TRUE);
    SetCursorAtLastBar(TRUE);
  }
  if (GetSafeHwnd()) Invalidate(TRUE);
}

void CTickKWnd::OnUpdateFrequencyCommand(CCmdUI* pCmdUI) {
  CStockKey* key = GetStockKey();
  CTickModeData* data = GetModeData();
  if (!data) return;
  tickkline::UpdateFrequencyCommand(pCmdUI, key, GetFrequency(key, data));
}

// ---- The tool protocol ----

BOOL CTickKWnd::GetAreaRect(RECT* pRect, int nArea) {
  if (pRect && nArea == -1 && GetSafeHwnd()) {
    CRect client;
    GetClientRect(&client);
    CalcLayout(client);
  }
  return tickkline::AreaRect(m_rcChart, m_rcAreas, nArea, pRect);
}

BOOL CTickKWnd::GetAreaKey(int nArea, std::string* pKey) const {
  if (!pKey || !GetModeData()) return FALSE;
  *pKey = tickkline::AreaName(nArea);
  return TRUE;
}

int CTickKWnd::FindAreaByKey(const char* pKey, bool /*bFlag*/) const {
  return tickkline::AreaOfName(pKey ? pKey : "");
}

void CTickKWnd::NormalizeAreaKey(std::string* pKey) const {
  if (pKey) tickkline::TrimAreaName(*pKey);
}

int CTickKWnd::HitTestArea(const POINT* pPoint, AreaInfo* pInfo, bool /*bVerticalOnly*/) {
  if (!pPoint) return -1;
  const int area = tickkline::HitTestAreas(m_rcAreas, *pPoint);
  if (area < 0) return -1;
  if (pInfo && !GetAreaInfo(area, pInfo)) return -1;
  return area;
}

BOOL CTickKWnd::GetAreaInfo(int nArea, AreaInfo* pInfo) {
  return tickkline::FillAreaInfo(m_pTAObj.get(), m_rcAreas, nArea, m_nLeftOffset,
                                 GetFrequency(GetStockKey(), GetModeData()), pInfo);
}

BOOL CTickKWnd::PointToAnchor(int nArea, const POINT* pPoint, ToolAnchor* pAnchor) {
  CStockKey* key = GetStockKey();
  AreaInfo info;
  if (!key || !pPoint || !pAnchor || !GetAreaInfo(nArea, &info)) return FALSE;
  return tickkline::PointToAnchor(*m_pTAObj, key, nArea, info.rcArea, m_nLeftOffset, *pPoint,
                                  pAnchor);
}

BOOL CTickKWnd::FormatAreaValue(int nArea, double dValue, std::string* pText) {
  CStockKey* key = GetStockKey();
  return key && m_pTAObj && m_pTAObj->FormatAreaValue(key, nArea, dValue, pText) ? TRUE : FALSE;
}

BOOL CTickKWnd::AnchorToPoint(int nArea, POINT* pPoint, const ToolAnchor* pAnchor, bool bClamp,
                              int* pFlag) {
  return tickkline::AnchorToPoint(m_pTAObj.get(), m_rcAreas, m_nLeftOffset, nArea, pPoint, pAnchor,
                                  bClamp, pFlag);
}

BOOL CTickKWnd::AnchorToPointClamped(int nArea, const ToolAnchor* pAnchor, POINT* pPoint) {
  return AnchorToPoint(nArea, pPoint, pAnchor, true, nullptr);
}

BOOL CTickKWnd::FindAnchor(int nArea, int nFreq, int nDate, int nTime, double dValue,
                           ToolAnchor* pAnchor, int* pInRange) {
  CStockKey* key = GetStockKey();
  return tickkline::FindAnchor(m_pTAObj.get(), key, GetFrequency(key, GetModeData()), nArea, nFreq,
                               nDate, nTime, dValue, pAnchor, pInRange);
}

BOOL CTickKWnd::MoveAnchor(int nArea, const ToolAnchor* pFrom, ToolAnchor* pTo, int dx, int dy,
                           int* pNewArea, bool* pLeftAtTop, bool* pLeftAtBottom) {
  CStockKey* key = GetStockKey();
  if (!pFrom || !pTo || !key || !m_pTAObj || nArea < 0 || nArea >= kAreaCount) return FALSE;
  tickkline::AnchorMove move;
  move.pNewArea = pNewArea;
  move.pLeftAtTop = pLeftAtTop;
  move.pLeftAtBottom = pLeftAtBottom;
  const BOOL moved =
      tickkline::MoveAnchor(*m_pTAObj, key, m_rcAreas, nArea, *pFrom, pTo, dx, dy, move);
  SetCursorAtLastBar(move.atNewest ? TRUE : FALSE);
  return moved;
}

BOOL CTickKWnd::IsAnchorVisible(const ToolAnchor* pAnchor, int, int) {
  return tickkline::IsAnchorVisible(m_pTAObj.get(), GetStockKey(), pAnchor);
}

void CTickKWnd::GetAnchorTipText(int /*nArea*/, const ToolAnchor* pAnchor, std::string* pText) {
  tickkline::AnchorTipText(m_pTAObj.get(), GetStockKey(), pAnchor, pText);
}

int CTickKWnd::GetCursorValueTexts(int nArea, const ToolAnchor* pAnchor, std::string (*pRows)[4]) {
  CStockKey* key = GetStockKey();
  if (!pAnchor || !pRows || !key || !GetModeData() || !m_pTAObj) return 0;
  std::vector<TAValueText> items;
  const int n = m_pTAObj->GetCursorValueTexts(key, nArea, *pAnchor, items, true, kKlInspectKind);
  const int count = std::min(n, CInspectorTool::kRowCapacity);
  for (int i = 0; i < count; ++i) {
    const TAValueText& t = items[static_cast<size_t>(i)];
    pRows[i][0] = t.label;
    pRows[i][1] = t.value;
    pRows[i][2] = "#" + std::to_string(t.color);
    pRows[i][3] = t.extra;
  }
  return count;
}

BOOL CTickKWnd::CanUseTool(int nToolId) {
  return IsChartAllowed() ? CTickChildWnd::CanUseTool(nToolId) : FALSE;
}

void CTickKWnd::ShowValueLabel(double dValue, int nArea, ToolAnchor anchor, COLORREF crColor,
                               bool bShow) {
  m_cursor.dValue = dValue;
  m_cursor.nArea = nArea;
  m_cursor.anchor = anchor;
  m_cursor.crColor = crColor;
  m_cursor.bShow = bShow;
  if (GetStockKey() && GetModeData()) UpdateCursorPopups();
}

void CTickKWnd::UpdateCursorPopups() {
  if (!m_wndPrice.GetSafeHwnd() || !m_wndTime.GetSafeHwnd()) return;
  const int area = m_cursor.nArea;
  std::string price;
  std::string time;
  POINT pt{};
  ToolAnchor anchor = m_cursor.anchor;
  anchor.dValue = m_cursor.dValue;
  CStockKey* key = GetStockKey();
  CTickModeData* data = GetModeData();
  CFontRef* font = data ? data->GetSmallerFont(1) : nullptr;
  const bool placed =
      m_cursor.bShow && IsChartAllowed() && area >= 0 && area < kAreaCount && key && m_pTAObj &&
      m_pTAObj->CalcCrosshairLabels(key, &m_settings, nullptr, anchor, area, m_rcAreas[area],
                                    m_rcPriceScale, m_rcTimeAxis, font ? font->GetFont() : nullptr,
                                    true, false, nullptr, &time, nullptr, nullptr, false) &&
      FormatAreaValue(area, m_cursor.dValue, &price) &&
      AnchorToPoint(area, &pt, &anchor, true, nullptr);
  if (!placed) {
    for (CToolYValueWnd* popup : {&m_wndPrice, &m_wndTime})
      if (popup->IsWindowVisible()) popup->ShowWindow(SW_HIDE);
    return;
  }
  CColorScheme* colors = GetFrameColorTable();
  const COLORREF back = colors ? colors->GetColor(kKlSlotBackground) : RGB(0, 0, 0);
  CFont* f = font ? font->GetFont() : nullptr;
  tickkline::PlaceValuePopup(*this, m_wndPrice, price, m_cursor.crColor, back, f,
                             m_rcPriceScale.left, pt.y);
  tickkline::PlaceTimePopup(*this, m_wndTime, time, m_cursor.crColor, back, f, pt.x,
                            m_rcTimeAxis.top, m_rcPriceScale.right);
}
