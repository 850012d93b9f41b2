/*
 * Runs a tick table window whose content follows the current symbol's type: price and volume lists
 * for type 1, dealer quotes for the dealer types, a broker queue for type 16 with a queue sub
 * type, and statistics with radio and source buttons in window kind 1. A symbol change clears the
 * tables, requests the tick series the type needs and builds from what the key already holds.
 * Later data arrives through OnMVDataNotify, which matches the notice to the symbol and series,
 * rebuilds the affected list and asks for a repaint. A list has to be built before UpdateScrollBar
 * runs, because the scroll range is counted from the built rows. The scroll bar itself holds the
 * scroll position, so OnVScroll and UpdateScrollBar both read it back from there.
 */
#include "qo/tick/TickBATableWnd.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "feed/Fields.h"
#include "qo/base/CellDraw.h"
#include "qo/base/FontRef.h"
#include "qo/document/ColorScheme.h"
#include "qo/marketdata/DataNotice.h"
#include "qo/mode/ModeData.h"
#include "qo/tick/TickBATableCells.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/ScrollKeys.h"
#include "qoStock/StockKey.h"
#include "qoTrade/DealMgr.h"
#include "qoUI/FlatScrollbar.h"
#include "qoUI/QOIconButton.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Controls.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CTickBATableWnd, CTickChildWnd)

namespace {

constexpr UINT kBaNoUpDownText = 63561;
constexpr UINT kBaUpDownText = 63562;
constexpr int kBaDepthAttr = 8;
// Tested against the account's supported trades in IsAvailable; type 1 symbols need this bit once
// a trading service is active.
constexpr unsigned kBaStockTradeBit = 0x10;
// The broker queue's list of the Hong Kong sub types, before the key makes it its Hong Kong list.
constexpr int kBaHKQueueSeries = TICK_DEALER_QUOTES;

}  // namespace

// Starting the limits at no value makes the first change notice that brings a real limit count as
// a change and repaint.
CTickBATableWnd::CTickBATableWnd()
    : m_nLastLimitUp(FIELD_NO_VALUE), m_nLastLimitDown(FIELD_NO_VALUE) {}

CTickBATableWnd::~CTickBATableWnd() = default;

// ---- Rules by symbol type ----

BOOL CTickBATableWnd::IsQueueSubType(int nSubType) {
  return nSubType == 2 || nSubType == 201 || nSubType == 203 || nSubType == 204;
}

// Types 5, 8 and 15 can be given a queue series by TickSeriesOf but have no scrolling list, so
// UpdateScrollBar hides the bar for them.
BOOL CTickBATableWnd::HasScrollableListOf(int nSymbolType, int nSubType) {
  return nSymbolType == 1 || IsDealerType(nSymbolType) ||
         (nSymbolType == 16 && IsQueueSubType(nSubType));
}

// Gives the series ids before any Hong Kong translation, which GetTickSeriesList applies because
// it needs the key. An empty result means there is nothing to request.
std::vector<int> CTickBATableWnd::TickSeriesOf(int nSymbolType, int nSubType) {
  switch (nSymbolType) {
    case 1:
      return {TICK_PRICE_VOLUME};
    case 2:
      return {TICK_STATS_MARKET, TICK_STATS_ALL, TICK_STATS_STOCKS,
              TICK_STATS_FUNDS,  TICK_STATS_ETF, TICK_STATS_WARRANT};
    case 6:
    case 9:
    case 11:
      return {TICK_STATS_MARKET};
    case 12:
    case 27:
      return {TICK_DEALER_QUOTES};
    default:
      break;
  }
  if ((nSymbolType == 5 || nSymbolType == 8 || nSymbolType == 15 || nSymbolType == 16) &&
      IsQueueSubType(nSubType))
    return {kBaHKQueueSeries};
  return {};
}

// The value counts ten-thousandths, and fewer decimals are kept as it grows. The limits apply to
// the raw value: 123456 gives "12", 1000 gives "0.10" and 999 gives "0.0999". Negative values fall
// through to four decimals.
std::string CTickBATableWnd::FormatScaledAmount(int nValue) {
  if (nValue == FIELD_NO_VALUE) return "--";
  const double x = nValue * 0.0001;
  const char* format = nValue >= 100000 ? "%.0f" : nValue >= 1000 ? "%.2f" : "%.4f";
  char text[64];
  std::snprintf(text, sizeof text, format, x);
  return text;
}

// Integer division drops the remainder, so 1000 over 3 gives 333. Nothing over nothing is a true
// 0, while a volume with a zero count has no average and gives FIELD_NO_VALUE, which also avoids
// dividing by zero.
int CTickBATableWnd::StatsAverage(int nCount, int nVolume) {
  if (nCount == FIELD_NO_VALUE || nVolume == FIELD_NO_VALUE) return FIELD_NO_VALUE;
  if (nCount == 0 && nVolume == 0) return 0;
  if (nCount == 0) return FIELD_NO_VALUE;
  return nVolume / nCount;
}

BOOL CTickBATableWnd::HasScrollableList() {
  CStockKey* key = GetStockKey();
  return key && HasScrollableListOf(key->GetSymbolType(), key->GetSubType());
}

std::vector<int> CTickBATableWnd::GetTickSeriesList() {
  CStockKey* key = GetStockKey();
  if (!key) return {};
  std::vector<int> series = TickSeriesOf(key->GetSymbolType(), key->GetSubType());
  const int type = key->GetSymbolType();
  // Dealer types are left out because kBaHKQueueSeries is the same constant as their own
  // TICK_DEALER_QUOTES; without this test their series would be translated as well.
  if (!IsDealerType(type))
    for (int& s : series)
      if (s == kBaHKQueueSeries) s = key->ModifyHKTickID(kBaHKQueueSeries);
  return series;
}

// A depth attribute of 0 or 1 rules the table out, but a key without that attribute is not
// restricted by it. The trading test concerns type 1 only.
BOOL CTickBATableWnd::IsAvailable() {
  CStockKey* key = GetStockKey();
  if (!key) return FALSE;
  int depth = 0;
  if (key->GetExtAttrIntField(kBaDepthAttr, "V1", depth) && (depth == 0 || depth == 1))
    return FALSE;
  if (key->GetSymbolType() == 1) {
    CDealMgr* deals = DealMgr();
    // Without a trading service in use nothing restricts the table.
    if (deals && !deals->GetActServiceTSID().empty() &&
        !(deals->GetAccountSupportTrade(deals->GetActServiceTSID()) & kBaStockTradeBit))
      return FALSE;
  }
  return TRUE;
}

// ---- Creation ----

BOOL CTickBATableWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // Keeps the window's own painting from drawing over the scroll bar and the buttons, which are
  // child windows.
  cs.style |= WS_CLIPCHILDREN;
  return CTickChildWnd::PreCreateWindow(cs);
}

// The bar starts hidden with an empty rectangle; UpdateScrollBar gives it a place and shows it
// once there are rows to count.
BOOL CTickBATableWnd::CreateTableBase() {
  CColorScheme* scheme = GetScheme();
  auto bar = std::make_unique<CFlatScrollbar>();
  if (!bar->Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, kScrollBarId, 1,
                   scheme ? scheme->GetStyle() : 0))
    return FALSE;
  // The member is set only after Create succeeded; on failure the local pointer destroys the
  // object and the member stays empty.
  m_pScrollBar = std::move(bar);
  m_pScrollBar->ShowWindow(SW_HIDE);
  m_pCtlColorBrush = std::make_unique<CBrush>(GetSchemeColor(scheme, 20));
  return TRUE;
}

// Returning -1 from any step makes the creation of the whole window fail. The buttons are created
// without WS_VISIBLE and with empty rectangles, so they do not appear until they are laid out.
int CTickBATableWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (!CreateTableBase()) return -1;
  m_pNoUpDownButton = std::make_unique<CButton>();
  m_pUpDownButton = std::make_unique<CButton>();
  // WS_GROUP on the first radio button opens the group in which the two automatic buttons clear
  // each other. The same style on the first source button below closes it.
  if (!m_pNoUpDownButton->Create(win::LoadStringText(kBaNoUpDownText).c_str(),
                                 WS_CHILD | WS_GROUP | BS_AUTORADIOBUTTON, CRect(0, 0, 0, 0), this,
                                 kNoUpDownId) ||
      !m_pUpDownButton->Create(win::LoadStringText(kBaUpDownText).c_str(),
                               WS_CHILD | BS_AUTORADIOBUTTON, CRect(0, 0, 0, 0), this, kUpDownId))
    return -1;
  m_pNoUpDownButton->SetCheck(BST_CHECKED);
  m_pUpDownButton->SetCheck(BST_UNCHECKED);
  for (int i = 0; i < kSourceCount; ++i) {
    auto button = std::make_unique<CQOTwoStateBtn>();
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | BS_CENTER;
    if (i == 0) style |= WS_GROUP;
    // The ids run on from kFirstSourceId in index order; OnCommand depends on this to turn an id
    // back into a source number.
    if (!button->Create("", style, CRect(0, 0, 0, 0), this, kFirstSourceId + static_cast<UINT>(i)))
      return -1;
    m_pSourceButtons[i] = std::move(button);
  }
  UpdateSourceButtons();
  return 0;
}

// ---- Protocol ----

void CTickBATableWnd::ResetTables() {
  if (m_pScrollBar && m_pScrollBar->GetSafeHwnd()) m_pScrollBar->ShowWindow(SW_HIDE);
  for (CBAPriceLevelArray* levels : {&m_leftList, &m_rightList}) {
    levels->SetSize(0);
    levels->SetLastIndex(-1);
  }
  m_nLeftListTotal = m_nRightListTotal = 0;
  m_nLeftDealerCount = m_nRightDealerCount = 0;
  for (DealerQuote& q : m_leftDealers) q.Reset();
  for (DealerQuote& q : m_rightDealers) q.Reset();
  m_queueData.Clear();
  m_leftQueueRows.clear();
  m_rightQueueRows.clear();
  m_queueRows.clear();
  m_bScrollBarActive = FALSE;
}

// The ids come from the window's current key while the requests go through pKey, so both must be
// the same symbol and pKey must not be null.
void CTickBATableWnd::ReloadSeries(CStockKey* pKey) {
  (void)pKey;
  for (int series : GetTickSeriesList()) {
    // Series 9 and 29 to 31 are requested through a separate call that takes no start or count
    // arguments.
    if (series == 9 || (series >= 29 && series <= 31))
      pKey->UpdateNotsequenceTick(series);
    else
      pKey->UpdateTick(series, 0, 0);
  }
}

// Each branch builds first and then updates the bar, since ListRows counts the rows just built.
// When the price lists fail to build, the bar is left as it was.
void CTickBATableWnd::RebuildByType(CStockKey* pKey) {
  const int type = pKey->GetSymbolType();
  if (type == 1) {
    if (BuildPriceVolumeLists()) UpdateScrollBar(1);
    return;
  }
  if (IsDealerType(type)) {
    BuildDealerQuotes();
    UpdateScrollBar(1);
    return;
  }
  if (type == 16 && IsQueueSubType(pKey->GetSubType())) {
    BuildBrokerQueue();
    UpdateScrollBar(1);
    return;
  }
  if (m_pScrollBar && m_pScrollBar->GetSafeHwnd()) m_pScrollBar->ShowWindow(SW_HIDE);
}

// After this the next record has no earlier one to continue from, so a caller that wants the whole
// day has to bucket again from tick 0.
void CTickBATableWnd::ResetTradeBuckets() {
  GetInOutVolume().ClearRecords();
  GetInOutVolume().ResetMinuteRing();
}

// Callers pass the current trade count as nTo, so when no trade has come in since nFrom the range
// is empty and nothing happens.
void CTickBATableWnd::BucketTradeTicks(CStockKey* pKey, int nFrom, int nTo) {
  if (pKey && nTo > nFrom) GetInOutVolume().UpdateMinuteVolumes(pKey, nFrom, nTo);
}

// The second clear drops whatever a failed summary may have put into the split, so the split is
// either complete or empty.
void CTickBATableWnd::FillTradeSplit(CStockKey* pKey) {
  m_tradeSplit.clear();
  if (!pKey || !GetInOutVolume().GetInOutSummary(pKey, m_tradeSplit)) m_tradeSplit.clear();
}

// The order matters: old data is cleared first, then the series are requested, then the tables are
// built from what the key already has. Data that arrives later comes in through OnMVDataNotify.
// Without a key only the clearing and a repaint take place.
void CTickBATableWnd::OnSymbolChanged() {
  ResetTables();
  CStockKey* key = GetStockKey();
  if (!key) {
    if (GetSafeHwnd()) Invalidate(FALSE);
    return;
  }
  ResetTradeBuckets();
  if (m_nWindowKind == 1) {
    ApplyButtonFont();
    LoadStatsSettings();
  }
  RegisterInfoData(key);
  ReloadSeries(key);
  if (m_nWindowKind == 1) LayoutStatsControls();
  if (key->GetSymbolType() == 16 && IsQueueSubType(key->GetSubType())) {
    // Only the Hong Kong list of the queue leads to the queue.
    const std::vector<int> series = GetTickSeriesList();
    if (!series.empty() && series.back() == key->ModifyHKTickID(kBaHKQueueSeries)) {
      BuildBrokerQueue();
      UpdateScrollBar(1);
    } else if (m_pScrollBar && m_pScrollBar->GetSafeHwnd()) {
      m_pScrollBar->ShowWindow(SW_HIDE);
    }
  } else {
    RebuildByType(key);
  }
  // The records were cleared above, so the trades are counted from the first one up to the current
  // count.
  if (IsDealerType(key->GetSymbolType()))
    BucketTradeTicks(key, 0, key->GetTickCurrentIndex(TICK_TRADES));
  FillTradeSplit(key);
  if (GetSafeHwnd()) Invalidate(FALSE);
}

// Rebuilds from the data the key holds, without requesting the series again, and paints at once
// through UpdateWindow.
void CTickBATableWnd::OnDataReload() {
  ResetTables();
  if (CStockKey* key = GetStockKey()) {
    RegisterInfoData(key);
    ResetTradeBuckets();
    // RebuildByType builds the queue for queue sub types only, so the remaining sub types of type
    // 16 are built here; RebuildByType then just hides their bar.
    if (key->GetSymbolType() == 16 && !IsQueueSubType(key->GetSubType()))
      BuildBrokerQueue();
    RebuildByType(key);
  } else if (m_pScrollBar && m_pScrollBar->GetSafeHwnd())
    m_pScrollBar->ShowWindow(SW_HIDE);
  if (!GetSafeHwnd()) return;
  Invalidate(FALSE);
  UpdateWindow();
}

// A window being hidden does nothing. One being shown takes up the current colours and then
// rebuilds everything, as if the symbol had changed.
void CTickBATableWnd::OnActivate(BOOL bShown) {
  if (!bShown) return;
  OnColorChanged();
  OnSymbolChanged();
}

void CTickBATableWnd::OnFontChanged() {
  if (m_nWindowKind == 1) {
    LayoutStatsControls();
    ApplyButtonFont();
  }
  // Row heights come from the font, so the number of visible rows, and with it the scroll range,
  // has to be worked out again.
  if (HasScrollableList()) UpdateScrollBar(2);
  if (GetSafeHwnd()) Invalidate(FALSE);
}

void CTickBATableWnd::OnColorChanged() {
  CColorScheme* scheme = GetScheme();
  if (m_pScrollBar && scheme) m_pScrollBar->ColorSetChange(scheme->GetStyle());
  if (GetSafeHwnd()) Invalidate(FALSE);
  // Replaced before the radio buttons are invalidated, because their repaint asks OnMessage for
  // this brush as background.
  m_pCtlColorBrush = std::make_unique<CBrush>(GetSchemeColor(scheme, 20));
  for (CButton* radio : {m_pNoUpDownButton.get(), m_pUpDownButton.get()})
    if (radio && radio->GetSafeHwnd()) radio->Invalidate();
  UpdateSourceButtons();
}

// A button keeps only the handle that WM_SETFONT passes and does not own the font, so this has to
// run again whenever the mode's font is replaced. With no font available the buttons keep the one
// they have.
void CTickBATableWnd::ApplyButtonFont() {
  CTickModeData* mode = GetModeData();
  CFontRef* font = mode ? mode->GetFont(0) : nullptr;
  CFont* f = font ? font->GetFont() : nullptr;
  if (!f) return;
  for (CButton* radio : {m_pNoUpDownButton.get(), m_pUpDownButton.get()}) {
    if (!radio || !radio->GetSafeHwnd()) continue;
    radio->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(f->GetSafeHandle()), TRUE);
    radio->Invalidate();
  }
}

void CTickBATableWnd::LoadStatsSettings() {
  CTickModeData* mode = GetModeData();
  if (!mode) return;
  // Clamping a stored setting keeps one source button marked: a stored 0 becomes source 1.
  m_nStatsSource = std::clamp(mode->GetBAMarket(), 1, kSourceCount);
  if (GetScheme() && GetScheme()->GetStyle() >= 0) UpdateSourceButtons();
  m_bNoUpDown = mode->GetNoUpDown() != 0;
  if (m_pNoUpDownButton && m_pNoUpDownButton->GetSafeHwnd()) {
    m_pNoUpDownButton->SetCheck(m_bNoUpDown ? BST_CHECKED : BST_UNCHECKED);
    m_pUpDownButton->SetCheck(m_bNoUpDown ? BST_UNCHECKED : BST_CHECKED);
  }
}

void CTickBATableWnd::UpdateSourceButtons() {
  // The pictures of sources 1 to 4, one set per colour style.
  static constexpr UINT kBitmaps[kSourceCount] = {7620, 7632, 7626, 7638};
  // The style is added to the base picture id, so source 2 with style 3 loads 7632 + 3 = 7635. The
  // base ids lie 6 apart and are not in ascending order; a style above 5 could run into the
  // pictures of another source. A missing scheme or a negative style counts as 0.
  const int style = GetScheme() ? std::max(GetScheme()->GetStyle(), 0) : 0;
  for (int i = 0; i < kSourceCount; ++i) {
    if (!m_pSourceButtons[i] || !m_pSourceButtons[i]->GetSafeHwnd()) continue;
    m_pSourceButtons[i]->InitBitmap(kBitmaps[i] + static_cast<UINT>(style), 32, 16, 0);
    m_pSourceButtons[i]->SetCheck(i + 1 == m_nStatsSource ? 1 : 0);
  }
}

// Both radio buttons lead here. Since they exclude each other, the state of one is enough, and
// reading it rather than toggling a flag makes a repeated click harmless. The setting is saved
// each time, but only a real change repaints.
void CTickBATableWnd::OnNoUpDownClicked() {
  if (!m_pNoUpDownButton || !m_pNoUpDownButton->GetSafeHwnd()) return;
  const BOOL checked = m_pNoUpDownButton->GetCheck() == BST_CHECKED;
  if (CTickModeData* mode = GetModeData()) mode->SetNoUpDown(checked ? 1 : 0);
  if (checked != m_bNoUpDown) {
    m_bNoUpDown = checked;
    Invalidate(FALSE);
  }
}

// Sources count from 1, and the value is not clamped here because OnCommand passes only ids inside
// the button range.
void CTickBATableWnd::OnStatsSourceCommand(int nSource) {
  const int old = m_nStatsSource;
  m_nStatsSource = nSource;
  UpdateSourceButtons();
  if (CTickModeData* mode = GetModeData()) mode->SetBAMarket(nSource);
  if (old != nSource) Invalidate(FALSE);
}

BOOL CTickBATableWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The low word is the control id; the notification code in the high word is not looked at. An id
  // of kFirstSourceId + 2 becomes source 3.
  const UINT id = LOWORD(wParam);
  if (id == kNoUpDownId || id == kUpDownId) {
    OnNoUpDownClicked();
    return TRUE;
  }
  if (id >= kFirstSourceId && id < kFirstSourceId + kSourceCount) {
    OnStatsSourceCommand(static_cast<int>(id - kFirstSourceId) + 1);
    return TRUE;
  }
  return CTickChildWnd::OnCommand(wParam, lParam);
}

BOOL CTickBATableWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    // The system uses the returned brush after this call and does not delete it, so it must be a
    // member that outlives the message. It holds scheme colour 20, with colour 21 for the text;
    // transparent mode lets the brush show behind the letters.
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORSCROLLBAR: {
      if (CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam))) {
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(GetSchemeColor(GetScheme(), 21));
      }
      *pResult =
          m_pCtlColorBrush ? reinterpret_cast<LRESULT>(static_cast<HBRUSH>(*m_pCtlColorBrush)) : 0;
      return TRUE;
    }
    default:
      return CTickChildWnd::OnMessage(message, wParam, lParam, pResult);
  }
}

void CTickBATableWnd::OnSize(UINT nType, int cx, int cy) {
  CTickChildWnd::OnSize(nType, cx, cy);
  // With no area there is nothing to lay out, and the row and column calculations would work on an
  // empty rectangle.
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) {
    if (m_pScrollBar && m_pScrollBar->GetSafeHwnd()) m_pScrollBar->ShowWindow(SW_HIDE);
    return;
  }
  if (m_nWindowKind == 1) LayoutStatsControls();
  if (HasScrollableList()) UpdateScrollBar(4);
}

// ---- Notices ----

void CTickBATableWnd::RequestRedraw() {
  if (GetPageSplitInfo())
    NotifyPane(1);
  else if (GetSafeHwnd())
    Invalidate(FALSE);
}

// The symbol is checked first, without regard to case, against both the id and the read id; a
// notice with an empty symbol never matches. Then the notice kind decides: sunrise ignores
// nSeries, while a list change must carry it. Trades, or a notice without field ids, match any
// quote or tick notice of the symbol.
BOOL CTickBATableWnd::MatchNotice(int nType, const void* pRecord, int nSeries) {
  CStockKey* key = GetStockKey();
  if (!key || !pRecord) return FALSE;
  const CDataNotice notice(nType, pRecord);
  const std::string symbol = notice.Symbol();
  std::string id, readId;
  key->GetID(id);
  key->GetReadID(readId);
  if (symbol.empty() || (strcasecmp(symbol.c_str(), id.c_str()) != 0 &&
                         strcasecmp(symbol.c_str(), readId.c_str()) != 0))
    return FALSE;
  switch (nType) {
    case MVS_Sunrise:
      return TRUE;
    case MVS_SymbolChange:
    case MVS_SymbolTick:
      // The engine's quote and trade notices carry field ids, and all of them change the quote
      // series (1); the other series come as tick-list changes.
      return nSeries == TICK_TRADES || notice.FieldCount() == 0 || notice.Carries(nSeries);
    case MVS_SymbolTickListChange:
      return notice.Carries(nSeries) ? TRUE : FALSE;
    default:
      return FALSE;
  }
}

BOOL CTickBATableWnd::MatchStatsNotice(int nType, const void* pRecord) {
  // Type 2 lists all the statistics series, so it serves here as the set to test; one match is
  // enough.
  for (int series : TickSeriesOf(2, 0))
    if (MatchNotice(nType, pRecord, series)) return TRUE;
  return FALSE;
}

BOOL CTickBATableWnd::IsOwnListNotice(int nType, const void* pRecord) {
  CStockKey* key = GetStockKey();
  if (!key) return FALSE;
  const int type = key->GetSymbolType();
  if (type == 1) return MatchNotice(nType, pRecord, TICK_PRICE_VOLUME);
  if (type == 2) return MatchStatsNotice(nType, pRecord);
  // Dealer types claim the notice without testing its symbol, so a caller has to filter where that
  // matters, as OnMVDataNotify does for list changes.
  if (IsDealerType(type)) return TRUE;
  if (type == 16 && IsQueueSubType(key->GetSubType())) {
    const int series = key->ModifyHKTickID(kBaHKQueueSeries);
    if (series == TICK_DEALER_QUOTES || series == TICK_HK_BROKER_QUEUE) return TRUE;
    // A result of -1 means the key has no queue series, so no notice can belong to it.
    if (series == -1) return FALSE;
    return MatchNotice(nType, pRecord, series);
  }
  return FALSE;
}

// Tells whether the figures around the list need refreshing, apart from the list itself. For the
// queue this depends on the page: only pages 1 to 3 react to trades.
BOOL CTickBATableWnd::IsOwnQuoteNotice(int nType, const void* pRecord) {
  CStockKey* key = GetStockKey();
  if (!key) return FALSE;
  const int type = key->GetSymbolType();
  CTickModeData* mode = GetModeData();
  switch (type) {
    case 1:
    case 12:
      return mode && MatchNotice(nType, pRecord, TICK_TRADES);
    case 2:
      return MatchStatsNotice(nType, pRecord);
    case 6:
    case 9:
    case 11:
      return MatchNotice(nType, pRecord, TICK_STATS_MARKET);
    case 16:
      if (IsQueueSubType(key->GetSubType()) && mode && mode->GetPageType() >= 1 &&
          mode->GetPageType() <= 3)
        return MatchNotice(nType, pRecord, TICK_TRADES);
      return FALSE;
    default:
      return FALSE;
  }
}

void CTickBATableWnd::HandleSeriesNotice(int nType, const void* pRecord, BOOL /*bText*/) {
  CStockKey* key = GetStockKey();
  if (!key) return;
  const int type = key->GetSymbolType();
  // Both answers are taken before the switch: a list notice rebuilds rows and the bar, while a
  // quote notice leads to a repaint without rebuilding the list.
  const BOOL list = IsOwnListNotice(nType, pRecord);
  const BOOL quote = IsOwnQuoteNotice(nType, pRecord);
  switch (type) {
    case 1:
      if (list && BuildPriceVolumeLists()) UpdateScrollBar(1);
      if (list || quote) RequestRedraw();
      return;
    case 2:
    case 11:
    case 6:
    case 8:
    case 9:
      if (quote) RequestRedraw();
      return;
    case 12:
    case 27: {
      const int trades = key->GetTickCurrentIndex(TICK_TRADES);
      if (trades > 0) {
        // A list change can alter trades already counted, so the buckets start over from tick 0
        // instead of continuing.
        if (nType == MVS_SymbolTickListChange) {
          ResetTradeBuckets();
          BucketTradeTicks(key, 0, trades);
        } else if (key->IsTickUpdated(TICK_TRADES)) {
          const auto& records = GetInOutVolume().GetRecords();
          // Counting resumes where the last record ended: with 120 trades and a last EndTick of
          // 115 it covers 115 to 120. With no record yet only the newest trade is added, 119 to
          // 120.
          BucketTradeTicks(key, records.empty() ? trades - 1 : records.back().EndTick, trades);
        }
      }
      if (list) {
        BuildDealerQuotes();
        UpdateScrollBar(1);
      }
      // The split is taken from the same object the buckets were just added to, so it has to come
      // after them.
      if (quote) FillTradeSplit(key);
      if (list || quote) RequestRedraw();
      return;
    }
    case 16:
      if (list) {
        BuildBrokerQueue();
        UpdateScrollBar(1);
      }
      if (list || quote) RequestRedraw();
      return;
    default:
      return;
  }
}

void CTickBATableWnd::OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) {
  CStockKey* key = GetStockKey();
  if (!key) return;
  switch (nType) {
    case MVS_ExchChange:
    case MVS_ExchSymbolChage:
      // An exchange change makes the window request its series again and recount its trades from
      // the start, so it is done only when the notice is flagged as current.
      if (!bCurrent) return;
      RegisterInfoData(key);
      ReloadSeries(key);
      ResetTradeBuckets();
      if (IsDealerType(key->GetSymbolType()))
        BucketTradeTicks(key, 0, key->GetTickCurrentIndex(TICK_TRADES));
      FillTradeSplit(key);
      RequestRedraw();
      return;
    case MVS_Sunrise:
      if (MatchNotice(nType, pRecord, TICK_TRADES)) {
        RebuildByType(key);
        ResetTradeBuckets();
        FillTradeSplit(key);
        RequestRedraw();
      }
      return;
    case MVS_SymbolChange:
    case MVS_SymbolTick:
      HandleSeriesNotice(nType, pRecord, FALSE);
      if (nType == MVS_SymbolChange) {
        // The price limits are not part of the series matching above, so they are compared with
        // the last values seen and repaint the window by themselves when either one differs.
        const int up = key->GetField(FIELD_UPPER_LIMIT);
        const int down = key->GetField(FIELD_LOWER_LIMIT);
        if (up != m_nLastLimitUp || down != m_nLastLimitDown) {
          m_nLastLimitUp = up;
          m_nLastLimitDown = down;
          if (GetSafeHwnd()) Invalidate(FALSE);
        }
      }
      return;
    case MVS_SymbolTickListChange: {
      // A list notice names its symbol exactly; the dealer boards would take any other's.
      if (!pRecord) return;
      const CDataNotice notice(nType, pRecord);
      std::string id, readId;
      key->GetID(id);
      key->GetReadID(readId);
      if (!notice.NamesSymbol(id, false) && !notice.NamesSymbol(readId, false)) return;
      HandleSeriesNotice(nType, pRecord, TRUE);
      return;
    }
    case MVS_InfoDataChange: {
      // The record starts with a 16-bit kind. A null record reads as 0, which fits neither board:
      // kind 1 belongs to type 12 and kind 5 to type 27.
      const int kind = pRecord ? *static_cast<const int16_t*>(pRecord) : 0;
      if ((kind == 1 && key->GetSymbolType() == 12) || (kind == 5 && key->GetSymbolType() == 27)) {
        BuildDealerQuotes();
        UpdateScrollBar(1);
        RequestRedraw();
      }
      return;
    }
    default:
      return;
  }
}

// ---- Lists ----

BOOL CTickBATableWnd::BuildPriceVolumeLists() {
  for (CBAPriceLevelArray* levels : {&m_leftList, &m_rightList}) {
    levels->SetSize(0);
    levels->SetLastIndex(-1);
  }
  m_nLeftListTotal = m_nRightListTotal = 0;
  CStockKey* key = GetStockKey();
  if (!key) return FALSE;
  const int n = key->GetTickCurrentIndex(TICK_PRICE_VOLUME);
  if (n < 1) return TRUE;
  try {
    // Every row may fall on the same side, so each list is made large enough for all n. The last
    // index set after the loop marks how many were filled: 2 for three rows, -1 for none.
    m_leftList.SetSize(n + 1);
    m_rightList.SetSize(n + 1);
  } catch (const std::bad_alloc&) {
    m_leftList.SetSize(0);
    m_rightList.SetSize(0);
    return FALSE;
  }
  // Summed in 64 bits because int volumes can add up past INT_MAX: two of 2000000000 give
  // 4000000000, which the clamp below stores as 2147483647.
  long long left = 0, right = 0;
  int nLeft = 0, nRight = 0;
  for (int i = 0; i < n; ++i) {
    const int price = key->GetTickField(TICK_PRICE_VOLUME, i, FIELD_LAST_PRICE);
    const int volume = key->GetTickField(TICK_PRICE_VOLUME, i, FIELD_TICK_VOLUME);
    const int side = key->GetTickField(TICK_PRICE_VOLUME, i, FIELD_BROKER_SIDE);
    // Rows without a price or volume are skipped. The side is a character code, '0' for the left
    // list and '1' for the right; a row with another code goes into neither.
    if (price == FIELD_NO_VALUE || volume == FIELD_NO_VALUE) continue;
    if (side == '0') {
      m_leftList[nLeft++].Set(price, volume);
      left += volume;
    } else if (side == '1') {
      m_rightList[nRight++].Set(price, volume);
      right += volume;
    }
  }
  m_leftList.SetLastIndex(nLeft - 1);
  m_rightList.SetLastIndex(nRight - 1);
  m_leftList.Sort(ComparePriceLevels);
  m_rightList.Sort(ComparePriceLevels);
  m_nLeftListTotal = static_cast<int>(std::clamp<long long>(left, 0, INT_MAX));
  m_nRightListTotal = static_cast<int>(std::clamp<long long>(right, 0, INT_MAX));
  return TRUE;
}

// Gives 0 when both lists are empty, so code that scales by it has to allow for that.
int CTickBATableWnd::GetMaxListVolume() const {
  int largest = 0;
  for (const CBAPriceLevelArray* list : {&m_leftList, &m_rightList})
    for (int i = 0; i < list->GetCount(); ++i) largest = std::max(largest, list->GetAt(i).GetVolume());
  return largest;
}

// Rows count from 1. Both lists are sorted the same way, so row 1 pairs the last left entry with
// the first right one. With five entries, row 1 reads index 4 on the left and 0 on the right; row
// 6 falls outside either list and gives 0.
int CTickBATableWnd::GetListVolume(int nRow, int nSide) const {
  if (nRow < 1) return 0;
  const auto& list = nSide == 0 ? m_leftList : m_rightList;
  const int n = list.GetCount();
  const int index = nSide == 0 ? n - nRow : nRow - 1;
  return index >= 0 && index < n ? list.GetAt(index).GetVolume() : 0;
}

// ---- Scrolling ----

int CTickBATableWnd::RowHeightTall(CDC* pDC) {
  return std::max(CalcTextHeight(pDC, FALSE, FALSE, TRUE), CalcTextHeight(pDC, TRUE, FALSE, TRUE));
}

int CTickBATableWnd::RowHeightDigit(CDC* pDC) { return CalcTextHeight(pDC, TRUE, FALSE, TRUE); }

// Finds the area left for rows below the headings. For type 1 it also refills m_colWidth, so
// calling it changes state that belongs to the drawing. The result is an empty rectangle without a
// key, mode or window.
CRect CTickBATableWnd::GetListRect(CDC* pDC, BOOL bSkipLevels, BOOL bReserve) {
  CRect area;
  CStockKey* key = GetStockKey();
  CTickModeData* mode = GetModeData();
  if (!key || !mode || !GetSafeHwnd()) return CRect();
  GetClientRect(&area);
  area.DeflateRect(1, 1);
  const int h = RowHeightTall(pDC);
  const int d = RowHeightDigit(pDC);
  const int type = key->GetSymbolType();
  const int page = mode->GetPageType();
  if (type == 1) {
    // Pages other than 1 to 3 skip the level columns, so the widths start at 0 to keep those of an
    // earlier page or symbol from remaining.
    std::fill(std::begin(m_colWidth), std::end(m_colWidth), 0);
    if (page >= 1 && page <= 3) MeasureLevelColumns(pDC, 5);
    MeasureListColumns(pDC);
    if (page >= 1 && page <= 3)
      area.top += h + 5 + h + 5 * (d + 1);
    else if ((page == 4 || page == 5) && !bSkipLevels)
      area.top += h;
    if (bReserve) area.right -= kScrollReserve;
    const int sum = m_colWidth[0] + m_colWidth[1] + m_colWidth[2] + m_colWidth[3];
    // The spare width is split into three gaps of 5 to 140, and what is left over centres the
    // table. With a width of 1000 and columns of 200, the gap of 266 is cut to 140, the table
    // takes 620 and the left edge moves by 190. At a width of 500 the gaps of 100 fill it exactly
    // and nothing moves.
    const int gap = std::clamp((area.Width() - sum) / 3, 5, 140);
    if (sum + 3 * gap < area.Width()) area.left += (area.Width() - sum - 3 * gap) / 2;
    return area;
  }
  const int t = CalcTextHeight(pDC, FALSE, FALSE, TRUE);
  if (type == 12) area.top += t + d + (page >= 1 && page <= 3 ? h : 0);
  if (type == 16 && IsQueueSubType(key->GetSubType())) area.top += t + d;
  if (type == 27) area.top += h;
  if (bReserve && (IsDealerType(type) || type == 16)) area.right -= kScrollReserve;
  return area;
}

// The bar is 16 wide. With area.right at 300 it spans 303 to 319 in display mode two, outside the
// area, and 284 to 300 otherwise, inside it. For type 12 it reaches up beside the headings instead
// of starting at the list.
CRect CTickBATableWnd::GetScrollBarRect(const CRect& area) {
  CRect client;
  GetClientRect(&client);
  CTickModeData* mode = GetModeData();
  const BOOL modeTwo = mode && IsFrameDispModeTwo(this);
  CRect rc;
  rc.left = modeTwo ? area.right + 3 : area.right - 16;
  rc.right = rc.left + 16;
  CStockKey* key = GetStockKey();
  rc.top = key && key->GetSymbolType() == 12 ? client.top + 1 : area.top;
  rc.bottom = area.bottom;
  return rc;
}

// Only whole rows count as visible, and the lower limit of 1 on each row height prevents a
// division by zero. An entry of type 12 takes three lines: with d = 14 and t = 16 it is 46 high,
// so an area of 230 shows five. Types without a list leave both results at 0.
void CTickBATableWnd::ListRows(CDC* pDC, const CRect& area, int* pVisible, int* pTotal) {
  *pVisible = *pTotal = 0;
  CStockKey* key = GetStockKey();
  if (!key) return;
  const int d = std::max(RowHeightDigit(pDC), 1);
  const int t = CalcTextHeight(pDC, FALSE, FALSE, TRUE);
  const int type = key->GetSymbolType();
  if (type == 1) {
    *pVisible = area.Height() / d;
    *pTotal = std::max(m_leftList.GetCount(), m_rightList.GetCount());
  } else if (type == 12) {
    *pVisible = area.Height() / std::max(d + t + std::max(t, d), 1);
    *pTotal = std::max(m_nLeftDealerCount, m_nRightDealerCount);
  } else if (type == 27) {
    *pVisible = area.Height() / std::max(d + t + 2, 1);
    *pTotal = std::max(m_nLeftDealerCount, m_nRightDealerCount);
  } else if (type == 16 && IsQueueSubType(key->GetSubType())) {
    *pVisible = area.Height() / std::max(RowHeightTall(pDC), 1);
    *pTotal = ba_dealer::QueueTotalRows(m_queueRows);
  }
}

// The old position, page and range are read before anything is written, because ScrollPositionFor
// works out the new position from them. The reason passed is 1 after a rebuild, 2 after a font
// change and 4 after a resize.
void CTickBATableWnd::UpdateScrollBar(int nReason) {
  m_bScrollBarActive = FALSE;
  if (!m_pScrollBar || !m_pScrollBar->GetSafeHwnd()) return;
  SCROLLINFO old{};
  old.cbSize = sizeof old;
  m_pScrollBar->GetScrollInfo(&old, SIF_ALL);
  CStockKey* key = GetStockKey();
  if (!key || !HasScrollableList()) {
    m_pScrollBar->ShowWindow(SW_HIDE);
    return;
  }
  CClientDC dc(this);
  const CRect area = GetListRect(&dc, FALSE, FALSE);
  int visible = 0, total = 0;
  ListRows(&dc, area, &visible, &total);
  m_bScrollBarActive = visible < total;
  const BOOL oldEmpty = old.nMax <= old.nMin;
  const int pos = ba_table::ScrollPositionFor(nReason, old.nPos, static_cast<int>(old.nPage),
                                              oldEmpty, visible, total);
  // Clearing the range makes the next update see the old bar as empty and makes OnVScroll return
  // early, even while the disabled bar stays in view.
  if (!m_bScrollBarActive) {
    SCROLLINFO none{};
    none.cbSize = sizeof none;
    none.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    m_pScrollBar->SetScrollInfo(&none, FALSE);
    if (key->GetSymbolType() == 1) {
      m_pScrollBar->ShowWindow(SW_HIDE);
      return;
    }
    // The boards and the queue keep their bar in place, with nothing to scroll.
    const CRect rc = GetScrollBarRect(area);
    m_pScrollBar->MoveWindow(&rc, TRUE);
    m_pScrollBar->EnableWindow(FALSE);
    m_pScrollBar->ShowWindow(SW_SHOW);
    return;
  }
  const CRect rc = GetScrollBarRect(area);
  m_pScrollBar->MoveWindow(&rc, TRUE);
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMin = 0;
  // The range counts rows from 0 and the page is the visible count, so with 40 rows and 10 visible
  // the maximum is 39 and the bar stops at position 30, where the last row is in view.
  si.nMax = std::max(total - 1, 0);
  si.nPage = static_cast<UINT>(std::max(visible, 1));
  si.nPos = pos;
  m_pScrollBar->SetScrollInfo(&si, TRUE);
  m_pScrollBar->EnableWindow(TRUE);
  m_pScrollBar->ShowWindow(SW_SHOW);
}

void CTickBATableWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* /*pScrollBar*/) {
  if (!HasScrollableList() || !m_pScrollBar || !m_pScrollBar->GetSafeHwnd()) return;
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  m_pScrollBar->GetScrollInfo(&si, SIF_ALL);
  // A maximum of 0 is what UpdateScrollBar leaves when there is nothing to scroll.
  if (si.nMax == 0) return;
  const int thumb = ThumbMessagePos(m_pScrollBar.get(), nPos);
  const int pos = ba_table::ScrollCodePosition(nSBCode, si.nPos, thumb, thumb, si.nMin, si.nMax,
                                               static_cast<int>(si.nPage));
  // At either end of the list the position does not change, and returning here saves a repaint.
  if (pos == si.nPos) return;
  si.fMask = SIF_ALL;
  si.nPos = pos;
  m_pScrollBar->SetScrollInfo(&si, TRUE);
  CClientDC dc(this);
  const CRect area = GetListRect(&dc, FALSE, FALSE);
  // Only the list area is repainted, as the headings do not scroll; UpdateWindow does it at once
  // so the rows keep up with a dragged thumb.
  InvalidateRect(&area, FALSE);
  UpdateWindow();
}

// Keys are passed on as scroll messages to this window, so they meet the same limits as the bar in
// OnVScroll.
void CTickBATableWnd::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/) {
  SendKeyAsVScroll(this, nChar, m_pScrollBar.get());
}
