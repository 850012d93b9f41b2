// The services the drawing tools call on the bid/ask chart: areas, anchors, the inspector's
// rows, tip texts and the cursor value popups; and the tool cursor kept on the newest row.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string_view>

#include "feed/Fields.h"
#include "qo/chart/ToolMgr.h"
#include "qo/chart/ToolYValueWnd.h"
#include "qo/base/FontRef.h"
#include "qo/bidask/BidAskChart.h"
#include "qo/bidask/BidAskDataSource.h"
#include "qo/bidask/BidAskModeData.h"
#include "qo/bidask/BidAskDetail.h"
#include "qoStock/StockKey.h"
#include "win/Module.h"

namespace {

using bidask::detail::Format;

// Negative input counts as 0, so a mark for a missing time cannot print a minus sign. 34215 gives
// 09:30:15: 34215 / 3600 = 9, 34215 / 60 % 60 = 30, 34215 % 60 = 15. Hours do not wrap at 24.
std::string TimeText(int seconds) {
  if (seconds < 0) seconds = 0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return buf;
}

// A text template of the resource library filled in order: %s takes the next text, the
// floating conversions the next number. The template never acts as a format of its own, so a
// text that does not match the arguments cannot read beyond them.
std::string FillTemplate(const std::string& tmpl, const std::vector<std::string>& texts,
                         const std::vector<double>& numbers) {
  std::string out;
  // Texts and numbers are counted separately, so the template may mix %s and %.2f in any order as
  // long as each kind keeps its own sequence.
  size_t nextText = 0, nextNumber = 0;
  for (size_t i = 0; i < tmpl.size(); ++i) {
    if (tmpl[i] != '%') {
      out += tmpl[i];
      continue;
    }
    size_t j = i + 1;
    // Skips flags, width and precision, so j stops on the conversion letter: in "%.2f" it passes
    // ".2" and stops at f. A '*' is not in the set and counts as an unknown conversion, so it
    // cannot ask for an extra argument.
    while (j < tmpl.size() &&
           std::string_view("-+ #0123456789.").find(tmpl[j]) != std::string_view::npos)
      ++j;
    // A '%' with no conversion letter before the end is copied as it stands.
    if (j >= tmpl.size()) {
      out += tmpl.substr(i);
      break;
    }
    const char conv = tmpl[j];
    const std::string spec = tmpl.substr(i, j - i + 1);
    if (conv == '%') {
      out += '%';
    } else if (conv == 's') {
      // When the texts run out the conversion yields nothing; the same holds for the numbers
      // below.
      if (nextText < texts.size()) out += texts[nextText++];
    } else if (conv == 'f' || conv == 'g' || conv == 'e') {
      // The spec holds exactly one floating conversion here, which is what Format requires of its
      // format.
      if (nextNumber < numbers.size()) out += Format(spec.c_str(), numbers[nextNumber++]);
    } else {
      // An unsupported conversion such as %d stays visible in the result and uses up no argument.
      out += spec;
    }
    // Continues behind the conversion letter; the loop's own increment steps over it.
    i = j;
  }
  return out;
}

}  // namespace

// ---- Tool cursor ----

BOOL CBidAskChart::GetLastAnchor(int* pValue, int* pDate, int* pRow) {
  CStockKey* key = GetKey();
  // The outputs are written only after both early returns, so a caller finds its variables
  // unchanged on FALSE.
  if (!key || m_series[2].empty()) return FALSE;
  const int stamp = key->GetField(FIELD_QUOTE_DATE);
  if (stamp == FIELD_NO_VALUE) return FALSE;
  std::time_t t = stamp;
  std::tm tm{};
  // The quote stamp is turned into a calendar date in the machine's local time zone, then packed
  // as yyyymmdd: year 124, month 2, day 5 gives 20240305.
  localtime_r(&t, &tm);
  *pRow = static_cast<int>(m_series[2].size()) - 1;
  *pValue = static_cast<int>(m_series[2].back());
  *pDate = (tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
  return TRUE;
}

// With bMove 0, or while there is no row or quote date, the cursor stays as it was. Otherwise it
// is positioned first and shown afterwards.
void CBidAskChart::MoveToolCursorToLast(BOOL bMove) {
  int value = 0, date = 0, row = 0;
  if (!bMove || !GetLastAnchor(&value, &date, &row)) return;
  MoveToolCursor(1, 1, value, date, row);
  ShowToolCursor(1, 1);
  SetCursorAtLastBar(TRUE);
}

// Acts only when this chart is the active pane of a running tool. The drag is cancelled before the
// anchor is looked up, so it ends even when there is no row to move to; the tool is then activated
// again and put on the newest row.
void CBidAskChart::ResyncToolCursor() {
  CToolMgr* mgr = GetToolMgr();
  if (!mgr || !mgr->IsToolActive() || mgr->GetActivePane() != this) return;
  CancelToolDrag();
  int value = 0, date = 0, row = 0;
  if (!GetLastAnchor(&value, &date, &row)) return;
  ActivateTool();
  MoveToolCursor(1, 0, value, date, row);
  ShowToolCursor(1, 1);
  SetCursorAtLastBar(TRUE);
}

void CBidAskChart::HideToolCursor() { ShowToolCursor(0, 0); }

// Moves nothing itself: it records whether the bar is the newest tick or beyond. With 10 ticks,
// bar 9 sets the mark and bar 8 clears it.
void CBidAskChart::MoveToolCursorTo(int nBar) {
  if (GetKey()) SetCursorAtLastBar(nBar >= GetTickCount() - 1);
}

// ---- Areas ----

BOOL CBidAskChart::IsFrameUsable() const {
  // A label height of 14 asks for at least 14 pixels of height; a label lower than 10 still asks
  // for 10.
  return m_rcFrame.Width() >= 10 && m_rcFrame.Height() >= std::max(GetLabelHeight(), 10);
}

// A negative nArea asks for the whole frame, less one pixel at the right and bottom. Areas 0 and 1
// give their own rectangles; a higher number gives an empty rectangle and FALSE.
BOOL CBidAskChart::GetAreaRect(RECT* pRect, int nArea) {
  if (!pRect) return FALSE;
  if (nArea >= 0) {
    CRect rc;
    double lo = 0, hi = 0;
    const BOOL ok = GetAreaRange(nArea, &rc, &lo, &hi);
    *pRect = rc;
    return ok;
  }
  CRect rc = m_rcFrame;
  rc.right -= 1;
  rc.bottom -= 1;
  if (!IsFrameUsable()) {
    *pRect = CRect(0, 0, 0, 0);
    return FALSE;
  }
  *pRect = rc;
  return !m_rcFrame.IsRectEmpty();
}

// The counterpart of FindAreaByKey: the two names must stay the same in both, or an area looked up
// by its key would not be found again.
BOOL CBidAskChart::GetAreaKey(int nArea, std::string* pName) const {
  if (!pName || (nArea != 0 && nArea != 1)) return FALSE;
  *pName = nArea == 0 ? "1" : "FIRST";
  return TRUE;
}

int CBidAskChart::FindAreaByKey(const char* pKey, bool) const {
  const std::string name = pKey ? pKey : "";
  if (name == "1") return 0;
  if (name == "FIRST") return 1;
  return -1;
}

// All outputs are filled even for an unknown area, with an empty rectangle and the range 0 to 0.
// Several callers here ignore the result and rely on that.
BOOL CBidAskChart::GetAreaRange(int nArea, CRect* pRect, double* pMin, double* pMax) const {
  if (nArea == 0) {
    *pRect = m_rcPlot;
    *pMin = m_dMainMin;
    *pMax = m_dMainMax;
    return TRUE;
  }
  if (nArea == 1) {
    *pRect = m_rcBand;
    *pMin = m_dBandMin;
    *pMax = m_dBandMax;
    return TRUE;
  }
  pRect->SetRectEmpty();
  *pMin = *pMax = 0;
  return FALSE;
}

int CBidAskChart::HitTestArea(const POINT* pPoint, AreaInfo* pInfo, bool) {
  if (!GetKey() || !m_rcFrame.PtInRect(*pPoint)) return -1;
  // A point inside the frame but outside both rectangles stays at -1. The plot is tested first and
  // wins where the two share a point.
  int area = -1;
  if (m_rcPlot.PtInRect(*pPoint))
    area = 0;
  else if (m_rcBand.PtInRect(*pPoint))
    area = 1;
  // A caller that asks for the area's details gets no hit when they cannot be filled, so a result
  // of 0 or 1 means pInfo is valid.
  if (area >= 0 && pInfo && !GetAreaInfo(area, pInfo)) return -1;
  return area;
}

BOOL CBidAskChart::GetAreaInfo(int nArea, AreaInfo* pInfo) {
  // The row check also keeps the index GetRowCount() - 1 below from becoming -1.
  if (!IsFrameUsable() || (nArea != 0 && nArea != 1) || !GetKey() || GetRowCount() <= 0) return 0;
  double lo = 0, hi = 0;
  GetAreaRange(nArea, &pInfo->rcArea, &lo, &hi);
  pInfo->rcPlot = pInfo->rcArea;
  // The usable part ends at the newest row, not at the right edge of the area, which spans the
  // whole session.
  pInfo->rcPlot.right = RowToX(GetRowCount() - 1, pInfo->rcArea);
  pInfo->nFreqCode = GetToolFreqCode();
  return 1;
}

// Five-minute rows give 3, minute rows 2, and any other interval or absent settings 0.
int CBidAskChart::GetToolFreqCode() const {
  CBidAskModeData* settings = GetSettings();
  const int freq = settings ? settings->GetFreq() : 0;
  return freq == CBidAskModeData::kFreqFiveMinutes ? 3 : freq == CBidAskModeData::kFreqMinute ? 2 : 0;
}

// ---- Anchors ----

BOOL CBidAskChart::PointToAnchor(int nArea, const POINT* pPoint, ToolAnchor* pAnchor) {
  const int bar = XToRow(pPoint->x);
  // The bound is tested on series 2 alone, so series 0 and 1 must be at least as long for the
  // reads below.
  if (bar < 0 || static_cast<size_t>(bar) >= m_series[2].size()) return 0;
  CRect rc;
  double lo = 0, hi = 0;
  GetAreaRange(nArea, &rc, &lo, &hi);
  // nTime holds the row index here, not seconds; GetRowTime turns the index into a time where one
  // is needed.
  pAnchor->nBar = pAnchor->nTime = bar;
  pAnchor->nOpen = static_cast<int>(m_series[0][bar]);
  pAnchor->nHigh = static_cast<int>(m_series[1][bar]);
  pAnchor->nLow = static_cast<int>(m_series[2][bar]);
  // Low and close both come from series 2, as there are three series for four fields.
  pAnchor->nClose = static_cast<int>(m_series[2][bar]);
  pAnchor->nDate = GetTodayDate();
  pAnchor->dValue = YToValue(pPoint->y, lo, hi, rc, GetDivisor());
  return 1;
}

BOOL CBidAskChart::AnchorToPoint(int nArea, POINT* pPoint, const ToolAnchor* pAnchor, bool bClamp,
                                 int*) {
  if (m_rcFrame.Width() <= 9 || m_rcFrame.Height() < std::max(GetLabelHeight(), 10)) return 0;
  const bool bLatest = bClamp;
  CRect rc;
  double lo = 0, hi = 0;
  GetAreaRange(nArea, &rc, &lo, &hi);
  int start = 0, end = 0;
  GetSessionSeconds(&start, &end);
  // For a special index the first row is drawn at the session start whatever time it carries; the
  // later rows use their own time.
  const int t = (IsSpecialIndex() && pAnchor->nBar == 0) ? start : GetRowTime(pAnchor->nBar);
  int x = TimeToX(t, start, end, rc);
  // The last pixel column is the limit. With rc.right 500, an x of 499 or more fails without
  // bClamp and leaves pPoint unchanged; with bClamp it becomes 499.
  if (x >= rc.right - 1) {
    if (!bLatest) return 0;
    x = rc.right - 1;
  }
  pPoint->x = x;
  pPoint->y = ValueToY(pAnchor->dValue, lo, hi, rc, GetDivisor());
  return 1;
}

// The same conversion as AnchorToPoint without its frame size check and its right-edge test, so it
// has no failure result.
BOOL CBidAskChart::AnchorToPointClamped(int nArea, const ToolAnchor* pAnchor, POINT* pPoint) {
  CRect rc;
  double lo = 0, hi = 0;
  GetAreaRange(nArea, &rc, &lo, &hi);
  int start = 0, end = 0;
  GetSessionSeconds(&start, &end);
  const int t = (IsSpecialIndex() && pAnchor->nBar == 0) ? start : GetRowTime(pAnchor->nBar);
  pPoint->x = TimeToX(t, start, end, rc);
  pPoint->y = ValueToY(pAnchor->dValue, lo, hi, rc, GetDivisor());
  return 1;
}

BOOL CBidAskChart::FindAnchor(int nArea, int, int nDate, int nBar, double dValue,
                              ToolAnchor* pAnchor, int* pOk) {
  if (GetKey() && GetSettings() && nBar >= 0) {
    const int today = GetTodayDate();
    pAnchor->nBar = pAnchor->nTime = nBar;
    pAnchor->nDate = today;
    // The anchor is valid only for today's rows. On another date, or a bar beyond the rows, the
    // result is FALSE although bar, time and date have already been written; callers must go by
    // the result or pOk.
    if (static_cast<size_t>(nBar) < m_series[2].size() && today == nDate) {
      pAnchor->nOpen = static_cast<int>(m_series[0][nBar]);
      pAnchor->nHigh = static_cast<int>(m_series[1][nBar]);
      pAnchor->nLow = static_cast<int>(m_series[2][nBar]);
      pAnchor->nClose = static_cast<int>(m_series[2][nBar]);
      pAnchor->dValue = dValue;
      CRect rc;
      double lo = 0, hi = 0;
      GetAreaRange(nArea, &rc, &lo, &hi);
      // A value drawn on or above the top edge is stored one unit higher: 250 becomes 251.
      // FormatCursorValue still limits what is printed.
      if (ValueToY(dValue, lo, hi, rc, GetDivisor()) <= rc.top) pAnchor->dValue += 1;
      *pOk = 1;
      return TRUE;
    }
  }
  *pOk = 0;
  return FALSE;
}

BOOL CBidAskChart::MoveAnchor(int nArea, const ToolAnchor* pAnchor, ToolAnchor* pOut,
                              int nDirection, int nStep, int* pAreaOut, bool*, bool*) {
  const int rows = GetRowCount();
  int bar = pAnchor->nBar;
  double value = pAnchor->dValue;
  int area = nArea;
  if (nDirection != 0 && rows > 0) {
    const int dir = nDirection < 1 ? -1 : 1;
    // Rows whose time is 0 are passed over, so one step may cross several rows.
    int b = bar + dir;
    while (b >= 0 && b < rows && GetRowTime(b) == 0) b += dir;
    // Running off either end stops at the first or last row: with 10 rows, a step right from bar 9
    // reaches 10 and comes back to 9.
    bar = std::clamp(b, 0, rows - 1);
  }
  if (nStep != 0) {
    CRect rc;
    double lo = 0, hi = 0;
    GetAreaRange(area, &rc, &lo, &hi);
    const double div = GetDivisor();
    const int y = ValueToY(value, lo, hi, rc, div);
    // One step is three pixels, and a positive nStep moves down because y grows downwards.
    const int moved = y + 3 * nStep;
    // The band lies above the plot: leaving it at the bottom enters area 0, and leaving the plot
    // at the top enters area 1 if the band flag is set. The value is kept on the crossing; the
    // next step moves it within the new area.
    if (area == 1 && moved >= m_rcBand.bottom) {
      area = 0;
    } else if (area == 0 && moved < m_rcPlot.top && m_nBandFlag) {
      area = 1;
    } else {
      double v = YToValue(moved, lo, hi, rc, div);
      // Three pixels may still map to the same value on a coarse scale. The change one step the
      // other way is then mirrored: with value 100 and 101 one pixel up, a step down gives 99.
      if (v == value) v = value + (value - YToValue(y - nStep, lo, hi, rc, div));
      value = v;
    }
  }
  pOut->nBar = pOut->nTime = bar;
  pOut->nDate = GetTodayDate();
  pOut->dValue = value;
  pOut->nOpen = pOut->nHigh = pOut->nLow = pOut->nClose = static_cast<int>(value);
  if (pAreaOut) *pAreaOut = area;
  // Sets the mark on reaching the newest row but does not clear it on leaving; MoveToolCursorTo
  // does that.
  if (rows > 0 && bar == rows - 1) SetCursorAtLastBar(TRUE);
  return FALSE;
}

// The anchor counts as visible while its row still holds the numbers stored with it. A row that
// has changed since fails the comparison. Both sides are cut to whole numbers, so a change in the
// fraction alone goes unnoticed.
BOOL CBidAskChart::IsAnchorVisible(const ToolAnchor* pAnchor, int, int) {
  const int bar = pAnchor->nBar;
  if (bar < 0 || static_cast<size_t>(bar) >= m_series[2].size()) return 0;
  return static_cast<int>(m_series[0][bar]) == pAnchor->nOpen &&
         static_cast<int>(m_series[1][bar]) == pAnchor->nHigh &&
         static_cast<int>(m_series[2][bar]) == pAnchor->nLow;
}

// ---- Texts ----

std::string CBidAskChart::FormatCursorValue(double dValue, int nArea, double* pClamped) const {
  CRect rc;
  double lo = 0, hi = 0;
  GetAreaRange(nArea, &rc, &lo, &hi);
  CBidAskModeData* settings = GetSettings();
  const int kind = settings ? settings->GetType() : 0;
  // Types 1 and 4 are shown unscaled; the other types divide by the chart's divisor.
  const double div = (kind == 1 || kind == 4) ? 1.0 : GetDivisor();
  // The limits are scaled up to the units of dValue. With divisor 100 and a range of 0 to 5,
  // values are held within 0 to 499, so 700 becomes 499 and prints as 5.0. Where the range is
  // empty the lower limit wins.
  const double v = std::max(div * lo, std::min(dValue, div * hi - 1));
  // Handed back before the division, because CalcCursorValueText passes it to ValueToY, which
  // takes the divisor itself.
  if (pClamped) *pClamped = v;
  const bool whole = IsSpecialIndex() && div == 1.0 && kind != 1 && kind != 4;
  return Format(whole ? "%.0f" : "%.1f", v / div);
}

// Fills pRows from the top and returns the number of rows. The caller must provide room for seven:
// time, name, title, up to three series values and the cursor value. A type outside 1 to 10 gives
// three rows.
int CBidAskChart::GetCursorValueTexts(int nArea, const ToolAnchor* pAnchor,
                                      std::string (*pRows)[4]) {
  IBidAskDataSource* source = GetSource();
  CBidAskModeData* settings = GetSettings();
  if (!source || !settings) return 0;
  const int rows = source->GetRowCount();
  // Without rows the bar becomes 0, and the series reads below then fall back to 0.0.
  const int bar = std::clamp(pAnchor->nBar, 0, std::max(rows - 1, 0));
  const int kind = settings->GetType();
  const bool special = IsSpecialIndex();
  const char* format = special                                                        ? "%.0f"
                       : (source->IsSeriesSelected(0) || source->IsSeriesSelected(1)) ? "%.2f"
                                                                                      : "%.3f";
  // A small negative number rounds to a signed zero: -0.004 with two decimals prints "-0.00".
  // Comparing with that text lets it be shown as "0.00".
  const std::string negativeZero = Format(format, -0.0);
  auto number = [&](double v) {
    std::string text = Format(format, v);
    return text == negativeZero ? Format(format, 0.0) : text;
  };
  int n = 0;
  // Writes label, value, slot number as text and an empty fourth column, then advances n, so the
  // order of the calls is the order of the rows.
  auto add = [&](UINT label, std::string value, int slot) {
    pRows[n][0] = win::LoadStringText(label);
    pRows[n][1] = std::move(value);
    pRows[n][2] = std::to_string(slot);
    pRows[n][3].clear();
    ++n;
  };
  int time = GetRowTime(bar);
  add(40202, TimeText(time == FIELD_NO_VALUE ? 0 : time), 21);
  add(39016, GetSymbolName(), 21);
  if (kind >= 1 && kind <= 10) {
    // Types 1 and 4 keep this title; the others choose theirs by group and by whether the symbol
    // is a special index.
    UINT title = 40224;
    if (kind == 3 || kind == 6)
      title = special ? 40226 : 40223;
    else if (kind != 1 && kind != 4)
      title = special ? 40225 : 40222;
    add(title, std::string(), 21);
    std::vector<UINT> labels;
    // The three lists run in parallel and the length of labels decides how many rows are added.
    // Types 7 and 8 leave out series 2; types 9 and 10 show it alone.
    std::vector<int> series = {0, 1, 2};
    std::vector<int> slots = {76, 77, 78};
    switch (kind) {
      case 2:
      case 5:
        labels = {40203, 40204, 40205};
        break;
      case 3:
      case 6:
        labels = {40206, 40207, 40208};
        break;
      case 7:
        labels = {40244, 40245};
        series = {0, 1};
        break;
      case 8:
        labels = {40246, 40247};
        series = {0, 1};
        break;
      case 9:
        labels = {40248};
        series = {2};
        slots = {78};
        break;
      case 10:
        labels = {40249};
        series = {2};
        slots = {78};
        break;
      // Reached by types 1 and 4 only, since the outer check limits the range.
      default:
        labels = {40209, 40210, 40211};
        slots = {28, 29, 78};
        break;
    }
    // Series values of the other types are stored times 100, so 1234 is shown as 12.34.
    const double scale = (kind == 1 || kind == 4) ? 1.0 : 0.01;
    for (size_t i = 0; i < labels.size(); ++i) {
      const auto& s = m_series[series[i]];
      const double v = static_cast<size_t>(bar) < s.size() ? s[bar] * scale : 0.0;
      add(labels[i], number(v), slots[std::min(i, slots.size() - 1)]);
    }
  }
  add(39018, FormatCursorValue(pAnchor->dValue, nArea, nullptr), 21);
  return n;
}

void CBidAskChart::GetAnchorTipText(int nArea, const ToolAnchor* pAnchor, std::string* pText) {
  int bar = pAnchor->nBar;
  // The text is left as it was when the anchor names no row.
  if (bar < 0 || pAnchor->nTime < 0 || static_cast<size_t>(bar) >= m_series[2].size()) return;
  // The bar can only get smaller here, or be lifted from -1 to 0 when there are no ticks, so it
  // stays inside the series checked above.
  bar = std::min(bar, GetTickCount() - 1);
  bar = std::max(std::min(bar, GetRowCount() - 1), 0);
  CBidAskModeData* settings = GetSettings();
  const int kind = settings ? settings->GetType() : 0;
  const bool special = IsSpecialIndex() && ((kind >= 2 && kind <= 3) || (kind >= 5 && kind <= 10));
  const double div = GetDivisor();
  int time = GetRowTime(bar);
  *pText = FillTemplate(win::LoadStringText(special ? 43759 : 43758),
                        {GetSymbolName(), TimeText(time == FIELD_NO_VALUE ? 0 : time)},
                        {m_series[0][bar] / div, m_series[1][bar] / div, m_series[2][bar] / div});
}

void CBidAskChart::CalcCursorTimeText(ToolCursorRecord* pRecord) const {
  const int rows = GetRowCount();
  const int bar = std::clamp(pRecord->nBar, 0, std::max(rows - 1, 0));
  int start = 0, end = 0;
  GetSessionSeconds(&start, &end);
  const int time = GetRowTime(bar);
  pRecord->strTime = TimeText(time == FIELD_NO_VALUE ? 0 : time);
  // The text keeps the row's own time while the position of a special index's first row is the
  // session start, matching AnchorToPoint.
  const int t = (IsSpecialIndex() && bar == 0) ? start : time;
  pRecord->ptTime = CPoint(TimeToX(t, start, end, m_rcFrame), m_rcFrame.bottom + 1);
}

void CBidAskChart::CalcCursorValueText(ToolCursorRecord* pRecord) const {
  CRect rc;
  double lo = 0, hi = 0;
  GetAreaRange(pRecord->nArea, &rc, &lo, &hi);
  double clamped = 0;
  pRecord->strValue = FormatCursorValue(pRecord->dValue, pRecord->nArea, &clamped);
  // Uses the limited value, so the label stays level with the number it shows even when the
  // cursor's value lies outside the range.
  pRecord->ptValue = CPoint(rc.left - 2, ValueToY(clamped, lo, hi, rc, GetDivisor()));
}

// Only the anchor's bar is used and the colour is ignored; both popups take their colours from the
// chart.
void CBidAskChart::ShowValueLabel(double dValue, int nArea, ToolAnchor anchor, COLORREF,
                                  bool bShow) {
  ToolCursorRecord record;
  // The tools hide the popups with no area: hiding is the same in either area.
  record.nArea = bShow ? nArea : 0;
  record.nBar = anchor.nBar;
  record.dValue = dValue;
  record.bShow = bShow ? TRUE : FALSE;
  ShowCursorValues(&record);
}

void CBidAskChart::ShowCursorValues(ToolCursorRecord* pRecord) {
  if ((pRecord->nArea != 0 && pRecord->nArea != 1) || !GetSettings()) return;
  CFontRef* labelFont = GetLabelFont();
  if (!labelFont) return;
  // Both texts and points must be computed before the windows are placed, as the placement below
  // reads them from the record.
  CalcCursorTimeText(pRecord);
  CalcCursorValueText(pRecord);

  if (!m_pValueWnd->GetSafeHwnd() || !m_pTimeWnd->GetSafeHwnd()) return;
  if (pRecord->bShow) {
    CFont* font = labelFont->GetFont();
    m_pTimeWnd->SetWindowText(pRecord->strTime.c_str());
    m_pValueWnd->SetWindowText(pRecord->strValue.c_str());
    m_pValueWnd->SetColors(GetColor(21), GetColor(20));
    m_pTimeWnd->SetColors(GetColor(21), GetColor(20));
    m_pValueWnd->SetFontAndFit(font);
    m_pTimeWnd->SetFontAndFit(font);
    CRect rv = m_pValueWnd->CalcTextRect(font);
    // ptValue is the middle of the label's right edge: with x 60 and a width of 40 the window
    // starts at 20.
    m_pValueWnd->SetWindowPos(nullptr, pRecord->ptValue.x - rv.Width(),
                              pRecord->ptValue.y - rv.Height() / 2, rv.Width(), rv.Height(),
                              SWP_NOZORDER | SWP_NOACTIVATE);
    CRect rt = m_pTimeWnd->CalcTextRect(font);
    int x = pRecord->ptTime.x - rt.Width() / 2;
    // Centred under the bar, but pushed left at the frame's edge: with a frame right of 500 and a
    // width of 50, a bar at 490 gives 465, reduced to 450.
    x = std::min(x, static_cast<int>(m_rcFrame.right) - rt.Width());
    m_pTimeWnd->SetWindowPos(nullptr, x, pRecord->ptTime.y, rt.Width(), rt.Height(),
                             SWP_NOZORDER | SWP_NOACTIVATE);
    // Shown after text, font and place are set, and without activation, so the keyboard focus
    // stays where it is.
    m_pValueWnd->ShowWindow(SW_SHOWNOACTIVATE);
    m_pTimeWnd->ShowWindow(SW_SHOWNOACTIVATE);
  } else {
    // The record's texts are emptied too, so that it matches the hidden popups.
    pRecord->strTime.clear();
    pRecord->strValue.clear();
    m_pTimeWnd->SetWindowText("");
    m_pValueWnd->SetWindowText("");
    m_pValueWnd->ShowWindow(SW_HIDE);
    m_pTimeWnd->ShowWindow(SW_HIDE);
  }
  UpdateWindow();
}
