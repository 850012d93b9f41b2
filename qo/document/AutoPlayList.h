#pragma once
// Auto-play lists: named, ordered lists of pages that a main frame shows one after another, each
// for a number of seconds, starting again from the top after the last. They are kept per user in
// "AutoPlayList.xml" of the user's data folder; the set remembers for each main frame (by its
// number) which list it plays. So far the set is read from the file; the list editor and its
// saving come with the auto-play list dialogs.
//
// The file is outside input: an item without an address or with a negative time is left out
// with a log line, and a file that does not parse or has another root gives an empty set.
// UI thread only.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "win/Types.h"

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
