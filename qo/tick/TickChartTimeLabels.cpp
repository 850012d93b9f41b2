// The time axis under the intraday chart: labels, tick marks and vertical grid lines, by tick
// wherever the trades' time text changes, else by the whole hours of the sessions with their
// exact starts and ends. Labels never overlap; those without room are left out.

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "qo/base/CellDraw.h"
#include "qo/base/FontRef.h"
#include "qo/document/ColorScheme.h"
#include "qo/tick/TickChartWnd.h"
#include "qo/tick/TickModeData.h"
#include "qoGraphic/DrawFunc.h"
#include "qoStock/StockKey.h"
#include "win/Dc.h"
#include "win/Gdi.h"

namespace {

constexpr int kTimeLabelSlotText = 74;
constexpr int kTimeLabelSlotBack = 20;
constexpr int kTimeLabelSlotGrid = 73;
constexpr BYTE kTimeLabelDotted = 170;
constexpr int kTimeLabelLeadIn = 10;
constexpr int kTimeLabelSpace = 3;

// The buffer bounds the result, as snprintf cuts and terminates a longer text. Formats with a
// single number ignore b.
std::string TimeLabelText(const char* format, int a, int b = 0) {
  char buf[32];
  std::snprintf(buf, sizeof buf, format, a, b);
  return buf;
}

}  // namespace

// Makes the labels in session order, merging a session's end with the next one's start. Sessions
// 9:30-12:00 and 13:00-16:00 with no tail give 9:30, 10, 11, 12:00/13:00, 14, 15, 16, and pJoined
// receives 3. It receives -1 when nothing was joined, and the last joined index when several
// breaks were.
std::vector<CTickChartWnd::TimeLabel> CTickChartWnd::BuildSessionTimeLabels(
    const std::vector<UINT>& starts, const std::vector<UINT>& ends, int nCount, int nTailMinutes,
    int* pJoined) {
  std::vector<TimeLabel> labels;
  int joined = -1;
  const int n =
      std::min<int>({nCount, static_cast<int>(starts.size()), static_cast<int>(ends.size())});
  // The end label of the previous session, waiting for the next session's start.
  bool pending = false;
  TimeLabel pend;
  for (int i = 0; i < n; ++i) {
    const bool lastSession = i == n - 1;
    const int s = static_cast<int>(starts[i]);
    // The tail shortens the last session alone: an end of 13:30 with 5 tail minutes becomes 13:25.
    const int e = static_cast<int>(ends[i]) - (lastSession ? nTailMinutes * 60 : 0);
    const int sh = s / 3600, sm = s % 3600 / 60;
    const int eh = e / 3600, em = e % 3600 / 60;
    for (int h = sh; h <= eh; ++h) {
      // The first hour takes the start's minutes if it has any, the last hour takes the end's, and
      // hours between are whole.
      const int m = h == sh && sm != 0 ? sm : h == eh ? em : 0;
      std::string text = TimeLabelText("%d:%02d", h, m);
      const bool midnight = m == 0 && (h == 0 || h == 24);
      if (midnight) {
        // Midnight reads "24", on either side of it.
        text = "24";
        // Dropping the waiting label means a session ending at 24:00 followed by one starting at
        // 0:00 yields a single "24".
        pending = false;
      }
      bool isJoined = false;
      if (pending) {
        // Equal texts mean the next session starts when the previous one ends, so one plain label
        // is enough.
        if (pend.text != text) {
          text = pend.text + "/" + text;
          isJoined = true;
        }
        pending = false;
      }
      if (h != eh || lastSession) {
        if (isJoined) {
          // The end hour was held back whole, so its full hour is added now: a break from 11:30 to
          // 13:00 gives "11" and then "11:30/13:00". The joined index is taken after this push to
          // point at the second one.
          if (pend.nMinute != 0) labels.push_back({pend.nHour, 0, TimeLabelText("%d", pend.nHour)});
          joined = static_cast<int>(labels.size());
          labels.push_back({pend.nHour, pend.nMinute, text});
        } else {
          // A last session ending at 13:30 gets "13" ahead of "13:30", because the loop visits the
          // end hour once.
          if (h == eh && m != 0) labels.push_back({h, 0, TimeLabelText("%d", h)});
          if (m == 0 && !midnight) text = TimeLabelText("%d", h);
          labels.push_back({h, m, text});
        }
      } else {
        // The end of an earlier session waits here until the next start is known.
        pending = true;
        pend = {h, m, text};
      }
    }
  }
  if (pJoined) *pJoined = joined;
  return labels;
}

void CTickChartWnd::DrawTimeLabels(CDC* pDC, const CRect& rcTime, const CRect& rcChart) {
  CStockKey* key = GetStockKey();
  if (!key) return;
  if (m_bTickMode)
    DrawTickTimeLabels(key, pDC, rcTime, rcChart);
  else
    DrawSessionTimeLabels(key, pDC, rcTime, rcChart);
}

// The mark hangs from the chart's bottom edge, one pixel wide and half a text height long.
void CTickChartWnd::DrawTimeTickMark(CDC* pDC, int x, const CRect& rcChart, int nTextHeight) {
  pDC->FillSolidRect(x, rcChart.bottom, 1, nTextHeight / 2,
                     GetSchemeColor(GetScheme(), kTimeLabelSlotText));
}

// Walks the visible ticks, one slot width apart, and labels a tick when its time text differs from
// the last one read.
void CTickChartWnd::DrawTickTimeLabels(CStockKey* pKey, CDC* pDC, const CRect& rcTime,
                                       const CRect& rcChart) {
  CFontRef* font = nullptr;
  if (!pDC || !pKey || !GetScheme() || !GetChartFont(&font, FALSE) || !font->GetFont()) return;
  const int count = GetTickRecordCount(pKey, m_nTickListKind);
  // INT_MIN is the failure value of the count, as it is for the field read below.
  if (count == 0 || count == INT_MIN || m_nFirstVisibleTick < 0) return;
  CSize zero;
  font->GetTextExtent(zero, pDC, "0");
  const int gap = std::max<int>(zero.cx, 3);
  const COLORREF text = GetSchemeColor(GetScheme(), kTimeLabelSlotText);
  const COLORREF back = GetSchemeColor(GetScheme(), kTimeLabelSlotBack);
  const COLORREF grid = GetSchemeColor(GetScheme(), kTimeLabelSlotGrid);
  // Ticks that read "00:00" at the start of the walk match this value and get no label.
  std::string previous = "00:00";
  int lastEnd = -1;
  for (int i = m_nFirstVisibleTick; i < count; ++i) {
    std::string label;
    if (GetTickFieldString(pKey, m_nTickListKind, i, FIELD_TIME, &label, 0) == INT_MIN ||
        label == previous)
      continue;
    CSize size;
    font->GetTextExtent(size, pDC, label);
    const int w = size.cx;
    const int x = rcChart.left + 1 + (i - m_nFirstVisibleTick) * m_nSlotWidth;
    // Positions grow with i, so the walk ends at the first label whose centred text would reach
    // the right edge.
    if (x + w / 2 >= rcTime.right) break;
    // The gap counts on both sides. With a width of 30 and a gap of 6, a label at x = 100 sets
    // lastEnd to 121, and the next such label needs x of at least 143. Starting from -1 also keeps
    // the first label a gap away from coordinate 0.
    if (lastEnd < x - w / 2 - gap) {
      DrawColorText(pDC, label, x - w / 2, rcTime.top, rcTime, font->GetFont(), text, back, 0);
      lastEnd = x + w / 2 + gap;
      // The first visible tick lies at the chart's left edge and gets a label without line or
      // mark.
      if (i != m_nFirstVisibleTick) {
        DrawSolidLine(pDC, x, rcChart.top + 1, x, rcChart.bottom, 0, grid);
        DrawTimeTickMark(pDC, x, rcChart, size.cy);
      }
    }
    // This is updated even when the label found no room, so a later tick with the same time does
    // not get it instead.
    previous = label;
  }
}

// Draws by priority: the last label, then the joined one, then the rest from left to right where
// they fit between those two.
void CTickChartWnd::DrawSessionTimeLabels(CStockKey* pKey, CDC* pDC, const CRect& rcTime,
                                          const CRect& rcChart) {
  CFontRef* font = nullptr;
  CTickModeData* mode = GetModeData();
  if (!pDC || !pKey || !mode || !GetScheme() || !GetChartFont(&font, FALSE) || !font->GetFont())
    return;
  CSize zero;
  font->GetTextExtent(zero, pDC, "0");
  if (rcChart.Width() < 2 * zero.cx || rcChart.Height() < zero.cy) return;
  CRect chart = rcChart;
  // The lead-in moves the time positions; the grid lines and marks still take their vertical
  // extent from rcChart.
  if (mode->GetChart() != 3) chart.left += kTimeLabelLeadIn;

  int joined = -1;
  const std::vector<TimeLabel> labels = BuildSessionTimeLabels(
      m_sessionStarts, m_sessionEnds, m_nSessionCount, GetTailMinutes(pKey, mode), &joined);
  if (labels.empty()) return;

  CFont* cfont = font->GetFont();
  const COLORREF text = GetSchemeColor(GetScheme(), kTimeLabelSlotText);
  const COLORREF back = GetSchemeColor(GetScheme(), kTimeLabelSlotBack);
  const COLORREF grid = GetSchemeColor(GetScheme(), kTimeLabelSlotGrid);
  auto xOf = [&](const TimeLabel& l) {
    return XOfTime(chart, l.nHour * 3600 + l.nMinute * 60, FALSE);
  };
  auto gridLine = [&](int x) {
    CDrawFunc::DrawArtLine(pDC, x, rcChart.top + 1, x, rcChart.bottom, kTimeLabelDotted, grid,
                           back);
  };
  auto draw = [&](const std::string& s, int left, int x, int h) {
    DrawColorText(pDC, s, left, rcTime.top, rcTime, cfont, text, back, 0);
    DrawTimeTickMark(pDC, x, rcChart, h);
  };

  // The last label first: it keeps to the area's right edge, and the others make room for it.
  const int lastIndex = static_cast<int>(labels.size()) - 1;
  const TimeLabel& last = labels.back();
  // INT_MAX sets no right-hand limit in case the last label has no text.
  int lastLeft = INT_MAX;
  bool joinedDrawn = false;
  int joinedLeft = 0;
  int joinedRight = 0;
  if (!last.text.empty()) {
    const int x = xOf(last);
    gridLine(x);
    CSize size;
    font->GetTextExtent(size, pDC, last.text);
    // With the right edge at 500, x at 490 and a width of 40, room is -11, so the text moves 11
    // left and spans 459 to 499. The grid line and mark stay at 490, the true time.
    const int room = rcTime.right - x - size.cx / 2 - 1;
    const int shift = room > 0 ? 0 : -room;
    lastLeft = x - shift - size.cx / 2;
    draw(last.text, lastLeft, x, size.cy);
    if (joined >= 0 && joined != lastIndex) {
      const TimeLabel& j = labels[static_cast<size_t>(joined)];
      const int jx = xOf(j);
      CSize js;
      font->GetTextExtent(js, pDC, j.text);
      // The joined label is drawn if it ends at least 3 pixels before the last one; its extent is
      // then kept for the checks below.
      if (lastLeft >= jx + js.cx / 2 + kTimeLabelSpace) {
        joinedLeft = jx - js.cx / 2;
        joinedRight = jx + js.cx / 2;
        draw(j.text, joinedLeft, jx, js.cy);
        joinedDrawn = true;
      }
    }
  }

  int prevEnd = INT_MIN;
  for (int i = 0; i < lastIndex; ++i) {
    const TimeLabel& l = labels[static_cast<size_t>(i)];
    if (l.text.empty()) continue;
    const int at = xOf(l);
    // The line comes before the room checks, so a time whose label is left out keeps its grid
    // line.
    gridLine(at);
    if (joinedDrawn && i == joined) continue;
    CSize size;
    font->GetTextExtent(size, pDC, l.text);
    const int half = size.cx / 2;
    // The day's first label starts at its time instead of being centred on it.
    const int x = i == 0 ? at + half : at;
    if (x + half + kTimeLabelSpace >= lastLeft) continue;
    if (joinedDrawn) {
      // Labels before the joined one must end clear of its left side, and those after it must
      // start clear of its right side.
      if (i < joined && x + half + kTimeLabelSpace >= joinedLeft) continue;
      if (i > joined && x - half - kTimeLabelSpace <= joinedRight) continue;
    }
    // A label ending at 115 sets prevEnd to 118, so the next may start at 119. A skipped label
    // leaves prevEnd alone and takes no room.
    if (x - half <= prevEnd) continue;
    draw(l.text, x - half, at, size.cy);
    prevEnd = x + half + kTimeLabelSpace;
  }
}
