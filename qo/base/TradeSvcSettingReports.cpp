// The pushed reports' part of the per-service settings: the texts and flags of the report codes,
// the actions' values and the number format of the notices.

#include <cstdio>

#include "qo/base/TradeSvcSetting.h"
#include "qoTrade/Order.h"

namespace {
// The extra configuration's keys of the actions, by action number.
constexpr const char* kActionKeys[] = {"LoginDB",    "LoginConfirm", "TradeBar",      "QueryOrder",
                                       "MatchOrder", "Logout",       "VexaUSDownload"};
}  // namespace

int CTradeSvcSetting::GetReportFlags(int nKind, int nStatus) const {
  auto it = m_mapActReportInfo.find(static_cast<int16_t>(nKind));
  if (it == m_mapActReportInfo.end()) return 0;
  for (const CActReportInfo& info : it->second)
    if (info.statusCode == nStatus) return info.reportFlags;
  return 0;
}

// Without an entry the answer is 1, not the 0 of GetReportFlags, so the two lookups cannot share
// one default.
int CTradeSvcSetting::GetActReportNotify(int nKind, int nStatus) const {
  auto it = m_mapActReportInfo.find(static_cast<int16_t>(nKind));
  if (it == m_mapActReportInfo.end()) return 1;
  for (const CActReportInfo& info : it->second)
    if (info.statusCode == nStatus) return info.notifyValue;
  return 1;
}

// FALSE has two outcomes: a null order or an unknown kind leaves the order alone, while a known
// kind without the status still writes the fallback below, over whatever the order held.
BOOL CTradeSvcSetting::ApplyActReportInfo(int nKind, COrder* pOrder) const {
  if (!pOrder) return FALSE;
  auto it = m_mapActReportInfo.find(static_cast<int16_t>(nKind));
  if (it == m_mapActReportInfo.end()) return FALSE;
  for (const CActReportInfo& info : it->second) {
    if (info.statusCode != pOrder->m_nReportStatus) continue;
    pOrder->m_nReportFlags = info.reportFlags;
    pOrder->m_strStatusText = info.statusText;
    pOrder->m_strStatusDetail = info.statusDetail;
    return TRUE;
  }
  char code[16];
  // The status number itself becomes the text, at least two digits wide: 5 gives "05", 123 gives
  // "123".
  std::snprintf(code, sizeof code, "%02d", pOrder->m_nReportStatus);
  pOrder->m_nReportFlags = 0;
  pOrder->m_strStatusText = code;
  pOrder->m_strStatusDetail.clear();
  return FALSE;
}

const char* CTradeSvcSetting::GetActionKey(int nAction) {
  // Counted from the table, so a key added at its end is in range at once; a number outside it
  // gives an empty key.
  constexpr int count = static_cast<int>(sizeof kActionKeys / sizeof kActionKeys[0]);
  return nAction >= 0 && nAction < count ? kActionKeys[nAction] : "";
}

BOOL CTradeSvcSetting::GetActionValue(int nAction, std::string& out) const {
  auto it = m_mapExtraConfig.find(GetActionKey(nAction));
  if (it == m_mapExtraConfig.end()) return FALSE;
  out = it->second;
  return TRUE;
}

std::string& CTradeSvcSetting::FormatDecimal(std::string& out, double value, int nDecimals) {
  char format[32] = "%f";
  // The doubled percent sign prints as one, so nDecimals 2 builds "%.2f"; below 0 the "%f" stays,
  // with six decimals.
  if (nDecimals >= 0) std::snprintf(format, sizeof format, "%%.%df", nDecimals);
  // Room for the largest double in "%f", which has 309 digits before the point.
  char text[512];
  std::snprintf(text, sizeof text, format, value);
  out = text;
  return out;
}
