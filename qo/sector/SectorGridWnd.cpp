/*
 * Draws a table of sectors, one row for each sector of the parent pane, with quote texts, volume
 * shares and an optional bar column, and handles selection, scrolling, hover and update flashes.
 * The pane's keys are read into cached rows and share arrays, bar values and their maximum are
 * derived from these, and painting works mainly from the cache. SetRowCount sizes the caches and
 * has to come before a refresh; the reference shares have a load of their own, which has to come
 * before the differences. The selection is held as the pane's list index, and the selected row and
 * current line are kept in step with it and with the top row. Fonts, switches, the active symbol
 * and the stored first row live in the pane's settings, which can be absent.
 */
#include "qo/sector/SectorGridWnd.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "feed/Fields.h"
#include "qo/base/CellDraw.h"
#include "qo/base/DisplayText.h"
#include "qo/base/FontRef.h"
#include "qo/document/ColorScheme.h"
#include "qo/mode/ModeData.h"
#include "qo/quote/QuoteCellColor.h"
#include "qo/quote/SymbolLabel.h"
#include "qo/sector/SectorBarChartWnd.h"
#include "qo/sector/SectorModeData.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/sector/SectorPaneWnd.h"
#include "qo/services/SysParam.h"
#include "qoStock/StockKey.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"
#include "win/TextCase.h"

IMPLEMENT_DYNAMIC(CSectorGridWnd, CColumnGridWnd)

namespace {

// One window carries the three timers, so OnTimer tells them apart by these ids. The hover timer
// runs while a name is underlined; the other two are started in Create.
constexpr UINT_PTR kFlashTimer = 1;
constexpr UINT_PTR kAutoScrollTimer = 2;
constexpr UINT_PTR kHoverTimer = 3;
constexpr UINT kFlashMs = 100;
// Interval from creation until SetAutoScroll puts its own number of seconds in its place.
constexpr UINT kFirstAutoScrollMs = 3000;
constexpr UINT kHoverMs = 500;
constexpr UINT kAutoScrollBitmap = 57;
constexpr UINT kAutoScrollTip = 43671;
constexpr DWORD kScrollBarStyle = 0x50000301;
constexpr DWORD kButtonStyle = 0x50000302;

// Column titles: columns 0 to 8, then the bar column's by Type.
constexpr UINT kColumnTitles[] = {40302, 40303, 40304, 40305, 40306, 40307, 40308, 40309, 40310};
constexpr UINT kNationalNameTitle = 62697;
constexpr UINT kBarTitles[] = {40311, 40312, 40313};
// The order columns go when the client is too narrow.
constexpr int kHideOrder[] = {1, 3, 4, 5, 8, 7, 6, 2};

// Colour slots.
constexpr int kSlotBack = 20;
constexpr int kSlotText = 21;
constexpr int kSlotFlat = 27;
constexpr int kSlotUp = 28;
constexpr int kSlotDown = 29;
constexpr int kSlotVolumeBar = 34;
constexpr int kSlotUpdateBack = 35;
constexpr int kSlotHeaderBack = 50;
constexpr int kSlotEdgeDark = 52;
constexpr int kSlotEdgeLight = 53;
constexpr int kSlotHeaderText = 56;
constexpr int kSlotExpandMark = 57;
constexpr int kSlotEvenRow = 58;
constexpr int kSlotOddRow = 59;
constexpr int kSlotFlashFrame = 60;
constexpr int kSlotAxis = 73;
constexpr COLORREF kGridLine = 0x7B7877;

// A change below this counts as no value: its text becomes "--", its colour the plain text colour,
// and no triangle is drawn beside it.
constexpr int32_t kLowestChange = -100000;
// Bound of the change ratio in hundredths of a percent, so 1000 stands for 10.00. A ratio of 1000
// is still shown; 1001 reads "--" and gives a bar of zero.
constexpr int32_t kRatioLimit = 1000;
// Also the test for a missing text: the change length and the ratio's colour compare a cell's text
// with this marker.
constexpr const char* kNone = "--";
constexpr const char* kWide = "國";
constexpr const char* kExpandMark = "▶";

long long NowSeconds() { return static_cast<long long>(std::time(nullptr)); }

std::string Fixed2(double v) {
  char text[48];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

// A missing font measures 0 by 0, so callers can compare widths without a test of their own.
CSize Measure(CFontRef* font, const std::string& text) {
  CSize size(0, 0);
  if (font) font->MeasureText(size, nullptr, text);
  return size;
}

}  // namespace

// The same default serves a row not yet filled and a row whose key is gone, so both read "--".
CSectorGridWnd::SectorRow::SectorRow()
    : name(kNone),
      time(kNone),
      price(kNone),
      change(kNone),
      changeRatio(kNone),
      changeValue(FIELD_NO_VALUE),
      changeRatioValue(FIELD_NO_VALUE),
      volume(FIELD_NO_VALUE) {}

CSectorGridWnd::CSectorGridWnd() : m_barValues(100, 0.0) {}

CSectorGridWnd::~CSectorGridWnd() = default;

// GetParent needs a window handle, so that is tested first. The result is also null when the
// parent is not a sector pane, and callers have to test for it.
CSectorPaneWnd* CSectorGridWnd::Pane() const {
  return GetSafeHwnd() ? DYNAMIC_DOWNCAST(CSectorPaneWnd, GetParent()) : nullptr;
}

CSectorModeData* CSectorGridWnd::Settings() const {
  CSectorPaneWnd* pane = Pane();
  return pane ? pane->GetSettings() : nullptr;
}

// Kind 0 draws names and titles, kind 1 the numbers; RecalcLayout tests for kind 2 before it
// measures the columns.
CFontRef* CSectorGridWnd::Font(int kind) const {
  CSectorModeData* s = Settings();
  return s ? s->GetFont(kind) : nullptr;
}

// Without a scheme black is used, so drawing can go on.
COLORREF CSectorGridWnd::Color(int slot) const {
  CColorScheme* scheme = GetColorScheme();
  return scheme ? scheme->GetColor(slot) : RGB(0, 0, 0);
}

// Returns 0 on success and -1 when the grid, the scroll bar or the button cannot be created; a
// missing tooltip is tolerated. The timers start last, when the child windows their handlers use
// exist.
int CSectorGridWnd::Create(CWnd* parent, UINT id) {
  if (!CColumnGridWnd::Create(parent, CRect(0, 0, 0, 0), id)) return -1;
  CColorScheme* scheme = GetColorScheme();
  if (!m_scrollBar.Create(kScrollBarStyle, CRect(0, 0, 0, 0), this, kScrollBarId, 1,
                          scheme ? scheme->GetStyle() : 0))
    return -1;
  if (!m_autoScrollBtn.Create("", kButtonStyle, CRect(0, 0, 0, 0), this, kAutoScrollId)) return -1;
  m_autoScrollBtn.InitBitmap(kAutoScrollBitmap, kScrollWidth, kScrollWidth, 0);
  if (m_tip.Create(this, 0))
    ToolTipAddWindowTool(&m_tip, &m_autoScrollBtn, win::LoadStringText(kAutoScrollTip));
  SetResizeAllowed(FALSE);
  SetFixedColumnCount(kColumnCount);
  SetScrollColumn(kColumnCount + 1);
  SetTimer(kFlashTimer, kFlashMs, nullptr);
  SetTimer(kAutoScrollTimer, kFirstAutoScrollMs, nullptr);
  return 0;
}

// ---- Rows ----

void CSectorGridWnd::SetRowCount(int n) {
  // A negative count becomes 0. Rows and share arrays get the same length, which indexing by row
  // relies on everywhere below. Earlier contents are lost, so a load has to follow.
  m_rowCount = std::max(n, 0);
  const size_t count = static_cast<size_t>(m_rowCount);
  m_shareToday.assign(count, kNoShare);
  m_shareRef.assign(count, kNoShare);
  m_shareDiff.assign(count, kNoShare);
  m_rows.assign(count, SectorRow());
  // At least 100 bars are kept. With 3 rows, GetBarValue(50) still reads an entry and gives 0.
  m_barValues.assign(std::max<size_t>(count, 100), 0.0);
  ResetRows();
}

// Clears the contents and keeps the lengths. The reference shares go too, and RefreshAll does not
// bring them back: LoadReferenceShare has to run again.
void CSectorGridWnd::ResetRows() {
  for (SectorRow& r : m_rows) r = SectorRow();
  std::fill(m_shareToday.begin(), m_shareToday.end(), kNoShare);
  std::fill(m_shareRef.begin(), m_shareRef.end(), kNoShare);
  std::fill(m_shareDiff.begin(), m_shareDiff.end(), kNoShare);
}

// Null for a row outside the grid. The pointer leads into the row vector, so it must not be kept
// across SetRowCount.
const CSectorGridWnd::SectorRow* CSectorGridWnd::GetRow(int row) const {
  return row >= 0 && row < m_rowCount ? &m_rows[static_cast<size_t>(row)] : nullptr;
}

double CSectorGridWnd::GetBarValue(int row) const {
  return row >= 0 && static_cast<size_t>(row) < m_barValues.size()
             ? m_barValues[static_cast<size_t>(row)]
             : 0;
}

// Writes into the row it is handed, so RefreshRowTexts can fill the cache with it and
// IsRowUnchanged a scratch row. Without a key the row returns to its defaults and loses its flash
// marks; with a key the marks are left as they are.
void CSectorGridWnd::BuildRowTexts(CStockKey* key, BOOL timeWithoutSeconds, SectorRow& row) {
  const Flash kept[kColumnCount] = {};
  if (!key) {
    row = SectorRow();
    std::copy(std::begin(kept), std::end(kept), row.flash);
    return;
  }
  key->GetName(row.name);
  if (row.name.empty()) row.name = kNone;
  std::string text;
  key->GetFieldString(FIELD_TIME, text, timeWithoutSeconds ? 1 : 0);
  // A text that still has seconds is cut after the minutes: "13:45:30" has 8 characters and
  // becomes "13:45". Other lengths stay as they are.
  if (timeWithoutSeconds && text.size() == 8) text.resize(5);
  row.time = text.empty() ? kNone : text;
  const bool valid = key->IsQuoteValid() != FALSE;
  const int32_t price = key->GetField(FIELD_LAST_PRICE);
  row.price = kNone;
  // A price of zero or below counts as no price, so the "--" set above stays.
  if (valid && price != FIELD_NO_VALUE && price > 0)
    key->GetFieldString(FIELD_LAST_PRICE, row.price);
  row.change = kNone;
  row.changeValue = FIELD_NO_VALUE;
  if (valid) {
    row.changeValue = key->GetFieldString(FIELD_CHANGE, row.change, 1);
    // The value stays stored even where the text becomes "--", so later readers test it against
    // the same limits. Zero reads "0.00" whatever text the key gave.
    if (row.changeValue == FIELD_NO_VALUE || row.changeValue < kLowestChange)
      row.change = kNone;
    else if (row.changeValue == 0)
      row.change = "0.00";
  }
  row.changeRatio = kNone;
  row.changeRatioValue = FIELD_NO_VALUE;
  if (valid) {
    row.changeRatioValue = key->GetFieldString(FIELD_CHANGE_RATIO, row.changeRatio, 2);
    if (row.changeRatioValue == FIELD_NO_VALUE || row.changeRatioValue < -kRatioLimit ||
        row.changeRatioValue > kRatioLimit)
      row.changeRatio = kNone;
  }
  // Taken whether or not the quote is valid; DrawCell shows FIELD_NO_VALUE as "--".
  row.volume = key->GetField(FIELD_TOTAL_VOLUME);
}

// Carries the flash marks over the rebuild, so a new text does not end a running flash. Without a
// key they are dropped along with the texts, as no value is left to highlight.
void CSectorGridWnd::RefreshRowTexts(int row) {
  if (row < 0 || row >= m_rowCount) return;
  CSectorPaneWnd* pane = Pane();
  CStockKey* key = pane ? pane->GetSectorKey(row) : nullptr;
  SectorRow& r = m_rows[static_cast<size_t>(row)];
  Flash flash[kColumnCount];
  std::copy(std::begin(r.flash), std::end(r.flash), flash);
  // The first index key being present selects the time without seconds. ColumnTemplate makes the
  // same choice, so the column's width fits the text.
  BuildRowTexts(key, pane && pane->GetIndexKey(0), r);
  if (key) std::copy(std::begin(flash), std::end(flash), r.flash);
}

// Loads one row, or every row when the argument is negative. Old values are cleared before the
// early returns, so an index that becomes invalid leaves no stale share on screen.
void CSectorGridWnd::LoadShareToday(int only) {
  CSectorPaneWnd* pane = Pane();
  CSectorModeData* s = Settings();
  for (int row = 0; row < m_rowCount; ++row)
    if (only < 0 || row == only) m_shareToday[static_cast<size_t>(row)] = kNoShare;
  if (!pane || !s) return;
  auto valid = [](CStockKey* k) { return k && k->IsQuoteValid(); };
  // With the group index "2" both index quotes have to be valid; otherwise the first one is
  // enough.
  const bool twoIndices = win::UpperAscii(s->GetGroupIdx()) == "2";
  if (twoIndices ? !(valid(pane->GetIndexKey(0)) && valid(pane->GetIndexKey(1)))
                 : !valid(pane->GetIndexKey(0)))
    return;
  for (int row = 0; row < m_rowCount; ++row) {
    if (only >= 0 && row != only) continue;
    CStockKey* key = pane->GetSectorKey(row);
    if (!valid(key)) continue;
    std::string text;
    // The key gives the share in hundredths of a percent.
    const double v = key->GetDoubleFieldString(FIELD_VOLUME_SHARE, text);
    // A raw 1234 is stored as 12.34. The test for a missing value comes before the division, and
    // such a row keeps kNoShare.
    if (v != static_cast<double>(FIELD_NO_VALUE)) m_shareToday[static_cast<size_t>(row)] = v / 100;
  }
}

void CSectorGridWnd::ComputeShareDiff(int only) {
  for (int row = 0; row < m_rowCount; ++row)
    if (only < 0 || row == only) m_shareDiff[static_cast<size_t>(row)] = kNoShare;
  // When today's share is exactly 0 in every row, no difference is formed; otherwise each row
  // would show a loss of its full reference share. An empty grid ends here too.
  if (std::all_of(m_shareToday.begin(), m_shareToday.end(), [](double v) { return v == 0; }))
    return;
  for (int row = 0; row < m_rowCount; ++row) {
    if (only >= 0 && row != only) continue;
    const size_t i = static_cast<size_t>(row);
    if (m_shareToday[i] != kNoShare && m_shareRef[i] != kNoShare)
      m_shareDiff[i] = m_shareToday[i] - m_shareRef[i];
  }
}

// The field holds a fraction as text, so "0.0512" becomes 5.12 percent. A row without a key or
// value keeps its entry, which is kNoShare after ResetRows.
void CSectorGridWnd::LoadReferenceShare() {
  CSectorPaneWnd* pane = Pane();
  if (!pane) return;
  for (int row = 0; row < m_rowCount; ++row) {
    CStockKey* key = pane->GetSectorKey(row);
    if (!key) continue;
    std::string text;
    if (key->GetFieldString(FIELD_REF_SHARE, text, 0) != FIELD_NO_VALUE)
      m_shareRef[static_cast<size_t>(row)] = std::atof(text.c_str()) * 100;
  }
}

// Type chooses what the bars show: 1 the change ratio, 2 today's share, 3 the share difference;
// another type gives zeros. Types 2 and 3 read the arrays, so the loads have to run before. A
// missing value becomes 0 and draws no bar.
void CSectorGridWnd::ComputeBarValues() {
  std::fill(m_barValues.begin(), m_barValues.end(), 0.0);
  CSectorPaneWnd* pane = Pane();
  CSectorModeData* s = Settings();
  const int type = s ? s->GetType() : 0;
  for (int row = 0; row < m_rowCount && static_cast<size_t>(row) < m_barValues.size(); ++row) {
    const size_t i = static_cast<size_t>(row);
    double v = 0;
    if (type == 1) {
      CStockKey* key = pane ? pane->GetSectorKey(row) : nullptr;
      std::string text;
      const int32_t ratio = key ? key->GetFieldString(FIELD_CHANGE_RATIO, text, 0) : FIELD_NO_VALUE;
      // A ratio of -250 gives a bar value of -2.5. One beyond the limit stays 0, so it cannot set
      // the scale for the other rows.
      if (ratio != FIELD_NO_VALUE && ratio >= -kRatioLimit && ratio <= kRatioLimit)
        v = ratio * 0.01;
    } else if (type == 2) {
      v = m_shareToday[i] != kNoShare ? m_shareToday[i] : 0;
    } else if (type == 3) {
      v = m_shareDiff[i] != kNoShare ? m_shareDiff[i] : 0;
    }
    m_barValues[i] = v;
  }
}

// The largest size regardless of sign: -3, 1 and 2 give 3. DrawBarCell divides by it, and stops
// when it is 0.
void CSectorGridWnd::ComputeBarMax() {
  m_barMax = 0;
  for (int row = 0; row < m_rowCount && static_cast<size_t>(row) < m_barValues.size(); ++row)
    m_barMax = std::max(m_barMax, std::fabs(m_barValues[static_cast<size_t>(row)]));
}

// Length of the longest change text. DrawCell uses it to put the triangles of all rows at one
// horizontal position, left of the longest number.
void CSectorGridWnd::ComputeMaxChangeLength() {
  m_maxChangeLength = 0;
  for (const SectorRow& r : m_rows)
    if (r.changeValue != FIELD_NO_VALUE && r.changeValue >= kLowestChange && r.change != kNone)
      m_maxChangeLength = std::max(m_maxChangeLength, static_cast<int>(r.change.size()));
}

// Each step reads what the earlier ones left: shares, differences, bars, then the bars' maximum.
// With texts FALSE the cached texts stay, but shares and bars are still renewed.
void CSectorGridWnd::RefreshAll(BOOL texts) {
  if (texts)
    for (int row = 0; row < m_rowCount; ++row) RefreshRowTexts(row);
  LoadShareToday(-1);
  ComputeShareDiff(-1);
  ComputeBarValues();
  ComputeBarMax();
  ComputeMaxChangeLength();
}

// Only this row's texts and shares are reloaded, but bars, maximum and change length are worked
// out over the whole grid, since one row can change the scale of them all.
void CSectorGridWnd::RefreshRow(int row, BOOL texts) {
  if (texts) RefreshRowTexts(row);
  LoadShareToday(row);
  ComputeShareDiff(row);
  ComputeBarValues();
  ComputeBarMax();
  ComputeMaxChangeLength();
}

// Renews the names alone; quotes and flash marks stay.
void CSectorGridWnd::RefreshNames() {
  CSectorPaneWnd* pane = Pane();
  for (int row = 0; row < m_rowCount; ++row) {
    CStockKey* key = pane ? pane->GetSectorKey(row) : nullptr;
    std::string name;
    if (key) key->GetName(name);
    m_rows[static_cast<size_t>(row)].name = name.empty() ? kNone : name;
  }
}

// Arrays 0, 1 and 2 are today's share, the reference share and their difference. Another array or
// a row outside the grid gives 0; a missing share within the grid comes back as kNoShare.
double CSectorGridWnd::GetRowValue(int array, int row) const {
  if (row < 0 || row >= m_rowCount) return 0;
  const std::vector<double>* values = array == 0   ? &m_shareToday
                                      : array == 1 ? &m_shareRef
                                      : array == 2 ? &m_shareDiff
                                                   : nullptr;
  return values ? (*values)[static_cast<size_t>(row)] : 0;
}

// Builds the row anew from the key and compares it with the cache. A missing key or an empty grid
// counts as changed, a row outside the grid as unchanged.
BOOL CSectorGridWnd::IsRowUnchanged(CStockKey* key, int row) const {
  if (!key || m_rowCount == 0) return FALSE;
  if (row < 0 || row >= m_rowCount) return TRUE;
  CSectorPaneWnd* pane = Pane();
  SectorRow now;
  BuildRowTexts(key, pane && pane->GetIndexKey(0), now);
  const SectorRow& r = m_rows[static_cast<size_t>(row)];
  // The volume shares take no part in the comparison, so a change in them alone is not noticed
  // here.
  return now.name == r.name && now.time == r.time && now.price == r.price &&
         now.change == r.change && now.changeRatio == r.changeRatio && now.volume == r.volume;
}

// Marks one cell, or the whole row for column -1, and repaints at once. A row out of view or a
// hidden column is not marked, so it does not flash late when it comes into sight.
void CSectorGridWnd::FlashCell(int row, int column) {
  if (row < 0 || row >= m_rowCount || column < -1 || column >= kColumnCount) return;
  const int line = row - m_topRow;
  if (line < 0 || line >= VisibleLines()) return;
  if (column >= 0 && (column >= GetColumnCount() || !ColumnAt(column).shown)) return;
  SectorRow& r = m_rows[static_cast<size_t>(row)];
  // The clock counts whole seconds: a flash set during second 10 gets 11 and ends at the first
  // timer tick in second 11.
  const long long until = NowSeconds() + 1;
  for (int c = 0; c < kColumnCount; ++c)
    if (column == -1 || c == column) r.flash[c] = {until, 1};
  RedrawCellNow(line, column);
}

// WM_PAINT normally waits until the message queue is empty. UpdateWindow paints now, so the flash
// shows even while updates keep arriving.
void CSectorGridWnd::RedrawCellNow(int line, int column) {
  if (!GetSafeHwnd()) return;
  if (column < 0) {
    InvalidateRow(line, TRUE);
  } else {
    InvalidateCell(line, column);
  }
  UpdateWindow();
}

// ---- Geometry ----

void CSectorGridWnd::MeasureCharHeight() {
  CFontRef* font = Font(0);
  const int h = Measure(font, kWide).cy;
  // A missing font or one that measures no height gives -1 rather than 0.
  m_charHeight = h > 0 ? h : -1;
  SetRowHeightFixed(m_charHeight);
}

int CSectorGridWnd::GetTextHeight() const {
  CFontRef* font = Font(0);
  return font ? font->GetHeight() : 0;
}

// Header plus two rows, whatever the number of rows.
int CSectorGridWnd::GetHeaderBlockHeight() const { return GetHeaderHeight() + 2 * GetRowHeight(); }

int CSectorGridWnd::GetTotalHeight() const {
  return GetHeaderHeight() + m_rowCount * GetRowHeight();
}

void CSectorGridWnd::OnColorChange() {
  CColorScheme* scheme = GetColorScheme();
  if (m_scrollBar.GetSafeHwnd() && scheme) m_scrollBar.ColorSetChange(scheme->GetStyle());
}

void CSectorGridWnd::SetShowHeader(BOOL show) { SetHeaderShown(show); }

int CSectorGridWnd::VisibleLines() const { return GetVisibleRowCount(0); }

// Goes by lines and rows, not by the bar's visibility, so the column layout can ask before the bar
// is placed.
BOOL CSectorGridWnd::NeedsScrollBar() const { return VisibleLines() < m_rowCount; }

// ---- Columns ----

void CSectorGridWnd::SetColumnCount() {
  CSectorModeData* s = Settings();
  // The bar column is the last one, so leaving it out just lowers the count by one. It needs both
  // the chart switched on and layout 1.
  const int n = s && s->GetShowChart() && s->GetLayout() == 1 ? kColumnCount : kColumnCount - 1;
  SetFixedColumnCount(n);
  SetScrollColumn(n + 1);
}

// Adds the nine fixed columns and, where used, the bar column with first widths. RecalcLayout
// replaces the widths of shown columns by measured ones when settings and fonts are there.
void CSectorGridWnd::SetupColumns() {
  CSectorModeData* s = Settings();
  if (!s) return;
  CFontRef* font = Font(0);
  const int latin = font ? std::max(font->GetLatinWidth(), 1) : 8;
  const int cjk = font ? std::max(font->GetCJKWidth(), 1) : 8;
  CRect client;
  GetClientRect(&client);
  const int scroll = NeedsScrollBar() ? kScrollWidth : 0;
  const bool bar = s->GetShowChart() && s->GetLayout() == 1;
  // With 1000 pixels, no scroll bar, a latin width of 7 and no bar column, the eight columns after
  // the name get (1000 - 56) / 8 = 118 each.
  const int w = bar ? (client.Width() - scroll - 30 * cjk - 8 * latin) / 9
                    : (client.Width() - scroll - 8 * latin) / 8;
  for (int c = 0; c < 9; ++c) {
    const UINT title = c == 0 && s->GetNationalIndex() ? kNationalNameTitle : kColumnTitles[c];
    AddColumn(win::LoadStringText(title), c == 0 ? 8 * latin : w, 1);
  }
  const int type = s->GetType();
  // A type outside 1 to 3 falls back to the first title, which keeps the index within the array.
  if (bar)
    AddColumn(win::LoadStringText(kBarTitles[type >= 1 && type <= 3 ? type - 1 : 0]), 30 * cjk, 1);
  SetColumnCount();
}

// Sample texts for MeasureColumn, so number columns keep their width while quotes change. The last
// 0 in samples such as "99.990" leaves a digit's width to spare.
std::string CSectorGridWnd::ColumnTemplate(int column) const {
  CSectorPaneWnd* pane = Pane();
  CSectorModeData* s = Settings();
  switch (column) {
    case 0: {
      // With 8 or 19 rows the sample is fixed and the width does not follow the names. Otherwise
      // the longest name counts, by bytes and not by pixels, with a fixed sample when the names
      // are empty.
      if (m_rowCount == 8) return "國國國國(8)";
      if (m_rowCount == 19) return "國國國國國國";
      std::string longest;
      for (const SectorRow& r : m_rows)
        if (r.name.size() > longest.size()) longest = r.name;
      return longest.empty() ? "國國國國(8)" : longest;
    }
    case 1:
      return pane && pane->GetIndexKey(0) ? "99:990" : "99:99:990";
    case 2:
    case 5:
      return "9999.99";
    case 3:
    case 4:
    case 6:
    case 7:
    case 8:
      return "99.990";
    case kBarColumn:
      return "國國國國國0";
    default:
      (void)s;
      return "國國國國";
  }
}

// The sample is measured in both fonts and the wider result counts. Column 3 gets extra room for
// the triangle when that is switched on, column 0 for the mark in front of the name.
int CSectorGridWnd::MeasureColumn(int column) const {
  CSectorModeData* s = Settings();
  CFontRef* text = Font(0);
  CFontRef* digit = Font(1);
  const std::string t = ColumnTemplate(column);
  const CSize a = Measure(text, t);
  const CSize b = Measure(digit, t);
  CFontRef* used = a.cx >= b.cx ? text : digit;
  int width = std::max(a.cx, b.cx);
  if (column == 3 && s && s->GetShowUpDownSymbol() && used) width += used->GetLatinWidth();
  if (column == 0) width += Measure(text, kExpandMark).cx;
  return width;
}

// Picks the columns that fit, shares out the spare width and lets the base place them. Without
// settings, fonts or columns the base layout runs alone.
void CSectorGridWnd::RecalcLayout() {
  CSectorModeData* s = Settings();
  const int count = GetColumnCount();
  if (!s || !Font(2) || count == 0) {
    CColumnGridWnd::RecalcLayout();
    return;
  }
  std::vector<int> natural(static_cast<size_t>(count));
  for (int c = 0; c < count; ++c) {
    // Every column starts hidden and is switched on again below, so a column dropped in a narrow
    // window returns when the window grows.
    ColumnAt(c).shown = FALSE;
    natural[static_cast<size_t>(c)] = MeasureColumn(c);
  }
  ColumnAt(0).shown = TRUE;
  if (s->GetLayout() == 1 && count > kBarColumn) ColumnAt(count - 1).shown = TRUE;
  if (s->GetShowTable())
    for (int c = 1; c <= 8 && c < count; ++c) ColumnAt(c).shown = s->GetShowField(c - 1) != 0;
  CRect client;
  GetClientRect(&client);
  const int W = client.Width();
  int need = 0;
  for (int c = 0; c < count; ++c)
    if (ColumnAt(c).shown) need += natural[static_cast<size_t>(c)];
  // In frame mode two LayoutScrollBar puts the bar beyond the client's right edge, so it takes no
  // width from the columns.
  if (NeedsScrollBar() && !IsFrameDispModeTwo(const_cast<CSectorGridWnd*>(this)))
    need += kScrollWidth;
  // Columns go one at a time until the rest fits. The name and bar columns are not in the list, so
  // they stay even when the client is too narrow for them.
  for (int c : kHideOrder) {
    if (W >= need) break;
    if (c >= count || !ColumnAt(c).shown) continue;
    ColumnAt(c).shown = FALSE;
    need -= natural[static_cast<size_t>(c)];
  }
  int shown = 0, spread = 0;
  for (int c = 0; c < count; ++c)
    if (ColumnAt(c).shown) {
      ++shown;
      if (c >= 2) ++spread;
    }
  if (shown == 1) {
    ColumnAt(0).width = W;
  } else {
    // Shown columns from 2 on share the spare width and the name takes the remainder: 93 pixels
    // over 4 columns give 23 each and 1 for the name. Without such columns the name takes it all.
    // The time column keeps its measured width. If the columns still do not fit, the spare width
    // is negative, hence the lower bound of 0.
    const int extra = W - need;
    for (int c = 0; c < count; ++c) {
      if (!ColumnAt(c).shown) continue;
      int width = natural[static_cast<size_t>(c)];
      if (spread > 0 && c >= 2) width += extra / spread;
      if (c == 0) width += spread > 0 ? extra % spread : extra;
      ColumnAt(c).width = std::max(width, 0);
    }
  }
  // The base lays out the included columns only: a hidden one keeps no place.
  for (int c = 0; c < count; ++c) ColumnAt(c).included = ColumnAt(c).shown;
  CColumnGridWnd::RecalcLayout();
}

// ---- Drawing ----

void CSectorGridWnd::DrawBackground(CDC* dc, const CRect& rect) {
  dc->FillSolidRect(&rect, Color(kSlotBack));
}

void CSectorGridWnd::DrawHeaderCell(int column, const CRect& rect, CDC* dc) {
  CSectorModeData* s = Settings();
  if (!s) return;
  std::string title = column < GetColumnCount() ? ColumnAt(column).title : std::string();
  // The bar title is looked up at each drawing, so a new Type shows without adding the columns
  // again.
  if (column == kBarColumn && s->GetShowChart() && s->GetLayout() == 1) {
    const int type = s->GetType();
    title = win::LoadStringText(kBarTitles[type >= 1 && type <= 3 ? type - 1 : 0]);
  }
  CRect cell = rect;
  cell.DeflateRect(1, 1);
  dc->FillSolidRect(&cell, Color(kSlotHeaderBack));
  CFontRef* font = Font(0);
  CFont* old = font && font->GetFont() ? dc->SelectObject(font->GetFont()) : nullptr;
  dc->SetTextColor(Color(kSlotHeaderText));
  dc->SetBkMode(TRANSPARENT);
  const int digit = font ? std::max(font->GetDigitWidth(), 1) : 8;
  CRect text = rect;
  const bool pressed = column < GetColumnCount() && ColumnAt(column).pressed;
  if (rect.Width() > 2 * digit) {
    // Swapping the light and dark edges makes a pressed header look pushed in.
    if (pressed)
      dc->Draw3dRect(&cell, Color(kSlotEdgeLight), Color(kSlotEdgeDark));
    else
      dc->Draw3dRect(&cell, Color(kSlotEdgeDark), Color(kSlotEdgeLight));
    // The sort mark takes its room from the title's right side, so a right-aligned title does not
    // run under it. Very narrow headers, up to two digits wide, get neither edge nor mark.
    if (column == m_sortColumn && s->GetSortType() > 0) {
      CRect mark = rect;
      mark.DeflateRect(0, 2, 3, 5);
      mark.left = mark.right - digit;
      DrawBevelTriangle(dc, s->GetSortType() == 1 ? 0 : 1, mark.left, mark.top, mark.right,
                        mark.bottom);
      text.right -= mark.Width() + 6;
      if (pressed) text.OffsetRect(0, 1);
    }
  }
  text.DeflateRect(3, 0);
  // If not even one full-width character and the dots fit, the title becomes dots alone.
  if (Measure(font, "國...").cx > text.Width()) title = "...";
  const UINT align = column == 0 ? DT_LEFT : column == kBarColumn ? DT_CENTER : DT_RIGHT;
  dc->DrawText(title, &text, align | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  dc->SetTextColor(Color(kSlotBack));
  dc->SetBkMode(OPAQUE);
  if (old) dc->SelectObject(old);
}

void CSectorGridWnd::DrawRow(int line, const CRect& rect, CDC* dc) {
  // A line counts from the top of the view; its row is the top row plus the line. Lines below the
  // last row are left to the background.
  if (line < 0 || line >= VisibleLines() || m_topRow + line >= m_rowCount) return;
  // The stripes go by line and not by row, so they stand still while the rows scroll.
  dc->FillSolidRect(&rect, Color(line % 2 == 0 ? kSlotEvenRow : kSlotOddRow));
  CSysParam* sys = GetSysParam();
  if (sys && sys->GetGridLineType() == 1) {
    if (line == 0) DrawSolidLine(dc, rect.left, rect.top, rect.right, rect.top, 0, kGridLine);
    DrawSolidLine(dc, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1, 0, kGridLine);
  }
  CFontRef* font = Font(0);
  // DrawCell selects its fonts without putting the former one back, so that is done here after the
  // last cell.
  CFont* old = font && font->GetFont() ? dc->SelectObject(font->GetFont()) : nullptr;
  for (int c = 0; c < GetColumnCount(); ++c) {
    RECT cell;
    if (ColumnAt(c).shown && GetCellRect(line, c, cell)) DrawCell(line, c, CRect(cell), dc);
  }
  if (old) dc->SelectObject(old);
}

// The order of drawing matters: grid lines, update background, content, then the update frame on
// top. Name, time and bar cells get no update highlight, even when a flash of the whole row has
// marked them.
void CSectorGridWnd::DrawCell(int line, int column, const CRect& rect, CDC* dc) {
  const int row = m_topRow + line;
  if (row < 0 || row >= m_rowCount || rect.IsRectEmpty() || m_rows.empty()) return;
  CSectorModeData* s = Settings();
  CSectorPaneWnd* pane = Pane();
  const SectorRow& r = m_rows[static_cast<size_t>(row)];
  CFontRef* textFont = Font(0);
  CFontRef* digitFont = Font(1);
  CRect text = rect;
  text.DeflateRect(1, 1, 0, 1);
  const bool flashed = r.flash[column].on != 0;
  CSysParam* sys = GetSysParam();
  const int style = sys ? sys->GetShowDataUpdateBkClr() : 0;
  const int gridLines = sys ? sys->GetGridLineType() : 0;
  const bool last = IsLastShownColumn(column);
  if (gridLines == 1 || gridLines == 2) {
    if (column == 0) DrawSolidLine(dc, rect.left, rect.top, rect.left, rect.bottom, 0, kGridLine);
    // A cell's right line falls just outside it, on the next column's first pixel. The last shown
    // column has no neighbour, so its line moves one pixel inside.
    const int x = last ? rect.right - 1 : rect.right;
    DrawSolidLine(dc, x, rect.top, x, rect.bottom, 0, kGridLine);
  }
  if (style == 1 && flashed && column != 0 && column != 1 && column != kBarColumn) {
    // Below the first line the row line above stays visible.
    CRect back = rect;
    back.DeflateRect(1, gridLines == 1 && line > 0 ? 0 : 1, last ? 1 : 0, 1);
    dc->FillSolidRect(&back, Color(kSlotUpdateBack));
  }
  dc->SetBkMode(TRANSPARENT);
  auto select = [dc](CFontRef* f) {
    if (f && f->GetFont()) dc->SelectObject(f->GetFont());
  };
  // Where the drawn text begins, for the update frame.
  int textLeft = text.right;
  // Common path of the right-aligned cells. Where even the narrowest sample does not fit, dots
  // replace the value, so no cut number can be misread. It also sets the text's left edge for the
  // frame: a right edge of 200 and a text 42 pixels wide give 156.
  auto right = [&](const std::string& t, COLORREF color, const char* narrowest = "8...") {
    select(digitFont);
    dc->SetTextColor(color);
    const std::string shown = Measure(digitFont, narrowest).cx > text.Width() ? "..." : t;
    dc->DrawText(shown, &text, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    textLeft = std::max(text.right - Measure(digitFont, shown).cx, text.left) - 2;
  };
  // Price and change share this rule, so a price is coloured by its change and not by its own
  // size.
  auto changeColor = [](int v) {
    return v == FIELD_NO_VALUE || v < kLowestChange ? kSlotText
           : v > 0                                  ? kSlotUp
           : v < 0                                  ? kSlotDown
                                                    : kSlotFlat;
  };
  CStockKey* key = pane ? pane->GetSectorKey(row) : nullptr;
  switch (column) {
    case 0: {
      select(textFont);
      std::string symbol;
      if (pane) pane->GetSectorSymbol(row, symbol);
      const COLORREF color = GetSymbolColor(symbol, GetColorScheme());
      const int mark = Measure(textFont, kExpandMark).cx;
      // The mark follows the selected row, while the underline below follows the hovered line;
      // scrolling moves rows under the lines.
      if (row == m_selRow) {
        dc->SetTextColor(Color(kSlotExpandMark));
        CRect m = text;
        dc->DrawText(kExpandMark, &m, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
      }
      CRect name = text;
      name.left += mark;
      dc->SetTextColor(color);
      const std::string t = Measure(textFont, "國...").cx > name.Width() ? "..." : r.name;
      dc->DrawText(t, &name, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
      if (line == m_hoverLine && m_hover) {
        const int width = std::min(Measure(textFont, t).cx, name.Width());
        DrawSolidLine(dc, name.left, name.bottom - 1, name.left + width, name.bottom - 1, 0, color);
      }
      break;
    }
    case 1:
      right(r.time, Color(kSlotText));
      break;
    case 2:
      right(r.price, Color(changeColor(r.changeValue)));
      break;
    case 3: {
      // The wider sample turns this column to dots earlier, since the triangle needs room as well.
      right(r.change, Color(changeColor(r.changeValue)), "國8...");
      if (s && s->GetShowUpDownSymbol() && r.changeValue != FIELD_NO_VALUE &&
          r.changeValue >= kLowestChange && r.changeValue != 0 && textFont && digitFont) {
        const int w = textFont->GetLatinWidth();
        const int h = textFont->GetHeight();
        // Counted from the longest change text: a right edge of 300, 5 characters of 7 pixels and
        // a triangle 7 wide give 300 - 35 - 7 = 258 in every row.
        const int left = rect.right - m_maxChangeLength * digitFont->GetDigitWidth() - w;
        const int top = rect.top + (rect.Height() - h) / 2;
        const bool up = r.changeValue > 0;
        DrawUpDownTriangle(dc, CRect(left, top, left + w, top + h - 1),
                           Color(up ? kSlotUp : kSlotDown), up);
        textLeft = left;
      }
      break;
    }
    case 4:
      right(r.changeRatio,
            r.changeRatio == kNone ? Color(kSlotText) : GetChangeColor(key, GetColorScheme()));
      break;
    case 5:
      // Rounded to hundreds, then shown in ten-thousands with two decimals: 123456 becomes 1235
      // and reads "12.35".
      right(
          r.volume == FIELD_NO_VALUE ? std::string(kNone) : Fixed2(((r.volume + 50) / 100) * 0.01),
          Color(kSlotText));
      break;
    case 6:
    case 7: {
      const double v = (column == 6 ? m_shareToday : m_shareRef)[static_cast<size_t>(row)];
      right(v == kNoShare ? std::string(kNone) : Fixed2(v), Color(kSlotText));
      break;
    }
    case 8: {
      const double v = m_shareDiff[static_cast<size_t>(row)];
      // Fixed2 writes no plus sign, so the sign is put in front by hand: 0.34 reads "+0.34".
      const std::string t = v == kNoShare ? std::string(kNone)
                            : v > 0       ? "+" + Fixed2(v)
                            : v < 0       ? "-" + Fixed2(-v)
                                          : Fixed2(v);
      right(t, Color(v == kNoShare || v == 0 ? kSlotText : v > 0 ? kSlotUp : kSlotDown));
      break;
    }
    case kBarColumn:
      DrawBarCell(row, rect, dc);
      break;
    default:
      break;
  }
  // Style 0 frames the drawn text instead of filling the cell. It comes after the content because
  // the text's left edge is known only then.
  if (style == 0 && flashed && column != 0 && column != 1 && column != kBarColumn) {
    CRect frame(textLeft, text.top, text.right, text.bottom);
    CBrush brush(Color(kSlotFlashFrame));
    dc->FrameRect(&frame, &brush);
  }
  dc->SetTextColor(Color(kSlotBack));
  dc->SetBkMode(OPAQUE);
}

void CSectorGridWnd::DrawBarCell(int row, const CRect& rect, CDC* dc) {
  const double v = GetBarValue(row);
  if (v == kNoShare) return;
  CSectorModeData* s = Settings();
  const int type = s ? s->GetType() : 1;
  // Today's share is drawn in one direction, so its axis sits at the left; the other types carry a
  // sign and use the middle.
  const int axis = type == 2 ? rect.left + 5 : rect.CenterPoint().x;
  CRect header;
  GetHeaderRect(header);
  // The rows' lines join into one axis below the header.
  DrawSolidLine(dc, axis, std::max(rect.top - 4, header.bottom + 1), axis, rect.bottom, 0,
                Color(kSlotAxis));
  if (m_barMax <= 0 || v == 0) return;
  // The longest bar covers half the cell: with a width of 200, a maximum of 4 and a value of -2
  // this is -50, and the bar runs from 50 pixels left of the axis up to it.
  const int len = static_cast<int>(v * (rect.Width() / 2) / m_barMax);
  CRect bar(v > 0 ? axis + 1 : axis + len, rect.top + rect.Height() / 4, v > 0 ? axis + len : axis,
            rect.bottom - rect.Height() / 4);
  // A value too small for one pixel gives an empty rectangle, which is not filled.
  if (bar.right > bar.left)
    dc->FillSolidRect(&bar, Color(type == 2 ? kSlotVolumeBar : v > 0 ? kSlotUp : kSlotDown));
}

BOOL CSectorGridWnd::IsLastShownColumn(int column) const {
  for (int c = GetColumnCount() - 1; c >= 0; --c)
    if (ColumnAt(c).shown) return c == column;
  return FALSE;
}

void CSectorGridWnd::OnPaint() {
  CSectorPaneWnd* pane = Pane();
  // While the pane is being dragged nothing is drawn, but the CPaintDC is still needed: it
  // validates the window, without which Windows would go on sending WM_PAINT.
  if (pane && pane->IsDragging()) {
    CPaintDC dc(this);
    return;
  }
  CColumnGridWnd::OnPaint();
}

// The button and the scroll bar are child windows, so they are printed after the grid's own
// painting. With an offset the origin moves to each child's place and is put back before the next
// one.
void CSectorGridWnd::PrintTo(CDC* dc, BOOL offset) {
  Paint(dc);
  if (!NeedsScrollBar()) return;
  for (CWnd* part : {static_cast<CWnd*>(&m_autoScrollBtn), static_cast<CWnd*>(&m_scrollBar)}) {
    if (!part->GetSafeHwnd()) continue;
    CRect r;
    part->GetWindowRect(&r);
    ScreenToClient(&r);
    const CPoint origin = offset ? dc->OffsetViewportOrg(r.left, r.top) : CPoint(0, 0);
    if (part == &m_scrollBar)
      m_scrollBar.Printing(dc);
    else
      m_autoScrollBtn.Printing(dc);
    if (offset) dc->SetViewportOrg(origin);
  }
}

// ---- Selection ----

std::string CSectorGridWnd::SymbolOf(int row) const {
  std::string id;
  if (CSectorPaneWnd* pane = Pane()) pane->GetSectorSymbol(row, id);
  return id;
}

void CSectorGridWnd::StoreActiveSymbol(const std::string& id) {
  if (CSectorModeData* s = Settings()) s->SetActiveSymbolID(0, id);
}

// The first row is also kept in the settings, from where SelectSymbol restores it.
void CSectorGridWnd::SetTopRow(int row) {
  if (CSectorModeData* s = Settings()) s->SetScreenStart(0, row);
  m_topRow = row;
}

// Finds the row that now shows the selected list index, since rows and list indices can differ in
// order. An index that no row shows selects row 0.
void CSectorGridWnd::SyncSelRow() {
  m_selRow = 0;
  CSectorPaneWnd* pane = Pane();
  if (!pane) return;
  for (int row = 0; row < m_rowCount; ++row)
    if (pane->GetListIndex(row) == m_selListIndex) {
      m_selRow = row;
      return;
    }
}

// Moves the current line and takes the selection along when a row lies there. Both lines are
// repainted, as the mark leaves one and appears on the other.
void CSectorGridWnd::SetCurLine(int line) {
  const int old = m_curLine;
  m_curLine = line;
  CSectorPaneWnd* pane = Pane();
  // The line may lie outside the view: with the top at row 10 and row 7 selected, ScrollTo passes
  // -3, and 10 - 3 still names row 7, so the selection holds.
  if (pane && m_rowCount > 0 && m_topRow + line >= 0 && m_topRow + line < m_rowCount) {
    m_selListIndex = pane->GetListIndex(m_topRow + line);
    SyncSelRow();
  }
  if (GetSafeHwnd()) {
    InvalidateRow(old, FALSE);
    InvalidateRow(line, FALSE);
  }
}

// TRUE when the move stayed within the view. At the top edge it selects the row above and returns
// FALSE, and the caller has to scroll that row into sight.
BOOL CSectorGridWnd::MoveUp() {
  CSectorPaneWnd* pane = Pane();
  if (!pane) return FALSE;
  if (m_curLine - 1 >= 0) {
    SetCurLine(m_curLine - 1);
    return TRUE;
  }
  if (m_topRow - 1 >= 0) {
    m_selListIndex = pane->GetListIndex(m_topRow - 1);
    SyncSelRow();
  }
  return FALSE;
}

BOOL CSectorGridWnd::MoveDown() {
  CSectorPaneWnd* pane = Pane();
  if (!pane) return FALSE;
  // The next line has to be visible and hold a row, since a short list ends before the view does.
  // At the lower edge the row below is selected and FALSE asks the caller to scroll.
  if (m_curLine + 1 < VisibleLines() && m_topRow + m_curLine + 1 < m_rowCount) {
    SetCurLine(m_curLine + 1);
    return TRUE;
  }
  InvalidateRow(m_curLine, FALSE);
  const int below = m_topRow + VisibleLines();
  if (below < m_rowCount) {
    m_selListIndex = pane->GetListIndex(below);
    SyncSelRow();
  }
  return FALSE;
}

// Brings row, line and view back in step with the selected list index. An index outside the pane's
// sectors changes nothing.
void CSectorGridWnd::SyncSelection() {
  CSectorPaneWnd* pane = Pane();
  if (!pane || m_rowCount == 0 || m_selListIndex < 0 || m_selListIndex >= pane->GetSectorCount())
    return;
  SyncSelRow();
  const int v = VisibleLines();
  if (m_selRow >= m_topRow && m_selRow < m_topRow + v)
    m_curLine = std::clamp(m_selRow - m_topRow, 0, std::max(v - 1, 0));
  else
    ScrollToSelRow();
  Invalidate(FALSE);
}

// Scrolls as little as needed: a row below the view becomes its last line, a row above its first.
// With 8 lines, row 12 gives a top of 12 - 8 + 1 = 5.
void CSectorGridWnd::ScrollToSelRow() {
  const int v = VisibleLines();
  int top = m_topRow;
  if (m_selRow >= m_topRow + v) {
    m_curLine = std::max(v - 1, 0);
    top = m_selRow - v + 1;
  } else if (m_selRow < m_topRow) {
    m_curLine = 0;
    top = m_selRow;
  }
  // The jump goes through OnVScroll, so bar position, top row and repaint are handled in one
  // place. While the bar is hidden the top row stays.
  if (m_scrollBar.GetSafeHwnd() && m_scrollBar.IsWindowVisible())
    SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, top), 0);
}

void CSectorGridWnd::InvalidateRows() {
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  client.top += GetHeaderHeight();
  if (NeedsScrollBar() && !IsFrameDispModeTwo(this)) client.right -= kScrollWidth;
  InvalidateRect(&client, FALSE);
}

// Sets the first row and then works out the current line from the selected row, so scrolling does
// not change the selection. The line can thereby lie outside the view.
void CSectorGridWnd::ScrollTo(int pos) {
  if (VisibleLines() <= 0 || m_rowCount == 0) return;
  if (pos != m_topRow) {
    SetTopRow(pos);
    InvalidateRows();
  }
  m_selRow = std::min(m_selRow, m_rowCount - 1);
  if (m_curLine != m_selRow - m_topRow) SetCurLine(m_selRow - m_topRow);
}

void CSectorGridWnd::SelectVisibleRow(int line) {
  if (m_rowCount == 0 || line == -1 || m_topRow + line >= m_rowCount) return;
  SetCurLine(line);
  InvalidateRow(line, FALSE);
}

// Compares in upper case. An empty or unknown symbol selects list index 0 and stores that sector
// as the active one. Either way the view goes to the stored first row, not to the selected one.
void CSectorGridWnd::SelectSymbol(const std::string& id) {
  CSectorPaneWnd* pane = Pane();
  if (!pane) return;
  const std::string wanted = win::UpperAscii(id);
  bool found = false;
  for (int row = 0; row < m_rowCount && !wanted.empty(); ++row)
    if (win::UpperAscii(SymbolOf(row)) == wanted) {
      m_selListIndex = pane->GetListIndex(row);
      SyncSelRow();
      found = true;
      break;
    }
  if (!found) {
    m_selListIndex = 0;
    SyncSelRow();
    StoreActiveSymbol(SymbolOf(m_selRow));
  }
  CSectorModeData* s = Settings();
  ScrollTo(s ? s->GetScreenStart(0) : 0);
}

// Limits a first row so that the last page is full: with 20 rows and 8 lines, 15 becomes 12. Fewer
// rows than lines give 0.
int CSectorGridWnd::ClampTop(int row, int height) const {
  const int c = GetVisibleRowCount(height);
  if (row + c > m_rowCount - 1) row = m_rowCount - c;
  return std::max(row, 0);
}

// ---- Scroll bar and auto-scroll ----

void CSectorGridWnd::UpdateScrollBar() {
  const int page = VisibleLines();
  // The same condition as NeedsScrollBar being false: every row fits, so bar and button go.
  if (m_rowCount - 1 < page) {
    if (m_scrollBar.GetSafeHwnd()) m_scrollBar.ShowWindow(SW_HIDE);
    if (m_autoScrollBtn.GetSafeHwnd()) m_autoScrollBtn.ShowWindow(SW_HIDE);
  }
  m_scrollInfo.cbSize = sizeof m_scrollInfo;
  m_scrollInfo.fMask = SIF_ALL;
  m_scrollInfo.nMin = 0;
  m_scrollInfo.nMax = std::max(m_rowCount - 1, 0);
  m_scrollInfo.nPage = static_cast<UINT>(std::max(page, 0));
  m_scrollInfo.nPos = m_topRow;
  // Rows may have gone or the window grown, leaving empty lines at the end. With 20 rows, 8 lines
  // and a top of 15, 20 is less than 23, so the top moves back to 12.
  if (m_scrollInfo.nMax >= page && m_scrollInfo.nMax + 1 < m_scrollInfo.nPos + page) {
    m_scrollInfo.nPos = m_scrollInfo.nMax - page + 1;
    SetTopRow(m_scrollInfo.nPos);
  }
  if (m_scrollBar.GetSafeHwnd()) m_scrollBar.SetScrollInfo(&m_scrollInfo, TRUE);
}

// Returns whether the scroll bar is shown. The bar runs down the right edge and the auto-scroll
// button takes the corner below it.
BOOL CSectorGridWnd::LayoutScrollBar() {
  if (!GetSafeHwnd() || !m_scrollBar.GetSafeHwnd()) return FALSE;
  CRect client;
  GetClientRect(&client);
  const int w = client.Width(), h = client.Height();
  if (NeedsScrollBar()) {
    const int x = IsFrameDispModeTwo(this) ? w : w - kScrollWidth;
    m_scrollBar.MoveWindow(x, 0, kScrollWidth, std::max(h - kScrollWidth, 0));
    m_autoScrollBtn.MoveWindow(x, h - kScrollWidth, w < kScrollWidth ? 0 : kScrollWidth,
                               h < kScrollWidth ? 0 : kScrollWidth);
    m_scrollBar.ShowWindow(SW_SHOW);
    m_autoScrollBtn.ShowWindow(SW_SHOW);
    UpdateScrollBar();
    return TRUE;
  }
  m_scrollBar.ShowWindow(SW_HIDE);
  m_autoScrollBtn.ShowWindow(SW_HIDE);
  m_autoScrollBtn.MoveWindow(0, 0, 0, 0);
  // With the bar gone the user could not scroll back, so the view returns to the first row.
  SetTopRow(0);
  return FALSE;
}

// Applies the state without storing it. The timer starts afresh, so a full interval passes before
// the next page, and anything below one second becomes one. It also runs while auto-scroll is off;
// AutoScrollStep then ignores the ticks.
void CSectorGridWnd::SetAutoScroll(BOOL on, int seconds) {
  m_autoScroll = on;
  if (m_autoScrollBtn.GetSafeHwnd()) m_autoScrollBtn.SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
  if (GetSafeHwnd()) {
    KillTimer(kAutoScrollTimer);
    SetTimer(kAutoScrollTimer, static_cast<UINT>(std::max(seconds, 1)) * 1000, nullptr);
  }
}

void CSectorGridWnd::ApplyAutoScroll() {
  if (CSectorModeData* s = Settings()) SetAutoScroll(s->GetCycleMode(), s->GetCycleSec());
}

void CSectorGridWnd::AutoScrollStep() {
  if (!m_autoScroll || !m_scrollBar.GetSafeHwnd() || !m_scrollBar.IsWindowVisible()) return;
  const int page = VisibleLines();
  // Goes on by one page, fills the last page and then starts over. With 20 rows and 8 lines the
  // top goes 0, 8, 12, 0: 16 is drawn back to 12, and 12 + 8 = 20 lies past the last row.
  int pos = m_scrollBar.GetScrollPos() + page;
  if (pos > m_rowCount - 1) pos = m_scrollInfo.nMin;
  if (pos + page > m_rowCount - 1) pos = std::max(m_rowCount - page, 0);
  m_scrollBar.SetScrollPos(pos, TRUE);
  m_scrollInfo.nPos = pos;
  // With the top row already set, ScrollTo only brings the current line into step; the full
  // repaint follows.
  SetTopRow(pos);
  ScrollTo(pos);
  Invalidate(FALSE);
}

// The user's switch, so unlike SetAutoScroll it stores the new state in the settings. The focus
// goes to the pane, so that keys do not stay with the button.
void CSectorGridWnd::ToggleAutoScroll() {
  m_autoScroll = !m_autoScroll;
  m_autoScrollBtn.SetCheck(m_autoScroll ? BST_CHECKED : BST_UNCHECKED);
  if (CSectorModeData* s = Settings()) s->SetCycleMode(m_autoScroll);
  if (CSectorPaneWnd* pane = Pane()) pane->SetFocus();
}

// Turns a scroll code into a new first row. A code not listed, such as SB_THUMBTRACK, changes
// nothing.
void CSectorGridWnd::OnVScroll(UINT code, UINT thumb, CScrollBar*) {
  const int page = VisibleLines();
  int pos = m_scrollInfo.nPos;
  switch (code) {
    case SB_LINEUP:
      pos = std::max(pos - 1, 0);
      break;
    case SB_LINEDOWN:
      if (page + pos < m_rowCount) ++pos;
      break;
    case SB_PAGEUP:
      pos = std::max(pos - page, 0);
      break;
    case SB_PAGEDOWN:
      pos = std::min(pos + page, m_rowCount - 1);
      // Keeps the last page full: with 20 rows and 8 lines, paging down from 8 reaches 16 and is
      // drawn back to 12. If there are fewer rows than lines this is negative, which the bound of
      // 0 below corrects.
      if (pos + page > m_rowCount - 1) pos = m_rowCount - page;
      break;
    case SB_THUMBPOSITION:
      pos = static_cast<int>(thumb);
      break;
    default:
      return;
  }
  pos = std::max(pos, 0);
  if (pos < m_rowCount) {
    m_scrollInfo.nPos = pos;
    if (m_scrollBar.GetSafeHwnd()) m_scrollBar.SetScrollInfo(&m_scrollInfo, TRUE);
    ScrollTo(pos);
  }
  if (pos != m_topRow) {
    SetTopRow(pos);
    InvalidateRows();
  }
}

// ---- Messages ----

void CSectorGridWnd::OnSize(UINT nType, int cx, int cy) {
  CColumnGridWnd::OnSize(nType, cx, cy);
  // A minimized or empty window has no usable line count, so the scroll state stays as it was.
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
  // The bar comes first because its layout can change the top row; ScrollTo then brings the
  // current line into step.
  LayoutScrollBar();
  ScrollTo(m_topRow);
}

void CSectorGridWnd::OnDestroy() {
  KillTimer(kFlashTimer);
  KillTimer(kAutoScrollTimer);
  KillTimer(kHoverTimer);
  CColumnGridWnd::OnDestroy();
}

void CSectorGridWnd::OnTimer(UINT_PTR id) {
  if (id == kFlashTimer) {
    const long long now = NowSeconds();
    CSectorPaneWnd* pane = Pane();
    for (int row = 0; row < m_rowCount; ++row)
      for (int c = 0; c < kColumnCount; ++c) {
        Flash& f = m_rows[static_cast<size_t>(row)].flash[c];
        // A mark is cleared once its second is reached, also for a row out of view, where there is
        // nothing to repaint.
        if (!f.on || f.until > now) continue;
        f.on = 0;
        const int line = row - m_topRow;
        if (line < 0 || line >= VisibleLines()) continue;
        // While the page's splitter is dragged the pane repaints once the drag ends.
        CPageViewWnd* view = pane ? pane->GetPageViewWnd() : nullptr;
        if (view && view->GetSplitInfo())
          pane->SetState(1);
        else
          RedrawCellNow(line, c);
      }
  } else if (id == kAutoScrollTimer) {
    AutoScrollStep();
  } else if (id == kHoverTimer) {
    // Mouse moves stop arriving once the pointer has left the window, so the timer checks the
    // position itself.
    if (!m_hover) return;
    CPoint p;
    GetCursorPos(&p);
    ScreenToClient(&p);
    RECT cell;
    if (!GetCellRect(m_hoverLine, 0, cell) || !CRect(cell).PtInRect(p)) {
      // Cleared before the repaint, because DrawCell would otherwise draw the underline again. The
      // line number is reset after it, as it names the cell to repaint.
      m_hover = FALSE;
      KillTimer(kHoverTimer);
      RedrawCellNow(m_hoverLine, 0);
      m_hoverLine = -1;
    }
  }
}

// The name's text counts, not the whole cell. A name of 8 bytes at 7 pixels is hit over 56 pixels,
// starting after the room for the mark. A row without a key is not hit.
BOOL CSectorGridWnd::IsOverName(int line, const CRect& cell, CPoint point) const {
  CSectorPaneWnd* pane = Pane();
  const int row = m_topRow + line;
  if (!pane || row < 0 || row >= m_rowCount || !pane->GetSectorKey(row)) return FALSE;
  CFontRef* font = Font(0);
  const int left = cell.left + Measure(font, kExpandMark).cx;
  // The font's CJK width is per byte of double-byte text; a UTF-8 character counts two bytes.
  const int perByte = font ? std::max(font->GetCJKWidth(), 1) : 8;
  const int width = SectorNameBytes(m_rows[static_cast<size_t>(row)].name) * perByte;
  return point.x >= left && point.x < left + width && point.y >= cell.top && point.y < cell.bottom;
}

BOOL CSectorGridWnd::IsOverBarColumn(int x, int y) const {
  int line = -1, column = -1;
  RECT cell;
  return HitTest(x, y, &line, &column, &cell) && column == kBarColumn && line >= 0 &&
         m_topRow + line < m_rowCount;
}

void CSectorGridWnd::UpdateHover(int x, int y) {
  int line = -1, column = -1;
  RECT cell{};
  bool over = false;
  // A name under a dragged divider is not hovered.
  if (!m_focusFlag && HitTest(x, y, &line, &column, &cell) && column == 0 && line >= 0 &&
      m_topRow + line < m_rowCount)
    over = IsOverName(line, CRect(cell), CPoint(x, y)) != FALSE;
  // While the pointer stays on the same name there is no repaint, which avoids flicker, and the
  // running timer is left alone.
  if (over && m_hover && line == m_hoverLine) return;
  if (over) {
    if (m_hover && m_hoverLine != line) {
      KillTimer(kHoverTimer);
      RedrawCellNow(m_hoverLine, 0);
    }
    m_hoverLine = line;
    m_hover = TRUE;
    SetTimer(kHoverTimer, kHoverMs, nullptr);
  } else if (m_hover) {
    KillTimer(kHoverTimer);
    m_hover = FALSE;
  } else {
    return;
  }
  RedrawCellNow(m_hoverLine, 0);
  // Reset only after the repaint, which needs the number of the line the pointer has left.
  if (!m_hover) m_hoverLine = -1;
}

void CSectorGridWnd::OnMouseMove(UINT nFlags, CPoint point) {
  UpdateHover(point.x, point.y);
  CColumnGridWnd::OnMouseMove(nFlags, point);
}

// Hover is brought up to date here as well, from the current pointer position, before a cursor is
// chosen.
BOOL CSectorGridWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  CPoint p;
  GetCursorPos(&p);
  ScreenToClient(&p);
  UpdateHover(p.x, p.y);
  // The page view's style cursor comes first (a page being edited).
  HCURSOR style = nullptr;
  CSectorPaneWnd* pane = Pane();
  if (CPageViewWnd* view = pane ? pane->GetPageViewWnd() : nullptr;
      view && view->GetStyleCursor(&style) && style) {
    SetCursor(style);
    return TRUE;
  }
  // A click in the bar column selects the sector like a click on its name, hence the hand.
  if (IsOverBarColumn(p.x, p.y)) {
    SetCursor(LoadCursor(nullptr, IDC_HAND));
    return TRUE;
  }
  return CColumnGridWnd::OnSetCursor(pWnd, nHitTest, message);
}

// A press on a name or in the bar column selects that sector; one in another column of a row does
// nothing. A press outside the rows goes to the base.
void CSectorGridWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  int line = -1, column = -1;
  RECT cell{};
  // A press while a divider is dragged selects nothing.
  if (m_focusFlag) return;
  UpdateHover(point.x, point.y);
  if (!HitTest(point.x, point.y, &line, &column, &cell) || line < 0) {
    CColumnGridWnd::OnLButtonDown(nFlags, point);
    return;
  }
  const bool onName = column == 0 && IsOverName(line, CRect(cell), point);
  if (!onName && column != kBarColumn) return;
  CSectorPaneWnd* pane = Pane();
  const int row = m_topRow + line;
  if (!pane || row >= m_rowCount) return;
  const int before = m_selListIndex;
  m_selListIndex = pane->GetListIndex(row);
  SyncSelRow();
  m_symbolText = SymbolOf(row);
  // The symbol is broadcast even when the sector was already selected; the pane's own switch and
  // the stored symbol follow only on a change.
  pane->BroadcastSymbol(m_symbolText, FALSE, TRUE, std::string(), -1);
  if (m_selListIndex == before) return;
  pane->OnSectorSelected(row);
  StoreActiveSymbol(m_symbolText);
  CColumnGridWnd::OnLButtonDown(nFlags, point);
}

void CSectorGridWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
  // A quick second click on a header is a click of its own: it sorts again.
  if (IsPointInHeader(point.x, point.y)) {
    CColumnGridWnd::OnLButtonDown(nFlags, point);
    return;
  }
  UpdateHover(point.x, point.y);
  // A double click counts on an underlined name only. Its broadcast passes TRUE where a single
  // click passes FALSE.
  if (!m_hover) return;
  CSectorPaneWnd* pane = Pane();
  const int row = m_topRow + m_hoverLine;
  if (!pane || row < 0 || row >= m_rowCount || !pane->GetSectorKey(row)) return;
  m_symbolText = SymbolOf(row);
  pane->BroadcastSymbol(m_symbolText, TRUE, TRUE, std::string(), -1);
}

// The menu gets column 0 only for a press on the name itself, otherwise -1, and row -1 when no row
// was hit.
void CSectorGridWnd::OnContextMenu(CWnd*, CPoint pos) {
  CSectorPaneWnd* pane = Pane();
  if (!pane) return;
  CPoint p = pos;
  ScreenToClient(&p);
  int line = -1, column = -1;
  RECT cell{};
  HitTest(p.x, p.y, &line, &column, &cell);
  if (!(column == 0 && line >= 0 && IsOverName(line, CRect(cell), p))) column = -1;
  int row = m_topRow + line;
  if (line < 0 || row < 0 || row >= m_rowCount) row = -1;
  const BOOL before = m_autoScroll;
  // Auto-scroll rests while the menu is open, so the rows do not move under it. Button and
  // settings keep their state, and the settings, which the menu may have changed, give the value
  // afterwards.
  m_autoScroll = FALSE;
  const HWND self = GetSafeHwnd();
  pane->ShowGridMenu(this, pos.x, pos.y, row, column, CRect(cell));
  // A menu command can destroy this window, so the handle is kept in a local and tested before a
  // member is touched again.
  if (!::IsWindow(self)) return;
  CSectorModeData* s = Settings();
  m_autoScroll = s ? s->GetCycleMode() : before;
}

BOOL CSectorGridWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kAutoScrollId) {
    ToggleAutoScroll();
    return TRUE;
  }
  return CColumnGridWnd::OnCommand(wParam, lParam);
}

// The key first moves selection and view; then the symbol is broadcast, and the pane is told of a
// new sector only if the list index changed.
void CSectorGridWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  CSectorPaneWnd* pane = Pane();
  if (!pane) return;
  const int before = m_selListIndex;
  const int v = VisibleLines();
  // The visible lines are counted below the header of the client height.
  CRect client;
  GetClientRect(&client);
  const bool barShown = m_scrollBar.GetSafeHwnd() && m_scrollBar.IsWindowVisible();
  switch (nChar) {
    case VK_BACK:
    case VK_SPACE:
      pane->PostMessage(WM_KEYDOWN, nChar, 0);
      break;
    case VK_UP:
      // MoveUp returns FALSE at the upper edge with the row above already selected; the scroll by
      // one line then brings it into view.
      if (m_selRow >= 1 && !MoveUp() && m_topRow != 0) SendMessage(WM_VSCROLL, SB_LINEUP, 0);
      break;
    case VK_DOWN:
      if (m_selRow + 1 < m_rowCount) {
        ++m_selRow;
        if (!MoveDown() && barShown) SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
      }
      break;
    case VK_PRIOR:
      if (m_selRow >= 0) {
        // One page up: with 20 rows and 8 lines, row 15 goes to 7, which also becomes the first
        // row. Without a scroll bar the view stays at 0.
        m_selRow = std::max(0, m_selRow - v);
        m_selListIndex = pane->GetListIndex(m_selRow);
        int top = barShown ? ClampTop(m_selRow, client.Height()) : 0;
        if (barShown) {
          m_scrollInfo.nPos = top;
          m_scrollBar.SetScrollInfo(&m_scrollInfo, TRUE);
        }
        ScrollTo(top);
      }
      break;
    case VK_NEXT:
      if (m_selRow < m_rowCount) {
        m_selRow = std::min(m_selRow + v, m_rowCount - 1);
        m_selListIndex = pane->GetListIndex(m_selRow);
        int top = barShown ? ClampTop(m_selRow, client.Height()) : 0;
        if (barShown) {
          m_scrollInfo.nPos = top;
          m_scrollBar.SetScrollInfo(&m_scrollInfo, TRUE);
        }
        ScrollTo(top);
      }
      break;
    case VK_SCROLL:
      ToggleAutoScroll();
      break;
    default:
      CColumnGridWnd::OnKeyDown(nChar, nRepCnt, nFlags);
      break;
  }
  // Reached after every key handled above, so the symbol is broadcast again even when the
  // selection did not move.
  const std::string symbol = SymbolOf(m_selRow);
  pane->BroadcastSymbol(symbol, FALSE, TRUE, std::string(), -1);
  if (m_selListIndex != before) {
    pane->OnSectorSelected(m_selRow);
    StoreActiveSymbol(symbol);
  }
}
