#pragma once
// The Hong Kong account's money requests (NXProxy2/TSHKWithdraw.h) over the connector's Hong
// Kong pages (market 5): the bank balances (19; the bank may answer later, then the answer
// names the follow-up command 20 with the bank's cookie, which is posted until the balances
// come, at most a few times), the day's applications (18), an application (15) and its cancel
// (16), the applications of a period (17). The two actions go out only with the certificate
// signature the request carries, made over the very fields the page sends (HKWithdrawFields,
// joined by tsquery::SignText).
//
// Answer fields read: the balance rows (follow-up form) F0 account, F2 currency, F5 balance,
// F6 buying power (what may be withdrawn, unless the first form's F26 withdrawable amount is
// there), F23 bank account, F24 bank id and F25 broker id when given; the application rows F1
// reference, F3 day, F4 time, F5 currency, F6 amount, F7 confirmation day, F8 status ("0": open,
// so cancellable), F10 remark, F14 bank account, F15 bank id, F16 broker id, F17 status text;
// the action's row F0 reference, F1 amount, F2 code ("0" accepted). Rows are outside input: one
// without currency or reference, or with a number that is no number, is left out with a log
// line.

#include <string>

#include "NXProxy2/TSHKWithdraw.h"
#include "NXProxy2/TradeSrvAnswer.h"
#include "NXProxy2/TradeSrvParamRecord.h"
#include "NXProxy2/TradeSrvQueries.h"

bool IsHKWithdrawRequestKind(int kind);
// Runs the request for the first Hong Kong account given; the result (a new reference), never
// null.
ITSResult* RunHKWithdrawRequest(const CTradeSrvRequestContext& context, int kind,
                                const void* record, int size, const NXP_ACCOUNT_INFO* accounts,
                                int accountCount);
// A list result made again from its answer text; null for another kind or a text that is no
// good answer.
ITSResult* RebuildHKWithdrawResult(int kind, const std::string& answerText);
// The page fields of an application (p0 currency, p1 amount, p2 the bank account: empty, the
// one on file; p3 the day) or a cancel (p0 reference, p1 currency, p2 amount, p3 the day); empty
// for a record of the wrong size or another kind.
TradeSrvParamRecord HKWithdrawFields(int kind, const void* record, int size);

namespace tshkwithdraw {

bool ReadBalanceRow(const CTradeSrvAnswerRecord& row, NXP_BankBalanceInfo* out);
bool ReadApplicationRow(const CTradeSrvAnswerRecord& row, NXP_HKQueryWithdrawInfo* out);
bool ReadHistoryRow(const CTradeSrvAnswerRecord& row, NXP_HKQueryWithdrawInfo* out);
// The cookie of a follow-up request text ("<Request Cmd='5' SubCmd='20'>", P1); empty for any
// other text.
std::string FollowUpCookie(const std::string& text);

}  // namespace tshkwithdraw
