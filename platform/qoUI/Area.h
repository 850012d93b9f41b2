#pragma once
// The geometry of a split window: a size and up to 32 pane rectangles that tile it, a border
// around the whole and bars between neighbouring panes. Pure arithmetic, no windows; the split
// window (QOSplitWnd.h) lays its pane windows out from it.
//
// Layout invariants of a valid area: every pane lies inside the size shrunk by the border, has
// at least the minimum size in both directions, and panes do not overlap. Where two panes meet,
// the one on the left (above) ends where the bar starts and the other begins bar pixels later.
//
// Split types: 0 cuts a pane by a horizontal line into an upper and a lower pane, 1 by a
// vertical line into a left and a right pane; 2 and 3 cut in three the same ways. The pane keeps
// its index for the first part; the other parts are appended.
// Merge directions: 0 left, 1 up, 2 right, 3 down (the order of a RECT's fields).

#include <vector>

#include "win/Geometry.h"
#include "win/Types.h"

constexpr int QO_AREA_MAX_PANES = 32;

// Split types.
constexpr int QO_SPLIT_HORZ = 0;   // upper and lower
constexpr int QO_SPLIT_VERT = 1;   // left and right
constexpr int QO_SPLIT_HORZ3 = 2;  // three stacked
constexpr int QO_SPLIT_VERT3 = 3;  // three side by side

// Merge directions (the side of the pane where the neighbour lies).
constexpr int QO_MERGE_LEFT = 0;
constexpr int QO_MERGE_TOP = 1;
constexpr int QO_MERGE_RIGHT = 2;
constexpr int QO_MERGE_BOTTOM = 3;

// Kinds of bars (the split window's bar-drag value while one is dragged).
constexpr int QO_BAR_NONE = 0;
constexpr int QO_BAR_VERT = 1;  // a vertical bar: dragging moves it left or right
constexpr int QO_BAR_HORZ = 2;  // a horizontal bar: dragging moves it up or down

class CArea {
 public:
  CArea();
  virtual ~CArea();
  CArea(const CArea&) = default;
  CArea& operator=(const CArea&) = default;

  CSize m_size;
  int m_nCount = 0;
  CRect m_rect[QO_AREA_MAX_PANES];
  int m_nBar = 2;
  int m_nBorder = 1;
  int m_nMinSize = 1;

  void SetBar(int nBar) { m_nBar = nBar < 0 ? 0 : nBar; }
  void SetBorder(int nBorder) { m_nBorder = nBorder < 0 ? 0 : nBorder; }
  void SetMinSize(int nMinSize) { m_nMinSize = nMinSize < 1 ? 1 : nMinSize; }
  int GetBar() const { return m_nBar; }
  int GetBorder() const { return m_nBorder; }
  int GetMinSize() const { return m_nMinSize; }

  CSize GetSize() const { return m_size; }
  int GetCount() const { return m_nCount; }
  // Rectangle i; an empty one outside 0..count-1.
  CRect GetRect(int i) const;
  BOOL SetRect(int i, const RECT& rc);
  // Size cx x cy with one pane over all of it inside the border.
  void SetSingle(int cx, int cy);
  // The inside of the border.
  CRect GetInnerRect() const;

  // A size above zero, 1 to 32 panes, each inside the border, at least the minimum size, and
  // no two overlapping.
  BOOL IsValid() const;

  // ---- Splitting ----
  BOOL CanSplit(int nPane, int nType) const;
  // Halves the pane (thirds for types 2 and 3) and appends the new part(s).
  BOOL Split(int nPane, int nType);
  // Splits with the first cut at nPos (y for types 0, 2; x for 1, 3) and, for three parts, the
  // second cut at nPos2; the parts must keep the minimum size.
  BOOL SplitAt(int nPane, int nType, int nPos, int nPos2 = 0);

  // ---- Merging ----
  // Whether the neighbours on side nDir can take over the pane: they must lie along that whole
  // side and nowhere beyond it.
  BOOL CanMergedBy(int nPane, int nDir) const;
  // Removes the pane and grows those neighbours over its place. pGrown gets their indices
  // after the removal.
  BOOL MergedBy(int nPane, int nDir, std::vector<int>* pGrown = nullptr);
  // Whether the pane can take over its neighbours on side nDir: they must cover that whole side,
  // lie within it and end on one line.
  BOOL CanMerge(int nPane, int nDir) const;
  // Grows the pane over those neighbours and removes them. pRemoved gets their indices (before
  // the removal, descending); the pane's own index afterwards is returned through pNewIndex.
  BOOL Merge(int nPane, int nDir, std::vector<int>* pRemoved = nullptr, int* pNewIndex = nullptr);

  // Removes pane i (the others move up one index); no geometry changes.
  BOOL RemovePane(int i);

  // ---- Bars ----
  // The bar under pt: QO_BAR_VERT or QO_BAR_HORZ (vertical bars win at crossings), QO_BAR_NONE
  // when pt is in a pane, in the border or outside.
  int HitTestBar(CPoint pt) const;
  // The bar of that kind through pt: its rectangle (the gap between the panes, along the whole
  // run of panes that share the line), its position (x or y where the bar starts), the lowest
  // and highest positions that keep the panes on both sides at the minimum size, and the panes
  // before (left or above) and after it. FALSE when there is no such bar at pt.
  struct BarInfo {
    int nKind = QO_BAR_NONE;
    int nPos = 0;
    int nMin = 0;
    int nMax = 0;
    CRect rc;
    std::vector<int> before;
    std::vector<int> after;
  };
  BOOL FindBar(CPoint pt, int nKind, BarInfo* pInfo) const;
  // Moves a bar: the one through ptFrom to where ptTo lies, within the minimum sizes. bHorz
  // moves a horizontal bar (by y), bVert a vertical bar (by x); bTestOnly leaves the area as it
  // is. before/after get the panes that changed on each side. TRUE when the bar moved.
  BOOL AdjustTrackingPanes(CPoint ptFrom, CPoint ptTo, BOOL bHorz, BOOL bVert, BOOL bTestOnly,
                           std::vector<int>& before, std::vector<int>& after);

  // ---- Resizing ----
  // Lays the panes out for a new size: every bar keeps its relative place (MulDiv from the old
  // size), the border and bars keep their widths. FALSE, and nothing changes, when a pane would
  // fall below the minimum size or the area is empty.
  BOOL Resize(int cx, int cy);

  // Sorts the panes top to bottom, then left to right; order[i] is the old index of new pane i.
  void SortPanes(std::vector<int>* pOrder = nullptr);

  // Index of the pane that contains pt, -1 when none.
  int PaneFromPoint(CPoint pt) const;

 private:
  // Panes whose side nDir touches pane nPane across a bar.
  std::vector<int> Neighbours(int nPane, int nDir) const;
  // Whether the panes of list lie along [lo, hi) of the axis across nDir, contiguously.
  bool CoverSpan(const std::vector<int>& list, int nDir, int lo, int hi) const;
  bool SplitGeometry(int nPane, int nType, int nPos, int nPos2, CRect* parts) const;
};
