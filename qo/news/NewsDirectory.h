#pragma once
// The news directory a settings page reads: the providers (54-byte records: id text at offset
// 0, display name at offset 5) and the categories (80-byte records: parent id at offset 0,
// empty for a top category, id at offset 13, display name at offset 26), with counts and
// indexed access.

#include <string>
#include <vector>

#include "win/Types.h"

#pragma pack(push, 1)
struct NewsProviderRecord {
  char szID[5];
  char szName[49];
};
struct NewsCategoryRecord {
  char szParentID[13];
  char szID[13];
  char szName[54];
};
#pragma pack(pop)
static_assert(sizeof(NewsProviderRecord) == 54);
static_assert(sizeof(NewsCategoryRecord) == 80);

class CNewsDirectory {
 public:
  void Clear();
  void AddProvider(const std::string& id, const std::string& name);
  void AddCategory(const std::string& parentId, const std::string& id, const std::string& name);

  int GetProviderCount() const { return static_cast<int>(m_providers.size()); }
  const NewsProviderRecord* GetProvider(int nIndex) const;
  int GetCategoryCount() const { return static_cast<int>(m_categories.size()); }
  const NewsCategoryRecord* GetCategory(int nIndex) const;

 private:
  std::vector<NewsProviderRecord> m_providers;
  std::vector<NewsCategoryRecord> m_categories;
};

// Fills the directory from the news cage; FALSE (the directory as it was) while the quote
// engine serves no news directory.
BOOL FillNewsDirectory(CNewsDirectory* pDirectory);
