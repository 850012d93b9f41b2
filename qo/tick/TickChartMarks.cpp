// What the user did and set for the intraday chart's symbol: the trade marks of the user's
// orders and deals with the placement of their labels, the alert prices, the trade ticks that
// no series shows, the balloon over a CDP label; and the sessions widened by the odd-lot
// periods and by indicator 64's points.
#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <mutex>
#include <shared_mutex>

#include "QoAlert/QoAlertMgr.h"
#include "feed/Fields.h"
#include "qo/base/FontRef.h"
#include "qo/document/ColorScheme.h"
#include "qo/tick/TickChartOverlay.h"
#include "qo/tick/TickChartWnd.h"
#include "qo/tick/TickIndicatorCalc.h"
#include "qo/tick/TickModeData.h"
#include "qoStock/StockKey.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/TradeCenter.h"
#include "qoUI/BalloonHelp.h"
#include "win/Dc.h"
#include "win/Module.h"
#include "win/Gdi.h"

namespace {

// LoadExcludedTicks reads this list: field 197 gives the text to compare with the excluded mark,
// field 198 the tick number that is kept.
constexpr int kMarksEventList = 28;
constexpr int kMarksEventText = 197;
constexpr int kMarksEventTick = 198;
constexpr UINT kMarksExcludedTextId = 39136;
constexpr int kMarksAlertField = 48;
constexpr int kMarksAlertType = 2;
constexpr int kMarksBalloonMs = 2000;
constexpr int kMarksDataInset = 10;
constexpr int kMarksLinkedIndicator = 64;

// Ten to the power of the decimals, used as the base when a record's price becomes a whole number:
// 2 gives 100, while 0 or a negative count gives 1. Nine decimals are the most an int can hold.
int MarksPriceBase(int decimals) {
  int base = 1;
  for (int i = 0; i < decimals; ++i) base *= 10;
  return base;
}

}  // namespace

// ---- Trade notices and records ----

void CTickChartWnd::RegisterTradeNotices() {
  if (CDealMgr* deals = DealMgr(); deals && GetSafeHwnd())
    deals->GetTradeCenter()->AddNotifyWnd(GetSafeHwnd());
}

// Needs the handle that was registered, so it has to run while the window still exists; without a
// handle nothing is removed.
void CTickChartWnd::UnregisterTradeNotices() {
  if (CDealMgr* deals = DealMgr(); deals && GetSafeHwnd())
    deals->GetTradeCenter()->RemoveNotifyWnd(GetSafeHwnd());
}

// Gives back one reference per record. m_tradeMarks holds the same pointers without a reference of
// its own, so it has to be emptied together with these lists, as LoadTradeMarks does.
void CTickChartWnd::ClearTradeRecords() {
  for (CTradeQueryRecord* r : m_tradeRecords0)
    if (r) r->Release();
  for (CTradeQueryRecord* r : m_tradeRecords1)
    if (r) r->Release();
  m_tradeRecords0.clear();
  m_tradeRecords1.clear();
}

void CTickChartWnd::LoadTradeMarks() {
  ClearTradeRecords();
  m_tradeMarks.clear();
  CDealMgr* deals = DealMgr();
  CStockKey* key = GetStockKey();
  // The old records and marks are gone by now, so a chart without a key or an initialised deal
  // manager keeps no marks of an earlier symbol.
  if (!deals || !deals->IsInit() || !key) return;
  CTradeCenter* center = deals->GetTradeCenter();
  std::string id;
  key->GetID(id);
  const int dealType = center->GetDealType(key);
  center->GetQueryData(m_tradeRecords0, std::string(), dealType, 0, id);
  center->GetQueryData(m_tradeRecords1, std::string(), dealType, 1, id);
  for (int kind = 0; kind < 2; ++kind)
    for (CTradeQueryRecord* r : kind == 0 ? m_tradeRecords0 : m_tradeRecords1) {
      if (!r) continue;
      const int minute = tickoverlay::MinuteOfDay(r->tTime);
      int price =
          static_cast<int>(COrderUtil::Double2Long(r->dPrice, MarksPriceBase(r->nDecimals)));
      // FormatDealValue may replace the price with a quote value, so it runs before the key is
      // built; the text is needed only by PlaceTradeMarks, which formats it again.
      std::string text;
      // A record whose price cannot be resolved stays under the price it gives.
      FormatDealValue(key, &price, r->nPriceType, r->nOrderKind, &text);
      // Records of the same kind, minute and price gather in one vector, the form PlaceTradeMarks
      // stacks.
      m_tradeMarks[tickoverlay::TradeMarkKey(kind, minute, price)].push_back(r);
    }
}

// Writes the price text of a record and, where the price follows a quote field, puts that field's
// value into *pPrice. Order kind 2 wins over the price type: kind 2 with type 3 reads the last
// price, not field 6. With no field chosen the given price is formatted and left unchanged.
BOOL CTickChartWnd::FormatDealValue(CStockKey* pKey, int* pPrice, int nPriceType, int nOrderKind,
                                    std::string* pOut) {
  if (pOut) pOut->clear();
  if (!pKey || !pPrice || !pOut) return FALSE;
  int field = 0;
  if (nOrderKind == 2)
    field = FIELD_LAST_PRICE;
  else if (nPriceType == 1)
    field = 10;
  else if (nPriceType == 2)
    field = 11;
  else if (nPriceType == 3)
    field = 6;
  if (field == 0) {
    pKey->GetPriceString(*pPrice, *pOut, 0);
    return TRUE;
  }
  const int value = GetQuoteFieldString(pKey, field, pOut, 0);
  // INT_MIN stands for no value, so the caller's own price survives it.
  if (value != INT_MIN) *pPrice = value;
  return *pOut != "--" ? TRUE : FALSE;
}

std::string CTickChartWnd::TradeMarkLabel(char cSide, int nOrderType) {
  const UINT id = tickoverlay::TradeMarkLabelId(cSide, nOrderType);
  return id ? win::LoadStringText(id) : std::string();
}

void CTickChartWnd::TradeMarkColour(COLORREF* pOut, char cSide, int nOrderType) {
  // Slot 0 or a missing scheme leaves *pOut as it was, so the caller should set a fallback colour
  // first.
  const int slot = tickoverlay::TradeMarkColourSlot(cSide, nOrderType);
  if (pOut && slot && GetScheme()) *pOut = GetScheme()->GetColor(slot);
}

// ---- Placement of the trade marks ----

BOOL CTickChartWnd::TradeMarkPoint(const CRect& rcArea, int* pPoint, int nPrice, int nSeconds) {
  if (!pPoint || nPrice < m_nPaintPriceMin || nPrice > m_nPaintPriceMax) return FALSE;
  CStockKey* key = GetStockKey();
  const PricePaintFrame& f = m_paintFrame;
  int x = 0;
  if (m_bTickMode) {
    // The empty test comes first because front() and back() need at least one element.
    if (m_visibleTickTimes.empty() || nSeconds < static_cast<int>(m_visibleTickTimes.front()) ||
        nSeconds > static_cast<int>(m_visibleTickTimes.back()))
      return FALSE;
    x = XOfSlotTime(rcArea, nSeconds);
    if (VisibleTickAtX(rcArea, x, GetTickRecordCount(key, m_nTickListKind)) < 0) return FALSE;
  } else {
    CRect area = rcArea;
    if (!IsPlainTickChart()) area.left += kMarksDataInset;
    bool inSession = false;
    // The smallest of the three counts bounds the loop, so neither vector is read past its end
    // when the count and the vectors differ.
    const int n = std::min<int>({m_nSessionCount, static_cast<int>(m_sessionStarts.size()),
                                 static_cast<int>(m_sessionEnds.size())});
    // Both ends belong to a session: a time equal to a start or an end is accepted, one in a break
    // between sessions is not.
    for (int j = 0; j < n; ++j)
      inSession = inSession || (static_cast<int>(m_sessionStarts[j]) <= nSeconds &&
                                nSeconds <= static_cast<int>(m_sessionEnds[j]));
    if (!inSession) return FALSE;
    x = XOfTime(area, nSeconds, FALSE);
    int index = -1;
    if (!TickAtOrAfterX(key, area, x, &index)) return FALSE;
  }
  pPoint[0] = x;
  pPoint[1] = YOfPrice(nPrice, f.rcUpper, f.rcLower, f.nRefPrice, f.nTop, f.nBottom, f.bSingle);
  return TRUE;
}

// Lays the records of one mark out as a stack. pRects receives the first record's arrow, then a
// box and a text rectangle per record, so three records give seven entries and record k has its
// box at 1 + 2k and its text at 2 + 2k. On FALSE it may hold just the part already placed, so the
// result must be tested. The records must not be null.
BOOL CTickChartWnd::PlaceTradeMarks(CDC* pDC, const CRect& rcArea,
                                    const std::vector<CTradeQueryRecord*>& deals,
                                    std::vector<CRect>* pRects, BOOL bAbove, BOOL bToLeft) {
  if (pRects) pRects->clear();
  CStockKey* key = GetStockKey();
  CFontRef* textFont = nullptr;
  CFontRef* digitFont = nullptr;
  if (!key || !pRects || deals.empty() || !GetChartFont(&textFont, TRUE) ||
      !GetChartFont(&digitFont, FALSE))
    return FALSE;
  CSize quarter;
  // A full-width character sets the spacing unit; a quarter of its width goes into each MarkText.
  textFont->GetTextExtent(quarter, pDC, "國");
  CRect prevBox;
  for (size_t k = 0; k < deals.size(); ++k) {
    const CTradeQueryRecord& r = *deals[k];
    int price = static_cast<int>(COrderUtil::Double2Long(r.dPrice, MarksPriceBase(r.nDecimals)));
    std::string value;
    FormatDealValue(key, &price, r.nPriceType, r.nOrderKind, &value);
    const std::string label = TradeMarkLabel(r.cSide, r.nOrderType);
    tickoverlay::MarkText t;
    textFont->GetTextExtent(t.label, pDC, label);
    digitFont->GetTextExtent(t.value, pDC, value);
    t.quarter = quarter.cx / 4;
    CRect box, text;
    // Only the first record is tied to the chart by time and price; the later ones take their
    // place from the box before them, at its top edge when stacking upward and at its bottom edge
    // otherwise.
    if (k == 0) {
      int point[2] = {0, 0};
      CRect arrow;
      if (!TradeMarkPoint(rcArea, point, price, tickoverlay::MinuteOfDay(r.tTime)) ||
          !tickoverlay::PlaceFirstMark(rcArea, t, point[0], point[1], bAbove, bToLeft, &arrow, &box,
                                       &text))
        return FALSE;
      pRects->push_back(arrow);
    } else if (!tickoverlay::PlaceNextMark(rcArea, t, prevBox.left,
                                           bAbove ? prevBox.top : prevBox.bottom, bAbove, &box,
                                           &text)) {
      return FALSE;
    }
    pRects->push_back(box);
    pRects->push_back(text);
    prevBox = box;
  }
  return TRUE;
}

// ---- Alert prices ----

void CTickChartWnd::LoadAlertPrices() {
  m_alertPrices.clear();
  CStockKey* key = GetStockKey();
  if (!key) return;
  std::string id;
  key->GetID(id);
  // The lock covers the lookup and the whole loop, since the iterator points into the shared map.
  // The values are copied out, so the chart can use them after the lock is released.
  std::unique_lock<CRWLock> lock(CQoAlertMgr::AlertWLock());
  const auto& map = CQoAlertMgr::AlertMap();
  auto it = map.find(id);
  if (it == map.end()) return;
  for (const QoAlertCondition& c : it->second.conditions)
    if (c.field == kMarksAlertField && c.type == kMarksAlertType && c.active)
      m_alertPrices.push_back(c.value);
}

// ---- Excluded ticks ----

void CTickChartWnd::LoadExcludedTicks(int) {
  CStockKey* key = GetStockKey();
  if (!key) return;
  m_excludedTicks.clear();
  const std::string mark = win::LoadStringText(kMarksExcludedTextId);
  const int count = GetTickRecordCount(key, kMarksEventList);
  for (int i = 0; i < count; ++i) {
    std::string text;
    GetTickFieldString(key, kMarksEventList, i, kMarksEventText, &text, 0);
    // If the mark string fails to load it is empty and would equal the empty text of ordinary
    // records; the first test prevents those from being excluded.
    if (!mark.empty() && text == mark)
      m_excludedTicks.insert(GetTickField(key, kMarksEventList, i, kMarksEventTick));
  }
}

BOOL CTickChartWnd::IsExcludedTick(int nTick) {
  return m_excludedTicks.count(nTick) ? TRUE : FALSE;
}

// ---- The CDP balloon ----

int CTickChartWnd::HitTestCdpLabel(int x, int y) {
  // Where labels overlap, the lowest index wins. PtInRect leaves out the right and bottom edges: a
  // label from 10 to 60 is hit at x 59 but not at 60.
  for (int i = 0; i < 4; ++i)
    if (m_cdpLevels[i].rcLabel.PtInRect(CPoint(x, y))) return i;
  return -1;
}

void CTickChartWnd::RemoveCdpBalloon() {
  if (!m_pCdpBalloon) return;
  if (m_pCdpBalloon->IsShown()) m_pCdpBalloon->DestroyWindow();
  m_pCdpBalloon.reset();
}

void CTickChartWnd::OnCdpHover(int x, int y) {
  const int i = HitTestCdpLabel(x, y);
  if (i < 0 || i > 3) {
    // Forgetting the label lets the balloon open again when the pointer returns to the same one.
    m_nHoverCdp = -1;
    return;
  }
  // Mouse moves within one label stop here, so the balloon is not rebuilt at each of them.
  if (i == m_nHoverCdp) return;
  m_nHoverCdp = i;
  RemoveCdpBalloon();
  const CdpLevel& level = m_cdpLevels[i];
  auto balloon = std::make_unique<CBalloonHelp>();
  balloon->SetBackgroundColor(::GetSysColor(COLOR_INFOBK));
  balloon->SetForegroundColor(::GetSysColor(COLOR_INFOTEXT));
  balloon->SetTimeout(kMarksBalloonMs);
  // The anchor is 2 units inside the left edge at half height: a label with top 40 and height 16
  // gives y 48. It is turned into screen coordinates before the balloon is created.
  CPoint anchor(level.rcLabel.left + 2, level.rcLabel.top + level.rcLabel.Height() / 2);
  if (GetSafeHwnd()) ClientToScreen(&anchor);
  try {
    // Ownership passes to the member only on success; otherwise the local pointer frees the
    // balloon and the member stays empty.
    if (balloon->Create(level.title, level.text, anchor, 0, this, std::string(), -1))
      m_pCdpBalloon = std::move(balloon);
  } catch (const std::exception&) {
    // A balloon that cannot be made is tried again at the next label.
  }
}

// ---- Session adjustments ----

void CTickChartWnd::AddOddLotSessions() {
  CStockKey* key = GetStockKey();
  CTickModeData* mode = GetModeData();
  if (!key || !mode) return;
  const int tail = GetTailMinutes(key, mode);
  std::vector<std::pair<UINT, UINT>> periods;
  for (int i = 0; i < 4; ++i) {
    UINT start = 0, end = 0;
    // Slots for which no period can be formed are passed over, so periods may hold fewer than four
    // entries.
    if (tickoverlay::PeriodOfTradeTime(key->GetOddTradeTime(i), tail, &start, &end))
      periods.emplace_back(start, end);
  }
  tickoverlay::AddOddLotPeriods(m_sessionStarts, m_sessionEnds, periods);
  // The call may change the number of sessions, and TradeMarkPoint looks at no more than
  // m_nSessionCount of them.
  m_nSessionCount = static_cast<int>(m_sessionStarts.size());
}

void CTickChartWnd::ClampSessionsToIndicator() {
  CTickModeData* mode = GetModeData();
  if (!mode || !mode->GetShowInd() || mode->GetInd() != kMarksLinkedIndicator || !m_pIndicatorCalc)
    return;
  std::vector<int> times;
  if (m_bTickMode) {
    const TickIndicatorPoint* p = m_pIndicatorCalc->GetTickPoints();
    for (int i = 0; p && i < m_pIndicatorCalc->GetTickPointCount(); ++i) times.push_back(p[i].time);
  } else {
    const MinuteIndicatorPoint* p = m_pIndicatorCalc->GetMinutePoints();
    for (int i = 0; p && i < m_pIndicatorCalc->GetMinutePointCount(); ++i)
      times.push_back(p[i].time);
  }
  if (times.empty()) return;
  // Points with time 0 or less carry no usable time and are skipped from both ends: 0, 0, 905,
  // 1320, 0 gives 905 and 1320. If no time is positive the sessions stay as they are.
  auto first = std::find_if(times.begin(), times.end(), [](int t) { return t > 0; });
  auto last = std::find_if(times.rbegin(), times.rend(), [](int t) { return t > 0; });
  if (first == times.end() || last == times.rend()) return;
  tickoverlay::ClampSessions(m_sessionStarts, m_sessionEnds, *first, *last);
}
