/*
 * Keeps the user's symbol lists, the trade lists and a tree of symbol groups in memory, and
 * answers lookups on them by index, id or handle. Init has to run first: it sets the folder, fills
 * the symbol table, builds the groups from that table, then reads the user lists from their XML
 * file or makes defaults. The editing methods change memory only, and SaveSymbolList is what
 * writes the file. Group handles are plain pointers into the tree, so they end with the next
 * rebuild. The dialogs are opened with this manager and its table unless the caller passes others.
 */
#include "qoSymbol/SymbolListMgr.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <sstream>

#include <pugixml.hpp>

#include "MVSim/RankingFeed.h"
#include "MVSim/SimSectors.h"
#include "QOLog/QOLog.h"
#include "qoSymbol/GroupListDlg.h"
#include "qoSymbol/ListEditors.h"
#include "qoSymbol/SelectListDlg.h"
#include "qoSymbol/SymbolAddDlg.h"
#include "qoSymbol/SymbolListDlg.h"
#include "qoSymbol/SymbolSearchDlg.h"
#include "qoSymbol/TextCopy.h"
#include "win/Path.h"
#include "win/TextCase.h"
#include "win/TextUtil.h"

// A node of a two-level tree: top groups hold children, sub-groups hold symbols. An HSYMGROUP is
// the address of such a node, which is why nodes sit behind unique_ptr: a growing vector moves the
// pointers, not the nodes.
struct CQOSymbolListMgr::Group {
  // BuildGroups makes kinds 1, 3, 4 and 12; a child takes over its parent's kind.
  int kind = 0;
  std::string key;
  std::string name;
  std::vector<std::unique_ptr<Group>> children;
  // Filled for sub-groups only. Under kind 12 these are alert ids, not symbol ids.
  std::vector<std::string> symbols;
};

namespace {

// Counted in bytes, not characters: in UTF-8, 21 Chinese characters of three bytes and the colon
// make exactly 64.
constexpr size_t kMaxLabel = 64;

using qosymbol::detail::CopyText;

// A colon anywhere in the entry makes it a label. No flag is stored with the entry, so this test
// decides everywhere whether the symbol table is asked.
bool IsLabel(const std::string& entry) { return entry.find(':') != std::string::npos; }

// The one test for entries, used when loading, setting, adding, inserting and replacing. LoadFile
// refuses a whole file for one bad entry, so an entry let in by an edit but not by this test would
// make the saved file unreadable.
bool ValidEntry(const std::string& e) {
  if (e.empty()) return false;
  return IsLabel(e) ? e.size() <= kMaxLabel : e.size() <= CQOSymbolListMgr::kMaxEntry;
}

QOSymbolList MakeList(const std::string& id, const std::string& name) {
  QOSymbolList l;
  l.id = id;
  l.name = name;
  return l;
}

// The library's own log, opened on first use in the process's log folder.
CQOLog& Log() {
  // Both are function statics, set up in this order on the first call, so Open runs once and on a
  // finished object. Later calls skip both lines.
  static CQOLog log;
  static const bool opened = log.Open(nullptr, "Qo", "Symbol");
  (void)opened;
  return log;
}

}  // namespace

// Constructor and destructor are defined here, not in the header, because destroying the groups
// needs the full Group type, which only this file defines.
CQOSymbolListMgr::CQOSymbolListMgr() = default;
CQOSymbolListMgr::~CQOSymbolListMgr() = default;

// Adds the slash only when the folder lacks one. With no folder the result would be a bare file
// name, relative to the working folder, so callers check m_strFolder before they use it.
std::string CQOSymbolListMgr::FilePath() const {
  std::string folder = win::NativePath(m_strFolder);
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder + kFileName;
}

// Returns TRUE even when the user file is absent or damaged, since the default list then takes its
// place.
BOOL CQOSymbolListMgr::Init(const std::string& dataFolder, int, int, int tradeEdition,
                            const std::vector<std::string>* names, int, int) {
  m_strFolder = dataFolder;
  // The groups and the default list are both picked from this table, so it has to be filled before
  // BuildGroups and BuildDefaultLists run.
  m_table.RebuildSymbolTable(std::string(), -1);
  BuildGroups();
  m_tradeLists.clear();
  // The trade-login edition names its account lists; their symbols come with the trade login.
  if (tradeEdition && names) {
    // Ids count from 1 in the order of the names: two names give TS_1 and TS_2, both still without
    // entries.
    int n = 1;
    for (const auto& name : *names)
      m_tradeLists.push_back(MakeList("TS_" + std::to_string(n++), name));
  }
  // After a damaged file was moved aside its path is free, so the defaults are written there as on
  // a first start. If the move failed the file is still in place, and the existence test keeps it
  // from being overwritten.
  if (!UpdateQOSymbolList()) {
    BuildDefaultLists();
    // A first start writes the defaults so the user's later edits have a file to go to.
    if (!m_strFolder.empty() && !::PathFileExists(FilePath().c_str())) SaveSymbolList();
  }
  return TRUE;
}

// All or nothing: everything is read into locals, and the two outputs are set only after the last
// check has passed, so a refused file leaves the caller's values alone.
BOOL CQOSymbolListMgr::LoadFile(const std::string& path, std::vector<QOSymbolList>& lists,
                                std::string& defaultID) {
  std::string bytes;
  if (!win::ReadFileBytes(path, bytes)) return FALSE;
  pugi::xml_document doc;
  if (!doc.load_buffer(bytes.data(), bytes.size())) return FALSE;
  pugi::xml_node root = doc.child("SymbolLists");
  // A missing Version attribute reads as 0 and is refused like any other number but 1.
  if (!root || root.attribute("Version").as_int() != 1) return FALSE;
  std::vector<QOSymbolList> read;
  std::set<std::string> ids;
  // By default pugixml drops comments and blank text while parsing, so indentation does not reach
  // the name test, but any other element or stray text refuses the file.
  for (pugi::xml_node node : root.children()) {
    if (std::strcmp(node.name(), "List") != 0) return FALSE;
    QOSymbolList l = MakeList(node.attribute("ID").as_string(), node.attribute("Name").as_string());
    if (l.id.empty() || l.id.size() > kMaxListID || l.name.size() > kMaxListName) return FALSE;
    // Ids are compared in upper case because FindList ignores case and stops at the first match:
    // of "abc" and "ABC" the second could not be reached.
    if (!ids.insert(win::UpperAscii(l.id)).second) return FALSE;
    for (pugi::xml_node item : node.children()) {
      if (std::strcmp(item.name(), "Item") != 0) return FALSE;
      // An Item without text reads as an empty string, which ValidEntry refuses, and the whole
      // file with it.
      std::string e = item.text().as_string();
      if (!ValidEntry(e)) return FALSE;
      l.entries.push_back(e);
    }
    read.push_back(std::move(l));
  }
  std::string def = root.attribute("Default").as_string();
  // The default may be left out, but if it is given it must name a list of this file.
  if (!def.empty() && !ids.count(win::UpperAscii(def))) return FALSE;
  lists = std::move(read);
  defaultID = def;
  return TRUE;
}

// On FALSE the lists and the default id in memory are unchanged; Init then builds the defaults.
BOOL CQOSymbolListMgr::UpdateQOSymbolList() {
  // Without a folder there is no user file: never fall back to the working folder.
  if (m_strFolder.empty()) return FALSE;
  const std::string path = FilePath();
  if (!::PathFileExists(path.c_str())) return FALSE;
  std::vector<QOSymbolList> lists;
  std::string def;
  if (!LoadFile(path, lists, def)) {
    // Keep the user's damaged file for recovery; never write over it.
    const std::string aside = path + ".bad";
    ::DeleteFile(aside.c_str());
    ::MoveFile(path.c_str(), aside.c_str());
    Log().Write(QOLOG_INFO, "CQOSymbolListMgr: damaged %s set aside", kFileName);
    return FALSE;
  }
  m_userLists = std::move(lists);
  m_strDefaultID = def;
  return TRUE;
}

bool CQOSymbolListMgr::IsValidEntry(const std::string& entry) { return ValidEntry(entry); }

// Checks the same limits as LoadFile over the whole set before it assigns anything, so one bad
// list or entry leaves the old lists in force. The caller still has to save.
BOOL CQOSymbolListMgr::SetUserLists(const std::vector<QOSymbolList>& lists) {
  std::set<std::string> ids;
  for (const QOSymbolList& l : lists) {
    if (l.id.empty() || l.id.size() > kMaxListID || l.name.size() > kMaxListName ||
        !ids.insert(win::UpperAscii(l.id)).second)
      return FALSE;
    for (const std::string& e : l.entries)
      if (!ValidEntry(e)) return FALSE;
  }
  m_userLists = lists;
  // If the default list is gone, the first list takes its place. An empty default id is never in
  // the set, as empty ids were refused above, so this also gives a default where there was none.
  if (!ids.count(win::UpperAscii(m_strDefaultID)))
    m_strDefaultID = m_userLists.empty() ? std::string() : m_userLists.front().id;
  return TRUE;
}

// Returns FALSE without a folder or when the write fails. The document is first built as text in
// memory, so the file is written in one call.
BOOL CQOSymbolListMgr::SaveSymbolList() {
  if (m_strFolder.empty()) return FALSE;
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("SymbolLists");
  root.append_attribute("Version") = 1;
  // Left out when empty; LoadFile reads the missing attribute back as an empty default.
  if (!m_strDefaultID.empty()) root.append_attribute("Default") = m_strDefaultID.c_str();
  for (const auto& l : m_userLists) {
    pugi::xml_node node = root.append_child("List");
    node.append_attribute("ID") = l.id.c_str();
    node.append_attribute("Name") = l.name.c_str();
    for (const auto& e : l.entries) node.append_child("Item").text() = e.c_str();
  }
  std::ostringstream out;
  doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  // On a first start the folder may not exist yet, and the write below needs it.
  win::CreateDirectories(win::NativePath(m_strFolder));
  return win::WriteFileAtomic(FilePath(), out.str()) ? TRUE : FALSE;
}

// Matches the id with its exact case, unlike FindList, and only for type 1.
BOOL CQOSymbolListMgr::IsSystemList(const std::string& id, int type) const {
  return type == 1 && id == kSystemListID ? TRUE : FALSE;
}

// Replaces all user lists with a single one and makes it the default. It changes memory only; Init
// decides whether to save.
void CQOSymbolListMgr::BuildDefaultLists() {
  m_userLists.clear();
  QOSymbolList stocks = MakeList(kSystemListID, "台股");
  // Leaves out subType 2, which BuildGroups puts into G0103, and takes the other type 1 symbols of
  // TW in table order.
  for (const SymbolTableEntry* e : m_table.GetEntries())
    if (e->exchCode == "TW" && e->type == 1 && e->subType != 2)
      stocks.entries.push_back(e->info.szID);
  m_userLists.push_back(std::move(stocks));
  m_strDefaultID = kSystemListID;
}

// Rebuilds the whole tree from the table, the sector and ranking lists and the alert groups. Call
// it after the table or m_alertGroups changes. Each handle given out before is invalid once the
// tree is cleared, so callers must fetch theirs again.
void CQOSymbolListMgr::BuildGroups() {
  m_groups.clear();
  // The returned pointer stays good while more top groups are added, because only the unique_ptrs
  // move.
  auto top = [&](int kind, const std::string& key, const std::string& name) {
    auto g = std::make_unique<Group>();
    g->kind = kind;
    g->key = key;
    g->name = name;
    m_groups.push_back(std::move(g));
    return m_groups.back().get();
  };
  // A sub-group without symbols is not made, but its top group stays, so a top group can have no
  // children.
  auto sub = [](Group* parent, const std::string& key, const std::string& name,
                std::vector<std::string> symbols) {
    if (symbols.empty()) return;
    auto g = std::make_unique<Group>();
    g->kind = parent->kind;
    g->key = key;
    g->name = name;
    g->symbols = std::move(symbols);
    parent->children.push_back(std::move(g));
  };
  // Collects the ids that pass the test, in the table's own order.
  auto pick = [&](auto pred) {
    std::vector<std::string> ids;
    for (const SymbolTableEntry* e : m_table.GetEntries())
      if (pred(*e)) ids.push_back(e->info.szID);
    return ids;
  };
  auto tw = [](const SymbolTableEntry& e) { return e.exchCode == "TW"; };

  // Kind 1: the market's symbol groups (type 2 lists).
  Group* listed = top(1, "G01", "上市");
  // Type 1 symbols of TW are split by subType: 0 goes here, 3 to G0102, 2 to G0103 and 1 to G0201,
  // so none is in two of these four.
  sub(listed, "G0101", "上市股票",
      pick([&](auto& e) { return tw(e) && e.type == 1 && e.subType == 0; }));
  sub(listed, "G0102", "ETF",
      pick([&](auto& e) { return tw(e) && e.type == 1 && e.subType == 3; }));
  sub(listed, "G0103", "權證",
      pick([&](auto& e) { return tw(e) && e.type == 1 && e.subType == 2; }));
  Group* otc = top(1, "G02", "上櫃");
  sub(otc, "G0201", "上櫃股票",
      pick([&](auto& e) { return tw(e) && e.type == 1 && e.subType == 1; }));
  Group* deriv = top(1, "G03", "期貨選擇權");
  // Types 2, 3, 7 and 16 are taken without an exchange test, so symbols of every exchange in the
  // table can appear.
  sub(deriv, "G0301", "期貨", pick([](auto& e) { return e.type == 2; }));
  sub(deriv, "G0302", "選擇權", pick([](auto& e) { return e.type == 3; }));
  Group* index = top(1, "G04", "指數");
  sub(index, "G0401", "指數", pick([](auto& e) { return e.type == 7; }));
  Group* hk = top(1, "G05", "港股");
  sub(hk, "G0501", "港股", pick([](auto& e) { return e.type == 16; }));
  // The trading products, after the others so their places stay: the index options.
  Group* products = top(1, "G01010", "期權商品");
  // The index options alone (their ids start with their product code); other option products
  // are not the index's.
  sub(products, "G11010110", "台指選擇權",
      pick([](auto& e) { return e.type == 3 && std::strncmp(e.info.szID, "TXO", 3) == 0; }));
  // The index windows' lists: the Hong Kong indices, then every market's (the windows keep the
  // ones whose name says 指數).
  Group* indices = top(1, "G03010", "指數類");
  sub(indices, "G13010010", "港股指數",
      pick([](auto& e) { return e.type == 7 && e.exchCode == "HK"; }));
  // The same choice as G0401. An index of HK is therefore in G0401, in G13010010 and here.
  sub(indices, "G13010015", "各市場指數", pick([](auto& e) { return e.type == 7; }));
  // The market's sector indices as group lists, of the symbols the table holds.
  for (const mvsim::SimSectorGroupList& l : mvsim::SectorGroupLists()) {
    // Ids the table does not hold are dropped. If none is left, the list still gets its top group,
    // but no sub-group.
    std::vector<std::string> ids;
    for (const std::string& id : l.ids)
      if (m_table.Find(id)) ids.push_back(id);
    sub(top(1, l.groupKey, l.groupName), l.key, l.name, std::move(ids));
  }

  // Kind 4: the bid/ask symbol groups; each sub-group holds one market symbol.
  Group* market = top(4, "B01", "大盤");
  // The key follows from the id, not from a count: OTC.TW is B0102 even when the table has no
  // TSE.TW.
  for (const char* id : {"TSE.TW", "OTC.TW"}) {
    if (const SymbolTableEntry* e = m_table.Find(id))
      sub(market, std::string("B01") + (std::string(id) == "TSE.TW" ? "01" : "02"), e->info.szName,
          {e->info.szID});
  }

  // Kind 3: the market's rankings (type 3 lists); each sub-group holds one ranking symbol,
  // whose tick list names the ranked symbols.
  Group* twRanks = top(3, "R01", "台股排行");
  Group* hkRanks = top(3, "R02", "港股排行");
  int twCount = 0, hkCount = 0;
  for (const mvsim::SimRankingList& r : mvsim::RankingLists()) {
    const bool hk = r.exchange == mvsim::kExchHK;
    char key[16];
    // Each market has its own counter, and only the chosen branch counts up. The first Hong Kong
    // ranking is R0201 even if five others came before it, and the next of the others is then
    // R0106.
    std::snprintf(key, sizeof key, "%s%02d", hk ? "R02" : "R01", hk ? ++hkCount : ++twCount);
    sub(hk ? hkRanks : twRanks, key, r.name, {r.id});
  }

  // Kind 12: the alert groups of the catalogue.
  for (const AlertGroup& alert : m_alertGroups) {
    Group* g = top(12, alert.key, alert.name);
    for (const AlertSubGroup& s : alert.subGroups) sub(g, s.key, s.name, s.alertIDs);
  }
}

// ---- lists ----

std::vector<QOSymbolList>* CQOSymbolListMgr::ListsOf(int type) {
  // The default type is no separate store: it shares the user lists, and FindList picks the one
  // list meant. Counting or indexing with it therefore runs over all user lists.
  if (type == LIST_TYPE_DEFAULT || type == LIST_TYPE_USER) return &m_userLists;
  if (type == LIST_TYPE_TRADE) return &m_tradeLists;
  // An unknown type has no lists, so callers must check for null.
  return nullptr;
}

const std::vector<QOSymbolList>* CQOSymbolListMgr::ListsOf(int type) const {
  // The other overload only picks a member's address, so casting const away changes nothing.
  return const_cast<CQOSymbolListMgr*>(this)->ListsOf(type);
}

// Ids match without regard to case. The pointer leads into the vector and holds only until lists
// are added, removed or replaced.
QOSymbolList* CQOSymbolListMgr::FindList(const std::string& id, int type) {
  auto* lists = ListsOf(type);
  if (!lists) return nullptr;
  std::string want = id;
  // For the default type the caller's id is ignored.
  if (type == LIST_TYPE_DEFAULT) want = m_strDefaultID;
  for (auto& l : *lists)
    if (win::EqualNoCase(l.id, want)) return &l;
  return nullptr;
}

const QOSymbolList* CQOSymbolListMgr::FindList(const std::string& id, int type) const {
  return const_cast<CQOSymbolListMgr*>(this)->FindList(id, type);
}

int CQOSymbolListMgr::GetQOSymbolListCount(int type) const {
  const auto* lists = ListsOf(type);
  return lists ? static_cast<int>(lists->size()) : 0;
}

BOOL CQOSymbolListMgr::GetQOSymbolListInfo(int index, QOSymbolListInfo* info, int type) const {
  const auto* lists = ListsOf(type);
  if (!info || !lists || index < 0 || index >= static_cast<int>(lists->size())) return FALSE;
  CopyText(info->szID, (*lists)[index].id);
  CopyText(info->szName, (*lists)[index].name);
  return TRUE;
}

// Falls back to the first list when the default id matches none, so -1 means there are no user
// lists at all.
int CQOSymbolListMgr::GetDefaultListIdx() const {
  for (size_t i = 0; i < m_userLists.size(); ++i)
    if (win::EqualNoCase(m_userLists[i].id, m_strDefaultID)) return static_cast<int>(i);
  return m_userLists.empty() ? -1 : 0;
}

BOOL CQOSymbolListMgr::SetDefaultList(const std::string& id) {
  if (!FindList(id, LIST_TYPE_USER)) return FALSE;
  // Stored as the caller spelled it, which may differ in case from the list's own id; the lookups
  // by default id ignore case.
  m_strDefaultID = id;
  return TRUE;
}

BOOL CQOSymbolListMgr::GetQOSymbolListName(const std::string& id, int type,
                                           std::string& name) const {
  const QOSymbolList* l = FindList(id, type);
  if (!l) return FALSE;
  name = l->name;
  return TRUE;
}

BOOL CQOSymbolListMgr::GetSymbolList(const std::string& id, CListID* list, int type) const {
  const QOSymbolList* l = FindList(id, type);
  if (!l || !list) return FALSE;
  // A default request is stored as a user list with its real id, so the result still means this
  // list after the default changes.
  list->SetData(type == LIST_TYPE_TRADE ? LIST_TYPE_TRADE : LIST_TYPE_USER, l->id, 1);
  std::string ids;
  GetSymbolListIDs(type, l->id, ids, nullptr);
  list->SetNameAndList(l->name, ids);
  return TRUE;
}

BOOL CQOSymbolListMgr::CheckValidSymbolList(const std::string& id, int type) const {
  // Counts as valid as soon as one user list exists, because of the fallback in GetDefaultListIdx.
  if (type == LIST_TYPE_DEFAULT) return GetDefaultListIdx() >= 0;
  return FindList(id, type) != nullptr;
}

// An empty id fails here even for the default type, whose id FindList would otherwise ignore.
BOOL CQOSymbolListMgr::CheckSymbolListExist(const std::string& id, int type) const {
  return !id.empty() && FindList(id, type) != nullptr;
}

BOOL CQOSymbolListMgr::CheckListAndNameExist(const std::string& id, const std::string& name,
                                             int type) const {
  const QOSymbolList* l = FindList(id, type);
  // The id ignores case, but the name has to match exactly.
  return l && l->name == name;
}

int CQOSymbolListMgr::GetQOSymbolCount(const std::string& id, int type) const {
  const QOSymbolList* l = FindList(id, type);
  return l ? static_cast<int>(l->entries.size()) : 0;
}

// Returns TRUE for any entry, so a list row can be shown even when its symbol is unknown. The info
// pointer is not tested here; callers do that.
BOOL CQOSymbolListMgr::EntryInfo(const std::string& entry, SymbolInfo* info) const {
  // Cleared first so that a label or unknown symbol leaves every field but the id at zero.
  std::memset(info, 0, sizeof(*info));
  if (const SymbolTableEntry* e = IsLabel(entry) ? nullptr : m_table.Find(entry)) {
    *info = e->info;
    return TRUE;
  }
  // A label, or a symbol the market does not know: the id alone.
  CopyText(info->szID, entry);
  return TRUE;
}

BOOL CQOSymbolListMgr::GetQOSymbolInfo(const std::string& id, int index, SymbolInfo* info,
                                       int type) const {
  const QOSymbolList* l = FindList(id, type);
  if (!l || !info || index < 0 || index >= static_cast<int>(l->entries.size())) return FALSE;
  return EntryInfo(l->entries[index], info);
}

// Joins the entries with commas, labels included. The text is cleared first, but the optional
// vector is only appended to, so a caller reusing one must empty it.
BOOL CQOSymbolListMgr::GetSymbolListIDs(int type, const std::string& id, std::string& out,
                                        std::vector<std::string>* entries) const {
  const QOSymbolList* l = FindList(id, type);
  if (!l) return FALSE;
  out.clear();
  for (const auto& e : l->entries) {
    if (!out.empty()) out += ',';
    out += e;
    if (entries) entries->push_back(e);
  }
  return TRUE;
}

// A negative exch or kind matches everything. The caller owns the array and must release it with
// delete[]. With no match the result is still TRUE, with a count of 0 and a one-element array, so
// the pointer is not null.
BOOL CQOSymbolListMgr::GetSymbolInfos(int exch, int kind, SymbolInfo** records, int* count) const {
  if (!records || !count) return FALSE;
  std::vector<SymbolInfo> out;
  for (const SymbolTableEntry* e : m_table.GetEntries())
    if ((exch < 0 || e->info.nExch == exch) && (kind < 0 || e->type == kind))
      out.push_back(e->info);
  *records = new SymbolInfo[out.size() ? out.size() : 1];
  std::copy(out.begin(), out.end(), *records);
  *count = static_cast<int>(out.size());
  return TRUE;
}

BOOL CQOSymbolListMgr::GetBaseAttrs(int, int, SymbolInfo** records, int* count, int) const {
  // Outputs are cleared so that a caller who ignores the FALSE does not read an old pointer or
  // count.
  if (records) *records = nullptr;
  if (count) *count = 0;
  return FALSE;
}

// ---- alert catalogue ----

void CQOSymbolListMgr::SetAlertCatalog(std::vector<AlertGroup> groups,
                                       std::vector<AlertDefRecord> definitions) {
  // Both are stored before the rebuild, since BuildGroups makes the kind 12 groups from
  // m_alertGroups.
  m_alertGroups = std::move(groups);
  m_alertDefinitions = std::move(definitions);
  BuildGroups();
}

BOOL CQOSymbolListMgr::GetBaseAttrs(int market, int kind, AlertDefRecord** records, int* count,
                                    int) const {
  if (records) *records = nullptr;
  if (count) *count = 0;
  // Only kind 21 has alert definitions. Unlike GetSymbolInfos, no match means FALSE and a null
  // array; on TRUE the caller owns the array.
  if (!records || !count || kind != 21) return FALSE;
  std::vector<const AlertDefRecord*> found;
  for (const AlertDefRecord& r : m_alertDefinitions)
    if (r.nMarket == market) found.push_back(&r);
  if (found.empty()) return FALSE;
  *records = new AlertDefRecord[found.size()];
  for (size_t i = 0; i < found.size(); ++i) (*records)[i] = *found[i];
  *count = static_cast<int>(found.size());
  return TRUE;
}

// ---- editing ----

BOOL CQOSymbolListMgr::AddSymbolList(const std::string& id, int type, const std::string& name,
                                     const std::string& symbols, int replace) {
  if (type != LIST_TYPE_USER || id.empty() || id.size() > kMaxListID || name.size() > kMaxListName)
    return FALSE;
  std::vector<std::string> entries;
  // Bad entries are dropped one by one and do not refuse the list: "A.TW,,B.TW" gives two entries.
  for (const auto& e : win::SplitTrimmed(symbols, ',', " "))
    if (ValidEntry(e)) entries.push_back(e);
  // With replace set, the list keeps its place and the spelling of its id; only name and entries
  // change. Without it an existing id is refused.
  if (QOSymbolList* l = FindList(id, type)) {
    if (!replace) return FALSE;
    l->name = name;
    l->entries = std::move(entries);
    return TRUE;
  }
  QOSymbolList l = MakeList(id, name);
  l.entries = std::move(entries);
  m_userLists.push_back(std::move(l));
  // The first list added to an empty set becomes the default.
  if (m_strDefaultID.empty()) m_strDefaultID = id;
  return TRUE;
}

BOOL CQOSymbolListMgr::RemoveSymbolList(const std::string& id, int type) {
  auto* lists = ListsOf(type);
  if (!lists || type == LIST_TYPE_TRADE) return FALSE;
  // Searches by the given id rather than through FindList, which for the default type would ignore
  // it and find the default list instead.
  auto it = std::find_if(lists->begin(), lists->end(),
                         [&](const QOSymbolList& l) { return win::EqualNoCase(l.id, id); });
  if (it == lists->end()) return FALSE;
  lists->erase(it);
  // When the default list goes, the first one left takes over, or the id becomes empty if none is
  // left.
  if (win::EqualNoCase(id, m_strDefaultID))
    m_strDefaultID = m_userLists.empty() ? std::string() : m_userLists.front().id;
  return TRUE;
}

// Only the id of the CListID is used: this and the other entry edits below look in the user lists
// whatever type it carries.
BOOL CQOSymbolListMgr::DeleteSymbolList(const CListID& list, int position) {
  QOSymbolList* l = FindList(list.GetID(), LIST_TYPE_USER);
  if (!l || position < 0 || position >= static_cast<int>(l->entries.size())) return FALSE;
  l->entries.erase(l->entries.begin() + position);
  return TRUE;
}

BOOL CQOSymbolListMgr::InsertSymbolList(const CListID& list, int position,
                                        const std::string& symbol, BOOL before) {
  QOSymbolList* l = FindList(list.GetID(), LIST_TYPE_USER);
  if (!l || !ValidEntry(symbol)) return FALSE;
  const int n = static_cast<int>(l->entries.size());
  // With three entries, position 1 gives index 1 before and 2 after. Position 2 after gives 3, the
  // end, and position -1 after gives 0, the front.
  int at = before ? position : position + 1;
  // An empty list has no row to refer to, so any position is accepted.
  if (n == 0) at = 0;
  // An index equal to n is allowed, as insert then appends.
  if (at < 0 || at > n) return FALSE;
  l->entries.insert(l->entries.begin() + at, symbol);
  return TRUE;
}

BOOL CQOSymbolListMgr::ReplaceSymbolList(const CListID& list, int position,
                                         const std::string& symbol) {
  QOSymbolList* l = FindList(list.GetID(), LIST_TYPE_USER);
  if (!l || !ValidEntry(symbol) || position < 0 || position >= static_cast<int>(l->entries.size()))
    return FALSE;
  l->entries[position] = symbol;
  return TRUE;
}

BOOL CQOSymbolListMgr::SwapSymbolList(const CListID& list, int position1, int position2) {
  QOSymbolList* l = FindList(list.GetID(), LIST_TYPE_USER);
  // A missing list counts as empty, which lets one test below cover both cases.
  const int n = l ? static_cast<int>(l->entries.size()) : 0;
  if (!l || position1 < 0 || position2 < 0 || position1 >= n || position2 >= n ||
      position1 == position2)
    return FALSE;
  std::swap(l->entries[position1], l->entries[position2]);
  return TRUE;
}

// ---- trade lists ----

int CQOSymbolListMgr::LoadTSList() { return static_cast<int>(m_tradeLists.size()); }

// The accounts' lists come from the trading library (SetTradeLists); nothing to do here yet.
BOOL CQOSymbolListMgr::UpdateTSLogin(const std::string&) {
  Log().Write(QOLOG_INFO, "CQOSymbolListMgr::UpdateTSLogin: trade lists not available");
  return FALSE;
}

BOOL CQOSymbolListMgr::UpDataTSAccHodling(const std::string&, const std::string&, int) {
  Log().Write(QOLOG_INFO, "CQOSymbolListMgr::UpDataTSAccHodling: trade lists not available");
  return FALSE;
}

// Joins the symbols of all trade lists into one text; a symbol held in two lists appears twice.
// FALSE means no symbol was found.
BOOL CQOSymbolListMgr::GetTSSymbolLists(const std::string&, int, std::string& out) const {
  out.clear();
  for (const QOSymbolList& list : m_tradeLists)
    for (const std::string& entry : list.entries) {
      if (entry.empty() || IsLabelEntry(entry)) continue;
      if (!out.empty()) out += ',';
      out += entry;
    }
  return out.empty() ? FALSE : TRUE;
}

// ---- groups ----

const CQOSymbolListMgr::Group* CQOSymbolListMgr::FindGroup(int kind, const std::string& key) const {
  // Three forms of key work: "G01" for a top group, "G01,G0101" for a sub-group by its path, and
  // "G0101" alone. Without a comma, find gives npos and head is the whole key.
  const std::string::size_type comma = key.find(',');
  const std::string head = key.substr(0, comma);
  const Group* found = nullptr;
  for (const auto& g : m_groups)
    if (g->kind == kind && win::EqualNoCase(g->key, head)) found = g.get();
  if (!found) {
    // A sub-group's key alone also names it.
    for (const auto& g : m_groups)
      if (g->kind == kind)
        for (const auto& c : g->children)
          if (comma == std::string::npos && win::EqualNoCase(c->key, head)) return c.get();
    return nullptr;
  }
  if (comma == std::string::npos) return found;
  // Reached only with a comma and a known top group. For "G01,G0101" the tail "G0101" is looked up
  // among the children of G01 alone.
  const std::string tail = key.substr(comma + 1);
  for (const auto& c : found->children)
    if (win::EqualNoCase(c->key, tail)) return c.get();
  return nullptr;
}

int CQOSymbolListMgr::GetGroupCount(int kind, HSYMGROUP parent) const {
  // With a parent, the kind is ignored and its children are counted.
  if (parent) return static_cast<int>(reinterpret_cast<const Group*>(parent)->children.size());
  return static_cast<int>(std::count_if(m_groups.begin(), m_groups.end(),
                                        [&](const auto& g) { return g->kind == kind; }));
}

BOOL CQOSymbolListMgr::GetGroupInfo(int kind, HSYMGROUP parent, int index, GroupInfo* info) const {
  if (!info || index < 0) return FALSE;
  const Group* g = nullptr;
  if (parent) {
    const auto& children = reinterpret_cast<const Group*>(parent)->children;
    if (index < static_cast<int>(children.size())) g = children[index].get();
  } else {
    // i counts up only for groups of the wanted kind, because the kind is tested first. Index 0 of
    // kind 4 is thus B01, although many kind 1 groups stand before it.
    int i = 0;
    for (const auto& top : m_groups)
      if (top->kind == kind && i++ == index) g = top.get();
  }
  if (!g) return FALSE;
  std::memset(info, 0, sizeof(*info));
  info->nKind = static_cast<int16_t>(g->kind);
  CopyText(info->szKey, g->key);
  CopyText(info->szName, g->name);
  return TRUE;
}

// The handle is the node's own address and holds only until the next BuildGroups.
BOOL CQOSymbolListMgr::GetGroupHandle(int kind, const std::string& key, HSYMGROUP* handle,
                                      int) const {
  const Group* g = FindGroup(kind, key);
  if (!g || !handle) return FALSE;
  *handle = reinterpret_cast<HSYMGROUP>(g);
  return TRUE;
}

BOOL CQOSymbolListMgr::GetGroupName(int kind, const std::string& key, std::string& name,
                                    int) const {
  const Group* g = FindGroup(kind, key);
  if (!g) return FALSE;
  name = g->name;
  return TRUE;
}

BOOL CQOSymbolListMgr::GetGroupName(int, HSYMGROUP handle, std::string& name) const {
  if (!handle) return FALSE;
  name = reinterpret_cast<const Group*>(handle)->name;
  return TRUE;
}

int CQOSymbolListMgr::GetGroupSymbolCount(HSYMGROUP handle) const {
  // A top group gives 0 too, since symbols are kept in its children.
  return handle ? static_cast<int>(reinterpret_cast<const Group*>(handle)->symbols.size()) : 0;
}

BOOL CQOSymbolListMgr::GetGroupSymbolInfo(HSYMGROUP handle, int index, SymbolInfo* info) const {
  if (!handle || !info) return FALSE;
  const auto& symbols = reinterpret_cast<const Group*>(handle)->symbols;
  if (index < 0 || index >= static_cast<int>(symbols.size())) return FALSE;
  // A group symbol the table lacks still gives TRUE, with only its id filled in.
  return EntryInfo(symbols[index], info);
}

BOOL CQOSymbolListMgr::GetGroupListIDs(HSYMGROUP handle, std::string& out) const {
  if (!handle) return FALSE;
  out.clear();
  for (const auto& s : reinterpret_cast<const Group*>(handle)->symbols) {
    if (!out.empty()) out += ',';
    out += s;
  }
  return TRUE;
}

// ---- updates from the hub ----

BOOL CQOSymbolListMgr::UpdateExchSymbolChange(int, const char*, int, int) {
  // The groups are rebuilt from the table, which the hub updates right after this call.
  return TRUE;
}

// The argument is not used: the whole tree is rebuilt, and with it all earlier handles end.
// UpdateGroup does the same.
BOOL CQOSymbolListMgr::UpdateGroupType(int) {
  BuildGroups();
  return TRUE;
}

BOOL CQOSymbolListMgr::UpdateGroup(int, const std::string&) {
  BuildGroups();
  return TRUE;
}

BOOL CQOSymbolListMgr::ReLoadDefaultExch(int) { return TRUE; }

// Only the first part counts: "1,2" looks up the code of exchange 1. If that number is unknown the
// old default stays and the result is FALSE.
BOOL CQOSymbolListMgr::UpdateDefaultExch(const std::string& exchanges) {
  const auto parts = win::SplitTrimmed(exchanges, ',', " ");
  if (parts.empty()) return FALSE;
  // The hub hands over exchange numbers ("1,2"); a code ("TW") is taken as it is.
  const std::string& first = parts.front();
  // The empty test is needed because all_of is true for an empty range.
  if (!first.empty() &&
      std::all_of(first.begin(), first.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    const std::string code = m_table.GetExchCode(std::atoi(first.c_str()));
    if (code.empty()) return FALSE;
    m_strDefaultExch = code;
  } else {
    m_strDefaultExch = first;
  }
  return TRUE;
}

// An id with a dot is taken as complete. With TW as default, "2330" becomes "2330.TW".
std::string CQOSymbolListMgr::HandleDefaultExchangeSymbol(const std::string& id) const {
  if (id.empty() || id.find('.') != std::string::npos) return id;
  return id + "." + m_strDefaultExch;
}

BOOL CQOSymbolListMgr::IsDefaultExchange(int nExch) const {
  const std::string code = m_table.GetExchCode(nExch);
  // The empty test keeps an unknown exchange number from matching a default that is not set.
  return !code.empty() && win::EqualNoCase(code, m_strDefaultExch);
}

// ---- symbol search ----

BOOL CQOSymbolListMgr::GetSymbolInfo(const std::string& id, SymbolInfo* info) const {
  // Unlike EntryInfo, an unknown id gives FALSE and leaves info untouched.
  const SymbolTableEntry* e = info ? m_table.Find(id) : nullptr;
  if (!e) return FALSE;
  *info = e->info;
  return TRUE;
}

void CQOSymbolListMgr::LoadDefExchOrder(const std::vector<int>& order) {
  // m_orderLock guards m_arrDefExchOrder here and in GetDefExchOrder, which copies it out so that
  // a search can sort without holding the lock.
  std::lock_guard<std::mutex> guard(m_orderLock);
  m_arrDefExchOrder = order;
}

BOOL CQOSymbolListMgr::GetDefExchOrder(std::vector<int>& order) const {
  std::lock_guard<std::mutex> guard(m_orderLock);
  order = m_arrDefExchOrder;
  return order.empty() ? FALSE : TRUE;
}

// A non-empty list wins over the text: its ids come back in their own order, up to nMax, without a
// look at the table.
std::vector<std::string> CQOSymbolListMgr::FindSymbols(CSymbolTableMgr* table,
                                                       const std::string& text,
                                                       const std::vector<std::string>& list,
                                                       size_t nMax) const {
  std::vector<std::string> out;
  if (!list.empty()) {
    for (const std::string& id : list) {
      if (out.size() >= nMax) break;
      out.push_back(id);
    }
    return out;
  }
  const std::string key = win::UpperAscii(win::Trim(text));
  // Blank text ends here, because an empty key is a prefix of everything and would match the whole
  // table.
  if (!table || key.empty()) return out;
  std::vector<int> order;
  GetDefExchOrder(order);
  // A lower rank comes first. With the order {2, 1}, exchange 2 ranks 0, exchange 1 ranks 1 and
  // all others share 2.
  auto rank = [&](int exch) {
    const auto it = std::find(order.begin(), order.end(), exch);
    return it == order.end() ? static_cast<int>(order.size())
                             : static_cast<int>(it - order.begin());
  };
  std::vector<std::pair<int, const SymbolTableEntry*>> hits;
  for (const SymbolTableEntry* e : table->GetEntries()) {
    // rfind with position 0 tests for a prefix, so id and code must begin with the key, while both
    // names may hold the text anywhere. szName is compared with its case as typed, the other three
    // in upper case.
    const bool hit = win::UpperAscii(e->info.szID).rfind(key, 0) == 0 ||
                     win::UpperAscii(e->info.szCode).rfind(key, 0) == 0 ||
                     std::string(e->info.szName).find(win::Trim(text)) != std::string::npos ||
                     win::UpperAscii(e->englishName).find(key) != std::string::npos;
    if (hit) hits.emplace_back(rank(e->info.nExch), e);
  }
  // A stable sort keeps the table's order among symbols of equal rank.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [r, e] : hits) {
    // The limit is applied after sorting, so hits from preferred exchanges are not pushed out by
    // ones earlier in the table.
    if (out.size() >= nMax) break;
    out.push_back(e->info.szID);
  }
  return out;
}

BOOL CQOSymbolListMgr::DoSearchUI(CSymbolTableMgr* table, CWnd* owner, const std::string& text,
                                  const std::vector<std::string>& list, std::string& chosen) {
  CSymbolSearchDlg dlg(this, table ? table : &m_table, text, list, owner);
  // OK with nothing chosen counts as a cancel, and the caller's text stays as it was.
  if (dlg.DoModal() != IDOK || dlg.GetChosen().empty()) return FALSE;
  chosen = dlg.GetChosen();
  return TRUE;
}

BOOL CQOSymbolListMgr::DoSearchFinIndi(CWnd*, const std::string&, std::string&, std::string&) {
  Log().Write(QOLOG_INFO, "CQOSymbolListMgr::DoSearchFinIndi not available");
  return FALSE;
}

BOOL CQOSymbolListMgr::DoSearchCommIndi(CWnd*, const std::string&, std::string&, std::string&,
                                        const std::string&, const std::string&, int) {
  Log().Write(QOLOG_INFO, "CQOSymbolListMgr::DoSearchCommIndi not available");
  return FALSE;
}

BOOL CQOSymbolListMgr::DoSearchOptionIndi(CWnd*, const std::string&, std::string&, std::string&,
                                          std::string&) {
  Log().Write(QOLOG_INFO, "CQOSymbolListMgr::DoSearchOptionIndi not available");
  return FALSE;
}

// ---- modal editors ----

BOOL CQOSymbolListMgr::DoSelectUI(CSymbolTableMgr*, CWnd* owner, int* type, std::string* id, int,
                                  BOOL) {
  // Both values go in as the starting choice and come out as the result, and are written only
  // after OK with a type that is not negative.
  if (!type || !id) return FALSE;
  CSelectListDlg dialog(this, *type, *id, owner);
  if (dialog.DoModal() != IDOK || dialog.GetChosenType() < 0) return FALSE;
  *type = dialog.GetChosenType();
  *id = dialog.GetChosenID();
  return TRUE;
}

BOOL CQOSymbolListMgr::DoSymbolListUI(CQOSymbolListMgr* mgr, CSymbolTableMgr* table, CWnd* owner) {
  CSymbolListDlg dialog(mgr ? mgr : this, table ? table : &m_table, owner);
  // OK without a change also returns FALSE, and no notice is sent.
  if (dialog.DoModal() != IDOK || !dialog.IsChanged()) return FALSE;
  qosymbol::detail::AnnounceListsChanged(dialog.GetChangeText());
  return TRUE;
}

BOOL CQOSymbolListMgr::DoGroupListUI(CQOSymbolListMgr* mgr, CSymbolTableMgr* table, CListID* list,
                                     int, CWnd* owner, int) {
  if (!list) return FALSE;
  CGroupListDlg dialog(mgr ? mgr : this, table ? table : &m_table, *list, owner);
  // Unlike DoSymbolListUI and DoSymbolAddUI, this sends no notice itself and only reports the
  // change to the caller.
  return dialog.DoModal() == IDOK && dialog.IsChanged() ? TRUE : FALSE;
}

BOOL CQOSymbolListMgr::DoSymbolAddUI(CQOSymbolListMgr* mgr, CSymbolTableMgr* table, CWnd* owner,
                                     const std::string& symbol, const std::string& listID) {
  CSymbolAddDlg dialog(mgr ? mgr : this, table ? table : &m_table, symbol, listID, owner);
  if (dialog.DoModal() != IDOK || !dialog.IsChanged()) return FALSE;
  qosymbol::detail::AnnounceListsChanged("");
  return TRUE;
}

BOOL CQOSymbolListMgr::DoGroupSymbolAdd(CWnd*, CListID*) {
  Log().Write(QOLOG_INFO, "CQOSymbolListMgr::DoGroupSymbolAdd not available");
  return FALSE;
}
