#pragma once
// Settings of a tick page (pane type 1): the page's symbol and watch list, its layout and the
// selectable child, and the options every child window of the tick pane reads. Besides the saved
// keys it keeps run-time state that is never saved: a forced page type, the display order of the
// child-window ids, the two benchmark lists and the sort state of two list grids.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "qo/mode/ModeData.h"
#include "qoSymbol/ListID.h"

class CBenchmarkList;

// The twelve child-window kinds that are shown out of their numeric order: each pair is a kind
// and the kind it stands next to (the settings put it after, the sheets in front of it).
const std::vector<std::pair<unsigned, unsigned>>& GetTickKindOrderPairs();

class CTickModeData : public CModeData {
  DECLARE_DYNCREATE(CTickModeData)

 public:
  static constexpr int kModeId = 1;
  static constexpr int kChildIdCount = 48;
  static constexpr int kDerivedGridId = 18;
  static constexpr int kCompareGridId = 19;

  CTickModeData();
  ~CTickModeData() override;

  // ---- Base operations ----
  void ApplyDefaults() override;
  void CopyFrom(const CModeData& src) override;
  void ResetFont() override;
  // "symbol|list;..." or "symbol;...": see the .cpp.
  void ParseParam(const std::string& text, BOOL bRespectLock) override;
  BOOL SaveAttrs(IAttrSet* pSet, int nFlags) const override;
  // FALSE when a required key is absent or a key is unreadable; keys read before keep their new
  // values.
  BOOL LoadAttrs(IAttrSet* pSet, int nFlags) override;
  BOOL UsesList() const override { return TRUE; }
  BOOL GetSymbolID(std::string& symbol) override;
  BOOL SetSymbolID(const std::string& symbol, BOOL bForce, BOOL bTestOnly) override;
  void ClearSymbolID() override { m_strSymbol.clear(); }
  void ResetAll() override;
  int GetFreq() const override { return m_nFreqType; }
  BOOL GetLockSymbol() const override { return m_nLockSymbol != 0; }

  // The symbol kind (symbol table attribute 110) of the page symbol; 0 when unknown.
  int GetSymbolKind(const std::string& text) const;
  // A page loaded without a symbol keeps none.
  void AfterLoad();
  BOOL IsSymbolLocked() const { return m_nLockSymbol != 0; }

  // ---- Page type ----
  // The forced page type when one is set, else "Layout".
  int GetPageType() const { return m_nForcedPageType ? m_nForcedPageType : m_nLayout; }
  void SetPageType(int nType) { m_nForcedPageType = nType; }
  int GetForcedPageType() const { return m_nForcedPageType; }
  int GetLayout() const { return m_nLayout; }
  void SetLayout(int nLayout) { m_nLayout = nLayout; }

  // ---- Watch list ----
  void CheckWatchList();
  void UpdateWatchListName();

  // ---- Benchmarks ----
  BOOL GetShowBenchmark() const { return m_bShowBenchmark ? TRUE : FALSE; }
  void SetShowBenchmark(bool bShow) { m_bShowBenchmark = bShow; }
  int GetBenchmarkIndex() const { return m_nBenchmarkIndex; }
  void SetBenchmarkIndex(int nIndex) { m_nBenchmarkIndex = nIndex; }
  // Index 0 or 1; null for another index.
  std::shared_ptr<CBenchmarkList> GetBenchmarkList(int nIndex) const;

  // ---- Rotation ids ----
  std::vector<unsigned>& GetRotatePaneID() { return m_rotatePaneIDs; }
  std::vector<unsigned>& GetSelectRotatePaneID() { return m_selectRotatePaneIDs; }
  void SetRotatePaneID(const std::vector<unsigned>& ids) { m_rotatePaneIDs = ids; }
  void SetSelectRotatePaneID(const std::vector<unsigned>& ids) { m_selectRotatePaneIDs = ids; }
  // The user's selection when it has any id, else "RotatePaneID".
  const std::vector<unsigned>& GetActiveRotatePaneID() const {
    return m_selectRotatePaneIDs.empty() ? m_rotatePaneIDs : m_selectRotatePaneIDs;
  }

  // ---- List-grid sort ----
  void SetGridSort(int nColumn, int nState, int nGridId);
  void GetGridSort(int* pColumn, int* pState, int nGridId) const;

  // ---- Child-window order ----
  // Takes id out and puts it right after afterId (not put back when afterId is missing).
  void MovePaneIDAfter(unsigned nId, unsigned nAfterId);
  const std::vector<unsigned>& GetPaneIDOrder() const { return m_paneIdOrder; }

  // ---- Keys whose setters report a change ----
  int GetShowTitle() const { return m_nShowTitle; }
  BOOL SetShowTitle(int n) { return Change(m_nShowTitle, n); }
  int GetShowGroupInfo() const { return m_nShowGroupInfo; }
  BOOL SetShowGroupInfo(int n) { return Change(m_nShowGroupInfo, n); }
  int GetLockSymbolValue() const { return m_nLockSymbol; }
  BOOL SetLockSymbol(int n) { return Change(m_nLockSymbol, n); }
  void PutLockSymbol(int n) { m_nLockSymbol = n; }
  int GetShowTab() const { return m_nShowTab; }
  BOOL SetShowTab(int n) { return Change(m_nShowTab, n); }
  int GetPercent() const { return m_nPercent; }
  BOOL SetPercent(int n) { return Change(m_nPercent, n); }
  int GetShowInd() const { return m_nShowInd; }
  BOOL SetShowInd(int n) { return Change(m_nShowInd, n); }
  int GetInd() const { return m_nInd; }
  BOOL SetInd(int n) { return Change(m_nInd, n); }

  // ---- Range-checked keys: out-of-range values are ignored, stored ones repaired ----
  int GetTabAlignType() const { return m_nTabAlignType; }
  void SetTabAlignType(int n) {
    if (n == 1 || n == 2) m_nTabAlignType = n;
  }
  int GetPVHFreq();
  void SetPVHFreq(int n) {
    if (n == 1 || n == 2) m_nPVHFreq = n;
  }
  int GetBestBuySellQdtType();
  void SetBestBuySellQdtType(int n) {
    if (n == 3 || n == 4) m_nBestBuySellQdtType = n;
  }
  int GetPVHZoom();
  void SetPVHZoom(int n) {
    if (n >= 0 && n <= 6) m_nPVHZoom = n;
  }
  int GetRankType();
  void SetRankType(int n) {
    if (n == 1 || n == 2) m_nRankType = n;
  }
  // The stored values as they are, for the tests of the repair.
  int GetStoredPVHFreq() const { return m_nPVHFreq; }
  int GetStoredRankType() const { return m_nRankType; }

  // ---- Plain keys ----
  int GetSubchart() const { return m_nSubchart; }
  void SetSubchart(int n) { m_nSubchart = n; }
  int GetChart() const { return m_nChart; }
  void SetChart(int n) { m_nChart = n; }
  int GetYScale() const { return m_nYScale; }
  void SetYScale(int n) { m_nYScale = n; }
  int GetYScaleL() const { return m_nYScaleL; }
  void SetYScaleL(int n) { m_nYScaleL = n; }
  int GetYScaleU() const { return m_nYScaleU; }
  void SetYScaleU(int n) { m_nYScaleU = n; }
  int GetYLabel() const { return m_nYLabel; }
  void SetYLabel(int n) { m_nYLabel = n; }
  int GetLineColor() const { return m_nLineColor; }
  void SetLineColor(int n) { m_nLineColor = n; }
  int GetVolume() const { return m_nVolume; }
  void SetVolume(int n) { m_nVolume = n; }
  int GetVolumeScale() const { return m_nVolumeScale; }
  void SetVolumeScale(int n) { m_nVolumeScale = n; }
  int GetFreqType() const { return m_nFreqType; }
  void SetFreqType(int n) { m_nFreqType = n; }
  BOOL GetOddTSSimulate() const { return m_bOddTSSimulate ? TRUE : FALSE; }
  void SetOddTSSimulate(bool b) { m_bOddTSSimulate = b; }
  int GetRotate() const { return m_nRotate; }
  void SetRotate(int n) { m_nRotate = n; }
  int GetCycleTime() const { return m_nCycleTime; }
  void SetCycleTime(int n) { m_nCycleTime = n; }
  int GetLineWidth() const { return m_nLineWidth; }
  void SetLineWidth(int n) { m_nLineWidth = n; }
  int GetSymbolRotate() const { return m_nSymbolRotate; }
  void SetSymbolRotate(int n) { m_nSymbolRotate = n; }
  int GetSymbolCycleTime() const { return m_nSymbolCycleTime; }
  void SetSymbolCycleTime(int n) { m_nSymbolCycleTime = n; }
  int GetShowSymbolID() const { return m_nShowSymbolID; }
  void SetShowSymbolID(int n) { m_nShowSymbolID = n; }
  int GetUserSubMode() const { return m_nUserSubMode; }
  void SetUserSubMode(int n) { m_nUserSubMode = n; }
  int GetBAVertical() const { return m_nBAVertical; }
  void SetBAVertical(int n) { m_nBAVertical = n; }
  int GetBAShow() const { return m_nBAShow; }
  void SetBAShow(int n) { m_nBAShow = n; }
  int GetShowMOPrice() const { return m_nShowMOPrice; }
  void SetShowMOPrice(int n) { m_nShowMOPrice = n; }
  int GetShowAlertPrice() const { return m_nShowAlertPrice; }
  void SetShowAlertPrice(int n) { m_nShowAlertPrice = n; }
  int GetShowMaxMinPrice() const { return m_nShowMaxMinPrice; }
  void SetShowMaxMinPrice(int n) { m_nShowMaxMinPrice = n; }
  int GetShowCDP() const { return m_nShowCDP; }
  void SetShowCDP(int n) { m_nShowCDP = n; }
  int GetShowAvgLine() const { return m_nShowAvgLine; }
  void SetShowAvgLine(int n) { m_nShowAvgLine = n; }
  int GetShowPriceDiff() const { return m_nShowPriceDiff; }
  void SetShowPriceDiff(int n) { m_nShowPriceDiff = n; }
  const std::string& GetHtmlSetting() const { return m_strHtmlSetting; }
  void SetHtmlSetting(const std::string& text) { m_strHtmlSetting = text; }
  int GetBAMarket() const { return m_nBAMarket; }
  void SetBAMarket(int n) { m_nBAMarket = n; }
  int GetNoUpDown() const { return m_nNoUpDown; }
  void SetNoUpDown(int n) { m_nNoUpDown = n; }
  int GetLatestAtTop() const { return m_nLatestAtTop; }
  void SetLatestAtTop(int n) { m_nLatestAtTop = n; }
  int GetPreMarketSim() const { return m_nPreMarketSim; }
  void SetPreMarketSim(int n) { m_nPreMarketSim = n; }
  int GetTSEMarket() const { return m_nTSEMarket; }
  void SetTSEMarket(int n) { m_nTSEMarket = n; }
  int GetSubMarket() const { return m_nSubMarket; }
  void SetSubMarket(int n) { m_nSubMarket = n; }
  int GetOpenBAMarket() const { return m_nOpenBAMarket; }
  void SetOpenBAMarket(int n) { m_nOpenBAMarket = n; }
  int GetStockSimBtnState() const { return m_nStockSimBtnState; }
  void SetStockSimBtnState(int n) { m_nStockSimBtnState = n; }
  int GetHTType() const { return m_nHTType; }
  void SetHTType(int n) { m_nHTType = n; }
  BOOL GetOddPriceDif() const { return m_bOddPriceDif ? TRUE : FALSE; }
  void SetOddPriceDif(bool b) { m_bOddPriceDif = b; }
  BOOL GetOddPrice() const { return m_bOddPrice ? TRUE : FALSE; }
  void SetOddPrice(int n) { m_bOddPrice = n != 0; }
  BOOL GetShowTickChartForOdd() const { return m_bShowTickChartForOdd ? TRUE : FALSE; }
  void SetShowTickChartForOdd(bool b) { m_bShowTickChartForOdd = b; }
  BOOL GetShowHighLowPriceForOdd() const { return m_bShowHighLowPriceForOdd ? TRUE : FALSE; }
  void SetShowHighLowPriceForOdd(bool b) { m_bShowHighLowPriceForOdd = b; }
  int GetChartCoordTypeForOdd() const { return m_nChartCoordTypeForOdd; }
  void SetChartCoordTypeForOdd(int n) { m_nChartCoordTypeForOdd = n; }
  BOOL GetShowOddPriceDifForOdd() const { return m_bShowOddPriceDifForOdd ? TRUE : FALSE; }
  void SetShowOddPriceDifForOdd(bool b) { m_bShowOddPriceDifForOdd = b; }
  const std::vector<std::pair<std::string, std::string>>& GetUnknownAttrs() const {
    return m_unknownAttrs;
  }
  // The quote view (1 or 2) of the quote detail window; run-time only.
  int GetQuoteView() const { return m_nQuoteView; }
  void SetQuoteView(int n) { m_nQuoteView = n; }

 protected:
  // The list and symbol that the base's list and symbol operations serve.
  KeptListRef KeptList() override {
    return {&m_watchList, KeptListRef::Check::IdsOrActivate, KeptListRef::Store::RefreshGiven};
  }

 private:
  struct GridSort {
    int nGridId;
    int nColumn;
    int nState;
  };

  static BOOL Change(int& member, int value) {
    if (member == value) return FALSE;
    member = value;
    return TRUE;
  }

  std::string m_strSymbol;
  std::string m_strLoadedSymbol;
  CListID m_watchList;
  int m_nShowTitle = 1;
  int m_nShowGroupInfo = 0;
  int m_nLockSymbol = 0;
  int m_nLayout = 4;
  int m_nSubchart = 3;
  int m_nShowTab = 1;
  int m_nTabAlignType = 2;
  int m_nChart = 1;
  int m_nYScale = 1;
  int m_nPercent = 5;
  int m_nYScaleL = 0;
  int m_nYScaleU = 0;
  int m_nYLabel = 1;
  int m_nLineColor = 1;
  bool m_bShowBenchmark = true;
  int m_nVolume = 2;
  int m_nVolumeScale = 1;
  int m_nShowInd = 1;
  int m_nInd = 0;
  int m_nPVHFreq = 1;
  int m_nBestBuySellQdtType = 3;
  int m_nPVHZoom = 0;
  int m_nFreqType = 8;
  bool m_bOddTSSimulate = false;
  int m_nRotate = 0;
  int m_nCycleTime = 5;
  int m_nLineWidth = 2;
  std::vector<unsigned> m_rotatePaneIDs;
  std::vector<unsigned> m_selectRotatePaneIDs;
  int m_nSymbolRotate = 0;
  int m_nSymbolCycleTime = 5;
  int m_nShowSymbolID = 1;
  int m_nUserSubMode = 0;
  int m_nBAVertical = 0;
  int m_nBAShow = 1;
  int m_nRankType = 1;
  int m_nShowMOPrice = 0;
  int m_nShowAlertPrice = 0;
  int m_nShowMaxMinPrice = 0;
  int m_nShowCDP = 0;
  int m_nShowAvgLine = 1;
  int m_nShowPriceDiff = 0;
  std::string m_strHtmlSetting;
  int m_nBAMarket = 1;
  int m_nNoUpDown = 0;
  int m_nLatestAtTop = 0;
  int m_nPreMarketSim = 1;
  int m_nTSEMarket = 1;
  int m_nSubMarket = 1;
  int m_nOpenBAMarket = 1;
  int m_nStockSimBtnState = 0;
  int m_nHTType = 0;
  bool m_bOddPriceDif = false;
  bool m_bOddPrice = false;
  bool m_bShowTickChartForOdd = true;
  bool m_bShowHighLowPriceForOdd = false;
  int m_nChartCoordTypeForOdd = 0;
  bool m_bShowOddPriceDifForOdd = true;

  // Run-time state.
  int m_nForcedPageType = 0;
  std::vector<unsigned> m_paneIdOrder;
  std::vector<std::shared_ptr<CBenchmarkList>> m_benchmarks;
  int m_nBenchmarkIndex = 1;
  GridSort m_gridSorts[2] = {{kDerivedGridId, -1, 0}, {kCompareGridId, -1, 0}};
  int m_nQuoteView = 1;
  // Attributes of the element these settings do not know, written back after the known ones.
  std::vector<std::pair<std::string, std::string>> m_unknownAttrs;
};
