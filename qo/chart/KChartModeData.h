#pragma once
// The K-line pane's settings (pane type 10): the symbol, watch list and frequency the pane
// charts, zoom and display switches, and for every frequency code the main chart and its six
// sub-charts; also the user's indicator parameters. Page files keep only what differs from a
// new object; older page versions are converted as they load. It is the chart model's
// IKChartSettings (qo/ta).

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "qo/mode/ModeData.h"
#include "qo/ta/IndicatorDefaults.h"
#include "qo/ta/KChartSettings.h"
#include "qoSymbol/ListID.h"

class CKChartModeData : public CModeData, public IKChartSettings {
  DECLARE_DYNCREATE(CKChartModeData)

 public:
  static constexpr int kModeId = 10;
  static constexpr int DEFAULT_FREQ = 8;
  static constexpr int ZOOM_LEVELS = 21;
  static constexpr int DEFAULT_ZOOM = 3;
  static constexpr int DEFAULT_INSPECT_WIDTH = 165;
  static constexpr int SHOW_PAN_COUNT = 4;
  // Page versions whose files need converting: per-frequency settings came with 109.
  static constexpr int PER_FREQ_VERSION = 109;
  // The page version this build writes; callers without a version (0) mean this one.
  static constexpr int CURRENT_VERSION = 111;

  CKChartModeData();
  CKChartModeData(const CKChartModeData& other);
  CKChartModeData& operator=(const CKChartModeData& other);
  ~CKChartModeData() override;

  // ---- operations of the settings base ----
  // Font; watch list registered and checked; a symbol from the list when none is set; the
  // defaults of every sub-chart whose first three parameters are missing (-1).
  void ApplyDefaults() override;
  void CopyFrom(const CModeData& src) override;
  // Also the type-1 list with an empty id and no symbol.
  void ResetFont() override;
  // "symbol|list;chart description": see ParseListParam and ParseSymbolParam. With
  // bKeepLockedSymbol a locked symbol stays.
  void ParseParam(const std::string& text, BOOL bKeepLockedSymbol) override;
  void ParseListParam(const std::string& text) override;
  // The chart description: items "M_type_coord", "Sk_id_p1_p2_p3_text", "N" joined by ','.
  void ParseSymbolParam(const std::string& text) override;
  // nFlags is the page file's version. TRUE on success.
  BOOL SaveAttrs(IAttrSet* pSet, int nFlags) const override;
  BOOL LoadAttrs(IAttrSet* pSet, int nFlags) override;
  BOOL UsesList() const override { return TRUE; }
  // With bForce FALSE and bLookUp TRUE the symbol table must know the symbol first; FALSE, and
  // nothing changed, when it does not.
  BOOL SetSymbolID(const std::string& symbol, BOOL bForce, BOOL bLookUp) override;
  // The symbol table's lookup (kind 110) of the symbol.
  BOOL IsSymbolKnown(const std::string& symbol) override;
  void ClearSymbolID() override { m_strSymbol.clear(); }
  // Font, symbol and list unless the user fixed them; inspect width; the compare symbols
  // unless the user chose them.
  void ResetAll() override;
  int GetFreq() const override { return m_nFreq; }
  // A symbol filled in since the last load is dropped when the load had none.
  virtual void AfterLoad();
  virtual BOOL IsSymbolLocked() const { return m_bLockSymbol; }

  // ---- frequency and symbol ----
  void SetFreq(int freq) { m_nFreq = freq; }
  void GetSymbolAndFreq(std::string& symbol, int& freq) const;
  // The symbol (looked up first), its compare symbol and the frequency; FALSE when the symbol
  // table does not know the symbol.
  BOOL SetSymbolAndFreq(const std::string& symbol, int freq);
  bool GetShowTitle() const { return m_bShowTitle; }
  void SetShowTitle(int b) { m_bShowTitle = b != 0; }
  void SetLockSymbol(int b) { m_bLockSymbol = b != 0; }
  // Registers the watch list with the hub and binds its name and symbols.
  void BindSymbolList();
  // When frequency 1 has no compare symbol: the symbol's benchmark, else the watch list's first
  // symbol, for every frequency. TRUE.
  BOOL EnsureCompareSymbol();

  // ---- zoom ----
  int GetZoomIndex() const { return m_nZoomIndex; }
  // 1 when the index changed.
  int ZoomIn();
  int ZoomOut();
  int ResetZoom();
  // Pixels per bar of the zoom index.
  int GetBarWidth() const;

  // ---- switches and values ----
  bool GetShowGrid() const { return m_bShowGrid; }
  void SetShowGrid(int b) { m_bShowGrid = b != 0; }
  int GetLineWidth() const { return m_nLineWidth; }
  void SetLineWidth(int n) { m_nLineWidth = n; }
  bool GetSymbolRotate() const { return m_bSymbolRotate; }
  void SetSymbolRotate(int b) { m_bSymbolRotate = b != 0; }
  // Seconds per symbol while rotating.
  int GetSymbolCycleTime() const { return m_nSymbolCycleTime; }
  void SetSymbolCycleTime(int n) { m_nSymbolCycleTime = n; }
  bool GetShowSymbolID() const override { return m_bShowSymbolID; }
  void SetShowSymbolID(int b) { m_bShowSymbolID = b != 0; }
  bool GetShowHighLowPrice() const override { return m_bShowHighLowPrice; }
  void SetShowHighLowPrice(int b) { m_bShowHighLowPrice = b != 0; }
  int GetInspWndWidth() const { return m_nInspWndWidth; }
  void SetInspWndWidth(int n) { m_nInspWndWidth = n; }
  bool GetFixedShowInspectWnd() const { return m_bFixedShowInspectWnd; }
  void SetFixedShowInspectWnd(int b) { m_bFixedShowInspectWnd = b != 0; }
  bool GetUserDualSymbol() const { return m_bUserDualSymbol; }
  void SetUserDualSymbol(int b) { m_bUserDualSymbol = b != 0; }
  // The chart's view switches (not saved).
  bool IsScaleStripShown() const { return m_bScaleStrip; }
  void SetScaleStripShown(int b) { m_bScaleStrip = b != 0; }
  bool IsBottomMarksShown() const { return m_bBottomMarks; }
  void SetBottomMarksShown(int b) { m_bBottomMarks = b != 0; }
  bool IsOverlayShown() const { return m_bOverlay; }
  void SetOverlayShown(int b) { m_bOverlay = b != 0; }
  bool IsMALinesShown() const { return m_bMALines; }
  void SetMALinesShown(int b) { m_bMALines = b != 0; }
  // Set by a load; the chart windows clear it when they change the area layout.
  bool IsLayoutLoaded() const { return m_bLayoutLoaded; }
  void SetLayoutLoaded(int b) { m_bLayoutLoaded = b != 0; }
  // 0 the main chart, k the k-th shown sub-chart; values outside 0 to 6 store 0.
  int GetSelectedArea() const { return m_nSelectedArea; }
  void SetSelectedArea(int n) { m_nSelectedArea = n >= 0 && n <= 6 ? n : 0; }
  // Index 0 to 3; 0 / ignored outside.
  int GetShowPan(int index) const override;
  void SetShowPan(int index, int value);
  // The dated event marks: only for frequency codes 8 to 16.
  int GetShowDR() const;
  void SetShowDR(int n) { m_nShowDR = n; }
  // The stored value, whatever the frequency (the settings sheet shows it).
  int GetStoredShowDR() const { return m_nShowDR; }
  // TickNullSize for a tick frequency, else NullSize.
  int GetNullSize(int freq) const;
  void SetNullSize(int freq, int value);

  // ---- per-frequency records ----
  // A code the settings do not hold yet gets a default record.
  CKChartMainSetting* GetMainSetting(int freq) const override;
  // Null only for an index outside 0 to 5.
  CKChartSubSetting* GetSubSetting(int freq, int index) const override;
  // The main setting's Type (5 while hidden); 5 with none of sub-charts 0 to 4 shown counts as 1.
  int GetChartType(int freq) const override;
  bool IsMainChartShown(int freq) const { return GetChartType(freq) != 5; }
  bool IsMainChartShown() const { return IsMainChartShown(m_nFreq); }
  int GetMainY(int freq) const { return GetMainSetting(freq)->GetY(); }
  void SetMainY(int freq, int y) { GetMainSetting(freq)->SetY(y); }
  double GetMainYRatio(int freq) const { return GetMainSetting(freq)->GetYRatio(); }
  void SetMainYRatio(int freq, double r) { GetMainSetting(freq)->SetYRatio(r); }
  // Coord of the current frequency (2: logarithmic).
  int GetCoordType() const { return GetMainSetting(m_nFreq)->GetCoord(); }
  // CompareSymbol of the current frequency; FALSE when empty.
  BOOL GetCompareSymbol(std::string& symbol) const;
  bool IsSubChartShown(int freq, int index) const;
  bool IsLastSubChartShown(int freq) const { return IsSubChartShown(freq, SUB_COUNT - 1); }
  int GetSubY(int freq, int index) const;
  void SetSubY(int freq, int index, int y);
  double GetSubYRatio(int freq, int index) const;
  void SetSubYRatio(int freq, int index, double r);
  // The areas of the current frequency: the main chart unless type 5, and the shown sub-charts.
  int CountShownCharts() const;

  // ---- every frequency at once ----
  void SetTypeForAllFreqs(int type);
  void SetCoordForAllFreqs(int coord);
  void SetTLBForAllFreqs(int tlb);
  int SetOXParamForAllFreqs(int index, int value);
  BOOL SetCompareSymbolForAllFreqs(const std::string& symbol);
  // From frequency 1's main setting.
  BOOL GetTLBSetting(int& tlb) const;
  BOOL GetOXParam(int index, int& value) const;
  BOOL GetCompareSymbolSetting(std::string& symbol) const;

  // ---- area maximising ----
  // nMainFlag -1 with a sub-chart index: that sub-chart alone; another flag with index -1: the
  // main chart alone.
  void SetAreaMaximized(int freq, int nMainFlag, int index);
  void RestoreAreas(int freq);
  bool HasMaximizedArea(int freq) const;

  // ---- indicator parameters ----
  CIndicatorParamMap& GetParamMap() { return m_paramMap; }
  const CIndicatorParamMap& GetParamMap() const { return m_paramMap; }
  // The user's parameters of the sub-chart's indicator, else its defaults for the frequency.
  void ApplySubChartDefaults(int freq, CKChartSubSetting* pSub) const;
  // The parameters an indicator would show on sub-chart index; FALSE only for an index outside
  // 0 to 5.
  BOOL GetSubChartParams(int freq, int index, int id, int& p1, int& p2, int& p3, int& p4,
                         std::string& text, int& labelType, int lineFlags[4]) const;
  // What the chart model reads of the overlays and sub-charts, into the parameter map.
  void StoreOverlayParams(int freq);
  void StoreOverlayParamsForCurrentFreq() { StoreOverlayParams(m_nFreq); }

  // ---- chart styles ----
  BOOL SaveChartStyle(IAttrSet* pSet, int nVersion, const std::string& key, int check) const;
  BOOL LoadChartStyle(IAttrSet* pSet, int nVersion, std::string& key, int& check);

  // ---- chart model ----
  CFontRef* GetLargerFont(int nKind) override { return CModeData::GetLargerFont(nKind); }
  CFontRef* GetSmallerFont(int nKind) override { return CModeData::GetSmallerFont(nKind); }

 protected:
  // The list and symbol that the base's list and symbol operations serve.
  KeptListRef KeptList() override {
    return {&m_watchList, KeptListRef::Check::Activate, KeptListRef::Store::RefreshGiven};
  }
  KeptSymbolRef KeptSymbol() override { return {&m_strSymbol}; }

 private:
  using MainMap = std::map<int, CKChartMainSetting>;
  using SubMap = std::map<int, CKChartSubSetting>;

  void Swap(CKChartModeData& other) noexcept;
  // The per-frequency main and sub children of every code that differ from the defaults.
  bool SaveFreqChildren(IAttrSet* pSet, int nVersion, const CKChartModeData& defaults) const;
  bool LoadAttrsOf(IAttrSet* pSet, int nVersion);

  bool m_bShowTitle = true;
  bool m_bLockSymbol = false;
  std::string m_strSymbol;
  std::string m_strLoadedSymbol;
  int m_nFreq = DEFAULT_FREQ;
  CKChartMainSetting m_templateMain;
  std::array<CKChartSubSetting, SUB_COUNT> m_templateSubs;
  // Filled for a code on its first lookup.
  mutable MainMap m_main;
  mutable std::array<SubMap, SUB_COUNT> m_subs;
  int m_nZoomIndex = DEFAULT_ZOOM;
  CListID m_watchList;
  CIndicatorParamMap m_paramMap;
  bool m_bShowGrid = true;
  int m_nLineWidth = 1;
  bool m_bSymbolRotate = false;
  int m_nSymbolCycleTime = 5;
  bool m_bShowSymbolID = true;
  bool m_bShowHighLowPrice = false;
  int m_nSelectedArea = 0;
  int m_nInspWndWidth = DEFAULT_INSPECT_WIDTH;
  bool m_bLayoutLoaded = false;
  int m_showPan[SHOW_PAN_COUNT] = {1, 1, 1, 1};
  bool m_bScaleStrip = true;
  bool m_bBottomMarks = true;
  bool m_bOverlay = true;
  bool m_bMALines = true;
  bool m_bFixedShowInspectWnd = false;
  bool m_bUserDualSymbol = false;
  int m_nNullSize = 3;
  int m_nTickNullSize = 3;
  int m_nShowDR = 0;
  // Attributes of newer or other writers, written back as read.
  std::vector<std::pair<std::string, std::string>> m_unknownAttrs;
};
