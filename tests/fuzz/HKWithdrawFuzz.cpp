// The Hong Kong bank balances and withdrawal applications as the trading proxy reads them: any
// answer text is read (or refused) without harm, and every row made of it is whole: its texts
// end within their fields, an application has a reference and a currency.
// Libraries: NXProxy2
#include <cstring>
#include <string>

#include "NXProxy2/TradeSrvHKWithdraw.h"
#include "fuzz/FuzzTarget.h"

namespace {

template <std::size_t N>
bool WithdrawEnds(const char (&field)[N]) {
  return strnlen(field, N) < N;
}

}  // namespace

QO_FUZZ_TARGET(hkwithdraw) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const CTradeSrvAnswer answer = ReadTradeSrvAnswer(text);
  for (const CTradeSrvAnswerRecord& row : answer.records) {
    NXP_HKQueryWithdrawInfo app;
    if (tshkwithdraw::ReadApplicationRow(row, &app))
      QO_FUZZ_CHECK(app.szReference[0] != '\0' && WithdrawEnds(app.szReference) &&
                    app.szCurrency[0] != '\0' && WithdrawEnds(app.szCurrency) &&
                    WithdrawEnds(app.szStatus) && WithdrawEnds(app.szRemark) &&
                    WithdrawEnds(app.szBank1) && WithdrawEnds(app.szBank3));
    if (tshkwithdraw::ReadHistoryRow(row, &app))
      QO_FUZZ_CHECK(app.szReference[0] != '\0' && WithdrawEnds(app.szReference) &&
                    app.szCurrency[0] != '\0' && WithdrawEnds(app.szCurrency) &&
                    WithdrawEnds(app.szStatus) && WithdrawEnds(app.szRemark));
    NXP_BankBalanceInfo balance;
    if (tshkwithdraw::ReadBalanceRow(row, &balance))
      QO_FUZZ_CHECK(balance.szCurrency[0] != '\0' && WithdrawEnds(balance.szCurrency) &&
                    WithdrawEnds(balance.szBank1) && WithdrawEnds(balance.szAccount));
  }
  (void)tshkwithdraw::FollowUpCookie(text);
  for (int kind :
       {NXP_REQ_HK_QUERY_BANK_BALANCE, NXP_REQ_HK_QUERY_WITHDRAW, NXP_REQ_HK_QUERY_HIST_WITHDRAW})
    if (ITSResult* result = RebuildHKWithdrawResult(kind, text)) result->Release();
}
