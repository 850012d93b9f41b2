#pragma once
// One connector command of a service's request and the account blocks it names: shared by the
// request families of the service (TradeSrvQueries.cpp and the files beside it).

#include <string>
#include <vector>

#include "NXProxy2/TradeSrvAccount.h"
#include "NXProxy2/TradeSrvAnswer.h"
#include "NXProxy2/TradeSrvDetail.h"
#include "NXProxy2/TradeSrvParamRecord.h"
#include "NXProxy2/TradeSrvQueries.h"

namespace tsquery {

// One connector command with its records; the answer read back, and the result object that
// carries the answer's code and texts (code 8200 when the connector wrote nothing readable).
struct CCommand {
  CTradeSrvAnswer answer;
  nxp::detail::CTradeSrvCommandResult* result = nullptr;
};
// An action page carries the signature record (signed), empty when the account needs none; a
// query carries none (null). The accounts' passwords are wiped after.
CCommand RunCommand(const CTradeSrvRequestContext& context, int market, int command,
                    std::vector<CTradeSrvAccount>& accounts, TradeSrvParamRecords records,
                    const CTradeSrvSignature* signature);
// The connector's accounts of the request's blocks, for the market of the command.
std::vector<CTradeSrvAccount> AccountsOf(const NXP_ACCOUNT_INFO* blocks, int count,
                                         int marketType);
// A result of the code and text that no command answered.
nxp::detail::CTradeSrvCommandResult* Refusal(int code, const char* desc);
// A kept answer's text read again (`answer`) into a result of the kind, still without its
// records; null for an empty text, one that does not read, or a refusal.
nxp::detail::CTradeSrvCommandResult* KeptAnswerResult(int kind, int subKind,
                                                      const std::string& answerText,
                                                      CTradeSrvAnswer& answer);
// The text the customer signs for an action page: its fields joined with "|".
std::string SignText(const TradeSrvParamRecord& fields);
// The request's signature when it was made over exactly these fields; null otherwise (money
// moves only on a signature over what the page sends).
const CTradeSrvSignature* SignatureOver(const CTradeSrvRequestContext& context,
                                        const TradeSrvParamRecord& fields);

}  // namespace tsquery
