/*
 * Turns measured row widths into column arrangements and picks a screen position for the window
 * that shows them. Rows fill the columns from top to bottom, and both layout functions measure
 * each column by its widest caption and value. LayoutAuto collects candidates in order of growing
 * column count, an order the two pick functions rely on for their fallbacks, while LayoutFixed
 * yields a single arrangement. Place tries a fixed sequence of positions and takes the first
 * acceptable one. No state is kept between calls.
 */
#include "qo/chart/InspectLayout.h"

#include <algorithm>

#include "win/TextCase.h"

namespace inspect {
namespace {

// Rounds up for a non-negative a: 7 rows in 3 columns need 3 rows each. A divisor of zero or less
// gives 0.
int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : 0; }

// Caption and value widths of c columns of r rows each.
void MeasureColumns(const std::vector<InspectRowWidth>& rows, const InspectMetrics& m, int r, int c,
                    InspectColumns* out) {
  out->rows = r;
  out->cols = c;
  out->captionW.assign(static_cast<size_t>(c), 0);
  out->valueW.assign(static_cast<size_t>(c), 0);
  const int n = static_cast<int>(rows.size());
  for (int j = 0; j < c; ++j) {
    int caption = 0, value = 0;
    // The last columns may be short or empty: 7 rows at 3 per column leave only row 6 for column
    // 2. An empty column keeps a caption width of 0.
    for (int i = j * r; i < std::min(j * r + r, n); ++i) {
      caption = std::max(caption, rows[static_cast<size_t>(i)].caption);
      value = std::max(value, rows[static_cast<size_t>(i)].value);
    }
    out->captionW[static_cast<size_t>(j)] = caption;
    out->valueW[static_cast<size_t>(j)] = value + m.spacing;
  }
}

int ColumnsWidth(const InspectColumns& l, const InspectMetrics& m, int c) {
  // The value widths already include one spacing each, so this is padding on top of that: 2
  // columns with a spacing of 2 add 14.
  int width = (2 * c + 3) * m.spacing;
  for (int j = 0; j < c; ++j)
    width += l.captionW[static_cast<size_t>(j)] + m.gap + l.valueW[static_cast<size_t>(j)];
  return width;
}

// True when r lies wholly inside edge or wholly outside it; only a partial overlap fails.
bool FitsOrApart(const CRect& r, const CRect& edge) {
  CRect both;
  if (!both.IntersectRect(&r, &edge)) return true;
  return both == r;
}

}  // namespace

bool LayoutAuto(const std::vector<InspectRowWidth>& rows, const InspectMetrics& m, CSize screen,
                std::vector<InspectColumns>* pOut) {
  if (!pOut) return false;
  pOut->clear();
  const int n = static_cast<int>(rows.size());
  int lastRows = -1;
  for (int c = 1; c <= n; ++c) {
    const int r = CeilDiv(n, c);
    // More columns with the same row count would only add empty ones. For 7 rows, columns 1, 2, 3,
    // 4 and 7 give 7, 4, 3, 2 and 1 rows, and 5 and 6 are skipped if 4 was kept.
    if (r == lastRows) continue;
    InspectColumns l;
    MeasureColumns(rows, m, r, c, &l);
    l.height = r * m.line + (r + 4) * m.spacing;
    l.width = ColumnsWidth(l, m, c);
    if (l.height <= screen.cy - 50 && l.width <= screen.cx) {
      lastRows = r;
      pOut->push_back(std::move(l));
    }
  }
  return !pOut->empty();
}

bool LayoutFixed(const std::vector<InspectRowWidth>& rows, const InspectMetrics& m, CSize screen,
                 int k, InspectColumns* pOut) {
  const int n = static_cast<int>(rows.size());
  if (!pOut || n == 0) return false;
  for (int want = k; want > 0;) {
    const int r = CeilDiv(n, want);
    InspectColumns l;
    MeasureColumns(rows, m, r, want, &l);
    // Rounding up can leave requested columns empty: 5 rows in 4 columns give 2 rows each, which
    // fill only 3. If those are too wide, the next try is 2 columns. As c never exceeds want, the
    // loop always ends.
    const int c = CeilDiv(n, r);
    const int width = ColumnsWidth(l, m, c);
    if (width > screen.cx - 50) {
      want = c - 1;
      continue;
    }
    l.cols = c;
    l.captionW.resize(static_cast<size_t>(c));
    l.valueW.resize(static_cast<size_t>(c));
    l.width = width;
    // The height is not checked against the screen here, unlike in LayoutAuto.
    l.height = r * m.line + (r + 3) * m.spacing;
    *pOut = std::move(l);
    return true;
  }
  return false;
}

int PickByHeight(const std::vector<InspectColumns>& candidates, int height) {
  int best = -1;
  for (size_t i = 0; i < candidates.size(); ++i) {
    const int h = candidates[i].height;
    if (h <= height && (best < 0 || h > candidates[static_cast<size_t>(best)].height))
      best = static_cast<int>(i);
  }
  // With heights 200, 120 and 80, a height of 130 picks index 1 and a height of 50 picks index 2.
  // An empty list gives -1.
  return best >= 0 ? best : static_cast<int>(candidates.size()) - 1;
}

int PickByWidth(const std::vector<InspectColumns>& candidates, int width) {
  int best = -1;
  for (size_t i = 0; i < candidates.size(); ++i) {
    const InspectColumns& c = candidates[i];
    if (c.width <= width && (best < 0 || c.cols > candidates[static_cast<size_t>(best)].cols))
      best = static_cast<int>(i);
  }
  return best >= 0 ? best : (candidates.empty() ? -1 : 0);
}

bool RowsWider(const std::vector<InspectRowWidth>& stored,
               const std::vector<InspectRowWidth>& now) {
  auto widest = [](const std::vector<InspectRowWidth>& rows) {
    InspectRowWidth w;
    for (const InspectRowWidth& r : rows) {
      w.caption = std::max(w.caption, r.caption);
      w.value = std::max(w.value, r.value);
    }
    return w;
  };
  const InspectRowWidth a = widest(stored), b = widest(now);
  // Narrower rows don't count as a change. Against an empty stored set, any positive width does.
  return !(a.caption >= b.caption && a.value >= b.value);
}

Mark ParseMark(const std::string& text) {
  if (win::EqualNoCase(text, "U")) return Mark::Rise;
  if (win::EqualNoCase(text, "D")) return Mark::Fall;
  if (win::EqualNoCase(text, "N")) return Mark::Equal;
  return Mark::None;
}

CPoint Place(const PlaceInput& in) {
  // The extra 16 pixels count as part of the window in all tests, so a place to the left of the
  // chart leaves that gap, while one to the right touches it.
  const int w = in.frame.cx + 16;
  const int h = in.frame.cy;
  const CRect& s = in.source;
  auto acceptable = [&](CPoint at, const CRect& obstacle, bool cursorTest) {
    const CRect r(at.x, at.y, at.x + w, at.y + h);
    if (!FitsOrApart(r, in.monitor) || !FitsOrApart(r, obstacle)) return false;
    // Apart from the monitor it must still be on the desktop: a window placed where no monitor
    // shows it is lost to the user.
    CRect inside;
    if (!inside.IntersectRect(&r, &in.monitor) &&
        (in.desktop.IsRectEmpty() || !inside.IntersectRect(&r, &in.desktop) || inside != r))
      return false;
    // Only the horizontal position counts: the window must stay out of the cursor's whole column,
    // even far above or below it.
    if (cursorTest && in.cursor.x >= r.left && in.cursor.x < r.right) return false;
    return at.x >= 0 && at.y >= 0;
  };
  const CPoint beside[4] = {{s.left - w, s.top}, {s.left - w, s.bottom - h},
                            {s.right, s.top}, {s.right, s.bottom - h}};
  const CPoint aboveBelow[4] = {{s.left, s.top - h}, {s.right - w, s.top - h},
                                {s.left, s.bottom}, {s.right - w, s.bottom}};
  // Uses the padded width: a frame of 90 by 100 counts as 106 wide and so tries above and below
  // first.
  const bool tall = w < h;
  for (const CPoint* group : {tall ? beside : aboveBelow, tall ? aboveBelow : beside})
    for (int i = 0; i < 4; ++i)
      if (acceptable(group[i], s, false)) return group[i];
  auto corners = [&](const CRect& r) {
    return std::vector<CPoint>{{r.left, r.top}, {r.left, r.bottom - h},
                               {r.right - w, r.top}, {r.right - w, r.bottom - h}};
  };
  for (const CPoint& at : corners(s))
    if (acceptable(at, s, true)) return at;
  const std::vector<CPoint> inFrame = corners(in.mainFrame);
  for (const CPoint& at : inFrame)
    if (acceptable(at, s, true)) return at;
  // The last round measures against the window's present place instead of the chart, so a corner
  // that partly covers the chart can now pass.
  for (const CPoint& at : inFrame)
    if (acceptable(at, in.current, true)) return at;
  // Taken untested, so this place may cover the cursor.
  return in.mainFrame.TopLeft();
}

}  // namespace inspect
