#pragma once
// The rules of the third-generation quick bars apart from their windows: the three order values
// a bar keeps (quantity, open/close, time in force) and their stored form, the account list of a
// futures and options bar, the symbol a typed text or a product id names, and what FillOrder
// writes into an order or why it refuses.

#include <functional>
#include <string>
#include <vector>

#include "NXProxy2/TSObject.h"
#include "win/Types.h"

class COrder;
class CTradeSafeSetting;

// Open/close as the order carries it (m_nOffset; CDealMgr::GetOffSetAry: 0 new, 1 close,
// 2 day trade, 3 automatic); the bars offer new, close and automatic, in that order.
constexpr int QB3_OFFSET_NEW = 0;
constexpr int QB3_OFFSET_CLOSE = 1;
constexpr int QB3_OFFSET_AUTO = 3;
inline constexpr int kQuickBarOffsets[] = {QB3_OFFSET_NEW, QB3_OFFSET_CLOSE, QB3_OFFSET_AUTO};
// Times in force as the order carries them (NX_COND: 'R', 'I', 'F'), in the order offered.
inline constexpr int kQuickBarConds[] = {'R', 'I', 'F'};

// The choice index of a value in its table; -1 when the table lacks it.
int QuickBarOffsetIndex(int offset);
int QuickBarCondIndex(int cond);

// A bar's order values: quantity in contracts, offset and time in force in the order's codes.
struct QuickBarValues {
  int nQuantity = 1;
  int nOffset = QB3_OFFSET_AUTO;
  int nCond = 'R';
};

// The values of a stored triple (the trade-bar state's "LastVol", "LastOffset", "LastCond"):
// a quantity of 0 or less takes the first offered quantity (1 without any), an offset or a
// time in force the bar does not offer takes automatic and ROD (the state's fresh 5 and 32).
QuickBarValues QuickBarValuesFromStore(int quantity, int offset, int cond,
                                       const std::vector<UINT>& offered);

// The quantity of a typed text: a whole number from 1 up; 0 for anything else.
int ParseQuickBarQuantity(const std::string& text);

// The largest quantity one futures or options order may carry under the user's safety options
// (the per-order lot limit when its check is on); 0 when there is no limit.
int QuickBarSafetyLimit(const CTradeSafeSetting* safe);

// An account a futures and options bar offers.
bool IsFutOptAccount(const NXP_ACCOUNT_RECORD& account);
// The account's text in the bar and on its orders: branch and id ("F001-9812345"), the id alone
// without a branch (as the account views show it).
std::string QuickBarAccountText(const NXP_ACCOUNT_RECORD& account);

// Whether the market knows a symbol; with its name when it does.
using QuickBarSymbolLookup = std::function<bool(const std::string& id, std::string& name)>;
// The symbol a typed text names on the futures exchange: a quote id of it ("FITX00.TF"), a
// broker id with its suffix ("TXO22600L6"), or a futures product id ("TX", "MTX", "TXF", "MXF")
// as its near-month contract; another market's quote id names none. The first candidate the look-up
// knows wins: id, kind (DEAL_OPTION for an option id, else DEAL_FUTURE) and name are set; FALSE and
// nothing changed when none is known.
BOOL ResolveQuickBarSymbol(std::string& id, int& kind, std::string& name,
                           const QuickBarSymbolLookup& lookup);
// The candidates in the order they are tried (upper case, blanks trimmed).
std::vector<std::string> QuickBarSymbolCandidates(const std::string& text);

// What a bar holds for an order.
struct QuickBarOrderSource {
  const NXP_ACCOUNT_RECORD* pAccount = nullptr;  // null: no account chosen
  std::string strServiceID;
  std::string strSymbol;
  std::string strSymbolName;
  int nDealType = 0;  // DEAL_FUTURE or DEAL_OPTION
  QuickBarValues values;
  int nLimit = 0;  // QuickBarSafetyLimit; 0 none
};

enum QuickBarFillResult {
  QB3_FILLED = 1,
  QB3_NO_ACCOUNT = 0,
  QB3_NO_SYMBOL = -1,
  QB3_NO_QUANTITY = -2,
  QB3_OVER_LIMIT = -3,
};

// Writes account, service, symbol, quantity, offset and time in force into the order; side,
// price and price type stay the caller's. A refusal leaves the order as it was.
QuickBarFillResult FillQuickBarOrder(const QuickBarOrderSource& source, COrder& order);
