#include "qo/dockpane/EffectModeData.h"

#include "qoUtil/AttrSet.h"
#include "win/TextUtil.h"

IMPLEMENT_DYNCREATE(CEffectModeData, CModeData)

namespace {

int EfInRangeOr(int value, int low, int high, int fallback) {
  return value < low || value > high ? fallback : value;
}

void EfReadDate(const CAttrSetHelper& h, const char* name, std::time_t& date) {
  std::string text;
  h.GetOptionalAttr(name, text, std::string());
  long long value = 0;
  if (!text.empty()) {
    size_t used = 0;
    try {
      value = std::stoll(text, &used);
    } catch (const std::exception&) {
      throw CAttrSetException(name);
    }
    if (used != text.size()) throw CAttrSetException(name);
  }
  date = static_cast<std::time_t>(value);
}

}  // namespace

CEffectModeData::CEffectModeData() : CModeData(kModeId) {}

CEffectModeData& CEffectModeData::operator=(const CEffectModeData& other) {
  if (&other == this) return *this;
  Assign(other);
  m_strSymbolID = other.m_strSymbolID;
  m_others = other.m_others;
  m_listID = other.m_listID;
  m_nLockSymbol = other.m_nLockSymbol;
  m_nShowSymbolID = other.m_nShowSymbolID;
  m_nRotate = other.m_nRotate;
  m_nCycleTime = other.m_nCycleTime;
  m_nFreqType = other.m_nFreqType;
  m_nRangeType = other.m_nRangeType;
  m_nRangeMode = other.m_nRangeMode;
  m_histDate = other.m_histDate;
  m_startDate = other.m_startDate;
  m_endDate = other.m_endDate;
  m_nLineWidth = other.m_nLineWidth;
  m_nDrawGrid = other.m_nDrawGrid;
  m_nDrawTitle = other.m_nDrawTitle;
  m_nHidePrice = other.m_nHidePrice;
  return *this;
}

std::time_t CEffectModeData::DayOf(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

void CEffectModeData::ApplyDefaults() {
  CModeData::ApplyDefaults();
  const std::time_t today = DayOf(std::time(nullptr));
  for (std::time_t* date : {&m_histDate, &m_startDate, &m_endDate})
    if (*date == 0) *date = today;
  m_nCycleTime = EfInRangeOr(m_nCycleTime, 3, 180, 10);
  m_nLineWidth = EfInRangeOr(m_nLineWidth, 1, 5, 2);
  m_nFreqType = EfInRangeOr(m_nFreqType, 0, 5, 0);
  m_nRangeType = EfInRangeOr(m_nRangeType, 0, 9, 0);
  m_nRangeMode = EfInRangeOr(m_nRangeMode, 0, 2, 0);
}

void CEffectModeData::CopyFrom(const CModeData& src) {
  if (const auto* other = DYNAMIC_DOWNCAST(CEffectModeData, const_cast<CModeData*>(&src)))
    *this = *other;
  else
    Assign(src);
}

BOOL CEffectModeData::SaveAttrs(IAttrSet* pSet, int /*nFlags*/) const {
  if (!pSet) return FALSE;
  try {
    const CAttrSetHelper h(pSet);
    std::string others;
    for (int i = 0; i < kOthers; ++i) {
      if (i) others += ',';
      others += m_others[static_cast<size_t>(i)];
    }
    h.SetAttr("SymbolID", m_strSymbolID);
    h.SetAttr("OthersID", others);
    h.SetAttr("WatchListID", m_listID.GetText());
    h.SetAttr("LockSymbol", m_nLockSymbol);
    h.SetAttr("ShowSymbolID", m_nShowSymbolID);
    h.SetAttr("Rotate", m_nRotate);
    h.SetAttr("CycleTime", m_nCycleTime);
    h.SetAttr("FreqType", m_nFreqType);
    h.SetAttr("RangeType", m_nRangeType);
    h.SetAttr("RangeMode", m_nRangeMode);
    h.SetAttr("HistDate", std::to_string(static_cast<long long>(m_histDate)));
    h.SetAttr("StartDate", std::to_string(static_cast<long long>(m_startDate)));
    h.SetAttr("EndDate", std::to_string(static_cast<long long>(m_endDate)));
    h.SetAttr("LineWidth", m_nLineWidth);
    h.SetAttr("DrawGrid", m_nDrawGrid);
    h.SetAttr("DrawTitle", m_nDrawTitle);
    h.SetAttr("HidePrice", m_nHidePrice);
    h.SetAttr("FontSize", GetFontSize());
    h.SetAttr("WordFont", GetTextFontFace());
    h.SetAttr("DigitalFont", GetDigitFontFace());
  } catch (const CAttrSetException&) {
    return FALSE;
  }
  return TRUE;
}

BOOL CEffectModeData::LoadAttrs(IAttrSet* pSet, int /*nFlags*/) {
  if (!pSet) return FALSE;
  try {
    const CAttrSetHelper h(pSet);
    h.GetOptionalAttr("SymbolID", m_strSymbolID, std::string());
    std::string text;
    h.GetOptionalAttr("OthersID", text, std::string());
    m_others = {};
    if (!text.empty()) {
      const std::vector<std::string> parts = win::Split(text, ',', win::SplitEmpty::Keep);
      for (size_t i = 0; i < parts.size() && i < m_others.size(); ++i) m_others[i] = parts[i];
    }
    h.GetOptionalAttr("WatchListID", text, std::string());
    CListID list;
    if (!text.empty() && !list.FromString(text)) throw CAttrSetException("WatchListID");
    m_listID = list;
    h.GetOptionalAttr("LockSymbol", m_nLockSymbol, 0);
    h.GetOptionalAttr("ShowSymbolID", m_nShowSymbolID, 0);
    h.GetOptionalAttr("Rotate", m_nRotate, 0);
    h.GetOptionalAttr("CycleTime", m_nCycleTime, 10);
    h.GetOptionalAttr("FreqType", m_nFreqType, 0);
    h.GetOptionalAttr("RangeType", m_nRangeType, 0);
    h.GetOptionalAttr("RangeMode", m_nRangeMode, 0);
    EfReadDate(h, "HistDate", m_histDate);
    EfReadDate(h, "StartDate", m_startDate);
    EfReadDate(h, "EndDate", m_endDate);
    h.GetOptionalAttr("LineWidth", m_nLineWidth, 2);
    h.GetOptionalAttr("DrawGrid", m_nDrawGrid, 1);
    h.GetOptionalAttr("DrawTitle", m_nDrawTitle, 1);
    h.GetOptionalAttr("HidePrice", m_nHidePrice, 0);
    int size = 0;
    h.GetOptionalAttr("FontSize", size, 0);
    SetFontSize(size);
    h.GetOptionalAttr("WordFont", text, std::string());
    SetTextFontFace(text);
    h.GetOptionalAttr("DigitalFont", text, std::string());
    SetDigitFontFace(text);
  } catch (const CAttrSetException&) {
    return FALSE;
  }
  return TRUE;
}
