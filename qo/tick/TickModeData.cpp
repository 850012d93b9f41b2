/*
 * Holds the settings of a tick page and moves them between memory and an attribute set. LoadAttrs
 * fills the members, ApplyDefaults then supplies a symbol and a usable frequency where they are
 * lacking, and SaveAttrs writes the members back, followed by attributes that LoadAttrs did not
 * recognise. Symbol changes go through SetSymbolID, which checks the kind unless it is forced.
 * Several getters near the end repair a value outside their range when it is read. A new setting
 * needs matching entries in the key table, SaveAttrs, LoadAttrs and CopyFrom.
 */
#include "qo/tick/TickModeData.h"

#include <algorithm>
#include <memory>

#include "feed/Fields.h"
#include "qo/document/FontMgr2.h"
#include "qo/marketdata/StockList.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/quote/BenchmarkList.h"
#include "qoUtil/AttrSet.h"
#include "qoUtil/FrequencyUtility.h"
#include "win/TextCase.h"
#include "win/TextUtil.h"

IMPLEMENT_DYNCREATE(CTickModeData, CModeData)

namespace {

// The keys these settings read; any other attribute of the element is kept for the next save.
const char* const kTickKnownKeys[] = {
    "Init",
    "Index",
    "FontSize",
    "TextFontFace",
    "DigitFontFace",
    "SymbolID",
    "WatchListID",
    "ShowTitle",
    "ShowGroupInfo",
    "LockSymbol",
    "Layout",
    "Subchart",
    "ShowTab",
    "TabAlignType",
    "Chart",
    "YScale",
    "Percent",
    "YScaleL",
    "YScaleU",
    "YLabel",
    "LineColor",
    "ShowBenchmark",
    "Volume",
    "VolumeScale",
    "ShowInd",
    "Ind",
    "PVHFreq",
    "BestBuySellQdtType",
    "PVHZoom",
    "FreqType",
    "OddTSSimulate",
    "Rotate",
    "CycleTime",
    "LineWidth",
    "RotatePaneID",
    "SelectRotatePaneID",
    "SymbolRotate",
    "SymbolCycleTime",
    "ShowSymbolID",
    "TickDerivedGridSortedCol",
    "TickDerivedGridSortedState",
    "TickCompareGridSortedCol",
    "TickCompareGridSortedState",
    "UseUserFont",
    "UseUserList",
    "UseUserSymbol",
    "UserSubMode",
    "BAVertical",
    "BAShow",
    "RankType",
    "ShowMOPrice",
    "ShowAlertPrice",
    "ShowMaxMinPrice",
    "ShowCDP",
    "ShowAvgLine",
    "ShowPriceDiff",
    "HtmlSetting",
    "SyncTradeBar",
    "BAMarket",
    "NoUpDown",
    "LatestAtTop",
    "PreMarketSim",
    "TSEMarket",
    "SubMarket",
    "OpenBAMarket",
    "StockSimBtnState",
    "HTType",
    "OddPriceDif",
    "OddPrice",
    "ShowTickChartForOdd",
    "ShowHighLowPriceForOdd",
    "ChartCoordTypeForOdd",
    "ShowOddPriceDifForOdd",
};

// The comparison is case-sensitive. A key that is loaded but absent from the table would also land
// in m_unknownAttrs, and SaveAttrs would then write its old text after the current value.
bool IsTickKnownKey(const std::string& name) {
  return std::any_of(std::begin(kTickKnownKeys), std::end(kTickKnownKeys),
                     [&](const char* key) { return name == key; });
}

// Null while there is no stock manager, so callers test the result before use.
IStockMgrService* TickHubService() { return g_pStockMgr ? g_pStockMgr->GetService() : nullptr; }

bool IsTickFreqValid(int nFreq) {
  return CFrequencyUtility::IsTick(nFreq) || CFrequencyUtility::IsMin(nFreq) ||
         CFrequencyUtility::IsDWM(nFreq) || CFrequencyUtility::IsAdjustDWM(nFreq) ||
         CFrequencyUtility::IsQHY(nFreq);
}

// Unsigned arrays are kept as one attribute, their entries joined by commas.
std::string JoinTickIds(const std::vector<unsigned>& ids) {
  // The ids 3, 7 and 12 become "3,7,12". An empty array becomes an empty text, which ReadTickIds
  // turns back into an empty array.
  std::string text;
  for (size_t i = 0; i < ids.size(); ++i) {
    if (i) text += ',';
    text += std::to_string(ids[i]);
  }
  return text;
}

// An absent array keeps the default (empty); an unreadable entry fails the load.
void ReadTickIds(IAttrSet* pSet, const char* name, std::vector<unsigned>& ids) {
  std::string text;
  if (!pSet->GetAttrText(name, text)) {
    ids.clear();
    return;
  }
  std::vector<unsigned> parsed;
  // Empty text stands for no ids, as JoinTickIds writes it, and is not split, so there is no blank
  // entry to parse.
  if (!text.empty()) {
    for (const std::string& part : win::Split(text, ',')) {
      int value = 0;
      // A negative number is refused because the ids are unsigned. The throw ends in LoadAttrs,
      // which returns FALSE; ids still has its former content, since the parsed vector is moved in
      // after the loop.
      if (!qoutil::ParseInt(part, value) || value < 0) throw CAttrSetException(name);
      parsed.push_back(static_cast<unsigned>(value));
    }
  }
  ids = std::move(parsed);
}

}  // namespace

const std::vector<std::pair<unsigned, unsigned>>& GetTickKindOrderPairs() {
  // Each pair is {id, the id it goes after}, and the order of the pairs matters. 23, 24 and 25 are
  // placed directly after 17 in turn, which leaves 17, 25, 24, 23. 32 then goes after 23, and 33,
  // 34 and 35 follow as a chain, so 32 has to be placed before 33.
  static const std::vector<std::pair<unsigned, unsigned>> kPairs = {
      {20, 14}, {21, 5}, {22, 8},  {23, 17}, {24, 17}, {25, 17},
      {30, 6},  {31, 7}, {32, 23}, {33, 32}, {34, 33}, {35, 34}};
  return kPairs;
}

CTickModeData::CTickModeData() : CModeData(kModeId) {
  // The ids start in numeric order; the pairs then move some of them to their place in the child
  // order.
  for (unsigned id = 0; id < kChildIdCount; ++id) m_paneIdOrder.push_back(id);
  for (const auto& [id, after] : GetTickKindOrderPairs()) MovePaneIDAfter(id, after);
  // Two lists exist from the start, so indexes 0 and 1 are valid in GetBenchmarkList.
  m_benchmarks.push_back(std::make_shared<CBenchmarkList>(0));
  m_benchmarks.push_back(std::make_shared<CBenchmarkList>(1));
}

CTickModeData::~CTickModeData() = default;

void CTickModeData::ApplyDefaults() {
  CModeData::ApplyDefaults();
  CheckWatchList();
  CListID* list = GetListID(FALSE);
  IStockMgrService* service = TickHubService();
  if (service) service->CheckListID(service->GetSymbolListMgr(), list, 0);
  // For a list of this type the work ends here: an empty symbol stays empty and the frequency is
  // not checked.
  if (m_watchList.GetType() == LIST_TYPE_IDS) return;
  if (m_strSymbol.empty() && service) {
    std::string first;
    // The first symbol of the watch list fills in for a missing one. AfterLoad can take it out
    // again when the page was loaded without a symbol.
    service->GetFirstSymbol(first, &m_watchList);
    m_strSymbol = first;
  }
  // The replacement 8 is the same value LoadAttrs uses for a missing "FreqType"; keep the two
  // equal.
  if (!IsTickFreqValid(m_nFreqType)) m_nFreqType = 8;
}

void CTickModeData::CopyFrom(const CModeData& src) {
  const auto* other = DYNAMIC_DOWNCAST(CTickModeData, &src);
  if (other == this) return;
  Assign(src);
  // A source of another mode class yields null here, so it hands over just what Assign takes from
  // the base class.
  if (!other) return;
  // The forced page type, "UserSubMode" and the child order stay this object's own.
  const int forced = m_nForcedPageType;
  const int userSubMode = m_nUserSubMode;
  // The child order is moved out and put back at the end of the method. A return added in between
  // would lose it. m_nQuoteView is kept in the same way.
  std::vector<unsigned> order = std::move(m_paneIdOrder);
  const int quoteView = m_nQuoteView;
  m_strSymbol = other->m_strSymbol;
  m_strLoadedSymbol = other->m_strLoadedSymbol;
  m_watchList = other->m_watchList;
  m_nShowTitle = other->m_nShowTitle;
  m_nShowGroupInfo = other->m_nShowGroupInfo;
  m_nLockSymbol = other->m_nLockSymbol;
  m_nLayout = other->m_nLayout;
  m_nSubchart = other->m_nSubchart;
  m_nShowTab = other->m_nShowTab;
  m_nTabAlignType = other->m_nTabAlignType;
  m_nChart = other->m_nChart;
  m_nYScale = other->m_nYScale;
  m_nPercent = other->m_nPercent;
  m_nYScaleL = other->m_nYScaleL;
  m_nYScaleU = other->m_nYScaleU;
  m_nYLabel = other->m_nYLabel;
  m_nLineColor = other->m_nLineColor;
  m_bShowBenchmark = other->m_bShowBenchmark;
  m_nVolume = other->m_nVolume;
  m_nVolumeScale = other->m_nVolumeScale;
  m_nShowInd = other->m_nShowInd;
  m_nInd = other->m_nInd;
  m_nPVHFreq = other->m_nPVHFreq;
  m_nBestBuySellQdtType = other->m_nBestBuySellQdtType;
  m_nPVHZoom = other->m_nPVHZoom;
  m_nFreqType = other->m_nFreqType;
  m_bOddTSSimulate = other->m_bOddTSSimulate;
  m_nRotate = other->m_nRotate;
  m_nCycleTime = other->m_nCycleTime;
  m_nLineWidth = other->m_nLineWidth;
  m_rotatePaneIDs = other->m_rotatePaneIDs;
  m_selectRotatePaneIDs = other->m_selectRotatePaneIDs;
  m_nSymbolRotate = other->m_nSymbolRotate;
  m_nSymbolCycleTime = other->m_nSymbolCycleTime;
  m_nShowSymbolID = other->m_nShowSymbolID;
  m_nBAVertical = other->m_nBAVertical;
  m_nBAShow = other->m_nBAShow;
  m_nRankType = other->m_nRankType;
  m_nShowMOPrice = other->m_nShowMOPrice;
  m_nShowAlertPrice = other->m_nShowAlertPrice;
  m_nShowMaxMinPrice = other->m_nShowMaxMinPrice;
  m_nShowCDP = other->m_nShowCDP;
  m_nShowAvgLine = other->m_nShowAvgLine;
  m_nShowPriceDiff = other->m_nShowPriceDiff;
  m_strHtmlSetting = other->m_strHtmlSetting;
  m_nBAMarket = other->m_nBAMarket;
  m_nNoUpDown = other->m_nNoUpDown;
  m_nLatestAtTop = other->m_nLatestAtTop;
  m_nPreMarketSim = other->m_nPreMarketSim;
  m_nTSEMarket = other->m_nTSEMarket;
  m_nSubMarket = other->m_nSubMarket;
  m_nOpenBAMarket = other->m_nOpenBAMarket;
  m_nStockSimBtnState = other->m_nStockSimBtnState;
  m_nHTType = other->m_nHTType;
  m_bOddPriceDif = other->m_bOddPriceDif;
  m_bOddPrice = other->m_bOddPrice;
  m_bShowTickChartForOdd = other->m_bShowTickChartForOdd;
  m_bShowHighLowPriceForOdd = other->m_bShowHighLowPriceForOdd;
  m_nChartCoordTypeForOdd = other->m_nChartCoordTypeForOdd;
  m_bShowOddPriceDifForOdd = other->m_bShowOddPriceDifForOdd;
  // Unrecognised attributes travel with the copy, so saving the copy writes them too.
  m_unknownAttrs = other->m_unknownAttrs;
  // The lists are shared, not copied: both settings then see the same benchmark lists.
  m_benchmarks = other->m_benchmarks;
  m_nBenchmarkIndex = other->m_nBenchmarkIndex;
  m_gridSorts[0] = other->m_gridSorts[0];
  m_gridSorts[1] = other->m_gridSorts[1];
  m_nForcedPageType = forced;
  m_nUserSubMode = userSubMode;
  m_paneIdOrder = std::move(order);
  m_nQuoteView = quoteView;
}

// Besides the font this clears the watch list and the symbol, and it does not look at the user
// flags that ResetAll respects.
void CTickModeData::ResetFont() {
  CModeData::ResetFont();
  CListID empty(LIST_TYPE_USER, std::string());
  SetListID(&empty);
  // The change has to be forced, because SetSymbolID refuses an empty symbol otherwise.
  SetSymbolID(std::string(), TRUE, FALSE);
  SetFontSize(GetFontMgr2()->GetSysDefaultFontSize());
}

// Takes "symbol|list;rest", where the symbol or the list may be missing and the text from the
// first semicolon on is ignored. "AB|1,5;x" gives the symbol "AB" and the list text "1,5". The
// list is applied before the lock is tested, so a locked page can still change its list but keeps
// its symbol.
void CTickModeData::ParseParam(const std::string& text, BOOL bRespectLock) {
  const std::string head = text.substr(0, text.find(';'));
  if (head.empty()) return;
  std::string symbol;
  std::string listText = head;
  // The search starts at position 1, so a bar found here has at least one character before it and
  // the symbol part is not empty.
  const size_t bar = head.find('|', 1);
  if (bar != std::string::npos) {
    symbol = head.substr(0, bar);
    listText = head.substr(bar + 1);
  }
  // A comma after the first character marks the text as a list. Without one, and with no symbol
  // before a bar, the text itself is the symbol: "AB" selects AB. In "AB|CD" the part after the
  // bar has no comma and is ignored.
  if (listText.size() > 1 && listText.find(',', 1) != std::string::npos) {
    CListID list;
    if (list.FromString(listText)) {
      SetListID(&list);
      IStockMgrService* service = TickHubService();
      CStockList* created = nullptr;
      if (symbol.empty() && service && service->CreateStockList(&list, &created, 1) && created) {
        // The created list belongs to this method, and the unique_ptr frees it once its first
        // symbol has been read.
        const std::unique_ptr<CStockList> owned(created);
        if (owned->GetCount() > 0) symbol = owned->GetSymbolID(0, FALSE);
      }
    }
  } else if (symbol.empty()) {
    symbol = listText;
  }
  if (symbol.empty()) return;
  if (bRespectLock && IsSymbolLocked()) return;
  // A symbol that differs just in case counts as the same one. The change is not forced, so
  // SetSymbolID may still refuse it by kind.
  if (!win::EqualNoCase(symbol, m_strSymbol)) SetSymbolID(symbol, FALSE, FALSE);
}

BOOL CTickModeData::SaveAttrs(IAttrSet* pSet, int /*nFlags*/) const {
  if (!pSet) return FALSE;
  try {
    const CAttrSetHelper set(pSet);
    // Without pane settings the font, symbol and list are not written. LoadAttrs reads a missing
    // "SymbolID" or "WatchListID" as empty, so such a page loads without them.
    const bool pane = HasPaneSettings() != FALSE;
    if (pane) {
      set.SetAttr("FontSize", GetFontSize());
      set.SetAttr("TextFontFace", GetTextFontFace());
      set.SetAttr("DigitFontFace", GetDigitFontFace());
      set.SetAttr("SymbolID", m_strSymbol);
      set.SetAttr("WatchListID", m_watchList.GetText());
    }
    set.SetAttr("ShowTitle", m_nShowTitle);
    set.SetAttr("ShowGroupInfo", m_nShowGroupInfo);
    set.SetAttr("LockSymbol", m_nLockSymbol);
    set.SetAttr("Layout", m_nLayout);
    set.SetAttr("Subchart", m_nSubchart);
    set.SetAttr("ShowTab", m_nShowTab);
    set.SetAttr("TabAlignType", m_nTabAlignType);
    set.SetAttr("Chart", m_nChart);
    set.SetAttr("YScale", m_nYScale);
    set.SetAttr("Percent", m_nPercent);
    set.SetAttr("YScaleL", m_nYScaleL);
    set.SetAttr("YScaleU", m_nYScaleU);
    set.SetAttr("YLabel", m_nYLabel);
    set.SetAttr("LineColor", m_nLineColor);
    set.SetAttr("ShowBenchmark", m_bShowBenchmark);
    set.SetAttr("Volume", m_nVolume);
    set.SetAttr("VolumeScale", m_nVolumeScale);
    set.SetAttr("ShowInd", m_nShowInd);
    set.SetAttr("Ind", m_nInd);
    set.SetAttr("PVHFreq", m_nPVHFreq);
    set.SetAttr("BestBuySellQdtType", m_nBestBuySellQdtType);
    set.SetAttr("PVHZoom", m_nPVHZoom);
    set.SetAttr("FreqType", m_nFreqType);
    set.SetAttr("OddTSSimulate", m_bOddTSSimulate);
    set.SetAttr("Rotate", m_nRotate);
    set.SetAttr("CycleTime", m_nCycleTime);
    set.SetAttr("LineWidth", m_nLineWidth);
    set.SetAttr("RotatePaneID", JoinTickIds(m_rotatePaneIDs));
    set.SetAttr("SelectRotatePaneID", JoinTickIds(m_selectRotatePaneIDs));
    set.SetAttr("SymbolRotate", m_nSymbolRotate);
    set.SetAttr("SymbolCycleTime", m_nSymbolCycleTime);
    set.SetAttr("ShowSymbolID", m_nShowSymbolID);
    set.SetAttr("TickDerivedGridSortedCol", m_gridSorts[0].nColumn);
    set.SetAttr("TickDerivedGridSortedState", m_gridSorts[0].nState);
    set.SetAttr("TickCompareGridSortedCol", m_gridSorts[1].nColumn);
    set.SetAttr("TickCompareGridSortedState", m_gridSorts[1].nState);
    SaveUseUserAttrs(pSet, false);
    set.SetAttr("UserSubMode", m_nUserSubMode);
    set.SetAttr("BAVertical", m_nBAVertical);
    set.SetAttr("BAShow", m_nBAShow);
    set.SetAttr("RankType", m_nRankType);
    set.SetAttr("ShowMOPrice", m_nShowMOPrice);
    set.SetAttr("ShowAlertPrice", m_nShowAlertPrice);
    // Some settings are written just when they differ from what LoadAttrs assumes for a missing
    // key. ShowAvgLine is assumed to be 1, so 0 is written and 1 is left out; PreMarketSim is also
    // assumed to be 1, and the others of this sort 0. Changing a default in LoadAttrs alone would
    // change the meaning of pages saved without the key.
    if (m_nShowMaxMinPrice != 0) set.SetAttr("ShowMaxMinPrice", m_nShowMaxMinPrice);
    if (m_nShowCDP != 0) set.SetAttr("ShowCDP", m_nShowCDP);
    if (m_nShowAvgLine == 0) set.SetAttr("ShowAvgLine", 0);
    if (m_nShowPriceDiff != 0) set.SetAttr("ShowPriceDiff", m_nShowPriceDiff);
    set.SetAttr("HtmlSetting", m_strHtmlSetting);
    set.SetAttr("SyncTradeBar", GetSyncTradeBar());
    set.SetAttr("BAMarket", m_nBAMarket);
    set.SetAttr("NoUpDown", m_nNoUpDown);
    if (m_nLatestAtTop != 0) set.SetAttr("LatestAtTop", m_nLatestAtTop);
    if (m_nPreMarketSim != 1) set.SetAttr("PreMarketSim", m_nPreMarketSim);
    set.SetAttr("TSEMarket", m_nTSEMarket);
    set.SetAttr("SubMarket", m_nSubMarket);
    set.SetAttr("OpenBAMarket", m_nOpenBAMarket);
    set.SetAttr("StockSimBtnState", m_nStockSimBtnState);
    if (m_nHTType != 0) set.SetAttr("HTType", m_nHTType);
    set.SetAttr("OddPriceDif", m_bOddPriceDif);
    set.SetAttr("OddPrice", m_bOddPrice);
    set.SetAttr("ShowTickChartForOdd", m_bShowTickChartForOdd);
    set.SetAttr("ShowHighLowPriceForOdd", m_bShowHighLowPriceForOdd);
    set.SetAttr("ChartCoordTypeForOdd", m_nChartCoordTypeForOdd);
    set.SetAttr("ShowOddPriceDifForOdd", m_bShowOddPriceDifForOdd);
    // Written last, so that attributes this class does not know survive a load and save.
    for (const auto& [name, text] : m_unknownAttrs) set.SetAttr(name, text);
  } catch (const CAttrSetException&) {
    // Attributes set before the exception are not taken back here, so after FALSE the set may be
    // partly filled.
    return FALSE;
  }
  return TRUE;
}

BOOL CTickModeData::LoadAttrs(IAttrSet* pSet, int /*nFlags*/) {
  if (!pSet) return FALSE;
  try {
    const CAttrSetHelper set(pSet);
    LoadFontAttrs(pSet);
    set.GetOptionalAttr("SymbolID", m_strSymbol, std::string());
    // The symbol as loaded is remembered apart from the current one, so AfterLoad can tell whether
    // the page had its own.
    m_strLoadedSymbol = m_strSymbol;
    std::string listText;
    set.GetOptionalAttr("WatchListID", listText, std::string());
    CListID list;
    // Unreadable list text does not fail the load. The list is replaced by a fresh one, because
    // the failed parse may have left something in it.
    if (!listText.empty() && !list.FromString(listText)) list = CListID();
    m_watchList = list;
    // Required keys: a page without one of them fails the load.
    set.GetAttr("LockSymbol", m_nLockSymbol);
    set.GetAttr("ShowTitle", m_nShowTitle);
    set.GetAttr("Layout", m_nLayout);
    set.GetAttr("Subchart", m_nSubchart);
    set.GetAttr("ShowTab", m_nShowTab);
    set.GetAttr("Chart", m_nChart);
    set.GetAttr("YScale", m_nYScale);
    set.GetAttr("Percent", m_nPercent);
    set.GetAttr("YScaleL", m_nYScaleL);
    set.GetAttr("YScaleU", m_nYScaleU);
    set.GetAttr("YLabel", m_nYLabel);
    set.GetAttr("LineColor", m_nLineColor);
    set.GetAttr("ShowBenchmark", m_bShowBenchmark);
    set.GetAttr("Volume", m_nVolume);
    set.GetAttr("VolumeScale", m_nVolumeScale);
    set.GetAttr("ShowInd", m_nShowInd);
    set.GetAttr("Ind", m_nInd);
    // The rest take their missing values.
    set.GetOptionalAttr("PVHFreq", m_nPVHFreq, 0);
    set.GetOptionalAttr("OddTSSimulate", m_bOddTSSimulate, false);
    set.GetOptionalAttr("BestBuySellQdtType", m_nBestBuySellQdtType, 0);
    set.GetOptionalAttr("PVHZoom", m_nPVHZoom, 0);
    set.GetOptionalAttr("FreqType", m_nFreqType, 8);
    set.GetOptionalAttr("Rotate", m_nRotate, 0);
    set.GetOptionalAttr("CycleTime", m_nCycleTime, 5);
    set.GetOptionalAttr("LineWidth", m_nLineWidth, 2);
    ReadTickIds(pSet, "RotatePaneID", m_rotatePaneIDs);
    ReadTickIds(pSet, "SelectRotatePaneID", m_selectRotatePaneIDs);
    set.GetOptionalAttr("SymbolRotate", m_nSymbolRotate, 0);
    set.GetOptionalAttr("SymbolCycleTime", m_nSymbolCycleTime, 5);
    set.GetOptionalAttr("ShowSymbolID", m_nShowSymbolID, 1);
    set.GetOptionalAttr("TickDerivedGridSortedCol", m_gridSorts[0].nColumn, -1);
    set.GetOptionalAttr("TickDerivedGridSortedState", m_gridSorts[0].nState, 0);
    set.GetOptionalAttr("TickCompareGridSortedCol", m_gridSorts[1].nColumn, -1);
    set.GetOptionalAttr("TickCompareGridSortedState", m_gridSorts[1].nState, 0);
    LoadUseUserAttrs(pSet);
    set.GetOptionalAttr("UserSubMode", m_nUserSubMode, 0);
    set.GetOptionalAttr("TabAlignType", m_nTabAlignType, 2);
    set.GetOptionalAttr("ShowGroupInfo", m_nShowGroupInfo, 0);
    set.GetOptionalAttr("BAVertical", m_nBAVertical, 0);
    set.GetOptionalAttr("BAShow", m_nBAShow, 1);
    set.GetOptionalAttr("RankType", m_nRankType, 0);
    set.GetOptionalAttr("ShowMOPrice", m_nShowMOPrice, 0);
    set.GetOptionalAttr("ShowAlertPrice", m_nShowAlertPrice, 0);
    set.GetOptionalAttr("ShowMaxMinPrice", m_nShowMaxMinPrice, 0);
    set.GetOptionalAttr("ShowCDP", m_nShowCDP, 0);
    set.GetOptionalAttr("ShowAvgLine", m_nShowAvgLine, 1);
    set.GetOptionalAttr("ShowPriceDiff", m_nShowPriceDiff, 0);
    set.GetOptionalAttr("HtmlSetting", m_strHtmlSetting, std::string());
    // The base class keeps this setting behind a setter, so it is read into a local first.
    int sync = 0;
    set.GetOptionalAttr("SyncTradeBar", sync, 0);
    SetSyncTradeBar(sync);
    set.GetOptionalAttr("LatestAtTop", m_nLatestAtTop, 0);
    set.GetOptionalAttr("BAMarket", m_nBAMarket, 1);
    set.GetOptionalAttr("NoUpDown", m_nNoUpDown, 0);
    set.GetOptionalAttr("PreMarketSim", m_nPreMarketSim, 1);
    set.GetOptionalAttr("TSEMarket", m_nTSEMarket, 1);
    set.GetOptionalAttr("SubMarket", m_nSubMarket, 1);
    set.GetOptionalAttr("OpenBAMarket", m_nOpenBAMarket, 1);
    set.GetOptionalAttr("StockSimBtnState", m_nStockSimBtnState, 0);
    set.GetOptionalAttr("HTType", m_nHTType, 0);
    set.GetOptionalAttr("OddPrice", m_bOddPrice, false);
    set.GetOptionalAttr("OddPriceDif", m_bOddPriceDif, false);
    set.GetOptionalAttr("ShowTickChartForOdd", m_bShowTickChartForOdd, true);
    set.GetOptionalAttr("ShowHighLowPriceForOdd", m_bShowHighLowPriceForOdd, false);
    set.GetOptionalAttr("ChartCoordTypeForOdd", m_nChartCoordTypeForOdd, 0);
    set.GetOptionalAttr("ShowOddPriceDifForOdd", m_bShowOddPriceDifForOdd, true);
    std::vector<std::pair<std::string, std::string>> attrs;
    // The former unknown attributes are dropped only at this point, after the settings above have
    // been read. A load that fails earlier leaves them as they were.
    m_unknownAttrs.clear();
    if (pSet->GetAttrList(attrs)) {
      for (auto& attr : attrs) {
        if (!IsTickKnownKey(attr.first)) m_unknownAttrs.push_back(std::move(attr));
      }
    }
  } catch (const CAttrSetException&) {
    // There is no rollback: members read before the failing key already have their new values, and
    // the later ones keep the old.
    return FALSE;
  }
  return TRUE;
}

BOOL CTickModeData::GetSymbolID(std::string& symbol) {
  symbol = m_strSymbol;
  return TRUE;
}

// TRUE means the symbol was accepted, which does not prove that it was stored. A forced call
// stores anything, even an empty symbol, and takes no notice of bTestOnly.
BOOL CTickModeData::SetSymbolID(const std::string& symbol, BOOL bForce, BOOL bTestOnly) {
  if (bForce) {
    m_strSymbol = symbol;
    return TRUE;
  }
  if (symbol.empty()) return FALSE;
  // Kind starts at 0, which is refused below, so without a service an unforced change fails.
  int kind = 0;
  IStockMgrService* service = TickHubService();
  if (service) service->LookUpSymbolGetInt(SYMQ_KIND, symbol, std::string(), kind);
  if (kind == 0 || kind == 5 || kind == 8 || kind == 21 || kind == 22) return FALSE;
  // Kind 25 and kinds above 27 are answered as accepted but never become the page's symbol.
  if (kind == 25 || kind > 27) return TRUE;
  if (kind < 0) return FALSE;
  // A kind such as 10 gets this far and is stored unless the caller is just testing. A kind of 30
  // has already returned TRUE above with the old symbol in place.
  if (!bTestOnly) m_strSymbol = symbol;
  return TRUE;
}

// The argument is ignored and the answer is for the page's own symbol. A result of 0 also covers
// an empty symbol, a missing service and a failed lookup.
int CTickModeData::GetSymbolKind(const std::string& /*text*/) const {
  int kind = 0;
  IStockMgrService* service = TickHubService();
  if (!service || m_strSymbol.empty()) return 0;
  if (!service->LookUpSymbolGetInt(SYMQ_KIND, m_strSymbol, std::string(), kind)) return 0;
  return kind;
}

// Each group is cleared unless its own flag marks it as set by the user. For the two rotation
// lists that flag is m_nUserSubMode.
void CTickModeData::ResetAll() {
  if (!GetUseUserFont()) {
    SetFontSize(0);
    SetTextFontFace(std::string());
    SetDigitFontFace(std::string());
  }
  if (!GetUseUserSymbol()) SetSymbolID(std::string(), TRUE, FALSE);
  if (!GetUseUserList()) {
    CListID empty(LIST_TYPE_USER, std::string());
    SetListID(&empty);
  }
  if (!m_nUserSubMode) {
    m_rotatePaneIDs.clear();
    m_selectRotatePaneIDs.clear();
  }
}

void CTickModeData::AfterLoad() {
  // A page loaded without a symbol goes back to having none, even if one was filled in since the
  // load.
  if (m_strLoadedSymbol.empty()) m_strSymbol.clear();
}

void CTickModeData::CheckWatchList() { LookupList(&m_watchList); }

void CTickModeData::UpdateWatchListName() { BindListToManager(&m_watchList); }

std::shared_ptr<CBenchmarkList> CTickModeData::GetBenchmarkList(int nIndex) const {
  // An index outside the list gives null. Otherwise the caller shares ownership, and the list may
  // also be in use by settings copied with CopyFrom.
  if (nIndex < 0 || nIndex >= static_cast<int>(m_benchmarks.size())) return nullptr;
  return m_benchmarks[static_cast<size_t>(nIndex)];
}

// An id that matches no entry changes nothing.
void CTickModeData::SetGridSort(int nColumn, int nState, int nGridId) {
  for (GridSort& sort : m_gridSorts) {
    if (sort.nGridId != nGridId) continue;
    sort.nColumn = nColumn;
    sort.nState = nState;
  }
}

// For an unknown grid id the outputs are left untouched, so the caller should set them beforehand.
// Either pointer may be null.
void CTickModeData::GetGridSort(int* pColumn, int* pState, int nGridId) const {
  for (const GridSort& sort : m_gridSorts) {
    if (sort.nGridId != nGridId) continue;
    if (pColumn) *pColumn = sort.nColumn;
    if (pState) *pState = sort.nState;
  }
}

// Moving 21 after 5 in 5, 6, 7, 21 gives 5, 21, 6, 7. An id not yet in the order is added.
// nAfterId has to be in the order and differ from nId, since the id is taken out first and put
// back only next to it.
void CTickModeData::MovePaneIDAfter(unsigned nId, unsigned nAfterId) {
  auto it = std::find(m_paneIdOrder.begin(), m_paneIdOrder.end(), nId);
  if (it != m_paneIdOrder.end()) m_paneIdOrder.erase(it);
  // This search must follow the erase, which invalidates iterators into the vector.
  auto after = std::find(m_paneIdOrder.begin(), m_paneIdOrder.end(), nAfterId);
  if (after == m_paneIdOrder.end()) return;
  m_paneIdOrder.insert(after + 1, nId);
}

int CTickModeData::GetPVHFreq() {
  // The repaired value is written back, so the getter is not const and a later SaveAttrs stores
  // it. Until the getter runs, the member may still hold the raw loaded value. The three getters
  // below work the same way.
  if (m_nPVHFreq != 1 && m_nPVHFreq != 2) m_nPVHFreq = 1;
  return m_nPVHFreq;
}

int CTickModeData::GetBestBuySellQdtType() {
  // Valid values are 3 and 4; anything else, including the 0 of a missing key, becomes 3.
  if (m_nBestBuySellQdtType != 3 && m_nBestBuySellQdtType != 4) m_nBestBuySellQdtType = 3;
  return m_nBestBuySellQdtType;
}

int CTickModeData::GetPVHZoom() {
  // The range is 0 to 6 inclusive: 6 is kept, while 7 and -1 both become 0.
  if (m_nPVHZoom < 0 || m_nPVHZoom > 6) m_nPVHZoom = 0;
  return m_nPVHZoom;
}

int CTickModeData::GetRankType() {
  // Valid values are 1 and 2; the 0 of a missing key becomes 1.
  if (m_nRankType != 1 && m_nRankType != 2) m_nRankType = 1;
  return m_nRankType;
}
