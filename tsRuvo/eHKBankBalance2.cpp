#include "tsRuvo/eHKBankBalance2.h"

#include "tsRuvo/TradeSrvParamBuilder.h"
#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvResult.h"

namespace {

using Row2 = CHKBankBalanceRow;

std::vector<std::string> HKBankBalance2Fields(const Row2& r) {
  std::vector<std::string> f = {r.Text(Row2::AID),         std::string(),
                                r.Text(Row2::Currency),    r.Text(Row2::T1 + 1),
                                r.Text(Row2::T1),          r.Text(Row2::Balance),
                                r.Text(Row2::BuyingPower), r.Text(Row2::ConfirmDate),
                                r.Text(Row2::ConfirmTime), std::string(),
                                r.Text(Row2::TDate)};
  for (int t = Row2::T1 + 2; t <= Row2::T10; ++t) f.push_back(r.Text(t));  // T3 to T10
  for (int t : {Row2::SellAmount, Row2::BuyAmount, Row2::TMinus1, Row2::TMinus2, Row2::BankAccount})
    f.push_back(r.Text(t));
  return f;
}

}  // namespace

int eHKBankBalance2::Prepare(int, const std::string& server, const TradeSrvAccountList&,
                             const CTradeSrvSignature*, TradeSrvParamRecords& records,
                             CTradeSrvResult*) {
  if (!SetPageUrl(server, "eHKBankBalance2.aspx")) return 0;
  if (records.size() != 1) return 1;
  const TradeSrvParamRecord& record = records[0];
  // The cookie comes from the bank's answer: encoded, it can add no parameter of its own.
  CTradeSrvParamBuilder builder;
  builder.Add("p0", record.size() > 0 ? record[0] : std::string());
  builder.Add("p1", record.size() > 1 ? record[1] : std::string());
  m_strParams = builder.Text();
  return 1;
}

int eHKBankBalance2::WriteOwnResult(CTradeSrvResult* result) {
  if (!result) return 0;
  WriteRows(result, &HKBankBalance2Fields);
  return 1;
}

namespace {

CTradeSrvRequest* MakeHKBankBalance2(int, const std::vector<std::string>&) {
  return new eHKBankBalance2;
}
const CTradeSrvRequestMakerRegistration g_hkBankBalance2Maker("", kTradeSrvSecondClass,
                                                              &MakeHKBankBalance2);

}  // namespace
