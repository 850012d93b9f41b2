#include "qo/base/TradeSvcSetting.h"

#include <utility>

#include "qo/base/AppLog.h"
#include "qoTrade/DealMgr.h"

namespace {
// The report colour style is the third word of the model's default trade setting.
constexpr int kReportColorStyleWord = 0;  // TradeDefaultSetting::reserved[0], offset 8
}  // namespace

CTradeSvcSetting::CTradeSvcSetting(std::string tsid) : m_strTSID(std::move(tsid)) {}

CTradeSvcSetting::~CTradeSvcSetting() { Clear(); }

void CTradeSvcSetting::Clear() {
  m_mapActReportInfo.clear();
  m_arrSupportMarket.clear();
  m_arrExtraMarket.clear();
  m_setSupportMarketCode.clear();
  m_arrCurrency.clear();
  m_arrExchange.clear();
  m_tradeDefault = TradeDefaultSetting{};
  m_mapViewSetting.clear();
  m_mapExtraConfig.clear();
  m_mapSourceList.clear();
  m_mapActionList.clear();
  m_nMinPwdLength = m_nMaxPwdLength = 0;
}

void CTradeSvcSetting::BuildMarketCodes() {
  m_setSupportMarketCode.clear();
  for (const CMarketInfo& market : m_arrSupportMarket) m_setSupportMarketCode.insert(market.code);
}

BOOL CTradeSvcSetting::Load() {
  if (m_strTSID.empty()) return TRUE;
  Clear();
  CDealMgr* model = DealMgr();
  if (!model) return FALSE;
  try {
    // What the model answers is kept as it stands: a list it does not fill stays empty.
    model->GetActReportInfoList(m_strTSID, m_mapActReportInfo);
    model->GetSupportMarket(m_strTSID, m_arrSupportMarket);
    BuildMarketCodes();
    model->GetExtraMarket(m_strTSID, m_arrExtraMarket);
    model->GetSupportCurrency(m_strTSID, m_arrCurrency);
    model->GetSupportExchange(m_strTSID, m_arrExchange);
    model->GetTradeDefaultSetting(m_strTSID, &m_tradeDefault);
    model->GetViewSetting(m_strTSID, m_mapViewSetting);
    model->GetExtraConfig(m_strTSID, m_mapExtraConfig);
    model->GetSourceList(m_strTSID, m_mapSourceList);
    model->GetActionList(m_strTSID, m_mapActionList);
    model->GetPwdSetting(m_strTSID, m_nMinPwdLength, m_nMaxPwdLength);
  } catch (const std::exception& e) {
    QoTradeLog().Write(QOLOG_ERROR, "CTradeSvcSetting::Load() %s fails: %s", m_strTSID.c_str(),
                       e.what());
    Clear();
    return FALSE;
  } catch (...) {
    QoTradeLog().Write(QOLOG_ERROR, "CTradeSvcSetting::Load() %s fails.", m_strTSID.c_str());
    Clear();
    return FALSE;
  }
  return TRUE;
}

int CTradeSvcSetting::GetReportColorStyle() const {
  return m_tradeDefault.reserved[kReportColorStyleWord];
}

BOOL CTradeSvcSetting::GetPwdSetting(int& nMinLength, int& nMaxLength) const {
  nMinLength = m_nMinPwdLength;
  nMaxLength = m_nMaxPwdLength;
  return TRUE;
}

BOOL CTradeSvcSetting::GetBrokerInfo(std::map<std::string, std::string>* pInfo) const {
  if (!pInfo) return FALSE;
  if (CDealMgr* model = DealMgr()) model->GetBrokerInfo(m_strTSID, *pInfo);
  return TRUE;
}

// ---- Values given by the program itself ----

void CTradeSvcSetting::SetReportColorStyle(int nStyle) {
  m_tradeDefault.reserved[kReportColorStyleWord] = nStyle;
}

void CTradeSvcSetting::SetViewSetting(int nViewId, const ViewSetting& setting) {
  m_mapViewSetting[static_cast<int16_t>(nViewId)] = setting;
}

void CTradeSvcSetting::SetActReportInfo(int nKind, std::vector<CActReportInfo> list) {
  m_mapActReportInfo[static_cast<int16_t>(nKind)] = std::move(list);
}

void CTradeSvcSetting::SetSupportMarkets(std::vector<CMarketInfo> markets) {
  m_arrSupportMarket = std::move(markets);
  BuildMarketCodes();
}

void CTradeSvcSetting::SetSourceName(int nList, const std::string& code, const std::string& name) {
  m_mapSourceList[static_cast<int16_t>(nList)][code] = CSourceInfo{name};
}

void CTradeSvcSetting::SetActionValue(int nAction, const std::string& value) {
  m_mapExtraConfig[GetActionKey(nAction)] = value;
}
