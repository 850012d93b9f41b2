#include "qo/trade/RuvoBasketSupport.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "qo/trade/RuvoStockTradeRec.h"
#include "NXObj/NXObj.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/TradeTypes.h"
#include "qoTrade/TradeSetting.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportRecordItem.h"
#include "win/Module.h"

namespace {

// Credit kinds and their texts.
constexpr UINT kRsCashText = 37153;
constexpr int kRsCreditKinds[] = {0, 5, 6};
constexpr UINT kRsCreditTexts[] = {37153, 37158, 37159};
constexpr UINT kRsDayTradeText = 62733;
// The broker's own credit kinds run from cash (0) to 4, their texts from 37153 on.
constexpr int kRsLastBrokerCreditKind = 4;
// The automatic open/close switch of the service's default trade setting (its fifth word).
constexpr int kRsAutoOffsetWord = 3;

}  // namespace

bool RuvoTradeDefaultSwitch() {
  TradeDefaultSetting setting;
  setting.Prepare();
  CDealMgr* deals = DealMgr();
  return deals && deals->GetTradeDefault(&setting) && setting.nChangePwd != 0;
}

bool RuvoSimulatedTrading() {
  CDealMgr* deals = DealMgr();
  return deals && deals->IsTradeSimType(0);
}

int RuvoLotSizeOf(const COrder& order) {
  CDealMgr* deals = DealMgr();
  INXLotSize* lots = deals ? deals->GetLotSizeObject() : nullptr;
  if (!lots) return 0;
  int found = 0;
  const int lot = lots->GetLotSize(order.m_strSymbol.c_str(), &found);
  return found ? lot : 0;
}

COrder* RuvoOrderOf(CXTPReportRecord* pRecord) {
  auto* row = dynamic_cast<CRuvoStockTradeRec*>(pRecord);
  return row ? row->GetOrder() : nullptr;
}

std::string RuvoPriceText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

std::string RuvoAccountId(const NXP_ACCOUNT_RECORD& a) {
  return std::string(a.szAccount, strnlen(a.szAccount, sizeof a.szAccount));
}

// The credit kinds of a column: cash alone without credit, else cash, margin, short sale and
// the day-trade sale, which a fixed-price row cannot take.
void RuvoFillCreditChoices(CXTPReportColumn* pColumn, bool bCredit, const COrder* pRow) {
  CXTPReportRecordItemEditOptions* options = pColumn ? pColumn->GetEditOptions() : nullptr;
  if (!options) return;
  options->GetConstraints()->RemoveAll();
  if (!bCredit) {
    options->AddConstraint(win::LoadStringText(kRsCashText), 0);
    return;
  }
  CDealMgr* deals = DealMgr();
  ITSConfig* config = deals ? deals->GetConfigObject() : nullptr;
  if (!config) return;
  NXP_CREDIT_SETTING setting{};
  config->GetCreditSetting(&setting);
  config->Release();
  // The broker that runs its own financing offers its kinds in place of margin and short sale.
  if (setting.nCreditKinds == NXP_CREDIT_KINDS_BROKER) {
    for (int kind = 0; kind <= kRsLastBrokerCreditKind; ++kind)
      options->AddConstraint(win::LoadStringText(kRsCashText + static_cast<UINT>(kind)),
                             static_cast<DWORD_PTR>(kind));
    return;
  }
  for (std::size_t k = 0; k < std::size(kRsCreditKinds); ++k)
    options->AddConstraint(win::LoadStringText(kRsCreditTexts[k]),
                           static_cast<DWORD_PTR>(kRsCreditKinds[k]));
  if (!pRow || pRow->m_nTradeType != NX_TT_FIXED)
    options->AddConstraint(win::LoadStringText(kRsDayTradeText),
                           static_cast<DWORD_PTR>(NX_OT_DAY_TRADE));
}


bool RuvoAccountAllowsCredit(const COrder& order) {
  CDealMgr* deals = DealMgr();
  const CTradeService* service = deals ? deals->GetTradeService(deals->GetActServiceTSID()) : nullptr;
  return service && service->AccCreditType(order.m_strAccountID) != 0;
}


bool RuvoAutoOffsetOn(const COrder& order) {
  TradeDefaultSetting setting;
  setting.Prepare();
  CDealMgr* deals = DealMgr();
  return deals && deals->GetTradeDefaultSetting(order.m_strServiceID, &setting) &&
         setting.reserved[kRsAutoOffsetWord] != 0;
}
