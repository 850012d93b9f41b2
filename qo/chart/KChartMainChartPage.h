#pragma once
// The K-line sheet's main-chart page: the overlays of the main chart (six moving averages,
// alligator, channel, bands, SAR, CDP, cloud, price-volume histogram, zigzag), one frequency at
// a time in working records of every frequency, written back together on save.

#include <map>

#include "qo/mode/ModePropertySheet.h"
#include "qoUI/QOSpinBox.h"
#include "win/Controls.h"

class CKChartMainSetting;
class CKChartModeData;

// One frequency's overlays as the page edits them.
struct KChartMainRecord {
  int ma[6];
  int maShown[6];
  int maCalc[6];
  int maBasis[6];
  int alligator;
  int channel[4];
  int channelShown;
  int band[4];
  int bandShown;
  int sar[3];
  int sarShown;
  bool cdp;
  int ikh[3];
  bool ikhShown;
  int pvh;
  int pvDisplay;
  bool pvhShown;
  int zg;
  bool zgShown;
  int zgType;
  int zgBasis;
};

class CKChartMainChartPage : public CModePropertyPage {
 public:
  static constexpr UINT kTemplateId = 320;
  // The parameters the page's spin boxes edit: six periods, four channel, four band, three
  // SAR and three cloud values, the histogram and the zigzag.
  static constexpr int kParamCount = 22;
  static constexpr int kNoFreq = 23;

  CKChartMainChartPage();

  BOOL OnInitDialog() override;
  void OnOK() override {}
  BOOL OnApply() override { return SaveToModeData(); }
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  void DoDataExchange(CDataExchange* pDX) override;
  // Message 43517 when the SAR start is not below its maximum.
  BOOL SaveToModeData() override;
  void LoadFromModeData() override;

  int GetCurrentFreq() const { return m_nCurFreq; }
  const KChartMainRecord* GetRecord(int nFreq) const;
  // The stored value, or the default outside the parameter's range.
  static int CheckedParam(int nParam, int nValue);

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  CKChartModeData& Data();
  static int& Param(KChartMainRecord& record, int nParam);
  static int ParamShown(const KChartMainRecord& record, int nParam);
  void ReadSetting(const CKChartMainSetting& setting, KChartMainRecord& record);
  void WriteSetting(const KChartMainRecord& record, CKChartMainSetting& setting, bool bBeforeSar);
  void ShowRecord(int nFreq);
  void WriteControls(int nFreq);
  void WriteFlags();
  int SelectedFreq() const;
  void SelectFreq(int nFreq);
  void SetZigZagRange(int nType);
  BOOL SarCheck();

  std::map<int, CKChartMainSetting*> m_settings;
  std::map<int, KChartMainRecord> m_records;
  int m_nCurFreq = kNoFreq;
  int m_nBoundFreq = kNoFreq;

  CComboBox m_cboFreq;
  CButton m_btnCopy, m_chkPan;
  CButton m_chkMA[6];
  CQOSpinBox m_spins[kParamCount];
  CComboBox m_cboCalc[6], m_cboBasis[6];
  CButton m_chkAlligator, m_chkChannel, m_chkBand, m_chkSAR, m_chkCDP, m_chkIKH, m_chkPVH,
      m_chkZigZag;
  CComboBox m_cboPVDisplay, m_cboZGType, m_cboZGBasis;
  CStatic m_label;
};
