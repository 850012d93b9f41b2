// The order road of the deal manager: checks before anything goes out, the confirmation, one
// request per order through the trading proxy, and the broker's answer on each order. An order
// is reported accepted only when the broker accepted it; an answer that never came or could not
// be read leaves it unconfirmed, for the user to look up in the order list.

#include <cmath>
#include <cstdio>
#include <cstring>

#include "NXProxy2/NXProxy2.h"
#include "qoCommon/QoCommon.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeLog.h"
#include "qoTrade/TradeTexts.h"
#include "win/MessageBox.h"
#include "win/TextUtil.h"
#include "win/Wnd.h"

namespace dealorder {

// A text the resources lack shows as its number in brackets, so id 123 gives "(123)". The result
// is therefore never empty, which PreCheck depends on: an empty string there means the order
// passed, and a blank refusal would let it out.
std::string Text(UINT id) {
  std::string text = TradeLoadString(id);
  if (text.empty()) text = "(" + std::to_string(id) + ")";
  return text;
}

// All three codes become the same cancel request in SendOne. An option that is neither a cancel
// nor a change is treated as a new order everywhere below.
bool IsCancel(int option) {
  return option == SEND_CANCEL || option == SEND_CANCEL_5 || option == SEND_CANCEL_6;
}
bool IsChange(int option) {
  return option == SEND_MODIFY || option == SEND_CHANGE || option == SEND_CHANGE_SIM;
}

// Account types that trade the market type.
bool AccountFits(int accType, int dealType) {
  // The default account type fits any market, even one that is not served, so this test does not
  // replace IsServedMarket.
  if (accType == QOV_ACC_DEFAULT) return true;
  switch (dealType) {
    case DEAL_STOCK:
    case DEAL_FOREIGN:
      return accType == QOV_ACC_STOCK;
    case DEAL_HK:
      return accType == QOV_ACC_HK;
    default:
      // Every other deal type lands here, unknown ones included. PreCheck asks IsServedMarket
      // first, so only futures and option types get this far from there.
      return accType == QOV_ACC_FUTOPT || accType == QOV_ACC_FUTOPT_PASSWORD;
  }
}

// Digits of an order's price: its own, the symbol's, else two.
int PriceDecimals(const COrder& order) {
  // Zero is a real answer and means whole-number prices; only a negative value passes the question
  // on to the symbol.
  if (order.m_nPriceDecimals >= 0) return order.m_nPriceDecimals;
  const std::string symbol = COrderUtil::ToQuoteSymbol(order.m_strSymbol, order.m_nDealType);
  if (const CStockKey* key = StockMgr()->GetPoolStockKey(symbol)) return key->GetDecimalPt();
  return 2;
}

// The markets the broker connector takes orders of: stocks (emerging stocks on the stock pages),
// Hong Kong stocks, futures and options (spreads too).
bool IsServedMarket(int dealType) {
  switch (dealType) {
    case DEAL_STOCK:
    case DEAL_FOREIGN:
    case DEAL_HK:
    case DEAL_FUTURE:
    case DEAL_OPTION:
    case DEAL_OPT_SPREAD:
    case DEAL_FUT_SPREAD:
      return true;
  }
  return false;
}

bool IsFutOpt(int dealType) {
  // Starting from the served markets keeps an unknown deal type from being taken for a futures or
  // option order.
  return IsServedMarket(dealType) && dealType != DEAL_STOCK && dealType != DEAL_FOREIGN &&
         dealType != DEAL_HK;
}

bool NeedsPrice(const COrder& order) {
  // When this is false for a new order, SendOne leaves the price field empty and PreCheck does not
  // ask for a price.
  return order.m_nPriceType == NX_PT_LIMIT && order.m_nTradeType != NX_TT_FIXED;
}

// One line of a confirmation: side, symbol, volume in lots or shares, price.
std::string Summary(const COrder& order) {
  // A volume of 3000 with a unit of 1000 shows as 3. A unit of zero or less shows the volume
  // undivided, which also keeps the division from failing.
  const int unit = order.GetVolUnit();
  std::string line = COrderUtil::FormatBSString(order.m_nSide) + " " + order.FormatSymbolString(1) +
                     " " + std::to_string(unit > 0 ? order.m_nVolume / unit : order.m_nVolume);
  if (NeedsPrice(order))
    line += " @ " + COrderUtil::ConvertNumber(order.m_dPrice, PriceDecimals(order));
  if (!order.m_strOrderNo.empty()) line += " (" + order.m_strOrderNo + ")";
  return line;
}

// N is taken from the array itself, so the size passed on cannot drift from the field's
// declaration. A plain pointer will not compile here.
template <std::size_t N>
void CopyText(char (&field)[N], const std::string& text) {
  win::CopyUtf8Prefix(text, field, N);
}

// The broker's quantity of a volume: lots for Taiwan board lots, shares otherwise.
int BrokerQty(const COrder& order, int volume, int* inShares) {
  // For a board lot order of 3000 with a unit of 1000 the result is 3 and the flag 0; any other
  // order of 3000 gives 3000 and the flag 1. Quantity and flag belong together and must reach the
  // request from the same order.
  const bool lots = (order.m_nDealType == DEAL_STOCK || order.m_nDealType == DEAL_FOREIGN) &&
                    order.GetVolUnitType() == 0;
  *inShares = lots ? 0 : 1;
  const int unit = order.GetVolUnit();
  return lots && unit > 0 ? volume / unit : volume;
}

// A broker's error code names a letter first ("E201"); a code of digits is the connector's own
// (a failed post, an answer it could not read).
bool IsBrokerCode(const std::string& code) {
  // The cast matters because isalpha is undefined for negative char values. An empty code does not
  // count as the broker's, so SendOne goes on to judge by the result code.
  return !code.empty() && std::isalpha(static_cast<unsigned char>(code[0]));
}

}  // namespace dealorder

// Returns an empty string when the order may go, otherwise the text to show. It also completes the
// order: the service, account and account type found here are written back, and SendOne reads
// them, so it has to run first.
std::string CDealMgr::PreCheck(COrder& order, int option) {
  using dealorder::Text;
  if (order.m_strServiceID.empty()) order.m_strServiceID = m_strActTSID;
  const CTradeService* service = FindService(order.m_strServiceID);
  const int state = TradeConnState(order.m_strServiceID);
  // Only connection states 2 and 3 let an order through. The service pointer is tested here
  // because the account search below uses it.
  if (!service || (state != 2 && state != 3)) return Text(TXT_NOT_CONNECTED);
  if (!dealorder::IsServedMarket(order.m_nDealType)) return Text(TXT_MARKET_NOT_SERVED);
  if (order.m_strAccountID.empty()) {
    // Takes the first account, in the service's own order, whose type fits the market. If none
    // fits, the id stays empty for the lookup below to judge.
    for (const NXP_ACCOUNT_RECORD& a : service->GetAccounts()) {
      if (dealorder::AccountFits(a.nAccType, order.m_nDealType)) {
        // strnlen bounds the copy, as an id that fills the whole array need not end in a zero.
        order.m_strAccountID.assign(a.szAccount, strnlen(a.szAccount, sizeof a.szAccount));
        break;
      }
    }
  }
  const NXP_ACCOUNT_RECORD* account = service->FindAccount(order.m_strAccountID);
  // An account the caller named is held to the same rule as one picked above, so a Hong Kong
  // account cannot carry a futures order.
  if (!account || !dealorder::AccountFits(account->nAccType, order.m_nDealType))
    return Text(TXT_NO_ACCOUNT);
  order.m_nAccType = account->nAccType;
  std::string id, name;
  // The converted id is thrown away here; the call only asks whether the symbol converts. SendOne
  // converts it again without looking at the return value and relies on this check.
  if (!COrderUtil::ConvertSymbol(order.m_strSymbol, order.m_nDealType, id, name))
    return Text(TXT_NO_SYMBOL);
  if (order.m_nSide != NX_SIDE_BUY && order.m_nSide != NX_SIDE_SELL) return Text(TXT_NEED_SIDE);
  // Cancels and changes return from this block. The volume, price and IsValid checks further down
  // apply to new orders only.
  if (dealorder::IsCancel(option) || dealorder::IsChange(option)) {
    if (order.m_strOrderNo.empty()) return Text(TXT_NO_ORDER_NO);
    if (dealorder::IsChange(option)) {
      // A usable new price is enough for a change, since SendOne then sends a price change.
      // Without one, the volume that is to remain must be given.
      const bool price = order.m_dPrice2 > 0 && std::isfinite(order.m_dPrice2);
      if (!price && order.m_nRemainVol <= 0) return Text(TXT_NEED_VOLUME);
      // With a unit of 1000, a remaining volume of 1500 leaves 500 over and is refused. For a
      // board lot order BrokerQty would otherwise drop that half lot silently.
      if (!price && order.m_nRemainVol % order.GetVolUnit() != 0)
        return COrderUtil::OrderCheckErrorString(-3, std::string(), 999);
    }
    return {};
  }
  if (order.m_nVolume <= 0) return Text(TXT_NEED_VOLUME);
  // Written as a negated test so that NaN, which fails every comparison, is refused along with
  // zero, negative and infinite prices.
  if (dealorder::NeedsPrice(order) && !(order.m_dPrice > 0 && std::isfinite(order.m_dPrice)))
    return Text(TXT_NEED_PRICE);
  // Only 1 means valid; any other value is the error number that becomes the text.
  const int valid = order.IsValid(nullptr, nullptr, 0);
  if (valid != 1) return COrderUtil::OrderCheckErrorString(valid, std::string(), 999);
  return {};
}

// Sends one order that has passed PreCheck and waits for its answer. Every path out sets the send
// status to accepted, refused, not sent or unconfirmed, and sets a message with it. SendOrder
// counts and reports from these two.
void CDealMgr::SendOne(COrder& order, int option, HWND) {
  using dealorder::Text;
  const bool cancel = dealorder::IsCancel(option);
  const bool change = dealorder::IsChange(option);
  // This reference is given back once the request and account data are built, so no return may be
  // added before that without a release.
  ITSObject* object = GetTSObject(order.m_strServiceID);
  if (!object) {
    order.m_nSendStatus = ORDER_SEND_NOT_SENT;
    order.m_strSendMsg = order.m_strStatusText = Text(TXT_NOT_CONNECTED);
    return;
  }
  // Starts zeroed, so whatever is not set below goes out as zero or empty, such as the price of an
  // order that needs none.
  NXP_ORDER_INFO info{};
  info.nMarket = order.m_nDealType;
  // A request carries one kind of change: a new price above zero makes it a price change, anything
  // else a reduction. The quantity and the price further down are chosen by this action.
  info.nAction = cancel   ? NXP_ORDER_CANCEL
                 : change ? (order.m_dPrice2 > 0 ? NXP_ORDER_PRICE : NXP_ORDER_REDUCE)
                          : NXP_ORDER_NEW;
  info.nTradeType = COrderUtil::Transform(order.m_nTradeType);
  info.nOrderType = order.m_nOrderType;
  info.nSide = order.m_nSide;
  std::string id, name;
  COrderUtil::ConvertSymbol(order.m_strSymbol, order.m_nDealType, id, name);
  if (dealorder::IsFutOpt(order.m_nDealType)) {
    // A two-leg order names both legs in one product id; open/close rides with every leg.
    std::string leg2, ignored;
    if (!order.m_strLeg2Symbol.empty() &&
        COrderUtil::ConvertSymbol(order.m_strLeg2Symbol, DEAL_FUTURE, leg2, ignored)) {
      std::string joined;
      // The joined id replaces the first leg's, since the request has one symbol field. A second
      // side that is neither buy nor sell goes out as 0.
      COrderUtil::MakeFutureMProdID(id, leg2, joined);
      id = joined;
      info.nSide2 = order.m_nLeg2Side == NX_SIDE_BUY || order.m_nLeg2Side == NX_SIDE_SELL
                        ? order.m_nLeg2Side
                        : 0;
    }
    info.nOffset = order.m_nOffset;
  }
  dealorder::CopyText(info.szSymbol, id);
  int inShares = 0;
  // With 2000 matched, 3000 to stay and a unit of 1000, a board lot reduction asks for 5 lots, not
  // 3.
  if (info.nAction == NXP_ORDER_REDUCE) {
    // The broker lowers the order to what matched and the volume that is to stay working.
    info.nQty = dealorder::BrokerQty(order, order.m_nMatchVol + order.m_nRemainVol, &inShares);
  } else {
    info.nQty = dealorder::BrokerQty(order, order.m_nVolume, &inShares);
  }
  info.nQtyInShares = inShares;
  info.nPriceType = order.m_nPriceType;
  // A price change sends the new price from m_dPrice2; every other action uses the order's own.
  const double price = info.nAction == NXP_ORDER_PRICE ? order.m_dPrice2 : order.m_dPrice;
  // A price change fills the price even when the order's type would not need one, because the
  // price is what is being changed.
  if (dealorder::NeedsPrice(order) || info.nAction == NXP_ORDER_PRICE)
    dealorder::CopyText(info.szPrice,
                        COrderUtil::ConvertNumber(price, dealorder::PriceDecimals(order)));
  info.nCond = order.m_nCond;
  dealorder::CopyText(info.szOrderNo, order.m_strOrderNo);
  dealorder::CopyText(info.szOID, order.m_strOID);
  info.nTDate = order.m_nTDate;
  // The share flag depends on the order and not on the volume, so it comes out the same in each of
  // these calls and is dropped.
  int ignored = 0;
  // For a board lot order of 5000 with 1000 cancelled and 2000 matched at a unit of 1000, the
  // three quantities are 5, 4 and 2. The current one takes off what was cancelled but not what was
  // matched.
  info.nQtyOriginal = dealorder::BrokerQty(order, order.m_nVolume, &ignored);
  info.nQtyCurrent = dealorder::BrokerQty(order, order.m_nVolume - order.m_nCancelVol, &ignored);
  info.nQtyMatched = dealorder::BrokerQty(order, order.m_nMatchVol, &ignored);

  // The texts are chosen once here, so that the outcome branches below need not ask again whether
  // this was a cancel, a change or a new order.
  const UINT unconfirmed = cancel || change ? TXT_CHANGE_UNCONFIRMED : TXT_SEND_UNCONFIRMED;
  const UINT refused = cancel ? TXT_CANCEL_REFUSED : change ? TXT_MODIFY_REFUSED : TXT_SEND_REFUSED;
  const UINT accepted = cancel   ? TXT_CANCEL_ACCEPTED
                        : change ? TXT_MODIFY_ACCEPTED
                                 : TXT_SEND_ACCEPTED;

  ITSRequest* request = nullptr;
  NXP_ACCOUNT_INFO account;
  // The steps run in this order and stop at the first failure, so the account is added only to a
  // request that exists and only after it was filled in.
  const BOOL built = NXPRequest_Order(object, &request, &info) && request &&
                     BuildRequestAccInfo(object, &account, order.m_strAccountID,
                                         order.m_strAccountID2, 0, order.m_nAccType) &&
                     request->AddAccInfo(&account) >= 0;
  // Cleared on success and failure alike, before either path can return; nothing below may read
  // the account data.
  std::memset(&account, 0, sizeof account);
  object->Release();
  if (!built) {
    // The request may exist although a later step failed, so it still has to be released here.
    if (request) request->Release();
    order.m_nSendStatus = ORDER_SEND_NOT_SENT;
    order.m_strSendMsg = order.m_strStatusText = Text(TXT_NO_ACCOUNT);
    TradeLog().Write(QOLOG_ERROR, "CDealMgr::SendOrder() request not made");
    return;
  }
  ITSResult* result = nullptr;
  // The result is read only when this returns 0. Any other value ends in one of the two blocks
  // below, and each of them releases the request itself.
  const int wait = RunRequest(request, &result, 0);
  // Tested before the general case below, which would call the order unconfirmed although nothing
  // had started.
  if (wait == CRequestTracker::kNotSent) {
    request->Release();
    order.m_nSendStatus = ORDER_SEND_NOT_SENT;
    order.m_strSendMsg = order.m_strStatusText = Text(TXT_SEND_NOT_SENT);
    TradeLog().Write(QOLOG_ERROR, "CDealMgr::SendOrder() the request did not start");
    return;
  }
  // The request was started but no answer came, so the broker may hold the order. Reporting it as
  // not sent would invite the user to send it twice.
  if (wait != 0) {
    request->Release();
    order.m_nSendStatus = ORDER_SEND_UNCONFIRMED;
    order.m_strSendMsg = order.m_strStatusText = Text(unconfirmed);
    TradeLog().Write(QOLOG_ERROR, "CDealMgr::SendOrder() no answer: order %s unconfirmed",
                     order.m_strOrderNo.c_str());
    return;
  }
  request->Release();
  const int code = result->GetResultCode();
  // Both texts may come back null, and building a string from a null pointer is undefined.
  const std::string errCode = win::Trim(result->GetErrorCode() ? result->GetErrorCode() : "");
  const std::string desc = win::Trim(result->GetDescription() ? result->GetDescription() : "");
  ITSResultRecords* records = nullptr;
  const NXP_ORDER_RESULT* answer = nullptr;
  // The request carries one order, so the first row is its answer. The row belongs to the records
  // object, which is why that is released only at the end, after the fields have been copied out.
  if (code == 0 && NXPResult_Order(result, &records) && records && records->GetCount() > 0)
    answer = static_cast<const NXP_ORDER_RESULT*>(records->GetRecord(0));
  // A result code of 0 is not enough: the row itself must say that the order was taken.
  if (code == 0 && answer && answer->nAccepted) {
    order.m_nSendStatus = ORDER_SEND_ACCEPTED;
    const std::string no(answer->szOrderNo, strnlen(answer->szOrderNo, sizeof answer->szOrderNo));
    // An empty order number or id, or a date of zero, leaves the order's own value standing, so a
    // cancel answered without a number still knows which order it was.
    if (!no.empty()) order.m_strOrderNo = no;
    const std::string oid(answer->szOID, strnlen(answer->szOID, sizeof answer->szOID));
    if (!oid.empty()) order.m_strOID = oid;
    if (answer->nTDate > 0) order.m_nTDate = answer->nTDate;
    order.m_strSendMsg = order.m_strStatusText = Text(accepted);
  } else if (code == 0 && answer) {
    // The broker answered the order with a refusal of its own.
    order.m_nSendStatus = ORDER_SEND_REFUSED;
    order.m_strSendCode.assign(answer->szCode, strnlen(answer->szCode, sizeof answer->szCode));
    std::string text;
    // The text known for the code comes first, the general refusal if there is none, and the
    // broker's own words are added after it. The status text stays with the short general form.
    if (!XferErrorCode(order.m_strSendCode, text)) text = Text(refused);
    const std::string msg(answer->szCodeMsg, strnlen(answer->szCodeMsg, sizeof answer->szCodeMsg));
    order.m_strSendMsg = msg.empty() ? text : text + " " + msg;
    order.m_strStatusText = Text(refused);
  } else if (code == 0) {
    // Success without a row that could be read: the broker may hold the order.
    order.m_nSendStatus = ORDER_SEND_UNCONFIRMED;
    order.m_strSendMsg = order.m_strStatusText = Text(unconfirmed);
  } else if (dealorder::IsBrokerCode(errCode)) {
    // The broker's letter code is tested before the numbers below, so result code 8000 with "E201"
    // counts as a refusal and not as unconfirmed.
    order.m_nSendStatus = ORDER_SEND_REFUSED;
    order.m_strSendCode = errCode;
    std::string text;
    if (!XferErrorCode(errCode, text)) text = Text(refused);
    order.m_strSendMsg = desc.empty() ? text : text + " " + desc;
    order.m_strStatusText = Text(refused);
  } else if (code == 8000 || code == 8200) {
    // A post that failed on its way or an answer that could not be read: it may have reached
    // the broker.
    order.m_nSendStatus = ORDER_SEND_UNCONFIRMED;
    order.m_strSendCode = std::to_string(code);
    order.m_strSendMsg = Text(unconfirmed) + (desc.empty() ? std::string() : "\n" + desc);
    order.m_strStatusText = Text(unconfirmed);
  } else {
    // The connector did not take the command: nothing went out.
    order.m_nSendStatus = ORDER_SEND_NOT_SENT;
    order.m_strSendCode = std::to_string(code);
    std::string text;
    // The text known for the code is preferred, then the description that came with the result,
    // and last the general refusal.
    if (!XferErrorCode(code, text)) text = desc.empty() ? Text(refused) : desc;
    order.m_strSendMsg = order.m_strStatusText = text;
  }
  // Stays null when the result code was not 0, as the rows were then never asked for.
  if (records) records->Release();
  result->Release();
  TradeLog().Write(QOLOG_INFO, "CDealMgr::SendOrder() option %d order %s status %d code %d", option,
                   order.m_strOrderNo.c_str(), order.m_nSendStatus, code);
}

int CDealMgr::SendOrder(COrder* order, int option, int* pOut, CWnd* pOwner, CWnd* pResultWnd,
                        int bConfirm) {
  // A null order is dropped from the list in the other overload, which then returns 0 without a
  // message.
  return SendOrder(std::vector<COrder*>{order}, option, pOut, pOwner, pResultWnd, bConfirm);
}

// Checks the whole batch, asks once, sends the orders one by one, then tells the trade windows,
// the result window and the user. It returns 1 as soon as one order was accepted; a caller that
// needs all of them must compare the count in pOut with the number sent.
int CDealMgr::SendOrder(const std::vector<COrder*>& orders, int option, int* pOut, CWnd* pOwner,
                        CWnd* pResultWnd, int bConfirm) {
  using dealorder::Text;
  // Set first, so that each early return reports no accepted order.
  if (pOut) *pOut = 0;
  const HWND owner = pOwner ? pOwner->GetSafeHwnd() : nullptr;
  std::vector<COrder*> list;
  for (COrder* o : orders)
    if (o) list.push_back(o);
  if (list.empty()) return 0;
  for (COrder* o : list) o->ResetNewOrderResData();
  // A send asked for while another request waits (from a window handling messages meanwhile)
  // waits for nothing: it sends nothing.
  if (m_tracker.IsBusy()) {
    for (COrder* o : list) {
      o->m_nSendStatus = ORDER_SEND_NOT_SENT;
      o->m_strSendMsg = o->m_strStatusText = Text(TXT_BUSY);
    }
    qoShowMessageStr(owner, Text(TXT_BUSY).c_str(), MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }

  // A batch goes whole or not at all: the first order that fails its check stops it.
  for (COrder* o : list) {
    // PreCheck writes the service and account it chose into the order, and these stay there even
    // when a later order stops the batch.
    const std::string refusal = PreCheck(*o, option);
    if (refusal.empty()) continue;
    for (COrder* n : list) {
      n->m_nSendStatus = ORDER_SEND_NOT_SENT;
      // Only the order that failed carries the reason; the others say just that they were not
      // sent.
      n->m_strSendMsg = n == o ? refusal : Text(TXT_SEND_NOT_SENT);
    }
    o->m_strStatusText = refusal;
    TradeLog().Write(QOLOG_INFO, "CDealMgr::SendOrder() refused before sending: %s",
                     refusal.c_str());
    qoShowMessageStr(owner, refusal.c_str(), MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  if (bConfirm) {
    std::string lines;
    for (COrder* o : list) lines += dealorder::Summary(*o) + "\n";
    const UINT ask = dealorder::IsCancel(option)   ? TXT_CONFIRM_CANCEL
                     : dealorder::IsChange(option) ? TXT_CONFIRM_MODIFY
                                                   : TXT_CONFIRM_NEW;
    std::string question = Text(ask);
    const std::size_t at = question.find("%s");
    // The lines are put in by plain replacement, so a percent sign in a symbol's name is not read
    // as a format. A text without the mark is shown without the order lines.
    if (at != std::string::npos) question.replace(at, 2, lines);
    // Anything but Yes counts as no, a box that could not be shown included.
    if (qoShowMessageStr(owner, question.c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES) {
      for (COrder* o : list) {
        o->m_nSendStatus = ORDER_SEND_NOT_SENT;
        o->m_strSendMsg = Text(TXT_SEND_NOT_SENT);
      }
      return 0;
    }
  }
  // The trading proxy signs each order through the service's certificate requirement, when it
  // holds one for the order's kind.
  int accepted = 0;
  std::string failures;
  // From here on the batch is no longer whole or nothing: a refused or unconfirmed order does not
  // stop the ones after it, so some may be accepted and others not.
  for (COrder* o : list) {
    SendOne(*o, option, owner);
    if (o->m_nSendStatus & ORDER_SEND_ACCEPTED) {
      ++accepted;
      // Family 1 is stocks, 3 Hong Kong and 2 everything else, the same numbers
      // SetGrobalAccLastTradeID uses. The expression below picks which remembered account is
      // overwritten, and the last accepted order of a family wins.
      const int family = o->m_nDealType == DEAL_HK                                          ? 3
                         : (o->m_nDealType == DEAL_STOCK || o->m_nDealType == DEAL_FOREIGN) ? 1
                                                                                            : 2;
      (family == 1   ? strAccLastTradeID
       : family == 3 ? strAccLastTradeIDHK
                     : strAccLastTradeIDFutOpt) = o->m_strAccountID;
      nAccLastType = family;
    } else {
      // Collected here and shown in one box at the end, so that a message waiting for the user
      // does not hold up the remaining orders.
      failures += dealorder::Summary(*o) + "\n" + o->m_strSendMsg + "\n\n";
    }
  }

  // The accepted orders, as trade notices of each order (several at a time in lists of six).
  const int plain = dealorder::IsCancel(option)   ? NOTICE_CHANGE_CANCEL
                    : dealorder::IsChange(option) ? NOTICE_CHANGE_MODIFY
                                                  : NOTICE_CHANGE_NEW;
  std::vector<const COrder*> done;
  for (const COrder* o : list)
    if (o->m_nSendStatus & ORDER_SEND_ACCEPTED) done.push_back(o);
  // Eight accepted orders give two lists, the first with numbers 1 to 6 and the second with 7 and
  // 8.
  for (std::size_t first = 0; first < done.size(); first += 6) {
    TRADE_NOTIFY_RECORD record{};
    const COrder& head = *done[first];
    // A new price moves the order between price levels, which its readers must be told apart
    // from a change in place.
    int change = plain;
    // One new price among the group's orders marks the whole notice as a price change, since a
    // list has a single change field.
    for (std::size_t i = first; i < std::min<std::size_t>(first + 6, done.size()); ++i)
      if (dealorder::IsChange(option) && done[i]->m_dPrice2 > 0) change = NOTICE_CHANGE_PRICE;
    dealorder::CopyText(record.szServiceID, head.m_strServiceID);
    dealorder::CopyText(record.szAccount, head.m_strAccountID);
    record.nAccType = head.m_nAccType;
    record.nMarket = head.m_nDealType;
    // This asks for the total and not the size of the group: with seven accepted orders the last
    // one still goes out as a list of one.
    if (done.size() == 1) {
      record.one.nNumber = 1;
      dealorder::CopyText(record.one.szID1, head.m_strSymbol);
      dealorder::CopyText(record.one.szID2, head.m_strLeg2Symbol);
      dealorder::CopyText(record.one.szOrderNo, head.m_strOrderNo);
      record.one.nChange = change;
      PostTradeNotice(TRADE_NOTICE_ORDER, record, owner);
    } else {
      const std::size_t n = std::min<std::size_t>(6, done.size() - first);
      record.list.nCount = static_cast<int32_t>(n);
      for (std::size_t i = 0; i < n; ++i) {
        record.list.nNumbers[i] = static_cast<int32_t>(first + i + 1);
        dealorder::CopyText(record.list.szIDs[i], done[first + i]->m_strOrderNo);
      }
      record.list.nChange = change;
      PostTradeNotice(TRADE_NOTICE_ORDER_LIST, record, owner);
    }
  }
  // The window may have been closed while the requests were waiting, so it is checked again just
  // before use.
  if (pResultWnd && ::IsWindow(pResultWnd->GetSafeHwnd())) {
    // SendMessage returns only after the window has handled the message, which is what lets the
    // results live on this stack. The receiver must copy what it wants to keep.
    QotSendResults results;
    results.orders.assign(list.begin(), list.end());
    results.accepted = accepted;
    ::SendMessage(
        pResultWnd->GetSafeHwnd(), QOT_SEND_RESULT,
        accepted == static_cast<int>(list.size()) ? QOT_SEND_ALL_ACCEPTED : QOT_SEND_NOT_ALL,
        reinterpret_cast<LPARAM>(&results));
  }
  // Comes after the notices and the result window, because the box waits for the user.
  if (!failures.empty()) qoShowMessageStr(owner, failures.c_str(), MB_OK | MB_ICONSTOP);
  if (pOut) *pOut = accepted;
  return accepted > 0 ? 1 : 0;
}

// Turns a report pushed by the broker into a trade notice. No owner window is passed along, as no
// window asked for it.
void CDealMgr::ActReportNotify(const COrder* report) {
  if (!report) return;
  TRADE_NOTIFY_RECORD record{};
  dealorder::CopyText(record.szServiceID, report->m_strServiceID);
  dealorder::CopyText(record.szAccount, report->m_strAccountID);
  // This value stands when the service or the account is not found.
  record.nAccType = report->m_nAccType;
  // A pushed report names its account but not the account's type, which the trade windows
  // match on: the login's account of that id gives it.
  if (const CTradeService* service = GetTradeService(report->m_strServiceID))
    if (const NXP_ACCOUNT_RECORD* account = service->FindAccount(report->m_strAccountID))
      record.nAccType = account->nAccType;
  record.nMarket = report->m_nDealType;
  record.one.nNumber = 1;
  dealorder::CopyText(record.one.szID1, report->m_strSymbol);
  dealorder::CopyText(record.one.szOrderNo, report->m_strOrderNo);
  record.one.nMatchQty = report->m_nMatchVol;
  record.one.nChange = NOTICE_CHANGE_REPORT;
  // A report with a matched volume goes out as a match notice, and one with none as an order
  // notice.
  PostTradeNotice(report->m_nMatchVol > 0 ? TRADE_NOTICE_MATCHES : TRADE_NOTICE_ORDERS, record);
}

void CDealMgr::SetGrobalAccLastTradeID(const NXP_ACCOUNT_RECORD* account) {
  if (!account) return;
  // Here the family comes from the account's type and not from an order's market; every type that
  // is neither Hong Kong nor futures and options counts as stocks.
  const int family =
      account->nAccType == QOV_ACC_HK                                                       ? 3
      : account->nAccType == QOV_ACC_FUTOPT || account->nAccType == QOV_ACC_FUTOPT_PASSWORD ? 2
                                                                                            : 1;
  (family == 1   ? strAccLastTradeID
   : family == 3 ? strAccLastTradeIDHK
                 : strAccLastTradeIDFutOpt)
      .assign(account->szAccount, strnlen(account->szAccount, sizeof account->szAccount));
  nAccLastType = family;
}
