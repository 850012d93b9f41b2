// The main frame's packages: page files and favourites bundled into one ".qoo" file, symbol
// lists into one ".qsl" file, both in the structured-storage library; and the strategy-store
// command.
//
// A package comes from outside: every file name it holds is joined under the folder it belongs
// to and refused when it would leave it, so an import never writes outside the user's folders.

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>

#include "qo/base/AppHost.h"
#include "qo/base/AppLog.h"
#include "qo/base/DialogNestGuard.h"
#include "qo/base/QovCommands.h"
#include "qo/document/UserFolders.h"
#include "qo/document/qoDoc.h"
#include "qo/frame/MainFrame.h"
#include "qo/frame/MainFrameIds.h"
#include "qo/marketdata/StockMgr.h"
#include "QOVProxy/QOVProxy.h"
#include "qoCommon/QoCommon.h"
#include "qoSSFile/SSFile.h"
#include "qoSymbol/ListID.h"
#include "qoSymbol/SymbolListMgr.h"
#include "qoUnData/Folders.h"
#include "qoUtil/AttrSet.h"
#include "qoUtil/XmlDoc.h"
#include "win/Path.h"
#include "win/TextCase.h"

namespace {

constexpr char kStorageName[] = "Test";
constexpr char kHeadGroup[] = "FileHead";
constexpr char kContentGroup[] = "FileContent";
constexpr char kUnnamed[] = "UnNamed";
constexpr int kLinkVersion = 100;
constexpr int kUniqueTries = 100;
constexpr UINT kPageReadFailedId = 35043;
constexpr UINT kPackageContentMissingId = 35042;
constexpr UINT kLinkWriteError = 35062;
constexpr UINT kExportPages = 6015;
constexpr UINT kImportPages = 6016;
constexpr UINT kExportLists = 6019;
constexpr UINT kImportLists = 6020;
constexpr UINT kExportListFiles = 6497;
constexpr UINT kImportListFiles = 6498;

std::string Item(const char* item, int i) { return std::string(item) + "_" + std::to_string(i); }
std::string ValueName(const char* group, const std::string& item) { return group + item; }

// Values of a storage as the packages keep them.
class CPackage {
 public:
  explicit CPackage(ISSFile* pFile) : m_pFile(pFile) {}
  ~CPackage() {
    if (m_pFile) m_pFile->Release();
  }
  CPackage(const CPackage&) = delete;
  CPackage& operator=(const CPackage&) = delete;
  explicit operator bool() const { return m_pFile != nullptr; }

  BOOL WriteInt(const std::string& name, int32_t value) {
    unsigned char bytes[4];
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned char>((value >> (8 * i)) & 0xFF);
    return m_pFile->Write(name.c_str(), bytes, 4) == 4;
  }
  BOOL WriteText(const std::string& name, const std::string& text) {
    if (text.empty()) return m_pFile->Create(name.c_str());
    return m_pFile->Write(name.c_str(), text.data(), static_cast<DWORD>(text.size())) ==
           text.size();
  }
  int ReadInt(const std::string& name) const {
    unsigned char bytes[4] = {};
    if (m_pFile->Size(name.c_str()) != 4 || m_pFile->Read(name.c_str(), bytes, 4) != 4) return 0;
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(bytes[i]) << (8 * i);
    return static_cast<int32_t>(value);
  }
  BOOL Has(const std::string& name) const { return m_pFile->Exists(name.c_str()); }
  std::string ReadText(const std::string& name, const std::string& fallback) const {
    if (!Has(name)) return fallback;
    std::string text(m_pFile->Size(name.c_str()), '\0');
    text.resize(m_pFile->Read(name.c_str(), text.data(), static_cast<DWORD>(text.size())));
    return text;
  }
  BOOL Commit() { return m_pFile->Commit(); }

 private:
  ISSFile* m_pFile;
};

BOOL Contains(const std::string& text, const char* part) {
  return win::LowerAscii(text).find(win::LowerAscii(part)) != std::string::npos;
}

// Without its scheme prefix (any case); unchanged without one.
std::string WithoutPrefix(const std::string& text, const std::string& prefix) {
  if (text.size() >= prefix.size() && win::EqualNoCase(text.substr(0, prefix.size()), prefix))
    return text.substr(prefix.size());
  return text;
}

// The name below a folder; empty when the path is not inside it.
std::string RelativeTo(const std::string& folder, const std::string& path) {
  if (path.size() > folder.size() + 1 && win::EqualNoCase(path.substr(0, folder.size()), folder) &&
      (path[folder.size()] == '\\' || path[folder.size()] == '/'))
    return path.substr(folder.size() + 1);
  return {};
}

std::string ParentOf(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// A name no file has yet: "(n)" before the extension of the file name, n from 1; after the
// last try the last name is taken.
std::string UniqueFileName(const std::string& path) {
  if (!PathFileExists(path.c_str())) return path;
  const size_t slash = path.find_last_of("\\/");
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  size_t dot = path.find('.', nameStart);
  if (dot == std::string::npos) dot = path.size();
  std::string candidate = path;
  for (int n = 1; n <= kUniqueTries; ++n) {
    candidate = path.substr(0, dot) + "(" + std::to_string(n) + ")" + path.substr(dot);
    if (!PathFileExists(candidate.c_str())) break;
  }
  return candidate;
}

BOOL WriteWholeFile(const std::string& path, const std::string& bytes) {
  return win::WriteFileAtomic(win::NativePath(path), bytes) ? TRUE : FALSE;
}

}  // namespace

// ---- Page packages ----

void CMainFrame::ExpandExportFolders(std::vector<std::string>& files) {
  const std::string favourites = GetUserFolders()->GetFavoriteFolder();
  std::vector<std::string> kept, added;
  for (const std::string& file : files) {
    std::error_code ec;
    const std::filesystem::path native = win::NativePath(file);
    if (!std::filesystem::is_directory(native, ec)) {
      kept.push_back(file);
      continue;
    }
    const BOOL inFavourites =
        !RelativeTo(favourites, file).empty() || win::EqualNoCase(file, favourites);
    const std::string ext =
        "." + (inFavourites ? CqoDoc::GetLinkFileExtension() : CqoDoc::GetPageFileExtension());
    // Depth first: a folder's own files, then each sub-folder's.
    std::function<void(const std::string&)> walk = [&](const std::string& folder) {
      std::vector<std::filesystem::path> entries;
      for (std::filesystem::directory_iterator it(win::NativePath(folder), ec), end;
           !ec && it != end; it.increment(ec))
        entries.push_back(it->path());
      std::sort(entries.begin(), entries.end());
      for (const auto& entry : entries) {
        const std::string name = entry.filename().string();
        if (std::filesystem::is_regular_file(entry, ec) && name.size() > ext.size() &&
            win::EqualNoCase(name.substr(name.size() - ext.size()), ext))
          added.push_back(folder + "\\" + name);
      }
      for (const auto& entry : entries)
        if (std::filesystem::is_directory(entry, ec))
          walk(folder + "\\" + entry.filename().string());
    };
    walk(file);
  }
  kept.insert(kept.end(), added.begin(), added.end());
  files.swap(kept);
}

BOOL CMainFrame::ExportPagePackage(const std::string& package,
                                   const std::vector<std::string>& files) {
  if (package.empty() || files.empty()) return FALSE;
  CPackage storage(ssFileOpen(package.c_str(), kStorageName, 0, SSFILE_MODE_WRITE));
  if (!storage) return FALSE;
  CAppHost* app = GetAppHost();
  const std::string pageFolder = GetUserFolders()->GetPageFolder();
  const std::string favourites = GetUserFolders()->GetFavoriteFolder();
  const std::string linkExt = "." + CqoDoc::GetLinkFileExtension();
  if (!storage.WriteInt(ValueName(kHeadGroup, "FileCount"), static_cast<int>(files.size())))
    return FALSE;
  for (int i = 0; i < static_cast<int>(files.size()); ++i) {
    std::string path = files[static_cast<size_t>(i)];
    int fromLink = 0;
    std::string linkName, fileName, content;
    BOOL hasContent = FALSE;
    if (Contains(path, linkExt.c_str())) {
      fromLink = 1;
      linkName = RelativeTo(favourites, path);
      std::string link;
      if (!app || !app->GetDocOriUrlFromFile(path, link)) {
        ShowErrorMessage(kPageReadFailedId, path);
        return FALSE;
      }
      if (Contains(link, CqoDoc::kRcFilePlaceholder)) {
        fileName = WithoutPrefix(link, "page://");
      } else if (Contains(link, "http")) {
        fileName = WithoutPrefix(app->CollapsePlaceholders(link), "http://");
      } else if (Contains(link, "module")) {
        fileName = link;
      } else {
        path = WithoutPrefix(link, "page://");
      }
    }
    if (fileName.empty()) {
      // A page file: stored whole, by its name below the page folder.
      if (!win::ReadFileBytes(path, content)) {
        ShowErrorMessage(kPageReadFailedId, path);
        return FALSE;
      }
      hasContent = TRUE;
      fileName = RelativeTo(pageFolder, path);
      if (fileName.empty()) fileName = path.substr(path.find_last_of("\\/") + 1);
    }
    if (!storage.WriteInt(ValueName(kContentGroup, Item("FileExt", i)), fromLink) ||
        !storage.WriteText(ValueName(kContentGroup, Item("RudFileName", i)), linkName) ||
        !storage.WriteText(ValueName(kContentGroup, Item("FileName", i)), fileName) ||
        (hasContent && !storage.WriteText(ValueName(kContentGroup, Item("FileText", i)), content)))
      return FALSE;
  }
  return storage.Commit();
}

BOOL CMainFrame::ImportPagePackage(const std::string& package, const std::string& folder) {
  if (package.empty() || folder.empty()) return FALSE;
  CPackage storage(ssFileOpen(package.c_str(), kStorageName, 0, SSFILE_MODE_READ));
  if (!storage) return FALSE;
  const int count = storage.ReadInt(ValueName(kHeadGroup, "FileCount"));
  for (int i = 0; i < count; ++i) {
    const std::string name =
        storage.ReadText(ValueName(kContentGroup, Item("FileName", i)), kUnnamed);
    const std::string textName = ValueName(kContentGroup, Item("FileText", i));
    const BOOL fromLink = storage.ReadInt(ValueName(kContentGroup, Item("FileExt", i))) == 1;
    int kind = 0;
    if (Contains(name, CqoDoc::kRcFilePlaceholder))
      kind = 1;
    else if (Contains(name, "[QOZ.HTMLSERVER]"))
      kind = 2;
    else if (Contains(name, "module"))
      kind = 3;
    else if (fromLink && !storage.Has(textName))
      kind = 2;  // a web favourite of another server: exported without its "http://" and no text
    std::string written;
    if (kind == 0) {
      std::string target;
      if (!frame_ids::JoinUnder(folder, name, target)) {
        QoLog().Write(QOLOG_WARNING, "ImportPagePackage: entry %d (%s) leaves the folder, skipped",
                      i, name.c_str());
        continue;
      }
      if (!storage.Has(textName)) {
        ShowErrorMessage(kPackageContentMissingId, package);
        return FALSE;
      }
      gfnBuildFolders(ParentOf(target).c_str());
      written = UniqueFileName(target);
      if (!WriteWholeFile(written, storage.ReadText(textName, ""))) return FALSE;
    }
    if (fromLink) {
      const std::string linkFile =
          storage.ReadText(ValueName(kContentGroup, Item("RudFileName", i)), "");
      WriteLinkFile(kind == 0 ? written : name, linkFile, kind);
    }
  }
  return TRUE;
}

BOOL CMainFrame::WriteLinkFile(const std::string& link, const std::string& linkFile, int nKind) {
  const std::string favourites = GetUserFolders()->GetFavoriteFolder();
  std::string name = linkFile;
  if (name.empty()) {
    name = link.substr(link.find_last_of("\\/") + 1);
    const std::string pageExt = "." + CqoDoc::GetPageFileExtension();
    if (name.size() > pageExt.size() &&
        win::EqualNoCase(name.substr(name.size() - pageExt.size()), pageExt))
      name = name.substr(0, name.size() - pageExt.size());
    name += "." + CqoDoc::GetLinkFileExtension();
  }
  std::string target;
  if (!frame_ids::JoinUnder(favourites, name, target)) {
    QoLog().Write(QOLOG_WARNING, "WriteLinkFile: %s leaves the favourites folder, skipped",
                  name.c_str());
    _qoSetErrCode(kLinkWriteError);
    return FALSE;
  }
  gfnBuildFolders(ParentOf(target).c_str());
  target = UniqueFileName(target);

  std::string url = link;
  if (nKind == 2)
    url = "http://" + url;
  else if (nKind != 3)
    url = "page://" + url;
  CAppHost* app = GetAppHost();
  if (app) url = app->CollapsePlaceholders(url);

  CXmlDoc xml;
  std::string body;
  BOOL built = xml.LoadStringA("<Link/>");
  if (built) {
    CAttrSetPtr root(CXmlAttrSet::Create(xml, TRUE));
    CAttrSetPtr param(root ? root->GetChild("Param") : nullptr);
    built = root && param && root->SetAttrInt("Version", kLinkVersion) &&
            param->SetAttrText("Url", url) && root->GetSaveXml(body);
  }
  if (!built) {
    _qoSetErrCode(kLinkWriteError);
    return FALSE;
  }
  const std::string header = app ? app->GetRegionCaption() : std::string();
  if (!WriteWholeFile(target, header + body + std::string(1, '\0'))) {
    _qoSetErrException(std::runtime_error("The file " + target + " cannot be written."));
    return FALSE;
  }
  return TRUE;
}

// ---- List packages ----

BOOL CMainFrame::ExportListPackage(const std::string& folder, const std::string& fileName,
                                   const std::vector<std::string>& lists) {
  CQOSymbolListMgr* mgr = g_pStockMgr ? g_pStockMgr->GetSymbolListMgr() : nullptr;
  if (folder.empty() || lists.empty() || !mgr) return FALSE;
  const std::string package = folder + "\\" + fileName;
  CPackage storage(ssFileOpen(package.c_str(), kStorageName, 0, SSFILE_MODE_WRITE));
  if (!storage) return FALSE;
  if (!storage.WriteInt(ValueName(kHeadGroup, "FileCount"), static_cast<int>(lists.size())))
    return FALSE;
  for (int i = 0; i < static_cast<int>(lists.size()); ++i) {
    CListID list(LIST_TYPE_USER, lists[static_cast<size_t>(i)]);
    list.SetNameAndList(mgr);
    if (!storage.WriteText(ValueName(kContentGroup, Item("SymbolList", i)), list.GetText()))
      return FALSE;
  }
  return storage.Commit();
}

BOOL CMainFrame::ImportListPackage(const std::string& package) {
  if (package.empty() || !g_pStockMgr) return FALSE;
  CPackage storage(ssFileOpen(package.c_str(), kStorageName, 0, SSFILE_MODE_READ));
  if (!storage) return FALSE;
  const int count = storage.ReadInt(ValueName(kHeadGroup, "FileCount"));
  for (int i = 0; i < count; ++i) {
    const std::string name = ValueName(kContentGroup, Item("SymbolList", i));
    if (!storage.Has(name)) break;
    const std::string text = storage.ReadText(name, "");
    CListID list;
    if (text.empty() || !list.FromStringForList(text)) continue;
    g_pStockMgr->AddUserList(&list);
  }
  return TRUE;
}

// ---- The strategy store ----

BOOL CMainFrame::DoStrategyStore() {
  // The strategy-store service (service 18 of the frame manager's locator) comes with the
  // plug-in services; without it nothing opens.
  QoLog().Write(QOLOG_INFO,
                "CMainFrame::DoStrategyStore() the strategy-store service is not "
                "available");
  return FALSE;
}

// ---- Commands ----

void CMainFrame::OnImportPages() {
  CDialogNestGuard guard;
  if (!guard.CanProceed(this)) return;
  QoLog().Write(QOLOG_INFO, "CMainFrame::OnImportPages() the open-file dialog is not available");
}

void CMainFrame::OnImportLists() {
  CDialogNestGuard guard;
  if (!guard.CanProceed(this)) return;
  QoLog().Write(QOLOG_INFO, "CMainFrame::OnImportLists() the open-file dialog is not available");
}

void CMainFrame::OnImportListFiles() {
  // The UI library's import dialog chooses the files; after it the settings reload.
  QoLog().Write(QOLOG_INFO, "CMainFrame::OnImportListFiles() the import dialog is not available");
}

void CMainFrame::InstallPackageCommands() {
  win::CCommandMap& map = m_commands;
  map.OnCommand(kExportPages, [this] { OnExportPages(); });
  map.OnCommand(kImportPages, [this] { OnImportPages(); });
  map.OnCommand(kExportLists, [this] { OnExportLists(); });
  map.OnCommand(kImportLists, [this] { OnImportLists(); });
  map.OnCommand(kExportListFiles, [] {
    QoLog().Write(QOLOG_INFO, "CMainFrame: the export dialog is not available");
  });
  map.OnCommand(kImportListFiles, [this] { OnImportListFiles(); });
}
