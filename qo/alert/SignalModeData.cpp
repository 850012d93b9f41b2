/*
 * Holds the signal pane's settings and turns them into named attributes and back. Lists are stored
 * as comma-separated text, conditions as records separated by semicolons. Loading takes a default
 * for a missing attribute and fails on a malformed number list or watch list; attributes under
 * unknown names are carried along and written out again on save. ApplyDefaults is a separate step
 * that repairs combinations loading accepts, such as an incomplete column order. A new setting has
 * to be added to copying, saving, loading and the set of known names together.
 */
#include "qo/alert/SignalModeData.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>

#include "qo/alert/SignalAlertCatalog.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/mode/ModeAttrText.h"
#include "qoSymbol/SymbolListMgr.h"
#include "qoUtil/AttrSet.h"
#include "win/TextUtil.h"

IMPLEMENT_DYNCREATE(CSignalModeData, CModeData)

namespace {

// Used when there is no list manager or no Taiwan group leads to a definition, so a new object
// still has an alert ID.
constexpr const char* kFallbackAlertID = "AL000001.TW";

// The position in these four arrays is the market index of the getters and setters, and must match
// the order of the filter dialogs: Shanghai A and B, Shenzhen A and B, Hong Kong, Taiwan. The
// texts are the stored names, so changing one makes existing settings load as 0.
constexpr const char* kPriceOnKeys[] = {"FilterByShanghaiAPrice", "FilterByShanghaiBPrice",
                                        "FilterByShenzhenAPrice", "FilterByShenzhenBPrice",
                                        "FilterByHKPrice",        "FilterByTWCPrice"};
constexpr const char* kPriceKeys[] = {"ShanghaiAPrice", "ShanghaiBPrice", "ShenzhenAPrice",
                                      "ShenzhenBPrice", "HKPrice",        "TWCPrice"};
constexpr const char* kAvgVolOnKeys[] = {"FilterByShanghaiAAvgVol", "FilterByShanghaiBAvgVol",
                                         "FilterByShenzhenAAvgVol", "FilterByShenzhenBAvgVol",
                                         "FilterByHKAvgVol",        "FilterByTWCAvgVol"};
constexpr const char* kAvgVolKeys[] = {"ShanghaiAAvgVol", "ShanghaiBAvgVol", "ShenzhenAAvgVol",
                                       "ShenzhenBAvgVol", "HKAvgVol",        "TWCAvgVol"};

std::vector<UINT> DefaultColumnOrder() { return {0, 1, 2, 3, 4, 5, 6, 7}; }
// Columns 0, 1 and 7 are part of the order but not shown by default.
std::vector<UINT> DefaultShownColumns() { return {2, 3, 4, 5, 6}; }

bool InMarketRange(int i) { return i >= 0 && i < CSignalModeData::kMarketCount; }

// Empty text gives no parts, but empty pieces inside a text are kept: "a,,b" gives "a", "" and
// "b", and "a," gives "a" and "".
std::vector<std::string> SplitAt(const std::string& text, char sep) {
  std::vector<std::string> parts;
  if (text.empty()) return parts;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(sep, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return parts;
}

// An absent attribute keeps the default; a malformed one fails the load.
void ReadNumbers(IAttrSet* pSet, const char* name, std::vector<UINT>& values) {
  std::string text;
  if (!pSet->GetAttrText(name, text)) return;
  // Numbers are gathered aside first, so "0,1,x" throws without touching the current values. An
  // attribute that is present but empty replaces the default with an empty list.
  std::vector<UINT> read;
  for (const std::string& part : SplitAt(text, ',')) {
    int value = 0;
    if (!qoutil::ParseInt(part, value) || value < 0) throw CAttrSetException(name);
    read.push_back(static_cast<UINT>(value));
  }
  values = std::move(read);
}

void ReadTexts(IAttrSet* pSet, const char* name, std::vector<std::string>& values) {
  std::string text;
  if (pSet->GetAttrText(name, text)) values = SplitAt(text, ',');
}

// LoadAttrs passes this set to ReadOtherAttrs to tell the class's own names from foreign ones. It
// is built once, on first use.
const std::set<std::string>& KnownKeys() {
  static const std::set<std::string> keys = [] {
    std::set<std::string> k = {
        "Init",        "Index",    "FontSize",      "TextFontFace", "DigitFontFace", "Type",
        "Speed",       "ShowTab",  "Rotate",        "CycleTime",    "ShowDB",        "AllFieldSort",
        "SelectField", "AlertID",  "AlertSelectID", "FilterByExch", "ExchID",        "TSE",
        "OTC",         "HKSTOCK",  "HKFUTOPT",      "SHSHANGHAI",   "SHSHENZHEN",    "SymbolList",
        "WatchListID", "Condition"};
    for (int i = 0; i < CSignalModeData::kMarketCount; ++i) {
      k.insert(kPriceOnKeys[i]);
      k.insert(kPriceKeys[i]);
      k.insert(kAvgVolOnKeys[i]);
      k.insert(kAvgVolKeys[i]);
    }
    return k;
  }();
  return keys;
}

}  // namespace

// Takes the first definition of the Taiwan market, looking it up only if a group of that market
// exists. A group that cannot be read, or gives no definitions, is passed over and the search goes
// on.
std::string DefaultSignalAlertID() {
  CQOSymbolListMgr* mgr = signalalert::ListMgr();
  if (!mgr) return kFallbackAlertID;
  const int groups = mgr->GetGroupCount(signalalert::kAlertGroupKind, nullptr);
  for (int g = 0; g < groups; ++g) {
    GroupInfo info{};
    if (!mgr->GetGroupInfo(signalalert::kAlertGroupKind, nullptr, g, &info)) continue;
    if (signalalert::MarketOfGroupName(info.szName) != signalalert::kTaiwanMarket) continue;
    AlertDefRecord* records = nullptr;
    int count = 0;
    if (!mgr->GetBaseAttrs(signalalert::kTaiwanMarket, signalalert::kAlertRecordKind, &records,
                           &count, 1))
      continue;
    // The array belongs to the caller and is released at the end of the pass; the returned ID is
    // copied into a string before that happens.
    std::unique_ptr<AlertDefRecord[]> owned(records);
    if (count > 0) return owned[0].szID;
  }
  return kFallbackAlertID;
}

// m_alertSelectID is copied from m_alertID, so m_alertID must be declared before it in the class,
// as members are initialised in the order of declaration.
CSignalModeData::CSignalModeData()
    : CModeData(kModeId),
      m_allFieldSort(DefaultColumnOrder()),
      m_selectField(DefaultShownColumns()),
      m_alertID{DefaultSignalAlertID()},
      m_alertSelectID(m_alertID) {}

void CSignalModeData::ApplyDefaults() {
  // A column order that is not the eight columns in some order is the default one again.
  std::vector<UINT> sorted = m_allFieldSort;
  // Comparing a sorted copy accepts every rearrangement, such as 7,0,1,2,3,4,5,6, and rejects a
  // missing, repeated or unknown column. The stored order itself is not sorted.
  std::sort(sorted.begin(), sorted.end());
  if (sorted != DefaultColumnOrder()) m_allFieldSort = DefaultColumnOrder();
  // An empty selection is filled only together with an empty alert list. If alerts are present,
  // having none selected is left as it is.
  if (m_alertID.empty()) {
    m_alertID = {DefaultSignalAlertID()};
    if (m_alertSelectID.empty()) m_alertSelectID = m_alertID;
  }
  // A stored exchange whose flags are all off would select nothing, so its flags are switched on
  // and the exchange filter with them. With code 7 stored and both Hong Kong flags 0, both become
  // 1; if one of them is already 1, nothing changes. Code 1 is not adjusted here.
  for (UINT code : m_exchID) {
    bool set = false;
    if (code == 7 && !m_nHKStock && !m_nHKFutOpt) {
      m_nHKStock = m_nHKFutOpt = 1;
      set = true;
    } else if (code == 8 && !m_nShanghai) {
      m_nShanghai = 1;
      set = true;
    } else if (code == 9 && !m_nShenzhen) {
      m_nShenzhen = 1;
      set = true;
    }
    if (set) m_nFilterByExch = 1;
  }
  CModeData::ApplyDefaults();
}

// Assign runs for a source of whatever mode, while this class's own settings are copied only from
// another signal object. From a different mode they keep their present values.
void CSignalModeData::CopyFrom(const CModeData& src) {
  Assign(src);
  if (const auto* other = DYNAMIC_DOWNCAST(CSignalModeData, &src)) Copy(*other);
}

// Copies only the members of this class; the base part is left to Assign in CopyFrom. Members are
// listed by hand, so one left out here would silently keep its old value in the copy.
void CSignalModeData::Copy(const CSignalModeData& src) {
  if (&src == this) return;
  m_nType = src.m_nType;
  m_nSpeed = src.m_nSpeed;
  m_nShowTab = src.m_nShowTab;
  m_nRotate = src.m_nRotate;
  m_nCycleTime = src.m_nCycleTime;
  m_nShowDB = src.m_nShowDB;
  m_allFieldSort = src.m_allFieldSort;
  m_selectField = src.m_selectField;
  m_alertID = src.m_alertID;
  m_alertSelectID = src.m_alertSelectID;
  m_nFilterByExch = src.m_nFilterByExch;
  m_exchID = src.m_exchID;
  m_nTSE = src.m_nTSE;
  m_nOTC = src.m_nOTC;
  m_nHKStock = src.m_nHKStock;
  m_nHKFutOpt = src.m_nHKFutOpt;
  m_nShanghai = src.m_nShanghai;
  m_nShenzhen = src.m_nShenzhen;
  std::copy(std::begin(src.m_priceOn), std::end(src.m_priceOn), m_priceOn);
  std::copy(std::begin(src.m_price), std::end(src.m_price), m_price);
  std::copy(std::begin(src.m_avgVolOn), std::end(src.m_avgVolOn), m_avgVolOn);
  std::copy(std::begin(src.m_avgVol), std::end(src.m_avgVol), m_avgVol);
  m_nSymbolList = src.m_nSymbolList;
  m_watchListID = src.m_watchListID;
  m_conditions = src.m_conditions;
  m_otherAttrs = src.m_otherAttrs;
}

// An index outside the six markets reads as -1 and is ignored when writing. As -1 counts as true
// in a condition, callers that use the switches as yes or no must stay within the range.
int CSignalModeData::GetFilterByPrice(int i) const { return InMarketRange(i) ? m_priceOn[i] : -1; }
void CSignalModeData::SetFilterByPrice(int i, int n) {
  if (InMarketRange(i)) m_priceOn[i] = n;
}
int CSignalModeData::GetPrice(int i) const { return InMarketRange(i) ? m_price[i] : -1; }
void CSignalModeData::SetPrice(int i, int n) {
  if (InMarketRange(i)) m_price[i] = n;
}
int CSignalModeData::GetFilterByAvgVol(int i) const {
  return InMarketRange(i) ? m_avgVolOn[i] : -1;
}
void CSignalModeData::SetFilterByAvgVol(int i, int n) {
  if (InMarketRange(i)) m_avgVolOn[i] = n;
}
int CSignalModeData::GetAvgVol(int i) const { return InMarketRange(i) ? m_avgVol[i] : -1; }
void CSignalModeData::SetAvgVol(int i, int n) {
  if (InMarketRange(i)) m_avgVol[i] = n;
}

// Only the alert list and the conditions are handed over; m_alertSelectID takes no part.
void CSignalModeData::ApplyConditions() { RebuildAlertConditionIDs(m_alertID, m_conditions); }

std::string CSignalModeData::FormatCondition(const std::vector<AlertCondition>& conditions) {
  return FormatAlertConditionText(conditions);
}

// The text "1,0,1,100;7,0,0,15" gives market 1 kind 0, on, with 100 added to its values, and
// market 7 kind 0, off, with 15. Records with fewer than three fields are skipped, so a trailing
// semicolon does no harm. A field that is not a number counts as 0 and does not fail the load,
// unlike in ReadNumbers.
std::vector<AlertCondition> CSignalModeData::ParseCondition(const std::string& text) {
  std::vector<AlertCondition> out;
  for (const std::string& record : SplitAt(text, ';')) {
    const std::vector<std::string> fields = SplitAt(record, ',');
    if (fields.size() < 3) continue;
    AlertCondition c;
    c.nMarket = std::atoi(fields[0].c_str());
    c.nKind = std::atoi(fields[1].c_str());
    c.bEnabled = std::atoi(fields[2].c_str()) != 0;
    for (size_t i = 3; i < fields.size(); ++i) c.values.push_back(std::atoi(fields[i].c_str()));
    out.push_back(std::move(c));
  }
  return out;
}

// An exception ends the writing partway and what was already set is not taken back, so after FALSE
// the set may hold only part of the settings.
BOOL CSignalModeData::SaveAttrs(IAttrSet* pSet, int /*nFlags*/) const {
  if (!pSet) return FALSE;
  try {
    const CAttrSetHelper h(pSet);
    // Font attributes are written only for an object with pane settings, whereas LoadAttrs reads
    // them regardless.
    if (HasPaneSettings()) SaveFontAttrs(pSet);
    h.SetAttr("Type", m_nType);
    h.SetAttr("Speed", m_nSpeed);
    h.SetAttr("ShowTab", m_nShowTab);
    h.SetAttr("Rotate", m_nRotate);
    h.SetAttr("CycleTime", m_nCycleTime);
    h.SetAttr("ShowDB", m_nShowDB);
    h.SetAttr("AllFieldSort", JoinAttrList(m_allFieldSort));
    h.SetAttr("SelectField", JoinAttrList(m_selectField));
    h.SetAttr("AlertID", JoinAttrList(m_alertID));
    h.SetAttr("AlertSelectID", JoinAttrList(m_alertSelectID));
    h.SetAttr("FilterByExch", m_nFilterByExch);
    h.SetAttr("ExchID", JoinAttrList(m_exchID));
    h.SetAttr("TSE", m_nTSE);
    h.SetAttr("OTC", m_nOTC);
    h.SetAttr("HKSTOCK", m_nHKStock);
    h.SetAttr("HKFUTOPT", m_nHKFutOpt);
    h.SetAttr("SHSHANGHAI", m_nShanghai);
    h.SetAttr("SHSHENZHEN", m_nShenzhen);
    for (int i = 0; i < kMarketCount; ++i) {
      h.SetAttr(kPriceOnKeys[i], m_priceOn[i]);
      h.SetAttr(kPriceKeys[i], m_price[i]);
      h.SetAttr(kAvgVolOnKeys[i], m_avgVolOn[i]);
      h.SetAttr(kAvgVolKeys[i], m_avgVol[i]);
    }
    h.SetAttr("SymbolList", m_nSymbolList);
    h.SetAttr("WatchListID", m_watchListID.GetText());
    h.SetAttr("Condition", FormatCondition(m_conditions));
    SaveOtherAttrs(pSet, m_otherAttrs);
  } catch (const CAttrSetException&) {
    return FALSE;
  }
  return TRUE;
}

// Members are assigned as they are read, so after FALSE the object can hold a mixture of new and
// earlier values. Numbers are not checked for range here, and ApplyDefaults is not called.
BOOL CSignalModeData::LoadAttrs(IAttrSet* pSet, int /*nFlags*/) {
  if (!pSet) return FALSE;
  try {
    const CAttrSetHelper h(pSet);
    LoadFontAttrs(pSet);
    h.GetOptionalAttr("Type", m_nType, 1);
    h.GetOptionalAttr("Speed", m_nSpeed, 2);
    h.GetOptionalAttr("ShowTab", m_nShowTab, 1);
    h.GetOptionalAttr("Rotate", m_nRotate, 0);
    h.GetOptionalAttr("CycleTime", m_nCycleTime, 3);
    h.GetOptionalAttr("ShowDB", m_nShowDB, 1);
    // For the lists, a missing attribute leaves the member's present value, while the single
    // numbers around them fall back to the default given in the call.
    ReadNumbers(pSet, "AllFieldSort", m_allFieldSort);
    ReadNumbers(pSet, "SelectField", m_selectField);
    ReadTexts(pSet, "AlertID", m_alertID);
    ReadTexts(pSet, "AlertSelectID", m_alertSelectID);
    h.GetOptionalAttr("FilterByExch", m_nFilterByExch, 0);
    ReadNumbers(pSet, "ExchID", m_exchID);
    h.GetOptionalAttr("TSE", m_nTSE, 1);
    h.GetOptionalAttr("OTC", m_nOTC, 1);
    h.GetOptionalAttr("HKSTOCK", m_nHKStock, 1);
    h.GetOptionalAttr("HKFUTOPT", m_nHKFutOpt, 1);
    h.GetOptionalAttr("SHSHANGHAI", m_nShanghai, 1);
    h.GetOptionalAttr("SHSHENZHEN", m_nShenzhen, 1);
    for (int i = 0; i < kMarketCount; ++i) {
      h.GetOptionalAttr(kPriceOnKeys[i], m_priceOn[i], 0);
      h.GetOptionalAttr(kPriceKeys[i], m_price[i], 0);
      h.GetOptionalAttr(kAvgVolOnKeys[i], m_avgVolOn[i], 0);
      h.GetOptionalAttr(kAvgVolKeys[i], m_avgVol[i], 0);
    }
    h.GetOptionalAttr("SymbolList", m_nSymbolList, 0);
    std::string text;
    h.GetOptionalAttr("WatchListID", text, std::string());
    CListID list;
    // Empty text means no list and is valid; other text that cannot be parsed fails the load.
    // m_watchListID is assigned only after this test.
    if (!text.empty() && !list.FromString(text)) throw CAttrSetException("WatchListID");
    m_watchListID = list;
    // The text variable is used again, and the empty default replaces the watch list text in it,
    // so a missing attribute yields no conditions.
    h.GetOptionalAttr("Condition", text, std::string());
    m_conditions = ParseCondition(text);
    m_otherAttrs = ReadOtherAttrs(pSet, KnownKeys());
  } catch (const CAttrSetException&) {
    return FALSE;
  }
  return TRUE;
}
