// The bid/ask chart's answers to the drawing tools: its two areas (the lines and the strip of
// the difference bars below them), anchors on the minute points, the inspector's lines and the
// status-bar text, the cursor's time and value labels and the cursor kept on the newest point.
//
// Anchor fields: nBar and nTime the point's index (offset and index: the first index is 0),
// nDate its minute, nOpen its trade value, nHigh, nLow, nClose its bid, ask and difference.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "qo/base/FontRef.h"
#include "qo/document/ColorScheme.h"
#include "qo/tick/TickBAChartWnd.h"
#include "qo/tick/TickBAChartShared.h"
#include "qo/tick/TickModeData.h"
#include "qoStock/StockKey.h"
#include "win/Module.h"

namespace {

// Converts between pixels and anchors through two steps: x picks a minute point by its place in
// the line area, and y becomes a value through the range and rectangle of the tool area. The
// series, the area ranges and the two rectangles are shared state, so the ranges have to be
// refreshed when the scale changes. Anchors carry copies of a point's figures, and the text
// methods read those copies instead of the series. An anchor stays usable only while its index
// lies inside the series, and some methods also require the minute at that index to match.
enum : UINT { kBatName = 39016, kBatTime = 39003, kBatDifference = 40443 };
enum : int { kBatSlotText = 21, kBatSlotDiffUp = 132, kBatSlotDiffDown = 133 };
// Colour slots in the order bid, ask, third series. The text loops index this and their three
// values by series number, so SeriesCount must not exceed 3.
constexpr int kBatSeriesSlots[3] = {28, 29, 78};

// Seconds of the day as a clock time: 34200 gives 34200 / 3600 = 9 and 570 % 60 = 30, so
// "09:30:00". The midnight point has minute 1 and reads "00:00:01".
std::string BatTimeText(int t) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t / 3600, t / 60 % 60, t % 60);
  return buf;
}

}  // namespace

// ---- Areas ----

bachart::BAValueRange CTickBAChartWnd::GetAreaValueRange(int nArea) const {
  if (nArea == 0 || nArea == 1) return m_areaRanges[nArea];
  return {0, 0};
}

// Caches the ranges derived from the series scale. Run it after valueMin or valueMax changes, or
// anchors are converted with the old scale.
void CTickBAChartWnd::UpdateAreaValueRanges() {
  bachart::AreaValueRanges(m_series.valueMin, m_series.valueMax, m_areaRanges);
}

// Fails only for a null pointer. Area numbers other than 0 and 1 also get a rectangle, so success
// does not prove that the area exists.
BOOL CTickBAChartWnd::GetAreaRect(RECT* pRect, int nArea) {
  if (!pRect) return FALSE;
  *pRect = bachart::AreaRectOf(nArea, m_lineRect, m_barRect);
  return TRUE;
}

BOOL CTickBAChartWnd::GetAreaKey(int nArea, std::string* pName) const {
  return bachart::TwoAreaKey(nArea, pName);
}

int CTickBAChartWnd::FindAreaByKey(const char* pName, bool) const {
  return bachart::FindTwoAreaKey(pName);
}

// PtInRect leaves out the right and bottom edges, so a row where area 0 ends and area 1 begins
// counts as area 1. On a miss the result is -1, yet pInfo is still filled, with the rectangle
// covering both areas.
int CTickBAChartWnd::HitTestArea(const POINT* pPoint, AreaInfo* pInfo, bool) {
  if (!pPoint) return -1;
  int area = -1;
  for (int a = 0; a < 2 && area < 0; ++a) {
    RECT r{};
    GetAreaRect(&r, a);
    if (CRect(r).PtInRect(*pPoint)) area = a;
  }
  if (pInfo) GetAreaInfo(area, pInfo);
  return area;
}

BOOL CTickBAChartWnd::GetAreaInfo(int nArea, AreaInfo* pInfo) {
  RECT r{};
  if (!GetAreaRect(&r, nArea)) return FALSE;
  bachart::FillAreaInfo(r, 1, pInfo);
  return TRUE;
}

// Scans the whole series and has no distance limit, so an x far outside the plot still finds a
// point. The strict comparison keeps the earlier point on a tie: with points at 10 and 14, x = 12
// gives the one at 10. An empty series gives -1.
int CTickBAChartWnd::FindNearestRecord(int x, const RECT& rect) const {
  int best = -1, bestDistance = 0;
  for (int i = 0; i < GetRecordCount(); ++i) {
    const int d = std::abs(RecordToX(i, rect) - x);
    if (best < 0 || d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

// ---- Anchors ----

namespace {

// The value is the cursor's own height and need not equal any figure of the point. The casts drop
// the fraction toward zero, so 12.9 becomes 12 and -12.9 becomes -12. Callers replace nOpen
// afterwards with GetThirdSeriesValue.
void BatFillAnchor(const BAChartPoint& p, int index, double value, ToolAnchor* a) {
  a->nBar = index;
  a->dValue = value;
  a->nDate = p.minute;
  a->nTime = index;
  a->nOpen = static_cast<int>(p.tradeValue);
  a->nHigh = static_cast<int>(p.bidValue);
  a->nLow = static_cast<int>(p.askValue);
  a->nClose = static_cast<int>(p.difference);
}

}  // namespace

BOOL CTickBAChartWnd::PointToAnchor(int nArea, const POINT* pPoint, ToolAnchor* pAnchor) {
  RECT area{};
  if (!pPoint || !pAnchor || !GetAreaRect(&area, nArea) || GetRecordCount() <= 0) return FALSE;
  // The line area serves for x in both areas, so a click in the strip picks the same minute as a
  // click straight above it in the lines.
  const int index = FindNearestRecord(pPoint->x, m_lineRect);
  if (index < 0) return FALSE;
  const bachart::BAValueRange range = GetAreaValueRange(nArea);
  const BAChartPoint& p = m_series.points[static_cast<size_t>(index)];
  // Only the tradeValue of index-like symbols is kept; others read 0 there.
  BatFillAnchor(p, index, bachart::AreaYToValue(pPoint->y, range.low, range.high, area), pAnchor);
  pAnchor->nOpen = static_cast<int>(GetThirdSeriesValue(index));
  return TRUE;
}

// Validity depends on the index alone; the stored minute is not compared here. pPoint may be null
// when only the answer is wanted, and it is left alone for an index outside the series. The early
// return does not write pVisible.
BOOL CTickBAChartWnd::AnchorToPoint(int nArea, POINT* pPoint, const ToolAnchor* pAnchor, bool,
                                    int* pVisible) {
  RECT area{};
  if (!pAnchor || !GetAreaRect(&area, nArea) || GetRecordCount() <= 0) return FALSE;
  const BOOL valid = pAnchor->nTime >= 0 && pAnchor->nTime < GetRecordCount();
  if (valid && pPoint) {
    const bachart::BAValueRange range = GetAreaValueRange(nArea);
    pPoint->x = RecordToX(pAnchor->nTime, m_lineRect);
    pPoint->y =
        static_cast<int>(bachart::AreaValueToY(pAnchor->dValue, range.low, range.high, area));
  }
  if (pVisible) *pVisible = valid;
  return valid;
}

// An index outside the series is refused, not moved to the nearest end, and the point is then left
// unchanged.
BOOL CTickBAChartWnd::AnchorToPointClamped(int nArea, const ToolAnchor* pAnchor, POINT* pPoint) {
  RECT area{};
  if (!pAnchor || !pPoint || !GetAreaRect(&area, nArea) || GetRecordCount() <= 0) return FALSE;
  if (pAnchor->nTime < 0 || pAnchor->nTime >= GetRecordCount()) return FALSE;
  const bachart::BAValueRange range = GetAreaValueRange(nArea);
  pPoint->x = RecordToX(pAnchor->nTime, m_lineRect);
  pPoint->y = static_cast<int>(bachart::AreaValueToY(pAnchor->dValue, range.low, range.high, area));
  return TRUE;
}

// Index and minute must both agree. If the series was rebuilt and the index now holds another
// minute, the anchor is refused instead of landing on the wrong point.
BOOL CTickBAChartWnd::FindAnchor(int, int, int nDate, int nIndex, double dValue,
                                 ToolAnchor* pAnchor, int* pVisible) {
  if (nIndex < 0 || nIndex >= GetRecordCount()) return FALSE;
  const BAChartPoint& p = m_series.points[static_cast<size_t>(nIndex)];
  if (p.minute != nDate) return FALSE;
  if (pVisible) *pVisible = TRUE;
  if (pAnchor) {
    BatFillAnchor(p, nIndex, dValue, pAnchor);
    pAnchor->nOpen = static_cast<int>(GetThirdSeriesValue(nIndex));
  }
  return TRUE;
}

// dx counts points and dy counts pixels. The target starts as a copy of the source, so when the
// move fails on the index pTo holds the old anchor; the new area and the two flags are written
// only on success.
BOOL CTickBAChartWnd::MoveAnchor(int nArea, const ToolAnchor* pFrom, ToolAnchor* pTo, int dx,
                                 int dy, int* pNewArea, bool* pAtLow, bool* pAtHigh) {
  if (!pFrom || !pTo) return FALSE;
  *pTo = *pFrom;
  const int index = pFrom->nTime + dx;
  RECT area{};
  if (index < 0 || index >= GetRecordCount() || !GetAreaRect(&area, nArea)) return FALSE;
  pTo->nBar = pFrom->nBar + dx;
  bachart::BAValueRange range = GetAreaValueRange(nArea);
  const double y = bachart::AreaValueToY(pFrom->dValue, range.low, range.high, area) + dy;
  // The moved row is turned back into a value with the old area's range first, which shows whether
  // it has left that area.
  double v = bachart::AreaYToValue(static_cast<int>(y), range.low, range.high, area);
  int newArea = nArea;
  bool atLow = false, atHigh = false;
  // Reaching a limit counts as leaving. From area 0 the low end leads to area 1 and the high end
  // stays in 0; from area 1 the low end stays in 1 and the high end leads to 0. The flag is set
  // even when the area does not change.
  if (v <= range.low) {
    newArea = std::min(nArea + 1, 1);
    atLow = true;
  } else if (v >= range.high) {
    newArea = std::max(nArea - 1, 0);
    atHigh = true;
  }
  if (atLow || atHigh) {
    RECT next{};
    if (!GetAreaRect(&next, newArea)) return FALSE;
    // The same pixel row is read again with the new area's range and rectangle, since a value from
    // the old scale would be drawn at a different height there.
    range = GetAreaValueRange(newArea);
    v = bachart::AreaYToValue(static_cast<int>(y), range.low, range.high, next);
  }
  if (pNewArea) *pNewArea = newArea;
  if (pAtLow) *pAtLow = atLow;
  if (pAtHigh) *pAtHigh = atHigh;
  BatFillAnchor(m_series.points[static_cast<size_t>(index)], index, v, pTo);
  // BatFillAnchor has just set nBar to the index, so the source's own bar offset is put back,
  // along with the third series value.
  pTo->nBar = pFrom->nBar + dx;
  pTo->nOpen = static_cast<int>(GetThirdSeriesValue(index));
  SyncCursorAtLastBar();
  return TRUE;
}

// Applies the same index and minute test as FindAnchor; the other two arguments play no part.
BOOL CTickBAChartWnd::IsAnchorVisible(const ToolAnchor* pAnchor, int, int) {
  if (!pAnchor || pAnchor->nTime < 0 || pAnchor->nTime >= GetRecordCount()) return FALSE;
  return m_series.points[static_cast<size_t>(pAnchor->nTime)].minute == pAnchor->nDate;
}

// Nothing scrolls and the arguments are ignored; only the cursor's last-bar state is brought up to
// date.
void CTickBAChartWnd::ScrollToAnchor(int, int, int, int, double) { SyncCursorAtLastBar(); }

// ---- Texts ----

int CTickBAChartWnd::GetCursorValueTexts(int, const ToolAnchor* pAnchor, std::string (*pRows)[4]) {
  CStockKey* key = GetStockKey();
  if (!pRows || !pAnchor || !key || !GetScheme()) return 0;
  const int type = key->GetSymbolType();
  const std::string unit = win::LoadStringText(static_cast<UINT>(GetUnitStringId(type)));
  int n = 0;
  // Each row holds a label, a value, the colour slot as decimal text and an empty fourth column.
  // Rows are appended through n, so the order of the calls is the order on screen.
  auto add = [&](UINT label, const std::string& value, int slot) {
    pRows[n][0] = win::LoadStringText(label);
    pRows[n][1] = value;
    pRows[n][2] = std::to_string(slot);
    pRows[n][3].clear();
    ++n;
  };
  std::string name;
  key->GetName(name);
  add(kBatName, name, kBatSlotText);
  add(kBatTime, BatTimeText(pAnchor->nDate), kBatSlotText);
  const int base = bachart::SeriesStringBase(type);
  // The order must match the string ids counted up from base and the colour slots, because the
  // loop uses k for all three.
  const int values[3] = {pAnchor->nHigh, pAnchor->nLow, pAnchor->nOpen};
  for (int k = 0; k < bachart::SeriesCount(type); ++k)
    add(static_cast<UINT>(base + k), FormatSeriesValue(values[k], FALSE) + unit,
        kBatSeriesSlots[k]);
  std::string difference;
  if (type == 2) {
    // The difference of the texts as shown, not of the raw values.
    const double bid = std::atof(FormatSeriesValue(pAnchor->nHigh, FALSE).c_str());
    // Parsing the rounded texts keeps the row consistent with the two above it. With values shown
    // in ten thousands, 26000 and 14000 read "3" and "1", so the row gives 2, while the raw 12000
    // would read "1".
    const double ask = std::atof(FormatSeriesValue(pAnchor->nLow, FALSE).c_str());
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.f", bid - ask);
    difference = buf;
  } else {
    difference = FormatSeriesValue(pAnchor->nClose, FALSE);
  }
  add(kBatDifference, difference + unit,
      m_series.noPositiveDifference ? kBatSlotDiffDown : kBatSlotDiffUp);
  return n;
}

void CTickBAChartWnd::GetAnchorTipText(int, const ToolAnchor* pAnchor, std::string* pText) {
  if (!pText) return;
  // Cleared before the other checks, so a missing key or anchor leaves an empty tip and not the
  // previous text.
  pText->clear();
  CStockKey* key = GetStockKey();
  if (!key || !pAnchor) return;
  const int type = key->GetSymbolType();
  const std::string unit = win::LoadStringText(static_cast<UINT>(GetUnitStringId(type)));
  std::string name;
  key->GetName(name);
  *pText = name + " " + BatTimeText(pAnchor->nDate);
  const int base = bachart::SeriesStringBase(type);
  const int values[3] = {pAnchor->nHigh, pAnchor->nLow, pAnchor->nOpen};
  for (int k = 0; k < bachart::SeriesCount(type); ++k)
    *pText += " " + win::LoadStringText(static_cast<UINT>(base + k)) + ":" +
              FormatSeriesValue(values[k], FALSE) + unit;
  *pText += " " + win::LoadStringText(kBatDifference) + ":" +
            FormatSeriesValue(pAnchor->nClose, FALSE) + unit;
}

// ---- Cursor labels ----

void CTickBAChartWnd::ShowValueLabel(double dValue, int nArea, ToolAnchor anchor, COLORREF,
                                     bool bShow) {
  // The anchor's nDate supplies the time of day and its nTime the point index, so the two must not
  // be swapped here.
  BACursorRecord record;
  record.area = nArea;
  record.value = dValue;
  record.time = anchor.nDate;
  record.index = anchor.nTime;
  record.show = bShow ? TRUE : FALSE;
  UpdateCursorLabels(record);
}

// Places the time label under the cursor's point and the value label beside its height, each kept
// inside its own label rectangle. Does nothing without mode data, a font or both popup windows.
void CTickBAChartWnd::UpdateCursorLabels(const BACursorRecord& record) {
  RECT area{};
  CTickModeData* mode = GetModeData();
  CFont* font = bachart::CursorLabelFont(mode);
  // Any area has a rectangle (another one the whole plot): the tools hide the labels with -1.
  if (!GetAreaRect(&area, record.area) || !mode || !font) return;
  if (!m_timeLabelWnd.GetSafeHwnd() || !m_valueLabelWnd.GetSafeHwnd()) return;
  if (!bachart::PrepareCursorLabels(GetScheme(), kBatSlotText, &m_timeLabelWnd, &m_valueLabelWnd,
                                    record.show))
    return;
  m_timeLabelWnd.SetWindowText(BatTimeText(record.time).c_str());
  const CRect timeBox = m_timeLabelWnd.CalcTextRect(font);
  // The label is centred on the point, or on the left edge of the line area when the index is
  // outside the series.
  int x =
      (record.index >= 0 && record.index < GetRecordCount() ? RecordToX(record.index, m_lineRect)
                                                            : m_lineRect.left) -
      timeBox.Width() / 2;
  x = std::max<int>(x, m_timeLabelRect.left);
  // The right limit is applied last and wins. In a row from 0 to 300, a label 60 wide centred at
  // 290 starts at 260, would end at 320, and is moved to 240. A label wider than the row therefore
  // starts left of it.
  if (x + timeBox.Width() >= m_timeLabelRect.right) x = m_timeLabelRect.right - timeBox.Width();
  // The fit has to set the window's size, because the SetWindowPos call that follows moves and
  // shows it with SWP_NOSIZE.
  m_timeLabelWnd.SetFontAndFit(font);
  m_timeLabelWnd.SetWindowPos(nullptr, x, m_timeLabelRect.top, 0, 0,
                              SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);

  m_valueLabelWnd.SetWindowText(FormatSeriesValue(record.value, TRUE).c_str());
  const CRect valueBox = m_valueLabelWnd.CalcTextRect(font);
  const bachart::BAValueRange range = GetAreaValueRange(record.area);
  // The same centring and limits as for the time label, this time vertically, with the bottom
  // limit winning.
  int y = static_cast<int>(bachart::AreaValueToY(record.value, range.low, range.high, area)) -
          valueBox.Height() / 2;
  y = std::max<int>(y, m_valueLabelRect.top);
  if (y + valueBox.Height() >= m_valueLabelRect.bottom)
    y = m_valueLabelRect.bottom - valueBox.Height();
  m_valueLabelWnd.SetFontAndFit(font);
  m_valueLabelWnd.SetWindowPos(nullptr, m_valueLabelRect.left, y, 0, 0,
                               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  // Paints whatever part of the chart is already invalid now, so it keeps up with the moved
  // labels.
  UpdateWindow();
}

// ---- The cursor on the newest point ----

BOOL CTickBAChartWnd::GetNewestCursorValue(double* pValue, int* pMinute, int* pIndex) {
  if (GetRecordCount() <= 0) return FALSE;
  *pValue = 0;
  if (!GetStockKey()) return FALSE;
  const BAChartPoint& p = m_series.points.back();
  const int area = SelectToolArea();
  if (area == 0)
    *pValue = p.bidValue;
  else if (area == 1)
    *pValue = p.difference;
  else
    return FALSE;
  *pMinute = p.minute;
  *pIndex = GetRecordCount() - 1;
  return TRUE;
}

void CTickBAChartWnd::OnSelect(BOOL bSelect) {
  if (!bSelect || GetRecordCount() <= 0) return;
  // A drag in progress is dropped before the newest value is looked up, so it ends even if the
  // lookup then fails.
  CancelToolDrag();
  double value = 0;
  int minute = 0, index = 0;
  if (!GetNewestCursorValue(&value, &minute, &index)) return;
  ActivateTool();
  // The cursor gets its value, minute and index before it is shown, so it does not first appear at
  // its old place.
  MoveToolCursor(1, 0, value, minute, index);
  ShowToolCursor(1, 0);
  SetCursorAtLastBar(TRUE);
}
