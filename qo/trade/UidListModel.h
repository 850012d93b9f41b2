#pragma once
// The list behind the trade UID association dialog's list box: one line per associated UID with
// its display name and login state, in the order the dialog shows them.

#include <map>
#include <string>
#include <vector>

struct UidListEntry {
  std::string strUid;
  std::string strName;
  int nLoggedIn = 0;  // non-zero: logged in
};

class CUidListModel {
 public:
  // Appends an entry, only when both texts are non-empty.
  void Add(const std::string& uid, const std::string& name, int nLoggedIn);
  // The list box text of entry i: the name with " (已登入)" or " (未登入)"; empty outside.
  std::string GetText(int i) const;
  std::string GetUid(int i) const;
  int GetFlag(int i) const;
  void SetFlag(int i, int nLoggedIn);
  // The first entry whose UID equals the text exactly; -1 when none.
  int FindIndex(const std::string& uid) const;
  // Nothing happens for an index outside the list.
  void Swap(int i, int j);
  void Remove(int i);
  void Clear();
  int GetCount() const { return static_cast<int>(m_entries.size()); }

 private:
  bool Valid(int i) const { return i >= 0 && i < GetCount(); }
  void Reindex();

  std::vector<UidListEntry> m_entries;
  std::map<std::string, int> m_index;  // UID -> index, kept in step with m_entries
};
