/*
 * Answers the report pages: a password check that opens a session, a password change, account
 * queries and the day's fills. Verify hands out a token, and SessionAccount must match that token
 * to the account before Query or Fills runs. Both work from the orders and matches in the stock
 * and futures books; credit lots, positions and gains are computed afresh for each request.
 * Passwords, failure counts and sessions are shared state under one mutex, and a changed password
 * is saved to the file before it replaces the one in memory.
 */
#include "BrokerPagesReport.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "BrokerBook.h"
#include "BrokerPagesFutEquity.h"
#include "BrokerPagesFutPos.h"
#include "BrokerServer.h"
#include "BrokerXml.h"

namespace tsbroker {

namespace {

// The stored text does not record the iteration count or the lengths, so changing any of these
// makes every password hash already saved fail its check.
constexpr int kHashIterations = 20000;
constexpr size_t kSaltBytes = 16;
constexpr size_t kHashBytes = 32;

std::string Hex(const unsigned char* bytes, size_t length) {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  for (size_t i = 0; i < length; ++i) {
    text += digits[bytes[i] >> 4];
    text += digits[bytes[i] & 15];
  }
  return text;
}

// The salt is fed in as its hex text, not as the bytes it spells; making and checking a hash both
// rely on this. out must have room for kHashBytes.
bool Derive(const std::string& password, const std::string& saltHex, unsigned char* out) {
  return PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                           reinterpret_cast<const unsigned char*>(saltHex.data()),
                           static_cast<int>(saltHex.size()), kHashIterations, EVP_sha256(),
                           static_cast<int>(kHashBytes), out) == 1;
}

// A missing field and an empty one look the same to the callers.
std::string FormValue(const std::map<std::string, std::string>& form, const char* name) {
  auto it = form.find(name);
  return it == form.end() ? std::string() : it->second;
}

std::string CodeAnswer(int code) {
  pugi::xml_document doc;
  doc.append_child("Report").append_attribute("Code") = code;
  return XmlText(doc);
}

// The program's form of a book's product id: listed stocks ".TW", futures and options ".TF".
std::string ProgramSymbol(const std::string& id, const char* suffix) {
  // An id that already has a dot is taken to carry its suffix and is left alone: "2330" becomes
  // "2330.TW", and "2330.TW" stays as it is.
  if (id.empty() || id.find('.') != std::string::npos) return id;
  return id + suffix;
}

std::string Number(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.4f", value);
  return text;
}

const char* SideLetter(bool buy) { return buy ? "B" : "S"; }

// The customer's stock account and its futures account.
std::string StockAccountOf(const std::string& account) { return BrokerFileAccountOf(account); }

// Shares of a stock fill (board lots count in lots) and the report's trade kind.
long Shares(const CBrokerOrder& order, const CBrokerMatch& match) {
  // An empty trade type counts as board lots, so a match of 3 gives 3000 shares; with any other
  // type the quantity is already in shares.
  const bool lots = order.tradeType == "0" || order.tradeType.empty();
  return match.quantity * (lots ? 1000 : 1);
}

int TradeKind(const CBrokerOrder& order) {
  if (order.tradeType == "0" || order.tradeType.empty()) return 0;
  return order.tradeType == "2" ? 2 : 1;
}

// The prefix goes before each attribute name, so one row can hold two legs, such as "OpenQty" and
// "CloseQty"; an empty prefix gives the plain names.
void AppendLeg(pugi::xml_node row, const char* prefix, const std::string& symbol, bool buy,
               long qty, double price) {
  const std::string p(prefix);
  SetAttr(row, (p + "Symbol").c_str(), symbol);
  SetAttr(row, (p + "Side").c_str(), SideLetter(buy));
  SetAttr(row, (p + "Qty").c_str(), std::to_string(qty));
  SetAttr(row, (p + "Price").c_str(), Number(price));
}

// The credit kind of a stock order by its order type: 5 margin purchase, 6 short sale (of the
// broker's own kinds 1 and 3 lend money, 2 and 4 stock); cash and day trades 0.
int StockCreditKind(const CBrokerOrder& order) {
  const std::string& t = order.orderType;
  if (t == "5" || t == "1" || t == "3") return 5;
  if (t == "6" || t == "2" || t == "4") return 6;
  return 0;
}

// What the broker lends of a margin purchase, the deposit of a short sale (of its value), and
// the credit line of every account that trades on credit.
constexpr double kMarginLoanRate = 0.6;
constexpr double kShortDepositRate = 0.9;
constexpr double kCreditLine = 5000000;

// The part of an opening credit fill (a margin purchase, a short sale) still open.
struct CCreditLot {
  // The order number and date are those of the opening fill. shares is what later closing fills
  // have left of it, and price stays the opening price.
  std::string stockId, orderNo, date;
  int kind = 0;
  long shares = 0;
  double price = 0;
};

// credit stays true when the day's lots have all been closed again, so it cannot be replaced by a
// test for empty lots.
struct CCreditBook {
  bool credit = false;  // the account had a credit fill today
  std::vector<CCreditLot> lots;
  std::map<std::string, double> lastPrice;  // stock -> its last fill's price
};

// The open credit lots of the day's fills in time order: a margin sale or a short cover closes
// the oldest lots of its stock and kind first.
CCreditBook CreditBookOf(const std::vector<CBrokerOrder>& orders) {
  // Points into the caller's orders, which must stay unchanged while the fills are in use; the
  // returned book holds copies.
  struct CFill {
    const CBrokerOrder* order;
    const CBrokerMatch* match;
  };
  std::vector<CFill> fills;
  for (const CBrokerOrder& order : orders)
    for (const CBrokerMatch& match : order.matches) fills.push_back({&order, &match});
  // The times are texts with the date first, so they sort as times. Equal times keep the book's
  // order, which a plain sort would not promise.
  std::stable_sort(fills.begin(), fills.end(),
                   [](const CFill& a, const CFill& b) { return a.match->time < b.match->time; });
  CCreditBook book;
  for (const CFill& f : fills) {
    const double price = std::atof(f.match->price.c_str());
    // Set before cash fills are skipped, since any later fill of the stock, cash or credit, moves
    // the price at which open lots are valued.
    book.lastPrice[f.order->stockId] = price;
    const int kind = StockCreditKind(*f.order);
    if (kind == 0) continue;
    book.credit = true;
    long shares = Shares(*f.order, *f.match);
    // A buy opens a margin lot (kind 5) and a sale opens a short lot (kind 6). The two other
    // pairings are closing fills and go on to the loop below.
    if (IsBuySide(f.order->side) == (kind == 5)) {
      book.lots.push_back(
          {f.order->stockId, f.order->orderNo, f.match->time.substr(0, 8), kind, shares, price});
      continue;
    }
    // Lots were added in time order, so the oldest is used first. With open lots of 1000 and 2000
    // shares, a closing fill of 1500 empties the first and leaves 1500 in the second. Shares
    // beyond the open lots are dropped and open no lot the other way.
    for (CCreditLot& lot : book.lots) {
      if (lot.stockId != f.order->stockId || lot.kind != kind) continue;
      const long taken = std::min(shares, lot.shares);
      lot.shares -= taken;
      shares -= taken;
      if (shares == 0) break;
    }
    // Emptied lots are removed after the loop, because erasing inside it would invalidate its
    // iterators.
    std::erase_if(book.lots, [](const CCreditLot& lot) { return lot.shares == 0; });
  }
  return book;
}

// A lot's financing amount (a short sale's deposit) and its collateral, in whole dollars.
double LotAmount(const CCreditLot& lot) {
  // For 1000 shares at 100 the value is 100000: a margin lot gives a loan of 60000, a short lot a
  // deposit of 90000. Rounding is per lot, so totals must be summed from lots to agree with the
  // rows.
  const double value = lot.price * static_cast<double>(lot.shares);
  return std::round(value * (lot.kind == 5 ? kMarginLoanRate : kShortDepositRate));
}
// The collateral of a short lot is the full proceeds of its sale; a margin lot has none here.
double LotCollateral(const CCreditLot& lot) {
  return lot.kind == 6 ? std::round(lot.price * static_cast<double>(lot.shares)) : 0;
}

void AppendCreditRow(pugi::xml_node block, const CCreditLot& lot, double amount,
                     double collateral) {
  pugi::xml_node row = block.append_child("Row");
  SetAttr(row, "Symbol", ProgramSymbol(lot.stockId, ".TW"));
  SetAttr(row, "Qty", std::to_string(lot.shares));
  SetAttr(row, "Kind", std::to_string(lot.kind));
  SetAttr(row, "Amount", Number(amount));
  SetAttr(row, "Collateral", Number(collateral));
}

}  // namespace

// The result is 32 hex digits of salt, a "$" and 64 hex digits of hash. It holds no blanks, which
// the password file needs as its fields are split at white space. An empty result means that the
// random source or the derivation failed, and must not be stored.
std::string MakeReportPasswordHash(const std::string& password) {
  unsigned char salt[kSaltBytes];
  if (RAND_bytes(salt, sizeof salt) != 1) return std::string();
  const std::string saltHex = Hex(salt, sizeof salt);
  unsigned char hash[kHashBytes];
  if (!Derive(password, saltHex, hash)) return std::string();
  return saltHex + "$" + Hex(hash, sizeof hash);
}

// A stored text without "$" matches no password. The lengths are compared first because
// CRYPTO_memcmp reads the same count from both sides; it takes the same time wherever the first
// difference lies.
bool CheckReportPassword(const std::string& stored, const std::string& password) {
  const size_t dollar = stored.find('$');
  if (dollar == std::string::npos) return false;
  unsigned char hash[kHashBytes];
  if (!Derive(password, stored.substr(0, dollar), hash)) return false;
  const std::string expected = stored.substr(dollar + 1);
  const std::string got = Hex(hash, sizeof hash);
  return expected.size() == got.size() &&
         CRYPTO_memcmp(expected.data(), got.data(), got.size()) == 0;
}

bool IsReportBrokerPage(const std::string& page) {
  return page == "rptCheck.aspx" || page == "rptVerify.aspx" || page == "rptChangePwd.aspx" ||
         page == "rptQuery.aspx" || page == "rptMsg.aspx";
}

CBrokerReportService::CBrokerReportService(const CBrokerBook& stock, const CBrokerBook& futOpt,
                                           FutMarkPrice mark,
                                           std::map<std::string, std::string> passwords,
                                           std::string file)
    : m_stock(stock),
      m_futOpt(futOpt),
      m_mark(std::move(mark)),
      m_passwords(std::move(passwords)),
      m_file(std::move(file)) {}

// Entries are added to the map given: an account already there, or named twice in the file, takes
// the last value read. An empty file still counts as loaded, while one that cannot be opened gives
// false.
bool LoadReportPasswords(const std::string& file, std::map<std::string, std::string>* passwords) {
  std::ifstream in(file);
  if (!in) return false;
  std::string account, stored;
  while (in >> account >> stored) (*passwords)[account] = stored;
  return true;
}

// Without a file name the passwords live in memory alone, and saving counts as done.
bool CBrokerReportService::Save(const std::map<std::string, std::string>& passwords) const {
  if (m_file.empty()) return true;
  // Written beside it and moved over it, so that a broken write never loses the old file; only
  // its owner may read it.
  const std::string temp = m_file + ".new";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return false;
  std::string text;
  for (const auto& [account, stored] : passwords) text += account + " " + stored + "\n";
  // A short write is treated as a failure, and close is checked too since it can report a late
  // write error. The rename comes only after both succeed, so a partial text never takes the place
  // of the old file.
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || std::rename(temp.c_str(), m_file.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

std::string CBrokerReportService::FutAccountOf(const std::string& account) const {
  // The futures book keeps a customer's orders under the futures account, or under the
  // customer's own when they were placed so.
  const std::string futAccount = BrokerFutOptAccountOf(account);
  // With no orders under either account the futures account is the answer.
  return m_futOpt.Orders(futAccount).empty() && !m_futOpt.Orders(account).empty() ? account
                                                                                  : futAccount;
}

// The first three pages are answered without a session; everything below needs a token that
// belongs to the account in the form. The fills are the fallback, so a new page must be tested for
// above the last line.
std::string CBrokerReportService::Answer(const std::string& page,
                                         const std::map<std::string, std::string>& form) {
  if (page == "rptCheck.aspx") return CodeAnswer(0);
  if (page == "rptVerify.aspx") return Verify(form);
  if (page == "rptChangePwd.aspx") return ChangePwd(form);
  const std::string account = SessionAccount(form);
  if (account.empty()) return CodeAnswer(kReportBadPassword);
  if (page == "rptQuery.aspx") return Query(account, FormValue(form, "k"));
  return Fills(account, form);
}

std::string CBrokerReportService::Verify(const std::map<std::string, std::string>& form) {
  const std::string account = StockAccountOf(FormValue(form, "a"));
  std::lock_guard lock(m_mutex);
  auto it = m_passwords.find(account);
  // Tested before the failure count is looked up, so unknown accounts add no entries to
  // m_failures.
  if (account.empty() || it == m_passwords.end()) return CodeAnswer(kReportNoService);
  // A reference into the map, so the changes below are kept. ChangePwd uses the same count, and
  // wrong passwords on either page add up towards the lock.
  int& failures = m_failures[account];
  // Tested before the password, so a locked account is refused even with the right one.
  if (failures >= kReportLockAfter) return CodeAnswer(kReportLocked);
  if (!CheckReportPassword(it->second, FormValue(form, "p"))) {
    ++failures;
    // The attempt that reaches the limit is already told that the account is locked, not merely
    // that the password was wrong.
    return CodeAnswer(failures >= kReportLockAfter ? kReportLocked : kReportBadPassword);
  }
  failures = 0;
  unsigned char bytes[16];
  if (RAND_bytes(bytes, sizeof bytes) != 1) return CodeAnswer(1);
  const std::string token = Hex(bytes, sizeof bytes);
  // A new login adds a token and leaves the account's other tokens in place, so several readers
  // can be logged in at once.
  m_sessions[token] = account;
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("Report");
  root.append_attribute("Code") = kReportOk;
  root.append_attribute("Token") = token.c_str();
  return XmlText(doc);
}

std::string CBrokerReportService::ChangePwd(const std::map<std::string, std::string>& form) {
  const std::string account = StockAccountOf(FormValue(form, "a"));
  const std::string fresh = FormValue(form, "n");
  std::lock_guard lock(m_mutex);
  auto it = m_passwords.find(account);
  if (account.empty() || it == m_passwords.end()) return CodeAnswer(kReportNoService);
  int& failures = m_failures[account];
  if (failures >= kReportLockAfter) return CodeAnswer(kReportLocked);
  if (!CheckReportPassword(it->second, FormValue(form, "o"))) {
    ++failures;
    return CodeAnswer(failures >= kReportLockAfter ? kReportLocked : kReportBadPassword);
  }
  // Tested after the old password, so an empty new one is reported only to a caller who knows the
  // old one. It does not count as a failure.
  if (fresh.empty()) return CodeAnswer(kReportBadPassword);
  const std::string stored = MakeReportPasswordHash(fresh);
  if (stored.empty()) return CodeAnswer(1);
  // The change is made on a copy, which becomes current only after it has been saved. If saving
  // fails, memory and file both still hold the old password, and the failure count is untouched.
  std::map<std::string, std::string> changed = m_passwords;
  changed[account] = stored;
  if (!Save(changed)) return CodeAnswer(1);  // kept as it was: the change did not happen
  failures = 0;
  m_passwords = std::move(changed);
  return CodeAnswer(kReportOk);
}

// The token alone is not enough: it must have been given to the account the form names. An empty
// result stands for no valid session.
std::string CBrokerReportService::SessionAccount(const std::map<std::string, std::string>& form) {
  const std::string account = StockAccountOf(FormValue(form, "a"));
  std::lock_guard lock(m_mutex);
  auto it = m_sessions.find(FormValue(form, "t"));
  return it != m_sessions.end() && it->second == account ? account : std::string();
}

// Writes one block for each kind in the comma-separated list, in the order asked. An unknown kind
// still gets its block, with nothing but the Kind attribute. The books are read before the loop so
// that the blocks built from these values agree with each other.
std::string CBrokerReportService::Query(const std::string& account, const std::string& kinds) {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("Report");
  root.append_attribute("Code") = 0;
  root.append_attribute("Date") = BrokerToday().c_str();
  const std::string futAccount = FutAccountOf(account);
  const std::vector<CFutFill> futFills = FutFills(m_futOpt, {futAccount});
  const CFutAccountBook futBook = FutAccountBookOf(futFills, futAccount);
  const std::vector<CBrokerOrder> stockOrders = m_stock.Orders(account);
  CCreditBook credit = CreditBookOf(stockOrders);

  for (const std::string& kind : SplitText(kinds, ',')) {
    pugi::xml_node block = root.append_child("Block");
    block.append_attribute("Kind") = kind.c_str();
    if (kind == "F011") {
      // Positions from the day's fills by position kind: cash, margin purchase, short sale.
      struct Held {
        // Index 0 is cash, 1 margin purchase and 2 short sale, the order of kPrefixes below.
        long buy[3] = {0, 0, 0}, sell[3] = {0, 0, 0};
        bool traded[3] = {false, false, false};
        long costShares = 0;
        double cost = 0;
      };
      std::map<std::string, Held> held;
      for (const CBrokerOrder& order : stockOrders)
        for (const CBrokerMatch& match : order.matches) {
          Held& h = held[order.stockId];
          const int credit = StockCreditKind(order);
          // Turns the credit kinds 5 and 6 into the indexes 1 and 2. The local credit hides the
          // credit book of the same name within this loop.
          const int k = credit == 5 ? 1 : credit == 6 ? 2 : 0;
          const long shares = Shares(order, match);
          h.traded[k] = true;
          if (IsBuySide(order.side)) {
            h.buy[k] += shares;
            if (k != 2) {  // a short cover buys back what was lent, no holding's cost
              h.costShares += shares;
              h.cost += std::atof(match.price.c_str()) * static_cast<double>(shares);
            }
          } else {
            h.sell[k] += shares;
          }
        }
      static const char* const kPrefixes[3] = {"", "Margin", "Short"};
      for (const auto& [stock, h] : held) {
        pugi::xml_node row = block.append_child("Row");
        SetAttr(row, "Symbol", ProgramSymbol(stock, ".TW"));
        for (int k = 0; k < 3; ++k) {
          // The cash figures are written even when they are all zero; margin and short figures
          // appear only when the stock had such a fill.
          if (k > 0 && !h.traded[k]) continue;
          const std::string p(kPrefixes[k]);
          // A short sale owes the stock it sold.
          const long remain = k == 2 ? h.sell[k] - h.buy[k] : h.buy[k] - h.sell[k];
          SetAttr(row, (p + "Prev").c_str(), "0");
          SetAttr(row, (p + "Buy").c_str(), std::to_string(h.buy[k]));
          SetAttr(row, (p + "Sell").c_str(), std::to_string(h.sell[k]));
          SetAttr(row, (p + "Remain").c_str(), std::to_string(remain));
          // Selling more than was bought today leaves Remain negative, while Usable stops at 0.
          SetAttr(row, (p + "Usable").c_str(), std::to_string(remain > 0 ? remain : 0));
        }
        // The average over cash and margin buys together: 1000 shares at 50 and 1000 at 52 give
        // 51. Sales do not change it, and a stock without such buys shows 0.
        SetAttr(row, "AvgPrice",
                Number(h.costShares > 0 ? h.cost / static_cast<double>(h.costShares) : 0));
      }
    } else if (kind == "F023") {
      // One row per stock and credit kind: the open lots summed, from the first open date.
      std::map<std::pair<std::string, int>, CCreditLot> sums;
      // Kept apart from the merged lots because the amounts are rounded lot by lot; working them
      // out from the merged lot's average price could differ.
      std::map<std::pair<std::string, int>, std::pair<double, double>> amounts;
      for (const CCreditLot& lot : credit.lots) {
        const auto key = std::make_pair(lot.stockId, lot.kind);
        // The first lot of a key is copied whole. As the lots are in time order, its date is the
        // earliest one.
        auto [it, fresh] = sums.try_emplace(key, lot);
        auto& [amount, collateral] = amounts[key];
        if (!fresh) {
          // The cost needs the old share count and price, so it comes before both are changed.
          // 1000 shares at 100 and 3000 at 104 cost 412000 together, which makes 103 a share.
          const double cost = it->second.price * static_cast<double>(it->second.shares) +
                              lot.price * static_cast<double>(lot.shares);
          it->second.shares += lot.shares;
          it->second.price = cost / static_cast<double>(it->second.shares);
        }
        amount += LotAmount(lot);
        collateral += LotCollateral(lot);
      }
      for (const auto& [key, lot] : sums) {
        const auto& [amount, collateral] = amounts[key];
        AppendCreditRow(block, lot, amount, collateral);
        pugi::xml_node row = block.last_child();
        SetAttr(row, "Date", lot.date);
        SetAttr(row, "Price", Number(lot.price));
      }
    } else if (kind == "F024") {
      for (const CCreditLot& lot : credit.lots) {
        AppendCreditRow(block, lot, LotAmount(lot), LotCollateral(lot));
        pugi::xml_node row = block.last_child();
        SetAttr(row, "MatchDate", lot.date);
        SetAttr(row, "MatchPrice", Number(lot.price));
        SetAttr(row, "OrderNo", lot.orderNo);
      }
    } else if (kind == "F031") {
      if (!credit.credit) {
        // Not a credit account: no figures.
        SetAttr(block, "Category", "-1");
        continue;
      }
      // Valued at each stock's last fill: the broker keeps no quotes of its own.
      double marginValue = 0, shortValue = 0, loans = 0, held = 0;
      // loans sums what was lent on margin lots, and held sums deposit plus sale proceeds of short
      // lots. The stock of the short lots at its last price is what has to be bought back, so it
      // counts as owed.
      for (const CCreditLot& lot : credit.lots) {
        const double value = credit.lastPrice[lot.stockId] * static_cast<double>(lot.shares);
        (lot.kind == 5 ? marginValue : shortValue) += value;
        (lot.kind == 5 ? loans : held) += LotAmount(lot) + LotCollateral(lot);
      }
      const double owed = loans + shortValue;
      // 1000 shares bought on margin at 100 carry a loan of 60000. At a last price of 90 the ratio
      // is 150; at 77 it is about 128.3, which sets Category to 1. With nothing owed the ratio is
      // 0, so Category needs its own test of owed.
      const double ratio = owed > 0 ? (marginValue + held) / owed * 100 : 0;
      // Below 130 % the account is called for more margin.
      SetAttr(block, "Category", owed > 0 && ratio < 130 ? "1" : "0");
      SetAttr(block, "MarginValue", Number(marginValue));
      SetAttr(block, "ShortValue", Number(shortValue));
      SetAttr(block, "MarginAmount", Number(loans));
      SetAttr(block, "ShortAmount", Number(held));
      SetAttr(block, "Ratio", Number(ratio));
    } else if (kind == "F040") {
      // A margin lot uses the line by its loan, a short lot by its full sale value. One of each at
      // a value of 100000 uses 160000 and leaves 4840000. LimitLeft has no floor and can go below
      // zero.
      double used = 0;
      for (const CCreditLot& lot : credit.lots)
        used += lot.kind == 5 ? LotAmount(lot) : LotCollateral(lot);
      const double line = credit.credit ? kCreditLine : 0;
      SetAttr(block, "Limit", Number(line));
      SetAttr(block, "LimitLeft", Number(credit.credit ? line - used : 0));
    } else if (kind == "Q011") {
      const CFutEquity e = FutEquityOf(futBook, m_mark);
      SetAttr(block, "Equity", Number(e.equity));
      SetAttr(block, "RiskValue", Number(e.maintenanceMargin));
      SetAttr(block, "Available", Number(e.excess));
      SetAttr(block, "RiskRate", Number(e.riskRatio));
      SetAttr(block, "MaintRate", Number(kFutMaintenanceRate * 100));
      SetAttr(block, "InitRate", Number(kFutMarginRate * 100));
      SetAttr(block, "OpenPL", Number(e.unrealised));
      SetAttr(block, "Balance", Number(e.balance + e.realised));
    } else if (kind == "Q030" || kind == "Q050") {
      for (const CFutPosition& position : futBook.positions) {
        const double mark = FutMarkOf(position, m_mark);
        const double gain = FutOpenGain(position, mark);
        const bool buy = position.net > 0;
        // The side is carried by buy, so the quantity is written without its sign.
        const long qty = position.net > 0 ? position.net : -position.net;
        const double margin = FutInitialMargin(position, mark);
        // Writes the attributes that both kinds share, splitting the position's margin by
        // quantity. A lot of 2 out of 5 contracts gets 0.4 of it, and the single Q030 row, which
        // passes the whole quantity, gets all of it.
        auto common = [&](pugi::xml_node row, long rowQty, double price, double rowGain) {
          SetAttr(row, "Kind", "0");
          AppendLeg(row, "", ProgramSymbol(position.commId, ".TF"), buy, rowQty, price);
          // The cast cuts towards zero: a gain of 1250.75 is 1250 here, while Balance below keeps
          // the decimals.
          SetAttr(row, "OpenPL", std::to_string(static_cast<long>(rowGain)));
          const double share = qty > 0 ? static_cast<double>(rowQty) / static_cast<double>(qty) : 0;
          SetAttr(row, "HeldMargin", Number(margin * share));
          SetAttr(row, "OrigMargin", Number(margin * share));
          SetAttr(row, "Balance", Number(rowGain));
        };
        if (kind == "Q030") {
          common(block.append_child("Row"), qty, FutAveragePrice(position), gain);
          continue;
        }
        for (const CFutLot& lot : position.lots) {
          pugi::xml_node row = block.append_child("Row");
          // The last factor turns the sign for a short position: a lot sold at 100 and marked at
          // 98 gains 2 per contract, times the multiplier.
          const double lotGain = (mark - lot.open.price) * static_cast<double>(lot.quantity) *
                                 FutMultiplier(position.productType) * (buy ? 1 : -1);
          common(row, lot.quantity, lot.open.price, lotGain);
          SetAttr(row, "MatchDate", lot.open.date);
          SetAttr(row, "OrderNo", lot.open.orderNo);
          // Going through a number drops leading zeros, and an id that does not start with digits
          // becomes 0.
          SetAttr(row, "MatchNo", std::to_string(std::atol(lot.open.matchId.c_str())));
        }
      }
    } else if (kind == "Q020") {
      // One row for each opening lot that a close used up. A close of 5 contracts against lots of
      // 2 and 3 makes two rows, and both legs of a row show that lot's quantity, not the whole
      // close.
      for (const CFutClose& close : futBook.closes)
        for (const CFutLot& opening : close.openings) {
          pugi::xml_node row = block.append_child("Row");
          auto trade = [&](const char* prefix, const CFutFill& fill, long qty) {
            AppendLeg(row, prefix, ProgramSymbol(fill.commId, ".TF"), fill.buy, qty, fill.price);
            const std::string p(prefix);
            SetAttr(row, (p + "MatchDate").c_str(), fill.date);
            SetAttr(row, (p + "OrderNo").c_str(), fill.orderNo);
            SetAttr(row, (p + "MatchNo").c_str(), std::to_string(std::atol(fill.matchId.c_str())));
          };
          trade("Open", opening.open, opening.quantity);
          trade("Close", close.close, opening.quantity);
          SetAttr(row, "Qty", std::to_string(opening.quantity));
          // The sign follows the opening side: bought at 100 and closed at 103 gains 3 per
          // contract, and sold at 100 with the same close loses 3, each times the multiplier.
          const double gain = (close.close.price - opening.open.price) *
                              static_cast<double>(opening.quantity) *
                              FutMultiplier(close.close.productType) * (opening.open.buy ? 1 : -1);
          SetAttr(row, "OffsetPL", Number(gain));
        }
    } else if (kind == "Q040") {
      // The statement: the day's stock fills as a small page.
      std::ostringstream html;
      html << "<html><body><table>";
      // The rows follow the order of the book and are not sorted by time.
      for (const CBrokerOrder& order : m_stock.Orders(account))
        for (const CBrokerMatch& match : order.matches)
          html << "<tr><td>" << match.time.substr(0, 8) << "</td><td>" << order.stockId
               << "</td><td>" << (IsBuySide(order.side) ? "B" : "S") << "</td><td>"
               << Shares(order, match) << "</td><td>" << match.price << "</td></tr>";
      html << "</table></body></html>";
      SetAttr(block, "Text", html.str());
    }
  }
  return XmlText(doc);
}

std::string CBrokerReportService::Fills(const std::string& account,
                                        const std::map<std::string, std::string>& form) {
  // The day's fills, numbered in the books' order (stock first, then futures and options); a
  // reader holding the first i of this reset gets the rest, any other reader the full set.
  struct CFill {
    // Points into the stock and fut vectors below, which must live unchanged until the answer is
    // written.
    const CBrokerOrder* order;
    const CBrokerMatch* match;
    bool fut;
  };
  const std::vector<CBrokerOrder> stock = m_stock.Orders(account);
  const std::vector<CBrokerOrder> fut = m_futOpt.Orders(FutAccountOf(account));
  std::vector<CFill> fills;
  for (const auto* list : {&stock, &fut})
    for (const CBrokerOrder& order : *list)
      for (const CBrokerMatch& match : order.matches)
        fills.push_back({&order, &match, list == &fut});
  // The index a reader holds is a place in this order. Fills of equal time keep the order they
  // were collected in, stock before futures and options, so that repeated requests number them
  // alike.
  std::stable_sort(fills.begin(), fills.end(),
                   [](const CFill& a, const CFill& b) { return a.match->time < b.match->time; });
  const long resets = 1;  // the day's list is rebuilt from the books: one generation a day
  const long heldResets = std::atol(FormValue(form, "r").c_str());
  long held = std::atol(FormValue(form, "i").c_str());
  // With 5 fills, a reader of this reset holding 3 gets numbers 4 and 5, and one holding 5 gets no
  // rows with Full at 0. Holding 0, or more than there are, means starting again with the full
  // set.
  const bool full = heldResets != resets || held <= 0 || held > static_cast<long>(fills.size());
  if (full) held = 0;

  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("Report");
  root.append_attribute("Code") = 0;
  root.append_attribute("Resets") = resets;
  // The number of fills in the whole list, not of the rows sent; it is the count a reader passes
  // back as i.
  root.append_attribute("Last") = static_cast<long long>(fills.size());
  root.append_attribute("Full") = full ? "1" : "0";
  for (size_t i = static_cast<size_t>(held); i < fills.size(); ++i) {
    const CFill& f = fills[i];
    pugi::xml_node row = root.append_child("Fill");
    SetAttr(row, "Index", std::to_string(i + 1));
    SetAttr(row, "Kind", f.fut ? "F" : "S");
    SetAttr(row, "Side", IsBuySide(f.order->side) ? "B" : "S");
    SetAttr(row, "Symbol", ProgramSymbol(f.order->stockId, f.fut ? ".TF" : ".TW"));
    SetAttr(row, "OrderNo", f.order->orderNo);
    SetAttr(row, "MatchNo", std::to_string(std::atol(f.match->matchId.c_str())));
    SetAttr(row, "Date", f.match->time.substr(0, 8));
    // Fifteen characters cover the date, a blank and six digits of time: "20240105 091500123"
    // gives "091500". A shorter text has no full time and gives "0".
    SetAttr(row, "Time", f.match->time.size() >= 15 ? f.match->time.substr(9, 6) : "0");
    const double price = std::atof(f.match->price.c_str());
    if (f.fut) {
      SetAttr(row, "DealType", f.order->tradeType == "O" ? "2" : "1");
      SetAttr(row, "Credit", f.order->orderType == "C" ? "1" : "0");
      SetAttr(row, "Qty", std::to_string(f.match->quantity));
      SetAttr(row, "OrderQty", std::to_string(f.order->qCurrent));
      // Price times contracts, without the contract multiplier.
      SetAttr(row, "Amount", Number(price * static_cast<double>(f.match->quantity)));
    } else {
      const long shares = Shares(*f.order, *f.match);
      // Recovers the shares per unit from the fill, to bring the order's quantity to shares as
      // well: 3 lots are 3000 shares, so the unit is 1000 and an order of 5 lots shows 5000. The
      // test keeps a zero quantity from dividing by zero.
      const long unit = shares / (f.match->quantity > 0 ? f.match->quantity : 1);
      SetAttr(row, "TradeKind", std::to_string(TradeKind(*f.order)));
      SetAttr(row, "Credit", std::to_string(StockCreditKind(*f.order)));
      SetAttr(row, "Qty", std::to_string(shares));
      SetAttr(row, "OrderQty", std::to_string(f.order->qCurrent * unit));
      SetAttr(row, "Amount", Number(price * static_cast<double>(shares)));
    }
    SetAttr(row, "Price", f.match->price);
    // An order without a price text shows the price of this fill instead.
    SetAttr(row, "OrderPrice", f.order->price.empty() ? f.match->price : f.order->price);
    SetAttr(row, "Source", f.order->cid);
  }
  return XmlText(doc);
}

}  // namespace tsbroker
