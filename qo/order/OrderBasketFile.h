#pragma once
// The order basket's files: root "VuvOrdersFile", one section "Orders", one "Order" element per
// row in grid order, each written and read by the order's own property exchange; Big5 bytes
// named "big5" in the declaration, formatted. They live in the program folder's
// "User\OrderBucket\".
//
// A basket file is outside input and is taken whole or not at all: a file larger than
// kBasketFileMaxBytes, one that is no XML or has another root, one with more than
// kBasketFileMaxOrders orders, or one with an order that does not read as an order (no symbol,
// a negative volume, a price that is no finite number, an unknown kind) is refused with a log
// line and gives no order. Saving writes a file beside the target and renames it over the
// target, so a failed save leaves the old file.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "NXProxy2/TSObject.h"
#include "qoTrade/Order.h"

class CXTPPropExchange;

constexpr const char* kBasketFileRoot = "VuvOrdersFile";
constexpr const char* kBasketFileSection = "Orders";
constexpr const char* kBasketFileOrder = "Order";
constexpr const char* kBasketFileEncoding = "big5";
constexpr const char* kBasketSubFolder = "User\\OrderBucket\\";
constexpr const char* kBasketFileFilter = "Orders Data(*.xml)|*.xml||";
constexpr const char* kBasketFileExt = "*.xml";
constexpr std::size_t kBasketFileMaxBytes = 4u << 20;
constexpr std::size_t kBasketFileMaxOrders = 5000;

// The rows into the node's "Orders" section (emptied first), one "Order" per order.
void WriteBasketOrders(CXTPPropExchange* pPX, const std::vector<const COrder*>& orders);
// The orders of the node's last "Orders" section; false (reason in *pError) when one of them
// does not read or there are too many: then none is given.
bool ReadBasketOrders(CXTPPropExchange* pPX, std::vector<COrder>& orders, std::string* pError);

// A basket document as text (UTF-8) and back.
std::string FormatBasketText(const std::vector<const COrder*>& orders);
bool ParseBasketText(const std::string& xml, std::vector<COrder>& orders, std::string* pError);
// A basket file (native path).
bool LoadBasketFile(const std::string& path, std::vector<COrder>& orders, std::string* pError);
bool SaveBasketFile(const std::string& path, const std::vector<const COrder*>& orders);

// A Big5 file of at most nMaxBytes read as UTF-8 text, or why it does not read; and an XML
// document (UTF-8) written as a formatted Big5 file declared "big5", beside the target first and
// then renamed over it (a failed write leaves the old file and no temporary one). The strategy
// files are written and read the same way.
enum class Big5FileRead { kRead, kUnreadable, kTooLarge };
Big5FileRead ReadBig5File(const std::string& path, std::size_t nMaxBytes, std::string& text);
bool WriteBig5XmlFile(const std::string& path, const std::string& xml);

// The basket folder: the program folder's "User\OrderBucket\" (the program's own path form).
std::string GetBasketFolder();

// What a loaded order needs to become a row of a basket whose bar enters nBarDealType on the
// service: a deal kind of the bar's, symbols the quote engine knows (both legs of a two-leg
// kind) and an account of the expected kind named as the order names it (its id or its display
// text). The kept orders take the service id and the account's id, texts and kind; an
// accepted two-leg order takes its second leg's side as its side.
std::vector<COrder> FilterBasketOrders(const std::vector<COrder>& loaded, int nBarDealType,
                                       const std::string& strServiceId,
                                       const std::vector<NXP_ACCOUNT_RECORD>& accounts,
                                       const std::function<bool(const std::string&)>& isKnown);
// The account's id, its display text and its second id into the order (the callers that keep
// the account's kind set it themselves).
void TakeBasketAccount(COrder& order, const NXP_ACCOUNT_RECORD& account);
// The quote engine's word on a trading symbol.
bool IsBasketKnownSymbol(const std::string& symbol);
