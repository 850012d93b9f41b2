/*
 * Checks, edits, filters and stores the orders of a basket through free functions that keep no
 * state between calls. The two send checks share one price rule and stop at the first test that
 * fails, so the order of the tests decides which message the user sees. A loaded file goes from
 * Big5 bytes to UTF-8 text, through the XML exchange and into orders; FilterOZMHKBasketOrders is a
 * separate step that narrows such a list to one trade bar type and the accounts at hand. Saving
 * runs the other way and swaps a finished temporary file in for the target.
 */
#include "qo/trade/OZMHKBasket.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "qo/report/ViewOZMHKHolding.h"
#include "qo/report/ViewTitleBase.h"
#include "qoTrade/TradeLog.h"
#include "server/MVProxy2/MVProxy.h"
#include "server/MVObj2/IMVApplication.h"
#include "toolkit/PropExchange.h"
#include "win/Codec.h"

namespace {

// Market types of the basket's orders.
constexpr int kOZMBStock = 0;
constexpr int kOZMBFutures = 1;
constexpr int kOZMBOptions = 2;
constexpr int kOZMBOptSpread = 3;
constexpr int kOZMBHKBoard = 4;
constexpr int kOZMBHongKong = 5;
constexpr int kOZMBFutSpread = 6;
// Trade types the checks read: odd lots, no price needed; the order type of market type 4 that
// needs a price.
constexpr int kOZMBOddLot = 1;
constexpr int kOZMBNoPrice = 2;
constexpr int kOZMBPricedOrderType = 12;
// A bit of m_nOrderFlags, to be masked and not compared: flags 5 count as accepted, flags 4 do
// not.
constexpr int kOZMBAccepted = 0x01;
constexpr int kOZMBLotShares = 1000;
// The trading model's check codes.
constexpr int kOZMBOverMax = -11;
constexpr int kOZMBNotWhole = -12;
constexpr int kOZMBNotPositive = -3;

// The record's text fields are fixed arrays that may be full to the last byte with no terminator.
// strnlen stops at the given size, so the copy never reads into the next field.
std::string OZMBText(const char* field, std::size_t size) {
  return std::string(field, strnlen(field, size));
}

bool OZMBTwoLeg(int dealType) { return dealType == kOZMBOptSpread || dealType == kOZMBFutSpread; }

// Whether the order needs a price it does not have, by the checks' shared market rules.
bool OZMBNeedsPrice(const COrder& o, bool bBatch) {
  // Zero stands for a missing price, so any other value passes here, whatever the market.
  if (o.m_dPrice != 0) return false;
  const OZMHKHoldingFigures f = GetOZMHKHoldingFigures(o);
  switch (o.m_nDealType) {
    case kOZMBHongKong:
      return true;
    case kOZMBStock:
      // Trade type 2 trades without a typed price, and the price kinds other than limit need none
      // either.
      return o.m_nTradeType != kOZMBNoPrice && o.m_nPriceType == NX_PT_LIMIT;
    case kOZMBFutures:
    case kOZMBOptions:
      return o.m_nPriceType == NX_PT_LIMIT;
    case kOZMBOptSpread:
      // A spread lacks a price only while the holding figures 1 and 5 are equal. The batch check
      // then asks for it under any price kind, the single row only under a limit price.
      return f.H(1) == f.H(5) && (bBatch || o.m_nPriceType == NX_PT_LIMIT);
    case kOZMBHKBoard:
      // For market type 4 the batch check never asks for a price; the single row does so for order
      // type 12 alone.
      return !bBatch && o.m_nOrderType == kOZMBPricedOrderType;
  }
  // Spreads of futures (type 6) and unlisted market types end here and count as needing no price.
  return false;
}

}  // namespace

// An order with neither side nor volume gets the side message, since the first failing test
// returns. Volume zero is tested before the lot rule so that it gets its own message.
UINT CheckOZMHKRowSend(const COrder& o) {
  if (o.m_nSide == NX_SIDE_NONE) return IDS_OZMB_NEED_SIDE;
  if (o.m_nVolume == 0) return IDS_OZMB_NEED_VOLUME;
  if (!o.CheckVolValid(nullptr)) return IDS_OZMB_WHOLE_LOTS;
  if (OZMBNeedsPrice(o, false)) return IDS_OZMB_NEED_PRICE;
  return 0;
}

// Unlike the single row's check, this one starts with the stopped flag and asks for the price
// before the volume. A stopped order is the one failure that does not take the focus, as no edit
// of the row would cure it.
OZMHKBatchCheck CheckOZMHKBatchOrder(const COrder& o) {
  if (o.m_nOrderFlags & ORDER_FLAG_STOPPED) return {IDS_OZMB_MARKET_CLOSED, "CHECK_STOP", false};
  if (o.m_nSide == NX_SIDE_NONE) return {IDS_OZMB_NEED_SIDE, "CHECK_BS", true};
  if (OZMBNeedsPrice(o, true)) return {IDS_OZMB_NEED_PRICE, "CHECK_PRICE", true};
  if (o.m_nVolume == 0) return {IDS_OZMB_NEED_VOLUME, "CHECK_VOL", true};
  if (!o.CheckVolValid(nullptr)) return {IDS_OZMB_WHOLE_LOTS, "CHECK_VOL", true};
  const int unit = o.GetVolUnit();
  // Hong Kong board lots differ by symbol, so the remainder is tested against the order's own
  // unit: with a unit of 400, 800 passes and 1000 fails with 200 left over. Volumes below one unit
  // skip this test.
  if (o.m_nDealType == kOZMBHongKong && o.m_nVolume >= unit && o.m_nVolume % unit != 0)
    return {IDS_OZMB_WHOLE_LOTS, "CHECK_ZERO", true};
  return {};
}

// The typed number counts units, the stored volume counts shares or contracts. With a unit of 1000
// and a maximum of 499, typing 3 gives volume 3000 and cell 3; typing 600 gives volume 499000,
// cell 499 and code -11; typing 2.5 keeps the old volume and gives code -12.
OZMHKVolumeEdit ApplyOZMHKVolumeEdit(const COrder& o, double dEntered) {
  const int unit =
      (o.m_nDealType == kOZMBHKBoard || o.m_nTradeType == kOZMBOddLot) ? 1 : o.GetVolUnit();
  const int max = o.GetMaxVol();
  OZMHKVolumeEdit edit;
  const double whole = std::trunc(dEntered);
  // Every comparison with NaN is false, so the finite test is what catches it. It also guards the
  // cast to int below, which is undefined for values out of range.
  if (!std::isfinite(dEntered) || whole > max || whole < 0) {
    edit.nMessageCode = kOZMBOverMax;
    edit.dCellValue = max;
    edit.nVolume = max * unit;
  } else if (whole == dEntered) {
    edit.nVolume = static_cast<int>(whole) * unit;
    edit.dCellValue = whole;
  } else {
    // 0.5 gives -12. -0.5 truncates to zero, passes the range test above and gives -3.
    edit.nMessageCode = dEntered > 0 ? kOZMBNotWhole : kOZMBNotPositive;
    edit.nVolume = o.m_nVolume;
    edit.dCellValue = o.m_nVolume / unit;
  }
  return edit;
}

// The division drops the remainder: 5000 shows as 5, and so does 5400.
int OZMHKVolumeCellValue(const COrder& o) {
  return (o.m_nTradeType == kOZMBOddLot || o.m_nDealType == kOZMBHKBoard)
             ? o.m_nVolume
             : o.m_nVolume / kOZMBLotShares;
}

int OZMHKVolumePickerType(const COrder& o) {
  switch (o.m_nDealType) {
    case kOZMBStock:
      return o.m_nTradeType == kOZMBOddLot ? 1 : 0;
    case kOZMBFutures:
      return 2;
    case kOZMBOptions:
    case kOZMBOptSpread:
      return 4;
    case kOZMBHKBoard:
      return 6;
    case kOZMBHongKong:
      return 9;
  }
  return -1;
}

// Differs from the volume pickers in two places: a spread of options has no price picker at all,
// and Hong Kong takes 7 instead of 9.
int OZMHKPricePickerType(const COrder& o) {
  switch (o.m_nDealType) {
    case kOZMBStock:
      return o.m_nTradeType == kOZMBOddLot ? 1 : 0;
    case kOZMBFutures:
      return 2;
    case kOZMBOptions:
      return 4;
    case kOZMBOptSpread:
      return kOZMHKNoPicker;
    case kOZMBHKBoard:
      return 6;
    case kOZMBHongKong:
      return 7;
  }
  return -1;
}

bool ApplyOZMHKMarketPriceKind(COrder& o, bool bPooled) {
  // Refused before the first write, so a false result leaves the order as it was.
  if (o.m_nTradeType == kOZMBNoPrice) return false;
  o.m_nPriceType = o.m_nSide == NX_SIDE_BUY ? 1 : 2;
  if (bPooled) o.m_dPrice = 0;
  return true;
}

bool FillOZMHKDefaultAccount(COrder& o, const std::vector<NXP_ACCOUNT_RECORD>& accounts) {
  const NXP_ACCOUNT_RECORD* first = nullptr;
  for (const NXP_ACCOUNT_RECORD& a : accounts)
    if (a.nAccType == 1) {
      first = &a;
      break;
    }
  // Tested before the order's own account, so false tells about the service even when the order
  // already has an account.
  if (!first) return false;
  if (!o.m_strAccountID.empty()) return true;
  o.m_strAccountID = OZMBText(first->szAccount, sizeof first->szAccount);
  // The text the account lists show for it.
  o.m_strAccountText = GetAccountDisplayText(first);
  o.m_strAccountID2 = OZMBText(first->szAccount2, sizeof first->szAccount2);
  o.m_nAccType = first->nAccType;
  return true;
}

// A failed send, a basket that keeps its orders or an order without the accepted bit each leave
// the row in place.
bool OZMHKRowLeavesAfterSend(const COrder& sent, bool bSendDone, bool bKeepOrders) {
  return bSendDone && !bKeepOrders && (sent.m_nOrderFlags & kOZMBAccepted) != 0;
}

// Works on copies and keeps the file's order; the loaded list is not changed. The trade bar's type
// picks both the market types that fit and the account type the service must have: type 1, for
// example, takes futures, options and both spreads and wants an account of type 2.
std::vector<COrder> FilterOZMHKBasketOrders(
    const std::vector<COrder>& loaded, int nTradeBarDealType, const std::string& strServiceId,
    const std::vector<NXP_ACCOUNT_RECORD>& accounts,
    const std::function<bool(const std::string&)>& isKnownSymbol) {
  std::vector<COrder> kept;
  std::vector<int> markets;
  int accType = -1;
  switch (nTradeBarDealType) {
    case 0:
      markets = {kOZMBStock};
      accType = 1;
      break;
    case 1:
      markets = {kOZMBFutures, kOZMBOptions, kOZMBOptSpread, kOZMBFutSpread};
      accType = 2;
      break;
    case 4:
      markets = {kOZMBHKBoard};
      accType = 3;
      break;
    case 5:
      markets = {kOZMBHongKong};
      accType = 1;
      break;
    default:
      return kept;
  }
  bool hasType = false;
  for (const NXP_ACCOUNT_RECORD& a : accounts) hasType = hasType || a.nAccType == accType;
  // Without an account of the wanted type nothing is kept, whatever the orders say.
  if (!hasType) return kept;
  for (const COrder& order : loaded) {
    bool fits = false;
    for (int m : markets) fits = fits || order.m_nDealType == m;
    if (!fits) continue;
    const bool twoLeg = OZMBTwoLeg(order.m_nDealType);
    // Calling an empty std::function throws, so a missing lookup is tested first and counts as
    // knowing no symbol. Two-leg orders need both symbols known.
    if (!isKnownSymbol || !isKnownSymbol(order.m_strSymbol) ||
        (twoLeg && !isKnownSymbol(order.m_strLeg2Symbol)))
      continue;
    const NXP_ACCOUNT_RECORD* account = nullptr;
    for (const NXP_ACCOUNT_RECORD& a : accounts)
      if (OZMBText(a.szAccount, sizeof a.szAccount) == order.m_strAccountID) {
        account = &a;
        break;
      }
    // An empty account id could match a record whose account field is empty, so it is refused even
    // after a match.
    if (!account || order.m_strAccountID.empty()) continue;
    COrder o = order;
    o.m_strServiceID = strServiceId;
    o.m_strAccountID2 = OZMBText(account->szAccount2, sizeof account->szAccount2);
    o.m_nAccType = account->nAccType;
    o.m_strStatusDetail.clear();
    if (twoLeg) {
      const int side = GetOZMHKHoldingFigures(o).H(5);
      // For two-leg orders the side follows from the holding figures; the saved side stays when
      // the figure is neither buy nor sell.
      if (side == NX_SIDE_BUY || side == NX_SIDE_SELL) o.m_nSide = side;
    }
    // Bits saved with the file must not survive: an old stopped bit would fail the batch check,
    // and an old accepted bit would let OZMHKRowLeavesAfterSend drop the row.
    o.m_nOrderFlags = 0;
    kept.push_back(std::move(o));
  }
  return kept;
}

bool IsOZMHKKnownSymbol(const std::string& symbol) {
  if (symbol.empty()) return false;
  // Filled only because the call wants a buffer; the return value alone is used.
  SymbolInfoRecord record{};
  return MVGetTradeSymbolInfo2(symbol.c_str(), &record) != 0;
}

// ---- Basket files ----

bool ParseOZMHKBasketText(const std::string& xml, std::vector<COrder>& orders,
                          std::string* pError) {
  // Emptied first, so a refused text leaves no orders of an earlier load behind.
  orders.clear();
  auto refuse = [&](const char* why) {
    if (pError) *pError = why;
    TradeLog().Write(QOLOG_ERROR, "OZMHKBasket: basket refused: %s", why);
    return false;
  };
  CXTPPropExchangeXMLNode root(TRUE, kOZMHKBasketRoot);
  if (!root.LoadFromString(xml)) return refuse("no basket document");
  std::unique_ptr<CXTPPropExchange> section(root.GetSection(kOZMHKBasketSection));
  // A document with the right root but no order section is an empty basket, not an error.
  if (!section) return true;
  std::vector<std::unique_ptr<CXTPPropExchange>> items = section->GetSections(kOZMHKBasketOrder);
  // Counted before any order is read: 5000 pass, 5001 refuse the whole basket.
  if (items.size() > kOZMHKBasketMaxOrders) return refuse("too many orders");
  for (std::size_t i = 0; i < items.size(); ++i) {
    COrder order;
    order.DoPropExchange(items[i].get());
    // Volume 0 is let through, as the send checks ask for it later; an infinite or NaN price is
    // not.
    if (order.m_strSymbol.empty() || order.m_nVolume < 0 || !std::isfinite(order.m_dPrice)) {
      TradeLog().Write(QOLOG_ERROR, "OZMHKBasket: order %zu of the basket unreadable, skipped", i);
      continue;
    }
    orders.push_back(std::move(order));
  }
  return true;
}

std::string FormatOZMHKBasketText(const std::vector<COrder>& orders) {
  CXTPPropExchangeXMLNode root(FALSE, kOZMHKBasketRoot);
  root.SetCompactMode(FALSE);
  std::unique_ptr<CXTPPropExchange> section(root.GetSection(kOZMHKBasketSection));
  if (section) {
    section->SetCompactMode(FALSE);
    for (const COrder& order : orders) {
      std::unique_ptr<CXTPPropExchange> item(section->GetSection(kOZMHKBasketOrder));
      if (!item) continue;
      item->SetCompactMode(FALSE);
      // The exchange works in both directions on the object it is given, so it gets a copy and the
      // caller's order stays untouched.
      COrder copy = order;
      copy.DoPropExchange(item.get());
    }
  }
  return root.GetXML();
}

bool LoadOZMHKBasketFile(const std::string& path, std::vector<COrder>& orders,
                         std::string* pError) {
  orders.clear();
  std::error_code ec;
  // The size is asked before reading, so a file over the limit is never brought into memory. The
  // error_code form reports a missing file without throwing.
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    if (pError) *pError = "cannot read the file";
    TradeLog().Write(QOLOG_ERROR, "OZMHKBasket: %s cannot be read", path.c_str());
    return false;
  }
  if (size > kOZMHKBasketMaxBytes) {
    if (pError) *pError = "file too large";
    TradeLog().Write(QOLOG_ERROR, "OZMHKBasket: %s refused: %ju bytes", path.c_str(),
                     static_cast<uintmax_t>(size));
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  // A file that fails to open leaves the stream failed but not at its end, which is the case
  // caught here.
  if (!in && !in.eof()) {
    if (pError) *pError = "cannot read the file";
    return false;
  }
  return ParseOZMHKBasketText(win::Big5ToUtf8(bytes.str()), orders, pError);
}

bool SaveOZMHKBasketFile(const std::string& path, const std::vector<COrder>& orders) {
  pugi::xml_document doc;
  // The text is parsed again so that it can be indented and given a declaration. The default parse
  // drops an existing declaration, so the one added below is the only one.
  if (!doc.load_string(FormatOZMHKBasketText(orders).c_str())) return false;
  pugi::xml_node decl = doc.prepend_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "big5";
  std::ostringstream text;
  doc.save(text, "\t", pugi::format_default);
  // Beside the target, so that the rename stays within one file system.
  const std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << win::Utf8ToBig5(text.str());
    // Flushed before the test, so that write errors still held in the buffer show up in good().
    out.flush();
    if (!out.good()) {
      // Closed first, because Windows does not delete a file that is still open this way.
      out.close();
      std::remove(temp.c_str());
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::remove(temp.c_str());
    TradeLog().Write(QOLOG_ERROR, "OZMHKBasket: %s could not be replaced", path.c_str());
    return false;
  }
  return true;
}
