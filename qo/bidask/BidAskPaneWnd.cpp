/*
 * Shows the bid/ask statistics of one symbol as a pane: an optional title line above a split
 * window that holds a chart, a table or both. LoadKey puts the symbol's key into the pane's pool,
 * and RebuildRows or AddNewestTick turn the key's ticks into m_rows, which hold one row per bar.
 * Data notices go first to the key, then into the rows, then to the split window. SelectSeries
 * must run before LoadKey, and LoadKey before RebuildRows, because each step reads what the one
 * before it left in the members. Settings changes compare old and new values and redo just the
 * affected steps.
 */
#include "qo/bidask/BidAskPaneWnd.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "feed/Fields.h"
#include "qo/base/AppWnd.h"
#include "qo/base/DialogNestGuard.h"
#include "qo/pane/FieldCodeMap.h"
#include "qo/chart/ToolMgr.h"
#include "qo/document/ColorScheme.h"
#include "qo/base/FontRef.h"
#include "qo/document/qoDoc.h"
#include "qo/document/qoView.h"
#include "qo/base/MainFrameHost.h"
#include "qo/marketdata/DataNotice.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/bidask/BidAskModeSheet.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/pane/PaneFrame.h"
#include "qo/pane/PaneShared.h"
#include "qo/pane/PaneRecord.h"
#include "qo/pane/PaneSplitWnd.h"
#include "qo/bidask/BidAskChart.h"
#include "qo/bidask/BidAskDetail.h"
#include "qo/bidask/BidAskGroups.h"
#include "qo/bidask/BidAskModeData.h"
#include "qo/bidask/BidAskQuoteTable.h"
#include "qo/bidask/BidAskSplitWnd.h"
#include "qo/quote/TileBitBlt.h"
#include "qo/base/MemDCBuffer.h"
#include "qoStock/StockkeyPoolMgr.h"
#include "qoSymbol/SymbolListMgr.h"
#include "qoSymbol/SymbolRecords.h"
#include "server/MVProxy2/MVProxy.h"
#include "toolkit/CommandBars.h"
#include "win/Dc.h"
#include "win/Menu.h"
#include "win/Messages.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CBidAskPaneWnd, CPaneWnd)

namespace {

using pane::shared::kFirstPaneTypeText;
using pane::shared::kInspectorTool;
using bidask::detail::kSlotBackground;
using pane::shared::MainFrameOf;

constexpr int kSlotTitle = 21;
constexpr int kSlotTitleNoState = 25;
constexpr int kFieldCodeTableType = 5;
// The chart type is added to this number, so type 3 loads string 42032. GetTitleText skips the
// lookup for type 0 and below.
constexpr UINT kChartNameBase = 42029;  // + "Type"
// Title prefixes of the first three sub-groups of a bid/ask group.
constexpr UINT kGroupPrefix[] = {43141, 43142, 43146};
constexpr int kFreqMinute = 101;
constexpr int kFreqFiveMinutes = 105;
constexpr int kFreqTick = 115;
// Page commands of the typed codes of the field code map (entries 0 and 1).
constexpr UINT kPageCommandFirst = 6244;
constexpr UINT kPageCommandSecond = 6231;

// Value columns: (column, field, field subtracted without "UpDownLimit", or 0).
struct ValueColumn {
  int nCol;
  int nField;
  int nLimitField;
};
// Columns 1 to 3 pair with columns 5 to 7, and BuildRow puts their ratios into columns 9 to 11.
// Columns 4 and 8 have no entry here, so they keep FIELD_NO_VALUE. A limit field of 0 means that
// nothing is subtracted.
constexpr ValueColumn kValueColumns[] = {{1, 40, 351}, {2, 42, 353}, {3, 97, 0},
                                         {5, 41, 352}, {6, 43, 354}, {7, 98, 0}};

COLORREF ColorOf(CWnd* pWnd, int nSlot) {
  CMainFrameHost* frame = MainFrameOf(pWnd);
  return GetSchemeColor(frame ? frame->GetColorTable() : nullptr, nSlot);
}

// Sums are built as long long and cut to the int range here: two series of 1,500,000,000 give
// 2,147,483,647 instead of wrapping to a negative number.
int ClampToValue(long long v) {
  // The missing mark is INT_MIN: a real value never lands on it.
  return static_cast<int>(std::clamp<long long>(v, static_cast<long long>(INT_MIN) + 1, INT_MAX));
}

// The template of the resource library with its one %s filled; the text is never used as a
// printf format, so a template that does not match cannot read beyond the argument.
std::string FillOneText(const std::string& tmpl, const std::string& arg) {
  // "%%" becomes "%", the first "%s" becomes the argument, and the rest is copied as it stands,
  // including a later "%s", other codes and a "%" at the very end. So "%s 5%% %s" with "X" gives
  // "X 5% %s". The inserted argument is not scanned again.
  std::string out;
  bool used = false;
  for (size_t i = 0; i < tmpl.size(); ++i) {
    if (tmpl[i] == '%' && i + 1 < tmpl.size()) {
      if (tmpl[i + 1] == '%') {
        out += '%';
        ++i;
        continue;
      }
      if (tmpl[i + 1] == 's' && !used) {
        out += arg;
        used = true;
        ++i;
        continue;
      }
    }
    out += tmpl[i];
  }
  return out;
}

std::string SymbolIDOf(const SymbolInfo& info) { return BidAskSymbolID(info); }

}  // namespace

// Each column counts as shown until ApplySettings copies the flags from the settings. The command
// handlers capture this pointer, so they are valid just as long as the pane object.
CBidAskPaneWnd::CBidAskPaneWnd() : m_pPool(std::make_unique<CStockkeyPoolMgr>()) {
  std::fill(std::begin(m_showCol), std::end(m_showCol), 1);
  InstallCommands();
}

// Defined here, after the includes, because unique_ptr needs the complete class to delete what it
// owns.
CBidAskPaneWnd::~CBidAskPaneWnd() = default;

// ---- Settings and children ----

CBidAskModeData* CBidAskPaneWnd::GetSettings() const {
  // Gives null when the mode data is absent or of another class, which is why the callers test the
  // result before use.
  return DYNAMIC_DOWNCAST(CBidAskModeData, GetModeData(CBidAskModeData::kModeId));
}

CBidAskChart* CBidAskPaneWnd::GetChart() const {
  // The window handle is tested as well as the pointer, because the split object outlives its
  // window: after OnDestroy this gives null although m_pSplit is still set.
  return m_pSplit && m_pSplit->GetSafeHwnd() ? m_pSplit->GetChart() : nullptr;
}

CBidAskQuoteTable* CBidAskPaneWnd::GetTable() const {
  return m_pSplit && m_pSplit->GetSafeHwnd() ? m_pSplit->GetTable() : nullptr;
}

CWnd* CBidAskPaneWnd::GetToolHost() const { return GetChart(); }

CRuntimeClass** CBidAskPaneWnd::GetChildClassList(int nIndex) const {
  // Both lists end with a null entry and are static because the caller gets a pointer to them.
  // Index 0 puts the chart before the table; any other index gives the table alone.
  static CRuntimeClass* withChart[] = {RUNTIME_CLASS(CBidAskChart),
                                       RUNTIME_CLASS(CBidAskQuoteTable), nullptr};
  static CRuntimeClass* tableOnly[] = {RUNTIME_CLASS(CBidAskQuoteTable), nullptr};
  return nIndex == 0 ? withChart : tableOnly;
}

// ---- Series ----

std::vector<int> CBidAskPaneWnd::DecodeSeries(int nDataType) {
  return DecodeBidAskSeries(nDataType);
}

int CBidAskPaneWnd::SeriesTickID(int n) { return BidAskSeriesTickID(n); }

BOOL CBidAskPaneWnd::IsSeriesSelected(int n) const {
  return std::find(m_series.begin(), m_series.end(), n) != m_series.end();
}

// The flag alone is not enough: the market's own list replaces the series only when series 0 is
// among those selected. With series 1 and 2 selected and the flag set, the series still read their
// own lists.
BOOL CBidAskPaneWnd::IsFallbackMode() const { return m_bFallback && IsSeriesSelected(0); }

int CBidAskPaneWnd::SeriesToTickID(int n) const {
  return IsFallbackMode() ? kFallbackTickID : SeriesTickID(n);
}

int CBidAskPaneWnd::RowTickID(int n) const { return SeriesToTickID(n); }

// The decoded series must match m_nDataType, so both are renewed together. Without settings the
// last data type is decoded again.
void CBidAskPaneWnd::SelectSeries() {
  CBidAskModeData* settings = GetSettings();
  if (settings) m_nDataType = settings->GetDataType();
  m_series = DecodeSeries(m_nDataType);
}

int CBidAskPaneWnd::SmallestTickCount(BOOL bRaw) const {
  int smallest = INT_MAX;
  for (int n : m_series) {
    const int id = bRaw ? SeriesTickID(n) : SeriesToTickID(n);
    smallest = std::min(smallest, std::max(GetTickCount(id), 0));
  }
  return smallest == INT_MAX ? 0 : smallest;
}

int CBidAskPaneWnd::GetSeriesValue(int nTickIndex, int nField, int nSecondField,
                                   BOOL bPlain) const {
  // LLONG_MIN marks a missing value inside this method, since the difference of two ints cannot
  // reach it. A missing second field leaves the first as it is: 1200 with a second value of 200
  // gives 1000, and with none it stays 1200.
  auto valueOf = [&](int tickID) -> long long {
    const int v = GetTickValue(tickID, nTickIndex, nField);
    if (v == FIELD_NO_VALUE) return LLONG_MIN;
    long long value = v;
    if (!bPlain && nSecondField) {
      const int second = GetTickValue(tickID, nTickIndex, nSecondField);
      if (second != FIELD_NO_VALUE) value -= second;
    }
    return value;
  };
  // In this mode each series maps to the same list, so it is read once. Running through the loop
  // below would count it once per selected series.
  if (IsFallbackMode()) {
    const long long v = valueOf(kFallbackTickID);
    return v == LLONG_MIN ? FIELD_NO_VALUE : ClampToValue(v);
  }
  // A series without the value adds nothing; missing only when every series misses it.
  long long sum = 0;
  bool any = false;
  for (int n : m_series) {
    const long long v = valueOf(SeriesTickID(n));
    if (v == LLONG_MIN) continue;
    sum += v;
    any = true;
  }
  return any ? ClampToValue(sum) : FIELD_NO_VALUE;
}

// ---- Rows ----

int CBidAskPaneWnd::GetCellValue(int nRow, int nCol) const {
  // A row or column out of range reads as a missing value, so the caller can ask without checking
  // the bounds first.
  if (nRow < 0 || nCol < 0 || nCol >= kColumnCount || nRow >= GetRowCount()) return FIELD_NO_VALUE;
  return m_rows[static_cast<size_t>(nRow)][static_cast<size_t>(nCol)];
}

int CBidAskPaneWnd::GetRowCount() const { return static_cast<int>(m_rows.size()); }

// The ratio is scaled by 10000 and the added half rounds it: 2 of 3 gives 6667 and 150 of 400
// gives 3750. Working in double keeps a * 10000 from overflowing an int. A missing operand or a
// zero divisor gives 0, not the missing mark, so a reader of the row cannot tell it from a true
// ratio of 0.
int CBidAskPaneWnd::Ratio(int a, int b) {
  if (a == FIELD_NO_VALUE || b == FIELD_NO_VALUE || b == 0) return 0;
  const double v = static_cast<double>(a) * 10000.0 / b + 0.5;
  return ClampToValue(static_cast<long long>(std::clamp(v, -2147483647.0, 2147483647.0)));
}

// Times are taken as counts of seconds. 32700 is 545 full minutes, or minute 5 of its hour, and
// ends a five-minute bar; 32760 is minute 6 and ends a one-minute bar but not a five-minute one.
// Any time with odd seconds ends no bar.
BOOL CBidAskPaneWnd::IsBarBoundary(int nTime, int nFreq) {
  if (nTime == FIELD_NO_VALUE || nTime % 60 != 0) return FALSE;
  if (nFreq == kFreqFiveMinutes) return (nTime / 60 % 60) % 5 == 0;
  return TRUE;
}

BOOL CBidAskPaneWnd::BuildRow(int nIndex, std::vector<int>& row) const {
  // The first selected series gives the time for the whole row. Calling front() needs a non-empty
  // m_series; both callers come here only with a positive tick count, which an empty selection
  // cannot produce.
  const int time = GetTickValue(RowTickID(m_series.front()), nIndex, FIELD_TIME);
  if (time == 0 || time == FIELD_NO_VALUE) return FALSE;
  CBidAskModeData* settings = GetSettings();
  // Without settings the plain values are used, so no limit field is subtracted.
  const BOOL plain = settings ? settings->GetUpDownLimit() : TRUE;
  // The whole row is reset first because RebuildRows passes the same vector for each tick, and
  // unfilled columns must not keep values of the tick before.
  row.assign(kColumnCount, FIELD_NO_VALUE);
  row[0] = time;
  for (const ValueColumn& c : kValueColumns)
    row[static_cast<size_t>(c.nCol)] = GetSeriesValue(nIndex, c.nField, c.nLimitField, plain);
  row[9] = Ratio(row[1], row[5]);
  row[10] = Ratio(row[2], row[6]);
  row[11] = Ratio(row[3], row[7]);
  return TRUE;
}

// A bar stays open until its last row sits on a boundary. At five minutes, after a row at 32700
// the tick at 32760 starts a new row; the ticks at 32820, 32880 and 32940 each replace it, and the
// one at 33000 replaces it a last time and closes it. A bar therefore carries the time and values
// of its newest tick.
void CBidAskPaneWnd::PlaceRow(int nIndex, std::vector<int> row) {
  CBidAskModeData* settings = GetSettings();
  const int freq = settings ? settings->GetFreq() : kFreqFiveMinutes;
  const int time = row[0];
  const int last = m_rows.empty() ? FIELD_NO_VALUE : m_rows.back()[0];
  bool replace = false;
  if (nIndex != 0 && freq != kFreqTick) {
    replace = !m_rows.empty() && (last == time || (last < time && !IsBarBoundary(last, freq)));
  } else {
    // For the tick frequency, and for the first tick of the list, each new time gets its own row;
    // a tick with the same time as the last row replaces it.
    replace = !m_rows.empty() && last == time;
  }
  if (replace)
    m_rows.back() = std::move(row);
  else
    m_rows.push_back(std::move(row));
}

void CBidAskPaneWnd::RebuildRows() {
  // Without a key the rows stay as they are. LoadKey itself clears them when no key can be had, so
  // this early return does not keep another symbol's data.
  if (!m_pKey) return;
  int n = SmallestTickCount(TRUE);
  // The statistics lists of a market come late or not at all: the market's own list stands in
  // until they have records (and no longer once they have).
  m_bFallback = n == 0;
  if (m_bFallback) n = IsFallbackMode() ? std::max(GetTickCount(kFallbackTickID), 0) : 0;
  m_rows.clear();
  std::vector<int> row;
  // Ticks are replayed in index order because PlaceRow decides by the last row placed. A tick
  // without a time is skipped and leaves no gap.
  for (int i = 0; i < n; ++i)
    if (BuildRow(i, row)) PlaceRow(i, row);
}

// Looks at the last tick that all selected series have, without replaying the list. A time before
// the last row is dropped so that the rows stay in time order; an equal time passes and replaces
// that row in PlaceRow.
void CBidAskPaneWnd::AddNewestTick() {
  const int n = SmallestTickCount(FALSE);
  if (n <= 0) return;
  const int time = GetTickValue(RowTickID(m_series.front()), n - 1, FIELD_TIME);
  if (!m_rows.empty() && (time == FIELD_NO_VALUE || time < m_rows.back()[0])) return;
  std::vector<int> row;
  if (BuildRow(n - 1, row)) PlaceRow(n - 1, std::move(row));
}

// ---- The key ----

CStockKey* CBidAskPaneWnd::AddKeyToPool(const std::string& symbol) {
  // The key pointer comes from the pool, and m_pKey keeps it without owning it. Null means that
  // the pool did not take the symbol.
  if (!m_pPool->AddPoolStockKey(symbol, 0, 1, 1)) return nullptr;
  return m_pPool->GetPoolStockKey(symbol);
}

void CBidAskPaneWnd::ClearPool() { m_pPool->ClearPoolStockKey(); }

void CBidAskPaneWnd::UpdateKeyData(BOOL bOnlyChanged) {
  if (!m_pKey) return;
  m_pKey->UpdateQuote();
  for (int n : m_series) {
    const int id = SeriesTickID(n);
    if (!bOnlyChanged || m_pKey->IsTickUpdated(id)) m_pKey->UpdateTick(id, 0, 0);
  }
  if (!bOnlyChanged || m_pKey->IsTickUpdated(kFallbackTickID))
    m_pKey->UpdateTick(kFallbackTickID, 0, 0);
}

// Without a key the count is 0 and GetTickValue gives the missing mark, so the row code needs no
// key test of its own.
int CBidAskPaneWnd::GetTickCount(int nTickID) const {
  return m_pKey ? m_pKey->GetTickCurrentIndex(nTickID) : 0;
}

int CBidAskPaneWnd::GetTickValue(int nTickID, int nIndex, int nField) const {
  return m_pKey ? m_pKey->GetTickField(nTickID, nIndex, nField) : FIELD_NO_VALUE;
}

int CBidAskPaneWnd::KeyDataNotify(int nType, const void* pRecord) {
  return m_pKey ? m_pKey->OnMVSDataNotify(nType, pRecord) : 0;
}

// Clearing the pool and resetting the pointer belong together, since m_pKey refers to an entry of
// that pool. The rows are left alone; callers rebuild or clear them.
void CBidAskPaneWnd::DropKey() {
  ClearPool();
  m_pKey = nullptr;
  m_bHasKey = FALSE;
}

// The old key goes before the settings are tested, so a pane without settings ends up with no key.
// A successful load fills the key but not the rows: callers follow it with RebuildRows.
void CBidAskPaneWnd::LoadKey() {
  CBidAskModeData* settings = GetSettings();
  DropKey();
  if (!settings) return;
  const std::string symbol = settings->GetID();
  m_pKey = symbol.empty() ? nullptr : AddKeyToPool(symbol);
  m_bHasKey = m_pKey != nullptr;
  if (m_pKey)
    UpdateKeyData(FALSE);
  else
    m_rows.clear();  // rows of another symbol must not stay on show
}

// ---- Notices ----

BOOL CBidAskPaneWnd::IsPaneNotice(int nType, const void* pRecord) const {
  // The notice may name the symbol by either of the key's two ids. This test comes before the
  // checks by type, so a sunrise notice for another symbol is not taken either.
  if (!pRecord || !m_pKey) return FALSE;
  const CDataNotice notice(nType, pRecord);
  const std::string symbol = notice.Symbol();
  std::string id, readId;
  m_pKey->GetID(id);
  m_pKey->GetReadID(readId);
  if (symbol.empty() || (symbol != id && symbol != readId)) return FALSE;
  // While the market's list stands in, notices of the series' own lists count too: they are
  // what ends the stand-in.
  auto selected = [&](int tickID) {
    for (int n : m_series)
      if (SeriesToTickID(n) == tickID || SeriesTickID(n) == tickID) return true;
    return false;
  };
  if (nType == MVS_Sunrise) return TRUE;
  if (nType == MVS_SymbolChange || nType == MVS_SymbolTick) {
    // A notice without a field list does not say what changed, so it counts as ours. Otherwise one
    // field that names a list in use is enough.
    if (notice.FieldCount() == 0) return TRUE;
    for (int i = 0; i < notice.FieldCount(); ++i)
      if (selected(notice.FieldAt(i))) return TRUE;
    return FALSE;
  }
  if (nType == MVS_SymbolTickListChange) return selected(notice.FieldAt(0));
  return FALSE;
}

LRESULT CBidAskPaneWnd::OnDataNotice(int nType, const void* pRecord) {
  if (!IsUpdatePending()) return 0;
  SelectSeries();
  if (nType == MVS_ExchChange) {
    if (IsWindowVisible()) {
      DropKey();
      LoadKey();
      if (m_pSplit && m_pSplit->GetSafeHwnd()) m_pSplit->OnDataNotice(nType, pRecord);
    } else {
      // A hidden pane just notes the change. SetShown loads the key anew whenever the pane is
      // shown and clears this mark there.
      m_bReloadPending = TRUE;
    }
  }
  if (!m_pKey || !pRecord) return 0;
  // The key must take in the record first, because the rows below are read from the key and not
  // from the notice. An answer of 0 ends the work before any row or child is touched.
  const int answer = KeyDataNotify(nType, pRecord);
  if (!answer) return 0;
  const BOOL mine = IsPaneNotice(nType, pRecord);
  if (nType == MVS_Sunrise && mine) {
    LoadKey();
    if (m_pKey) {
      m_pKey->UpdateQuote();
      RebuildRows();
      if (m_pSplit && m_pSplit->GetSafeHwnd()) m_pSplit->OnDataNotice(nType, pRecord);
    }
  } else if (mine && nType >= MVS_SymbolChange && nType <= MVS_SymbolTickListChange) {
    if (m_bFallback) {
      for (int n : m_series) {
        if (GetTickCount(SeriesTickID(n)) > 0) {
          m_bFallback = FALSE;
          RebuildRows();
          break;
        }
      }
    }
    // A changed tick list can affect any row, so all ticks are replayed. The other notices touch
    // the last row or add one.
    if (nType == MVS_SymbolTickListChange)
      RebuildRows();
    else
      AddNewestTick();
    if (m_pSplit && m_pSplit->GetSafeHwnd()) m_pSplit->OnDataNotice(nType, pRecord);
  }
  // The inspector follows the newest bar while it sits on the last one.
  CPaneWnd* active = GetActivePaneWnd();
  CBidAskModeData* settings = GetSettings();
  if (active && active->IsWindowVisible() && settings && settings->GetShowChart()) {
    CBidAskChart* chart = GetChart();
    CToolMgr* mgr = GetToolMgr();
    if (chart && mgr && IsToolOnChart(chart) && mgr->GetCurrentToolId() == kInspectorTool &&
        chart->IsCursorAtLastBar())
      chart->MoveToolCursorToLast(TRUE);
  }
  return answer;
}

void CBidAskPaneWnd::OnSymbolNotice(const char* pszSymbol) {
  CBidAskModeData* settings = GetSettings();
  if (!pszSymbol || !settings) return;
  const std::string symbol = pszSymbol;
  // Stopping at the same symbol keeps a running tool drag alive and the page unmarked when the
  // current symbol is sent again.
  if (symbol == settings->GetID()) return;
  // Only the market symbol of a bid/ask sub-group is taken.
  if (!IsBidAskGroupSymbol(symbol)) return;
  // Tool drags end before the rows they were drawn over are replaced, and the children reload only
  // after the new rows are ready.
  if (m_pSplit && m_pSplit->GetSafeHwnd()) m_pSplit->CancelToolDrags();
  settings->SetID(symbol);
  LoadKey();
  RebuildRows();
  if (m_pSplit && m_pSplit->GetSafeHwnd()) m_pSplit->ReloadAll();
  Invalidate();
  MarkPageModified(1);
}

// ---- Layout ----

int CBidAskPaneWnd::GetTitleHeight() const {
  CBidAskModeData* settings = GetSettings();
  if (!settings || !settings->GetShowTitle()) return 0;
  CFontRef* font = settings->GetLargerFont(0);
  const int h = font ? font->GetHeight() : 0;
  // The title gets one and a half times the font height in whole pixels: 16 gives 24 and 15 gives
  // 22. A height of 0, for a hidden title or a missing font, gives the whole client area to the
  // split window.
  return h + h / 2;
}

void CBidAskPaneWnd::PlaceSplit() {
  if (!m_pSplit || !m_pSplit->GetSafeHwnd() || !m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  // The title height is cut to the client height so that the split window cannot get a negative
  // one: with 10 pixels of client and a title of 24, the split starts at 10 and has height 0.
  const int top = std::min(GetTitleHeight(), rc.Height());
  m_pSplit->MoveWindow(0, top, rc.Width(), rc.Height() - top);
}

void CBidAskPaneWnd::LayoutSplit() {
  CBidAskModeData* settings = GetSettings();
  if (!settings || !m_pSplit || !m_pSplit->GetSafeHwnd()) return;
  CSplitPaneArea area;
  CPaneRecord* record = GetPaneRecord();
  CSize size = record ? record->GetRect().Size() : CSize(0, 0);
  // A record placed by nobody yet (a pane outside a page) takes the client's size.
  if (size.cx <= 0 || size.cy <= 0) {
    CRect rc;
    GetClientRect(&rc);
    size = rc.Size();
  }
  area.m_size = size;
  int top = 1, bottom = 1;
  settings->GetTopDownSize(top, bottom);
  // At least one child must exist, so the table is switched on in the settings when both are off.
  if (!settings->GetShowChart() && !settings->GetShowTable()) settings->SetShowTable(1);
  area.Layout(settings->GetShowChart(), settings->GetShowTable(), &top, &bottom);
  if (!area.IsValid()) return;
  LPVOID params[] = {settings, settings};
  if (!m_pSplit->CreatePanes(area, GetChildClassList(settings->GetShowChart() ? 0 : 1), params))
    return;
  PlaceSplit();
}

void CBidAskPaneWnd::RelayoutSplit() {
  if (!IsUpdatePending() || !m_pSplit || !m_pSplit->GetSafeHwnd()) return;
  PlaceSplit();
  m_pSplit->RefreshPanes();
  Invalidate();
  UpdateWindow();
  MarkPageModified(2);
}

void CBidAskPaneWnd::MarkPageModified(int nLevel) {
  CPaneFrame* frame = GetPaneFrame();
  if (CqoDoc* doc = frame ? frame->GetDocument() : nullptr) doc->SetPageModified(nLevel, 1, 0);
}

// Also tests the chart pointer, so a true answer tells the caller that the chart is not null.
// OnFreqCommand relies on this.
BOOL CBidAskPaneWnd::IsToolOnChart(CBidAskChart* pChart) const {
  CToolMgr* mgr = GetToolMgr();
  return pChart && mgr && mgr->IsToolActive() && mgr->GetActivePane() == pChart;
}

// ---- Operations of the pane base ----

void CBidAskPaneWnd::SetNeedUpdate() {
  m_pPool->Init("");
  // The child panes are created while IsUpdatePending is still false, before the base class is
  // told at the end. When it is already true the layout is kept, and only the series, key, rows
  // and split layout are renewed.
  if (!IsUpdatePending()) LayoutSplit();
  SelectSeries();
  if (!m_pKey) LoadKey();
  RebuildRows();
  if (m_pSplit && m_pSplit->GetSafeHwnd()) m_pSplit->RecalcLayout();
  CPaneWnd::SetNeedUpdate();
}

void CBidAskPaneWnd::SetShown(int nShown) {
  CPaneWnd::SetShown(nShown);
  m_bVisible = nShown != 0;
  // Hiding gives up the key and its pool entry, so a hidden pane ignores data notices beyond the
  // exchange change. Showing must therefore load everything again.
  if (!nShown) {
    DropKey();
    return;
  }
  m_bReloadPending = FALSE;
  LoadKey();
  if (CBidAskChart* chart = GetChart()) {
    chart->Recalc();
    chart->Invalidate();
  }
  if (m_pKey) UpdateKeyData(TRUE);
  RebuildRows();
  SetNeedUpdate();
}

void CBidAskPaneWnd::OnShowStateChanged(int bHidden) {
  // A state other than 0 means that a repaint is due. It is set back to 0 once the pane and its
  // children are invalidated, so the next call without a new state does nothing.
  if (bHidden || !GetState()) return;
  if (m_pSplit && m_pSplit->GetSafeHwnd()) {
    m_pSplit->Invalidate();
    for (int i = 0; i < m_pSplit->GetPaneCount(); ++i)
      if (CWnd* pane = m_pSplit->GetPaneWnd(i)) pane->Invalidate();
  }
  Invalidate();
  SetState(0);
}

void CBidAskPaneWnd::OnActivate(int bActive) {
  CPaneWnd::OnActivate(bActive);
  CToolMgr* mgr = GetToolMgr();
  if (CBidAskChart* chart = GetChart())
    if (mgr && mgr->GetCurrentToolId() == kInspectorTool) chart->Invalidate();
}

int CBidAskPaneWnd::WantsKeyMessage(const MSG* pMsg) {
  return pMsg && pMsg->message == WM_CHAR && pMsg->wParam == ' ' ? 1 : 0;
}

int CBidAskPaneWnd::HandlePageCommand(int nCommand) {
  int index = -1;
  // The command number is looked up as text in the map that OnCreate fills. Every command found
  // there is reported as handled, even when its index is neither 0 nor 1 or there is no main frame
  // to send to.
  if (!m_pFieldCodeMap || !m_pFieldCodeMap->Lookup(std::to_string(nCommand), &index)) return 0;
  CWnd* frame = GetOwnerMainFrame(this);
  if (frame && index == 0) frame->SendMessage(WM_COMMAND, kPageCommandFirst, 0);
  if (frame && index == 1) frame->SendMessage(WM_COMMAND, kPageCommandSecond, 0);
  return 1;
}

UINT CBidAskPaneWnd::GetTitleFormatId(const std::string& symbol, int nFreq) {
  // Each market has three neighbouring strings: five minutes, one minute and tick. "OTC.TW" with
  // tick frequency gives 40216 + 2 = 40218, and any other symbol at one minute gives 40220. An
  // unknown frequency uses the five-minute text.
  UINT base = 40219;
  if (symbol == "TSE.TW") base = 40213;
  if (symbol == "OTC.TW") base = 40216;
  if (nFreq == kFreqMinute) return base + 1;
  if (nFreq == kFreqTick) return base + 2;
  return base;
}

std::string CBidAskPaneWnd::GetTitleText() const {
  CBidAskModeData* settings = GetSettings();
  if (!settings) return {};
  const std::string format =
      win::LoadStringText(GetTitleFormatId(settings->GetID(), settings->GetFreq()));
  const int type = settings->GetType();
  const std::string chart =
      type > 0 ? win::LoadStringText(kChartNameBase + static_cast<UINT>(type)) : std::string();
  return FillOneText(format, chart);
}

void CBidAskPaneWnd::OnDraw(CDC* pDC) {
  CBidAskModeData* settings = GetSettings();
  if (!pDC || !settings || !settings->GetShowTitle()) return;
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(&rc, ColorOf(this, kSlotBackground));
  int state = 0;
  if (g_pStockMgr) g_pStockMgr->GetSymbolState(settings->GetID(), &state);
  CFontRef* font = settings->GetLargerFont(0);
  // The former font is kept and selected back at the end, because the title font belongs to the
  // settings and must not stay selected in the device context.
  CFont* oldFont = font && font->GetFont() ? pDC->SelectObject(font->GetFont()) : nullptr;
  pDC->SetTextColor(ColorOf(this, state ? kSlotTitle : kSlotTitleNoState));
  pDC->SetBkMode(TRANSPARENT);
  CRect band(2, 0, rc.right, GetTitleHeight());
  pDC->DrawText(GetTitleText(), &band, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
  if (oldFont) pDC->SelectObject(oldFont);
}

std::string CBidAskPaneWnd::GetTitle(int) {
  std::string title = win::LoadStringText(kFirstPaneTypeText + static_cast<UINT>(GetPaneMode()));
  CBidAskModeData* settings = GetSettings();
  if (!settings) return title;
  const std::string id = settings->GetID();
  int index = -1;
  int lastCategory = -1;
  // A sub-group is recognised by its symbol ids joined with commas in list order: one holding A
  // and B matches the settings id "A,B" and not "B,A". Symbols whose record cannot be read are
  // left out of the text. The position of the matching sub-group then picks the title prefix; from
  // the fourth on there is none.
  WalkBidAskGroups([&](CQOSymbolListMgr& mgr, int category, int sub, HSYMGROUP handle) {
    std::string ids;
    const int count = mgr.GetGroupSymbolCount(handle);
    for (int k = 0; k < count; ++k) {
      SymbolInfo info{};
      if (!mgr.GetGroupSymbolInfo(handle, k, &info)) continue;
      if (!ids.empty()) ids += ',';
      ids += SymbolIDOf(info);
    }
    // The last category with such a sub-group wins.
    if (ids == id && category >= lastCategory) {
      lastCategory = category;
      index = sub;
    }
    return false;
  });
  if (index >= 0 && index < static_cast<int>(std::size(kGroupPrefix)))
    title = win::LoadStringText(kGroupPrefix[index]) + " " + title;
  return title;
}

void CBidAskPaneWnd::DrawPaneInto(CDC* pDC, int nScale) {
  CBidAskModeData* settings = GetSettings();
  if (settings && settings->GetShowTitle()) OnDraw(pDC);
  if (!m_pSplit || !m_pSplit->GetSafeHwnd()) return;
  for (int i = 0; i < m_pSplit->GetPaneCount(); ++i) {
    CWnd* pane = m_pSplit->GetPaneWnd(i);
    if (!pane || !pane->GetSafeHwnd()) continue;
    CRect rc;
    pane->GetWindowRect(&rc);
    ScreenToClient(&rc);
    // The origin moves to the child's corner so that the child can draw from its own zero point. A
    // child at (0, 24) with scale 4 starts at (0, 96). The old origin is put back before the next
    // child, or the offsets would add up.
    const CPoint old = pDC->OffsetViewportOrg(rc.left * nScale, rc.top * nScale);
    if (auto* chart = DYNAMIC_DOWNCAST(CBidAskChart, pane))
      chart->RenderTo(pDC, nScale);
    else if (auto* table = DYNAMIC_DOWNCAST(CBidAskQuoteTable, pane))
      table->Render(pDC, nScale);
    pDC->SetViewportOrg(old);
  }
}

int CBidAskPaneWnd::PrintPane(CDC* pDC, int nScale, int, RECT, int, int) {
  return PrintDraw(pDC, nScale);
}

int CBidAskPaneWnd::PrintDraw(CDC* pDC, int nScale) {
  if (!pDC || !m_hWnd) return 0;
  CRect rc;
  GetClientRect(&rc);
  CDC* mem = CMemDCBuffer::GetShared().GetDC(rc.Width(), rc.Height(), FALSE);
  // Without a memory bitmap the panes draw straight to the target at the requested scale.
  // Otherwise they draw at scale 1 and TileBitBlt carries the picture over. The buffer is shared,
  // so it is not released here.
  if (!mem) {
    DrawPaneInto(pDC, nScale);
    return 1;
  }
  DrawPaneInto(mem, 1);
  BOOL print = FALSE;
  if (CMainFrameHost* frame = MainFrameOf(this))
    if (auto* view = DYNAMIC_DOWNCAST(CqoView, frame->GetActiveViewWnd()))
      print = view->GetPrintFlag();
  TileBitBlt(pDC, mem, rc, print);
  return 1;
}

// ---- Settings ----

void CBidAskPaneWnd::ApplyModeData(CModeData* pSettings) {
  auto* settings = DYNAMIC_DOWNCAST(CBidAskModeData, pSettings);
  if (!settings) return;
  ApplySettings(settings);
  Invalidate();
}

void CBidAskPaneWnd::RearrangePanes(int bOldChart, int bOldTable) {
  CBidAskModeData* settings = GetSettings();
  if (!settings || !m_pSplit || !m_pSplit->GetSafeHwnd()) return;
  BOOL chartExists = FALSE, tableExists = FALSE;
  for (int i = 0; i < m_pSplit->GetPaneCount(); ++i) {
    CWnd* pane = m_pSplit->GetPaneWnd(i);
    if (DYNAMIC_DOWNCAST(CBidAskChart, pane)) chartExists = TRUE;
    if (DYNAMIC_DOWNCAST(CBidAskQuoteTable, pane)) tableExists = TRUE;
  }
  // A pane counts as present if the old settings showed it or its window is really there. The last
  // two arguments of ShowPanes carry this state and the first two the wanted one: going from table
  // only to chart only calls (1, 0, 0, 1).
  const BOOL hasChart = bOldChart || chartExists;
  const BOOL hasTable = bOldTable || tableExists;
  const BOOL wantChart = settings->GetShowChart();
  const BOOL wantTable = settings->GetShowTable();
  if (wantChart && !wantTable) {
    if (hasChart && hasTable) {
      settings->SetShowTable(0);
      m_pSplit->ShowPanes(1, 0, 1, 1);
    } else if (!hasChart) {
      settings->SetShowChart(1);
      settings->SetShowTable(0);
      m_pSplit->ShowPanes(1, 0, 0, hasTable);
    }
  } else if (!wantChart && wantTable) {
    if (hasChart && hasTable) {
      settings->SetShowChart(0);
      m_pSplit->ShowPanes(0, 1, 1, 1);
    } else if (!hasTable) {
      settings->SetShowTable(1);
      settings->SetShowChart(0);
      m_pSplit->ShowPanes(0, 1, hasChart, 0);
    }
  } else if (wantChart && wantTable) {
    if (!(hasChart && hasTable)) {
      settings->SetShowChart(1);
      settings->SetShowTable(1);
      m_pSplit->ShowPanes(1, 1, hasChart, hasTable);
    }
  } else {
    // With neither pane wanted nothing is removed; the settings are set back to what is present,
    // so they keep agreeing with the split window.
    settings->SetShowChart(hasChart);
    settings->SetShowTable(hasTable);
  }
  PlaceSplit();
}

int CBidAskPaneWnd::ApplySettings(CBidAskModeData* pNew) {
  CBidAskModeData* settings = GetSettings();
  if (!settings || !pNew) return 0;
  MarkPageModified(2);
  // All old values must be read before Copy, which overwrites the settings object in place. Each
  // block below compares one of them to decide whether its work is needed.
  const int oldTable = settings->GetShowTable();
  const int oldChart = settings->GetShowChart();
  const int oldTab = settings->GetShowTab();
  const int oldTitle = settings->GetShowTitle();
  const int oldRotate = settings->GetRotate();
  const int oldDataMode = settings->GetDataMode();
  const int oldLimit = settings->GetUpDownLimit();
  const std::vector<UINT> oldCharts = settings->GetTabChartIDs();
  const int oldCycle = settings->GetCycleTime();
  const int oldFreq = settings->GetFreq();
  const int oldType = settings->GetType();
  const int oldSize = settings->GetFontSize();
  const std::string oldTextFace = settings->GetTextFontFace();
  const std::string oldDigitFace = settings->GetDigitFontFace();
  const int oldLineWidth = settings->GetLineWidth();
  const std::string oldID = settings->GetID();
  // Taken from the member and not from the settings, because m_series was decoded from this value.
  const int oldDataType = m_nDataType;
  int oldCols[12];
  for (int i = 0; i < 12; ++i) oldCols[i] = settings->IsColumnShown(i);

  settings->Copy(*pNew);
  settings->ApplyDefaults();
  const BOOL hasSplit = m_pSplit && m_pSplit->GetSafeHwnd();
  CBidAskChart* chart = GetChart();
  CBidAskQuoteTable* table = GetTable();
  auto repaintChildren = [&] {
    if (!hasSplit) return;
    m_pSplit->Invalidate();
    for (int i = 0; i < m_pSplit->GetPaneCount(); ++i)
      if (CWnd* pane = m_pSplit->GetPaneWnd(i)) pane->Invalidate();
  };

  if (settings->GetID() != oldID) {
    if (hasSplit) m_pSplit->CancelToolDrags();
    LoadKey();
    RebuildRows();
    if (hasSplit) m_pSplit->ReloadAll();
    Invalidate();
    MarkPageModified(1);
    if (CPaneFrame* frame = GetPaneFrame()) frame->UpdateTabTitles();
  }
  // SelectSeries comes before LoadKey here because loading requests the tick lists of m_series. If
  // the symbol changed along with the data type, this second load fetches the lists of the new
  // series.
  if (settings->GetDataType() != oldDataType || settings->GetUpDownLimit() != oldLimit ||
      settings->GetFreq() != oldFreq) {
    SelectSeries();
    if (table) table->ResetToNewest();
    LoadKey();
    RebuildRows();
  }
  if (chart) chart->SetMarketKind(settings->GetDataType());
  if (chart && settings->GetTabChartIDs() != oldCharts) chart->RebuildTabs();
  if (settings->GetShowTitle() != oldTitle) {
    PlaceSplit();
    repaintChildren();
  }
  if (settings->GetShowChart() != oldChart || settings->GetShowTable() != oldTable) {
    CToolMgr* mgr = GetToolMgr();
    // The tool, the pane bar and any mouse capture are released from the chart before
    // RearrangePanes takes it off the split window.
    if (!settings->GetShowChart() && chart) {
      if (mgr) mgr->ActivateOnPane(chart, 0);
      if (CMainFrameHost* frame = MainFrameOf(this)) frame->ClosePaneBar(0);
      chart->SendMessage(WM_CANCELMODE);
    }
    RearrangePanes(oldChart, oldTable);
    // Rearranging can create or remove children, so both pointers are fetched again before the
    // blocks below use them.
    chart = GetChart();
    table = GetTable();
    if (settings->GetShowChart() && chart && mgr) mgr->ActivateOnPane(chart, 1);
  }
  if (settings->GetFreq() != oldFreq) {
    if (hasSplit) m_pSplit->ApplyFreqChange();
    repaintChildren();
    Invalidate();
  }
  if (settings->GetType() != oldType && settings->GetShowChart()) {
    if (hasSplit) m_pSplit->ApplyTypeChange();
    Invalidate();
  }
  if (settings->GetShowTab() != oldTab && settings->GetShowChart() && chart) {
    chart->ShowTabStrip(settings->GetShowTab() && !IsFrameDispModeTwo(this));
    Invalidate();
  }
  if (settings->GetDataMode() != oldDataMode && table) table->Invalidate();
  if (settings->GetFontSize() != oldSize) {
    PlaceSplit();
    if (hasSplit) {
      m_pSplit->OnFontChanged();
      m_pSplit->RefreshPanes();
    }
    Invalidate();
  }
  if (settings->GetLineWidth() != oldLineWidth) {
    settings->SetLineWidth(pNew->GetLineWidth());
    repaintChildren();
  }
  if ((settings->GetRotate() != oldRotate || settings->GetCycleTime() != oldCycle) && chart) {
    chart->ApplyRotation();
    Invalidate();
  }
  bool colsChanged = false;
  for (int i = 0; i < 12; ++i) {
    if (settings->IsColumnShown(i) != oldCols[i]) colsChanged = true;
    // The pane's own copy of the column flags is renewed on every call, while the table repaints
    // only if at least one flag differs.
    m_showCol[i] = settings->IsColumnShown(i);
  }
  if (colsChanged && table) table->Invalidate();
  if (settings->GetTextFontFace() != oldTextFace || settings->GetDigitFontFace() != oldDigitFace) {
    if (hasSplit) {
      m_pSplit->OnFontChanged();
      m_pSplit->RefreshPanes();
    }
    Invalidate();
  }
  return 1;
}

// ---- Window ----

int CBidAskPaneWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CPaneWnd::OnCreate(lpCreateStruct) == -1) return -1;
  m_pSplit = std::make_unique<CBidAskSplitWnd>();
  // The split window starts with no size; PlaceSplit gives it its place once the layout is known.
  // Returning -1 makes the creation of the pane window fail.
  if (!m_pSplit->Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0),
                        this, kSplitId))
    return -1;
  m_pFieldCodeMap = std::make_unique<CFieldCodeMap>();
  m_pFieldCodeMap->Fill(kFieldCodeTableType, 0);
  return 0;
}

void CBidAskPaneWnd::OnDestroy() {
  CPaneWnd::OnDestroy();
  // Child windows still exist while their parent handles its destruction, so the split window is
  // closed here explicitly. Its object stays until the pane object itself goes.
  DropKey();
  if (m_pSplit && m_pSplit->GetSafeHwnd()) m_pSplit->DestroyWindow();
}

void CBidAskPaneWnd::OnSize(UINT nType, int cx, int cy) {
  if (!GetSettings()) return;
  CPaneWnd::OnSize(nType, cx, cy);
  // A minimized or empty window keeps the last split position. Until the pane is set up there is
  // nothing to place, and SetNeedUpdate does the first layout.
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0 || !IsUpdatePending()) return;
  if (!m_pKey) LoadKey();
  PlaceSplit();
}

void CBidAskPaneWnd::OnContextMenu(CWnd*, CPoint pos) {
  CBidAskModeData* settings = GetSettings();
  if (!settings) return;
  CMenu menu;
  if (!menu.LoadMenu(kMenuId)) return;
  CMenu* popup = menu.GetSubMenu(0);
  if (!popup) return;
  const std::vector<UINT>& selectable = settings->GetTabChartIDs();
  // Chart kinds that are not among the chosen tabs are removed from the menu. With tabs 0 and 2,
  // the command for kind 1 goes and those for 0 and 2 stay.
  for (UINT n = 0; n < CBidAskModeData::kChartKinds; ++n)
    if (std::find(selectable.begin(), selectable.end(), n) == selectable.end())
      popup->DeleteMenu(kCmdFirstChartType + n, MF_BYCOMMAND);
  // The mark covers the time the menu is open and is cleared after TrackPopupMenu returns, since
  // messages can still reach the pane meanwhile.
  m_bDialogOpen = TRUE;
  if (CPageViewWnd* view = GetPageViewWnd()) view->TrimPaneMenu(popup);
  AppendModeSettingsItem(popup);
  TrimContextMenu(popup);
  CWnd* owner = GetOwnerMainFrame(this);
  CXTPCommandBars::TrackPopupMenu(popup, TPM_RIGHTBUTTON, pos.x, pos.y, owner ? owner : this);
  m_bDialogOpen = FALSE;
}

void CBidAskPaneWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  CBidAskModeData* settings = GetSettings();
  if (!settings) return;
  CBidAskChart* chart = GetChart();
  // A drawing tool at work on the chart has the key first.
  if (chart && chart->GetSafeHwnd() && chart->RouteKeyToTool(WM_KEYDOWN, nChar, nRepCnt, nFlags))
    return;
  CBidAskQuoteTable* table = GetTable();
  switch (nChar) {
    case VK_BACK:
      if (settings->GetShowChart() && chart) {
        chart->PrevChartKind();
        Invalidate();
        MarkPageModified(2);
      }
      break;
    // With the table alone, space steps through the frequencies: 105 to 101, 101 to 115, and 115
    // or anything else back to 105. The frequency is set before RebuildRows because PlaceRow reads
    // it from the settings. With a chart on show, space moves to the next chart kind instead.
    case VK_SPACE: {
      bool ran = false;
      if (settings->GetShowTable() && !settings->GetShowChart()) {
        const int freq = settings->GetFreq();
        settings->SetFreq(freq == kFreqFiveMinutes ? kFreqMinute
                          : freq == kFreqMinute    ? kFreqTick
                                                   : kFreqFiveMinutes);
        RebuildRows();
        Invalidate();
        if (table) {
          table->ScrollToNewest();
          table->Invalidate();
        }
        ran = true;
      } else if (settings->GetShowChart() && chart) {
        chart->NextChartKind();
        Invalidate();
        ran = true;
      }
      if (ran) MarkPageModified(1);
      break;
    }
    case VK_PRIOR:
    case VK_NEXT:
    case VK_UP:
    case VK_DOWN:
      // The table does the scrolling for these keys. The repeat count and flags are packed back
      // into one parameter, as the message expects them.
      if (table) table->SendMessage(WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags));
      break;
    default:
      break;
  }
}

BOOL CBidAskPaneWnd::OnMouseWheel(UINT, short zDelta, CPoint) {
  // One wheel notch is 120. A smaller movement divides to 0 and does not scroll, and a message
  // with several notches still moves the table by one page.
  const int steps = zDelta / 120;
  CBidAskQuoteTable* table = GetTable();
  if (table && steps > 0) table->SendMessage(WM_VSCROLL, SB_PAGEUP, 0);
  if (table && steps < 0) table->SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
  return TRUE;
}

BOOL CBidAskPaneWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // Colour and reload messages are acted on only once the pane is set up, but are reported as
  // handled either way and do not reach the base class.
  const BOOL live = IsUpdatePending();
  const BOOL hasSplit = m_pSplit && m_pSplit->GetSafeHwnd();
  switch (message) {
    case WM_MV_NOTIFY:
      *pResult = OnDataNotice(static_cast<int>(wParam), reinterpret_cast<const void*>(lParam));
      return TRUE;
    case QOM_APP_NOTIFY:
      *pResult = 0;
      return TRUE;
    case QOM_SYMBOL_TEXT:
      OnSymbolNotice(reinterpret_cast<const char*>(wParam));
      *pResult = 0;
      return TRUE;
    case QOM_DRAW_TOOL:
      if (lParam == 1 && hasSplit) m_pSplit->OnPaneSelect(1);
      *pResult = 1;
      return TRUE;
    case QOM_COLOR_CHANGED:
      if (live && hasSplit) {
        m_pSplit->OnColorChanged();
        Invalidate();
      }
      *pResult = 0;
      return TRUE;
    case QOM_RELOAD_DATA:
      if (live) OnReload();
      *pResult = 0;
      return TRUE;
    default:
      break;
  }
  return CPaneWnd::OnMessage(message, wParam, lParam, pResult);
}

BOOL CBidAskPaneWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  // The pane's own command table is asked first; whatever it does not take goes on to the base
  // class.
  if (m_commands.Dispatch(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return CPaneWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---- Commands ----

void CBidAskPaneWnd::InstallCommands() {
  m_commands.OnCommand(kCmdShowTitle, [this] { OnToggleTitle(); });
  m_commands.OnUpdate(kCmdShowTitle, [this](CCmdUI* ui) {
    CBidAskModeData* settings = GetSettings();
    ui->SetCheck(settings && settings->GetShowTitle() ? 1 : 0);
  });
  // One handler serves the whole range from larger to default and tells the ids apart itself, so
  // the three font commands must stay within it.
  m_commands.OnCommandRange(kCmdFontLarger, kCmdFontDefault,
                            [this](UINT nID) { OnFontCommand(nID); });
  m_commands.OnCommand(kCmdFreqMinute, [this] { OnFreqCommand(kFreqMinute); });
  m_commands.OnCommand(kCmdFreqFiveMinutes, [this] { OnFreqCommand(kFreqFiveMinutes); });
  m_commands.OnCommand(kCmdFreqTick, [this] { OnFreqCommand(kFreqTick); });
  m_commands.OnUpdateRange(kCmdFreqMinute, kCmdFreqTick, [this](CCmdUI* ui) {
    CBidAskModeData* settings = GetSettings();
    const int freq = settings ? settings->GetFreq() : 0;
    // A frequency other than the three known ones gives 0, which matches no command, so no menu
    // item is checked.
    const UINT current = freq == kFreqMinute        ? kCmdFreqMinute
                         : freq == kFreqFiveMinutes ? kCmdFreqFiveMinutes
                         : freq == kFreqTick        ? kCmdFreqTick
                                                    : 0;
    ui->Enable(TRUE);
    ui->SetCheck(ui->m_nID == current ? 1 : 0);
  });
  m_commands.OnCommandRange(kCmdFirstChartType, kCmdLastChartType,
                            [this](UINT nID) { OnChartTypeCommand(nID); });
  m_commands.OnUpdateRange(kCmdFirstChartType, kCmdLastChartType, [this](CCmdUI* ui) {
    CBidAskModeData* settings = GetSettings();
    ui->Enable(settings && settings->GetShowChart());
    // Command id and chart type differ by 8514: type 1 checks command 8515. OnChartTypeCommand
    // subtracts the same number, so both places must change together.
    ui->SetCheck(settings && ui->m_nID == static_cast<UINT>(settings->GetType()) + 8514 ? 1 : 0);
  });
  m_commands.OnCommand(kCmdSettings, [this] { OnSettingsSheet(); });
  m_commands.OnCommand(kCmdFrameRequest, [this] {
    // Posted and not sent, so the answer runs after the current command has returned to the
    // message loop.
    if (CWnd* frame = GetOwnerMainFrame(this)) frame->PostMessage(WM_COMMAND, kCmdFrameAnswer, 0);
  });
}

void CBidAskPaneWnd::OnToggleTitle() {
  CBidAskModeData* settings = GetSettings();
  if (!settings) return;
  settings->SetShowTitle(settings->GetShowTitle() ? 0 : 1);
  // The split window moves before the repaint because the title height has just switched between 0
  // and its full value.
  PlaceSplit();
  if (m_pSplit && m_pSplit->GetSafeHwnd()) {
    for (int i = 0; i < m_pSplit->GetPaneCount(); ++i)
      if (CWnd* pane = m_pSplit->GetPaneWnd(i)) pane->Invalidate();
  }
  Invalidate();
  MarkPageModified(2);
}

void CBidAskPaneWnd::OnFontCommand(UINT nID) {
  CBidAskModeData* settings = GetSettings();
  if (!settings || !IsUpdatePending()) return;
  BOOL changed = FALSE;
  if (nID == kCmdFontLarger) changed = settings->IncreaseFontSize();
  if (nID == kCmdFontSmaller) changed = settings->DecreaseFontSize();
  if (nID == kCmdFontDefault) changed = settings->ResetFontSize();
  // When the settings report no change of size, layout, repaint and the page mark are all skipped.
  if (!changed) return;
  PlaceSplit();
  if (m_pSplit && m_pSplit->GetSafeHwnd()) {
    m_pSplit->OnFontChanged();
    m_pSplit->RefreshPanes();
  }
  Invalidate();
  UpdateWindow();
  MarkPageModified(2);
}

void CBidAskPaneWnd::OnFreqCommand(int nFreq) {
  CBidAskModeData* settings = GetSettings();
  if (!settings || !GetToolMgr()) return;
  CBidAskChart* chart = GetChart();
  // Read once at the start, so the tool is set up again at the end under the same condition as
  // before the change.
  const BOOL toolOnChart = IsToolOnChart(chart);
  if (toolOnChart) {
    chart->CancelToolDrag();
    chart->ActivateTool();
  }
  RebuildRows();
  const BOOL changed = nFreq != settings->GetFreq();
  if (changed) {
    settings->SetFreq(nFreq);
    // The rows are grouped by the frequency in the settings, so they must be rebuilt after SetFreq
    // and before the split window takes over the change.
    RebuildRows();
    if (m_pSplit && m_pSplit->GetSafeHwnd()) m_pSplit->ApplyFreqChange();
    Invalidate();
    UpdateWindow();
  }
  if (toolOnChart) {
    chart->CancelToolDrag();
    chart->ActivateTool();
  }
  if (chart) chart->ShowToolCursor(1, 0);
  if (changed) MarkPageModified(2);
}

void CBidAskPaneWnd::OnChartTypeCommand(UINT nID) {
  CBidAskModeData* settings = GetSettings();
  if (!settings) return;
  const int type = static_cast<int>(nID) - 8514;
  if (CBidAskChart* chart = GetChart()) chart->MoveToolCursor(0, 0, 0.0, 0, 0);
  // The comparison must come before SetType. Choosing the current type again still recalculates
  // and repaints the chart, but leaves the page unmarked.
  const BOOL changed = type != settings->GetType();
  settings->SetType(type);
  if (CBidAskChart* chart = GetChart()) {
    chart->Recalc();
    chart->Invalidate();
  }
  Invalidate();
  UpdateWindow();
  if (changed) MarkPageModified(2);
}

void CBidAskPaneWnd::OnSettingsSheet() {
  CBidAskModeData* settings = GetSettings();
  if (!settings || GetPageLock()) return;
  CDialogNestGuard guard;
  if (!guard.CanProceed()) return;
  CBidAskModeSheet sheet(this);
  // The sheet edits its own working copy, so leaving it without OK keeps the pane's settings as
  // they were. On OK the copy goes through ApplySettings, which returns 1 when it was taken.
  sheet.GetWorkingData().Assign(*settings);
  sheet.GetWorkingData().Copy(*settings);
  m_bDialogOpen = TRUE;
  if (sheet.DoModal() == IDOK && ApplySettings(&sheet.GetWorkingData()) == 1) {
    if (m_pSplit && m_pSplit->GetSafeHwnd()) {
      m_pSplit->ReloadAll();
      m_pSplit->Invalidate();
    }
    Invalidate();
  }
  m_bDialogOpen = FALSE;
}

void CBidAskPaneWnd::OnReload() {
  CToolMgr* mgr = GetToolMgr();
  CBidAskChart* chart = GetChart();
  // A running drag is dropped and the tool started afresh at the last bar before the data
  // underneath is cleared.
  if (chart && mgr && IsToolOnChart(chart)) {
    chart->CancelToolDrag();
    chart->ActivateTool();
    chart->MoveToolCursorToLast(TRUE);
  }
  if (m_pKey) {
    // The buffer is emptied before quote and data are requested again. The rows are rebuilt from
    // the key after that, and the children refresh last so that they draw the new rows.
    m_pKey->ClearBuffer(1);
    m_pKey->UpdateQuote();
    m_pKey->UpdateData(1);
  }
  if (m_pSplit && m_pSplit->GetSafeHwnd()) m_pSplit->Reload();
  RebuildRows();
  if (m_pSplit && m_pSplit->GetSafeHwnd()) m_pSplit->RefreshPanes();
}
