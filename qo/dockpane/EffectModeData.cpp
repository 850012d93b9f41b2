/*
 * Holds the settings of a symbol comparison and turns them into attributes and back. LoadAttrs
 * checks the form of dates and the list but not the range of numbers; ApplyDefaults brings the
 * numbers into range and fills a missing list, symbol or date. CopyFrom relies on operator=, so a
 * new setting needs a line there as well as in SaveAttrs and LoadAttrs.
 */
#include "qo/dockpane/EffectModeData.h"

#include <cstdio>

#include "feed/Fields.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/services/SysParam.h"
#include "qoUtil/AttrSet.h"
#include "win/TextCase.h"
#include "win/TextUtil.h"

// The run-time class lets CopyFrom, the settings page and DefaultsOfClass tell these settings from
// those of another pane.
IMPLEMENT_DYNCREATE(CEffectModeData, CModeData)

namespace {

// Both bounds are allowed values. A value outside them is replaced, not clamped: a cycle time of
// 200 with 3, 180, 10 gives 10, not 180.
int EfInRangeOr(int value, int low, int high, int fallback) {
  return value < low || value > high ? fallback : value;
}

// "%04d%02d%02d" of the local date.
std::string EfDateText(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  // Eight digits and the terminator fit. tm counts years from 1900 and months from 0, so 5 March
  // 2024 is held as 124, 2, 5 and becomes "20240305".
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02d%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
  return text;
}

// A stored date: year, month and day from characters 1-4, 5-6 and 7-8, at 00:00; the default
// when absent. A text of another form is refused.
void EfReadDate(const CAttrSetHelper& h, const char* name, std::time_t& date,
                std::time_t fallback) {
  std::string text;
  h.GetOptionalAttr(name, text, std::string());
  if (text.empty()) {
    date = fallback;
    return;
  }
  // Checked before the conversions, so std::stoi below meets nothing but digits and cannot throw
  // an exception that LoadAttrs does not catch.
  if (text.size() != 8 || text.find_first_not_of("0123456789") != std::string::npos)
    throw CAttrSetException(name);
  std::tm tm{};
  tm.tm_year = std::stoi(text.substr(0, 4)) - 1900;
  tm.tm_mon = std::stoi(text.substr(4, 2)) - 1;
  tm.tm_mday = std::stoi(text.substr(6, 2));
  tm.tm_isdst = -1;
  if (tm.tm_mon < 0 || tm.tm_mon > 11 || tm.tm_mday < 1 || tm.tm_mday > 31)
    throw CAttrSetException(name);
  date = std::mktime(&tm);
}

}  // namespace

CEffectModeData::CEffectModeData() : CModeData(kModeId) {
  const std::time_t now = std::time(nullptr);
  // The end date keeps the time of day; SaveAttrs writes only its day.
  m_histDate = m_startDate = DayOf(now);
  m_endDate = now;
}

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

// The time of day is dropped in local time. tm_isdst is set to -1 because midnight may have
// another clock offset than t on a day when the clocks change; mktime then works it out.
std::time_t CEffectModeData::DayOf(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

void CEffectModeData::ApplyDefaults() {
  CModeData::ApplyDefaults();
  // The list is checked by the hub (an unknown one becomes the manager's default list), and an
  // empty symbol takes the list's first.
  ActivateList(&m_listID, 1);
  // Must follow ActivateList, because the first symbol is taken from the list as it stands after
  // that check. Without a manager or service the symbol stays empty.
  if (m_strSymbolID.empty() && g_pStockMgr) {
    if (IStockMgrService* service = g_pStockMgr->GetService()) {
      std::string symbol;
      if (service->GetFirstSymbol(symbol, &m_listID)) m_strSymbolID = symbol;
    }
  }
  const std::time_t today = DayOf(std::time(nullptr));
  for (std::time_t* date : {&m_histDate, &m_startDate, &m_endDate})
    if (*date == 0) *date = today;
  // The ranges match the settings page: six frequencies, ten range types, three range modes and
  // line widths 1 to 5, so each value selects an existing entry there.
  m_nCycleTime = EfInRangeOr(m_nCycleTime, 3, 180, 10);
  m_nLineWidth = EfInRangeOr(m_nLineWidth, 1, 5, 2);
  m_nFreqType = EfInRangeOr(m_nFreqType, 0, 5, 0);
  m_nRangeType = EfInRangeOr(m_nRangeType, 0, 9, 0);
  m_nRangeMode = EfInRangeOr(m_nRangeMode, 0, 2, 0);
}

// Settings of another class hand over only their base fields; the symbol, list, dates and drawing
// options here stay as they were.
void CEffectModeData::CopyFrom(const CModeData& src) {
  if (const auto* other = DYNAMIC_DOWNCAST(CEffectModeData, const_cast<CModeData*>(&src)))
    *this = *other;
  else
    Assign(src);
}

// A caller that wants to keep the list or the symbol has to save it first.
void CEffectModeData::ResetFont() {
  CModeData::ResetFont();
  m_listID = CListID();
  SetSymbolID(std::string(), TRUE, TRUE);
}

// Only the success of the lookup counts; the kind it returns is dropped. Without a service no
// symbol is known.
BOOL CEffectModeData::IsSymbolKnown(const std::string& symbol) {
  IStockMgrService* service = g_pStockMgr ? g_pStockMgr->GetService() : nullptr;
  int kind = 0;
  return service && service->LookUpSymbolGetInt(SYMQ_KIND, symbol, std::string(), kind) ? TRUE
                                                                                        : FALSE;
}

BOOL CEffectModeData::GetAuxID(std::string& id) {
  id = m_strSymbolID;
  return TRUE;
}

// "AAA|x,y;z" gives symbol AAA and list text "x,y"; "AAA;z" has no comma and gives just the symbol
// AAA. In "AAA|BBB" the part after the bar is ignored.
void CEffectModeData::ParseParam(const std::string& text, BOOL bKeepLockedSymbol) {
  const std::string head = text.substr(0, text.find(';'));
  std::string symbol;
  std::string listPart = head;
  if (const size_t bar = head.find('|'); bar != std::string::npos) {
    symbol = head.substr(0, bar);
    listPart = head.substr(bar + 1);
  }
  if (listPart.find(',') != std::string::npos) {
    CListID list;
    if (list.FromString(listPart)) {
      m_listID = list;
      // A list without a symbol brings its own first symbol.
      if (symbol.empty() && g_pStockMgr)
        if (IStockMgrService* service = g_pStockMgr->GetService())
          service->GetFirstSymbol(symbol, &m_listID);
    }
  } else if (symbol.empty()) {
    symbol = listPart;
  }
  if (symbol.empty()) return;
  // Tested after the list was stored, so a lock holds the symbol but not the list.
  if (bKeepLockedSymbol && m_nLockSymbol) return;
  if (!win::EqualNoCase(symbol, m_strSymbolID)) m_strSymbolID = symbol;
}

BOOL CEffectModeData::SaveAttrs(IAttrSet* pSet, int /*nFlags*/) const {
  if (!pSet) return FALSE;
  try {
    const CAttrSetHelper h(pSet);
    // Without pane settings these attributes are left out, and LoadAttrs then fills in its own
    // defaults for them.
    if (HasPaneSettings()) {
      h.SetAttr("FontSize", GetFontSize());
      h.SetAttr("WordFont", GetTextFontFace());
      h.SetAttr("DigitalFont", GetDigitFontFace());
      h.SetAttr("LineWidth", m_nLineWidth);
      h.SetAttr("DrawGrid", m_nDrawGrid);
      h.SetAttr("SymbolID", m_strSymbolID);
      h.SetAttr("ShowSymbolID", m_nShowSymbolID);
      h.SetAttr("LockSymbol", m_nLockSymbol);
      h.SetAttr("DrawTitle", m_nDrawTitle);
      h.SetAttr("HidePrice", m_nHidePrice);
    }
    std::string others;
    // Empty slots are written too, so positions survive: A in slot 0 and B in slot 2 give
    // "A,,B,,,".
    for (int i = 0; i < kOthers; ++i) {
      if (i) others += ',';
      others += m_others[static_cast<size_t>(i)];
    }
    h.SetAttr("WatchListID", m_listID.GetText());
    h.SetAttr("OthersID", others);
    h.SetAttr("Rotate", m_nRotate);
    h.SetAttr("CycleTime", m_nCycleTime);
    h.SetAttr("FreqType", m_nFreqType);
    h.SetAttr("RangeMode", m_nRangeMode);
    h.SetAttr("RangeType", m_nRangeType);
    h.SetAttr("HistDate", EfDateText(m_histDate));
    h.SetAttr("StartDate", EfDateText(m_startDate));
    h.SetAttr("EndDate", EfDateText(m_endDate));
    SaveUseUserAttrs(pSet, false);
  } catch (const CAttrSetException&) {
    return FALSE;
  }
  return TRUE;
}

// Values go straight into the members, so a FALSE result can leave the settings partly loaded.
BOOL CEffectModeData::LoadAttrs(IAttrSet* pSet, int /*nFlags*/) {
  if (!pSet) return FALSE;
  try {
    const CAttrSetHelper h(pSet);
    h.GetOptionalAttr("SymbolID", m_strSymbolID, std::string());
    std::string text;
    h.GetOptionalAttr("OthersID", text, std::string());
    m_others = {};
    if (!text.empty()) {
      // Empty parts are kept to match SaveAttrs: "A,,B,,," fills slots 0 and 2 again. Parts beyond
      // the sixth are dropped.
      const std::vector<std::string> parts = win::Split(text, ',', win::SplitEmpty::Keep);
      for (size_t i = 0; i < parts.size() && i < m_others.size(); ++i) m_others[i] = parts[i];
    }
    h.GetOptionalAttr("WatchListID", text, std::string());
    // Parsed into a local first, so a bad list text leaves m_listID unchanged. An absent text
    // gives an empty list.
    CListID list;
    if (!text.empty() && !list.FromString(text)) throw CAttrSetException("WatchListID");
    m_listID = list;
    h.GetOptionalAttr("LockSymbol", m_nLockSymbol, 0);
    h.GetOptionalAttr("ShowSymbolID", m_nShowSymbolID, 1);
    h.GetOptionalAttr("Rotate", m_nRotate, 0);
    h.GetOptionalAttr("CycleTime", m_nCycleTime, 3);
    h.GetOptionalAttr("FreqType", m_nFreqType, 0);
    h.GetOptionalAttr("RangeType", m_nRangeType, 0);
    h.GetOptionalAttr("RangeMode", m_nRangeMode, 0);
    const std::time_t now = std::time(nullptr);
    const std::time_t today = DayOf(now);
    // 365 days of 86400 seconds.
    constexpr std::time_t kYearSeconds = 31536000;
    EfReadDate(h, "HistDate", m_histDate, today);
    EfReadDate(h, "StartDate", m_startDate, now - kYearSeconds);
    EfReadDate(h, "EndDate", m_endDate, today);
    h.GetOptionalAttr("LineWidth", m_nLineWidth, 1);
    h.GetOptionalAttr("DrawGrid", m_nDrawGrid, 1);
    h.GetOptionalAttr("DrawTitle", m_nDrawTitle, 1);
    h.GetOptionalAttr("HidePrice", m_nHidePrice, 0);
    int size = 0;
    h.GetOptionalAttr("FontSize", size, 0);
    SetFontSize(size);
    std::string textFace, digitFace;
    // The system faces serve as fallbacks when the attributes are absent; without system
    // parameters the fallback is empty.
    if (CSysParam* params = GetSysParam()) params->GetFontFaces(textFace, digitFace);
    h.GetOptionalAttr("WordFont", text, textFace);
    SetTextFontFace(text);
    h.GetOptionalAttr("DigitalFont", text, digitFace);
    SetDigitFontFace(text);
    LoadUseUserAttrs(pSet);
  } catch (const CAttrSetException&) {
    return FALSE;
  }
  return TRUE;
}
