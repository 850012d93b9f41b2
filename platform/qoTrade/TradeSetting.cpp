#include "qoTrade/TradeSetting.h"

#include "win/Profile.h"

namespace tradesetting {
constexpr const char* kSection = "TradePriceSetting";
}

BOOL CTradePriceSetting::Load(const std::string& file) {
  using tradesetting::kSection;
  if (win::ProfileGetKeys(file, kSection).empty()) return FALSE;
  for (int i = 0; i < 3; ++i)
    m_nOption[i] = win::ProfileGetInt(file, kSection, "Option" + std::to_string(i), m_nOption[i]);
  m_bSplit = win::ProfileGetInt(file, kSection, "Split", m_bSplit) ? TRUE : FALSE;
  m_bViewSyncAccID =
      win::ProfileGetInt(file, kSection, "ViewSyncAccID", m_bViewSyncAccID) ? TRUE : FALSE;
  m_bDeliveryAlert =
      win::ProfileGetInt(file, kSection, "DeliveryAlert", m_bDeliveryAlert) ? TRUE : FALSE;
  return TRUE;
}

BOOL CTradePriceSetting::Save(const std::string& file) const {
  using tradesetting::kSection;
  bool ok = true;
  for (int i = 0; i < 3; ++i)
    ok = win::ProfileWriteInt(file, kSection, "Option" + std::to_string(i), m_nOption[i]) && ok;
  ok = win::ProfileWriteInt(file, kSection, "Split", m_bSplit ? 1 : 0) && ok;
  ok = win::ProfileWriteInt(file, kSection, "ViewSyncAccID", m_bViewSyncAccID ? 1 : 0) && ok;
  ok = win::ProfileWriteInt(file, kSection, "DeliveryAlert", m_bDeliveryAlert ? 1 : 0) && ok;
  return ok ? TRUE : FALSE;
}
