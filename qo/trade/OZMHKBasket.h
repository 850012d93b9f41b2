#pragma once
// The rules and the basket files of the Hong Kong order basket of the broker edition, over
// explicit inputs: the checks before a row or the checked rows go out, a typed volume, the
// pickers a row's cells take, the market price kinds, the default account of an order, the
// orders a loaded file keeps for the trade bar's trade type, and the basket file itself.
//
// A basket file is outside input: one larger than kOZMHKBasketMaxBytes, one that is no XML or
// has another root, or one with more than kOZMHKBasketMaxOrders orders is refused whole with a
// log line; an order element that does not read is skipped. Saving writes a temporary file
// beside the target and renames it over the target, so a failed save leaves the old file.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "NXProxy2/TSObject.h"
#include "qo/order/OrderBasketRules.h"
#include "qoTrade/Order.h"

// Strings of the basket's checks.
constexpr UINT IDS_OZMB_MARKET_CLOSED = 37021;
constexpr UINT IDS_OZMB_NEED_PRICE = 37452;
constexpr UINT IDS_OZMB_NEED_SIDE = 37453;
constexpr UINT IDS_OZMB_NEED_VOLUME = 37460;
constexpr UINT IDS_OZMB_WHOLE_LOTS = 59590;

// The basket file's names.
constexpr const char* kOZMHKBasketRoot = "VuvOrdersFile";
constexpr const char* kOZMHKBasketSection = "Orders";
constexpr const char* kOZMHKBasketOrder = "Order";
constexpr std::size_t kOZMHKBasketMaxBytes = 4u << 20;
constexpr std::size_t kOZMHKBasketMaxOrders = 5000;

// The check of one row's send button: 0 when it may go, else the message.
UINT CheckOZMHKRowSend(const COrder& order);

// The checks of the checked rows' send, in order: the message (0 when the order passes) and
// the check's log name.
// A failed check: the message, the log's check name, whether the row takes the focus.
using OZMHKBatchCheck = BasketBatchCheck;
OZMHKBatchCheck CheckOZMHKBatchOrder(const COrder& order);

// A typed volume (the cell's value) of the row's order: the volume and the cell's value after
// it, and the trading model's check code of the message to show (0: none; -11 over the maximum,
// -12 or -3 not a whole number).
struct OZMHKVolumeEdit {
  int nVolume = 0;
  double dCellValue = 0;
  int nMessageCode = 0;
};
OZMHKVolumeEdit ApplyOZMHKVolumeEdit(const COrder& order, double dEntered);
// The volume cell's value: shares for odd lots and market type 4, else lots of 1000.
int OZMHKVolumeCellValue(const COrder& order);

// The pickers of the volume and price cells by the order's market and trade type; -1 a picker
// of no type, kOZMHKNoPicker none at all.
constexpr int kOZMHKNoPicker = -2;
int OZMHKVolumePickerType(const COrder& order);
int OZMHKPricePickerType(const COrder& order);

// The market price kinds (command 752) on one order: 1 for a buy, 2 otherwise; the price goes
// when the symbol is in the pool. False for trade type 2, which keeps its row.
bool ApplyOZMHKMarketPriceKind(COrder& order, bool bPooled);

// The first account of type 1 of the service fills an order without an account; false when the
// service has none.
bool FillOZMHKDefaultAccount(COrder& order, const std::vector<NXP_ACCOUNT_RECORD>& accounts);

// Whether a sent row goes: the send went, the basket does not keep its orders and the model
// accepted the order (flags bit 0).
bool OZMHKRowLeavesAfterSend(const COrder& sent, bool bSendDone, bool bKeepOrders);

// The orders of a loaded file that the trade bar's trade type takes, each filled from the
// service's account with its account key (service id, second id, type; note emptied; flags 0).
// An order of another market type, of a symbol the quote engine does not know, or of an account
// the service does not have is left out.
std::vector<COrder> FilterOZMHKBasketOrders(
    const std::vector<COrder>& loaded, int nTradeBarDealType, const std::string& strServiceId,
    const std::vector<NXP_ACCOUNT_RECORD>& accounts,
    const std::function<bool(const std::string&)>& isKnownSymbol);
// The quote engine's word on a trading symbol.
bool IsOZMHKKnownSymbol(const std::string& symbol);

// The orders of a basket file; false (with the reason in *pError) when the file is refused.
bool LoadOZMHKBasketFile(const std::string& path, std::vector<COrder>& orders, std::string* pError);
// The orders into a basket file (Big5, formatted); false when it could not be written.
bool SaveOZMHKBasketFile(const std::string& path, const std::vector<COrder>& orders);
// The same over texts (UTF-8), for the page's layout exchange.
bool ParseOZMHKBasketText(const std::string& xml, std::vector<COrder>& orders, std::string* pError);
std::string FormatOZMHKBasketText(const std::vector<COrder>& orders);
