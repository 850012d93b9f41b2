#include "qo/trade/TradeReportModeData.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "qo/document/UserRegConfig.h"

IMPLEMENT_DYNCREATE(CTradeReportModeData, CModeData)

namespace {
// Always the common section: the pane's values are not kept per account.
constexpr const char* kSection = "Setting";
constexpr const char* kRatioValue = "PaneRatio";
constexpr const char* kLayoutValue = "Layout";
}  // namespace

CTradeReportModeData::~CTradeReportModeData() = default;

void CTradeReportModeData::CopyFrom(const CModeData& src) {
  if (&src == this) return;
  // Everything goes into a copy first and is then taken over whole.
  CTradeReportModeData copy(*this);
  copy.Assign(src);
  if (const auto* other = DYNAMIC_DOWNCAST(CTradeReportModeData, const_cast<CModeData*>(&src))) {
    copy.m_dStackedRatio = other->m_dStackedRatio;
    copy.m_dSideRatio = other->m_dSideRatio;
    copy.m_nLayout = other->m_nLayout;
  }
  Assign(copy);
  m_dStackedRatio = copy.m_dStackedRatio;
  m_dSideRatio = copy.m_dSideRatio;
  m_nLayout = copy.m_nLayout;
}

void CTradeReportModeData::SetLayout(int nLayout) {
  if (nLayout >= TRADE_REPORT_LAYOUT_ORDERS && nLayout <= TRADE_REPORT_LAYOUT_SIDE)
    m_nLayout = nLayout;
}

void CTradeReportModeData::ParsePaneRatio(const std::string& text, double& dStacked,
                                          double& dSide) {
  const size_t comma = text.find(',');
  dStacked = std::strtod(text.substr(0, comma).c_str(), nullptr);
  dSide = comma == std::string::npos ? 0.0 : std::strtod(text.c_str() + comma + 1, nullptr);
}

BOOL CTradeReportModeData::SaveSettings(CUserRegConfig* pConfig) const {
  if (!pConfig) return FALSE;
  char text[128];
  std::snprintf(text, sizeof text, "%f,%f", m_dStackedRatio, m_dSideRatio);
  pConfig->SaveString(kSection, kRatioValue, text);
  pConfig->SaveInt(kSection, kLayoutValue, m_nLayout);
  return TRUE;
}

BOOL CTradeReportModeData::LoadSettings(const CUserRegConfig* pConfig) {
  if (!pConfig) return FALSE;
  ParsePaneRatio(pConfig->LoadString(kSection, kRatioValue, std::string()), m_dStackedRatio,
                 m_dSideRatio);
  // Kept as stored: the pane falls back to the order grid for an index it does not know.
  m_nLayout = pConfig->LoadInt(kSection, kLayoutValue, TRADE_REPORT_LAYOUT_ORDERS);
  return TRUE;
}
