/*
 * Turns stored, typed and chosen values into what an order can carry, and refuses the rest. Typed
 * symbols pass through ResolveQuickBarSymbol, which tries the texts of QuickBarSymbolCandidates
 * against the caller's look-up. Stored or typed quantities are brought into range before
 * FillQuickBarOrder checks the whole set and writes it. The functions keep no state of their own
 * between calls.
 */
#include "qoTrade/QuickBar3Values.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "qoTrade/FutOptSymbol.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/TradeSetting.h"
#include "qoTrade/TradeTypes.h"
#include "win/TextUtil.h"

namespace {

template <std::size_t N>
int IndexIn(const int (&table)[N], int value) {
  for (std::size_t i = 0; i < N; ++i)
    if (table[i] == value) return static_cast<int>(i);
  return -1;
}

// Stops at the array's size, so a field that fills its array without a closing zero is not read
// past its end.
std::string FieldText(const char* field, std::size_t size) {
  return std::string(field, strnlen(field, size));
}

// The per-order lot limit's check bit of the futures safety options.
constexpr int kFutureLimitCheck = 0x01;

// Product ids of the futures exchange whose contracts carry another code.
struct ProductAlias {
  const char* exchange;
  const char* code;
};
constexpr ProductAlias kProductAliases[] = {{"TXF", "TX"}, {"MXF", "MTX"}};

constexpr char kFuturesSuffix[] = ".TF";

// The loop variable is an unsigned char because isalpha is undefined for negative values, which a
// plain char can hold for non-ASCII text.
bool AllLetters(const std::string& text) {
  if (text.empty()) return false;
  for (unsigned char c : text)
    if (!std::isalpha(c)) return false;
  return true;
}

}  // namespace

int QuickBarOffsetIndex(int offset) { return IndexIn(kQuickBarOffsets, offset); }
int QuickBarCondIndex(int cond) { return IndexIn(kQuickBarConds, cond); }

// A stored (0, 2, 32) with offered quantities {3, 5} gives quantity 3, automatic and ROD: 2 is an
// order code for the offset, but it is not in the bar's table.
QuickBarValues QuickBarValuesFromStore(int quantity, int offset, int cond,
                                       const std::vector<UINT>& offered) {
  QuickBarValues v;
  if (quantity > 0)
    v.nQuantity = quantity;
  else
    v.nQuantity = offered.empty() || offered.front() == 0 ? 1 : static_cast<int>(offered.front());
  v.nOffset = QuickBarOffsetIndex(offset) >= 0 ? offset : QB3_OFFSET_AUTO;
  v.nCond = QuickBarCondIndex(cond) >= 0 ? cond : NX_COND_ROD;
  return v;
}

int ParseQuickBarQuantity(const std::string& text) {
  const std::string t = win::Trim(text);
  // strtol would accept a sign, so the first character must be a digit: "+5" and "-5" both give 0.
  if (t.empty() || !std::isdigit(static_cast<unsigned char>(t[0]))) return 0;
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(t.c_str(), &end, 10);
  // The end check refuses trailing text such as "12a", and errno, cleared beforehand, tells an
  // overflow. 1000000 is the largest quantity accepted.
  if (errno != 0 || !end || *end != '\0' || v <= 0 || v > 1000000) return 0;
  return static_cast<int>(v);
}

int QuickBarSafetyLimit(const CTradeSafeSetting* safe) {
  if (!safe || !(safe->m_nFutureCheck & kFutureLimitCheck) || safe->m_nFutureLimit <= 0) return 0;
  return safe->m_nFutureLimit;
}

bool IsFutOptAccount(const NXP_ACCOUNT_RECORD& account) {
  return account.nAccType == QOV_ACC_FUTOPT || account.nAccType == QOV_ACC_FUTOPT_PASSWORD;
}

std::string QuickBarAccountText(const NXP_ACCOUNT_RECORD& account) {
  const std::string id = FieldText(account.szAccount, sizeof account.szAccount);
  const std::string branch = FieldText(account.szAccount2, sizeof account.szAccount2);
  return branch.empty() ? id : branch + "-" + id;
}

std::vector<std::string> QuickBarSymbolCandidates(const std::string& text) {
  std::string t = win::Trim(text);
  for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::vector<std::string> out;
  if (t.empty()) return out;
  // Only the futures exchange's symbols trade on these bars.
  const std::size_t dot = t.find('.');
  // Everything from the first dot on must equal ".TF". "fitx00.tf" arrives here in upper case and
  // is its own only candidate; another suffix leaves the list empty.
  if (dot != std::string::npos) {
    if (t.compare(dot, std::string::npos, kFuturesSuffix) == 0) out.push_back(t);
    return out;
  }
  // The direct conversion goes first, so a symbol the look-up knows by it wins over the near-month
  // guess below.
  out.push_back(COrderUtil::ToQuoteSymbol(t, DEAL_FUTURE));
  // A product id: its near-month contract, the continuous "FI<code>00" of the exchange.
  if (AllLetters(t) && t.rfind("FI", 0) != 0) {
    // "TXF" becomes "TX" and then "FITX00.TF"; a code without an alias is used as typed. Texts
    // that begin with "FI" are kept out, as they would get the prefix twice.
    std::string code = t;
    for (const ProductAlias& a : kProductAliases)
      if (code == a.exchange) code = a.code;
    out.push_back("FI" + code + "00" + kFuturesSuffix);
  }
  return out;
}

BOOL ResolveQuickBarSymbol(std::string& id, int& kind, std::string& name,
                           const QuickBarSymbolLookup& lookup) {
  if (!lookup) return FALSE;
  for (const std::string& candidate : QuickBarSymbolCandidates(id)) {
    std::string found;
    if (!lookup(candidate, found)) continue;
    std::string product, strike;
    int year = 0, month = 0, call = 0;
    kind = ParseOptionSymbol(candidate, product, strike, year, month, call) ? DEAL_OPTION
                                                                            : DEAL_FUTURE;
    // The outputs are written only after a candidate is known, so a failed search leaves the
    // caller's three values alone.
    id = candidate;
    name = found;
    return TRUE;
  }
  return FALSE;
}

// The checks run in the order account, symbol, quantity, limit, and the first failure is the one
// reported. All of them stand before the first write, which is what keeps a refused order
// unchanged. With a limit of 10, quantity 10 passes and 11 is refused; a limit of 0 skips that
// check.
QuickBarFillResult FillQuickBarOrder(const QuickBarOrderSource& source, COrder& order) {
  if (!source.pAccount || source.pAccount->nAccType == QOV_ACC_NONE) return QB3_NO_ACCOUNT;
  if (source.strSymbol.empty()) return QB3_NO_SYMBOL;
  const int quantity = source.values.nQuantity;
  if (quantity <= 0) return QB3_NO_QUANTITY;
  if (source.nLimit > 0 && quantity > source.nLimit) return QB3_OVER_LIMIT;
  const NXP_ACCOUNT_RECORD& a = *source.pAccount;
  order.m_nDealType = source.nDealType;
  order.m_nTradeType = NX_TT_NORMAL;
  order.m_strServiceID = source.strServiceID;
  order.m_strAccountID = FieldText(a.szAccount, sizeof a.szAccount);
  order.m_strAccountID2 = FieldText(a.szAccount2, sizeof a.szAccount2);
  order.m_strAccountText = QuickBarAccountText(a);
  order.m_nAccType = a.nAccType;
  order.m_strSymbol = source.strSymbol;
  order.m_strSymbolName = source.strSymbolName;
  order.m_nVolume = quantity;
  order.m_nOffset = source.values.nOffset;
  order.m_nCond = source.values.nCond;
  return QB3_FILLED;
}
