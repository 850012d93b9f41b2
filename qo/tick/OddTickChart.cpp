/*
 * Runs the odd-lot chart's life inside its pane: it creates the option button, builds the session
 * table and layout, and turns pane events and data notices into repaints. The pane's stock key and
 * mode data feed every step, and most methods return early without them. Symbol, activation and
 * reload events clear cached state, rebuild the sessions and only then recompute the scales.
 * Notices pass through OnMVDataNotify to OnChartDataChanged, which updates the scales and hands
 * back a rectangle to invalidate. The option map mirrors the mode data, and each option change is
 * written back there.
 */
#include "qo/tick/OddTickChart.h"

#include <algorithm>
#include <climits>

#include "feed/Fields.h"
#include "qo/chart/ToolMgr.h"
#include "qo/document/ColorScheme.h"
#include "qo/marketdata/DataNotice.h"
#include "qo/tick/TickChartAxisDetail.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickPaneHost.h"
#include "qoStock/StockKey.h"
#include "qoUI/QOIconButton.h"
#include "server/MVProxy2/MVProxy.h"
#include "toolkit/CommandBars.h"
#include "win/Dc.h"
#include "win/Menu.h"
#include "win/Messages.h"
#include "win/ToolTips.h"

IMPLEMENT_DYNCREATE(COddTickChart, CTickChartWnd)

namespace {

// The option button's pictures: one 13 x 13 cell per colour scheme style.
constexpr UINT kOddOptionBitmap = 84;
constexpr int kOddOptionIcon = 13;
constexpr COLORREF kOddOptionMask = RGB(127, 127, 127);

// Without a window handle the rect stays as constructed, so this can be called before creation or
// after destruction.
CRect OddClientRect(const CWnd* pWnd) {
  CRect rc;
  if (pWnd->GetSafeHwnd()) pWnd->GetClientRect(&rc);
  return rc;
}

}  // namespace

// The inherited list kinds keep naming the board-lot lists, 1 and 50; the odd-lot lists are
// reached through the class constants. The three resets give the tracking members their "nothing
// seen yet" values before any notice arrives.
COddTickChart::COddTickChart() {
  m_nTickListKind = 1;
  m_nMinuteListKind = kBoardLotMinuteSet;
  ResetHighLowTracking();
  ResetRepaintAnchors();
  ResetUpdateCaches();
}

COddTickChart::~COddTickChart() = default;

// ---- Creation and options ----

int COddTickChart::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickChartWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // The button stays in a local until the scheme check has passed. A failure before that destroys
  // it and leaves m_btnOption null, which OnOptionButton tests for.
  auto button = std::make_unique<CQOIconButton>();
  if (!button->Create("", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_CENTER, CRect(0, 0, 0, 0),
                      this, kOptionButtonId))
    return -1;
  // GetStyle is called on the scheme further down without another check, so creation stops here
  // when there is none.
  if (!GetScheme()) return -1;
  m_btnOption = std::move(button);
  LoadOptionStates();
  // Flat, the picture only until the mouse comes over it.
  m_btnOption->SetStyle(2);
  // The style picks the picture cell and is held to 0..2, so a scheme of style 5 would show cell 2
  // and not read past the bitmap's last cell.
  m_btnOption->SetBitmap(kOddOptionBitmap, kOddOptionIcon, kOddOptionIcon,
                         std::clamp(GetScheme()->GetStyle(), 0, 2), kOddOptionMask);
  m_btnOption->ShowWindow(SW_HIDE);
  EnableToolTips(TRUE);
  return 0;
}

void COddTickChart::OnDestroy() { CTickChartWnd::OnDestroy(); }

void COddTickChart::LoadOptionStates() {
  // Without mode data the map keeps its previous states. The mode data is the lasting copy; the
  // map only feeds the menu's check marks and ToggleOption.
  CTickModeData* mode = GetModeData();
  if (!mode) return;
  m_mapOptionCheck =
      oddchart::OptionStates(mode->GetShowTickChartForOdd(), mode->GetShowOddPriceDifForOdd(),
                             mode->GetShowHighLowPriceForOdd(), mode->GetChartCoordTypeForOdd());
}

BOOL COddTickChart::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id == kOptionButtonId) {
    OnOptionButton();
    return TRUE;
  }
  // The range test needs the option ids to stay consecutive from kCmdBoardLot to kCmdLimitScale;
  // an id added outside it would go to the base class.
  if (id >= oddchart::kCmdBoardLot && id <= oddchart::kCmdLimitScale) {
    OnOptionCommand(id);
    return TRUE;
  }
  return CTickChartWnd::OnCommand(wParam, lParam);
}

void COddTickChart::OnOptionButton() {
  if (!m_btnOption || !m_btnOption->GetSafeHwnd()) return;
  CMenu menu;
  if (!menu.LoadMenu(kOptionMenuId)) return;
  CMenu* popup = menu.GetSubMenu(0);
  if (!popup) return;
  // The menu is loaded afresh on each click, so the check marks must be set each time, before it
  // is shown.
  for (const auto& [id, checked] : m_mapOptionCheck)
    if (checked) popup->CheckMenuItem(static_cast<UINT>(id), MF_BYCOMMAND | MF_CHECKED);
  CRect rc;
  m_btnOption->GetWindowRect(&rc);
  // The menu may outlive the window (a page closed under it): the handle tells.
  const HWND self = GetSafeHwnd();
  // TPM_RETURNCMD makes the choice come back as the return value, 0 when the menu is dismissed, so
  // it does not arrive through OnCommand.
  const UINT chosen = CXTPCommandBars::TrackPopupMenu(popup, TPM_RETURNCMD | 2, rc.right,
                                                      rc.bottom, this);
  menu.DestroyMenu();
  // If the window went away while the menu was up, no member may be touched any more; that is why
  // the test uses the local handle.
  if (chosen && ::IsWindow(self)) OnOptionCommand(chosen);
}

// Flips one option in the map, stores the result in the mode data, and then does only the work
// that option needs: a list request or release, or a full rescale.
void COddTickChart::OnOptionCommand(UINT nId) {
  CTickModeData* mode = GetModeData();
  int coord = mode ? mode->GetChartCoordTypeForOdd() : 0;
  // ToggleOption changes the map and, for a scale option, coord; when it refuses the id nothing
  // else happens, not even a repaint.
  if (!oddchart::ToggleOption(m_mapOptionCheck, nId, &coord)) return;
  const bool now = m_mapOptionCheck[static_cast<int>(nId)];
  CStockKey* key = GetStockKey();
  // Switching an option on requests its tick list and switching it off releases it, so lists are
  // held only for options in use.
  auto follow = [&](int list) {
    if (!key) return;
    if (now)
      key->UpdateTick(list, 0, 0);
    else
      key->RemoveTickID(list);
  };
  if (mode) {
    switch (nId) {
      case oddchart::kCmdBoardLot:
        mode->SetShowTickChartForOdd(now);
        follow(kBoardLotMinuteSet);
        break;
      case oddchart::kCmdPriceDif:
        mode->SetShowOddPriceDifForOdd(now);
        follow(kPriceDifSet);
        break;
      case oddchart::kCmdHighLow:
        // The marks come from data the chart already reads, so no list is requested or released
        // here.
        mode->SetShowHighLowPriceForOdd(now);
        break;
      // The remaining ids choose the price coordinate. It changes the whole price scale, so
      // sessions, caches and scales are rebuilt in that order before the tool cursor is placed on
      // the new scale.
      default:
        mode->SetChartCoordTypeForOdd(coord);
        if (key) {
          ResetChartData(FALSE);
          RebuildSessions();
          ResetUpdateCaches();
          RecalcAllScales(nullptr, key, TRUE);
          ResetRepaintAnchors();
          ResetToolCursor();
        }
        break;
    }
  }
  if (GetSafeHwnd()) Invalidate();
}

void COddTickChart::ResetToolCursor() {
  CToolMgr* tools = GetToolMgr();
  if (tools && tools->IsToolActiveOn(this)) {
    MoveToolCursorToLast(FALSE);
    SetCursorAtLastBar(TRUE);
  }
  if (GetSafeHwnd()) Invalidate();
}

// ---- Sessions and the time axis ----

BOOL COddTickChart::BuildSessions(CStockKey* pKey, CTickModeData* pSettings) {
  // Null arguments stand for the pane's own key and settings; RebuildSessions relies on this.
  if (!pKey) pKey = GetStockKey();
  if (!pSettings) pSettings = GetModeData();
  // The table is emptied before the checks, so a FALSE return leaves no sessions instead of those
  // of an earlier symbol.
  m_sessionStarts.clear();
  m_sessionEnds.clear();
  m_nSessionCount = 0;
  if (!pKey || !pSettings) return FALSE;
  int trade[4], odd[4];
  for (int i = 0; i < 4; ++i) {
    trade[i] = pKey->GetTradeTime(i);
    odd[i] = pKey->GetOddTradeTime(i);
  }
  m_nSessionCount = oddchart::BuildSessionTable(
      trade, odd, GetCloseExtensionMinutes(pKey, pSettings), m_sessionStarts, m_sessionEnds);
  return TRUE;
}

// A null key is looked up as symbol type 0.
int COddTickChart::GetTailMinutes(CStockKey* pKey, CTickModeData*) {
  return TickTailMinutes(pKey ? pKey->GetSymbolType() : 0, false);
}

// Goes through the virtual GetTailMinutes, so overriding that one also moves the end of the
// session table.
int COddTickChart::GetCloseExtensionMinutes(CStockKey* pKey, CTickModeData* pSettings) {
  return GetTailMinutes(pKey, pSettings);
}

BOOL COddTickChart::RebuildSessions() {
  // These two are set before the check: on FALSE the volume mode stays 0 and the session table is
  // left as it was.
  m_bTickMode = FALSE;
  m_nVolumeMode = 0;
  if (!GetStockKey() || !GetModeData()) return FALSE;
  m_nVolumeMode = 1;
  return BuildSessions(nullptr, nullptr);
}

int COddTickChart::TimeToX(const RECT& area, int nTime, BOOL bClip) {
  const TickSessions sessions{m_sessionStarts, m_sessionEnds, m_nSessionCount};
  CStockKey* key = GetStockKey();
  if (!key) return AxisXOfTime(sessions, area, nTime, bClip, {});
  // With a key the axis can also look at the odd-lot matches, which decides where a time in a
  // break lands; without one it has only the session table.
  CTickChartKeySource src(*this, key);
  return AxisXOfTime(sessions, area, nTime, bClip, {&src, kOddTickSet});
}

BOOL COddTickChart::LoadBenchmarks() {
  DeleteBenchKeys();
  return TRUE;
}

// ---- Layout ----

CRect COddTickChart::CalcTitleRect(CDC* pDC, const RECT& client) {
  CTickModeData* mode = GetModeData();
  CFontRef* font = mode ? mode->GetFont(0) : nullptr;
  // An empty rect means "no title strip": CalcAreas then gives the chart the whole client rect.
  if (!pDC || !font) return CRect();
  CSize size;
  // One full-width character serves as the height sample; only size.cy is used.
  font->GetTextExtent(size, pDC, "國");
  return oddchart::TitleRect(client, size.cy);
}

BOOL COddTickChart::CalcAreas(CDC* pDC, const RECT& client, CRect areas[oddchart::kAreaCount]) {
  // LayoutChart does not fill the tenth area, so it is emptied here, ahead of the font check, and
  // holds on failure too.
  areas[9].SetRectEmpty();
  CFontRef* font = nullptr;
  if (!GetChartFont(&font, FALSE)) return FALSE;
  const CRect title = CalcTitleRect(pDC, client);
  CRect region(client);
  if (!title.IsRectEmpty()) region.top = oddchart::ChartRegionTop(title);
  CSize size;
  font->GetTextExtent(size, pDC, "00:00");
  oddchart::LayoutInput in;
  in.textHeight = size.cy;
  in.timeTextWidth = size.cx;
  // The label widths are the ones stored last, not measured here. When labels get wider, the width
  // must be recalculated before the layout for the columns to fit.
  in.priceLabelWidth = m_nPriceLabelWidth;
  in.volumeLabelWidth = m_nVolumeLabelWidth;
  return oddchart::LayoutChart(region, in, areas);
}

// Reads the stored layout, unlike OddFreshAreas, which computes a new one without storing it. n
// must lie in 0..kAreaCount - 1.
CRect COddTickChart::LastLayoutArea(int n) const { return m_rcArea[n]; }

namespace {

// The areas of the window's client rect on a client DC.
BOOL OddFreshAreas(COddTickChart& wnd, CDC* pDC, CRect areas[oddchart::kAreaCount]) {
  // The rect getters below share this; on FALSE they return before writing their output, so the
  // caller's rect keeps its old value.
  if (!wnd.GetSafeHwnd()) return FALSE;
  if (pDC) return wnd.CalcAreas(pDC, OddClientRect(&wnd), areas);
  CClientDC dc(&wnd);
  return wnd.CalcAreas(&dc, OddClientRect(&wnd), areas);
}

}  // namespace

BOOL COddTickChart::GetChartRect(CDC* pDC, RECT* pOut) {
  CRect areas[oddchart::kAreaCount];
  if (!OddFreshAreas(*this, pDC, areas)) return FALSE;
  *pOut = areas[oddchart::kAreaChart];
  return TRUE;
}

BOOL COddTickChart::GetPriceAreaRect(CDC* pDC, RECT* pOut) {
  CRect areas[oddchart::kAreaCount];
  if (!OddFreshAreas(*this, pDC, areas)) return FALSE;
  *pOut = areas[oddchart::kAreaPrice];
  // The rect has been written by now, so FALSE here means an empty price area, not an untouched
  // output.
  return !areas[oddchart::kAreaPrice].IsRectEmpty();
}

BOOL COddTickChart::GetVolumeAreaRect(CDC* pDC, RECT* pOut) {
  CRect areas[oddchart::kAreaCount];
  if (!OddFreshAreas(*this, pDC, areas)) return FALSE;
  *pOut = areas[oddchart::kAreaVolume];
  return !areas[oddchart::kAreaVolume].IsRectEmpty();
}

BOOL COddTickChart::GetIndicatorAreaRect(CDC*, RECT* pOut) {
  ::SetRectEmpty(pOut);
  return FALSE;
}

// Both rects come from one layout pass, so they always fit each other.
BOOL COddTickChart::GetChartAndTimeRect(CDC* pDC, RECT* pChart, RECT* pTime) {
  CRect areas[oddchart::kAreaCount];
  if (!OddFreshAreas(*this, pDC, areas)) return FALSE;
  *pChart = areas[oddchart::kAreaChart];
  *pTime = areas[oddchart::kAreaTime];
  return TRUE;
}

void COddTickChart::EnsureFont() {
  CStockKey* key = GetStockKey();
  CTickModeData* mode = GetModeData();
  if (!key || !mode || !HasOddLotSessions(key) || !GetSafeHwnd()) return;
  CClientDC dc(this);
  if (CFontRef* font = mode->GetFont(0)) {
    CSize size;
    font->GetTextExtent(size, &dc, "國");
  }
}

void COddTickChart::OnFontChanged() {
  EnsureFont();
  if (!GetSafeHwnd()) return;
  CClientDC dc(this);
  const CRect client = OddClientRect(this);
  // Title strip and areas both depend on text height, so both stored layouts are renewed together
  // before the repaint.
  m_rcTitle = CalcTitleRect(&dc, client);
  if (CalcAreas(&dc, client, m_rcArea)) Invalidate();
}

void COddTickChart::OnColorChanged() {
  if (GetSafeHwnd()) Invalidate();
}

void COddTickChart::OnSize(UINT nType, int cx, int cy) {
  // The call names CTickChildWnd and not the direct base, so any size handling in CTickChartWnd is
  // passed over and the steps below take its place.
  CTickChildWnd::OnSize(nType, cx, cy);
  // A minimized or zero-sized window keeps its earlier scales, as there is no area to compute new
  // ones for.
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
  SetSlotWidth(cx);
  CStockKey* key = GetStockKey();
  if (!key) return;
  // The update caches hold x positions, which are wrong once the width changes.
  ResetUpdateCaches();
  ResetRepaintAnchors();
  CalcPriceGrid(nullptr);
  CalcPriceLabelWidth(nullptr);
  BOOL changed = FALSE;
  CalcVolumeRange(&changed);
  CalcVolumeLabels(nullptr);
  CalcOddVolumeLabelWidth(nullptr);
}

// ---- Life with the pane ----

void COddTickChart::RequestOddLists(CStockKey* pKey, BOOL bRequest) {
  // The two odd-lot lists are always included, the other two only while their option is on. A
  // release reads the same settings, and OnOptionCommand has already released a list whose option
  // was switched off.
  CTickModeData* mode = GetModeData();
  if (!pKey || !mode) return;
  std::vector<int> lists;
  if (mode->GetShowTickChartForOdd()) lists.push_back(kBoardLotMinuteSet);
  if (mode->GetShowOddPriceDifForOdd()) lists.push_back(kPriceDifSet);
  lists.push_back(kOddTickSet);
  lists.push_back(kOddMinuteSet);
  for (int list : lists) {
    if (bRequest)
      pKey->UpdateTick(list, 0, 0);
    else
      pKey->RemoveTickID(list);
  }
}

void COddTickChart::CacheTitleFields(CStockKey* pKey) {
  m_nLastMarketCode = GetQuoteField(pKey, FIELD_MARKET_CODE);
  m_nLastBoard = GetQuoteField(pKey, FIELD_BOARD);
}

void COddTickChart::OnActivate(BOOL bShown) {
  CStockKey* key = GetStockKey();
  // Hiding gives up the lists and benchmark keys but leaves the chart data; showing the chart
  // again requests the lists and rebuilds everything.
  if (!bShown) {
    if (key) RequestOddLists(key, FALSE);
    DeleteBenchKeys();
    return;
  }
  if (!GetModeData()) return;
  LoadOptionStates();
  if (!key) return;
  RequestOddLists(key, TRUE);
  ResetChartData(TRUE);
  RebuildSessions();
  LoadBenchmarks();
  ResetHighLowTracking();
  ResetRepaintAnchors();
  ResetUpdateCaches();
  RecalcAllScales(nullptr, key, TRUE);
  if (GetSafeHwnd()) Invalidate();
}

void COddTickChart::OnSymbolChanged() {
  // The old symbol's data goes first, even when missing mode data ends the method on the next
  // line.
  ResetChartData(TRUE);
  if (!GetModeData()) return;
  LoadOptionStates();
  CStockKey* key = GetStockKey();
  if (key) {
    RequestOddLists(key, TRUE);
    // Remembering the new symbol's fields now keeps its first notice from being taken for a title
    // change.
    CacheTitleFields(key);
    RebuildSessions();
  }
  ResetSymbolState();
  ResetHighLowTracking();
  ResetRepaintAnchors();
  ResetUpdateCaches();
  if (key) RecalcAllScales(nullptr, key, TRUE);
  CToolMgr* tools = GetToolMgr();
  if (tools && tools->IsToolActiveOn(this)) MoveToolCursorToLast(FALSE);
  if (GetSafeHwnd()) Invalidate();
}

void COddTickChart::OnDataReload() {
  CToolMgr* tools = GetToolMgr();
  if (!tools) return;
  // The cursor is set up again before the chart data is reset below; the drag has to end first
  // because it refers to the old matches.
  if (tools->IsToolActiveOn(this)) {
    // A drag over the data being replaced would end on matches that are gone.
    CancelToolDrag();
    ActivateTool();
    SetCursorAtLastBar(TRUE);
  }
  ResetChartData(TRUE);
  RebuildSessions();
  ResetUpdateCaches();
  if (CStockKey* key = GetStockKey()) {
    RecalcAllScales(nullptr, key, TRUE);
    CacheTitleFields(key);
  }
  // A shown data tip speaks of the old data: it goes, and the next hover makes a new one. The
  // tip stays usable (deactivating it would keep it off for good), and the repaint below runs
  // whether or not a tip exists.
  if (CToolTipCtrl* tip = win::GetThreadToolTip()) tip->Pop();
  ResetHighLowTracking();
  ResetRepaintAnchors();
  if (GetSafeHwnd()) {
    Invalidate();
    // Paints at once instead of waiting for the next paint message, so the old picture does not
    // linger.
    UpdateWindow();
  }
}

// ---- Notices ----

void COddTickChart::ResetUpdateCaches() {
  // A start of -1 means no entry to resume from, so the next partial repaint cannot begin at an
  // outdated x.
  m_priceCache = m_volumeCache = m_boardCache = m_difCache = UpdateCache{};
}

void COddTickChart::ResetHighLowTracking() {
  m_nHighTime = FIELD_NO_VALUE;
  m_nHighPrice = FIELD_NO_VALUE;
  m_nLowTime = FIELD_NO_VALUE;
  // The low starts at INT_MAX so that any real price is smaller and replaces it in a minimum
  // comparison.
  m_nLowPrice = INT_MAX;
}

BOOL COddTickChart::IsNotifyForChart(CStockKey* pKey, int nKind, const void* pRecord) {
  if (!pKey || !pRecord) return FALSE;
  // List 1 counts as well as the chart's four own lists.
  auto chartList = [](int list) {
    return list == 1 || list == kBoardLotMinuteSet || list == kOddTickSet ||
           list == kOddMinuteSet || list == kPriceDifSet;
  };
  const CDataNotice notice(nKind, pRecord);
  if (nKind == MVS_SymbolChange || nKind == MVS_SymbolTick) {
    if (!RecordNamesSymbol(pKey, pRecord, TRUE)) return FALSE;
    // A notice that names the symbol but lists no fields is taken to concern the whole symbol.
    if (notice.FieldCount() == 0) return TRUE;
    // One matching field is enough: fields 3 and 58 give TRUE at the second, fields 3 and 5 give
    // FALSE.
    for (int i = 0; i < notice.FieldCount(); ++i)
      if (chartList(notice.FieldAt(i))) return TRUE;
    return FALSE;
  }
  if (nKind == MVS_SymbolTickListChange)
    return RecordNamesSymbol(pKey, pRecord, TRUE) && chartList(notice.FieldAt(0)) ? TRUE : FALSE;
  return FALSE;
}

BOOL COddTickChart::CheckTitleFieldsChanged(CStockKey* pKey, RECT* pInvalid) {
  ::SetRectEmpty(pInvalid);
  const int code = GetQuoteField(pKey, FIELD_MARKET_CODE);
  const int board = GetQuoteField(pKey, FIELD_BOARD);
  // TRUE does not mean "changed": the caller reads the change from pInvalid, which is still empty
  // here.
  if (code == m_nLastMarketCode && board == m_nLastBoard) return TRUE;
  // Stored before the layout is tried, so a change is reported once even if the layout fails.
  m_nLastMarketCode = code;
  m_nLastBoard = board;
  CRect areas[oddchart::kAreaCount];
  if (!OddFreshAreas(*this, nullptr, areas)) return FALSE;
  *pInvalid = areas[oddchart::kAreaChart];
  return TRUE;
}

// Leaves the update caches and repaint anchors alone; callers reset those themselves.
void COddTickChart::ReloadChartData(RECT* pInvalid) {
  ResetChartData(TRUE);
  RebuildSessions();
  CStockKey* key = GetStockKey();
  if (key) RecalcAllScales(nullptr, key, TRUE);
  *pInvalid = OddClientRect(this);
}

// The return value is TRUE on every path; the outcome is pInvalid, empty when nothing needs
// painting.
BOOL COddTickChart::OnChartDataChanged(int nKind, const void* pRecord, RECT* pInvalid, BOOL bFlag) {
  ::SetRectEmpty(pInvalid);
  CStockKey* key = GetStockKey();
  if (!key) return TRUE;
  const BOOL forChart = IsNotifyForChart(key, nKind, pRecord);
  CToolMgr* tools = GetToolMgr();
  CTickModeData* mode = GetModeData();
  // The cursor moves along only if it already stood at the last bar, so a user inspecting an
  // earlier match is not pulled away.
  auto followCursor = [&] {
    if (tools && tools->IsToolActiveOn(this) && IsCursorAtLastBar()) MoveToolCursorToLast(FALSE);
  };
  switch (nKind) {
    case MVS_ExchChange:
    case MVS_ExchSymbolChage:
      if (!bFlag) break;
      ResetHighLowTracking();
      ResetRepaintAnchors();
      ResetUpdateCaches();
      ReloadChartData(pInvalid);
      break;
    case MVS_Sunrise:
      if (!RecordNamesSymbol(key, pRecord, FALSE)) break;
      if (key->IsQuoteUpdated()) key->UpdateQuote();
      ResetUpdateCaches();
      ReloadChartData(pInvalid);
      followCursor();
      if (mode && mode->GetShowHighLowPriceForOdd()) ResetHighLowTracking();
      ResetRepaintAnchors();
      break;
    case MVS_SymbolChange:
    case MVS_SymbolTick: {
      // A symbol change only has to name this symbol, while a tick must also touch one of the
      // chart's lists.
      if (nKind == MVS_SymbolChange ? !RecordNamesSymbol(key, pRecord, FALSE) : !forChart) break;
      CRect price, volume, title;
      BOOL changed = FALSE;
      // Prices and volumes are recomputed before the cursor follows, so that it lands on the new
      // scale. Each step reports its own rect, and the union leaves out the empty ones.
      CalcPriceValue(&price, &changed);
      CalcVolSepLabel(&volume);
      followCursor();
      CheckTitleFieldsChanged(key, &title);
      CRect all;
      all.UnionRect(&price, &volume);
      all.UnionRect(&all, &title);
      *pInvalid = all;
      break;
    }
    case MVS_SymbolTickListChange:
      if (!forChart) break;
      // Entries of the list may have been replaced, so no cached start or price range can be kept
      // and the whole client area is repainted.
      ResetUpdateCaches();
      ResetPriceRange();
      ResetRepaintAnchors();
      RebuildSessions();
      RecalcAllScales(nullptr, key, TRUE);
      *pInvalid = OddClientRect(this);
      break;
    default:
      return TRUE;
  }
  return TRUE;
}

void COddTickChart::KeepOddLists(CStockKey* pKey) {
  CTickModeData* mode = GetModeData();
  if (!pKey || !mode) return;
  // The pane's children share its key, and a child that is hidden lets go of the lists it
  // read, some of which this chart reads too: those it finds empty it asks for again.
  std::vector<int> lists{kOddTickSet, kOddMinuteSet};
  if (mode->GetShowTickChartForOdd()) lists.push_back(kBoardLotMinuteSet);
  if (mode->GetShowOddPriceDifForOdd()) lists.push_back(kPriceDifSet);
  // Index 0 counts as empty. The check runs on each notice, so a list is asked for again until its
  // first entry arrives.
  for (int list : lists)
    if (pKey->GetTickCurrentIndex(list) == 0) pKey->UpdateTick(list, 0, 0);
}

void COddTickChart::OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) {
  // While data is not allowed, notices are dropped before any list is requested.
  if (!IsDataAllowed()) return;
  KeepOddLists(GetStockKey());
  CRect invalid;
  OnChartDataChanged(nType, pRecord, &invalid, bCurrent);
  CTickModeData* mode = GetModeData();
  if (mode && mode->GetShowHighLowPriceForOdd()) {
    // A mark that moved, or whose price changed, needs both its old and its new rect repainted, or
    // the old text would stay on screen. The painted values are then brought up to date so the
    // next notice compares with these.
    if (!m_rcHighMark.EqualRect(&m_rcPrevHighMark) || m_nHighPrice != m_nPaintedHigh) {
      invalid.UnionRect(&invalid, &m_rcHighMark);
      invalid.UnionRect(&invalid, &m_rcPrevHighMark);
      m_rcPrevHighMark = m_rcHighMark;
      m_nPaintedHigh = m_nHighPrice;
    }
    if (!m_rcLowMark.EqualRect(&m_rcPrevLowMark) || m_nLowPrice != m_nPaintedLow) {
      invalid.UnionRect(&invalid, &m_rcLowMark);
      invalid.UnionRect(&invalid, &m_rcPrevLowMark);
      m_rcPrevLowMark = m_rcLowMark;
      m_nPaintedLow = m_nLowPrice;
    }
  }
  // Lines reach half their width above their points. With line width 3 and top 100 the top becomes
  // 99; it never goes below 0.
  if (mode && !invalid.IsRectEmpty())
    invalid.top = std::max<LONG>(invalid.top - mode->GetLineWidth() / 2, 0);
  // With split info present the pane is notified instead, and this window does not invalidate
  // itself.
  if (GetPageSplitInfo()) {
    NotifyPane(1);
    return;
  }
  if (invalid.IsRectEmpty() || !GetSafeHwnd()) return;
  // A rect as wide as the client area means a full repaint, so the caches are dropped and the
  // series is drawn from its start.
  if (invalid.Width() >= OddClientRect(this).Width()) {
    ResetUpdateCaches();
    ResetRepaintAnchors();
  }
  InvalidateRect(&invalid, TRUE);
  // The title strip shows quote items, so it is repainted along with any chart change.
  InvalidateRect(&m_rcTitle, TRUE);
}

// Returns TRUE when the notice was drawn in place of the chart, and FALSE when there is a chart to
// draw or the notice cannot be drawn.
BOOL COddTickChart::DrawNoDataNotice(CDC* pDC) {
  CTickModeData* mode = GetModeData();
  if (!pDC || !mode || !FindPaneHost()) return FALSE;
  CStockKey* key = GetStockKey();
  bool oddTimes = false;
  // One positive odd-lot time out of four is enough. With a null key the loop never runs, so the
  // notice is shown.
  for (int i = 0; key && i < 4; ++i) oddTimes = oddTimes || key->GetOddTradeTime(i) > 0;
  if (oddTimes && IsDataAllowed()) return FALSE;
  CColorScheme* scheme = GetScheme();
  const CRect client = OddClientRect(this);
  pDC->FillSolidRect(&client, scheme ? scheme->GetColor(20) : RGB(0, 0, 0));
  CFontRef* ref = mode->GetFont(0);
  CFont* old = ref && ref->GetFont() ? pDC->SelectObject(ref->GetFont()) : nullptr;
  // The subchart number selects the name's string: subchart 3 loads string 39053.
  const std::string kind = win::LoadStringText(39050 + static_cast<UINT>(mode->GetSubchart()));
  std::string format = win::LoadStringText(62907);
  std::string text;
  const size_t at = format.find("%s");
  // Only the first %s is replaced, by cutting the text around it: "A%sB" with kind "X" gives
  // "AXB". A format without %s is shown unchanged.
  text = at == std::string::npos ? format : format.substr(0, at) + kind + format.substr(at + 2);
  pDC->SetTextColor(scheme ? scheme->GetColor(21) : RGB(255, 255, 255));
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  CRect rc = client;
  pDC->DrawText(text, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  // The background mode and font are put back because the DC belongs to the caller.
  pDC->SetBkMode(oldMode);
  if (old) pDC->SelectObject(old);
  return TRUE;
}
