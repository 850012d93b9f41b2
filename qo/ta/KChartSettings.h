#pragma once
// The K-line settings as the chart model reads them: per frequency the main-chart overlays and
// up to six sub-charts, the chart type, two display switches and the fonts of the chart's
// titles and labels. The chart's settings object (CKChartModeData, with the chart windows)
// implements the interface and hands itself to the model; the model never owns it.

#include <string>
#include <vector>

class CFontRef;

// The overlays of the main chart for one frequency.
class CKChartMainSetting {
 public:
  static constexpr int MA_COUNT = 6;
  CKChartMainSetting() = default;
  ~CKChartMainSetting() = default;

  bool IsMAShown(int i) const { return InMA(i) && maShown[i]; }
  void SetMAShown(int i, bool b) {
    if (InMA(i)) maShown[i] = b;
  }
  int GetMAPeriod(int i) const { return InMA(i) ? maPeriod[i] : -1; }
  int GetMACalcType(int i) const { return InMA(i) ? maCalcType[i] : -1; }
  int GetMABasisType(int i) const { return InMA(i) ? maBasisType[i] : -1; }
  bool GetAlligator() const { return alligator; }
  bool GetMAChannelShown() const { return maChannelShown; }
  int GetMAChannelParam(int i) const { return Pick(maChannelParam, 4, i); }
  bool GetBBandShown() const { return bbandShown; }
  int GetBBandParam(int i) const { return Pick(bbandParam, 4, i); }
  bool GetSARShown() const { return sarShown; }
  int GetSARParam(int i) const { return Pick(sarParam, 3, i); }
  bool GetCDPShown() const { return cdpShown; }
  bool GetIKHShown() const { return ikhShown; }
  int GetIKHParam(int i) const { return Pick(ikhParam, 3, i); }
  bool GetPVHAccumShown() const { return pvhAccumShown; }
  int GetPVHAccumParam(int i) const { return Pick(pvhAccumParam, 2, i); }
  int GetPVDisplayType() const { return pvDisplayType; }
  bool GetZigZagShown() const { return zigZagShown; }
  int GetZGParam() const { return zgParam; }
  int GetZGParamType() const { return zgParamType; }
  int GetZGCalcBasis() const { return zgCalcBasis; }
  // ---- chart window: stored area height ----
  int GetY() const { return y; }
  void SetY(int n) { y = n; }
  int y = 0;
  // ---- chart window: area height ratio (0: none stored yet) ----
  double GetYRatio() const { return yRatio; }
  void SetYRatio(double r) { yRatio = r; }
  double yRatio = 0.0;

  bool maShown[MA_COUNT] = {};
  int maPeriod[MA_COUNT] = {};
  int maCalcType[MA_COUNT] = {};
  int maBasisType[MA_COUNT] = {};
  bool alligator = false;
  bool maChannelShown = false;
  int maChannelParam[4] = {};
  bool bbandShown = false;
  int bbandParam[4] = {};
  bool sarShown = false;
  int sarParam[3] = {};
  bool cdpShown = false;
  bool ikhShown = false;
  int ikhParam[3] = {};
  bool pvhAccumShown = false;
  int pvhAccumParam[2] = {};
  int pvDisplayType = 0;
  bool zigZagShown = false;
  int zgParam = 0;
  int zgParamType = 0;
  int zgCalcBasis = 0;

 private:
  static bool InMA(int i) { return i >= 0 && i < MA_COUNT; }
  static int Pick(const int* values, int n, int i) { return i >= 0 && i < n ? values[i] : -1; }
};

// One sub-chart: its indicator ids, four parameters, a parameter text, a display type (3 hides
// it) and four line flags.
class CKChartSubSetting {
 public:
  CKChartSubSetting(int id0 = 0, int id1 = 0, int p0 = 0, int p1 = 0, int p2 = 0, int p3 = 0)
      : m_ids{id0, id1}, m_params{p0, p1, p2, p3} {}
  ~CKChartSubSetting() = default;

  bool IsShown() const { return m_nDisplayType != 3; }
  void SetShown(bool b) { m_nDisplayType = b ? 0 : 3; }
  int GetDisplayType() const { return m_nDisplayType; }
  void SetDisplayType(int n) { m_nDisplayType = n; }
  int GetIndicatorId(int i) const {
    return i >= 0 && i < static_cast<int>(m_ids.size()) ? m_ids[static_cast<size_t>(i)] : -1;
  }
  void SetIndicatorId(int i, int id) {
    if (i < 0) return;
    if (static_cast<int>(m_ids.size()) <= i) m_ids.resize(static_cast<size_t>(i) + 1, 0);
    m_ids[static_cast<size_t>(i)] = id;
  }
  int GetParam(int i) const { return i >= 0 && i < 4 ? m_params[i] : -1; }
  void SetParam(int i, int v) {
    if (i >= 0 && i < 4) m_params[i] = v;
  }
  const std::string& GetParamText() const { return m_strParamText; }
  void SetParamText(const std::string& text) { m_strParamText = text; }
  bool IsLineShown(int i) const { return i >= 0 && i < 4 && m_lineShown[i]; }
  void SetLineShown(int i, bool b) {
    if (i >= 0 && i < 4) m_lineShown[i] = b;
  }
  // ---- chart window: stored area height ----
  int GetY() const { return m_nY; }
  void SetY(int n) { m_nY = n; }
  // ---- chart window: area height ratio (0: none stored yet) ----
  double GetYRatio() const { return m_dYRatio; }
  void SetYRatio(double r) { m_dYRatio = r; }

 private:
  std::vector<int> m_ids;
  int m_params[4];
  std::string m_strParamText;
  int m_nDisplayType = 0;
  bool m_lineShown[4] = {true, true, true, true};
  int m_nY = 0;
  double m_dYRatio = 0.0;
};

class IKChartSettings {
 public:
  static constexpr int SUB_COUNT = 6;

  // The current frequency code.
  virtual int GetFreq() const = 0;
  // Main-chart type 0 to 6 of the frequency.
  virtual int GetChartType(int freq) const = 0;
  // Null when the frequency has no settings yet.
  virtual CKChartMainSetting* GetMainSetting(int freq) const = 0;
  // Index 0 to SUB_COUNT - 1; null outside or when the frequency has no settings yet.
  virtual CKChartSubSetting* GetSubSetting(int freq, int index) const = 0;
  virtual bool GetShowHighLowPrice() const = 0;
  // Symbol titles as "name(id)".
  virtual bool GetShowSymbolID() const = 0;
  // The fonts one size up and one size down of the settings' size, by kind (0 text, 1 and 2
  // digits); null when the font cache has none.
  virtual CFontRef* GetLargerFont(int nKind) = 0;
  virtual CFontRef* GetSmallerFont(int nKind) = 0;

 protected:
  ~IKChartSettings() = default;
};
