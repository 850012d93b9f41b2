// The dual-symbol chart as a drawing-tool host: one area (the plot, named "4") whose bars are
// the slots of the date axis, the primary's bars, and whose values are the primary's prices on
// its scale; the crosshair's value label at the right axis and its date label below the plot.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "qo/base/FontRef.h"
#include "qo/chart/DuelChartWnd.h"
#include "qo/chart/KChartModeData.h"
#include "qo/chart/KChartPaneWnd.h"
#include "qo/chart/ToolMgr.h"
#include "qo/document/FontSizeSetting.h"
#include "qo/pane/PaneRecord.h"
#include "qo/pane/PaneToolData.h"
#include "qo/ta/TAObj.h"
#include "qo/ta/ToolItem.h"
#include "qo/ta/ToolItemAnchor.h"
#include "qoStock/StockKey.h"
#include "win/Dc.h"
#include "win/Gdi.h"

namespace {
// ReanchorTools compares this key with the one stored in a tool item and leaves items of another
// key alone.
constexpr char kDuelToolArea[] = "4";
constexpr int kDuelToolAreas = 8;  // areas a point may be asked for
// Slots of the colour table, not RGB values; GetCursorValueTexts passes them on as decimal text.
constexpr int kDuelRowText = 21, kDuelRowPrimary = 222, kDuelRowCompare = 221;
// GetCursorValueTexts writes up to this many rows, so the caller's array needs room for them.
constexpr int kDuelMaxRows = 172;

// The same ranges as DuelIsIntraday, which decides whether the time belongs to an axis key. Here
// they decide whether a clock row follows the date row, so a change to one belongs in the other
// too.
bool DuelIntradayFreq(int freq) {
  return freq == 1 || (freq >= 2 && freq <= 7) || (freq >= 17 && freq <= 22);
}
}  // namespace

BOOL CDuelChartWnd::GetAreaRect(RECT* pRect, int) {
  if (!pRect) return FALSE;
  *pRect = m_rcPlot;
  return TRUE;
}

BOOL CDuelChartWnd::GetAreaKey(int nArea, std::string* pKey) const {
  // An area of -1 gets the key as well; only lower numbers are refused.
  if (nArea < -1) return FALSE;
  if (pKey) *pKey = kDuelToolArea;
  return TRUE;
}

int CDuelChartWnd::HitTestArea(const POINT* pPoint, AreaInfo* pInfo, bool bVerticalOnly) {
  if (!pPoint) return -1;
  int area = -1;
  // This mode ignores x and finds an area for a point above or below the plot too, which suits a
  // drag that has left it.
  if (bVerticalOnly) {
    // Above the plot counts as its area, below it as its last (the only one).
    if (pPoint->y >= m_rcPlot.top && pPoint->y <= m_rcPlot.bottom)
      area = 0;
    else if (pPoint->y < m_rcPlot.top)
      area = 0;
    else if (pPoint->y > m_rcPlot.bottom)
      area = GetAreaCount() - 1;
  } else if (m_rcPlot.PtInRect(*pPoint)) {
    area = 0;
  }
  // With pInfo given, an empty plot also ends in -1, because GetAreaInfo refuses it.
  if (area < 0 || area >= GetAreaCount() || (pInfo && !GetAreaInfo(area, pInfo))) return -1;
  return area;
}

BOOL CDuelChartWnd::GetAreaInfo(int nArea, AreaInfo* pInfo) {
  if (nArea < 0 || m_rcPlot.IsRectEmpty()) return FALSE;
  if (!pInfo) return TRUE;
  pInfo->rcArea = m_rcPlot;
  // rcArea is the whole plot, while rcPlot runs from the x of the first shown slot to that of the
  // last. Without a view the two are equal.
  CRect plot = m_rcPlot;
  if (m_data.GetLastSlot() >= m_data.GetFirstSlot()) {
    plot.left = m_data.SlotToX(m_rcPlot, m_data.GetFirstSlot());
    plot.right = m_data.SlotToX(m_rcPlot, m_data.GetLastSlot());
  }
  pInfo->rcPlot = plot;
  pInfo->nFreqCode = m_data.GetFreq();
  return TRUE;
}

// Null stands for a padding slot right of the newest bar, so callers must be ready for a slot
// without prices.
const QOHistData* CDuelChartWnd::PrimaryBarAt(int nSlot) const {
  const std::vector<QOHistData>& bars = m_data.GetBars(CDuelChartData::kPrimary);
  // The axis is the primary's bars, one slot each, then its padding.
  return nSlot >= 0 && nSlot < static_cast<int>(bars.size()) ? &bars[static_cast<size_t>(nSlot)]
                                                             : nullptr;
}

int CDuelChartWnd::SlotAtX(int x) const { return m_data.SlotAtX(m_rcPlot, x); }

namespace {
void DuelFillAnchorBar(ToolAnchor* pAnchor, const QOHistData* bar,
                       const std::pair<int32_t, int32_t>& slotKey) {
  // The date comes from the axis key, so it is the one FindSlot can find again. A padding slot
  // gets the repeated last date and zero prices, and a close of 0 later keeps the price out of the
  // tip.
  pAnchor->nDate = slotKey.first;
  pAnchor->nTime = bar ? bar->nTime : slotKey.second;
  pAnchor->nOpen = bar ? bar->nOpen : 0;
  pAnchor->nHigh = bar ? bar->nHigh : 0;
  pAnchor->nLow = bar ? bar->nLow : 0;
  pAnchor->nClose = bar ? bar->nClose : 0;
}
}  // namespace

// Turns a pixel into a slot and a value on the primary's scale. SlotAtX clamps x and the code
// below clamps y, so a point outside the plot gives the nearest edge.
BOOL CDuelChartWnd::PointToAnchor(int nArea, const POINT* pPoint, ToolAnchor* pAnchor) {
  if (nArea < 0 || nArea >= kDuelToolAreas || !pPoint || !pAnchor || !GetStockKey()) return FALSE;
  const int slot = SlotAtX(pPoint->x);
  if (slot < 0 || slot >= static_cast<int>(m_data.GetDateAxis().size())) return FALSE;
  const int y = std::clamp(static_cast<int>(pPoint->y), static_cast<int>(m_rcPlot.top),
                           static_cast<int>(m_rcPlot.bottom));
  // nBar counts from the first shown slot and so goes stale when the view scrolls: slot 60 in a
  // view that starts at 53 is bar 7. StoreAnchorBar keeps the absolute slot instead.
  pAnchor->nBar = slot - m_data.GetFirstSlot();
  pAnchor->dValue =
      CDuelChartData::YToValue(y, m_rcPlot, m_data.GetTop(0), m_data.GetBottom(0), IsLogScale());
  DuelFillAnchorBar(pAnchor, PrimaryBarAt(slot), m_data.GetDateAxis()[static_cast<size_t>(slot)]);
  return TRUE;
}

BOOL CDuelChartWnd::FormatAreaValue(int, double dValue, std::string* pText) {
  CStockKey* key = GetStockKey();
  if (!key || !pText) return FALSE;
  char buf[64];
  // Prices are scaled by a power of ten: 12345 with 2 decimals becomes "123.45". A negative count
  // is taken as 0.
  const int decimals = std::max(0, key->GetDecimalPt());
  std::snprintf(buf, sizeof buf, "%.*f", decimals, dValue / std::pow(10.0, decimals));
  *pText = buf;
  return TRUE;
}

// The inverse of PointToAnchor. *pFlag is 1 only on success; without bClamp a slot outside the
// view fails, whereas a value outside the scale still succeeds with a y beyond the plot.
BOOL CDuelChartWnd::AnchorToPoint(int nArea, POINT* pPoint, const ToolAnchor* pAnchor, bool bClamp,
                                  int* pFlag) {
  if (pFlag) *pFlag = 0;
  if (nArea < 0 || !pPoint || !pAnchor || m_data.GetLastSlot() < m_data.GetFirstSlot())
    return FALSE;
  // The area must be tall enough for a line of the axes' text.
  CKChartModeData* data = GetModeData();
  CFontRef* small = data ? data->GetSmallerFont(1) : nullptr;
  if (small && m_rcPlot.Height() < small->GetHeight()) return FALSE;
  // In a view of 53 to 102, bar 60 means slot 113: refused without bClamp, drawn at slot 102 with
  // it.
  int slot = m_data.GetFirstSlot() + pAnchor->nBar;
  if (slot < m_data.GetFirstSlot() || slot > m_data.GetLastSlot()) {
    if (!bClamp) return FALSE;
    slot = std::clamp(slot, m_data.GetFirstSlot(), m_data.GetLastSlot());
  }
  pPoint->x = m_data.SlotToX(m_rcPlot, slot);
  int y = CDuelChartData::ValueToY(pAnchor->dValue, m_rcPlot, m_data.GetTop(0), m_data.GetBottom(0),
                                   IsLogScale());
  if (bClamp) y = std::clamp(y, static_cast<int>(m_rcPlot.top), static_cast<int>(m_rcPlot.bottom));
  pPoint->y = y;
  if (pFlag) *pFlag = 1;
  return TRUE;
}

BOOL CDuelChartWnd::AnchorToPointClamped(int nArea, const ToolAnchor* pAnchor, POINT* pPoint) {
  return AnchorToPoint(nArea, pPoint, pAnchor, true, nullptr);
}

// Looks the date up on the whole axis, so a date outside the view succeeds too. nBar is then
// negative or past the view, and *pInRange stays 0.
BOOL CDuelChartWnd::FindAnchor(int nArea, int, int nDate, int nTime, double dValue,
                               ToolAnchor* pAnchor, int* pInRange) {
  if (pInRange) *pInRange = 0;
  if (nArea < 0 || !pAnchor || nDate <= 0) return FALSE;
  const int slot = m_data.FindSlot(nDate, nTime);
  if (slot < 0) return FALSE;
  pAnchor->nBar = slot - m_data.GetFirstSlot();
  pAnchor->dValue = dValue;
  DuelFillAnchorBar(pAnchor, PrimaryBarAt(slot), m_data.GetDateAxis()[static_cast<size_t>(slot)]);
  if (pInRange) *pInRange = slot >= m_data.GetFirstSlot() && slot <= m_data.GetLastSlot() ? 1 : 0;
  return TRUE;
}

// Moves an anchor by dx bars and dy pixels, as for keyboard steps of the crosshair, and scrolls
// the view when the new slot lies outside it. The step stays on real bars and does not enter the
// padding.
BOOL CDuelChartWnd::MoveAnchor(int nArea, const ToolAnchor* pFrom, ToolAnchor* pTo, int dx, int dy,
                               int* pNewArea, bool* pLeftAtTop, bool* pLeftAtBottom) {
  if (nArea < 0 || !pFrom || !pTo || !GetStockKey()) return FALSE;
  const int bars = static_cast<int>(m_data.GetBars(CDuelChartData::kPrimary).size());
  if (bars <= 0 || m_data.GetLastSlot() < m_data.GetFirstSlot()) return FALSE;
  if (pNewArea) *pNewArea = nArea;
  if (pLeftAtTop) *pLeftAtTop = false;
  if (pLeftAtBottom) *pLeftAtBottom = false;
  // A step past the view scrolls it; the primary's bars bound the step.
  const int slot = std::clamp(m_data.GetFirstSlot() + pFrom->nBar + dx, 0, bars - 1);
  if (slot < m_data.GetFirstSlot())
    ScrollBars(slot - m_data.GetFirstSlot());
  else if (slot > m_data.GetLastSlot())
    ScrollBars(slot - m_data.GetLastSlot());
  // Built in a local, so pFrom can still be read when pTo points to the same anchor.
  ToolAnchor to;
  // The first slot is read again here because ScrollBars may have changed it.
  to.nBar = slot - m_data.GetFirstSlot();
  const QOHistData* bar = PrimaryBarAt(slot);
  DuelFillAnchorBar(&to, bar, m_data.GetDateAxis()[static_cast<size_t>(slot)]);
  to.dValue = pFrom->dValue;
  // A bar step takes the bar's close, a vertical step moves the value by pixels.
  if (dx != 0 && bar) to.dValue = bar->nClose;
  // Starts from the old value, so with dx and dy both set the vertical step replaces the close
  // taken above.
  if (dy != 0) {
    const bool log = IsLogScale();
    const int y = CDuelChartData::ValueToY(pFrom->dValue, m_rcPlot, m_data.GetTop(0),
                                           m_data.GetBottom(0), log) +
                  dy;
    const int clamped =
        std::clamp(y, static_cast<int>(m_rcPlot.top), static_cast<int>(m_rcPlot.bottom));
    // The flags look at y before the clamp and so report that the step left the plot, while the
    // value stays at its edge.
    if (pLeftAtTop) *pLeftAtTop = y < m_rcPlot.top;
    if (pLeftAtBottom) *pLeftAtBottom = y > m_rcPlot.bottom;
    to.dValue =
        CDuelChartData::YToValue(clamped, m_rcPlot, m_data.GetTop(0), m_data.GetBottom(0), log);
  }
  *pTo = to;
  // True only when the anchor is on the newest bar and that bar is in view.
  SetCursorAtLastBar(slot == bars - 1 && m_data.GetLastSlot() >= bars - 1);
  return TRUE;
}

// Writes the absolute slot, which survives scrolling: bar 7 in a view from 53 is stored as 60.
// When a load changes the axis itself, ReanchorTools corrects it.
BOOL CDuelChartWnd::StoreAnchorBar(int, const ToolAnchor* pAnchor, ToolItemAnchor* pStored, int,
                                   bool) {
  if (!pAnchor || !pStored) return FALSE;
  pStored->nBarPos = m_data.GetFirstSlot() + pAnchor->nBar;
  return TRUE;
}

int CDuelChartWnd::StoredAnchorToPoint(int nArea, const ToolItem*, const ToolItemAnchor* pStored,
                                       POINT* pPoint, int* pOk, bool bClamp) {
  if (pOk) *pOk = 0;
  if (nArea < 0 || !pStored || !pPoint || m_data.GetLastSlot() < m_data.GetFirstSlot()) return 0;
  // A point right of the newest bar has no date yet: it keeps its slot.
  ToolAnchor anchor;
  // Undoes StoreAnchorBar: a stored 60 is bar 7 in a view from 53 and bar -10 in one from 70,
  // which fails unless bClamp is set.
  anchor.nBar = pStored->nBarPos - m_data.GetFirstSlot();
  anchor.dValue = pStored->dValue;
  int flag = 0;
  if (!AnchorToPoint(nArea, pPoint, &anchor, bClamp, &flag)) return 0;
  if (pOk) *pOk = flag;
  return 1;
}

// Fills rows of label, value, colour slot and extra text for the primary and then the compare
// symbol, and returns their number. It is 0 without an anchor, a row array, a primary key or mode
// data.
int CDuelChartWnd::GetCursorValueTexts(int nArea, const ToolAnchor* pAnchor,
                                       std::string (*pRows)[4]) {
  CStockKey* keys[2] = {GetStockKey(), m_pCompareKey.get()};
  if (!pAnchor || !pRows || !keys[0] || !GetModeData()) return 0;
  const int freq = m_data.GetFreq();
  std::vector<TAValueText> items;
  std::string value;
  FormatAreaValue(nArea, pAnchor->dValue, &value);
  const int series = HasDistinctCompare() && keys[1] ? 2 : 1;
  for (int s = 0; s < series; ++s) {
    const std::vector<QOHistData>& bars = m_data.GetBars(s);
    // The bar is looked up by date because the compare's bar indexes do not match the axis slots.
    // A symbol without a bar at that date passes a null record.
    const int found = m_data.FindBar(s, pAnchor->nDate, pAnchor->nTime);
    const QOHistData* rec = found >= 0 ? &bars[static_cast<size_t>(found)] : nullptr;
    // The first bar of a series has no predecessor, so prev is null there.
    const QOHistData* prev = found > 0 ? &bars[static_cast<size_t>(found - 1)] : nullptr;
    std::vector<TAValueText> texts;
    CTAObj::AppendQuoteTexts(keys[s], rec, prev, freq, pAnchor->nDate, pAnchor->nTime, 0, 0,
                             s == 0 && nArea == 0 ? &value : nullptr, texts);
    // The compare symbol's rows leave out the date (and clock) the primary's already show.
    const size_t skip = s == 0 ? 0 : (DuelIntradayFreq(freq) ? 2 : 1);
    for (size_t k = skip; k < texts.size(); ++k) {
      TAValueText t = texts[k];
      // The leading date row, and the clock row when intraday, take the neutral text colour; the
      // remaining rows take their symbol's.
      const bool dateRow = s == 0 && k < (DuelIntradayFreq(freq) ? 2u : 1u);
      t.color = static_cast<COLORREF>(dateRow ? kDuelRowText
                                              : (s == 0 ? kDuelRowPrimary : kDuelRowCompare));
      items.push_back(t);
    }
  }
  // Rows beyond the limit are dropped from the end, which hits the compare symbol's first.
  const int n = std::min(static_cast<int>(items.size()), kDuelMaxRows);
  for (int i = 0; i < n; ++i) {
    const TAValueText& t = items[static_cast<size_t>(i)];
    pRows[i][0] = t.label;
    pRows[i][1] = t.value;
    pRows[i][2] = std::to_string(t.color);  // colour-table slots
    pRows[i][3] = t.extra;
  }
  return n;
}

// Tests the slot alone, so an anchor whose value lies off the scale still counts as visible.
BOOL CDuelChartWnd::IsAnchorVisible(const ToolAnchor* pAnchor, int, int) {
  if (!pAnchor) return FALSE;
  const int slot = m_data.GetFirstSlot() + pAnchor->nBar;
  return slot >= m_data.GetFirstSlot() && slot <= m_data.GetLastSlot() ? TRUE : FALSE;
}

void CDuelChartWnd::GetAnchorTipText(int, const ToolAnchor* pAnchor, std::string* pText) {
  CStockKey* key = GetStockKey();
  if (!pText) return;
  // Cleared before the checks, so a failed call leaves no earlier tip behind.
  pText->clear();
  if (!key || !pAnchor || pAnchor->nDate <= 0) return;
  std::string name, close;
  key->GetName(name);
  *pText = name + " " + CTAObj::CursorDateText(pAnchor->nDate, pAnchor->nTime, m_data.GetFreq());
  // An anchor on a padding slot has a close of 0 and shows the name and date alone.
  if (pAnchor->nClose > 0) {
    key->GetPriceString(pAnchor->nClose, close, 1);
    *pText += " " + close;
  }
}

void CDuelChartWnd::InvalidateArea(int, const char*) { InvalidateRect(&m_rcPlot, FALSE); }

int CDuelChartWnd::GetBarSpacing() const {
  CKChartModeData* data = GetModeData();
  return data ? data->GetBarWidth() : CTABaseWnd::GetBarSpacing();
}

// The tools' texts run up to four sizes smaller than the chart's.
void CDuelChartWnd::GetToolFont(CFontSizeSetting* pFont) { GetSmallerToolFont(pFont); }

void CDuelChartWnd::ShowInspectorCursor(bool bShow) {
  if (!bShow || !GetModeData()) return;
  // A drag in progress is ended before the cursor takes over the tool area.
  CancelToolDrag();
  const std::vector<QOHistData>& bars = m_data.GetBars(CDuelChartData::kPrimary);
  if (SelectToolArea() != 0 || bars.empty()) return;
  // The crosshair starts on the newest bar.
  const QOHistData& last = bars.back();
  ActivateTool();
  // The date is chosen as CDuelChartData's Key chooses it, so it matches the bar's slot on the
  // axis.
  MoveToolCursor(TRUE, TRUE, last.nClose, last.nCalDate > 0 ? last.nCalDate : last.nDate,
                 last.nTime);
  ShowToolCursor(TRUE, TRUE);
  SetCursorAtLastBar(TRUE);
}

// ---- The cursor labels ----

bool CDuelChartWnd::FormatCursorLabels(const ToolAnchor& anchor, std::string* pValue,
                                       std::string* pDate, POINT* pValuePt, POINT* pDatePt) {
  CStockKey* key = GetStockKey();
  if (!key || m_rcPlot.IsRectEmpty()) return false;
  const int slot = m_data.GetFirstSlot() + anchor.nBar;
  // Keeps the slot inside the view, and with it inside the axis that is indexed below.
  if (anchor.nBar < 0 || slot > m_data.GetLastSlot()) return false;
  std::string value;
  FormatAreaValue(0, anchor.dValue, &value);
  const QOHistData* bar = PrimaryBarAt(slot);
  const auto& axis = m_data.GetDateAxis();
  // The bar's own date comes first; on padding the anchor's date is used, and failing that the
  // repeated last key.
  const int32_t date =
      bar ? (bar->nCalDate > 0 ? bar->nCalDate : bar->nDate)
          : (anchor.nDate > 0 ? anchor.nDate : axis[static_cast<size_t>(slot)].first);
  const int32_t time = bar ? bar->nTime : anchor.nTime;
  if (pValue) *pValue = value;
  if (pDate) *pDate = CTAObj::CursorDateText(date, time, m_data.GetFreq());
  const int y = CDuelChartData::ValueToY(anchor.dValue, m_rcPlot, m_data.GetTop(0),
                                         m_data.GetBottom(0), IsLogScale());
  // These are raw positions: the value's y is the cursor's own, and PlaceCursorLabels fits the
  // labels around them once their sizes are known.
  if (pValuePt) *pValuePt = POINT{m_rcRightAxis.left, y};
  if (pDatePt) *pDatePt = POINT{m_data.SlotToX(m_rcPlot, slot), m_rcTimeAxis.top + 2};
  return true;
}

void CDuelChartWnd::ShowValueLabel(double dValue, int nArea, ToolAnchor anchor, COLORREF,
                                   bool bShow) {
  if (!GetStockKey() || !GetModeData()) return;
  // Kept in members, so PlaceCursorLabels can place the labels again without its caller knowing
  // the cursor.
  m_dCursorValue = dValue;
  m_nCursorArea = nArea;
  m_cursorAnchor = anchor;
  m_bCursorLabels = bShow;
  PlaceCursorLabels();
}

void CDuelChartWnd::PlaceCursorLabels() {
  CKChartModeData* data = GetModeData();
  std::string valueText, dateText;
  POINT valuePt{}, datePt{};
  bool placed = false;
  if (m_nCursorArea >= 0 && data) {
    ToolAnchor anchor = m_cursorAnchor;
    // The stored value overrides the anchor's own, as the two are handed over separately.
    anchor.dValue = m_dCursorValue;
    placed = FormatCursorLabels(anchor, &valueText, &dateText, &valuePt, &datePt);
  }
  CFontRef* small = data ? data->GetSmallerFont(1) : nullptr;
  CFont* font = small ? small->GetFont() : nullptr;
  const auto place = [&](CToolYValueWnd& label, const std::string& text, CPoint at, bool date) {
    if (!label.GetSafeHwnd()) return;
    std::string old;
    label.GetWindowText(old);
    // Text and font are set before the window is measured, because the fit changes the size used
    // for centring and for the right limit.
    label.SetWindowText(text.c_str());
    label.SetFontAndFit(font);
    CRect rc;
    label.GetWindowRect(&rc);
    ScreenToClient(&rc);
    // The value label is centred on the cursor's y; the date label sits under the plot, never
    // past the right axis's right edge.
    CPoint pos(at.x, date ? at.y : at.y - rc.Height() / 2);
    // With a right edge of 800, a label 70 wide at x = 760 would end at 830 and is moved to 730.
    if (date && pos.x + rc.Width() > m_rcRightAxis.right) pos.x = m_rcRightAxis.right - rc.Width();
    // An unchanged, visible label is left alone, so repeated calls do not reposition and repaint
    // it.
    if (old != text || rc.TopLeft() != pos || !label.IsWindowVisible()) {
      // SWP_NOSIZE makes the two zeros irrelevant, and SWP_NOACTIVATE keeps the focus where it is.
      label.SetWindowPos(nullptr, pos.x, pos.y, 0, 0,
                         SWP_NOOWNERZORDER | SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOSIZE);
      label.UpdateWindow();
    }
  };
  if (m_bCursorLabels && m_nCursorArea >= 0 && IsFreqSupported()) {
    // A cursor that cannot be placed keeps the labels where they were.
    if (placed) {
      place(m_wndPriceLabel, valueText, valuePt, false);
      place(m_wndDateLabel, dateText, datePt, true);
    }
    return;
  }
  // Reached when the labels are off, no area is set or the frequency is unsupported; a label
  // already hidden is not touched.
  for (CToolYValueWnd* label : {&m_wndPriceLabel, &m_wndDateLabel})
    if (label->GetSafeHwnd() && label->IsWindowVisible())
      label->SetWindowPos(nullptr, 0, 0, 0, 0,
                          SWP_NOOWNERZORDER | SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE);
}

// ---- The names under the mouse ----

void CDuelChartWnd::SetHover(int nSeries, bool bOn) {
  // Without this check each mouse move over a name would repaint it.
  if (m_bHover[nSeries] == bOn) return;
  m_bHover[nSeries] = bOn;
  InvalidateRect(&m_rcName[nSeries], FALSE);
}

void CDuelChartWnd::HoverTest(CPoint point) {
  const bool before[2] = {m_bHover[0], m_bHover[1]};
  int hovered = -1;
  // The primary is tested first, and a name without its key does not react.
  if (GetStockKey() && m_rcName[CDuelChartData::kPrimary].PtInRect(point))
    hovered = CDuelChartData::kPrimary;
  else if (m_pCompareKey && m_rcName[CDuelChartData::kCompare].PtInRect(point))
    hovered = CDuelChartData::kCompare;
  // Both states are set in each test, so at most one name is lit and leaving one clears it.
  for (int s = 0; s < 2; ++s) SetHover(s, s == hovered);
  if (hovered >= 0) {
    // Called again on each move over a name; SetTimer with an id already in use replaces that
    // timer and does not add a second one.
    SetTimer(kHoverTimer, kHoverTimerMs, nullptr);
    m_bHoverTimer = true;
  } else if (m_bHoverTimer) {
    KillTimer(kHoverTimer);
    m_bHoverTimer = false;
  }
  // The names are painted at once, but only when a state really changed.
  if (before[0] != m_bHover[0] || before[1] != m_bHover[1]) UpdateWindow();
}

void CDuelChartWnd::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kHoverTimer) {
    CTABaseWnd::OnTimer(nIDEvent);
    return;
  }
  // A mouse that left the window without a move over the chart ends the hover.
  CPoint pt;
  ::GetCursorPos(&pt);
  ScreenToClient(&pt);
  CRect client;
  GetClientRect(&client);
  // This point misses both names, so HoverTest clears the hover and stops the timer as well.
  if (!client.PtInRect(pt)) HoverTest(CPoint(-1, -1));
}

// ---- Placed items after a load ----

bool CDuelChartWnd::ReanchorTools(BOOL) {
  // Gives placed tool items their slots back after the primary's bars changed. Dated points are
  // looked up on the axis, and points past the newest bar move with it. The result is false only
  // without a pane record.
  CPaneRecord* record = GetPaneRecord();
  if (!record) return false;
  const std::vector<QOHistData>& bars = m_data.GetBars(CDuelChartData::kPrimary);
  if (bars.empty()) return true;
  const QOHistData& newest = bars.back();
  const std::pair<int32_t, int32_t> key{newest.nCalDate > 0 ? newest.nCalDate : newest.nDate,
                                        newest.nTime};
  const int newestSlot = static_cast<int>(bars.size()) - 1;
  // How far the slots moved under the newest bar of the last anchoring.
  int shift = 0;
  // The reference is the newest bar of the last run, found at its new slot. If it stood at 99 and
  // 50 older bars were loaded in front, it is now at 149 and the shift is 50; a bar appended
  // behind it gives a shift of 0. If its date is gone, the change of the last slot is used.
  if (m_nAnchoredNewestSlot >= 0) {
    const int now = m_data.FindSlot(m_anchoredNewest.first, m_anchoredNewest.second);
    shift = now >= 0 ? now - m_nAnchoredNewestSlot : newestSlot - m_nAnchoredNewestSlot;
  }
  bool changed = false;
  for (ToolItem& item : record->GetToolData()) {
    // Items of another frequency or area hold slots of a different axis, so they must not be moved
    // by this one.
    if (item.nFrequency != m_data.GetFreq() || item.strAreaKey != kDuelToolArea) continue;
    for (ToolItemAnchor& a : item.anchors) {
      const int slot = a.nDate > 0 ? m_data.FindSlot(a.nDate, a.nTime) : -1;
      // The distance test comes before the date: a padding key repeats the newest date, so a
      // lookup by it would pull the point back onto the newest bar. With a shift of 50 a point at
      // 103 goes to 153. A point with neither case keeps its slot.
      int pos = a.nBarPos;
      // A point past the newest bar has no bar of its own: it keeps its distance.
      if (m_nAnchoredNewestSlot >= 0 && a.nBarPos > m_nAnchoredNewestSlot)
        pos = a.nBarPos + shift;
      else if (slot >= 0)
        pos = slot;
      if (pos != a.nBarPos) {
        a.nBarPos = pos;
        changed = true;
      }
    }
  }
  // Remembered for the next run, even if no point moved; the early return on empty bars keeps the
  // earlier reference.
  m_anchoredNewest = key;
  m_nAnchoredNewestSlot = newestSlot;
  // The stored text is rebuilt once, after the last item, and only if a slot changed.
  if (changed) record->RefreshToolDataText();
  return true;
}
