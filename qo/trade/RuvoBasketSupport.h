#pragma once
// What the edition baskets (ViewRuvoTradeM.h and its market variants) share of the trading
// model and of their rows: the model's switches, lot sizes and credit, the cells of a row by
// position, and the choices and texts of their columns.

#include <string>

#include "NXProxy2/TSObject.h"

class COrder;
class CXTPReportColumn;
class CXTPReportRecord;

// The trade default's switch and simulated trading of the trading model.
bool RuvoTradeDefaultSwitch();
bool RuvoSimulatedTrading();
// The automatic open/close switch of the trade default of the order's service.
bool RuvoAutoOffsetOn(const COrder& order);
// The symbol's lot size from the trading model; 0 when it has none.
int RuvoLotSizeOf(const COrder& order);
// Whether the active service's account of the order's broker id trades on credit.
bool RuvoAccountAllowsCredit(const COrder& order);
// The order of an edition row; null for any other record.
COrder* RuvoOrderOf(CXTPReportRecord* pRecord);
template <class T>
T* RuvoCellOf(CXTPReportRecord* pRecord, int nCell);
// A price as the cells show it ("%g").
std::string RuvoPriceText(double value);
std::string RuvoAccountId(const NXP_ACCOUNT_RECORD& a);
// The credit kinds of a column: cash alone without credit; with credit, by the configuration's
// credit record, the broker's own kinds 0 to 4 or cash, margin, short sale and the day-trade
// sale (16; not for a row of fixed-price trading), none without a configuration.
void RuvoFillCreditChoices(CXTPReportColumn* pColumn, bool bCredit, const COrder* pRow);

#include "toolkit/ReportRecord.h"

template <class T>
T* RuvoCellOf(CXTPReportRecord* pRecord, int nCell) {
  return pRecord ? dynamic_cast<T*>(pRecord->GetItem(nCell)) : nullptr;
}
