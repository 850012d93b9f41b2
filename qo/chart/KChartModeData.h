#pragma once
// The K-line chart settings: per frequency the main-chart style, the main-chart overlay setting
// and up to six sub-chart settings; the display switches of the chart; the current frequency.
// Until their saved form comes with the chart windows, the page's attributes of these settings
// are kept as read and written back unchanged (the kept-settings base); the fields below are the
// chart model's view, in memory only, as are the settings sheet and per-frequency defaults.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qo/mode/KeptModeData.h"
#include "qo/ta/KChartSettings.h"
#include "qoSymbol/ListID.h"

class CKChartModeData : public CKeptModeData, public IKChartSettings {
  DECLARE_DYNCREATE(CKChartModeData)

 public:
  static constexpr int kModeId = 10;
  CKChartModeData() : CKeptModeData(kModeId) {}
  ~CKChartModeData() override = default;

  // The current frequency code (8 daily until set).
  int GetFreq() const override { return m_nFreq; }
  void SetFreq(int freq) { m_nFreq = freq; }

  // Main-chart type 0 to 6 of the frequency; type 5 with no shown sub-chart counts as 1.
  int GetChartType(int freq) const override;
  void SetChartType(int freq, int type) { m_chartTypes[freq] = type; }
  // 2: logarithmic price scale.
  int GetCoordType() const { return m_nCoordType; }
  void SetCoordType(int n) { m_nCoordType = n; }
  bool GetShowGrid() const { return m_bShowGrid; }
  void SetShowGrid(bool b) { m_bShowGrid = b; }
  int GetLineWidth() const { return m_nLineWidth; }
  void SetLineWidth(int n) { m_nLineWidth = n; }
  bool GetShowHighLowPrice() const override { return m_bShowHighLowPrice; }
  void SetShowHighLowPrice(bool b) { m_bShowHighLowPrice = b; }
  bool GetShowSymbolID() const override { return m_bShowSymbolID; }
  void SetShowSymbolID(bool b) { m_bShowSymbolID = b; }
  bool GetShowMarkers() const { return m_bShowMarkers; }
  void SetShowMarkers(bool b) { m_bShowMarkers = b; }
  bool GetShowLatestValues() const { return m_bShowLatestValues; }
  void SetShowLatestValues(bool b) { m_bShowLatestValues = b; }
  bool GetShowAllLatestValues() const { return m_bShowAllLatestValues; }
  void SetShowAllLatestValues(bool b) { m_bShowAllLatestValues = b; }

  // Null when the frequency has no settings yet.
  CKChartMainSetting* GetMainSetting(int freq) const override;
  // Index 0 to 5; null outside or when the frequency has no settings yet.
  CKChartSubSetting* GetSubSetting(int freq, int index) const override;
  // Creates the frequency's main setting and six hidden sub settings when missing.
  void EnsureFrequency(int freq);
  // The settings' fonts, for the chart model.
  CFontRef* GetLargerFont(int nKind) override { return CModeData::GetLargerFont(nKind); }
  CFontRef* GetSmallerFont(int nKind) override { return CModeData::GetSmallerFont(nKind); }

  // ---- chart window: zoom, areas and display switches ----
  static constexpr int ZOOM_LEVELS = 21;
  static constexpr int DEFAULT_ZOOM = 3;
  // Pixels per bar slot of the zoom index.
  int GetBarWidth() const;
  int GetZoomIndex() const { return m_nZoomIndex; }
  // Plus / minus one inside 0 to ZOOM_LEVELS - 1; 1 when the index changed.
  int ZoomIn();
  int ZoomOut();
  void ResetZoom() { m_nZoomIndex = DEFAULT_ZOOM; }
  // Index 0 to 6 of the selected chart area; anything else stores 0.
  int GetSelectedArea() const { return m_nSelectedArea; }
  void SetSelectedArea(int n) { m_nSelectedArea = n >= 0 && n <= 6 ? n : 0; }
  bool IsLayoutChanged() const { return m_bLayoutChanged; }
  void SetLayoutChanged(bool b) { m_bLayoutChanged = b; }
  // Type 5 charts only the sub-charts.
  bool IsMainChartShown() const { return GetChartType(GetFreq()) != 5; }
  bool IsSubChartShown(int freq, int index) const {
    const CKChartSubSetting* sub = GetSubSetting(freq, index);
    return sub && sub->IsShown();
  }
  // The raw switch, and its answer for the daily and longer codes 8 to 16 only.
  bool GetShowDRFlag() const { return m_bShowDR; }
  void SetShowDR(bool b) { m_bShowDR = b; }
  bool GetShowDR() const { return m_bShowDR && m_nFreq >= 8 && m_nFreq <= 16; }
  // ---- chart window: layout ----
  // The price axis strip at the right of the chart (on by default; not saved).
  bool GetShowPriceAxis() const { return m_bShowPriceAxis; }
  void SetShowPriceAxis(bool b) { m_bShowPriceAxis = b; }
  // The area shown alone on the whole chart for the frequency; -1 when none.
  int GetMaximizedArea(int freq) const;
  bool IsAreaMaximized(int freq) const { return GetMaximizedArea(freq) >= 0; }
  void MaximizeArea(int freq, int area) { m_maximized[freq] = area; }
  void RestoreArea(int freq) { m_maximized.erase(freq); }
  // The charted symbol; FALSE (symbol untouched) when none is set.
  BOOL GetSymbolID(std::string& symbol) override;
  // bTestOnly: TRUE without storing.
  BOOL SetSymbolID(const std::string& symbol, BOOL bForce, BOOL bTestOnly) override;
  void ClearSymbolID() override { m_strSymbol.clear(); }
  BOOL GetLockSymbol() const override { return m_bLockSymbol; }
  void SetLockSymbol(BOOL b) { m_bLockSymbol = b ? TRUE : FALSE; }
  // The compare symbol fills in after a symbol change: the symbol's benchmark, else the first
  // symbol the hub finds through the watch list; it goes to every frequency. TRUE.
  BOOL EnsureSymbol();
  // "CompareSymbol" of frequency 1; FALSE when it is empty or that frequency has no settings.
  BOOL GetCompareSymbol(std::string& symbol) const;
  BOOL SetCompareSymbolForAllFreqs(const std::string& symbol);

  // ---- watch list ----
  // The watch list id ("WatchListID"); with bCheck the hub binds a list it does not know to its
  // default list.
  CListID* GetListID(BOOL bCheck) override;
  void SetListID(CListID* pList) override;
  BOOL UsesList() const override { return TRUE; }
  // Binds the watch list to the hub's symbol list manager (name and symbols).
  void BindSymbolList();

  // ---- symbol rotation and inspect column ----
  bool GetSymbolRotate() const { return m_bSymbolRotate; }
  void SetSymbolRotate(bool b) { m_bSymbolRotate = b; }
  // Seconds per symbol while rotating.
  int GetSymbolCycleTime() const { return m_nSymbolCycleTime; }
  void SetSymbolCycleTime(int n) { m_nSymbolCycleTime = n; }
  bool GetFixedShowInspectWnd() const { return m_bFixedShowInspectWnd; }
  void SetFixedShowInspectWnd(bool b) { m_bFixedShowInspectWnd = b; }
  static constexpr int DEFAULT_INSPECT_WIDTH = 165;
  int GetInspWndWidth() const { return m_nInspWndWidth; }
  void SetInspWndWidth(int n) { m_nInspWndWidth = n; }
  // Settings and chart fields of another K-line settings object (a plain copy of the rest).
  void CopyFrom(const CModeData& src) override;
  CKChartModeData& operator=(const CKChartModeData& src) {
    CopyFrom(src);
    return *this;
  }

 private:
  struct FreqSettings {
    CKChartMainSetting main;
    std::unique_ptr<CKChartSubSetting> subs[SUB_COUNT];
    std::string compareSymbol;
  };
  int m_nFreq = 8;
  int m_nCoordType = 0;
  int m_nLineWidth = 1;
  bool m_bShowGrid = false;
  bool m_bShowHighLowPrice = false;
  bool m_bShowSymbolID = false;
  bool m_bShowMarkers = false;
  bool m_bShowLatestValues = false;
  bool m_bShowAllLatestValues = false;
  std::map<int, int> m_chartTypes;
  std::map<int, std::unique_ptr<FreqSettings>> m_freqs;
  // ---- chart window ----
  int m_nZoomIndex = DEFAULT_ZOOM;
  int m_nSelectedArea = 0;
  bool m_bLayoutChanged = false;
  bool m_bShowDR = false;
  bool m_bShowPriceAxis = true;
  std::map<int, int> m_maximized;
  std::string m_strSymbol;
  BOOL m_bLockSymbol = FALSE;
  CListID m_watchList;
  bool m_bSymbolRotate = false;
  int m_nSymbolCycleTime = 5;
  bool m_bFixedShowInspectWnd = false;
  int m_nInspWndWidth = DEFAULT_INSPECT_WIDTH;
};
