/*
 * Converts the settings of a sector pane to and from named text attributes and copies them between
 * objects. LoadAttrs reads single values through CAttrSetHelper, with a fallback for the optional
 * ones, and lists through the comma-splitting helpers below, whose CAttrSetException turns into a
 * FALSE return. Names outside KnownKeys are kept in m_otherAttrs, which SaveAttrs writes back
 * after its own keys. A new setting therefore needs a place in LoadAttrs, SaveAttrs, CopyFrom and
 * KnownKeys.
 */
#include "qo/sector/SectorModeData.h"

#include <algorithm>
#include <set>

#include "qo/mode/ModeAttrText.h"
#include "qoUtil/AttrSet.h"

IMPLEMENT_DYNCREATE(CSectorModeData, CModeData)

namespace {

// Missing entries stay as they are; a malformed entry fails the load.
void ReadFields(IAttrSet* pSet, int* fields) {
  // With "0,1" only entries 0 and 1 are written and the other six keep what the caller put there.
  // Reading stops after the eighth entry, so further text is not even parsed.
  std::string text;
  if (!pSet->GetAttrText("ShowField", text) || text.empty()) return;
  int i = 0;
  size_t start = 0;
  while (i < CSectorModeData::kFieldCount) {
    const size_t at = text.find(',', start);
    int value = 0;
    if (!qoutil::ParseInt(text.substr(start, at == std::string::npos ? at : at - start), value))
      throw CAttrSetException("ShowField");
    fields[i++] = value;
    if (at == std::string::npos) break;
    start = at + 1;
  }
}

// A list attribute's entries ("a,b,c"); an empty text is an empty list.
std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> items;
  // Without this return the loop would add one empty item for an empty text. Inside a text empty
  // items do count: "a,,b" gives three, so positions stay aligned with the window slots. There is
  // no escape, so an item cannot contain a comma.
  if (text.empty()) return items;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(',', start);
    items.push_back(text.substr(start, at == std::string::npos ? at : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return items;
}

void ReadTexts(const CAttrSetHelper& h, const char* name, std::vector<std::string>& out) {
  std::string text;
  // A missing attribute reads as empty text and so clears the list; GetActiveSymbolID then returns
  // an empty string for every slot.
  h.GetOptionalAttr(name, text, std::string());
  out = SplitList(text);
}

// Unsigned numbers; a malformed entry fails the load.
void ReadNumbers(const CAttrSetHelper& h, const char* name, std::vector<unsigned>& out) {
  std::string text;
  h.GetOptionalAttr(name, text, std::string());
  out.clear();
  for (const std::string& item : SplitList(text)) {
    int value = 0;
    if (!qoutil::ParseInt(item, value)) throw CAttrSetException(name);
    // A negative number survives the unsigned list: -1 is stored as the largest value, and Entry
    // casts it back to -1.
    out.push_back(static_cast<unsigned>(value));
  }
}

// An attribute that SaveAttrs writes belongs in this set. If it were left out, LoadAttrs would
// also take it for an unknown one, and the text kept from loading would be written again behind
// the current value.
const std::set<std::string>& KnownKeys() {
  static const std::set<std::string> keys = {
      "Init",          "Index",          "FontSize",         "TextFontFace",
      "DigitFontFace", "ShowTitle",      "GroupID",          "GroupIdx",
      "GroupSubIdx",   "NationalIndex",  "ShowTable",        "ShowChart",
      "Layout",        "ShowTab",        "Type",             "Dynamic",
      "CSTabType",     "FITabType",      "SortType",         "SortColumn",
      "CycleMode",     "CycleSec",       "ShowField",        "ShowHeader",
      "ShowUpDownSymbol", "ShowIdxInfo", "ShowScatter",      "ShowSuttle",
      "ShowScrollbar", "ChartRotate",    "ChartCycleTime",   "ActiveSymbolID",
      "SortFieldId",   "ScreenStart",    "SortState",        "SeparateRate",
      "UseUserFont",   "UseUserList",    "UseUserSymbol"};
  return keys;
}

}  // namespace

// Naming CSectorModeData as the base in the runtime class chain lets CopyFrom accept objects of
// this class as a source too.
IMPLEMENT_DYNCREATE(CSectorModeData_Unused, CSectorModeData)

CSectorModeData::CSectorModeData() : CModeData(kModeId) {}

BOOL CSectorModeData::HasShownField() const {
  return std::any_of(std::begin(m_showField), std::end(m_showField),
                     [](int v) { return v != 0; });
}

// The sign is tested before the cast, since a negative index would become a huge size_t.
std::string CSectorModeData::GetActiveSymbolID(int i) const {
  return i >= 0 && static_cast<size_t>(i) < m_activeSymbolID.size()
             ? m_activeSymbolID[static_cast<size_t>(i)]
             : std::string();
}

void CSectorModeData::SetActiveSymbolID(int i, const std::string& id) {
  // Cuts a longer loaded list to three entries and fills a shorter one with empty ids, whatever
  // the index.
  m_activeSymbolID.resize(kWindowSlots);
  if (i >= 0 && static_cast<size_t>(i) < kWindowSlots) m_activeSymbolID[static_cast<size_t>(i)] = id;
}

int CSectorModeData::Entry(const std::vector<unsigned>& list, int i) {
  return i >= 0 && static_cast<size_t>(i) < list.size()
             ? static_cast<int>(list[static_cast<size_t>(i)])
             : 0;
}

void CSectorModeData::SetEntry(std::vector<unsigned>& list, int i, int v) {
  // New slots start at 0: a list loaded as "7" becomes 7,0,5 after a write of 5 to slot 2.
  list.resize(kWindowSlots);
  if (i >= 0 && static_cast<size_t>(i) < kWindowSlots)
    list[static_cast<size_t>(i)] = static_cast<unsigned>(v);
}

void CSectorModeData::CopyFrom(const CModeData& src) {
  if (&src == this) return;
  // The base part is assigned before the type test, so a source of another settings class still
  // passes on that part and leaves the sector members alone.
  Assign(src);
  const auto* other = DYNAMIC_DOWNCAST(CSectorModeData, &src);
  if (!other) return;
  m_nShowTitle = other->m_nShowTitle;
  m_strGroupID = other->m_strGroupID;
  m_nShowTable = other->m_nShowTable;
  m_nShowChart = other->m_nShowChart;
  m_nLayout = other->m_nLayout;
  m_nShowTab = other->m_nShowTab;
  m_nType = other->m_nType;
  m_nSortType = other->m_nSortType;
  m_nSortColumn = other->m_nSortColumn;
  m_nCycleMode = other->m_nCycleMode;
  m_nCycleSec = other->m_nCycleSec;
  std::copy(std::begin(other->m_showField), std::end(other->m_showField), m_showField);
  m_nShowHeader = other->m_nShowHeader;
  m_nShowUpDownSymbol = other->m_nShowUpDownSymbol;
  m_nShowSuttle = other->m_nShowSuttle;
  m_nShowIdxInfo = other->m_nShowIdxInfo;
  m_nShowScrollbar = other->m_nShowScrollbar;
  m_nChartRotate = other->m_nChartRotate;
  m_nShowScatter = other->m_nShowScatter;
  m_nChartCycleTime = other->m_nChartCycleTime;
  m_activeSymbolID = other->m_activeSymbolID;
  m_screenStart = other->m_screenStart;
  m_sortFieldId = other->m_sortFieldId;
  m_sortState = other->m_sortState;
  m_separateRate = other->m_separateRate;
  m_nCSTabType = other->m_nCSTabType;
  m_nFITabType = other->m_nFITabType;
  m_strGroupIdx = other->m_strGroupIdx;
  m_strGroupSubIdx = other->m_strGroupSubIdx;
  m_nNationalIndex = other->m_nNationalIndex;
  m_nDynamic = other->m_nDynamic;
  m_otherAttrs = other->m_otherAttrs;
}

BOOL CSectorModeData::SaveAttrs(IAttrSet* pSet, int /*nFlags*/) const {
  if (!pSet) return FALSE;
  try {
    const CAttrSetHelper h(pSet);
    // Font attributes are written only when HasPaneSettings holds, while LoadAttrs reads them on
    // every load.
    if (HasPaneSettings()) SaveFontAttrs(pSet);
    h.SetAttr("ShowTitle", m_nShowTitle);
    h.SetAttr("GroupID", m_strGroupID);
    h.SetAttr("GroupIdx", m_strGroupIdx);
    h.SetAttr("GroupSubIdx", m_strGroupSubIdx);
    h.SetAttr("ShowTable", m_nShowTable);
    h.SetAttr("ShowChart", m_nShowChart);
    h.SetAttr("ShowTab", m_nShowTab);
    h.SetAttr("Layout", m_nLayout);
    h.SetAttr("Type", m_nType);
    h.SetAttr("Dynamic", m_nDynamic);
    h.SetAttr("CSTabType", m_nCSTabType);
    h.SetAttr("FITabType", m_nFITabType);
    h.SetAttr("SortType", m_nSortType);
    h.SetAttr("SortColumn", m_nSortColumn);
    h.SetAttr("CycleMode", m_nCycleMode);
    h.SetAttr("CycleSec", m_nCycleSec);
    h.SetAttr("ShowField", JoinAttrList(m_showField));
    h.SetAttr("ShowHeader", m_nShowHeader);
    h.SetAttr("ShowUpDownSymbol", m_nShowUpDownSymbol);
    h.SetAttr("ShowIdxInfo", m_nShowIdxInfo);
    h.SetAttr("ShowScatter", m_nShowScatter);
    h.SetAttr("ShowSuttle", m_nShowSuttle);
    h.SetAttr("ShowScrollbar", m_nShowScrollbar);
    h.SetAttr("ChartRotate", m_nChartRotate);
    h.SetAttr("NationalIndex", m_nNationalIndex);
    h.SetAttr("ChartCycleTime", m_nChartCycleTime);
    h.SetAttr("ActiveSymbolID", JoinAttrList(m_activeSymbolID));
    h.SetAttr("SortFieldId", JoinAttrList(m_sortFieldId));
    h.SetAttr("ScreenStart", JoinAttrList(m_screenStart));
    h.SetAttr("SortState", JoinAttrList(m_sortState));
    h.SetAttr("SeparateRate", JoinAttrList(m_separateRate));
    SaveUseUserAttrs(pSet, false);
    SaveOtherAttrs(pSet, m_otherAttrs);
  } catch (const CAttrSetException&) {
    return FALSE;
  }
  return TRUE;
}

BOOL CSectorModeData::LoadAttrs(IAttrSet* pSet, int /*nFlags*/) {
  if (!pSet) return FALSE;
  try {
    const CAttrSetHelper h(pSet);
    LoadFontAttrs(pSet);
    // The keys read with GetAttr have no fallback value here; those a page may lack go through
    // GetOptionalAttr. Members are assigned one by one, so a FALSE return can leave the earlier
    // ones already changed.
    h.GetAttr("ShowTitle", m_nShowTitle);
    h.GetAttr("GroupID", m_strGroupID);
    h.GetAttr("ShowTable", m_nShowTable);
    h.GetAttr("ShowTab", m_nShowTab);
    h.GetAttr("Layout", m_nLayout);
    h.GetAttr("Type", m_nType);
    h.GetOptionalAttr("Dynamic", m_nDynamic, 0);
    h.GetAttr("SortType", m_nSortType);
    h.GetOptionalAttr("CSTabType", m_nCSTabType, 1);
    h.GetOptionalAttr("FITabType", m_nFITabType, 0);
    // -1 means no sorted column, the same value SetSortColumn stores when the sort type is 0.
    h.GetOptionalAttr("SortColumn", m_nSortColumn, -1);
    h.GetOptionalAttr("ShowChart", m_nShowChart, 1);
    // Pages from before the switch scrolled their grid.
    h.GetOptionalAttr("CycleMode", m_nCycleMode, 1);
    h.GetOptionalAttr("CycleSec", m_nCycleSec, 5);
    h.GetOptionalAttr("GroupIdx", m_strGroupIdx, std::string());
    h.GetOptionalAttr("GroupSubIdx", m_strGroupSubIdx, std::string());
    // ReadFields leaves missing entries alone, so without this fill a second load would keep
    // columns of the previous settings. A stored "0,1" thus ends as 0,1,1,1,1,1,1,1.
    std::fill(std::begin(m_showField), std::end(m_showField), 1);
    ReadFields(pSet, m_showField);
    h.GetOptionalAttr("ShowHeader", m_nShowHeader, 1);
    h.GetOptionalAttr("ShowUpDownSymbol", m_nShowUpDownSymbol, 1);
    h.GetOptionalAttr("ShowIdxInfo", m_nShowIdxInfo, 0);
    h.GetOptionalAttr("ShowScatter", m_nShowScatter, 0);
    h.GetOptionalAttr("ShowSuttle", m_nShowSuttle, 1);
    h.GetOptionalAttr("ShowScrollbar", m_nShowScrollbar, 1);
    h.GetOptionalAttr("ChartRotate", m_nChartRotate, 0);
    h.GetOptionalAttr("ChartCycleTime", m_nChartCycleTime, 5);
    h.GetOptionalAttr("NationalIndex", m_nNationalIndex, 0);
    ReadTexts(h, "ActiveSymbolID", m_activeSymbolID);
    ReadNumbers(h, "SortFieldId", m_sortFieldId);
    ReadNumbers(h, "ScreenStart", m_screenStart);
    ReadNumbers(h, "SortState", m_sortState);
    ReadNumbers(h, "SeparateRate", m_separateRate);
    LoadUseUserAttrs(pSet);
    m_otherAttrs = ReadOtherAttrs(pSet, KnownKeys());
  } catch (const CAttrSetException&) {
    return FALSE;
  }
  return TRUE;
}
