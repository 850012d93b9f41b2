// The chart model's time axis: which visible bars get a date or time label, what it says and
// where it sits. The grid labels follow the chart's frequency group and carry the vertical grid
// lines; the time-axis labels pick one time unit from the whole series.

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "qo/base/FontRef.h"
#include "qo/base/ValueFormat.h"
#include "qo/ta/KChartSettings.h"
#include "qo/ta/TADetail.h"
#include "qo/ta/TAObj.h"
#include "qoUtil/FrequencyUtility.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

namespace {

using ta::detail::Day;
using ta::detail::Hour;
using ta::detail::LabelDate;
using ta::detail::Minute;
using ta::detail::Month;
using ta::detail::Year;

constexpr UINT kMonthDayTimeText = 41202;  // month, day, hour, minute
constexpr UINT kTwoNumberText = 41204;     // month and day (or year and month)

// The values fill the resource text in list order, so a caller must pass them in the order its
// text expects, such as month, day, hour, minute.
std::string FormatIntsText(UINT id, std::initializer_list<int> values) {
  return FormatResourceText(win::LoadStringText(id), values);
}

std::string AxisText(const char* fmt, int a) {
  char buf[32];
  std::snprintf(buf, sizeof(buf), fmt, a);
  return buf;
}

std::string AxisText(const char* fmt, int a, int b) {
  char buf[48];
  std::snprintf(buf, sizeof(buf), fmt, a, b);
  return buf;
}

std::string AxisText(const char* fmt, int a, int b, int c) {
  char buf[64];
  std::snprintf(buf, sizeof(buf), fmt, a, b, c);
  return buf;
}

// The slots of the grid labellers: bar records or a plain {date, time} list.
class CGridSlots {
 public:
  CGridSlots(const QOHistData* pRecords, const TADateTime* pDates, int nEnd, bool bNeedTime)
      : m_recs(pRecords), m_dates(pDates), m_end(nEnd), m_needTime(bNeedTime) {}

  // A bar record counts as empty when its date or one of its four prices is 0. The plain list has
  // no prices, so a positive date is enough there, plus a positive time when m_needTime is set.
  bool Used(int i) const {
    if (i < 0 || i >= m_end) return false;
    if (m_recs) {
      const QOHistData& r = m_recs[i];
      return r.nDate != 0 && r.nOpen != 0 && r.nHigh != 0 && r.nLow != 0 && r.nClose != 0;
    }
    return m_dates[i].nDate >= 1 && (!m_needTime || m_dates[i].nTime >= 1);
  }
  // An index outside the slots gives 0 instead of reading the array. LabelWeekly relies on this:
  // it asks for the slot before nFirst, which is -1 when the view starts at bar 0.
  int32_t Date(int i) const {
    if (i < 0 || i >= m_end) return 0;
    return m_recs ? LabelDate(m_recs[i]) : m_dates[i].nDate;
  }
  int32_t Time(int i) const {
    if (i < 0 || i >= m_end) return 0;
    return m_recs ? m_recs[i].nTime : m_dates[i].nTime;
  }

 private:
  const QOHistData* m_recs;
  const TADateTime* m_dates;
  int m_end;
  bool m_needTime;
};

// Places labels on the plot and keeps the three label vectors in step.
class CGridPlacer {
 public:
  CGridPlacer(CDC* pDC, CFontRef* pFont, int nDigitWidth, const CRect& plot, int nFirst, int nLast,
              std::vector<int32_t>& xs, std::vector<TAGridLabel>& texts, std::vector<CRect>& rects)
      : m_dc(pDC),
        m_font(pFont),
        m_digit(nDigitWidth),
        m_plot(plot),
        m_first(nFirst),
        m_last(nLast),
        m_xs(xs),
        m_texts(texts),
        m_rects(rects) {}

  int X(int i) const { return CTAObj::BarToX(m_plot, i, m_first, m_last); }
  int Width(const std::string& text) const {
    CSize size;
    m_font->MeasureText(size, m_dc, text);
    return size.cx;
  }

  // The label's rectangle; false when it would stick out past the plot's right edge.
  bool Rect(int x, int w, CRect& rc) const {
    // With a plot from 0 to 500, a text 40 wide and a digit 6 wide, x = 250 gives 230 to 276 and x
    // = 10 is pushed in to 0 to 46. At x = 490 the result is 460 to 506, which is refused. The
    // extra digit on the right keeps the next label at a distance.
    int left;
    if (x + w / 2 > m_plot.right)
      left = m_plot.right - w;
    else
      left = std::max(x - w / 2, static_cast<int>(m_plot.left));
    rc = CRect(left, m_plot.top, left + m_digit + w, m_plot.bottom);
    return rc.right <= m_plot.right;
  }

  // Looks at the first nCount rectangles only, so PlaceByPriority can test a label against those
  // it would keep. The rectangles made here share the plot's top and bottom, which leaves the
  // horizontal extent to decide.
  bool Overlaps(const CRect& rc, size_t nCount) const {
    for (size_t k = 0; k < nCount; ++k) {
      CRect both;
      if (both.IntersectRect(&rc, &m_rects[k])) return true;
    }
    return false;
  }

  // Index k must mean the same label in all three vectors, so add labels through here and shorten
  // the vectors together.
  void Append(int x, const std::string& text, bool bold, const CRect& rc) {
    m_xs.push_back(x);
    m_texts.push_back({text, bold});
    m_rects.push_back(rc);
  }

  // Places a label unless it overlaps one already placed; true when placed.
  bool PlaceOrDrop(int i, const std::string& text, bool bold) {
    const int x = X(i);
    CRect rc;
    if (!Rect(x, Width(text), rc) || Overlaps(rc, m_rects.size())) return false;
    Append(x, text, bold, rc);
    return true;
  }

  // Places a label; on overlap it takes the place of the labels placed just before it whose
  // priority is lower, as long as it then overlaps nothing else. priorities runs parallel to
  // the labels this placer made (a leading label made elsewhere has none). True when placed.
  bool PlaceByPriority(int i, const std::string& text, bool bold, int priority,
                       std::vector<int>& priorities) {
    const int x = X(i);
    CRect rc;
    if (!Rect(x, Width(text), rc)) return false;
    const size_t own = priorities.size();
    // Labels below base were appended without a priority, and the loop below never gives them up.
    const size_t base = m_rects.size() - own;
    size_t keep = m_rects.size();
    CRect both;
    // This only counts back; nothing is removed until the final overlap test passes, so a refused
    // label leaves the others untouched. With priorities 2, 0, 0 placed, a new label of priority 1
    // that overlaps the last two brings keep from 3 to 1. If it also overlaps the first, it is
    // refused and all three stay. Equal priority does not displace.
    while (keep > base && both.IntersectRect(&rc, &m_rects[keep - 1]) &&
           priorities[keep - 1 - base] < priority)
      --keep;
    if (Overlaps(rc, keep)) return false;
    m_xs.resize(keep);
    m_texts.resize(keep);
    m_rects.resize(keep);
    priorities.resize(keep - base);
    Append(x, text, bold, rc);
    priorities.push_back(priority);
    return true;
  }

 private:
  CDC* m_dc;
  CFontRef* m_font;
  int m_digit;
  CRect m_plot;
  int m_first;
  int m_last;
  std::vector<int32_t>& m_xs;
  std::vector<TAGridLabel>& m_texts;
  std::vector<CRect>& m_rects;
};

// Codes 1 to 6 and 17: hour numbers, the day where a new day starts, the year and month where
// a new year starts.
void LabelIntraday(const CGridSlots& slots, CGridPlacer& placer, int nFirst, int nLast) {
  // Both hold the date and time of the last label placed, not of the last bar seen. If slot nFirst
  // is empty they are still 0, and the first used bar takes the year branch.
  int32_t lastDate = 0;
  int32_t lastTime = 0;
  std::vector<int> priorities;
  for (int i = nFirst; i < nLast; ++i) {
    if (!slots.Used(i)) continue;
    const int32_t d = slots.Date(i);
    const int32_t t = slots.Time(i);
    std::string text;
    bool bold = false;
    int priority = 0;
    if (i == nFirst) {
      text = FormatIntsText(kMonthDayTimeText, {Month(d), Day(d), Hour(t), Minute(t)});
      // The highest priority: neither an hour (0) nor a day (1) can push out the opening label,
      // nor can a new year, which has the same 2.
      priority = 2;
    } else if (Year(d) != Year(lastDate)) {
      text = AxisText("%04d/%02d", Year(d), Month(d));
      priority = 2;
      bold = true;
    } else if (d % 10000 == lastDate % 10000) {
      // The year is already known to match, so equal month and day mean the same date. Bars at
      // 09:30 and 09:45 share one "09", and the bar at 10:00 gets "10".
      if (d == lastDate && Hour(t) == Hour(lastTime)) continue;
      text = AxisText("%02d", Hour(t));
    } else {
      // Only the first bar of a day may carry the day label. If that label was refused, the next
      // bar lands here, takes over the date without a label of its own, and the bars after it are
      // compared by hour with the last label placed.
      if (slots.Date(i - 1) == d) {
        // The day began earlier without a label; its hours follow from here.
        lastDate = d;
        continue;
      }
      text = FormatIntsText(kTwoNumberText, {Month(d), Day(d)});
      priority = 1;
      bold = true;
    }
    // A refused label must leave lastDate and lastTime alone, or the following bars would be
    // measured against a label that is not on the plot.
    if (placer.PlaceByPriority(i, text, bold, priority, priorities)) {
      lastDate = d;
      lastTime = t;
    }
  }
}

// Codes 7 and 18 to 22: one label a day, the year and month where a new year starts.
void LabelMultiDay(const CGridSlots& slots, CGridPlacer& placer, int nFirst, int nLast) {
  // The date of the last label placed; it stays 0 until one succeeds, which sends the next used
  // bar to the year branch.
  int32_t lastDate = 0;
  for (int i = nFirst; i < nLast; ++i) {
    if (!slots.Used(i)) continue;
    const int32_t d = slots.Date(i);
    const int32_t t = slots.Time(i);
    std::string text;
    bool bold = false;
    if (i == nFirst) {
      text = FormatIntsText(kMonthDayTimeText, {Month(d), Day(d), Hour(t), Minute(t)});
    } else if (d % 10000 == lastDate % 10000) {
      // Further bars of a labelled day need nothing. There is no test of the previous bar here, so
      // when a day's first bar finds no room, its next bar tries again.
      continue;
    } else if (Year(d) == Year(lastDate)) {
      text = FormatIntsText(kTwoNumberText, {Month(d), Day(d)});
    } else {
      text = AxisText("%04d/%02d", Year(d), Month(d));
      bold = true;
    }
    if (placer.PlaceOrDrop(i, text, bold)) lastDate = d;
  }
}

// Codes 8 and 11: month numbers, the year and month where a new year starts; optionally the
// newest bar's full date first.
void LabelDaily(const CGridSlots& slots, CGridPlacer& placer, const CRect& plot, int nFirst,
                int nLast, bool bNewest) {
  // The newest bar goes first because PlaceOrDrop favours what is already there: month labels that
  // would overlap it are dropped. It is therefore entry 0 of the vectors although it lies at the
  // right, so the entries are not sorted by x.
  if (bNewest) {
    for (int i = nLast - 1; i >= nFirst; --i) {
      if (!slots.Used(i)) continue;
      const int32_t d = slots.Date(i);
      const std::string text = AxisText("%04d/%02d/%02d", Year(d), Month(d), Day(d));
      const int x = placer.X(i);
      const int w = placer.Width(text);
      const int l = x - w / 2;
      int right;
      if (l < plot.left)
        right = plot.left + w;
      else if (x + w / 2 > plot.right)
        right = plot.right;
      else
        right = l;
      const CRect rc(right - w, plot.top, right, plot.bottom);
      // Appended without an overlap test, since MakeGridLabels has just emptied the vectors. The
      // loop ends at the newest used bar even if its label does not fit; no older bar stands in
      // for it.
      if (rc.left >= plot.left) placer.Append(x, text, false, rc);
      break;
    }
  }
  int32_t lastDate = 0;
  for (int i = nFirst; i < nLast; ++i) {
    if (!slots.Used(i)) continue;
    const int32_t d = slots.Date(i);
    std::string text;
    bool bold = false;
    if (i == nFirst) {
      text = AxisText("%04d/%02d/%02d", Year(d), Month(d), Day(d));
    } else if (d / 100 == lastDate / 100) {
      // The same month as the last label (a month of another year still gets its year label).
      continue;
    } else if (Year(d) == Year(lastDate)) {
      // A month label belongs to the month's first bar only; if it was refused there, the month
      // stays without one. The year branch has no such test: with the last label at 20231215 and
      // 20240102 refused, 20240103 tries "2024/01" again.
      if (slots.Date(i - 1) / 100 == d / 100) continue;
      text = AxisText("%02d", Month(d));
    } else {
      text = AxisText("%04d/%02d", Year(d), Month(d));
      bold = true;
    }
    if (placer.PlaceOrDrop(i, text, bold)) lastDate = d;
  }
}

// Codes 9 and 12: the quarter months and the years.
void LabelWeekly(const CGridSlots& slots, CGridPlacer& placer, int nFirst, int nLast) {
  int32_t lastDate = 0;
  // The opening date has 2, a year 1 and a month 0, so a year may replace months but not the
  // opening date.
  std::vector<int> priorities;
  for (int i = nFirst; i < nLast; ++i) {
    if (!slots.Used(i)) continue;
    const int32_t d = slots.Date(i);
    const int32_t prev = slots.Date(i - 1);
    std::string text;
    bool bold = false;
    int priority = 0;
    if (i == nFirst) {
      text = AxisText("%04d/%02d/%02d", Year(d), Month(d), Day(d));
      priority = 2;
    } else if (Year(d) == Year(lastDate) && Year(d) == Year(prev)) {
      const int m = Month(d);
      // Leaves the first bar of March, June and September. December gets no number, and January is
      // covered by the year label of the other branch.
      if (m % 3 != 0 || m == 12 || Month(prev) == m) continue;
      text = AxisText("%02d", m);
    } else {
      // Reached when the year differs from the last label or from the previous slot. After a
      // refusal lastDate keeps the old year, so the following bars try again until the year fits.
      text = AxisText("%04d", Year(d));
      bold = true;
      priority = 1;
    }
    if (placer.PlaceByPriority(i, text, bold, priority, priorities)) lastDate = d;
  }
}

// Codes 10 and 13 to 16: the years.
void LabelMonthly(const CGridSlots& slots, CGridPlacer& placer, int nFrequency, int nFirst,
                  int nLast) {
  int32_t lastDate = 0;
  for (int i = nFirst; i < nLast; ++i) {
    if (!slots.Used(i)) continue;
    const int32_t d = slots.Date(i);
    std::string text;
    if (i == nFirst) {
      // Code 16 shows the year alone even on the opening bar; the other codes add the month, as in
      // "2024/03".
      text = nFrequency == 16 ? AxisText("%04d", Year(d)) : AxisText("%04d/%02d", Year(d), Month(d));
    } else if (Year(d) != Year(lastDate) && Year(d) != Year(slots.Date(i - 1))) {
      // The year has to be new against both the last label and the previous slot, so only its
      // first bar qualifies. Unlike in LabelWeekly, a refused year is not tried again on the next
      // bar.
      text = AxisText("%04d", Year(d));
    } else {
      continue;
    }
    if (placer.PlaceOrDrop(i, text, false)) lastDate = d;
  }
}

}  // namespace

// Clears the outputs before checking its input, so a false return leaves no old labels behind. It
// needs a DC, a font, bar records or a date list, and 0 <= nFirst <= nLast. The placer writes
// straight into the caller's vectors. A frequency outside the groups still returns true, with no
// labels.
bool CTAObj::MakeGridLabels(CDC* pDC, IKChartSettings* pSettings, const QOHistData* pRecords,
                            const TADateTime* pDates, const RECT& rcPlot, int nFrequency,
                            int nFirst, int nLast, int nDataEnd, std::vector<int32_t>& gridX,
                            std::vector<TAGridLabel>& texts, std::vector<CRect>& rects,
                            bool bLabelNewest) {
  gridX.clear();
  texts.clear();
  rects.clear();
  m_gridTexts.clear();
  CFontRef* font = pSettings ? pSettings->GetSmallerFont(1) : nullptr;
  if (!pDC || !font || (!pRecords && !pDates) || nFirst < 0 || nLast < nFirst) return false;
  CSize digit;
  font->MeasureText(digit, pDC, "9");
  const CRect plot(rcPlot.left, rcPlot.top, rcPlot.right, rcPlot.bottom);
  CGridPlacer placer(pDC, font, digit.cx, plot, nFirst, nLast, gridX, texts, rects);
  const bool multiDay = nFrequency == 7 || (nFrequency >= 18 && nFrequency <= 22);
  // Records win when both sources are given. Only the multi-day codes require a time in the date
  // list; for the others a time of 0 still counts as a used slot.
  const CGridSlots slots(pRecords, pDates, nDataEnd, multiDay);
  if ((nFrequency >= 1 && nFrequency <= 6) || nFrequency == 17)
    LabelIntraday(slots, placer, nFirst, nLast);
  else if (multiDay)
    LabelMultiDay(slots, placer, nFirst, nLast);
  else if (nFrequency == 8 || nFrequency == 11)
    LabelDaily(slots, placer, plot, nFirst, nLast, bLabelNewest && pRecords);
  else if (nFrequency == 9 || nFrequency == 12)
    LabelWeekly(slots, placer, nFirst, nLast);
  else if (nFrequency == 10 || (nFrequency >= 13 && nFrequency <= 16))
    LabelMonthly(slots, placer, nFrequency, nFirst, nLast);
  return true;
}

// Draws from the stored grid labels and measures no positions itself, so those must be up to date.
// SaveDC and RestoreDC bracket the font, colour and background changes.
void CTAObj::DrawTimeAxis(CDC* pDC, const RECT& rcAxis, int nMargin, int nFirst, int nLast,
                          COLORREF crText, CFont* pFont) {
  if (!pDC || nLast < nFirst) return;
  TADataSeriesRef main = GetMainData();
  if (!main || main->GetCount() == 0) return;
  CRect plot;
  GetInnerRect(rcAxis, nMargin, plot);
  const int saved = pDC->SaveDC();
  if (pFont) pDC->SelectObject(pFont);
  LOGFONT base{};
  CFont* current = pDC->GetCurrentFont();
  // Read after pFont is selected, so the normal and bold copies below keep its face and size. If
  // it cannot be read, the labels are drawn in the current font without a weight change.
  const bool haveBase = current && current->GetLogFont(&base) != 0;
  pDC->SetTextColor(crText);
  pDC->SetBkMode(TRANSPARENT);
  // The shortest of the three bounds the loop, so no index runs past a vector that is out of step.
  const size_t n = std::min({m_gridX.size(), m_gridLabelTexts.size(), m_gridLabelRects.size()});
  for (size_t k = 0; k < n; ++k) {
    const TAGridLabel& label = m_gridLabelTexts[k];
    CFont weighted;
    if (haveBase) {
      LOGFONT lf = base;
      lf.lfWeight = label.bBold ? 700 : 400;
      if (weighted.CreateFontIndirect(&lf)) pDC->SelectObject(&weighted);
    }
    const int h = pDC->GetTextExtent(label.text).cy;
    // A tick half a text line high, with the text 2 pixels below it. For an axis top of 300 and a
    // text height of 14, the tick covers 300 to 307 and the text 309 to 323.
    pDC->FillSolidRect(m_gridX[k], rcAxis.top, 1, h / 2, crText);
    CRect rc(m_gridLabelRects[k].left, rcAxis.top + h / 2 + 2, plot.right,
             rcAxis.top + h / 2 + 2 + h);
    pDC->DrawText(label.text, &rc, DT_SINGLELINE | DT_VCENTER);
    // The weighted font dies with this pass; the DC must not keep it selected.
    if (haveBase && current) pDC->SelectObject(current);
  }
  pDC->RestoreDC(saved);
}

// For 20240315 at 09:30, unit 0 gives "2024/03" and unit 1 gives "3/15". The finer units give
// "09:30", or "3/15  09:30" when bMajor is set; units 0 and 1 ignore bMajor.
void CTAObj::FormatTimeAxisLabel(const QOHistData& bar, bool bMajor, std::string& text, int nUnit) {
  const int32_t d = LabelDate(bar);
  const int32_t t = bar.nTime;
  if (nUnit == 0) {
    text = AxisText("%d/%02d", Year(d), Month(d));
  } else if (nUnit == 1) {
    text = AxisText("%d/%02d", Month(d), Day(d));
  } else if (!bMajor) {
    text = AxisText("%02d:%02d", Hour(t), Minute(t));
  } else {
    text = AxisText("%d/%02d", Month(d), Day(d)) + AxisText("  %02d:%02d", Hour(t), Minute(t));
  }
}

// Returns 0 without data or font and 1 otherwise, even if no label fits. The chosen unit is kept
// in m_timeLabelUnit, so a call with bChooseUnit false reuses the last choice.
int CTAObj::CalcTimeAxisLabels(CDC* pDC, const CStockAttr* /*pAttr*/, IKChartSettings* pSettings,
                               const RECT& rcArea, const RECT& rcAxis, int nMargin,
                               bool bChooseUnit) {
  m_timeLabels.clear();
  TADataSeriesRef main = GetMainData();
  const QOHistData* recs = main ? main->GetHist() : nullptr;
  if (!recs) return 0;
  CFontRef* font = pSettings ? pSettings->GetSmallerFont(1) : nullptr;
  if (!font) return 0;
  const CRect plot = GetPlotRect(rcArea, nMargin);

  if (bChooseUnit) {
    int counts[7];
    CountTimeMarks(counts);
    int unit = -1;
    // Units run from coarse to fine and the first with more than two marks wins: counts of 1, 2
    // and 8 choose unit 2, the hours. If none qualifies, the frequency decides between days (1)
    // and single minutes (6).
    for (int u = 0; u < 7 && unit < 0; ++u)
      if (counts[u] > 2) unit = u;
    if (unit < 0) {
      const int freq = GetFrequency();
      unit = CFrequencyUtility::IsDWM(freq) || CFrequencyUtility::IsAdjustDWM(freq) ||
                     CFrequencyUtility::IsQHY(freq)
                 ? 1
                 : 6;
    }
    m_timeLabelUnit = unit;
  }
  const int unit = m_timeLabelUnit;
  if (unit < 0 || unit > 6) return 1;

  CSize digit;
  font->MeasureText(digit, pDC, "9");
  const int F = main->GetF();
  const int S = main->GetS();
  // Clips the visible window to the bars that exist and to the allocated buffer, so recs[i] stays
  // inside it.
  const int end = std::min({F + S, main->GetCount(), main->GetAllocatedCount()});
  // -1 means no label yet, which also makes the first label a major one. In the month test -1 /
  // 100 is 0, so the first bar differs from it and qualifies.
  int32_t lastDate = -1;
  int32_t lastTime = -1;
  int lastX = 0;
  int lastW = 0;
  for (int i = std::max(F, 0); i < end; ++i) {
    const QOHistData& r = recs[i];
    if (r.nDate == 0 || r.nOpen == 0 || r.nHigh == 0 || r.nLow == 0 || r.nClose == 0) continue;
    const int32_t d = LabelDate(r);
    const int32_t t = r.nTime;
    bool label = false;
    bool major = lastDate == -1;
    if (unit == 0) {
      label = d / 100 != lastDate / 100 && lastDate != 0;
    } else if (unit == 1) {
      label = Day(d) != Day(lastDate) && lastDate != 0;
    } else if (d != lastDate) {
      // Skipping before lastDate changes lets the day's next bar with a time carry the date
      // instead.
      if (unit == 3 && t == 0) continue;
      label = true;
      major = true;
    } else if (unit == 2) {
      label = Hour(t) != Hour(lastTime);
    } else {
      // Units 0 to 2 are handled above, so their zero steps never reach the modulo. With unit 4,
      // bars at 09:45:00 and 09:45:30 both pass the step of 15, but t / 100 is 945 for both and
      // only the first is labelled.
      static constexpr int kStep[7] = {0, 0, 0, 30, 15, 5, 1};
      // Every unit wants a new minute: several bars in one minute (ticks) get one label.
      label = Minute(t) % kStep[unit] == 0 && t / 100 != lastTime / 100;
    }
    if (!label) continue;
    // Moved on before the room check, unlike in the grid labellers: a mark that finds no room is
    // given up, not passed to the next bar.
    lastDate = d;
    lastTime = t;
    std::string text;
    FormatTimeAxisLabel(r, major, text, unit);
    const int x = BarToX(plot, i, F, F + S - 1);
    CSize size;
    font->MeasureText(size, pDC, text);
    // The text starts at x instead of being centred on it. The first one that would cross the
    // axis's right edge ends the search.
    if (x + size.cx > rcAxis.right) break;
    // Asks for more than one digit of space after the last label: with lastX 100, lastW 30 and a
    // digit of 6, the next x must be at least 137.
    if (m_timeLabels.empty() || x > lastX + digit.cx + lastW) {
      m_timeLabels.push_back({x, text});
      lastX = x;
      lastW = size.cx;
    }
  }
  return 1;
}
