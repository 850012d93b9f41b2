/*
 * Keeps the title sets in two lists, the built-in system sets and the user's own, and loads and
 * stores them as one XML file. Update rebuilds both lists from the constant tables and the file;
 * the save calls check field ids against kFields, change the lists and then write the whole file.
 * Indexes run through the system sets first and the user sets after them. The editor calls work on
 * a dialog's title, hand it to a save call and send the change notice only after the save
 * succeeded. Titles are handed out as raw pointers into the lists, so a pointer does not outlive
 * an Update.
 */
#include "qoTitle/QOTitleMgr.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <sstream>

#include <pugixml.hpp>

#include "QOLog/QOLog.h"
#include "QOVProxy/QOVProxy.h"
#include "qoTitle/TitleEditDlg.h"
#include "qoTitle/TitleListDlg.h"
#include "win/MessageBox.h"
#include "feed/Fields.h"
#include "win/Path.h"

namespace {

// Fields 1 and 2 are the symbol's id and name; the others are the quote fields of qoStock.
struct FieldName {
  int id;
  const char* name;
  // Compared as text by GetFieldGroupContent, so the fields of one group must spell it
  // identically.
  const char* group;
};
// The order also shows outside: GetFieldGroupNames lists the groups by first appearance here, and
// GetFieldGroupContent keeps this order within a group.
constexpr FieldName kFields[] = {
    {1, "代碼", "基本"},
    {2, "名稱", "基本"},
    {FIELD_TIME, "時間", "基本"},
    {FIELD_LAST_PRICE, "成交", "價格"},
    {FIELD_BEST_BID, "買進", "價格"},
    {FIELD_BEST_ASK, "賣出", "價格"},
    {FIELD_CHANGE, "漲跌", "價格"},
    {FIELD_CHANGE_RATIO, "幅度", "價格"},
    {FIELD_OPEN_PRICE, "開盤", "價格"},
    {FIELD_HIGH_PRICE, "最高", "價格"},
    {FIELD_LOW_PRICE, "最低", "價格"},
    {FIELD_REF_PRICE, "參考價", "價格"},
    {FIELD_UPPER_LIMIT, "漲停", "價格"},
    {FIELD_LOWER_LIMIT, "跌停", "價格"},
    {FIELD_AVG_PRICE, "均價", "價格"},
    {FIELD_TICK_VOLUME, "單量", "量"},
    {FIELD_TOTAL_VOLUME, "總量", "量"},
    {FIELD_PREV_VOLUME, "昨量", "量"},
    {FIELD_INNER_VOLUME, "內盤", "量"},
    {FIELD_OUTER_VOLUME, "外盤", "量"},
    {FIELD_BID_SIDE_TOTAL, "委買量", "量"},
    {FIELD_ASK_SIDE_TOTAL, "委賣量", "量"},
    {FIELD_TREND_MARKS, "走勢", "圖形"},
    {FIELD_KBAR, "K線", "圖形"},
    // Later fields only ever go at the end: the colour settings keep one entry per field of
    // this table, in its order.
    {161, "幅度圖", "圖形"},  // a bar of the change ratio
    // Options and warrants: figures of the contract and of its underlying (the spot).
    {114, "內含價值", "衍生"},
    {151, "時間價值", "衍生"},
    {141, "標的價", "衍生"},
    {142, "履約價", "衍生"},
    {143, "價內外%", "衍生"},  // percent in the money
    {208, "標的", "衍生"},     // the underlying's id
    {268, "標的成交", "衍生"},
    {269, "標的漲跌", "衍生"},
    {270, "標的幅度", "衍生"},
    // Related symbols: the underlying ids and their ratio, the differences to the related one.
    {159, "連結標的", "相關"},
    {160, "標的比", "相關"},
    {66, "價差", "相關"},
    {217, "基差", "相關"},
};

const FieldName* FindField(int id) {
  for (const auto& f : kFields)
    if (f.id == id) return &f;
  return nullptr;
}

// The built-in system sets; the user's changes to them are stored as SysTitle entries.
struct SystemSet {
  const char* id;
  const char* name;
  // Must be written exactly as GetFieldList prints it, without spaces or leading zeros, because
  // WriteFile compares the two texts to see whether the user changed the set.
  const char* fields;
};
// These ids are reserved: Update treats a file with a user's Title under one of them as damaged,
// and SetUserTitle refuses them.
constexpr SystemSet kSystemSets[] = {
    {CQOTitleMgr::kDefaultID, "報價", "1,2,47,48,78,79,51,52,49,50,7,8,9,6"},
    {"SYS_PRICE", "價格", "1,2,48,78,79,7,8,9,10,11,77"},
    {"SYS_VOLUME", "成交量", "1,2,48,51,52,13,14,15,106,107"},
};

const SystemSet* FindSystemSet(const std::string& id) {
  for (const auto& s : kSystemSets)
    if (id == s.id) return &s;
  return nullptr;
}

// The log is opened once, on the first call; later calls return the same object.
CQOLog& Log() {
  static CQOLog log;
  static const bool opened = log.Open(nullptr, "Qo", "Title");
  (void)opened;
  return log;
}

// ParseFields checks only the form of the list; this also requires each id to be in kFields.
// "1,2:60000" parses but is refused here, as 60000 is not in the table.
bool KnownFields(const std::string& text) {
  std::vector<std::vector<int>> columns;
  if (!CQOTitle::ParseFields(text, columns)) return false;
  for (const auto& c : columns)
    for (int id : c)
      if (!FindField(id)) return false;
  return true;
}

}  // namespace

namespace qotitle::mgr {

// The login service's command for changed title sets.
constexpr int kTitlesChangedCall = 5;

void AnnounceTitlesChanged() { QOVCall("", -1, kTitlesChangedCall, ""); }

// Returns FALSE so that an editor can report the failure and return in one statement.
BOOL NotStored(CWnd* owner) {
  ::MessageBox(owner ? owner->GetSafeHwnd() : nullptr, "報價欄位無法儲存。", "報價欄位設定",
               MB_OK | MB_ICONWARNING);
  return FALSE;
}

}  // namespace qotitle::mgr

CQOTitleMgr::CQOTitleMgr() = default;
CQOTitleMgr::~CQOTitleMgr() = default;

// A folder with or without a trailing slash gives the same path. Update and WriteFile test
// m_strFolder for empty before they use the file.
std::string CQOTitleMgr::FilePath() const {
  std::string folder = win::NativePath(m_strFolder);
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder + kFileName;
}

void CQOTitleMgr::BuildSystemSets() {
  m_system.clear();
  for (const auto& s : kSystemSets)
    m_system.push_back(std::make_unique<CQOTitle>(s.id, s.name, s.fields, TRUE));
}

// The result of Update is ignored: with no file yet, the system sets are still built and the
// manager is usable.
BOOL CQOTitleMgr::Init(const std::string& dataFolder) {
  m_strFolder = dataFolder;
  Update();
  return TRUE;
}

BOOL CQOTitleMgr::InitVersion(int version) {
  m_nVersion = version;
  return TRUE;
}

// Destroys and remakes the title objects, so pointers from GetTitle or GetTitleList must be
// fetched again afterwards. FALSE means that only the unchanged system sets are there.
BOOL CQOTitleMgr::Update() {
  BuildSystemSets();
  m_user.clear();
  const std::string path = FilePath();
  std::string bytes;
  // A file that is absent or cannot be read is not treated as damaged, so nothing is moved aside.
  if (m_strFolder.empty() || !win::ReadFileBytes(path, bytes)) return FALSE;
  pugi::xml_document doc;
  bool ok = static_cast<bool>(doc.load_buffer(bytes.data(), bytes.size()));
  pugi::xml_node root = doc.child("TitleList");
  ok = ok && root && root.attribute("Version").as_int() == 1;
  std::vector<std::unique_ptr<CQOTitle>> read;
  // The nodes point into doc, which must stay alive until they are applied below.
  std::vector<std::pair<std::string, pugi::xml_node>> changed;  // system sets the user changed
  std::set<std::string> ids;
  // When the header check has failed, the loop starts from an empty node and does not run.
  for (pugi::xml_node n = ok ? root.first_child() : pugi::xml_node(); n; n = n.next_sibling()) {
    const std::string id = n.attribute("ID").as_string();
    const std::string fields = n.attribute("Fields").as_string();
    const bool sys = std::strcmp(n.name(), "SysTitle") == 0;
    // One bad entry condemns the whole file: an unknown element, an empty or repeated id, a
    // SysTitle whose id is not built in, a Title whose id is, or a field list with an unknown
    // field.
    if ((!sys && std::strcmp(n.name(), "Title") != 0) || id.empty() ||
        sys != (FindSystemSet(id) != nullptr) || !ids.insert(id).second || !KnownFields(fields)) {
      ok = false;
      break;
    }
    // System changes are only noted here and applied after the last entry has passed, so a damaged
    // file cannot leave some system sets changed.
    if (sys)
      changed.emplace_back(id, n);
    else
      read.push_back(std::make_unique<CQOTitle>(id, n.attribute("Name").as_string(), fields, FALSE,
                                                n.attribute("CycleTime").as_int()));
  }
  if (!ok) {
    // Keep the damaged file for recovery; never write over it.
    const std::string aside = path + ".bad";
    ::DeleteFile(aside.c_str());
    ::MoveFile(path.c_str(), aside.c_str());
    Log().Write(QOLOG_INFO, "CQOTitleMgr: damaged %s set aside", kFileName);
    return FALSE;
  }
  // GetTitle cannot give null here: the loop above let only built-in ids through, and
  // BuildSystemSets has made a title for each of them.
  for (const auto& [id, n] : changed) {
    CQOTitle* t = GetTitle(id);
    t->ChangeTitleField(n.attribute("Fields").as_string());
    t->SetCycleTime(n.attribute("CycleTime").as_int());
  }
  m_user = std::move(read);
  return TRUE;
}

CQOTitle* CQOTitleMgr::GetTitle(const std::string& id) const {
  for (const auto& t : m_system)
    if (t->GetID() == id) return t.get();
  for (const auto& t : m_user)
    if (t->GetID() == id) return t.get();
  return nullptr;
}

BOOL CQOTitleMgr::GetDefault(CQOTitle** out) const {
  const CQOTitle* t = GetTitle(kDefaultID);
  if (!t || !out) return FALSE;
  *out = new CQOTitle(*t);
  return TRUE;
}

std::vector<CQOTitle*> CQOTitleMgr::GetTitleList() const {
  std::vector<CQOTitle*> out;
  for (const auto& t : m_system) out.push_back(t.get());
  for (const auto& t : m_user) out.push_back(t.get());
  return out;
}

BOOL CQOTitleMgr::SetUserTitle(const std::string& id, const std::string& name,
                               const std::string& fields) {
  // Changes memory only; the set reaches the file with the next save. An existing set takes the
  // new columns and keeps its name and cycle time.
  if (id.empty() || !KnownFields(fields)) return FALSE;
  CQOTitle* t = GetTitle(id);
  if (t && t->IsSystemTitle()) return FALSE;
  if (t) return t->ChangeTitleField(fields);
  m_user.push_back(std::make_unique<CQOTitle>(id, name, fields, FALSE));
  return TRUE;
}

// Works in two passes: the first checks the list and makes an empty slot per user set, the second
// fills the slots. Nothing is moved out of m_user until the whole list has passed.
BOOL CQOTitleMgr::SaveTitleList(const std::vector<CQOTitle*>& list) {
  std::vector<std::unique_ptr<CQOTitle>> user;
  std::set<std::string> ids;
  for (const CQOTitle* t : list) {
    if (!t || t->IsSystemTitle() || FindSystemSet(t->GetID())) continue;
    if (t->GetID().empty() || !ids.insert(t->GetID()).second || !KnownFields(t->GetFieldList()))
      return FALSE;
    user.push_back(nullptr);
  }
  // The manager's own sets keep their objects: callers still hold them.
  size_t k = 0;
  for (const CQOTitle* t : list) {
    // Must skip exactly what the first pass skipped, or k would no longer match the slots.
    if (!t || t->IsSystemTitle() || FindSystemSet(t->GetID())) continue;
    // The move leaves a null in m_user, which no later title of the list can match.
    for (auto& own : m_user)
      if (own.get() == t) user[k] = std::move(own);
    if (!user[k]) user[k] = std::make_unique<CQOTitle>(*t);
    ++k;
  }
  // User sets that were not in the list are destroyed here, so leaving a set out deletes it.
  m_user = std::move(user);
  return WriteFile();
}

BOOL CQOTitleMgr::SaveSysTitleList(const CQOTitle* title) {
  if (!title || !KnownFields(title->GetFieldList())) return FALSE;
  CQOTitle* own = nullptr;
  // Looks in the system sets alone, so the id of a user set gives FALSE.
  for (const auto& t : m_system)
    if (t->GetID() == title->GetID()) own = t.get();
  if (!own) return FALSE;
  // A caller may have edited the manager's own object in place; then there is nothing to copy,
  // only to write.
  if (own != title) {
    own->ChangeTitleField(title->GetFieldList());
    own->SetCycleTime(title->GetCycleTime());
  }
  return WriteFile();
}

BOOL CQOTitleMgr::WriteFile() const {
  if (m_strFolder.empty()) return FALSE;
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("TitleList");
  root.append_attribute("Version") = 1;
  // Only the system sets that differ from the built-in ones are kept.
  for (const auto& t : m_system) {
    const SystemSet* s = FindSystemSet(t->GetID());
    // A set put back to its built-in columns and no cycle time thus loses its entry, and the next
    // Update takes it from kSystemSets.
    if (s && t->GetFieldList() == s->fields && t->GetCycleTime() == 0) continue;
    pugi::xml_node n = root.append_child("SysTitle");
    n.append_attribute("ID") = t->GetID().c_str();
    // GetFieldList returns a temporary; pugixml copies the text during the assignment.
    n.append_attribute("Fields") = t->GetFieldList().c_str();
    if (t->GetCycleTime()) n.append_attribute("CycleTime") = t->GetCycleTime();
  }
  for (const auto& t : m_user) {
    pugi::xml_node n = root.append_child("Title");
    n.append_attribute("ID") = t->GetID().c_str();
    n.append_attribute("Name") = t->GetName().c_str();
    n.append_attribute("Fields") = t->GetFieldList().c_str();
    if (t->GetCycleTime()) n.append_attribute("CycleTime") = t->GetCycleTime();
  }
  std::ostringstream out;
  doc.save(out, "  ");
  // The folder may not exist before the first save.
  win::CreateDirectories(win::NativePath(m_strFolder));
  return win::WriteFileAtomic(FilePath(), out.str()) ? TRUE : FALSE;
}

std::vector<std::string> CQOTitleMgr::GetFieldGroupNames() const {
  std::vector<std::string> out;
  for (const auto& f : kFields) {
    bool seen = false;
    // A group is added only at its first field, so a group spread over the table would still be
    // listed once.
    for (const auto& g : out) seen = seen || g == f.group;
    if (!seen) out.push_back(f.group);
  }
  return out;
}

BOOL CQOTitleMgr::GetFieldGroupContent(const std::string& group, std::vector<int>& fields) const {
  fields.clear();
  for (const auto& f : kFields)
    if (group == f.group) fields.push_back(f.id);
  return fields.empty() ? FALSE : TRUE;
}

const std::vector<int>& CQOTitleMgr::GetFieldTable() const {
  // The library's own table, the same for every manager; made once, as cells ask for it while
  // they paint.
  static const std::vector<int> table = [this] {
    std::vector<int> out;
    // Goes group by group rather than straight through kFields. The two orders agree as long as
    // each group's fields stand together there.
    for (const std::string& group : GetFieldGroupNames()) {
      std::vector<int> fields;
      GetFieldGroupContent(group, fields);
      out.insert(out.end(), fields.begin(), fields.end());
    }
    return out;
  }();
  return table;
}

BOOL CQOTitleMgr::GetFieldName(int field, char* buffer) const {
  const FieldName* f = FindField(field);
  if (!f || !buffer) return FALSE;
  // strncpy fills the rest with zeros, so all 260 bytes are written even for a short name.
  std::strncpy(buffer, f->name, 259);
  buffer[259] = '\0';
  return TRUE;
}

CQOTitle* CQOTitleMgr::GetTitle(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  const size_t i = static_cast<size_t>(index);
  // With the three system sets, index 2 is the last of them and index 4 is m_user[1].
  return i < m_system.size() ? m_system[i].get() : m_user[i - m_system.size()].get();
}

BOOL CQOTitleMgr::GetTitle(int index, CQOTitle** copy) const {
  const CQOTitle* t = GetTitle(index);
  if (!copy || !t) return FALSE;
  *copy = new CQOTitle(*t);
  return TRUE;
}

BOOL CQOTitleMgr::DeleteUserTitle(const std::string& id) {
  const auto it =
      std::find_if(m_user.begin(), m_user.end(),
                   [&](const std::unique_ptr<CQOTitle>& t) { return t->GetID() == id; });
  // Only user sets are searched, so a system id ends here too.
  if (it == m_user.end()) return FALSE;
  // Destroys the title, so pointers to it end here, before the file is written.
  m_user.erase(it);
  return WriteFile();
}

// ---- editors ----

BOOL CQOTitleMgr::DoTitleListUI(CWnd* owner) {
  CTitleListDlg dialog(this, owner);
  dialog.DoModal();
  // The sets' editors told the programs of each change; a deletion is told here.
  if (dialog.IsDeleted()) qotitle::mgr::AnnounceTitlesChanged();
  return dialog.IsChanged() ? TRUE : FALSE;
}

BOOL CQOTitleMgr::DoTitleEditUI(const std::string& id, CWnd* owner) {
  const CQOTitle* own = GetTitle(id);
  if (!own) {
    Log().Write(QOLOG_INFO, "CQOTitleMgr::DoTitleEditUI: no title set \"%s\"", id.c_str());
    return FALSE;
  }
  CTitleEditDlg dialog(this, *own, false, owner);
  if (dialog.DoModal() != IDOK) return FALSE;
  const CQOTitle& edited = dialog.GetTitle();
  own = GetTitle(id);  // the dialog may have run while the sets were read again
  if (!own) return FALSE;
  // OK without a change counts as no edit: nothing is written and no notice goes out.
  if (edited.GetFieldList() == own->GetFieldList() && edited.GetName() == own->GetName() &&
      edited.GetCycleTime() == own->GetCycleTime())
    return FALSE;
  BOOL saved = FALSE;
  if (edited.IsSystemTitle()) {
    saved = SaveSysTitleList(&edited);
  } else {
    // The edited title takes the place of its set in the list, which keeps the order. As it is not
    // one of the manager's objects, SaveTitleList stores a copy; the const_cast only suits the
    // list's type, since the titles are read as const there.
    std::vector<CQOTitle*> list = GetTitleList();
    for (CQOTitle*& entry : list)
      if (entry->GetID() == id) entry = const_cast<CQOTitle*>(&edited);
    saved = SaveTitleList(list);
  }
  if (!saved) return qotitle::mgr::NotStored(owner);
  qotitle::mgr::AnnounceTitlesChanged();
  return TRUE;
}

BOOL CQOTitleMgr::DoTitleNewUI(CWnd* owner) {
  // The first free id of the form U<n>, named after it.
  std::string id;
  int n = 1;
  // The loop steps n once more after finding the id, hence the n - 1 below: with U1 and U2 taken,
  // id is U3, n ends at 4 and the name gets 3.
  for (; id.empty(); ++n)
    if (!GetTitle("U" + std::to_string(n))) id = "U" + std::to_string(n);
  const CQOTitle start(id, "自訂" + std::to_string(n - 1), "1,2", FALSE);
  CTitleEditDlg dialog(this, start, true, owner);
  if (dialog.DoModal() != IDOK) return FALSE;
  const CQOTitle& made = dialog.GetTitle();
  // Fetched after the dialog has closed, so sets read again meanwhile are included. Should the id
  // have been taken by then, SaveTitleList refuses the duplicate.
  std::vector<CQOTitle*> list = GetTitleList();
  list.push_back(const_cast<CQOTitle*>(&made));
  if (!SaveTitleList(list)) return qotitle::mgr::NotStored(owner);
  qotitle::mgr::AnnounceTitlesChanged();
  return TRUE;
}
