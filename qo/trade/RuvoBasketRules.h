#pragma once
// The edition basket's checks over explicit inputs: the row send button's checks and those of
// each checked row of a batch send (with their log names), the zero-price rule by deal kind, the
// emerging lots, the volume's unit and a typed volume, and the price-type steps.

#include <vector>

#include "win/Types.h"

class COrder;

// Whether a zero price keeps the order from going out.
bool IsRuvoZeroPriceRefused(const COrder& order);
// An emerging order above one lot that is no whole number of lots (nLotSize 0: unknown).
bool IsRuvoBrokenLot(const COrder& order, int nLotSize);
// The row send's checks: 0 when the row may go, else the message.
UINT CheckRuvoRowSend(const COrder& order, int nLotSize);

struct RuvoBatchCheck {
  UINT nMessage = 0;
  const char* pszName = "";
  bool bFocusRow = false;
};
// One checked row of a batch: its message (0 passes), its log name, whether its row is focused.
RuvoBatchCheck CheckRuvoBatchOrder(const COrder& order, int nLotSize);

// The volume cell's unit: 1 for Hong Kong orders and odd lots, else the order's own unit.
int RuvoVolumeUnit(const COrder& order);

// A typed volume: the order's new volume, the cell's value afterwards and the trading model's
// check code of the message to show (0 none; -12 a fraction, -11 above the maximum).
struct RuvoVolumeEdit {
  int nVolume = 0;
  double dCellValue = 0;
  int nMessageCode = 0;
};
RuvoVolumeEdit ApplyRuvoVolumeEdit(const COrder& order, double dEntered, int nMaxLots,
                                   bool bSplitAllowed);

// A price type chosen for a row: types 1 to 4 take the order's price to 0 when its symbol is
// pooled, any other type makes it a limit order that keeps its price.
void ApplyRuvoPriceType(COrder& order, int nType, bool bPooled);
// The price type by side of the price fill: 1 for a buy, 2 otherwise; the price goes when the
// symbol is pooled.
void ApplyRuvoPriceBySide(COrder& order, bool bPooled);

// The edition baskets whose pickers and rules differ.
enum RuvoBasketKind : int {
  RUVO_BASKET_STOCK = 0,
  RUVO_BASKET_HK,
  RUVO_BASKET_EMERGE,
  RUVO_BASKET_FUTOPT,
};
// The picker a row's volume and price cells take in a basket; kRuvoNoPicker: the column has
// none. bUnitConverter: the trading model converts the emerging symbol's units (volume type 6
// in place of 9).
constexpr int kRuvoNoPicker = -2;
int RuvoEditionVolumePicker(const COrder& order, RuvoBasketKind basket = RUVO_BASKET_HK,
                            bool bUnitConverter = false);
int RuvoEditionPricePicker(const COrder& order, RuvoBasketKind basket = RUVO_BASKET_HK);

// The futures and options basket's time-in-force rule: a market order (4 or 24) drops ROD and
// FOK for IOC, a limit order IOC for ROD; the choices its row offers afterwards (none for the
// two-leg trade type 8, which keeps its own).
std::vector<int> RuvoFutOptTimesInForce(COrder& order);
bool IsRuvoFutOptMarket(int nPriceType);

// A typed whole number: the order's volume, or a fraction refused (the cell goes back).
struct RuvoWholeVolume {
  bool bTaken = false;
  int nVolume = 0;
};
RuvoWholeVolume ApplyRuvoWholeVolume(double dEntered);

// An emerging row's change of trade type with the symbol's lot size: board lots (0, 2) to and
// from odd lots (1); the volume cell's value afterwards and which cells stay active.
struct RuvoEmergeTradeTypeEdit {
  bool bChanged = false;
  double dVolumeCell = 0;
  bool bCreditActive = true;
  bool bPriceActive = true;
};
RuvoEmergeTradeTypeEdit ApplyRuvoEmergeTradeType(COrder& order, int nNewType, int nLotSize);
