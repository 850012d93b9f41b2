#include "tsRuvo/TradeSrvMatchDetail.h"

std::string& CTradeSrvMatchDetail::Text(int n) {
  std::string* texts[] = {
      &m_strAction, &m_strCreateDate,  &m_strCreateTime,  &m_strQcancel, &m_strQcurrent,
      &m_strODID,   &m_strTDate,       &m_strTT,          &m_strStockID, &m_strBS,
      &m_strOT,     &m_strPrice,       &m_strQmatched,    &m_strOrderNo, &m_strMatchTime,
      &m_strFee,    &m_strTax,         &m_strOID,         &m_strOMID,    &m_strCID,
      &m_strSource, &m_strConfirmDate, &m_strConfirmTime,
  };
  if (n < 1 || n > 23) {
    m_scratch.clear();
    return m_scratch;
  }
  return *texts[n - 1];
}
