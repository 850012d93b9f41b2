/*
 * Keeps a list of recently used link files, stores it in the registry configuration and shows it
 * as menu entries. Init must come first: it fixes the number of slots, and without slots Load and
 * AddToFront store nothing. Used slots are expected to stand before empty ones, since Save,
 * GetCount and FillMenu stop at the first empty string. AddDocument ties the parts together: it
 * writes the link file, puts its path on top and prunes the Recent folder.
 */
#include "qo/document/RecentPageList.h"

#include <sys/stat.h>

#include <algorithm>

#include "qo/base/AppHost.h"
#include "qo/base/ValueFormat.h"
#include "qo/document/UserFolders.h"
#include "qo/document/UserRegConfig.h"
#include "qo/document/qoDoc.h"
#include "toolkit/Control.h"
#include "toolkit/Controls.h"
#include "win/CmdUI.h"
#include "win/Module.h"
#include "win/Path.h"
#include "win/TextCase.h"

namespace {
constexpr char kSetting[] = "Setting";
constexpr UINT kNoNameTitleId = 40000;
// Link files kept in the Recent folder.
constexpr int kMaxLinkFiles = 100;
// Old link files deleted by one prune.
constexpr int kPruneSteps = 2;
}  // namespace

BOOL CRecentPageList::Init(int nCapacity, const std::string& account) {
  // Clears the account too, so the new one must be set after this.
  Clear();
  // A request for 20 slots gives 9, a negative one gives 0.
  nCapacity = std::clamp(nCapacity, 0, kMaxCapacity);
  m_entries.assign(static_cast<size_t>(nCapacity), std::string());
  m_strAccount = account;
  return TRUE;
}

void CRecentPageList::Clear() {
  m_entries.clear();
  m_strAccount.clear();
}

std::string CRecentPageList::GetSection(BOOL bByAccount) const {
  if (bByAccount && !m_strAccount.empty()) return m_strAccount + "-" + kSetting;
  return kSetting;
}

void CRecentPageList::Load(const CUserRegConfig& config, BOOL bByAccount) {
  const std::string section = GetSection(bByAccount);
  // A stored count above the capacity is cut to it; a negative one makes the loop below run zero
  // times.
  const int count = std::min(config.LoadInt(section, "Count", 0), GetCapacity());
  for (int i = 0; i < count; ++i) {
    std::string path = config.LoadString(section, "Recent" + std::to_string(i), "");
    if (!path.empty()) m_entries[static_cast<size_t>(i)] = path;
  }
}

void CRecentPageList::Save(CUserRegConfig& config, BOOL bByAccount) const {
  const std::string section = GetSection(bByAccount);
  int written = 0;
  for (const std::string& entry : m_entries) {
    if (entry.empty()) break;
    config.SaveString(section, "Recent" + std::to_string(written), entry);
    ++written;
  }
  // Values left from a longer list may stay in the section; Count keeps Load from reading them.
  config.SaveInt(section, "Count", written);
}

void CRecentPageList::AddToFront(const std::string& path) {
  if (m_entries.empty()) return;
  const std::string title = FileTitle(path);
  // The last slot is not searched: it is the one overwritten when nothing else matches. With A B C
  // D, adding a new E gives E A B C, while adding another path titled C takes slot 2 and gives C A
  // B D.
  const size_t searchable = m_entries.size() - 1;
  size_t slot = searchable;  // no match: the last entry is dropped
  for (size_t i = 0; i < searchable; ++i) {
    if (win::EqualNoCase(FileTitle(m_entries[i]), title)) {
      slot = i;
      break;
    }
  }
  for (size_t i = slot; i > 0; --i) m_entries[i] = m_entries[i - 1];
  m_entries[0] = path;
}

std::string CRecentPageList::GetEntry(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCapacity()) return {};
  return m_entries[static_cast<size_t>(nIndex)];
}

BOOL CRecentPageList::Remove(const std::string& path) {
  if (path.empty() || IsUrlText(path)) return FALSE;
  for (int i = 0; i < GetCapacity(); ++i) {
    if (win::EqualNoCase(m_entries[static_cast<size_t>(i)], path)) {
      RemoveAt(i);
      return TRUE;
    }
  }
  return FALSE;
}

void CRecentPageList::RemoveAt(int nIndex) {
  if (nIndex < 0 || nIndex >= GetCapacity()) return;
  m_entries.erase(m_entries.begin() + nIndex);
  // The empty string added at the end keeps the capacity, which is the vector's size, unchanged.
  m_entries.emplace_back();
}

int CRecentPageList::GetCount() const {
  int n = 0;
  while (n < GetCapacity() && !m_entries[static_cast<size_t>(n)].empty()) ++n;
  return n;
}

std::string CRecentPageList::FileTitle(const std::string& path) {
  const size_t slash = path.find_last_of('\\');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // Only the last dot counts: "dir\a.b.txt" gives "a.b". A name without a dot stays whole.
  const size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

BOOL CRecentPageList::IsUrlText(const std::string& text) {
  const size_t sep = text.find("://");
  return sep != std::string::npos && sep > 0;
}

BOOL CRecentPageList::AddDocument(CqoDoc* pDoc) {
  if (!pDoc) return FALSE;
  IPageSetModel* set = pDoc->GetPageSetModel();
  if (pDoc->IsSystemPage() || (set && set->GetFlag(IPageSetModel::kLock))) return FALSE;
  if (pDoc->GetDocKind() == URL_MODULE) {
    const int number = pDoc->GetFixedViewNo();
    if (number == 0 || (number >= 8 && number <= 16)) return FALSE;
  }
  const std::string title = pDoc->GetTitle();
  if (title.empty() || win::EqualNoCase(title, win::LoadStringText(kNoNameTitleId))) return FALSE;
  // The title is the page's own text: its link file must stay inside the Recent folder.
  const std::string folder = GetUserFolders()->GetRecentFolder();
  const std::string name = title + "." + CqoDoc::GetLinkFileExtension();
  std::string native;
  if (!win::JoinInside(folder, name, native)) return FALSE;
  win::CreateDirectories(folder);
  const std::string path = folder + "\\" + name;
  if (!pDoc->SaveLinkFile(path)) return FALSE;
  // Reached only once the link file is written, so a failed save leaves list and folder contents
  // as they were.
  AddToFront(path);
  PruneFolder(kMaxLinkFiles);
  return TRUE;
}

void CRecentPageList::PruneFolder(int nMaximum) {
  struct LinkFile {
    std::string path;
    int64_t accessNs;
  };
  const std::string folder = GetUserFolders()->GetRecentFolder();
  const std::string pattern = folder + "\\*." + CqoDoc::GetLinkFileExtension();
  std::vector<LinkFile> files;
  WIN32_FIND_DATA data;
  HANDLE find = FindFirstFile(pattern.c_str(), &data);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      // In a do-while loop, continue still evaluates the condition, so the search moves on to the
      // next file.
      if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
      const std::string path = folder + "\\" + data.cFileName;
      struct stat st {};
      if (::stat(win::NativePath(path).c_str(), &st) != 0) continue;
      files.push_back(
          {path, static_cast<int64_t>(st.st_atim.tv_sec) * 1000000000 + st.st_atim.tv_nsec});
    } while (FindNextFile(find, &data));
    FindClose(find);
  }
  // With 103 files and a maximum of 100, one call tries the two oldest and leaves the rest to
  // later calls. AddDocument writes at most one file per call, so an overfull folder still
  // shrinks.
  for (int step = 0; step<kPruneSteps&& static_cast<int>(files.size())> nMaximum; ++step) {
    // min_element keeps the first of equal times.
    const auto oldest = std::min_element(
        files.begin(), files.end(),
        [](const LinkFile& a, const LinkFile& b) { return a.accessNs < b.accessNs; });
    DeleteFile(oldest->path.c_str());  // a file that stays is tried again next time
    // Dropped from the list even when the deletion failed, so that the next step takes another
    // file.
    files.erase(oldest);
  }
}

void CRecentPageList::FillMenu(CXTPControl* pPlaceholder) {
  CXTPControls* controls = pPlaceholder ? pPlaceholder->GetControls() : nullptr;
  if (!controls) return;
  if (m_strPlaceholderCaption.empty()) m_strPlaceholderCaption = pPlaceholder->GetCaption();
  const int place = controls->IndexOf(pPlaceholder);
  if (place < 0) return;
  // Each removal moves the following control into place + 1, so the same position is read again
  // until a control with a foreign command, or the end, is reached.
  while (CXTPControl* next = controls->GetAt(place + 1)) {
    const UINT id = static_cast<UINT>(next->GetID());
    if (id < kFirstCommand || id > kLastCommand) break;
    controls->Remove(next);
  }
  CAppHost* app = GetAppHost();
  const BOOL ready = app && app->IsAppInitReady();
  for (int i = 0; i < GetCapacity() && !m_entries[static_cast<size_t>(i)].empty(); ++i) {
    const std::string caption = "&" + std::to_string((i + 1) % 16) + " " +
                                DoubleAmpersands(FileTitle(m_entries[static_cast<size_t>(i)]));
    // The command carries the slot: command minus kFirstCommand is the index GetEntry takes.
    CXTPControl* entry = controls->Add(xtpControlButton, static_cast<int>(kFirstCommand + i),
                                       nullptr, place + 1 + i);
    if (!entry) break;
    entry->SetCaption(caption.c_str());
    entry->SetTooltip(m_entries[static_cast<size_t>(i)].c_str());
    // The entry's state is set by hand below, so the menu's automatic update must leave it alone.
    entry->SetFlags(entry->GetFlags() | xtpFlagManualUpdate);
    // The separator is needed only when something stands before the placeholder.
    if (i == 0 && place > 0) entry->SetBeginGroup(TRUE);
    entry->SetEnabled(ready);
  }
  // An empty list keeps the placeholder: its caption shows, disabled.
  if (GetCount() > 0) pPlaceholder->SetVisible(FALSE);
}

void CRecentPageList::UpdatePlaceholder(CCmdUI* pCmdUI) {
  if (!pCmdUI) return;
  // The capacity is tested first because a list without slots has no element 0. With entries
  // present, pCmdUI is left untouched.
  if (GetCapacity() == 0 || m_entries[0].empty()) {
    if (!m_strPlaceholderCaption.empty()) pCmdUI->SetText(m_strPlaceholderCaption.c_str());
    pCmdUI->Enable(FALSE);
  }
}
