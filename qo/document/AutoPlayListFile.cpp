// The auto-play set's look-ups by id and name, its file writer, list ids and the rebase of the
// stored paths.

#include <filesystem>
#include <chrono>
#include <cstdio>
#include <random>

#include "qo/base/AppHost.h"
#include "qo/base/AppLog.h"
#include "qo/document/AutoPlayList.h"
#include "qoRcFile/QoRcFile.h"
#include "qoUtil/XmlDoc.h"
#include "win/Codec.h"
#include "win/MessageBox.h"
#include "win/Path.h"
#include "win/TextUtil.h"

namespace {

// Makes text fit for an attribute value in single or double quotes. Each character is looked at
// once, so the '&' of an entity just written is not escaped again: "A&B's" becomes
// "A&amp;B&apos;s".
std::string APEscape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '\'':
        out += "&apos;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      // Raw line breaks and tabs would read back as blanks.
      case '\t':
        out += "&#9;";
        break;
      case '\n':
        out += "&#10;";
        break;
      case '\r':
        out += "&#13;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// The program's file header; without a region, the declaration of the code page written.
std::string APFileHeader() {
  // The host's caption is preferred; without a host the caption is built from the region of the
  // resource file.
  std::string header = GetAppHost() ? GetAppHost()->GetRegionCaption()
                                    : CAppHost::FormatRegionCaption(qoRCFileGetRegion());
  if (header.empty()) {
    header = GetXmlCodePage() == 936 ? "<?xml version=\"1.0\" encoding=\"gb2312\"?>\n"
                                     : "<?xml version=\"1.0\" encoding=\"big5\"?>\n";
  }
  return header;
}

// Replaces every match from left to right. The search goes on behind the inserted text, so a
// replacement that contains the searched text ends too: "C:\A" to "C:\A\B" changes "C:\A\x" once,
// to "C:\A\B\x". from must not be empty, because an empty text matches everywhere.
std::string APReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

}  // namespace

BOOL CAutoPlayListSet::RemoveByID(const std::string& id) {
  const int index = IndexOfID(id);
  if (index < 0) return FALSE;
  // The lists behind the removed one move down by one index.
  m_lists.erase(m_lists.begin() + index);
  return TRUE;
}

// The list keeps its index, but the old object is deleted, so pointers got earlier from FindByID
// or GetAt for it are no longer valid. On FALSE the list passed in is deleted, since the parameter
// owns it. The new list's own id is not compared with id.
BOOL CAutoPlayListSet::ReplaceByID(const std::string& id, std::unique_ptr<CAutoPlayList> pList) {
  const int index = IndexOfID(id);
  if (!pList || index < 0) return FALSE;
  m_lists[static_cast<size_t>(index)] = std::move(pList);
  return TRUE;
}

// Ownership works as in ReplaceByID: the old list is deleted on success, the passed one on
// failure.
BOOL CAutoPlayListSet::SetAt(int nIndex, std::unique_ptr<CAutoPlayList> pList) {
  if (!pList || nIndex < 0 || nIndex >= GetCount()) return FALSE;
  m_lists[static_cast<size_t>(nIndex)] = std::move(pList);
  return TRUE;
}

CAutoPlayList* CAutoPlayListSet::FindByID(const std::string& id) const {
  const int index = IndexOfID(id);
  return index < 0 ? nullptr : m_lists[static_cast<size_t>(index)].get();
}

BOOL CAutoPlayListSet::GetNameAndID(int nIndex, std::string& name, std::string& id) const {
  if (nIndex < 0 || nIndex >= GetCount()) return FALSE;
  name = m_lists[static_cast<size_t>(nIndex)]->m_strName;
  id = m_lists[static_cast<size_t>(nIndex)]->m_strID;
  return TRUE;
}

BOOL CAutoPlayListSet::GetNameByID(const std::string& id, std::string& name) const {
  const CAutoPlayList* list = FindByID(id);
  if (!list) return FALSE;
  name = list->m_strName;
  return TRUE;
}

// An empty exceptId excludes nothing. With the id of the list being renamed, its own present name
// does not count as taken.
BOOL CAutoPlayListSet::HasName(const std::string& name, const std::string& exceptId) const {
  for (const auto& list : m_lists)
    if (list->m_strName == name && (exceptId.empty() || list->m_strID != exceptId)) return TRUE;
  return FALSE;
}

// Composes the text that LoadAutoPlayList reads back, with lists and items in their current order.
// The frames' selections are not part of the file.
BOOL CAutoPlayListSet::Save(const std::string& folder) const {
  std::string text = APFileHeader() + "<AutoPlayList>\n";
  for (const auto& list : m_lists) {
    text += "\t<List Name = '" + APEscape(list->m_strName) + "' ID = '" + APEscape(list->m_strID) +
            "' >\n";
    for (int i = 0; i < list->GetItemCount(); ++i) {
      CAutoPlayItem item;
      list->GetItem(i, &item);
      text += "\t\t<Item Name = '" + APEscape(item.m_strName) + "' Url = '" +
              APEscape(item.m_strUrl) + "' Time = '" + std::to_string(item.m_nTime) + "' />\n";
    }
    text += "\t</List>\n";
  }
  text += "</AutoPlayList>\n";
  const std::string path = win::NativePath(folder + "\\AutoPlayList.xml");
  // The text is converted as a whole to the code page that the fallback header also goes by.
  if (!win::WriteFileAtomic(path, win::ToCodePage(text, GetXmlCodePage()), 0600)) {
    QoLog().Write(QOLOG_ERROR, "CAutoPlayListSet::Save: %s cannot be written", path.c_str());
    return FALSE;
  }
  return TRUE;
}

std::string NewGuidText() {
  static std::random_device device;
  // Seeded once per run from the random device and the clock; later calls continue the same
  // sequence.
  static std::mt19937_64 engine(
      (static_cast<uint64_t>(device()) << 32) ^ device() ^
      static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  unsigned char bytes[16];
  for (int i = 0; i < 16; i += 8) {
    const uint64_t value = engine();
    // Two draws of 64 bits fill the 16 bytes, lowest byte first.
    for (int b = 0; b < 8; ++b) bytes[i + b] = static_cast<unsigned char>(value >> (8 * b));
  }
  const unsigned long data1 = (static_cast<unsigned long>(bytes[0]) << 24) |
                              (static_cast<unsigned long>(bytes[1]) << 16) |
                              (static_cast<unsigned long>(bytes[2]) << 8) | bytes[3];
  const unsigned data2 = (static_cast<unsigned>(bytes[4]) << 8) | bytes[5];
  // The version 4 form of a random GUID.
  const unsigned data3 = (((static_cast<unsigned>(bytes[6]) << 8) | bytes[7]) & 0x0FFF) | 0x4000;
  // Sets the two top bits to 10, the variant of a standard GUID: 0xFF becomes 0xBF and 0x00
  // becomes 0x80.
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
  // 32 digits, 4 hyphens and the terminator take 37 of the 40 characters.
  char text[40];
  std::snprintf(text, sizeof text, "%08lX-%04X-%04x-%02X%02X-%02X%02X%02X%02X%02X%02X", data1,
                data2, data3, bytes[8], bytes[9], bytes[10], bytes[11], bytes[12], bytes[13],
                bytes[14], bytes[15]);
  return text;
}

// Works on the file's bytes line by line without parsing the XML. A set already in memory keeps
// the old text until it is loaded again.
void RebaseAutoPlayListFile(const std::string& oldText, const std::string& newText,
                            const std::string& folder) {
  if (oldText.empty() || newText.empty()) return;
  const std::string path = folder + "\\AutoPlayList.xml";
  const std::string native = win::NativePath(path);
  std::error_code ec;
  const auto size = std::filesystem::file_size(native, ec);
  std::string bytes;
  // A file beyond the limit is left alone, just as LoadAutoPlayList refuses to read it.
  if (ec || size > kAutoPlayFileLimit || !win::ReadFileBytes(native, bytes)) return;
  // The file stores its attribute values escaped and in the program's code page.
  const UINT cp = GetXmlCodePage();
  // Both texts get the same escaping and code page as in Save, otherwise a path with '&' or
  // Chinese characters would not match the stored bytes.
  const std::string from = win::ToCodePage(APEscape(oldText), cp);
  const std::string to = win::ToCodePage(APEscape(newText), cp);
  std::string out;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    // A last line without a line break is handled too, and gets one in the output.
    if (end == std::string::npos) end = bytes.size();
    std::string line = win::Trim(std::string_view(bytes).substr(start, end - start), " \t\r\n");
    out += APReplaceAll(line, from, to) + "\n";
    start = end + 1;
  }
  if (!win::WriteFileAtomic(native, out)) {
    const std::string text = "Can not write to " + path;
    MessageBox(nullptr, text.c_str(), "Can not write file!", MB_OK);
  }
}
