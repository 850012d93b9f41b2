// The main frame's packages: page files and favourites bundled into one ".qoo" file, symbol
// lists into one ".dsl" file, both in the structured-storage library; and the strategy-store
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
#include "win/FileDialog.h"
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
constexpr UINT kImportPagesTitle = 47400;
constexpr UINT kImportListsTitle = 47401;
constexpr UINT kImportDoneMessage = 47404;
constexpr UINT kImportFailedMessage = 47405;
constexpr char kPagePackageFilter[] = "qoo Files (*.qoo)|*.qoo|";
// List packages are ".dsl" files in the user's Dsl folder, as the export dialog writes them and
// the user folders name the folder; the import offers the same.
constexpr char kListPackageFilter[] = "dsl Files (*.dsl)|*.dsl|";
// A package is read whole into memory: one far past any user's pages is refused unread.
constexpr std::uintmax_t kMaxPackageBytes = 64u * 1024 * 1024;
constexpr int kMaxPackageEntries = 10000;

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

// The package file exists and is small enough to read.
BOOL PackageFits(const std::string& package) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(win::NativePath(package), ec);
  if (ec || size > kMaxPackageBytes) {
    QoLog().Write(QOLOG_WARNING, "package %s is missing or too large", package.c_str());
    return FALSE;
  }
  return TRUE;
}

// A file name below a folder: its last part names a file, not the folder or one above it.
BOOL NamesAFile(const std::string& name) {
  const size_t slash = name.find_last_of("\\/");
  const std::string last = slash == std::string::npos ? name : name.substr(slash + 1);
  return !last.empty() && last != "." && last != "..";
}

// The file chosen in the open-file dialog; empty when cancelled.
std::string ChooseImportFile(CWnd* pParent, UINT nTitle, const char* filter,
                             const std::string& folder) {
  CFileDialog dlg(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, filter, pParent);
  dlg.m_strTitle = win::LoadStringText(nTitle);
  dlg.m_strInitialDir = folder;
  if (dlg.DoModal() != IDOK) return std::string();
  return dlg.GetPathName();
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
  if (package.empty() || folder.empty() || !PackageFits(package)) return FALSE;
  CPackage storage(ssFileOpen(package.c_str(), kStorageName, 0, SSFILE_MODE_READ));
  if (!storage) return FALSE;
  const int count = storage.ReadInt(ValueName(kHeadGroup, "FileCount"));
  if (count > kMaxPackageEntries) {
    QoLog().Write(QOLOG_WARNING, "ImportPagePackage: %s holds %d entries, refused", package.c_str(),
                  count);
    return FALSE;
  }
  // Every entry is checked before the first file is written, so that a damaged package leaves
  // the user's folders as they were.
  struct CEntry {
    int kind = 0;
    BOOL fromLink = FALSE;
    std::string name, target, textName, linkFile;
  };
  std::vector<CEntry> entries;
  for (int i = 0; i < count; ++i) {
    CEntry entry;
    entry.name = storage.ReadText(ValueName(kContentGroup, Item("FileName", i)), kUnnamed);
    entry.textName = ValueName(kContentGroup, Item("FileText", i));
    entry.fromLink = storage.ReadInt(ValueName(kContentGroup, Item("FileExt", i))) == 1;
    if (Contains(entry.name, CqoDoc::kRcFilePlaceholder))
      entry.kind = 1;
    else if (Contains(entry.name, "[QOZ.HTMLSERVER]"))
      entry.kind = 2;
    else if (Contains(entry.name, "module"))
      entry.kind = 3;
    else if (entry.fromLink && !storage.Has(entry.textName))
      entry.kind =
          2;  // a web favourite of another server: exported without its "http://" and no text
    if (entry.kind == 0) {
      if (!NamesAFile(entry.name) || !frame_ids::JoinUnder(folder, entry.name, entry.target)) {
        QoLog().Write(QOLOG_WARNING, "ImportPagePackage: entry %d (%s) leaves the folder, skipped",
                      i, entry.name.c_str());
        continue;
      }
      if (!storage.Has(entry.textName)) {
        ShowErrorMessage(kPackageContentMissingId, package);
        return FALSE;
      }
    }
    if (entry.fromLink)
      entry.linkFile = storage.ReadText(ValueName(kContentGroup, Item("RudFileName", i)), "");
    entries.push_back(std::move(entry));
  }
  for (const CEntry& entry : entries) {
    std::string written;
    if (entry.kind == 0) {
      gfnBuildFolders(ParentOf(entry.target).c_str());
      // Never over a page of the user's: a free name, written whole under a temporary one.
      written = UniqueFileName(entry.target);
      if (!WriteWholeFile(written, storage.ReadText(entry.textName, ""))) return FALSE;
    }
    if (entry.fromLink)
      WriteLinkFile(entry.kind == 0 ? written : entry.name, entry.linkFile, entry.kind);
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

// A list's value holds its list form ("1,id"); its name and symbols go beside it, so that a
// list comes back with its content (a package without them still imports its ids).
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
    if (!storage.WriteText(ValueName(kContentGroup, Item("SymbolList", i)), list.GetText()) ||
        !storage.WriteText(ValueName(kContentGroup, Item("SymbolListName", i)), list.GetName()) ||
        !storage.WriteText(ValueName(kContentGroup, Item("SymbolListIDs", i)),
                           list.GetSymbolList()))
      return FALSE;
  }
  return storage.Commit();
}

BOOL CMainFrame::ImportListPackage(const std::string& package) {
  CQOSymbolListMgr* mgr = g_pStockMgr ? g_pStockMgr->GetSymbolListMgr() : nullptr;
  if (package.empty() || !mgr || !PackageFits(package)) return FALSE;
  CPackage storage(ssFileOpen(package.c_str(), kStorageName, 0, SSFILE_MODE_READ));
  if (!storage) return FALSE;
  const int count = storage.ReadInt(ValueName(kHeadGroup, "FileCount"));
  if (count > kMaxPackageEntries) return FALSE;
  // Every list is checked first: a damaged package adds none.
  std::vector<CListID> found;
  for (int i = 0; i < count; ++i) {
    const std::string name = ValueName(kContentGroup, Item("SymbolList", i));
    if (!storage.Has(name)) {
      QoLog().Write(QOLOG_WARNING, "ImportListPackage: %s lacks list %d, refused", package.c_str(),
                    i);
      return FALSE;
    }
    const std::string text = storage.ReadText(name, "");
    if (text.empty()) continue;
    CListID list;
    if (!list.FromStringForList(text) || list.GetType() != LIST_TYPE_USER || list.IsEmpty() ||
        list.GetID().size() > CQOSymbolListMgr::kMaxListID) {
      QoLog().Write(QOLOG_WARNING, "ImportListPackage: list %d of %s is not a user list, refused",
                    i, package.c_str());
      return FALSE;
    }
    const std::string nameValue = ValueName(kContentGroup, Item("SymbolListName", i));
    if (storage.Has(nameValue)) {
      const std::string listName = storage.ReadText(nameValue, "");
      if (listName.size() > CQOSymbolListMgr::kMaxListName) return FALSE;
      list.SetNameAndList(listName,
                          storage.ReadText(ValueName(kContentGroup, Item("SymbolListIDs", i)), ""));
    } else if (mgr->CheckSymbolListExist(list.GetID(), LIST_TYPE_USER)) {
      continue;  // only an id: a list of that id keeps its name and symbols
    } else {
      list.SetNameAndList(list.GetID(), std::string());
    }
    found.push_back(list);
  }
  for (CListID& list : found) g_pStockMgr->AddUserList(&list);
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
  CUserFolders* folders = GetUserFolders();
  if (!folders) return;
  const std::string pages = folders->GetPageFolder();
  const std::string package =
      ChooseImportFile(this, kImportPagesTitle, kPagePackageFilter,
                       m_strLastImportFolder.empty() ? pages : m_strLastImportFolder);
  if (package.empty()) return;
  const BOOL ok = ImportPagePackage(package, pages);
  qoShowMessage(GetSafeHwnd(), ok ? kImportDoneMessage : kImportFailedMessage,
                MB_OK | (ok ? MB_ICONINFORMATION : MB_ICONEXCLAMATION));
  m_strLastImportFolder = ParentOf(package);
}

void CMainFrame::OnImportLists() {
  CDialogNestGuard guard;
  if (!guard.CanProceed(this)) return;
  CUserFolders* folders = GetUserFolders();
  CQOSymbolListMgr* mgr = g_pStockMgr ? g_pStockMgr->GetSymbolListMgr() : nullptr;
  if (!folders) return;
  const std::string package =
      ChooseImportFile(this, kImportListsTitle, kListPackageFilter,
                       m_strLastListFolder.empty() ? folders->GetDslFolder() : m_strLastListFolder);
  if (package.empty()) return;
  const int before = mgr ? mgr->GetQOSymbolListCount(LIST_TYPE_USER) : 0;
  const BOOL ok = ImportListPackage(package);
  qoShowMessage(GetSafeHwnd(), ok ? kImportDoneMessage : kImportFailedMessage,
                MB_OK | (ok ? MB_ICONINFORMATION : MB_ICONEXCLAMATION));
  if (ok) {
    const BOOL changed = mgr && mgr->GetQOSymbolListCount(LIST_TYPE_USER) != before;
    QOVCall("", -1, QOV_CMD_LISTS_IMPORTED, changed ? "ListCntChange" : "");
  }
  m_strLastListFolder = ParentOf(package);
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
