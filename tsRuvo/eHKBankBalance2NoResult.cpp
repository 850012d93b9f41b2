#include "tsRuvo/eHKBankBalance2NoResult.h"

#include "tsRuvo/TradeSrvRequestFactory.h"

int eHKBankBalance2NoResult::WriteOwnResult(CTradeSrvResult*) { return 1; }

namespace {

CTradeSrvRequest* MakeHKBankBalance2NoResult(int, const std::vector<std::string>&) {
  return new eHKBankBalance2NoResult;
}
const CTradeSrvRequestMakerRegistration g_hkBankBalance2NoResultMaker("", kTradeSrvThirdClass,
                                                                      &MakeHKBankBalance2NoResult);

}  // namespace
