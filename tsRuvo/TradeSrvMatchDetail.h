#pragma once
// One match detail of a stock order (a sub-row of the order lists), owned by the order record
// that holds it: texts 1 to 3 in the shared base (action, creation date and time), then 4 to 23.

#include <string>

#include "tsRuvo/TradeSrvMatchDetailBase.h"

class CTradeSrvMatchDetail : public CTradeSrvMatchDetailBase {
 public:
  ~CTradeSrvMatchDetail() override = default;

  // Text n (1 to 23); a number outside gives a scratch text that belongs to no field.
  std::string& Text(int n);

  std::string m_strQcancel;      // 4
  std::string m_strQcurrent;     // 5
  std::string m_strODID;         // 6
  std::string m_strTDate;        // 7
  std::string m_strTT;           // 8
  std::string m_strStockID;      // 9
  std::string m_strBS;           // 10: the side as received
  std::string m_strOT;           // 11
  std::string m_strPrice;        // 12
  std::string m_strQmatched;     // 13
  std::string m_strOrderNo;      // 14
  std::string m_strMatchTime;    // 15
  std::string m_strFee;          // 16
  std::string m_strTax;          // 17
  std::string m_strOID;          // 18
  std::string m_strOMID;         // 19
  std::string m_strCID;          // 20
  std::string m_strSource;       // 21
  std::string m_strConfirmDate;  // 22
  std::string m_strConfirmTime;  // 23

 private:
  std::string m_scratch;
};
