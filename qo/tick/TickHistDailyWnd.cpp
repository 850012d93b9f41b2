// The historical-day chart: the chosen day, its trading-day calendar, the data it reads, its
// title row and information block.

#include "qo/tick/TickHistDailyWnd.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "feed/Fields.h"
#include "qo/base/AppWnd.h"
#include "qo/base/CellDraw.h"
#include "qo/base/FontRef.h"
#include "qo/base/SymbolChecks.h"
#include "qo/base/SymbolDisplayField.h"
#include "qo/base/ValueFormat.h"
#include "qo/chart/InspectBar.h"
#include "qo/chart/ToolMgr.h"
#include "qo/document/ColorScheme.h"
#include "qo/quote/QuoteCellColor.h"
#include "qo/quote/SymbolLabel.h"
#include "qo/session/TradeSessions.h"
#include "qo/tick/TickChartOverlay.h"
#include "qo/tick/TickInspectorTexts.h"
#include "qo/tick/TickHistDatePicker.h"
#include "qo/tick/TickModeData.h"
#include "qoStock/StockKey.h"
#include "win/Dc.h"
#include "win/Module.h"

// Creation through the runtime class takes no arguments, so the constructor makes just the
// settings object. The pane's symbol and fonts and the date button wait for OnCreate, when the
// window has its place in the pane.
IMPLEMENT_DYNCREATE(CHistTickChartWnd, CTickChartWnd)

namespace {

constexpr int kHistSubchart = 45;
constexpr int kHistFreqTrades = 1;
constexpr int kHistDBTradingDays = 47;
constexpr UINT kHistButtonId = 1101;
constexpr int kHistButtonSize = 16;
// The date button's icons, one per colour-scheme style.
constexpr UINT kHistButtonBitmap = 26075;
constexpr COLORREF kHistButtonMask = RGB(127, 127, 127);
// The title row starts this far to the right of the date button's left edge: the button is 16
// wide, which leaves 4 pixels between them.
constexpr int kHistTitleShift = 20;
// The slots are indexes for GetSchemeColor, so a change of scheme needs no change here. A limit
// price uses two of them, one for the text and one for the ground behind it.
constexpr int kHistSlotBackground = 20;
constexpr int kHistSlotNotice = 21;
constexpr int kHistSlotUnchanged = 27;
constexpr int kHistSlotUp = 28;
constexpr int kHistSlotDown = 29;
constexpr int kHistSlotLimitUpBack = 31;
constexpr int kHistSlotLimitDownBack = 33;
constexpr int kHistSlotLimitUpText = 347;
constexpr int kHistSlotLimitDownText = 348;
constexpr UINT kHistNoDayDataString = 63749;
// This text holds a "%s" that DrawNoDataNotice replaces with the subchart's name, whose string id
// is the base below plus the subchart number: 39050 + 45 = 39095.
constexpr UINT kHistNoDataFormatString = 62907;
constexpr UINT kHistSubchartNameBase = 39050;
// The order from left to right on screen. Which fields get a place at all is decided by
// histday::kTitlePriority, so both lists must hold the same five codes; a code missing from either
// one is not drawn.
const int kHistTitleDisplay[5] = {FIELD_TIME, FIELD_LAST_PRICE, FIELD_CHANGE, FIELD_CHANGE_RATIO,
                                  FIELD_TOTAL_VOLUME};
// Fields of the information block, two rows of four, and their captions.
const int kHistInfoFields[8] = {FIELD_REF_PRICE,    FIELD_CHANGE,     FIELD_CHANGE_RATIO,
                                FIELD_TOTAL_VOLUME, FIELD_OPEN_PRICE, FIELD_HIGH_PRICE,
                                FIELD_LOW_PRICE,    FIELD_AVG_PRICE};
// Runs parallel to kHistInfoFields: entry i is the caption of field i, so the two arrays must be
// changed together.
const UINT kHistInfoCaptions[8] = {40008, 40001, 40002, 39006, 40010, 40004, 40005, 40006};
constexpr int kHistInfoRows = 2;
constexpr int kHistInfoColumns = 4;
// Symbol types the store serves.
const int kHistTypes[] = {1, 2, 3, 5, 6, 7, 9, 10, 11, 15, 16, 17, 19};

// The day's volume in lots: the store's shares divided by the live trading unit, in the quote
// field rules of the volume. A unit that is missing or not above 0 divides nothing.
std::string HistVolumeText(CStockKey* pKey, int nRefVolume) {
  // For example 5,000,000 shares with a trading unit of 1000 are formatted as 5000 lots. The "--"
  // remains for a missing key or volume, and the store's own text is the fallback when the
  // formatter gives nothing.
  std::string text = "--";
  if (!pKey) return text;
  const int v = pKey->GetHistDailyFieldString(FIELD_TOTAL_VOLUME, text, 0);
  if (v == FIELD_NO_VALUE) return "--";
  const int unit = pKey->GetField(FIELD_LOT_SIZE);
  const double lots = unit != FIELD_NO_VALUE && unit > 0 ? static_cast<double>(v) / unit : v;
  std::string id;
  pKey->GetID(id);
  std::string formatted;
  FormatQuoteValue(id, pKey->GetSymbolType(), pKey->GetSubType(), formatted, lots,
                   FIELD_TOTAL_VOLUME, nRefVolume, GetSymbolDisplayField(pKey), nullptr, FALSE);
  return formatted.empty() ? text : formatted;
}

// The slot of the change ratio: 21 for none or 0, else up or down, swapped when the scheme's
// rule of the field says so.
int HistRatioSlot(int v, CColorScheme* pScheme) {
  // With swapping on, the comparison turns the result round: v = -150 gives false != true, which
  // is the up slot, and v = 150 gives the down slot. Zero and missing values leave before that, so
  // swapping does not touch them.
  if (v == FIELD_NO_VALUE || v == 0) return kHistSlotNotice;
  const bool swap = GetFieldColorSetting(FIELD_CHANGE_RATIO, pScheme) == FIELD_COLOR_FOLLOW_SWAP;
  return (v > 0) != swap ? kHistSlotUp : kHistSlotDown;
}

// Dates are handled in this code as plain numbers such as 20240305, which compare in calendar
// order. The day is that of the local time zone, the same one HistLocalMidnight uses, so the two
// functions undo each other.
int HistYmdOfLocal(time_t t) {
  struct tm tmv {};
  localtime_r(&t, &tmv);
  return (tmv.tm_year + 1900) * 10000 + (tmv.tm_mon + 1) * 100 + tmv.tm_mday;
}
time_t HistLocalMidnight(int ymd) {
  struct tm tmv {};
  tmv.tm_year = ymd / 10000 - 1900;
  tmv.tm_mon = ymd / 100 % 100 - 1;
  tmv.tm_mday = ymd % 100;
  // With -1 mktime finds out itself whether summer time applies on that day. A fixed 0 would give
  // a time one hour off for days in summer time.
  tmv.tm_isdst = -1;
  return mktime(&tmv);
}

}  // namespace

namespace histday {

// The order in which the fields claim room in the title: the price first, the time last. DrawTitle
// measures in this order because FitTitleFields matches widths to codes by position.
const int kTitlePriority[5] = {FIELD_LAST_PRICE, FIELD_CHANGE, FIELD_TOTAL_VOLUME,
                               FIELD_CHANGE_RATIO, FIELD_TIME};

// Gives the oldest and the newest month of a twelve-month span, oldest first. For 20240315 the
// walk goes from 202403 back to 202304 and the result is "202304,202403". The text serves both as
// the calendar request and as the key for reading the answer, and ApplyDateRange takes its lower
// limit from the front.
std::string BuildMonthRange(int ymd) {
  int y = ymd / 10000, m = ymd / 100 % 100;
  std::string text;
  for (int i = 0; i < 12; ++i) {
    // Stepping back from January leaves m at 0, which becomes December of the year before.
    if (m <= 0) {
      m = 12;
      --y;
    }
    const int v = y * 100 + m;
    // Months before 201101 are left out. A date in 201105 therefore gives just "201105", and a
    // date before 2011 an empty text, on which LoadTradingDays asks for nothing.
    if (v >= 201101) {
      if (i == 0 || i == 11) text = std::to_string(v) + "," + text;
    }
    --m;
  }
  while (!text.empty() && text.back() == ',') text.pop_back();
  return text;
}

BOOL IsTradingDay(const std::vector<int>& days, int date) {
  // Without a calendar or a chosen date nothing can be ruled out, so the answer is yes. Otherwise
  // the chart would show the no-data notice for every day until the calendar has arrived.
  if (date <= 0 || days.empty()) return TRUE;
  return std::find(days.begin(), days.end(), date) != days.end();
}

// Returns the first entry before the reference, so the list has to run from newest to oldest for
// this to be the latest such day. The reference day itself does not count: past days end before
// it.
int LastTradingDay(const std::vector<int>& days, int reference) {
  for (int d : days)
    if (d < reference) return d;
  // Without a matching entry the calendar day before is taken, whether or not it was traded:
  // 20240301 gives 20240229. Going back 24 hours from noon, not midnight, keeps the result on the
  // right date when a clock change makes a day 23 or 25 hours long.
  return HistYmdOfLocal(HistLocalMidnight(reference) + 12 * 3600 - 86400);
}

// Gives room to the fields by priority, then returns the chosen ones in display order. With 200
// pixels and widths 80, 60, 70, 50, 40 the sums are 80, 140 and 210, so price and change are
// taken.
std::vector<int> FitTitleFields(int available, const std::vector<int>& widthsByPriority) {
  int x = 0;
  std::vector<bool> taken(5, false);
  for (size_t i = 0; i < 5 && i < widthsByPriority.size(); ++i) {
    if (x >= available) break;
    // The width is added even when the field does not fit. That ends the loop on the next round,
    // so a narrow field of low priority cannot take the place of a more important one. A field
    // must end before the limit; reaching it exactly is too wide.
    x += widthsByPriority[i];
    if (x < available) taken[i] = true;
  }
  std::vector<int> out;
  for (int code : kHistTitleDisplay)
    for (int i = 0; i < 5; ++i)
      if (kTitlePriority[i] == code && taken[static_cast<size_t>(i)]) out.push_back(code);
  return out;
}

// Finds the cell width for the information block; gap and column count go in as wishes and come
// back as what fits. A result of 0 means that there is nothing to lay out, and the caller then
// draws nothing.
int CalcInfoCellWidth(int blockWidth, int widestCaption, int widestValue, int* pGap,
                      int* pColumns) {
  int c = *pColumns;
  const int k = widestCaption + widestValue;
  if (k <= 0 || c <= 0) return 0;
  const int free = blockWidth - *pGap * (c - 1);
  // When the wished columns fit, they share the whole width evenly, and gap and count stay as they
  // were passed.
  if (free / k >= c) return free / c;
  const int oldGap = *pGap;
  // Otherwise the columns are counted again with the smallest gap. Each round lowers c or ends the
  // loop, and the floor of 1 keeps it from reaching zero. For width 275, k = 90 and four columns,
  // (275 - 3) / 90 gives 3, and (275 - 2) / 90 confirms it.
  int gap = 1;
  for (;;) {
    const int next = std::max(1, (blockWidth - (c - 1) * gap) / k);
    if (next >= c) break;
    c = next;
  }
  // The pixels left over widen the gap again, up to the wished one. In the example above 275 - 270
  // leaves 5 pixels for two gaps, so the gap is 2. A single column has no gap to share, and the
  // test also prevents a division by zero.
  if (c != 1) gap = std::min(oldGap, (blockWidth - k * c) / (c - 1));
  *pGap = gap;
  *pColumns = c;
  return k;
}

}  // namespace histday

// The window has settings of its own because its layout is fixed while the pane's settings belong
// to the live chart. Changing the pane's object from here would change that chart too.
CHistTickChartWnd::CHistTickChartWnd() : m_pOwnMode(std::make_unique<CTickModeData>()) {}

CHistTickChartWnd::~CHistTickChartWnd() = default;

BOOL CHistTickChartWnd::IsHistSupported(int nSymbolType) {
  // Unknown types are refused. The answer steers painting, mouse handling, notices and the date
  // button alike, so a type added to the list turns all of them on.
  return std::find(std::begin(kHistTypes), std::end(kHistTypes), nSymbolType) !=
                 std::end(kHistTypes)
             ? TRUE
             : FALSE;
}

BOOL CHistTickChartWnd::IsSupportedSymbol() const {
  CStockKey* key = GetStockKey();
  return key && IsHistSupported(key->GetSymbolType());
}

// Hides the pane's settings from the base chart, which gets the own ones through this override.
// Code here that needs the pane's symbol or fonts must name CTickChildWnd::GetModeData explicitly.
CTickModeData* CHistTickChartWnd::GetModeData() const { return m_pOwnMode.get(); }

INT_PTR CHistTickChartWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
  // A symbol without past days shows only its notice: no line under the mouse has a tip.
  return IsSupportedSymbol() ? CTickChartWnd::OnToolHitTest(point, pTI) : -1;
}

void CHistTickChartWnd::InitOwnModeData() {
  // Runs before the base OnCreate, so the base finds the symbol, the fixed layout and the fonts
  // already set. Without a pane the symbol stays unset, and OnSymbolChanged sets it later.
  if (!m_pOwnMode) return;
  CTickModeData* pane = CTickChildWnd::GetModeData();
  std::string symbol;
  if (pane && pane->GetSymbolID(symbol)) m_pOwnMode->SetSymbolID(symbol, TRUE, FALSE);
  m_pOwnMode->SetLayout(1);
  m_pOwnMode->SetSubchart(kHistSubchart);
  m_pOwnMode->SetShowTab(0);
  m_pOwnMode->SetShowInd(0);
  m_pOwnMode->SetShowAvgLine(0);
  m_pOwnMode->SetShowBenchmark(false);
  m_pOwnMode->SetChart(2);
  CopyPaneFont();
}

void CHistTickChartWnd::CopyPaneFont() {
  CTickModeData* pane = CTickChildWnd::GetModeData();
  // The fonts are copied, not shared, so a font change in the pane has no effect here until this
  // is called again, as OnFontChanged does.
  if (!m_pOwnMode || !pane) return;
  m_pOwnMode->SetFontSize(pane->GetFontSize());
  m_pOwnMode->SetTextFontFace(pane->GetTextFontFace());
  m_pOwnMode->SetDigitFontFace(pane->GetDigitFontFace());
}

// ---- Data: the chosen day's store ----

int CHistTickChartWnd::GetTickRecordCount(CStockKey* pKey, int nListKind) {
  // The store's current index serves as a count: the newest record is at this value minus 1, which
  // is how the title reads the last price.
  return pKey ? pKey->GetHistDailyTickCurrentIndex(nListKind) : 0;
}
int CHistTickChartWnd::GetTickField(CStockKey* pKey, int nListKind, int nIndex, int nField) {
  return pKey ? pKey->GetHistDailyTickField(nListKind, nIndex, nField) : FIELD_NO_VALUE;
}
int CHistTickChartWnd::GetTickFieldString(CStockKey* pKey, int nListKind, int nIndex, int nField,
                                          std::string* pOut, int nFlag) {
  // Set before the key is tested, so a caller that ignores the result still has a text to show.
  // The output pointer may be null when just the number is wanted.
  if (pOut) *pOut = "--";
  if (!pKey) return FIELD_NO_VALUE;
  std::string text;
  const int v = pKey->GetHistDailyTickFieldString(nListKind, nIndex, nField, text, nFlag);
  if (pOut) *pOut = text;
  return v;
}
int CHistTickChartWnd::GetQuoteField(CStockKey* pKey, int nField) {
  // Goes to the chosen day's store, so the base chart's calculations use that day's reference
  // price and limits and not the live ones. For the quote date a stored 0 counts as missing; with
  // no chosen day either, the stored value is returned unchanged.
  if (!pKey) return FIELD_NO_VALUE;
  const int value = pKey->GetHistDailyField(nField);
  // The day's store carries no quote date; the tools anchor on the chosen day.
  if (nField == FIELD_QUOTE_DATE && (value == FIELD_NO_VALUE || value == 0) && m_nChosenDate > 0)
    return static_cast<int>(HistLocalMidnight(m_nChosenDate));
  return value;
}
int CHistTickChartWnd::GetQuoteFieldString(CStockKey* pKey, int nField, std::string* pOut,
                                           int nFlag) {
  if (pOut) *pOut = "--";
  if (!pKey) return FIELD_NO_VALUE;
  std::string text = "--";
  const int v = pKey->GetHistDailyFieldString(nField, text, nFlag);
  if (pOut) *pOut = text;
  return v;
}

// ---- Sessions ----

BOOL CHistTickChartWnd::BuildSessions(CStockKey* pKey, CTickModeData* pSettings) {
  // The own settings never show benchmarks, so the base gives the plain sessions.
  if (!CTickChartWnd::BuildSessions(pKey, pSettings)) return FALSE;
  // Runs after the base has filled the session lists, since it widens what is there and does
  // nothing while they are empty.
  ExtendSessionsToHistory(pKey ? pKey : GetStockKey());
  return TRUE;
}

void CHistTickChartWnd::ExtendSessionsToHistory(CStockKey* pKey) {
  // The trading hours of a past day can differ from today's sessions. The times really traded are
  // read from the day's ticks and the sessions widened to cover them, so that those ticks have a
  // place on the time axis.
  if (!pKey || m_sessionStarts.empty() || m_sessionEnds.empty()) return;
  std::vector<std::pair<int, int>> sections;
  pKey->GetHistDailyTimeSection(sections);
  CSessionList traded;
  // A section is a pair of record indexes, not times. When record 0 carries 32400 and the last one
  // 48600, the section becomes 09:00 to 13:30.
  for (const auto& [first, last] : sections) {
    const int start = pKey->GetHistDailyTickField(m_nTickListKind, first, FIELD_TIME);
    const int end = pKey->GetHistDailyTickField(m_nTickListKind, last, FIELD_TIME);
    // A section without valid times ends the search. The sections before it still count, the later
    // ones are dropped.
    if (start <= 0 || end <= 0 || start == FIELD_NO_VALUE || end == FIELD_NO_VALUE) break;
    traded.emplace_back(start, end);
  }
  if (traded.empty()) return;
  WidenSessionsBy(pKey, traded);
  // The count is kept apart from the lists, so it is taken again after the widening and cannot
  // disagree with their size.
  m_nSessionCount = static_cast<int>(m_sessionStarts.size());
}

// ---- Trading days and the chosen date ----

void CHistTickChartWnd::LoadTradingDays() {
  // Cleared first: after a symbol change the old calendar must not judge the new symbol's dates.
  // Any early return leaves the list empty, which IsTradingDay reads as no restriction.
  m_tradingDays.clear();
  CStockKey* key = GetStockKey();
  if (!key) return;
  const std::string range = histday::BuildMonthRange(HistYmdOfLocal(time(nullptr)));
  if (range.empty()) return;
  // The request comes before the count. When the data is not there yet the count gives no days,
  // and the notice of type 8 in OnMVDataNotify loads the list again.
  key->UpdateDBData(kHistDBTradingDays, range);
  const int n = key->GetDBItemCount(kHistDBTradingDays, range);
  for (int i = 0; i < n; ++i) {
    std::vector<std::string> item;
    if (!key->GetDBItemStringArrayAt(kHistDBTradingDays, i, range, item) || item.empty() ||
        item[0].empty())
      continue;
    // The first string of an item holds days separated by commas. Empty parts are skipped, so
    // "20240305,,20240304," gives two days. They are appended in the order received, on which
    // LastTradingDay relies.
    size_t at = 0;
    while (at <= item[0].size()) {
      const size_t comma = item[0].find(',', at);
      const std::string part =
          item[0].substr(at, comma == std::string::npos ? std::string::npos : comma - at);
      if (!part.empty()) m_tradingDays.push_back(std::atoi(part.c_str()));
      if (comma == std::string::npos) break;
      at = comma + 1;
    }
  }
}

int CHistTickChartWnd::GetLastTradingDay() {
  // The symbol's own quote date is preferred to the clock: on a weekend it still names the last
  // session, and the search then goes to the day before that session. Today's date is used when
  // the symbol has none.
  int reference = HistYmdOfLocal(time(nullptr));
  if (CStockKey* key = GetStockKey()) {
    const int32_t t = key->GetField(FIELD_QUOTE_DATE);
    if (t > 0 && t != FIELD_NO_VALUE) {
      const int d = HistYmdOfLocal(static_cast<time_t>(t));
      // A small value such as 3600 falls on the first day of the epoch in a zone east of Greenwich
      // and is no real quote date, so the clock's date stays in force.
      if (d != 19700101) reference = d;
    }
  }
  return histday::LastTradingDay(m_tradingDays, reference);
}

void CHistTickChartWnd::ApplyDateRange() {
  const int last = GetLastTradingDay();
  // Sets the limits of the picker and leaves the chosen day alone, so it can be called when new
  // calendar data arrives without moving the user's choice.
  if (last <= 0 || !m_pDateButton) return;
  const std::string range = histday::BuildMonthRange(HistYmdOfLocal(time(nullptr)));
  // The range text starts with its oldest month: "202304,202403" gives 202304 and so 20230401 as
  // the first selectable day. For an empty range the month of the last trading day is used.
  const int older = range.size() >= 6 ? std::atoi(range.substr(0, 6).c_str()) : last / 100;
  m_pDateButton->m_lower = CTime(HistLocalMidnight(older * 100 + 1));
  m_pDateButton->m_upper = CTime(HistLocalMidnight(last));
}

void CHistTickChartWnd::SelectLastTradingDay() {
  const int last = GetLastTradingDay();
  if (last <= 0) return;
  // The day is kept twice, here for the data and in the button for the picker. Both are set
  // together so that the picker opens on the day the chart shows.
  m_nChosenDate = last;
  if (m_pDateButton) m_pDateButton->m_current = CTime(HistLocalMidnight(last));
}

void CHistTickChartWnd::RequestDay(CStockKey* pKey) {
  if (!pKey) return;
  // Two steps: the first asks for the day in m_nChosenDate, the second makes arrived data
  // readable. The chosen date must therefore be set before the call. For data that comes later,
  // the notice of type 45 repeats just the second step.
  pKey->AddHistDailyDataRequest(kHistFreqTrades, m_nChosenDate);
  pKey->UpdateHistDailyData();
}

BOOL CHistTickChartWnd::IsToolActiveHere() const {
  CToolMgr* mgr = GetToolMgr();
  return mgr && mgr->IsToolActiveOn(const_cast<CHistTickChartWnd*>(this));
}

void CHistTickChartWnd::ShowInspectorBar(BOOL bShow) {
  CToolMgr* mgr = GetToolMgr();
  // Does nothing unless the inspector is the current tool and works on this window. Without this
  // test, hiding or reloading this chart could take away a bar that another window is using.
  if (!mgr || mgr->GetCurrentToolId() != TOOL_ID_INSPECTOR || !IsToolActiveHere()) return;
  CWnd* frame = GetOwnerMainFrame(const_cast<CHistTickChartWnd*>(this));
  CInspectBar* bar = CInspectBar::FromFrame(frame);
  if (!bar && mgr->GetFrame()) bar = CInspectBar::FromFrame(mgr->GetFrame());
  if (bar) bar->ShowBar(bShow);
}

void CHistTickChartWnd::UpdateToolState() {
  CStockKey* key = GetStockKey();
  const BOOL ticks = key && GetTickRecordCount(key, TICK_TRADES) > 0;
  // The bar needs a traded day, a supported symbol and at least one trade; otherwise it would have
  // no values to show. The cursor is moved afterwards because its old position may lie outside the
  // new day's records.
  ShowInspectorBar(histday::IsTradingDay(m_tradingDays, m_nChosenDate) && IsSupportedSymbol() &&
                   ticks);
  if (IsToolActiveHere()) MoveCursorToLastBar(FALSE);
}

LRESULT CHistTickChartWnd::OnHistDateSelected(const CTime* pDay) {
  if (!pDay) return 0;
  // Marks the choice as made by the user: from now on a notice of type 3 no longer loads the
  // calendar and resets the date.
  m_bDateFixed = TRUE;
  const int ymd = pDay->GetTime() > 0 ? HistYmdOfLocal(static_cast<time_t>(pDay->GetTime())) : 0;
  if (ymd <= 0) return 0;
  // Picking the shown day again counts as handled but reloads nothing.
  if (ymd == m_nChosenDate) return 1;
  // What was calculated for the old day is dropped before the new date is set, and the volume
  // range with it, as it belongs to the old day's records.
  ResetChartData(TRUE);
  ResetVolumeRange();
  m_nChosenDate = ymd;
  CStockKey* key = GetStockKey();
  if (!key) return 0;
  if (histday::IsTradingDay(m_tradingDays, ymd)) {
    RequestDay(key);
    ApplyChartSettings();
    RecalcScales(nullptr, key, TRUE, 0);
    if (IsToolActiveHere()) MoveCursorToLastBar(FALSE);
    Invalidate(FALSE);
    // The picker took the keyboard focus; the pane gets it back so that its keys work again.
    if (CWnd* pane = GetParentPane()) pane->SetFocus();
  } else {
    // The store still holds the day shown before. It is emptied so that no later reading takes the
    // old day's values for the new date, and OnDraw paints the notice instead of a chart.
    key->ClearHistDailyData();
    ShowInspectorBar(FALSE);
    Invalidate(FALSE);
  }
  return 1;
}

// ---- Tick-child protocol ----

void CHistTickChartWnd::OnSymbolChanged() {
  ResetChartData(TRUE);
  // Asked to show, but PlaceDateButton hides the button itself when the new symbol has no past
  // days.
  PlaceDateButton(TRUE);
  CStockKey* key = GetStockKey();
  if (IsSupportedSymbol()) {
    std::string symbol;
    CTickModeData* pane = CTickChildWnd::GetModeData();
    if (m_pOwnMode && pane && pane->GetSymbolID(symbol))
      m_pOwnMode->SetSymbolID(symbol, TRUE, FALSE);
    // The order matters from here on: the user's choice is forgotten, the calendar is loaded, then
    // the date range is reset from it. The request follows because it sends m_nChosenDate, and the
    // scales come last since they are calculated from the loaded data.
    m_bDateFixed = FALSE;
    m_nChosenDate = 0;
    LoadTradingDays();
    ResetDateRange();
    RequestDay(key);
    RefreshCdp(key);
    LoadDayOverlays();
    RecalcScales(nullptr, key, TRUE, 0);
    ShowInspectorBar(TRUE);
    if (IsToolActiveHere()) MoveCursorToLastBar(FALSE);
    RemoveCdpBalloon();
  } else {
    ShowInspectorBar(FALSE);
  }
  Invalidate(TRUE);
}

void CHistTickChartWnd::OnMVDataNotify(int nType, const void* pRecord, BOOL) {
  // Notices arrive for many symbols and kinds. Those for another symbol are dropped by the
  // record's name, and types without a branch below fall out at the repaint test.
  if (!IsDataAllowed() || !IsSupportedSymbol() || !pRecord) return;
  CStockKey* key = GetStockKey();
  const char* id = static_cast<const char*>(pRecord);
  if (!RecordNamesSymbol(key, pRecord, TRUE)) return;
  BOOL repaint = FALSE;
  // Handled once per symbol: the flag is set here and cleared again in OnSymbolChanged, so later
  // notices of this type cannot move a chosen day.
  if (nType == 3 && !m_bDateFixed) {
    m_bDateFixed = TRUE;
    LoadTradingDays();
    ResetDateRange();
    repaint = TRUE;
  } else if (nType == 8) {
    uint16_t db = 0;
    // The record is read as raw bytes, with a number at offset 20 and, for type 45, the day at
    // offset 24. Copying with memcpy avoids reading through a pointer that may not be aligned for
    // the type.
    std::memcpy(&db, id + 20, sizeof db);
    if (db != kHistDBTradingDays) return;
    LoadTradingDays();
    // A new calendar keeps the chosen day as long as it is not after the last trading day. Then
    // just the picker's limits are renewed.
    if (!m_nChosenDate || GetLastTradingDay() < m_nChosenDate)
      ResetDateRange();
    else
      ApplyDateRange();
    repaint = TRUE;
  } else if (nType == 45) {
    uint16_t kind = 0;
    int32_t day = 0;
    std::memcpy(&kind, id + 20, sizeof kind);
    std::memcpy(&day, id + 24, sizeof day);
    // When the user changes days quickly, answers for earlier choices still come in. An answer for
    // 20240304 is ignored once 20240305 is chosen.
    if (kind != kHistFreqTrades || day != m_nChosenDate) return;
    // The asked day has arrived: it only becomes readable. Asking again would bring another
    // notice from a store that answers every request with one.
    if (key) key->UpdateHistDailyData();
    // The time axis's sessions come with the chart settings; the live chart rebuilds them on
    // tick notices, which this window never gets.
    ApplyChartSettings();
    RefreshCdp(key);
    RecalcScales(nullptr, key, TRUE, 0);
    UpdateToolState();
    // When page split information exists the pane is told instead of repainting this window alone.
    if (GetPageSplitInfo())
      NotifyPane(1);
    else
      Invalidate(FALSE);
    return;
  }
  if (!repaint) return;
  RequestDay(key);
  ApplyChartSettings();
  RecalcScales(nullptr, key, TRUE, 0);
  UpdateToolState();
  if (GetPageSplitInfo())
    NotifyPane(1);
  else
    Invalidate(FALSE);
}

void CHistTickChartWnd::OnActivate(BOOL bShown) {
  if (!bShown) {
    // What the day's overlays hold goes with the window; no tick set was subscribed.
    DeleteBenchKeys();
    UnregisterTradeNotices();
    ClearTradeRecords();
    m_tradeMarks.clear();
    m_pIndicatorCalc.reset();
    RemoveCdpBalloon();
    ShowInspectorBar(FALSE);
    return;
  }
  CStockKey* key = GetStockKey();
  if (!key || !IsSupportedSymbol()) return;
  LoadTradingDays();
  // A day chosen before the window was hidden is kept when it is shown again; the range is reset
  // just when there is none yet.
  if (!m_nChosenDate) ResetDateRange();
  // On a day without trading no data is requested and no trade notices are registered; the repaint
  // then shows the notice.
  if (histday::IsTradingDay(m_tradingDays, m_nChosenDate)) {
    RequestDay(key);
    ResetChartData(TRUE);
    RefreshCdp(key);
    RegisterTradeNotices();
    LoadDayOverlays();
    RecalcScales(nullptr, key, TRUE, 0);
    ShowInspectorBar(TRUE);
  } else {
    ShowInspectorBar(FALSE);
  }
  Invalidate(FALSE);
}

void CHistTickChartWnd::OnDataReload() {
  CStockKey* key = GetStockKey();
  CToolMgr* tools = GetToolMgr();
  if (!IsSupportedSymbol() || !tools) return;
  // A drag in progress and the cursor refer to the present records, so they are settled before the
  // data is cleared.
  if (tools->IsToolActiveOn(this)) {
    CancelToolDrag();
    ActivateTool();
    SetCursorAtLastBar(TRUE);
  }
  ResetChartData(TRUE);
  if (key) {
    // Both the day's data and the stored calendar are thrown away. m_tradingDays keeps its
    // contents for now, and is filled again when a notice or an activation calls LoadTradingDays.
    key->ClearHistDailyData();
    key->RemoveDBDataType(kHistDBTradingDays);
    // Made readable at once as well: a store that answers at once sends no notice for it.
    RequestDay(key);
    ApplyChartSettings();
    RefreshCdp(key);
    RecalcScales(nullptr, key, TRUE, 0);
  }
  RemoveCdpBalloon();
  ResetMaxMin();
  if (GetSafeHwnd()) {
    Invalidate(TRUE);
    UpdateWindow();
  }
}

void CHistTickChartWnd::LoadDayOverlays() {
  LoadBenchmarks();
  ApplyChartSettings();
  LoadTradeMarks();
  LoadAlertPrices();
  ResetMaxMin();
}

// ---- Window ----

int CHistTickChartWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // Must come before the base OnCreate, which already works with GetModeData.
  InitOwnModeData();
  if (CTickChartWnd::OnCreate(lpCreateStruct) == -1) return -1;
  m_pDateButton = std::make_unique<CHistDateButton>(this);
  // Created with an empty rectangle, since the title row's place is not known yet; OnSize moves
  // the button there through PlaceDateButton. Returning -1 on failure makes the creation of the
  // whole window fail.
  if (!m_pDateButton->Create("", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_CHECKBOX,
                             CRect(0, 0, 0, 0), this, kHistButtonId)) {
    m_pDateButton.reset();
    return -1;
  }
  const int style = GetScheme() ? GetScheme()->GetStyle() : 0;
  if (!m_pDateButton->SetBitmap(kHistButtonBitmap, kHistButtonSize, kHistButtonSize, style,
                                kHistButtonMask))
    m_pDateButton->SetWindowText("…");
  m_pDateButton->SetStyle(2);
  return 0;
}

void CHistTickChartWnd::OnDestroy() {
  CTickChartWnd::OnDestroy();
  // The button's window is destroyed before its object is released, so no message can reach an
  // object that is gone. The other methods test the pointer, since calls can still come after
  // this.
  if (m_pDateButton && m_pDateButton->GetSafeHwnd()) m_pDateButton->DestroyWindow();
  m_pDateButton.reset();
}

void CHistTickChartWnd::OnSize(UINT nType, int cx, int cy) {
  CTickChartWnd::OnSize(nType, cx, cy);
  // A minimized or empty window has no title row to place the button in, so the button keeps its
  // last position until the next real size.
  if (nType != SIZE_MINIMIZED && cx > 0 && cy > 0) PlaceDateButton(TRUE);
}

BOOL CHistTickChartWnd::IsOnDateButton(CPoint point) const {
  if (!m_pDateButton || !m_pDateButton->GetSafeHwnd() || !m_pDateButton->IsWindowVisible())
    return FALSE;
  // The button reports its rectangle in screen coordinates, while the mouse point is relative to
  // this window, so it is converted before the test.
  CRect rc;
  m_pDateButton->GetWindowRect(&rc);
  ScreenToClient(&rc);
  return rc.PtInRect(point);
}

// While the chart holds the mouse for its tools, a click on the date button arrives here.
void CHistTickChartWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  // A symbol without past days shows only its notice: nothing to point at.
  if (IsOnDateButton(point) || !IsSupportedSymbol()) return;
  CTickChartWnd::OnLButtonDown(nFlags, point);
}

void CHistTickChartWnd::OnLButtonUp(UINT nFlags, CPoint point) {
  if (IsOnDateButton(point)) {
    // Capture is given up before the popup runs, otherwise the mouse messages would keep going to
    // the chart and not to the picker.
    if (GetCapture() == this) ::ReleaseCapture();
    m_pDateButton->RunPopup();
    return;
  }
  CTickChartWnd::OnLButtonUp(nFlags, point);
}

void CHistTickChartWnd::PlaceDateButton(BOOL bShow) {
  if (!m_pDateButton || !m_pDateButton->GetSafeHwnd()) return;
  if (bShow && IsSupportedSymbol()) {
    CClientDC dc(this);
    CRect client, title, info;
    GetClientRect(&client);
    // The button sits at the top left corner of the title row, found by the same split that
    // painting uses, so both agree after a change of font. If the split fails, the code falls
    // through and hides the button.
    if (SplitTitleAndInfo(&dc, &title, &info, &client)) {
      m_pDateButton->MoveWindow(title.left, title.top, kHistButtonSize, kHistButtonSize);
      m_pDateButton->ShowWindow(SW_SHOW);
      return;
    }
  }
  m_pDateButton->MoveWindow(0, 0, 0, 0);
  m_pDateButton->ShowWindow(SW_HIDE);
}

BOOL CHistTickChartWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // The date comes as a pointer in lParam. It is read during this call and not kept, so the
  // sender's object has to live just until the message has been handled.
  if (message == kHistDateSelectedMsg) {
    *pResult = OnHistDateSelected(reinterpret_cast<const CTime*>(lParam));
    return TRUE;
  }
  return CTickChartWnd::OnMessage(message, wParam, lParam, pResult);
}

// ---- Layout and painting ----

BOOL CHistTickChartWnd::SplitTitleAndInfo(CDC* pDC, RECT* pTitle, RECT* pInfo, RECT* pRect) {
  *pTitle = CRect();
  *pInfo = CRect();
  CFontRef* font = nullptr;
  // On failure the title and the block are empty and pRect is unchanged. On success pRect is
  // reduced to the part between the two, which is left for the chart.
  if (!pDC || CRect(*pRect).IsRectEmpty() || !GetChartFont(&font, TRUE)) return FALSE;
  CSize size;
  font->GetTextExtent(size, pDC, "國");
  CRect rc(*pRect);
  // With a line height of 16 and a rectangle from 0 to 300 the title takes 0 to 20, the block 256
  // to 300 (2 x 16 + 12 high), and the chart 20 to 256.
  const CRect title(rc.left, rc.top, rc.right, std::min<LONG>(rc.bottom, rc.top + size.cy + 4));
  CRect info(rc.left, rc.bottom - (2 * size.cy + 12), rc.right, rc.bottom);
  // In a low window the block would reach into the title. With a height of 50 its top would be 6;
  // it is moved down to 20, and the chart's part becomes empty.
  info.top = std::max(info.top, title.bottom);
  *pTitle = title;
  *pInfo = info;
  *pRect = CRect(rc.left, title.bottom, rc.right, info.top);
  return TRUE;
}

BOOL CHistTickChartWnd::LayoutAreas(CDC* pDC, const RECT& rect, TickLayout* pOut) {
  CRect middle(rect), title, info;
  // The mouse and the tools ask for the areas without a DC; the title row is measured on the
  // window's own then, or the chart would have no areas outside painting.
  std::unique_ptr<CClientDC> own;
  if (!pDC && GetSafeHwnd()) {
    own = std::make_unique<CClientDC>(this);
    pDC = own.get();
  }
  // The base lays out its areas in the middle part alone, so the chart cannot cover the title or
  // the information block, and mouse positions use the same areas as painting.
  if (!SplitTitleAndInfo(pDC, &title, &info, &middle)) return FALSE;
  return CTickChartWnd::LayoutAreas(pDC, middle, pOut);
}

void CHistTickChartWnd::DrawNoDayDataNotice(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, GetSchemeColor(GetScheme(), kHistSlotBackground));
  CFontRef* font = nullptr;
  CFont* old =
      GetChartFont(&font, TRUE) && font->GetFont() ? pDC->SelectObject(font->GetFont()) : nullptr;
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(GetSchemeColor(GetScheme(), kHistSlotNotice));
  pDC->DrawText(win::LoadStringText(kHistNoDayDataString), &client,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  if (old) pDC->SelectObject(old);
}

void CHistTickChartWnd::OnDraw(CDC* pDC) {
  if (!pDC) return;
  // The general notice goes before the one for a day without data: the latter is drawn just when
  // the first reports that it does not apply.
  if (!histday::IsTradingDay(m_tradingDays, m_nChosenDate) && !DrawNoDataNotice(pDC)) {
    DrawNoDayDataNotice(pDC);
    return;
  }
  CTickChartWnd::OnDraw(pDC);
}

void CHistTickChartWnd::PrintToDC(CDC* pDC, int nOffset) {
  // Printing follows the same choice as OnDraw, but draws the background and the two text parts
  // itself instead of going through the window's painting.
  if (!pDC || !GetSafeHwnd() || DrawNoDataNotice(pDC)) return;
  if (!histday::IsTradingDay(m_tradingDays, m_nChosenDate)) {
    DrawNoDayDataNotice(pDC);
  } else {
    CTickChartWnd::FillBackground(pDC, nOffset);
    OnPostPaint(pDC);
  }
  // The date button is a window of its own: the printed picture carries its image.
  if (!m_pDateButton || !m_pDateButton->GetSafeHwnd() || !m_pDateButton->IsWindowVisible()) return;
  CRect rc;
  m_pDateButton->GetWindowRect(&rc);
  ScreenToClient(&rc);
  if (rc.IsRectEmpty()) return;
  // nOffset also serves as the scale of the printed picture, with 1 as the least. With factor 3 a
  // button at (10, 4) moves the origin by (30, 12).
  const int factor = std::max(nOffset, 1);
  const CPoint origin = pDC->GetViewportOrg();
  pDC->SetViewportOrg(origin.x + rc.left * factor, origin.y + rc.top * factor);
  m_pDateButton->Printing(pDC, kHistButtonBitmap, rc.Width(), rc.Width(),
                          GetScheme() ? GetScheme()->GetStyle() : 0);
  // The caller's origin is put back, since whatever it draws next depends on it.
  pDC->SetViewportOrg(origin);
}

void CHistTickChartWnd::OnFontChanged() {
  // Copied before the base handles the change, because the base reads the fonts from the own
  // settings.
  CopyPaneFont();
  CTickChartWnd::OnFontChanged();
}

void CHistTickChartWnd::OnColorChanged() {
  CTickChartWnd::OnColorChanged();
  if (m_pDateButton && m_pDateButton->GetSafeHwnd())
    m_pDateButton->SetBitmap(kHistButtonBitmap, kHistButtonSize, kHistButtonSize,
                             GetScheme() ? GetScheme()->GetStyle() : 0, kHistButtonMask);
}

BOOL CHistTickChartWnd::DrawNoDataNotice(CDC* pDC) {
  // The base's own reasons for a notice come first. The notice here needs a symbol whose type has
  // no past days; with no symbol at all FALSE is returned.
  if (CTickChartWnd::DrawNoDataNotice(pDC)) return TRUE;
  if (!pDC || !GetStockKey() || IsSupportedSymbol() || !GetSafeHwnd()) return FALSE;
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, GetSchemeColor(GetScheme(), kHistSlotBackground));
  std::string notice = win::LoadStringText(kHistNoDataFormatString);
  const size_t at = notice.find("%s");
  // The name is put in by hand, so a translated text without the placeholder is shown as it stands
  // and does not disturb the formatting.
  if (at != std::string::npos)
    notice.replace(at, 2, win::LoadStringText(kHistSubchartNameBase + kHistSubchart));
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(GetSchemeColor(GetScheme(), kHistSlotNotice));
  pDC->DrawText(notice, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  return TRUE;
}

void CHistTickChartWnd::OnPostPaint(CDC* pDC) {
  if (!pDC || !GetStockKey() || !histday::IsTradingDay(m_tradingDays, m_nChosenDate)) return;
  if (!IsSupportedSymbol() || !IsDataAllowed()) return;
  CRect client, title, info;
  GetClientRect(&client);
  if (!SplitTitleAndInfo(pDC, &title, &info, &client)) return;
  // Keeps the fill and the text clear of the date button at the left end of the row.
  title.left += kHistTitleShift;
  pDC->FillSolidRect(&title, GetSchemeColor(GetScheme(), kHistSlotBackground));
  DrawTitle(pDC, title, title);
  pDC->FillSolidRect(&info, GetSchemeColor(GetScheme(), kHistSlotBackground));
  DrawInfoGrid(pDC, info);
}

COLORREF CHistTickChartWnd::PriceColor(int nPrice, int* pBack) const {
  *pBack = -1;
  CStockKey* key = GetStockKey();
  if (!key || nPrice == FIELD_NO_VALUE) return GetSchemeColor(GetScheme(), kHistSlotUnchanged);
  const int up = key->GetHistDailyField(FIELD_UPPER_LIMIT);
  const int down = key->GetHistDailyField(FIELD_LOWER_LIMIT);
  // The limits are tested before the reference: a price at the upper limit also lies above the
  // reference and would otherwise get the plain up colour.
  if (up != FIELD_NO_VALUE && nPrice == up) {
    *pBack = kHistSlotLimitUpBack;
    return GetSchemeColor(GetScheme(), kHistSlotLimitUpText);
  }
  if (down != FIELD_NO_VALUE && nPrice == down) {
    *pBack = kHistSlotLimitDownBack;
    return GetSchemeColor(GetScheme(), kHistSlotLimitDownText);
  }
  const int ref = key->GetHistDailyField(FIELD_REF_PRICE);
  if (ref == FIELD_NO_VALUE || ref <= 0 || nPrice == ref)
    return GetSchemeColor(GetScheme(), kHistSlotUnchanged);
  return GetSchemeColor(GetScheme(), nPrice > ref ? kHistSlotUp : kHistSlotDown);
}

// Measures and draws with the same calculation, so the width on which FitTitleFields decides is
// the width used in drawing. Both calls rely on the font that DrawTitle has selected into the DC.
int CHistTickChartWnd::DrawTitleField(CDC* pDC, const RECT& rc, const RECT& rcClip, BOOL bMeasure,
                                      int nCode) {
  CStockKey* key = GetStockKey();
  std::string text = "--";
  int slot = kHistSlotUnchanged;
  COLORREF color = 0;
  int back = -1;
  bool useColor = false;
  if (key) {
    if (nCode == FIELD_LAST_PRICE) {
      // The title's price is that of the day's last trade record. With no record, or a price of 0,
      // "--" is shown in the unchanged colour and without the mark.
      const int n = key->GetHistDailyTickCurrentIndex(TICK_TRADES);
      if (n >= 1) {
        const int v =
            key->GetHistDailyTickFieldString(TICK_TRADES, n - 1, FIELD_LAST_PRICE, text, 0);
        if (v == FIELD_NO_VALUE || v == 0) {
          text = "--";
        } else {
          color = PriceColor(v, &back);
          useColor = true;
        }
      }
    } else if (nCode == FIELD_CHANGE) {
      const int v = key->GetHistDailyFieldString(nCode, text, 1);
      slot = v == FIELD_NO_VALUE || v == 0 ? kHistSlotUnchanged
             : v > 0                       ? kHistSlotUp
                                           : kHistSlotDown;
    } else if (nCode == FIELD_CHANGE_RATIO) {
      slot = HistRatioSlot(key->GetHistDailyFieldString(nCode, text, 0), GetScheme());
    } else if (nCode == FIELD_TOTAL_VOLUME) {
      text = HistVolumeText(key, key->GetHistDailyField(FIELD_PREV_VOLUME));
    } else {
      key->GetHistDailyFieldString(nCode, text, 0);
    }
  }
  if (!useColor) color = GetSchemeColor(GetScheme(), slot);
  // The change carries a triangle of its sign before the text, a traded price the mark "s"
  // after it.
  int sign = 0;
  if (nCode == FIELD_CHANGE && key) {
    std::string unused;
    const int v = key->GetHistDailyFieldString(FIELD_CHANGE, unused, 1);
    if (v != FIELD_NO_VALUE && v != 0) sign = v > 0 ? 1 : -1;
  }
  const bool priceMark = nCode == FIELD_LAST_PRICE && useColor;
  const int triangle = sign ? (m_pOwnMode ? m_pOwnMode->GetFontSize() : 9) + 2 : 0;
  const CSize size = pDC->GetTextExtent(text.c_str(), static_cast<int>(text.size()));
  const CSize mark = priceMark ? pDC->GetTextExtent("s", 1) : CSize(0, 0);
  const int extra = sign ? triangle + 2 : priceMark ? mark.cx + 2 : 0;
  // For a change with font size 12 and a text 40 wide, the triangle takes 14, its gap 2 and the
  // trailing space 8: 64 in all.
  const int width = extra + size.cx + (text.empty() ? 0 : 8);
  if (bMeasure) return width;
  const int textLeft = rc.left + (sign ? triangle + 2 : 0);
  CRect out(textLeft, rc.top, textLeft + size.cx, rc.bottom);
  // A text that would pass the clip edge is left out whole, so no cut number can be misread. The
  // width is still returned and the caller's position moves on.
  if (out.right > rcClip.right) return width;
  if (sign) {
    const int top = (rc.top + rc.bottom - triangle) / 2;
    CRect tri(rc.left, top, rc.left + triangle, top + triangle + (sign < 0 ? 1 : 0));
    DrawUpDownTriangle(pDC, tri, color, sign > 0 ? TRUE : FALSE);
  }
  if (back >= 0) pDC->FillSolidRect(&out, GetSchemeColor(GetScheme(), back));
  pDC->SetTextColor(color);
  pDC->DrawText(text, &out, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  if (priceMark) {
    CRect s(out.right + 2, rc.top, out.right + 2 + mark.cx, rc.bottom);
    if (s.right <= rcClip.right) {
      pDC->SetTextColor(GetSchemeColor(GetScheme(), kHistSlotUnchanged));
      pDC->DrawText("s", &s, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
  }
  return width;
}

void CHistTickChartWnd::DrawTitle(CDC* pDC, const RECT& rcTitle, const RECT& rcClip) {
  CRect rc(rcTitle);
  rc.DeflateRect(0, 1);
  CFontRef* font = nullptr;
  CFont* old =
      GetChartFont(&font, FALSE) && font->GetFont() ? pDC->SelectObject(font->GetFont()) : nullptr;
  pDC->SetBkMode(TRANSPARENT);
  int x = rc.left + 2;
  if (x < rc.right) {
    char date[32] = "--/--/--";
    // 20240305 is split by division into 2024, 3 and 5 and shown as 2024/03/05. Without a chosen
    // day the dashes remain.
    if (m_nChosenDate > 0)
      std::snprintf(date, sizeof date, "%02d/%02d/%02d", m_nChosenDate / 10000,
                    m_nChosenDate % 10000 / 100, m_nChosenDate % 100);
    CRect text(x, rc.top, rc.right, rc.bottom + 1);
    std::string symbol;
    if (m_pOwnMode) m_pOwnMode->GetSymbolID(symbol);
    pDC->SetTextColor(GetSymbolColor(symbol, GetScheme()));
    pDC->DrawText(date, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    x += pDC->GetTextExtent(date, static_cast<int>(std::strlen(date))).cx + 8;
    std::vector<int> widths;
    // All fields are measured first, in priority order, since the choice needs every width. The
    // second loop draws the chosen ones in display order, each starting where the last one ended.
    for (int code : histday::kTitlePriority)
      widths.push_back(DrawTitleField(pDC, text, rcClip, TRUE, code));
    for (int code : histday::FitTitleFields(rc.right - x, widths)) {
      CRect field(x, rc.top, rc.right, rc.bottom + 1);
      x += DrawTitleField(pDC, field, rcClip, FALSE, code);
    }
  }
  if (old) pDC->SelectObject(old);
}

void CHistTickChartWnd::DrawInfoGrid(CDC* pDC, const RECT& rcInfo) {
  CStockKey* key = GetStockKey();
  CFontRef* textFont = nullptr;
  CFontRef* digitFont = nullptr;
  if (!pDC || !GetChartFont(&textFont, TRUE) || !GetChartFont(&digitFont, FALSE)) return;
  std::string captions[8], values[8];
  int numbers[8];
  int widestCaption = 0, widestValue = 0, rowHeight = 0;
  // The first pass collects the texts and the greatest sizes; drawing starts afterwards because
  // all cells have the same width. Numbers are kept beside the texts as the colours depend on the
  // values.
  for (int i = 0; i < 8; ++i) {
    captions[i] = win::LoadStringText(kHistInfoCaptions[i]);
    values[i] = "--";
    numbers[i] = key ? key->GetHistDailyFieldString(kHistInfoFields[i], values[i],
                                                    kHistInfoFields[i] == FIELD_CHANGE ? 1 : 0)
                     : FIELD_NO_VALUE;
    if (key && kHistInfoFields[i] == FIELD_TOTAL_VOLUME)
      values[i] = HistVolumeText(key, key->GetField(FIELD_PREV_VOLUME));
    CSize c, v;
    textFont->GetTextExtent(c, pDC, captions[i]);
    // The change is measured with two more digits, which reserves the room its triangle takes in
    // the drawing pass.
    digitFont->GetTextExtent(v, pDC,
                             kHistInfoFields[i] == FIELD_CHANGE ? values[i] + "99" : values[i]);
    widestCaption = std::max<int>(widestCaption, c.cx);
    widestValue = std::max<int>(widestValue, v.cx);
    rowHeight = std::max<int>(rowHeight, std::max(c.cy, v.cy));
  }
  CSize nine;
  digitFont->GetTextExtent(nine, pDC, "9");
  // The wished gap is one digit wide. CalcInfoCellWidth may reduce it together with the column
  // count.
  int gap = nine.cx, columns = kHistInfoColumns;
  const CRect block(rcInfo);
  const int cell =
      histday::CalcInfoCellWidth(block.Width(), widestCaption, widestValue, &gap, &columns);
  if (cell <= 0 || rowHeight <= 0) return;
  pDC->SetBkMode(TRANSPARENT);
  for (int row = 0; row < kHistInfoRows; ++row) {
    const int top = block.top + row * rowHeight;
    // A row that does not fit whole is not drawn, so a low window loses the second row and shows
    // no half lines.
    if (top + rowHeight > block.bottom) break;
    int x = block.left;
    for (int col = 0; col < kHistInfoColumns; ++col) {
      const int i = row * kHistInfoColumns + col;
      const bool last = col == columns;
      CRect rc(x, top, last ? block.right : x + cell, top + rowHeight);
      CRect cap(rc.left, rc.top, std::min(rc.right, rc.left + widestCaption), rc.bottom);
      CFont* old = textFont->GetFont() ? pDC->SelectObject(textFont->GetFont()) : nullptr;
      pDC->SetTextColor(GetSchemeColor(GetScheme(), kHistSlotNotice));
      pDC->DrawText(captions[i], &cap, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
      if (old) pDC->SelectObject(old);
      old = digitFont->GetFont() ? pDC->SelectObject(digitFont->GetFont()) : nullptr;
      const int field = kHistInfoFields[i];
      int back = -1;
      COLORREF color;
      if (field == FIELD_CHANGE) {
        const int v = numbers[i];
        color = GetSchemeColor(GetScheme(), v == FIELD_NO_VALUE || v == 0 ? kHistSlotUnchanged
                                            : v > 0                       ? kHistSlotUp
                                                                          : kHistSlotDown);
      } else if (field == FIELD_CHANGE_RATIO) {
        color = GetSchemeColor(GetScheme(), HistRatioSlot(numbers[i], GetScheme()));
      } else if (field == FIELD_TOTAL_VOLUME) {
        color = GetSchemeColor(GetScheme(), kHistSlotNotice);
      } else if (key && IsValidPrice(numbers[i], key->GetSymbolType(), key->GetSubType())) {
        color = PriceColor(numbers[i], &back);
      } else {
        color = GetSchemeColor(GetScheme(), kHistSlotUnchanged);
      }
      CRect val(cap.right, rc.top, rc.right, rc.bottom);
      if (back >= 0) pDC->FillSolidRect(&val, GetSchemeColor(GetScheme(), back));
      if (field == FIELD_CHANGE && numbers[i] != FIELD_NO_VALUE && numbers[i] != 0) {
        // The sign's triangle at the left end of the value column.
        const int side = pDC->GetTextExtent("999", 3).cx * 2 / 3;
        // The triangles start where the widest value would start, so they stand at the left of the
        // value column and not directly before the digits. In a narrow cell the end of the caption
        // is the limit.
        const int left = std::max<int>(val.left, rc.right - widestValue);
        const int top = (rc.top + rc.bottom - side) / 2;
        DrawUpDownTriangle(pDC, CRect(left, top, left + side, top + side), color,
                           numbers[i] > 0 ? TRUE : FALSE);
        val.left = left + side;
      }
      pDC->SetTextColor(color);
      pDC->DrawText(values[i], &val, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
      if (old) pDC->SelectObject(old);
      if (last) break;
      x += cell + gap;
    }
  }
}

// ---- The data tip ----

namespace {

bool HistMissing(int v) { return v == FIELD_NO_VALUE; }

std::string HistClock(int t, bool bWholeMinute) {
  char buf[16];
  // 34205 seconds after midnight give 09:30:05, or 09:30:00 for a whole minute. The shorter format
  // leaves the last argument unused, which printf allows.
  std::snprintf(buf, sizeof buf, bWholeMinute ? "%02d:%02d:00" : "%02d:%02d:%02d", t / 3600,
                t / 60 % 60, t % 60);
  return buf;
}

// Volumes of these Hong Kong warrants and structured products are not shown.
bool HistHidesVolume(const CStockKey* pKey) {
  if (pKey->GetSymbolType() != 16 || pKey->GetExchID() != 7) return false;
  const int sub = pKey->GetSubType();
  return sub == 2 || sub == 201 || (sub >= 203 && sub <= 205);
}

}  // namespace

int CHistTickChartWnd::GetInspectorRows(int nTick, CStockKey* pKey, std::string (*pRows)[4],
                                        BOOL bValueRow, double dValue, BOOL bPriceArea,
                                        const RECT& volumeArea) {
  using namespace tick_texts;
  // The number of rows varies: volume rows depend on the volume mode, minute rows appear outside
  // tick mode, and the value row is added on request. Callers must go by the returned count. A
  // negative nTick means no record under the cursor and gives placeholder texts.
  tick_texts::CInspectorRows rows(pRows, 0, kCursorRowCapacity);
  if (!pKey) return 0;
  const std::string none = win::LoadStringText(kNoData);
  const bool hasTick = nTick >= 0;
  const int list = m_nTickListKind;
  std::string name, text;
  pKey->GetName(name);
  rows.Add(kName, name, kSlotFlat);
  const int time = hasTick ? GetTickField(pKey, list, nTick, FIELD_TIME) : FIELD_NO_VALUE;
  rows.Add(kTime, time < 1 || HistMissing(time) ? "--:--:--" : HistClock(time, false), kSlotFlat);
  // Without a reference the price and the cursor's value stay in the flat colour.
  const int quoteRef = GetQuoteField(pKey, FIELD_REF_PRICE);
  const int ref = HistMissing(quoteRef) ? 0 : quoteRef;
  const int price = hasTick ? GetTickFieldString(pKey, list, nTick, FIELD_MINUTE_CLOSE, &text, 1)
                            : FIELD_NO_VALUE;
  rows.Add(kPrice, hasTick ? text : none, hasTick ? ColorByReference(ref, price) : kSlotFlat);
  for (const int field : {FIELD_CHANGE, FIELD_CHANGE_RATIO}) {
    const int v = hasTick ? GetTickFieldString(pKey, list, nTick, field, &text, 0) : FIELD_NO_VALUE;
    rows.Add(field == FIELD_CHANGE ? kChange : kRatio,
             !hasTick         ? none
             : HistMissing(v) ? "--"
                              : text,
             ColorBySign(v));
  }
  std::string id, unit;
  pKey->GetID(id);
  GetSymbolTypeText(pKey, unit);
  const int type = pKey->GetSymbolType();
  const int f13 = GetQuoteField(pKey, FIELD_PREV_VOLUME);
  const int f128 = GetQuoteField(pKey, FIELD_LOT_SIZE);
  // Shared by all volumes here, so single, total and minute volumes and the cursor's value follow
  // the same unit and rounding rules. The result has no unit text; the callers append it.
  auto volumeText = [&](double v) {
    std::string out = none;
    FormatQuoteValue(id, type, pKey->GetSubType(), out, v, FIELD_TICK_VOLUME, f13, f128, nullptr,
                     FALSE);
    return out;
  };
  if (m_nVolumeMode != 0) {
    const int vol = hasTick ? GetTickField(pKey, list, nTick, FIELD_MINUTE_VOLUME) : FIELD_NO_VALUE;
    std::string shown = !hasTick || HistMissing(vol) ? none : volumeText(vol) + unit;
    if (hasTick && HistHidesVolume(pKey)) shown = "--";
    rows.Add(kVolume, shown, ColorByTickDirection(pKey, nTick));
    const int total =
        hasTick ? GetTickField(pKey, list, nTick, FIELD_TOTAL_VOLUME) : FIELD_NO_VALUE;
    rows.Add(kTotal, !hasTick || HistMissing(total) ? none : volumeText(total) + unit, kSlotFlat);
    if (!m_bTickMode) {
      const bool timed = hasTick && !HistMissing(time) && time >= 0;
      // Cuts the seconds off: 34205 becomes 34200, the start of its minute.
      const int minute = timed ? time - time % 60 : FIELD_NO_VALUE;
      rows.Add(kMinuteTime, timed ? HistClock(minute, true) : "--:--:--", kSlotFlat);
      // The search gets a copy because it takes the time by pointer; the minute already shown
      // stays as it is.
      int t = minute, index = -1;
      std::string volume = none;
      if (timed && FindMinuteRecord(&t, &index) && index >= 0) {
        int v = GetTickField(pKey, m_nMinuteListKind, index, FIELD_MINUTE_VOLUME);
        // Minute records may lack the first volume field; the second is tried before "--" is
        // shown.
        if (HistMissing(v)) v = GetTickField(pKey, m_nMinuteListKind, index, FIELD_TICK_VOLUME);
        if (HistMissing(v)) {
          volume = "--";
        } else {
          volume = type == 12 ? std::to_string(v) : volumeText(v);
          if (v > 0) volume = "+" + volume;
          volume += unit;
        }
      }
      rows.Add(kMinuteVolume, volume, kSlotFlat);
    }
  }
  CTickModeData* mode = GetModeData();
  if (!mode || !bValueRow) return rows.Count();
  if (bPriceArea) {
    // In the price area the cursor's height is a price. It is shown either as a change ratio or as
    // a price, as the Y label setting says, and coloured against the same reference as the tick's
    // price.
    const int v = static_cast<int>(dValue);
    std::string valueText;
    if (mode->GetYLabel() == 2)
      pKey->GetPriceChangeRatioString(v, quoteRef, valueText, 0);
    else
      pKey->GetPriceString(v, valueText, 1);
    rows.Add(kValue, valueText, ColorByReference(ref, v));
    return rows.Count();
  }
  BOOL linear = TRUE;
  IsLinearVolumeScale(&linear);
  int top = 0, aux = 0;
  // Turning a height into a volume needs the top of the scale. When there is none the value row is
  // left out, and the rows so far are returned.
  if (!VolumeScaleTop(nullptr, volumeArea, linear, &top, &aux)) return rows.Count();
  rows.Add(kValue, volumeText(VolumeOfY(dValue, volumeArea, linear, top)) + unit, kSlotFlat);
  return rows.Count();
}
