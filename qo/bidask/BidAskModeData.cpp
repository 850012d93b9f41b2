/*
 * Holds the settings of the bid/ask pane and moves them between attribute sets, copies and
 * corrected defaults. Loading reads the keys, converts older row intervals and keeps unknown
 * attributes aside; saving leaves out several values that equal their default and writes the
 * unknown ones back last. Value ranges are not checked while loading: ApplyDefaults corrects row
 * interval, type and visibility afterwards. Symbol questions are answered by the bid/ask group
 * walk.
 */
#include "qo/bidask/BidAskModeData.h"

#include <algorithm>
#include <set>

#include "qo/bidask/BidAskGroups.h"
#include "qo/mode/ModeAttrText.h"
#include "qo/services/SysParam.h"
#include "qoUtil/AttrSet.h"
#include "win/TextUtil.h"

IMPLEMENT_DYNCREATE(CBidAskModeData, CModeData)
IMPLEMENT_DYNCREATE(CBidAskModeData_Unused, CBidAskModeData)

namespace {

// Stored row intervals of older pages: minutes.
constexpr int kOldFreqMinute = 1;
// LoadAttrs turns these two numbers into the current constants; SaveAttrs writes the current ones.
constexpr int kOldFreqFiveMinutes = 5;
constexpr int kDefaultType = 5;

// Every key these settings read or write; the rest of the element is kept as it was read. The
// record writes "Init" and "Index" itself.
const std::set<std::string>& KnownKeys() {
  // A key added to LoadAttrs and SaveAttrs belongs here too. Otherwise its old value would also be
  // kept among the unknown attributes and handed to SaveOtherAttrs after the new value was
  // written.
  static const std::set<std::string> keys = {
      "Init",        "Index",         "FontSize", "TextFontFace",  "DigitFontFace", "ShowTitle",
      "TopSize",     "DownSize",      "ID",       "ShowChart",     "ShowTab",       "ShowTable",
      "Freq",        "Type",          "Rotate",   "CycleTime",     "LineWidth",     "DataMode",
      "DataType",    "UpDownLimit",   "ChartID",  "SelectChartID", "ShowCol",       "UseUserFont",
      "UseUserList", "UseUserSymbol", "BidAskSet"};
  return keys;
}

// "1,2,3" into numbers; an empty text is an empty list. FALSE on anything that is no number.
bool ParseNumbers(const std::string& text, std::vector<long long>& out) {
  out.clear();
  if (text.empty()) return true;
  for (const std::string& part : win::Split(text, ',')) {
    int value = 0;
    // On failure out holds the numbers read so far, so callers must drop it.
    if (!qoutil::ParseInt(part, value)) return false;
    out.push_back(value);
  }
  return true;
}

void ReadIdList(const CAttrSetHelper& helper, const std::string& key, std::vector<UINT>& list,
                const std::vector<UINT>& missing) {
  std::string text;
  IAttrSet* pSet = helper.GetSet();
  // An absent key and an empty text differ: absent takes the list in missing, empty gives an empty
  // list.
  if (!pSet->GetAttrText(key, text)) {
    list = missing;
    return;
  }
  // Parsed into temporaries, so the caller's list is unchanged when an exception is thrown.
  std::vector<long long> values;
  if (!ParseNumbers(text, values)) throw CAttrSetException("bad list " + key);
  std::vector<UINT> ids;
  for (long long v : values) {
    // A negative number would become a huge id in the unsigned conversion.
    if (v < 0) throw CAttrSetException("bad list " + key);
    ids.push_back(static_cast<UINT>(v));
  }
  list = std::move(ids);
}

// Exactly count numbers, or absent (the array keeps missing, or stays as it is when null).
void ReadIntArray(const CAttrSetHelper& helper, const std::string& key, int* values, size_t count,
                  const int* missing) {
  std::string text;
  if (!helper.GetSet()->GetAttrText(key, text)) {
    if (missing) std::copy(missing, missing + count, values);
    return;
  }
  // The count must match exactly: 12 numbers for 13 columns are refused as a whole, and the array
  // is not touched.
  std::vector<long long> read;
  if (!ParseNumbers(text, read) || read.size() != count)
    throw CAttrSetException("bad array " + key);
  for (size_t i = 0; i < count; ++i) values[i] = static_cast<int>(read[i]);
}

std::string JoinIds(const std::vector<UINT>& ids) { return JoinAttrList(ids); }

}  // namespace

CBidAskModeData::CBidAskModeData() : CModeData(kModeId) {
  std::fill(std::begin(m_showCol), std::end(m_showCol), 1);
  // The default ids are 0 up to kChartKinds - 1, in order. They stand in for absent lists on
  // loading and for an empty list in GetTabChartIDs.
  for (UINT id = 0; id < kChartKinds; ++id) m_defaultChartIDs.push_back(id);
}

// Makes loaded settings usable: at least one of chart and table is shown, and a type outside 1 to
// kChartKinds becomes 5. An interval below five minutes is raised to it unless it is the minute
// one; larger intervals are kept.
void CBidAskModeData::ApplyDefaults() {
  if (!m_nShowChart && !m_nShowTable) m_nShowTable = 1;
  if (m_nFreq < kFreqFiveMinutes && m_nFreq != kFreqMinute) m_nFreq = kFreqFiveMinutes;
  if (m_nType < 1 || m_nType > kChartKinds) m_nType = kDefaultType;
  CModeData::ApplyDefaults();
}

// The base part is taken from any settings object, the bid/ask fields only from one of this class;
// with another class they keep their values.
void CBidAskModeData::CopyFrom(const CModeData& src) {
  Assign(src);
  if (const auto* other = DYNAMIC_DOWNCAST(CBidAskModeData, &src)) Copy(*other);
}

// Fields are listed by hand, so a new one must be added here or a copy would silently keep its old
// value. The default chart ids are left out because the constructor builds the same list in each
// object.
void CBidAskModeData::Copy(const CBidAskModeData& src) {
  if (&src == this) return;
  m_nShowTitle = src.m_nShowTitle;
  m_nTopSize = src.m_nTopSize;
  m_nDownSize = src.m_nDownSize;
  m_strID = src.m_strID;
  m_nShowChart = src.m_nShowChart;
  m_nShowTab = src.m_nShowTab;
  m_nShowTable = src.m_nShowTable;
  m_nFreq = src.m_nFreq;
  m_nType = src.m_nType;
  m_nDataMode = src.m_nDataMode;
  m_nRotate = src.m_nRotate;
  m_nCycleTime = src.m_nCycleTime;
  m_nLineWidth = src.m_nLineWidth;
  std::copy(std::begin(src.m_showCol), std::end(src.m_showCol), std::begin(m_showCol));
  m_chartIDs = src.m_chartIDs;
  m_selectChartIDs = src.m_selectChartIDs;
  m_nDataType = src.m_nDataType;
  m_nUpDownLimit = src.m_nUpDownLimit;
  std::copy(std::begin(src.m_bidAskSet), std::end(src.m_bidAskSet), std::begin(m_bidAskSet));
  SetFontSize(src.GetFontSize());
  SetTextFontFace(src.GetTextFontFace());
  SetDigitFontFace(src.GetDigitFontFace());
  // A working copy edited in the settings sheet must not lose what a newer page stored.
  m_otherAttrs = src.m_otherAttrs;
}

// A value is left out where it equals the default that LoadAttrs uses for the same key, so the two
// numbers must change together: LineWidth 2 is not written and an absent LineWidth loads as 2. On
// FALSE after an exception, the attributes written before it remain in pSet.
BOOL CBidAskModeData::SaveAttrs(IAttrSet* pSet, int /*nFlags*/) const {
  if (!pSet) return FALSE;
  try {
    const CAttrSetHelper h(pSet);
    if (HasPaneSettings()) {
      if (GetFontSize() != 0) h.SetAttr("FontSize", GetFontSize());
      if (!GetTextFontFace().empty()) h.SetAttr("TextFontFace", GetTextFontFace());
      if (!GetDigitFontFace().empty()) h.SetAttr("DigitFontFace", GetDigitFontFace());
    }
    if (m_nShowTitle != 1) h.SetAttr("ShowTitle", m_nShowTitle);
    if (m_nTopSize != 1) h.SetAttr("TopSize", m_nTopSize);
    if (m_nDownSize != 1) h.SetAttr("DownSize", m_nDownSize);
    // ID and Freq are written whatever their value, because LoadAttrs reads them without a
    // default.
    h.SetAttr("ID", m_strID);
    if (m_nShowChart != 1) h.SetAttr("ShowChart", m_nShowChart);
    if (m_nShowTab != 1) h.SetAttr("ShowTab", m_nShowTab);
    if (m_nShowTable != 1) h.SetAttr("ShowTable", m_nShowTable);
    h.SetAttr("Freq", m_nFreq);
    if (m_nType != kDefaultType) h.SetAttr("Type", m_nType);
    if (m_nRotate != 0) h.SetAttr("Rotate", m_nRotate);
    h.SetAttr("CycleTime", m_nCycleTime);
    if (m_nLineWidth != 2) h.SetAttr("LineWidth", m_nLineWidth);
    h.SetAttr("DataMode", m_nDataMode);
    h.SetAttr("DataType", m_nDataType);
    h.SetAttr("UpDownLimit", m_nUpDownLimit);
    h.SetAttr("ChartID", JoinIds(m_chartIDs));
    h.SetAttr("SelectChartID", JoinIds(m_selectChartIDs));
    h.SetAttr("ShowCol", JoinAttrList(m_showCol));
    SaveUseUserAttrs(pSet, true);
    h.SetAttr("BidAskSet", JoinAttrList(m_bidAskSet));
    // Comes last, after the keys this class knows.
    SaveOtherAttrs(pSet, m_otherAttrs);
  } catch (const CAttrSetException&) {
    return FALSE;
  }
  return TRUE;
}

// Fields are assigned as they are read, so after FALSE the object may hold a mix of new and old
// values.
BOOL CBidAskModeData::LoadAttrs(IAttrSet* pSet, int /*nFlags*/) {
  if (!pSet) return FALSE;
  try {
    const CAttrSetHelper h(pSet);
    LoadFontAttrs(pSet);
    h.GetOptionalAttr("ShowTitle", m_nShowTitle, 1);
    h.GetAttr("ID", m_strID);
    h.GetOptionalAttr("ShowChart", m_nShowChart, 1);
    h.GetOptionalAttr("ShowTab", m_nShowTab, 1);
    h.GetOptionalAttr("ShowTable", m_nShowTable, 1);
    h.GetAttr("Freq", m_nFreq);
    // The interval is brought to the current constants before anything else uses it.
    if (m_nFreq == kOldFreqMinute) m_nFreq = kFreqMinute;
    if (m_nFreq == kOldFreqFiveMinutes) m_nFreq = kFreqFiveMinutes;
    h.GetOptionalAttr("Type", m_nType, kDefaultType);
    h.GetOptionalAttr("TopSize", m_nTopSize, 1);
    h.GetOptionalAttr("DownSize", m_nDownSize, 1);
    h.GetOptionalAttr("Rotate", m_nRotate, 0);
    h.GetOptionalAttr("CycleTime", m_nCycleTime, 5);
    h.GetOptionalAttr("LineWidth", m_nLineWidth, 2);
    h.GetOptionalAttr("DataMode", m_nDataMode, 1);
    h.GetOptionalAttr("DataType", m_nDataType, 0);
    h.GetOptionalAttr("UpDownLimit", m_nUpDownLimit, 1);
    ReadIdList(h, "ChartID", m_chartIDs, m_defaultChartIDs);
    ReadIdList(h, "SelectChartID", m_selectChartIDs, m_defaultChartIDs);
    static const int kAllShown[kColumnFlags] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    // An absent list shows all 13 columns.
    ReadIntArray(h, "ShowCol", m_showCol, kColumnFlags, kAllShown);
    LoadUseUserAttrs(pSet);
    // With null for missing, an absent list leaves the array as it was before loading.
    ReadIntArray(h, "BidAskSet", m_bidAskSet, kBidAskSetCount, nullptr);
    m_otherAttrs = ReadOtherAttrs(pSet, KnownKeys());
  } catch (const CAttrSetException&) {
    return FALSE;
  }
  return TRUE;
}

BOOL CBidAskModeData::IsSymbolKnown(const std::string& symbol) {
  return MatchesGroupSymbol(symbol);
}

// True for an exact match with the last symbol of a bid/ask sub-group; symbols further up in a
// sub-group do not count.
BOOL CBidAskModeData::MatchesGroupSymbol(const std::string& symbol) {
  return IsBidAskGroupSymbol(symbol) ? TRUE : FALSE;
}

// An index outside the flags counts as shown, while ShowColumn ignores it.
int CBidAskModeData::IsColumnShown(int nIndex) const {
  return nIndex >= 0 && nIndex < kColumnFlags ? m_showCol[nIndex] : 1;
}

void CBidAskModeData::ShowColumn(int nIndex, int bShow) {
  if (nIndex >= 0 && nIndex < kColumnFlags) m_showCol[nIndex] = bShow;
}

int CBidAskModeData::GetBidAskSet(int nIndex) const {
  return nIndex >= 0 && nIndex < kBidAskSetCount ? m_bidAskSet[nIndex] : 0;
}

void CBidAskModeData::SetBidAskSet(int nIndex, int nValue) {
  if (nIndex >= 0 && nIndex < kBidAskSetCount) m_bidAskSet[nIndex] = nValue;
}

// With charts 0, 1, 2 and selection 1 the tabs are 1; with nothing selected they are 0, 1, 2. An
// empty chart list gives the defaults even if a selection exists. The result refers to a member,
// so a later load or copy changes it.
const std::vector<UINT>& CBidAskModeData::GetTabChartIDs() const {
  if (m_chartIDs.empty()) return m_defaultChartIDs;
  return m_selectChartIDs.empty() ? m_chartIDs : m_selectChartIDs;
}

// ---- CBidAskModeData_Unused ----

void CBidAskModeData_Unused::CopyFrom(const CModeData& src) { CBidAskModeData::CopyFrom(src); }

// Adds no attributes of its own: both classes store and read the same keys.
BOOL CBidAskModeData_Unused::SaveAttrs(IAttrSet* pSet, int nFlags) const {
  return CBidAskModeData::SaveAttrs(pSet, nFlags);
}

BOOL CBidAskModeData_Unused::LoadAttrs(IAttrSet* pSet, int nFlags) {
  return CBidAskModeData::LoadAttrs(pSet, nFlags);
}
