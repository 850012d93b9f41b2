/*
 * Holds, copies, saves and loads the settings of the quote list pane. SaveAttrs and LoadAttrs
 * mirror each other key by key through an attribute set: number arrays and text arrays travel as
 * comma-separated text, and alert conditions as semicolon-separated records. KnownKeys ties the
 * two together, since attributes outside it are kept in m_otherAttrs on load and written back on
 * save. A load also remembers the symbol it read, which FixUpAfterLoad consults later, so that
 * call belongs after LoadAttrs. Checks of symbols, lists and title sets go through the stock
 * manager service, and the code copes with that service being absent.
 */
#include "qo/quotelist/QuoteModeData.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>

#include "feed/Fields.h"
#include "qo/base/AppLog.h"
#include "qo/mode/ModeAttrText.h"
#include "qo/quotelist/QuoteListDetail.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/services/SysParam.h"
#include "qoTitle/QOTitle.h"
#include "qoTitle/QOTitleMgr.h"
#include "qoUtil/AttrSet.h"
#include "win/TextUtil.h"

// The runtime class data defined here is what DYNAMIC_DOWNCAST relies on in CopyFrom and in the
// settings sheet, where settings arrive as base class references.
IMPLEMENT_DYNCREATE(CQuoteModeData, CModeData)

namespace {

using quotelist::detail::Service;

constexpr int kRefusedKind = 5;
constexpr UINT kColumnPad = 6;

// Every key these settings read or write; the rest of the element is kept as it was read. The
// record writes "Init" and "Index" itself.
const std::set<std::string>& KnownKeys() {
  // A key that LoadAttrs reads must also be listed here. Otherwise its text lands in m_otherAttrs
  // as well, and the save would hand the old text to SaveOtherAttrs after the current value had
  // been set.
  static const std::set<std::string> keys = {"Init",           "Index",
                                             "FontSize",       "TextFontFace",
                                             "DigitFontFace",  "ListID",
                                             "TitleListID",    "ActiveSymbolID",
                                             "ShowTitle",      "ShowSubTitle",
                                             "SubTitleCnt",    "LockSymbol",
                                             "LockGroup",      "Row",
                                             "Column",         "CycleMode",
                                             "PartialSort",    "ColumnWidth",
                                             "SortColumn",     "Ascending",
                                             "CycleTime",      "SortIdxInList",
                                             "SortIdx",        "FirstCol",
                                             "ScreenStart",    "GridAlign",
                                             "ShowHeader",     "ShowUpDownSymbol",
                                             "ShowSuttle",     "ShowCursor",
                                             "BkCue",          "SignalCue",
                                             "GroupType",      "GroupID",
                                             "SelectedGroup",  "UseUserFont",
                                             "UseUserList",    "UseUserSymbol",
                                             "CheckedAlertID", "SelectAlertID",
                                             "AlertCondition", "ShowMessageField"};
  return keys;
}

// Text arrays the same, with ',' and '\' inside an entry escaped by '\': group ids join a group
// and its sub-group with a comma.
std::string JoinTexts(const std::vector<std::string>& values) {
  // The entries "1,2" and "7" become 1\,2,7 so that SplitTexts can tell the comma inside an entry
  // from the one between entries. The two functions must keep the same escape rule.
  std::string text;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) text += ',';
    for (char c : values[i]) {
      if (c == ',' || c == '\\') text += '\\';
      text += c;
    }
  }
  return text;
}

std::vector<std::string> SplitTexts(const std::string& text) {
  std::vector<std::string> parts;
  // Empty text means no entries, not one empty entry, so an empty array survives a save and a
  // load.
  if (text.empty()) return parts;
  std::string part;
  for (size_t i = 0; i < text.size(); ++i) {
    // The character after a backslash is taken literally and skipped as a separator. A lone
    // backslash at the very end has nothing to escape and is kept as an ordinary character.
    if (text[i] == '\\' && i + 1 < text.size()) {
      part += text[++i];
    } else if (text[i] == ',') {
      parts.push_back(part);
      part.clear();
    } else {
      part += text[i];
    }
  }
  // The last entry has no comma after it, so it is added here. Text ending in a comma therefore
  // yields a final empty entry: "a," gives "a" and "".
  parts.push_back(part);
  return parts;
}

// An absent attribute gives the empty array; a malformed one fails the load.
void ReadNumbers(IAttrSet* pSet, const char* name, std::vector<UINT>& values) {
  std::string text;
  if (!pSet->GetAttrText(name, text)) {
    values.clear();
    return;
  }
  // Numbers are gathered in a local array first, so a malformed entry throws before the caller's
  // array is touched.
  std::vector<UINT> read;
  for (const std::string& part : SplitTexts(text)) {
    int value = 0;
    // Negative numbers are refused because the cast to UINT would wrap them: -1 would turn into
    // 4294967295. The exception carries the attribute name and is caught in LoadAttrs.
    if (!qoutil::ParseInt(part, value) || value < 0) throw CAttrSetException(name);
    read.push_back(static_cast<UINT>(value));
  }
  values = std::move(read);
}

void ReadTexts(IAttrSet* pSet, const char* name, std::vector<std::string>& values) {
  std::string text;
  values = pSet->GetAttrText(name, text) ? SplitTexts(text) : std::vector<std::string>();
}

}  // namespace

CQuoteModeData::CQuoteModeData() : CModeData(kModeId) {}

void CQuoteModeData::ApplyDefaults() {
  CModeData::ApplyDefaults();
  IStockMgrService* service = Service();
  // Without the service only the base defaults are applied; the list and the title set id stay as
  // they are, unchecked.
  if (!service) return;
  if (m_listID.GetType() == LIST_TYPE_USER) service->RegisterUserList(&m_listID);
  service->CheckListID(service->GetSymbolListMgr(), GetListID(0), 0);
  if (!service->HasTitle(m_strTitleListID)) {
    std::string id;
    // The unknown id is replaced only by a default that is not empty; if the service has none to
    // offer, the old id stays.
    if (service->GetDefaultTitleID(id) && !id.empty()) m_strTitleListID = id;
  }
}

void CQuoteModeData::CopyFrom(const CModeData& src) {
  // The base fields are handled here because Copy moves only the fields of this class. A source of
  // another settings class still passes on its base part.
  Assign(src);
  if (const auto* other = DYNAMIC_DOWNCAST(CQuoteModeData, &src)) Copy(*other);
}

// Copies member by member, so a new setting needs its own line here as well as in SaveAttrs,
// LoadAttrs and KnownKeys. Left out here, it would be lost whenever the settings sheet copies
// settings.
void CQuoteModeData::Copy(const CQuoteModeData& src) {
  if (&src == this) return;
  m_nShowTitle = src.m_nShowTitle;
  m_nShowSubTitle = src.m_nShowSubTitle;
  m_nSubTitleCnt = src.m_nSubTitleCnt;
  m_nLockSymbol = src.m_nLockSymbol;
  m_bLockGroup = src.m_bLockGroup;
  m_nRow = src.m_nRow;
  m_nColumn = src.m_nColumn;
  m_strTitleListID = src.m_strTitleListID;
  m_nCycleMode = src.m_nCycleMode;
  m_bPartialSort = src.m_bPartialSort;
  m_columnWidths = src.m_columnWidths;
  m_nSortColumn = src.m_nSortColumn;
  m_nAscending = src.m_nAscending;
  m_listID = src.m_listID;
  m_strActiveSymbolID = src.m_strActiveSymbolID;
  m_strLoadedSymbolID = src.m_strLoadedSymbolID;
  m_nCycleTime = src.m_nCycleTime;
  m_sortIdxInList = src.m_sortIdxInList;
  m_sortIdx = src.m_sortIdx;
  m_groupIDs = src.m_groupIDs;
  m_groupTypes = src.m_groupTypes;
  m_selectedGroups = src.m_selectedGroups;
  m_nFirstCol = src.m_nFirstCol;
  m_nScreenStart = src.m_nScreenStart;
  m_nGridAlign = src.m_nGridAlign;
  m_nShowHeader = src.m_nShowHeader;
  m_nShowUpDownSymbol = src.m_nShowUpDownSymbol;
  m_nShowSuttle = src.m_nShowSuttle;
  m_nShowCursor = src.m_nShowCursor;
  m_nBkCue = src.m_nBkCue;
  m_nSignalCue = src.m_nSignalCue;
  m_nRowMajorGrids = src.m_nRowMajorGrids;
  m_selectAlertIDs = src.m_selectAlertIDs;
  m_checkedAlertIDs = src.m_checkedAlertIDs;
  m_alertConditions = src.m_alertConditions;
  m_nShowMessageField = src.m_nShowMessageField;
  // A working copy edited in the settings sheet must not lose what a newer page stored.
  m_otherAttrs = src.m_otherAttrs;
}

void CQuoteModeData::ResetFont() {
  CModeData::ResetFont();
  // A user list with an empty id stands for no chosen list.
  CListID empty(LIST_TYPE_USER, std::string());
  SetListID(&empty);
  IStockMgrService* service = Service();
  CQOTitleMgr* titles = service ? service->GetTitleMgr() : nullptr;
  CQOTitle* def = nullptr;
  const BOOL found = titles && titles->GetDefault(&def);
  // The title set returned through the pointer belongs to the caller. It is wrapped whatever
  // GetDefault answered, so it is released on each path, and a null pointer is harmless.
  const std::unique_ptr<CQOTitle> owned(def);
  if (found && owned) m_strTitleListID = owned->GetID();
}

// Cuts at the first ';' and then at the first '|' of the left part. "x|0,abc;T1" gives the list
// text "0,abc" and the title set "T1"; the part before '|' is dropped. Without a bar the whole
// left part is the list text. A list text that does not parse, or an empty title part, leaves the
// current setting alone.
void CQuoteModeData::ParseParam(const std::string& text, BOOL /*bKeepLockedSymbol*/) {
  const size_t semi = text.find(';');
  const std::string listPart = text.substr(0, semi);
  const std::string titlePart = semi == std::string::npos ? std::string() : text.substr(semi + 1);
  const size_t bar = listPart.find('|');
  const std::string listText = bar == std::string::npos ? listPart : listPart.substr(bar + 1);
  CListID list;
  if (list.FromString(listText)) SetListID(&list);
  if (!titlePart.empty()) m_strTitleListID = titlePart;
}

BOOL CQuoteModeData::SaveAttrs(IAttrSet* pSet, int /*nFlags*/) const {
  if (!pSet) return FALSE;
  try {
    const CAttrSetHelper h(pSet);
    // Without pane settings the font, list, title set and active symbol are not written. LoadAttrs
    // reads the last three as optional and then gets empty ids.
    if (HasPaneSettings()) {
      SaveFontAttrs(pSet);
      h.SetAttr("ListID", m_listID.GetText());
      h.SetAttr("TitleListID", m_strTitleListID);
      h.SetAttr("ActiveSymbolID", m_strActiveSymbolID);
    }
    h.SetAttr("ShowTitle", m_nShowTitle);
    h.SetAttr("ShowSubTitle", m_nShowSubTitle);
    h.SetAttr("SubTitleCnt", m_nSubTitleCnt);
    h.SetAttr("LockSymbol", m_nLockSymbol);
    h.SetAttr("LockGroup", m_bLockGroup);
    h.SetAttr("Row", m_nRow);
    h.SetAttr("Column", m_nColumn);
    h.SetAttr("CycleMode", m_nCycleMode);
    h.SetAttr("PartialSort", m_bPartialSort);
    // Automatic widths are not stored. The missing key matters on load, where it leaves the widths
    // already held untouched.
    if (!m_nAutoColumnWidth) h.SetAttr("ColumnWidth", JoinAttrList(m_columnWidths));
    h.SetAttr("SortColumn", m_nSortColumn);
    h.SetAttr("Ascending", m_nAscending);
    h.SetAttr("CycleTime", m_nCycleTime);
    h.SetAttr("SortIdxInList", JoinAttrList(m_sortIdxInList));
    h.SetAttr("SortIdx", JoinAttrList(m_sortIdx));
    h.SetAttr("FirstCol", m_nFirstCol);
    h.SetAttr("ScreenStart", m_nScreenStart);
    h.SetAttr("GridAlign", m_nGridAlign);
    h.SetAttr("ShowHeader", m_nShowHeader);
    h.SetAttr("ShowUpDownSymbol", m_nShowUpDownSymbol);
    h.SetAttr("ShowSuttle", m_nShowSuttle);
    h.SetAttr("ShowCursor", m_nShowCursor);
    h.SetAttr("BkCue", m_nBkCue);
    h.SetAttr("SignalCue", m_nSignalCue);
    h.SetAttr("GroupType", JoinAttrList(m_groupTypes));
    h.SetAttr("GroupID", JoinTexts(m_groupIDs));
    h.SetAttr("SelectedGroup", JoinAttrList(m_selectedGroups));
    SaveUseUserAttrs(pSet, false);
    h.SetAttr("CheckedAlertID", JoinTexts(m_checkedAlertIDs));
    h.SetAttr("SelectAlertID", JoinTexts(m_selectAlertIDs));
    h.SetAttr("AlertCondition", FormatAlertConditions(m_alertConditions));
    h.SetAttr("ShowMessageField", m_nShowMessageField);
    // Attributes not understood at load time go back out here, so saving does not strip them from
    // the page.
    SaveOtherAttrs(pSet, m_otherAttrs);
  } catch (const CAttrSetException&) {
    // The exception ends here and becomes a plain FALSE. Nothing in this method takes back
    // attributes set before the failure.
    return FALSE;
  }
  return TRUE;
}

// Reads straight into the members, so a failure part way returns FALSE with the earlier fields
// already replaced. Keys read with GetOptionalAttr name their own fallback; those read with
// GetAttr, such as ShowTitle and Column, have none.
BOOL CQuoteModeData::LoadAttrs(IAttrSet* pSet, int /*nFlags*/) {
  if (!pSet) return FALSE;
  try {
    const CAttrSetHelper h(pSet);
    LoadFontAttrs(pSet);
    std::string text;
    h.GetOptionalAttr("ListID", text, std::string());
    CListID list;
    // A list id the page cannot name is an empty one; the rest of the page still loads.
    if (!text.empty() && !list.FromString(text)) {
      QoLog().Write(QOLOG_INFO, "CQuoteModeData: list id \"%s\" not readable", text.c_str());
      // A fresh id discards whatever the failed parse may have left in the local list.
      list = CListID();
    }
    m_listID = list;
    h.GetOptionalAttr("ActiveSymbolID", m_strActiveSymbolID, std::string());
    // Remembers what the page itself held. The active symbol can change afterwards, while this
    // copy stays as evidence for FixUpAfterLoad.
    m_strLoadedSymbolID = m_strActiveSymbolID;
    h.GetOptionalAttr("TitleListID", m_strTitleListID, std::string());
    h.GetAttr("ShowTitle", m_nShowTitle);
    h.GetOptionalAttr("ShowSubTitle", m_nShowSubTitle, 1);
    h.GetOptionalAttr("SubTitleCnt", m_nSubTitleCnt, 0);
    h.GetAttr("LockSymbol", m_nLockSymbol);
    h.GetOptionalAttr("LockGroup", m_bLockGroup, false);
    h.GetOptionalAttr("Row", m_nRow, 1);
    h.GetAttr("Column", m_nColumn);
    h.GetAttr("CycleMode", m_nCycleMode);
    h.GetOptionalAttr("PartialSort", m_bPartialSort, true);
    // The key is tested first because ReadNumbers clears the array when the key is absent, and an
    // absent ColumnWidth must keep the present widths.
    if (pSet->GetAttrText("ColumnWidth", text)) ReadNumbers(pSet, "ColumnWidth", m_columnWidths);
    h.GetAttr("SortColumn", m_nSortColumn);
    h.GetAttr("Ascending", m_nAscending);
    h.GetAttr("CycleTime", m_nCycleTime);
    ReadNumbers(pSet, "SortIdxInList", m_sortIdxInList);
    ReadNumbers(pSet, "SortIdx", m_sortIdx);
    h.GetOptionalAttr("FirstCol", m_nFirstCol, -1);
    h.GetOptionalAttr("ScreenStart", m_nScreenStart, 0);
    h.GetOptionalAttr("GridAlign", m_nGridAlign, 1);
    h.GetOptionalAttr("ShowHeader", m_nShowHeader, 1);
    h.GetOptionalAttr("ShowUpDownSymbol", m_nShowUpDownSymbol, 1);
    h.GetOptionalAttr("ShowSuttle", m_nShowSuttle, 1);
    h.GetOptionalAttr("ShowCursor", m_nShowCursor, 0);
    h.GetOptionalAttr("BkCue", m_nBkCue, 0);
    h.GetOptionalAttr("SignalCue", m_nSignalCue, 0);
    ReadNumbers(pSet, "GroupType", m_groupTypes);
    ReadTexts(pSet, "GroupID", m_groupIDs);
    ReadNumbers(pSet, "SelectedGroup", m_selectedGroups);
    LoadUseUserAttrs(pSet);
    ReadTexts(pSet, "CheckedAlertID", m_checkedAlertIDs);
    ReadTexts(pSet, "SelectAlertID", m_selectAlertIDs);
    h.GetOptionalAttr("AlertCondition", text, std::string());
    // Reading appends; a load replaces what the settings held.
    m_alertConditions.clear();
    ParseAlertConditions(text, m_alertConditions);
    h.GetOptionalAttr("ShowMessageField", m_nShowMessageField, 0);
    m_otherAttrs = ReadOtherAttrs(pSet, KnownKeys());
  } catch (const CAttrSetException&) {
    return FALSE;
  }
  return TRUE;
}

BOOL CQuoteModeData::SetSymbolID(const std::string& symbol, BOOL bAllowMissing, BOOL bTestOnly) {
  IStockMgrService* service = Service();
  int kind = 0;
  // A missing service counts as a symbol not found, so bAllowMissing then decides the answer.
  const BOOL found = service && service->LookUpSymbolGetInt(SYMQ_KIND, symbol, std::string(), kind);
  if (!found) {
    if (!bAllowMissing) return FALSE;
    m_strActiveSymbolID = symbol;
    return TRUE;
  }
  // The refusal applies to symbols that were found, whatever bAllowMissing says.
  if (kind == kRefusedKind) return FALSE;
  if (bTestOnly) return TRUE;
  m_strActiveSymbolID = symbol;
  return TRUE;
}

BOOL CQuoteModeData::IsSymbolKnown(const std::string& /*symbol*/) {
  IStockMgrService* service = Service();
  // The kind is fetched only because the lookup returns it. A symbol of the refused kind still
  // counts as known here.
  int kind = 0;
  return service &&
         service->LookUpSymbolGetInt(SYMQ_KIND, m_strActiveSymbolID, std::string(), kind);
}

BOOL CQuoteModeData::GetAuxID(std::string& id) {
  id = m_strTitleListID;
  return TRUE;
}

void CQuoteModeData::ResetAll() {
  CModeData::ResetAll();
  // A list marked as the user's own choice survives the reset.
  if (!GetUseUserList()) {
    CListID empty(LIST_TYPE_USER, std::string());
    SetListID(&empty);
  }
  // Title sets whose id begins with '_' belong to the page, not to the user's choice.
  if (m_strTitleListID.empty() || m_strTitleListID[0] != '_') m_strTitleListID.clear();
  // With no widths stored, SetColumnWidth ignores its calls until ResetColumnWidths has set a new
  // count.
  m_columnWidths.clear();
  m_nFirstCol = 1;
}

void CQuoteModeData::FixUpAfterLoad() {
  // An empty loaded symbol means the page named none, so an active symbol set since the load is
  // removed.
  if (m_strLoadedSymbolID.empty()) m_strActiveSymbolID.clear();
}

// A negative count is raised to 0 first; converted to an unsigned size it would ask for a huge
// array.
void CQuoteModeData::ResetColumnWidths(int n) { m_columnWidths.assign(std::max(n, 0), 0); }

void CQuoteModeData::SetColumnWidth(int nIndex, UINT nWidth, bool bPad) {
  if (nIndex < 0 || nIndex >= GetColumnWidthCount()) return;
  // With padding, a width of 50 is stored as 56. The pad becomes part of the stored width, so
  // passing a stored width back with bPad set would add it again.
  m_columnWidths[nIndex] = bPad ? nWidth + kColumnPad : nWidth;
}

void CQuoteModeData::RebuildAlertListIDs() {
  RebuildAlertConditionIDs(m_checkedAlertIDs, m_alertConditions);
}

std::string CQuoteModeData::FormatAlertConditions(const std::vector<AlertCondition>& conditions) {
  return FormatAlertConditionText(conditions);
}

void CQuoteModeData::ParseAlertConditions(const std::string& text,
                                          std::vector<AlertCondition>& out) {
  // An empty piece is no record; numbers a short piece lacks keep the record's defaults.
  for (const std::string& piece : win::Split(text, ';', win::SplitEmpty::Drop)) {
    // The first three numbers are market, kind and enabled flag, and further ones are collected as
    // values. "1,2,1,5,10;;3,4" gives two records: market 1, kind 2, enabled, values 5 and 10;
    // then market 3, kind 4 with the default flag and no values. Text that is not a number reads
    // as 0 through atoi.
    AlertCondition condition;
    const std::vector<std::string> fields = win::Split(piece, ',');
    for (size_t n = 0; n < fields.size(); ++n) {
      const int value = std::atoi(fields[n].c_str());
      if (n == 0)
        condition.nMarket = value;
      else if (n == 1)
        condition.nKind = value;
      else if (n == 2)
        condition.bEnabled = value;
      else
        condition.values.push_back(value);
    }
    out.push_back(std::move(condition));
  }
}
