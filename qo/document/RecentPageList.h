#pragma once
// The most recently used pages of a main frame: full paths of the pages' link files, most recent
// first, kept in the frame's registry key ("Count", "Recent0" ...).

#include <string>
#include <vector>

#include "win/Types.h"

class CCmdUI;
class CqoDoc;
class CUserRegConfig;
class CXTPControl;

class CRecentPageList {
 public:
  // Requests above this are cut to it.
  static constexpr int kMaxCapacity = 9;

  // Empties the list, sizes it (at most 9) and takes the account as the list's owner.
  BOOL Init(int nCapacity, const std::string& account);
  void Clear();
  int GetCapacity() const { return static_cast<int>(m_entries.size()); }
  const std::string& GetAccount() const { return m_strAccount; }

  // The section: "Setting", or "<account>-Setting" when the account is known and settings are
  // kept per account.
  std::string GetSection(BOOL bByAccount) const;
  void Load(const CUserRegConfig& config, BOOL bByAccount = FALSE);
  void Save(CUserRegConfig& config, BOOL bByAccount = FALSE) const;

  // Puts a path on top; an entry with the same file title (without case) moves up instead of
  // being listed twice, and a full list drops its last entry.
  void AddToFront(const std::string& path);
  // Empty for an index outside the list.
  std::string GetEntry(int nIndex) const;
  // FALSE for an empty text, a web address or a path not in the list (compared without case).
  BOOL Remove(const std::string& path);
  void RemoveAt(int nIndex);
  // The number of entries before the first empty one.
  int GetCount() const;

  // Writes the document's link file into the user's Recent folder (named after its title) and
  // puts it on top, then prunes the folder to 100 link files. FALSE for no document, a locked
  // or system page, module views 0 and 8 to 16, a page without a name of its own (title of
  // string 40000) and a link file that cannot be written.
  BOOL AddDocument(CqoDoc* pDoc);
  // Deletes the least recently accessed link files of the Recent folder while more than
  // nMaximum remain, at most two per call.
  void PruneFolder(int nMaximum);

  // The menu's entries after its placeholder (commands 57616 upward, "&1 title" ...; the old
  // ones go first), disabled until the application is ready; the placeholder is hidden.
  void FillMenu(CXTPControl* pPlaceholder);
  // An empty list shows the placeholder with its caption, disabled.
  void UpdatePlaceholder(CCmdUI* pCmdUI);
  static constexpr UINT kFirstCommand = 57616;
  static constexpr UINT kLastCommand = 57631;

  // The title of a path: after the last backslash, without the part from the last dot.
  static std::string FileTitle(const std::string& path);
  // A text with a scheme separator ("://") after its first character.
  static BOOL IsUrlText(const std::string& text);

 private:
  std::vector<std::string> m_entries;
  std::string m_strPlaceholderCaption;
  std::string m_strAccount;
};
