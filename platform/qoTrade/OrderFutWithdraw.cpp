// The futures and options account's money records as orders of the withdrawal views.

#include <cmath>
#include <cstring>

#include "NXProxy2/TSFutWithdraw.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"

namespace orderfutwithdraw {

template <std::size_t N>
bool Text(const char (&field)[N], std::string* out) {
  const std::size_t n = strnlen(field, N);
  if (n == N) return false;  // no terminator: not a text of this record
  out->assign(field, n);
  return true;
}

}  // namespace orderfutwithdraw

BOOL COrder::ImportZAVFutOptPayApplyAmountData(const NXP_TFX_WITHDRAWBANKACCOUNT_REC* record) {
  using orderfutwithdraw::Text;
  if (!record || !std::isfinite(record->dAmount)) return FALSE;
  COrder o = *this;
  if (!Text(record->szBankID, &o.m_strBroker1) || !Text(record->szBankAccount, &o.m_strBroker2) ||
      !Text(record->szCurrency, &o.m_strCurrency) || !Text(record->szBankName, &o.m_strCodeText) ||
      !Text(record->szAccount, &o.m_strAccountID))
    return FALSE;
  o.m_nDealType = DEAL_FUTURE;
  o.m_nAccType = QOV_ACC_FUTOPT;
  o.m_dLeg1Amount = record->dAmount;
  *this = o;
  return TRUE;
}

BOOL COrder::ImportRuvoFutOptPayApplyQueryData(const NXP_TFX_QueryWithdrawInfo* record) {
  using orderfutwithdraw::Text;
  if (!record || !std::isfinite(record->dAmount)) return FALSE;
  COrder o = *this;
  if (!Text(record->szAccount, &o.m_strAccountID) || !Text(record->szBankID, &o.m_strBroker1) ||
      !Text(record->szBankAccount, &o.m_strBroker2) ||
      !Text(record->szStatus, &o.m_strStatusText) || !Text(record->szCurrency, &o.m_strCurrency) ||
      !Text(record->szReference, &o.m_strOID))
    return FALSE;
  o.m_nDealType = DEAL_FUTURE;
  o.m_nAccType = QOV_ACC_FUTOPT;
  o.m_strAccountText = o.m_strAccountID;
  o.m_nOrderTime =
      static_cast<int32_t>(COrderUtil::ConvertTime(record->nEntryDate, record->nEntryTime));
  o.m_nTDate = record->nApplyDate;
  o.m_nTime2 = record->nApplyTime;
  o.m_dLeg1Amount = record->dAmount;
  o.m_nActions = record->nCanCancel ? (o.m_nActions | 1) : (o.m_nActions & ~1);
  *this = o;
  return TRUE;
}
