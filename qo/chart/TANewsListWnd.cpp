/*
 * Shows headlines and stock news for one symbol and date as a single scrolling list inside the
 * chart's news panel. SetQuery stores the query, and its mode decides which of the two lists is
 * fetched and counted, with headlines in front of stock news when both are used. GetRow turns a
 * row of the combined list into a record, and painting, tooltips and opening go through it. Screen
 * rows and list rows differ by m_nFirstRow: hover, text rectangles and tooltip ids use screen
 * rows, the selection uses list rows. DrawCell records where each text was painted, and mouse hits
 * are tested against those rectangles, so a row can be hit only after it has been drawn.
 */
#include "qo/chart/TANewsListWnd.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/chart/ChartDetail.h"
#include "qo/chart/KChartModeData.h"
#include "qo/chart/KChartPaneWnd.h"
#include "qo/chart/TANewsWnd.h"
#include "qo/document/ColorScheme.h"
#include "qo/base/FontRef.h"
#include "qo/base/MainFrameHost.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/mode/ModeData.h"
#include "qo/news/NewsCatalog.h"
#include "qo/news/NewsPopupWnd.h"
#include "win/Controls.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/TextUtil.h"

IMPLEMENT_DYNAMIC(CTANewsListWnd, CColumnGridWnd)

namespace {

using chart::detail::kSlotBackground;
constexpr int kColorText = 21;
constexpr int kColorStripeEven = 58;
constexpr int kColorStripeOdd = 59;
constexpr int kColorHoverText = 202;
// The one character whose height is the row's text height.
constexpr const char* kMeasureChar = "國";

// The text of a zero-terminated field that starts at `from` and ends with the record.
std::string Field(const char* data, int size, int from) {
  // The search for the terminating zero stops at the end of the record, so a field that fills its
  // space completely is read without running past it. The offset must not exceed the size.
  const char* p = data + from;
  const size_t n = strnlen(p, static_cast<size_t>(size - from));
  return std::string(p, n);
}

// Picks two characters for each part from the given offsets, so the digits 01, 05, 09 and 30 give
// "01/05 09:30". The offsets must lie inside the record.
std::string TimeOf(const char* data, int month, int day, int hour, int minute) {
  std::string t;
  t += data[month];
  t += data[month + 1];
  t += '/';
  t += data[day];
  t += data[day + 1];
  t += ' ';
  t += data[hour];
  t += data[hour + 1];
  t += ':';
  t += data[minute];
  t += data[minute + 1];
  return t;
}

struct YMD {
  long year = 0, month = 0, day = 0;
  // Text without a number parses to zero in all three parts and is thereby recognised as no date.
  bool Valid() const { return year != 0 && month != 0 && day != 0; }
};

YMD SplitDate(const std::string& text) {
  const long v = std::strtol(text.c_str(), nullptr, 10);
  // 20240105 splits into 2024, then 0105 / 100 = 1, then 5.
  return {v / 10000, (v % 10000) / 100, v % 100};
}

time_t LocalMidnight(const YMD& d) {
  std::tm tm{};
  tm.tm_year = static_cast<int>(d.year) - 1900;
  tm.tm_mon = static_cast<int>(d.month) - 1;
  tm.tm_mday = static_cast<int>(d.day);
  // Lets mktime decide whether daylight saving time applies on that day. A fixed 0 would shift
  // midnight by an hour in summer.
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

// Decodes UTF-8 for the wide tooltip text. A stray byte, or each byte of a sequence cut off by the
// end of the string, becomes one U+FFFD, so the loop moves on by at least one byte.
std::u16string NewsTipToUtf16(const std::string& s) {
  std::u16string out;
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    char32_t cp = 0xFFFD;
    size_t len = 1;
    if (c < 0x80) {
      cp = c;
    } else if ((c >> 5) == 0x6 && i + 1 < s.size()) {
      cp = ((c & 0x1F) << 6) | (s[i + 1] & 0x3F);
      len = 2;
    } else if ((c >> 4) == 0xE && i + 2 < s.size()) {
      // The lead byte gives four bits and each of the two following bytes six, 16 bits in total.
      cp = ((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
      len = 3;
    } else if ((c >> 3) == 0x1E && i + 3 < s.size()) {
      cp = ((c & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6) |
           (s[i + 3] & 0x3F);
      len = 4;
    }
    i += len;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

// The width of a text in the font, as DT_CALCRECT measures it.
int MeasureWidth(CDC& dc, const std::string& text) {
  CRect rc(0, 0, 0, 0);
  // DT_NOPREFIX matches the drawing call, otherwise an ampersand in the text would be left out of
  // the width.
  dc.DrawText(text, &rc, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  return rc.Width();
}

}  // namespace

CTANewsListWnd::CTANewsListWnd() = default;

CTANewsListWnd::~CTANewsListWnd() {
  // The lists go before the grid.
  ReleaseLists();
}

// ---- Query ----

bool CTANewsListWnd::SetQuery(const char* symbolId, const char* dateText, int dayCount, int mode,
                              bool refreshHeadlines, bool refreshStockNews) {
  // The selected record is copied before the lists change, because its row number may mean a
  // different item afterwards. RestoreSelection looks the record up again.
  StockNewsRecord oldStock{};
  NewsHeadlineRecord oldHeadline{};
  const int oldKind = GetRow(m_nSelected, &oldStock, &oldHeadline);

  const std::string symbol = symbolId ? symbolId : "";
  const std::string date = dateText ? dateText : "";
  const bool changed =
      symbol != m_strSymbol || date != m_strDate || dayCount != m_nDayCount || mode != m_nMode;
  // The view returns to the top even when the same query is repeated, while the selection is reset
  // only for a different one.
  m_nFirstRow = 0;
  if (changed) m_nSelected = 0;
  m_strSymbol = symbol;
  m_strDate = date;
  m_nDayCount = dayCount;
  m_nMode = mode;
  m_strStockDate = date;
  m_nStockCount = dayCount;
  // Mode 0 keeps this range of a single day. Mode 1 clears it, and mode 2 divides it between
  // headlines and stock news.
  m_strBegin = m_strEnd = date;

  bool replaced = false;
  switch (mode) {
    case 0:
      replaced = QueryHeadlines(changed, m_strBegin, m_strEnd);
      break;
    case 1:
      m_strBegin.clear();
      m_strEnd.clear();
      replaced = QueryStockNews(symbol.c_str(), date.c_str(), dayCount, 1, changed);
      break;
    case 2:
      // Starts from the full date and day count set above and overwrites them with the part that
      // stock news has to cover. An empty stock date afterwards means that headlines cover the
      // whole span.
      SplitDateRange(date, &m_strStockDate, &m_nStockCount, &m_strBegin, &m_strEnd);
      if (!m_strStockDate.empty()) {
        if (refreshStockNews)
          replaced =
              QueryStockNews(symbol.c_str(), m_strStockDate.c_str(), m_nStockCount, 2, changed);
        // The query stands to the left of the ||, so it runs even when the stock news was already
        // replaced. With the operands swapped it would be skipped.
        if (refreshHeadlines) replaced = QueryHeadlines(changed, m_strBegin, m_strEnd) || replaced;
      } else if (refreshHeadlines) {
        replaced = QueryHeadlines(changed, m_strBegin, m_strEnd);
      }
      break;
    default:
      break;
  }
  // Row numbers can go stale only when a list was swapped, so the selection is looked up again
  // just in that case.
  if (replaced) {
    RestoreSelection(oldKind, &oldStock, &oldHeadline);
  } else if (oldKind == kRowStockNews && !m_pStockNews && m_nSelected != 0) {
    // The selected stock news went with a failed query: no row stands for it any more.
    m_nSelected = -1;
  }

  if (GetSafeHwnd()) Invalidate(FALSE);
  // The panel lays itself out again, since a different row count can change whether the list needs
  // a scroll bar.
  if (auto* panel = dynamic_cast<CTANewsWnd*>(GetParent())) panel->RecalcLayout();
  return replaced;
}

// Returns true only when a new list was put in place. A failed query drops the old list, so rows
// of an earlier symbol or date do not stay on screen.
bool CTANewsListWnd::QueryStockNews(const char* symbolId, const char* dateText, int dayCount,
                                    int /*nKind*/, bool changed) {
  CStockNewsList* created = nullptr;
  const BOOL ok = CreateStockNewsList(symbolId, dateText, dayCount, &created);
  // Takes ownership at once, so the early returns below free the new list.
  std::unique_ptr<CStockNewsList> pNew(created);
  if (!ok || !pNew) {
    m_pStockNews.reset();
    return false;
  }
  // For a repeated query an identical, non-empty result is thrown away and the present list stays.
  // An empty result is stored as the new list.
  if (m_pStockNews && m_pStockNews->IsSame(*pNew) && pNew->GetCount() > 0 && !changed) return false;
  m_pStockNews = std::move(pNew);
  return true;
}

bool CTANewsListWnd::QueryHeadlines(bool changed, const std::string& begin,
                                    const std::string& end) {
  // For a new query the old headlines go first, so a failure further down leaves none. When the
  // same query is repeated, a failure keeps what was there.
  if (changed) m_pHeadlines.reset();
  CNewsCatalog catalog;
  FillNewsDirectory(&catalog);
  CNewsHeadlineList* created = nullptr;
  const BOOL ok = CreateNewsProviderList(&created);
  std::unique_ptr<CNewsHeadlineList> pNew(created);
  if (!ok || !pNew) return false;
  catalog.SetSwitch(1);
  catalog.SetDateFilter(1);
  // A date text of "0" stands for no day to ask for, and no headlines are fetched.
  if (catalog.IsDateFilterOn() && m_strDate != "0") {
    std::vector<std::string> ids;
    if (SelectNewsSymbols(pNew.get(), GetStockKey(), &ids)) {
      std::vector<std::string> ids2;
      pNew->Fill(&catalog, &ids, &ids2, begin, end, -1);
      const int oldCount = m_pHeadlines ? m_pHeadlines->GetCount() : 0;
      // For a repeated query the count decides: a result with as many headlines as before leaves
      // the present list in place.
      if (pNew->GetCount() != oldCount || changed) {
        m_pHeadlines = std::move(pNew);
        return true;
      }
    }
  }
  return false;
}

// Adds one pushed headline to the list of the last headline query and says whether it was taken.
// Without such a list there is nothing to add to.
bool CTANewsListWnd::AddPushedHeadline(const char* noticeText) {
  if (!m_pHeadlines) return false;
  StockNewsRecord oldStock{};
  NewsHeadlineRecord oldHeadline{};
  const int oldKind = GetRow(m_nSelected, &oldStock, &oldHeadline);
  CNewsCatalog catalog;
  FillNewsDirectory(&catalog);
  catalog.SetSwitch(1);
  catalog.SetDateFilter(1);
  bool added = false;
  if (catalog.IsDateFilterOn() && m_strDate != "0") {
    std::vector<std::string> ids;
    if (SelectNewsSymbols(m_pHeadlines.get(), GetStockKey(), &ids)) {
      std::vector<std::string> ids2;
      added = m_pHeadlines->AddPushed(noticeText, &catalog, &ids, &ids2, m_strBegin, m_strEnd);
    }
  }
  // A headline inserted above the selection shifts the rows below it, stock news included, so the
  // selection is found again by its record.
  RestoreSelection(oldKind, &oldStock, &oldHeadline);
  return added;
}

void CTANewsListWnd::SplitDateRange(const std::string& dateText, std::string* stockDate,
                                    int* stockCount, std::string* begin, std::string* end) {
  const YMD date = SplitDate(dateText);
  // An unreadable date leaves the caller's four values as they were.
  if (!date.Valid()) return;
  std::string earliest;
  // Without a usable earliest date the query's own date takes its place, so the distance below
  // becomes 0 and headlines cover just that day.
  if (!GetNewsEarliestDate(&earliest) || !SplitDate(earliest).Valid()) earliest = dateText;
  const long long seconds =
      static_cast<long long>(LocalMidnight(date)) - LocalMidnight(SplitDate(earliest));
  const long long days = seconds / 86400;
  const int n = *stockCount;
  // The span reaches back past the first headline day, so stock news takes the rest. With an
  // earliest day of 20240103, a date of 20240105 and 5 days, headlines cover the 3 days from the
  // 3rd to the 5th, and stock news gets 20240102 with 5 - 2 - 1 = 2 days.
  if (days < n) {
    *stockDate = PreviousDay(earliest);
    *stockCount = static_cast<int>(n - days - 1);
    *begin = earliest == dateText ? dateText : earliest;
    *end = dateText;
  } else if (days == n) {
    *begin = earliest;
    *end = dateText;
    *stockCount = 0;
    stockDate->clear();
  } else {
    *end = dateText;
    std::string b = dateText;
    // Headlines reach back far enough here. Three days ending on 20240110 step back twice and
    // begin on 20240108, counting both ends.
    for (int i = 0; i < n - 1; ++i) b = PreviousDay(b);
    *begin = b;
    *stockCount = 0;
    stockDate->clear();
  }
}

// Goes through the calendar functions, so month ends and leap days come out right: 20240301 gives
// 20240229. A date that cannot be converted is returned unchanged.
std::string CTANewsListWnd::PreviousDay(const std::string& dateText) {
  const time_t t = LocalMidnight(SplitDate(dateText));
  if (t == static_cast<time_t>(-1)) return dateText;
  const time_t prev = t - 86400;
  std::tm tm{};
  if (!localtime_r(&prev, &tm)) return dateText;
  char buf[32];
  std::snprintf(buf, sizeof(buf), "%.4d%.2d%.2d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
  return buf;
}

void CTANewsListWnd::RestoreSelection(int oldKind, const StockNewsRecord* pStock,
                                      const NewsHeadlineRecord* pHeadline) {
  // A selection on the first row stays there, whatever item the new list puts in it.
  if (m_nSelected == 0) return;
  if (oldKind == kRowHeadline) {
    m_nSelected = pHeadline && m_pHeadlines ? m_pHeadlines->FindIndex(pHeadline) : -1;
  } else if (oldKind == kRowStockNews) {
    // The search gives a position within the stock news alone, so the headlines in front are
    // added: item 2 behind 5 headlines is row 7. A record that is gone gives -1, no selection.
    int index = pStock && m_pStockNews ? m_pStockNews->FindItem(pStock) : -1;
    if (index >= 0 && UsesHeadlines() && m_pHeadlines) index += m_pHeadlines->GetCount();
    m_nSelected = index;
  }
}

// ---- Rows ----

int CTANewsListWnd::GetRowCount() const {
  const int headlines = m_pHeadlines ? m_pHeadlines->GetCount() : 0;
  const int stock = m_pStockNews ? m_pStockNews->GetCount() : 0;
  switch (m_nMode) {
    case 0:
      return headlines;
    case 1:
      return stock;
    case 2:
      return headlines + stock;
    default:
      return 0;
  }
}

// Maps a list row to its record, fills the matching output and returns the kind. A row outside the
// list gives kRowNone, so callers may pass a selection of -1.
int CTANewsListWnd::GetRow(int row, StockNewsRecord* pStock, NewsHeadlineRecord* pHeadline) const {
  if (row < 0 || row >= GetRowCount()) return kRowNone;
  StockNewsRecord stock;
  NewsHeadlineRecord headline;
  // A caller that needs only the kind or one of the records may pass null. The locals take the
  // record in that case.
  if (!pStock) pStock = &stock;
  if (!pHeadline) pHeadline = &headline;
  auto headlineRow = [&](int i) {
    return m_pHeadlines && m_pHeadlines->GetHeadline(i, pHeadline) ? kRowHeadline : kRowNone;
  };
  auto stockRow = [&](int i) {
    return m_pStockNews && m_pStockNews->GetItem(i, pStock) ? kRowStockNews : kRowNone;
  };
  switch (m_nMode) {
    case 0:
      return headlineRow(row);
    case 1:
      return stockRow(row);
    case 2: {
      const int headlines = m_pHeadlines ? m_pHeadlines->GetCount() : 0;
      // With 5 headlines, rows 0 to 4 are headlines and row 7 is stock news item 2.
      return row < headlines ? headlineRow(row) : stockRow(row - headlines);
    }
    default:
      return kRowNone;
  }
}

int CTANewsListWnd::GetStockNewsIndex(int row) const {
  if (row >= GetRowCount()) return -1;
  if (m_nMode == 2) {
    const int headlines = m_pHeadlines ? m_pHeadlines->GetCount() : 0;
    if (row >= headlines) return row - headlines;
  }
  return row;
}

bool CTANewsListWnd::HasData() const {
  switch (m_nMode) {
    case 0:
      return m_pHeadlines != nullptr;
    case 1:
      return m_pStockNews != nullptr;
    case 2:
      if (m_pStockNews || m_strDate.empty()) return true;
      return m_pHeadlines != nullptr;
    default:
      return true;
  }
}

std::string CTANewsListWnd::TimeText(const StockNewsRecord& rec) {
  return TimeOf(rec.data, 29, 31, 34, 36);
}

std::string CTANewsListWnd::TimeText(const NewsHeadlineRecord& rec) {
  return TimeOf(rec.data, 9, 11, 14, 16);
}

std::string CTANewsListWnd::TitleText(const StockNewsRecord& rec) {
  return Field(rec.data, STOCK_NEWS_RECORD_SIZE, 44);
}

std::string CTANewsListWnd::TitleText(const NewsHeadlineRecord& rec) {
  // Headline titles are trimmed on the right, so trailing blanks do not widen the measured text
  // and with it the area that reacts to the mouse.
  return win::TrimRight(Field(rec.data, NEWS_HEADLINE_RECORD_SIZE, 72), " ");
}

void CTANewsListWnd::Clear() {
  // The list objects stay in place, unlike in ReleaseLists, so HasData does not change.
  if (m_pStockNews) m_pStockNews->Clear();
  if (m_pHeadlines) m_pHeadlines->UpdateNews(nullptr);
  m_nFirstRow = 0;
  m_nSelected = 0;
}

void CTANewsListWnd::ReleaseLists() {
  m_pStockNews.reset();
  m_pHeadlines.reset();
}

void CTANewsListWnd::OpenSelected() {
  if (m_pStockNews && GetRowCount() != 0) OpenRow(m_nSelected);
}

void CTANewsListWnd::OpenRow(int row) {
  StockNewsRecord stock;
  NewsHeadlineRecord headline;
  switch (GetRow(row, &stock, &headline)) {
    case kRowHeadline:
      ShowHeadline(headline);
      break;
    case kRowStockNews:
      ShowStockNews(stock);
      break;
    default:
      break;
  }
}

void CTANewsListWnd::ShowHeadline(const NewsHeadlineRecord&) {
  auto* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(this));
  if (!frame || !frame->GetNewsPopupBar()) return;
  QoLog().Write(QOLOG_INFO, "CTANewsListWnd::ShowHeadline: news articles not available");
}

void CTANewsListWnd::ShowStockNews(const StockNewsRecord&) {
  auto* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(this));
  if (!frame || !frame->GetNewsPopupBar()) return;
  QoLog().Write(QOLOG_INFO, "CTANewsListWnd::ShowStockNews: stock news articles not available");
}

// ---- Scrolling ----

void CTANewsListWnd::Scroll(int nKind, int nPos) {
  // These values are read once at the start. The row count does not change while scrolling.
  const int visible = GetVisibleRowCount();
  const int count = GetRowCount();
  const int rowHeight = GetRowHeight();
  const bool hasWnd = GetSafeHwnd() != nullptr;
  // Moves the contents by `rows` rows (positive: down) and the stored text rectangles along.
  auto move = [&](int rows) {
    if (hasWnd) ScrollWindow(0, rows * rowHeight);
    for (auto& column : m_textRects) {
      CRect moved[kTextRows];
      for (int r = 0; r < kTextRows; ++r) {
        // Screen row r takes the rectangle that was `rows` rows above it: with rows = 1, row 3
        // gets the one of row 2. Rows with no source stay empty until DrawCell fills them.
        const int from = r - rows;
        if (from >= 0 && from < kTextRows && !column[from].IsRectEmpty()) {
          moved[r] = column[from];
          moved[r].OffsetRect(0, rows * rowHeight);
        }
      }
      std::copy(std::begin(moved), std::end(moved), column);
    }
    // The hover highlight stays with its screen row, not with the moved pixels.
    if (m_nHoverRow >= 0) {
      // The highlighted pixels have moved along, so two strips need painting: the hover row itself
      // and the place its old pixels went to. With hover row 3 and rows = -1 these are strips 3
      // and 2.
      InvalidateStrip(m_nHoverRow);
      InvalidateStrip(m_nHoverRow + rows);
    }
  };
  auto repaintAll = [&] {
    if (hasWnd) Invalidate(FALSE);
  };

  switch (nKind) {
    case kScrollLineUp:
      if (m_nFirstRow > 0) {
        move(1);
        --m_nFirstRow;
        // Only the strip uncovered at the top has new contents, the rest was moved on screen.
        InvalidateStrip(0);
      }
      break;
    case kScrollLineDown:
      // True while rows remain below the view. With 20 rows, 8 visible and a first row of 12, 8 <
      // 8 fails and the list stays at its end.
      if (visible < count - m_nFirstRow) {
        move(-1);
        ++m_nFirstRow;
        InvalidateStrip(visible - 1);
      }
      break;
    case kScrollPageUp:
      if (m_nFirstRow > 0) {
        const int n = std::min(m_nFirstRow, visible);
        move(n);
        m_nFirstRow -= n;
        repaintAll();
      }
      break;
    case kScrollPageDown:
      if (visible < count - m_nFirstRow) {
        // Limits the step so that the last page stays full: 20 rows, 8 visible and a first row of
        // 7 give min(8, 5) = 5 and a new first row of 12.
        const int n = std::min(visible, count - visible - m_nFirstRow);
        move(-n);
        m_nFirstRow += n;
        repaintAll();
      }
      break;
    case kScrollTo:
      if (nPos >= 0 && nPos < count && visible >= 1 && nPos != m_nFirstRow) {
        // A target further down gives a negative distance, which moves the contents up.
        const int delta = m_nFirstRow - nPos;
        move(delta);
        if (std::abs(delta) >= 4) repaintAll();
        m_nFirstRow = nPos;
      }
      break;
    case kSelectPrevious: {
      // With the selection already on the first row but scrolled out of view, the key only brings
      // the view back to the top.
      if (m_nSelected == 0 && m_nFirstRow > 0) {
        m_nFirstRow = 0;
        repaintAll();
        break;
      }
      if (m_nSelected <= 0) break;
      const int old = m_nSelected;
      m_nSelected = old - 1;
      if (old < m_nFirstRow) {
        m_nFirstRow = m_nSelected;
      } else if (old < m_nFirstRow + visible) {
        // The old selection was the top line on screen, so the view has to follow by one row to
        // keep the new one visible.
        if (old == m_nFirstRow) Scroll(kScrollLineUp, 0);
      } else {
        // The selection was below the view, so the new one becomes the bottom line: with old = 20
        // and 8 visible rows the view starts at 12 and ends at row 19.
        m_nFirstRow = old - visible;
      }
      repaintAll();
      break;
    }
    case kSelectNext: {
      if (m_nSelected == count) break;
      // The last row is selected but lies below the view, so the selection stays and the last page
      // is shown.
      if (m_nSelected == count - 1 && m_nSelected >= m_nFirstRow + visible) {
        m_nFirstRow = count - visible;
        repaintAll();
        break;
      }
      if (m_nSelected >= count - 1) break;
      const int old = m_nSelected;
      m_nSelected = old + 1;
      if (old < m_nFirstRow) {
        m_nFirstRow = m_nSelected;
      } else if (old < m_nFirstRow + visible) {
        // The old selection was the bottom line, and the view moves down one row with it.
        if (old == m_nFirstRow + visible - 1) Scroll(kScrollLineDown, 0);
      } else {
        // Puts the new selection on the bottom line: row 21 with 8 visible rows gives a first row
        // of 14.
        m_nFirstRow = m_nSelected + 1 - visible;
      }
      repaintAll();
      break;
    }
    default:
      break;
  }
}

// ---- Columns and layout ----

void CTANewsListWnd::InitColumns() {
  std::vector<UINT> widths;
  ComputeColumnWidths(&widths);
  // The first column shows the ">>" marker of the selected row. DrawCell decides the contents of
  // all three by column number.
  AddColumn("符號", static_cast<int>(widths[0]), TRUE);
  AddColumn("時間", static_cast<int>(widths[1]), TRUE);
  AddColumn("標題", static_cast<int>(widths[2]), TRUE);
  UpdateColumnWidths();
  // No header: the captions never show.
  SetHeaderShown(FALSE);
  SetFixedColumnCount(3);
  SetScrollColumn(3);
  SetColumnMode(-1);
}

void CTANewsListWnd::ComputeColumnWidths(std::vector<UINT>* pWidths) {
  // Before the window exists the screen's device context does the measuring, so the widths can be
  // computed early.
  CClientDC dc(GetSafeHwnd() ? this : nullptr);
  CFontRef* font = GetTextFont();
  CFont* old = font && font->GetFont() ? dc.SelectObject(font->GetFont()) : nullptr;
  const int c = MeasureWidth(dc, kMeasureChar);
  const int marker = IsFrameDispModeTwo(this) ? 0 : MeasureWidth(dc, ">>");
  // The pattern has the same shape as the times shown, and one extra character separates it from
  // the title.
  const int time = MeasureWidth(dc, "00/00 00:00") + c;
  if (old) dc.SelectObject(old);
  CRect rc;
  if (GetSafeHwnd()) GetClientRect(&rc);
  // The title gets what is left: a client width of 300 with a marker of 14 and a time of 80 leaves
  // 206.
  const int title = rc.Width() - marker - time;
  // A negative title width (a list narrower than its fixed columns) counts as none.
  pWidths->assign(
      {static_cast<UINT>(marker), static_cast<UINT>(time), static_cast<UINT>(std::max(title, 0))});
}

void CTANewsListWnd::UpdateColumnWidths() {
  std::vector<UINT> widths;
  ComputeColumnWidths(&widths);
  // Set directly: the grid's 10-pixel minimum would give the hidden marker of display mode 2
  // a width.
  for (int i = 0; i < GetColumnCount() && i < static_cast<int>(widths.size()); ++i)
    m_columns[static_cast<size_t>(i)].width = static_cast<int>(widths[static_cast<size_t>(i)]);
  RecalcLayout();
}

void CTANewsListWnd::RefreshColumns() {
  UpdateColumnWidths();
  if (GetSafeHwnd()) Invalidate(FALSE);
}

void CTANewsListWnd::SetColumnMode(int nMode) {
  // Mode 0 keeps marker and title, mode 1 time and title, mode 2 the title alone. Other values,
  // such as the -1 from InitColumns, show all three.
  const bool both = nMode < 0 || nMode > 2;
  if (GetColumnCount() >= 3) {
    m_columns[0].included = both || nMode == 0;
    m_columns[1].included = both || nMode == 1;
    m_columns[2].included = true;
  }
  SetDirty();
}

void CTANewsListWnd::UpdateRowHeight() {
  CFontRef* font = GetTextFont();
  if (!GetChartModeData() || !font) return;
  CClientDC dc(GetSafeHwnd() ? this : nullptr);
  CSize size;
  font->MeasureText(size, &dc, kMeasureChar);
  // Stores the bare text height. GetRowHeight adds 2 pixels to it, and drawing and hit testing
  // work with that sum.
  SetRowHeightFixed(size.cy);
}

bool CTANewsListWnd::NeedsScrollBar(int cx, int cy) {
  if (!HasData()) return false;
  int first = m_nFirstRow;
  // Clamps a copy, so asking about the scroll bar at a trial size does not scroll the list.
  ClampFirstRow(cx, cy, &first);
  if (first > 0) return true;
  return GetVisibleRowCount(cy) < GetRowCount();
}

// Returns true only when the view has to move back because empty lines would show below the last
// row. With 20 rows, room for 12 and a first row of 12, only 8 are left and the first row becomes
// 8.
bool CTANewsListWnd::ClampFirstRow(int /*cx*/, int cy, int* pFirst) {
  if (!HasData() || m_nFirstRow <= 0) return false;
  const int fit = GetVisibleRowCount(cy);
  const int count = GetRowCount();
  if (count - m_nFirstRow >= fit) return false;
  *pFirst = std::max(0, count - fit);
  return true;
}

// ---- Context ----

CModeData* CTANewsListWnd::GetChartModeData() {
  // The list sits in the panel, the panel in the chart and the chart in the pane. While one of
  // these links is missing the result is null, and callers go without a font.
  CWnd* panel = GetParent();
  CWnd* chart = panel ? panel->GetParent() : nullptr;
  auto* pane = dynamic_cast<CKChartPaneWnd*>(chart ? chart->GetParent() : nullptr);
  return pane ? pane->GetModeData() : nullptr;
}

CFontRef* CTANewsListWnd::GetTextFont() {
  CModeData* data = GetChartModeData();
  return data ? data->GetFont(0) : nullptr;
}

CStockKey* CTANewsListWnd::GetStockKey() {
  auto* panel = dynamic_cast<CTANewsWnd*>(GetParent());
  return panel ? panel->GetStockKey() : nullptr;
}

CColorScheme* CTANewsListWnd::GetColors() const {
  // A scheme set on the list itself takes precedence over the panel's.
  if (m_pColorScheme) return m_pColorScheme;
  auto* panel = dynamic_cast<CTANewsWnd*>(GetParent());
  return panel ? panel->GetColorTable() : nullptr;
}

const CRect& CTANewsListWnd::GetTextRect(int nColumn, int nRow) const {
  // A static empty rectangle allows a reference to be returned for positions outside the table.
  static const CRect kNone;
  if (nColumn < 0 || nColumn >= kColumnCount || nRow < 0 || nRow >= kTextRows) return kNone;
  return m_textRects[nColumn][nRow];
}

// ---- Grid ----

// Columns side by side from the left; a hidden column has no width, a column that does not fit
// takes what is left, and what remains after the last column goes to it.
void CTANewsListWnd::RecalcLayout() {
  CRect rc;
  if (GetSafeHwnd()) GetClientRect(&rc);
  int remaining = rc.Width();
  int x = 0;
  for (int i = 0; i < GetColumnCount(); ++i) {
    Column& c = ColumnAt(i);
    c.rect = CRect(x, 0, x, rc.Height());
    c.shown = c.included;
    c.fullyShown = FALSE;
    if (c.included) {
      // A column that exactly uses up the rest takes the other branch and does not count as fully
      // shown: after 14 and 80 pixels of 300, a title of 206 gets all 206 but keeps fullyShown at
      // FALSE.
      if (remaining > c.width) {
        c.rect.right = x + c.width;
        remaining -= c.width;
        c.fullyShown = TRUE;
      } else {
        c.rect.right = x + remaining;
        remaining = 0;
      }
    }
    x = c.rect.right;
  }
  if (remaining > 0 && GetColumnCount() > 0) ColumnAt(GetColumnCount() - 1).rect.right += remaining;
}

void CTANewsListWnd::DrawBackground(CDC* pDC, const CRect& rect) {
  pDC->FillSolidRect(&rect, GetSchemeColor(GetColors(), kSlotBackground));
}

int CTANewsListWnd::GetTextHeight() const {
  CFontRef* font = const_cast<CTANewsListWnd*>(this)->GetTextFont();
  return font ? font->GetHeight() : 12;
}

void CTANewsListWnd::DrawRow(int nRow, const CRect& rect, CDC* pDC) {
  // The stripe follows the list row, not the screen row, so each item keeps its colour while the
  // list scrolls and the pixels moved by ScrollWindow stay right.
  const int slot = (nRow + m_nFirstRow) % 2 != 0 ? kColorStripeOdd : kColorStripeEven;
  pDC->FillSolidRect(&rect, GetSchemeColor(GetColors(), slot));
  CColumnGridWnd::DrawRow(nRow, rect, pDC);
}

// GCC 12 at -O3 takes std::string's inlined small buffer here for an unset one (a false warning).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
void CTANewsListWnd::DrawCell(int nRow, int nColumn, const CRect& rect, CDC* pDC) {
  // Only time and title keep a rectangle, so the marker column does not react to the mouse. Lines
  // beyond kTextRows are drawn but cannot be hit.
  const bool stored = nRow >= 0 && nRow < kTextRows && (nColumn == 1 || nColumn == 2);
  // A row that shows nothing now must not keep the hit area of what it showed before.
  if (stored) m_textRects[nColumn][nRow] = CRect();
  if (!HasData()) return;
  const int row = m_nFirstRow + nRow;
  StockNewsRecord stock;
  NewsHeadlineRecord headline;
  const int kind = GetRow(row, &stock, &headline);
  if (kind == kRowNone) return;
  std::string text;
  switch (nColumn) {
    case 0:
      text = row == m_nSelected ? ">>" : "  ";
      break;
    case 1:
      text = kind == kRowHeadline ? TimeText(headline) : TimeText(stock);
      break;
    case 2:
      text = kind == kRowHeadline ? TitleText(headline) : TitleText(stock);
      break;
    default:
      return;
  }
  CColorScheme* colors = GetColors();
  CFontRef* font = GetTextFont();
  CFont* oldFont = font && font->GetFont() ? pDC->SelectObject(font->GetFont()) : nullptr;
  pDC->SetBkMode(TRANSPARENT);
  // The hover row is a screen row and is compared with nRow, while the selection above is compared
  // with the list row.
  pDC->SetTextColor(GetSchemeColor(colors, nRow == m_nHoverRow ? kColorHoverText : kColorText));
  if (!(nColumn == 0 && IsFrameDispModeTwo(this))) {
    CRect cell = rect;
    pDC->DrawText(text, &cell, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  CRect calc(0, 0, 0, 0);
  pDC->DrawText(text, &calc, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  CRect textRect(rect.left, rect.top, rect.left + calc.Width(), rect.top + calc.Height());
  // A short title reacts only where its text stands. A title too long for its cell, and the time,
  // react over the whole cell.
  if (rect.Width() < calc.Width() || nColumn == 0 || nColumn == 1) textRect = rect;
  if (stored) m_textRects[nColumn][nRow] = textRect;
  // Draws a one-pixel line under the text of the hover row, as wide as the area that reacts to the
  // mouse.
  if (nRow == m_nHoverRow && (nColumn == 1 || nColumn == 2))
    pDC->FillSolidRect(rect.left, rect.bottom - 1, textRect.Width(), 1,
                       GetSchemeColor(colors, kColorText));
  // The old font goes back before the device context is used further, so the shared font does not
  // stay selected in it.
  if (oldFont) pDC->SelectObject(oldFont);
}
#pragma GCC diagnostic pop

int CTANewsListWnd::GetRowHeight() const { return CColumnGridWnd::GetRowHeight() + 2; }

// ---- Hover, clicks, tooltips ----

int CTANewsListWnd::ClientHeight() const {
  CRect rc;
  if (GetSafeHwnd()) GetClientRect(&rc);
  return rc.Height();
}

// Gives the screen row and column under the point, tested against the rectangles of the last
// painting. The outputs are written only on success.
bool CTANewsListWnd::HitTestRow(CPoint point, int* pRow, int* pColumn) const {
  if (!HasData()) return false;
  const int rowHeight = GetRowHeight();
  if (rowHeight <= 0 || point.y < 0) return false;
  const int row = point.y / rowHeight;
  if (row >= GetVisibleRowCount(ClientHeight()) || row >= kTextRows) return false;
  for (int c = 0; c < kColumnCount; ++c) {
    const CRect& rc = m_textRects[c][row];
    if (rc.Width() > 0 && rc.PtInRect(point)) {
      *pRow = row;
      *pColumn = c;
      return true;
    }
  }
  return false;
}

void CTANewsListWnd::InvalidateStrip(int nRow) {
  // Negative rows are ignored, so callers can pass a hover row of -1 without checking.
  if (nRow < 0 || !GetSafeHwnd()) return;
  CRect rc;
  GetClientRect(&rc);
  const int rowHeight = GetRowHeight();
  const CRect strip(0, nRow * rowHeight, rc.Width(), (nRow + 1) * rowHeight);
  InvalidateRect(&strip, FALSE);
}

void CTANewsListWnd::OnMouseMove(UINT nFlags, CPoint point) {
  int row = -1;
  int column = -1;
  if (HitTestRow(point, &row, &column)) {
    // Repaints only when the pointer enters another row, and then both the new and the old strip,
    // since each changes its look.
    if (row != m_nHoverRow) {
      InvalidateStrip(row);
      InvalidateStrip(m_nHoverRow);
      m_nHoverRow = row;
      m_nHoverColumn = column;
    }
  } else {
    InvalidateStrip(m_nHoverRow);
    m_nHoverRow = -1;
    m_nHoverColumn = -1;
  }
  UpdateToolTip(point);
  CColumnGridWnd::OnMouseMove(nFlags, point);
}

void CTANewsListWnd::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kHoverTimerId) {
    CColumnGridWnd::OnTimer(nIDEvent);
    return;
  }
  POINT pt{};
  GetCursorPos(&pt);
  // The pointer can leave the list without another mouse move arriving here, so the timer checks
  // what lies under it and removes the highlight.
  if (WindowFromPoint(pt) != GetSafeHwnd() && m_nHoverRow >= 0) {
    InvalidateStrip(m_nHoverRow);
    m_nHoverRow = -1;
  }
}

void CTANewsListWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  int row = -1;
  int column = -1;
  if (HitTestRow(point, &row, &column)) {
    // The hit is a screen row and the selection a list row, so the scroll offset is added: row 2
    // with a first row of 12 selects row 14.
    m_nSelected = m_nFirstRow + row;
    m_nHoverRow = row;
    m_nHoverColumn = column;
    if (HasData()) OpenRow(m_nSelected);
    Invalidate(FALSE);
  }
  ForwardClickToChart(nFlags, point);
  CColumnGridWnd::OnLButtonUp(nFlags, point);
}

void CTANewsListWnd::OnRButtonDown(UINT nFlags, CPoint point) {
  ForwardClickToChart(nFlags, point);
}

void CTANewsListWnd::ForwardClickToChart(UINT nFlags, CPoint point) {
  CWnd* panel = GetParent();
  CWnd* chart = panel ? panel->GetParent() : nullptr;
  if (!chart) return;
  // The point goes through screen coordinates, because the chart is the list's grandparent and has
  // a different origin.
  ClientToScreen(&point);
  chart->ScreenToClient(&point);
  // Posted and not sent, so the chart handles the click only after this handler has finished.
  chart->PostMessage(WM_LBUTTONDOWN, nFlags,
                     MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
}

// Returns the screen row whose time or title text lies under the point, or -1. pTI is filled only
// when the row is below the row count.
int CTANewsListWnd::OnToolHitTest(CPoint point, TANewsToolInfo* pTI) const {
  int row = -1;
  for (int c = 0; c < kColumnCount && row < 0; ++c)
    for (int r = 0; r < kTextRows; ++r)
      if (m_textRects[c][r].PtInRect(point)) {
        row = r;
        break;
      }
  if (row < 0) return -1;
  if (row >= GetRowCount()) return row;
  if (pTI) {
    const int rowHeight = GetRowHeight();
    const int left = GetColumnCount() == 0 ? 0 : m_columns[0].rect.left;
    pTI->hwnd = GetSafeHwnd();
    pTI->uId = static_cast<UINT_PTR>(row);
    // The tool covers the full height of the row, from the first column's left edge to the end of
    // the title text.
    pTI->rect = CRect(left, row * rowHeight, m_textRects[2][row].right, (row + 1) * rowHeight);
    pTI->bTextCallback = true;
  }
  return row;
}

std::string CTANewsListWnd::ToolText(UINT_PTR nId, bool bIdIsWindow) {
  int id = static_cast<int>(nId);
  // When the id is really a window handle, the control id of that window serves as the row.
  if (bIdIsWindow) id = ::GetDlgCtrlID(reinterpret_cast<HWND>(nId));
  // Tool ids are screen rows, so the scroll offset is added when the text is asked for.
  const int row = id + m_nFirstRow;
  StockNewsRecord stock;
  NewsHeadlineRecord headline;
  if (!HasData()) return std::string();
  switch (GetRow(row, &stock, &headline)) {
    case kRowHeadline:
      return TimeText(headline) + "  " + TitleText(headline);
    case kRowStockNews: {
      const std::string title = win::TrimRight(TitleText(stock), " ");
      return TimeText(stock) + "  " + title;
    }
    default:
      return std::string();
  }
}

void CTANewsListWnd::OnNeedText(UINT_PTR nId, bool bIdIsWindow, char (&text)[kToolTextSize]) {
  win::CopyUtf8Prefix(ToolText(nId, bIdIsWindow), text, kToolTextSize);
}

void CTANewsListWnd::OnNeedText(UINT_PTR nId, bool bIdIsWindow, char16_t (&text)[kToolTextSize]) {
  const std::u16string s = NewsTipToUtf16(ToolText(nId, bIdIsWindow));
  // Leaves room for the terminating zero.
  size_t n = std::min<size_t>(s.size(), kToolTextSize - 1);
  // Never leave half a surrogate pair at the end.
  if (n > 0 && n < s.size() && s[n - 1] >= 0xD800 && s[n - 1] < 0xDC00) --n;
  std::copy(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n), text);
  text[n] = u'\0';
}

void CTANewsListWnd::UpdateToolTip(CPoint point) {
  if (!m_pToolTip || !m_pToolTip->GetSafeHwnd()) return;
  TANewsToolInfo info;
  const int row = OnToolHitTest(point, &info);
  // A hit that did not fill the info has no text to show and is treated like no hit.
  const int tipRow = info.bTextCallback ? row : -1;
  // The text is set only when the row changes, so moving along one row does not restart the tip.
  if (tipRow == m_nTipRow) return;
  m_nTipRow = tipRow;
  // Stays empty when the pointer has left the texts, which clears the tip.
  char text[kToolTextSize] = {};
  if (tipRow >= 0) OnNeedText(info.uId, false, text);
  m_pToolTip->UpdateTipText(text, this);
}

// ---- Handlers ----

int CTANewsListWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  SetTimer(kHoverTimerId, kHoverTimerMs, nullptr);
  if (CColumnGridWnd::OnCreate(lpCreateStruct) == -1) return -1;
  UpdateRowHeight();
  m_pToolTip = std::make_unique<CToolTipCtrl>();
  // One tool with an empty text covers the whole list, and UpdateToolTip swaps the text as the
  // pointer changes rows.
  if (m_pToolTip->Create(this)) m_pToolTip->AddTool(this, "");
  return 0;
}

void CTANewsListWnd::OnDestroy() {
  // The timer and the tip belong to this window, so they go while its handle still exists and
  // before the base class cleans up.
  KillTimer(kHoverTimerId);
  if (m_pToolTip && m_pToolTip->GetSafeHwnd()) m_pToolTip->DestroyWindow();
  CColumnGridWnd::OnDestroy();
}

void CTANewsListWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  UpdateColumnWidths();
  int first = m_nFirstRow;
  // In a taller window the view may have to move back, so that no empty lines appear below the
  // last row.
  if (ClampFirstRow(cx, cy, &first)) m_nFirstRow = first;
  Invalidate(FALSE);
  m_size = CSize(cx, cy);
}

// ---- The hub's news services ----

BOOL CTANewsListWnd::FillNewsDirectory(CNewsCatalog*) {
  // The cage keeps no provider or category tables yet.
  if (!g_pStockMgr || !g_pStockMgr->GetNewsCage()) return FALSE;
  QoLog().Write(QOLOG_INFO, "CTANewsListWnd::FillNewsDirectory: news directory not available");
  return FALSE;
}

BOOL CTANewsListWnd::CreateNewsProviderList(CNewsHeadlineList** ppOut) {
  *ppOut = nullptr;
  // The output is already null at this point, so the caller can put it under ownership before
  // looking at the result. On success the caller owns the new list.
  if (!g_pStockMgr || !g_pStockMgr->GetNewsCage()) return FALSE;
  *ppOut = new CNewsHeadlineList;
  return TRUE;
}

BOOL CTANewsListWnd::CreateStockNewsList(const char* symbolId, const char* dateText, int dayCount,
                                         CStockNewsList** ppOut) {
  *ppOut = nullptr;
  return g_pStockMgr && g_pStockMgr->NewNewsList(symbolId, dateText, dayCount, ppOut);
}

BOOL CTANewsListWnd::GetNewsEarliestDate(std::string* pOut) {
  // No provider holds dates while the cage has none.
  pOut->clear();
  // With FALSE, SplitDateRange falls back to the query's own date as the earliest headline day.
  return FALSE;
}

BOOL CTANewsListWnd::SelectNewsSymbols(CNewsHeadlineList* pList, CStockKey* pKey,
                                       std::vector<std::string>* pIds) {
  // The leading :: is needed, because the member of the same name hides the free function.
  return ::SelectNewsSymbols(pList, nullptr, pKey, pIds);
}
