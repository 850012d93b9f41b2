#pragma once
// The news cage: the news providers, the news categories and the headline list the market-data
// hub keeps for the whole program, and its handling of the engine's news notices.
//
// Built so far: the notice handling and the life cycle the hub drives. The quote engine serves no
// news providers or categories yet, so a reload finds none (logged) and the cage stays empty;
// the providers, the catalogue and the news texts come with the news views.

#include <string>

class CNewsCage {
 public:
  CNewsCage() = default;
  virtual ~CNewsCage();
  CNewsCage(const CNewsCage&) = delete;
  CNewsCage& operator=(const CNewsCage&) = delete;

  // A news notice of the engine: 12 reloads every provider, 16 reloads those whose names
  // changed, 17 sets up the named provider again, 18 and 19 update the named provider's
  // headlines, 23 reloads the categories. 1 when handled; 0 for other types, and for 17 to 19
  // without a record.
  virtual int OnDataNotify(int nType, const void* pRecord);

  void ReloadCategories();
  // Re-creates the providers; with keep, those of that name are kept. Null: all of them.
  void ReloadProviders(const char* keep);
  // Null: the headlines are cleared and every provider is released; a name: that provider.
  void ReleaseProviders(const char* name);
  void FreeCategories();
  void ClearHeadlines();
  void RemoveProviderHeadlines(const char* provider);
};
