#pragma once
// Auto-play lists: named, ordered lists of pages that a main frame shows one after another, each
// for a number of seconds, starting again from the top after the last. They are kept per user in
// "AutoPlayList.xml" of the user's data folder; the set remembers for each main frame (by its
// number) which list it plays. The list manager and editor change the set and save it whole.
//
// The file is outside input: a file that does not parse, has another root or is larger than
// kAutoPlayFileLimit gives an empty set; items are kept as the file holds them. A save composes the
// whole file before it replaces the old one in one step, so a failed save leaves the user's file as
// it was. UI thread only.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "win/Types.h"

// A bigger file is no auto-play file of ours.
constexpr size_t kAutoPlayFileLimit = 4u << 20;

class CAutoPlayItem {
 public:
  CAutoPlayItem() = default;
  CAutoPlayItem(std::string name, std::string url, int nTime)
      : m_strName(std::move(name)), m_strUrl(std::move(url)), m_nTime(nTime) {}
  bool operator==(const CAutoPlayItem&) const = default;

  std::string m_strName;
  // What the main frame opens: a page file path, a menu address, an address with a group.
  std::string m_strUrl;
  // Seconds on screen.
  int m_nTime = 10;
};

class CAutoPlayList {
 public:
  void AddItem(const CAutoPlayItem& item) { m_items.push_back(item); }
  // FALSE outside 0..count-1 or without an output.
  BOOL GetItem(int nIndex, CAutoPlayItem* pItem) const;
  BOOL RemoveItem(int nIndex);
  int GetItemCount() const { return static_cast<int>(m_items.size()); }

  std::string m_strName;
  std::string m_strID;

 private:
  std::vector<CAutoPlayItem> m_items;
};

class CAutoPlayListSet {
 public:
  int GetCount() const { return static_cast<int>(m_lists.size()); }
  // FALSE outside the range or without an output; the list stays the set's.
  BOOL GetAt(int nIndex, CAutoPlayList** ppList) const;
  // The set takes the list; FALSE for none.
  BOOL Add(std::unique_ptr<CAutoPlayList> pList);
  // -1 for an empty id or none with it.
  int IndexOfID(const std::string& id) const;
  void RemoveAll();
  // ---- By id, index and name (autoplay file: AutoPlayListFile.cpp) ----
  // FALSE when no list has the id; else the list is removed and deleted.
  BOOL RemoveByID(const std::string& id);
  // FALSE for a null list or an unknown id; else the new list takes the old one's place.
  BOOL ReplaceByID(const std::string& id, std::unique_ptr<CAutoPlayList> pList);
  BOOL SetAt(int nIndex, std::unique_ptr<CAutoPlayList> pList);
  // Null for an unknown id; the list stays the set's.
  CAutoPlayList* FindByID(const std::string& id) const;
  BOOL GetNameAndID(int nIndex, std::string& name, std::string& id) const;
  BOOL GetNameByID(const std::string& id, std::string& name) const;
  // A list of that name (exactly) other than the one with exceptId.
  BOOL HasName(const std::string& name, const std::string& exceptId = std::string()) const;
  // The whole set as "\AutoPlayList.xml" of the folder; FALSE when it was not written.
  BOOL Save(const std::string& folder) const;
  // The list a main frame (by its number) plays; -1 when it chose none.
  void SetSelection(int nFrame, int nIndex) { m_selection[nFrame] = nIndex; }
  int GetSelection(int nFrame) const;

 private:
  std::vector<std::unique_ptr<CAutoPlayList>> m_lists;
  std::map<int, int> m_selection;
};

// "\AutoPlayList.xml" of the folder into the set (emptied first). FALSE when the file is missing,
// does not parse or has another root element; the set is then empty.
BOOL LoadAutoPlayList(CAutoPlayListSet* pSet, const std::string& folder);

// The program's one set (the market-data hub loads it from the user's data folder).
CAutoPlayListSet* GetAutoPlayListSet();

// A new list id: a random GUID as 36 characters,
// "%08lX-%04X-%04x-%02X%02X-%02X%02X%02X%02X%02X%02X".
std::string NewGuidText();

// After the user data folder moved: every line of the folder's "\AutoPlayList.xml" with oldText
// replaced by newText (both as the file escapes them), trimmed. Nothing for an empty text or a
// missing file; a file that cannot be written is reported in a message box and kept.
void RebaseAutoPlayListFile(const std::string& oldText, const std::string& newText,
                            const std::string& folder);
