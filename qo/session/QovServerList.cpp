/*
 * Fills the server list from the first source that yields one and keeps it as fixed-size records.
 * Load tries Read, then ImportFromRegistry, then LoadDefaults, and calls Write after either
 * fallback so that a later start can read the file. Both fallbacks pass their texts through
 * AddHostPath, while Read takes the fields from XML attributes. Texts are UTF-8 in memory; the
 * interface's code page matters for the bytes of the file and for the length of each field.
 */
#include "qo/session/QovServerList.h"

#include <pugixml.hpp>

#include <cstring>

#include "qoCommon/QoLang.h"
#include "win/Codec.h"
#include "win/TextUtil.h"
#include "win/Module.h"
#include "win/Path.h"
#include "win/Registry.h"
#include "win/TextCase.h"
#include "win/WinApp.h"

namespace {

constexpr UINT kDefaultPrimaryText = 65001;
constexpr UINT kDefaultBackupText = 65002;

UINT UiCodePage() { return IsTraditionChinese() ? win::CP_BIG5 : win::CP_GBK; }

// Copies text into a zero-filled field of fieldSize bytes: at most fieldSize - 1 bytes counted
// in the code page, and never more UTF-8 bytes than the field holds.
void CopyField(char* field, size_t fieldSize, const std::string& text, UINT cp) {
  // One limit does not imply the other: a Chinese character usually takes two bytes in the code
  // page but three in UTF-8. For a field of 16 bytes, seven such characters are 14 bytes in the
  // code page and pass the first cut, but are 21 in UTF-8, so the second cut brings them down to
  // at most 15.
  std::string cut = win::CutToBytes(text, fieldSize - 1, cp);
  if (cut.size() > fieldSize - 1) cut = win::CutToBytes(cut, fieldSize - 1, win::CP_UTF8);
  // The cut text has at most fieldSize - 1 bytes, so at least one zero remains behind it as the
  // terminator.
  std::memset(field, 0, fieldSize);
  std::memcpy(field, cut.data(), cut.size());
}

// The program's key under HKEY_LOCAL_MACHINE ("SOFTWARE\key\profile"); empty without one.
std::string MachineKeyPath() {
  CWinApp* app = AfxGetApp();
  if (!app || app->m_pszRegistryKey.empty()) return std::string();
  return "SOFTWARE\\" + app->m_pszRegistryKey + "\\" + app->m_pszProfileName;
}

// The encoding the declaration names, lower-cased; empty when there is none.
std::string DeclaredEncoding(const std::string& bytes) {
  // Works on the raw bytes, before any decoding. The positions found must lie inside the
  // declaration, so the word "encoding" further down in the file is not taken for it. A file that
  // starts with a byte order mark counts as having no declaration.
  if (bytes.compare(0, 5, "<?xml") != 0) return std::string();
  const size_t end = bytes.find("?>");
  const size_t at = bytes.find("encoding", 0);
  if (end == std::string::npos || at == std::string::npos || at > end) return std::string();
  size_t q = bytes.find_first_of("'\"", at);
  if (q == std::string::npos || q > end) return std::string();
  // The value ends at the same kind of quote that opened it, single or double.
  const size_t close = bytes.find(bytes[q], q + 1);
  if (close == std::string::npos || close > end) return std::string();
  return win::LowerAscii(bytes.substr(q + 1, close - q - 1));
}

std::string FileTextToUtf8(const std::string& bytes) {
  const std::string enc = DeclaredEncoding(bytes);
  if (enc == "big5" || enc == "cp950" || enc == "big5-hkscs")
    return win::FromCodePage(bytes, win::CP_BIG5);
  if (enc == "gb2312" || enc == "gbk" || enc == "cp936" || enc == "gb18030")
    return win::FromCodePage(bytes, win::CP_GBK);
  // Without a declared encoding the bytes decide: valid UTF-8 stays as it is, anything else is
  // read in the interface's code page. Text under other declared names is passed on unchanged.
  if (enc.empty() && !win::IsValidUtf8(bytes)) return win::FromCodePage(bytes, UiCodePage());
  return bytes;
}


}  // namespace

void CQovServerList::SetFolder(const std::string& folder) { m_strPath = folder + "\\Qov.cfg"; }

BOOL CQovServerList::Load() {
  // Read appends, so old records must go first. When it fails it has added nothing, and the
  // fallbacks start from an empty list.
  m_records.clear();
  if (Read()) return TRUE;
  if (ImportFromRegistry()) {
    Write();
    const std::string key = MachineKeyPath();
    if (!key.empty()) RegDeleteKey(HKEY_LOCAL_MACHINE, key.c_str());
    return TRUE;
  }
  if (LoadDefaults()) {
    Write();
    return TRUE;
  }
  return FALSE;
}

BOOL CQovServerList::Read() {
  if (m_strPath.empty()) return FALSE;
  std::string bytes;
  if (!win::ReadFileBytes(m_strPath, bytes)) return FALSE;
  const std::string text = FileTextToUtf8(bytes);
  pugi::xml_document doc;
  // The text is UTF-8 by now even if its declaration still names big5 or gb2312, so the encoding
  // is given explicitly and the parser does not go by the declaration.
  if (!doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8))
    return FALSE;
  const UINT cp = UiCodePage();
  for (const pugi::xpath_node& node : doc.select_nodes("/Config/Server/Qov")) {
    const pugi::xml_node qov = node.node();
    const std::string host = qov.attribute("IP").value();
    const std::string path = qov.attribute("Path").value();
    if (host.empty() || path.empty()) continue;
    auto record = std::make_unique<QOV_SERVERINFO>();
    std::memset(record.get(), 0, sizeof(QOV_SERVERINFO));
    CopyField(record->szName, sizeof record->szName, qov.attribute("Name").value(), cp);
    CopyField(record->szHost, sizeof record->szHost, host, cp);
    CopyField(record->szPath, sizeof record->szPath, path, cp);
    // A missing attribute gives an empty string, whose first character is the terminator, so a
    // server without Backup counts as primary.
    record->nBackup = qov.attribute("Backup").value()[0] == '1' ? 1 : 0;
    m_records.push_back(std::move(record));
  }
  return TRUE;
}

std::string CQovServerList::BuildText() const {
  std::string text = IsTraditionChinese() ? "<?xml version='1.0' encoding='big5' ?>\r\n"
                                          : "<?xml version='1.0' encoding='gb2312' ?>\r\n";
  text += "<Config>\r\n<Server>\r\n";
  for (const auto& r : m_records) {
    text += "<Qov Name='" + win::EscapeXmlAttribute(r->szName) + "' IP='" + win::EscapeXmlAttribute(r->szHost) + "' Path='" +
            win::EscapeXmlAttribute(r->szPath) + "' Backup='" + std::to_string(r->nBackup ? 1 : 0) + "' />\r\n";
  }
  text += "</Server>\r\n</Config>";
  return text;
}

BOOL CQovServerList::Write() {
  if (m_strPath.empty()) return FALSE;
  return win::WriteFileAtomic(m_strPath, win::ToCodePage(BuildText(), UiCodePage())) ? TRUE : FALSE;
}

BOOL CQovServerList::ImportFromRegistry() {
  const std::string key = MachineKeyPath();
  if (key.empty()) return FALSE;
  std::string primary, backup;
  win::RegReadString(HKEY_LOCAL_MACHINE, key + "\\Qov", "Primary", primary);
  win::RegReadString(HKEY_LOCAL_MACHINE, key + "\\Qov", "Backup", backup);
  const size_t before = m_records.size();
  AddHostPath(primary, TRUE);
  AddHostPath(backup, FALSE);
  // Judged by the number of records, because AddHostPath also answers TRUE for a text without a
  // slash, which adds none.
  return m_records.size() > before ? TRUE : FALSE;
}

BOOL CQovServerList::LoadDefaults() {
  const size_t before = m_records.size();
  AddHostPath(win::LoadStringText(kDefaultPrimaryText), TRUE);
  AddHostPath(win::LoadStringText(kDefaultBackupText), FALSE);
  return m_records.size() > before ? TRUE : FALSE;
}

BOOL CQovServerList::AddHostPath(const std::string& text, BOOL bPrimary) {
  if (text.empty()) return FALSE;
  // Only the first slash splits: "host/a/b" gives the host "host" and the path "a/b", without a
  // leading slash. The name stays empty.
  const size_t slash = text.find('/');
  if (slash == std::string::npos) return TRUE;
  const UINT cp = UiCodePage();
  auto record = std::make_unique<QOV_SERVERINFO>();
  std::memset(record.get(), 0, sizeof(QOV_SERVERINFO));
  CopyField(record->szHost, sizeof record->szHost, text.substr(0, slash), cp);
  CopyField(record->szPath, sizeof record->szPath, text.substr(slash + 1), cp);
  record->nBackup = bPrimary ? 0 : 1;
  m_records.push_back(std::move(record));
  return TRUE;
}

void CQovServerList::AppendTo(std::vector<QOV_SERVERINFO*>& records) const {
  // Each record has its own heap block, so these pointers survive growth of the list, but not
  // Load, RemoveAll or the end of the list.
  for (const auto& r : m_records) records.push_back(r.get());
}

const QOV_SERVERINFO* CQovServerList::GetAt(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCount()) return nullptr;
  return m_records[nIndex].get();
}
