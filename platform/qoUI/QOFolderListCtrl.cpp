/*
 * Lists one folder of the disk under a fixed root and lets the user select, open, rename, delete,
 * cut and paste its entries. Show sets the root, folder and pattern, and Refresh rebuilds the
 * entries from the disk after each change, so indices and item pointers taken before a Refresh are
 * no longer valid. m_items and m_selected run in parallel, one flag per entry. m_nTop counts rows,
 * not entries, and the geometry functions turn it into rectangles for painting, hit-testing and
 * the name edit. Results reach the owner through the SendNotify callback.
 */
#include "qoUI/QOFolderListCtrl.h"

#include <algorithm>
#include <ctime>
#include <filesystem>

#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Path.h"
#include "win/TextCase.h"
#include "win/TextUtil.h"

IMPLEMENT_DYNAMIC(CQOFolderListCtrl, CWnd)

CQOFolderListItem::~CQOFolderListItem() = default;

namespace {

constexpr UINT kNameEditId = 0x7FF0;
constexpr int kCellWidth = 128;
constexpr int kCellHeight = 104;
constexpr int kLabelHeight = 20;
constexpr int kGlyph = 20;
const char* const kNewFolder = "新資料夾";

bool IsSep(char c) { return c == '\\' || c == '/'; }

// Drops trailing separators but keeps a lone one, so a path of just "\" does not become empty.
std::string TrimFolder(std::string s) {
  while (s.size() > 1 && IsSep(s.back())) s.pop_back();
  return s;
}

std::string Join(const std::string& folder, const std::string& name) {
  return folder.empty() || IsSep(folder.back()) ? folder + name : folder + "\\" + name;
}

// "data\a.qpg" gives "a.qpg"; a path that ends in a separator gives an empty name.
std::string BaseName(const std::string& path) {
  const size_t at = path.find_last_of("\\/");
  return at == std::string::npos ? path : path.substr(at + 1);
}

std::string ParentOf(const std::string& path) {
  const size_t at = path.find_last_of("\\/");
  return at == std::string::npos ? std::string() : path.substr(0, at);
}

bool SameFolder(const std::string& a, const std::string& b) {
  return win::NativePath(TrimFolder(a)) == win::NativePath(TrimFolder(b));
}

// '*' and '?' without regard to case.
bool WildMatch(const char* p, const char* s) {
  for (; *p; ++p, ++s) {
    if (*p == '*') {
      while (p[1] == '*') ++p;
      // Tries the rest of the pattern at each tail of the name, the empty one included, so "*"
      // also matches nothing. For "*.qpg" and "a.qpg" the first try at "a.qpg" fails and the
      // second at ".qpg" succeeds. The loop leaves only by returning.
      for (const char* t = s;; ++t) {
        if (WildMatch(p + 1, t)) return true;
        if (!*t) return false;
      }
    }
    if (!*s) return false;
    if (*p != '?' && win::LowerAscii(*p) != win::LowerAscii(*s)) return false;
  }
  return *s == '\0';
}

// The extension a plain pattern stands for (".qpg"), empty for wildcard patterns.
std::string ExtensionOf(const std::string& pattern) {
  // The search starts at 1 to pass over the leading star: "*.qpg" gives ".qpg", while "*.q?g"
  // gives nothing because no single extension could be cut off or put back.
  if (pattern.size() > 2 && pattern[0] == '*' && pattern[1] == '.' &&
      pattern.find_first_of("*?", 1) == std::string::npos)
    return pattern.substr(1);
  return {};
}

std::string TimeText(long long ns) {
  // A time of zero or less counts as unknown and shows as blank.
  if (ns <= 0) return {};
  const std::time_t t = static_cast<std::time_t>(ns / 1000000000LL);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y/%m/%d %H:%M", &tm);
  return buf;
}

// Refusing separators and the two dot names keeps a typed name inside the entry's own folder.
bool ValidName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of("\\/:*?\"<>|") == std::string::npos;
}

}  // namespace

CQOFolderListCtrl::CQOFolderListCtrl() = default;

bool CQOFolderListCtrl::InsideRoot(const std::string& path) const {
  // Without a root (a list filled by a subclass) nothing on the disk is ours.
  return !m_strRoot.empty() && win::IsPathInside(m_strRoot, path);
}

CQOFolderListCtrl::~CQOFolderListCtrl() {
  // Closes the window while this class's members still exist; the base destructor runs only after
  // they are gone.
  if (m_hWnd) DestroyWindow();
}

BOOL CQOFolderListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(nullptr, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

// ---- Settings ----

void CQOFolderListCtrl::SetSortStyle(int nStyle) {
  // Any value but QOFL_SORT_RECENT means sorting by name. The entries keep their order until the
  // next Refresh.
  m_nSortStyle = nStyle == QOFL_SORT_RECENT ? QOFL_SORT_RECENT : QOFL_SORT_NAME;
}

void CQOFolderListCtrl::SetDispStyle(int nStyle) {
  m_nDispStyle = nStyle;
  // A row holds a different number of entries in each style, so the old row offset means nothing
  // in the new one; scrolling restarts from the top and then follows the focus.
  m_nTop = 0;
  EnsureVisible(m_nFocus);
  if (m_hWnd) Invalidate();
}

void CQOFolderListCtrl::SetMultiStyle(BOOL bMulti) {
  m_bMulti = bMulti;
  // Leaves one entry selected: the focused one if it is selected, otherwise the first selected
  // one.
  if (!bMulti) SetSelectedIndex(GetSelectedIndex());
}

void CQOFolderListCtrl::SetNotifyProc(NotifyProc pfn, LPARAM lUser) {
  m_pfnNotify = pfn;
  m_lNotifyUser = lUser;
}

int CQOFolderListCtrl::SendNotify(int nCode, LPARAM lParam) {
  // Without a callback the answer is 0, which DrawItem takes as "not drawn" and so paints its own
  // glyph.
  return m_pfnNotify ? m_pfnNotify(nCode, lParam, m_lNotifyUser) : 0;
}

// ---- Filling ----

BOOL CQOFolderListCtrl::Show(LPCSTR lpszRoot, LPCSTR lpszStart, LPCSTR lpszPattern, int bBrowse,
                             LPCSTR lpszCaption) {
  const std::string root = TrimFolder(lpszRoot ? lpszRoot : "");
  const DWORD attr = root.empty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributes(root.c_str());
  // Nothing has been stored at this point, so a bad root leaves the list as it was.
  if (attr == INVALID_FILE_ATTRIBUTES || !(attr & FILE_ATTRIBUTE_DIRECTORY)) return FALSE;
  m_strRoot = root;
  std::string start = TrimFolder(lpszStart ? lpszStart : "");
  const DWORD startAttr =
      start.empty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributes(start.c_str());
  // A start folder that is missing, not a folder or outside the root falls back to the root
  // instead of failing.
  if (startAttr == INVALID_FILE_ATTRIBUTES || !(startAttr & FILE_ATTRIBUTE_DIRECTORY) ||
      !win::IsPathInside(root, start))
    start = root;
  m_strFolder = start;
  std::string pattern = lpszPattern ? lpszPattern : "";
  // Both "qpg" and ".qpg" become "*.qpg", an empty pattern becomes "*", and a pattern with
  // wildcards is kept as given.
  if (pattern.empty())
    pattern = "*";
  else if (pattern.find_first_of("*?") == std::string::npos)
    pattern = pattern[0] == '.' ? "*" + pattern : "*." + pattern;
  m_strPattern = pattern;
  m_bBrowse = bBrowse ? TRUE : FALSE;
  m_strCaption = lpszCaption ? lpszCaption : "";
  Refresh(-1);
  return TRUE;
}

bool CQOFolderListCtrl::Matches(const std::string& fileName) const {
  return WildMatch(m_strPattern.c_str(), fileName.c_str());
}

std::string CQOFolderListCtrl::FileNameFor(const std::string& shownName, bool folder) const {
  // Puts back the extension that Refresh cut from the shown name: with "*.qpg", "Page1" becomes
  // "Page1.qpg". Under a wildcard pattern nothing was cut, so nothing is added.
  return folder ? shownName : shownName + ExtensionOf(m_strPattern);
}

// Rebuilds the list from m_strFolder. The selection is lost unless nFocusIndex is 0 or more, in
// which case that row, or the last one if the list got shorter, is selected. An open name edit is
// dropped first without renaming, since its index would point at another entry afterwards.
void CQOFolderListCtrl::Refresh(int nFocusIndex) {
  if (m_edit.m_hWnd) EndNameEdit(false);
  DeleteAllItems();
  if (!m_strFolder.empty()) {
    const std::string ext = ExtensionOf(m_strPattern);
    WIN32_FIND_DATA fd;
    HANDLE find = ::FindFirstFile(Join(m_strFolder, "*").c_str(), &fd);
    std::vector<std::unique_ptr<CQOFolderListItem>> found;
    if (find != INVALID_HANDLE_VALUE) {
      do {
        const std::string name = fd.cFileName;
        // Skips "." and ".." and with them every entry whose name starts with a dot.
        if (name.empty() || name[0] == '.') continue;
        const bool folder = (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        // Folders appear only while browsing and are not held to the pattern; files must match it.
        if (folder ? !m_bBrowse : !Matches(name)) continue;
        auto item = std::make_unique<CQOFolderListItem>();
        item->m_strPath = Join(m_strFolder, name);
        item->m_strName = name;
        if (!folder && !ext.empty() && name.size() > ext.size() &&
            win::EqualNoCase(name.substr(name.size() - ext.size()), ext))
          item->m_strName = name.substr(0, name.size() - ext.size());
        item->m_bFolder = folder ? 1 : 0;
        item->m_tModified = win::GetFileStamp(item->m_strPath).mtimeNs;
        found.push_back(std::move(item));
      } while (::FindNextFile(find, &fd));
      ::FindClose(find);
    }
    std::stable_sort(found.begin(), found.end(), [&](const auto& a, const auto& b) {
      // Folders come before files in both sort styles, and entries with equal times fall back to
      // the name order. MoveTo looks a folder up by shown name, so this order lets it meet the
      // folder before a file that shows the same name.
      if (a->m_bFolder != b->m_bFolder) return a->m_bFolder > b->m_bFolder;
      if (m_nSortStyle == QOFL_SORT_RECENT && a->m_tModified != b->m_tModified)
        return a->m_tModified > b->m_tModified;
      return win::LowerAscii(a->m_strName) < win::LowerAscii(b->m_strName);
    });
    // The list takes over ownership of each released record.
    for (auto& item : found) InsertItem(-1, item.release());
  }
  if (nFocusIndex >= 0 && GetItemCount() > 0)
    SetSelectedIndex(std::min(nFocusIndex, GetItemCount() - 1));
  UpdateCaption();
  if (m_hWnd) Invalidate();
  SendNotify(QOFL_NOTIFY_REFILLED, 0);
}

void CQOFolderListCtrl::UpdateCaption() {
  CWnd* parent = m_hWnd ? GetParent() : nullptr;
  if (!parent || m_strCaption.empty()) return;
  std::string title = m_strCaption;
  // Below the root the relative path is added: root "C:\data" and folder "C:\data\a\b" give " -
  // a\b". The + 1 skips the separator.
  if (!SameFolder(m_strFolder, m_strRoot) && m_strFolder.size() > m_strRoot.size())
    title += " - " + m_strFolder.substr(m_strRoot.size() + 1);
  parent->SetWindowText(title.c_str());
}

void CQOFolderListCtrl::DeleteAllItems() {
  m_items.clear();
  m_selected.clear();
  m_nFocus = m_nAnchor = -1;
  m_nTop = 0;
  if (m_hWnd) Invalidate();
}

// Takes ownership of pItem. An index out of range appends. The selection flag is inserted at the
// same place, and focus and anchor move along so that they stay on the entries they were on.
int CQOFolderListCtrl::InsertItem(int nIndex, CQOFolderListItem* pItem) {
  if (!pItem) return -1;
  if (nIndex < 0 || nIndex > GetItemCount()) nIndex = GetItemCount();
  m_items.insert(m_items.begin() + nIndex, std::unique_ptr<CQOFolderListItem>(pItem));
  m_selected.insert(m_selected.begin() + nIndex, false);
  if (m_nFocus >= nIndex) ++m_nFocus;
  if (m_nAnchor >= nIndex) ++m_nAnchor;
  if (m_hWnd) Invalidate();
  return nIndex;
}

int CQOFolderListCtrl::InsertColumn(int nCol, LPCSTR lpszHeading, int nWidth) {
  if (nCol < 0 || nCol > static_cast<int>(m_columns.size()))
    nCol = static_cast<int>(m_columns.size());
  m_columns.insert(m_columns.begin() + nCol, Column{lpszHeading ? lpszHeading : "", nWidth});
  if (m_hWnd) Invalidate();
  return nCol;
}

BOOL CQOFolderListCtrl::SetColumnWidth(int nCol, int nWidth) {
  if (nCol < 0 || nCol >= static_cast<int>(m_columns.size()) || nWidth < 0) return FALSE;
  m_columns[static_cast<size_t>(nCol)].nWidth = nWidth;
  if (m_hWnd) Invalidate();
  return TRUE;
}

// ---- Entries and selection ----

CQOFolderListItem* CQOFolderListCtrl::GetItemRecord(int i) const {
  return i >= 0 && i < GetItemCount() ? m_items[static_cast<size_t>(i)].get() : nullptr;
}

int CQOFolderListCtrl::GetSelectedIndex() const {
  // The focused entry wins only while it is selected. If Ctrl+click selects 2 and 5 and then
  // removes 5, the focus is still on 5 but the answer is 2.
  if (m_nFocus >= 0 && m_nFocus < GetItemCount() && m_selected[static_cast<size_t>(m_nFocus)])
    return m_nFocus;
  for (int i = 0; i < GetItemCount(); ++i)
    if (m_selected[static_cast<size_t>(i)]) return i;
  return -1;
}

std::vector<int> CQOFolderListCtrl::GetSelectedIndices() const {
  std::vector<int> out;
  for (int i = 0; i < GetItemCount(); ++i)
    if (m_selected[static_cast<size_t>(i)]) out.push_back(i);
  return out;
}

// Makes i the only selected entry, the focus and the start of later Shift ranges. -1 clears the
// selection, while an index past the end changes nothing. The owner is told only when the set of
// selected entries really differs.
void CQOFolderListCtrl::SetSelectedIndex(int i, BOOL bNotify) {
  if (i >= GetItemCount()) return;
  const std::vector<int> before = GetSelectedIndices();
  std::fill(m_selected.begin(), m_selected.end(), false);
  if (i >= 0) m_selected[static_cast<size_t>(i)] = true;
  m_nFocus = m_nAnchor = i;
  EnsureVisible(i);
  if (m_hWnd) Invalidate();
  if (bNotify && GetSelectedIndices() != before) SendNotify(QOFL_NOTIFY_SELCHANGE, i);
}

void CQOFolderListCtrl::SelectRange(int from, int to) {
  // The ends may come in either order: anchor 6 and a click on 3 select 3 to 6. Focus and anchor
  // are left to the caller.
  std::fill(m_selected.begin(), m_selected.end(), false);
  for (int k = std::min(from, to); k <= std::max(from, to); ++k)
    if (k >= 0 && k < GetItemCount()) m_selected[static_cast<size_t>(k)] = true;
}

// Compares shown names without regard to case, so under "*.qpg" the caller passes "Page1", not
// "Page1.qpg". The first match wins.
int CQOFolderListCtrl::GetSpecifiedIndex(LPCSTR lpszName) const {
  if (!lpszName) return -1;
  const std::string want = win::LowerAscii(lpszName);
  for (int i = 0; i < GetItemCount(); ++i)
    if (win::LowerAscii(m_items[static_cast<size_t>(i)]->m_strName) == want) return i;
  return -1;
}

BOOL CQOFolderListCtrl::GetItemInfo(int i, std::string& path, std::string& name,
                                    BOOL& bFolder) const {
  const CQOFolderListItem* item = GetItemRecord(i);
  // On failure the caller's variables keep their values.
  if (!item) return FALSE;
  path = item->m_strPath;
  name = item->m_strName;
  bFolder = item->m_bFolder ? TRUE : FALSE;
  return TRUE;
}

BOOL CQOFolderListCtrl::GetCurSelInfo(std::string& path, std::string& name, BOOL& bFolder) const {
  return GetItemInfo(GetSelectedIndex(), path, name, bFolder);
}

// ---- Moving between folders ----

BOOL CQOFolderListCtrl::MoveTo(LPCSTR lpszName) {
  const int i = GetSpecifiedIndex(lpszName);
  const CQOFolderListItem* item = GetItemRecord(i);
  if (!item || !item->m_bFolder || !InsideRoot(item->m_strPath)) return FALSE;
  // The path is copied before Refresh frees the record. lpszName may point into that same record,
  // so it must not be read after the Refresh either.
  m_strFolder = item->m_strPath;
  Refresh(-1);
  SendNotify(QOFL_NOTIFY_FOLDER, 0);
  return TRUE;
}

BOOL CQOFolderListCtrl::CanMoveUp() const {
  return !m_strFolder.empty() && !SameFolder(m_strFolder, m_strRoot) &&
         InsideRoot(ParentOf(m_strFolder));
}

BOOL CQOFolderListCtrl::MoveUp() {
  if (!CanMoveUp()) return FALSE;
  // Taken before m_strFolder changes, because the name is needed to find the folder again in the
  // parent's list.
  const std::string from = BaseName(m_strFolder);
  m_strFolder = ParentOf(m_strFolder);
  Refresh(-1);
  // The folder we came out of stays selected.
  SetSelectedIndex(GetSpecifiedIndex(from.c_str()));
  SendNotify(QOFL_NOTIFY_FOLDER, 0);
  return TRUE;
}

// ---- Operations on the disk ----

BOOL CQOFolderListCtrl::DoDeleteItem(int i) {
  const CQOFolderListItem* item = GetItemRecord(i);
  if (!item || !(m_nOp & QOFL_OP_DELETE)) return FALSE;
  const std::string path = item->m_strPath;
  // Checked before the disk is touched, as removing a folder takes everything below it; the root
  // itself can never be deleted here.
  if (SameFolder(path, m_strRoot) || !InsideRoot(path)) return FALSE;
  bool ok = false;
  if (item->m_bFolder) {
    std::error_code ec;
    std::filesystem::remove_all(win::NativePath(path), ec);
    ok = !ec;
  } else {
    ok = ::DeleteFile(path.c_str()) != FALSE;
  }
  // Selects the entry that moved into the deleted one's row: after deleting index 4 of 5, index 3
  // is selected. The list is reread even on failure, since a folder may have been removed in part.
  Refresh(i);
  if (ok) SendNotify(QOFL_NOTIFY_CHANGED, 0);
  return ok ? TRUE : FALSE;
}

// Renames on the disk without testing QOFL_OP_RENAME, which DoUIRenameItem checks before it opens
// the edit. The given name is the shown one, without the extension. An unchanged name succeeds
// without any notification.
BOOL CQOFolderListCtrl::RenameItem(int i, LPCSTR lpszNewName) {
  const CQOFolderListItem* item = GetItemRecord(i);
  if (!item || !lpszNewName) return FALSE;
  const std::string name = win::Trim(lpszNewName, " \t");
  if (!ValidName(name)) return FALSE;
  const bool folder = item->m_bFolder != 0;
  const std::string oldPath = item->m_strPath;
  if (!InsideRoot(oldPath)) return FALSE;
  std::string target;
  if (!win::JoinInside(ParentOf(oldPath), FileNameFor(name, folder), target)) return FALSE;
  // JoinInside serves as the check; its result is replaced by a path spelled like oldPath, so that
  // the comparisons below set like against like.
  target = Join(ParentOf(oldPath), FileNameFor(name, folder));
  if (target == oldPath) return TRUE;
  // Only a change of case may land on the entry's own name.
  if (::PathFileExists(target.c_str()) && !win::EqualNoCase(target, oldPath)) return FALSE;
  if (!::MoveFileEx(oldPath.c_str(), target.c_str(), 0)) return FALSE;
  Refresh(-1);
  // The new name may sort to another row, so the entry is looked up again. If it no longer matches
  // the pattern it is not listed, and the selection is cleared.
  SetSelectedIndex(GetSpecifiedIndex(name.c_str()));
  SendNotify(QOFL_NOTIFY_CHANGED, 0);
  return TRUE;
}

BOOL CQOFolderListCtrl::DoUIRenameItem(int i) {
  const CQOFolderListItem* item = GetItemRecord(i);
  if (!item || !(m_nOp & QOFL_OP_RENAME) || !m_hWnd) return FALSE;
  // Any edit already open is dropped, not committed: a commit would refill the list and free the
  // record that item points to.
  if (m_edit.m_hWnd) EndNameEdit(false);
  // May scroll the list, so it must come before the rectangle for the edit is taken.
  SetSelectedIndex(i);
  CRect rc = GetItemRect(i);
  if (m_nDispStyle == QOFL_DISP_PREVIEW)
    rc.top = rc.bottom - kLabelHeight;
  else
    rc.left += kGlyph;
  if (!m_edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, rc, this, kNameEditId))
    return FALSE;
  m_nEditItem = i;
  m_edit.SetFont(GetFont(), FALSE);
  m_edit.SetWindowText(item->m_strName.c_str());
  m_edit.SetSel(0, -1);
  m_edit.SetFocus();
  return TRUE;
}

void CQOFolderListCtrl::EndNameEdit(bool bCommit) {
  // Destroying the focused edit sends EN_KILLFOCUS, which comes back here through OnCommand as a
  // commit. The flag stops that second pass, so Escape stays a cancel.
  if (m_bEnding || !m_edit.m_hWnd) return;
  m_bEnding = true;
  std::string text;
  // Text and index are saved before the edit goes, and the rename comes last because it refills
  // the list.
  m_edit.GetWindowText(text);
  const int item = m_nEditItem;
  m_nEditItem = -1;
  m_edit.DestroyWindow();
  m_bEnding = false;
  if (m_hWnd && ::IsWindowVisible(m_hWnd)) SetFocus();
  const CQOFolderListItem* record = GetItemRecord(item);
  if (bCommit && record && win::TrimView(text, " \t") != record->m_strName)
    RenameItem(item, text.c_str());
}

BOOL CQOFolderListCtrl::DoUINewFolder() {
  if (!(m_nOp & QOFL_OP_NEWFOLDER) || m_strFolder.empty()) return FALSE;
  std::string name = kNewFolder;
  // Numbering starts at 2: if the plain name is taken, " (2)" is tried, then " (3)", until one is
  // free.
  for (int n = 2; ::PathFileExists(Join(m_strFolder, name).c_str()); ++n)
    name = std::string(kNewFolder) + " (" + std::to_string(n) + ")";
  if (!::CreateDirectory(Join(m_strFolder, name).c_str())) return FALSE;
  const BOOL browse = m_bBrowse;
  m_bBrowse = TRUE;  // the new folder must be listed to be named
  Refresh(-1);
  m_bBrowse = browse;
  const int i = GetSpecifiedIndex(name.c_str());
  SetSelectedIndex(i);
  SendNotify(QOFL_NOTIFY_CHANGED, 0);
  // The folder already exists by now, so cancelling the edit keeps it under its default name.
  if (m_nOp & QOFL_OP_RENAME) DoUIRenameItem(i);
  return TRUE;
}

// Only remembers the paths; nothing moves until Paste. Paths are kept instead of indices because
// changing folder renumbers the entries. With nothing selected, an earlier cut stays in place.
BOOL CQOFolderListCtrl::CutSelected() {
  std::vector<std::string> paths;
  for (int i : GetSelectedIndices()) paths.push_back(m_items[static_cast<size_t>(i)]->m_strPath);
  if (paths.empty()) return FALSE;
  m_clipboard = std::move(paths);
  return TRUE;
}

BOOL CQOFolderListCtrl::Paste() {
  if (m_clipboard.empty() || m_strFolder.empty()) return FALSE;
  int moved = 0;
  for (const std::string& source : m_clipboard) {
    // Each source is checked afresh, since the root or the disk may have changed after the cut. A
    // source that fails a test is skipped and the others still move; TRUE means at least one did.
    if (!InsideRoot(source) || SameFolder(source, m_strRoot)) continue;
    const DWORD attr = ::GetFileAttributes(source.c_str());
    if (attr == INVALID_FILE_ATTRIBUTES) continue;
    // A folder cannot go into itself or below itself.
    if ((attr & FILE_ATTRIBUTE_DIRECTORY) && win::IsPathInside(source, m_strFolder)) continue;
    const std::string target = Join(m_strFolder, BaseName(source));
    // Entries already in this folder stay where they are, and an existing entry of the same name
    // is not replaced.
    if (SameFolder(target, source) || ::PathFileExists(target.c_str())) continue;
    if (::MoveFile(source.c_str(), target.c_str())) ++moved;
  }
  ClearCB();
  Refresh(-1);
  if (moved) SendNotify(QOFL_NOTIFY_CHANGED, 0);
  return moved > 0;
}

// ---- Geometry ----

int CQOFolderListCtrl::RowHeight() const {
  CClientDC dc(nullptr);
  CFont* font = m_hWnd ? GetFont() : nullptr;
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  TEXTMETRIC tm{};
  dc.GetTextMetrics(&tm);
  if (old) dc.SelectObject(old);
  // Font height plus 6, but at least 18: a 16 pixel font gives 22.
  return std::max<int>(18, tm.tmHeight + 6);
}

int CQOFolderListCtrl::HeaderHeight() const {
  return m_nDispStyle == QOFL_DISP_DETAIL ? RowHeight() : 0;
}

int CQOFolderListCtrl::PerRow() const {
  if (m_nDispStyle != QOFL_DISP_PREVIEW) return 1;
  CRect rc;
  if (m_hWnd) GetClientRect(&rc);
  // A client 500 wide holds 500 / 128 = 3 cells. The result is at least 1, even without a window,
  // because callers divide by it.
  return std::max(1, static_cast<int>(rc.Width()) / kCellWidth);
}

int CQOFolderListCtrl::VisibleRows() const {
  CRect rc;
  if (m_hWnd) GetClientRect(&rc);
  const int unit = m_nDispStyle == QOFL_DISP_PREVIEW ? kCellHeight : RowHeight();
  // Counts whole rows only: a 300 pixel preview gives 300 / 104 = 2, with part of a third still
  // showing. Painting and hit-testing add one row for that.
  return std::max(1, (rc.Height() - HeaderHeight()) / unit);
}

CRect CQOFolderListCtrl::GetItemRect(int i) const {
  if (i < 0 || i >= GetItemCount()) return CRect();
  CRect client;
  if (m_hWnd) GetClientRect(&client);
  if (m_nDispStyle == QOFL_DISP_PREVIEW) {
    const int per = PerRow();
    // With 3 cells to a row and m_nTop 1, entry 7 is in row 7 / 3 - 1 = 1, column 1, so its corner
    // is (128, 104). Entries scrolled off above get negative rows.
    const int row = i / per - m_nTop, col = i % per;
    return CRect(col * kCellWidth, row * kCellHeight, (col + 1) * kCellWidth,
                 (row + 1) * kCellHeight);
  }
  const int h = RowHeight();
  const int y = HeaderHeight() + (i - m_nTop) * h;
  return CRect(0, y, client.right, y + h);
}

int CQOFolderListCtrl::HitTest(CPoint pt) const {
  if (pt.y < HeaderHeight()) return -1;
  const int rows = VisibleRows() + 1;
  const int per = PerRow();
  for (int i = m_nTop * per; i < GetItemCount() && i < (m_nTop + rows) * per; ++i)
    if (GetItemRect(i).PtInRect(pt)) return i;
  return -1;
}

// Scrolls by the least that shows the entry: with 5 rows visible from row 0, an entry in row 7
// moves the top to 3, which shows rows 3 to 7.
void CQOFolderListCtrl::EnsureVisible(int i) {
  if (i < 0 || i >= GetItemCount()) return;
  const int row = i / PerRow();
  const int rows = VisibleRows();
  if (row < m_nTop)
    m_nTop = row;
  else if (row >= m_nTop + rows)
    m_nTop = row - rows + 1;
}

// ---- Drawing ----

BOOL CQOFolderListCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void CQOFolderListCtrl::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  // OnEraseBkgnd paints nothing, so the whole client area has to be filled here.
  dc.FillSolidRect(&client, GetSysColor(COLOR_WINDOW));
  CFont* font = GetFont();
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  dc.SetBkMode(TRANSPARENT);
  if (m_nDispStyle == QOFL_DISP_DETAIL) {
    const int h = HeaderHeight();
    CRect header(0, 0, client.right, h);
    dc.FillSolidRect(&header, GetSysColor(COLOR_BTNFACE));
    dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    int x = 0;
    // These default widths, 200 and 140, must agree with the ones DrawItem uses, or the cells
    // would not line up with their headings.
    const std::vector<Column> columns =
        m_columns.empty() ? std::vector<Column>{{"名稱", 200}, {"修改日期", 140}} : m_columns;
    for (const Column& c : columns) {
      CRect cell(x, 0, x + c.nWidth, h);
      dc.Draw3dRect(&cell, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
      cell.DeflateRect(4, 0);
      dc.DrawText(c.strHeading, &cell, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
      x += c.nWidth;
    }
  }
  const int per = PerRow();
  const int last = std::min(GetItemCount(), (m_nTop + VisibleRows() + 1) * per);
  for (int i = m_nTop * per; i < last; ++i) DrawItem(&dc, i, GetItemRect(i));
  if (old) dc.SelectObject(old);
}

void CQOFolderListCtrl::DrawItem(CDC* pDC, int i, const CRect& rc) {
  const CQOFolderListItem& item = *m_items[static_cast<size_t>(i)];
  const bool selected = m_selected[static_cast<size_t>(i)];
  const COLORREF text = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
  auto glyph = [&](const CRect& box) {
    if (item.m_bFolder) {
      pDC->FillSolidRect(&box, RGB(240, 200, 80));
      pDC->Draw3dRect(&box, RGB(180, 140, 40), RGB(180, 140, 40));
    } else {
      pDC->FillSolidRect(&box, RGB(255, 255, 255));
      pDC->Draw3dRect(&box, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
    }
  };
  if (m_nDispStyle == QOFL_DISP_PREVIEW) {
    // The owner may draw the preview itself and answers non-zero when it has. A 128 by 104 cell
    // leaves it 120 by 80, above the label. The request is a local variable, so its address is
    // good only during the call.
    QOFolderListDrawItem req{
        i, pDC, CRect(rc.left + 4, rc.top + 4, rc.right - 4, rc.bottom - kLabelHeight)};
    if (!SendNotify(QOFL_NOTIFY_DRAWITEM, reinterpret_cast<LPARAM>(&req))) {
      CRect box(req.rc);
      // Takes a third off each side and a quarter off top and bottom: 120 by 80 becomes a 40 by 40
      // glyph.
      box.DeflateRect(box.Width() / 3, box.Height() / 4);
      glyph(box);
    }
    CRect label(rc.left, rc.bottom - kLabelHeight, rc.right, rc.bottom);
    if (selected) pDC->FillSolidRect(&label, GetSysColor(COLOR_HIGHLIGHT));
    pDC->SetTextColor(text);
    pDC->DrawText(item.m_strName, &label,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    return;
  }
  if (selected) pDC->FillSolidRect(&rc, GetSysColor(COLOR_HIGHLIGHT));
  const int gy = rc.top + (rc.Height() - 12) / 2;
  glyph(CRect(rc.left + 3, gy, rc.left + 17, gy + 12));
  pDC->SetTextColor(text);
  int nameRight = rc.right;
  if (m_nDispStyle == QOFL_DISP_DETAIL) {
    nameRight = m_columns.empty() ? 200 : m_columns[0].nWidth;
    // The second column holds the time. With only one column set, the width is 0 and no time is
    // drawn; folders show none at all.
    const int timeWidth =
        m_columns.empty() ? 140 : (m_columns.size() > 1 ? m_columns[1].nWidth : 0);
    CRect time(nameRight + 4, rc.top, nameRight + timeWidth, rc.bottom);
    if (timeWidth > 0 && !item.m_bFolder)
      pDC->DrawText(TimeText(item.m_tModified), &time, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  }
  CRect name(rc.left + kGlyph, rc.top, nameRight - 2, rc.bottom);
  pDC->DrawText(item.m_strName, &name,
                DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
}

// ---- Input ----

void CQOFolderListCtrl::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // A new size can change the cells per row and the visible rows, so the focused entry may have
  // left the view.
  EnsureVisible(m_nFocus);
  Invalidate();
}

void CQOFolderListCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
  // Commits an open name edit before the hit test, because the rename refills and may reorder the
  // list; an index taken earlier could be another entry's.
  if (m_edit.m_hWnd) EndNameEdit(true);
  SetFocus();
  const int i = HitTest(point);
  const std::vector<int> before = GetSelectedIndices();
  if (i < 0) {
    if (!(nFlags & MK_CONTROL)) SetSelectedIndex(-1);
  } else if (m_bMulti && (nFlags & MK_CONTROL)) {
    m_selected[static_cast<size_t>(i)] = !m_selected[static_cast<size_t>(i)];
    m_nFocus = m_nAnchor = i;
  } else if (m_bMulti && (nFlags & MK_SHIFT) && m_nAnchor >= 0) {
    // The anchor stays where it was, so a further Shift+click measures its range from the same
    // start.
    SelectRange(m_nAnchor, i);
    m_nFocus = i;
  } else {
    SetSelectedIndex(i);
  }
  Invalidate();
  if (GetSelectedIndices() != before) SendNotify(QOFL_NOTIFY_SELCHANGE, GetSelectedIndex());
}

void CQOFolderListCtrl::OnLButtonDblClk(UINT, CPoint point) {
  const int i = HitTest(point);
  const CQOFolderListItem* item = GetItemRecord(i);
  if (!item) return;
  // Without browsing, a folder is reported to the owner like a file instead of being entered.
  if (item->m_bFolder && m_bBrowse)
    MoveTo(item->m_strName.c_str());
  else
    SendNotify(QOFL_NOTIFY_OPEN, i);
}

void CQOFolderListCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  const int count = GetItemCount();
  const int per = PerRow();
  const int cur = m_nFocus;
  // Each key that breaks out of the switch sets a target, which may lie outside the list and is
  // clamped at the end. From entry 8 of 10 with 3 to a row, down gives 11 and lands on 9.
  int next = -2;
  const bool ctrl = ::GetKeyState(VK_CONTROL) < 0;
  switch (nChar) {
    case VK_UP:
      next = cur < 0 ? 0 : cur - per;
      break;
    case VK_DOWN:
      next = cur < 0 ? 0 : cur + per;
      break;
    case VK_LEFT:
      next = cur < 0 ? 0 : cur - 1;
      break;
    case VK_RIGHT:
      next = cur < 0 ? 0 : cur + 1;
      break;
    case VK_HOME:
      next = 0;
      break;
    case VK_END:
      next = count - 1;
      break;
    case VK_PRIOR:
      next = cur - VisibleRows() * per;
      break;
    case VK_NEXT:
      next = cur + VisibleRows() * per;
      break;
    case VK_RETURN: {
      const CQOFolderListItem* item = GetItemRecord(cur);
      if (item && item->m_bFolder && m_bBrowse)
        MoveTo(item->m_strName.c_str());
      else if (item)
        SendNotify(QOFL_NOTIFY_OPEN, cur);
      return;
    }
    case VK_BACK:
      if (m_bBrowse) MoveUp();
      return;
    case VK_DELETE:
      DoDeleteItem(GetSelectedIndex());
      return;
    case VK_F2:
      DoUIRenameItem(GetSelectedIndex());
      return;
    // CutSelected and Paste do not test m_nOp, so it is tested here; the delete and rename calls
    // above check their own bits.
    case 'X':
      if (ctrl && (m_nOp & QOFL_OP_CUT)) CutSelected();
      return;
    case 'V':
      if (ctrl && (m_nOp & QOFL_OP_PASTE)) Paste();
      return;
    default:
      CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
      return;
  }
  // std::clamp needs its low bound not above its high one, which an empty list would break.
  if (count == 0) return;
  SetSelectedIndex(std::clamp(next, 0, count - 1), TRUE);
}

BOOL CQOFolderListCtrl::OnMouseWheel(UINT, short zDelta, CPoint) {
  // The row count rounds up: 10 entries at 3 to a row make 4 rows, and with 2 visible the top can
  // reach row 2. A wheel notch of 120 moves three rows; selection and focus stay.
  const int rows = (GetItemCount() + PerRow() - 1) / PerRow();
  const int maxTop = std::max(0, rows - VisibleRows());
  m_nTop = std::clamp(m_nTop - zDelta / WHEEL_DELTA * 3, 0, maxTop);
  Invalidate();
  return TRUE;
}

// Without these codes a dialog would use the arrow keys to move between its controls.
UINT CQOFolderListCtrl::OnGetDlgCode() { return DLGC_WANTARROWS | DLGC_WANTCHARS; }

BOOL CQOFolderListCtrl::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (m_edit.m_hWnd && reinterpret_cast<HWND>(lParam) == m_edit.m_hWnd) {
    // Leaving the edit by a click elsewhere or a focus change keeps the typed name.
    if (HIWORD(wParam) == EN_KILLFOCUS) EndNameEdit(true);
    return TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}

BOOL CQOFolderListCtrl::PreTranslateMessage(MSG* pMsg) {
  // Enter and Escape are caught before dispatch, so that neither the edit nor a dialog around the
  // list acts on them.
  if (pMsg && m_edit.m_hWnd && pMsg->hwnd == m_edit.m_hWnd && pMsg->message == WM_KEYDOWN) {
    if (pMsg->wParam == VK_RETURN) {
      EndNameEdit(true);
      return TRUE;
    }
    if (pMsg->wParam == VK_ESCAPE) {
      EndNameEdit(false);
      return TRUE;
    }
  }
  return CWnd::PreTranslateMessage(pMsg);
}
