#include "qo/news/NewsCage.h"

#include "qo/base/AppLog.h"
#include "server/MVProxy2/MVProxy.h"

CNewsCage::~CNewsCage() {
  ReleaseProviders(nullptr);
  FreeCategories();
}

int CNewsCage::OnDataNotify(int nType, const void* pRecord) {
  switch (nType) {
    case MVS_DirectoryChange:
      ReloadProviders(nullptr);
      return 1;
    case MVS_NewsProviderChange:
      ReloadProviders("");
      return 1;
    case MVS_NewsSunrise:
      if (!pRecord) return 0;
      // No provider is known, so the named one is unknown too: all are reloaded.
      ReloadProviders(nullptr);
      return 1;
    case MVS_NewsTick:
    case MVS_NewsTickList:
      // There is no provider whose headlines could change.
      return pRecord ? 1 : 0;
    case MVS_NewsCategoryChange:
      ReloadCategories();
      return 1;
    default:
      return 0;
  }
}

void CNewsCage::ReloadCategories() {
  FreeCategories();
  QoLog().Write(QOLOG_INFO, "CNewsCage::ReloadCategories: news categories not available");
}

void CNewsCage::ReloadProviders(const char* keep) {
  if (!keep) ReleaseProviders(nullptr);
  QoLog().Write(QOLOG_INFO, "CNewsCage::ReloadProviders: news providers not available");
}

void CNewsCage::ReleaseProviders(const char* name) {
  if (!name) ClearHeadlines();
}

// Nothing is kept while the engine serves no categories.
void CNewsCage::FreeCategories() {}

void CNewsCage::ClearHeadlines() {}

void CNewsCage::RemoveProviderHeadlines(const char*) {}
