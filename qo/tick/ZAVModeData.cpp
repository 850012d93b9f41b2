#include "qo/tick/ZAVModeData.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "feed/Fields.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/services/SysParam.h"
#include "qoUtil/AttrSet.h"
#include "win/TextUtil.h"

IMPLEMENT_DYNCREATE(ZAVModeData, CModeData)

namespace {

constexpr int kModeId = 5;

const char* const kKnownKeys[] = {
    "Init",
    "Index",
    "FontSize",
    "TextFontFace",
    "DigitFontFace",
    "ListID",
    "ShowTitle",
    "LockSymbol",
    "Column",
    "Type",
    "UIType",
    "SortField",
    "StockList",
    "TitleList",
    "MarqueeData",
    "ShowMsg",
    "ShowField",
    "ShowHeader",
    "ShowUpDownSymbol",
    "ShowSymbolIDField",
    "ShowSymbolnNameField",
    "SelectField",
    "CheckField",
    "AlertSelectField",
    "AlertCheckField",
    "NameField",
    "UseUserFont",
    "UseUserList",
    "UseUserSymbol",
    "FilterProd",
    "FirstCol",
    "ColumnWidth",
    "AutoCol",
    "TriggerSource",
    "SortColumn",
    "Ascending",
};

bool IsKnownKey(const std::string& name) {
  return std::any_of(std::begin(kKnownKeys), std::end(kKnownKeys),
                     [&](const char* key) { return name == key; });
}

std::vector<std::string> DefaultSelectField() {
  return {"2", "3", "4", "5", "6", "7", "8", "9", "11"};
}

// Arrays are kept as one attribute, their entries joined by commas.
std::vector<std::string> SplitList(const std::string& text) {
  return text.empty() ? std::vector<std::string>() : win::Split(text, ',');
}

template <typename T>
std::string JoinList(const std::vector<T>& values) {
  std::string text;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) text += ',';
    if constexpr (std::is_same_v<T, std::string>) {
      text += values[i];
    } else {
      text += std::to_string(values[i]);
    }
  }
  return text;
}

bool ReadText(IAttrSet* pSet, const char* name, std::string& text) {
  return pSet->GetAttrText(name, text) != FALSE;
}

void WriteText(IAttrSet* pSet, const char* name, const std::string& text) {
  CAttrSetHelper(pSet).SetAttr(name, text);
}

// Ints of an array attribute over the defaults already in values; an absent attribute keeps
// them, a malformed one fails the load.
void ReadIntArray(IAttrSet* pSet, const char* name, std::vector<int>& values) {
  std::string text;
  if (!ReadText(pSet, name, text)) return;
  const std::vector<std::string> parts = SplitList(text);
  for (size_t i = 0; i < parts.size() && i < values.size(); ++i) {
    int value = 0;
    if (!qoutil::ParseInt(parts[i], value)) throw CAttrSetException(name);
    values[i] = value;
  }
}

bool ReadTextArray(IAttrSet* pSet, const char* name, std::vector<std::string>& values) {
  std::string text;
  if (!ReadText(pSet, name, text)) return false;
  values = SplitList(text);
  return true;
}

void RemoveNegative(std::vector<std::string>& fields) {
  fields.erase(
      std::remove_if(fields.begin(), fields.end(),
                     [](const std::string& field) { return std::atoi(field.c_str()) < 0; }),
      fields.end());
}

bool Contains(const std::vector<int>& ids, int id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

BOOL IsTriggerSourceAccepted(int nSource) {
  // Source 1 is always open; source 0 depends on the quick-trade service, which this build does
  // not have yet, so it stays closed.
  return nSource == 1;
}

ZAVModeData::ZAVModeData()
    : CModeData(kModeId),
      m_showMsg(kShowMsgCount, 1),
      m_showField(kShowFieldCount, 1),
      m_selectField(DefaultSelectField()),
      m_checkField(DefaultSelectField()),
      m_alertSelectField{"2", "3", "4", "6", "-1", "-8", "-3"},
      m_alertCheckField(m_alertSelectField),
      m_columnWidths(kColumnWidthCount, 0),
      m_savedTriggers{0, 1} {
  RebuildActiveTriggers();
}

void ZAVModeData::ApplyDefaults() {
  CModeData::ApplyDefaults();
  // A user list the page carries is offered to the list manager, then checked against it.
  if (g_pStockMgr) g_pStockMgr->GetService()->RegisterUserList(&m_listID);
  GetListID(FALSE);
}

void ZAVModeData::CopyFrom(const CModeData& src) {
  Assign(src);
  const auto* other = DYNAMIC_DOWNCAST(ZAVModeData, &src);
  if (!other || other == this) return;
  m_listID = other->m_listID;
  m_nShowTitle = other->m_nShowTitle;
  m_nLockSymbol = other->m_nLockSymbol;
  m_nColumn = other->m_nColumn;
  m_nType = other->m_nType;
  m_nUIType = other->m_nUIType;
  m_nSortField = other->m_nSortField;
  m_nStockList = other->m_nStockList;
  m_nTitleList = other->m_nTitleList;
  m_nMarqueeData = other->m_nMarqueeData;
  m_showMsg = other->m_showMsg;
  m_showField = other->m_showField;
  m_nShowHeader = other->m_nShowHeader;
  m_nShowUpDownSymbol = other->m_nShowUpDownSymbol;
  m_nShowSymbolIDField = other->m_nShowSymbolIDField;
  m_nShowSymbolnNameField = other->m_nShowSymbolnNameField;
  m_selectField = other->m_selectField;
  m_checkField = other->m_checkField;
  m_alertSelectField = other->m_alertSelectField;
  m_alertCheckField = other->m_alertCheckField;
  m_nNameField = other->m_nNameField;
  m_nFilterProd = other->m_nFilterProd;
  m_nFirstCol = other->m_nFirstCol;
  m_columnWidths = other->m_columnWidths;
  m_nAutoCol = other->m_nAutoCol;
  m_savedTriggers = other->m_savedTriggers;
  m_activeTriggers = other->m_activeTriggers;
  m_nSortColumn = other->m_nSortColumn;
  m_nAscending = other->m_nAscending;
  m_strThird = other->m_strThird;
  m_strAlertGrid = other->m_strAlertGrid;
  m_alertGridValue = other->m_alertGridValue;
  m_unknownAttrs = other->m_unknownAttrs;
}

void ZAVModeData::ResetFont() {
  CModeData::ResetFont();
  m_listID = CListID(LIST_TYPE_USER, std::string());
}

void ZAVModeData::ParseParam(const std::string& text, BOOL /*bKeepLockedSymbol*/) {
  const std::string head = text.substr(0, text.find(';'));
  const size_t bar = head.find('|');
  if (bar == std::string::npos) return;
  CListID list;
  if (list.FromString(head.substr(bar + 1))) SetListID(&list);
}

BOOL ZAVModeData::SaveAttrs(IAttrSet* pSet, int /*nFlags*/) const {
  if (!pSet) return FALSE;
  try {
    CAttrSetHelper set(pSet);
    const bool pane = HasPaneSettings() != FALSE;
    if (pane && GetFontSize() != 0) set.SetAttr("FontSize", GetFontSize());
    if (pane && !GetTextFontFace().empty()) set.SetAttr("TextFontFace", GetTextFontFace());
    if (pane && !GetDigitFontFace().empty()) set.SetAttr("DigitFontFace", GetDigitFontFace());
    if (pane) set.SetAttr("ListID", m_listID.GetText());
    if (m_nShowTitle != 1) set.SetAttr("ShowTitle", m_nShowTitle);
    if (m_nLockSymbol != 0) set.SetAttr("LockSymbol", m_nLockSymbol);
    if (m_nColumn != 1) set.SetAttr("Column", m_nColumn);
    if (m_nType != 1) set.SetAttr("Type", m_nType);
    if (m_nUIType != 1) set.SetAttr("UIType", m_nUIType);
    set.SetAttr("SortField", m_nSortField);
    if (m_nStockList != 0) set.SetAttr("StockList", m_nStockList);
    if (m_nTitleList != 0) set.SetAttr("TitleList", m_nTitleList);
    set.SetAttr("MarqueeData", m_nMarqueeData);
    WriteText(pSet, "ShowMsg", JoinList(m_showMsg));
    WriteText(pSet, "ShowField", JoinList(m_showField));
    if (m_nShowHeader != 1) set.SetAttr("ShowHeader", m_nShowHeader);
    if (m_nShowUpDownSymbol != 1) set.SetAttr("ShowUpDownSymbol", m_nShowUpDownSymbol);
    if (m_nShowSymbolIDField != 1) set.SetAttr("ShowSymbolIDField", m_nShowSymbolIDField);
    if (m_nShowSymbolnNameField != 1) set.SetAttr("ShowSymbolnNameField", m_nShowSymbolnNameField);
    WriteText(pSet, "SelectField", JoinList(m_selectField));
    WriteText(pSet, "CheckField", JoinList(m_checkField));
    WriteText(pSet, "AlertSelectField", JoinList(m_alertSelectField));
    WriteText(pSet, "AlertCheckField", JoinList(m_alertCheckField));
    set.SetAttr("NameField", m_nNameField);
    SaveUseUserAttrs(pSet, true);
    if (m_nFilterProd != 0) set.SetAttr("FilterProd", m_nFilterProd);
    set.SetAttr("FirstCol", m_nFirstCol);
    WriteText(pSet, "ColumnWidth", JoinList(m_columnWidths));
    set.SetAttr("AutoCol", m_nAutoCol);
    WriteText(pSet, "TriggerSource", JoinList(m_savedTriggers));
    set.SetAttr("SortColumn", m_nSortColumn);
    set.SetAttr("Ascending", m_nAscending);
    for (const auto& [name, text] : m_unknownAttrs) set.SetAttr(name, text);
  } catch (const CAttrSetException&) {
    return FALSE;
  }
  return TRUE;
}

BOOL ZAVModeData::LoadAttrs(IAttrSet* pSet, int /*nFlags*/) {
  if (!pSet) return FALSE;
  try {
    CAttrSetHelper set(pSet);
    LoadFontAttrs(pSet);
    // An unreadable list id counts as none: the hub then gives the pane its default list.
    std::string listText;
    CListID list;
    if (ReadText(pSet, "ListID", listText) && !list.FromString(listText)) list = CListID();
    m_listID = list;
    set.GetOptionalAttr("ShowTitle", m_nShowTitle, 1);
    set.GetOptionalAttr("LockSymbol", m_nLockSymbol, 0);
    set.GetOptionalAttr("Column", m_nColumn, 1);
    set.GetOptionalAttr("Type", m_nType, 1);
    set.GetOptionalAttr("UIType", m_nUIType, 1);
    set.GetOptionalAttr("SortField", m_nSortField, 0);
    set.GetOptionalAttr("StockList", m_nStockList, 0);
    set.GetOptionalAttr("TitleList", m_nTitleList, 0);
    // The marquee value takes effect only when the whole load succeeds.
    int marquee = 0;
    set.GetAttr("MarqueeData", marquee);
    if (!(IsValidUIType(m_nUIType) && IsUIType1Available())) m_nUIType = 0;
    m_showMsg.assign(kShowMsgCount, 1);
    ReadIntArray(pSet, "ShowMsg", m_showMsg);
    m_showField.assign(kShowFieldCount, 1);
    ReadIntArray(pSet, "ShowField", m_showField);
    set.GetOptionalAttr("ShowHeader", m_nShowHeader, 1);
    set.GetOptionalAttr("ShowUpDownSymbol", m_nShowUpDownSymbol, 1);
    set.GetOptionalAttr("ShowSymbolIDField", m_nShowSymbolIDField, 1);
    set.GetOptionalAttr("ShowSymbolnNameField", m_nShowSymbolnNameField, 1);
    if (!ReadTextArray(pSet, "SelectField", m_selectField)) {
      // Old pages: the regular columns, then every extra column of the alert list.
      m_selectField = DefaultSelectField();
      for (int k = 1; k <= 9; ++k) m_selectField.push_back(std::to_string(-k));
    }
    if (!ReadTextArray(pSet, "CheckField", m_checkField)) m_checkField = m_selectField;
    if (!ReadTextArray(pSet, "AlertSelectField", m_alertSelectField))
      m_alertSelectField = m_selectField;
    if (!ReadTextArray(pSet, "AlertCheckField", m_alertCheckField))
      m_alertCheckField = m_alertSelectField;
    RemoveNegative(m_selectField);
    RemoveNegative(m_checkField);
    set.GetOptionalAttr("NameField", m_nNameField, 0);
    LoadUseUserAttrs(pSet);
    set.GetOptionalAttr("FirstCol", m_nFirstCol, -1);
    std::string widths;
    if (ReadText(pSet, "ColumnWidth", widths)) {
      std::vector<unsigned> parsed;
      for (const std::string& part : SplitList(widths)) {
        int width = 0;
        if (!qoutil::ParseInt(part, width)) throw CAttrSetException("ColumnWidth");
        parsed.push_back(static_cast<unsigned>(width));
      }
      m_columnWidths = std::move(parsed);
    }
    set.GetOptionalAttr("FilterProd", m_nFilterProd, 0);
    set.GetOptionalAttr("AutoCol", m_nAutoCol, 1);
    std::string triggers;
    set.GetOptionalAttr("TriggerSource", triggers, std::string());
    m_savedTriggers.clear();
    for (const std::string& part : SplitList(triggers)) {
      if (!part.empty()) m_savedTriggers.push_back(std::atoi(part.c_str()));
    }
    if (m_savedTriggers.empty()) m_savedTriggers = {0, 1};
    RebuildActiveTriggers();
    set.GetOptionalAttr("SortColumn", m_nSortColumn, -999);
    set.GetOptionalAttr("Ascending", m_nAscending, 0);
    m_nMarqueeData = marquee;

    std::vector<std::pair<std::string, std::string>> attrs;
    m_unknownAttrs.clear();
    if (pSet->GetAttrList(attrs)) {
      for (auto& attr : attrs) {
        if (!IsKnownKey(attr.first)) m_unknownAttrs.push_back(std::move(attr));
      }
    }
  } catch (const CAttrSetException&) {
    RebuildActiveTriggers();
    return FALSE;
  }
  return TRUE;
}

void ZAVModeData::ResetAll() {
  if (!GetUseUserFont()) {
    SetFontSize(0);
    SetTextFontFace(std::string());
    SetDigitFontFace(std::string());
  }
  if (!GetUseUserList()) m_listID = CListID(LIST_TYPE_USER, std::string());
}

BOOL ZAVModeData::QueryOption(int /*nOption*/, int /*nArg1*/, int /*nArg2*/, int /*nArg3*/) {
  return FALSE;
}

void ZAVModeData::ResetKeepList() {
  if (!GetUseUserFont()) {
    SetFontSize(0);
    SetTextFontFace(std::string());
    SetDigitFontFace(std::string());
  }
  if (m_listID.GetType() == LIST_TYPE_USER) {
    m_listID = CListID(LIST_TYPE_USER, std::string());
  } else {
    SetUseUserList(TRUE);
  }
}

int ZAVModeData::GetSymbolKind(const std::string& /*text*/) const {
  int kind = 0;
  if (!g_pStockMgr || m_strSymbol.empty()) return 0;
  if (!g_pStockMgr->GetService()->LookUpSymbolGetInt(SYMQ_KIND, m_strSymbol, std::string(), kind))
    return 0;
  return kind;
}

void ZAVModeData::AfterLoad() {
  if (m_strLoadedSymbol.empty()) m_strSymbol.clear();
}

int ZAVModeData::GetShowMsg(int nIndex) const {
  return nIndex >= 0 && nIndex < kShowMsgCount ? m_showMsg[static_cast<size_t>(nIndex)] : 0;
}

void ZAVModeData::SetShowMsg(int nIndex, int nValue) {
  if (nIndex >= 0 && nIndex < kShowMsgCount) m_showMsg[static_cast<size_t>(nIndex)] = nValue;
}

int ZAVModeData::GetShowField(int nIndex) const {
  return nIndex >= 0 && nIndex < kShowFieldCount ? m_showField[static_cast<size_t>(nIndex)] : 0;
}

void ZAVModeData::SetShowField(int nIndex, int nValue) {
  if (nIndex >= 0 && nIndex < kShowFieldCount) m_showField[static_cast<size_t>(nIndex)] = nValue;
}

void ZAVModeData::SetColumnWidth(int nIndex, unsigned nWidth, BOOL bAddMargin) {
  if (nIndex < 0 || nIndex >= GetColumnCount()) return;
  m_columnWidths[static_cast<size_t>(nIndex)] = bAddMargin ? nWidth + 6 : nWidth;
}

void ZAVModeData::SetColumnCount(int nCount) {
  if (nCount < 0 || nCount == GetColumnCount()) return;
  m_columnWidths.assign(static_cast<size_t>(nCount), 0);
}

void ZAVModeData::SetTriggerSources(const std::vector<int>& ids) {
  const std::vector<int> old = m_activeTriggers;
  std::vector<int> saved;
  for (int id : {0, 1}) {
    const bool inNew = Contains(ids, id);
    const bool inOld = Contains(old, id);
    bool keep = Contains(m_savedTriggers, id);
    if (inNew && !inOld) keep = true;
    if (!inNew && inOld) keep = false;
    if (keep) saved.push_back(id);
  }
  m_savedTriggers = std::move(saved);
  m_activeTriggers = ids;
}

void ZAVModeData::RebuildActiveTriggers() {
  m_activeTriggers.clear();
  for (int id : m_savedTriggers) {
    if (IsTriggerSourceAccepted(id)) m_activeTriggers.push_back(id);
  }
}
