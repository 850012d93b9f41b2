/*
 * Keeps a window area divided into rectangular panes with bars of width m_nBar between them, and
 * splits, merges, drags and rescales them. The panes are the first m_nCount slots of m_rect; a bar
 * is not stored but inferred wherever one pane's edge lies exactly m_nBar from another's. Each
 * operation therefore has to keep that distance, or the merge tests and FindBar no longer see the
 * panes as adjacent. Pane indexes are positions in the array: splitting appends, merging closes
 * the gap and SortPanes renumbers, so callers must follow the index changes reported to them.
 * Operations test first and change the panes only when the result fits.
 */
#include "qoUI/Area.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <numeric>

#include "win/MulDiv.h"

namespace {

// As nPos it asks SplitGeometry for equal parts; nPos2 is then ignored.
constexpr int kDefaultPos = INT_MIN;

// True when the shared side runs up and down, so that spans along it are compared by y.
bool Vertical(int nDir) { return nDir == QO_MERGE_LEFT || nDir == QO_MERGE_RIGHT; }

// The span of a rectangle along the side of direction nDir (y for left/right, x for up/down).
int SpanLo(const CRect& rc, int nDir) { return Vertical(nDir) ? rc.top : rc.left; }
int SpanHi(const CRect& rc, int nDir) { return Vertical(nDir) ? rc.bottom : rc.right; }

}  // namespace

CArea::CArea() = default;
CArea::~CArea() = default;

CRect CArea::GetRect(int i) const {
  if (i < 0 || i >= m_nCount) return CRect();
  return m_rect[i];
}

// Checked against the array size, not m_nCount, so a slot beyond the present panes can be filled;
// the count itself does not change.
BOOL CArea::SetRect(int i, const RECT& rc) {
  if (i < 0 || i >= QO_AREA_MAX_PANES) return FALSE;
  m_rect[i] = rc;
  return TRUE;
}

// Starts the area afresh with one pane inside the border. The size is stored too, because
// GetInnerRect and Resize work from it.
void CArea::SetSingle(int cx, int cy) {
  m_size = CSize(cx, cy);
  m_nCount = 1;
  m_rect[0] = CRect(0, 0, cx, cy);
  m_rect[0].DeflateRect(m_nBorder, m_nBorder);
}

CRect CArea::GetInnerRect() const {
  CRect rc(0, 0, m_size.cx, m_size.cy);
  rc.DeflateRect(m_nBorder, m_nBorder);
  return rc;
}

// Tests the size, the pane count, and that panes lie inside the border, reach the minimum size and
// do not overlap. It does not test that they fill the area or stand one bar apart.
BOOL CArea::IsValid() const {
  if (m_size.cx <= 0 || m_size.cy <= 0) return FALSE;
  if (m_nCount < 1 || m_nCount > QO_AREA_MAX_PANES) return FALSE;
  const CRect inner = GetInnerRect();
  for (int i = 0; i < m_nCount; ++i) {
    const CRect& rc = m_rect[i];
    // Inside first: the sides of a rectangle from a file may lie too far apart for an int width.
    if (rc.left < inner.left || rc.top < inner.top || rc.right > inner.right ||
        rc.bottom > inner.bottom)
      return FALSE;
    if (rc.Width() < m_nMinSize || rc.Height() < m_nMinSize) return FALSE;
    // Starting at i + 1 compares each pair once.
    for (int j = i + 1; j < m_nCount; ++j) {
      CRect both;
      if (both.IntersectRect(&rc, &m_rect[j])) return FALSE;
    }
  }
  return TRUE;
}

// ---- Splitting ----

bool CArea::SplitGeometry(int nPane, int nType, int nPos, int nPos2, CRect* parts) const {
  // Types 0 and 1 make two parts, 2 and 3 make three.
  if (nPane < 0 || nPane >= m_nCount || nType < 0 || nType > 3) return false;
  const int nParts = nType >= 2 ? 3 : 2;
  // The split pane's own slot is reused for the first part, so only nParts - 1 new slots are
  // needed.
  if (m_nCount + nParts - 1 > QO_AREA_MAX_PANES) return false;
  const CRect rc = m_rect[nPane];
  const bool cutByY = nType == QO_SPLIT_HORZ || nType == QO_SPLIT_HORZ3;
  const int lo = cutByY ? rc.top : rc.left;
  const int hi = cutByY ? rc.bottom : rc.right;
  // What is left for the panes once the new bars are taken out.
  const int free = (hi - lo) - (nParts - 1) * m_nBar;
  if (free <= 0) return false;
  int cuts[2];
  if (nPos == kDefaultPos) {
    // For a side from 0 to 100, a bar of 4 and three parts, free is 92 and part 30: the cuts are
    // 30 and 64, the parts 0-30, 34-64 and 68-100. The last part takes the rounding remainder.
    const int part = free / nParts;
    cuts[0] = lo + part;
    cuts[1] = cuts[0] + m_nBar + part;
  } else {
    // A cut is where the part before the bar ends; the next part starts m_nBar further on.
    cuts[0] = nPos;
    cuts[1] = nPos2;
  }
  int start = lo;
  for (int k = 0; k < nParts; ++k) {
    const int end = k + 1 < nParts ? cuts[k] : hi;
    // This also refuses cuts that are out of order or outside the pane, since some part then comes
    // out too short or negative. The floor of 1 rules out empty parts even when m_nMinSize is 0.
    if (end - start < std::max(m_nMinSize, 1)) return false;
    parts[k] = rc;
    if (cutByY) {
      parts[k].top = start;
      parts[k].bottom = end;
    } else {
      parts[k].left = start;
      parts[k].right = end;
    }
    start = end + m_nBar;
  }
  return true;
}

BOOL CArea::CanSplit(int nPane, int nType) const {
  CRect parts[3];
  return SplitGeometry(nPane, nType, kDefaultPos, 0, parts) ? TRUE : FALSE;
}

BOOL CArea::Split(int nPane, int nType) { return SplitAt(nPane, nType, kDefaultPos, 0); }

BOOL CArea::SplitAt(int nPane, int nType, int nPos, int nPos2) {
  CRect parts[3];
  if (!SplitGeometry(nPane, nType, nPos, nPos2, parts)) return FALSE;
  const int nParts = nType >= 2 ? 3 : 2;
  m_rect[nPane] = parts[0];
  // The first part keeps the index nPane; the others go to the end, so no existing index changes.
  for (int k = 1; k < nParts; ++k) m_rect[m_nCount++] = parts[k];
  return TRUE;
}

// ---- Merging ----

std::vector<int> CArea::Neighbours(int nPane, int nDir) const {
  // Collects the panes exactly one bar away on the given side whose spans overlap this pane's. An
  // unknown direction gives an empty list, which CoverSpan then refuses.
  std::vector<int> out;
  if (nPane < 0 || nPane >= m_nCount) return out;
  const CRect& p = m_rect[nPane];
  for (int i = 0; i < m_nCount; ++i) {
    if (i == nPane) continue;
    const CRect& n = m_rect[i];
    bool touches = false;
    switch (nDir) {
      case QO_MERGE_LEFT:
        touches = n.right + m_nBar == p.left;
        break;
      case QO_MERGE_TOP:
        touches = n.bottom + m_nBar == p.top;
        break;
      case QO_MERGE_RIGHT:
        touches = n.left == p.right + m_nBar;
        break;
      case QO_MERGE_BOTTOM:
        touches = n.top == p.bottom + m_nBar;
        break;
      default:
        return {};
    }
    // The comparisons are strict, so a pane that only meets the corner does not count.
    if (touches && SpanLo(n, nDir) < SpanHi(p, nDir) && SpanHi(n, nDir) > SpanLo(p, nDir))
      out.push_back(i);
  }
  return out;
}

// Tells whether the listed panes, laid end to end with one bar between them, fill lo to hi
// exactly. With a bar of 4, spans 0-48 and 52-100 cover 0 to 100; 0-48 and 52-120 do not, because
// growing the second would leave an L shape.
bool CArea::CoverSpan(const std::vector<int>& list, int nDir, int lo, int hi) const {
  if (list.empty()) return false;
  std::vector<int> sorted = list;
  std::sort(sorted.begin(), sorted.end(),
            [&](int a, int b) { return SpanLo(m_rect[a], nDir) < SpanLo(m_rect[b], nDir); });
  if (SpanLo(m_rect[sorted.front()], nDir) != lo) return false;
  if (SpanHi(m_rect[sorted.back()], nDir) != hi) return false;
  for (size_t k = 1; k < sorted.size(); ++k)
    if (SpanHi(m_rect[sorted[k - 1]], nDir) + m_nBar != SpanLo(m_rect[sorted[k]], nDir))
      return false;
  return true;
}

BOOL CArea::CanMergedBy(int nPane, int nDir) const {
  if (m_nCount < 2 || nPane < 0 || nPane >= m_nCount) return FALSE;
  const CRect& p = m_rect[nPane];
  return CoverSpan(Neighbours(nPane, nDir), nDir, SpanLo(p, nDir), SpanHi(p, nDir)) ? TRUE : FALSE;
}

// The pane disappears and its neighbours on that side grow over it and the bar between; pGrown
// receives their indexes as they are after the removal.
BOOL CArea::MergedBy(int nPane, int nDir, std::vector<int>* pGrown) {
  if (!CanMergedBy(nPane, nDir)) return FALSE;
  const CRect p = m_rect[nPane];
  const std::vector<int> list = Neighbours(nPane, nDir);
  for (int i : list) {
    CRect& n = m_rect[i];
    switch (nDir) {
      case QO_MERGE_LEFT:
        n.right = p.right;
        break;
      case QO_MERGE_TOP:
        n.bottom = p.bottom;
        break;
      case QO_MERGE_RIGHT:
        n.left = p.left;
        break;
      case QO_MERGE_BOTTOM:
        n.top = p.top;
        break;
    }
  }
  RemovePane(nPane);
  if (pGrown) {
    pGrown->clear();
    // Panes after the removed one have moved down a slot: with pane 1 gone, old index 3 is now 2.
    for (int i : list) pGrown->push_back(i > nPane ? i - 1 : i);
  }
  return TRUE;
}

// The reverse of CanMergedBy: here the pane itself would swallow the neighbours on that side.
BOOL CArea::CanMerge(int nPane, int nDir) const {
  if (m_nCount < 2 || nPane < 0 || nPane >= m_nCount) return FALSE;
  const CRect& p = m_rect[nPane];
  const std::vector<int> list = Neighbours(nPane, nDir);
  if (!CoverSpan(list, nDir, SpanLo(p, nDir), SpanHi(p, nDir))) return FALSE;
  // The far edges must be one line, or the grown pane would not be a rectangle.
  auto farEdge = [&](const CRect& n) {
    switch (nDir) {
      case QO_MERGE_LEFT:
        return n.left;
      case QO_MERGE_TOP:
        return n.top;
      case QO_MERGE_RIGHT:
        return n.right;
      default:
        return n.bottom;
    }
  };
  const int edge = farEdge(m_rect[list.front()]);
  for (int i : list)
    if (farEdge(m_rect[i]) != edge) return FALSE;
  return TRUE;
}

BOOL CArea::Merge(int nPane, int nDir, std::vector<int>* pRemoved, int* pNewIndex) {
  if (!CanMerge(nPane, nDir)) return FALSE;
  std::vector<int> list = Neighbours(nPane, nDir);
  // Any neighbour will do, as CanMerge has shown that they share one far edge. The edge must be
  // read before RemovePane shifts the slots.
  const CRect& n = m_rect[list.front()];
  CRect& p = m_rect[nPane];
  switch (nDir) {
    case QO_MERGE_LEFT:
      p.left = n.left;
      break;
    case QO_MERGE_TOP:
      p.top = n.top;
      break;
    case QO_MERGE_RIGHT:
      p.right = n.right;
      break;
    case QO_MERGE_BOTTOM:
      p.bottom = n.bottom;
      break;
  }
  // Removing from the highest index down keeps the smaller indexes in the list valid. pRemoved
  // gets the old indexes in this same order.
  std::sort(list.begin(), list.end(), std::greater<int>());
  int newIndex = nPane;
  for (int i : list) {
    RemovePane(i);
    // Each removed pane in front moves this one down: pane 3 swallowing 1 and 2 ends as pane 1.
    if (i < nPane) --newIndex;
  }
  if (pRemoved) *pRemoved = list;
  if (pNewIndex) *pNewIndex = newIndex;
  return TRUE;
}

// Closes the gap in the array only; the space the pane covered stays empty unless the caller has
// grown another pane over it, as both merges do first.
BOOL CArea::RemovePane(int i) {
  if (i < 0 || i >= m_nCount) return FALSE;
  for (int k = i; k + 1 < m_nCount; ++k) m_rect[k] = m_rect[k + 1];
  --m_nCount;
  m_rect[m_nCount] = CRect();
  return TRUE;
}

// ---- Bars ----

BOOL CArea::FindBar(CPoint pt, int nKind, BarInfo* pInfo) const {
  if (nKind != QO_BAR_VERT && nKind != QO_BAR_HORZ) return FALSE;
  const bool vert = nKind == QO_BAR_VERT;
  // Along the bar (a) and across it (c).
  auto aLo = [&](const CRect& r) { return vert ? r.top : r.left; };
  auto aHi = [&](const CRect& r) { return vert ? r.bottom : r.right; };
  auto cLo = [&](const CRect& r) { return vert ? r.left : r.top; };
  auto cHi = [&](const CRect& r) { return vert ? r.right : r.bottom; };
  const int a = vert ? pt.y : pt.x;
  const int c = vert ? pt.x : pt.y;

  // The pane before the bar (or after it) beside pt; the run of the bar below (right of) it
  // counts as beside it, so crossings belong to the bar.
  int line = INT_MIN;
  int seed = -1;
  for (int i = 0; i < m_nCount && seed < 0; ++i) {
    const CRect& r = m_rect[i];
    if (a < aLo(r) || a >= aHi(r) + m_nBar) continue;
    if (cHi(r) <= c && c < cHi(r) + m_nBar) {
      line = cHi(r);
      seed = i;
    } else if (cLo(r) - m_nBar <= c && c < cLo(r)) {
      line = cLo(r) - m_nBar;
      seed = i;
    }
  }
  if (seed < 0) return FALSE;

  std::vector<int> before, after;
  for (int i = 0; i < m_nCount; ++i) {
    if (cHi(m_rect[i]) == line) before.push_back(i);
    if (cLo(m_rect[i]) == line + m_nBar) after.push_back(i);
  }
  // Follow the line from the seed pane through every pane that continues it.
  int lo = aLo(m_rect[seed]), hi = aHi(m_rect[seed]);
  std::vector<bool> taken(static_cast<size_t>(m_nCount), false);
  taken[static_cast<size_t>(seed)] = true;
  // Repeated until nothing is added, since each pane taken lengthens the run and may bring another
  // within reach.
  for (bool grew = true; grew;) {
    grew = false;
    for (const std::vector<int>* side : {&before, &after})
      for (int i : *side) {
        if (taken[static_cast<size_t>(i)]) continue;
        const CRect& r = m_rect[i];
        // Spans up to one bar apart still join, so the line runs on through crossings; in an even
        // two-by-two grid all four panes move together.
        if (aLo(r) <= hi + m_nBar && aHi(r) + m_nBar >= lo) {
          taken[static_cast<size_t>(i)] = true;
          lo = std::min(lo, aLo(r));
          hi = std::max(hi, aHi(r));
          grew = true;
        }
      }
  }
  BarInfo info;
  info.nKind = nKind;
  info.nPos = line;
  info.nMin = INT_MIN;
  info.nMax = INT_MAX;
  for (int i : before)
    if (taken[static_cast<size_t>(i)]) {
      info.before.push_back(i);
      // The tightest pane sets each limit. For panes 0-48 and 52-100, a bar of 4 and a minimum
      // size of 10, the bar may lie from 10 to 86; at 86 the second pane runs from 90 to 100.
      info.nMin = std::max(info.nMin, cLo(m_rect[i]) + m_nMinSize);
    }
  for (int i : after)
    if (taken[static_cast<size_t>(i)]) {
      info.after.push_back(i);
      info.nMax = std::min(info.nMax, cHi(m_rect[i]) - m_nMinSize - m_nBar);
    }
  // A line with panes on one side only, such as the area's outer edge, is no bar to drag.
  if (info.before.empty() || info.after.empty()) return FALSE;
  info.rc = vert ? CRect(line, lo, line + m_nBar, hi) : CRect(lo, line, hi, line + m_nBar);
  if (pInfo) *pInfo = std::move(info);
  return TRUE;
}

int CArea::HitTestBar(CPoint pt) const {
  // PtInRect leaves out the right and bottom edges, so a pane's right coordinate is already the
  // first pixel of the bar.
  if (!GetInnerRect().PtInRect(pt) || PaneFromPoint(pt) >= 0) return QO_BAR_NONE;
  // At a crossing both searches succeed, and the vertical bar wins by being tried first.
  if (FindBar(pt, QO_BAR_VERT, nullptr)) return QO_BAR_VERT;
  if (FindBar(pt, QO_BAR_HORZ, nullptr)) return QO_BAR_HORZ;
  return QO_BAR_NONE;
}

// Moves the bars under ptFrom by the distance to ptTo. They are looked up in the present
// rectangles, so a drag done in steps needs a ptFrom on the bar's current place each time. With
// both flags set a crossing moves both ways, and a pane may then be listed twice.
BOOL CArea::AdjustTrackingPanes(CPoint ptFrom, CPoint ptTo, BOOL bHorz, BOOL bVert, BOOL bTestOnly,
                                std::vector<int>& before, std::vector<int>& after) {
  before.clear();
  after.clear();
  BOOL moved = FALSE;
  for (int kind : {QO_BAR_VERT, QO_BAR_HORZ}) {
    if ((kind == QO_BAR_VERT && !bVert) || (kind == QO_BAR_HORZ && !bHorz)) continue;
    BarInfo bar;
    // Crossed limits mean there is no room to move; std::clamp also requires its lower bound not
    // to exceed the upper.
    if (!FindBar(ptFrom, kind, &bar) || bar.nMin > bar.nMax) continue;
    const bool vert = kind == QO_BAR_VERT;
    const int delta = vert ? ptTo.x - ptFrom.x : ptTo.y - ptFrom.y;
    const int pos = std::clamp(bar.nPos + delta, bar.nMin, bar.nMax);
    if (pos == bar.nPos) continue;
    if (!bTestOnly) {
      for (int i : bar.before) (vert ? m_rect[i].right : m_rect[i].bottom) = pos;
      // Both sides are set from the same position, which keeps the gap exactly m_nBar.
      for (int i : bar.after) (vert ? m_rect[i].left : m_rect[i].top) = pos + m_nBar;
    }
    before.insert(before.end(), bar.before.begin(), bar.before.end());
    after.insert(after.end(), bar.after.begin(), bar.after.end());
    moved = TRUE;
  }
  return moved;
}

// ---- Resizing ----

BOOL CArea::Resize(int cx, int cy) {
  if (m_nCount < 1 || cx <= 0 || cy <= 0 || m_size.cx <= 0 || m_size.cy <= 0) return FALSE;
  const int oldCx = m_size.cx, oldCy = m_size.cy;
  // A bar keeps its place relative to the size; outer edges stay on the border.
  auto mapEnd = [&](int v, int oldSize, int newSize) {
    return v >= oldSize - m_nBorder ? newSize - m_nBorder : MulDiv(v, newSize, oldSize);
  };
  // Scales the bar's start and adds the unscaled bar width. From width 100 to 200 with a bar of 4,
  // an end at 48 becomes 96 and a start at 52 becomes 100, so the gap stays 4.
  auto mapStart = [&](int v, int oldSize, int newSize) {
    return v <= m_nBorder ? m_nBorder : MulDiv(v - m_nBar, newSize, oldSize) + m_nBar;
  };
  // Worked out aside, so that a pane that would become too small leaves the whole area unchanged.
  CRect rects[QO_AREA_MAX_PANES];
  for (int i = 0; i < m_nCount; ++i) {
    const CRect& r = m_rect[i];
    rects[i] = CRect(mapStart(r.left, oldCx, cx), mapStart(r.top, oldCy, cy),
                     mapEnd(r.right, oldCx, cx), mapEnd(r.bottom, oldCy, cy));
    if (rects[i].Width() < m_nMinSize || rects[i].Height() < m_nMinSize) return FALSE;
  }
  for (int i = 0; i < m_nCount; ++i) m_rect[i] = rects[i];
  m_size = CSize(cx, cy);
  return TRUE;
}

// Renumbers the panes from top to bottom, then left to right. Entry i of pOrder is the old index
// of the pane now at i, which lets a caller reorder its own data to match.
void CArea::SortPanes(std::vector<int>* pOrder) {
  std::vector<int> order(static_cast<size_t>(m_nCount));
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    if (m_rect[a].top != m_rect[b].top) return m_rect[a].top < m_rect[b].top;
    return m_rect[a].left < m_rect[b].left;
  });
  CRect rects[QO_AREA_MAX_PANES];
  for (int i = 0; i < m_nCount; ++i) rects[i] = m_rect[order[static_cast<size_t>(i)]];
  for (int i = 0; i < m_nCount; ++i) m_rect[i] = rects[i];
  if (pOrder) *pOrder = std::move(order);
}

// Gives -1 for a point on a bar, on the border or outside the area.
int CArea::PaneFromPoint(CPoint pt) const {
  for (int i = 0; i < m_nCount; ++i)
    if (m_rect[i].PtInRect(pt)) return i;
  return -1;
}
