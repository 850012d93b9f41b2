/*
 * Fills help trees from two sources, the indicator catalogue and a folder of favourite pages, and
 * answers their expand and select events. Both load lazily: a closed branch holds one blank child
 * so that it can be opened, and expanding swaps that for the real entries while another open
 * branch is folded back. Selecting an indicator posts its stored number to the main frame as a
 * command; selecting a page sends its path to the owner.
 */
#include "qo/dockpane/HelpIndicatorSource.h"

#include "qo/base/AppWnd.h"
#include "qo/document/UserFolders.h"
#include "qo/dockpane/VexaHelpTreeCtrl.h"
#include "qo/ta/IndicatorCatalog.h"
#include "win/Messages.h"
#include "win/Path.h"

namespace {

constexpr UINT kIndicatorTabId = 62912;
constexpr UINT kFavoriteTabId = 62913;
constexpr UINT kOpenLinkMessage = 1524;
constexpr const char* kPageExtension = ".qol";
// Has no dot, unlike kPageExtension: it is compared with the text after the last dot, while the
// other is appended to a path.
constexpr const char* kSkippedExtension = "qop";

HTREEITEM EventItem(NMTREEVIEW* nm) { return nm ? nm->itemNew.hItem : nullptr; }

// Hands over every entry, the "." and ".." folders included, so callbacks filter for themselves.
// One buffer serves all entries, so a callback must copy what it keeps. A folder that cannot be
// read yields no calls.
template <class F>
void ForEachEntry(const std::string& folder, F&& f) {
  WIN32_FIND_DATA data;
  HANDLE find = ::FindFirstFile((folder + "\\*.*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    f(data);
  } while (::FindNextFile(find, &data));
  ::FindClose(find);
}

}  // namespace

// ---- Indicators ----

CHelpIndicatorSource::CHelpIndicatorSource()
    : CVexaHelpSource(kIndicatorTabId, kIndicatorSource, kIndicatorTabId) {}

int CHelpIndicatorSource::Fill(CVexaHelpTreeCtrl* pTree) {
  m_hOpened = nullptr;
  if (!pTree) return 0;
  for (int family : kFamilies) {
    HTREEITEM item = pTree->InsertItem(GetTAFamilyInfo(family).name.c_str(), 1, 0);
    if (!item) continue;
    pTree->SetItemData(item, static_cast<DWORD_PTR>(family));
    pTree->InsertItem("", item);
  }
  return 1;
}

int CHelpIndicatorSource::OnItemExpanding(VexaHelpEvent& e) {
  HTREEITEM item = EventItem(e.pNotify);
  CVexaHelpTreeCtrl* tree = e.pTree;
  if (!item || !tree) return 0;
  // One family open at a time.
  if (m_hOpened && m_hOpened != item && tree->GetItemText(m_hOpened).size()) {
    // CollapseReset drops the children, so the blank one is put back to keep the family
    // expandable.
    tree->SetImages(m_hOpened, 1);
    tree->CollapseReset(m_hOpened);
    tree->InsertItem("", m_hOpened);
  }
  m_hOpened = item;
  if (e.pNotify->action != TVE_EXPAND) return 1;
  tree->DeleteChildren(item);
  const int family = static_cast<int>(tree->GetItemData(item));
  const int count = GetTAFamilyInfo(family).count;
  for (int i = 0; i < count; ++i) {
    const TAIndicatorInfo info = GetTAIndicatorInfo(family, i);
    HTREEITEM leaf = tree->InsertItem(info.name.c_str(), 2, 2, item);
    if (leaf) tree->SetItemData(leaf, static_cast<DWORD_PTR>(info.helpId));
  }
  return 1;
}

int CHelpIndicatorSource::OnSelChanged(VexaHelpEvent& e) {
  HTREEITEM item = EventItem(e.pNotify);
  CWnd* frame = e.pOwner ? GetOwnerMainFrame(e.pOwner) : nullptr;
  if (!item || !frame || !e.pTree) return 0;
  const int image = e.pTree->ItemImage(item);
  // A family is inserted with image 1 and selected image 0; setting both to the current one keeps
  // a mere selection from making it look opened.
  if (image == 0 || image == 1) e.pTree->SetItemImage(item, image, image);
  frame->PostMessage(WM_COMMAND, static_cast<WPARAM>(e.pTree->GetItemData(item)), 0);
  return 1;
}

// ---- Favourite pages ----

CHelpFavoriteSource::CHelpFavoriteSource()
    : CVexaHelpSource(kFavoriteTabId, kFavoriteSource, kFavoriteTabId) {}

std::string CHelpFavoriteSource::FavoriteFolder() const {
  if (!m_strFolder.empty()) return m_strFolder;
  CUserFolders* folders = GetUserFolders();
  return folders ? folders->GetFavoriteFolder() : std::string();
}

void CHelpFavoriteSource::ListFolders(const std::string& folder, HTREEITEM hParent) {
  ForEachEntry(folder, [&](const WIN32_FIND_DATA& data) {
    const std::string name = data.cFileName;
    if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || name == "." || name == "..") return;
    if (hParent != TVI_ROOT) m_pTree->SetItemData(hParent, kFolderData);
    HTREEITEM item = m_pTree->InsertItem(name.c_str(), 1, 1, hParent);
    if (!item) return;
    m_pTree->SetItemData(item, kFolderData);
    // Each folder gets the blank child without a look inside, so an empty one can also be
    // expanded.
    m_pTree->InsertItem("", item);
  });
}

void CHelpFavoriteSource::ListFiles(const std::string& folder, HTREEITEM hParent) {
  ForEachEntry(folder, [&](const WIN32_FIND_DATA& data) {
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return;
    const std::string name = data.cFileName;
    const size_t dot = name.rfind('.');
    // Cut at the last dot: trend.v2.qol gives the title trend.v2 and the extension qol.
    const std::string title = dot == std::string::npos ? name : name.substr(0, dot);
    const std::string ext = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    if (ext == kSkippedExtension) return;
    HTREEITEM item = m_pTree->InsertItem(title.c_str(), 2, 2, hParent);
    if (item) m_pTree->SetItemData(item, kFileData);
  });
}

int CHelpFavoriteSource::Fill(CVexaHelpTreeCtrl* pTree) {
  // Stored before the check, so a null tree makes the later handlers return 0; the two listing
  // methods use it without a test.
  m_pTree = pTree;
  const std::string folder = FavoriteFolder();
  if (!pTree || folder.empty()) return 0;
  ListFolders(folder, TVI_ROOT);
  ListFiles(folder, TVI_ROOT);
  return 1;
}

std::string CHelpFavoriteSource::ItemPath(HTREEITEM hItem) const {
  if (!m_pTree || !hItem) return std::string();
  std::string path = m_pTree->GetItemText(hItem);
  // Climbs to the root, putting each parent in front: page P in folder A under B gives B\A\P, then
  // a leading backslash and the favourite folder are added.
  for (HTREEITEM up = m_pTree->GetParentItem(hItem); up; up = m_pTree->GetParentItem(up))
    path = m_pTree->GetItemText(up) + "\\" + path;
  if (path.empty() || path[0] != '\\') path = "\\" + path;
  const std::string folder = FavoriteFolder();
  return folder.empty() ? std::string() : folder + path;
}

int CHelpFavoriteSource::OnItemExpanding(VexaHelpEvent& e) {
  HTREEITEM item = EventItem(e.pNotify);
  if (!item || !m_pTree) return 0;
  m_pTree->SetRedraw(FALSE);
  if (e.pNotify->action == TVE_EXPAND) {
    HTREEITEM parent = m_pTree->GetParentItem(item);
    for (HTREEITEM sib = m_pTree->GetChildItem(parent ? parent : TVI_ROOT); sib;
         sib = m_pTree->GetNextSiblingItem(sib)) {
      // Only siblings are folded, so the parents of the item stay open at any depth.
      if (sib == item || !m_pTree->ItemHasChildren(sib)) continue;
      m_pTree->SetImages(sib, 1);
      m_pTree->CollapseReset(sib);
      m_pTree->InsertItem("", sib);
    }
    m_pTree->DeleteChildren(item);
    const std::string folder = ItemPath(item);
    ListFolders(folder, item);
    ListFiles(folder, item);
    m_pTree->SetImages(item, 0);
  } else {
    m_pTree->SetImages(item, 1);
  }
  m_pTree->SetRedraw(TRUE);
  // Turning redraw on again does not by itself repaint what changed meanwhile.
  m_pTree->Invalidate();
  return 1;
}

int CHelpFavoriteSource::OnSelChanged(VexaHelpEvent& e) {
  HTREEITEM item = EventItem(e.pNotify);
  if (!item || !m_pTree || !e.pOwner) return 0;
  std::string path = ItemPath(item);
  if (path.empty() || m_pTree->GetItemData(item) != kFileData) return 0;
  for (size_t at; (at = path.find("file://")) != std::string::npos;) path.erase(at, 7);
  path += kPageExtension;
  // Must be sent, not posted: the call returns after the owner has handled the text, whereas a
  // posted message would carry a pointer to a string already gone.
  e.pOwner->SendMessage(kOpenLinkMessage, reinterpret_cast<WPARAM>(path.c_str()), 0);
  return 1;
}
