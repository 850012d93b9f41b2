/*
 * Edits the main chart's lines and overlays, keeping unsaved values in one record per frequency.
 * LoadFromModeData fills the records from the sheet's working data, ShowRecord puts one of them
 * into the controls, and SaveToModeData writes them back through the pointers in m_settings. The
 * controls hold a single frequency at a time, so they must be stored before another is shown:
 * check boxes at each click, spin boxes and combos through DoDataExchange and WriteControls.
 * m_nCurFreq names the frequency whose flags are on show, m_nBoundFreq the record that
 * UpdateData(TRUE) fills.
 */
#include "qo/chart/KChartMainChartPage.h"

#include <string>

#include "qo/base/AppWnd.h"
#include "qo/base/PeriodIterator.h"
#include "qo/chart/KChartModeSheet.h"
#include "qoUtil/FrequencyUtility.h"
#include "win/Module.h"

namespace {

// Default and limits are the spin box's raw integers, not scaled by nDP; SarCheck shows the
// scaling to real numbers.
struct MainParamRange {
  UINT nID;
  int nDefault;
  int nMin;
  int nMax;
  int nDP;
};

// The row order is the parameter index k: 0-5 periods, 6-9 channel, 10-13 band, 14-16 SAR, 17-19
// ikh, 20 pvh, 21 zigzag. Param, ParamShown, ReadSetting, DoDataExchange and the layout in
// OnInitDialog all depend on it, so a row moved here has to move there too.
constexpr MainParamRange kMainParams[CKChartMainChartPage::kParamCount] = {
    {1121, 5, 1, 720, 0},    {1122, 10, 1, 720, 0},  {1123, 20, 1, 720, 0}, {1124, 30, 1, 720, 0},
    {1125, 60, 1, 720, 0},   {1126, 240, 1, 720, 0}, {1127, 10, 1, 360, 0}, {1128, 3, 1, 50, 0},
    {1129, 3, 1, 50, 0},     {1130, 1, 1, 5, 0},     {1131, 20, 1, 360, 0}, {1132, 200, 1, 1000, 2},
    {1133, 200, 1, 1000, 2}, {1134, 1, 1, 5, 0},     {1135, 2, 1, 10, 2},   {1136, 2, 1, 10, 2},
    {1137, 2, 1, 10, 1},     {1138, 9, 1, 360, 0},   {1139, 26, 1, 360, 0}, {1140, 52, 1, 360, 0},
    {1141, 10, 1, 99, 0},    {1144, 5, 1, 99, 0},
};
constexpr int kMainZigZag = 21;
// The zigzag's range by its parameter type (0 or 1).
constexpr int kMainZigZagMax[] = {99, 200};
constexpr int kMainZigZagDefault = 5;

// The FIRST_ ids start runs of six, one id per line: 1291 to 1296, then 1297 to 1302. The runs
// leave no gap, so a seventh line would collide with the next id. OnCommand also relies on 1208 to
// 1220 being line and overlay check boxes.
enum : UINT {
  IDC_MC_FREQ = 1290,
  IDC_MC_COPY = 1101,
  IDC_MC_PAN = 1222,
  IDC_MC_FIRST_MA = 1208,
  IDC_MC_ALLIGATOR = 1214,
  IDC_MC_CHANNEL = 1215,
  IDC_MC_BAND = 1216,
  IDC_MC_SAR = 1217,
  IDC_MC_CDP = 1218,
  IDC_MC_IKH = 1219,
  IDC_MC_PVH = 1220,
  IDC_MC_ZIGZAG = 1223,
  IDC_MC_FIRST_CALC = 1291,
  IDC_MC_FIRST_BASIS = 1297,
  IDC_MC_PV_DISPLAY = 1303,
  IDC_MC_ZG_TYPE = 1308,
  IDC_MC_ZG_BASIS = 1309,
};

// McFill reads consecutive strings from a FIRST_ id, so its row count has to fit the run: 44090 to
// 44092 for three rows, then 44093 to 44098 for six.
enum : UINT {
  IDS_MC_FIRST_CALC = 44090,
  IDS_MC_FIRST_BASIS = 44093,
  IDS_MC_FIRST_PV_DISPLAY = 44082,
  IDS_MC_ZG_PERCENT = 44084,
  IDS_MC_ZG_AMOUNT = 40050,
  IDS_MC_FIRST_ZG_BASIS = 41225,
  IDS_MC_SAR_ORDER = 43517,
};

BOOL McChecked(const CButton& button) { return button.GetCheck() == BST_CHECKED; }
void McCheck(CButton& button, bool bCheck) {
  button.SetCheck(bCheck ? BST_CHECKED : BST_UNCHECKED);
}

// A stored selection outside the list shows no row, and McSel later reads that as 0: a 5 in a list
// of three comes back from WriteControls as 0.
void McFill(CComboBox& box, UINT nFirstText, int nCount, int nSelect) {
  box.ResetContent();
  for (int i = 0; i < nCount; ++i)
    box.AddString(win::LoadStringText(nFirstText + static_cast<UINT>(i)).c_str());
  box.SetCurSel(nSelect >= 0 && nSelect < nCount ? nSelect : -1);
}

int McSel(const CComboBox& box) { return box.GetCurSel() < 0 ? 0 : box.GetCurSel(); }

// The -1 lies below every nMin in kMainParams, so it cannot be mistaken for a value read from a
// setting. A frequency without a setting starts out with this record.
KChartMainRecord ClearedRecord() {
  KChartMainRecord r{};
  for (int i = 0; i < 6; ++i) r.ma[i] = -1;
  for (int& v : r.channel) v = -1;
  for (int& v : r.band) v = -1;
  for (int& v : r.sar) v = -1;
  for (int& v : r.ikh) v = -1;
  r.pvh = -1;
  r.zg = -1;
  r.zgBasis = 3;
  return r;
}

}  // namespace

CKChartMainChartPage::CKChartMainChartPage() : CModePropertyPage(kTemplateId) {
  SetTemplate(WS_CHILD | DS_SETFONT, 280, 205, "主圖");
}

// Outside a CKChartModeSheet the page works on one static object shared by all such pages, so
// callers need no null check.
CKChartModeData& CKChartMainChartPage::Data() {
  auto* sheet = DYNAMIC_DOWNCAST(CKChartModeSheet, GetParentWnd());
  static CKChartModeData s_none;
  return sheet ? sheet->GetWorkingData() : s_none;
}

// Maps the flat index to its field by reference, for reading and writing alike: k = 12 is band[2].
// Any k above 20 lands on zg, so callers must stay below kParamCount.
int& CKChartMainChartPage::Param(KChartMainRecord& r, int k) {
  if (k < 6) return r.ma[k];
  if (k < 10) return r.channel[k - 6];
  if (k < 14) return r.band[k - 10];
  if (k < 17) return r.sar[k - 14];
  if (k < 20) return r.ikh[k - 17];
  return k == 20 ? r.pvh : r.zg;
}

// The values of one overlay share its flag, so k = 7 and k = 9 both give channelShown, while each
// period has its own.
int CKChartMainChartPage::ParamShown(const KChartMainRecord& r, int k) {
  if (k < 6) return r.maShown[k];
  if (k < 10) return r.channelShown;
  if (k < 14) return r.bandShown;
  if (k < 17) return r.sarShown;
  if (k < 20) return r.ikhShown;
  return k == 20 ? r.pvhShown : r.zgShown;
}

// An out-of-range value becomes the default, not the nearest limit: a first period of 800 turns
// into 5, not 720.
int CKChartMainChartPage::CheckedParam(int nParam, int nValue) {
  const MainParamRange& range = kMainParams[nParam];
  // The zigzag is read against the range of type 0, whatever its stored type.
  return nValue >= range.nMin && nValue <= range.nMax ? nValue : range.nDefault;
}

const KChartMainRecord* CKChartMainChartPage::GetRecord(int nFreq) const {
  auto it = m_records.find(nFreq);
  return it == m_records.end() ? nullptr : &it->second;
}

BOOL CKChartMainChartPage::OnInitDialog() {
  CModePropertyPage::OnInitDialog();
  const DWORD child = WS_CHILD | WS_VISIBLE;
  const DWORD check = child | WS_TABSTOP | BS_AUTOCHECKBOX;
  const DWORD combo = child | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
  m_label.Create("週期", child, Dlu(8, 8, 40, 18), this);
  m_cboFreq.Create(combo, Dlu(42, 6, 120, 200), this, IDC_MC_FREQ);
  m_btnCopy.Create("套用全部週期", child | WS_TABSTOP, Dlu(130, 5, 210, 19), this, IDC_MC_COPY);
  m_chkPan.Create("提供此頁", check, Dlu(214, 6, 276, 18), this, IDC_MC_PAN);
  for (int i = 0; i < 6; ++i) {
    const int y = 22 + i * 13;
    m_chkMA[i].Create(("MA" + std::to_string(i + 1)).c_str(), check, Dlu(8, y, 44, y + 12), this,
                      IDC_MC_FIRST_MA + static_cast<UINT>(i));
    // A combo's rectangle includes its dropped list, so it reaches over the rows below without
    // covering them while closed.
    m_cboCalc[i].Create(combo, Dlu(90, y, 150, y + 80), this,
                        IDC_MC_FIRST_CALC + static_cast<UINT>(i));
    m_cboBasis[i].Create(combo, Dlu(154, y, 214, y + 80), this,
                         IDC_MC_FIRST_BASIS + static_cast<UINT>(i));
  }
  struct FlagRow {
    CButton& button;
    const char* text;
    UINT id;
    int y;
  } flags[] = {{m_chkAlligator, "鱷魚線", IDC_MC_ALLIGATOR, 102},
               {m_chkCDP, "CDP", IDC_MC_CDP, 102},
               {m_chkChannel, "通道", IDC_MC_CHANNEL, 116},
               {m_chkBand, "布林", IDC_MC_BAND, 130},
               {m_chkSAR, "SAR", IDC_MC_SAR, 144},
               {m_chkIKH, "一目", IDC_MC_IKH, 158},
               {m_chkPVH, "分價", IDC_MC_PVH, 172},
               {m_chkZigZag, "轉折", IDC_MC_ZIGZAG, 186}};
  for (FlagRow& f : flags) {
    const int x = f.id == IDC_MC_CDP ? 90 : 8;
    f.button.Create(f.text, check, Dlu(x, f.y, x + 52, f.y + 12), this, f.id);
  }
  // Spin boxes: the six periods beside their lines, then the overlay rows.
  for (int k = 0; k < kParamCount; ++k) {
    CRect rc;
    if (k < 6) {
      rc = Dlu(46, 22 + k * 13, 86, 34 + k * 13);
    } else {
      // Overlay boxes stand in 40-unit columns on the row of their check box, so these rows must
      // match the y values in flags. For k = 12 the column is 2, giving x 142 to 178 at y 130.
      int row = 0, col = 0;
      if (k < 10)
        row = 116, col = k - 6;
      else if (k < 14)
        row = 130, col = k - 10;
      else if (k < 17)
        row = 144, col = k - 14;
      else if (k < 20)
        row = 158, col = k - 17;
      else
        row = k == 20 ? 172 : 186;
      rc = Dlu(62 + col * 40, row, 98 + col * 40, row + 12);
    }
    m_spins[k].Create(child | WS_TABSTOP, rc, this, kMainParams[k].nID);
  }
  m_cboPVDisplay.Create(combo, Dlu(102, 172, 170, 240), this, IDC_MC_PV_DISPLAY);
  m_cboZGType.Create(combo, Dlu(102, 186, 150, 250), this, IDC_MC_ZG_TYPE);
  m_cboZGBasis.Create(combo, Dlu(154, 186, 214, 250), this, IDC_MC_ZG_BASIS);
  // Comes last because ShowRecord writes to the controls created above.
  LoadFromModeData();
  return TRUE;
}

void CKChartMainChartPage::DoDataExchange(CDataExchange* pDX) {
  CModePropertyPage::DoDataExchange(pDX);
  // An exchange can run before OnInitDialog has created the controls. The last spin box is created
  // after the others, so its window proves that all of them exist.
  if (!::IsWindow(m_spins[kParamCount - 1].GetSafeHwnd())) return;
  if (!pDX->m_bSaveAndValidate) {
    // Loading only rebinds the record; the values reach the controls through ShowRecord.
    m_nBoundFreq = Data().GetFreq();
    return;
  }
  auto it = m_records.find(m_nBoundFreq);
  if (it == m_records.end()) return;
  KChartMainRecord& record = it->second;
  // One entry per parameter in kMainParams order, which is why an overlay's check box repeats for
  // each of its values.
  const BOOL shown[kParamCount] = {
      McChecked(m_chkMA[0]),   McChecked(m_chkMA[1]),   McChecked(m_chkMA[2]),
      McChecked(m_chkMA[3]),   McChecked(m_chkMA[4]),   McChecked(m_chkMA[5]),
      McChecked(m_chkChannel), McChecked(m_chkChannel), McChecked(m_chkChannel),
      McChecked(m_chkChannel), McChecked(m_chkBand),    McChecked(m_chkBand),
      McChecked(m_chkBand),    McChecked(m_chkBand),    McChecked(m_chkSAR),
      McChecked(m_chkSAR),     McChecked(m_chkSAR),     McChecked(m_chkIKH),
      McChecked(m_chkIKH),     McChecked(m_chkIKH),     McChecked(m_chkPVH),
      McChecked(m_chkZigZag)};
  for (int k = 0; k < kParamCount; ++k) {
    const MainParamRange& range = kMainParams[k];
    // The zigzag limit follows the type now picked in the combo, which the record does not hold
    // until WriteControls runs.
    const int max = k == kMainZigZag ? kMainZigZagMax[McSel(m_cboZGType) == 1 ? 1 : 0] : range.nMax;
    int& value = Param(record, k);
    DDX_SpinBox(pDX, static_cast<int>(range.nID), m_spins[k], range.nMin, max, range.nDP, value);
    // This check covers only lines and overlays that are switched on.
    if (shown[k])
      DDV_MinMaxSpinBox(pDX, static_cast<int>(range.nID), m_spins[k], range.nMin, max, range.nDP,
                        value);
    // Stops at the first failure: earlier parameters are already in the record, later ones keep
    // their old values.
    if (pDX->m_bFail) return;
  }
}

// Numbers pass through CheckedParam at the offset of their group (6, 10, 14, 17), which must agree
// with Param. Selections are copied unchecked, since McFill copes with one outside its list.
void CKChartMainChartPage::ReadSetting(const CKChartMainSetting& s, KChartMainRecord& r) {
  for (int i = 0; i < 6; ++i) {
    r.maShown[i] = s.IsMAShown(i) ? 1 : 0;
    r.ma[i] = CheckedParam(i, s.GetMAPeriod(i));
    r.maCalc[i] = s.GetMACalcType(i);
    r.maBasis[i] = s.GetMABasisType(i);
  }
  r.alligator = s.GetAlligator() ? 1 : 0;
  r.channelShown = s.GetMAChannelShown() ? 1 : 0;
  r.bandShown = s.GetBBandShown() ? 1 : 0;
  r.sarShown = s.GetSARShown() ? 1 : 0;
  r.cdp = s.GetCDPShown();
  r.ikhShown = s.GetIKHShown();
  r.pvhShown = s.GetPVHAccumShown();
  r.zgShown = s.GetZigZagShown();
  for (int i = 0; i < 4; ++i) r.channel[i] = CheckedParam(6 + i, s.GetMAChannelParam(i));
  for (int i = 0; i < 4; ++i) r.band[i] = CheckedParam(10 + i, s.GetBBandParam(i));
  for (int i = 0; i < 3; ++i) r.sar[i] = CheckedParam(14 + i, s.GetSARParam(i));
  for (int i = 0; i < 3; ++i) r.ikh[i] = CheckedParam(17 + i, s.GetIKHParam(i));
  r.pvh = CheckedParam(20, s.GetPVHAccumParam(0));
  r.pvDisplay = s.GetPVDisplayType();
  r.zg = CheckedParam(kMainZigZag, s.GetZGParam());
  r.zgType = s.GetZGParamType();
  r.zgBasis = s.GetZGCalcBasis();
}

void CKChartMainChartPage::LoadFromModeData() {
  CKChartModeData& data = Data();
  m_records.clear();
  m_settings.clear();
  m_cboFreq.ResetContent();
  for (CPeriodIterator it = CPeriodIterator::Begin(); it != CPeriodIterator::End(); ++it) {
    const int code = it.GetCode();
    // Each code gets a record even when its setting is null, so ShowRecord finds one for every
    // frequency in the combo.
    m_records[code] = ClearedRecord();
    const int index = m_cboFreq.AddString(CFrequencyUtility::GetDlgString(code).c_str());
    // Item data moves with its row, so the codes stay right after the first row is deleted.
    m_cboFreq.SetItemData(index, static_cast<DWORD_PTR>(code));
    m_settings[code] = data.GetMainSetting(code);
  }
  // Only the choice disappears: the first code keeps its record and setting and still takes part
  // in saving.
  m_cboFreq.DeleteString(0);
  SelectFreq(data.GetFreq());
  for (auto& [code, setting] : m_settings)
    if (setting) ReadSetting(*setting, m_records[code]);
  m_nCurFreq = SelectedFreq();
  m_nBoundFreq = data.GetFreq();
  ShowRecord(m_nCurFreq);
}

int CKChartMainChartPage::SelectedFreq() const {
  const int sel = m_cboFreq.GetCurSel();
  return sel < 0 ? kNoFreq : static_cast<int>(m_cboFreq.GetItemData(sel));
}

void CKChartMainChartPage::SelectFreq(int nFreq) {
  // Code 1 selects the entry of code 2. When no entry matches, the selection stays as it was.
  const int wanted = nFreq == 1 ? 2 : nFreq;
  for (int i = 0; i < m_cboFreq.GetCount(); ++i) {
    if (static_cast<int>(m_cboFreq.GetItemData(i)) == wanted) {
      m_cboFreq.SetCurSel(i);
      return;
    }
  }
}

// Any type other than 1 counts as 0, as in DoDataExchange: type 0 allows 1 to 99, type 1 allows 1
// to 200.
void CKChartMainChartPage::SetZigZagRange(int nType) {
  m_spins[kMainZigZag].SetRange(1, kMainZigZagMax[nType == 1 ? 1 : 0]);
}

void CKChartMainChartPage::ShowRecord(int nFreq) {
  auto it = m_records.find(nFreq);
  if (it == m_records.end()) return;
  const KChartMainRecord& r = it->second;
  for (int i = 0; i < 6; ++i) {
    McCheck(m_chkMA[i], r.maShown[i] != 0);
    McFill(m_cboCalc[i], IDS_MC_FIRST_CALC, 3, r.maCalc[i]);
    McFill(m_cboBasis[i], IDS_MC_FIRST_BASIS, 6, r.maBasis[i]);
  }
  McCheck(m_chkAlligator, r.alligator != 0);
  McCheck(m_chkChannel, r.channelShown != 0);
  McCheck(m_chkBand, r.bandShown != 0);
  McCheck(m_chkSAR, r.sarShown != 0);
  McCheck(m_chkCDP, r.cdp);
  McCheck(m_chkIKH, r.ikhShown);
  McCheck(m_chkPVH, r.pvhShown);
  McCheck(m_chkZigZag, r.zgShown);
  // Param takes a record it may change, so the loop reads from a copy of the const one.
  KChartMainRecord copy = r;
  for (int k = 0; k < kParamCount; ++k) {
    const MainParamRange& range = kMainParams[k];
    m_spins[k].SetDP(range.nDP);
    m_spins[k].SetRange(range.nMin, range.nMax);
    if (range.nDP) m_spins[k].SetUsePrecision(TRUE);
    m_spins[k].SetValue(Param(copy, k));
  }
  McFill(m_cboPVDisplay, IDS_MC_FIRST_PV_DISPLAY, 4, r.pvDisplay);
  m_cboZGType.ResetContent();
  m_cboZGType.AddString(win::LoadStringText(IDS_MC_ZG_PERCENT).c_str());
  m_cboZGType.AddString(win::LoadStringText(IDS_MC_ZG_AMOUNT).c_str());
  m_cboZGType.SetCurSel(r.zgType == 1 ? 1 : 0);
  McFill(m_cboZGBasis, IDS_MC_FIRST_ZG_BASIS, 4, r.zgBasis);
  SetZigZagRange(r.zgType);
  // This flag belongs to the page, not to a frequency, so it comes from the working data and not
  // from the record.
  McCheck(m_chkPan, Data().GetShowPan(CKChartModeSheet::kMainChart) != 0);
}

// Stores spin values and combo choices without checking them, so UpdateData(TRUE) has to run first
// wherever a bad value must be refused. Check boxes are left out because WriteFlags has stored
// them at each click. The binding moves to the combo's selection, which during a frequency change
// is not nFreq.
void CKChartMainChartPage::WriteControls(int nFreq) {
  m_nBoundFreq = SelectedFreq();
  auto it = m_records.find(nFreq);
  if (it == m_records.end()) return;
  KChartMainRecord& r = it->second;
  for (int k = 0; k < kParamCount; ++k) Param(r, k) = m_spins[k].GetValue();
  for (int i = 0; i < 6; ++i) {
    r.maCalc[i] = McSel(m_cboCalc[i]);
    r.maBasis[i] = McSel(m_cboBasis[i]);
  }
  r.pvDisplay = McSel(m_cboPVDisplay);
  r.zgType = McSel(m_cboZGType);
  r.zgBasis = McSel(m_cboZGBasis);
}

// Runs at each click on a line or overlay check box, so the flags are in the record before any
// frequency change. m_nCurFreq must therefore name the frequency on show.
void CKChartMainChartPage::WriteFlags() {
  auto it = m_records.find(m_nCurFreq);
  if (it == m_records.end()) return;
  KChartMainRecord& r = it->second;
  for (int i = 0; i < 6; ++i) r.maShown[i] = McChecked(m_chkMA[i]) ? 1 : 0;
  r.alligator = McChecked(m_chkAlligator) ? 1 : 0;
  r.channelShown = McChecked(m_chkChannel) ? 1 : 0;
  r.bandShown = McChecked(m_chkBand) ? 1 : 0;
  r.sarShown = McChecked(m_chkSAR) ? 1 : 0;
  r.cdp = McChecked(m_chkCDP) != FALSE;
  r.ikhShown = McChecked(m_chkIKH) != FALSE;
  r.pvhShown = McChecked(m_chkPVH) != FALSE;
  r.zgShown = McChecked(m_chkZigZag) != FALSE;
}

// Compares the first and third SAR boxes as real numbers, because their decimals differ (nDP 2 and
// 1). Both defaults are raw 2, and comparing those directly would fail, as start must be strictly
// below max. With SAR switched off the order does not matter.
BOOL CKChartMainChartPage::SarCheck() {
  if (!McChecked(m_chkSAR)) return TRUE;
  const double start =
      static_cast<double>(m_spins[14].GetValue()) / CQOSpinBox::GetDpBase(m_spins[14].GetDP());
  const double max =
      static_cast<double>(m_spins[16].GetValue()) / CQOSpinBox::GetDpBase(m_spins[16].GetDP());
  return start < max ? TRUE : FALSE;
}

// Works in two halves so that SaveToModeData can test the SAR order in between. The first half
// writes all the shown flags and the values of the lines, channel and band; the second writes the
// values of the other overlays. Values of anything switched off are not written, so the setting
// keeps its earlier ones: clearing a line's check box does not lose its stored period.
void CKChartMainChartPage::WriteSetting(const KChartMainRecord& r, CKChartMainSetting& s,
                                        bool bBeforeSar) {
  if (bBeforeSar) {
    for (int i = 0; i < 6; ++i) {
      s.SetMAShown(i, r.maShown[i] != 0);
      if (!r.maShown[i]) continue;
      s.SetMAPeriod(i, r.ma[i]);
      s.SetMACalcType(i, r.maCalc[i]);
      s.SetMABasisType(i, r.maBasis[i]);
    }
    s.SetAlligator(r.alligator != 0);
    s.SetMAChannelShown(r.channelShown != 0);
    s.SetBBandShown(r.bandShown != 0);
    s.SetSARShown(r.sarShown != 0);
    s.SetCDPShown(r.cdp);
    s.SetIKHShown(r.ikhShown);
    s.SetPVHAccumShown(r.pvhShown);
    s.SetZigZagShown(r.zgShown);
    if (r.channelShown)
      for (int i = 0; i < 4; ++i) s.SetMAChannelParam(i, r.channel[i]);
    if (r.bandShown)
      for (int i = 0; i < 4; ++i) s.SetBBandParam(i, r.band[i]);
    return;
  }
  if (r.sarShown)
    for (int i = 0; i < 3; ++i) s.SetSARParam(i, r.sar[i]);
  if (r.ikhShown)
    for (int i = 0; i < 3; ++i) s.SetIKHParam(i, r.ikh[i]);
  if (r.pvhShown) {
    s.SetPVHAccumParam(0, r.pvh);
    s.SetPVDisplayType(r.pvDisplay);
  }
  if (r.zgShown) {
    s.SetZGParam(r.zg);
    s.SetZGParamType(r.zgType);
    s.SetZGCalcBasis(r.zgBasis);
  }
}

BOOL CKChartMainChartPage::SaveToModeData() {
  // Refused input ends the save before any setting is touched. WriteControls then adds the combo
  // choices, which the exchange does not carry.
  if (!UpdateData(TRUE)) return FALSE;
  WriteControls(SelectedFreq());
  for (CPeriodIterator it = CPeriodIterator::Begin(); it != CPeriodIterator::End(); ++it) {
    auto setting = m_settings.find(it.GetCode());
    // A frequency without a setting is passed over; none is created for it.
    if (setting == m_settings.end() || !setting->second) continue;
    const KChartMainRecord& record = m_records[it.GetCode()];
    WriteSetting(record, *setting->second, true);
    if (!SarCheck()) {
      ShowMessageBoxId(this, IDS_MC_SAR_ORDER, 0);
      return FALSE;
    }
    WriteSetting(record, *setting->second, false);
  }
  return TRUE;
}

// Follows the frequency now set in the working data. The records are not reloaded, so unsaved
// edits survive a change of page.
BOOL CKChartMainChartPage::OnSetActive() {
  SelectFreq(Data().GetFreq());
  m_nCurFreq = SelectedFreq();
  ShowRecord(m_nCurFreq);
  return CModePropertyPage::OnSetActive();
}

BOOL CKChartMainChartPage::OnKillActive() {
  // The controls must be stored before the page is left, because OnSetActive refills them from the
  // records.
  WriteControls(SelectedFreq());
  return CModePropertyPage::OnKillActive();
}

BOOL CKChartMainChartPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (code == BN_CLICKED) {
    // The run covers the six lines and the overlays up to 1220; the zigzag's id lies outside it
    // and needs its own test.
    if ((id >= IDC_MC_FIRST_MA && id <= IDC_MC_PVH) || id == IDC_MC_ZIGZAG) {
      WriteFlags();
      return TRUE;
    }
    if (id == IDC_MC_PAN) {
      // Goes straight into the working data, without waiting for SaveToModeData.
      Data().SetShowPan(CKChartModeSheet::kMainChart, McChecked(m_chkPan) ? 1 : 0);
      return TRUE;
    }
    if (id == IDC_MC_COPY) {
      if (!UpdateData(TRUE)) return TRUE;
      WriteControls(m_nCurFreq);
      // The flags come along too, as WriteFlags has already stored them. Only the records change
      // here; the settings follow in SaveToModeData.
      const KChartMainRecord shown = m_records[m_nCurFreq];
      for (auto& [freq, record] : m_records) record = shown;
      return TRUE;
    }
  } else if (id == IDC_MC_ZG_TYPE && code == CBN_SELCHANGE) {
    SetZigZagRange(McSel(m_cboZGType));
    // 5 lies in both ranges, so a value such as 150 does not remain when the limit drops from 200
    // to 99.
    m_spins[kMainZigZag].SetValue(kMainZigZagDefault);
    return TRUE;
  } else if (id == IDC_MC_FREQ && code == CBN_DROPDOWN) {
    // Notes the frequency on show before the selection can move, so that CBN_SELCHANGE knows which
    // record the controls belong to.
    m_nCurFreq = SelectedFreq();
    return TRUE;
  } else if (id == IDC_MC_FREQ && code == CBN_SELCHANGE) {
    const int next = SelectedFreq();
    if (next == m_nCurFreq) return TRUE;
    // The shown values are bound to the previous frequency until they are written.
    const int previous = m_nCurFreq;
    m_nBoundFreq = previous;
    if (!UpdateData(TRUE)) {
      // The combo has already moved on, so a refused value puts it back. SetCurSel sends no
      // CBN_SELCHANGE, so this does not re-enter the handler.
      SelectFreq(previous);
      return TRUE;
    }
    // Has to precede ShowRecord, which overwrites the controls with the next frequency's values.
    WriteControls(previous);
    ShowRecord(next);
    m_nCurFreq = next;
    m_nBoundFreq = next;
    return TRUE;
  }
  return CModePropertyPage::OnCommand(wParam, lParam);
}
