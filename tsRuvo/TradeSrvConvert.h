#pragma once
// Value conversions shared by the page classes: codes of the caller's trading model to the texts
// of the broker's pages and back, state and action codes, derived quantities and amounts, and the
// split of the answers' date-time stamps. Numbers are read from texts with the C library's rules
// (leading blanks skipped, reading stops at the first non-digit, an empty text reads 0) and
// written in decimal unless said.

#include <string>

#include "win/Types.h"

// What the request classes may ask of the library's trading-server object; the object registers
// itself (SetTradeSrvObjectAccess) when it is made and unregisters when it goes.
class ITradeSrvObjectAccess {
 public:
  // The trading unit of the symbol from the caller's lot-size provider, which sets *found; 1000
  // (and *found untouched) when the caller gave no provider.
  virtual int GetLotSize(const char* symbol, int* found) = 0;
  // The connector's name.
  virtual std::string GetName() = 0;

 protected:
  ~ITradeSrvObjectAccess() = default;
};

void SetTradeSrvObjectAccess(ITradeSrvObjectAccess* access);

// The object's answers; without a registered object: 1000 with *found untouched, and an empty
// name.
int GetLotSize(const char* symbol, int* found);
std::string GetConnectorName();

// "B" 1, "S" 2, "MB" 3, "MS" 4, "OB" 5, "OS" 6 (exact); anything else an empty text.
std::string SideToCode(const std::string& side);
// 1 to 6 back to the side letters; any other number an empty text.
std::string CodeToSide(const std::string& code);
// By the first character: "R" 0, "F" 1, "I" 2, any other (and an empty text) "99".
std::string ConditionToCode(const std::string& condition);
// 0 "R", 1 "F", 2 "I"; any other number an empty text.
std::string CodeToCondition(const std::string& code);
// 0 "S", 1 "F"; any other number an empty text.
std::string CodeToMarketLetter(const std::string& code);

// "0" for a state that opens with an upper-case letter; for the states 0, 5, 10, 30, 40, 45, 50,
// 55, 60, 70, 90, 97, 98, 99 "2" when the flag is exactly "Y", else "0"; other states "1" above
// 90, else "0".
std::string ClassifyState(const std::string& state, const std::string& flag);
// "0" for the states 0, 10, 15, 20, 25, 30, 50; "1" for every other.
std::string StateOutsideSetFlag(const std::string& state);
// Keeps a known action code and answers 1; otherwise makes it "99" and answers 0.
int NormalizeDetailAction(std::string& action);
int NormalizeIDetailAction(std::string& action);
// 1 when the first text is "Y", plus 2 for the second, plus 4 for the third (case ignored).
int YesFlagsToBits(const std::string& a, const std::string& b, const std::string& c);

std::string DifferenceText(const std::string& a, const std::string& b);
std::string SumMinusText(const std::string& a, const std::string& b, const std::string& c);
// "0" for a final state (90 or more but not 97 to 99); else v - w below state 30, v - x from 30.
std::string RemainingByState(const std::string& v, const std::string& w, const std::string& x,
                             const std::string& state);
std::string RemainingByStateSimple(const std::string& v, const std::string& w,
                                   const std::string& state);
// The product of both texts read as decimal fractions, written "%.2f".
std::string ProductText(const std::string& a, const std::string& b);
// The round-lot part (or the odd-lot part with oddLot set) of (q1 + q2 - q3) + (q4 + q5 - q6)
// when the symbol's lot size is known; without it q1 + q2 - q3 (or q4 + q5 - q6 with oddLot).
std::string SplitLotQuantity(const std::string& q1, const std::string& q2, const std::string& q3,
                             const std::string& q4, const std::string& q5, const std::string& q6,
                             const std::string& symbol, BOOL oddLot);

// "yyyymmdd hhmmss" (an 18-character text with milliseconds is cut to 15) into date and time;
// 1 when it had that shape, else 0 and the outputs untouched.
int SplitDateTime(const std::string& text, std::string& date, std::string& time);
// "yyyymmdd hhmmssfff" (a 15-character text gets "000") into date and "hhmmss.fff"; 1 when it
// had that shape, else 0 and the outputs untouched.
int SplitDateTimeMs(const std::string& text, std::string& date, std::string& time);
