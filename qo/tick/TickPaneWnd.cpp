/*
 * Runs a market-data pane that shows one symbol in up to three child windows, chosen by the page
 * type. CreateChildren makes an object for each class, but a window is created only when
 * ShowChildSet or ExchangeSelectedChild puts the class into m_visible. A symbol change loads the
 * key, works out the allowed classes from it, shows the children and lays them out, in that order,
 * as each step reads what an earlier one left. Data notices go to the key first and then to the
 * visible children. m_pStockKey only points into m_pKeyPool and is cleared whenever the pool is
 * emptied.
 */
#include "qo/tick/TickChildNames.h"
#include "qo/tick/TickPaneWnd.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "QOLog/QOLog.h"
#include "feed/Fields.h"
#include "QOVProxy/QOVProxy.h"
#include "qo/base/AppHost.h"
#include "qo/base/AppLog.h"
#include "qo/base/FontRef.h"
#include "qo/base/Messages.h"
#include "qo/base/QovCommands.h"
#include "qo/pane/FieldCodeMap.h"
#include "qo/chart/ToolMgr.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/qoDoc.h"
#include "qo/document/qoView.h"
#include "qo/marketdata/DataNotice.h"
#include "qo/marketdata/StockList.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/mode/ModeData.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/pane/PaneShared.h"
#include "qo/pane/PaneFrame.h"
#include "qo/pane/PaneRecord.h"
#include "qo/quote/BenchmarkList.h"
#include "qo/quote/TileBitBlt.h"
#include "qo/services/SysParam.h"
#include "qo/session/MgrQov.h"
#include "qo/tick/TickHtmlSink.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickNoToolChildWnd.h"
#include "qo/tick/TickSubchartTabs.h"
#include "qo/base/MemDCBuffer.h"
#include "qoStock/StockKey.h"
#include "qoStock/StockkeyPoolMgr.h"
#include "qoUI/ResourceBitmap.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"
#include "win/TextCase.h"
#include "win/TextUtil.h"
#include "win/Time.h"
#include "win/ToolTips.h"
#include "win/WinApp.h"

// Dynamic but not creatable by name: its constructor needs the number of the class it stands in
// for.
IMPLEMENT_DYNAMIC(CTickUnassignedChildWnd, CTickChildWnd)
IMPLEMENT_DYNCREATE(CTickPaneWnd, CPaneWnd)

namespace {

using pane::shared::kSlotBackground;
using pane::shared::kSlotText;
using pane::shared::MainFrameOf;
using pane::shared::Service;

constexpr int kTickSlotFrame = 70;
// The group button's mark: one 13-pixel cell per colour-scheme style, the mask grey left out.
constexpr UINT kGroupMarkBitmap = 84;
constexpr int kGroupMarkSize = 13;
constexpr COLORREF kGroupMarkMask = RGB(127, 127, 127);
constexpr int kTickFieldCodeTable = 4;
// The kind is a 32-bit value and the text follows it directly: 72 + 4 = 76.
constexpr size_t kSettingKindAt = 72;
constexpr size_t kSettingTextAt = 76;
constexpr int kSlowChildMs = 50;
// A list of this type is treated apart: LoadStockKey does not take its first entry as a default
// symbol, and OnSymbolNotice forces a symbol past the lock for it.
constexpr int kListTypeIds = 5;
constexpr int kDelayedSymbolType = 16;
constexpr int kDelayedExchange = 7;
// Takes the place of the usual classes when the symbol's exchange is not authorized, or when a
// delayed symbol would otherwise default to class 3, 4, 7 or 30.
constexpr int kQuickWatchClass = 27;
// Info notices (type 11) of this kind change the symbol's groups.
constexpr int kGroupInfoKind = 22;

// The position is the class number, so entry 0 is empty and class 1 is CTickChartWnd. The child of
// class n sits one lower, at index n - 1 of m_children, and m_visible holds such indexes. The
// settings hold class numbers, so moving an entry would change what a stored choice means. An
// entry left out at the end would read as null and get an unassigned child.
const char* const kTickChildClassNames[CTickPaneWnd::kClassCount + 1] = {
    nullptr,
    "CTickChartWnd",
    "CTickQuoteWnd",
    "CTickTSWnd",
    "CTickPVHTableWnd",
    "CTickPVHChartWnd",
    "CTickRSInfoWnd",
    "CTickBATableWnd",
    "CTickKWnd",
    "CTickNewsWnd",
    "CTickInstWnd",
    "CTickMarginWnd",
    "CTickBAChartWnd",
    "CTickOpenBAWnd",
    "CTickIncomeWnd",
    "CTickMajorWnd",
    "CTickReportWnd",
    "CTickCalendarWnd",
    "CTickDerivedWnd",
    "CTickCompareWnd",
    "CTickFundWnd",
    "CTickPVHTableWnd1",
    "CTickBasicInfoWnd",
    "CBenefitsWnd",
    "CCapitalWnd",
    "CStockPriceWnd",
    "CBenchMarkWnd",
    "CF10QuickWatchWnd",
    "CTickDerivedOrdersWnd",
    "CTickHoldingStockWnd",
    "CTickBestBuySellWnd",
    "CTickOddQuoteWnd",
    "CValueAnysisWnd",
    "CProfitEstimateWnd",
    "CRatingAgencyWnd",
    "CChipAnysisWnd",
    "CTickDividendWnd",
    "CTickMatchStatisticsWnd",
    "CTickRelatedWarrant",
    "CTickHTSTableWnd",
    "CTickHTCTableWnd",
    "CTickPreMarketSimWnd",
    "CPane1NetWnd",
    "CTickStockSimulate",
    "CHKMarketRuleWnd",
    "CHistTickChartWnd",
    "COddTickChart",
    "CTickTSOddWnd",
    "CTickBAOrderQueueWnd",
    "CTickBestBuySellExWnd",
    "CTickQuoteExWnd",
    "CTickOddLotTradeWnd",
    "CTickSingleBAOrderWnd",
    "CTickBATableHKModuleWnd",
    "CTickHKWnd",
    "CQuickWatchWnd",
    "CTotalOrderRank",
    "CTransIndustryRank",
    "CSingleOrderCancelRank",
    "CAccOrderCancelRank",
};

// Where a split puts its two windows along one axis.
struct TickSplit {
  int firstEnd;
  int secondStart;
};

// The split rule of the layouts: extent E between start and end, the first window's default
// extent A, the second's preferred extent P, gap g. bFirstTakesA: where the rule would give the
// first window half, it gets A.
TickSplit SplitSpan(int start, int end, int E, int A, int P, int g, bool bFirstTakesA) {
  // Half of the extent is the yardstick: whichever window wants more than half decides where the
  // cut goes, and if both do they share.
  const int half = E / 2;
  int firstEnd = start;
  bool secondAtEnd = false;
  // Both windows fit. With start 0 and E = 600, A = 400 and P = 150 put the cut at 400. A = 100, P
  // = 400 and g = 10 hold the second window at the end, from 200. With A = 200 and P = 250 neither
  // passes half, so the cut is at 300, or at 200 with bFirstTakesA.
  if (A + P <= E) {
    if (A > half) {
      firstEnd = start + A;
    } else if (P > half) {
      secondAtEnd = true;
    } else {
      firstEnd = start + (bFirstTakesA ? A : half);
    }
  } else if (A <= half) {
    // Too tight for both, but the first window's default lies within its half, so it gets that
    // whole and the second is left with less than P.
    firstEnd = start + A;
  } else if (P > half) {
    // Both want more than half, so the extent is shared in proportion: E = 600, A = 400 and P =
    // 350 give 600 * 400 / 750 = 320. The 64-bit product keeps E * A from overflowing an int.
    firstEnd = start + static_cast<int>(static_cast<long long>(E) * A / (A + P));
  } else {
    // Only the first window is too large: the second keeps its P at the end and the first takes
    // the rest.
    secondAtEnd = true;
  }
  // Here the gap comes off the first window: end = 600, P = 250 and g = 10 give 340 and 350. In
  // the other cases it comes off the second.
  if (secondAtEnd) return TickSplit{end - P - g, end - P};
  return TickSplit{firstEnd, firstEnd + g};
}

// A text height in a font of the settings (the larger size when asked).
int TickFontTextHeight(CFontRef* font, CDC* pDC, const char* text) {
  // A missing font counts as height 0, which lets GetTitleHeight go by its other font.
  if (!font) return 0;
  CSize size;
  font->GetTextExtent(size, pDC, text);
  return size.cy;
}

// Milliseconds on the performance counter, for the timing of slow children.
LONGLONG TickNowTicks() {
  LARGE_INTEGER now{};
  LARGE_INTEGER frequency{};
  // Below 1000 counts a second the divisor further down would be zero, so the coarser system tick
  // count serves instead. Callers only subtract two readings, so it does not matter where the
  // clock started.
  if (!::QueryPerformanceCounter(&now) || !::QueryPerformanceFrequency(&frequency) ||
      frequency.QuadPart < 1000)
    return static_cast<LONGLONG>(::GetTickCount64());
  // Divided first: counts times a thousand would overflow after weeks of uptime.
  return now.QuadPart / (frequency.QuadPart / 1000);
}

// The one future whose tick notices are traced entry by entry, for the feed's support.
constexpr char kTracedTickSymbol[] = "FITX11.TF";
// The tick block's time and price of a tick notice.
constexpr size_t kTickTimeAt = 208;
constexpr size_t kTickPriceAt = 172;

template <typename T>
T RecordValue(const unsigned char* record, size_t offset) {
  // Copied with memcpy because a field at some offset of a raw record need not be aligned for T.
  T value{};
  std::memcpy(&value, record + offset, sizeof(value));
  return value;
}

}  // namespace

void CTickPaneWnd::TraceTickNotice(const void* pRecord) {
  const auto* record = static_cast<const unsigned char*>(pRecord);
  const auto* id = reinterpret_cast<const char*>(record);
  // The id is a fixed-size field at the start of the record, so the comparison is bounded and does
  // not run on into the fields behind it.
  if (std::strncmp(id, kTracedTickSymbol, MV_SYMBOL_ID_SIZE) != 0) return;
  const auto count = RecordValue<int32_t>(record, offsetof(NotifySymbolQuote, nCount));
  const auto time = RecordValue<int32_t>(record, kTickTimeAt);
  const auto price = RecordValue<int32_t>(record, kTickPriceAt);
  for (int i = 0; i < MV_NOTIFY_MAX_FIELDS; ++i) {
    // Field ids are 2 bytes wide and values 4, so at is the byte offset of id i and 2 * at that of
    // its value: 6 and 12 for i = 3.
    const size_t at = sizeof(int16_t) * static_cast<size_t>(i);
    if (RecordValue<int16_t>(record, offsetof(NotifySymbolQuote, anFieldID) + at) !=
        FIELD_SYMBOL_ID)
      continue;
    const auto value = RecordValue<int32_t>(record, offsetof(NotifySymbolQuote, anValue) + 2 * at);
    QoLog().Write(QOLOG_TRACE,
                  "Pane1 SymbolTick %s nCurrentIndex = %d, nCount = %d, lTime = %d, lPrice = %d",
                  kTracedTickSymbol, value, count, time, price);
  }
}

// ---- CTickUnassignedChildWnd ----

void CTickUnassignedChildWnd::OnDraw(CDC* pDC) { FillBackground(pDC, 0); }

// OnDraw and the pane's DrawPaneInto both end here, so the placeholder looks the same on the
// screen and in a picture of the pane.
void CTickUnassignedChildWnd::FillBackground(CDC* pDC, int /*nOffsetFactor*/) {
  if (!pDC || !GetSafeHwnd()) return;
  CRect rc;
  GetClientRect(&rc);
  CColorScheme* colors = GetScheme();
  pDC->FillSolidRect(&rc, colors ? colors->GetColor(kSlotBackground) : RGB(0, 0, 0));
  if (rc.IsRectEmpty()) return;
  const COLORREF frame = colors ? colors->GetColor(kTickSlotFrame) : RGB(128, 128, 128);
  CPen pen(PS_SOLID, 1, frame);
  CPen* oldPen = pDC->SelectObject(&pen);
  // The hollow brush leaves only the outline, so Rectangle does not fill over the background just
  // painted.
  CGdiObject* oldBrush = pDC->SelectStockObject(NULL_BRUSH);
  CRect box(rc);
  box.DeflateRect(2, 2);
  pDC->Rectangle(&box);
  pDC->SelectObject(oldBrush);
  // The old pen has to be back in the DC before the local pen's destructor runs, as a pen still
  // selected into a DC cannot be deleted.
  pDC->SelectObject(oldPen);
  CFont* oldFont = nullptr;
  if (CTickModeData* mode = GetModeData())
    if (CFontRef* font = mode->GetFont(0))
      if (CFont* f = font->GetFont()) oldFont = pDC->SelectObject(f);
  pDC->SetTextColor(colors ? colors->GetColor(kSlotText) : RGB(255, 255, 255));
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  pDC->DrawText(win::LoadStringText(tick_child::NameId(m_nClassIndex)),
                &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  pDC->SetBkMode(oldMode);
  if (oldFont) pDC->SelectObject(oldFont);
}

// ---- CTickPaneWnd: construction ----

CTickPaneWnd::CTickPaneWnd()
    : m_pTabBar(std::make_unique<CTickSubchartTabs>()),
      m_pHtmlSink(std::make_unique<CTickHtmlSink>()),
      m_pKeyPool(std::make_unique<CStockkeyPoolMgr>()) {
  // -1 marks an empty slot. GetChild answers it with null, so a loop can hand on a slot without
  // testing it first.
  std::fill(std::begin(m_visible), std::end(m_visible), -1);
  InstallCommands();
}

CTickPaneWnd::~CTickPaneWnd() {
  DestroyChildObjects(m_children);
  ReleaseSymbolList();
}

const char* CTickPaneWnd::GetChildClassName(int nClassIndex) {
  if (nClassIndex < 1 || nClassIndex > kClassCount) return nullptr;
  return kTickChildClassNames[nClassIndex];
}

CRuntimeClass* CTickPaneWnd::GetChildClass(int nClassIndex) {
  const char* name = GetChildClassName(nClassIndex);
  if (!name) return nullptr;
  CRuntimeClass* cls = CRuntimeClass::FromName(name);
  // A class registered under the name that is no creatable tick child is not used.
  if (!cls || !cls->m_pfnCreateObject || !cls->IsDerivedFrom(RUNTIME_CLASS(CTickChildWnd)))
    return nullptr;
  return cls;
}

void CTickPaneWnd::DestroyChildObjects(std::vector<std::unique_ptr<CTickChildWnd>>& children) {
  for (auto& child : children) {
    // The window goes while the object is still whole; from inside a base class destructor the
    // derived class's overrides would no longer be reached.
    if (child && child->GetSafeHwnd()) child->DestroyWindow();
    child.reset();
  }
  children.clear();
}

BOOL CTickPaneWnd::CreateChildren() {
  // The new table is built aside and swapped in at the end, so the children in use stay untouched
  // if one object turns out to be of the wrong type.
  std::vector<std::unique_ptr<CTickChildWnd>> made;
  for (int i = 1; i <= kClassCount; ++i) {
    std::unique_ptr<CTickChildWnd> child;
    if (CRuntimeClass* cls = GetChildClass(i)) {
      std::unique_ptr<CObject> object(cls->CreateObject());
      if (auto* tick = DYNAMIC_DOWNCAST(CTickChildWnd, object.get())) {
        // The cast is checked before the CObject pointer gives the object up, so an object that is
        // no tick child is still freed.
        object.release();
        child.reset(tick);
      } else {
        DestroyChildObjects(made);
        return FALSE;
      }
    } else {
      // Not in the program yet: the unassigned child keeps the class's place.
      child = std::make_unique<CTickUnassignedChildWnd>(i);
    }
    child->SetParentPane(this);
    child->SetPaneContext(m_pHtmlSink.get());
    made.push_back(std::move(child));
  }
  made.emplace_back();  // the entry after the last class stays empty
  std::swap(made, m_children);
  // made now holds the former children, which are destroyed only once the new table is in place.
  DestroyChildObjects(made);
  return TRUE;
}

// Installs the caller's table and destroys the former one, which leaves made empty on return.
void CTickPaneWnd::ReplaceChildTable(std::vector<std::unique_ptr<CTickChildWnd>>& made) {
  std::swap(made, m_children);
  DestroyChildObjects(made);
}

void CTickPaneWnd::InitKeyPool() {
  const CWinApp* app = AfxGetApp();
  m_pKeyPool->Init(app ? app->m_pszProfileName : std::string());
}

CTickChildWnd* CTickPaneWnd::GetChild(int nChildIndex) const {
  // Takes a table index and not a class number. The result is null for -1, for an index past the
  // end and for the empty last entry.
  if (nChildIndex < 0 || nChildIndex >= static_cast<int>(m_children.size())) return nullptr;
  return m_children[static_cast<size_t>(nChildIndex)].get();
}

// ---- ITickPaneHost ----

CTickModeData* CTickPaneWnd::GetTickModeData() const {
  // The settings are looked up at each call and not kept. The result is null when the mode data is
  // missing or of another class, so callers test it.
  return DYNAMIC_DOWNCAST(CTickModeData, GetModeData(kModeId));
}

CDC* CTickPaneWnd::GetPaneBufferDC(int cx, int cy, BOOL bForce) {
  return CMemDCBuffer::GetShared().GetDC(cx, cy, bForce);
}

int CTickPaneWnd::GetPageSplitInfo() const {
  CPageViewWnd* view = GetPageViewWnd();
  return view ? view->GetSplitInfo() : 0;
}

int CTickPaneWnd::IsPageTracking() const { return GetPageSplitInfo(); }

BOOL CTickPaneWnd::GetStyleCursor(HCURSOR* pCursor) {
  CPageViewWnd* view = GetPageViewWnd();
  return view ? view->GetStyleCursor(pCursor) : FALSE;
}

CColorScheme* CTickPaneWnd::GetPaneColorScheme() const { return pane::shared::ColorsOf(this); }

BOOL CTickPaneWnd::HandleChildKey(int /*nVirtKey*/) {
  // The pane's keys come with its commands; no key is handled yet.
  return FALSE;
}

int CTickPaneWnd::GetAllowedClass(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetAllowedClassCount()) return nIndex;
  return m_allowed[static_cast<size_t>(nIndex)];
}

int CTickPaneWnd::FindAllowedClass(int nClassIndex) const {
  auto it = std::find(m_allowed.begin(), m_allowed.end(), nClassIndex);
  return it == m_allowed.end() ? -1 : static_cast<int>(it - m_allowed.begin());
}

// ---- Allowed classes ----

BOOL CTickPaneWnd::GetTickModeList(std::string* pText) {
  if (!pText || !MainFrameOf(this)) return FALSE;
  // The symbol kinds' own entries come with the rights document, which is not read yet; every
  // symbol has the frame's default list.
  *pText = "1,2,3";
  return TRUE;
}

BOOL CTickPaneWnd::IsExchangeAuthorized(CStockKey* pKey) {
  IStockMgrService* service = Service();
  // Without a key or a service there is nothing to ask, and the answer is yes. Once the service is
  // asked, the result starts at 0, so an answer it does not fill in means no.
  if (!pKey || !service) return TRUE;
  std::string id;
  pKey->GetID(id);
  int authorized = 0;
  service->GetSymbolExchAuth(id, &authorized);
  return authorized ? TRUE : FALSE;
}

BOOL CTickPaneWnd::HasRealtimeRight(int nExchange) {
  CAppHost* app = GetAppHost();
  if (!app) return FALSE;
  for (const std::string& part : win::Split(app->GetUserValue("REALTIMEEXCHAUTH"), ',')) {
    // Empty parts are left out because atoi reads them as 0 and they would match exchange 0. For
    // the value "1, 7" and exchange 7 the second part is trimmed and matches.
    if (std::atoi(win::Trim(part).c_str()) == nExchange && !win::Trim(part).empty()) return TRUE;
  }
  return FALSE;
}

BOOL CTickPaneWnd::IsDelayedOTCSymbol() {
  // All three must hold: symbol type 16, exchange 7 and no real-time right for that exchange.
  // Without a key the answer is FALSE.
  return m_pStockKey && m_pStockKey->GetSymbolType() == kDelayedSymbolType &&
                 m_pStockKey->GetExchID() == kDelayedExchange && !HasRealtimeRight(kDelayedExchange)
             ? TRUE
             : FALSE;
}

// Fills m_allowed, the class numbers behind the tab positions and the ones ResolveSubchart
// accepts. It starts from the settings' own list and takes out what the layout, the symbol's
// rights and the children themselves rule out. It reads m_pStockKey, so it has to run after
// LoadStockKey; without a key only the layout's default class can get in.
void CTickPaneWnd::BuildAllowedClasses() {
  CTickModeData* settings = GetTickModeData();
  std::vector<int> list;
  if (settings)
    for (unsigned id : settings->GetActiveRotatePaneID()) list.push_back(static_cast<int>(id));
  m_allowed.clear();
  auto available = [&](int cls) {
    // Class numbers start at 1 and table indexes at 0. GetChild copes with a number out of range,
    // so the range test may follow it.
    CTickChildWnd* child = GetChild(cls - 1);
    return cls >= 1 && cls <= kClassCount && child && child->CanRotate();
  };
  // The saved layout, read without the zoom.
  int layout = 0;
  if (settings) {
    const int forced = settings->GetForcedPageType();
    // The zoom is a forced page type. It is switched off for one read and on again at once;
    // returning between the two calls would end the user's zoom.
    if (forced) settings->SetPageType(0);
    layout = settings->GetPageType();
    if (forced) settings->SetPageType(1);
  }
  std::string text;
  if (GetTickModeList(&text) && !text.empty()) {
    std::vector<int> parsed;
    for (const std::string& item : win::Split(text, ',')) parsed.push_back(std::atoi(item.c_str()));
    // The mode list only fills in for settings that name no classes of their own.
    if (list.empty()) list = parsed;
    std::vector<int> candidates = list;
    auto dropFirst = [&](int cls) {
      auto it = std::find(candidates.begin(), candidates.end(), cls);
      if (it != candidates.end()) candidates.erase(it);
    };
    // Layouts 2 and 3 already show class 1 in a fixed slot, and 4 and 5 show classes 1 and 2, so
    // these are not offered again. The default list 1,2,3 becomes 2,3 for layout 2 and just 3 for
    // layout 4.
    if (layout == 2 || layout == 3) dropFirst(1);
    if (layout == 4 || layout == 5) {
      dropFirst(1);
      dropFirst(2);
    }
    if (candidates.empty())
      candidates.push_back(layout == 1 ? 1 : layout == 2 || layout == 3 ? 2 : 3);
    std::vector<int> filtered;
    if (m_pStockKey) {
      // Without the right to the exchange the settings' choice no longer counts, and class 27 is
      // the only one offered.
      if (!IsExchangeAuthorized(m_pStockKey)) {
        filtered = {kQuickWatchClass};
      } else if (IsDelayedOTCSymbol()) {
        // A delayed symbol loses classes 3, 4, 7 and 30. ResolveSubchart replaces the same four,
        // so the two places have to be changed together.
        for (int cls : candidates)
          if (cls != 3 && cls != 4 && cls != 7 && cls != 30) filtered.push_back(cls);
      } else {
        filtered = candidates;
      }
    }
    for (int cls : filtered)
      if (cls != 0 && available(cls)) m_allowed.push_back(cls);
  }
  if (m_allowed.empty()) {
    // Nothing was left, so the layout's own default is tried, and even that only if its child is
    // available. m_allowed can therefore end up empty, which GetDefaultSubchart allows for.
    int v = 0;
    if (layout == 1) v = 1;
    if (layout == 2 || layout == 3) v = 2;
    if (layout == 4 || layout == 5) v = IsDelayedOTCSymbol() ? kQuickWatchClass : 3;
    if (v && available(v)) m_allowed.push_back(v);
  }
}

int CTickPaneWnd::GetDefaultSubchart(int nPageType) const {
  // The first allowed class wins. With an empty list the layout decides: 1 for layout 1, 2 for
  // layouts 2 and 3, and 3 for the others.
  if (!m_allowed.empty() && m_allowed[0] != 0) return m_allowed[0];
  return nPageType == 1 ? 1 : nPageType == 2 || nPageType == 3 ? 2 : 3;
}

int CTickPaneWnd::ResolveSubchart(int nSubchart, int nLayout) {
  // A choice that is still allowed stands; any other becomes the default. Subchart 5 with 2 and 3
  // allowed turns into 2.
  if (FindAllowedClass(nSubchart) >= 0) return nSubchart;
  const int r = GetDefaultSubchart(nLayout);
  if (IsDelayedOTCSymbol() && (r == 3 || r == 4 || r == 7 || r == 30)) return kQuickWatchClass;
  return r;
}

// ---- Showing children ----

int CTickPaneWnd::GetSelectableSlot(int nLayout) {
  // The last slot of a layout is the one the user can change: layouts with one, two or three
  // windows give slot 0, 1 or 2.
  switch (nLayout) {
    case 1:
      return 0;
    case 2:
    case 3:
      return 1;
    case 4:
    case 5:
      return 2;
    default:
      return -1;
  }
}

CTickChildWnd* CTickPaneWnd::GetSelectedChild() const {
  CTickModeData* settings = GetTickModeData();
  const int slot = settings ? GetSelectableSlot(settings->GetPageType()) : -1;
  return slot >= 0 ? GetChild(m_visible[slot]) : nullptr;
}

void CTickPaneWnd::ShowChildSet(int nLayout) {
  // The shown children are hidden and deactivated first and their slots emptied, so a slot the new
  // layout does not use stays at -1.
  for (int& slot : m_visible) {
    if (slot == -1) continue;
    if (CTickChildWnd* child = GetChild(slot); child && child->GetSafeHwnd()) {
      child->ShowWindow(SW_HIDE);
      child->OnActivate(FALSE);
    }
    slot = -1;
  }
  CTickModeData* settings = GetTickModeData();
  if (!settings) return;
  // Depends on m_allowed being up to date for this symbol and layout, which is why callers run
  // UpdateTabBar first. The class number becomes a table index by taking off 1.
  const int sel = ResolveSubchart(settings->GetSubchart(), nLayout) - 1;
  switch (nLayout) {
    case 1:
      m_visible[0] = sel;
      break;
    case 2:
    case 3:
      // Indexes 0 and 1, that is classes 1 and 2, are fixed in the layouts with several windows;
      // only the last slot follows the user's choice.
      m_visible[0] = 0;
      m_visible[1] = sel;
      break;
    case 4:
    case 5:
      m_visible[0] = 0;
      m_visible[1] = 1;
      m_visible[2] = sel;
      break;
    default:
      break;
  }
  for (int index : m_visible) {
    if (index == -1) continue;
    CTickChildWnd* child = GetChild(index);
    if (!child || !GetSafeHwnd()) continue;
    // Whether a window came of it is tested afterwards, so a child that could not be created is
    // passed over and the others still appear.
    child->CreateChild(this, index);
    if (child->GetSafeHwnd()) {
      child->ShowWindow(SW_SHOW);
      child->OnActivate(TRUE);
    }
  }
  if (m_pTabBar->GetSafeHwnd())
    m_pTabBar->ShowWindow(settings->GetShowTab() && m_pTabBar->HasTabs() ? SW_SHOW
                                                                                : SW_HIDE);
}

void CTickPaneWnd::ExchangeSelectedChild(int nClassIndex) {
  CTickModeData* settings = GetTickModeData();
  const int layout = settings ? settings->GetPageType() : 0;
  const int slot = GetSelectableSlot(layout);
  if (slot < 0) return;
  // Only the selectable slot changes hands here; the fixed windows of the layout stay shown and
  // active.
  if (CTickChildWnd* old = GetChild(m_visible[slot]); old && old->GetSafeHwnd()) {
    old->ShowWindow(SW_HIDE);
    old->OnActivate(FALSE);
  }
  // The slot names the new child from here on, so LayoutChildren below gives it the old one's
  // place.
  m_visible[slot] = nClassIndex - 1;
  CTickChildWnd* child = GetChild(m_visible[slot]);
  if (!child) return;
  child->CreateChild(this, m_visible[slot]);
  child->OnActivate(TRUE);
  if (child->GetSafeHwnd()) child->ShowWindow(SW_SHOW);
  CClientDC dc(this);
  LayoutChildren(&dc, layout);
}

BOOL CTickPaneWnd::SelectSubchart(int nClassIndex) {
  if (CMainFrameHost* frame = MainFrameOf(this)) frame->HideExtraBar();
  CTickModeData* settings = GetTickModeData();
  if (!settings) return FALSE;
  if (nClassIndex == settings->GetSubchart()) return TRUE;
  const int layout = settings->GetPageType();
  const int slot = GetSelectableSlot(layout);
  // Tested before the setting is stored, so a refused choice leaves both the settings and the
  // screen as they were.
  if (slot < 0 || m_visible[slot] == -1) return FALSE;
  CTickChildWnd* current = GetChild(m_visible[slot]);
  if (!current || !current->GetSafeHwnd()) return FALSE;
  settings->SetSubchart(nClassIndex);
  ExchangeSelectedChild(nClassIndex);
  if (layout == 1) InvalidateRect(&m_rcTitle, FALSE);
  m_pTabBar->SelectCurrent();
  NotifyPageChanged(1);
  return TRUE;
}

// Shows another class for the moment: unlike SelectSubchart it neither stores the choice in the
// settings nor marks the page as changed.
void CTickPaneWnd::ShowTabChild(int nClassIndex) {
  CTickModeData* settings = GetTickModeData();
  if (!settings) return;
  const int slot = GetSelectableSlot(settings->GetPageType());
  if (slot < 0 || m_visible[slot] == -1 || m_visible[slot] == nClassIndex - 1) return;
  CTickChildWnd* current = GetChild(m_visible[slot]);
  if (!current || !current->GetSafeHwnd()) return;
  ExchangeSelectedChild(nClassIndex);
}

void CTickPaneWnd::InvalidateSelectedChild() {
  if (CTickChildWnd* child = GetSelectedChild(); child && child->GetSafeHwnd()) child->Invalidate();
  if (GetSafeHwnd()) Invalidate();
  if (m_pTabBar->GetSafeHwnd()) m_pTabBar->Invalidate();
}

void CTickPaneWnd::UpdateTabBar() {
  CTickModeData* settings = GetTickModeData();
  if (settings) {
    if (CFontRef* font = settings->GetFont(0)) m_pTabBar->SetTabFont(font->GetFont(), FALSE);
    CColorScheme* colors = GetPaneColorScheme();
    if (colors) m_pTabBar->SetBKColor(colors->GetStyle(), colors->GetColor(kSlotBackground));
  }
  // Runs even while the tab bar has no window, because ShowChildSet reads m_allowed in any case.
  BuildAllowedClasses();
  if (m_pTabBar->GetSafeHwnd()) {
    m_pTabBar->Refresh();
    const BOOL show = settings && settings->GetShowTab() && m_pTabBar->HasTabs();
    m_pTabBar->ShowWindow(show ? SW_SHOW : SW_HIDE);
  }
  m_lastAllowed = m_allowed;
}

void CTickPaneWnd::ToggleZoom() {
  CTickModeData* settings = GetTickModeData();
  if (!settings) return;
  // A page that has a single window anyway offers nothing to zoom, while a zoom that is on can be
  // ended from here whatever the saved layout is.
  if (!settings->GetForcedPageType() && settings->GetLayout() == 1) return;
  // 1 forces the single window, and 0 drops the force so that GetPageType gives the saved layout
  // again. The allowed classes depend on the layout, so the tab bar is updated before the children
  // are shown.
  settings->SetPageType(settings->GetForcedPageType() ? 0 : 1);
  UpdateTabBar();
  ShowChildSet(settings->GetPageType());
  CClientDC dc(this);
  LayoutChildren(&dc, settings->GetPageType());
  Invalidate();
}

// ---- Layout ----

int CTickPaneWnd::GetTitleHeight(CDC* pDC) const {
  CTickModeData* settings = GetTickModeData();
  if (!settings) return 5;
  // The taller of the text and the digit font sets the height, with 8 percent and 2 pixels added:
  // 20 gives 20 * 108 / 100 = 21, and then 23.
  const int text = TickFontTextHeight(settings->GetLargerFont(0), pDC, "國");
  const int digit = TickFontTextHeight(settings->GetLargerFont(1), pDC, "0");
  return std::max(text, digit) * 108 / 100 + 2;
}

BOOL CTickPaneWnd::IsTabStripShown() const {
  CTickModeData* settings = GetTickModeData();
  return settings && settings->GetShowTab() && m_pTabBar->HasTabs() &&
                 !IsFrameDispModeTwo(const_cast<CTickPaneWnd*>(this))
             ? TRUE
             : FALSE;
}

// Works out the places without moving the children, yet it has an effect of its own:
// ApplyTitleAndStrip lays out or hides the group strip on the way. Where it returns before setting
// bPlaced, LayoutChildren leaves the windows as they are.
CTickPaneWnd::LayoutRects CTickPaneWnd::CalcLayout(CDC* pDC, int nLayout, const CRect& client) {
  LayoutRects out;
  CTickModeData* settings = GetTickModeData();
  if (!settings || !m_pStockKey) return out;
  const int titleH = settings->GetShowTitle() ? GetTitleHeight(pDC) : 0;
  const BOOL tabShown = IsTabStripShown();
  const int align = settings->GetTabAlignType();
  // The tab strip is carved from the selectable slot.
  auto carveTab = [&](CRect& rc) {
    // Alignment 1 takes the strip off the top of the slot and 2 off the bottom. For any other
    // value the slot keeps its full size and out.tab stays empty, which later hides the bar.
    if (!tabShown || (align != 1 && align != 2)) return;
    if (align == 1) {
      out.tab = CRect(rc.left, rc.top, rc.right, rc.top + kTabStripHeight);
      rc.top = out.tab.bottom;
    } else {
      out.tab = CRect(rc.left, rc.bottom - kTabStripHeight, rc.right, rc.bottom);
      rc.bottom = out.tab.top;
    }
  };
  CTickChildWnd* first = GetChild(0);
  if (!first) return out;
  // The measures all come from the first child, with the base rules of the child class.
  auto preferredHeight = [&] { return first->CalcPreferredHeight(pDC); };
  auto compactHeight = [&] { return first->CalcQuoteTitleHeight(pDC); };
  auto preferredWidth = [&] { return first->CalcQuoteTextWidth(pDC); };
  auto wideWidth = [&] { return first->CalcQuoteTableWidth(pDC); };
  auto defaultWidth = [](const CRect& rc) { return CTickChildWnd::CalcHalfWidth(rc); };
  auto defaultHeight = [](const CRect& rc) { return (rc.bottom - rc.top) / 2; };
  CRect rc(client);
  switch (nLayout) {
    case 1: {
      out.title = CRect(rc.left, rc.top, rc.right, rc.top + titleH);
      ApplyTitleAndStrip(pDC, rc, titleH);
      carveTab(rc);
      out.slots[0] = rc;
      break;
    }
    case 2: {
      if (!m_pTabBar->GetSafeHwnd()) return out;
      const int reserve = titleH + (tabShown ? kTabStripHeight : 0);
      // Too low even for the title and the tabs. This is reported as placed with empty slots, so
      // the children shrink to nothing instead of keeping their old size.
      if (client.Height() < reserve) {
        out.bPlaced = TRUE;
        return out;
      }
      const int E = client.Height();
      const int A = defaultHeight(client);
      const int P = preferredHeight();
      out.title = CRect(rc.left, rc.top, rc.right, rc.top + titleH);
      ApplyTitleAndStrip(pDC, rc, titleH);
      const TickSplit s = SplitSpan(rc.top, rc.bottom, E, A, P, 10, false);
      out.slots[0] = CRect(rc.left, rc.top, rc.right, s.firstEnd);
      out.slots[1] = CRect(rc.left, s.secondStart, rc.right, rc.bottom);
      carveTab(out.slots[1]);
      break;
    }
    case 3: {
      const int E = client.Width();
      const TickSplit s =
          SplitSpan(rc.left, rc.right, E, defaultWidth(client), preferredWidth(), 0, false);
      out.slots[0] = CRect(rc.left, rc.top, s.firstEnd, rc.bottom);
      out.slots[1] = CRect(s.secondStart, rc.top, rc.right, rc.bottom);
      // Only the left column carries the title and the group strip; the right one runs the full
      // height of the pane.
      out.title = CRect(out.slots[0].left, rc.top, out.slots[0].right, rc.top + titleH);
      ApplyTitleAndStrip(pDC, out.slots[0], titleH);
      carveTab(out.slots[1]);
      break;
    }
    case 4: {
      if (!m_pTabBar->GetSafeHwnd()) return out;
      const int E = client.Width();
      // The right column holds two windows one above the other, so it asks for the wider of their
      // two widths.
      const int P = std::max(preferredWidth(), wideWidth());
      const TickSplit s = SplitSpan(rc.left, rc.right, E, defaultWidth(client), P, 0, false);
      out.slots[0] = CRect(rc.left, rc.top, s.firstEnd, rc.bottom);
      out.title = CRect(out.slots[0].left, rc.top, out.slots[0].right, rc.top + titleH);
      ApplyTitleAndStrip(pDC, out.slots[0], titleH);
      const CRect column(s.secondStart, rc.top, rc.right, rc.bottom);
      // The gap is two thirds of a text line, 12 for a height of 18. It is taken off the extent
      // before the split, so the two windows share only what remains.
      const int G = 2 * first->CalcTextHeight(pDC, TRUE, FALSE, TRUE) / 3;
      const TickSplit v = SplitSpan(column.top, column.bottom, column.Height() - G,
                                    preferredHeight(), compactHeight(), G, true);
      out.slots[1] = CRect(column.left, column.top, column.right, v.firstEnd);
      out.slots[2] = CRect(column.left, v.secondStart, column.right, column.bottom);
      carveTab(out.slots[2]);
      break;
    }
    case 5: {
      out.title = CRect(rc.left, rc.top, rc.right, rc.top + titleH);
      ApplyTitleAndStrip(pDC, rc, titleH);
      // The two windows of the lower row stand side by side, so the row asks for the taller of
      // their heights.
      const int P = std::max(preferredHeight(), compactHeight());
      const TickSplit v = SplitSpan(rc.top, rc.bottom, rc.Height(), defaultHeight(rc), P, 0, false);
      out.slots[0] = CRect(rc.left, rc.top, rc.right, v.firstEnd);
      const CRect row(rc.left, v.secondStart, rc.right, rc.bottom);
      const TickSplit h =
          SplitSpan(row.left, row.right, row.Width(), preferredWidth(), wideWidth(), 0, false);
      out.slots[1] = CRect(row.left, row.top, h.firstEnd, row.bottom);
      out.slots[2] = CRect(h.secondStart, row.top, row.right, row.bottom);
      carveTab(out.slots[2]);
      break;
    }
    default:
      return out;
  }
  out.bPlaced = TRUE;
  return out;
}

void CTickPaneWnd::ApplyTitleAndStrip(CDC* pDC, CRect& rc, int nTitleHeight) {
  // Shrinks the caller's rectangle in place, so what is left afterwards is the room for the window
  // below the title.
  rc.top += nTitleHeight;
  if (!IsGroupStripShown()) {
    HideGroupStrip();
    return;
  }
  // The strip keeps 4 pixels of distance from the title.
  rc.top += 4;
  LayoutGroupStrip(pDC, &rc);
}

void CTickPaneWnd::LayoutChildren(CDC* pDC, int nLayout) {
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  if (!m_pStockKey) {
    // Without a symbol nothing is shown.
    for (int index : m_visible) {
      CTickChildWnd* child = GetChild(index);
      // Shrunk to nothing and not hidden: the children keep their slots and get their places back
      // from the next layout that has a key.
      if (child && child->GetSafeHwnd()) child->MoveWindow(0, 0, 0, 0);
    }
    if (m_pTabBar->GetSafeHwnd()) m_pTabBar->MoveWindow(0, 0, 0, 0);
    HideGroupStrip();
    m_rcTitle.SetRectEmpty();
    return;
  }
  // The layouts with several windows wait until slot 0 has its window; layout 1 goes ahead without
  // this test.
  if (nLayout >= 2 && nLayout <= 5) {
    CTickChildWnd* first = GetChild(m_visible[0]);
    if (!first || !first->GetSafeHwnd()) return;
  }
  const LayoutRects rects = CalcLayout(pDC, nLayout, client);
  if (!rects.bPlaced) return;
  for (int slot = 0; slot < 3; ++slot) {
    CTickChildWnd* child = GetChild(m_visible[slot]);
    if (child && child->GetSafeHwnd()) child->MoveWindow(&rects.slots[slot], TRUE);
  }
  if (m_pTabBar->GetSafeHwnd()) {
    // This has the last word on the tab bar, over the visibility that ShowChildSet and
    // UpdateTabBar gave it.
    if (rects.tab.IsRectEmpty()) {
      m_pTabBar->ShowWindow(SW_HIDE);
    } else {
      m_pTabBar->MoveWindow(&rects.tab, TRUE);
      m_pTabBar->ShowWindow(SW_SHOW);
    }
  }
  m_rcTitle = GetTitleRect(nLayout, FALSE);
}

// ---- Symbol and list ----

BOOL CTickPaneWnd::ReloadSymbolList() {
  CTickModeData* settings = GetTickModeData();
  if (!settings) return FALSE;
  // The old list goes before the new one is asked for, so m_pSymbolList is null after a failure
  // and never points to a released list.
  ReleaseSymbolList();
  IStockMgrService* service = Service();
  if (!service) return FALSE;
  CStockList* list = nullptr;
  const BOOL ok = service->CreateStockList(settings->GetListID(FALSE), &list, 1);
  // A list that was handed back is kept whatever ok says, so that ReleaseSymbolList can release
  // it.
  if (list) m_pSymbolList = list;
  return ok;
}

void CTickPaneWnd::ReleaseSymbolList() {
  if (m_pSymbolList) m_pSymbolList->Release();
  // Cleared so that a second call does nothing; OnDestroy and the destructor both come through
  // here.
  m_pSymbolList = nullptr;
}

BOOL CTickPaneWnd::LoadStockKey(BOOL bKeepToolAtLastBar) {
  CTickModeData* settings = GetTickModeData();
  if (!settings) return FALSE;
  std::string symbol;
  settings->GetSymbolID(symbol);
  // With no stored symbol the first entry of the list serves, except for a list of type 5. The
  // list therefore has to be loaded before this runs.
  if (symbol.empty() && settings->GetListID(FALSE)->GetType() != kListTypeIds && m_pSymbolList &&
      m_pSymbolList->GetCount() > 0)
    symbol = m_pSymbolList->GetSymbolID(0, FALSE);
  if (symbol.empty()) return FALSE;
  // Written back because the symbol may have come from the list and not from the settings.
  settings->SetSymbolID(symbol, TRUE, TRUE);
  if (auto* tool = DYNAMIC_DOWNCAST(CToolPaneBase, GetToolChild())) {
    CToolMgr* mgr = GetToolMgr();
    if (mgr && mgr->IsToolActive() && mgr->GetActivePane() == tool) {
      // A tool in use on this pane drops its drag and is activated anew before the key changes
      // below.
      tool->CancelToolDrag();
      tool->ActivateTool();
      if (bKeepToolAtLastBar) tool->SetCursorAtLastBar(TRUE);
    }
  }
  // The pool entry is found by name, so the old one has to be taken out before m_strPoolSymbol is
  // overwritten.
  if (!m_strPoolSymbol.empty()) m_pKeyPool->DelPoolStockKey(m_strPoolSymbol);
  m_strPoolSymbol = symbol;
  // The old key has left the pool, so the pointer is cleared before the pool is called again; code
  // reached from that call then finds null and not the former key.
  m_pStockKey = nullptr;
  m_pKeyPool->AddPoolStockKey(symbol, 0, 1, 1);
  m_pStockKey = m_pKeyPool->GetPoolStockKey(symbol);
  if (!m_pStockKey) return FALSE;
  m_pStockKey->UpdateQuote();
  m_pStockKey->UpdateTick(1, 0, 0);
  m_pStockKey->UpdateTick(50, 0, 0);
  return TRUE;
}

BOOL CTickPaneWnd::SetSymbol(const std::string& symbol, BOOL bForce, BOOL bReload) {
  CTickModeData* settings = GetTickModeData();
  // A locked symbol gives way only to bForce.
  if (!settings || (settings->IsSymbolLocked() && !bForce)) return FALSE;
  std::string current;
  settings->GetSymbolID(current);
  // With bReload even the same symbol counts as a change, compared without regard to letter case
  // otherwise.
  const BOOL same = win::EqualNoCase(current, symbol) && !bReload;
  const BOOL ids = settings->GetListID(FALSE)->GetType() == kListTypeIds;
  // A different symbol goes through in any case. The same one does so only when it is forced and
  // the list is not of type 5; otherwise the call reports success without touching the pane.
  if ((!ids || !same) && (bForce || !same)) {
    settings->SetSymbolID(symbol, TRUE, TRUE);
    // The key comes first because the allowed classes are read from it; the layout comes after the
    // children and groups have been settled, and only then do the children hear of the new symbol.
    LoadStockKey(TRUE);
    UpdateTabBar();
    ShowChildForSymbol();
    UpdateBenchmarkLists(settings, m_pStockKey, TRUE);
    SelectIndicatorForSymbol(settings, m_pStockKey);
    if (m_pHtmlSink->GetSafeHwnd()) m_pHtmlSink->ShowWindow(SW_HIDE);
    BuildGroups();
    CClientDC dc(this);
    LayoutChildren(&dc, settings->GetPageType());
    for (int index : m_visible) {
      CTickChildWnd* child = GetChild(index);
      if (child && child->GetSafeHwnd()) child->OnSymbolChanged();
    }
    if (CMainFrameHost* frame = MainFrameOf(this)) frame->HideExtraBar();
    NotifyPageChanged(1);
    // Hidden only while the children change over to the new symbol.
    if (m_pHtmlSink->GetSafeHwnd()) m_pHtmlSink->ShowWindow(SW_SHOW);
    Invalidate();
  }
  return TRUE;
}

void CTickPaneWnd::NotifyPageChanged(int nReason) {
  CPaneFrame* frame = GetPaneFrame();
  if (CqoDoc* doc = frame ? frame->GetDocument() : nullptr)
    doc->SetPageModified(nReason, TRUE, FALSE);
}

BOOL CTickPaneWnd::IsChildInActivePane(CWnd* pWnd) {
  // A window that is no tool pane gives FALSE, and so does one nested deeper than a direct child
  // of the active pane.
  auto* tool = DYNAMIC_DOWNCAST(CToolPaneBase, pWnd);
  if (!tool) return FALSE;
  CPageViewWnd* view = GetPageViewWnd();
  CPaneWnd* active = view ? view->GetActivePaneWnd() : nullptr;
  return active && tool->GetParent() == active ? TRUE : FALSE;
}

// ---- Refresh, activation ----

void CTickPaneWnd::SetNeedUpdate() {
  // On the first call the key pool is initialized before LoadStockKey below adds a key to it.
  if (!IsUpdatePending()) InitKeyPool();
  // A page area saved without tick settings shows the page with the default ones.
  if (!GetTickModeData())
    if (CPaneRecord* record = GetPaneRecord())
      if (CModeData* fresh = record->CreateModeData(kModeId)) fresh->ApplyDefaults();
  // Read only now, as the step above may have just created the settings.
  CTickModeData* settings = GetTickModeData();
  if (GetSafeHwnd()) {
    CClientDC dc(this);
    // The list comes before the key, which may fall back to its first entry, and the key before
    // the tab bar, since the symbol's rights decide the allowed classes.
    if (!m_pSymbolList) ReloadSymbolList();
    if (!m_pStockKey) LoadStockKey(FALSE);
    UpdateTabBar();
    if (settings) {
      BuildGroups();
      UpdateBenchmarkLists(settings, m_pStockKey, FALSE);
      if (m_pStockKey) SelectIndicatorForSymbol(settings, m_pStockKey);
      m_pTabBar->SetTabBitmap(settings->GetTabAlignType() == 1 ? QO_TAB_ALIGN_TOP
                                                               : QO_TAB_ALIGN_BOTTOM);
      ShowChildSet(settings->GetPageType());
      LayoutChildren(&dc, settings->GetPageType());
      StartRotateTimer();
      m_bSymbolRotateOn = settings->GetSymbolRotate() ? TRUE : FALSE;
      if (m_bSymbolRotateOn) StartSymbolRotateTimer();
      m_pTabBar->SetTabRotate(m_bRotateOn);
      HandAlertFont();
    }
  }
  if (settings) settings->UpdateWatchListName();
  if (GetSafeHwnd()) InvalidateSelectedChild();
  CPaneWnd::SetNeedUpdate();
}

void CTickPaneWnd::OnActivate(int bActive) {
  // The pane frame says so both when it shows or hides the pane and when it becomes or stops
  // being the page's active frame. A pane that stays on the screen keeps its symbol and its
  // children's subscriptions, so it goes on showing the market while another pane is worked
  // in; only a pane its frame hid lets go of them, and takes them again when shown.
  const bool onScreen = IsShownPane() != 0;
  // On the way out, being on the screen is enough for the short path. On the way in, the pane must
  // still hold its key and have no refresh waiting. OnToolModeChanged calls the base class itself,
  // so the short path returns without calling it again.
  if (!bActive ? onScreen : !m_bReleased && !m_bRefreshOnShow && m_pStockKey) {
    OnToolModeChanged(bActive);
    return;
  }
  // Tells the next activation that the key is gone, and makes OnShowStateChanged leave a waiting
  // refresh to that activation.
  m_bReleased = !bActive;
  CTickModeData* settings = GetTickModeData();
  if (bActive) {
    m_bRefreshOnShow = false;
    if (settings) {
      std::string symbol;
      settings->GetSymbolID(symbol);
      // Forced to pass the lock, and with reload because the symbol is the one already stored; for
      // a list of type 5 the call would otherwise do nothing and leave the pane without its key.
      SetSymbol(symbol, TRUE, TRUE);
    }
    for (int index : m_visible) {
      CTickChildWnd* child = GetChild(index);
      if (child && child->GetSafeHwnd()) child->Activate(TRUE);
    }
  } else {
    for (int index : m_visible) {
      CTickChildWnd* child = GetChild(index);
      if (child && child->GetSafeHwnd()) child->Activate(FALSE);
    }
    // The children were deactivated first, while the key still existed. The pointer and the name
    // go before the pool is emptied, so neither refers to an entry that is gone.
    m_pStockKey = nullptr;
    m_strPoolSymbol.clear();
    m_pKeyPool->ClearPoolStockKey();
    m_pHtmlSink->SetNoFocus();
  }
  if (m_pSymbolList) m_pSymbolList->OnVisibilityChanged(bActive ? TRUE : FALSE);
  CPaneWnd::OnActivate(bActive);
}

void CTickPaneWnd::OnShowStateChanged(int bHidden) {
  if (bHidden) return;
  if (m_bRefreshOnShow && !m_bReleased) {
    // The symbol's exchange or listing changed while the page was away.
    m_bRefreshOnShow = false;
    if (CTickModeData* settings = GetTickModeData()) {
      std::string symbol;
      settings->GetSymbolID(symbol);
      SetSymbol(symbol, TRUE, TRUE);
    }
  }
  // State 1 is the mark RepaintPane leaves when it holds a repaint back. It is made up for once
  // here, and the state returns to 0.
  if (GetState() != 1) return;
  Invalidate();
  for (int index : m_visible) {
    CTickChildWnd* child = GetChild(index);
    if (child && child->GetSafeHwnd()) child->OnPaneShown();
  }
  SetState(0);
}

int CTickPaneWnd::GetSymbolText(std::string* pText) {
  if (!pText || !m_pStockKey) return 0;
  std::string id;
  m_pStockKey->GetReadID(id);
  // GetID fills in when GetReadID gives nothing. With both empty the caller's text is cleared and
  // the result is 0.
  if (id.empty()) m_pStockKey->GetID(id);
  *pText = id;
  return id.empty() ? 0 : 1;
}

int CTickPaneWnd::AcceptSymbol(const std::string& symbol) {
  CTickModeData* settings = GetTickModeData();
  // Only a locked pane can refuse, and it still accepts its own symbol in any letter case.
  if (!settings || !settings->IsSymbolLocked()) return 1;
  std::string current;
  settings->GetSymbolID(current);
  return win::EqualNoCase(current, symbol) ? 1 : 0;
}

// ---- Painting ----

void CTickPaneWnd::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  CDC* buffer = GetPaneBufferDC(client.Width(), client.Height(), FALSE);
  if (buffer) {
    CRect clip;
    paint.GetClipBox(&clip);
    CRgn region;
    region.CreateRectRgnIndirect(&clip);
    // Drawing is limited to the part that needs it, and only that part is copied to the screen.
    // Without a buffer the pane draws straight to the window.
    buffer->SelectClipRgn(&region);
    OnDraw(buffer);
    paint.BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), buffer, clip.left, clip.top,
                 SRCCOPY);
    // The buffer is shared, so a clip region left behind would cut the drawing of its next user.
    buffer->SelectClipRgn(nullptr);
  } else {
    OnDraw(&paint);
  }
  // The quote table is brought up to date at once with the pane.
  for (int slot = 0; slot < kVisibleSlots; ++slot) {
    // Index 1 is class 2, CTickQuoteWnd. UpdateWindow makes it paint within this call instead of
    // waiting for its own paint message, and the loop ends with the first hit.
    if (m_visible[slot] != 1) continue;
    CTickChildWnd* table = GetChild(1);
    if (!table || !table->GetSafeHwnd()) continue;
    const CAppHost* app = GetAppHost();
    const bool timed = app && app->IsLogPerformance();
    // The clock is read only while performance logging is on.
    const LONGLONG start = timed ? TickNowTicks() : 0;
    table->UpdateWindow();
    if (timed) {
      const LONGLONG ms = TickNowTicks() - start;
      if (ms > kSlowChildMs)
        QoLog().Write(QOLOG_INFO, "TickPaneWnd Child(%d) UpdateWindow over elapse(%d millisecs)!",
                      slot, static_cast<int>(ms));
    }
    break;
  }
}

void CTickPaneWnd::OnDraw(CDC* pDC) {
  // While IsUpdatePending is false, drawing and the data, setting, scheme and reload notices do
  // nothing, and SetNeedUpdate takes the call as the first one.
  if (!pDC || !IsUpdatePending()) return;
  CRect client;
  GetClientRect(&client);
  if (client.IsRectEmpty()) return;
  CRect area;
  pDC->GetClipBox(&area);
  // An empty clip box is taken as no limit, so the whole client area is drawn.
  if (area.IsRectEmpty()) area = client;
  CColorScheme* colors = GetPaneColorScheme();
  pDC->FillSolidRect(&area, colors ? colors->GetColor(kSlotBackground) : RGB(0, 0, 0));
  CRect meet;
  CTickModeData* settings = GetTickModeData();
  if (!m_rcTitle.IsRectEmpty() && meet.IntersectRect(&m_rcTitle, &area))
    DrawTitle(pDC, m_rcTitle, area);
  // Without a title the alert mark goes (display mode 2 keeps it for the frame's own title).
  if (settings && !settings->GetShowTitle() && !IsFrameDispModeTwo(this)) ReleaseTitleAlert();
  if (!m_rcGroup.IsRectEmpty() && meet.IntersectRect(&m_rcGroup, &area)) DrawGroupStrip(pDC);
}

// Draws the pane's own parts and then each shown child through its FillBackground, so whatever a
// child draws elsewhere does not appear here. The group button and the tabs are added only with
// bPrint.
void CTickPaneWnd::DrawPaneInto(CDC* pDC, int nScale, BOOL bPrint) {
  CRect client;
  GetClientRect(&client);
  CColorScheme* colors = GetPaneColorScheme();
  pDC->FillSolidRect(&client, colors ? colors->GetColor(kSlotBackground) : RGB(0, 0, 0));
  CTickModeData* settings = GetTickModeData();
  if (settings) {
    if (!m_rcTitle.IsRectEmpty()) DrawTitle(pDC, m_rcTitle, client);
    if (!m_rcGroup.IsRectEmpty()) DrawGroupStrip(pDC);
  }
  // Each window at its place in the pane, the pane's own parts under the scale.
  auto drawAt = [&](CWnd* wnd, const std::function<void()>& draw) {
    CRect rc;
    wnd->GetWindowRect(&rc);
    if (rc.IsRectEmpty()) return;
    ScreenToClient(&rc);
    // A child draws as if its corner were at 0,0, so the origin moves to its place: a child at
    // 100,40 under scale 2 starts at 200,80. The old origin is put back because offsets add up
    // from one window to the next.
    const CPoint old = pDC->OffsetViewportOrg(rc.left * nScale, rc.top * nScale);
    draw();
    pDC->SetViewportOrg(old);
  };
  for (int index : m_visible) {
    CTickChildWnd* child = GetChild(index);
    if (child && child->GetSafeHwnd()) drawAt(child, [&] { child->FillBackground(pDC, nScale); });
  }
  if (!bPrint) return;
  if (m_pGroupButton && m_pGroupButton->GetSafeHwnd() && m_pGroupButton->IsWindowVisible())
    drawAt(m_pGroupButton.get(), [&] { PrintGroupButtonMark(pDC); });
  if (settings && settings->GetShowTab() && m_pTabBar->HasTabs() && m_pTabBar->GetSafeHwnd() &&
      m_pTabBar->IsWindowVisible())
    drawAt(m_pTabBar.get(), [&] { m_pTabBar->DrawTabs(pDC); });
}

void CTickPaneWnd::PrintGroupButtonMark(CDC* pDC) {
  CBitmap strip;
  BITMAP bm{};
  if (!QOLoadResourceBitmap(kGroupMarkBitmap, strip) || !strip.GetBitmap(&bm)) return;
  CColorScheme* colors = GetPaneColorScheme();
  // The style picks the cell: style 2 starts at 2 * 13 = 26 and needs a bitmap at least 39 wide. A
  // style without a whole cell draws nothing.
  const int left = (colors ? colors->GetStyle() : 0) * kGroupMarkSize;
  if (left + kGroupMarkSize > bm.bmWidth || kGroupMarkSize > bm.bmHeight) return;
  CRect rc;
  m_pGroupButton->GetClientRect(&rc);
  // Centred on the button: a width of 21 leaves (21 - 13) / 2 = 4 pixels on the left.
  const CPoint at(rc.left + (rc.Width() - kGroupMarkSize) / 2,
                  rc.top + (rc.Height() - kGroupMarkSize) / 2);
  CDC src;
  src.CreateCompatibleDC(nullptr);
  CBitmap* old = src.SelectObject(&strip);
  // Copied pixel by pixel so that the mask colour can be left out and the ground shows through
  // around the mark. A pixel that cannot be read comes back as CLR_INVALID and is left out too.
  for (int y = 0; y < kGroupMarkSize; ++y)
    for (int x = 0; x < kGroupMarkSize; ++x) {
      const COLORREF c = src.GetPixel(left + x, y);
      if (c != kGroupMarkMask && c != CLR_INVALID) pDC->SetPixelV(at.x + x, at.y + y, c);
    }
  src.SelectObject(old);
}

int CTickPaneWnd::PrintPane(CDC* pDC, int nScale, int, RECT, int, int) {
  return PrintDraw(pDC, nScale);
}

int CTickPaneWnd::PrintDraw(CDC* pDC, int nScale) {
  if (!pDC || !GetSafeHwnd()) return 0;
  CRect rc;
  GetClientRect(&rc);
  BOOL print = FALSE;
  if (CMainFrameHost* frame = MainFrameOf(this))
    if (auto* view = DYNAMIC_DOWNCAST(CqoView, frame->GetActiveViewWnd()))
      print = view->GetPrintFlag();
  CDC* mem = GetPaneBufferDC(rc.Width(), rc.Height(), print ? FALSE : TRUE);
  if (!mem) {
    // With no buffer to be had, the pane is drawn straight onto the target and this still counts
    // as done.
    DrawPaneInto(pDC, 1, TRUE);
    return 1;
  }
  DrawPaneInto(mem, 1, TRUE);
  TileBitBlt(pDC, mem, rc, print);
  return 1;
}

void CTickPaneWnd::RepaintPane(BOOL bTitleOnly) {
  if (!GetTickModeData() || !GetSafeHwnd()) return;
  // While the page reports a split, the repaint is only noted, to be made up for when
  // OnShowStateChanged is next told that the pane is shown.
  if (GetPageSplitInfo()) {
    SetState(1);
    return;
  }
  if (bTitleOnly) {
    if (!m_rcTitle.IsRectEmpty()) InvalidateRect(&m_rcTitle, FALSE);
  } else {
    Invalidate();
  }
}

// ---- Messages ----

BOOL CTickPaneWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // Keeps the pane's background fill off its child windows, which paint themselves.
  cs.style |= WS_CLIPCHILDREN;
  return CPaneWnd::PreCreateWindow(cs);
}

int CTickPaneWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CPaneWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // The bar starts empty and hidden. Its window is needed even if no tabs are ever shown, because
  // CalcLayout does not place layouts 2 and 4 without it.
  if (!m_pTabBar->Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), this,
                         kTabBarId))
    return -1;
  m_pTabBar->ShowWindow(SW_HIDE);
  if (CColorScheme* colors = GetPaneColorScheme())
    m_pTabBar->SetBKColor(colors->GetStyle(), colors->GetColor(kSlotBackground));
  if (!m_pHtmlSink->Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0),
                           this, CTickHtmlSink::kControlId))
    return -1;
  // Makes the objects only; their windows follow when a class is first shown. Returning -1 from
  // here makes the creation of the pane's window fail.
  if (!CreateChildren()) return -1;
  // The group strip's menu button, shown while the strip is. A text button: the icon button
  // here draws no icons, and the marks of bitmaps 84 and 85, light on the strip's dark ground,
  // would be lost on a button face.
  m_pGroupButton = std::make_unique<CButton>();
  if (!m_pGroupButton->Create("v", WS_CHILD | BS_PUSHBUTTON, CRect(0, 0, 0, 0), this,
                              kGroupButtonId))
    return -1;
  m_pTitleTip = std::make_unique<CToolTipCtrl>();
  // The tip is the one window the pane does without: a failure just clears the pointer, which
  // OnDestroy tests for.
  if (!m_pTitleTip->Create(this)) m_pTitleTip.reset();
  m_pFieldCodeMap = std::make_unique<CFieldCodeMap>();
  m_pFieldCodeMap->Fill(kTickFieldCodeTable, GetSysParam()->GetKeyBoardType());
  return 0;
}

void CTickPaneWnd::OnDestroy() {
  ReleaseTitleAlert();
  // Stopped first, while the pane still has the window the timers belong to.
  KillTimer(kRotateTimer);
  KillTimer(kSymbolRotateTimer);
  CPaneWnd::OnDestroy();
  ReleaseSymbolList();
  if (m_pGroupButton && m_pGroupButton->GetSafeHwnd()) m_pGroupButton->DestroyWindow();
  if (m_pTitleTip && m_pTitleTip->GetSafeHwnd()) m_pTitleTip->DestroyWindow();
  if (m_pHtmlSink->GetSafeHwnd()) m_pHtmlSink->DestroyWindow();
  // Only the windows go here. The child objects stay in m_children until the destructor, so
  // GetChild still finds them and the callers' GetSafeHwnd tests turn them away.
  for (auto& child : m_children)
    if (child && child->GetSafeHwnd()) child->DestroyWindow();
  if (m_pTabBar->GetSafeHwnd()) m_pTabBar->DestroyWindow();
  // Cleared before the pool is emptied, since it points to a key inside it.
  m_pStockKey = nullptr;
  m_pKeyPool->ClearPoolStockKey();
}

void CTickPaneWnd::OnSize(UINT nType, int cx, int cy) {
  CPaneWnd::OnSize(nType, cx, cy);
  CTickModeData* settings = GetTickModeData();
  // A size of zero, as when a window is minimized, keeps the last layout.
  if (cx <= 0 || cy <= 0 || m_bSuspended || !settings) return;
  CClientDC dc(this);
  LayoutChildren(&dc, settings->GetPageType());
  Invalidate();
}

BOOL CTickPaneWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kGroupButtonId && HIWORD(wParam) == BN_CLICKED) {
    OnGroupMenu();
    return TRUE;
  }
  // The group menu's entries.
  if (lParam == 0 && LOWORD(wParam) >= 1 && LOWORD(wParam) <= 100) {
    OnGroupCommand(LOWORD(wParam));
    return TRUE;
  }
  if (LOWORD(wParam) == kTabBarId) {
    const UINT code = HIWORD(wParam);
    if (code == QOTCN_SELCHANGE) {
      // The tab bar reports a position in m_allowed and not a class number: with 2 and 3 allowed,
      // tab 1 means class 3.
      SelectSubchart(GetAllowedClass(m_pTabBar->GetCurSel()));
      return TRUE;
    }
    if (code == QOTCN_ROTATE) {
      m_bRotateOn = !m_bRotateOn;
      // The switch is kept in three places, the pane, the settings and the tab bar, which have to
      // change together.
      if (CTickModeData* settings = GetTickModeData()) settings->SetRotate(m_bRotateOn ? 1 : 0);
      m_pTabBar->SetTabRotate(m_bRotateOn);
      return TRUE;
    }
  }
  return CPaneWnd::OnCommand(wParam, lParam);
}

LRESULT CTickPaneWnd::OnDataNotify(int nType, const void* pRecord) {
  if (!IsUpdatePending()) return 0;
  CTickModeData* settings = GetTickModeData();
  const BOOL visible = IsWindowVisible();
  // Handled before the test for a key below, as this may be what gives the pane one.
  if (nType == MVS_ExchChange && settings) {
    if (visible) {
      LoadStockKey(TRUE);
      UpdateTabBar();
      UpdateBenchmarkLists(settings, m_pStockKey, TRUE);
      SelectIndicatorForSymbol(settings, m_pStockKey);
      ShowChildSet(settings->GetPageType());
      CClientDC dc(this);
      LayoutChildren(&dc, settings->GetPageType());
      RepaintPane(FALSE);
    } else {
      // Out of sight nothing is loaded; OnShowStateChanged or the next activation does it when the
      // pane comes back.
      m_bRefreshOnShow = true;
    }
  } else if (nType == MVS_GroupChange && settings) {
    CPaneFrame* frame = GetPaneFrame();
    if (frame && frame->OnDataNotify(pRecord)) settings->UpdateWatchListName();
  }
  if (!m_pStockKey) return 0;
  // The key sees the notice before the children do. A result other than zero means the notice
  // concerns this pane, and it is handed to the children as current.
  LRESULT result = m_pStockKey->OnMVSDataNotify(nType, pRecord);
  const CDataNotice notice(nType, pRecord);
  const std::string symbol = notice.Symbol();
  // Here the name can make a notice count as well, even if the key returned 0: it may be the
  // pane's own symbol or, while the benchmark is shown, an entry of the benchmark list in use.
  if (nType == MVS_SymbolTickListChange && pRecord) {
    if (!settings) {
      result = TRUE;
    } else {
      std::string current;
      settings->GetSymbolID(current);
      if (win::EqualNoCase(symbol, current)) result = TRUE;
      if (settings->GetShowBenchmark()) {
        if (auto list = settings->GetBenchmarkList(settings->GetBenchmarkIndex())) {
          for (int i = 0; i < list->GetCount(); ++i)
            if (win::EqualNoCase(symbol, list->GetSymbol(i))) result = TRUE;
        }
      }
    }
  }
  const BOOL current = result != 0;
  auto isKeySymbol = [&] {
    if (!pRecord || !m_pStockKey) return false;
    std::string id;
    std::string readId;
    m_pStockKey->GetID(id);
    m_pStockKey->GetReadID(readId);
    // A notice may name the symbol by either of the key's two ids, so one match is enough.
    return win::EqualNoCase(symbol, id) || win::EqualNoCase(symbol, readId);
  };
  if (current && nType == MVS_SymbolTick && pRecord) TraceTickNotice(pRecord);
  if (current) {
    switch (nType) {
      case MVS_ExchSymbolChage:
        if (visible) {
          // The allowed classes are read from the key, so the tab bar is rebuilt only after the
          // key has loaded.
          if (LoadStockKey(FALSE)) UpdateTabBar();
          BuildGroups();
          if (settings) UpdateBenchmarkLists(settings, m_pStockKey, FALSE);
          RepaintPane(FALSE);
        } else {
          m_bRefreshOnShow = true;
        }
        break;
      case MVS_Sunrise:
        if (isKeySymbol() && m_pStockKey) {
          m_pStockKey->UpdateQuote();
          RepaintPane(FALSE);
        }
        break;
      case MVS_SymbolChange:
      case MVS_SymbolTick:
        // The title repaints for a notice of every field, or of the symbol's id or best ask.
        if (isKeySymbol() && (notice.FieldCount() == 0 || notice.Carries(FIELD_SYMBOL_ID) ||
                              notice.Carries(FIELD_BEST_ASK)))
          RepaintPane(TRUE);
        break;
      case MVS_SymbolTickListChange:
        // The day's trades or the chart's minutes.
        if (isKeySymbol() && (notice.Carries(TICK_TRADES) || notice.Carries(TICK_CHART_MINUTES)))
          RepaintPane(TRUE);
        break;
      case MVS_GropTypeChange:
      case MVS_GroupChange:
        // The list is first asked to reload in place; a new one is created only if that fails.
        if (m_pSymbolList && !m_pSymbolList->Reload()) ReloadSymbolList();
        break;
      case MVS_InfoDataChange:
        if (pRecord && notice.Kind() == kGroupInfoKind) {
          BuildGroups();
          if (IsGroupStripShown()) RepaintPane(FALSE);
        }
        break;
      default:
        break;
    }
  }
  const CAppHost* app = GetAppHost();
  const bool timed = app && app->IsLogPerformance();
  for (int slot = 0; slot < kVisibleSlots; ++slot) {
    CTickChildWnd* child = GetChild(m_visible[slot]);
    if (!child || !child->GetSafeHwnd()) continue;
    const LONGLONG start = timed ? TickNowTicks() : 0;
    // current is a hint and not a filter: the visible children get notices about other symbols too
    // and decide for themselves.
    child->OnMVDataNotify(nType, pRecord, current);
    if (timed) {
      const LONGLONG ms = TickNowTicks() - start;
      if (ms > kSlowChildMs)
        QoLog().Write(QOLOG_INFO,
                      "TickPaneWnd Child(%d) OnMVDataNotify over elapse([%d]millisecs, "
                      "message=[%d])!",
                      slot, static_cast<int>(ms), nType);
    }
  }
  return result;
}

void CTickPaneWnd::SendToVisibleChildren(UINT message, WPARAM wParam, LPARAM lParam) {
  CRuntimeClass* hk = CRuntimeClass::FromName("CTickHKWnd");
  for (int index : m_visible) {
    CTickChildWnd* child = GetChild(index);
    if (!child || !child->GetSafeHwnd()) continue;
    // The Hong Kong window is left out. If its class is not registered, hk is null and no child is
    // left out.
    if (hk && child->IsKindOf(hk)) continue;
    child->SendMessage(message, wParam, lParam);
  }
}

LRESULT CTickPaneWnd::OnSettingNotice(WPARAM wParam, LPARAM lParam) {
  if (!IsUpdatePending() || wParam != QOV_NOTIFY_COMMAND || !lParam) return 0;
  const auto* record = reinterpret_cast<const char*>(lParam);
  int32_t kind = 0;
  std::memcpy(&kind, record + kSettingKindAt, sizeof(kind));
  const char* text = record + kSettingTextAt;
  CTickModeData* settings = GetTickModeData();
  switch (kind) {
    case QOV_CMD_LISTS_CHANGED:
    case QOV_CMD_LISTS_IMPORTED:
      if (m_pSymbolList && settings) {
        // Against the settings' id rather than the old list's: a list that fell back to another
        // one at an earlier set-up is then stored too.
        const CListID before = *settings->GetListID(FALSE);
        // A reload may succeed and still come back with another list. The settings, the watch list
        // name and the page then follow the list really in use.
        if (ReloadSymbolList() && m_pSymbolList && m_pSymbolList->GetListID() != before) {
          CListID now = m_pSymbolList->GetListID();
          settings->SetListID(&now);
          settings->UpdateWatchListName();
          NotifyPageChanged(1);
        }
      }
      break;
    case QOV_CMD_SYSPARAM_SAVED:
      // Built anew from the same table as in OnCreate, because the keyboard type it is filled for
      // may have changed.
      m_pFieldCodeMap = std::make_unique<CFieldCodeMap>();
      m_pFieldCodeMap->Fill(kTickFieldCodeTable, GetSysParam()->GetKeyBoardType());
      break;
    case QOV_CMD_TOOL_DATA:
      // text points into the sender's record. SendMessage returns only after the child has dealt
      // with it, so the pointer holds for the call but must not be kept.
      SendToVisibleChildren(QOM_TOOL_DATA_CHANGED, reinterpret_cast<WPARAM>(text), 0);
      break;
    case QOV_CMD_LOGIN_STATE:
      SendToVisibleChildren(QOM_APP_NOTIFY, wParam, lParam);
      // The allowed classes depend on the user's rights, so they are worked out again once the
      // login has gone through.
      if (std::atoi(text) == CMgrQov::kLoggedIn) UpdateTabBar();
      break;
    case QOV_CMD_REDRAW:
    case QOV_CMD_MESSAGE_COLUMN:
      for (int index : m_visible) {
        CTickChildWnd* child = GetChild(index);
        if (child && child->GetSafeHwnd()) child->Invalidate();
      }
      Invalidate();
      break;
    case QOV_CMD_UPDATE_HIGHLIGHT:
    case QOV_CMD_UPDATE_HIGHLIGHT_ALT:
    case QOV_CMD_ALERTS_CHANGED:
      // The alert map's lock is not taken here: the intraday chart takes it itself when it
      // hears of changed alerts, and the lock does not nest.
      SendToVisibleChildren(QOM_APP_NOTIFY, wParam, lParam);
      break;
    default:
      break;
  }
  return 0;
}

LRESULT CTickPaneWnd::OnSymbolNotice(const char* pszSymbol) {
  CTickModeData* settings = GetTickModeData();
  if (!settings) return 0;
  const std::string symbol = pszSymbol ? pszSymbol : "";
  const BOOL ids = settings->GetListID(FALSE)->GetType() == kListTypeIds;
  if (symbol.empty() && !ids) return 0;
  // For a list of type 5 the symbol is forced, which passes the lock, and may even be empty; with
  // other lists a locked symbol stays.
  SetSymbol(symbol, ids, FALSE);
  return 0;
}

LRESULT CTickPaneWnd::OnListNotice(CListID* pList) {
  if (CMainFrameHost* frame = MainFrameOf(this)) frame->HideExtraBar();
  CTickModeData* settings = GetTickModeData();
  if (!settings) {
    Invalidate();
    return 0;
  }
  if (!pList) return 0;
  // A list of type 3 is neither stored nor loaded; it only marks the page as changed.
  if (pList->GetType() != 3) {
    if (*pList == *settings->GetListID(FALSE)) return 0;
    // Stored before the reload, which takes the id from the settings. A list equal to the stored
    // one has already been turned away.
    settings->SetListID(pList);
    settings->UpdateWatchListName();
    if (!ReloadSymbolList()) return 0;
  }
  NotifyPageChanged(1);
  return 1;
}

LRESULT CTickPaneWnd::OnSymbolForceNotice(const char* pszSymbol) {
  if (!pszSymbol || !*pszSymbol) return 0;
  // Forced, so a locked symbol gives way here, unlike in OnSymbolNotice for most lists.
  SetSymbol(pszSymbol, TRUE, FALSE);
  if (CTickModeData* settings = GetTickModeData()) settings->UpdateWatchListName();
  return 0;
}

LRESULT CTickPaneWnd::OnSchemeChange() {
  if (!IsUpdatePending()) return 0;
  CColorScheme* colors = GetPaneColorScheme();
  if (!colors) return 0;
  // Goes through all the children and not just the visible ones, so a hidden child already has the
  // new colours when it is shown again.
  for (auto& child : m_children)
    if (child && child->GetSafeHwnd()) child->OnColorChanged();
  if (m_pTabBar->GetSafeHwnd()) {
    m_pTabBar->SetBKColor(colors->GetStyle(), colors->GetColor(kSlotBackground));
    m_pTabBar->Invalidate();
  }
  Invalidate();
  return 0;
}

LRESULT CTickPaneWnd::OnReloadData() {
  if (!IsUpdatePending()) return 0;
  if (m_pStockKey) {
    // The old data goes first, so what the two updates bring in does not mix with it.
    m_pStockKey->ClearBuffer(1);
    m_pStockKey->UpdateQuote();
    m_pStockKey->UpdateData(15);
  }
  if (CTickModeData* settings = GetTickModeData()) {
    CClientDC dc(this);
    LayoutChildren(&dc, settings->GetPageType());
    for (int index : m_visible) {
      CTickChildWnd* child = GetChild(index);
      // The children are told after the layout, so each reloads at its final size.
      if (child && child->GetSafeHwnd()) child->OnDataReload();
    }
  }
  Invalidate();
  return 0;
}

// TRUE with pResult set ends the handling of a message; whatever is not listed goes to the base
// class. The pointers carried in wParam and lParam belong to the sender.
BOOL CTickPaneWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case WM_MV_NOTIFY:
      *pResult = OnDataNotify(static_cast<int>(wParam), reinterpret_cast<const void*>(lParam));
      return TRUE;
    case QOM_APP_NOTIFY:
      *pResult = OnSettingNotice(wParam, lParam);
      return TRUE;
    case QOM_SYMBOL_TEXT:
      *pResult = OnSymbolNotice(reinterpret_cast<const char*>(wParam));
      return TRUE;
    case QOM_SYMBOL_LIST:
      *pResult = OnListNotice(reinterpret_cast<CListID*>(wParam));
      return TRUE;
    case QOM_SYNC_SYMBOL:
      *pResult = OnSymbolForceNotice(reinterpret_cast<const char*>(wParam));
      return TRUE;
    case QOM_COLOR_CHANGED:
      *pResult = OnSchemeChange();
      return TRUE;
    case QOM_RELOAD_DATA:
      *pResult = OnReloadData();
      return TRUE;
    // Answered with 0 on the spot, so the base class does not see it.
    case WM_VSCROLL:
      *pResult = 0;
      return TRUE;
    case WM_MOUSELEAVE:
      *pResult = OnTitleMouseLeave();
      return TRUE;
    case QOM_DRAW_TOOL:
      *pResult = OnToolSelect(wParam, lParam);
      return TRUE;
    default:
      break;
  }
  return CPaneWnd::OnMessage(message, wParam, lParam, pResult);
}
