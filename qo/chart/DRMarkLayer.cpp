/*
 * Places marks for a symbol's ex-rights records on the bars of a chart, draws them, and shows a
 * balloon with the details under the mouse. LayoutAndDrawChart turns bars into anchor points,
 * BuildMarks assigns each record to a bar, and DrawMarks paints the marks. The mark array is the
 * shared state: its rectangles start as empty anchors and become the painted boxes, which
 * OnMouseMove then tests. A layout must therefore come before any hover can find a mark.
 */
#include "qo/chart/DRMarkLayer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "feed/DBData.h"
#include "feed/Fields.h"
#include "qo/base/SymbolChecks.h"
#include "qo/chart/KChartModeData.h"
#include "qo/document/ColorScheme.h"
#include "qo/ta/TADataSeries.h"
#include "qo/ta/TAObj.h"
#include "qoStock/StockKey.h"
#include "qoUI/BalloonHelp.h"
#include "win/Dc.h"
#include "win/Module.h"
#include "win/Wnd.h"

namespace {

constexpr UINT kTitleBoth = 63530, kTitleRights = 63531, kTitleDividend = 63532;
constexpr UINT kLabelBoth = 63533, kLabelRights = 63534, kLabelDividend = 63535;
// Colour slots of the mark: its face and its edge.
constexpr int kSlotMarkFace = 222, kSlotMarkEdge = 21;

// Days since an epoch of a yyyymmdd date.
int64_t DRDayNumber(int32_t ymd) {
  // January and February count as months of the year before, which puts the leap day at the year's
  // end. 19700101 gives 0 and 20240301 gives 19783.
  int y = ymd / 10000, m = ymd / 100 % 100, d = ymd % 100;
  y -= m <= 2;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  return static_cast<int64_t>(era) * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy - 719468;
}

// The Sunday that starts the date's week.
int64_t DRWeekStart(int32_t ymd) {
  const int64_t n = DRDayNumber(ymd);
  // Day 0 was a Thursday, hence the 4; the second % 7 keeps the remainder from going negative for
  // earlier dates. For 19783 the remainder is 5, a Friday, so the week starts at 19778.
  return n - ((n + 4) % 7 + 7) % 7;
}

// The calendar date wins when it is set; otherwise the bar's own date is used.
int32_t DRBarDate(const QOHistData& b) { return b.nCalDate > 0 ? b.nCalDate : b.nDate; }

}  // namespace

// In a sorted array the row goes before the first later date, so rows with equal dates keep the
// order they were added in. The index must be that of an existing mark.
void CDRMarkArray::AddTextRow(int i, const DRTextRow& row) {
  std::vector<DRTextRow>& rows = m_marks[static_cast<size_t>(i)].rows;
  if (!m_bSorted) {
    rows.push_back(row);
    return;
  }
  const long date = std::atol(row.date.c_str());
  auto it = std::find_if(rows.begin(), rows.end(),
                         [&](const DRTextRow& r) { return std::atol(r.date.c_str()) > date; });
  rows.insert(it, row);
}

CDRMarkLayer::CDRMarkLayer() = default;

CDRMarkLayer::~CDRMarkLayer() { CloseBalloon(); }

int32_t CDRMarkLayer::LocalToday() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  // tm_year counts from 1900 and tm_mon from 0: 124, 2 and 1 give 20240301.
  return (tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
}

bool CDRMarkLayer::EventBelongs(int nFreq, int32_t E, int32_t D, int32_t N, bool bLast) {
  // Weeks are compared by their Sunday, so a week that spans New Year still matches.
  if (nFreq == 9 || nFreq == 12) return D > 0 && E > 0 && DRWeekStart(E) == DRWeekStart(D);
  if (nFreq == 10 || (nFreq >= 13 && nFreq <= 16)) {
    // These frequencies compare parts of the year, so different years are ruled out first;
    // frequency 16 needs nothing more.
    if (D == 0 || E == 0 || D / 10000 != E / 10000) return false;
    const int me = E / 100 % 100, md = D / 100 % 100;
    switch (nFreq) {
      case 10:
      case 13:
        return me == md;
      case 14:
        // Months 4 to 6 all give 1, so April matches June but not July.
        return (me - 1) / 3 == (md - 1) / 3;
      case 15:
        return (me - 1) / 6 == (md - 1) / 6;
      default:
        return true;
    }
  }
  // A bar covers the days from its date up to the next bar's date: an event on 20240106 belongs to
  // bar 20240105 when the next is 20240108. The last bar has no next one and takes only its own
  // date.
  return (D <= E && E < N) || (bLast && E == D);
}

// Each record goes to the first bar that accepts it. Records landing on the same anchor share one
// mark and add rows to it.
void CDRMarkLayer::BuildMarks(CStockKey* pKey, int nFreq, const std::vector<DRBar>& bars,
                              int32_t today) {
  m_marks.RemoveAll();
  if (!pKey || bars.empty()) return;
  const int items = pKey->GetDBItemCount(DB_EX_RIGHTS, "");
  if (items <= 0) return;
  std::vector<std::string> item;
  for (int k = 0; k < items; ++k) {
    // A usable record needs three fields: date, kind and text, in that order.
    if (!pKey->GetDBItemStringArrayAt(DB_EX_RIGHTS, k, "", item) || item.size() < 3) continue;
    const int32_t E = std::atoi(item[0].c_str());
    // Records dated after today get no mark.
    if (E > today) continue;
    for (size_t j = 0; j < bars.size(); ++j) {
      const bool last = j + 1 == bars.size();
      const int32_t D = DRBarDate(bars[j].bar);
      // For the last bar N equals D, which makes the range test in EventBelongs empty; bLast
      // covers that case.
      const int32_t N = DRBarDate(bars[last ? j : j + 1].bar);
      if (!EventBelongs(nFreq, E, D, N, last)) continue;
      const CPoint& p = bars[j].anchor;
      // An empty rectangle stands for the anchor point. The equality search below relies on it, so
      // all records must be added before DrawMarks replaces the rectangles.
      const CRect anchor(p.x, p.y, p.x, p.y);
      int mark = -1;
      for (int m = 0; m < m_marks.GetCount() && mark < 0; ++m)
        if (m_marks.GetRect(m) == anchor) mark = m;
      if (mark < 0) mark = m_marks.Add(anchor);
      m_marks.AddTextRow(mark, {item[0], item[1], item[2]});
      break;
    }
  }
}

void CDRMarkLayer::DrawMarks(CDC* pDC, CColorScheme* pColors, const CRect& rcArea) {
  if (!pDC || !pColors) return;
  const COLORREF face = pColors->GetColor(kSlotMarkFace);
  const COLORREF edge = pColors->GetColor(kSlotMarkEdge);
  for (int i = 0; i < m_marks.GetCount(); ++i) {
    const CRect a = m_marks.GetRect(i);
    const CPoint p(a.left, a.top);
    // A mark left out here keeps its empty rectangle, which no mouse point can hit.
    if (!rcArea.PtInRect(p)) continue;
    // Centred on x, its bottom two pixels above the anchor, kept inside the area.
    CRect img(p.x - kMarkSize / 2, p.y - 2 - kMarkSize, p.x - kMarkSize / 2 + kMarkSize, p.y - 2);
    // Only left, right and top need a check, since the bottom lies above an anchor already inside
    // the area. With the area's top at 0 and an anchor at y 5, the box is pushed down over its
    // anchor.
    if (img.left < rcArea.left) img.OffsetRect(rcArea.left - img.left, 0);
    if (img.right > rcArea.right) img.OffsetRect(rcArea.right - img.right, 0);
    if (img.top < rcArea.top) img.OffsetRect(0, rcArea.top - img.top);
    pDC->FillSolidRect(&img, face);
    pDC->Draw3dRect(&img, edge, edge);
    // From here the entry is the painted box, no longer the anchor. Drawing again without a new
    // BuildMarks would take its corner for the anchor.
    m_marks.SetRect(i, img);
  }
}

BOOL CDRMarkLayer::LayoutAndDrawChart(CDC* pDC, CStockKey* pKey, CKChartModeData* pData,
                                      CTAObj* pModel, CColorScheme* pColors, const RECT& rcArea,
                                      int nMargin, bool bLog, bool bByBarIndex) {
  // Cleared before the checks, so a layout that fails leaves no old marks to hover over.
  m_marks.RemoveAll();
  if (!pDC || !pKey || !pData || !pModel || !pColors) return FALSE;
  TADataSeriesRef main = pModel->GetMainData();
  const QOHistData* recs = main ? main->GetHist() : nullptr;
  if (!recs) return FALSE;
  int first = 0, last = 0, count = 0;
  if (!pModel->GetVisibleRangeEx(first, last, count)) return FALSE;
  // Laid out by bar index every bar up to the count is its own slot; otherwise only the shown
  // bars with prices the symbol can show (a spread may trade below 0).
  const int end = std::min(bByBarIndex ? count : std::min(last + 1, count),
                           main->GetAllocatedCount());
  const CRect plot = CTAObj::GetPlotRect(rcArea, nMargin);
  const double top = pModel->GetAreaMax(0), bottom = pModel->GetAreaMin(0);
  const int type = pKey->GetSymbolType(), subType = pKey->GetSubType();
  auto valid = [type, subType](int32_t p) { return IsValidPrice(p, type, subType); };
  std::vector<DRBar> bars;
  // With last 99, count 120 and 110 allocated bars, the loop ends before 110 by bar index and
  // before 100 otherwise. Bars skipped for their prices are absent from the list, so their events
  // can fall to the bar before.
  for (int i = std::max(first, 0); i < end; ++i) {
    const QOHistData& r = recs[i];
    if (!bByBarIndex &&
        !(valid(r.nHigh) && valid(r.nLow) && valid(r.nClose) && valid(r.nOpen)))
      continue;
    DRBar b;
    b.slot = i;
    b.bar = r;
    b.anchor.x = CTAObj::BarToX(plot, i, first, last);
    // By bar index the mark sits above the high, otherwise above the close.
    b.anchor.y = CTAObj::ValueToY(bByBarIndex ? r.nHigh : r.nClose, plot, top, bottom, bLog);
    bars.push_back(b);
  }
  BuildMarks(pKey, pData->GetFreq(), bars, LocalToday());
  DrawMarks(pDC, pColors, plot);
  return TRUE;
}

void CDRMarkLayer::BalloonTexts(const std::vector<DRTextRow>& rows, std::string* pTitle,
                                std::string* pBody) {
  std::string kind = rows.empty() ? std::string() : rows.front().kind;
  // Rows of different kinds turn the title's kind into "3": a "1" and a "2" together get the title
  // for both. Each row below still keeps the label of its own kind.
  for (const DRTextRow& r : rows)
    if (r.kind != kind) kind = "3";
  const UINT title = kind == "1" ? kTitleRights : kind == "2" ? kTitleDividend
                                                 : kind == "3" ? kTitleBoth
                                                               : 0;
  if (pTitle) *pTitle = title ? win::LoadStringText(title) : std::string();
  std::string body;
  for (const DRTextRow& r : rows) {
    const UINT label = r.kind == "1" ? kLabelRights : r.kind == "2" ? kLabelDividend
                                                   : r.kind == "3" ? kLabelBoth
                                                                   : 0;
    const long d = std::atol(r.date.c_str());
    char date[16];
    // 20240301 becomes 2024/03/01.
    snprintf(date, sizeof date, "%04ld/%02ld/%02ld", d / 10000, d / 100 % 100, d % 100);
    const std::string text = label ? win::LoadStringText(label) : std::string();
    if (!body.empty()) body += "\n";
    // A row of unknown kind has no label and starts with the date alone.
    body += (text.empty() ? std::string() : text + ":") + date + "\n" + r.text;
  }
  if (pBody) *pBody = body;
}

// FALSE means nothing was done: marks are switched off, or the balloon of the mark under the mouse
// is already up.
BOOL CDRMarkLayer::OnMouseMove(CPoint point, bool bShowDR) {
  if (!bShowDR) return FALSE;
  int found = -1;
  // Where boxes overlap, the mark added first wins.
  for (int i = 0; i < m_marks.GetCount() && found < 0; ++i)
    if (m_marks.GetRect(i).PtInRect(point)) found = i;
  if (found < 0) {
    CloseBalloon();
    m_nHovered = -1;
    return TRUE;
  }
  // The balloon may have closed itself on a mouse move, so the same mark alone is not enough; it
  // must still be shown.
  if (found == m_nHovered && m_pBalloon && m_pBalloon->IsShown()) return FALSE;
  m_nHovered = found;
  std::vector<DRTextRow> rows;
  for (int r = 0; r < m_marks.GetRowCount(found); ++r) rows.push_back(m_marks.GetRow(found, r));
  std::string title, body;
  BalloonTexts(rows, &title, &body);
  CloseBalloon();
  if (!m_pOwner || !m_pOwner->GetSafeHwnd()) return TRUE;
  // If creation throws, the balloon is dropped. The next move over the mark tries again, because
  // m_pBalloon is null.
  try {
    m_pBalloon = std::make_unique<CBalloonHelp>();
    m_pBalloon->SetBackgroundColor(GetSysColor(COLOR_INFOBK));
    m_pBalloon->SetForegroundColor(GetSysColor(COLOR_INFOTEXT));
    m_pBalloon->SetTimeout(-1);
    const CRect rc = m_marks.GetRect(found);
    m_pBalloon->SetMouseMoveTolerance(rc.Height());
    CPoint centre = rc.CenterPoint();
    m_pOwner->ClientToScreen(&centre);
    m_pBalloon->Create(title, body, centre, CBalloonHelp::unCLOSE_ON_MOUSE_MOVE, m_pOwner, "", -1);
  } catch (...) {
    m_pBalloon.reset();
  }
  return TRUE;
}

void CDRMarkLayer::CloseBalloon() {
  // The window is destroyed before its object is released. Without a balloon this does nothing, so
  // callers need not check.
  if (m_pBalloon) m_pBalloon->DestroyWindow();
  m_pBalloon.reset();
}
