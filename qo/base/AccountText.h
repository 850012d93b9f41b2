#pragma once
// The display text of a trading account record, as the account views and the orders made for
// them show it: "<second account text>-<account id>", the id alone without a second text.

#include <string>

struct NXP_ACCOUNT_RECORD;

std::string GetAccountDisplayText(const NXP_ACCOUNT_RECORD* pAccount);
