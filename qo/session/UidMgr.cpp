/*
 * Keeps the trade user ids of each trading service in memory, with their accounts, certificate
 * records, login state and key. The array finds the service by its id and hands the work to that
 * service's manager, which finds the UID's record and works on it. Records and accounts sit behind
 * unique pointers, so a pointer handed out outlives growth and reordering of the lists, but not
 * removal of its item. The primary UID also names the association file, through which the other
 * UIDs are saved and loaded again, so it must be set before Serialize.
 */
#include "qo/session/UidMgr.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <sstream>

#include "qo/base/SharedUtil.h"
#include "qo/session/SessionDetail.h"
#include "win/Codec.h"
#include "win/Path.h"
#include "win/TextCase.h"

namespace {

using session::detail::FieldText;

std::string AccountText(const NXP_ACCOUNT_RECORD& a) {
  return FieldText(a.szAccount, sizeof(a.szAccount));
}
std::string AccountUid(const NXP_ACCOUNT_RECORD& a) { return FieldText(a.szUID, sizeof(a.szUID)); }
std::string AccountDispUid(const NXP_ACCOUNT_RECORD& a) {
  return FieldText(a.szDispUID, sizeof(a.szDispUID));
}

// Looks for the encoding only inside the XML declaration, so the same words further down do not
// count. The bytes must begin with "<?xml" directly; a leading blank or byte order mark gives
// false. Case does not matter: encoding="Big5" is found too.
bool StartsWithBig5Declaration(const std::string& bytes) {
  const std::size_t end = bytes.find("?>");
  if (end == std::string::npos || bytes.compare(0, 5, "<?xml") != 0) return false;
  return win::LowerAscii(bytes.substr(0, end)).find("encoding=\"big5\"") != std::string::npos;
}

}  // namespace

void CUidRecord::FreeAccountsAndCA() {
  m_arrAccounts.clear();
  m_arrCA.clear();
}

CUidMgr::CUidMgr(const std::string& tsid) : m_strTSID(tsid) { m_list.reserve(10); }

CUidMgr::~CUidMgr() { Clear(TRUE); }

// UIDs are compared with case, unlike account texts: "a1" and "A1" are two records.
CUidRecord* CUidMgr::FindByUid(const std::string& uid) const {
  for (const auto& r : m_list)
    if (r->m_strUid == uid) return r.get();
  return nullptr;
}

CUidRecord* CUidMgr::GetUidAt(int index) const {
  if (index < 0 || index >= static_cast<int>(m_list.size())) return nullptr;
  return m_list[static_cast<std::size_t>(index)].get();
}

// The UID and its display text are taken from the account itself. When the UID is held already,
// AddUid returns that record and leaves its display text as it was.
int CUidMgr::AddAccount(const NXP_ACCOUNT_RECORD* account) {
  if (!account) return 0;
  CUidRecord* rec = AddUid(AccountUid(*account), AccountDispUid(*account));
  const std::string text = AccountText(*account);
  for (auto& held : rec->m_arrAccounts) {
    // Kind and text must both match. The same text under kinds 1 and 2 therefore makes two
    // entries, while a repeat of kind 1 overwrites the first in place, and pointers to it then
    // show the new data.
    if (held->nAccType == account->nAccType && win::EqualNoCase(AccountText(*held), text)) {
      *held = *account;
      return 1;
    }
  }
  rec->m_arrAccounts.push_back(std::make_unique<NXP_ACCOUNT_RECORD>(*account));
  return 1;
}

CUidRecord* CUidMgr::AddUid(const std::string& uid, const std::string& dispUid) {
  if (CUidRecord* found = FindByUid(uid)) return found;
  auto rec = std::make_unique<CUidRecord>();
  rec->m_strUid = uid;
  rec->m_strDispUid = dispUid;
  m_list.push_back(std::move(rec));
  return m_list.back().get();
}

// The kind is not compared here: a text held under two kinds loses both entries. The UID's record
// stays even when its last account goes, and an unknown UID or a null account counts as done.
int CUidMgr::RemoveAccount(const NXP_ACCOUNT_RECORD* account) {
  if (!account) return 1;
  CUidRecord* rec = FindByUid(AccountUid(*account));
  if (!rec) return 1;
  const std::string text = AccountText(*account);
  auto& accs = rec->m_arrAccounts;
  accs.erase(std::remove_if(accs.begin(), accs.end(),
                            [&](const auto& a) { return win::EqualNoCase(AccountText(*a), text); }),
             accs.end());
  return 1;
}

NXP_ACCOUNT_RECORD* CUidMgr::FindAccount(const std::string& uid, const std::string& account) const {
  CUidRecord* rec = FindByUid(uid);
  if (!rec) return nullptr;
  for (const auto& a : rec->m_arrAccounts)
    if (win::EqualNoCase(AccountText(*a), account)) return a.get();
  return nullptr;
}

int CUidMgr::RemoveUid(const std::string& uid, BOOL bRemove) {
  for (auto it = m_list.begin(); it != m_list.end(); ++it) {
    if ((*it)->m_strUid != uid) continue;
    (*it)->FreeAccountsAndCA();
    // Erasing makes the iterator invalid, so the loop has to end right after it.
    if (bRemove) m_list.erase(it);
    break;
  }
  return 1;
}

int CUidMgr::Clear(BOOL bRemove) {
  for (auto& r : m_list) r->FreeAccountsAndCA();
  if (bRemove) m_list.clear();
  return 1;
}

int CUidMgr::AddCA(const std::string& uid, const NXP_CA_RECORD* ca) {
  CUidRecord* rec = FindByUid(uid);
  if (!rec || !ca) return 0;
  // The whole record is compared byte by byte, so a record that differs in a single byte is kept
  // as a further entry.
  for (const auto& held : rec->m_arrCA)
    if (std::memcmp(held.get(), ca, sizeof(NXP_CA_RECORD)) == 0) return 1;
  rec->m_arrCA.push_back(std::make_unique<NXP_CA_RECORD>(*ca));
  return 1;
}

int CUidMgr::ClearCA(const std::string& uid) {
  if (CUidRecord* rec = FindByUid(uid)) rec->m_arrCA.clear();
  return 1;
}

// An empty text leaves the primary UID as it is, so a call with one just reads it.
std::string CUidMgr::SetMainUid(const std::string& uid) {
  if (!uid.empty()) m_strMainUid = uid;
  return m_strMainUid;
}

void CUidMgr::SetLoginState(const std::string& uid, int state) {
  if (CUidRecord* rec = FindByUid(uid)) rec->m_nLoginState = state;
}

int CUidMgr::GetLoginState(const std::string& uid) const {
  const CUidRecord* rec = FindByUid(uid);
  return rec ? rec->m_nLoginState : 0;
}

void CUidMgr::SetAuthKey(const std::string& uid, const std::string& key) {
  if (CUidRecord* rec = FindByUid(uid)) rec->m_strAuthKey = key;
}

std::string CUidMgr::GetAuthKey(const std::string& uid) const {
  const CUidRecord* rec = FindByUid(uid);
  return rec ? rec->m_strAuthKey : std::string();
}

// Exchanges the two owning pointers rather than the records' contents, so pointers to either
// record stay good and only their indexes change. Giving the same held UID twice changes nothing
// and returns 1.
int CUidMgr::Swap(const std::string& uidA, const std::string& uidB) {
  auto find = [this](const std::string& uid) {
    return std::find_if(m_list.begin(), m_list.end(),
                        [&](const auto& r) { return r->m_strUid == uid; });
  };
  auto a = find(uidA);
  auto b = find(uidB);
  if (a == m_list.end() || b == m_list.end()) return 0;
  std::iter_swap(a, b);
  return 1;
}

std::string CUidMgr::GetAssocFilePath() const {
  // The UID comes from the broker: it may only name a file inside the UID folder.
  if (m_strMainUid.empty() || m_strMainUid.find_first_of("/\\") != std::string::npos)
    return std::string();
  const std::string folder = GetModuleFolder() + "\\USER\\UID";
  std::string path;
  if (!win::JoinInside(folder, m_strMainUid + ".uid", path)) return std::string();
  return path;
}

// Loading merges into the list: UIDs already held keep their record, and the others are appended
// in file order. The primary UID is not among the Assoc entries and the root's attributes are not
// read back, so loading does not add a record for it.
int CUidMgr::Serialize(BOOL bLoad) {
  const std::string path = GetAssocFilePath();
  if (bLoad) {
    std::string bytes;
    if (path.empty() || !win::ReadFileBytes(path, bytes)) return 0;
    // The parser is told below to take the buffer as UTF-8 whatever the declaration says, so Big5
    // bytes have to be converted first.
    if (StartsWithBig5Declaration(bytes)) bytes = win::Big5ToUtf8(bytes);
    pugi::xml_document doc;
    if (!doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8))
      return 0;
    pugi::xml_node root = doc.child("TSUID");
    if (!root) return 0;
    for (pugi::xml_node assoc : root.children("Assoc")) {
      const std::string uid = assoc.attribute("UID").as_string();
      const std::string disp = assoc.attribute("DispUID").as_string();
      // A missing attribute reads as an empty text, so an entry lacking either one is skipped and
      // the rest still load.
      if (!uid.empty() && !disp.empty()) AddUid(uid, disp);
    }
    return 1;
  }

  // One UID has no associates to record. This test comes before the path test, so such a save
  // succeeds even without a primary UID, and a file from an earlier save stays on disk.
  if (m_list.size() < 2) return 1;
  if (path.empty()) return 0;
  const std::string folder = win::NativePath(GetModuleFolder() + "\\USER\\UID");
  if (!PathFileExists(folder.c_str()) && !CreateDirectory(folder.c_str())) return 0;

  pugi::xml_document doc;
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "big5";
  pugi::xml_node root = doc.append_child("TSUID");
  // When the primary UID has no record, the root's attributes are written empty and every held UID
  // becomes an Assoc entry.
  const CUidRecord* main = FindByUid(m_strMainUid);
  root.append_attribute("UID") = main ? main->m_strUid.c_str() : "";
  root.append_attribute("DispUID") = main ? main->m_strDispUid.c_str() : "";
  for (const auto& r : m_list) {
    if (r->m_strUid == m_strMainUid) continue;
    pugi::xml_node assoc = root.append_child("Assoc");
    assoc.append_attribute("UID") = r->m_strUid.c_str();
    assoc.append_attribute("DispUID") = r->m_strDispUid.c_str();
  }
  std::ostringstream out;
  doc.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
  // The document is built in memory as UTF-8 and converted only here, so that the bytes on disk
  // agree with the "big5" in the declaration.
  return win::WriteFileAtomic(path, win::Utf8ToBig5(out.str())) ? 1 : 0;
}

// Lines without a value are left out. With primary "A1", current "A2", no account and no key the
// result is "X-ZW-UIDMAIN: A1" and "X-ZW-UID: A2", each ended by CR LF. The result can contain the
// authorisation key, so it must be kept out of logs just like the key.
std::string CUidMgr::BuildHeaders(const std::string& accountId) const {
  const CUidRecord* current = FindByUid(m_strCurrentUid);
  if (!current) return std::string();
  std::string headers;
  if (!m_strMainUid.empty()) headers += "X-ZW-UIDMAIN: " + m_strMainUid + "\r\n";
  if (!m_strCurrentUid.empty()) headers += "X-ZW-UID: " + m_strCurrentUid + "\r\n";
  if (!accountId.empty()) headers += "X-ZW-AID: " + accountId + "\r\n";
  if (!current->m_strAuthKey.empty()) headers += "X-ZW-AUTHKEY: " + current->m_strAuthKey + "\r\n";
  return headers;
}

CUidMgr* CUidMgrArray::FindTradeService(const std::string& tsid) const {
  for (const auto& m : m_arr)
    if (m->m_strTSID == tsid) return m.get();
  return nullptr;
}

CUidMgr* CUidMgrArray::AddTradeService(const std::string& tsid) {
  if (CUidMgr* found = FindTradeService(tsid)) return found;
  m_arr.push_back(std::make_unique<CUidMgr>(tsid));
  return m_arr.back().get();
}

int CUidMgrArray::SetTradeServiceName(const std::string& tsid, const std::string& name) {
  CUidMgr* m = FindTradeService(tsid);
  if (!m) return 0;
  if (!name.empty()) m->m_strTSName = name;
  return 1;
}

// Creates a missing service, whereas AddAccount below returns 0 for one. A service must therefore
// be added, by this or AddTradeService, before its accounts are.
int CUidMgrArray::AddUid(const std::string& tsid, const std::string& uid,
                         const std::string& dispUid) {
  if (tsid.empty()) return 0;
  AddTradeService(tsid)->AddUid(uid, dispUid);
  return 1;
}

int CUidMgrArray::AddAccount(const std::string& tsid, const NXP_ACCOUNT_RECORD* account) {
  CUidMgr* m = FindTradeService(tsid);
  return m ? m->AddAccount(account) : 0;
}

// A missing service gives 1, as there is nothing left to remove; RemoveUid and ClearTradeService
// answer the same way.
int CUidMgrArray::RemoveAccount(const std::string& tsid, const NXP_ACCOUNT_RECORD* account) {
  CUidMgr* m = FindTradeService(tsid);
  return m ? m->RemoveAccount(account) : 1;
}

NXP_ACCOUNT_RECORD* CUidMgrArray::FindAccount(const std::string& tsid, const std::string& uid,
                                              const std::string& account) const {
  CUidMgr* m = FindTradeService(tsid);
  return m ? m->FindAccount(uid, account) : nullptr;
}

int CUidMgrArray::RemoveUid(const std::string& tsid, const std::string& uid, BOOL bRemove) {
  CUidMgr* m = FindTradeService(tsid);
  return m ? m->RemoveUid(uid, bRemove) : 1;
}

int CUidMgrArray::ClearTradeService(const std::string& tsid, BOOL bRemove) {
  CUidMgr* m = FindTradeService(tsid);
  return m ? m->Clear(bRemove) : 1;
}

int CUidMgrArray::GetUidCount(const std::string& tsid) const {
  CUidMgr* m = FindTradeService(tsid);
  return m ? m->GetUidCount() : 0;
}

CUidRecord* CUidMgrArray::GetUidAt(const std::string& tsid, int index) const {
  CUidMgr* m = FindTradeService(tsid);
  return m ? m->GetUidAt(index) : nullptr;
}

int CUidMgrArray::GetAccountCount(const std::string& tsid, const std::string& uid) const {
  CUidMgr* m = FindTradeService(tsid);
  CUidRecord* r = m ? m->FindByUid(uid) : nullptr;
  return r ? static_cast<int>(r->m_arrAccounts.size()) : 0;
}

NXP_ACCOUNT_RECORD* CUidMgrArray::GetAccountAt(const std::string& tsid, const std::string& uid,
                                               int index) const {
  CUidMgr* m = FindTradeService(tsid);
  CUidRecord* r = m ? m->FindByUid(uid) : nullptr;
  if (!r || index < 0 || index >= static_cast<int>(r->m_arrAccounts.size())) return nullptr;
  return r->m_arrAccounts[static_cast<std::size_t>(index)].get();
}

// Searches all services, whether or not their UIDs are logged in. As a prefix "123" matches
// "1234567" but not "12", since the shorter text compares unequal. An empty prefix matches the
// first account of the kind.
bool CUidMgrArray::HasAccount(int kind, const std::string& account, BOOL bPrefix) const {
  for (const auto& m : m_arr) {
    for (int i = 0; i < m->GetUidCount(); ++i) {
      for (const auto& a : m->GetUidAt(i)->m_arrAccounts) {
        if (a->nAccType != kind) continue;
        const std::string text = AccountText(*a);
        // A whole account matches without case; a prefix only as written.
        if (bPrefix ? text.compare(0, account.size(), account) == 0
                    : win::EqualNoCase(text, account))
          return true;
      }
    }
  }
  return false;
}

// Built on the first call; later calls return the same object.
CUidMgrArray& GetUidMgrArray() {
  static CUidMgrArray array;
  return array;
}
