/*
 * Holds an option board pane's settings and moves them between memory, the page's attribute set, a
 * start parameter and other settings objects. LoadAttrs gives a missing attribute its default and
 * remembers which series was stored; AfterLoad later uses that memory to drop a series filled in
 * meanwhile, and ApplyDefaults brings the rotation period into range. The option series come from
 * the information records of CStockKey, asked for again on every query: GetSymbolID falls back on
 * the first one, and SetSymbolID checks a symbol against their joined text. Attributes outside the
 * known-key list are carried along from load to save.
 */
#include "qo/optionboard/OptionModeData.h"

#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <set>

#include "feed/Fields.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/marketdata/StockMgrService.h"
#include "qo/mode/ModeAttrText.h"
#include "qo/optionboard/OptionBoardLook.h"
#include "qo/pane/PaneShared.h"
#include "qoStock/StockKey.h"
#include "qoSymbol/SymbolListMgr.h"
#include "qoSymbol/SymbolRecords.h"
#include "qoSymbol/SymbolTableMgr.h"
#include "qoUtil/AttrSet.h"

// The run-time class made here is what DYNAMIC_DOWNCAST in CopyFrom tests; creating objects
// through it needs the constructor without arguments.
IMPLEMENT_DYNCREATE(COptionModeData, CModeData)

namespace {

// Attribute names that LoadAttrs must not collect as foreign. A setting added to SaveAttrs and
// LoadAttrs needs its key here too; otherwise its loaded text also lands in m_otherAttrs and is
// written a second time, after the field's own value. Some names, such as Index and FontSize, are
// not read by name in this class but still must not count as foreign.
const std::set<std::string>& OmKnownKeys() {
  static const std::set<std::string> keys = {"Init",
                                             "Index",
                                             "FontSize",
                                             "TextFontFace",
                                             "DigitFontFace",
                                             "UseUserFont",
                                             "UseUserList",
                                             "UseUserSymbol",
                                             "SymbolID",
                                             "Type",
                                             "ShowType",
                                             "PriceSortType",
                                             "FieldType",
                                             "ShowQuote",
                                             "ShowArbitrage",
                                             "CycleMode",
                                             "CycleSec",
                                             "TitleID",
                                             "CallGridColWidth",
                                             "PutGridColWidth",
                                             "SpreadQuoteGridColWidth",
                                             "ScrollPosInfo",
                                             "FirstCol",
                                             "SymbolGroupInfo",
                                             "SpreadQuoteType",
                                             "ActiveItem",
                                             "Call",
                                             "SortColumn",
                                             "Ascending",
                                             "GridAlign",
                                             "FitColumnWidth",
                                             "CallProdID",
                                             "PutProdID",
                                             "Separator",
                                             "PriceGapInfo"};
  return keys;
}

// Reads a comma-separated number list. Items without a leading number are dropped rather than
// stored as 0, so later values move up: "70,,x,85" gives 70 and 85. A trailing comma adds nothing,
// and empty text gives an empty list.
std::vector<int> OmSplit(const std::string& text) {
  std::vector<int> values;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    const std::string item = text.substr(start, end - start);
    char* stop = nullptr;
    const long value = std::strtol(item.c_str(), &stop, 10);
    // strtol leaves stop at the start when it found no digits; this tells a real 0 from an item
    // that is no number.
    if (stop != item.c_str()) values.push_back(static_cast<int>(value));
    start = end + 1;
  }
  return values;
}

// A hidden flag: the field reads as the integer 1.
bool OmReadsAsOne(const std::string& text) {
  // The end pointer separates empty or non-numeric text from a number. Text after the number is
  // ignored, so "1" and "1 x" read as one, while "10" and "" do not.
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  return end != text.c_str() && value == 1;
}

}  // namespace

COptionModeData::COptionModeData() : CModeData(kModeId) {}

void COptionModeData::ApplyDefaults() {
  if (m_nCycleSec < kMinCycleSec || m_nCycleSec > kMaxCycleSec) m_nCycleSec = kMinCycleSec;
  CModeData::ApplyDefaults();
}

void COptionModeData::CopyFrom(const CModeData& src) {
  if (&src == this) return;
  // The base fields are taken from any settings kind. The cast below gives null for a source of
  // another kind, whose own fields have no counterpart here; the const_cast is needed for the
  // macro, and the source is only read.
  Assign(src);
  if (const auto* other = DYNAMIC_DOWNCAST(COptionModeData, const_cast<CModeData*>(&src)))
    Copy(*other);
}

// Copies this class's own fields and leaves the base's to CopyFrom. The list is kept by hand, so a
// new member must be added here or copies keep their old value.
void COptionModeData::Copy(const COptionModeData& src) {
  if (&src == this) return;
  m_nShowType = src.m_nShowType;
  m_nPriceSortType = src.m_nPriceSortType;
  m_nFieldType = src.m_nFieldType;
  m_nShowQuote = src.m_nShowQuote;
  m_nShowArbitrage = src.m_nShowArbitrage;
  m_strSymbolID = src.m_strSymbolID;
  m_nType = src.m_nType;
  m_nCycleMode = src.m_nCycleMode;
  m_nCycleSec = src.m_nCycleSec;
  m_titleID = src.m_titleID;
  m_callWidths = src.m_callWidths;
  m_putWidths = src.m_putWidths;
  m_spreadWidths = src.m_spreadWidths;
  m_strScrollPosInfo = src.m_strScrollPosInfo;
  m_nFirstCol = src.m_nFirstCol;
  m_strSymbolGroupInfo = src.m_strSymbolGroupInfo;
  m_nSpreadQuoteType = src.m_nSpreadQuoteType;
  // Goes along with the series so that AfterLoad decides the same way on the copy as on the
  // source.
  m_strLoadedSymbol = src.m_strLoadedSymbol;
  m_strActiveItem = src.m_strActiveItem;
  m_nCall = src.m_nCall;
  m_nSortColumn = src.m_nSortColumn;
  m_nAscending = src.m_nAscending;
  m_nGridAlign = src.m_nGridAlign;
  m_nFitColumnWidth = src.m_nFitColumnWidth;
  m_strCallProdID = src.m_strCallProdID;
  m_strPutProdID = src.m_strPutProdID;
  m_separator = src.m_separator;
  m_strPriceGapInfo = src.m_strPriceGapInfo;
  m_otherAttrs = src.m_otherAttrs;
}

std::string COptionModeData::OptionSeriesText() {
  std::string text;
  const StockInfoArray* records = CStockKey::GetInfoArray(optionlook::kOptionInfoKind);
  if (!records) return text;
  for (const StockInfoRecord& record : *records) {
    // The id is field 4 and the hidden flag field 5. A record of exactly five fields has no flag
    // and counts as shown. With ids A, B and C where B's flag is "1", the text becomes "A,C,".
    if (record.size() < 5) continue;
    if (record.size() > 5 && OmReadsAsOne(record[5])) continue;
    text += record[4];
    text += ',';
  }
  return text;
}

BOOL COptionModeData::GetOptionProductList(std::string& out) {
  out.clear();
  // Tells missing records (FALSE) from records that list no series (TRUE with empty text). The
  // output is empty in both cases.
  if (!CStockKey::GetInfoArray(optionlook::kOptionInfoKind)) return FALSE;
  out = OptionSeriesText();
  return TRUE;
}

BOOL COptionModeData::IsOptionUnderlying(const std::string& id, std::string& out) {
  std::string list;
  // Plain containment, as the product list has always been read.
  if (id.empty() || !GetOptionProductList(list) || list.empty() ||
      list.find(id) == std::string::npos)
    return FALSE;
  // Written on success alone; a refused id leaves the caller's string as it was.
  out = id;
  return TRUE;
}

void COptionModeData::SetDefaultTitleIDs(std::vector<int>& ids) {
  // The same six ids stand in the member's initializer and in LoadAttrs' default text; change the
  // three together.
  ids = {49, 50, 48, 78, 51, 52};
}

void COptionModeData::ResetAll() {
  // The user-font switch protects the column widths as well as the font, so with it on nothing
  // below runs.
  if (GetUseUserFont()) return;
  SetFontSize(0);
  SetTextFontFace("");
  SetDigitFontFace("");
  m_callWidths.clear();
  m_putWidths.clear();
  m_spreadWidths.clear();
}

namespace {

// The key of the group (of the parent, none: the top level) whose name is the name, ignoring
// case; empty when none.
std::string GroupKeyNamed(CQOSymbolListMgr& mgr, int kind, HSYMGROUP parent,
                          const std::string& name) {
  // Walks the groups in index order, and the first match wins when names repeat. A group whose
  // information cannot be read is passed over without ending the search.
  const int n = mgr.GetGroupCount(kind, parent);
  for (int i = 0; i < n; ++i) {
    GroupInfo info;
    std::memset(&info, 0, sizeof info);
    if (!mgr.GetGroupInfo(kind, parent, i, &info)) continue;
    // strnlen bounds the read by the array, so a name that fills it without a terminating zero is
    // still taken correctly.
    const std::string shown(info.szName, strnlen(info.szName, sizeof info.szName));
    if (strcasecmp(shown.c_str(), name.c_str()) == 0)
      return std::string(info.szKey, strnlen(info.szKey, sizeof info.szKey));
  }
  return std::string();
}

// The first symbol of the subgroup a path "kind,group,subgroup" names; empty when any step fails.
std::string FirstSymbolOfGroupPath(const std::string& path) {
  const size_t first = path.find(',');
  // With no first comma the search is skipped, because npos + 1 would wrap to 0 and start over.
  // For "2,Index,Weekly" the commas are at 1 and 7, giving kind 2, group "Index" and subgroup
  // "Weekly". Further commas stay part of the subgroup name.
  const size_t second = first == std::string::npos ? first : path.find(',', first + 1);
  if (second == std::string::npos) return std::string();
  char* end = nullptr;
  const long kind = std::strtol(path.c_str(), &end, 10);
  if (end == path.c_str()) return std::string();
  CQOSymbolListMgr* mgr = pane::shared::ListMgr();
  if (!mgr) return std::string();
  const int k = static_cast<int>(kind);
  const std::string groupKey =
      GroupKeyNamed(*mgr, k, nullptr, path.substr(first + 1, second - first - 1));
  HSYMGROUP group = nullptr;
  // The subgroup's name can be searched only under its parent's handle, so the group has to be
  // resolved first.
  if (groupKey.empty() || !mgr->GetGroupHandle(k, groupKey, &group, 0) || !group)
    return std::string();
  const std::string subKey = GroupKeyNamed(*mgr, k, group, path.substr(second + 1));
  HSYMGROUP sub = nullptr;
  std::string ids;
  // The subgroup's handle is asked for by both keys joined with a comma, not by its own key alone.
  // The tests run in order, each relying on the one before: key, handle, then the id list.
  if (subKey.empty() || !mgr->GetGroupHandle(k, groupKey + "," + subKey, &sub, 0) || !sub ||
      !mgr->GetGroupListIDs(sub, ids))
    return std::string();
  // The list's first id (the whole list without a comma after its first character).
  const size_t comma = ids.find(',', 1);
  return comma == std::string::npos ? ids : ids.substr(0, comma);
}

}  // namespace

void COptionModeData::ParseParam(const std::string& text, BOOL /*bKeepLockedSymbol*/) {
  // Cuts at the first ";" and then at the first "|": "ABC|1;x" leaves "ABC". Without a separator
  // find gives npos, and substr takes the whole text.
  const std::string first = text.substr(0, text.find(';'));
  if (first.empty()) return;
  const std::string candidate = first.substr(0, first.find('|'));
  if (candidate.empty()) return;
  // A comma after the first character makes a group path: its subgroup's first symbol.
  const std::string symbol = candidate.find(',', 1) == std::string::npos
                                 ? candidate
                                 : FirstSymbolOfGroupPath(candidate);
  if (!symbol.empty()) m_strSymbolID = symbol;
}

int COptionModeData::LookUpSymbolNumber() const {
  IStockMgrService* service = pane::shared::Service();
  CSymbolTableMgr* table = service ? service->GetSymbolTableMgr() : nullptr;
  int number = 0;
  // The tests are ordered so that the table is not used when it or the service is missing. Each
  // failure gives the same 0, so callers cannot tell them apart.
  if (!table || m_strSymbolID.empty() ||
      !table->LookUpSymbolGetInt(SYMQ_KIND, m_strSymbolID, std::string(), number))
    return 0;
  return number;
}

BOOL COptionModeData::GetRelatedSymbolID(std::string& out) const {
  std::vector<std::string> ids;
  // The empty test protects front() below when the query succeeds without finding an id. The
  // output stays as it was on FALSE.
  if (m_strSymbolID.empty() || !g_pStockMgr ||
      !g_pStockMgr->GetRelatedIDs(m_strSymbolID, optionlook::kRelationUnderlying, &ids) || ids.empty())
    return FALSE;
  out = ids.front();
  return TRUE;
}

void COptionModeData::AfterLoad() {
  // Depends on LoadAttrs having set m_strLoadedSymbol. GetSymbolID, SetSymbolID and ParseParam
  // change m_strSymbolID alone, so on an object that never loaded a series this clears whatever
  // they put there.
  if (m_strLoadedSymbol.empty()) m_strSymbolID.clear();
}

BOOL COptionModeData::GetSymbolID(std::string& symbol) {
  if (m_strSymbolID.empty())
    if (const StockInfoArray* records = CStockKey::GetInfoArray(optionlook::kOptionInfoKind))
      for (const StockInfoRecord& record : *records)
        if (record.size() > 4) {
          // The pick is stored, not just returned: later calls give the same series even if the
          // records change, and SaveAttrs writes it unless AfterLoad cleared it first.
          m_strSymbolID = record[4];
          break;
        }
  symbol = m_strSymbolID;
  return m_strSymbolID.empty() ? FALSE : TRUE;
}

BOOL COptionModeData::SetSymbolID(const std::string& symbol, BOOL /*bForce*/, BOOL bTestOnly) {
  std::string listed;
  if (!IsOptionUnderlying(symbol, listed)) return FALSE;
  // Just the low byte counts as the test flag: 1 checks without storing, while 256 has a zero low
  // byte and stores.
  if ((bTestOnly & 0xFF) == 0) m_strSymbolID = symbol;
  return TRUE;
}

BOOL COptionModeData::SaveAttrs(IAttrSet* pSet, int /*nFlags*/) const {
  if (!pSet) return FALSE;
  // An attribute error ends the save with FALSE. Nothing here takes back the attributes written
  // before it, so the set may then be partly filled.
  try {
    const CAttrSetHelper h(pSet);
    if (HasPaneSettings()) SaveFontAttrs(pSet);
    h.SetAttr("SymbolID", m_strSymbolID);
    h.SetAttr("Type", m_nType);
    h.SetAttr("CycleMode", m_nCycleMode);
    h.SetAttr("CycleSec", m_nCycleSec);
    h.SetAttr("TitleID", JoinAttrList(m_titleID));
    h.SetAttr("CallGridColWidth", JoinAttrList(m_callWidths));
    h.SetAttr("PutGridColWidth", JoinAttrList(m_putWidths));
    h.SetAttr("SpreadQuoteGridColWidth", JoinAttrList(m_spreadWidths));
    h.SetAttr("ActiveItem", m_strActiveItem);
    h.SetAttr("ScrollPosInfo", m_strScrollPosInfo);
    h.SetAttr("SortColumn", m_nSortColumn);
    h.SetAttr("Call", m_nCall);
    h.SetAttr("Ascending", m_nAscending);
    h.SetAttr("FirstCol", m_nFirstCol);
    h.SetAttr("GridAlign", m_nGridAlign);
    h.SetAttr("FitColumnWidth", m_nFitColumnWidth);
    h.SetAttr("ShowType", m_nShowType);
    h.SetAttr("SpreadQuoteType", m_nSpreadQuoteType);
    h.SetAttr("PriceSortType", m_nPriceSortType);
    h.SetAttr("FieldType", m_nFieldType);
    h.SetAttr("ShowQuote", m_nShowQuote);
    h.SetAttr("ShowArbitrage", m_nShowArbitrage);
    h.SetAttr("CallProdID", m_strCallProdID);
    h.SetAttr("PutProdID", m_strPutProdID);
    h.SetAttr("Separator", m_separator);
    h.SetAttr("SymbolGroupInfo", m_strSymbolGroupInfo);
    h.SetAttr("PriceGapInfo", m_strPriceGapInfo);
    SaveUseUserAttrs(pSet, false);
    // Writes back what LoadAttrs collected, so attributes unknown to this class survive a load and
    // save.
    SaveOtherAttrs(pSet, m_otherAttrs);
  } catch (const CAttrSetException&) {
    return FALSE;
  }
  return TRUE;
}

BOOL COptionModeData::LoadAttrs(IAttrSet* pSet, int /*nFlags*/) {
  if (!pSet) return FALSE;
  // On an attribute error the fields read so far keep their new values and the rest their old
  // ones; FALSE does not mean the object is unchanged.
  try {
    const CAttrSetHelper h(pSet);
    LoadFontAttrs(pSet);
    h.GetOptionalAttr("SymbolID", m_strSymbolID, std::string());
    // Taken before anything can fill in a fallback series, so it records what the page itself
    // stored.
    m_strLoadedSymbol = m_strSymbolID;
    h.GetOptionalAttr("Type", m_nType, 1);
    h.GetOptionalAttr("CycleMode", m_nCycleMode, 1);
    // The period is taken as stored. A value of 500 stays until ApplyDefaults turns it into 3.
    h.GetOptionalAttr("CycleSec", m_nCycleSec, 5);
    std::string text;
    // The text variable is shared by the four lists, so each must be split before the next read
    // replaces it.
    h.GetOptionalAttr("TitleID", text, "49,50,48,78,51,52");
    m_titleID = OmSplit(text);
    h.GetOptionalAttr("CallGridColWidth", text, std::string());
    m_callWidths = OmSplit(text);
    h.GetOptionalAttr("PutGridColWidth", text, std::string());
    m_putWidths = OmSplit(text);
    h.GetOptionalAttr("SpreadQuoteGridColWidth", text, std::string());
    m_spreadWidths = OmSplit(text);
    h.GetOptionalAttr("ActiveItem", m_strActiveItem, std::string());
    h.GetOptionalAttr("ScrollPosInfo", m_strScrollPosInfo, std::string());
    h.GetOptionalAttr("Call", m_nCall, 1);
    h.GetOptionalAttr("SortColumn", m_nSortColumn, -1);
    h.GetOptionalAttr("Ascending", m_nAscending, 0);
    h.GetOptionalAttr("FirstCol", m_nFirstCol, -1);
    h.GetOptionalAttr("GridAlign", m_nGridAlign, 1);
    h.GetOptionalAttr("FitColumnWidth", m_nFitColumnWidth, 1);
    h.GetOptionalAttr("ShowType", m_nShowType, 1);
    h.GetOptionalAttr("SpreadQuoteType", m_nSpreadQuoteType, 1);
    h.GetOptionalAttr("PriceSortType", m_nPriceSortType, 1);
    h.GetOptionalAttr("FieldType", m_nFieldType, 1);
    h.GetOptionalAttr("ShowQuote", m_nShowQuote, 0);
    h.GetOptionalAttr("ShowArbitrage", m_nShowArbitrage, 0);
    h.GetOptionalAttr("CallProdID", m_strCallProdID, std::string());
    h.GetOptionalAttr("PutProdID", m_strPutProdID, std::string());
    h.GetOptionalAttr("Separator", m_separator, CRect());
    h.GetOptionalAttr("SymbolGroupInfo", m_strSymbolGroupInfo, std::string());
    h.GetOptionalAttr("PriceGapInfo", m_strPriceGapInfo, std::string());
    LoadUseUserAttrs(pSet);
    // Gathers the attributes whose keys are not in the known list, for SaveAttrs to write back.
    m_otherAttrs = ReadOtherAttrs(pSet, OmKnownKeys());
  } catch (const CAttrSetException&) {
    return FALSE;
  }
  return TRUE;
}
