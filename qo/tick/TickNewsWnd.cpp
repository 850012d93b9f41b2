/*
 * Runs the news pane: works out which days to show, fetches headlines and stock news for them,
 * merges both into m_pItems and keeps grid and scroll bar in step with that list. RefreshAll is
 * the full path, from InitDates through BuildLists to layout and redraw; OnMVDataNotify takes
 * shorter paths that rebuild one source or insert a pushed headline. The source lists m_pHeadlines
 * and m_pStockNews stay held between rebuilds, so one can be renewed while the other is merged
 * again as it stands. LayoutControls has to run before ApplyColumnWidths, which measures the grid,
 * and scroll info is set again after the grid's place or size changes.
 */
#include "qo/tick/TickNewsWnd.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "feed/Fields.h"
#include "qo/base/FontRef.h"
#include "qo/document/ColorScheme.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/marketdata/StockNewsList.h"
#include "qo/mode/ModeData.h"
#include "qo/news/NewsCage.h"
#include "qo/news/NewsCatalog.h"
#include "qo/news/NewsHeadlineList.h"
#include "qo/tick/TickModeData.h"
#include "qoStock/StockKey.h"
#include "qoUI/FlatScrollbar.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Dc.h"

IMPLEMENT_DYNCREATE(CTickNewsWnd, CTickChildWnd)

namespace {

constexpr int kNwSlotBackground = 20;
constexpr const char* kNwTimeTitle = "時間";
constexpr const char* kNwTitleTitle = "標題";

// The default value, all zero, is not Valid, and NwSplit returns it for text it cannot read.
struct NwYmd {
  int y = 0;
  int m = 0;
  int d = 0;
  bool Valid() const { return y > 0 && m >= 1 && m <= 12 && d >= 1 && d <= 31; }
};

NwYmd NwSplit(const std::string& text) {
  NwYmd r;
  if (text.size() != 8 || text.find_first_not_of("0123456789") != std::string::npos) return r;
  r.y = std::stoi(text.substr(0, 4));
  r.m = std::stoi(text.substr(4, 2));
  r.d = std::stoi(text.substr(6, 2));
  return r;
}

// Days since 1970-01-01 of a civil date (the proleptic Gregorian calendar).
long NwDayNumber(const NwYmd& v) {
  // The year is counted from March, so January and February belong to the year before and a leap
  // day falls at the very end of a year.
  const int y = v.y - (v.m <= 2 ? 1 : 0);
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  // Day within the March-based year, from 0: 1 March gives 0 and 1 April gives (153 + 2) / 5 = 31.
  const long doy = (153L * (v.m + (v.m > 2 ? -3 : 9)) + 2) / 5 + v.d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 years have 146097 days, and 719468 moves the zero point to 1970-01-01. That date has era 4
  // and doe 135080: 584388 + 135080 - 719468 = 0.
  return era * 146097 + doe - 719468;
}

// The inverse of NwDayNumber, written as yyyymmdd: 0 gives 19700101.
std::string NwFromDayNumber(long z) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  // The corrections take out the leap days gathered within the 400 years, so that the division by
  // 365 does not run into the next year near the end of a cycle.
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
  char text[16];
  std::snprintf(text, sizeof text, "%.4d%.2d%.2d", y, m, d);
  return text;
}

}  // namespace

CTickNewsWnd::CTickNewsWnd() = default;

CTickNewsWnd::~CTickNewsWnd() = default;

BOOL CTickNewsWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // Keeps this window's background fill from painting over the grid and the scroll bar.
  cs.style |= WS_CLIPCHILDREN;
  return CTickChildWnd::PreCreateWindow(cs);
}

int CTickNewsWnd::ColorStyle() {
  CColorScheme* scheme = GetFrameColorTable();
  return scheme ? scheme->GetStyle() : 0;
}

int CTickNewsWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  auto bar = std::make_unique<CFlatScrollbar>();
  if (CTickChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (!bar->Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, kScrollBarId, 1,
                   ColorStyle()))
    return -1;
  // The member is set once the bar has its window. LayoutControls does nothing until both bar and
  // grid exist.
  m_pScrollBar = std::move(bar);
  // Hidden until LayoutControls finds more rows than fit.
  m_pScrollBar->ShowWindow(SW_HIDE);
  if (!m_grid.Create(this, CRect(0, 0, 0, 0), kGridId)) return -1;
  m_grid.SetColorScheme(GetFrameColorTable());
  return 0;
}

// ---- Dates ----

std::string CTickNewsWnd::PrevDayText(const std::string& text) { return StepBackDays(text, 1); }

// Goes through day numbers, so month ends and leap years come out right: 20240301 less 1 is
// 20240229. Unreadable text gives an empty string.
std::string CTickNewsWnd::StepBackDays(const std::string& text, int nDays) {
  const NwYmd v = NwSplit(text);
  if (!v.Valid()) return {};
  return NwFromDayNumber(NwDayNumber(v) - nDays);
}

// Signed, and positive when the second date is later: 20240228 to 20240301 is 2. An unreadable
// date gives 0, the same as equal dates, so callers check validity first where it matters.
int CTickNewsWnd::DaysBetween(const std::string& from, const std::string& to) {
  const NwYmd a = NwSplit(from);
  const NwYmd b = NwSplit(to);
  if (!a.Valid() || !b.Valid()) return 0;
  return static_cast<int>(NwDayNumber(b) - NwDayNumber(a));
}

BOOL CTickNewsWnd::InitDates() {
  CStockKey* key = GetStockKey();
  // Without a key the symbol and dates of the last call stay in place.
  if (!key) return FALSE;
  long day = 0;
  const int32_t when = key->GetField(FIELD_QUOTE_DATE);
  if (key->IsQuoteValid() && when > 0 && when != FIELD_NO_VALUE) {
    // The quote field is a time in seconds, turned into a local calendar day and packed as a
    // number: 5 March 2024 becomes 20240305.
    const time_t t = static_cast<time_t>(when);
    struct tm local {};
    if (localtime_r(&t, &local))
      day = (local.tm_year + 1900) * 10000L + (local.tm_mon + 1) * 100L + local.tm_mday;
  } else if (key->IsQuoteValid() && when == FIELD_NO_VALUE) {
    // A key that keeps no quote date field still knows the trading day it shows.
    const int32_t trading = key->GetTradingDate();
    if (trading > 0 && trading != FIELD_NO_VALUE) day = trading;
  }
  // With no usable day this is the text 0. NwSplit rejects it, so AdjustDateRange leaves the range
  // alone, and AddPushedHeadline tests for it.
  std::string reference = std::to_string(day);
  std::string latest;
  // Packed yyyymmdd numbers sort by date, so a plain comparison finds the later day.
  if (GetLatestNewsDate(&latest) && std::atol(latest.c_str()) > day) reference = latest;
  key->GetID(m_strSymbol);
  m_strReferenceDate = reference;
  m_strStockNewsDate = reference;
  m_strHeadlineFrom = reference;
  m_strHeadlineTo = reference;
  m_nWantedDays = kWantedDays;
  m_nStockNewsDays = kWantedDays;
  // Must follow the assignments above: it reads the reference date and the wanted days and
  // overwrites the ranges.
  AdjustDateRange();
  return TRUE;
}

// Splits the wanted days between the two sources: headlines take the recent part and stock news,
// where needed, the days before it.
void CTickNewsWnd::AdjustDateRange() {
  const std::string& d = m_strReferenceDate;
  if (!NwSplit(d).Valid()) return;
  std::string e;
  // Without an earliest date the headline history counts as the reference day alone, which makes g
  // 0.
  if (!GetEarliestNewsDate(&e) || !NwSplit(e).Valid()) e = d;
  const int g = DaysBetween(e, d);
  const int w = m_nWantedDays;
  if (g < w) {
    // The providers' history reaches back g days; the engine gives the older rest.
    m_strStockNewsDate = PrevDayText(e);
    // Both ends of the headline range count, hence the extra 1. With 7 wanted days and g = 2,
    // headlines cover 3 days and stock news the 4 before them.
    m_nStockNewsDays = w - g - 1;
    m_strHeadlineFrom = e == d ? d : e;
    m_strHeadlineTo = d;
  } else if (g == w) {
    m_strHeadlineFrom = e;
    m_strHeadlineTo = d;
    m_nStockNewsDays = 0;
    m_strStockNewsDate.clear();
  } else {
    m_strHeadlineTo = d;
    // The last day counts as well: 7 days up to 20240310 start at 20240304.
    m_strHeadlineFrom = StepBackDays(d, w - 1);
    m_nStockNewsDays = 0;
    m_strStockNewsDate.clear();
  }
}

// ---- Lists ----

BOOL CTickNewsWnd::BuildHeadlineList() {
  // Dropped first, so after any failure there is no headline list rather than an outdated one.
  // BuildLists relies on this.
  m_pHeadlines.reset();
  CNewsCatalog catalog;
  if (!FillNewsDirectory(&catalog)) return FALSE;
  CNewsHeadlineList* made = nullptr;
  if (!CreateNewsProviderList(&made) || !made) return FALSE;
  // Takes ownership at once, so the early returns below free the list.
  std::unique_ptr<CNewsHeadlineList> list(made);
  catalog.SetSwitch(1);
  catalog.SetDateFilter(1);
  std::vector<std::string> ids;
  if (!SelectSymbols(list.get(), &ids)) return FALSE;
  std::vector<std::string> ids2;
  if (!list->Fill(&catalog, &ids, &ids2, m_strHeadlineFrom, m_strHeadlineTo, -1)) return FALSE;
  m_pHeadlines = std::move(list);
  return TRUE;
}

BOOL CTickNewsWnd::BuildStockNewsList() {
  m_pStockNews.reset();
  // AdjustDateRange clears the date and sets zero days when headlines cover the whole range; this
  // then returns FALSE without asking for a list.
  if (m_strSymbol.empty() || m_strStockNewsDate.empty() || m_nStockNewsDays <= 0) return FALSE;
  CStockNewsList* made = nullptr;
  if (!CreateStockNewsList(m_strSymbol, m_strStockNewsDate, m_nStockNewsDays, &made) || !made)
    return FALSE;
  m_pStockNews.reset(made);
  return TRUE;
}

// A part that is not asked for is not fetched again, but its held list is still merged, so passing
// FALSE twice just merges anew. The result is TRUE only when the requested builds worked and both
// source lists exist; the slot is filled either way.
BOOL CTickNewsWnd::BuildLists(std::unique_ptr<CNewsItemList>& slot, BOOL bHeadlines,
                              BOOL bStockNews) {
  slot = std::make_unique<CNewsItemList>();
  BOOL ok = TRUE;
  if (bHeadlines && !BuildHeadlineList()) ok = FALSE;
  if (bStockNews && !BuildStockNewsList()) ok = FALSE;
  // Headlines go in first; the row order follows from these two calls.
  if (m_pHeadlines) slot->AddHeadlines(m_pHeadlines.get());
  if (m_pStockNews) slot->AddStockNews(m_pStockNews.get());
  return ok && m_pHeadlines && m_pStockNews ? TRUE : FALSE;
}

// SetupColumns also resets the grid's place, so the list starts again at its first item.
void CTickNewsWnd::RebuildAll() {
  BuildLists(m_pItems, TRUE, TRUE);
  SetupColumns();
  UpdateScrollInfo();
}

void CTickNewsWnd::RefreshAll() {
  if (!GetSafeHwnd()) return;
  InitDates();
  // InitDates has to come before this, as both list builders read the symbol and date ranges it
  // sets.
  RebuildAll();
  CRect client;
  GetClientRect(&client);
  LayoutControls(client.Width(), client.Height());
  ApplyColumnWidths(client.Width());
  m_grid.ResetRowCache();
  RefreshGrid(TRUE);
  m_grid.Refresh();
  Invalidate(FALSE);
}

BOOL CTickNewsWnd::AddPushedHeadline(const void* pRecord) {
  if (!m_pHeadlines || m_strReferenceDate == "0" || !pRecord) return FALSE;
  CNewsCatalog catalog;
  if (!FillNewsDirectory(&catalog)) return FALSE;
  catalog.SetSwitch(1);
  catalog.SetDateFilter(1);
  std::vector<std::string> ids;
  if (!SelectSymbols(m_pHeadlines.get(), &ids)) return FALSE;
  std::vector<std::string> ids2;
  // The difference in count tells how many entries the push really added, which may be none.
  const int before = m_pHeadlines->GetCount();
  m_pHeadlines->AddPushed(static_cast<const char*>(pRecord), &catalog, &ids, &ids2, "", "");
  // The pushed headlines come in front of the list's entries.
  const int n = FillPushedHeadlines(m_pHeadlines->GetCount() - before);
  // TRUE asks for a redraw and needs new rows with the grid at the top. Further down, the new rows
  // lie above the visible ones.
  return n != 0 && m_grid.GetFirst() == 0 ? TRUE : FALSE;
}

// Returns the rows really inserted, which can be fewer than nPushed because unreadable headlines
// are left out.
int CTickNewsWnd::FillPushedHeadlines(int nPushed) {
  if (nPushed <= 0 || !m_pItems || !m_pHeadlines) return 0;
  const int before = m_pItems->GetCount();
  m_pItems->InsertHeadlinesAtTop(m_pHeadlines.get(), nPushed);
  return m_pItems->GetCount() - before;
}

void CTickNewsWnd::ReloadNewsSources() {
  RefreshNewsCage();
  if (m_pItems) m_pItems->Refresh();
  if (m_pHeadlines) m_pHeadlines->UpdateNews(nullptr);
  if (m_pStockNews) {
    m_pStockNews->ClearHeadlines();
    // Replaces the list just cleared. If it fails, m_pStockNews is null and the merge below has no
    // stock news rows.
    BuildStockNewsList();
  }
  // The rows are merged again from what the sources hold now, rather than left blank until
  // the engine's next news notice.
  BuildLists(m_pItems, FALSE, FALSE);
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  LayoutControls(client.Width(), client.Height());
  ApplyColumnWidths(client.Width());
  m_grid.Reset();
  m_grid.ResetRowCache();
  m_grid.Invalidate(FALSE);
  Invalidate(FALSE);
  UpdateWindow();
}

// ---- Columns and layout ----

BOOL CTickNewsWnd::CalcColumnWidths(std::vector<UINT>* pWidths, int nWidth) {
  CTickModeData* data = GetModeData();
  CFontRef* font = data ? data->GetFont(0) : nullptr;
  if (!pWidths || !font) return FALSE;
  // Without a window of its own the pane measures with the screen's device context.
  CClientDC dc(GetSafeHwnd() ? this : nullptr);
  CSize marker;
  CSize time;
  font->GetTextExtent(marker, &dc, ">> ");
  // One digit longer than a real time text such as 03/05 09:31, which leaves a little room before
  // the title.
  font->GetTextExtent(time, &dc, "00/00 00:000");
  int width = nWidth;
  if (width == -1) {
    CRect client;
    if (GetSafeHwnd()) GetClientRect(&client);
    width = client.Width();
  }
  // The title takes what is left: width 300 with 20 and 80 used gives 200, and width 90 gives 0. A
  // negative value would turn huge as a UINT.
  const int title = std::max(width - marker.cx - time.cx, 0);
  pWidths->assign(
      {static_cast<UINT>(marker.cx), static_cast<UINT>(time.cx), static_cast<UINT>(title)});
  return TRUE;
}

void CTickNewsWnd::SetupColumns() {
  std::vector<UINT> widths;
  // Placeholder widths for when there is no font yet; ApplyColumnWidths puts in measured ones
  // later.
  if (!CalcColumnWidths(&widths, -1)) widths = {10, 10, 10};
  m_grid.RemoveAllColumns();
  m_grid.AddColumn("", static_cast<int>(widths[0]), TRUE);
  m_grid.AddColumn(kNwTimeTitle, static_cast<int>(widths[1]), TRUE);
  m_grid.AddColumn(kNwTitleTitle, static_cast<int>(widths[2]), TRUE);
  m_grid.SetFixedColumnCount(3);
  m_grid.SetScrollColumn(3);
  m_grid.SetColumnWidths(widths);
  m_grid.Reset();
}

// Prefers the grid's own width, which may be smaller than the pane's by the scroll bar. The
// argument serves while the grid has no width.
void CTickNewsWnd::ApplyColumnWidths(int nWidth) {
  std::vector<UINT> widths;
  CRect grid;
  if (m_grid.GetSafeHwnd()) m_grid.GetClientRect(&grid);
  if (CalcColumnWidths(&widths, grid.Width() > 0 ? grid.Width() : nWidth))
    m_grid.SetColumnWidths(widths);
}

// Takes the height as an argument because LayoutControls asks before the grid has been resized.
BOOL CTickNewsWnd::HasMoreRowsThanFit(int nHeight) {
  const int count = m_pItems ? m_pItems->GetCount() : 0;
  return count > m_grid.GetVisibleRowCount(nHeight) ? TRUE : FALSE;
}

void CTickNewsWnd::LayoutControls(int cx, int cy) {
  if (!m_pScrollBar || !m_pScrollBar->GetSafeHwnd() || !m_grid.GetSafeHwnd()) return;
  if (HasMoreRowsThanFit(cy)) {
    // In display mode 2 or without settings the bar sits just right of the client area.
    const bool keep = !GetModeData() || IsFrameDispModeTwo(this);
    // Held at 0 for a pane narrower than the bar.
    const int gridWidth = keep ? cx : std::max(cx - kScrollBarWidth, 0);
    m_pScrollBar->MoveWindow(gridWidth, 0, kScrollBarWidth, cy, TRUE);
    m_pScrollBar->ShowWindow(SW_SHOW);
    m_grid.MoveWindow(0, 0, gridWidth, cy, TRUE);
  } else {
    m_pScrollBar->ShowWindow(SW_HIDE);
    m_grid.MoveWindow(0, 0, cx, cy, TRUE);
  }
  // Comes last because the page size is the number of rows visible at the grid's new height.
  UpdateScrollInfo();
}

void CTickNewsWnd::UpdateScrollBar(int nMin, int nMax, int nPos, int nPage) {
  if (!m_pScrollBar || !m_pScrollBar->GetSafeHwnd()) return;
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_RANGE | SIF_DISABLENOSCROLL;
  // An empty list arrives here as -1 (count 0 less 1). The mask then carries no range, position or
  // page.
  if (nMax == -1) {
    si.fMask = SIF_DISABLENOSCROLL;
    si.nMin = 0;
    si.nMax = 0;
  } else {
    si.nMin = nMin;
    si.nMax = nMax;
    if (nPos != -1) {
      si.fMask |= SIF_POS;
      si.nPos = nPos;
    }
    if (nPage != 0 && nPage != -1) {
      si.fMask |= SIF_PAGE;
      si.nPage = static_cast<UINT>(nPage);
    }
  }
  m_pScrollBar->SetScrollInfo(&si, TRUE);
  m_pScrollBar->ColorSetChange(ColorStyle());
}

void CTickNewsWnd::UpdateScrollInfo() {
  const int count = m_pItems ? m_pItems->GetCount() : 0;
  // The maximum is the last index, not the count. Ten items with four visible rows give 0 to 9 and
  // page 4, so by the Win32 rule the highest position is 9 - 4 + 1 = 6, the top row that shows the
  // last item at the bottom.
  UpdateScrollBar(0, count - 1, m_grid.GetFirst(), m_grid.GetVisibleRowCount());
}

// ---- Rebuilds ----

BOOL CTickNewsWnd::IsVisibleRangeChanged(const CNewsItemList* pOld, const CNewsItemList* pNew) {
  const int rows = m_grid.GetVisibleRowCount();
  // When either list fits without scrolling, or is missing, the rows are simply redrawn.
  if (!pOld || !pNew || pOld->GetCount() <= rows || pNew->GetCount() <= rows) return TRUE;
  auto title = [](const CNewsItemList* list, int i) {
    NewsItemRecord item;
    return list->GetItem(i, &item) ? newsitem::Title(item) : std::string();
  };
  const int top = m_grid.GetFirst();
  const int last = top + rows - 1;
  // Compares the titles at the two ends of the view: with top 5 and 10 rows, items 5 and 14.
  return title(pOld, top) != title(pNew, top) || title(pOld, last) != title(pNew, last) ? TRUE
                                                                                        : FALSE;
}

void CTickNewsWnd::RefreshGrid(BOOL bChanged) {
  if (!m_pItems) return;
  // A fresh list shows its first news, selected: the grid starts there.
  m_grid.RestorePosition();
  if (bChanged && m_grid.GetSafeHwnd()) m_grid.Invalidate(FALSE);
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  // Runs even when nothing visible changed, because a new item count can show or hide the scroll
  // bar.
  LayoutControls(client.Width(), client.Height());
}

// ---- Notices ----

void CTickNewsWnd::OnMVDataNotify(int nType, const void* pRecord, BOOL /*bCurrent*/) {
  switch (nType) {
    case MVS_DirectoryChange:
    case MVS_NewsProviderChange:
    case MVS_NewsTickList:
    case MVS_StockNewsHeadline: {
      // A stock news notice renews the stock news; the other three renew the headlines. The source
      // not named is merged from its held list.
      const bool headlines = nType != MVS_StockNewsHeadline;
      // A part that fails to build leaves the other part's items in the new list, and a new list
      // counts as it stands.
      std::unique_ptr<CNewsItemList> fresh;
      BuildLists(fresh, headlines ? TRUE : FALSE, headlines ? FALSE : TRUE);
      const int oldCount = m_pItems ? m_pItems->GetCount() : 0;
      if (fresh->GetCount() == oldCount) return;
      // Has to be asked before the move below, which frees the old list.
      const BOOL changed = IsVisibleRangeChanged(m_pItems.get(), fresh.get());
      m_pItems = std::move(fresh);
      RefreshGrid(changed);
      return;
    }
    case MVS_NewsSunrise:
      // Unlike the notices above, this one runs InitDates again and so moves the date range.
      RefreshAll();
      return;
    case MVS_NewsTick:
      // RefreshGrid runs for FALSE as well: rows may have been inserted above the view, and the
      // grid must find its remembered items at their new indices.
      if (pRecord) RefreshGrid(AddPushedHeadline(pRecord));
      return;
    default:
      return;
  }
}

// ---- Child protocol ----

void CTickNewsWnd::OnSymbolChanged() { RefreshAll(); }

void CTickNewsWnd::OnActivate(BOOL bShown) {
  if (!bShown) return;
  if (m_pScrollBar) m_pScrollBar->ColorSetChange(ColorStyle());
  // The colours are set before RefreshAll so that its redraw already uses them.
  m_grid.SetColorScheme(GetFrameColorTable());
  RefreshAll();
}

void CTickNewsWnd::OnDataReload() { ReloadNewsSources(); }

void CTickNewsWnd::OnFontChanged() {
  CRect client;
  if (GetSafeHwnd()) GetClientRect(&client);
  ApplyColumnWidths(client.Width());
  m_grid.OnFontChanged();
  // A new font changes the row height, and with it the page size of the bar.
  UpdateScrollInfo();
}

void CTickNewsWnd::OnColorChanged() {
  if (m_pScrollBar) m_pScrollBar->ColorSetChange(ColorStyle());
  m_grid.SetColorScheme(GetFrameColorTable());
  if (m_grid.GetSafeHwnd()) m_grid.Invalidate(FALSE);
  if (GetSafeHwnd()) Invalidate(FALSE);
}

void CTickNewsWnd::OnDraw(CDC* pDC) {
  CColorScheme* colors = GetFrameColorTable();
  if (!pDC || !GetModeData()) return;
  CRect rc;
  // With an empty clip box the whole client area is filled instead.
  if (pDC->GetClipBox(&rc) == NULLREGION || rc.IsRectEmpty()) GetClientRect(&rc);
  pDC->FillSolidRect(&rc, colors ? colors->GetColor(kNwSlotBackground) : RGB(0, 0, 0));
}

// Draws each visible child at its place in the pane by moving the viewport origin, then puts the
// origin back so the offsets do not add up. With origin 100 and scale 4, a control at x 200 is
// drawn from 900.
void CTickNewsWnd::PrintToDC(CDC* pDC, int nFactor) {
  if (!pDC || !GetSafeHwnd()) return;
  const int scale = std::max(nFactor, 1);
  const CPoint origin = pDC->GetViewportOrg();
  auto print = [&](CWnd& control, auto&& draw) {
    // A scroll bar hidden by LayoutControls is therefore not printed.
    if (!control.GetSafeHwnd() || !control.IsWindowVisible()) return;
    CRect rc;
    control.GetWindowRect(&rc);
    ScreenToClient(&rc);
    pDC->SetViewportOrg(origin.x + rc.left * scale, origin.y + rc.top * scale);
    draw();
    pDC->SetViewportOrg(origin);
  };
  print(m_grid, [&] { m_grid.Paint(pDC); });
  if (m_pScrollBar) print(*m_pScrollBar, [&] { m_pScrollBar->Printing(pDC); });
}

// ---- Window messages ----

void CTickNewsWnd::OnSize(UINT nType, int cx, int cy) {
  CTickChildWnd::OnSize(nType, cx, cy);
  // A minimized or empty pane keeps its last layout.
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
  LayoutControls(cx, cy);
  ApplyColumnWidths(cx);
}

void CTickNewsWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* /*pScrollBar*/) {
  // The position matters for the two thumb codes alone; the line and page commands pass 0.
  int pos = static_cast<int>(nPos);
  if ((nSBCode == SB_THUMBPOSITION || nSBCode == SB_THUMBTRACK) && m_pScrollBar)
    pos = ThumbMessagePos(m_pScrollBar.get(), nPos);
  switch (nSBCode) {
    case SB_LINEUP:
      m_grid.Navigate(CTickNewsGrid::kCmdScrollLineUp, 0);
      break;
    case SB_LINEDOWN:
      m_grid.Navigate(CTickNewsGrid::kCmdScrollLineDown, 0);
      break;
    case SB_PAGEUP:
      m_grid.Navigate(CTickNewsGrid::kCmdScrollPageUp, 0);
      break;
    case SB_PAGEDOWN:
      m_grid.Navigate(CTickNewsGrid::kCmdScrollPageDown, 0);
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      m_grid.Navigate(CTickNewsGrid::kCmdScrollTo, pos);
      break;
    default:
      // Other codes, such as SB_ENDSCROLL, move nothing, so the bar needs no update.
      return;
  }
  UpdateScrollInfo();
}

void CTickNewsWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  struct KeyCommand {
    UINT key;
    int command;
  };
  static constexpr KeyCommand kKeys[] = {
      {VK_RETURN, CTickNewsGrid::kCmdOpen},   {VK_PRIOR, CTickNewsGrid::kCmdPageUp},
      {VK_NEXT, CTickNewsGrid::kCmdPageDown}, {VK_END, CTickNewsGrid::kCmdEnd},
      {VK_HOME, CTickNewsGrid::kCmdHome},     {VK_UP, CTickNewsGrid::kCmdUp},
      {VK_DOWN, CTickNewsGrid::kCmdDown},
  };
  for (const KeyCommand& k : kKeys)
    if (k.key == nChar) {
      m_grid.Navigate(k.command, 0);
      UpdateScrollInfo();
      break;
    }
  // Every key is passed on, including those that moved the grid.
  CToolPaneBase::OnKeyDown(nChar, nRepCnt, nFlags);
}

// ---- The hub's news services ----

BOOL CTickNewsWnd::FillNewsDirectory(CNewsCatalog* /*pCatalog*/) {
  // The news cage keeps no provider or category tables yet.
  return g_pStockMgr && g_pStockMgr->GetNewsCage() ? TRUE : FALSE;
}

// The caller owns the new list, which BuildHeadlineList still has to fill. On FALSE the pointer is
// null.
BOOL CTickNewsWnd::CreateNewsProviderList(CNewsHeadlineList** ppOut) {
  *ppOut = nullptr;
  if (!g_pStockMgr || !g_pStockMgr->GetNewsCage()) return FALSE;
  *ppOut = new CNewsHeadlineList;
  return TRUE;
}

BOOL CTickNewsWnd::CreateStockNewsList(const std::string& symbol, const std::string& date,
                                       int nDays, CStockNewsList** ppOut) {
  *ppOut = nullptr;
  return g_pStockMgr && g_pStockMgr->NewNewsList(symbol.c_str(), date.c_str(), nDays, ppOut);
}

// FALSE makes AdjustDateRange fall back to the reference date.
BOOL CTickNewsWnd::GetEarliestNewsDate(std::string* pOut) {
  // No provider holds dates while the cage has none.
  pOut->clear();
  return FALSE;
}

BOOL CTickNewsWnd::GetLatestNewsDate(std::string* pOut) {
  pOut->clear();
  return FALSE;
}

void CTickNewsWnd::RefreshNewsCage() {
  if (g_pStockMgr && g_pStockMgr->GetNewsCage())
    g_pStockMgr->GetNewsCage()->ReloadProviders(nullptr);
}

BOOL CTickNewsWnd::SelectSymbols(CNewsHeadlineList* pList, std::vector<std::string>* pIds) {
  return ::SelectNewsSymbols(pList, nullptr, GetStockKey(), pIds);
}
