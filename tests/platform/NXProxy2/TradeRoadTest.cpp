// The trade road end to end: the proxy logs in to the loopback broker through the broker's
// trading-server connector, an order placed through the connector lands in the broker's book,
// the order, match and position queries read it back, and the connector's logs keep every secret
// out.

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "BrokerSecrets.h"
#include "BrokerServer.h"
#include "NXProxy2/AccFlags.h"
#include "NXProxy2/NXProxy2.h"
#include "NXProxy2/TradeSrvAccount.h"
#include "NXProxy2/TradeSrvObject.h"
#include "NXProxy2/TradeSrvService.h"
#include "QOLog/QOLog.h"
#include "tsRuvo/TradeSrvLogs.h"
#include "tests/ca/caRuvo/CaTestCerts.h"
#include "tests/tsRuvo/ConnectorLogMarks.h"
#include "support/FileText.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"
#include "win/Codec.h"

namespace {

// One record of a uniform result text: its fields F0.. and the fields of its details.
struct ResultRecord {
  std::vector<std::string> fields;
  std::vector<std::vector<std::string>> details;
};

std::vector<std::string> FieldsOf(const pugi::xml_node& node) {
  std::vector<std::string> fields;
  for (int i = 0; node.attribute(("F" + std::to_string(i)).c_str()); ++i)
    fields.emplace_back(node.attribute(("F" + std::to_string(i)).c_str()).value());
  return fields;
}

// The result code and records of a connector result text (Big5, declared so).
int ReadResult(const std::string& big5, std::vector<ResultRecord>* records) {
  std::string text = win::Big5ToUtf8(big5);
  text.erase(0, text.find("<Result"));
  pugi::xml_document doc;
  if (!doc.load_string(text.c_str())) return -1;
  const pugi::xml_node result = doc.child("Result");
  if (!result) return -1;
  if (records) {
    records->clear();
    for (pugi::xml_node r : result.child("Data").child("Records").children("Record")) {
      ResultRecord rec;
      rec.fields = FieldsOf(r);
      for (pugi::xml_node d : r.children("Detail")) rec.details.push_back(FieldsOf(d));
      records->push_back(std::move(rec));
    }
  }
  return result.attribute("Code").as_int();
}

const char* kLoginId = "A987654321";
const char* kPassword = "Pw-Secret-77";

class TradeRoadTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(m_wnd.CreateTop(0, 0, 10, 10, WS_POPUP));
    std::string error;
    ASSERT_TRUE(tsbroker::LoadBrokerSecrets(QO_SHIPPED_TS_CONFIG, &m_secrets, &error)) << error;
  }
  void TearDown() override {
    NXPFini();
    NXPSetSettingsFile(nullptr);
    if (m_broker) m_broker->Stop();
    m_wnd.DestroyWindow();
  }

  // The broker as scripts/run starts it: answers packed and encrypted. The service's settings
  // may add lines of their own.
  void StartBroker(std::map<std::string, std::string> accounts = {},
                   const std::string& serviceLines = {}) {
    tsbroker::CBrokerOptions options;
    options.gzipAnswers = true;
    options.encryptAnswers = true;
    options.accounts = std::move(accounts);
    options.certs = m_brokerCerts;
    m_broker = std::make_unique<tsbroker::CBrokerServer>(m_secrets, options);
    std::string error;
    ASSERT_TRUE(m_broker->Start(&error)) << error;
    UseBrokerPort(m_broker->Port(), serviceLines);
  }

  // The shipped connector configuration, pointed at the port, as the proxy's connector settings.
  void UseBrokerPort(int port, const std::string& serviceLines = {}) {
    std::string config = ReadAll(QO_SHIPPED_TS_CONFIG);
    config = std::regex_replace(config, std::regex("127\\.0\\.0\\.1:18450"),
                                "127.0.0.1:" + std::to_string(port));
    const auto configPath = QoTestScratch() / "tsRuvo.xml";
    std::ofstream(configPath, std::ios::binary) << config;
    const auto ini = QoTestScratch() / "NXProxy2.ini";
    std::ofstream(ini) << "[Proxy]\nConnector=tsRuvo\nConnectorConfig=" << configPath.string()
                       << "\n[Services]\nCount=1\n[Service1]\nID=RUVO\nName=Ruvo\n"
                       << serviceLines;
    NXPSetSettingsFile(ini.string().c_str());
  }

  ITSObject* Service() {
    if (!NXPInit(m_wnd.GetSafeHwnd(), "svc", 1)) return nullptr;
    ITSObject* object = nullptr;
    NXP_NOTIFYPARAM notify{m_wnd.GetSafeHwnd(), 1337, 0, nullptr};
    return NXPGetTSObject("RUVO", &object, &notify) ? object : nullptr;
  }

  // Runs a login through the proxy as the program does and hands out its typed result.
  ITSResultLogin* Login(ITSObject* object, const char* loginId, const char* password,
                        int accType = QOV_ACC_STOCK) {
    NXP_LOGIN_INFO info{};
    info.nSeparate = 1;
    info.nAccType = accType;
    std::strcpy(info.szLoginID, loginId);
    std::strcpy(info.szPassword, password);
    ITSRequest* request = nullptr;
    if (!NXPRequest_Login(object, &request, &info)) return nullptr;
    m_wnd.Clear();
    NXP_NOTIFYPARAM notify{m_wnd.GetSafeHwnd(), 1500, 5, nullptr};
    ITSResultLogin* login = nullptr;
    if (request->Call(&notify) >= 0 && PumpUntil([&] { return m_wnd.Count(1500) == 1; })) {
      ITSResult* result = nullptr;
      if (request->GetResult(&result) == S_OK) {
        NXPResult_Login(result, &login);
        result->Release();
      }
    }
    request->Release();
    return login;
  }

  // Logs kLoginId in through the service and hands out the connector object behind it.
  void LogInConnector(ITSObject* object, ITradeSrvObject** connector) {
    ITSResultLogin* login = Login(object, kLoginId, kPassword);
    ASSERT_NE(login, nullptr);
    ASSERT_EQ(login->GetLoginCode(), NXP_LOGIN_OK);
    login->Release();
    *connector = NXPGetTradeSrvObject();
    ASSERT_NE(*connector, nullptr);
  }

  // Starts the broker and the service, marks both connector logs, then logs kLoginId in.
  void StartMarkedLogin(ITSObject** object, ITradeSrvObject** connector) {
    StartBroker();
    *object = Service();
    ASSERT_NE(*object, nullptr);
    m_logs.emplace();
    ASSERT_TRUE(m_logs->HaveFiles());
    ASSERT_NO_FATAL_FAILURE(LogInConnector(*object, connector));
  }

  void Logout(ITSObject* object) {
    NXP_LOGOUT_INFO info{};
    info.nSeparate = 1;
    std::strcpy(info.szLoginID, kLoginId);
    ITSRequest* request = nullptr;
    ASSERT_EQ(NXPRequest_Logout(object, &request, &info), 1);
    m_wnd.Clear();
    NXP_NOTIFYPARAM notify{m_wnd.GetSafeHwnd(), 1501, 0, nullptr};
    ASSERT_GE(request->Call(&notify), 0);
    ASSERT_TRUE(PumpUntil([&] { return m_wnd.Count(1501) == 1; }));
    ITSResult* result = nullptr;
    ASSERT_EQ(request->GetResult(&result), S_OK);
    EXPECT_EQ(result->GetResultCode(), 0);
    result->Release();
    request->Release();
  }

  // A stock order through the connector: buy 2 lots of 2330 at 600 for the account.
  int PlaceOrder(ITradeSrvObject* connector, const std::string& account, std::string* text) {
    CTradeSrvAccount acc;
    acc.m_user = account;
    acc.m_text4 = account;
    acc.m_password = kPassword;
    acc.m_marketType = 1;
    CTradeSrvSignature signature;
    for (int i = 0; i < 7; ++i) signature.m_texts[i] = "SigSecret" + std::to_string(i);
    TradeSrvParamRecords records = {
        {"0", "0", "0", "1", "2330", "2", "0", "600", "", "C1", "", "", "0", "0"}};
    return connector->Request(2, 1, {&acc}, &signature, records, nullptr, *text, nullptr);
  }

  // A stock query of the account through the connector: 3 orders with their match details,
  // 4 today's matches, 7 credit and positions.
  int Query(ITradeSrvObject* connector, int command, const std::string& account,
            std::string* text) {
    CTradeSrvAccount acc;
    acc.m_user = account;
    acc.m_text4 = account;
    acc.m_password = kPassword;
    acc.m_marketType = 1;
    TradeSrvParamRecords records(1);
    return connector->Request(2, command, {&acc}, nullptr, records, nullptr, *text, nullptr);
  }

  // The account block the program sends with an order: the customer's id and trade password.
  static NXP_ACCOUNT_INFO AccountBlock(const std::string& account, int nAccType) {
    NXP_ACCOUNT_INFO block{};
    std::strcpy(block.szAccount, account.c_str());
    std::strcpy(block.szPassword, kPassword);
    std::strcpy(block.szID, kLoginId);
    block.nAccType = nAccType;
    return block;
  }
  // A new buy order, limited for the day ('R').
  static NXP_ORDER_INFO NewBuyOrder(int nMarket, const char* symbol, int nQty, const char* price) {
    NXP_ORDER_INFO o{};
    o.nMarket = nMarket;
    o.nAction = NXP_ORDER_NEW;
    o.nSide = 'B';
    std::strcpy(o.szSymbol, symbol);
    o.nQty = nQty;
    std::strcpy(o.szPrice, price);
    o.nCond = 'R';
    return o;
  }
  // The order goes through the service; the broker's book then holds it alone and fills one lot.
  void PlaceAndFillOne(ITSObject* object, NXP_ORDER_INFO& o, NXP_ACCOUNT_INFO& account,
                       tsbroker::CBrokerBook& book) {
    ITSResult* result = nullptr;
    ASSERT_EQ(object->Execute(NXP_REQ_ORDER, &o, sizeof o, &account, 1, &result), S_OK);
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->GetResultCode(), 0) << result->GetDescription();
    result->Release();
    const std::vector<tsbroker::CBrokerOrder> orders = book.Orders(account.szAccount);
    ASSERT_EQ(orders.size(), 1u);
    ASSERT_EQ(book.Match(account.szAccount, orders[0].orderNo, 1, "", nullptr), "");
  }

  CRecordingWnd m_wnd{"road"};
  tsbroker::CBrokerSecrets m_secrets;
  std::unique_ptr<tsbroker::CBrokerServer> m_broker;
  tsbroker::CBrokerCertOptions m_brokerCerts;  // none: no account signs
  std::optional<CConnectorLogMarks> m_logs;  // what the log tests' run wrote
};

TEST_F(TradeRoadTest, LoginPlacesAnOrderAndReadsItBackWithItsMatch) {
  StartBroker();
  ITSObject* object = Service();
  ASSERT_NE(object, nullptr);
  ITSResultLogin* login = Login(object, kLoginId, kPassword);
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(login->GetLoginCode(), NXP_LOGIN_OK) << login->GetDescription();
  EXPECT_STREQ(login->GetTradeID(), kLoginId);
  // The stock account and the customer's emerging-stock account, a stock account with its flag.
  ASSERT_EQ(login->GetAccCount(), 2);
  NXP_ACCOUNT_RECORD account{};
  ASSERT_TRUE(login->GetAccount(1, &account));
  EXPECT_EQ(std::string(account.szAccount), std::string(kLoginId) + "-E");
  EXPECT_EQ(account.nAccType, 1);
  EXPECT_EQ(account.nAccFlag, QOV_ACC_FLAG_EMERGING);
  ASSERT_TRUE(login->GetAccount(0, &account));
  EXPECT_STREQ(account.szAccount, kLoginId);  // the loopback broker's account is its login
  EXPECT_EQ(account.nAccType, 1);
  EXPECT_EQ(account.nAccFlag, 0);
  EXPECT_STREQ(account.szUID, kLoginId);
  EXPECT_EQ(std::strlen(account.szPassword), 0u);  // the program sets it, never the answer
  EXPECT_EQ(std::string(login->GetTradeDate()).size(), 8u);
  login->Release();
  int state = -1;
  ASSERT_EQ(object->GetState(&state), S_OK);
  EXPECT_EQ(state, 2);

  // The login set the stock market flag: a stock order goes out and lands in the book.
  ITradeSrvObject* connector = NXPGetTradeSrvObject();
  ASSERT_NE(connector, nullptr);
  int flags = 0;
  connector->GetMarketFlags(&flags);
  EXPECT_EQ(flags & 1, 1);
  std::string text;
  ASSERT_EQ(PlaceOrder(connector, kLoginId, &text), 1) << text;
  std::vector<ResultRecord> records;
  ASSERT_EQ(ReadResult(text, &records), 0) << text;
  const std::vector<tsbroker::CBrokerOrder> book = m_broker->Book().Orders(kLoginId);
  ASSERT_EQ(book.size(), 1u);
  EXPECT_EQ(book[0].stockId, "2330");
  EXPECT_EQ(book[0].side, "B");
  EXPECT_EQ(book[0].price, "600");
  ASSERT_EQ(records.size(), 1u);
  ASSERT_GT(records[0].fields.size(), 1u);
  EXPECT_EQ(records[0].fields[1], book[0].orderNo);

  // The exchange matches half of it; the order query returns the order with its match.
  ASSERT_EQ(m_broker->Book().Match(kLoginId, book[0].orderNo, book[0].qOriginal / 2, "", nullptr),
            "");
  text.clear();
  ASSERT_EQ(Query(connector, 3, kLoginId, &text), 1) << text;
  ASSERT_EQ(ReadResult(text, &records), 0) << text;
  ASSERT_EQ(records.size(), 1u) << text;
  EXPECT_NE(std::find(records[0].fields.begin(), records[0].fields.end(), book[0].orderNo),
            records[0].fields.end())
      << text;
  EXPECT_NE(std::find(records[0].fields.begin(), records[0].fields.end(), "2330"),
            records[0].fields.end());
  ASSERT_EQ(records[0].details.size(), 1u) << text;
  EXPECT_NE(std::find(records[0].details[0].begin(), records[0].details[0].end(),
                      std::to_string(book[0].qOriginal / 2)),
            records[0].details[0].end())
      << text;

  // Today's matches: the one match of the order.
  text.clear();
  ASSERT_EQ(Query(connector, 4, kLoginId, &text), 1) << text;
  ASSERT_EQ(ReadResult(text, &records), 0) << text;
  ASSERT_EQ(records.size(), 1u) << text;
  ASSERT_GT(records[0].fields.size(), 8u) << text;
  EXPECT_EQ(records[0].fields[2], "2330");
  EXPECT_EQ(records[0].fields[6], std::to_string(book[0].qOriginal / 2));
  EXPECT_EQ(records[0].fields[8], book[0].orderNo);

  // The positions (after the credit page): what the match bought.
  text.clear();
  ASSERT_EQ(Query(connector, 7, kLoginId, &text), 1) << text;
  ASSERT_EQ(ReadResult(text, &records), 0) << text;
  ASSERT_EQ(records.size(), 1u) << text;
  ASSERT_GT(records[0].fields.size(), 5u) << text;
  EXPECT_EQ(records[0].fields[2], "2330");
  EXPECT_EQ(records[0].fields[5], std::to_string(book[0].qOriginal / 2));

  Logout(object);
  ASSERT_EQ(object->GetState(&state), S_OK);
  EXPECT_EQ(state, 0);
  object->Release();
}

// A login of any market takes the customer's futures and options account too: a futures order
// on it goes to the broker's futures book, the futures order list reads it back into records,
// with its fill once the exchange matched it, the position page its open contract, and the
// notice's one-order query finds it. A stock login leaves the futures account out.
TEST_F(TradeRoadTest, TheFuturesAccountsOrderAndItsFillReadBackFromTheFuturesOrderList) {
  StartBroker();
  ITSObject* object = Service();
  ASSERT_NE(object, nullptr);
  const std::string futures = std::string(kLoginId) + "-F";
  {
    ITSResultLogin* stock = Login(object, kLoginId, kPassword);
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(stock->GetAccCount(), 2) << "a stock login takes no futures account";
    stock->Release();
  }
  ITSResultLogin* login = Login(object, kLoginId, kPassword, QOV_ACC_DEFAULT);
  ASSERT_NE(login, nullptr);
  // The broker's list: stock, futures, Hong Kong, emerging stock.
  ASSERT_EQ(login->GetAccCount(), 4);
  NXP_ACCOUNT_RECORD record{};
  ASSERT_TRUE(login->GetAccount(1, &record));
  EXPECT_EQ(std::string(record.szAccount), futures);
  EXPECT_EQ(record.nAccType, QOV_ACC_FUTOPT);
  ASSERT_TRUE(login->GetAccount(2, &record));
  EXPECT_EQ(std::string(record.szAccount), std::string(kLoginId) + "-H");
  EXPECT_EQ(record.nAccType, QOV_ACC_HK);
  login->Release();
  ITradeSrvObject* connector = NXPGetTradeSrvObject();
  ASSERT_NE(connector, nullptr);
  int flags = 0;
  connector->GetMarketFlags(&flags);
  EXPECT_EQ(flags & 2, 2) << "the futures commands run";

  NXP_ACCOUNT_INFO account = AccountBlock(futures, QOV_ACC_FUTOPT);
  NXP_ORDER_INFO o = NewBuyOrder(1, "FITX00", 2, "22000");
  ASSERT_NO_FATAL_FAILURE(PlaceAndFillOne(object, o, account, m_broker->FutOptBook()));
  const std::vector<tsbroker::CBrokerOrder> book = m_broker->FutOptBook().Orders(futures);
  ITSResult* result = nullptr;

  NXP_TFX_QUERY_INFO query{};
  query.nFlag = 1;
  query.nTradeType = 8;
  result = nullptr;
  ASSERT_EQ(
      object->Execute(NXP_REQ_TFX_QUERY_ORDER, &query, sizeof query, &account, 1, &result), S_OK);
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(result->GetResultCode(), 0) << result->GetDescription();
  ITSResultRecords* records = nullptr;
  ASSERT_EQ(NXPResult_TFXQueryAll(result, &records), 1);
  ASSERT_EQ(records->GetCount(), 1);
  EXPECT_EQ(records->GetRecordSize(), static_cast<int>(sizeof(NXP_TFX_QUERYORDER_RECORD)));
  const auto* row = static_cast<const NXP_TFX_QUERYORDER_RECORD*>(records->GetRecord(0));
  EXPECT_EQ(std::string(row->order.szAccount), futures);
  EXPECT_EQ(std::string(row->order.szOrderNo), book[0].orderNo);
  EXPECT_STREQ(row->order.szSymbol, "FITX00");
  EXPECT_EQ(row->order.nSide, 'B');
  EXPECT_EQ(row->order.nQtyOriginal, 2);
  EXPECT_EQ(row->order.nQtyMatched, 1);
  EXPECT_EQ(row->order.nQtyRemain, 1);
  EXPECT_EQ(row->order.nState, 30) << "partly matched, still working";
  EXPECT_EQ(row->order.nMatchCount, 1);
  EXPECT_STREQ(row->szSymbol2, "");
  records->Release();
  result->Release();

  // The open position the fill made, from the broker's position page.
  NXP_TFX_QUERYOI_INFO oi{};
  result = nullptr;
  ASSERT_EQ(object->Execute(NXP_REQ_TFX_QUERY_OI, &oi, sizeof oi, &account, 1, &result), S_OK);
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(result->GetResultCode(), 0) << result->GetDescription();
  ASSERT_EQ(NXPResult_TFXQueryOI(result, &records, nullptr), 1);
  ASSERT_EQ(records->GetCount(), 1);
  const auto* position = static_cast<const NXP_TFX_QUERYOI_REC*>(records->GetRecord(0));
  EXPECT_EQ(std::string(position->szAccount), futures);
  EXPECT_STREQ(position->szSymbol, "FITX00");
  EXPECT_STREQ(position->szSymbol2, "");
  EXPECT_EQ(position->nKind, 5) << "a futures contract";
  EXPECT_EQ(position->nSide, 'B');
  EXPECT_EQ(position->nQty, 1);
  EXPECT_GT(position->dAvgPrice, 0);
  // The day's contracts: 2 bought ordered (1 still working), 1 of them filled, none sold.
  EXPECT_EQ(position->nAdjQty[0], 2);
  EXPECT_EQ(position->nAdjQty[1], 0);
  EXPECT_EQ(position->nAdjQty[2], 1);
  EXPECT_EQ(position->nAdjQty[3], 0);
  EXPECT_STREQ(position->szCurrency, "NTD");
  records->Release();
  result->Release();

  // The same positions at once on this thread; a query without its account block fails.
  records = nullptr;
  ASSERT_EQ(NXPGet_TFXQueryOI(object, &account, &oi, &records), 1);
  ASSERT_NE(records, nullptr);
  ASSERT_EQ(records->GetCount(), 1);
  position = static_cast<const NXP_TFX_QUERYOI_REC*>(records->GetRecord(0));
  EXPECT_STREQ(position->szSymbol, "FITX00");
  EXPECT_EQ(position->nQty, 1);
  records->Release();
  EXPECT_EQ(NXPGet_TFXQueryOI(object, nullptr, &oi, &records), 0);
  EXPECT_EQ(records, nullptr);

  std::strcpy(query.szOrderNo, book[0].orderNo.c_str());
  ITSResultTFXQueryOrderMatch* match = nullptr;
  ASSERT_EQ(NXPGet_TFXQueryOrderMatch2(object, &account, &query, &match), 1);
  ASSERT_NE(match, nullptr);
  ASSERT_NE(match->GetOrder(), nullptr);
  EXPECT_EQ(std::string(match->GetOrder()->order.szOrderNo), book[0].orderNo);
  ASSERT_EQ(match->GetMatchCount(), 1);
  EXPECT_EQ(match->GetMatch(0)->match.nQty, 1);
  EXPECT_EQ(std::string(match->GetMatch(0)->match.szOrderNo), book[0].orderNo);
  match->Release();
  std::strcpy(query.szOrderNo, "NO-SUCH");
  ASSERT_EQ(NXPGet_TFXQueryOrderMatch2(object, &account, &query, &match), 1);
  EXPECT_EQ(match->GetOrder(), nullptr);
  match->Release();
  std::memset(&account, 0, sizeof account);
  object->Release();
}

// A refused password, an unreachable broker and an empty login id are failed logins with the
// connector's code and texts, never a login without accounts that reads as success.
TEST_F(TradeRoadTest, RefusedAndUnreachableLoginsFail) {
  StartBroker({{kLoginId, kPassword}});
  ITSObject* object = Service();
  ASSERT_NE(object, nullptr);
  {
    ITSResultLogin* login = Login(object, kLoginId, "wrong");
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->GetLoginCode(), 8200);
    EXPECT_STREQ(login->GetErrorCode(), "E105");
    EXPECT_STREQ(login->GetDescription(), "password refused");
    EXPECT_STREQ(login->GetTradeID(), "");
    EXPECT_EQ(login->GetAccCount(), 0);
    login->Release();
    int state = -1;
    ASSERT_EQ(object->GetState(&state), S_OK);
    EXPECT_EQ(state, 0);
  }
  {
    ITSResultLogin* login = Login(object, "", kPassword);
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->GetLoginCode(), NXP_LOGIN_NOT_AVAILABLE);
    EXPECT_EQ(login->GetAccCount(), 0);
    login->Release();
  }
  {
    ITSResultLogin* login = Login(object, kLoginId, kPassword);
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->GetLoginCode(), NXP_LOGIN_OK);
    login->Release();
  }
  m_broker->Stop();
  {
    ITSResultLogin* login = Login(object, kLoginId, kPassword);
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->GetLoginCode(), 8200);
    EXPECT_STRNE(login->GetDescription(), "");
    EXPECT_EQ(login->GetAccCount(), 0);
    login->Release();
  }
  object->Release();
}

// Without its configuration file the connector cannot serve the service: unavailable.
TEST_F(TradeRoadTest, ServiceUnavailableWithoutConnectorConfiguration) {
  const auto ini = QoTestScratch() / "NXProxy2.ini";
  std::ofstream(ini) << "[Proxy]\nConnector=tsRuvo\nConnectorConfig="
                     << (QoTestScratch() / "missing.xml").string()
                     << "\n[Services]\nCount=1\n[Service1]\nID=RUVO\nName=Ruvo\n";
  NXPSetSettingsFile(ini.string().c_str());
  EXPECT_EQ(Service(), nullptr);
}

// After a full run (login, order, match, the queries, logout) neither connector log holds the
// login, the account, the password, the signature texts or an unmasked form field.
TEST_F(TradeRoadTest, SecretsStayOutOfBothLogsAfterAFullRun) {
  ITSObject* object = nullptr;
  ITradeSrvObject* connector = nullptr;
  ASSERT_NO_FATAL_FAILURE(StartMarkedLogin(&object, &connector));
  std::string text;
  ASSERT_EQ(PlaceOrder(connector, kLoginId, &text), 1);
  const std::vector<tsbroker::CBrokerOrder> book = m_broker->Book().Orders(kLoginId);
  ASSERT_EQ(book.size(), 1u);
  ASSERT_EQ(m_broker->Book().Match(kLoginId, book[0].orderNo, 1, "", nullptr), "");
  ASSERT_EQ(Query(connector, 3, kLoginId, &text), 1);
  ASSERT_EQ(Query(connector, 4, kLoginId, &text), 1);
  ASSERT_EQ(Query(connector, 7, kLoginId, &text), 1);
  // A failed command logs its answer too.
  {
    CTradeSrvAccount acc;
    acc.m_user = kLoginId;
    acc.m_password = "";
    TradeSrvParamRecords records = {{"0", "0", "0", "1", "2330", "2", "0", "600", "", "C1"}};
    connector->Request(2, 1, {&acc}, nullptr, records, nullptr, text, nullptr);
  }
  Logout(object);
  object->Release();

  const std::string general = m_logs->GeneralSince();
  const std::string trade = m_logs->TradeSince();
  // The trade log shows every page post of the run.
  for (const char* page : {"eQueryAct.aspx", "eOrder.aspx", "eQueryAll.aspx", "eMatch.aspx",
                           "eCredit.aspx", "ePositionlist.aspx"})
    EXPECT_NE(trade.find(page), std::string::npos) << page;
  for (const auto& [name, log] : {std::pair{"general", &general}, std::pair{"trade", &trade}}) {
    SCOPED_TRACE(name);
    for (const char* secret : {kLoginId, kPassword, "SigSecret"})
      EXPECT_EQ(log->find(secret), std::string::npos) << secret << "\n" << *log;
    // Form fields of the account block, the token and the signature read "***".
    const std::regex field("(^|[?&])(u[0-9]|t1|ca[0-7])=([^&\\]\\s]*)");
    for (auto it = std::sregex_iterator(log->begin(), log->end(), field);
         it != std::sregex_iterator(); ++it)
      EXPECT_TRUE((*it)[3] == "***" || (*it)[3] == "") << (*it)[0];
  }
}

// The pages that carry accounts in their own parameters (records of the batch pages, the group
// text of the multi-market pages, the account query's list, the bank account of a withdrawal and
// the bank's cookie) post them as the broker must read them, and neither log shows any of them.
TEST_F(TradeRoadTest, AccountsInPageParametersStayOutOfBothLogs) {
  const std::string kSecond = "S70001234";
  const std::string kHK = "H80005678";
  const std::string kGroup = "GRP-5501";
  const std::string kBank = "888-1234567";
  ITSObject* object = nullptr;
  ITradeSrvObject* connector = nullptr;
  ASSERT_NO_FATAL_FAILURE(StartMarkedLogin(&object, &connector));
  int flags = 0;
  connector->GetMarketFlags(&flags);
  connector->SetMarketFlags(flags | 16);

  CTradeSrvAccount main, second, hk;
  main.m_groupId = kGroup;
  main.m_user = main.m_text4 = kLoginId;
  main.m_marketType = 1;
  second.m_user = second.m_text4 = kSecond;
  second.m_marketType = 1;
  hk.m_groupId = hk.m_user = hk.m_text4 = kHK;  // the bank page's token is over the group id
  hk.m_marketType = 3;
  for (CTradeSrvAccount* a : {&main, &second, &hk}) a->m_password = kPassword;
  CTradeSrvSignature signature;
  for (int i = 0; i < 7; ++i) signature.m_texts[i] = "SigSecret" + std::to_string(i);
  std::string text;
  auto request = [&](int market, int command, const TradeSrvAccountList& accounts,
                     TradeSrvParamRecords records) {
    text.clear();
    return connector->Request(market, command, accounts, &signature, records, nullptr, text,
                              nullptr);
  };
  tsbroker::CBrokerOrder order;

  // The account query with the login's account list.
  connector->SetParamsU5U8U9({kLoginId, kSecond}, {}, "");
  ASSERT_EQ(request(1, 12, {&main}, TradeSrvParamRecords(1)), 1) << text;
  connector->SetParamsU5U8U9({}, {}, "");

  // Stock batch: one order per account, then the second one cancelled.
  ASSERT_EQ(request(2, 10, {&main, &second},
                    {{kLoginId, "", "0", "0", "1", "2330", "1", "0", "600"},
                     {kSecond, "", "0", "0", "2", "2317", "1", "0", "100"}}),
            1)
      << text;
  const auto secondOrders = m_broker->Book().Orders(kSecond);
  ASSERT_EQ(secondOrders.size(), 1u);
  ASSERT_EQ(m_broker->Book().Orders(kLoginId).size(), 1u);
  ASSERT_EQ(request(2, 12, {&main, &second},
                    {{kSecond, "", "0", "0", "", secondOrders[0].orderNo, "2317", "2", "0"}}),
            1)
      << text;
  ASSERT_TRUE(m_broker->Book().Find(kSecond, secondOrders[0].orderNo, &order));
  EXPECT_EQ(order.state, tsbroker::kStateCancelled);

  // Hong Kong batch, its cancellation, a withdrawal to the bank account, the bank's balances.
  ASSERT_EQ(request(5, 10, {&hk}, {{kHK, "", "0", "0", "1", "00700", "100", "0", "350"}}), 1)
      << text;
  const auto hkOrders = m_broker->HKBook().Orders(kHK);
  ASSERT_EQ(hkOrders.size(), 1u);
  ASSERT_EQ(request(5, 11, {&hk}, {{kHK, "", "", "", "", hkOrders[0].orderNo, "1"}}), 1) << text;
  ASSERT_TRUE(m_broker->HKBook().Find(kHK, hkOrders[0].orderNo, &order));
  EXPECT_EQ(order.state, tsbroker::kStateCancelled);
  ASSERT_EQ(request(5, 15, {&hk}, {{"HKD", "2500.50", kBank}}), 1) << text;
  request(5, 19, {&hk}, {});
  pugi::xml_document bank;
  ASSERT_TRUE(bank.load_string(win::Big5ToUtf8(text.substr(text.find("<Request"))).c_str()))
      << text;
  const std::string cookie =
      bank.child("Request").child("ParametersArray").child("Parameters").child_value("P1");
  ASSERT_FALSE(cookie.empty()) << text;
  ASSERT_EQ(request(5, 20, {}, {{"0", cookie}}), 1) << text;

  // Multi-market: a stock and a Hong Kong group in one post, then the stock order cancelled.
  TradeSrvParamGroupMap groups;
  groups["0"].m_accounts = {&main};
  groups["0"].m_signature = signature;
  groups["0"].m_records = {{kLoginId, "", "0", "0", "1", "1101", "1", "0", "40"}};
  groups["1"].m_accounts = {&hk};
  groups["1"].m_records = {{kHK, "", "0", "0", "1", "00005", "400", "0", "60"}};
  TradeSrvParamRecords none;
  text.clear();
  ASSERT_EQ(connector->RequestEx(6, 1, "", {&main, &hk}, none, &groups, text, nullptr), 1) << text;
  const auto stockOrders = m_broker->Book().Orders(kLoginId);
  ASSERT_EQ(stockOrders.size(), 2u);
  ASSERT_EQ(m_broker->HKBook().Orders(kHK).size(), 2u);
  TradeSrvParamGroupMap cancels;
  cancels["0"].m_accounts = {&main};
  cancels["0"].m_records = {{kLoginId, "", stockOrders[1].tdate, "0", "0", stockOrders[1].oid,
                             stockOrders[1].orderNo, "1101", "1"}};
  text.clear();
  ASSERT_EQ(connector->RequestEx(6, 2, "", {&main}, none, &cancels, text, nullptr), 1) << text;
  ASSERT_TRUE(m_broker->Book().Find(kLoginId, stockOrders[1].orderNo, &order));
  EXPECT_EQ(order.state, tsbroker::kStateCancelled);
  Logout(object);
  object->Release();

  const std::string general = m_logs->GeneralSince();
  const std::string trade = m_logs->TradeSince();
  for (const char* page : {"eQueryAct.aspx", "eMultiOrder.aspx", "eMultiCancelOrder.aspx",
                           "eHKMultiOrder.aspx", "eHKMultiCancelOrder.aspx", "eHKWithdraw.aspx",
                           "eHKBankBalance2.aspx", "eXMultiOrder.aspx", "eXMultiCancelOrder.aspx"})
    EXPECT_NE(trade.find(page), std::string::npos) << page;
  // The batch records stay readable but for their account.
  EXPECT_NE(trade.find("&p1=***||0|0|B|2330|"), std::string::npos) << trade;
  for (const auto& [name, log] : {std::pair{"general", &general}, std::pair{"trade", &trade}}) {
    SCOPED_TRACE(name);
    for (const std::string& secret : {std::string(kLoginId), kSecond, kHK, kGroup, kBank, cookie,
                                      std::string(kPassword), std::string("SigSecret")})
      EXPECT_EQ(log->find(secret), std::string::npos) << secret << "\n" << *log;
  }
}

}  // namespace

namespace {

// Runs a request through the proxy and waits for its answer (a new reference; null when none).
ITSResult* RunRequest(CRecordingWnd& wnd, ITSRequest* request) {
  if (!request) return nullptr;
  wnd.Clear();
  NXP_NOTIFYPARAM notify{wnd.GetSafeHwnd(), 1502, 0, nullptr};
  ITSResult* result = nullptr;
  if (request->Call(&notify) >= 0 && PumpUntil([&] { return wnd.Count(1502) == 1; }))
    request->GetResult(&result);
  request->Release();
  return result;
}

// The login's accounts name the broker's message server of the settings; the account block the
// connector computes for them is what the broker's check takes (its message server checks its
// clients with it).
TEST_F(TradeRoadTest, TheAccountsNameTheMessageServerAndTheirBlockPassesTheBrokersCheck) {
  ASSERT_NO_FATAL_FAILURE(StartBroker({}, "MsgServer=tls://127.0.0.1\nMsgPort=18451\nMsgID=OR\n"));
  ITSObject* object = Service();
  ASSERT_NE(object, nullptr);
  std::string u0, t0, t1;
  ITSResultLogin* login = Login(object, kLoginId, kPassword);
  ASSERT_NE(login, nullptr);
  NXP_ACCOUNT_RECORD account{};
  ASSERT_TRUE(login->GetAccount(0, &account));
  login->Release();
  EXPECT_STREQ(account.szMsgServer, "tls://127.0.0.1");
  EXPECT_EQ(account.nMsgPort, 18451);
  EXPECT_STREQ(account.szMsgID, "OR");
  EXPECT_STREQ(account.szMsgKey, "") << "the account stands for the key";

  ASSERT_EQ(NXPGetAccountBlock(account.szAccount, &u0, &t0, &t1), 1);
  EXPECT_EQ(u0, kLoginId);
  EXPECT_EQ(t0.size(), 12u);
  std::vector<std::string> proved;
  std::string text;
  EXPECT_EQ(m_broker->CheckAccountBlock(u0, t0, t1, true, &proved, &text), "") << text;
  EXPECT_EQ(proved, std::vector<std::string>{kLoginId});
  EXPECT_EQ(m_broker->CheckAccountBlock(u0, t0, t1 + "x", true, &proved, &text), "E103");
  EXPECT_EQ(m_broker->CheckAccountBlock("B1", t0, t1, true, &proved, &text), "E103")
      << "the token is the account's";
  EXPECT_EQ(NXPGetAccountBlock("", &u0, &t0, &t1), 0);
  object->Release();
}

}  // namespace

// The account requests after a login: the account summary of the trade UID from the broker's
// account list, the stock trade book of the accounts; the password change, the futures trade book
// and the named queries have no page of the connector; no certificate plug-in is installed.
TEST_F(TradeRoadTest, AccountSummaryAndTheRequestsTheConnectorDoesNotServe) {
  StartBroker();
  ITSObject* object = Service();
  ASSERT_NE(object, nullptr);
  ITSResultLogin* login = Login(object, kLoginId, kPassword);
  ASSERT_NE(login, nullptr);
  NXP_ACCOUNT_RECORD account{};
  ASSERT_TRUE(login->GetAccount(0, &account));
  login->Release();
  // The program keeps the login's accounts with the trade password.
  std::strcpy(account.szPassword, kPassword);
  ASSERT_EQ(object->AddAccount(&account), S_OK);

  NXP_QUERYACT_INFO info{};
  info.cFlag = '0';
  std::strcpy(info.szUID, kLoginId);
  info.cKind = '5';
  ITSRequest* request = nullptr;
  ASSERT_EQ(NXPRequest_QueryAct(object, &request, &info), 1);
  ITSResult* result = RunRequest(m_wnd, request);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->GetResultCode(), 0) << result->GetDescription();
  ITSResultRecords* records = nullptr;
  ASSERT_EQ(NXPResult_QueryAct(result, &records), 1);
  // The customer's stock account and the futures and options, Hong Kong and emerging-stock
  // accounts the broker keeps beside it.
  ASSERT_EQ(records->GetCount(), 4);
  const auto* line = static_cast<const NXP_QUERYACT_RECORD*>(records->GetRecord(0));
  EXPECT_EQ(line->cKind, 'S');
  EXPECT_STREQ(line->szAccount, kLoginId);
  EXPECT_EQ(std::string(line->szName), std::string("Loopback ") + kLoginId);
  EXPECT_EQ(line->dAmount1, 0.0);
  EXPECT_EQ(line->cFlag, 'Y');
  line = static_cast<const NXP_QUERYACT_RECORD*>(records->GetRecord(1));
  EXPECT_EQ(line->cKind, 'F');
  EXPECT_EQ(std::string(line->szAccount), std::string(kLoginId) + "-F");
  records->Release();
  result->Release();

  // A UID the service holds no account of has nobody to ask for.
  std::strcpy(info.szUID, "SOMEONE-ELSE");
  ASSERT_EQ(NXPRequest_QueryAct(object, &request, &info), 1);
  result = RunRequest(m_wnd, request);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->GetResultCode(), NXP_RESULT_NOT_SUPPORTED);
  result->Release();

  NXP_ACCOUNT_INFO block{};
  std::strcpy(block.szAccount, kLoginId);
  std::strcpy(block.szPassword, kPassword);
  ASSERT_EQ(NXPRequest_QueryTrade2(object, &request), 1);
  request->AddAccInfo(&block);
  result = RunRequest(m_wnd, request);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->GetResultCode(), 0) << result->GetDescription();
  result->Release();

  NXP_CHANGEPWD_INFO pwd{};
  std::strcpy(pwd.szTarget, kLoginId);
  std::strcpy(pwd.szNewPwd, "New-Pw-1");
  ITSParam* param = nullptr;
  ASSERT_EQ(NXPCreateTSParam(&param), 1);
  ASSERT_EQ(param->Reset(0), S_OK);
  ITSRequest* unserved[3] = {};
  ASSERT_EQ(NXPRequest_ChangePwd(object, &unserved[0], &pwd), 1);
  ASSERT_EQ(NXPRequest_TFX_QueryTrade(object, &unserved[1]), 1);
  ASSERT_EQ(NXPRequest_MIXQueryData(object, &unserved[2], "eError", param, 0), 1);
  EXPECT_EQ(NXPRequest_MIXQueryData(object, &request, "", param, 0), 0);
  param->Release();
  for (ITSRequest* r : unserved) {
    r->AddAccInfo(&block);
    result = RunRequest(m_wnd, r);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetResultCode(), NXP_RESULT_NOT_SUPPORTED);
    ITSResultChangePwd* typed = nullptr;
    EXPECT_EQ(NXPResult_ChangePwd(result, &typed), 0);
    result->Release();
  }

  // The certificate plug-in beside the program answers any class id; none answers no id.
  ICAPlugin* plugin = nullptr;
  EXPECT_EQ(NXPGetCAObject("{ANY-CA}", &plugin), 1);
  ASSERT_NE(plugin, nullptr);
  plugin->Release();
  plugin = nullptr;
  EXPECT_EQ(NXPGetCAObject("", &plugin), 0);
  EXPECT_EQ(plugin, nullptr);
  object->Release();
}

// The sign check as the program runs it: the request's text signed through the plug-in goes to
// the broker, which accepts it; an unsigned check never leaves the proxy.
TEST_F(TradeRoadTest, TheSignCheckGoesToTheBrokerSignedByThePlugin) {
  CaCertFolder folder;
  folder.Add(CaCertFor("7C01", 100, kLoginId));
  StartBroker();
  ITSObject* object = Service();
  ASSERT_NE(object, nullptr);
  ITSResultLogin* login = Login(object, kLoginId, kPassword);
  ASSERT_NE(login, nullptr);
  login->Release();
  NXP_CASIGNCHECK check{};
  std::strcpy(check.szSigner, kLoginId);
  std::strcpy(check.szInitSignString, "SIGN-CHECK-20261231");
  for (const bool sign : {false, true}) {
    SCOPED_TRACE(sign ? "signed" : "unsigned");
    ITSRequest* request = nullptr;
    ASSERT_EQ(NXPRequest_CASignCheck(object, &request, &check), 1);
    if (sign) {
      ICAPlugin* plugin = nullptr;
      ASSERT_EQ(NXPGetCAObject("{CA}", &plugin), 1);
      ASSERT_EQ(request->SetInitSignString(check.szInitSignString), 0);
      const std::string key = std::string(kLoginId) + "#7C01:1";
      EXPECT_EQ(request->SignWithPlugin(plugin, kLoginId, key.c_str(), "{CA}", ""), 0)
          << request->GetErrorText();
      plugin->Release();
    }
    ITSResult* result = RunRequest(m_wnd, request);
    ASSERT_NE(result, nullptr);
    if (!sign) {
      EXPECT_EQ(result->GetResultCode(), NXP_RESULT_NOT_SUPPORTED);
      result->Release();
      continue;
    }
    ASSERT_EQ(result->GetResultCode(), 0) << result->GetDescription();
    ITSResultCASignCheck* verdict = nullptr;
    ASSERT_EQ(NXPResult_CASignCheck(result, &verdict), 1);
    EXPECT_FALSE(verdict->GetFlag());
    EXPECT_STREQ(verdict->GetMessage(), "signature accepted");
    verdict->Release();
    result->Release();
  }
  object->Release();
}

// An account with a certificate at the broker: the login names its requirement, an order goes
// with the plug-in's signature of its fields and the broker, which verifies it, takes it; an
// order without the requirement goes unsigned and the broker refuses it.
TEST_F(TradeRoadTest, TheLoginNamesTheCertificateAndSignedOrdersPassTheBrokersCheck) {
  CaCertFolder folder;
  CTestCertRequest cert = CaCertFor("7D01", 100, kLoginId);
  std::string error;
  ASSERT_TRUE(IssueTestCertificate(CaTestAuthority(), cert,
                                   (folder.Dir() / (std::string(kLoginId) + ".p12")).string(),
                                   error))
      << error;
  m_brokerCerts = {folder.Dir().string(), TestAuthorityCertFile(CaTestAuthority())};
  StartBroker();
  ITSObject* object = Service();
  ASSERT_NE(object, nullptr);
  m_logs.emplace();
  ASSERT_TRUE(m_logs->HaveFiles());
  ITSResultLogin* login = Login(object, kLoginId, kPassword);
  ASSERT_NE(login, nullptr);
  ASSERT_EQ(login->GetCACount(), 1);
  NXP_CA_RECORD ca{};
  ASSERT_TRUE(login->GetCAInfo(0, &ca));
  EXPECT_EQ(ca.nType, 1);
  EXPECT_EQ(ca.nRequire, 1);
  EXPECT_STRNE(ca.szCLSID, "");
  EXPECT_STREQ(ca.szSigner, kLoginId);
  EXPECT_EQ(std::string(ca.szSignerKey), std::string(kLoginId) + "-7D01#7D01:1");
  EXPECT_STRNE(ca.szInitSignString, "");
  login->Release();

  NXP_ORDER_INFO o = NewBuyOrder(0, "2330", 1, "600");
  // Its id is the customer the requirement names.
  NXP_ACCOUNT_INFO account = AccountBlock(kLoginId, 1);
  for (const bool withRequirement : {false, true}) {
    SCOPED_TRACE(withRequirement ? "signed" : "unsigned");
    if (withRequirement) ASSERT_EQ(object->AddCA(&ca), S_OK);
    ITSResult* result = nullptr;
    ASSERT_EQ(object->Execute(NXP_REQ_ORDER, &o, sizeof o, &account, 1, &result), S_OK);
    ASSERT_NE(result, nullptr);
    if (withRequirement) {
      EXPECT_EQ(result->GetResultCode(), 0) << result->GetDescription();
    } else {
      EXPECT_NE(result->GetResultCode(), 0);
      EXPECT_STREQ(result->GetErrorCode(), "E301");
    }
    result->Release();
  }
  EXPECT_EQ(m_broker->Book().Orders(kLoginId).size(), 1u);
  // The certificate list went through the connector, whose logs keep the signer, its key and
  // the account out.
  const std::string trade = m_logs->TradeSince();
  EXPECT_NE(trade.find("eCAStatusCheck.aspx"), std::string::npos);
  for (const std::string& log : {m_logs->GeneralSince(), trade}) {
    EXPECT_EQ(log.find(kLoginId), std::string::npos) << log;
    EXPECT_EQ(log.find("7D01"), std::string::npos) << log;
  }
  std::memset(&ca, 0, sizeof ca);
  object->Release();
}

// The account's bookings come from the broker's transaction list: a stock fill reads back as
// one booking with its shares, price, currency and net amount.
TEST_F(TradeRoadTest, AStockFillIsABookingAndTheSettlementAndInformationPagesAnswer) {
  StartBroker();
  ITSObject* object = Service();
  ASSERT_NE(object, nullptr);
  ITSResultLogin* login = Login(object, kLoginId, kPassword);
  ASSERT_NE(login, nullptr);
  login->Release();
  NXP_ACCOUNT_INFO account = AccountBlock(kLoginId, QOV_ACC_STOCK);
  NXP_ORDER_INFO o = NewBuyOrder(0, "2330", 2, "600");
  ASSERT_NO_FATAL_FAILURE(PlaceAndFillOne(object, o, account, m_broker->Book()));
  ITSResult* result = nullptr;

  ITSRequest* request = nullptr;
  NXP_QUERYTRANS info{};
  info.nFromDate = 20260101;
  info.nToDate = 20261231;
  ASSERT_EQ(NXPRequest_QueryTrans(object, &request, &info), 1);
  request->AddAccInfo(&account);
  result = RunRequest(m_wnd, request);
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(result->GetResultCode(), 0) << result->GetDescription();
  ITSResultRecords* records = nullptr;
  ASSERT_EQ(NXPResult_QueryTrans(result, &records, nullptr), 1);
  ASSERT_EQ(records->GetCount(), 1);
  EXPECT_EQ(records->GetRecordSize(), static_cast<int>(sizeof(NXP_QUERYTRANS_RECORD)));
  const auto* r = static_cast<const NXP_QUERYTRANS_RECORD*>(records->GetRecord(0));
  EXPECT_STREQ(r->szAccount, kLoginId);
  EXPECT_STREQ(r->szSymbol, "2330");
  EXPECT_EQ(r->nSide, 'B');
  EXPECT_EQ(r->nQty, 1000) << "one board lot, in shares";
  EXPECT_DOUBLE_EQ(r->dPrice, 600);
  EXPECT_STREQ(r->szCurrency, "NTD");
  EXPECT_DOUBLE_EQ(r->dAmount[6], -600000) << "T7 the net: money out for a purchase";
  EXPECT_DOUBLE_EQ(r->dAmount[2], 600000) << "T3 the deal's value";
  EXPECT_GT(r->nTDate, 20000000);
  records->Release();
  result->Release();

  // The named queries: the open gain of the stock held, one row a stock, and the day's quota
  // with what the fill used of it.
  ITSParam* param = nullptr;
  ASSERT_EQ(NXPCreateTSParam(&param), 1);
  ASSERT_EQ(param->SetText(0, "2330"), S_OK);
  ASSERT_EQ(param->SetText(2, "1"), S_OK);
  EXPECT_EQ(param->GetValueCount(), 3);
  EXPECT_STREQ(param->GetValue(1), "");
  EXPECT_EQ(param->SetText(NXP_PARAM_VALUES, "1"), E_INVALIDARG);
  const struct {
    const char* name;
    std::vector<std::string> parts;
  } named[] = {
      {"eUnGains", {"<Row ", "StockID=\"2330\"", "Qty=\"1000\"", "UnGains=\""}},
      {"eQuota", {"<Data ", "Used=\"600000.00\"", "Left=\""}},
  };
  for (const auto& n : named) {
    SCOPED_TRACE(n.name);
    ASSERT_EQ(NXPRequest_MIXQueryData(object, &request, n.name, param, 0), 1);
    request->AddAccInfo(&account);
    result = RunRequest(m_wnd, request);
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->GetResultCode(), 0) << result->GetDescription();
    const std::string answer = result->GetAnswer();
    for (const std::string& part : n.parts)
      EXPECT_NE(answer.find(part), std::string::npos) << part << " in " << answer;
    result->Release();
  }
  param->Release();

  // The settlement list: this broker keeps no payments, so it is read as empty.
  ASSERT_EQ(NXPRequest_PayMoney(object, &request), 1);
  request->AddAccInfo(&account);
  result = RunRequest(m_wnd, request);
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(result->GetResultCode(), 0) << result->GetDescription();
  ITSResultPayMoney* money = nullptr;
  ASSERT_EQ(NXPResult_PayMoney(result, &money), 1);
  EXPECT_EQ(money->GetCount(), 0);
  EXPECT_EQ(money->GetRecord(0), nullptr);
  money->Release();
  result->Release();

  // The account's information page, as the broker wrote it.
  NXP_QueryAccountHtm_INFO page{};
  std::strcpy(page.szText, kLoginId);
  ASSERT_EQ(NXPRequest_QueryAccountHtm(object, &request, &page), 1);
  request->AddAccInfo(&account);
  result = RunRequest(m_wnd, request);
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(result->GetResultCode(), 0) << result->GetDescription();
  ITSResultQueryAccountHtm* html = nullptr;
  ASSERT_EQ(NXPResult_QueryAccountHtm(result, &html), 1);
  EXPECT_NE(std::string(html->GetHtml()).find(kLoginId), std::string::npos) << html->GetHtml();
  html->Release();
  EXPECT_EQ(NXPResult_PayMoney(result, &money), 0) << "not a settlement answer";
  result->Release();

  // Without an account there is nobody to ask.
  ITSRequest* none[3] = {};
  ASSERT_EQ(NXPRequest_QueryTrans(object, &none[0], &info), 1);
  ASSERT_EQ(NXPRequest_PayMoney(object, &none[1]), 1);
  ASSERT_EQ(NXPRequest_QueryAccountHtm(object, &none[2], &page), 1);
  for (ITSRequest* r : none) {
    result = RunRequest(m_wnd, r);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetResultCode(), NXP_RESULT_NOT_SUPPORTED);
    result->Release();
  }
  Logout(object);
  object->Release();
}

// The quota and warning-stock lists are the broker's: the service's stock account asks for them
// when the page adds none, one symbol's code (or symbol) narrows them.
TEST_F(TradeRoadTest, QuotasAndWarningStocksComeForTheServicesStockAccount) {
  StartBroker();
  ITSObject* object = Service();
  ASSERT_NE(object, nullptr);
  ITSResultLogin* login = Login(object, kLoginId, kPassword);
  ASSERT_NE(login, nullptr);
  NXP_ACCOUNT_RECORD account{};
  ASSERT_TRUE(login->GetAccount(0, &account));
  login->Release();
  std::strcpy(account.szPassword, kPassword);
  ASSERT_EQ(object->AddAccount(&account), S_OK);

  const auto quotaCount = [&](const char* code) {
    NXP_QUOTA_INFO info{};
    std::strcpy(info.szCode, code);
    ITSRequest* request = nullptr;
    EXPECT_EQ(NXPRequest_Quota(object, &request, &info), 1);
    ITSResult* result = RunRequest(m_wnd, request);
    if (!result) return -1;
    EXPECT_EQ(result->GetResultCode(), 0) << result->GetDescription();
    ITSResultQuota* list = nullptr;
    int count = -1;
    if (NXPResult_Quota(result, &list)) {
      count = list->GetCount();
      if (std::string(code) == "2454") {
        EXPECT_STREQ(list->GetAt(0)->szValue3, NXP_QUOTA_UNTOLD);
        EXPECT_EQ(list->GetAt(0)->cFlag1, 1);
      }
      list->Release();
    }
    result->Release();
    return count;
  };
  EXPECT_EQ(quotaCount(""), 4);
  EXPECT_EQ(quotaCount("2454"), 1);
  EXPECT_EQ(quotaCount("9999"), 0);

  NXP_CAVEATOR_INFO warn{};
  std::strcpy(warn.szSymbol, "2317.TW");
  ITSRequest* request = nullptr;
  ASSERT_EQ(NXPRequest_Caveator(object, &request, &warn), 1);
  ITSResult* result = RunRequest(m_wnd, request);
  ASSERT_NE(result, nullptr);
  ITSResultCaveator* warned = nullptr;
  ASSERT_EQ(NXPResult_Caveator(result, &warned), 1);
  ASSERT_EQ(warned->GetCount(), 1);
  EXPECT_STREQ(warned->GetAt(0)->szSymbol, "2317");
  EXPECT_EQ(warned->GetAt(0)->nKind, 2);
  EXPECT_STREQ(warned->GetAt(0)->szGroup, "02");
  warned->Release();
  // The kept answer text makes the same list again.
  ITSResult* kept = nullptr;
  ASSERT_EQ(NXPCreateResult(NXP_REQ_CAVEATOR, 0, result->GetAnswer(), &kept), 1);
  ASSERT_EQ(NXPResult_Caveator(kept, &warned), 1);
  EXPECT_EQ(warned->GetCount(), 1);
  warned->Release();
  kept->Release();
  result->Release();

  ASSERT_EQ(NXPRequest_CaveatorGroup(object, &request), 1);
  result = RunRequest(m_wnd, request);
  ASSERT_NE(result, nullptr);
  ITSResultCaveatorGroup* groups = nullptr;
  ASSERT_EQ(NXPResult_CaveatorGroup(result, &groups), 1);
  EXPECT_EQ(groups->GetCount(), 3);
  groups->Release();
  result->Release();
  Logout(object);
  object->Release();
}
