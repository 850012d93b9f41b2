// The loopback broker answers the trading pages the way the connector expects, refuses what a
// broker refuses, and keeps its book per account.
#include <gtest/gtest.h>
#include <set>
#include <iterator>
#include <pugixml.hpp>

#include "BrokerCipher.h"
#include "BrokerForm.h"
#include "BrokerTestSupport.h"
#include "tsRuvo/TradeSrvMatchRecord.h"
#include "tsRuvo/TradeSrvResult.h"
#include "tsRuvo/TradeSrvResultRecord.h"
#include "tsRuvo/eMatch.h"
#include "tsRuvo/eQueryTrade2.h"
#include "tsRuvo/TradeSrvCrypto.h"
#include "tsRuvo/TradeSrvPost.h"
#include "tsRuvo/TradeSrvTransport.h"

using brokertest::CBrokerFixture;
using brokertest::CPostAnswer;

namespace {

// The error code of an answer, or "" when it has none; rows of /Result/Data.
struct CParsedAnswer {
  // Tells an answer without an error from a body that is no answer at all: errorCode is "" and
  // rows is empty in both, so a test that expects success or an empty list checks this flag as
  // well.
  bool xml = false;
  std::string errorCode;
  std::vector<std::map<std::string, std::string>> rows;
  // Runs parallel to rows: entry i counts the Subrow nodes under the Detail of rows[i].
  std::vector<size_t> subrows;  // per row
};

// Never fails on odd input. A body that does not load as XML, an empty one included, gives the
// default values, and pugixml hands out null nodes with empty attribute values for whatever is
// absent, so the chained calls need no checks.
CParsedAnswer ParseBrokerAnswer(const std::string& body) {
  CParsedAnswer parsed;
  pugi::xml_document doc;
  if (!doc.load_string(body.c_str())) return parsed;
  parsed.xml = doc.child("Result") != nullptr;
  parsed.errorCode = doc.child("Result").child("Error").attribute("Code").value();
  // Reads the first Data element only. An answer with several Data lists, such as the trade
  // book's, has to be walked by the test itself.
  for (pugi::xml_node row : doc.child("Result").child("Data").children("Row")) {
    std::map<std::string, std::string> attrs;
    // An attribute the broker leaves out has no key here, so count() tells an absent attribute
    // from an empty one and at() throws on it.
    for (pugi::xml_attribute a : row.attributes()) attrs[a.name()] = a.value();
    parsed.rows.push_back(attrs);
    size_t n = 0;
    for (pugi::xml_node s : row.child("Detail").children("Subrow")) n += s ? 1 : 0;
    parsed.subrows.push_back(n);
  }
  return parsed;
}

// Only side, quantity and price vary; symbol 2330 and condition R are fixed. The values come back
// as attributes of the answer's row: ("B", "3", "580") gives BS="B", Qoriginal="3" and Cond="R".
std::vector<std::pair<std::string, std::string>> ServerOrderPairs(const std::string& side,
                                                                  const std::string& qty,
                                                                  const std::string& price) {
  // p0..p13 as the single-order page carries them.
  return {{"p0", ""},   {"p1", "0"},   {"p2", "0"},   {"p3", side},  {"p4", "2330"},
          {"p5", qty},  {"p6", "0"},   {"p7", price}, {"p8", ""},    {"p9", "C1"},
          {"p10", ""},  {"p11", ""},   {"p12", "0"},  {"p13", "R"},  {"p14", ""}};
}

}  // namespace

// The form's escaped bytes are Big5 (the connector's form character set); the broker keeps UTF-8.
TEST(BrokerServerTest, FormIsReadAsBig5) {
  struct Case {
    std::string body, value;
  };
  // Big5 characters take two bytes, and the second may lie in the ASCII range and arrive
  // unescaped, so a character can be half escape and half plain letter: %BBO is the bytes BB 4F.
  // The escapes must therefore be resolved before the bytes are converted; converting piece by
  // piece would split such a character.
  const Case cases[] = {
      {"v=%A5x", "\xE5\x8F\xB0"},                          // second byte a letter
      {"v=%BBO%A5%5F+A1", "\xE8\x87\xBA\xE5\x8C\x97 A1"},  // blank as "+"
      {"v=A1%2CA2", "A1,A2"},                              // ASCII unchanged
      {"v=%A5", "\xEF\xBF\xBD"},                           // a lead byte alone: U+FFFD
  };
  for (const Case& c : cases) {
    tsbroker::CBrokerForm form;
    ASSERT_TRUE(form.Parse(c.body)) << c.body;
    EXPECT_EQ(form.Get("v"), c.value) << c.body;
  }
  // An escape cut short fails the whole form, unlike a lone lead byte, which is a complete escape
  // and only turns into a replacement character.
  tsbroker::CBrokerForm broken;
  EXPECT_FALSE(broken.Parse("v=%A"));
}

TEST(BrokerServerTest, AccountBlockIsCheckedLikeABroker) {
  CBrokerFixture broker;
  auto good = broker.AuthPairs("A1", "pw one");
  // Both helpers edit a copy of the valid block, so each case below differs from an accepted one
  // in a single field. A name the block does not hold leaves the copy as it was.
  auto with = [&](const std::string& name, const std::string& value) {
    auto pairs = good;
    for (auto& [n, v] : pairs)
      if (n == name) v = value;
    return pairs;
  };
  auto without = [&](const std::string& name) {
    auto pairs = good;
    std::erase_if(pairs, [&](const auto& p) { return p.first == name; });
    return pairs;
  };
  // Three hours back, -10800 seconds. The case keeps the token made for the fresh stamp and still
  // expects E102, not E103, so the time has to be judged before the token.
  const std::string staleT0 = brokertest::TimeStamp(-3 * 3600);
  // An empty code means the block is taken. The last two cases belong together: a trade page
  // demands the password, while a query page does without it but still refuses a wrong one that is
  // sent.
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> pairs;
    const char* page;
    const char* code;
  } cases[] = {
      {"good query", good, "eQueryAll.aspx", ""},
      {"good order", good, "eQueryAct.aspx", ""},
      {"no token", without("t1"), "eQueryAll.aspx", "E101"},
      {"no user", without("u0"), "eQueryAll.aspx", "E101"},
      {"wrong token", with("t1", "AAAAAAAAAAAAAAAA"), "eQueryAll.aspx", "E103"},
      {"token of another user", with("u0", "A2"), "eQueryAll.aspx", "E103"},
      {"stale time stamp", with("t0", staleT0), "eQueryAll.aspx", "E102"},
      {"time stamp not a time", with("t0", "2026131299xx"), "eQueryAll.aspx", "E102"},
      {"wrong password", with("u4", brokertest::ConnectorPassword("other", broker.secrets.passwordKey)),
       "eQueryAll.aspx", "E105"},
      {"password not ours", with("u4", "bm90IG91cnM="), "eQueryAll.aspx", "E105"},
      {"trade page without password", without("u4"), "eModifyOrder.aspx", "E105"},
      {"query without password", without("u4"), "eQueryAll.aspx", ""},
  };
  for (const Case& c : cases) {
    // Posts the edited pairs as they are; PostPage would build a fresh valid block for its user. A
    // refusal of the block still comes with status 200 and is told only by the XML error code.
    const CPostAnswer answer = broker.PostForm(std::string("/ts/") + c.page,
                                               brokertest::FormEncode(c.pairs));
    ASSERT_EQ(answer.status, 200) << c.what;
    const CParsedAnswer parsed = ParseBrokerAnswer(answer.body);
    EXPECT_TRUE(parsed.xml) << c.what;
    EXPECT_EQ(parsed.errorCode, c.code) << c.what << ": " << answer.body;
  }
  // An account the broker does not hold, with a token that is right for it.
  const CPostAnswer unknown = broker.PostPage("eQueryAll.aspx", "B9", "", {});
  EXPECT_EQ(ParseBrokerAnswer(unknown.body).errorCode, "E104");
}

// A block of several accounts carries one password and the pages act on any of its accounts: the
// broker takes the block only when the password is each account's, whichever comes first.
TEST(BrokerServerTest, ABlockIsTakenOnlyWithEachAccountsPassword) {
  tsbroker::CBrokerOptions options;
  // A1 and A3 share a password and A2 has its own, so blocks can be formed both with and without a
  // common password.
  options.accounts = {{"A1", "pw one"}, {"A2", "pw two"}, {"A3", "pw one"}};
  CBrokerFixture broker(options);
  // Shows that A2 can order with its own password, so the refusals below come from the mix of
  // accounts. This is also the single order A2 is left with at the end.
  ASSERT_EQ(
      ParseBrokerAnswer(
          broker.PostPage("eOrder.aspx", "A2", "pw two", ServerOrderPairs("B", "1", "580")).body)
          .errorCode,
      "");
  // p0 carries the number of records and p1 the first record, whose fields are split by "|". The
  // record orders for A2, while the case that sends it gives the password of A1.
  const std::vector<std::pair<std::string, std::string>> batch = {
      {"p0", "1"}, {"p1", "A2||0|0|B|2330|1|0|580|||"}};
  struct Case {
    const char* what;
    const char* page;
    const char* user;
    const char* password;
    const char* code;
  } cases[] = {
      {"order with the last account's password", "eOrder.aspx", "A2,A1", "pw one", "E105"},
      {"order with the first account's password", "eOrder.aspx", "A1,A2", "pw two", "E105"},
      {"batch for the account whose password is not sent", "eMultiOrder.aspx", "A2,A1", "pw one",
       "E105"},
      {"query with one account's password", "eQueryAll.aspx", "A2,A1", "pw one", "E105"},
      {"query of accounts that share the password", "eQueryAll.aspx", "A1,A3", "pw one", ""},
      {"order of accounts that share the password", "eOrder.aspx", "A3,A1", "pw one", ""},
  };
  for (const Case& c : cases) {
    const std::string page = c.page;
    // The query page gets an empty list of its own parameters; the account block is added by
    // PostPage in every case.
    const auto pairs = page == "eOrder.aspx"        ? ServerOrderPairs("B", "1", "580")
                       : page == "eMultiOrder.aspx" ? batch
                                                    : decltype(batch){};
    const CParsedAnswer answer =
        ParseBrokerAnswer(broker.PostPage(c.page, c.user, c.password, pairs).body);
    EXPECT_EQ(answer.errorCode, c.code) << c.what;
    if (*c.code) {
      EXPECT_TRUE(answer.rows.empty()) << c.what;
    }
  }
  // Counts what the cases left behind: nothing for A1, only the opening order for A2, and one for
  // A3. That last order was sent for the block "A3,A1" without naming an account, so it went to
  // the first account of the block.
  EXPECT_EQ(broker.server->Book().Orders("A1").size(), 0u);
  EXPECT_EQ(broker.server->Book().Orders("A2").size(), 1u);
  EXPECT_EQ(broker.server->Book().Orders("A3").size(), 1u);
}

// A login lists the customer's account and the accounts beside it: futures and options ("-F"),
// Hong Kong ("-H") and emerging stocks ("-E"), which the accounts file knows under the
// customer's account and its password.
TEST(BrokerServerTest, ALoginListsTheCustomersFuturesAccountToo) {
  tsbroker::CBrokerOptions options;
  options.accounts = {{"A1", "pw one"}, {"A2", "pw two"}};
  CBrokerFixture broker(options);
  const CParsedAnswer login = ParseBrokerAnswer(broker.PostPage("eQueryAct.aspx", "A1", "", {}).body);
  const std::pair<const char*, const char*> listed[] = {
      {"A1", "S"}, {"A1-F", "F"}, {"A1-H", "H"}, {"A1-E", "E"}};
  // Must stop the test on a mismatch, since the loop indexes rows by the length of the expected
  // list. The order of the rows is checked too.
  ASSERT_EQ(login.rows.size(), std::size(listed));
  for (std::size_t i = 0; i < std::size(listed); ++i) {
    EXPECT_EQ(login.rows[i].at("AID"), listed[i].first) << i;
    EXPECT_EQ(login.rows[i].at("Type"), listed[i].second) << i;
  }
  const CParsedAnswer futures =
      ParseBrokerAnswer(broker.PostPage("eQueryAct.aspx", "A1-F", "", {}).body);
  ASSERT_EQ(futures.rows.size(), 1u) << "a futures account has no second one";
  EXPECT_EQ(futures.rows[0].at("Type"), "F");

  // The part before the suffix is looked up in the accounts: A1-F takes the password of A1, A3-F
  // fails because there is no A3, and "-F" leaves nothing to look up. An unknown account is
  // reported as E104 even though a password was sent.
  struct Case {
    const char* user;
    const char* password;
    const char* code;
  } cases[] = {{"A1-F", "pw one", ""},
               {"A1-F", "pw two", "E105"},
               {"A1-H", "pw one", ""},
               {"A1-E", "pw two", "E105"},
               {"A3-F", "pw one", "E104"},
               {"-F", "pw one", "E104"}};
  for (const Case& c : cases)
    EXPECT_EQ(ParseBrokerAnswer(broker.PostPage("eQueryAll.aspx", c.user, c.password, {}).body)
                  .errorCode,
              c.code)
        << c.user << " " << c.password;
}

// These refusals are HTTP statuses, in contrast to a bad account block, which gets status 200 and
// an error code in the XML.
TEST(BrokerServerTest, TransportLevelRefusals) {
  CBrokerFixture broker;
  const std::string form = brokertest::FormEncode(broker.AuthPairs("A1", "pw one"));
  EXPECT_EQ(broker.PostForm("/ts/nothere.aspx", form).status, 404);
  EXPECT_EQ(broker.PostForm("/ts/eQueryAll.aspx", form, "text/plain").status, 415);
  EXPECT_EQ(broker.PostForm("/ts/eQueryAll.aspx", "u0=%G1").status, 400);
  // The check page takes an empty post; the connector appends it after a separator.
  const CPostAnswer check = broker.PostForm("/ts//check.aspx", "");
  EXPECT_EQ(check.status, 200);
  EXPECT_TRUE(check.body.empty());

  // The first eight characters of the time stamp are the date. The key header is that date, a dash
  // and a number, as in today + "-5".
  const std::string today = brokertest::TimeStamp().substr(0, 8);
  // Each case has one thing wrong. The first has a well-formed key, so it is refused only because
  // the body was never encrypted; the others spoil the method, the key text or the body.
  struct Case {
    const char* what;
    std::string method, key, body;
  } cases[] = {
      {"plain bytes under M1", "M1", today + "-5", form},
      {"unknown method", "M2", today + "-5", form},
      {"key without dash", "M1", today, form},
      {"key number out of range", "M1", today + "-119", form},
      {"date far away", "M1", "20000101-5", form},
      {"date with a time", "M1", today + "0000-5", form},
      {"empty body", "M1", today + "-5", ""},
  };
  for (const Case& c : cases) {
    const CPostAnswer answer = broker.PostForm(
        "/ts/eQueryAll.aspx", c.body, "application/x-www-form-urlencoded",
        {{"X-ZW-EncMethod", c.method}, {"X-ZW-EncKey", c.key}});
    EXPECT_EQ(answer.status, 400) << c.what;
  }
  // Encrypted right, but the form does not say Enc=M1.
  const std::string keyText = tsbroker::BodyKeyText(std::stoi(today), 5, broker.secrets.phrases);
  const CPostAnswer noEnc = broker.PostForm(
      "/ts/eQueryAll.aspx", tsbroker::Rc4WithKeyText(keyText, form + '\0'),
      "application/x-www-form-urlencoded", {{"X-ZW-EncMethod", "M1"}, {"X-ZW-EncKey", today + "-5"}});
  EXPECT_EQ(noEnc.status, 400);
  const CPostAnswer withEnc = broker.PostForm(
      "/ts/eQueryAll.aspx", tsbroker::Rc4WithKeyText(keyText, form + "&Enc=M1" + '\0'),
      "application/x-www-form-urlencoded", {{"X-ZW-EncMethod", "M1"}, {"X-ZW-EncKey", today + "-5"}});
  EXPECT_EQ(withEnc.status, 200);
  EXPECT_EQ(ParseBrokerAnswer(withEnc.body).errorCode, "");
}

TEST(BrokerServerTest, OrdersAreNumberedModifiedCancelledAndMatched) {
  CBrokerFixture broker;
  CPostAnswer placed =
      broker.PostPage("eOrder.aspx", "A1", "pw one", ServerOrderPairs("B", "3", "580"));
  CParsedAnswer row = ParseBrokerAnswer(placed.body);
  ASSERT_EQ(row.rows.size(), 1u) << placed.body;
  // operator[] gives "" for a missing attribute, so an absent number shows up as a failed check on
  // the next line and not as an exception.
  const std::string orderNo = row.rows[0]["OrderNo"];
  EXPECT_FALSE(orderNo.empty());
  EXPECT_EQ(row.rows[0]["Code"], "0");
  EXPECT_EQ(row.rows[0]["Mode"], "1");
  EXPECT_EQ(row.rows[0]["BS"], "B");
  EXPECT_EQ(row.rows[0]["Qoriginal"], "3");
  EXPECT_EQ(row.rows[0]["Cond"], "R");
  EXPECT_EQ(row.rows[0]["CreateTime"].size(), 18u);

  const CParsedAnswer second = ParseBrokerAnswer(
      broker.PostPage("eOrder.aspx", "A1", "pw one", ServerOrderPairs("S", "1", "590")).body);
  ASSERT_EQ(second.rows.size(), 1u);
  EXPECT_NE(second.rows[0].at("OrderNo"), orderNo);
  // A refused order: the row carries the broker's code and no number.
  const CParsedAnswer refused = ParseBrokerAnswer(
      broker.PostPage("eOrder.aspx", "A1", "pw one", ServerOrderPairs("X", "1", "1")).body);
  ASSERT_EQ(refused.rows.size(), 1u);
  EXPECT_EQ(refused.rows[0].at("Code"), "E201");
  EXPECT_EQ(refused.rows[0].count("OrderNo"), 0u);

  // Always acts on the first order, through p5. The kind selects the change: "2" sets the price,
  // "1" the quantity and "0" cancels. The condition F in p16 replaces the R the order was placed
  // with.
  auto modify = [&](const std::string& kind, const std::string& qty, const std::string& price) {
    std::vector<std::pair<std::string, std::string>> p = {
        {"p0", kind}, {"p1", ""},  {"p2", "0"},  {"p3", "0"},  {"p4", ""},   {"p5", orderNo},
        {"p6", "2330"}, {"p7", "B"}, {"p8", "3"}, {"p9", qty}, {"p10", "0"}, {"p11", "0"},
        {"p12", ""},  {"p13", "0"}, {"p14", price}, {"p15", "0"}, {"p16", "F"}};
    return ParseBrokerAnswer(broker.PostPage("eModifyOrder.aspx", "A1", "pw one", p).body);
  };
  CParsedAnswer changed = modify("2", "3", "575");
  ASSERT_EQ(changed.rows.size(), 1u);
  EXPECT_EQ(changed.rows[0]["Price"], "575");
  EXPECT_EQ(changed.rows[0]["Cond"], "F");
  // The quantity sent is the new total and not the amount to take off: 2 on an order of 3 leaves
  // Qcurrent at 2, while Qoriginal stays 3. The empty price leaves 575 standing, which the average
  // price below depends on.
  changed = modify("1", "2", "");
  EXPECT_EQ(changed.rows[0]["Qcurrent"], "2");
  EXPECT_EQ(changed.rows[0]["Qoriginal"], "3");

  tsbroker::CBrokerOrder order;
  // Match returns an empty text on success, and an empty price means the order's own price, here
  // 575. One lot of the current two is filled, hence partly matched.
  EXPECT_EQ(broker.server->Book().Match("A1", orderNo, 1, "", &order), "");
  EXPECT_EQ(order.state, tsbroker::kStatePartMatched);
  // Matches can also be triggered from outside the process.
  const CPostAnswer control =
      broker.PostForm("/control/match", "account=A1&order=" + orderNo + "&qty=1&price=574");
  EXPECT_EQ(control.status, 200);
  EXPECT_EQ(broker.PostForm("/control/match", "account=A1&order=" + orderNo + "&qty=1").status,
            400);  // nothing left

  const CParsedAnswer all = ParseBrokerAnswer(broker.PostPage("eQueryAll.aspx", "A1", "", {}).body);
  // Only the two accepted orders are listed; the one refused with E201 never entered the book.
  ASSERT_EQ(all.rows.size(), 2u);
  EXPECT_EQ(all.rows[0].at("OrderNo"), orderNo);
  EXPECT_EQ(all.rows[0].at("Qmatched"), "2");
  EXPECT_EQ(all.rows[0].at("State"), "50");
  // One lot at 575 from the direct match and one at 574 from the control page: (575 + 574) / 2 =
  // 574.50. Each match is also a Subrow of its order, which gives the two subrows checked next.
  EXPECT_EQ(all.rows[0].at("AvgPrice"), "574.50");
  EXPECT_EQ(all.subrows[0], 2u);
  EXPECT_EQ(all.subrows[1], 0u);
  // A closed order cannot be changed; the other account sees none of these orders.
  EXPECT_EQ(modify("0", "", "").rows[0]["Code"], "E201");
  EXPECT_TRUE(ParseBrokerAnswer(broker.PostPage("eQueryAll.aspx", "A2", "", {}).body).rows.empty());

  // Cancel through the change page.
  const std::string other = second.rows[0].at("OrderNo");
  // A cancel needs only the kind and the order number; the other parameters of the change page may
  // be left out.
  std::vector<std::pair<std::string, std::string>> cancel = {{"p0", "0"}, {"p5", other}};
  const CParsedAnswer cancelled =
      ParseBrokerAnswer(broker.PostPage("eModifyOrder.aspx", "A1", "pw one", cancel).body);
  ASSERT_EQ(cancelled.rows.size(), 1u);
  EXPECT_EQ(cancelled.rows[0].at("State"), "40");
  EXPECT_EQ(cancelled.rows[0].at("CanCancel"), "N");
}

TEST(BrokerServerTest, BatchPagesAnswerOneRowPerRecord) {
  CBrokerFixture broker;
  // Two accounts in one login: the token is over the joined user text.
  const std::vector<std::pair<std::string, std::string>> orders = {
      {"p0", "3"},
      {"p1", "A1||0|0|B|2330|2|0|580|||"},
      {"p2", "A2||0|0|S|2317|1|0|100|||"},
      {"p3", "A3||0|0|B|2330|1|0|580|||"}};
  const CParsedAnswer placed =
      ParseBrokerAnswer(broker.PostPage("eMultiOrder.aspx", "A1,A2", "pw one", orders).body);
  ASSERT_EQ(placed.rows.size(), 3u);
  EXPECT_EQ(placed.rows[0].count("ErrCode"), 0u);
  EXPECT_EQ(placed.rows[1].at("AID"), "A2");
  EXPECT_EQ(placed.rows[1].at("Price"), "100");
  EXPECT_EQ(placed.rows[2].at("ErrCode"), "E201");  // not an account of this login

  // The order number is the sixth field of a cancel record. The first uses the number just given
  // out; the second names an order that does not exist and is refused without stopping the first.
  const std::vector<std::pair<std::string, std::string>> cancels = {
      {"p0", "2"},
      {"p1", "A1||0|0||" + placed.rows[0].at("OrderNo") + "|2330|B|0"},
      {"p2", "A2||0|0||NOPE|2317|S|0"}};
  const CParsedAnswer cancelled =
      ParseBrokerAnswer(broker.PostPage("eMultiCancelOrder.aspx", "A1,A2", "pw one", cancels).body);
  ASSERT_EQ(cancelled.rows.size(), 2u);
  EXPECT_EQ(cancelled.rows[0].at("State"), "40");
  EXPECT_EQ(cancelled.rows[1].at("ErrCode"), "E201");

  const CParsedAnswer all = ParseBrokerAnswer(broker.PostPage("eQueryAll.aspx", "A1,A2", "", {}).body);
  // The cancelled order stays listed beside the one of A2, and the refused third record left
  // nothing in the book.
  EXPECT_EQ(all.rows.size(), 2u);
  const CParsedAnswer accounts =
      ParseBrokerAnswer(broker.PostPage("eQueryAct.aspx", "A1,A2", "", {}).body);
  ASSERT_EQ(accounts.rows.size(), 2u);
  EXPECT_EQ(accounts.rows[1].at("AID"), "A2");
  // The block's one password is checked when it is sent.
  EXPECT_EQ(
      ParseBrokerAnswer(broker.PostPage("eQueryAll.aspx", "A1,A2", "pw two", {}).body).errorCode,
      "E105");
}

TEST(BrokerServerTest, CheckPagesAnswerTheirData) {
  CBrokerFixture broker;
  // Posted without an account block, which this page does not ask for. It wants all four
  // parameters: the same post without p3 is answered with E301 below.
  const CPostAnswer sign =
      broker.PostForm("/ts/eCASignCheck.aspx", "p0=s&p1=c&p2=d&p3=e");
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(sign.body.c_str()));
  EXPECT_STREQ(doc.child("Result").child("Data").attribute("Result").value(), "0");
  EXPECT_FALSE(std::string(doc.child("Result").attribute("ServerTime").value()).empty());
  EXPECT_EQ(ParseBrokerAnswer(broker.PostForm("/ts/eCASignCheck.aspx", "p0=s&p1=c&p2=d").body)
                .errorCode,
            "E301");
  const CPostAnswer text = broker.PostPage("eAccountStatusHtm.aspx", "A1", "", {});
  // Loading again discards the former tree, so nodes taken from the first answer must not be used
  // after this.
  ASSERT_TRUE(doc.load_string(text.body.c_str()));
  EXPECT_NE(std::string(doc.child("Result").child("Data").text().get()).find("A1"), std::string::npos);
}

// The connector's own transport posts an encrypted form; the broker answers packed and
// encrypted, and the connector reads it: the two sides agree on every key.
TEST(BrokerServerTest, ConnectorTransportTalksToTheBroker) {
  tsbroker::CBrokerOptions options = CBrokerFixture::DefaultOptions();
  options.gzipAnswers = true;
  options.encryptAnswers = true;
  CBrokerFixture broker(options);
  // Comes before the transport encrypts anything; 0 means success, and a failure ends the test
  // here.
  ASSERT_EQ(GetTradeSrvCrypto().AcquireContext(), 0u);
  // Both sides derive the RC4 key from these phrases, so the transport is given the broker's own,
  // in the same order.
  std::vector<std::string> phrases(broker.secrets.phrases.begin(), broker.secrets.phrases.end());
  CTradeSrvTransport transport(1, 0, "M1", phrases);
  auto pairs = broker.AuthPairs("A1", "pw one");
  const auto order = ServerOrderPairs("MB", "2", "581");
  pairs.insert(pairs.end(), order.begin(), order.end());
  CTradeSrvPost post;
  post.m_url = broker.Url("/ts/eOrder.aspx");
  // The form is handed over as plain text and without the Enc pair, which the broker demands of an
  // encrypted post. Encrypting and completing it is left to the transport.
  post.m_params = brokertest::FormEncode(pairs);
  post.m_timeout = 60;
  post.m_encrypt = 1;
  ASSERT_TRUE(transport.Send(post)) << post.m_errorText;
  // The answer is already decrypted and unpacked at this point, so it parses as plain XML.
  const CParsedAnswer answer = ParseBrokerAnswer(post.m_answer);
  ASSERT_EQ(answer.rows.size(), 1u) << post.m_answer;
  const auto orders = broker.server->Book().Orders("A1");
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0].orderNo, answer.rows[0].at("OrderNo"));
  EXPECT_EQ(orders[0].side, "MB");
  EXPECT_EQ(orders[0].qOriginal, 2);
}

TEST(BrokerServerTest, MatchAndPositionQueriesFollowTheBook) {
  CBrokerFixture broker;
  // at() throws when the order was refused, so the test ends here and does not go on with an empty
  // order number.
  const std::string buy =
      ParseBrokerAnswer(
          broker.PostPage("eOrder.aspx", "A1", "pw one", ServerOrderPairs("B", "5", "100")).body)
          .rows.at(0)
          .at("OrderNo");
  const std::string sell =
      ParseBrokerAnswer(
          broker.PostPage("eOrder.aspx", "A1", "pw one", ServerOrderPairs("S", "4", "110")).body)
          .rows.at(0)
          .at("OrderNo");
  tsbroker::CBrokerBook& book = broker.server->Book();
  // Three matches in all: 3 lots at the order's price of 100, 2 at 102 and 1 at the sell order's
  // 110. The checks below are worked out from these, starting with the amounts 300, 204 and 110.
  ASSERT_EQ(book.Match("A1", buy, 3, "", nullptr), "");
  ASSERT_EQ(book.Match("A1", buy, 2, "102", nullptr), "");
  ASSERT_EQ(book.Match("A1", sell, 1, "", nullptr), "");

  const CParsedAnswer matches = ParseBrokerAnswer(broker.PostPage("eMatch.aspx", "A1", "", {}).body);
  ASSERT_EQ(matches.rows.size(), 3u);
  EXPECT_EQ(matches.rows[1].at("Price"), "102");
  EXPECT_EQ(matches.rows[1].at("Qmatched"), "2");
  EXPECT_EQ(matches.rows[2].at("BS"), "S");
  EXPECT_EQ(matches.rows[0].at("MatchTime").size(), 9u);

  // The connector's page reads the broker's answer into one match record per match (the three
  // matches may share one millisecond, which leaves their order open).
  {
    CTradeSrvResultRecord record;
    CTradeSrvResult result;
    // Must come before the parse, as the page delivers its records through the result into the
    // attached record.
    result.AttachResultRecord(&record);
    eMatch page;
    ASSERT_TRUE(page.ParseResultAnswer(broker.PostPage("eMatch.aspx", "A1", "", {}).body, &result));
    using R = CTradeSrvMatchRecord;
    // A multiset compares the records without regard to their order and still counts duplicates.
    std::multiset<std::string> seen;
    for (const CTradeSrvRecordBase* base : record.m_records) {
      const R* match = dynamic_cast<const R*>(base);
      ASSERT_TRUE(match);
      EXPECT_EQ(match->Field(R::MatchTimeMs).size(), 10u);
      // The connector's records give the side as 1 for a buy and 2 for a sell, where the broker's
      // row has B and S. The amount is quantity times price, so 2 lots at 102 read 204.00.
      seen.insert(match->Field(R::OrderNo) + " " + match->Field(R::BS) + " " +
                  match->Field(R::Amount));
    }
    EXPECT_EQ(seen, (std::multiset<std::string>{buy + " 1 300.00", buy + " 1 204.00",
                                                sell + " 2 110.00"}));
  }

  const CParsedAnswer positions =
      ParseBrokerAnswer(broker.PostPage("ePositionList.aspx", "A1", "", {}).body);
  ASSERT_EQ(positions.rows.size(), 1u);
  EXPECT_EQ(positions.rows[0].at("Qty"), "4000");  // 5 lots bought, 1 sold: in shares
  // The average of the buys alone: (3 * 100 + 2 * 102) / 5 = 100.80. The lot sold at 110 lowers
  // the quantity but not this price.
  EXPECT_EQ(positions.rows[0].at("Price"), "100.80");

  // The trade book: orders, matches and positions in three typed lists.
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(broker.PostPage("eQueryTrade2.aspx", "A1", "", {}).body.c_str()));
  // Keyed by the Type of each Data list: "0" holds the 2 orders, "1" the 3 matches and "2" the
  // single position.
  std::map<std::string, size_t> rowsByType;
  for (pugi::xml_node data : doc.child("Result").children("Data")) {
    size_t n = 0;
    for (pugi::xml_node r : data.children("Row")) n += r ? 1 : 0;
    rowsByType[data.attribute("Type").value()] = n;
  }
  EXPECT_EQ(rowsByType, (std::map<std::string, size_t>{{"0", 2}, {"1", 3}, {"2", 1}}));
  const pugi::xml_node position =
      doc.child("Result").find_child_by_attribute("Data", "Type", "2").child("Row");
  // Lots bought and lots sold, kept apart here, while the position list gives only the net 4000
  // shares.
  EXPECT_STREQ(position.attribute("Qty0Info4").value(), "5");
  EXPECT_STREQ(position.attribute("Qty0Info5").value(), "1");
  // The connector's trade book page makes typed records of all three lists.
  {
    CTradeSrvResultRecord record;
    CTradeSrvResult result;
    result.AttachResultRecord(&record);
    eQueryTrade2 page;
    ASSERT_TRUE(page.ParseResultAnswer(broker.PostPage("eQueryTrade2.aspx", "A1", "", {}).body,
                                       &result));
    std::map<std::string, int> kinds;
    // Every record must carry a Kind equal to the Type of the list it came from, so the counts
    // match those of the raw XML above.
    for (const CTradeSrvRecordBase* r : record.m_records) ++kinds[r->Field(CTradeSrvRecordBase::Kind)];
    EXPECT_EQ(kinds, (std::map<std::string, int>{{"0", 2}, {"1", 3}, {"2", 1}}));
  }
  // Pages whose lists this broker never fills answer empty, not with an error.
  const CParsedAnswer gains = ParseBrokerAnswer(broker.PostPage("eGains.aspx", "A1", "", {}).body);
  // Checked first because a body that is not XML would also have no error code and no rows.
  EXPECT_TRUE(gains.xml);
  EXPECT_EQ(gains.errorCode, "");
  EXPECT_TRUE(gains.rows.empty());
}
