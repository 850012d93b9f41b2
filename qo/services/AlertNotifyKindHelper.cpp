#include "qo/services/AlertNotifyKindHelper.h"

#include "QOLog/QOLog.h"
#include "qo/base/AppLog.h"
#include "qo/base/KELService.h"
#include "win/Module.h"

namespace {

// The strategy-store addresses come with the alert library's address file; until it is read
// here they are unknown, so the store is not offered.
std::string UnknownStoreAddress() {
  static const bool logged = [] {
    QoLog().Write(QOLOG_INFO, "CAlertNotifyKindHelper: the strategy-store addresses are not available");
    return true;
  }();
  (void)logged;
  return std::string();
}

}  // namespace

CAlertNotifyKindHelper::CAlertNotifyKindHelper(IVexaApp* pApp, Sources sources)
    : m_pApp(pApp), m_sources(std::move(sources)) {}

bool CAlertNotifyKindHelper::IsKindAvailable(int nKind) const {
  if (nKind == kLocalKind) return true;
  if (nKind != kStoreKind) return false;
  if (m_sources.reportServiceOn && m_sources.reportServiceOn()) return false;
  const std::string store = m_sources.storeUrl ? m_sources.storeUrl() : std::string();
  const std::string api = m_sources.storeApiUrl ? m_sources.storeApiUrl() : std::string();
  return !store.empty() && !api.empty();
}

std::string CAlertNotifyKindHelper::GetKindText(int nKind) const {
  if (nKind == kStoreKind) return win::LoadStringText(kStoreKindText);
  if (nKind == kLocalKind) return win::LoadStringText(kLocalKindText);
  return std::string();
}

bool CAlertNotifyKindHelper::GetAvailableKinds(std::vector<int>& kinds) const {
  kinds.clear();
  for (int kind : {kStoreKind, kLocalKind})
    if (IsKindAvailable(kind)) kinds.push_back(kind);
  return kinds.empty();
}

CAlertNotifyKindHelper* GetAlertNotifyKindHelper(IVexaApp* pApp) {
  static CAlertNotifyKindHelper helper(
      pApp, {[] { return IsKELServiceOn() != FALSE; }, &UnknownStoreAddress, &UnknownStoreAddress});
  return &helper;
}
