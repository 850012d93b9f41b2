#include "miniVexaApp/MiniVexa.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <memory>
#include <string>

#include "miniVexaApp/MiniModeWnd.h"
#include "win/Path.h"

BOOL InitMiniVexa(LPCSTR) { return FALSE; }

void FiniMiniVexa() {}

IMiniVexaWnd* mCreateMiniVexa(const MiniVexaRecord* pRecord) {
  if (!pRecord || !pRecord->hFirstFrame) return nullptr;
  auto wnd = std::make_unique<CMiniModeWnd>(*pRecord);
  if (!wnd->Create()) return nullptr;
  return wnd.release();
}

namespace {

constexpr char kRoot[] = "MiniMode";
constexpr char kEntry[] = "Hotkey";

// "\User\Data\minimode.xml" lies below the module folder; any other path is taken as it is.
std::string FilePath(const char* pszFile) {
  std::string path = pszFile ? pszFile : "";
  if (!path.empty() && path[0] == '\\') path = win::GetModuleFolder() + path;
  return win::NativePath(path);
}

bool ParseKey(const char* text, int* pKey) {
  if (!text || !*text) return false;
  char* end = nullptr;
  const long key = std::strtol(text, &end, 10);
  if (*end != '\0' || key < 1 || key > 254) return false;
  *pKey = static_cast<int>(key);
  return true;
}

}  // namespace

int GetHotkey(int nIndex, const char* pszFile, int) {
  pugi::xml_document doc;
  if (!doc.load_file(FilePath(pszFile).c_str())) return 0;
  for (pugi::xml_node entry : doc.child(kRoot).children(kEntry)) {
    if (entry.attribute("Index").as_int(-1) != nIndex) continue;
    int key = 0;
    // The first entry of the index counts, usable or not.
    return ParseKey(entry.attribute("Key").value(), &key) ? key : 0;
  }
  return 0;
}

BOOL SetHotkey(int nIndex, int nKey, const char* pszFile, int) {
  const std::string path = FilePath(pszFile);
  pugi::xml_document doc;
  // A file that does not read is written anew.
  if (!doc.load_file(path.c_str()) || !doc.child(kRoot)) {
    doc.reset();
    doc.append_child(kRoot);
  }
  pugi::xml_node root = doc.child(kRoot);
  pugi::xml_node entry;
  for (pugi::xml_node e : root.children(kEntry))
    if (e.attribute("Index").as_int(-1) == nIndex) {
      entry = e;
      break;
    }
  if (!entry) {
    entry = root.append_child(kEntry);
    entry.append_attribute("Index") = nIndex;
  }
  if (!entry.attribute("Key")) entry.append_attribute("Key");
  entry.attribute("Key") = nKey;
  const size_t slash = path.find_last_of('/');
  if (slash != std::string::npos) win::CreateDirectories(path.substr(0, slash));
  return doc.save_file(path.c_str(), "\t", pugi::format_default, pugi::encoding_utf8) ? TRUE
                                                                                      : FALSE;
}
