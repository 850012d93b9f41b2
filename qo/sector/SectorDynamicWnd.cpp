/*
 * Draws quotes as coloured bubbles, with the change ratio upwards and a share or its change
 * across, in modes chosen by the tabs at the bottom. Modes 0 and 1 take the members of the pane's
 * active sector, the others the symbols of a group list; the items' keys live in the window's own
 * pool. Each drawing computes points and ranges from the keys, then the scale, then axes, bubbles
 * and the selected item's track. Drawing the bubbles also records the regions, rectangles and tips
 * the mouse handlers use, so notices and input mostly just invalidate the window.
 */
#include "qo/sector/SectorDynamicWnd.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include <cstring>

#include "qo/base/AppLog.h"
#include "feed/DBData.h"
#include "feed/Fields.h"
#include "feed/Messages.h"
#include "feed/ProviderRecords.h"
#include "qo/base/AppWnd.h"
#include "qo/base/CellDraw.h"
#include "qo/base/DisplayText.h"
#include "qo/base/FontRef.h"
#include "qo/base/MainFrameHost.h"
#include "qo/document/ColorScheme.h"
#include "qo/marketdata/DataNotice.h"
#include "qo/marketdata/StockList.h"
#include "qo/marketdata/StockMgrService.h"
#include "qo/pane/PaneShared.h"
#include "qo/sector/SectorModeData.h"
#include "qo/sector/SectorPaint.h"
#include "qo/sector/SectorPaneWnd.h"
#include "qo/services/StatusBar.h"
#include "qoStock/StockKey.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Dc.h"
#include "win/Module.h"

IMPLEMENT_DYNAMIC(CSectorDynamicWnd, CWnd)

using sectordyn::AxisLabel;
using sectordyn::SectorPoint;

namespace {

constexpr UINT kRotateMs = 3000;
constexpr UINT kRetryMs = 500;
constexpr int kDynTabHeight = 18;
constexpr UINT kDynTabSelChange = 1;
constexpr UINT kDynTabRotate = 7;
constexpr UINT kDynMsgColorChanged = 1540;
constexpr UINT kDynMsgRepaint = 1545;
constexpr UINT kDynMsgRefresh = 1541;
constexpr UINT kTipDelayMs = 200;

// Colour slots of the scheme.
constexpr int kDynSlotTabBack = 20;
constexpr int kDynSlotLabel = 21;
constexpr int kDynSlotBack = 41;
constexpr int kDynSlotFrame = 70;
constexpr int kDynSlotAxis = 73;
constexpr COLORREF kTrackColour = RGB(255, 0, 0);

// The tabs' texts by mode, and the horizontal axis's label by mode.
constexpr UINT kTabTexts[CSectorDynamicWnd::kModeCount] = {40312, 40313, 40316, 40317};
constexpr UINT kShareLabel = 40314;
constexpr UINT kShareChangeLabel = 40315;
constexpr UINT kRatioLabel = 62696;
constexpr UINT kVolumeLabel = 40307;

// The plot must be this large for bubbles.
constexpr int kMinPlotWidth = 200;
constexpr int kMinPlotHeight = 100;

constexpr const char* kLogLabel = "SectorDynamic";
constexpr int kLogLevel = 64;
constexpr int kLogDetailLevel = 256;

// Notice types of the engine.
constexpr int kDynNoticeExch = 1;
constexpr int kDynNoticeExchSymbols = 2;
constexpr int kDynNoticeSunrise = 3;
constexpr int kDynNoticeQuote = 4;
constexpr int kDynNoticeTick = 5;
constexpr int kDynNoticeTickList = 6;
constexpr int kDynNoticeData = 8;

constexpr int kListTypeGroup = 2;

bool IsShareChange(int mode) { return sectordyn::IsShareChangeMode(mode); }

// Takes a null key as not valid, so callers can pass a lookup's result straight in.
bool Valid(CStockKey* k) { return k && k->IsQuoteValid(); }

// Existing and valid are told apart, as a key may be there before its quote is. A null key leaves
// the volume and unit at the struct's defaults.
sectordyn::IndexQuote IndexQuoteOf(CStockKey* k) {
  sectordyn::IndexQuote q;
  q.bExists = k != nullptr;
  q.bValid = Valid(k);
  if (k) {
    q.nVolume = k->GetField(FIELD_TOTAL_VOLUME);
    q.nUnit = k->GetField(FIELD_LOT_SIZE);  // an index's volume unit
  }
  return q;
}

// Accepts null because it is handed pool lookups that may have found nothing.
void Refresh(CStockKey* k) {
  if (!k) return;
  k->UpdateQuote();
  k->UpdateTick(1, 0, 0);
}

// The key's ticks and minute list are updated before the bars are copied out. A null key gives an
// empty list.
std::vector<sectordyn::MinuteRecord> MinutesOf(CStockKey* k) {
  std::vector<sectordyn::MinuteRecord> out;
  if (!k) return out;
  k->UpdateTick(1, 0, 0);
  // The day's one-minute bars (frequency code 2) from the key's minute list.
  k->UpdateMinTickData(2);
  std::vector<QOMinTick> bars;
  k->GetMinTickData(2, bars);
  out.reserve(bars.size());
  for (const QOMinTick& b : bars) out.push_back({b.nSeconds, b.nClose, b.nVolume});
  return out;
}

// A trace line of the chart, at level 64 under its label.
void Trace(const std::string& line) { QoLog().Write(kLogLevel, "%s: %s", kLogLabel, line.c_str()); }

// The attribute lets the compiler check the arguments against the format. The result is cut after
// 511 characters.
__attribute__((format(printf, 1, 2))) std::string Format(const char* format, ...) {
  char buf[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buf, sizeof buf, format, args);
  va_end(args);
  return buf;
}

}  // namespace

CSectorDynamicWnd::CSectorDynamicWnd() = default;

// The group list is owned by this window and deleted here; the second index is only a pointer into
// the pool and needs no delete.
CSectorDynamicWnd::~CSectorDynamicWnd() {
  m_pool.ClearPoolStockKey();
  delete m_groupList;
  m_groupList = nullptr;
}

// Walks up the parents, since the pane need not be the direct one. The result is null without a
// window or a pane above it, so callers have to test it.
CSectorPaneWnd* CSectorDynamicWnd::FindSectorPane() const {
  if (!GetSafeHwnd()) return nullptr;
  for (CWnd* w = GetParent(); w; w = w->GetParent())
    if (auto* pane = DYNAMIC_DOWNCAST(CSectorPaneWnd, w)) return pane;
  return nullptr;
}

CSectorModeData* CSectorDynamicWnd::Settings() const {
  CSectorPaneWnd* pane = FindSectorPane();
  return pane ? pane->GetSettings() : nullptr;
}

// This key belongs to the pane, not to the pool, and is asked for at each use instead of being
// kept.
CStockKey* CSectorDynamicWnd::IndexKey0() const {
  CSectorPaneWnd* pane = FindSectorPane();
  return pane ? pane->GetIndexKey(0) : nullptr;
}

// The cast is needed because the lookup takes a non-const window. Without a scheme the colour is
// black.
COLORREF CSectorDynamicWnd::Colour(int slot) const {
  CColorScheme* scheme = GetFrameColorTable(const_cast<CSectorDynamicWnd*>(this));
  return scheme ? scheme->GetColor(slot) : RGB(0, 0, 0);
}

// ---- Items ----

int CSectorDynamicWnd::GetItemCount() const {
  // The mode decides which list counts, and GetItemId makes the same choice, so an index is
  // meaningful only within one mode.
  if (m_mode <= 1) return static_cast<int>(m_sectorIds.size());
  return m_groupList ? m_groupList->GetCount() : 0;
}

std::string CSectorDynamicWnd::GetItemId(int i) const {
  if (m_mode <= 1)
    return i >= 0 && static_cast<size_t>(i) < m_sectorIds.size()
               ? m_sectorIds[static_cast<size_t>(i)]
               : std::string();
  return m_groupList && i >= 0 && i < m_groupList->GetCount() ? m_groupList->GetSymbolID(i)
                                                              : std::string();
}

// An index out of range gives an empty id and so a null key; the loops over the items rely on
// this.
CStockKey* CSectorDynamicWnd::GetItemKey(int i) const {
  const std::string id = GetItemId(i);
  return id.empty() ? nullptr : m_pool.GetPoolStockKey(id);
}

// The list's id depends on the exchange of the pane's index key 0. It must be set before
// LoadGroupList, which does nothing while the id's text is empty; without that index the former id
// stays.
void CSectorDynamicWnd::SetGroupListId() {
  CStockKey* index0 = IndexKey0();
  if (!index0) return;
  m_groupListId.SetData(kListTypeGroup, sectordyn::GroupListText(index0->GetExchID()), 1);
}

void CSectorDynamicWnd::LoadGroupList() {
  IStockMgrService* service = pane::shared::Service();
  if (!service || m_groupListId.GetText().empty()) return;
  CStockList* list = nullptr;
  if (!service->CreateStockList(&m_groupListId, &list, 1) || !list) return;
  // The window takes the list over and later deletes it. The pointer is simply overwritten, so a
  // former list has to be deleted beforehand, as ReloadGroupList does.
  m_groupList = list;
  for (int i = 0; i < m_groupList->GetCount(); ++i) {
    const std::string id = m_groupList->GetSymbolID(i);
    // GetItemKey looks only in the pool, so each symbol must be added there before it can be found
    // and refreshed.
    m_pool.AddPoolStockKey(id, 0, 1, 1);
    Refresh(m_pool.GetPoolStockKey(id));
  }
}

// Does nothing when no list was loaded yet; ResetData covers that case with its own call of
// LoadGroupList.
void CSectorDynamicWnd::ReloadGroupList() {
  if (!m_groupList) return;
  delete m_groupList;
  m_groupList = nullptr;
  LoadGroupList();
}

BOOL CSectorDynamicWnd::ResolveSecondIndex() {
  CSectorPaneWnd* pane = FindSectorPane();
  CStockKey* index0 = IndexKey0();
  if (!pane || !index0) return FALSE;
  // Cleared first, so that an exchange without a second index does not keep the key of the former
  // one. The function still returns TRUE then: the result only tells that the pane and index 0
  // were found.
  m_secondIndex = nullptr;
  const std::string id = sectordyn::SecondIndexId(index0->GetExchID(), pane->GetSubExchange());
  if (!id.empty() && m_pool.AddPoolStockKey(id, 0, 1, 1))
    m_secondIndex = m_pool.GetPoolStockKey(id);
  Refresh(m_secondIndex);
  Refresh(index0);
  return TRUE;
}

// Finds the active sector's key among the pane's rows, reads its member table as a string and has
// that split into symbol records. The early returns keep the former ids, so a caller that wants a
// fresh list calls ClearSectorIds first.
void CSectorDynamicWnd::LoadSectorIds() {
  CSectorPaneWnd* pane = FindSectorPane();
  CSectorModeData* s = Settings();
  if (!pane || !s) return;
  // The active sector: the last row whose key has the settings' id.
  const std::string active = s->GetActiveSymbolID(0);
  CStockKey* sector = nullptr;
  for (int row = 0; row < pane->GetSectorCount(); ++row) {
    CStockKey* k = pane->GetSectorKey(row);
    if (!k) continue;
    std::string id;
    k->GetID(id);
    if (id == active) sector = k;
  }
  if (!sector) return;
  sector->UpdateDBData(DB_SECTOR_MEMBERS, "");
  std::vector<std::string> strings;
  if (!sector->GetDBItemStringArrayAt(DB_SECTOR_MEMBERS, 0, "", strings) || strings.empty()) return;
  void* records = nullptr;
  int count = 0;
  std::vector<std::string> ids;
  if (MVGetBaseAttrs(strings.front().c_str(), &records, &count, 1) && records) {
    const auto* rows = static_cast<const ProviderSymbolRecord*>(records);
    for (int i = 0; i < count; ++i) {
      // The id field may be filled to its last byte, so the length is limited to the field's size.
      const std::string id(rows[i].szID, strnlen(rows[i].szID, sizeof rows[i].szID));
      if (!id.empty()) ids.push_back(id);
    }
  }
  // The block is ours also when the call failed.
  std::free(records);
  // The list may be empty here when the call gave no records; the retry timer then tries again.
  m_sectorIds = ids;
  for (const std::string& id : m_sectorIds) {
    m_pool.AddPoolStockKey(id, 0, 1, 1);
    Refresh(m_pool.GetPoolStockKey(id));
  }
}

void CSectorDynamicWnd::ClearSectorIds() {
  // The keys leave the pool before the ids are cleared, since the ids are what names them.
  for (const std::string& id : m_sectorIds) m_pool.DelPoolStockKey(id);
  m_sectorIds.clear();
}

// If loading returns early the list stays empty, and the retry timer fills it once the sector's
// data is there and the chart is visible. Selection and track go because they belong to the former
// members.
void CSectorDynamicWnd::ReloadSectors() {
  ClearSectorIds();
  LoadSectorIds();
  m_selectedId.clear();
  m_track.clear();
  if (GetSafeHwnd()) Invalidate(FALSE);
}

// ---- Life cycle ----

int CSectorDynamicWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // Created without a size; LayoutTabs gives the strip its place. Returning -1 makes the creation
  // of this window fail too.
  if (!m_tab.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this, kTabId))
    return -1;
  if (IStockMgrService* service = pane::shared::Service()) service->AddNotifyWnd(GetSafeHwnd());
  SetTimer(kRotateTimer, kRotateMs, nullptr);
  SetTimer(kRetryTimer, kRetryMs, nullptr);
  EnableToolTips(TRUE);
  m_tip.Create(this, TTS_NOPREFIX);
  // Setting a maximum width makes the tip honour the line breaks in its text, and the huge value
  // keeps it from wrapping elsewhere.
  m_tip.SetMaxTipWidth(0x7FFFFFFF);
  return 0;
}

void CSectorDynamicWnd::OnDestroy() {
  // Undone while the handle still exists, as the service knows the window by it.
  if (IStockMgrService* service = pane::shared::Service()) service->RemoveNotifyWnd(GetSafeHwnd());
  KillTimer(kRotateTimer);
  KillTimer(kRetryTimer);
  ClearHitRegions();
  CWnd::OnDestroy();
}

// The order matters: the pool is set up before keys are added, and the list's id before the list
// is loaded. m_initialised comes last, and until then OnSize does no layout.
void CSectorDynamicWnd::Init() {
  if (m_initialised || !GetSafeHwnd()) return;
  m_pool.Init("");
  SetGroupListId();
  LoadGroupList();
  ResolveSecondIndex();
  CColorScheme* scheme = GetFrameColorTable(this);
  if (!scheme) return;
  m_tab.SetBKColor(scheme->GetStyle(), scheme->GetColor(kDynSlotTabBack));
  if (CSectorModeData* s = Settings()) {
    if (CFontRef* font = s->GetFont(0)) m_tab.SetTabFont(font->GetFont(), FALSE);
    // A stored mode outside the tabs is pulled to the nearest one, for instance -1 to 0.
    m_mode = std::clamp(s->GetDynamic(), 0, kModeCount - 1);
  }
  InitTabs();
  CRect client;
  GetClientRect(&client);
  LayoutTabs(client.Width(), client.Height());
  m_initialised = TRUE;
}

// Tabs are inserted in the order of the modes, because OnTabChanged takes the selected tab's index
// as the mode.
void CSectorDynamicWnd::InitTabs() {
  m_tab.RemoveAllTabs();
  for (int i = 0; i < kModeCount; ++i)
    m_tab.InsertTab(i, win::LoadStringText(kTabTexts[i]).c_str(), 1);
  if (Settings()) {
    m_tab.SetCurSel(m_mode, FALSE);
    m_tab.SetTabRotate(FALSE);
  }
}

// Drops only what computing and drawing produce again. The item ids, the pool's keys and the
// selected id stay.
void CSectorDynamicWnd::ClearContainers() {
  ClearHitRegions();
  m_points.clear();
  m_track.clear();
  m_tips.clear();
  m_bubbleRects.clear();
}

// FALSE clears the drawn results alone. TRUE also reads both lists and the second index again,
// starting with the list's id, which may have changed with the pane's index.
void CSectorDynamicWnd::ResetData(BOOL reload) {
  ClearContainers();
  if (!reload) return;
  SetGroupListId();
  ReloadGroupList();
  if (!m_groupList) LoadGroupList();
  ReloadSectors();
  ResolveSecondIndex();
  ComputeRanges();
  if (GetSafeHwnd()) Invalidate(FALSE);
}

void CSectorDynamicWnd::Activate(BOOL on) {
  if (on) {
    // The pane's index keys come back first; the members' keys with the next retry.
    ResolveSecondIndex();
    if (m_sectorIds.empty()) LoadSectorIds();
    // The list is created anew because loading it is what puts its symbols' keys back into the
    // pool after a deactivation.
    if (m_groupList) {
      delete m_groupList;
      m_groupList = nullptr;
      SetGroupListId();
      LoadGroupList();
    }
    return;
  }
  // The pool drops every key; the ids go too, so the retry timer reads them again.
  m_pool.ClearPoolStockKey();
  // It pointed to a key of the pool that was just cleared.
  m_secondIndex = nullptr;
  m_sectorIds.clear();
}

// ---- Computing ----

void CSectorDynamicWnd::ComputeRanges() {
  CStockKey* index0 = IndexKey0();
  // Copies each key's fields into plain structs and leaves the arithmetic to sectordyn, which
  // fills m_points and m_ranges.
  const int n = GetItemCount();
  std::vector<sectordyn::ItemQuote> items(static_cast<size_t>(std::max(n, 0)));
  for (int i = 0; i < n; ++i) {
    CStockKey* k = GetItemKey(i);
    sectordyn::ItemQuote& q = items[static_cast<size_t>(i)];
    q.bHasKey = k != nullptr;
    // An item without a key keeps its place with bHasKey FALSE, so the positions still match the
    // item indices.
    if (!k) continue;
    q.bValid = k->IsQuoteValid();
    k->GetID(q.id);
    k->GetName(q.name);
    // The share rule reads the table kinds (the engine's futures and options are 2 and 3).
    q.nSymbolType = TableKindOfSymbolType(k->GetSymbolType());
    q.nChangeRatio = k->GetField(FIELD_CHANGE_RATIO);
    q.nVolume = k->GetField(FIELD_TOTAL_VOLUME);
    // The reference share counts as present only if the field has a value and its text is not
    // empty.
    q.bRefShare = k->GetFieldString(FIELD_REF_SHARE, q.refShareText, 0) != FIELD_NO_VALUE &&
                  !q.refShareText.empty();
  }
  sectordyn::ComputeRanges(m_mode, m_points, items, IndexQuoteOf(index0),
                           IndexQuoteOf(m_secondIndex), m_ranges);
}

// Computes the selected item's path through the day from minute bars and stores it as pixels of
// the present m_scale, so it has to run again whenever the scale changes. With an empty id, or
// without valid quotes of the item and index 0, the track stays empty and the result is FALSE.
BOOL CSectorDynamicWnd::BuildTrack(const std::string& id) {
  m_track.clear();
  CStockKey* index0 = IndexKey0();
  CStockKey* sector = id.empty() ? nullptr : m_pool.GetPoolStockKey(id);
  if (id.empty() || !Valid(index0) || !Valid(sector)) return FALSE;
  sectordyn::TrackInput in;
  in.nMode = m_mode;
  in.index0 = MinutesOf(index0);
  in.bSecond = Valid(m_secondIndex);
  if (in.bSecond) in.second = MinutesOf(m_secondIndex);
  in.sector = MinutesOf(sector);
  in.nSectorRef = sector->GetField(FIELD_REF_PRICE);
  in.nSymbolType = TableKindOfSymbolType(sector->GetSymbolType());
  in.index0Quote = IndexQuoteOf(index0);
  in.bRefShare = sector->GetFieldString(FIELD_REF_SHARE, in.refShareText, 0) != FIELD_NO_VALUE &&
                 !in.refShareText.empty();
  in.nNowTime = sector->GetField(FIELD_TIME);
  in.nNowVolume = sector->GetField(FIELD_TOTAL_VOLUME);
  in.nNowRatio = sector->GetField(FIELD_CHANGE_RATIO);
  in.nIndex0Volume = index0->GetField(FIELD_TOTAL_VOLUME);
  if (in.bSecond) in.nSecondVolume = m_secondIndex->GetField(FIELD_TOTAL_VOLUME);
  std::vector<std::string> dirty;
  const std::vector<sectordyn::TrackValue> values = sectordyn::BuildTrackValues(in, &dirty);
  for (const std::string& t : dirty) Trace(Format("%s: Dirty Data -- ChangeRatio \n", t.c_str()));
  for (const sectordyn::TrackValue& v : values) {
    const POINT p{sectordyn::MapX(m_scale, v.x), sectordyn::MapY(m_scale, v.ratio)};
    // Points outside the plot are left out, so the line later joins their neighbours directly.
    if (m_scale.plot.PtInRect(p)) m_track.push_back(p);
  }
  return TRUE;
}

// ---- Layout and drawing ----

void CSectorDynamicWnd::LayoutTabs(int cx, int cy) {
  if (!m_tab.GetSafeHwnd()) return;
  // The strip takes the lowest 18 pixels. In a client 300 high it starts at 282, while the plot
  // ends at 270, 30 above the bottom.
  m_tab.MoveWindow(0, cy - kDynTabHeight, cx, kDynTabHeight);
  m_tab.ShowWindow(SW_SHOW);
  CClientDC dc(this);
  RecalcLayout(&dc);
  Invalidate(FALSE);
}

// Copies the ranges into the scale, so ComputeRanges should have run before. It needs a DC because
// the axis stands at least one measured label width from the left border.
void CSectorDynamicWnd::RecalcLayout(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  m_scale.plot = sectordyn::PlotOfClient(client);
  m_scale.m_xMin = m_ranges.m_xMin;
  m_scale.m_xMax = m_ranges.m_xMax;
  m_scale.m_yMin = m_ranges.m_yMin;
  m_scale.m_yMax = m_ranges.m_yMax;
  CSectorModeData* s = Settings();
  CFontRef* font = s ? s->GetSmallerFont(1) : nullptr;
  CFont* old = font && font->GetFont() ? dc->SelectObject(font->GetFont()) : nullptr;
  CRect text(0, 0, 0, 0);
  // DT_CALCRECT only measures. The smaller font is selected for it because the labels are drawn in
  // that font.
  dc->DrawText("-00.00%-", &text, DT_CALCRECT | DT_SINGLELINE);
  if (old) dc->SelectObject(old);
  sectordyn::PlaceAxes(m_scale, m_mode, text.Width());
}

void CSectorDynamicWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0 || !m_initialised) return;
  LayoutTabs(cx, cy);
  // The track holds pixels of the former size and must be mapped again.
  BuildTrack(m_selectedId);
}

void CSectorDynamicWnd::OnPaint() {
  // Constructed before the dragging test, because it validates the update region; leaving without
  // it would bring WM_PAINT back again and again.
  CPaintDC paint(this);
  CSectorPaneWnd* pane = FindSectorPane();
  if (pane && pane->IsDragging()) return;
  CRect client;
  GetClientRect(&client);
  PaintSectorChart(paint, client, [&](CDC* dc) {
    dc->FillSolidRect(&client, Colour(kDynSlotBack));
    OnDraw(dc);
  });
}

void CSectorDynamicWnd::OnDraw(CDC* dc) {
  // The steps depend on each other: the ranges feed the scale, the scale feeds the labels that
  // DrawAxes builds, and bubbles and track are mapped with it.
  ComputeRanges();
  RecalcLayout(dc);
  const CRect& p = m_scale.plot;
  CBrush frame(Colour(kDynSlotFrame));
  dc->FrameRect(&p, &frame);
  if (p.right < m_scale.m_axisX || p.right < p.left) return;
  DrawAxes(dc);
  if (p.Width() < kMinPlotWidth || p.Height() < kMinPlotHeight) {
    QoLog().Write(kLogDetailLevel, "%s: chart is too small\n", kLogLabel);
    return;
  }
  DrawBubbles(dc);
  // Drawn after the bubbles, so that a bubble does not cover the text.
  for (const AxisLabel& l : m_yLabels) DrawAxisLabel(dc, l, FALSE);
  for (const AxisLabel& l : m_xLabels) DrawAxisLabel(dc, l, TRUE);
  // Rebuilt at each drawing, since the ranges, and with them each pixel position, may have moved.
  BuildTrack(m_selectedId);
  DrawTrack(dc);
}

void CSectorDynamicWnd::DrawAxes(CDC* dc) {
  CSectorModeData* s = Settings();
  CFontRef* font = s ? s->GetSmallerFont(1) : nullptr;
  CFont* old = font && font->GetFont() ? dc->SelectObject(font->GetFont()) : nullptr;
  dc->SetBkMode(TRANSPARENT);
  // The font is selected before the state is saved, so RestoreDC removes just the clipping and the
  // old font is put back separately below.
  const int saved = dc->SaveDC();
  dc->IntersectClipRect(&m_scale.plot);
  const CSize size = dc->GetTextExtent(std::string("--00.00%"));
  sectordyn::BuildAxisLabels(m_scale, size.cx, size.cy, m_xLabels, m_yLabels);
  for (const AxisLabel& l : m_yLabels)
    DrawSolidLine(dc, m_scale.plot.left, l.y, m_scale.plot.right, l.y, 0, Colour(kDynSlotAxis));
  dc->RestoreDC(saved);
  if (old) dc->SelectObject(old);
}

void CSectorDynamicWnd::DrawAxisLabel(CDC* dc, const AxisLabel& l, BOOL horizontal) {
  const CRect& p = m_scale.plot;
  // PtInRect leaves out the right and bottom edges, so a label exactly on plot.right is not drawn.
  if (!p.PtInRect(CPoint(l.x, l.y))) return;
  CSectorModeData* s = Settings();
  CFontRef* font = s ? s->GetSmallerFont(1) : nullptr;
  CFont* oldFont = font && font->GetFont() ? dc->SelectObject(font->GetFont()) : nullptr;
  CPen pen(PS_SOLID, 1, Colour(kDynSlotLabel));
  CPen* oldPen = dc->SelectObject(&pen);
  dc->SetTextColor(Colour(kDynSlotLabel));
  dc->SetBkMode(TRANSPARENT);
  CRect text(0, 0, 0, 0);
  dc->DrawText(l.text.c_str(), &text, DT_CALCRECT | DT_SINGLELINE);
  const int w = text.Width(), h = text.Height();
  int x, y;
  if (horizontal) {
    dc->MoveTo(l.x, l.y - 5);
    dc->LineTo(l.x, l.y);
    x = l.x - w / 2;
    y = l.y + h / 2;
  } else {
    dc->MoveTo(l.x - 5, l.y);
    dc->LineTo(l.x + 5, l.y);
    // A text 40 wide starts 50 pixels left of the axis and ends 10 before it, clear of the tick
    // that reaches 5 to each side.
    x = l.x - w - 10;
    y = l.y - h / 2;
  }
  x = std::clamp(x, static_cast<int>(p.left), static_cast<int>(p.right));
  dc->TextOut(x, y, l.text.c_str(), static_cast<int>(l.text.size()));
  // The pen is local and must leave the DC before its destructor deletes it.
  dc->SelectObject(oldPen);
  if (oldFont) dc->SelectObject(oldFont);
}

void CSectorDynamicWnd::DrawBubbles(CDC* dc) {
  // Regions, tips and rectangles are emptied together and filled again bubble by bubble, so they
  // match what this drawing shows.
  ClearHitRegions();
  m_tips.clear();
  m_bubbleRects.clear();
  const std::string xLabel =
      win::LoadStringText(IsShareChange(m_mode) ? kShareChangeLabel : kShareLabel);
  const std::string yLabel = win::LoadStringText(kRatioLabel);
  const std::string vLabel = win::LoadStringText(kVolumeLabel);
  dc->SetBkMode(TRANSPARENT);
  const CRect& plot = m_scale.plot;
  CPen outline(PS_SOLID, 1, RGB(0, 0, 0));
  CPen* oldPen = dc->SelectObject(&outline);
  for (size_t i = 0; i < m_points.size(); ++i) {
    const SectorPoint& pt = m_points[i];
    if (pt.id.empty() || pt.name.empty()) continue;
    if (pt.x == -2147483648.0 || pt.y == -2147483648.0) continue;
    if (pt.volume == 0 || pt.volume == FIELD_NO_VALUE) continue;
    // In these modes a horizontal value of 0 gets no bubble; in the others it is drawn like any
    // other change.
    if ((m_mode == 0 || m_mode == 2) && pt.x == 0) continue;
    const int px = sectordyn::MapX(m_scale, pt.x);
    const int py = sectordyn::MapY(m_scale, pt.y);
    int r = sectordyn::GetBubbleRadius(plot, pt.volume, m_ranges.m_dTotalVolume);
    // Modes 0 and 1 draw with twice the radius, as far as the plot allows; the others keep the
    // plain radius.
    if (m_mode == 0 || m_mode == 1) r = sectordyn::FitBubbleRadius(r, px, py, plot);
    if (px == m_scale.m_axisX && py == m_scale.m_axisY) continue;
    const CRect rect(px - r, py - r, px + r, py + r);
    // The colour follows the position in m_points, counting skipped points too, so one missing
    // quote does not recolour the rest.
    CBrush fill(static_cast<COLORREF>(sectordyn::BubbleColour(i)));
    CBrush* oldBrush = dc->SelectObject(&fill);
    dc->Ellipse(&rect);
    dc->SelectObject(oldBrush);
    const std::string tip =
        pt.name + Format("\r\n%s:%5.2f%% \r\n%s:%5.2f%% \r\n%s: %d", xLabel.c_str(), pt.x,
                         yLabel.c_str(), pt.y, vLabel.c_str(), pt.volume);
    AddHitRegion(rect, pt.id, tip);
  }
  dc->SelectObject(oldPen);
  // The two axes are drawn last and so run across the bubbles.
  DrawSolidLine(dc, plot.left, m_scale.m_axisY, plot.right, m_scale.m_axisY, 0,
                Colour(kDynSlotAxis));
  DrawSolidLine(dc, m_scale.m_axisX, plot.top, m_scale.m_axisX, plot.bottom, 0,
                Colour(kDynSlotAxis));
}

void CSectorDynamicWnd::DrawTrack(CDC* dc) {
  if (m_track.empty()) return;
  const POINT first = m_track.front();
  // A hollow square marks where the day began.
  CRgn outer, inner;
  if (outer.CreateRectRgn(first.x - 8, first.y - 4, first.x, first.y + 4) &&
      inner.CreateRectRgn(first.x - 6, first.y - 2, first.x - 2, first.y + 2)) {
    // For a first point (100, 50) the outer square covers 92..100 by 46..54 and the inner 94..98
    // by 48..52; their difference is a frame 2 pixels wide.
    outer.CombineRgn(&outer, &inner, RGN_DIFF);
    CBrush red(kTrackColour);
    dc->FillRgn(&outer, &red);
  }
  const int saved = dc->SaveDC();
  dc->IntersectClipRect(&m_scale.plot);
  CPen pen(PS_SOLID, 1, kTrackColour);
  CPen* old = dc->SelectObject(&pen);
  dc->Polyline(m_track.data(), static_cast<int>(m_track.size()));
  dc->SelectObject(old);
  dc->RestoreDC(saved);
}

void CSectorDynamicWnd::AddHitRegion(const CRect& rect, const std::string& id,
                                     const std::string& tip) {
  m_tips[id] = tip;
  m_bubbleRects[id] = rect;
  auto rgn = std::make_unique<CRgn>();
  if (!rgn->CreateEllipticRgnIndirect(&rect)) return;
  // The map knows a region only by its handle, which stays valid because m_regionObjects owns the
  // object. Moving the pointer does not change the handle.
  m_regions[static_cast<HRGN>(*rgn)] = id;
  m_regionObjects.push_back(std::move(rgn));
}

// Both containers are emptied together, since a handle left in m_regions would name a deleted
// region.
void CSectorDynamicWnd::ClearHitRegions() {
  for (auto& rgn : m_regionObjects) rgn->DeleteObject();
  m_regionObjects.clear();
  m_regions.clear();
}

// The regions are ellipses, so the corners of a bubble's rectangle do not hit. Where bubbles
// overlap, the first match in the map's order is returned; elsewhere the id is empty.
std::string CSectorDynamicWnd::HitTest(int x, int y) const {
  for (const auto& [rgn, id] : m_regions)
    if (PtInRegion(rgn, x, y)) return id;
  return {};
}

CRect CSectorDynamicWnd::GetBubbleRect(const std::string& id) const {
  auto it = m_bubbleRects.find(id);
  return it != m_bubbleRects.end() ? it->second : CRect();
}

std::string CSectorDynamicWnd::GetTipText(const std::string& id) const {
  auto it = m_tips.find(id);
  return it != m_tips.end() ? it->second : std::string();
}

// ---- Input ----

BOOL CSectorDynamicWnd::PreTranslateMessage(MSG* pMsg) {
  // The tip control sees mouse messages only if they are relayed to it.
  if (m_tip.GetSafeHwnd() && pMsg) m_tip.RelayEvent(pMsg);
  return CWnd::PreTranslateMessage(pMsg);
}

void CSectorDynamicWnd::SetStatusText(const std::string& text) {
  auto* frame = dynamic_cast<CMainFrameHost*>(GetOwnerMainFrame(this));
  CStatusBar* bar = frame ? frame->GetStatusBar() : nullptr;
  if (!bar) return;
  if (text.empty())
    bar->CancelTimedMessage();
  else
    bar->ShowTimedMessage(text);
  bar->UpdateWindow();
}

void CSectorDynamicWnd::OnMouseMove(UINT nFlags, CPoint point) {
  const std::string id = HitTest(point.x, point.y);
  if (!id.empty()) {
    // The tool is replaced only when another bubble is entered, so moving within one does not
    // restart the tip.
    if (id != m_tipId) {
      // One tool, the hovered bubble's; the tip sees this move too, so it shows without another.
      ToolTipRemoveTools(&m_tip, this, 1);
      ToolTipAddRectTool(&m_tip, this, GetTipText(id), GetBubbleRect(id), 1);
      m_tip.Activate(TRUE);
      m_tip.SetDelayTime(TTDT_AUTOMATIC, kTipDelayMs);
      MSG move{};
      move.hwnd = GetSafeHwnd();
      move.message = WM_MOUSEMOVE;
      move.wParam = nFlags;
      move.lParam = MAKELPARAM(point.x, point.y);
      m_tip.RelayEvent(&move);
      m_tipId = id;
    }
    // A repaint may have moved the bubble.
    const CRect rect = GetBubbleRect(id);
    m_tip.SetToolRect(this, 1, &rect);
    m_tip.UpdateTipText(GetTipText(id).c_str(), this, 1);
    // The name and values come from m_points; if the id is no longer there, the status text is
    // cleared.
    auto it = std::find_if(m_points.begin(), m_points.end(),
                           [&id](const SectorPoint& p) { return p.id == id; });
    if (it != m_points.end()) {
      const std::string xLabel =
          win::LoadStringText(IsShareChange(m_mode) ? kShareChangeLabel : kShareLabel);
      const std::string yLabel = win::LoadStringText(kRatioLabel);
      SetStatusText(Format("%s %s %s:%.2f%%  %s:%.2f%%", it->name.c_str(), it->id.c_str(),
                           xLabel.c_str(), it->x, yLabel.c_str(), it->y));
    } else {
      SetStatusText(std::string());
    }
  } else {
    SetStatusText(std::string());
    ToolTipRemoveTools(&m_tip, this, 1);
    m_tip.Activate(FALSE);
    // Forgotten so that entering the same bubble again adds its tool anew.
    m_tipId.clear();
  }
  CWnd::OnMouseMove(nFlags, point);
}

void CSectorDynamicWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  const std::string id = HitTest(point.x, point.y);
  Trace(Format("hit on: %s \n", id.c_str()));
  if (CSectorPaneWnd* pane = FindSectorPane(); pane && !id.empty()) pane->OnDynChartSelect(id);
  // A click on the selected bubble takes the selection back. A click beside the bubbles has an
  // empty id and, through BuildTrack, clears the track as well.
  if (id != m_selectedId) {
    BuildTrack(id);
    m_selectedId = id;
  } else {
    m_track.clear();
    m_selectedId.clear();
  }
  Invalidate(FALSE);
  CWnd::OnLButtonDown(nFlags, point);
}

void CSectorDynamicWnd::SelectTab(int tab) {
  // The count is added first because % of a negative number is negative in C++: with 4 modes, -1
  // becomes 3 and 4 becomes 0.
  m_tab.SetCurSel((tab + kModeCount) % kModeCount, TRUE);
}

void CSectorDynamicWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar == VK_BACK)
    SelectTab(m_tab.GetCurSel() - 1);
  else if (nChar == VK_SPACE)
    SelectTab(m_tab.GetCurSel() + 1);
  (void)nRepCnt;
  (void)nFlags;
}

void CSectorDynamicWnd::OnTabChanged() {
  // The selected id may not exist among the new mode's items, so selection and track are dropped.
  // The repaint computes the points for the new mode by itself.
  m_selectedId.clear();
  m_track.clear();
  m_mode = std::clamp(m_tab.GetCurSel(), 0, kModeCount - 1);
  if (CSectorModeData* s = Settings()) s->SetDynamic(m_mode);
  if (CSectorPaneWnd* pane = FindSectorPane()) pane->SetPageModified(2);
  Invalidate(FALSE);
}

BOOL CSectorDynamicWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kTabId && HIWORD(wParam) == kDynTabSelChange) {
    OnTabChanged();
    return TRUE;
  }
  // The strip's rotation button: timer 1001 steps through the modes while it is down.
  if (LOWORD(wParam) == kTabId && HIWORD(wParam) == kDynTabRotate) {
    m_tab.SetTabRotate(!m_tab.GetTabRotate());
    m_tab.Invalidate(FALSE);
    return TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}

void CSectorDynamicWnd::OnTimer(UINT_PTR id) {
  if (id == kRotateTimer) {
    // The timer runs all the time; the strip's rotation state decides at each tick whether a tab
    // is turned.
    if (m_tab.GetTabRotate()) SelectTab(m_tab.GetCurSel() + 1);
    return;
  }
  if (id == kRetryTimer) {
    // A hidden chart (no "ShowScatter") subscribes nothing; showing it reloads the members.
    if (!m_sectorIds.empty() || !IsWindowVisible()) return;
    ClearSectorIds();
    LoadSectorIds();
    Invalidate(FALSE);
    return;
  }
  CWnd::OnTimer(id);
}

// ---- Notices ----

LRESULT CSectorDynamicWnd::OnDataNotify(int type, const char* record) {
  // The result is 1 when the notice led to a repaint and 0 otherwise.
  CStockKey* index0 = IndexKey0();
  switch (type) {
    case kDynNoticeExch:
    case kDynNoticeExchSymbols:
      if (IsWindowVisible()) ResolveSecondIndex();
      return 0;
    case kDynNoticeSunrise: {
      ClearContainers();
      for (int i = 0; i < GetItemCount(); ++i) {
        CStockKey* k = GetItemKey(i);
        if (!Valid(k)) break;
        k->UpdateQuote();
      }
      if (Valid(index0)) {
        index0->UpdateQuote();
        if (Valid(m_secondIndex)) m_secondIndex->UpdateQuote();
      }
      return 0;
    }
    case kDynNoticeQuote:
    case kDynNoticeTick: {
      // The hub sends every symbol's notices: a hidden chart (no "ShowScatter") reads nothing,
      // and the index keys are read again only for their own notices.
      if (!record || !IsWindowVisible()) return 0;
      const CDataNotice notice(type, record);
      const std::string id = notice.Symbol();
      BOOL changed = FALSE;
      // The two updates are joined with | and not ||, so that the tick is updated even if the
      // quote has already changed.
      if (CStockKey* k = id.empty() ? nullptr : m_pool.GetPoolStockKey(id); Valid(k))
        changed = k->UpdateQuote() | k->UpdateTick(1, 0, 0);
      for (CStockKey* k : {index0, m_secondIndex}) {
        std::string kid;
        if (Valid(k)) k->GetID(kid);
        if (!kid.empty() && notice.NamesSymbol(kid, true))
          changed |= k->UpdateQuote() | k->UpdateTick(1, 0, 0);
      }
      // Notices that change none of the chart's keys cause no repaint.
      if (!changed) return 0;
      Invalidate(FALSE);
      return 1;
    }
    case kDynNoticeTickList: {
      if (!record || !IsWindowVisible()) return 0;
      const CDataNotice notice(type, record);
      auto hand = [&](CStockKey* k) {
        if (!k) return;
        std::string kid;
        k->GetID(kid);
        // The record is handed on only to keys it names, and null keys are passed over before
        // that.
        if (notice.NamesSymbol(kid, true)) k->OnMVSDataNotify(type, record);
      };
      for (int i = 0; i < GetItemCount(); ++i) hand(GetItemKey(i));
      hand(index0);
      hand(m_secondIndex);
      Invalidate(FALSE);
      return 1;
    }
    case kDynNoticeData:
      if (!record || !IsWindowVisible()) return 0;
      Invalidate(FALSE);
      return 1;
    default:
      return 0;
  }
}

LRESULT CSectorDynamicWnd::OnRefresh() {
  // The buffer is cleared before the updates so that they do not build on old data. The lambda
  // does not test for null; its callers do.
  auto reload = [](CStockKey* k) {
    k->ClearBuffer(1);
    k->UpdateQuote();
    k->UpdateTick(1, 0, 0);
    k->UpdateData(1);
  };
  for (int i = 0; i < GetItemCount(); ++i) {
    CStockKey* k = GetItemKey(i);
    if (!k) break;
    reload(k);
  }
  if (CStockKey* k = IndexKey0()) reload(k);
  if (m_secondIndex) reload(m_secondIndex);
  ResetData(TRUE);
  return 0;
}

BOOL CSectorDynamicWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // TRUE marks a message as handled, with the answer in *pResult; the rest goes to the base class.
  if (message == WM_MV_NOTIFY) {
    *pResult = OnDataNotify(static_cast<int>(wParam), reinterpret_cast<const char*>(lParam));
    return TRUE;
  }
  if (message == kDynMsgRefresh) {
    *pResult = OnRefresh();
    return TRUE;
  }
  if (message == kDynMsgColorChanged || message == kDynMsgRepaint) {
    // The strip keeps its own background colour, so a changed scheme has to be handed to it; a
    // plain repaint skips that.
    if (message == kDynMsgColorChanged)
      if (CColorScheme* scheme = GetFrameColorTable(this))
        m_tab.SetBKColor(scheme->GetStyle(), scheme->GetColor(kDynSlotTabBack));
    m_tab.Invalidate(FALSE);
    Invalidate(FALSE);
    *pResult = 0;
    return TRUE;
  }
  return CWnd::OnMessage(message, wParam, lParam, pResult);
}

// ---- Printing ----

void CSectorDynamicWnd::PrintTo(CDC* dc, BOOL offset) {
  if (!dc || !GetSafeHwnd()) return;
  CRect window;
  GetWindowRect(&window);
  // Leaves out the strip's 18 pixels and 2 more; the tabs are printed by themselves further down.
  window.bottom -= kDynTabHeight + 2;
  ScreenToClient(&window);
  // OffsetViewportOrg returns the former origin, which is put back after the chart so that the
  // strip's offset starts from it again.
  const CPoint origin = offset ? dc->OffsetViewportOrg(window.left, window.top) : CPoint(0, 0);
  dc->FillSolidRect(&window, Colour(kDynSlotBack));
  // The same drawing as on screen, so it also lays out the scale and records the bubbles' regions
  // anew.
  OnDraw(dc);
  if (offset) dc->SetViewportOrg(origin);
  CRect tab;
  m_tab.GetWindowRect(&tab);
  ScreenToClient(&tab);
  const CPoint tabOrigin = offset ? dc->OffsetViewportOrg(tab.left, tab.top) : CPoint(0, 0);
  CRect tabClient;
  m_tab.GetClientRect(&tabClient);
  m_tab.Print(dc, tabClient);
  if (offset) dc->SetViewportOrg(tabOrigin);
}
