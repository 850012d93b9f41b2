/*
 * Keeps UID, name and login flag entries in a vector whose positions are the list box lines, with
 * m_index mapping a UID to its position beside it. Add extends both, while Swap and Remove change
 * the vector and then call Reindex because positions have shifted. Reads outside the list give an
 * empty text or 0.
 */
#include "qo/trade/UidListModel.h"

#include <utility>

namespace {
// Big5 in the original; UTF-8 here, as every text of the program.
constexpr char kLoggedInMark[] = " (已登入)";
constexpr char kLoggedOutMark[] = " (未登入)";
}  // namespace

void CUidListModel::Add(const std::string& uid, const std::string& name, int nLoggedIn) {
  if (uid.empty() || name.empty()) return;
  m_entries.push_back(UidListEntry{uid, name, nLoggedIn});
  // emplace leaves an existing key alone, so a duplicate UID keeps the index of its first entry.
  m_index.emplace(uid, GetCount() - 1);
}

std::string CUidListModel::GetText(int i) const {
  if (!Valid(i)) return std::string();
  const UidListEntry& e = m_entries[static_cast<size_t>(i)];
  return e.strName + (e.nLoggedIn ? kLoggedInMark : kLoggedOutMark);
}

std::string CUidListModel::GetUid(int i) const {
  return Valid(i) ? m_entries[static_cast<size_t>(i)].strUid : std::string();
}

int CUidListModel::GetFlag(int i) const {
  return Valid(i) ? m_entries[static_cast<size_t>(i)].nLoggedIn : 0;
}

void CUidListModel::SetFlag(int i, int nLoggedIn) {
  if (Valid(i)) m_entries[static_cast<size_t>(i)].nLoggedIn = nLoggedIn;
}

int CUidListModel::FindIndex(const std::string& uid) const {
  for (int i = 0; i < GetCount(); ++i)
    if (m_entries[static_cast<size_t>(i)].strUid == uid) return i;
  return -1;
}

void CUidListModel::Swap(int i, int j) {
  if (!Valid(i) || !Valid(j) || i == j) return;
  std::swap(m_entries[static_cast<size_t>(i)], m_entries[static_cast<size_t>(j)]);
  Reindex();
}

void CUidListModel::Remove(int i) {
  if (!Valid(i)) return;
  m_entries.erase(m_entries.begin() + i);
  Reindex();
}

void CUidListModel::Clear() {
  m_entries.clear();
  m_index.clear();
}

void CUidListModel::Reindex() {
  m_index.clear();
  // Walking backwards writes the lowest index last: the UIDs A, B, A give A 0 and B 1, the same as
  // Add does.
  for (int i = GetCount() - 1; i >= 0; --i) m_index[m_entries[static_cast<size_t>(i)].strUid] = i;
}
