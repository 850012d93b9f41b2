#include "tsRuvo/eHKBankBalance2TimeOut.h"

#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvResult.h"

int eHKBankBalance2TimeOut::WriteOwnResult(CTradeSrvResult* result) {
  if (!result) return 0;
  result->SetError(kAnswerErrorCode, 0);
  result->SetErrCodeText(m_strCode);
  result->SetDesc("Time Out");
  return 1;
}

namespace {

CTradeSrvRequest* MakeHKBankBalance2TimeOut(int, const std::vector<std::string>&) {
  return new eHKBankBalance2TimeOut;
}
// The fourth class of the page-less bank-balance entries.
const CTradeSrvRequestMakerRegistration g_hkBankBalance2TimeOutMaker("", 4,
                                                                     &MakeHKBankBalance2TimeOut);

}  // namespace
