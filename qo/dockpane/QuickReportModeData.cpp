/*
 * Stores, checks and copies the quick report pane's settings, and adapts a loaded layout to what
 * the active service's accounts can trade. LoadAttrs reads the attributes SaveAttrs writes, parses
 * them into locals, stores layout and deal type through the range-checked setters and then hands
 * the layout to FixLoadedLayout. A CAttrSetException ends either call with FALSE.
 */
#include "qo/dockpane/QuickReportModeData.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "qo/base/AppHost.h"
#include "qoTrade/DealMgr.h"
#include "qoUtil/AttrSet.h"

IMPLEMENT_DYNCREATE(CQuickReportModeData, CModeData)

namespace {

// The accounts' trade kinds: stock, futures and options, Hong Kong.
constexpr unsigned kSupportStock = 0x01;
constexpr unsigned kSupportFutOpt = 0x02;
constexpr unsigned kSupportHK = 0x10;

// One ratio of "PaneRatio": an empty text is 0; anything but a whole number text is refused.
double QrParseRatio(const std::string& text) {
  if (text.empty()) return 0;
  // strtod sets errno on a range error but does not clear it on success, so a leftover ERANGE
  // would refuse a good number.
  errno = 0;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || *end != '\0' || errno == ERANGE)
    throw CAttrSetException("PaneRatio");
  return value;
}

// Without a deal manager no bit is set, so FixLoadedLayout treats the accounts as lacking Hong
// Kong support.
unsigned QrActiveSupportBits() {
  CDealMgr* deals = DealMgr();
  return deals ? deals->GetAccountSupportTrade(deals->GetActServiceTSID()) : 0;
}

}  // namespace

int quick_report::FixLoadedLayout(int nLayout, unsigned nSupportBits) {
  const bool hk = (nSupportBits & kSupportHK) != 0;
  const auto firstKind = [nSupportBits](int fallback) {
    if (nSupportBits & kSupportStock) return 3;
    if (nSupportBits & kSupportFutOpt) return 4;
    return fallback;
  };
  if (!hk && (nLayout == 9 || nLayout == 14)) return 0;
  if (!hk && (nLayout == 10 || nLayout == 17)) return 1;
  if (!hk && nLayout == 5) return firstKind(5);
  // Bits 0x10 alone turn layout 13 into 5, 0x11 into 3, and no bits leave 13. Layout 5 stays as it
  // is whenever the Hong Kong bit is set.
  if (nLayout == 13) return firstKind(hk ? 5 : 13);
  return nLayout;
}

CQuickReportModeData::CQuickReportModeData() : CModeData(kModeId) {}

void CQuickReportModeData::SetLayout(int nLayout) {
  if (nLayout >= 0 && nLayout < kLayoutCount) m_nLayout = nLayout;
}

void CQuickReportModeData::SetMiniTradeDealType(int nType) {
  if (nType >= 0 && nType < kDealTypeCount) m_nMiniTradeDealType = nType;
}

void CQuickReportModeData::ApplyDefaults() {
  if (m_nLayout == 6 || m_nLayout == 7) m_nLayout = 0;
  if (m_nMiniTradeDealType < 0 || m_nMiniTradeDealType >= kDealTypeCount)
    m_nMiniTradeDealType = 0;
}

void CQuickReportModeData::Copy(const CQuickReportModeData& src) {
  if (&src == this) return;
  Assign(src);
  m_dPaneRatio1 = src.m_dPaneRatio1;
  m_dPaneRatio2 = src.m_dPaneRatio2;
  m_nLayout = src.m_nLayout;
  m_nMiniTradeDealType = src.m_nMiniTradeDealType;
}

void CQuickReportModeData::CopyFrom(const CModeData& src) {
  // A source of another class hands over its base part; the four fields of this class then keep
  // their values.
  if (const auto* other = DYNAMIC_DOWNCAST(CQuickReportModeData, const_cast<CModeData*>(&src)))
    Copy(*other);
  else
    Assign(src);
}

BOOL CQuickReportModeData::SaveAttrs(IAttrSet* pSet, int /*nFlags*/) const {
  if (!pSet) return FALSE;
  try {
    const CAttrSetHelper h(pSet);
    if (HasPaneSettings()) SaveFontAttrs(pSet);
    char ratio[128];
    std::snprintf(ratio, sizeof ratio, "%f,%f", m_dPaneRatio1, m_dPaneRatio2);
    h.SetAttr("PaneRatio", ratio);
    h.SetAttr("Layout", m_nLayout);
    h.SetAttr("MiniTradeDealType", m_nMiniTradeDealType);
    // Zero is left out because LoadAttrs reads a missing attribute as 0.
    if (GetSyncTradeBar() != 0) h.SetAttr("SyncTradeBar", GetSyncTradeBar());
  } catch (const CAttrSetException&) {
    return FALSE;
  }
  return TRUE;
}

BOOL CQuickReportModeData::LoadAttrs(IAttrSet* pSet, int /*nFlags*/) {
  if (!pSet) return FALSE;
  try {
    const CAttrSetHelper h(pSet);
    LoadFontAttrs(pSet);
    std::string ratio;
    h.GetOptionalAttr("PaneRatio", ratio, std::string());
    const std::string::size_type comma = ratio.find(',');
    const double ratio1 = QrParseRatio(ratio.substr(0, comma));
    // "0.3" gives 0.3 and 0; "0.3,0.4,1" is refused because the second text still holds a comma.
    const double ratio2 = comma == std::string::npos ? 0 : QrParseRatio(ratio.substr(comma + 1));
    int layout = 0;
    h.GetOptionalAttr("Layout", layout, 0);
    int dealType = 0;
    h.GetOptionalAttr("MiniTradeDealType", dealType, 0);
    int sync = 0;
    h.GetOptionalAttr("SyncTradeBar", sync, 0);
    // Nothing above this point touches these members, so a value that throws leaves the old
    // ratios, layout and deal type in place.
    m_dPaneRatio1 = ratio1;
    m_dPaneRatio2 = ratio2;
    // SetLayout ignores a value out of range, so the reset makes a stored 25 load as 0 instead of
    // keeping the previous layout.
    m_nLayout = 0;
    SetLayout(layout);
    m_nMiniTradeDealType = 0;
    SetMiniTradeDealType(dealType);
    SetSyncTradeBar(sync);
  } catch (const CAttrSetException&) {
    return FALSE;
  }
  // A system page keeps the layout it was drawn with.
  const CAppHost* app = GetAppHost();
  if (!(app && app->IsEditSystemPage()))
    m_nLayout = quick_report::FixLoadedLayout(m_nLayout, QrActiveSupportBits());
  return TRUE;
}
