// The opening bid/ask chart's answers to the drawing tools: its two areas (the bid and ask lines
// above the middle, the difference bars below it), anchors on the shown days, the inspector's
// rows and the status-bar text, the cursor's date and value popups and the cursor kept on the
// newest day.
//
// Anchor fields: nBar the day's offset from the first shown day, nDate its date, nTime its
// index among the days (the bars are days: no time of their own), nHigh, nLow and nClose its
// bid, ask and difference.
#include <algorithm>
#include <cstdio>

#include "qo/base/FontRef.h"
#include "qo/document/ColorScheme.h"
#include "qo/tick/TickBAChartShared.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickOpenBAWnd.h"
#include "qoStock/StockKey.h"
#include "win/Module.h"

namespace {

// The first five are string ids that LoadStringText turns into the row captions. The kObtSlot
// numbers go as decimal text into the third column of the inspector rows, and kObtSlotText also
// goes to PrepareCursorLabels.
enum : UINT { kObtName = 39016, kObtDate = 39003, kObtBid = 40441, kObtAsk = 40442, kObtDiff = 40443 };
enum : int { kObtSlotText = 21, kObtSlotBid = 28, kObtSlotAsk = 29, kObtSlotDiff = 34 };

// Splits yyyymmdd by division and pads month and day: 20240305 gives 2024, then 202403 % 100 = 3,
// then 5, so "2024/03/05". UpdateCursorLabels builds its own unpadded form, "2024/3/5".
std::string ObtDateText(int date) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%4d/%02d/%02d", date / 10000, date / 100 % 100, date % 100);
  return buf;
}

// The value is the caller's own and need not equal any figure of the day. nTime holds the index in
// m_records while nBar counts from the first shown day: with first 20 and index 25, nBar is 5 and
// nTime 25. The other methods look the day up by nTime, so nBar may go stale when the shown range
// moves.
void ObtFillAnchor(const OpenBARecord& r, int index, int first, double value, ToolAnchor* a) {
  a->nBar = index - first;
  a->dValue = value;
  a->nDate = r.date;
  a->nTime = index;
  a->nOpen = 0;
  a->nHigh = r.bid;
  a->nLow = r.ask;
  a->nClose = r.diff;
}

}  // namespace

// ---- Areas ----

bachart::BAValueRange CTickOpenBAWnd::GetAreaRange(int nArea) const {
  // Only area 1 is widened by its grid step, so the count stays 0 for the others. Layout gives the
  // value axis the same bottom as the chart, so bottom minus middle is the height of the lower
  // half; the middle must be computed here as it is there. The conversions between value and y in
  // this file take their range from here, which keeps both directions in agreement.
  int g = 0;
  if (nArea == 1) {
    const int middle = (m_chartRect.top + m_chartRect.bottom) / 2;
    g = openba::CalcLowerGridCount(m_valueAxisRect.bottom - middle,
                               const_cast<CTickOpenBAWnd*>(this)->GridTextHeight(), m_scale);
  }
  return openba::AreaRange(nArea, m_scale, g);
}

// Any index other than 0 or 1 gives the whole chart, so only a null pRect fails. HitTestArea
// relies on this when it asks for area -1.
BOOL CTickOpenBAWnd::GetAreaRect(RECT* pRect, int nArea) {
  if (!pRect) return FALSE;
  *pRect = nArea == 0 ? m_upperRect : nArea == 1 ? m_lowerRect : m_chartRect;
  return TRUE;
}

BOOL CTickOpenBAWnd::GetAreaKey(int nArea, std::string* pName) const {
  return bachart::TwoAreaKey(nArea, pName);
}

int CTickOpenBAWnd::FindAreaByKey(const char* pName, bool) const {
  return bachart::FindTwoAreaKey(pName);
}

// PtInRect leaves out the bottom edge, so the shared middle row belongs to the lower area: with
// the middle at 120, y 119 is area 0 and y 120 is area 1. A point outside both gives -1, and pInfo
// is then filled from the whole chart.
int CTickOpenBAWnd::HitTestArea(const POINT* pPoint, AreaInfo* pInfo, bool) {
  int area = -1;
  if (pPoint) {
    if (m_upperRect.PtInRect(*pPoint))
      area = 0;
    else if (m_lowerRect.PtInRect(*pPoint))
      area = 1;
  }
  GetAreaInfo(area, pInfo);
  return area;
}

BOOL CTickOpenBAWnd::GetAreaInfo(int nArea, AreaInfo* pInfo) {
  RECT r{};
  if (!GetAreaRect(&r, nArea)) return FALSE;
  bachart::FillAreaInfo(r, 8, pInfo);
  return TRUE;
}

// ---- Anchors ----

BOOL CTickOpenBAWnd::PointToAnchor(int nArea, const POINT* pPoint, ToolAnchor* pAnchor) {
  RECT area{};
  if (!pPoint || !pAnchor || !GetAreaRect(&area, nArea) || m_records.empty()) return FALSE;
  const openba::VisibleRange v = GetVisibleRange();
  // The x snaps to a day, but the y does not snap to that day's figures: the anchor keeps the
  // value found under the pointer. NearestBar gives -1 when no day is shown, which must be caught
  // before the index is used.
  const int index = openba::NearestBar(pPoint->x, m_chartRect, v);
  if (index < 0) return FALSE;
  ObtFillAnchor(m_records[static_cast<size_t>(index)], index, v.first,
                openba::YToValue(pPoint->y, GetAreaRange(nArea), area), pAnchor);
  return TRUE;
}

// The result tells whether the index is among the days, shown or not. pInRange repeats that with
// bClamp and otherwise tells whether the day is shown. With 80 days of which 30 to 79 are shown,
// index 10 returns TRUE, with *pInRange FALSE without bClamp and TRUE with it. An index outside
// the days still gets a point when bClamp is set.
BOOL CTickOpenBAWnd::AnchorToPoint(int nArea, POINT* pPoint, const ToolAnchor* pAnchor,
                                   bool bClamp, int* pInRange) {
  RECT area{};
  if (!pAnchor || !GetAreaRect(&area, nArea) || m_records.empty()) return FALSE;
  const openba::VisibleRange v = GetVisibleRange();
  const int index = pAnchor->nTime;
  const BOOL ok = index >= 0 && index < static_cast<int>(m_records.size());
  if ((ok || bClamp) && pPoint) {
    pPoint->x = openba::BarCentre(m_chartRect, index, v);
    pPoint->y = static_cast<int>(openba::ValueToY(pAnchor->dValue, GetAreaRange(nArea), area));
  }
  if (pInRange) *pInRange = bClamp ? ok : (v.Contains(index) ? TRUE : FALSE);
  return ok;
}

// The point is written whether or not the day is shown; the result alone tells the caller if it
// lies on a shown bar.
BOOL CTickOpenBAWnd::AnchorToPointClamped(int nArea, const ToolAnchor* pAnchor, POINT* pPoint) {
  RECT area{};
  if (!pAnchor || !pPoint || !GetAreaRect(&area, nArea)) return FALSE;
  const openba::VisibleRange v = GetVisibleRange();
  pPoint->x = openba::BarCentre(m_chartRect, pAnchor->nTime, v);
  pPoint->y = static_cast<int>(openba::ValueToY(pAnchor->dValue, GetAreaRange(nArea), area));
  return v.Contains(pAnchor->nTime) ? TRUE : FALSE;
}

// Reload rebuilds m_records, so a remembered index can come to mean another day. The index must
// therefore still carry nDate, or the anchor counts as lost. A day that exists but is not shown is
// found all the same, with *pVisible FALSE.
BOOL CTickOpenBAWnd::FindAnchor(int, int, int nDate, int nIndex, double dValue,
                                ToolAnchor* pAnchor, int* pVisible) {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_records.size())) return FALSE;
  const OpenBARecord& r = m_records[static_cast<size_t>(nIndex)];
  if (r.date != nDate) return FALSE;
  const openba::VisibleRange v = GetVisibleRange();
  if (pAnchor) ObtFillAnchor(r, nIndex, v.first, dValue, pAnchor);
  if (pVisible) *pVisible = v.Contains(nIndex) ? TRUE : FALSE;
  return TRUE;
}

// pTo starts as a copy of pFrom, so a move off the shown days returns FALSE with the anchor
// unmoved. The two must be different objects, because pFrom->nBar is read again after pTo is
// filled. The area and past-edge outputs are written only on success.
BOOL CTickOpenBAWnd::MoveAnchor(int nArea, const ToolAnchor* pFrom, ToolAnchor* pTo, int dBars,
                                int dY, int* pNewArea, bool* pPastBottom, bool* pPastTop) {
  if (!pFrom || !pTo) return FALSE;
  *pTo = *pFrom;
  const openba::VisibleRange v = GetVisibleRange();
  const int index = pFrom->nTime + dBars;
  RECT area{};
  if (!v.Contains(index) || !GetAreaRect(&area, nArea)) return FALSE;
  pTo->nBar = pFrom->nBar + dBars;
  bachart::BAValueRange range = GetAreaRange(nArea);
  // The move is made in whole pixels: the value becomes a y, dY is added and the y becomes a value
  // again. The cast drops the fraction, so even dY 0 can shift the value slightly.
  const int y = static_cast<int>(openba::ValueToY(pFrom->dValue, range, area)) + dY;
  double value = openba::YToValue(y, range, area);
  int newArea = nArea;
  bool pastBottom = false, pastTop = false;
  // Reaching the limit already counts as past it. Below area 0 comes area 1 and above area 1 comes
  // area 0; at the outer edges the area stays the same, but the past flag is still set and the
  // value is not pulled back into the range.
  if (value <= range.low) {
    newArea = std::min(nArea + 1, 1);
    pastBottom = true;
  } else if (value >= range.high) {
    newArea = std::max(nArea - 1, 0);
    pastTop = true;
  }
  if (pastBottom || pastTop) {
    // Past the middle line the point takes the value its y gives in the other area.
    RECT next{};
    if (!GetAreaRect(&next, newArea)) return FALSE;
    value = openba::YToValue(y, GetAreaRange(newArea), next);
  }
  if (pNewArea) *pNewArea = newArea;
  if (pPastBottom) *pPastBottom = pastBottom;
  if (pPastTop) *pPastTop = pastTop;
  const OpenBARecord& r = m_records[static_cast<size_t>(index)];
  ObtFillAnchor(r, index, v.first, value, pTo);
  // ObtFillAnchor has just set nBar from the present first day. This puts back the source's own
  // offset plus the step, so nBar 5 moved by 2 is 7 whatever day is shown first.
  pTo->nBar = pFrom->nBar + dBars;
  ScrollToAnchor(newArea, 8, r.date, index, value);
  return TRUE;
}

// The range test must come first: shown indices lie within m_records, so the lookup below it
// cannot run past the end. The date test then turns down an anchor whose index has come to mean
// another day.
BOOL CTickOpenBAWnd::IsAnchorVisible(const ToolAnchor* pAnchor, int, int) {
  if (!pAnchor || !GetVisibleRange().Contains(pAnchor->nTime)) return FALSE;
  return m_records[static_cast<size_t>(pAnchor->nTime)].date == pAnchor->nDate;
}

// The tools' sync of the cursor: it sits on the last bar once it sits on a day the chart has.
void CTickOpenBAWnd::ScrollToAnchor(int, int, int nDate, int nIndex, double) {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_records.size())) return;
  if (m_records[static_cast<size_t>(nIndex)].date == nDate) SetCursorAtLastBar(TRUE);
}

// ---- Texts ----

int CTickOpenBAWnd::GetCursorValueTexts(int, const ToolAnchor* pAnchor, std::string (*pRows)[4]) {
  // Writes five rows, so pRows must have room for them, and leaves the fourth column untouched.
  // The numbers come from the anchor and not from m_records, so they are those of the moment the
  // anchor was filled.
  CStockKey* key = GetStockKey();
  if (!pRows || !pAnchor || !key || !GetScheme()) return 0;
  const std::string unit =
      win::LoadStringText(static_cast<UINT>(openba::UnitStringIdOf(GetSymbolType())));
  std::string name;
  key->GetName(name);
  int n = 0;
  auto add = [&](UINT caption, const std::string& value, int slot) {
    pRows[n][0] = win::LoadStringText(caption);
    pRows[n][1] = value;
    pRows[n][2] = std::to_string(slot);
    ++n;
  };
  add(kObtName, name, kObtSlotText);
  add(kObtDate, ObtDateText(pAnchor->nDate), kObtSlotText);
  add(kObtBid, FormatValue(pAnchor->nHigh, FALSE) + unit, kObtSlotBid);
  add(kObtAsk, FormatValue(pAnchor->nLow, FALSE) + unit, kObtSlotAsk);
  add(kObtDiff, FormatValue(pAnchor->nClose, FALSE) + unit, kObtSlotDiff);
  return n;
}

void CTickOpenBAWnd::GetAnchorTipText(int, const ToolAnchor* pAnchor, std::string* pText) {
  if (!pText) return;
  pText->clear();
  CStockKey* key = GetStockKey();
  if (!key || !pAnchor) return;
  const std::string unit =
      win::LoadStringText(static_cast<UINT>(openba::UnitStringIdOf(GetSymbolType())));
  std::string name;
  key->GetName(name);
  *pText = name + " " + ObtDateText(pAnchor->nDate) + " " + win::LoadStringText(kObtBid) + ":" +
           FormatValue(pAnchor->nHigh, FALSE) + unit + " " + win::LoadStringText(kObtAsk) + ":" +
           FormatValue(pAnchor->nLow, FALSE) + unit + " " + win::LoadStringText(kObtDiff) + ":" +
           FormatValue(pAnchor->nClose, FALSE) + unit;
}

// ---- Cursor popups ----

void CTickOpenBAWnd::ShowValueLabel(double dValue, int nArea, ToolAnchor anchor, COLORREF,
                                    bool bShow) {
  // The anchor came by value, so the caller's own keeps its dValue.
  anchor.dValue = dValue;
  UpdateCursorLabels(nArea, anchor, bShow ? TRUE : FALSE);
}

void CTickOpenBAWnd::UpdateCursorLabels(int nArea, const ToolAnchor& anchor, BOOL bShow) {
  RECT area{};
  CTickModeData* mode = GetModeData();
  CFont* font = bachart::CursorLabelFont(mode);
  if (!GetAreaRect(&area, nArea) || !mode || !font) return;
  if (!m_dateLabel.GetSafeHwnd() || !m_valueLabel.GetSafeHwnd()) return;
  if (!bachart::PrepareCursorLabels(GetScheme(), kObtSlotText, &m_dateLabel, &m_valueLabel, bShow))
    return;
  // With SWP_NOSIZE the zero width and height in the calls below are ignored and the fitted size
  // stays. SWP_NOACTIVATE keeps the popups from taking activation as the cursor moves.
  const UINT flags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW;
  char date[32];
  std::snprintf(date, sizeof date, "%d/%d/%d", anchor.nDate / 10000, anchor.nDate / 100 % 100,
                anchor.nDate % 100);
  m_dateLabel.SetWindowText(date);
  const CRect dateBox = m_dateLabel.CalcTextRect(font);
  // Centres the box under the bar: centre 300 and width 60 give x 270. The clamp works on the left
  // edge. std::clamp needs its low bound not above its high one, and the deflated axis of a very
  // narrow window can have right below left, hence the max.
  const int x = std::clamp<int>(
      openba::BarCentre(m_chartRect, anchor.nTime, GetVisibleRange()) - dateBox.Width() / 2,
      m_dateAxisRect.left, std::max<int>(m_dateAxisRect.left, m_dateAxisRect.right));
  m_dateLabel.SetFontAndFit(font);
  m_dateLabel.SetWindowPos(nullptr, x, m_dateAxisRect.top, 0, 0, flags);

  m_valueLabel.SetWindowText(FormatValue(anchor.dValue, TRUE).c_str());
  const CRect valueBox = m_valueLabel.CalcTextRect(font);
  // Centred on the value's y in its own area, then held within the value axis, which spans both
  // areas. The max guards the bounds as for the date.
  const int y = std::clamp<int>(
      static_cast<int>(openba::ValueToY(anchor.dValue, GetAreaRange(nArea), area)) -
          valueBox.Height() / 2,
      m_valueAxisRect.top, std::max<int>(m_valueAxisRect.top, m_valueAxisRect.bottom));
  m_valueLabel.SetFontAndFit(font);
  m_valueLabel.SetWindowPos(nullptr, m_valueAxisRect.left, y, 0, 0, flags);
  UpdateWindow();
}

// ---- The cursor on the newest day ----

BOOL CTickOpenBAWnd::GetLastBarAnchor(double* pValue, int* pDate, int* pIndex) {
  // The outputs are written only on success. The value follows the tool's area since each area has
  // its own scale: the bid for area 0, the difference for area 1.
  if (m_records.empty() || !pValue || !pDate || !pIndex) return FALSE;
  const OpenBARecord& r = m_records.back();
  const int area = SelectToolArea();
  if (area == 0)
    *pValue = r.bid;
  else if (area == 1)
    *pValue = r.diff;
  else
    return FALSE;
  *pDate = r.date;
  *pIndex = static_cast<int>(m_records.size()) - 1;
  return TRUE;
}

// A drag in progress is dropped before the cursor is moved, even if no last-bar anchor is then
// found. Marking the cursor as on the last bar at the end lets FollowCursor(TRUE) carry it along
// when newer days come in.
void CTickOpenBAWnd::OnSelect(BOOL bSelect) {
  if (!bSelect || m_records.empty()) return;
  CancelToolDrag();
  double value = 0;
  int date = 0, index = 0;
  if (!GetLastBarAnchor(&value, &date, &index)) return;
  ActivateTool();
  MoveToolCursor(1, 1, value, date, index);
  ShowToolCursor(1, 1);
  SetCursorAtLastBar(TRUE);
}
