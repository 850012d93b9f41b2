/*
 * Turns trade ticks and history records into rows that derived windows draw. Rows pass through
 * three arrays: RebuildTodayRows and BuildHistoryRows fill the two source arrays, RebuildShownRows
 * copies from them into m_arrShown, and ApplyZoom then shrinks and possibly sorts that copy in
 * place. Because zoom leaves the sources alone, a zoom or period click can start again from them
 * without asking for data. UpdateScrollBar and RecalcPriceRange come after the rows are final,
 * since derived windows override them to follow the shown rows. Symbol changes, activation, data
 * notices and button clicks all enter this chain at different points.
 */
#include "qo/tick/TickPVHWnd.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "feed/DBData.h"
#include "feed/Fields.h"
#include "feed/Messages.h"
#include "qo/base/DisplayText.h"
#include "qo/base/FontRef.h"
#include "qo/document/ChildViewWnd.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/qoDoc.h"
#include "qo/marketdata/DataNotice.h"
#include "qo/marketdata/StockMgrHost.h"
#include "qo/services/VexaUSNamedPipeMgr.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickPaneHost.h"
#include "qoStock/StockKey.h"
#include "qoUI/FlatScrollbar.h"
#include "qoUtil/ExchAuthUtil.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"
#include "win/TextCase.h"

IMPLEMENT_DYNCREATE(CTickPVHWnd, CTickChildWnd)

namespace {

constexpr int kPvhSlotBackground = 20;
constexpr int kPvhSlotNotice = 21;
constexpr int kPvhSlotUnsupported = 120;
// Runs parallel to the button ids: button 7603 takes string 43650 + 2 = 43652.
constexpr UINT IDS_PVH_TIP_FIRST = 43650;  // 7601 .. 7605
constexpr UINT IDS_PVH_NO_SYMBOL = 39112;
constexpr UINT IDS_PVH_TABLE = 39054;
constexpr UINT IDS_PVH_CHART = 39055;
// The pane's subchart number is added to this: subchart 4 gives 39054, the table's name, and 5
// gives 39055, the chart's.
constexpr UINT IDS_PVH_SUBCHART_BASE = 39050;
constexpr UINT IDS_PVH_EOD = 64630;
constexpr UINT IDS_PVH_TW_CLOSED = 64631;
constexpr int kPvhEodLinkExchange = 12;
constexpr COLORREF kPvhMask = RGB(192, 192, 192);
constexpr int kPvhLoginDone = 0;

// A decimal text of the history or of an emerging stock's volume as a number.
double PvhNumber(const std::string& text) { return std::atof(text.c_str()); }

// Brings a decimal text to the scaled whole number that prices are kept in. The added 0.5 rounds,
// as the cast alone would cut: "1.15" at scale 100 multiplies to 114.99999999999999, which would
// become 114 instead of 115. Text that does not start with a number gives 0, which
// BuildHistoryRows drops.
long PvhScaledPrice(const std::string& text, double scale) {
  return static_cast<long>(PvhNumber(text) * scale + 0.5);
}

}  // namespace

// Starting from "no value" makes the first symbol notice with real limits count as a change in
// OnMVDataNotify, so it repaints.
CTickPVHWnd::CTickPVHWnd() : m_nLastLimitUp(FIELD_NO_VALUE), m_nLastLimitDown(FIELD_NO_VALUE) {}

CTickPVHWnd::~CTickPVHWnd() = default;

// Clipping the children keeps this window's own painting from running over the buttons and the
// scroll bar.
BOOL CTickPVHWnd::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= WS_CLIPCHILDREN;
  return CTickChildWnd::PreCreateWindow(cs);
}

// Returning -1 makes the window's creation fail. The buttons are created with empty rectangles;
// LayoutColumn gives them their places once a size is known.
int CTickPVHWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
  const DWORD style = WS_CHILD | WS_VISIBLE | BS_CENTER;
  // The order matters: position i stands for button id 7601 + i and for image i + 1 of the shared
  // bitmap.
  CQOIconButton* icons[] = {&m_btnFewer, &m_btnMore, &m_btnAuto};
  for (int i = 0; i < 3; ++i) {
    if (!icons[i]->Create("", style, CRect(0, 0, 0, 0), this, kFewerId + static_cast<UINT>(i)))
      return -1;
    icons[i]->SetStyle(2);
    icons[i]->SetBitmap(kButtonBitmap, 16, 16, i + 1, kPvhMask);
  }
  if (!m_btnToday.Create("", style | BS_CHECKBOX, CRect(0, 0, 0, 0), this, kTodayId) ||
      !m_btnHistory.Create("", style, CRect(0, 0, 0, 0), this, kHistoryId))
    return -1;
  m_btnToday.InitBitmap(kButtonBitmap, 16, 16, 4);
  m_btnHistory.InitBitmap(kButtonBitmap, 16, 16, 5);
  // The tip control has to exist before the loop below registers the buttons with it. That loop
  // also relies on the ids 7601 to 7605 being contiguous.
  m_tipCtrl.Create(this, 0);
  for (UINT id = kFewerId; id <= kHistoryId; ++id)
    ToolTipAddWindowTool(&m_tipCtrl, GetButton(id), win::LoadStringText(IDS_PVH_TIP_FIRST + id - kFewerId));
  m_arrToday.fnRemoveAll();
  m_arrHistory.fnRemoveAll();
  m_arrShown.fnRemoveAll();
  m_nLastTick = -1;
  return 0;
}

CQOIconButton* CTickPVHWnd::GetButton(UINT nID) {
  switch (nID) {
    case kFewerId:
      return &m_btnFewer;
    case kMoreId:
      return &m_btnMore;
    case kAutoId:
      return &m_btnAuto;
    case kTodayId:
      return &m_btnToday;
    case kHistoryId:
      return &m_btnHistory;
    default:
      return nullptr;
  }
}

// A minimized or empty window keeps its last layout. The controls are placed first, then the price
// range and the scroll bar follow the new size. While m_bLaidOut is still FALSE the scroll bar is
// recentred; on later resizes the position is left to the derived window.
void CTickPVHWnd::OnSize(UINT nType, int cx, int cy) {
  CTickChildWnd::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
  LayoutControls();
  RecalcPriceRange();
  UpdateScrollBar(m_bLaidOut ? FALSE : TRUE);
}

// The notification is consumed here whether it repaints or not; it does not reach the base class.
// lParam is read as a pointer to an int status, and a null one is ignored.
BOOL CTickPVHWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == QOM_APP_NOTIFY) {
    // Only the end of the login repaints.
    const auto* status = reinterpret_cast<const int*>(lParam);
    if (wParam == 0 && status && *status == kPvhLoginDone && GetSafeHwnd()) Invalidate();
    if (pResult) *pResult = 0;
    return TRUE;
  }
  return CTickChildWnd::OnMessage(message, wParam, lParam, pResult);
}

// Only the id in the low word is looked at, not the notification code. Ids 7601 to 7603 change the
// zoom, 7604 and 7605 the period.
BOOL CTickPVHWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id >= kFewerId && id <= kAutoId) {
    OnZoomCommand(id);
    return TRUE;
  }
  if (id == kTodayId || id == kHistoryId) {
    OnFreqCommand(id);
    return TRUE;
  }
  return CTickChildWnd::OnCommand(wParam, lParam);
}

// ---- Pane, key, settings ----

BOOL CTickPVHWnd::CreateScrollBarAndTips(CFlatScrollbar& bar, UINT nId) {
  if (!bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, nId, 1,
                  GetScheme() ? GetScheme()->GetStyle() : 0))
    return FALSE;
  EnableToolTips(TRUE);
  return TRUE;
}

// Takes both the ANSI and the Unicode form of the request and leaves the notice's text fields
// untouched. FALSE means it was some other notice, which the caller still has to handle.
BOOL CTickPVHWnd::AnswerTipTextNotice(LPARAM lParam, LRESULT* pResult) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (!hdr || (hdr->code != TTN_NEEDTEXTA && hdr->code != TTN_NEEDTEXTW)) return FALSE;
  if (pResult) *pResult = 0;
  return TRUE;
}

// A non-null result guarantees a non-null key, which callers rely on when they use the key after
// testing just the host. The out parameters are written even when null is returned, so the child
// below can be had for a pane without a key.
ITickPaneHost* CTickPVHWnd::PaneAndKey(CStockKey** ppKey, CWnd** ppBelow) const {
  CWnd* below = nullptr;
  ITickPaneHost* host = FindPaneHost(&below);
  CStockKey* key = host ? host->GetStockKey() : nullptr;
  if (ppKey) *ppKey = key;
  if (ppBelow) *ppBelow = below;
  return host && key ? host : nullptr;
}

void CTickPVHWnd::MarkPageModified() { MarkPageModifiedFrom(GetParent()); }

// Called at the end of the button commands, so that the keyboard goes back to the pane instead of
// staying with the clicked button.
void CTickPVHWnd::FocusParentPane() {
  if (CWnd* pane = GetParentPane())
    if (pane->GetSafeHwnd()) pane->SetFocus();
}

// With page split info present the repaint is handed to the pane through NotifyPane and this
// window invalidates nothing itself. Without a pane host nothing happens.
void CTickPVHWnd::RedrawByPane() {
  CWnd* below = nullptr;
  if (!FindPaneHost(&below) || !below) return;
  auto* child = DYNAMIC_DOWNCAST(CTickChildWnd, below);
  if (child && child->GetPageSplitInfo()) {
    child->NotifyPane(1);
    return;
  }
  if (GetSafeHwnd()) InvalidateRect(nullptr, TRUE);
}

// Period 1 shows today's trades, 2 the history. Without mode data the period falls back to 1.
void CTickPVHWnd::LoadFreqSetting() {
  m_nFreq = 1;
  if (CTickModeData* mode = GetModeData()) m_nFreq = mode->GetPVHFreq();
}

void CTickPVHWnd::SaveFreqSetting() {
  if (CTickModeData* mode = GetModeData()) mode->SetPVHFreq(m_nFreq);
}

// 0 stands for automatic zoom, 1 to 6 for the fixed levels of GetZoomRowLimit.
void CTickPVHWnd::LoadZoomSetting() {
  m_nZoom = 0;
  if (CTickModeData* mode = GetModeData()) m_nZoom = mode->GetPVHZoom();
}

void CTickPVHWnd::SaveZoomSetting() {
  if (CTickModeData* mode = GetModeData()) mode->SetPVHZoom(m_nZoom);
}

// The two buttons act as a pair with exactly one checked; a period other than 1 counts as history.
void CTickPVHWnd::UpdateFreqButtons() {
  if (!m_btnToday.GetSafeHwnd() || !m_btnHistory.GetSafeHwnd()) return;
  m_btnToday.SetCheck(m_nFreq == 1 ? 1 : 0);
  m_btnHistory.SetCheck(m_nFreq == 1 ? 0 : 1);
}

// ---- Rows ----

BOOL CTickPVHWnd::RebuildTodayRows(BOOL bRestart) {
  CStockKey* key = nullptr;
  if (!PaneAndKey(&key)) return FALSE;
  // m_nLastTick names the last tick already added to m_arrToday, so the two must be cleared
  // together. Clearing just the rows would lose the earlier trades; clearing just the index would
  // add them twice.
  if (bRestart) {
    m_arrToday.fnRemoveAll();
    m_nLastTick = -1;
  }
  const int n = key->GetTickCurrentIndex(TICK_PV_TRADES);
  const int type = key->GetSymbolType();
  BOOL taken = FALSE;
  for (int i = m_nLastTick + 1; i < n; ++i) {
    const int32_t price = key->GetTickField(TICK_PV_TRADES, i, FIELD_LAST_PRICE);
    // Ticks without a usable price are passed over without moving m_nLastTick. One at the very end
    // of the list is therefore looked at again by the next call that does not restart.
    if (price <= 0 || price == FIELD_NO_VALUE) continue;
    double volume = 0.0;
    if (type == SYMBOL_TYPE_EMERGING) {
      std::string text;
      if (key->GetTickFieldString(TICK_PV_TRADES, i, FIELD_TICK_VOLUME, text, 0) == FIELD_NO_VALUE)
        continue;
      volume = PvhNumber(text);
    } else {
      const int32_t v = key->GetTickField(TICK_PV_TRADES, i, FIELD_TICK_VOLUME);
      if (v <= 0 || v == FIELD_NO_VALUE) continue;
      volume = v;
    }
    // Symbol type 6 uses its own adding method, here and in BuildHistoryRows alike, so both
    // sources of one symbol are built with the matching pair.
    const int ok = type == 6 ? m_arrToday.fnReplaceTick(price, volume, 0.0, 0.0)
                             : m_arrToday.fnReplaceTickVerT(price, volume, 0.0, 0.0);
    // A tick that cannot be added ends the scan with m_nLastTick still before it, so a call
    // without restart resumes at that same tick.
    if (!ok) break;
    m_nLastTick = i;
    taken = TRUE;
  }
  // TRUE when at least one trade was added in this call; OnMVDataNotify leaves the shown rows
  // alone otherwise.
  return taken;
}

// Compares the trading day with the dated history's day, both as year, month and day digits in one
// number. FALSE means that no comparison was possible, and then *pDiffers is not written, so
// callers must test the result first.
BOOL CTickPVHWnd::CheckHistoryDate(CStockKey* pKey, BOOL* pDiffers) {
  if (!pKey) return FALSE;
  const int32_t t = pKey->GetField(FIELD_QUOTE_DATE);
  int d = 0;
  if (t == FIELD_NO_VALUE) {
    // A key that keeps no quote date field still knows the trading day it shows.
    const int32_t day = pKey->GetTradingDate();
    if (day <= 0 || day == FIELD_NO_VALUE) return FALSE;
    d = day;
  } else {
    if (t == 0) return FALSE;
    // Going through the unsigned type reads a stored time with the top bit set as a large positive
    // value instead of one before 1970.
    const std::time_t when = static_cast<std::time_t>(static_cast<uint32_t>(t));
    std::tm local{};
    if (!localtime_r(&when, &local)) return FALSE;
    // tm_year counts from 1900 and tm_mon from 0, hence the corrections: tm_mon 2 with tm_mday 5
    // gives 305 in the last four digits. The day is that of the machine's local time zone.
    d = (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
  }
  const int h = pKey->GetDBDataDate(DB_PV_HISTORY_DATED, std::string());
  if (h <= 0) return FALSE;
  if (pDiffers) *pDiffers = d != h ? TRUE : FALSE;
  return TRUE;
}

void CTickPVHWnd::BuildHistoryRows() {
  // Cleared before the checks below, so an early return leaves no history rows rather than those
  // of an earlier build.
  m_arrHistory.fnRemoveAll();
  CStockKey* key = nullptr;
  if (!PaneAndKey(&key)) return;
  // Two decimals give a scale of 100, so a history price of "12.5" becomes 1250.
  const double scale = std::pow(10.0, key->GetDecimalPt());
  BOOL differs = FALSE;
  if (!CheckHistoryDate(key, &differs)) return;
  // A dated history of the trading day itself is taken as it is; with another date the plain
  // history is read instead, and RebuildShownRows adds today's trades to it.
  const int kind = differs ? DB_PV_HISTORY : DB_PV_HISTORY_DATED;
  const int32_t lot = key->GetField(FIELD_LOT_SIZE);
  // History volumes are divided by the lot size: 5000 with a lot of 1000 gives 5. A missing or
  // zero lot size counts as 1, which also rules out a division by zero.
  const double unit = lot > 0 && lot != FIELD_NO_VALUE ? lot : 1.0;
  const int type = key->GetSymbolType();
  std::vector<std::string> items;
  for (int i = 0; i < key->GetDBItemCount(kind, std::string()); ++i) {
    if (!key->GetDBItemStringArrayAt(kind, i, std::string(), items) || items.size() < 2) continue;
    const long price = PvhScaledPrice(items[0], scale);
    const double volume = PvhNumber(items[1]) / unit;
    if (price <= 0 || volume <= 0) continue;
    // A record of just price and volume covers a single price; with four or more items the third
    // and fourth give the top and bottom of its range.
    long top = price, bottom = price;
    if (items.size() >= 4) {
      top = PvhScaledPrice(items[2], scale);
      bottom = PvhScaledPrice(items[3], scale);
    }
    const CSession row(price, top, bottom, volume, 0.0, 0.0);
    if (!(type == 6 ? m_arrHistory.fnAddRange(row) : m_arrHistory.fnAddRangeVerT(row))) break;
  }
}

void CTickPVHWnd::ClearSourceRows() {
  m_arrToday.fnRemoveAll();
  m_arrHistory.fnRemoveAll();
  m_nLastTick = -1;
}

// Tells whether new ticks can change what is shown. In the history period they do not when the
// history is dated today; when its date cannot be told, the ticks are used.
BOOL CTickPVHWnd::UsesTodayTicks(CStockKey* pKey) {
  if (m_nFreq == 1) return TRUE;
  BOOL differs = FALSE;
  if (!CheckHistoryDate(pKey, &differs)) return TRUE;
  return differs;
}

// Starts from an empty array each time, as ApplyZoom changes the shown rows in place. A null key
// leaves them empty. The choice whether to add today's rows to the history has to agree with
// UsesTodayTicks, which decides if a tick notice leads here at all.
void CTickPVHWnd::RebuildShownRows(CStockKey* pKey) {
  m_arrShown.fnRemoveAll();
  if (!pKey) return;
  if (m_nFreq == 1) {
    m_arrShown.fnAppendArray(m_arrToday);
    return;
  }
  m_arrShown.fnAppendArray(m_arrHistory);
  BOOL differs = FALSE;
  // A history dated today already holds today's trades.
  if (!(CheckHistoryDate(pKey, &differs) && !differs)) m_arrShown.fnAppendArray(m_arrToday);
}

int CTickPVHWnd::GetZoomRowLimit(int nLevel) {
  // Each level doubles the one before, from 10 rows at level 1 to 320 at level 6. Automatic zoom
  // (0) and levels out of range also get 320.
  static constexpr int kLimits[] = {320, 10, 20, 40, 80, 160, 320};
  return nLevel >= 1 && nLevel <= 6 ? kLimits[nLevel] : 320;
}

// The smallest level that holds all shown rows: 25 rows give level 3, whose limit is 40. More than
// 320 rows give 7, one past the last real level.
int CTickPVHWnd::GetAutoZoomLevel() const {
  const int size = m_arrShown.fnGetSize();
  for (int i = 1; i <= 6; ++i)
    if (size <= GetZoomRowLimit(i)) return i;
  return 7;
}

// Expects freshly rebuilt rows, because shrinking cannot be undone: going from 10 rows back to 40
// needs RebuildShownRows first. A reset also stores automatic zoom in the pane's settings. The
// volume sort comes last, so that it orders the rows left after shrinking.
void CTickPVHWnd::ApplyZoom(BOOL bReset) {
  if (bReset) {
    m_nZoom = 0;
    SaveZoomSetting();
  }
  const int limit = GetZoomRowLimit(m_nZoom);
  if (m_arrShown.fnGetSize() > limit) m_arrShown.fnShrink(limit);
  if (!m_bPriceOrder) m_arrShown.fnSortByVolumeEx();
}

// pKey must not be null. After the requests the rows are built at once from what the key holds at
// that moment; data that arrives later comes in through OnMVDataNotify. The order of the steps is
// fixed: both sources, then the shown rows, then zoom, and the scroll bar and price range last.
void CTickPVHWnd::RequestAndRebuild(CStockKey* pKey, BOOL bResetZoom, BOOL bAskTicks) {
  if (bAskTicks) pKey->UpdateTick(TICK_PV_TRADES, 0, 0);
  pKey->UpdateDBData(DB_PV_HISTORY, std::string());
  pKey->UpdateDBData(DB_PV_HISTORY_DATED, std::string());
  RebuildTodayRows(TRUE);
  BuildHistoryRows();
  RebuildShownRows(pKey);
  ApplyZoom(bResetZoom);
  UpdateScrollBar(TRUE);
  RecalcPriceRange();
  UpdateFreqButtons();
}

// Accepts types 1 to 27 except 5, 8 and 21 to 25.
BOOL CTickPVHWnd::IsSupportedSymbolType(int nSymbolType) {
  if (nSymbolType < 1 || nSymbolType > 27) return FALSE;
  return nSymbolType != 5 && nSymbolType != 8 && (nSymbolType < 21 || nSymbolType > 25);
}

BOOL CTickPVHWnd::IsSymbolSupported() {
  CStockKey* key = nullptr;
  if (!PaneAndKey(&key)) return FALSE;
  return IsSupportedSymbolType(key->GetSymbolType());
}

// A notice may name the symbol by either its id or its read id; one match is enough. A null record
// never matches.
BOOL CTickPVHWnd::IsNoticeForSymbol(int nType, const void* pRecord) {
  CStockKey* key = GetStockKey();
  if (!key || !pRecord) return FALSE;
  const CDataNotice notice(nType, pRecord);
  std::string id, readId;
  key->GetID(id);
  key->GetReadID(readId);
  if (!notice.NamesSymbol(id, true) && !notice.NamesSymbol(readId, true)) return FALSE;
  switch (nType) {
    case MVS_Sunrise:
    case MVS_DBDataChange:
      return TRUE;
    case MVS_SymbolChange:
    case MVS_SymbolTick:
      // A notice that lists no fields is taken to concern the trades too, whereas a tick list
      // change below must name the list.
      return notice.FieldCount() == 0 || notice.Carries(TICK_PV_TRADES);
    case MVS_SymbolTickListChange:
      return notice.Carries(TICK_PV_TRADES);
    default:
      return FALSE;
  }
}

// ---- The pane's calls ----

void CTickPVHWnd::OnSymbolChanged() {
  // The old rows go before the key is asked for, so a pane left without a symbol shows none of the
  // previous one's.
  ClearSourceRows();
  ClearShownRows();
  m_bLaidOut = FALSE;
  CStockKey* key = nullptr;
  // A new symbol starts with automatic zoom, while OnActivate passes FALSE here to keep the stored
  // level.
  if (PaneAndKey(&key)) RequestAndRebuild(key, TRUE, TRUE);
  if (GetSafeHwnd()) InvalidateRect(nullptr, TRUE);
}

void CTickPVHWnd::OnActivate(BOOL bShown) {
  CStockKey* key = nullptr;
  ITickPaneHost* host = PaneAndKey(&key);
  if (!bShown) {
    SaveZoomSetting();
    // A hidden window gives up its trade list on the key; showing it again asks for the list
    // through RequestAndRebuild.
    if (host) key->RemoveTickID(TICK_PV_TRADES);
    return;
  }
  // The settings belong to the pane and may have changed while this window was hidden, so they are
  // read before any rows are built with them.
  LoadFreqSetting();
  LoadZoomSetting();
  ClearSourceRows();
  ClearShownRows();
  m_bLaidOut = FALSE;
  if (!FindPaneHost()) return;
  if (host) RequestAndRebuild(key, FALSE, TRUE);
  if (GetSafeHwnd()) InvalidateRect(nullptr, TRUE);
}

void CTickPVHWnd::OnDataReload() {
  ClearSourceRows();
  ClearShownRows();
  m_bLaidOut = FALSE;
  CStockKey* key = GetStockKey();
  if (key) {
    key->UpdateDBData(DB_PV_HISTORY, std::string());
    key->UpdateDBData(DB_PV_HISTORY_DATED, std::string());
  }
  // The key may be null here. Both source arrays were cleared above, so the shown rows come out
  // empty until later notices fill the sources again.
  RebuildShownRows(key);
  ApplyZoom(FALSE);
  UpdateScrollBar(FALSE);
  RecalcPriceRange();
  UpdateFreqButtons();
  if (GetSafeHwnd()) {
    InvalidateRect(nullptr, TRUE);
    // Paints at once instead of waiting for the next paint message.
    UpdateWindow();
  }
}

void CTickPVHWnd::OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) {
  CStockKey* key = nullptr;
  if (!PaneAndKey(&key)) return;
  BOOL redraw = FALSE;
  switch (nType) {
    case MVS_ExchChange:
    case MVS_ExchSymbolChage:
      // The lists are just asked for again; the rows stay as they are until the notices for the
      // new data arrive.
      if (!bCurrent) return;
      key->UpdateTick(TICK_PV_TRADES, 0, 0);
      key->UpdateDBData(DB_PV_HISTORY, std::string());
      key->UpdateDBData(DB_PV_HISTORY_DATED, std::string());
      redraw = TRUE;
      break;
    case MVS_Sunrise:
      if (!IsNoticeForSymbol(nType, pRecord)) return;
      ClearSourceRows();
      ClearShownRows();
      // A new trading day resets the zoom and rebuilds everything, but asks for the history lists
      // alone, not the ticks.
      RequestAndRebuild(key, TRUE, FALSE);
      redraw = TRUE;
      break;
    case MVS_SymbolChange:
    case MVS_SymbolTick:
      if (!IsNoticeForSymbol(nType, pRecord)) return;
      // A change of the price limits repaints even without a new trade. The last limits are
      // remembered so that other symbol changes do not repaint for this reason.
      if (nType == MVS_SymbolChange && (key->GetField(FIELD_UPPER_LIMIT) != m_nLastLimitUp ||
                                        key->GetField(FIELD_LOWER_LIMIT) != m_nLastLimitDown)) {
        m_nLastLimitUp = key->GetField(FIELD_UPPER_LIMIT);
        m_nLastLimitDown = key->GetField(FIELD_LOWER_LIMIT);
        redraw = TRUE;
      }
      // The order of the test matters: today's rows are scanned only when the ticks can affect
      // what is shown. The scroll bar is then updated without recentring, unlike after a change of
      // the whole list below.
      if (UsesTodayTicks(key) && RebuildTodayRows(TRUE)) {
        RebuildShownRows(key);
        ApplyZoom(FALSE);
        UpdateScrollBar(FALSE);
        RecalcPriceRange();
        redraw = TRUE;
      }
      break;
    case MVS_SymbolTickListChange:
      if (!IsNoticeForSymbol(nType, pRecord) || !UsesTodayTicks(key) || !RebuildTodayRows(TRUE))
        return;
      BuildHistoryRows();
      RebuildShownRows(key);
      ApplyZoom(FALSE);
      UpdateScrollBar(TRUE);
      RecalcPriceRange();
      redraw = TRUE;
      break;
    case MVS_DBDataChange:
      if (!IsNoticeForSymbol(nType, pRecord)) return;
      BuildHistoryRows();
      RebuildShownRows(key);
      ApplyZoom(FALSE);
      // The history is rebuilt in either period so that it is ready for a switch, but in period 1
      // it is not on display and needs no repaint.
      if (m_nFreq == 2) {
        UpdateScrollBar(TRUE);
        RecalcPriceRange();
        redraw = TRUE;
      }
      break;
    default:
      return;
  }
  if (redraw) RedrawByPane();
}

// ---- Commands ----

void CTickPVHWnd::OnZoomCommand(UINT nID) {
  CStockKey* key = nullptr;
  CWnd* below = nullptr;
  if (!FindPaneHost(&below)) return;
  PaneAndKey(&key);
  // The row count before the change tells later whether the new level had any effect.
  const int old = m_arrShown.fnGetSize();
  int z = m_nZoom;
  int level = 0;
  BOOL forceRedraw = FALSE;
  BOOL changeLevel = TRUE;
  if (nID == kFewerId || nID == kMoreId) {
    // Automatic zoom is first turned into the level that fits the present rows. With 25 rows that
    // is 3, so "fewer" goes to 2 (20 rows) and "more" to 4 (80 rows).
    if (z == 0) z = m_nZoom = GetAutoZoomLevel();
    level = nID == kFewerId ? std::max(z - 1, 1) : std::min(z + 1, 6);
    if (level == z) {
      FocusParentPane();
      return;
    }
  } else {
    level = 0;
    // Automatic chosen while already automatic leaves the level and the rows alone, and just
    // recentres and repaints.
    if (z == 0) {
      changeLevel = FALSE;
      forceRedraw = TRUE;
    }
  }
  if (changeLevel) {
    m_nZoom = level;
    MarkPageModified();
    if (!key) {
      FocusParentPane();
      return;
    }
    // Rebuilt from the sources, since the present rows may already be shrunk and could not grow to
    // a higher limit.
    RebuildShownRows(key);
    ApplyZoom(FALSE);
    // A level that changes nothing is not kept.
    if (m_arrShown.fnGetSize() == old) m_nZoom = z;
  }
  UpdateScrollBar(TRUE);
  RecalcPriceRange();
  if (m_arrShown.fnGetSize() != old || forceRedraw)
    if (GetSafeHwnd()) InvalidateRect(nullptr, TRUE);
  // Stored after a level without effect has been taken back, so the pane keeps the level really in
  // use. With 25 rows in all, "more" at level 3 ends at 3 again.
  SaveZoomSetting();
  FocusParentPane();
}

void CTickPVHWnd::OnFreqCommand(UINT nID) {
  const int period = nID == kTodayId ? 1 : 2;
  // Clicking the period already in use changes no rows and does not mark the page modified.
  if (period != m_nFreq && FindPaneHost()) {
    MarkPageModified();
    m_nFreq = period;
    SaveFreqSetting();
    if (CStockKey* key = GetStockKey()) {
      RebuildShownRows(key);
      // The other period can have quite a different number of rows, so the zoom goes back to
      // automatic.
      ApplyZoom(TRUE);
      UpdateScrollBar(TRUE);
      RecalcPriceRange();
      if (GetSafeHwnd()) InvalidateRect(nullptr, TRUE);
    }
  }
  // Done even when the period stayed the same, so the check marks match m_nFreq after every click.
  UpdateFreqButtons();
  FocusParentPane();
}

// ---- Drawing helpers ----

CRect CTickPVHWnd::GetDataRect(CDC* /*pDC*/, BOOL bBesideControls) {
  // For a client area of 200 by 100 the table gets left 2, top 1, right 198, bottom 99, and a
  // right edge of 180 beside the controls. The chart gets left 1 and 179 beside the controls.
  CRect rc;
  if (GetSafeHwnd()) GetClientRect(&rc);
  const BOOL chart = IsChartWindow();
  rc.top += 1;
  rc.bottom -= 1;
  rc.left += chart ? 1 : 2;
  rc.right -= 2;
  if (bBesideControls) rc.right -= kColumnWidth + (chart ? 3 : 2);
  return rc;
}

long CTickPVHWnd::GetLastPrice() {
  CStockKey* key = GetStockKey();
  if (!key) return -1;
  const int32_t last = key->GetField(FIELD_LAST_PRICE);
  return last == 0 || last == FIELD_NO_VALUE ? -1 : last;
}

void CTickPVHWnd::DrawUnsupportedNotice(CDC* pDC, const RECT& rect) {
  CTickModeData* mode = GetModeData();
  CColorScheme* scheme = GetScheme();
  if (!pDC || !FindPaneHost() || !mode || !scheme) return;
  CFontRef* font = mode->GetLargerFont(1);
  if (!font) return;
  // The notice is joined from two strings, the second naming the chart or the table.
  const std::string text = win::LoadStringText(IDS_PVH_NO_SYMBOL) +
                           win::LoadStringText(IsChartWindow() ? IDS_PVH_CHART : IDS_PVH_TABLE);
  DrawColorText(pDC, text, rect.left, rect.top, rect, font->GetFont(),
                scheme->GetColor(kPvhSlotUnsupported), scheme->GetColor(kPvhSlotBackground),
                ETO_CLIPPED);
}

// Returns TRUE when a notice was drawn. The font, text colour and background mode of the device
// context are put back before the final return, and the early returns come before any of them is
// changed.
BOOL CTickPVHWnd::DrawClosedNotice(CDC* pDC, const RECT& rect) {
  CStockKey* key = nullptr;
  CTickModeData* mode = GetModeData();
  CColorScheme* scheme = GetScheme();
  if (!pDC || !PaneAndKey(&key) || !mode || !scheme) return FALSE;
  CFontRef* fontRef = mode->GetFont(0);
  CFont* font = fontRef ? fontRef->GetFont() : nullptr;
  if (!font) return FALSE;
  // Selected before the text is measured below, as GetTextExtent uses the current font.
  CFont* oldFont = pDC->SelectObject(font);
  const int exchange = key->GetExchID();
  const int e = key->GetField(FIELD_EXCH_MARKET);
  const int t = key->GetField(FIELD_STATUS);
  const std::string prefix =
      win::LoadStringText(IDS_PVH_SUBCHART_BASE + static_cast<UINT>(mode->GetSubchart()));
  const UINT flags = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
  CRect rc(rect);
  BOOL drawn = FALSE;
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF oldText = pDC->SetTextColor(scheme->GetColor(kPvhSlotNotice));
  if (CExchAuthUtil::IsEOD(exchange, e) && CExchAuthUtil::IsInTradingTime(t)) {
    IStockMgrHost* frameMgr = GetStockMgrHost();
    CVexaUSNamedPipeMgr* pipe = frameMgr ? frameMgr->GetNamedPipeMgr() : nullptr;
    // Without the pipe manager nothing is drawn, the result is FALSE and an existing link label
    // stays as it was.
    if (pipe) {
      const std::string text = prefix + win::LoadStringText(IDS_PVH_EOD);
      if (pipe->CheckEOD(kPvhEodLinkExchange)) {
        DestroyLinkLabel();
        pDC->DrawText(text, &rc, flags);
      } else {
        const CSize size = pDC->GetTextExtent(text);
        const int centre = (rc.top + rc.bottom) / 2;
        const int left = rc.left + (rc.Width() - size.cx) / 2;
        // The text sits above the middle to leave room for the link. With an area 200 high and
        // text 20 high, the box runs from 70 to 100.
        CRect box(left, centre - size.cy * 3 / 2, left + size.cx, centre);
        pDC->DrawText(text, &box, flags);
        if (exchange == kPvhEodLinkExchange)
          ShowLinkLabel(pDC, rc, size.cy);
        else
          DestroyLinkLabel();
      }
      drawn = TRUE;
    }
  } else {
    // Outside the end-of-day case a link label left from an earlier drawing has to go.
    DestroyLinkLabel();
    if (CExchAuthUtil::IsTWClose(exchange, e) && CExchAuthUtil::IsInTradingTime(t)) {
      pDC->DrawText(prefix + win::LoadStringText(IDS_PVH_TW_CLOSED), &rc, flags);
      drawn = TRUE;
    }
  }
  pDC->SetTextColor(oldText);
  pDC->SetBkMode(oldMode);
  pDC->SelectObject(oldFont);
  return drawn;
}

// ---- The button column ----

void CTickPVHWnd::LayoutColumn(CWnd* pScrollBar, CRect rects[6]) {
  // An empty rectangle marks a control that found no room; the loop below hides those.
  for (int i = 0; i < 6; ++i) rects[i].SetRectEmpty();
  if (!GetSafeHwnd()) return;
  CClientDC dc(this);
  CRect column = GetDataRect(&dc, FALSE);
  column.left = column.right - kColumnWidth;
  int bottom = column.bottom;
  // From the bottom up: 7605, 7604, 7603, 7602, 7601, then the scroll bar with what is left.
  int placed = 0;
  // Each button needs 16 pixels. A column 50 high holds three, so 7605, 7604 and 7603 are shown
  // and the other two are hidden.
  for (; placed < 5 && bottom - column.top > 15; ++placed) {
    rects[placed] = CRect(column.left, bottom - 16, column.right, bottom);
    bottom -= 16;
  }
  // The scroll bar needs all five buttons placed and 20 pixels left. A column 98 high leaves 18
  // after the buttons and gets none; one of 100 leaves exactly 20 and gets it.
  if (placed == 5 && bottom - column.top >= 20)
    rects[5] = CRect(column.left, column.top, column.right, bottom);
  // Must keep the order of rects, since both are walked with the same index. The scroll bar may be
  // null and is then skipped.
  CWnd* controls[6] = {&m_btnHistory, &m_btnToday, &m_btnAuto, &m_btnMore, &m_btnFewer, pScrollBar};
  for (int i = 0; i < 6; ++i) {
    CWnd* w = controls[i];
    if (!w || !w->GetSafeHwnd()) continue;
    if (rects[i].IsRectEmpty()) {
      w->ShowWindow(SW_HIDE);
    } else {
      w->MoveWindow(&rects[i], TRUE);
      w->ShowWindow(SW_SHOW);
    }
  }
  for (int i = 0; i < 6; ++i) m_rcControls[i] = rects[i];
}

void CTickPVHWnd::PrintControls(CDC* pDC, int nScale, CWnd* pScrollBar) {
  RECT r[6];
  GetControlRects(&r[0], &r[1], &r[2], &r[3], &r[4], &r[5]);
  // Moves the origin to the control's scaled place, so that each control prints as if at its own
  // corner, then puts the origin back for the next one. At scale 4 a control at left 180 starts at
  // 720.
  auto at = [&](const RECT& rc, auto&& print) {
    if (CRect(rc).IsRectEmpty()) return;
    const CPoint old = pDC->OffsetViewportOrg(rc.left * nScale, rc.top * nScale);
    print();
    pDC->SetViewportOrg(old);
  };
  if (auto* bar = dynamic_cast<CFlatScrollbar*>(pScrollBar))
    at(r[5], [&] { bar->Printing(pDC); });
  // The image numbers 1 to 3 have to match those given to the same buttons in OnCreate.
  at(r[4], [&] { m_btnFewer.Printing(pDC, kButtonBitmap, 16, 16, 1); });
  at(r[3], [&] { m_btnMore.Printing(pDC, kButtonBitmap, 16, 16, 2); });
  at(r[2], [&] { m_btnAuto.Printing(pDC, kButtonBitmap, 16, 16, 3); });
  at(r[1], [&] { m_btnToday.Printing(pDC); });
  at(r[0], [&] { m_btnHistory.Printing(pDC); });
}

void CTickPVHWnd::RemoveRowTips(CToolTipCtrl* pTip, int* pCount) {
  // Ids were handed out from kRowTipBase without gaps, so the count alone is enough to find every
  // tip. It has to stay untouched between AddRowTip and this call, or tips would be left behind.
  for (int i = 0; i < *pCount; ++i)
    ToolTipRemoveTools(pTip, this, kRowTipBase + static_cast<UINT_PTR>(i));
  *pCount = 0;
}

void CTickPVHWnd::AddRowTip(CToolTipCtrl* pTip, int* pCount, const std::string& text,
                            const RECT& rect) {
  // The count serves as the next free id and goes up after use: the first tip gets kRowTipBase + 0
  // and leaves the count at 1.
  ToolTipAddRectTool(pTip, this, text, rect, kRowTipBase + static_cast<UINT_PTR>((*pCount)++));
}
