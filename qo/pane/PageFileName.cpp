/*
 * Checks a typed page name, builds and takes apart page file paths, and finds or fills user page
 * numbers in a CPageNoTable. The functions keep no state of their own. BuildPageFilePath joins its
 * parts unchecked, so a typed name has to pass CheckPageFileName first.
 */
#include "qo/pane/PageFileName.h"

#include "qo/base/PageNoTable.h"
#include "win/TextCase.h"
#include "win/TextUtil.h"

bool CheckPageFileName(const std::string& typed, std::string& name) {
  // name receives the trimmed text even when the result is false.
  name = win::Trim(typed, " ");
  if (name.empty() || name.size() >= 260) return false;
  return name.find_first_of("/\\<>:\"|.") == std::string::npos;
}

std::string BuildPageFilePath(const std::string& folder, const std::string& name,
                              const std::string& extension) {
  return folder + "\\" + name + "." + extension;
}

bool IsFolderInsideRoot(const std::string& folder, const std::string& root) {
  if (root.empty() || folder.size() < root.size()) return false;
  // The size test above keeps folder[root.size()] below within the string.
  if (!win::EqualNoCase(std::string_view(folder).substr(0, root.size()), root)) return false;
  // "Page2" is no folder of "Page".
  return folder.size() == root.size() || folder[root.size()] == '\\' || root.back() == '\\';
}

int FindFreeUserPageNo(const CPageNoTable& table) {
  std::string address, name;
  for (int n = CPageNoTable::kFirstUserNo; n < CPageNoTable::kCount; ++n)
    if (!table.GetEntry(n, address, name)) return n;
  return CPageNoTable::kCount - 1;
}

std::string GetPathTitle(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = file.rfind('.');
  // The folder is already cut off, so its dots do not count: "a.b\list" gives "list", and "x.y.z"
  // gives "x.y".
  if (dot != std::string::npos) file.erase(dot);
  return file;
}

bool SetUserPageNo(CPageNoTable& table, int n, const std::string& path) {
  if (!CPageNoTable::IsUserNo(n)) return false;
  table.SetUserUrl(n, path);
  return true;
}
