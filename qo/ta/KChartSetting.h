#pragma once
// How one frequency of a K-line chart is drawn: the main chart's record (chart type, scale, the
// overlays on the prices and their parameters) and a sub-chart's record (indicator, parameters,
// lines, height). Plain values; the K-line settings keep one main and six sub records per
// frequency code. Page files store only the keys whose values differ from a defaults record.

#include <string>

class IAttrSet;

class CKChartMainSetting {
 public:
  static constexpr int MA_COUNT = 6;
  // Display types: normal, maximised (drawn alone), hidden while another area is maximised.
  static constexpr int DISPLAY_NORMAL = 1;
  static constexpr int DISPLAY_MAXIMIZED = 2;
  static constexpr int DISPLAY_HIDDEN = 3;

  CKChartMainSetting();
  CKChartMainSetting(const CKChartMainSetting&) = default;
  CKChartMainSetting& operator=(const CKChartMainSetting& other);
  ~CKChartMainSetting() = default;
  void Swap(CKChartMainSetting& other) noexcept;

  // Every stored field and Y; CompareSymbol only when the other record is a dual-symbol chart
  // (Type 4). The display type does not count.
  bool operator==(const CKChartMainSetting& other) const;
  bool operator!=(const CKChartMainSetting& other) const { return !(*this == other); }

  // 5 (sub-charts only) while hidden by a maximised sub-chart.
  int GetType() const { return m_nDisplayType == DISPLAY_HIDDEN ? 5 : m_nType; }
  void SetType(int type) { m_nType = type; }
  int GetCoord() const { return m_nCoord; }
  // 1 or 2; other values are ignored.
  void SetCoord(int coord);
  int GetTLB() const { return m_nTLB; }
  void SetTLB(int n) { m_nTLB = n; }
  int GetOXParam(int i) const;
  void SetOXParam(int i, int value);
  void GetOXParams(int& a, int& b, int& c) const;
  void SetOXParams(int a, int b, int c);

  bool IsMAShown(int i) const;
  void SetMAShown(int i, bool b);
  int GetMAPeriod(int i) const;
  void SetMAPeriod(int i, int period);
  int GetMACalcType(int i) const;
  // 0 to 2.
  void SetMACalcType(int i, int type);
  int GetMABasisType(int i) const;
  // 0 to 5.
  void SetMABasisType(int i, int type);

  bool GetAlligator() const { return m_bAlligator; }
  void SetAlligator(bool b) { m_bAlligator = b; }
  bool GetMAChannelShown() const { return m_bMAChannel; }
  void SetMAChannelShown(bool b) { m_bMAChannel = b; }
  int GetMAChannelParam(int i) const;
  void SetMAChannelParam(int i, int value);
  bool GetBBandShown() const { return m_bBBand; }
  void SetBBandShown(bool b) { m_bBBand = b; }
  // The second and third in hundredths.
  int GetBBandParam(int i) const;
  void SetBBandParam(int i, int value);
  bool GetSARShown() const { return m_bSAR; }
  void SetSARShown(bool b) { m_bSAR = b; }
  int GetSARParam(int i) const;
  void SetSARParam(int i, int value);
  bool GetCDPShown() const { return m_bCDP; }
  void SetCDPShown(bool b) { m_bCDP = b; }
  bool GetIKHShown() const { return m_bIKH; }
  void SetIKHShown(bool b) { m_bIKH = b; }
  int GetIKHParam(int i) const;
  void SetIKHParam(int i, int value);
  bool GetPVHAccumShown() const { return m_bPVHAccum; }
  void SetPVHAccumShown(bool b) { m_bPVHAccum = b; }
  int GetPVHAccumParam(int i) const;
  void SetPVHAccumParam(int i, int value);
  int GetPVDisplayType() const { return m_nPVDisplayType; }
  void SetPVDisplayType(int n) { m_nPVDisplayType = n; }
  bool GetZigZagShown() const { return m_bZigZag; }
  void SetZigZagShown(bool b) { m_bZigZag = b; }
  int GetZGParam() const { return m_nZGParam; }
  void SetZGParam(int n) { m_nZGParam = n; }
  int GetZGParamType() const { return m_nZGParamType; }
  void SetZGParamType(int n) { m_nZGParamType = n; }
  int GetZGCalcBasis() const { return m_nZGCalcBasis; }
  void SetZGCalcBasis(int n) { m_nZGCalcBasis = n; }
  bool GetCtrlCostShown() const { return m_bCtrlCost; }
  void SetCtrlCostShown(bool b) { m_bCtrlCost = b; }

  // Height in pixels of old layouts (read, never written).
  int GetY() const { return m_nY; }
  void SetY(int n) { m_nY = n; }
  // Share of the chart height; 0 while none is known.
  double GetYRatio() const { return m_dYRatio; }
  void SetYRatio(double r) { m_dYRatio = r; }
  const std::string& GetCompareSymbol() const { return m_strCompareSymbol; }
  void SetCompareSymbol(const std::string& symbol) { m_strCompareSymbol = symbol; }
  int GetDisplayType() const { return m_nDisplayType; }
  void SetDisplayType(int n) { m_nDisplayType = n; }

  // Each key read with the defaults record's value when absent; false when the attribute layer
  // fails (the fields read so far stay).
  bool Load(IAttrSet* pSet, int nVersion, const CKChartMainSetting& defaults);
  // Only the keys whose values differ from the defaults record.
  bool Save(IAttrSet* pSet, int nVersion, const CKChartMainSetting& defaults) const;

 private:
  int m_nType = 1;
  int m_nCoord = 1;
  int m_ox[3] = {1, 50, 3};
  int m_nTLB = 3;
  int m_maShown[MA_COUNT] = {1, 1, 1, 1, 0, 0};
  int m_maPeriod[MA_COUNT] = {5, 22, 65, 130, 200, 260};
  int m_maCalcType[MA_COUNT] = {};
  int m_maBasisType[MA_COUNT] = {};
  bool m_bAlligator = false;
  bool m_bMAChannel = false;
  int m_maChannel[4] = {10, 3, 3, 1};
  bool m_bBBand = false;
  int m_bband[4] = {20, 200, 200, 1};
  bool m_bSAR = false;
  int m_sar[3] = {2, 2, 2};
  bool m_bCDP = false;
  bool m_bIKH = false;
  int m_ikh[3] = {9, 26, 52};
  bool m_bPVHAccum = false;
  int m_pvhAccum[2] = {10, 0};
  int m_nPVDisplayType = 0;
  bool m_bZigZag = false;
  int m_nZGParam = 5;
  int m_nZGParamType = 0;
  int m_nZGCalcBasis = 3;
  int m_nY = 0;
  double m_dYRatio = 0.0;
  std::string m_strCompareSymbol;
  bool m_bCtrlCost = false;
  int m_nDisplayType = DISPLAY_NORMAL;
};

class CKChartSubSetting {
 public:
  CKChartSubSetting();
  CKChartSubSetting(const CKChartSubSetting&) = default;
  CKChartSubSetting& operator=(const CKChartSubSetting& other);
  ~CKChartSubSetting() = default;
  void Swap(CKChartSubSetting& other) noexcept;

  // Every stored field and Y; the display type does not count.
  bool operator==(const CKChartSubSetting& other) const;
  bool operator!=(const CKChartSubSetting& other) const { return !(*this == other); }

  // Shown, unless hidden while another area is maximised.
  bool IsShown() const;
  void SetShown(bool b) { m_bSubChart = b; }
  // The stored switch whatever the display type.
  bool GetSubChart() const { return m_bSubChart; }
  // 0: the family id of the indicator catalogue, 1: the indicator id; -1 outside.
  int GetIndicatorId(int i) const;
  void SetIndicatorId(int i, int id);
  // Four parameters, -1 marking a missing value; -1 outside.
  int GetParam(int i) const;
  void SetParam(int i, int value);
  const std::string& GetParamText() const { return m_strParam; }
  void SetParamText(const std::string& text) { m_strParam = text; }
  int GetLabelShowType() const { return m_nLabelShowType; }
  void SetLabelShowType(int n) { m_nLabelShowType = n; }
  bool IsLineShown(int i) const;
  void SetLineShown(int i, bool b);
  int GetY() const { return m_nY; }
  void SetY(int n) { m_nY = n; }
  double GetYRatio() const { return m_dYRatio; }
  void SetYRatio(double r) { m_dYRatio = r; }
  int GetDisplayType() const { return m_nDisplayType; }
  void SetDisplayType(int n) { m_nDisplayType = n; }

  // nIndex is the sub-chart's position (0 to 5) under which the caller found the set.
  bool Load(IAttrSet* pSet, int nIndex, int nVersion, const CKChartSubSetting& defaults);
  bool Save(IAttrSet* pSet, int nIndex, int nVersion, const CKChartSubSetting& defaults) const;

 private:
  bool m_bSubChart = false;
  int m_ids[2] = {1000, 1001};
  int m_params[4] = {6, 12, 2, 3};
  std::string m_strParam;
  int m_nY = 0;
  double m_dYRatio = 0.0;
  int m_nLabelShowType = 0;
  int m_showLine[4] = {1, 1, 0, 0};
  int m_nDisplayType = CKChartMainSetting::DISPLAY_NORMAL;
};

// The six moving-average periods of a frequency code; 0, and nothing changed, for a code without
// its own periods (tick and unknown codes).
int ApplyMainChartDefaults(int nFreq, CKChartMainSetting* pMain);
// The parameters and text of the record's indicator (its second id), for some indicators by
// frequency code.
void ApplySubChartParamDefaults(int nFreq, CKChartSubSetting* pSub);
