#include "qo/base/PageNoTable.h"

#include <cstdlib>

#include <pugixml.hpp>

#include "qo/base/AppHost.h"
#include "qo/base/AppLog.h"
#include "qoUtil/XmlDoc.h"
#include "win/Codec.h"
#include "win/MessageBox.h"
#include "win/Path.h"
#include "win/TextCase.h"

namespace {

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// An address as an attribute value between single quotes: the file must read back as it was
// written, whatever the address holds.
std::string EscapeAttr(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '\'':
        out += "&apos;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string RegionHeader() {
  CAppHost* app = GetAppHost();
  return app ? app->GetRegionCaption() : std::string();
}

// The file's bytes in the code page its header names (UTF-8 without one).
std::string Encode(const std::string& header, const std::string& text) {
  if (header.find("big5") != std::string::npos) return win::ToCodePage(text, win::CP_BIG5);
  if (header.find("gb2312") != std::string::npos) return win::ToCodePage(text, win::CP_GBK);
  return text;
}

bool ReadLimited(const std::string& path, std::string& bytes) {
  const win::FileStamp stamp = win::GetFileStamp(path);
  if (stamp.size < 0) return false;
  if (static_cast<size_t>(stamp.size) > CPageNoTable::kMaxFileBytes) {
    QoLog().Write(QOLOG_ERROR, "CPageNoTable: %s holds %lld bytes and is not read", path.c_str(),
                  static_cast<long long>(stamp.size));
    return false;
  }
  return win::ReadFileBytes(path, bytes) && bytes.size() <= CPageNoTable::kMaxFileBytes;
}

}  // namespace

CPageNoTable::CPageNoTable() = default;

// ---- The user's file ----

BOOL CPageNoTable::LoadFromFolder(const std::string& folder) {
  m_strFolder = folder;
  return Load();
}

void CPageNoTable::ClearUserEntries() {
  for (int n = kFirstUserNo; n < kCount; ++n) m_user[static_cast<size_t>(n)] = {};
}

BOOL CPageNoTable::Load() {
  ClearUserEntries();
  const std::string path = m_strFolder + kFileName;
  std::string bytes;
  if (!ReadLimited(path, bytes)) return FALSE;
  CXmlDoc doc;
  if (!doc.LoadStringA(bytes)) {
    QoLog().Write(QOLOG_ERROR, "CPageNoTable::Load: %s does not parse", path.c_str());
    return FALSE;
  }
  int skipped = 0;
  for (const pugi::xpath_node& hit : doc.GetDocument().select_nodes("/Configuration/Page")) {
    const pugi::xml_node page = hit.node();
    const std::string id = page.attribute("ID").value();
    char* end = nullptr;
    const long n = std::strtol(id.c_str(), &end, 10);
    if (id.empty() || *end != '\0' || !IsUserNo(static_cast<int>(n)) || n != static_cast<int>(n)) {
      ++skipped;
      continue;
    }
    SetUserUrl(static_cast<int>(n), page.attribute("URL").value());
  }
  if (skipped)
    QoLog().Write(QOLOG_INFO, "CPageNoTable::Load: %d pages of %s are not user numbers", skipped,
                  path.c_str());
  return TRUE;
}

std::string CPageNoTable::BuildFileText() const {
  std::string text = "<Configuration>\n";
  for (int n = kFirstUserNo; n < kCount; ++n) {
    text += "\t<Page ID='" + std::to_string(n) + "' URL='" +
            EscapeAttr(m_user[static_cast<size_t>(n)].address) + "'/>\n";
  }
  text += "</Configuration>\n";
  const std::string header = RegionHeader();
  return header + Encode(header, text);
}

BOOL CPageNoTable::Save() const {
  const std::string path = m_strFolder + kFileName;
  if (!win::WriteFileAtomic(path, BuildFileText())) {
    QoLog().Write(QOLOG_ERROR, "CPageNoTable::Save: %s cannot be written", path.c_str());
    return FALSE;
  }
  return TRUE;
}

void CPageNoTable::RebaseFile(const std::string& oldText, const std::string& newText,
                              const std::string& folder) {
  if (oldText.empty() || newText.empty()) return;
  const std::string path = folder + kFileName;
  std::string bytes;
  if (!ReadLimited(path, bytes)) return;
  std::string out;
  size_t start = 0;
  while (start < bytes.size()) {
    const size_t end = std::min(bytes.find('\n', start), bytes.size());
    std::string line = Trim(bytes.substr(start, end - start));
    for (size_t at = line.find(oldText); at != std::string::npos;
         at = line.find(oldText, at + newText.size()))
      line.replace(at, oldText.size(), newText);
    out += line + "\n";
    start = end + 1;
  }
  if (!win::WriteFileAtomic(path, out)) {
    const std::string message = "Can not write to " + win::NativePath(path);
    MessageBox(nullptr, message.c_str(), "Can not write file!", MB_OK);
  }
}

// ---- Numbers ----

BOOL CPageNoTable::IsReservedNo(int n) {
  switch (n) {
    case 891:
    case 893:
    case 895:
    case 981:
    case 983:
    case 985:
      return TRUE;
    default:
      return FALSE;
  }
}

std::string CPageNoTable::FileTitleOf(const std::string& address) {
  const size_t slash = address.rfind('\\');
  std::string title = slash == std::string::npos ? address : address.substr(slash + 1);
  if (slash == std::string::npos) return title;
  if (const size_t dot = title.find('.'); dot != std::string::npos) title.erase(dot);
  return title;
}

BOOL CPageNoTable::GetEntry(int n, std::string& address, std::string& name) const {
  address.clear();
  name.clear();
  if (n < 0 || n >= kCount) return FALSE;
  for (const CEntry* entry : {&m_user[static_cast<size_t>(n)], &m_rights[static_cast<size_t>(n)]}) {
    if (entry->address.empty()) continue;
    address = entry->address;
    name = entry->name;
    return TRUE;
  }
  return FALSE;
}

BOOL CPageNoTable::HasUserUrl(int n) const {
  return n >= 0 && n < kCount && !m_user[static_cast<size_t>(n)].address.empty();
}

int CPageNoTable::FirstFreeUserNo() const {
  for (int n = kFirstUserNo; n < kCount; ++n)
    if (m_user[static_cast<size_t>(n)].address.empty()) return n;
  return -1;
}

BOOL CPageNoTable::FindUserNoByUrl(const std::string& address, int& n) const {
  if (address.empty()) return FALSE;
  for (int i = kFirstUserNo; i < kCount; ++i) {
    if (win::EqualNoCase(m_user[static_cast<size_t>(i)].address, address)) {
      n = i;
      return TRUE;
    }
  }
  return FALSE;
}

void CPageNoTable::SetUserUrl(int n, const std::string& address) {
  if (!IsUserNo(n)) return;
  m_user[static_cast<size_t>(n)] = {address, FileTitleOf(address)};
}

void CPageNoTable::SetSystemEntry(int n, const std::string& address, const std::string& name) {
  if (!IsSystemNo(n)) return;
  m_user[static_cast<size_t>(n)] = {address, name};
}

void CPageNoTable::ClearSystemEntries() {
  for (int n = 0; n < kFirstUserNo; ++n) m_user[static_cast<size_t>(n)] = {};
}

void CPageNoTable::SetEntry(int n, const std::string& address, const std::string& name) {
  if (n < 0 || n >= kCount) return;
  m_rights[static_cast<size_t>(n)] = {address, name};
}

void CPageNoTable::ClearRightsEntries() {
  for (int n = 0; n < kCount; ++n) {
    if (IsSystemNo(n) || IsReservedNo(n)) m_rights[static_cast<size_t>(n)] = {};
  }
}

void CPageNoTable::SetPageKey(const std::string& key, const std::string& address) {
  m_pageKeys[key] = address;
}

BOOL CPageNoTable::LookupPageKey(const std::string& key, std::string& address) const {
  const auto it = m_pageKeys.find(key);
  if (it == m_pageKeys.end() || it->second.empty()) return FALSE;
  address = it->second;
  return TRUE;
}

CPageNoTable* GetPageNoTable() {
  static CPageNoTable table;
  return &table;
}
