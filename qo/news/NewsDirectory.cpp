/*
 * Packs provider and category texts into fixed-size records, kept in the order they are added, and
 * hands them out by index. Duplicate ids are not looked for.
 */
#include "qo/news/NewsDirectory.h"

#include <algorithm>
#include <cstring>

#include "qo/base/AppLog.h"

namespace {

// Copies at most size - 1 bytes into a zeroed field, so the text is always terminated and the rest
// of the field is zero. Longer text is cut silently: "ABCDE" in a 5-byte id field becomes "ABCD".
// The size must be at least 1, or size - 1 would wrap around.
void NdCopy(char* field, size_t size, const std::string& text) {
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

}  // namespace

void CNewsDirectory::Clear() {
  m_providers.clear();
  m_categories.clear();
}

void CNewsDirectory::AddProvider(const std::string& id, const std::string& name) {
  NewsProviderRecord record{};
  NdCopy(record.szID, sizeof(record.szID), id);
  NdCopy(record.szName, sizeof(record.szName), name);
  m_providers.push_back(record);
}

void CNewsDirectory::AddCategory(const std::string& parentId, const std::string& id,
                                 const std::string& name) {
  NewsCategoryRecord record{};
  NdCopy(record.szParentID, sizeof(record.szParentID), parentId);
  NdCopy(record.szID, sizeof(record.szID), id);
  NdCopy(record.szName, sizeof(record.szName), name);
  m_categories.push_back(record);
}

// The pointer leads into the vector, so a later AddProvider or Clear can invalidate it.
const NewsProviderRecord* CNewsDirectory::GetProvider(int nIndex) const {
  return nIndex >= 0 && nIndex < GetProviderCount() ? &m_providers[static_cast<size_t>(nIndex)]
                                                    : nullptr;
}

const NewsCategoryRecord* CNewsDirectory::GetCategory(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCategoryCount() ? &m_categories[static_cast<size_t>(nIndex)]
                                                    : nullptr;
}

BOOL FillNewsDirectory(CNewsDirectory* pDirectory) {
  if (!pDirectory) return FALSE;
  // The cage's providers and categories come with the news views.
  QoLog().Write(QOLOG_INFO, "FillNewsDirectory: the news directory is not available");
  return FALSE;
}
