#pragma once
// Texts and helpers the account views share: the texts of trading codes, the trade-type filter
// combo, and the market and decimals an order needs before it is shown or sent.

#include <string>

#include "win/Types.h"

class CComboBox;
class COrder;

// The text of a trade type code 0 to 11; empty for any other.
std::string GetTradeTypeCodeText(int nCode);
// 'F', 'I', 'R'; empty for any other.
std::string GetTimeInForceText(int nCode);
// 'O', 'T', 'U'; empty for any other.
std::string GetPurchaseCodeText(int nCode);
// The open/close text of a code 0 to 4; empty for any other.
std::string GetOffsetCodeText(int nCode);
std::string LoadStringById(UINT nId);
// The text with its first "%d" replaced by the number (the rest stays as it is).
std::string FormatNumberText(const std::string& text, int nValue);

// Fills the trade-type filter combo (futures and options, or stock; the variant takes the other
// two stock texts), selects the first entry and posts the combo's selection change to its
// parent.
void FillTradeTypeCombo(CComboBox* pCombo, BOOL bFutures, BOOL bVariant);

// The order's market fields and exchange name from its service's settings, then its decimals.
void PrepareOrderMarket(COrder* pOrder);
// Decimals still unset (-1) take the deal kind's: 2 for stocks and foreign markets, 4 for
// futures and options, 3 for the rest.
void SetDefaultDecimals(COrder* pOrder);
// The order's exchange code from its service's exchange mapping.
void MapOrderExchange(COrder* pOrder);
