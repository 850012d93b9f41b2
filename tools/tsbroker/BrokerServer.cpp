#include "BrokerServer.h"

#include "BrokerReports.h"

#include <httplib.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <set>
#include <string>
#include <sstream>
#include <utility>

#include "BrokerCipher.h"
#include "BrokerForm.h"
#include "BrokerHttpServer.h"
#include "BrokerXml.h"
#include "BrokerPagesHK.h"
#include "BrokerPagesHKPos.h"
#include "BrokerPagesFutCond.h"
#include "BrokerPagesFutOpt.h"
#include "BrokerPagesFutEquity.h"
#include "BrokerPagesFutPos.h"
#include "BrokerPagesStockPos.h"
#include "BrokerPagesStockQuota.h"
#include "BrokerPagesStockTrans.h"
#include "BrokerPagesFutWithdraw.h"
#include "BrokerPagesIPO.h"
#include "BrokerPagesIOrder.h"
#include "BrokerPagesMulti.h"
#include "BrokerPagesStockHistory.h"
#include "win/Codec.h"

namespace tsbroker {

namespace {

// A post's body; the connector's largest, a batch of 500 orders, stays well under it.
constexpr size_t kBodyLimit = 1 << 20;
// What a request may send in all: its head and its body with a chunked body's framing.
constexpr size_t kRequestBytesLimit = 2 * kBodyLimit;

// The pages served besides the Hong Kong broker pages (IsHKBrokerPage).
const std::set<std::string>& ServedPages() {
  static const std::set<std::string> pages = {"eCASignCheck.aspx",
                                              "eCAStatusCheck.aspx",
                                              "eAccountStatusHtm.aspx",
                                              "eQueryAccountHtm.aspx",
                                              "eQueryAct.aspx",
                                              "eOrder.aspx",
                                              "eModifyOrder.aspx",
                                              "eMultiOrder.aspx",
                                              "eMultiCancelOrder.aspx",
                                              "eQueryAll.aspx",
                                              "eQueryHisOrder.aspx",
                                              "eIQuery.aspx",
                                              "eMatch.aspx",
                                              "eHisMatch.aspx",
                                              "eQueryTrade.aspx",
                                              "eQueryTrade2.aspx",
                                              "ePositionList.aspx",
                                              "ePositionlist.aspx",
                                              "eRtPosition.aspx",
                                              "eTrans.aspx",
                                              "eRtTrans.aspx",
                                              "eUnGains.aspx",
                                              "eQuota.aspx",
                                              "eGains.aspx",
                                              "ePayMoney2.aspx",
                                              "eBankBalance.aspx",
                                              "eCredit.aspx",
                                              "eCaveator.aspx",
                                              "eCaveatorGroup.aspx",
                                              "eHKBankBalance2.aspx",
                                              "eHKQueryAll.aspx",
                                              "eHKRtPosition.aspx",
                                              "eHKTrans.aspx",
                                              "eHKTrans2.aspx",
                                              "eHKQueryWithdraw.aspx",
                                              "eHKWithdraw.aspx",
                                              "eHKWithdrawCancel.aspx",
                                              "eIOrderSet.aspx",
                                              "efIOrderSet.aspx",
                                              "efIQuery.aspx",
                                              "efWithdrawAmount.aspx",
                                              "efWithdrawBankAccount.aspx",
                                              "efPayBankAccount.aspx",
                                              "efWithdrawApply.aspx",
                                              "efWithdrawCancel.aspx",
                                              "efQueryWithdraw.aspx",
                                              "efQueryHisWithdraw.aspx",
                                              "eIExecute.aspx",
                                              "eIOrderCancel.aspx",
                                              "eIOrderMultiCancel.aspx",
                                              "eIavg.aspx",
                                              "eXMultiOrder.aspx",
                                              "eXMultiCancelOrder.aspx",
                                              "eListUnderwriting.aspx",
                                              "eOrderUnderwriting.aspx",
                                              "eTransMoney.aspx"};
  return pages;
}

bool IsTradePage(const std::string& page) {
  return page == "eOrder.aspx" || page == "eModifyOrder.aspx" || page == "eMultiOrder.aspx" ||
         page == "eMultiCancelOrder.aspx" || page == "eHKOrder.aspx" ||
         page == "eHKModifyOrder.aspx" || page == "eHKCancelPreDelete.aspx" ||
         page == "eHKMultiOrder.aspx" || page == "eHKMultiCancelOrder.aspx" ||
         IsMultiBrokerPage(page) || IsIOrderTradePage(page) || IsFutOptTradePage(page) ||
         page == "efIOrderSet.aspx" || IsFutWithdrawTradePage(page) || IsIPOTradePage(page);
}

// The pages whose fields the client signs with the account's stock certificate (kind 1): the
// single order and change pages of the stock book.
bool IsSignedOrderPage(const std::string& page) {
  return page == "eOrder.aspx" || page == "eModifyOrder.aspx" || IsIPOTradePage(page);
}

// The certificate requirement this broker names: kind 1 (the trading certificate), insisted on,
// for the plug-in of that class id, with the account's own certificate as the one accepted.
constexpr const char* kCertKindText = "1";
constexpr const char* kCertClassId = "{caRuvo}";
constexpr const char* kCertSignParam = "SHA256";
// The text the client signs for the sign check; it names no account, as the login logs it.
constexpr const char* kSignCheckText = "SIGN-CHECK";

// One "CA" element per account with a certificate on file: what the client needs to sign and
// to check that it can (the signer, the signer key "cache key#accepted serials", the text of the
// sign check). The connector logs this answer with the signer and its key masked.
void AnswerCertificates(const CBrokerCerts& certs, const std::vector<std::string>& accounts,
                        const std::string& customerId, pugi::xml_node data) {
  for (const std::string& account : accounts) {
    CBrokerCertRequirement r;
    if (!certs.RequirementOf(account, &r)) continue;
    pugi::xml_node ca = data.append_child("CA");
    SetAttr(ca, "Type", kCertKindText);
    SetAttr(ca, "Require", "1");
    SetAttr(ca, "AID", account);
    SetAttr(ca, "ID", customerId);
    SetAttr(ca, "CLSID", kCertClassId);
    SetAttr(ca, "Signer", account);
    // The plug-in keeps the certificate it chose per cache key: a key of the serial too, so a
    // certificate issued anew is looked up anew.
    SetAttr(ca, "SignerKey", account + "-" + r.serial + "#" + r.serial + ":1");
    SetAttr(ca, "SignParam", kCertSignParam);
    SetAttr(ca, "InitSignString", kSignCheckText);
  }
}

std::string HeaderOf(const std::map<std::string, std::string>& headers, const std::string& name) {
  for (const auto& [n, v] : headers) {
    if (n.size() == name.size() && std::equal(n.begin(), n.end(), name.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) ==
                 std::tolower(static_cast<unsigned char>(b));
        }))
      return v;
  }
  return {};
}

bool AllDigits(const std::string& text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Local time of "YYYYMMDDhhmm" (or a date "YYYYMMDD" at midnight); -1 when it is no time.
std::time_t LocalTimeOf(const std::string& text) {
  if (!AllDigits(text) || (text.size() != 12 && text.size() != 8)) return -1;
  std::tm tm{};
  tm.tm_year = std::stoi(text.substr(0, 4)) - 1900;
  tm.tm_mon = std::stoi(text.substr(4, 2)) - 1;
  tm.tm_mday = std::stoi(text.substr(6, 2));
  if (text.size() == 12) {
    tm.tm_hour = std::stoi(text.substr(8, 2));
    tm.tm_min = std::stoi(text.substr(10, 2));
  }
  tm.tm_isdst = -1;
  if (tm.tm_mon < 0 || tm.tm_mon > 11 || tm.tm_mday < 1 || tm.tm_mday > 31 || tm.tm_hour > 23 ||
      tm.tm_min > 59)
    return -1;
  return std::mktime(&tm);
}

// One order as the order and query pages write it.
void WriteOrderRow(pugi::xml_node row, const CBrokerOrder& order, bool withDetails) {
  SetAttr(row, "OrderNo", order.orderNo);
  SetAttr(row, "TDate", order.tdate);
  SetAttr(row, "OID", order.oid);
  SetAttr(row, "AID", order.account);
  WriteOrderState(row, order);
  // An open order's price can be changed as its quantity can be reduced.
  SetAttr(row, "CanHigh", order.Closed() ? "N" : "Y");
  SetAttr(row, "Source", "API");
  SetAttr(row, "PayType", order.payType);
  SetAttr(row, "AvgPrice", AveragePrice(order));
  SetAttr(row, "State", std::to_string(order.state));
  SetAttr(row, "StateMsg", StateMessage(order.state));
  SetAttr(row, "RejectFlag", "N");
  SetAttr(row, "Cond", order.cond);
  SetAttr(row, "PromoteBroker", order.promoteBroker);
  SetAttr(row, "CID", order.cid);
  if (!withDetails || order.matches.empty()) return;
  pugi::xml_node detail = row.append_child("Detail");
  for (const CBrokerMatch& match : order.matches) {
    pugi::xml_node sub = detail.append_child("Subrow");
    SetAttr(sub, "Action", "1");
    SetAttr(sub, "CreateTime", match.time);
    SetAttr(sub, "Qcancel", "0");
    SetAttr(sub, "Qcurrent", std::to_string(order.qCurrent));
    SetAttr(sub, "ODID", match.matchId);
    SetAttr(sub, "TDate", order.tdate);
    SetAttr(sub, "TT", order.tradeType);
    SetAttr(sub, "StockID", order.stockId);
    SetAttr(sub, "BS", order.side);
    SetAttr(sub, "OT", order.orderType);
    SetAttr(sub, "Price", match.price);
    SetAttr(sub, "Qmatched", std::to_string(match.quantity));
    SetAttr(sub, "OrderNo", order.orderNo);
    SetAttr(sub, "MatchTime", match.time);
    SetAttr(sub, "Fee", "0");
    SetAttr(sub, "Tax", "0");
    SetAttr(sub, "OID", order.oid);
    SetAttr(sub, "OMID", match.matchId);
    SetAttr(sub, "CID", order.cid);
    SetAttr(sub, "Source", "API");
    SetAttr(sub, "ConfirmTime", match.time);
  }
}

// One match of an order as the match and trade book pages write it.
void WriteMatchRow(pugi::xml_node row, const CBrokerOrder& order, const CBrokerMatch& match) {
  SetAttr(row, "TDate", match.time.substr(0, 8));
  SetAttr(row, "TT", order.tradeType);
  SetAttr(row, "StockID", order.stockId);
  SetAttr(row, "StockName", order.stockId);
  SetAttr(row, "BS", order.side);
  SetAttr(row, "OT", order.orderType);
  SetAttr(row, "Price", match.price);
  SetAttr(row, "Qmatched", std::to_string(match.quantity));
  SetAttr(row, "OrderNo", order.orderNo);
  SetAttr(row, "MatchTime", match.time.substr(9));
  SetAttr(row, "Fee", "0");
  SetAttr(row, "Tax", "0");
  SetAttr(row, "AID", order.account);
  SetAttr(row, "OID", order.oid);
  SetAttr(row, "OMID", match.matchId);
  SetAttr(row, "Source", "API");
  SetAttr(row, "CID", order.cid);
  SetAttr(row, "Cond", order.cond);
}

// What an account holds per trade type and symbol, from today's matches (the book starts
// empty each day): bought and sold quantities and the cost of what was bought.
struct CBrokerHolding {
  std::string account, tradeType, stockId;
  long bought = 0, sold = 0;
  double cost = 0;
};

std::vector<CBrokerHolding> Holdings(const std::vector<CBrokerOrder>& orders) {
  std::vector<CBrokerHolding> holdings;
  for (const CBrokerOrder& order : orders) {
    for (const CBrokerMatch& match : order.matches) {
      auto it = std::find_if(holdings.begin(), holdings.end(), [&](const CBrokerHolding& h) {
        return h.account == order.account && h.tradeType == order.tradeType &&
               h.stockId == order.stockId;
      });
      if (it == holdings.end()) {
        holdings.push_back({order.account, order.tradeType, order.stockId});
        it = holdings.end() - 1;
      }
      if (IsBuySide(order.side)) {
        it->bought += match.quantity;
        it->cost += std::atof(match.price.c_str()) * match.quantity;
      } else {
        it->sold += match.quantity;
      }
    }
  }
  return holdings;
}

// Group 0 carries today's quantities: 1 held before (none here), 4 bought, 5 sold.
void WritePositionRow(pugi::xml_node row, const CBrokerHolding& h) {
  SetAttr(row, "TT", h.tradeType);
  SetAttr(row, "StockID", h.stockId);
  SetAttr(row, "StockName", h.stockId);
  SetAttr(row, "AID", h.account);
  for (int group = 0; group < 4; ++group) {
    for (int info = 1; info <= 5; ++info) {
      std::string value = "0";
      if (group == 0 && info == 4) value = std::to_string(h.bought);
      if (group == 0 && info == 5) value = std::to_string(h.sold);
      SetAttr(row, ("Qty" + std::to_string(group) + "Info" + std::to_string(info)).c_str(), value);
    }
  }
  SetAttr(row, "Cost", Decimal2(h.cost));
  SetAttr(row, "RefPrice", "0");
  SetAttr(row, "AMT", Decimal2(h.cost));
}

// A refused order on a single-order page: the row carries the broker's code, nothing else.
void WriteRefusedRow(pugi::xml_node row, const std::string& reason) {
  SetAttr(row, "Mode", "0");
  SetAttr(row, "Code", "E201");
  SetAttr(row, "CodeMsg", reason);
}

// Replaces a page answer by the fault's: what a broken server or network would deliver. Octet
// streams, which the server library never packs on its own.
void ApplyFault(CBrokerFault fault, httplib::Response& res) {
  const std::string plain = "<Result><Data/></Result>";
  res.status = 200;
  res.headers.clear();
  switch (fault) {
    case CBrokerFault::GzipOverPlain:
      res.set_header("Content-Encoding", "gzip");
      res.set_content(plain, "application/octet-stream");
      break;
    case CBrokerFault::Undecryptable:
      res.set_header("X-ZW-EncMethod", "M1");
      res.set_header("X-ZW-EncKey", BrokerToday());  // no key number
      res.set_content(plain, "application/octet-stream");
      break;
    case CBrokerFault::OversizedHeaders:
      res.set_header("X-Padding", std::string(2048, 'p'));
      res.set_header("Content-Encoding", "gzip");
      res.set_content(GzipBytes(plain), "application/octet-stream");
      break;
    case CBrokerFault::Drop:
      res.body.clear();  // a body would be sent instead of the provider's bytes
      res.set_content_provider(4 * plain.size(), "application/octet-stream",
                               [plain](size_t offset, size_t, httplib::DataSink& sink) {
                                 if (offset > 0) return false;  // the connection drops here
                                 sink.write(plain.data(), plain.size() / 2);
                                 return true;
                               });
      break;
    case CBrokerFault::None:
    case CBrokerFault::Silent:
      break;
  }
}

constexpr char kFutOptAccountSuffix[] = "-F";

// The accounts beside a customer's account: their suffix and the account list's kind letter.
struct CSideAccount {
  const char* suffix;
  const char* kind;
};
constexpr CSideAccount kSideAccounts[] = {{kFutOptAccountSuffix, "F"}, {"-H", "H"}, {"-E", "E"}};

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

const CSideAccount* SideAccountOf(const std::string& account) {
  for (const CSideAccount& side : kSideAccounts)
    if (EndsWith(account, side.suffix)) return &side;
  return nullptr;
}

}  // namespace

bool IsBrokerFutOptAccount(const std::string& account) {
  return EndsWith(account, kFutOptAccountSuffix);
}

std::string BrokerFutOptAccountOf(const std::string& account) {
  return IsBrokerFutOptAccount(account) ? account : account + kFutOptAccountSuffix;
}

std::string BrokerFileAccountOf(const std::string& account) {
  const CSideAccount* side = SideAccountOf(account);
  return side ? account.substr(0, account.size() - std::char_traits<char>::length(side->suffix))
              : account;
}

const char* BrokerAccountKindOf(const std::string& account) {
  const CSideAccount* side = SideAccountOf(account);
  return side ? side->kind : "S";
}

CBrokerServer::CBrokerServer(CBrokerSecrets secrets, CBrokerOptions options)
    : m_secrets(std::move(secrets)),
      m_options(std::move(options)),
      m_certs(m_options.certs),
      m_store(std::make_unique<CBrokerStore>()),
      m_book(*m_store, kStockBookName, true),
      m_futBook(*m_store, kFutOptBookName, true),
      m_hkBook(*m_store, kHKBookName, false),
      m_hkWithdrawals(*m_store),
      m_iorders(*m_store),
      m_futIOrders(*m_store),
      m_futWithdrawals(*m_store, "fut_withdrawals"),
      m_offerings(BrokerToday()) {
  m_store->Open(m_options.dataFolder, &m_storeError);
  if (m_options.market) {
    m_matcher = std::make_unique<CBrokerMatcher>(
        m_options.market, std::vector<CBrokerBook*>{&m_book, &m_futBook, &m_hkBook});
    for (CBrokerBook* book : {&m_book, &m_futBook, &m_hkBook}) {
      book->SetPlaceStamp(
          [this, book](const CBrokerOrder& order) { return m_matcher->StampFor(*book, order); });
      book->SetMomentStamp(
          [this, book](const CBrokerOrder& order) { return m_matcher->MomentFor(*book, order); });
    }
  }
  m_reports = std::make_unique<CBrokerReportService>(
      m_book, m_futBook, FutMarketMark(m_options.market, m_matcher.get(), m_futBook),
      m_options.reportPasswords, m_options.reportPasswordsFile);
}

CBrokerServer::~CBrokerServer() { Stop(); }

bool CBrokerServer::Start(std::string* error) {
  if (!m_store->IsOpen()) {
    *error = m_storeError;
    return false;
  }
  m_stopping = false;
  CBrokerConnectionLimits limits;
  limits.workers = static_cast<size_t>(std::max(1, m_options.workers));
  limits.connections = 8 * limits.workers;
  limits.waitingWorkers = limits.workers - std::max<size_t>(1, limits.workers / 4);
  auto server = std::make_unique<CBrokerHttpServer>(
      std::chrono::milliseconds(m_options.requestDeadlineMs), kRequestBytesLimit, limits);
  server->set_payload_max_length(kBodyLimit);
  // Only posts of plain bodies within the limit are served. The HTTP library would unpack a
  // packed body without a limit, and reads the body of any other method whole; a refused request
  // ends its connection, its body unread.
  server->set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
    const std::string encoding = req.get_header_value("Content-Encoding");
    const char* refused = nullptr;
    if (req.method != "POST") {
      res.status = 405;
      refused = "posts only\n";
    } else if (!encoding.empty() && encoding != "identity") {
      res.status = 415;
      refused = "packed bodies are not taken\n";
    } else if (req.has_header("Content-Length") &&
               req.get_header_value<uint64_t>("Content-Length") > kBodyLimit) {
      res.status = 413;
      refused = "body too long\n";
    }
    if (!refused) return httplib::Server::HandlerResponse::Unhandled;
    res.set_header("Connection", "close");
    res.set_content(refused, "text/plain");
    CBrokerHttpServer::EndConnectionAfterAnswer();
    return httplib::Server::HandlerResponse::Handled;
  });
  m_server = std::move(server);
  // The body is taken through a content reader: the plain handler's form reading caps a form at
  // 8 KB, which a batch of a few dozen orders passes. Its bytes are counted as they arrive, so
  // that the limit holds for a chunked body as for one with a length.
  m_server->Post(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res,
                                  const httplib::ContentReader& reader) {
    std::string body;
    bool tooLong = false;
    const bool read = reader([&body, &tooLong](const char* data, size_t length) {
      if (length > kBodyLimit - body.size()) {
        tooLong = true;
        return false;
      }
      body.append(data, length);
      return true;
    });
    // A body past the limit, or one cut off, is no form; what is left of it is not read.
    if (!read) {
      res.status = tooLong || res.status == 413 ? 413 : 400;
      res.set_header("Connection", "close");
      CBrokerHttpServer::EndConnectionAfterAnswer();
      return;
    }
    const size_t slash = req.path.rfind('/');
    const std::string page = req.path.substr(slash == std::string::npos ? 0 : slash + 1);
    std::map<std::string, std::string> headers;
    for (const char* name : {"Content-Type", "X-ZW-EncMethod", "X-ZW-EncKey", "Accept-Encoding"}) {
      if (req.has_header(name)) headers[name] = req.get_header_value(name);
    }
    // Matches are triggered from outside, as the exchange would: account, order, qty, price
    // (book=hk: an order of the Hong Kong book, book=fut: of the futures and options book).
    if (req.path == "/control/match") {
      CBrokerForm form;
      long quantity = -1;
      std::string refused = "bad form";
      if (form.Parse(body) && (quantity = QuantityOf(form.Get("qty"))) > 0)
        refused = (form.Get("book") == "hk"    ? m_hkBook
                   : form.Get("book") == "fut" ? m_futBook
                                               : m_book)
                      .Match(form.Get("account"), form.Get("order"), quantity, form.Get("price"),
                             nullptr);
      res.status = refused.empty() ? 200 : 400;
      res.set_content(refused.empty() ? "matched\n" : refused + "\n", "text/plain");
      return;
    }
    CBrokerFault fault = CBrokerFault::None;
    if (page != "check.aspx") {
      std::unique_lock lk(m_faultMutex);
      fault = std::exchange(m_fault, CBrokerFault::None);
      if (fault == CBrokerFault::Silent) {
        // Bounded, so that a broker that is never stopped frees its worker after all.
        m_faultCv.wait_for(lk, std::chrono::seconds(60), [this] { return m_stopping; });
        res.status = 503;
        return;
      }
    }
    const CAnswer answer = HandlePage(page, headers, body);
    res.status = answer.status;
    for (const auto& [name, value] : answer.headers) {
      if (name != "Content-Type") res.set_header(name.c_str(), value);
    }
    auto type = answer.headers.find("Content-Type");
    res.set_content(answer.body,
                    type == answer.headers.end() ? "text/plain" : type->second.c_str());
    if (fault != CBrokerFault::None) ApplyFault(fault, res);
  });
  const int port =
      m_options.port == 0
          ? m_server->bind_to_any_port("127.0.0.1")
          : (m_server->bind_to_port("127.0.0.1", m_options.port) ? m_options.port : -1);
  if (port <= 0) {
    *error = "cannot bind 127.0.0.1:" + std::to_string(m_options.port);
    m_server.reset();
    return false;
  }
  m_port = port;
  m_listenEnded = false;
  m_thread = std::thread([this] {
    m_server->listen_after_bind();
    m_listenEnded = true;
  });
  // The server's stop does nothing before its loop runs; a Stop right after Start would leave
  // the thread waiting in accept for good.
  while (!m_server->is_running() && !m_listenEnded) std::this_thread::yield();
  if (m_matcher)
    m_matcher->Start(std::chrono::milliseconds(std::max(1, m_options.matchIntervalMs)));
  return true;
}

int CBrokerServer::PagePosts(const std::string& page) {
  std::lock_guard<std::mutex> lock(m_postsMutex);
  const auto it = m_posts.find(page);
  return it == m_posts.end() ? 0 : it->second;
}

void CBrokerServer::SetFault(CBrokerFault fault) {
  std::lock_guard lk(m_faultMutex);
  m_fault = fault;
}

void CBrokerServer::Stop() {
  if (m_matcher) m_matcher->Stop();
  if (!m_server) return;
  {
    std::lock_guard lk(m_faultMutex);
    m_stopping = true;
  }
  m_faultCv.notify_all();
  m_server->stop();
  if (m_thread.joinable()) m_thread.join();
  m_server.reset();
}

CBrokerServer::CAnswer CBrokerServer::HandlePage(const std::string& page,
                                                 const std::map<std::string, std::string>& headers,
                                                 const std::string& body) {
  CAnswer answer;
  if (page == "check.aspx") return answer;
  {
    std::lock_guard<std::mutex> lock(m_postsMutex);
    ++m_posts[page];
  }
  // The report service's pages: plain forms of their own, checked by their own login.
  if (IsReportBrokerPage(page)) {
    CBrokerForm form;
    if (!form.Parse(body)) {
      answer.status = 400;
      answer.body = "bad form\n";
      return answer;
    }
    std::map<std::string, std::string> fields;
    for (const auto& [name, value] : form.Pairs()) fields.emplace(name, value);
    answer.body = m_reports->Answer(page, fields);
    answer.headers["Content-Type"] = "text/xml; charset=utf-8";
    return answer;
  }
  if (!ServedPages().count(page) && !IsHKBrokerPage(page) && !IsFutOptBrokerPage(page) &&
      !IsFutPosBrokerPage(page) && !IsFutEquityBrokerPage(page)) {
    answer.status = 404;
    answer.body = "unknown page\n";
    return answer;
  }
  if (HeaderOf(headers, "Content-Type").rfind("application/x-www-form-urlencoded", 0) != 0) {
    answer.status = 415;
    answer.body = "form expected\n";
    return answer;
  }
  // An encrypted body: RC4 under the key of the date and key number it names, ending in a zero
  // byte, and the form itself says so with Enc=M1.
  std::string text = body;
  const std::string method = HeaderOf(headers, "X-ZW-EncMethod");
  bool encrypted = false;
  if (!method.empty()) {
    const std::string key = HeaderOf(headers, "X-ZW-EncKey");
    const size_t dash = key.find('-');
    const std::string date = dash == std::string::npos ? "" : key.substr(0, dash);
    const std::string number = dash == std::string::npos ? "" : key.substr(dash + 1);
    const std::time_t keyDay = LocalTimeOf(date);
    const std::time_t today = LocalTimeOf(BrokerToday());
    const bool keyOk = method == "M1" && date.size() == 8 && keyDay != -1 && AllDigits(number) &&
                       number.size() <= 3 && std::stoi(number) <= 118 &&
                       std::llabs(static_cast<long long>(keyDay - today)) <= 2 * 86400;
    std::string plain;
    if (keyOk && !body.empty()) {
      plain =
          Rc4WithKeyText(BodyKeyText(std::stoi(date), std::stoi(number), m_secrets.phrases), body);
    }
    if (plain.empty() || plain.back() != '\0' || plain.find('\0') != plain.size() - 1) {
      answer.status = 400;
      answer.body = "undecryptable body\n";
      return answer;
    }
    text = plain.substr(0, plain.size() - 1);
    encrypted = true;
  }
  CBrokerForm form;
  if (!form.Parse(text) || (encrypted && form.Get("Enc") != "M1")) {
    answer.status = 400;
    answer.body = "bad form\n";
    return answer;
  }
  answer.body = PageAnswer(page, form);
  answer.headers["Content-Type"] = "text/xml; charset=utf-8";
  if (m_options.encryptAnswers) {
    const std::string stamp = BrokerNowStamp();
    const int date = std::stoi(stamp.substr(0, 8));
    const int number = std::stoi(stamp.substr(11, 2)) + std::stoi(stamp.substr(13, 2));
    answer.body = Rc4WithKeyText(BodyKeyText(date, number, m_secrets.phrases),
                                 std::string(answer.body.data(), answer.body.size() + 1));
    answer.headers["X-ZW-EncMethod"] = "M1";
    answer.headers["X-ZW-EncKey"] = std::to_string(date) + "-" + std::to_string(number);
    answer.headers["Content-Type"] = "application/octet-stream";
  }
  if (m_options.gzipAnswers &&
      HeaderOf(headers, "Accept-Encoding").find("gzip") != std::string::npos) {
    answer.body = GzipBytes(answer.body);
    answer.headers["Content-Encoding"] = "gzip";
  }
  return answer;
}

std::string CBrokerServer::CheckAccountBlock(const std::string& user, const std::string& time,
                                             const std::string& token, bool hasToken,
                                             std::vector<std::string>* accounts,
                                             std::string* text) const {
  auto refuse = [text](const char* code, const char* why) {
    if (text) *text = why;
    return std::string(code);
  };
  // The account block: the user, a fresh time stamp and the token over both.
  if (user.empty() || time.empty() || !hasToken) return refuse("E101", "login required");
  const std::time_t stamp = LocalTimeOf(time);
  const long long skew = static_cast<long long>(stamp) - static_cast<long long>(std::time(nullptr));
  if (time.size() != 12 || stamp == -1 ||
      std::llabs(skew) > 60LL * (m_options.tokenWindowMinutes + 1))
    return refuse("E102", "time stamp out of range");
  // The token is over the Big5 bytes the texts travel in, as the connector sends them.
  if (token != MakeToken(win::Utf8ToBig5(user), time, win::Utf8ToBig5(m_secrets.tokenText)))
    return refuse("E103", "token refused");
  std::vector<std::string> listed = SplitText(user, ',');
  for (const std::string& account : listed) {
    // A futures account stands in the accounts file under its customer's account.
    if (account.empty() ||
        (!m_options.accounts.empty() && !m_options.accounts.count(BrokerFileAccountOf(account))))
      return refuse("E104", "unknown account");
  }
  if (accounts) *accounts = std::move(listed);
  return std::string();
}

std::string CBrokerServer::PageAnswer(const std::string& page, const CBrokerForm& form) {
  if (page == "eCASignCheck.aspx") return SignCheckAnswer(form);

  if (IsHKCookiePage(page))
    return AnswerHKCookiePage(form, m_hkBook, m_secrets, &m_hkWithdrawals);

  std::vector<std::string> accounts;
  std::string refusal;
  const std::string refused = CheckAccountBlock(form.Get("u0"), form.Get("t0"), form.Get("t1"),
                                                form.Has("t1"), &accounts, &refusal);
  if (!refused.empty()) return ErrorAnswer(refused, refusal);
  // The password travels for trade pages always, for queries when the level asks for it. A
  // block of several accounts carries one password, and the pages act on any of its accounts:
  // it must be the password of each.
  if (form.Has("u4") || IsTradePage(page)) {
    std::string password;
    if (!DecryptPassword(form.Get("u4"), m_secrets.passwordKey, &password) || password.empty())
      return ErrorAnswer("E105", "password refused");
    // The password decrypts to its Big5 bytes; the accounts file holds UTF-8.
    password = win::Big5ToUtf8(password);
    if (!m_options.accounts.empty() &&
        std::any_of(accounts.begin(), accounts.end(), [&](const std::string& account) {
          return m_options.accounts.at(BrokerFileAccountOf(account)) != password;
        }))
      return ErrorAnswer("E105", "password refused");
  }

  if (std::string refusal = SignatureRefusal(page, accounts.front(), form); !refusal.empty())
    return refusal;

  if (IsHKBrokerPage(page))
    return AnswerHKBrokerPage(page, form, accounts, m_hkBook, m_hkWithdrawals, m_secrets);
  if (IsMultiBrokerPage(page))
    return AnswerMultiBrokerPage(page, form, accounts, {&m_book, &m_futBook, &m_hkBook});
  if (IsFutOptBrokerPage(page)) return AnswerFutOptBrokerPage(page, form, accounts, m_futBook);
  // Futures positions, fills, equity and margin: from the futures book's fills at the market's
  // prices.
  if (IsFutPosBrokerPage(page))
    return AnswerFutPosBrokerPage(page, form, accounts, m_futBook,
                                  FutMarketMark(m_options.market, m_matcher.get(), m_futBook));
  if (IsFutEquityBrokerPage(page))
    return AnswerFutEquityBrokerPage(page, form, accounts, m_futBook,
                                     FutMarketMark(m_options.market, m_matcher.get(), m_futBook));

  pugi::xml_document doc;
  pugi::xml_node result = ResultRoot(doc);
  pugi::xml_node data = result.append_child("Data");

  if (page == "eOrder.aspx") {
    CBrokerOrderRequest request;
    request.account = accounts.front();
    request.tradeType = form.Get("p1");
    request.orderType = form.Get("p2");
    request.side = form.Get("p3");
    request.stockId = form.Get("p4");
    request.quantity = form.Get("p5");
    request.priceType = form.Get("p6");
    request.price = form.Get("p7");
    request.cid = form.Get("p9");
    request.promoteBroker = form.Get("p10");
    request.payType = form.Get("p11");
    request.cond = form.Get("p13");
    CBrokerOrder placed;
    const std::string refused = m_book.Place(request, &placed);
    pugi::xml_node row = data.append_child("Row");
    if (refused.empty())
      WriteOrderRow(row, placed, false);
    else
      WriteRefusedRow(row, refused);
  } else if (page == "eModifyOrder.aspx") {
    // Change kinds: 0 cancels, 1 lowers the quantity to p9, 2 sets the price (p14 to p16).
    const std::string kind = form.Get("p0");
    const std::string orderNo = form.Get("p5");
    CBrokerOrder changed;
    std::string refused;
    if (kind == "0") {
      refused = m_book.Cancel(accounts.front(), orderNo, &changed);
    } else if (kind == "1") {
      const long quantity = QuantityOf(form.Get("p9"));
      refused = quantity < 0 ? "bad quantity"
                             : m_book.Reduce(accounts.front(), orderNo, quantity, &changed);
    } else if (kind == "2") {
      refused = form.Get("p14").empty()
                    ? "no price"
                    : m_book.ChangePrice(accounts.front(), orderNo, form.Get("p14"),
                                         form.Get("p15"), form.Get("p16"), &changed);
    } else {
      refused = "unknown change";
    }
    pugi::xml_node row = data.append_child("Row");
    if (refused.empty())
      WriteOrderRow(row, changed, false);
    else
      WriteRefusedRow(row, refused);
  } else if (page == "eMultiOrder.aspx" || page == "eMultiCancelOrder.aspx") {
    const bool cancel = page == "eMultiCancelOrder.aspx";
    const long count = QuantityOf(form.Get("p0"));
    if (count < 0 || count > 500) return ErrorAnswer("E106", "bad record count");
    for (long i = 1; i <= count; ++i) {
      const std::vector<std::string> fields = SplitText(form.Get("p" + std::to_string(i)), '|');
      const std::string account = FieldAt(fields, 0);
      CBrokerOrder order;
      std::string refused;
      if (std::find(accounts.begin(), accounts.end(), account) == accounts.end()) {
        refused = "account not in this login";
      } else if (cancel) {
        refused = m_book.Cancel(account, FieldAt(fields, 5), &order);
      } else {
        CBrokerOrderRequest request;
        request.account = account;
        request.tradeType = FieldAt(fields, 2);
        request.orderType = FieldAt(fields, 3);
        request.side = FieldAt(fields, 4);
        request.stockId = FieldAt(fields, 5);
        request.quantity = FieldAt(fields, 6);
        request.priceType = FieldAt(fields, 7);
        request.price = FieldAt(fields, 8);
        request.promoteBroker = FieldAt(fields, 11);
        request.payType = FieldAt(fields, 12);
        refused = m_book.Place(request, &order);
      }
      pugi::xml_node row = data.append_child("Row");
      if (refused.empty()) {
        WriteOrderRow(row, order, false);
      } else {
        SetAttr(row, "ErrCode", "E201");
        SetAttr(row, "ErrMsg", refused);
      }
    }
  } else if (page == "eQueryAll.aspx" || page == "eQueryHisOrder.aspx") {
    for (const std::string& account : accounts) {
      for (const CBrokerOrder& order : m_book.Orders(account))
        WriteOrderRow(data.append_child("Row"), order, true);
    }
    if (page == "eQueryHisOrder.aspx") AppendStockHistoryOrders(form, accounts, data);
  } else if (page == "eMatch.aspx" || page == "eHisMatch.aspx") {
    for (const std::string& account : accounts) {
      for (const CBrokerOrder& order : m_book.Orders(account))
        for (const CBrokerMatch& match : order.matches)
          WriteMatchRow(data.append_child("Row"), order, match);
    }
  } else if (page == "eQueryTrade.aspx" || page == "eQueryTrade2.aspx") {
    // Three lists: orders with their matches (0), matches (1), positions (2).
    std::vector<CBrokerOrder> orders;
    for (const std::string& account : accounts) {
      const std::vector<CBrokerOrder> some = m_book.Orders(account);
      orders.insert(orders.end(), some.begin(), some.end());
    }
    SetAttr(data, "Type", "0");
    pugi::xml_node matches = result.append_child("Data");
    SetAttr(matches, "Type", "1");
    pugi::xml_node positions = result.append_child("Data");
    SetAttr(positions, "Type", "2");
    for (const CBrokerOrder& order : orders) {
      WriteOrderRow(data.append_child("Row"), order, true);
      for (const CBrokerMatch& match : order.matches)
        WriteMatchRow(matches.append_child("Row"), order, match);
    }
    for (const CBrokerHolding& h : Holdings(orders))
      WritePositionRow(positions.append_child("Row"), h);
  } else if (page == "eRtPosition.aspx") {
    AnswerStockRtPosition(m_book, accounts, data);
  } else if (IsStockTransBrokerPage(page)) {
    AnswerStockTransPage(page, m_book, accounts, data);
    if (page == "eQuota.aspx") AppendStockQuotaRows(form, data);
  } else if (IsStockTransMoneyBrokerPage(page)) {
    AnswerStockTransMoneyPage(form, m_book, accounts, data);
  } else if (IsCaveatorBrokerPage(page)) {
    AnswerCaveatorPage(page, form, data);
  } else if (page == "ePositionList.aspx" || page == "ePositionlist.aspx") {
    for (const std::string& account : accounts) {
      for (const CBrokerHolding& h : Holdings(m_book.Orders(account))) {
        const long net = h.bought - h.sold;
        pugi::xml_node row = data.append_child("Row");
        SetAttr(row, "TDate", BrokerToday());
        SetAttr(row, "AID", h.account);
        SetAttr(row, "Type", h.tradeType);
        SetAttr(row, "StockID", h.stockId);
        SetAttr(row, "StockName", h.stockId);
        SetAttr(row, "Price",
                h.bought > 0 ? Decimal2(h.cost / static_cast<double>(h.bought)) : "0");
        // The position list ("ePositionList.aspx", capital L) counts shares; the older page
        // counts what the trade type counts.
        const bool lots = h.tradeType == "0" || h.tradeType.empty();
        const long qty = page == "ePositionList.aspx" && lots ? net * kRtPositionLotShares : net;
        SetAttr(row, "Qty", std::to_string(qty));
        SetAttr(row, "MatchQty", std::to_string(qty));
      }
    }
  } else if (page == "eGains.aspx" || page == "ePayMoney2.aspx" || page == "eBankBalance.aspx" ||
             page == "eCredit.aspx") {
    // No realised gains, payments, bank movements or credit at this broker: the lists are
    // empty.
  } else if (IsIPOBrokerPage(page)) {
    AnswerIPOPage(page, form, accounts, m_offerings, result, data);
  } else if (IsFutWithdrawBrokerPage(page)) {
    const FutMarkPrice mark = FutMarketMark(m_options.market, m_matcher.get(), m_futBook);
    const FutExcessOf excess = [&](const std::string& account) {
      return FutEquityOf(FutAccountBookOf(FutFills(m_futBook, {account}), account), mark).excess;
    };
    AnswerFutWithdrawPage(page, form, accounts, m_futWithdrawals, excess, data);
  } else if (IsFutCondBrokerPage(page)) {
    AnswerFutCondPage(page, form, accounts, {m_futIOrders, m_futBook}, result, data);
  } else if (IsIOrderBrokerPage(page)) {
    AnswerIOrderPage(page, form, accounts, m_iorders, m_book, {m_futIOrders, m_futBook}, result,
                     data);
  } else if (page == "eQueryAct.aspx") {
    // A login (a block of one customer's account) lists that account and the customer's
    // accounts beside it; a block of several accounts lists those.
    std::vector<std::pair<std::string, const char*>> listed;
    for (const std::string& account : accounts)
      listed.emplace_back(account, BrokerAccountKindOf(account));
    if (accounts.size() == 1 && !SideAccountOf(accounts.front()))
      for (const CSideAccount& side : kSideAccounts)
        listed.emplace_back(accounts.front() + side.suffix, side.kind);
    for (const auto& [account, kind] : listed) {
      pugi::xml_node row = data.append_child("Row");
      SetAttr(row, "Type", kind);
      SetAttr(row, "AID", account);
      SetAttr(row, "ID", form.Get("u1"));
      SetAttr(row, "Name", "Loopback " + account);
      SetAttr(row, "ETradeFlag", "Y");
      SetAttr(row, "NetAmt", "0");
      SetAttr(row, "PositionCnt", "0");
      SetAttr(row, "MatchCnt", "0");
      // The kind of certificate the account signs with; none when it has none on file.
      if (m_certs.RequirementOf(account, nullptr)) SetAttr(row, "CAtype", kCertKindText);
    }
  } else if (page == "eAccountStatusHtm.aspx" || page == "eQueryAccountHtm.aspx") {
    data.text().set(("Account " + accounts.front() + ": in good standing").c_str());
  } else if (page == "eCAStatusCheck.aspx") {
    AnswerCertificates(m_certs, accounts, form.Get("u1"), data);
  } else if (page == "eHKQueryAll.aspx") {
    AnswerHKQueryAll(m_hkBook, accounts, data);
  } else if (page == "eHKRtPosition.aspx") {
    AnswerHKRtPosition(m_hkBook, accounts, data);
  } else if (page == "eHKTrans.aspx") {
    AnswerHKTrans(m_hkBook, accounts, data);
  } else if (page == "eHKTrans2.aspx") {
    AnswerHKTrans2(data);
  } else if (page == "eHKQueryWithdraw.aspx") {
    AnswerHKQueryWithdraw(m_hkWithdrawals, accounts, data);
  } else if (page == "eHKWithdraw.aspx") {
    AnswerHKWithdraw(m_hkWithdrawals, accounts, form, result, data);
  } else if (page == "eHKWithdrawCancel.aspx") {
    AnswerHKWithdrawCancel(m_hkWithdrawals, accounts, form, result, data);
  }
  return XmlText(doc);
}

// The signature block of a page: ca0 the signed text, ca1 the signature, ca2 the certificate's
// serial, ca3 the signer.
std::string CBrokerServer::SignatureRefusal(const std::string& page, const std::string& account,
                                            const CBrokerForm& form) const {
  if (!IsSignedOrderPage(page) || !m_certs.RequirementOf(account, nullptr)) return std::string();
  CBrokerSignature sig{form.Get("ca0"), form.Get("ca1"), form.Get("ca2"), form.Get("ca3")};
  if (sig.text.empty() || sig.signature.empty() || sig.serial.empty() || sig.signer.empty())
    return ErrorAnswer("E301", "signature missing");
  const std::string why = m_certs.Verify(account, sig);
  return why.empty() ? std::string() : ErrorAnswer("E302", "signature refused: " + why);
}

// The sign check: p0 the signed text, p1 the signature, p2 the serial, p3 the signer; the
// verdict is the Data's Result ("0" accepted) and Msg.
std::string CBrokerServer::SignCheckAnswer(const CBrokerForm& form) const {
  CBrokerSignature sig{form.Get("p0"), form.Get("p1"), form.Get("p2"), form.Get("p3")};
  if (sig.text.empty() || sig.signature.empty() || sig.serial.empty() || sig.signer.empty())
    return ErrorAnswer("E301", "signature missing");
  // Without a certificate folder no account holds a certificate here and nothing can be
  // verified: a complete check is taken as it stands.
  const std::string why =
      m_options.certs.folder.empty() ? std::string() : m_certs.Verify(sig.signer, sig);
  pugi::xml_document doc;
  pugi::xml_node data = ResultRoot(doc).append_child("Data");
  SetAttr(data, "Result", why.empty() ? "0" : "E302");
  SetAttr(data, "Msg", why.empty() ? "signature accepted" : "signature refused: " + why);
  return XmlText(doc);
}

void CBrokerServer::SetReportSink(ReportSink sink) {
  m_book.SetReportSink(sink);
  m_futBook.SetReportSink(std::move(sink));
}

}  // namespace tsbroker
