/*
 * Holds, compares, loads and saves the settings of the main chart and of a sub chart, and supplies
 * defaults that depend on the bar frequency. Load and Save work against a defaults object: Save
 * writes only what differs from it and Load fills absent attributes from it, so both must be given
 * the same defaults for a round trip. Load also converts values from older file versions. The KSet
 * helpers carry the bounds checks and the text format for both classes. The two Apply functions at
 * the end overwrite parameters in an existing setting, looked up by frequency and, for sub charts,
 * by indicator id.
 */
#include "qo/ta/KChartSetting.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "qo/ta/IndicatorDefaults.h"
#include "qoUtil/AttrSet.h"
#include "win/TextUtil.h"

namespace {

template <int N>
bool KSetInRange(int i) {
  return i >= 0 && i < N;
}

// An index outside the array reads as -1, so callers that treat the value as a switch must test
// for > 0, not for non-zero.
template <int N>
int KSetPick(const int (&values)[N], int i) {
  return KSetInRange<N>(i) ? values[i] : -1;
}

// A write outside the array is dropped without notice.
template <int N>
void KSetPut(int (&values)[N], int i, int value) {
  if (KSetInRange<N>(i)) values[i] = value;
}

template <int N>
bool KSetSame(const int (&a)[N], const int (&b)[N]) {
  return std::equal(a, a + N, b);
}

// Integer arrays are one attribute, the values joined by commas.
template <int N>
std::string KSetJoin(const int (&values)[N]) {
  std::string text;
  for (int i = 0; i < N; ++i) {
    // The comma goes before each value but the first, so {3, 1, 1} becomes "3,1,1" with no
    // trailing comma for the reader to trip over.
    if (i) text += ',';
    text += std::to_string(values[i]);
  }
  return text;
}

// An absent key keeps the defaults; a present one must hold nMin to N whole numbers (older
// files wrote fewer values for some arrays), the rest keep their defaults. Returns how many
// values were read (0 when absent); throws when the text is unreadable.
template <int N>
int KSetReadArray(IAttrSet* pSet, const char* name, int (&out)[N], const int (&defaults)[N],
                  int nMin = N) {
  // The defaults go in first, so they remain in place when the key is absent, when the list is
  // short and when the text is refused.
  std::copy(defaults, defaults + N, out);
  std::string text;
  if (!pSet->GetAttrText(name, text)) return 0;
  const std::vector<std::string> parts = win::Split(text, ',');
  // The upper limit also protects the fixed buffer below, which has room for N values.
  if (static_cast<int>(parts.size()) < nMin || static_cast<int>(parts.size()) > N)
    throw CAttrSetException(std::string("unreadable attribute ") + name);
  // Parsed into a buffer first, so a bad number in the middle cannot leave out half changed. With
  // N = 4 and nMin = 3, "20,2,2" sets three values, keeps the fourth default and returns 3.
  int values[N];
  for (size_t i = 0; i < parts.size(); ++i)
    if (!qoutil::ParseInt(parts[i], values[i]))
      throw CAttrSetException(std::string("unreadable attribute ") + name);
  std::copy(values, values + parts.size(), out);
  return static_cast<int>(parts.size());
}

// The array is written whole or not at all: one changed value stores all N, and an array equal to
// the defaults leaves no key, which KSetReadArray reads back as those defaults.
template <int N>
void KSetWriteArray(IAttrSet* pSet, const char* name, const int (&values)[N],
                    const int (&defaults)[N]) {
  if (KSetSame(values, defaults)) return;
  if (!pSet->SetAttrText(name, KSetJoin(values)))
    throw CAttrSetException(std::string("cannot write attribute ") + name);
}

// The shortest text that reads back as the same double.
std::string KSetFormatDouble(double value) {
  char buf[64];
  // std::to_chars ignores the locale, so the decimal sign is a point on every system, as
  // std::from_chars in KSetReadDouble expects. It adds no terminating null, hence the string built
  // from two pointers.
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

void KSetReadDouble(IAttrSet* pSet, const char* name, double& out, double defaultValue) {
  out = defaultValue;
  std::string text;
  if (!pSet->GetAttrText(name, text)) return;
  // std::from_chars does not skip leading blanks, so they are removed first.
  const std::string t = win::Trim(text);
  double value = 0.0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  // The whole text must be one finite number: "1.5x", an empty text and "inf" are all refused. By
  // then out already holds the default.
  if (t.empty() || ec != std::errc() || end != t.data() + t.size() || !std::isfinite(value))
    throw CAttrSetException(std::string("unreadable attribute ") + name);
  out = value;
}

void KSetWriteDouble(IAttrSet* pSet, const char* name, double value, double defaultValue) {
  // An exact comparison is enough here, because the stored text reads back as the same double.
  if (value == defaultValue) return;
  if (!pSet->SetAttrText(name, KSetFormatDouble(value)))
    throw CAttrSetException(std::string("cannot write attribute ") + name);
}

// For single values; like the array writer it leaves out a value equal to its default, so the
// absent key stands for that default.
template <typename T>
void KSetWrite(const CAttrSetHelper& h, const char* name, const T& value, const T& defaultValue) {
  if (value != defaultValue) h.SetAttr(name, value);
}

}  // namespace

// ---- CKChartMainSetting ----

CKChartMainSetting::CKChartMainSetting() = default;

// The copy is made before anything changes, so if copying the string throws, this object keeps its
// old values. Assigning an object to itself also works.
CKChartMainSetting& CKChartMainSetting::operator=(const CKChartMainSetting& other) {
  CKChartMainSetting copy(other);
  Swap(copy);
  return *this;
}

// The assignment operator relies on this list: a member added to the class but not here would
// silently keep its old value on assignment.
void CKChartMainSetting::Swap(CKChartMainSetting& other) noexcept {
  using std::swap;
  swap(m_nType, other.m_nType);
  swap(m_nCoord, other.m_nCoord);
  swap(m_ox, other.m_ox);
  swap(m_nTLB, other.m_nTLB);
  swap(m_maShown, other.m_maShown);
  swap(m_maPeriod, other.m_maPeriod);
  swap(m_maCalcType, other.m_maCalcType);
  swap(m_maBasisType, other.m_maBasisType);
  swap(m_bAlligator, other.m_bAlligator);
  swap(m_bMAChannel, other.m_bMAChannel);
  swap(m_maChannel, other.m_maChannel);
  swap(m_bBBand, other.m_bBBand);
  swap(m_bband, other.m_bband);
  swap(m_bSAR, other.m_bSAR);
  swap(m_sar, other.m_sar);
  swap(m_bCDP, other.m_bCDP);
  swap(m_bIKH, other.m_bIKH);
  swap(m_ikh, other.m_ikh);
  swap(m_bPVHAccum, other.m_bPVHAccum);
  swap(m_pvhAccum, other.m_pvhAccum);
  swap(m_nPVDisplayType, other.m_nPVDisplayType);
  swap(m_bZigZag, other.m_bZigZag);
  swap(m_nZGParam, other.m_nZGParam);
  swap(m_nZGParamType, other.m_nZGParamType);
  swap(m_nZGCalcBasis, other.m_nZGCalcBasis);
  swap(m_nY, other.m_nY);
  swap(m_dYRatio, other.m_dYRatio);
  m_strCompareSymbol.swap(other.m_strCompareSymbol);
  swap(m_bCtrlCost, other.m_bCtrlCost);
  swap(m_nDisplayType, other.m_nDisplayType);
}

// The compare symbol counts only for type 4: two settings of type 1 with different symbols are
// equal. Testing o.m_nType alone is enough, since the first comparison has already made both types
// the same. m_nDisplayType takes no part, so a change of it alone does not make two settings
// differ.
bool CKChartMainSetting::operator==(const CKChartMainSetting& o) const {
  return m_nType == o.m_nType && m_nCoord == o.m_nCoord && KSetSame(m_ox, o.m_ox) &&
         m_nTLB == o.m_nTLB && KSetSame(m_maShown, o.m_maShown) &&
         KSetSame(m_maPeriod, o.m_maPeriod) && KSetSame(m_maCalcType, o.m_maCalcType) &&
         KSetSame(m_maBasisType, o.m_maBasisType) && m_bAlligator == o.m_bAlligator &&
         m_bMAChannel == o.m_bMAChannel && KSetSame(m_maChannel, o.m_maChannel) &&
         m_bBBand == o.m_bBBand && KSetSame(m_bband, o.m_bband) && m_bSAR == o.m_bSAR &&
         KSetSame(m_sar, o.m_sar) && m_bCDP == o.m_bCDP && m_bIKH == o.m_bIKH &&
         KSetSame(m_ikh, o.m_ikh) && m_bPVHAccum == o.m_bPVHAccum &&
         KSetSame(m_pvhAccum, o.m_pvhAccum) && m_nPVDisplayType == o.m_nPVDisplayType &&
         m_bZigZag == o.m_bZigZag && m_nZGParam == o.m_nZGParam &&
         m_nZGParamType == o.m_nZGParamType && m_nZGCalcBasis == o.m_nZGCalcBasis &&
         m_bCtrlCost == o.m_bCtrlCost && m_nY == o.m_nY && m_dYRatio == o.m_dYRatio &&
         (o.m_nType != 4 || m_strCompareSymbol == o.m_strCompareSymbol);
}

// Values other than 1 and 2 are ignored and the previous one stays.
void CKChartMainSetting::SetCoord(int coord) {
  if (coord == 1 || coord == 2) m_nCoord = coord;
}

int CKChartMainSetting::GetOXParam(int i) const { return KSetPick(m_ox, i); }
void CKChartMainSetting::SetOXParam(int i, int value) { KSetPut(m_ox, i, value); }

void CKChartMainSetting::GetOXParams(int& a, int& b, int& c) const {
  a = m_ox[0];
  b = m_ox[1];
  c = m_ox[2];
}

void CKChartMainSetting::SetOXParams(int a, int b, int c) {
  m_ox[0] = a;
  m_ox[1] = b;
  m_ox[2] = c;
}

// The test for > 0 makes an index out of range count as not shown, since KSetPick gives -1 for it.
bool CKChartMainSetting::IsMAShown(int i) const { return KSetPick(m_maShown, i) > 0; }
void CKChartMainSetting::SetMAShown(int i, bool b) { KSetPut(m_maShown, i, b ? 1 : 0); }
int CKChartMainSetting::GetMAPeriod(int i) const { return KSetPick(m_maPeriod, i); }
void CKChartMainSetting::SetMAPeriod(int i, int period) { KSetPut(m_maPeriod, i, period); }
int CKChartMainSetting::GetMACalcType(int i) const { return KSetPick(m_maCalcType, i); }

// A type outside 0 to 2 leaves the slot as it was, just as a bad index does.
void CKChartMainSetting::SetMACalcType(int i, int type) {
  if (type >= 0 && type <= 2) KSetPut(m_maCalcType, i, type);
}

int CKChartMainSetting::GetMABasisType(int i) const { return KSetPick(m_maBasisType, i); }

// The same rule as for the calculation type, with 0 to 5 accepted.
void CKChartMainSetting::SetMABasisType(int i, int type) {
  if (type >= 0 && type <= 5) KSetPut(m_maBasisType, i, type);
}

int CKChartMainSetting::GetMAChannelParam(int i) const { return KSetPick(m_maChannel, i); }
void CKChartMainSetting::SetMAChannelParam(int i, int v) { KSetPut(m_maChannel, i, v); }
int CKChartMainSetting::GetBBandParam(int i) const { return KSetPick(m_bband, i); }
void CKChartMainSetting::SetBBandParam(int i, int v) { KSetPut(m_bband, i, v); }
int CKChartMainSetting::GetSARParam(int i) const { return KSetPick(m_sar, i); }
void CKChartMainSetting::SetSARParam(int i, int v) { KSetPut(m_sar, i, v); }
int CKChartMainSetting::GetIKHParam(int i) const { return KSetPick(m_ikh, i); }
void CKChartMainSetting::SetIKHParam(int i, int v) { KSetPut(m_ikh, i, v); }
int CKChartMainSetting::GetPVHAccumParam(int i) const { return KSetPick(m_pvhAccum, i); }
void CKChartMainSetting::SetPVHAccumParam(int i, int v) { KSetPut(m_pvhAccum, i, v); }

// Reads attribute by attribute, with the matching member of d as the default. An unreadable
// attribute ends the load with false, and the members read before it have already been replaced,
// so after a failure the object holds a mixture and should not be used as a loaded setting.
bool CKChartMainSetting::Load(IAttrSet* pSet, int nVersion, const CKChartMainSetting& d) {
  if (!pSet) return false;
  try {
    CAttrSetHelper h(pSet);
    h.GetOptionalAttr("Type", m_nType, d.m_nType);
    h.GetOptionalAttr("Coord", m_nCoord, d.m_nCoord);
    KSetReadArray(pSet, "OX", m_ox, d.m_ox);
    h.GetOptionalAttr("TLB", m_nTLB, d.m_nTLB);
    KSetReadArray(pSet, "bMA", m_maShown, d.m_maShown);
    KSetReadArray(pSet, "MA", m_maPeriod, d.m_maPeriod);
    KSetReadArray(pSet, "MACalcType", m_maCalcType, d.m_maCalcType);
    KSetReadArray(pSet, "MABasisType", m_maBasisType, d.m_maBasisType);
    h.GetOptionalAttr("Alligator", m_bAlligator, d.m_bAlligator);
    // Save uses this same spelling of the key. It is part of the stored format, so changing it on
    // one side would lose the value.
    h.GetOptionalAttr("bMAChnnel", m_bMAChannel, d.m_bMAChannel);
    // A minimum of three accepts files without the fourth value, which then comes from d.
    KSetReadArray(pSet, "MAChannel", m_maChannel, d.m_maChannel, 3);
    h.GetOptionalAttr("bBBand", m_bBBand, d.m_bBBand);
    // The count is kept because the scaling below may touch only values that came from the file;
    // it is 0 when the key is absent.
    const int stored = KSetReadArray(pSet, "BBand", m_bband, d.m_bband, 3);
    if (nVersion <= 107) {
      // Those files kept the band widths as plain numbers; now they are in hundredths. Only the
      // stored values are scaled: the defaults are in hundredths already.
      static constexpr int kScale[4] = {1, 100, 100, 1};
      // "20,2,2" from a version 107 file becomes 20, 200, 200, and the fourth value stays at its
      // default. The first and fourth values are not widths and keep a factor of 1.
      for (int i = 0; i < stored; ++i) m_bband[i] *= kScale[i];
    }
    h.GetOptionalAttr("bSAR", m_bSAR, d.m_bSAR);
    KSetReadArray(pSet, "SAR", m_sar, d.m_sar);
    h.GetOptionalAttr("CDP", m_bCDP, d.m_bCDP);
    h.GetOptionalAttr("bIKH", m_bIKH, d.m_bIKH);
    KSetReadArray(pSet, "IKH", m_ikh, d.m_ikh);
    h.GetOptionalAttr("bPVHAccum", m_bPVHAccum, d.m_bPVHAccum);
    KSetReadArray(pSet, "PVHAccum", m_pvhAccum, d.m_pvhAccum);
    h.GetOptionalAttr("PVDisplayType", m_nPVDisplayType, d.m_nPVDisplayType);
    h.GetOptionalAttr("bZigZag", m_bZigZag, d.m_bZigZag);
    h.GetOptionalAttr("ZGParam", m_nZGParam, d.m_nZGParam);
    h.GetOptionalAttr("ZGParamType", m_nZGParamType, d.m_nZGParamType);
    h.GetOptionalAttr("ZGCalcBasis", m_nZGCalcBasis, d.m_nZGCalcBasis);
    h.GetOptionalAttr("bCtrlCost", m_bCtrlCost, d.m_bCtrlCost);
    h.GetOptionalAttr("Y", m_nY, d.m_nY);
    KSetReadDouble(pSet, "YRatio", m_dYRatio, d.m_dYRatio);
    h.GetOptionalAttr("CompareSymbol", m_strCompareSymbol, d.m_strCompareSymbol);
    return true;
  } catch (const CAttrSetException&) {
    return false;
  }
}

// Writes only the members that differ from d. A failed write gives false, and the attributes
// written before it stay in the set.
bool CKChartMainSetting::Save(IAttrSet* pSet, int /*nVersion*/, const CKChartMainSetting& d) const {
  if (!pSet) return false;
  try {
    CAttrSetHelper h(pSet);
    KSetWrite(h, "Type", m_nType, d.m_nType);
    KSetWriteArray(pSet, "OX", m_ox, d.m_ox);
    KSetWrite(h, "TLB", m_nTLB, d.m_nTLB);
    KSetWriteArray(pSet, "bMA", m_maShown, d.m_maShown);
    KSetWriteArray(pSet, "MA", m_maPeriod, d.m_maPeriod);
    KSetWrite(h, "Alligator", m_bAlligator, d.m_bAlligator);
    KSetWrite(h, "bMAChnnel", m_bMAChannel, d.m_bMAChannel);
    KSetWriteArray(pSet, "MAChannel", m_maChannel, d.m_maChannel);
    KSetWrite(h, "bBBand", m_bBBand, d.m_bBBand);
    // The widths are written in hundredths whatever version is passed in. The stored version must
    // therefore be above 107, or Load would scale them again and turn 200 into 20000.
    KSetWriteArray(pSet, "BBand", m_bband, d.m_bband);
    KSetWrite(h, "bSAR", m_bSAR, d.m_bSAR);
    KSetWriteArray(pSet, "SAR", m_sar, d.m_sar);
    KSetWrite(h, "CDP", m_bCDP, d.m_bCDP);
    KSetWrite(h, "bIKH", m_bIKH, d.m_bIKH);
    KSetWriteArray(pSet, "IKH", m_ikh, d.m_ikh);
    KSetWrite(h, "bPVHAccum", m_bPVHAccum, d.m_bPVHAccum);
    KSetWriteArray(pSet, "PVHAccum", m_pvhAccum, d.m_pvhAccum);
    KSetWrite(h, "PVDisplayType", m_nPVDisplayType, d.m_nPVDisplayType);
    KSetWrite(h, "bZigZag", m_bZigZag, d.m_bZigZag);
    KSetWrite(h, "ZGParam", m_nZGParam, d.m_nZGParam);
    KSetWrite(h, "ZGParamType", m_nZGParamType, d.m_nZGParamType);
    KSetWrite(h, "ZGCalcBasis", m_nZGCalcBasis, d.m_nZGCalcBasis);
    KSetWrite(h, "bCtrlCost", m_bCtrlCost, d.m_bCtrlCost);
    KSetWriteDouble(pSet, "YRatio", m_dYRatio, d.m_dYRatio);
    KSetWrite(h, "Coord", m_nCoord, d.m_nCoord);
    KSetWrite(h, "CompareSymbol", m_strCompareSymbol, d.m_strCompareSymbol);
    KSetWriteArray(pSet, "MACalcType", m_maCalcType, d.m_maCalcType);
    KSetWriteArray(pSet, "MABasisType", m_maBasisType, d.m_maBasisType);
    return true;
  } catch (const CAttrSetException&) {
    return false;
  }
}

// ---- CKChartSubSetting ----

CKChartSubSetting::CKChartSubSetting() = default;

// Copy and swap as in the main setting: a throwing copy leaves this object as it was.
CKChartSubSetting& CKChartSubSetting::operator=(const CKChartSubSetting& other) {
  CKChartSubSetting copy(other);
  Swap(copy);
  return *this;
}

// Assignment goes through this list too, so a new member must be added here to be copied.
void CKChartSubSetting::Swap(CKChartSubSetting& other) noexcept {
  using std::swap;
  swap(m_bSubChart, other.m_bSubChart);
  swap(m_ids, other.m_ids);
  swap(m_params, other.m_params);
  m_strParam.swap(other.m_strParam);
  swap(m_nY, other.m_nY);
  swap(m_dYRatio, other.m_dYRatio);
  swap(m_nLabelShowType, other.m_nLabelShowType);
  swap(m_showLine, other.m_showLine);
  swap(m_nDisplayType, other.m_nDisplayType);
}

// As in the main setting, m_nDisplayType is left out. The parameter text is compared for any
// indicator, even one that does not use it.
bool CKChartSubSetting::operator==(const CKChartSubSetting& o) const {
  return m_bSubChart == o.m_bSubChart && KSetSame(m_ids, o.m_ids) &&
         KSetSame(m_params, o.m_params) && m_strParam == o.m_strParam && m_nY == o.m_nY &&
         m_dYRatio == o.m_dYRatio && m_nLabelShowType == o.m_nLabelShowType &&
         KSetSame(m_showLine, o.m_showLine);
}

// Two switches must agree: the stored one, and the display type, which Load and Save do not touch.
// Hiding through the display type therefore does not change what is saved.
bool CKChartSubSetting::IsShown() const {
  return m_bSubChart && m_nDisplayType != CKChartMainSetting::DISPLAY_HIDDEN;
}

// Slot 1 holds the id that decides the rest: Load, ApplySubChartParamDefaults and the creation of
// the indicator all go by it.
int CKChartSubSetting::GetIndicatorId(int i) const { return KSetPick(m_ids, i); }
void CKChartSubSetting::SetIndicatorId(int i, int id) { KSetPut(m_ids, i, id); }
int CKChartSubSetting::GetParam(int i) const { return KSetPick(m_params, i); }
void CKChartSubSetting::SetParam(int i, int value) { KSetPut(m_params, i, value); }
bool CKChartSubSetting::IsLineShown(int i) const { return KSetPick(m_showLine, i) > 0; }
void CKChartSubSetting::SetLineShown(int i, bool b) { KSetPut(m_showLine, i, b ? 1 : 0); }

// The order matters here: the ids are read first, then the parameters, and then the parameters are
// adjusted for older versions by id. As in the main setting, a failure leaves the members read so
// far replaced.
bool CKChartSubSetting::Load(IAttrSet* pSet, int /*nIndex*/, int nVersion,
                             const CKChartSubSetting& d) {
  if (!pSet) return false;
  try {
    CAttrSetHelper h(pSet);
    h.GetOptionalAttr("SubChart", m_bSubChart, d.m_bSubChart);
    KSetReadArray(pSet, "ID", m_ids, d.m_ids);
    // That indicator was merged into 2004.
    if (m_ids[1] == 2018) m_ids[1] = 2004;
    // Four values are required; any beyond them may be absent and then come from d.
    KSetReadArray(pSet, "nParam", m_params, d.m_params, 4);
    // Taken after the replacement above, so a stored 2018 is treated as 2004 from here on.
    const int id = m_ids[1];
    // For these files only the first parameter of 1016 is kept: a stored 14 gives 14, 28, 42, 3,
    // whatever else the file held.
    if (nVersion <= 107 && id == 1016) {
      m_params[1] = 28;
      m_params[2] = 42;
      m_params[3] = 3;
    }
    // This range includes the versions handled above, but the ids differ, so no setting is
    // adjusted twice. For 1002 a stored first parameter of 9 gives 9, 3, 3, with the fourth left
    // alone; for 2001 the first two stay and the others become 20 and 60.
    if (nVersion < 110) {
      switch (id) {
        case 1002:
        case 1030:
          m_params[1] = 3;
          m_params[2] = 3;
          break;
        case 1003:
          m_params[1] = 3;
          break;
        case 2001:
          m_params[2] = 20;
          m_params[3] = 60;
          break;
        default:
          break;
      }
    }
    h.GetOptionalAttr("Param", m_strParam, d.m_strParam);
    h.GetOptionalAttr("Y", m_nY, d.m_nY);
    KSetReadDouble(pSet, "YRatio", m_dYRatio, d.m_dYRatio);
    h.GetOptionalAttr("LabelShowType", m_nLabelShowType, d.m_nLabelShowType);
    KSetReadArray(pSet, "ShowLine", m_showLine, d.m_showLine);
    return true;
  } catch (const CAttrSetException&) {
    return false;
  }
}

// Neither the index nor the version affects the output. The id is written as it now stands, so a
// setting loaded as 2018 is stored as 2004 the next time, unless that equals the default.
bool CKChartSubSetting::Save(IAttrSet* pSet, int /*nIndex*/, int /*nVersion*/,
                             const CKChartSubSetting& d) const {
  if (!pSet) return false;
  try {
    CAttrSetHelper h(pSet);
    KSetWrite(h, "SubChart", m_bSubChart, d.m_bSubChart);
    KSetWriteArray(pSet, "ID", m_ids, d.m_ids);
    KSetWriteArray(pSet, "nParam", m_params, d.m_params);
    KSetWrite(h, "Param", m_strParam, d.m_strParam);
    KSetWriteDouble(pSet, "YRatio", m_dYRatio, d.m_dYRatio);
    KSetWrite(h, "LabelShowType", m_nLabelShowType, d.m_nLabelShowType);
    KSetWriteArray(pSet, "ShowLine", m_showLine, d.m_showLine);
    return true;
  } catch (const CAttrSetException&) {
    return false;
  }
}

// ---- Defaults by frequency and indicator ----

namespace {

// One set of moving average periods and the frequency codes, up to five, that share it.
struct KSetMARow {
  int codes[5];
  int ma[6];
};

// A listed code stands in one row only, so the order of the rows does not matter. The periods are
// in slot order: code 11 gives slot 0 the period 5 and slot 5 the period 240.
constexpr KSetMARow kKSetMARows[] = {
    {{2}, {8, 17, 34, 68, 135, 270}},
    {{3, 4}, {13, 27, 54, 81, 108, 135}},
    {{5}, {9, 18, 36, 54, 72, 108}},
    {{6}, {9, 18, 27, 36, 54, 90}},
    {{7}, {4, 9, 13, 18, 27, 45}},
    {{17}, {9, 18, 32, 45, 63, 98}},
    {{18}, {2, 3, 6, 9, 10, 12}},
    {{19, 22}, {2, 6, 15, 27, 25, 30}},
    {{20}, {2, 4, 6, 8, 10, 12}},
    {{21}, {3, 9, 15, 18, 20, 30}},
    {{8, 11}, {5, 10, 20, 60, 120, 240}},
    {{9, 12}, {4, 13, 26, 52, 104, 260}},
    {{10, 13, 14, 15, 16}, {3, 6, 12, 24, 60, 120}},
};

// The first parameters of the three indicators whose defaults follow the frequency.
struct KSetFreqParams {
  int kd;         // 1002: p1
  int macd[3];    // 1004: p1 to p3
  int volume[2];  // 2001: p1, p2
};

// Unlike the moving average rows this has an answer for any code, so ApplySubChartParamDefaults
// needs no failure path. Code 9, for example, gives 5 for 1002, {9, 18, 5} for 1004 and {4, 6} for
// 2001.
KSetFreqParams KSetParamsOfFreq(int freq) {
  switch (freq) {
    case 2:
      return {90, {18, 32, 12}, {40, 80}};
    case 3:
      return {36, {12, 26, 9}, {20, 60}};
    case 4:
      return {48, {8, 20, 12}, {45, 80}};
    case 5:
    case 17:
      return {36, {15, 19, 10}, {18, 72}};
    case 6:
      return {18, {18, 32, 12}, {9, 36}};
    case 7:
    case 18:
    case 19:
    case 20:
    case 21:
    case 22:
      return {9, {12, 26, 9}, {5, 23}};
    case 9:
    case 12:
      return {5, {9, 18, 5}, {4, 6}};
    case 10:
    case 13:
    case 14:
    case 15:
    case 16:
      return {5, {4, 9, 3}, {2, 5}};
    default:  // 8, 11, tick and unknown codes
      return {9, {12, 26, 9}, {5, 10}};
  }
}

// Parameters -1 keep the record's value.
void KSetParams(CKChartSubSetting* sub, int p1, int p2, int p3, int p4) {
  // The value kept is whatever the setting holds at the time of the call, so -1 cannot itself be
  // set through this helper.
  const int p[4] = {p1, p2, p3, p4};
  for (int i = 0; i < 4; ++i)
    if (p[i] != -1) sub->SetParam(i, p[i]);
}

// The name of the first information item of the indicator's kind (the default table's text).
std::string KSetInfoItemName(int id) {
  int p[4] = {};
  int extra = 0;
  std::string text;
  std::vector<int> flags;
  // The result can be ignored: on failure the outputs are untouched and text is still empty.
  GetDefaultIndicatorParams(id, p[0], p[1], p[2], p[3], text, extra, flags);
  return text;
}

}  // namespace

// Changes only the periods; which averages are shown and how they are calculated stays as it was.
// Returns 1 when a row lists the frequency, else 0 with the setting unchanged.
int ApplyMainChartDefaults(int nFreq, CKChartMainSetting* pMain) {
  if (!pMain) return 0;
  for (const KSetMARow& row : kKSetMARows) {
    if (std::find(std::begin(row.codes), std::end(row.codes), nFreq) == std::end(row.codes))
      continue;
    // Each row has six periods, so MA_COUNT must not exceed six.
    for (int i = 0; i < CKChartMainSetting::MA_COUNT; ++i) pMain->SetMAPeriod(i, row.ma[i]);
    return 1;
  }
  return 0;
}

// Overwrites the parameters and the text of the setting, so it belongs before any user values are
// put in. The id in slot 1 must already be set, since it selects the case.
void ApplySubChartParamDefaults(int nFreq, CKChartSubSetting* pSub) {
  if (!pSub) return;
  // Cleared first, so a text left from a previous indicator does not survive a change to one
  // without a text.
  pSub->SetParamText(std::string());
  const KSetFreqParams f = KSetParamsOfFreq(nFreq);
  const int id = pSub->GetIndicatorId(1);
  switch (id) {
    case 24:
    case 25:
    case 1010:
    case 1011:
    case 1022:
    case 1024:
    case 1036:
    case 2017:
      // In the default table these indicators use just the first parameter; the 2s fill the
      // remaining positions.
      KSetParams(pSub, 10, 2, 2, 2);
      break;
    case 37:
      KSetParams(pSub, 0, 0, 2, 2);
      pSub->SetParamText("TSE.TW");
      break;
    case 38:
    case 39:
    case 40:
    case 46:
      KSetParams(pSub, 0, 0, 2, 2);
      // The name is looked up now and stored as plain text, so the setting does not follow later
      // changes of the list.
      pSub->SetParamText(KSetInfoItemName(id));
      break;
    case 1001:
      KSetParams(pSub, 6, 12, 2, 2);
      break;
    case 1002:
      // Only the first parameter follows the frequency: code 3 gives 36, 3, 3, 2 and code 8 gives
      // 9, 3, 3, 2.
      KSetParams(pSub, f.kd, 3, 3, 2);
      break;
    case 1003:
      // The second parameter is left as the setting has it.
      KSetParams(pSub, 9, -1, 2, 2);
      break;
    case 1004:
      // Three parameters follow the frequency: code 10 gives 4, 9, 3, with 2 in the fourth place.
      KSetParams(pSub, f.macd[0], f.macd[1], f.macd[2], 2);
      break;
    case 1005:
    case 1006:
    case 2005:
      KSetParams(pSub, 26, 2, 2, 2);
      break;
    case 1007:
      KSetParams(pSub, 5, 10, 20, 2);
      break;
    case 1008:
    case 1034:
      KSetParams(pSub, 3, 6, 2, 2);
      break;
    case 1009:
      KSetParams(pSub, 5, 10, 2, 2);
      break;
    case 1012:
    case 1016:
      KSetParams(pSub, 14, 28, 42, 2);
      break;
    case 1013:
    case 1014:
    case 1021:
    case 2010:
      KSetParams(pSub, 14, 2, 2, 2);
      break;
    case 1015:
      KSetParams(pSub, 12, 24, 2, 2);
      break;
    case 1020:
    case 1031:
      KSetParams(pSub, 3, 2, 2, 2);
      break;
    case 1023:
      KSetParams(pSub, 9, 25, 2, 2);
      break;
    case 1025:
      KSetParams(pSub, 12, 12, 2, 2);
      break;
    case 1026:
    case 1032:
      KSetParams(pSub, 9, 2, 2, 2);
      break;
    case 1027:
      KSetParams(pSub, 42, 2, 2, 2);
      break;
    case 1029:
      KSetParams(pSub, 10, 10, 2, 2);
      break;
    case 1030:
      KSetParams(pSub, 9, 3, 3, 1);
      break;
    case 1035:
      KSetParams(pSub, 7, 14, 28, 6);
      break;
    case 2001:
      // Code 7 gives 5 and 23; the third and fourth parameters keep the values already in the
      // setting.
      KSetParams(pSub, f.volume[0], f.volume[1], -1, -1);
      break;
    case 2011:
      KSetParams(pSub, 6, 2, 2, 2);
      break;
    case 2016:
      KSetParams(pSub, 12, 2, 2, 2);
      break;
    default:
      // An id without a case of its own gets 2 in all four places, so nothing from the previous
      // indicator remains.
      KSetParams(pSub, 2, 2, 2, 2);
      break;
  }
}
