#include "qo/base/AccountText.h"

#include <cstring>

#include "NXProxy2/TSObject.h"

std::string GetAccountDisplayText(const NXP_ACCOUNT_RECORD* pAccount) {
  if (!pAccount) return std::string();
  const std::string branch(pAccount->szAccount2,
                           strnlen(pAccount->szAccount2, sizeof pAccount->szAccount2));
  const std::string id(pAccount->szAccount, strnlen(pAccount->szAccount, sizeof pAccount->szAccount));
  return branch.empty() ? id : branch + "-" + id;
}
