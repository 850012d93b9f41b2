#pragma once
// Posts the bank-balance follow-up as eHKBankBalance2 does and reports that the bank timed out
// (8200, "Time Out"): the caller sends it when it gives up waiting for the balances.

#include "tsRuvo/eHKBankBalance2.h"

class eHKBankBalance2TimeOut : public eHKBankBalance2 {
 public:
  eHKBankBalance2TimeOut() = default;
  ~eHKBankBalance2TimeOut() override = default;

  int WriteOwnResult(CTradeSrvResult* result) override;
};
