// Painting of the bid/ask chart: frame, value grid, hour lines and the series lines, drawn in
// full after a redraw request and otherwise only over the span of the new rows.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "qo/chart/ToolMgr.h"
#include "qo/base/FontRef.h"
#include "qo/mode/ModeData.h"
#include "qo/bidask/BidAskChart.h"
#include "qo/bidask/BidAskModeData.h"
#include "qo/bidask/BidAskDetail.h"
#include "qo/chart/ChartToolPaint.h"
#include "qoGraphic/DrawFunc.h"
#include "qoUI/QOTabCtrl.h"
#include "win/Dc.h"
#include "win/Gdi.h"

namespace {

using bidask::detail::Format;

// The chart border: an outline of the frame in the border colour.
void DrawChartBorder(CDC* pDC, const CRect& rc, COLORREF clr) { pDC->Draw3dRect(&rc, clr, clr); }

// A dotted line (every other pixel) in clr over bk, as the grid and hour lines are drawn.
void DrawDottedLine(CDC* pDC, int x1, int y1, int x2, int y2, COLORREF clr, COLORREF bk) {
  CPen pen(PS_DOT, 1, clr);
  CPen* oldPen = pDC->SelectObject(&pen);
  COLORREF oldBk = pDC->SetBkColor(bk);
  int oldMode = pDC->SetBkMode(OPAQUE);
  pDC->MoveTo(x1, y1);
  pDC->LineTo(x2, y2);
  pDC->SetBkMode(oldMode);
  pDC->SetBkColor(oldBk);
  pDC->SelectObject(oldPen);
}

int AverageCharWidth(CDC* pDC) {
  TEXTMETRIC tm{};
  pDC->GetTextMetrics(&tm);
  return tm.tmAveCharWidth;
}

}  // namespace

void CBidAskChart::OnPaint() {
  CPaintDC dc(this);
  CRect rcPaint(dc.m_ps.rcPaint);
  CToolMgr* mgr = GetToolMgr();
  if ((mgr && mgr->GetCurrentToolId() == TOOL_ID_INSPECTOR) ||
      (rcPaint.left == 0 && rcPaint.top == 0))
    RequestFullRedraw();
  if (m_bRedrawAll) dc.FillSolidRect(&rcPaint, GetColor(20));
  m_nLastValidRow = FindLastValidRow();
  DrawChart(&dc);
  SelectCurrentTab();
  CBidAskModeData* settings = GetSettings();
  if (settings && !dc.IsPrinting()) {
    // Each area's items are clipped to it: a line placed on the band stops at the band.
    const CRect* areas[] = {&m_rcPlot, &m_rcBand};
    for (int area = 0; area < 2; ++area) {
      std::string key;
      if (areas[area]->IsRectEmpty() || !GetAreaKey(area, &key)) continue;
      DrawChartTools(this, &dc, GetToolFreqCode(), key, areas[area]);
    }
  }
  if (mgr && !IsToolDrawSuppressed() && !dc.IsPrinting()) mgr->DrawTools(this, &dc, 0);
}

void CBidAskChart::RenderTo(CDC* pDC, int nScale) {
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, GetColor(20));
  // A print shows everything, whatever the screen has drawn so far.
  RequestFullRedraw();
  m_nLastValidRow = FindLastValidRow();
  DrawChart(pDC);
  CBidAskModeData* settings = GetSettings();
  if (settings && settings->GetShowTab() && settings->GetShowChart() && m_pTab->GetSafeHwnd()) {
    CRect rcTab;
    m_pTab->GetWindowRect(&rcTab);
    ScreenToClient(&rcTab);
    CPoint old = pDC->OffsetViewportOrg(nScale * rcTab.left, nScale * rcTab.top);
    m_pTab->DrawTabs(pDC);
    pDC->SetViewportOrg(old);
  }
}

void CBidAskChart::DrawChart(CDC* pDC) {
  CBidAskModeData* settings = GetSettings();
  if (!settings || !GetSource() || !GetKey()) return;
  CFontRef* textFont = GetTextFont();
  CFontRef* labelFont = GetLabelFont();
  const int textH = textFont ? textFont->GetHeight() : 0;
  const int labelH = labelFont ? labelFont->GetHeight() : 0;
  const BOOL full = m_bRedrawAll;
  const double div = GetDivisor();

  CRect client;
  GetClientRect(&client);
  const int tabH = (settings->GetShowTab() && !IsFrameDispModeTwo(this)) ? kTabHeight : 0;
  const int axisH = labelH * 3 / 2;
  CRect rc(client.left, textH / 2 * 3, client.right - kRightMargin, client.bottom - tabH - axisH);
  const int height = rc.Height();
  const BOOL dense = labelH > 0 && height / (labelH * 6) > 2;
  m_nGridCount = labelH > 0 ? std::clamp(height / labelH, 0, 3) : 0;
  if (m_nGridCount == 0) {
    m_rcFrame = rc;
    return;
  }

  CFont* labelCFont = labelFont ? labelFont->GetFont() : nullptr;
  CFont* oldFont = labelCFont ? pDC->SelectObject(labelCFont) : nullptr;
  const bool wholeLabels =
      IsSpecialIndex() && div == 1.0 && settings->GetType() != 1 && settings->GetType() != 4;
  const char* widthFormat = wholeLabels ? "%.0f" : "%.1f";
  int w = 0;
  for (double v : {m_dMainMin, std::max(m_dBandMax, m_dMainMax)}) {
    std::string text = Format(widthFormat, v);
    if (text.size() <= 1) text = "00";
    w = std::max(w, static_cast<int>(pDC->GetTextExtent(text).cx));
  }
  w += 6;
  rc = CRect(client.left + w, textH / 2, client.right - kRightMargin, client.bottom - tabH - axisH);
  m_rcFrame = rc;
  m_rcFrame.right += 1;
  if (m_nBandFlag) {
    m_rcBand = CRect(rc.left, rc.top, rc.right, rc.top + rc.Height() / 10);
    m_rcPlot = CRect(rc.left, m_rcBand.bottom, rc.right, rc.bottom);
  } else {
    m_rcPlot = rc;
    m_rcBand.SetRectEmpty();
  }
  if (!(rc.Width() > 9 && rc.Height() > 10)) {
    if (oldFont) pDC->SelectObject(oldFont);
    return;
  }

  const COLORREF chartBk = GetColor(41);
  int spanL = m_rcPlot.left, spanR = m_rcPlot.right;
  if (full) {
    pDC->FillSolidRect(&m_rcFrame, chartBk);
    DrawChartBorder(pDC, m_rcFrame, GetColor(70));
  } else {
    GetDrawnSpanX(&spanL, &spanR);
    pDC->FillSolidRect(CRect(spanL, m_rcFrame.top + 1, spanR, m_rcFrame.bottom - 1), chartBk);
  }

  double lo = m_dMainMin, hi = m_dMainMax;
  double step = (hi - lo) / m_nGridCount;
  if (step == 0) {
    step = 1;
    lo = 0;
    hi = m_nGridCount;
  }
  if (m_nBandFlag && labelH < m_rcBand.Height()) {
    DrawBandLabel(pDC, m_dBandMax == 0 ? 10 : m_dBandMax);
    DrawBreakMark(pDC);
  }
  DrawValueLabel(pDC, m_rcPlot.left, ValueToY(lo * div, lo, hi, m_rcPlot, div), lo, step, FALSE);
  DrawValueLabel(pDC, m_rcPlot.left, ValueToY(hi * div, lo, hi, m_rcPlot, div), hi, step, FALSE);

  const int lineL = full ? m_rcPlot.left : spanL;
  const int lineR = full ? m_rcPlot.right : spanR;
  const int lines = m_nBandFlag ? m_nGridCount : m_nGridCount - 1;
  for (int i = 1; i <= lines; ++i) {
    const double v = lo + i * step;
    const int y = ValueToY(v * div, lo, hi, m_rcPlot, div);
    DrawGridLine(pDC, y, lineL, lineR);
    if (full) DrawValueLabel(pDC, m_rcPlot.left, y, v, step, FALSE);
  }
  if (dense) {
    for (int i = 0; i < m_nGridCount; ++i) {
      const double v = lo + (i + 0.5) * step;
      const int y = ValueToY(v * div, lo, hi, m_rcPlot, div);
      DrawGridLine(pDC, y, lineL, lineR);
      if (full) DrawValueLabel(pDC, m_rcPlot.left, y, v, step, TRUE);
    }
  }

  int start = 0, end = 0;
  GetSessionSeconds(&start, &end);
  const int hours = end / 3600 - start / 3600 + 1;
  CRect prevLabel(0, 0, 0, 0);
  for (int k = 0; k < hours; ++k) {
    const int x = TimeToX(start + k * 3600, start, end, m_rcFrame);
    if (x > m_rcPlot.right) continue;
    if (k >= 1)
      DrawDottedLine(pDC, x, m_rcFrame.top + 1, x, m_rcFrame.bottom - 1, GetColor(73),
                     GetColor(20));
    DrawHourLabel(pDC, x, k + 9, &prevLabel);
  }
  if (oldFont) pDC->SelectObject(oldFont);
  DrawLines(pDC);
}

void CBidAskChart::DrawGridLine(CDC* pDC, int y, int nLeft, int nRight) {
  DrawDottedLine(pDC, nLeft, y, nRight, y, GetColor(73), GetColor(20));
}

void CBidAskChart::GetDrawnSpanX(int* pLeft, int* pRight) const {
  int start = 0, end = 0;
  GetSessionSeconds(&start, &end);
  const int l = CDrawFunc::MapMinuteX(GetRowTime(m_nNextDrawRow), start, end, m_rcPlot);
  const int r = m_nLastValidRow >= 0
                    ? CDrawFunc::MapMinuteX(GetRowTime(m_nLastValidRow), start, end, m_rcPlot) + 1
                    : l;
  *pLeft = std::min(l, r);
  *pRight = std::max(l, r);
}

void CBidAskChart::DrawValueLabel(CDC* pDC, int x, int y, double dValue, double dStep,
                                  BOOL bDense) {
  const double step = bDense ? dStep / 2 : dStep;
  std::string text =
      step != std::trunc(step) ? Format("%.1f", dValue) : std::to_string(static_cast<int>(dValue));
  const int labelH = GetLabelHeight();
  const int width = AverageCharWidth(pDC) * static_cast<int>(text.size()) + 6;
  CRect box(x - 2 - width, y - labelH / 2, x - 2, y - labelH / 2 + labelH);
  CRect client;
  GetClientRect(&client);
  if (box.top < client.top && box.bottom > client.bottom) return;
  if (box.top < client.top) box.OffsetRect(0, client.top - box.top);
  if (box.bottom > client.bottom) box.OffsetRect(0, client.bottom - box.bottom);
  COLORREF oldText = pDC->SetTextColor(GetColor(21));
  COLORREF oldBk = pDC->SetBkColor(GetColor(20));
  int oldMode = pDC->SetBkMode(OPAQUE);
  pDC->DrawText(text, &box, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  pDC->SetBkMode(oldMode);
  pDC->SetBkColor(oldBk);
  pDC->SetTextColor(oldText);
}

void CBidAskChart::DrawBandLabel(CDC* pDC, double dValue) {
  DrawValueLabel(pDC, m_rcBand.left, m_rcBand.top, dValue, dValue, FALSE);
}

void CBidAskChart::DrawHourLabel(CDC* pDC, int x, int nHour, CRect* pPrev) {
  const int labelH = GetLabelHeight();
  const int width = AverageCharWidth(pDC) * 5;
  const int top = m_rcPlot.bottom - 1 + labelH / 2;
  CRect box(x - width / 2, top, x - width / 2 + width, top + labelH);
  CRect client;
  GetClientRect(&client);
  if (box.Width() > client.Width()) return;
  if (box.left < client.left) box.OffsetRect(client.left - box.left, 0);
  if (box.right > client.right) box.OffsetRect(client.right - box.right, 0);
  CRect overlap;
  if (!pPrev->IsRectEmpty() && overlap.IntersectRect(&box, pPrev)) return;
  *pPrev = box;
  const std::string text = std::to_string(nHour) + ":00";
  COLORREF oldText = pDC->SetTextColor(GetColor(74));
  COLORREF oldBk = pDC->SetBkColor(GetColor(20));
  int oldMode = pDC->SetBkMode(OPAQUE);
  pDC->DrawText(text, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  pDC->SetBkMode(oldMode);
  pDC->SetBkColor(oldBk);
  pDC->SetTextColor(oldText);
}

void CBidAskChart::DrawBreakMark(CDC* pDC) {
  CBidAskModeData* settings = GetSettings();
  const int x = m_rcBand.left;
  const int h = m_rcBand.Height();
  const int top = m_rcBand.top + h / 4;
  const int bottom = top + h / 2;
  const int mid = top + (bottom - top) / 2;
  pDC->FillSolidRect(x - 1, top, 2, h / 2, GetColor(20));
  CPen pen(PS_SOLID, settings ? settings->GetLineWidth() : 1, GetColor(21));
  CPen* old = pDC->SelectObject(&pen);
  for (int y : {top, mid - 1, mid + 1, bottom}) {
    pDC->MoveTo(x - 3, y);
    pDC->LineTo(x + 3, y);
  }
  pDC->SelectObject(old);
}

void CBidAskChart::DrawLines(CDC* pDC) {
  CBidAskModeData* settings = GetSettings();
  if (!settings) return;
  const int width = settings->GetLineWidth();
  const int slots[3] = {28, 29, 78};
  const double div = GetDivisor();
  const int rows = GetRowCount();
  const size_t len = std::min({m_series[0].size(), m_series[1].size(), m_series[2].size()});
  if (m_nLastValidRow >= 0 && static_cast<size_t>(m_nLastValidRow) < len) {
    const double bandFrom = std::trunc(div * m_dMainMax);
    for (int k = 0; k < 3; ++k) {
      if (!m_bVisible[k]) continue;
      CPen pen(PS_SOLID, width, GetColor(slots[k]));
      CPen* old = pDC->SelectObject(&pen);
      for (int j = m_nNextDrawRow; j <= m_nLastValidRow; ++j) {
        const double v = m_series[k][j];
        const int x = RowToX(j, m_rcPlot);
        if (j == m_nNextDrawRow) {
          const bool inBand = m_nBandFlag && v >= bandFrom;
          const int y = inBand ? ValueToY(v, m_dBandMin, m_dBandMax, m_rcBand, div)
                               : ValueToY(v, m_dMainMin, m_dMainMax, m_rcPlot, div);
          pDC->MoveTo(x, y);
          if (m_series[k].size() == 1) pDC->LineTo(x + 1, y);
        } else if (j == rows - 1 || GetRowTime(j) > GetRowTime(j - 1)) {
          pDC->LineTo(x, ValueToY(v, m_dMainMin, m_dMainMax, m_rcPlot, div));
        }
      }
      pDC->SelectObject(old);
    }
    if (GetTickCount() - m_nLastValidRow - 1 > 0) DrawNewPoints();
  }
  m_bRedrawAll = FALSE;
  m_nNextDrawRow = std::max(m_nLastValidRow - 1, 0);
}

void CBidAskChart::DrawNewPoints() {
  CBidAskModeData* settings = GetSettings();
  if (!settings || !GetSafeHwnd()) return;
  const int freq = settings->GetFreq();
  if (freq != CBidAskModeData::kFreqMinute && freq != CBidAskModeData::kFreqFiveMinutes) return;
  const int rows = GetRowCount();
  const int newest = rows - 1;
  const int newestTime = GetRowTime(newest);
  if (freq == CBidAskModeData::kFreqFiveMinutes && newestTime <= 0) return;
  const int last = m_nLastValidRow;
  const double div = GetDivisor();
  const int slots[3] = {28, 29, 78};
  CClientDC dc(this);
  for (int k = 0; k < 3; ++k) {
    const auto& s = m_series[k];
    if (!m_bVisible[k] || s.size() < 2 || last < 0 || static_cast<size_t>(last) >= s.size() ||
        newest < 0 || static_cast<size_t>(newest) >= s.size())
      continue;
    CPen pen(PS_SOLID, settings->GetLineWidth(), GetColor(slots[k]));
    CPen* old = dc.SelectObject(&pen);
    const double v = s[last];
    const bool inBand = last == 0 && m_nBandFlag && v >= std::trunc(m_dMainMax);
    CPoint from(RowToX(last, m_rcPlot), inBand
                                            ? ValueToY(v, m_dBandMin, m_dBandMax, m_rcBand, div)
                                            : ValueToY(v, m_dMainMin, m_dMainMax, m_rcPlot, div));
    dc.MoveTo(from);
    if (from.x >= m_rcPlot.left && newestTime > 0) {
      CPoint to(RowToX(newest, m_rcPlot),
                ValueToY(s[newest], m_dMainMin, m_dMainMax, m_rcPlot, div));
      if (freq == CBidAskModeData::kFreqMinute) to.x -= 1;
      dc.LineTo(to);
    }
    dc.SelectObject(old);
  }
  m_nLastValidRow = FindLastValidRow();
}
