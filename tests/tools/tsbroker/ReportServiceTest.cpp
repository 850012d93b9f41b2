// The report and message services against the loopback broker: the report login with its own
// password, the report blocks and the day's fills, read into the order model as the report
// windows read them; and the broker's answers as outside input.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <vector>

#include "BrokerTestSupport.h"
#include "KELObj/KELObj.h"
#include "KELObj/ReportService.h"
#include "KELProxy/KELProxy.h"
#include "QoNoteObj/QoNoteObj.h"
#include "QoNoteProxy/QoNoteProxy.h"
#include "qoTrade/OrderHelper.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"

namespace {

using tsbroker::CBrokerOrder;
using tsbroker::CBrokerOrderRequest;

// Taking the field as an array reference lets the compiler supply N, so the call needs no length
// and a plain pointer does not compile.
template <size_t N>
void PutField(char (&field)[N], const char* text) {
  // The clearing leaves the last byte zero, which strncpy alone would not do for a long text. Text
  // of N characters or more is cut to its first N - 1.
  std::memset(field, 0, N);
  std::strncpy(field, text, N - 1);
}

// A stock order of account A1 with the fields the tests seldom vary. The quantity is in lots of
// 1000 shares: "3" is an order for 3000. Tests that need another order type or market overwrite
// the fields of the returned request before they place it.
CBrokerOrderRequest StockOrder(const char* side, const char* qty, const char* price) {
  CBrokerOrderRequest r;
  r.account = "A1";
  r.tradeType = "0";
  r.orderType = "0";
  r.side = side;
  r.stockId = "2330";
  r.quantity = qty;
  r.priceType = "0";
  r.price = price;
  r.cond = "R";
  return r;
}

// Each test gets its own broker, in which A1 has a report password and A2 has none, and a window
// that records the notices of both services. Tests put orders straight into the broker's books and
// read the outcome back through the client calls.
class ReportServiceTest : public UiTest {
 protected:
  // The order matters: the broker takes its options when it is built, both services need the
  // window's handle, and the connect needs the port of a running broker.
  void SetUp() override {
    UiTest::SetUp();
    tsbroker::CBrokerOptions options = brokertest::CBrokerFixture::DefaultOptions();
    options.reportPasswords["A1"] = tsbroker::MakeReportPasswordHash("rpt secret");
    m_file = (QoTestScratch() / "report-accounts").string();
    // The file name is fixed and the broker keeps changed passwords there, so it is removed before
    // the broker is built. Each test then starts from the password given in the options.
    std::filesystem::remove(m_file);
    options.reportPasswordsFile = m_file;
    m_broker = std::make_unique<brokertest::CBrokerFixture>(options);
    ASSERT_TRUE(m_wnd.CreateTop(0, 0, 10, 10));
    ASSERT_TRUE(KELInit(nullptr, "", "t1", "t2"));
    ASSERT_TRUE(KELProxyInit(m_wnd.GetSafeHwnd(), 1, "app", "t2"));
    MVMInit(m_wnd.GetSafeHwnd());
    MVMsgStartQuery();
    // The port is asked of the running broker, so nothing here depends on a fixed number.
    const std::string host = "127.0.0.1:" + std::to_string(m_broker->Port());
    ASSERT_TRUE(KELConnect(host.c_str(), "TDS"));
  }
  // Undoes the setup from the last step back. The window and the broker are members, so they still
  // exist while the services shut down. gtest also runs this when an assertion in SetUp failed, so
  // the calls can follow a setup that stopped halfway.
  void TearDown() override {
    MVMsgStopQuery();
    MVMFini();
    KELDisConnect();
    KELProxyFini();
    KELFini();
  }

  // Waits for the service's notice of a handle.
  bool Answered(UINT message, DWORD handle) {
    // The whole log is searched on each pass, so a notice recorded before the wait began counts as
    // well. The handle in lParam tells the answers of several requests apart.
    return PumpUntil([&] {
      for (const RecordedMsg& m : m_wnd.m_log)
        if (m.msg == message && m.wParam == 0 && static_cast<DWORD>(m.lParam) == handle)
          return true;
      return false;
    });
  }

  // Runs one login to its end and gives the status the broker answered. A result of -1 means that
  // no status came: the request was not accepted, its notice did not arrive, or it held no result.
  int Login(const char* account, const char* password) {
    KELParamVerify param{};
    PutField(param.szAccount, account);
    PutField(param.szUserID, "user1");
    PutField(param.szPassword, password);
    int id = 0;
    // The wait starts only when KELVerify accepted the request, since otherwise there is no id to
    // wait for.
    if (!KELVerify(&param, &id) || !Answered(KEL_NOTIFY_MESSAGE, static_cast<DWORD>(id))) return -1;
    IKELVerify* verify = nullptr;
    const int result = KELGetInterfaceVerify(id, &verify) && verify->GetResult()
                           ? verify->GetResult()->nStatus
                           : -1;
    // The status has been copied out by now; the interface is not used after its handle is
    // released.
    KELRelease(static_cast<DWORD>(id));
    return result;
  }

  // A finished query of the kinds; null when it failed to come.
  IKELTDF* Query(const char* kinds, bool async, DWORD* handle) {
    // The returned interface belongs to the handle, so the caller reads what it needs first and
    // then releases the handle with KELRelease.
    KELParamQueryTDF param{};
    PutField(param.szAccount, "A1");
    PutField(param.szKinds, kinds);
    // The flag picks the sending call here and the matching getter below; the two must stay a
    // pair. A good answer also differs by way: KEL_STATUS_SYNC_OK for one, KEL_STATUS_ASYNC_OK for
    // the other.
    const int sent = async ? KELAsyncQueryTDF(&param, handle) : KELQueryTDF(&param, handle);
    if (!sent || !Answered(KEL_NOTIFY_MESSAGE, *handle)) return nullptr;
    IKELTDF* tdf = nullptr;
    (async ? KELGetInterfaceAsyncQueryTDF : KELGetInterfaceQueryTDF)(*handle, &tdf);
    return tdf;
  }

  // Held by pointer because the options it is built from are put together in SetUp.
  std::unique_ptr<brokertest::CBrokerFixture> m_broker;
  CRecordingWnd m_wnd;
  // Path of the broker's password file, kept so that the login test can read back what was
  // written.
  std::string m_file;
};

// The steps build on each other: the password changed in the middle is the right one from then on,
// and the lock comes last because it shuts out every later login of A1.
TEST_F(ReportServiceTest, ReportLoginChecksTheReportPassword) {
  // Without a login no report is given: the wrong-password code and no blocks.
  DWORD handle = 0;
  // A refused report is still a finished query: the interface comes, and the refusal is in its
  // status.
  IKELTDF* tdf = Query("F011", false, &handle);
  ASSERT_NE(tdf, nullptr);
  EXPECT_EQ(tdf->GetStatus(), KEL_RESULT_BAD_PASSWORD);
  EXPECT_EQ(tdf->GetBlockCount(), 0);
  KELRelease(handle);

  // The trade password is not the report password.
  EXPECT_EQ(Login("A1", "pw one"), KEL_RESULT_BAD_PASSWORD);
  // The password would be right for A1, but A2 has no report password at all, which is answered
  // with a code of its own.
  EXPECT_EQ(Login("A2", "rpt secret"), KEL_RESULT_NO_SERVICE);
  EXPECT_EQ(Login("A1", "rpt secret"), KEL_RESULT_OK);

  // A changed password takes the place of the old one.
  KELParamChangePwd change{};
  PutField(change.szAccount, "A1");
  PutField(change.szOldPassword, "rpt secret");
  PutField(change.szNewPassword, "new one");
  // The handle variable is used again here, which is fine since the query's handle was released
  // above.
  ASSERT_TRUE(KELChangePwd(&change, &handle));
  ASSERT_TRUE(Answered(KEL_NOTIFY_MESSAGE, handle));
  IKELChangePasswd* changed = nullptr;
  ASSERT_TRUE(KELGetInterfaceChangePasswd(handle, &changed));
  EXPECT_EQ(changed->GetResult(), KEL_RESULT_OK);
  KELRelease(handle);
  EXPECT_EQ(Login("A1", "rpt secret"), KEL_RESULT_BAD_PASSWORD);
  EXPECT_EQ(Login("A1", "new one"), KEL_RESULT_OK);
  // The change is kept for the broker's next start, salted, never the password itself.
  std::map<std::string, std::string> kept;
  ASSERT_TRUE(tsbroker::LoadReportPasswords(m_file, &kept));
  ASSERT_EQ(kept.size(), 1u);
  // A salted hash cannot be compared with a freshly made one, so the kept text is checked through
  // the function that knows its form.
  EXPECT_TRUE(tsbroker::CheckReportPassword(kept["A1"], "new one"));
  EXPECT_EQ(kept["A1"].find("new one"), std::string::npos);
  // Masking with group_read tests that single permission bit: the group must not be able to read
  // the file.
  EXPECT_EQ(std::filesystem::status(m_file).permissions() & std::filesystem::perms::group_read,
            std::filesystem::perms::none);

  // Five wrong passwords in a row lock the report login, the right one included.
  for (int i = 0; i < tsbroker::kReportLockAfter - 1; ++i)
    EXPECT_EQ(Login("A1", "wrong"), KEL_RESULT_BAD_PASSWORD);
  // The wrong try that reaches the limit is itself answered as locked: with a limit of five, four
  // say bad password and the fifth says locked. The wrong login with the old password further up
  // does not count, because a good login came after it; otherwise the fourth try here would
  // already be locked.
  EXPECT_EQ(Login("A1", "wrong"), KEL_RESULT_LOCKED);
  EXPECT_EQ(Login("A1", "new one"), KEL_RESULT_LOCKED);
}

// Follows two stock orders of A1 from the book to the order model by two ways, the report blocks
// and the message service's fills, and then reads the statement made of the same trades.
TEST_F(ReportServiceTest, PositionsAndFillsReachTheOrderModel) {
  CBrokerOrder order;
  ASSERT_EQ(m_broker->server->Book().Place(StockOrder("B", "3", "580"), &order), "");
  // Two of the three lots are filled, so one lot stays working. The fills' remaining volume is
  // checked against this below.
  ASSERT_EQ(m_broker->server->Book().Match("A1", order.orderNo, 2, "579.5", nullptr), "");
  ASSERT_EQ(m_broker->server->Book().Place(StockOrder("S", "1", "590"), &order), "");
  ASSERT_EQ(m_broker->server->Book().Match("A1", order.orderNo, 1, "590", nullptr), "");
  ASSERT_EQ(Login("A1", "rpt secret"), KEL_RESULT_OK);

  // The positions block, read as the position window reads it.
  DWORD handle = 0;
  IKELTDF* tdf = Query("F031,F040,F011", false, &handle);
  ASSERT_NE(tdf, nullptr);
  ASSERT_EQ(tdf->GetStatus(), KEL_STATUS_SYNC_OK);
  EXPECT_EQ(tdf->GetBlockCount(), 3);
  IKELTDFBlock* block = nullptr;
  ASSERT_TRUE(tdf->GetBlock("F011", &block));
  // The bytes are read as KEL_F011_REC further down, so the size the block gives must match the
  // struct exactly.
  ASSERT_EQ(block->GetRecordSize(), sizeof(KEL_F011_REC));
  ASSERT_EQ(block->GetRecordCount(), 1u);
  std::vector<BYTE> records(block->GetRecordSize() * block->GetRecordCount());
  // A buffer one byte too short must be refused as a whole; the next call with the full length
  // succeeds.
  EXPECT_FALSE(block->ReadRecords(records.data(), static_cast<int>(records.size()) - 1));
  ASSERT_TRUE(block->ReadRecords(records.data(), static_cast<int>(records.size())));
  COrderHelper helper;
  ASSERT_TRUE(helper.SetRecordHoldingTDF(reinterpret_cast<const KEL_F011_REC*>(records.data()),
                                         static_cast<int>(block->GetRecordCount()),
                                         block->GetRecordSize()));
  ASSERT_TRUE(tdf->GetBlock("F031", &block));
  std::vector<BYTE> header(block->GetHeaderLength());
  ASSERT_TRUE(block->ReadHeader(header.data(), static_cast<int>(header.size())));
  EXPECT_TRUE(helper.SetHeaderTDF(header.data(), TDF_HEADER_F031, static_cast<int>(header.size())));
  KELRelease(handle);
  COrder position;
  // Index 0 of the report arrays is the cash position: 2000 shares bought less 1000 sold leaves
  // 1000.
  ASSERT_TRUE(position.ImportOrder((*helper.ViewLayoutHolding(0))[0]));
  EXPECT_EQ(position.m_strSymbol, "2330.TW");
  EXPECT_EQ(position.m_report.nBuy[0], 2000);
  EXPECT_EQ(position.m_report.nSell[0], 1000);
  EXPECT_EQ(position.m_report.nRemain[0], 1000);
  // The helper was given the F031 header but not F040's, and the category reads -1. The credit
  // test sets both and finds 0.
  EXPECT_EQ(helper.GetCreditSummary().m_nCategory, -1);

  // The day's fills from the message service: the full set, then only what is new.
  MSGParamQuery query{};
  PutField(query.szMsgID, "RPT");
  PutField(query.szMsgKey, "A1");
  // The zeroed counters in the query say that nothing is held yet, so the broker answers with the
  // full set.
  ASSERT_TRUE(MVMQuery(&query, &handle));
  ASSERT_TRUE(Answered(MVM_NOTIFY_MESSAGE, handle));
  IMSGData* data = nullptr;
  ASSERT_TRUE(MVMGetInterfaceQuery(handle, &data));
  ASSERT_EQ(data->GetStatus(), 0);
  EXPECT_EQ(data->GetFullSetFlag(), '1');
  ASSERT_EQ(data->GetCount(), 2);
  const MSG_STATUS_REC* status = data->GetStatusRecord();
  ASSERT_NE(status, nullptr);
  // The status is stored together with the count because the next query sends these three numbers
  // back to ask for what is new.
  helper.SetMsgStatus(CMsgStatus(status->nResetCount, status->nLastIndex, data->GetCount()),
                      MSG_DATA_STOCK);
  ASSERT_TRUE(helper.SetMsgData(data));
  // The fills are looked at after this release, so the helper must hold its own copies and not
  // pointers into the answer.
  MVMRelease(handle);
  // What each order still had working after its fill: the buy of 3 lots kept 1, the sell none.
  for (const COrder* fill : *helper.ViewLayoutMatch(MATCH_SORT_TIME))
    EXPECT_EQ(fill->m_nRemainVol, fill->m_nSide == NX_SIDE_BUY ? 1000 : 0) << fill->m_nSide;
  CAuthMatchSummary sum;
  ASSERT_TRUE(helper.AuthMatchCalcSummary(&sum));
  EXPECT_DOUBLE_EQ(sum.m_b1, 2000);
  // 2000 shares at 579.5, which is 1159000. The unfilled third lot plays no part.
  EXPECT_DOUBLE_EQ(sum.m_b2, 579.5 * 2000);
  EXPECT_DOUBLE_EQ(sum.m_s1, 1000);

  ASSERT_EQ(m_broker->server->Book().Place(StockOrder("B", "1", "600"), &order), "");
  ASSERT_EQ(m_broker->server->Book().Match("A1", order.orderNo, 1, "600", nullptr), "");
  const CMsgStatus& held = helper.GetMsgStatus(MSG_DATA_STOCK);
  // These numbers tell the service where the reader stands. With two fills held and one added
  // since, the answer is flagged '0' and carries just the third.
  query.nResetCount = held.m_nResetCount;
  query.nLastIndex = held.m_nLastIndex;
  query.nCount = held.m_nCount;
  ASSERT_TRUE(MVMQuery(&query, &handle));
  ASSERT_TRUE(Answered(MVM_NOTIFY_MESSAGE, handle));
  ASSERT_TRUE(MVMGetInterfaceQuery(handle, &data));
  EXPECT_EQ(data->GetFullSetFlag(), '0');
  ASSERT_EQ(data->GetCount(), 1);
  ASSERT_TRUE(helper.SetMsgData(data));
  MVMRelease(handle);
  // The new fill is added to the two already held, so a partial answer must not replace the list.
  EXPECT_EQ(helper.ViewLayoutMatch(MATCH_SORT_TIME)->size(), 3u);

  // The statement: an HTML text in fixed records, read up to its first zero byte.
  IKELTDF* statement = Query("Q040", true, &handle);
  ASSERT_NE(statement, nullptr);
  ASSERT_EQ(statement->GetStatus(), KEL_STATUS_ASYNC_OK);
  IKELTDFBlock* q040 = nullptr;
  ASSERT_TRUE(statement->GetBlock("Q040", &q040));
  ASSERT_GT(q040->GetRecordCount(), 0u);
  // One byte more than the records need, set to zero and left out of the read, ends the text even
  // if the records are filled to the last byte.
  std::vector<char> text(q040->GetRecordSize() * q040->GetRecordCount() + 1, 0);
  ASSERT_TRUE(q040->ReadRecords(text.data(), static_cast<int>(text.size()) - 1));
  const std::string page(text.data());
  // Searching backwards from position 0 can match at the very start alone, so this tests how the
  // page begins.
  EXPECT_EQ(page.rfind("<html>", 0), 0u);
  EXPECT_NE(page.find("579.5"), std::string::npos);
  KELRelease(handle);
}

// A block's header and records as the windows read them: zeroed buffers of the lengths it gives.
struct CReadBlock {
  std::vector<BYTE> header, records;
  int recordSize = 0, count = 0;
};
// Copies one block out of the answer so that it can be used after the handle is released. False
// when the kind is missing or either read fails.
bool ReadBlock(IKELTDF* tdf, const char* kind, CReadBlock* out) {
  IKELTDFBlock* block = nullptr;
  if (!tdf->GetBlock(kind, &block)) return false;
  out->header.assign(block->GetHeaderLength(), 0);
  out->recordSize = block->GetRecordSize();
  out->count = static_cast<int>(block->GetRecordCount());
  // Both factors are widened before they are multiplied, so the product is not limited to the
  // range of int.
  out->records.assign(static_cast<size_t>(out->recordSize) * static_cast<size_t>(out->count), 0);
  return block->ReadHeader(out->header.data(), static_cast<int>(out->header.size())) &&
         block->ReadRecords(out->records.data(), static_cast<int>(out->records.size()));
}

TEST_F(ReportServiceTest, CreditFillsBecomeFinancingPositionsAndFigures) {
  // Two lots bought on margin at 100, one sold at 110 (it closes the older lot's first half),
  // one lot sold short at 120; a cash order of another account counts for nothing here.
  tsbroker::CBrokerBook& book = m_broker->server->Book();
  // An assertion that fails in here leaves just the lambda, and the test body goes on. Each order
  // is matched in full at its own price, so nothing stays working.
  auto fill = [&](const char* side, const char* type, const char* qty, const char* price) {
    CBrokerOrderRequest r = StockOrder(side, qty, price);
    r.orderType = type;
    CBrokerOrder order;
    ASSERT_EQ(book.Place(r, &order), "");
    ASSERT_EQ(book.Match("A1", order.orderNo, std::atol(qty), price, nullptr), "");
  };
  // Type 5 is margin and type 6 a short sale. The order of the three calls matters: the sale at
  // 110 needs the margin lots bought before it, and the last fill, at 120, is the price the
  // account is valued at.
  fill("B", "5", "2", "100");
  fill("S", "5", "1", "110");
  fill("S", "6", "1", "120");
  ASSERT_EQ(Login("A1", "rpt secret"), KEL_RESULT_OK);

  DWORD handle = 0;
  IKELTDF* tdf = Query("F031,F040,F023,F024,F011", false, &handle);
  ASSERT_NE(tdf, nullptr);
  ASSERT_EQ(tdf->GetStatus(), KEL_STATUS_SYNC_OK);
  CReadBlock f031, f040, f023, f024, f011;
  // All five blocks come from one answer and are copied before its release, so the figures
  // compared below belong to the same state of the account.
  for (auto [kind, block] : {std::pair{"F031", &f031}, std::pair{"F040", &f040},
                             std::pair{"F023", &f023}, std::pair{"F024", &f024},
                             std::pair{"F011", &f011}})
    ASSERT_TRUE(ReadBlock(tdf, kind, block)) << kind;
  KELRelease(handle);

  COrderHelper summed;
  // The record type of the pointer chooses the overload: F023 gives one record per symbol and
  // kind, F024 below gives the single lots with their order numbers.
  ASSERT_TRUE(summed.SetRecordCreditTDF(reinterpret_cast<const KEL_F023_REC*>(f023.records.data()),
                                        f023.count, f023.recordSize));
  ASSERT_EQ(summed.ViewLayoutCredit()->size(), 2u);
  const CCredit& margin = *(*summed.ViewLayoutCredit())[0];
  const CCredit& shortSale = *(*summed.ViewLayoutCredit())[1];
  EXPECT_EQ(margin.m_strSymbol, "2330.TW");
  EXPECT_EQ(margin.m_nKind, 5);
  // 2000 shares bought on margin less the 1000 sold.
  EXPECT_EQ(margin.m_nQty, 1000);
  EXPECT_DOUBLE_EQ(margin.m_dAmount, 60000);  // 60 % of 1000 shares at 100
  EXPECT_DOUBLE_EQ(margin.m_dCollateral, 0);
  EXPECT_DOUBLE_EQ(margin.m_dPrice, 100);
  EXPECT_GT(margin.m_nDate, 20000101);
  EXPECT_EQ(shortSale.m_nKind, 6);
  EXPECT_EQ(shortSale.m_nQty, 1000);
  EXPECT_DOUBLE_EQ(shortSale.m_dAmount, 108000);  // the deposit: 90 % of the sale
  // The whole proceeds of the short sale, 1000 shares at 120, are kept as collateral.
  EXPECT_DOUBLE_EQ(shortSale.m_dCollateral, 120000);

  COrderHelper detail;
  ASSERT_TRUE(detail.SetRecordCreditTDF(reinterpret_cast<const KEL_F024_REC*>(f024.records.data()),
                                        f024.count, f024.recordSize));
  ASSERT_EQ(detail.ViewLayoutCredit()->size(), 2u);
  EXPECT_FALSE((*detail.ViewLayoutCredit())[0]->m_strOrderNo.empty());
  EXPECT_DOUBLE_EQ((*detail.ViewLayoutCredit())[1]->m_dPrice, 120);

  // The account's figures, valued at the last fill (120): (120000 + 228000) / (60000 + 120000).
  ASSERT_TRUE(summed.SetHeaderTDF(f031.header.data(), TDF_HEADER_F031,
                                  static_cast<int>(f031.header.size())));
  ASSERT_TRUE(summed.SetHeaderTDF(f040.header.data(), TDF_HEADER_F040,
                                  static_cast<int>(f040.header.size())));
  const CCreditSummary& sum = summed.GetCreditSummary();
  EXPECT_EQ(sum.m_nCategory, 0);
  EXPECT_DOUBLE_EQ(sum.m_d1, 120000);
  EXPECT_DOUBLE_EQ(sum.m_d2, 120000);
  EXPECT_DOUBLE_EQ(sum.m_d3, 60000);
  // The short sale's proceeds of 120000 and its deposit of 108000 together.
  EXPECT_DOUBLE_EQ(sum.m_d4, 228000);
  // 348000 / 180000 is 1.93333, given in percent, hence the tolerance for the endless fraction.
  EXPECT_NEAR(sum.m_d5, 193.3333, 1e-3);
  EXPECT_DOUBLE_EQ(sum.m_d6, 5000000);
  // What is left is 4820000.
  EXPECT_DOUBLE_EQ(sum.m_d7, 5000000 - 60000 - 120000);

  // The positions by kind: nothing in cash, a lot still bought on margin, a lot owed short.
  ASSERT_TRUE(summed.SetRecordHoldingTDF(reinterpret_cast<const KEL_F011_REC*>(f011.records.data()),
                                         f011.count, f011.recordSize));
  ASSERT_EQ(summed.ViewLayoutHolding(0)->size(), 1u);
  COrder position;
  ASSERT_TRUE(position.ImportOrder((*summed.ViewLayoutHolding(0))[0]));
  EXPECT_EQ(position.m_report.nRemain[0], 0);
  // Index 1 is margin and index 2 is short. A short position counts the shares owed as a positive
  // remainder, so 1000 sold short reads as 1000 remaining.
  EXPECT_EQ(position.m_report.nBuy[1], 2000);
  EXPECT_EQ(position.m_report.nSell[1], 1000);
  EXPECT_EQ(position.m_report.nRemain[1], 1000);
  EXPECT_EQ(position.m_report.nSell[2], 1000);
  EXPECT_EQ(position.m_report.nRemain[2], 1000);

  // The fills tell their credit kind to the message service's reader.
  MSGParamQuery query{};
  PutField(query.szMsgID, "RPT");
  PutField(query.szMsgKey, "A1");
  ASSERT_TRUE(MVMQuery(&query, &handle));
  ASSERT_TRUE(Answered(MVM_NOTIFY_MESSAGE, handle));
  IMSGData* data = nullptr;
  ASSERT_TRUE(MVMGetInterfaceQuery(handle, &data));
  ASSERT_TRUE(summed.SetMsgData(data));
  MVMRelease(handle);
  CGroupOrderVector* fills = summed.ViewLayoutAuthMatch(MATCH_SORT_TIME, MSG_DATA_STOCK, 0);
  ASSERT_EQ(fills->size(), 3u);
  // Sorted by time, the first entry is the margin purchase and the last one the short sale.
  EXPECT_EQ((*fills)[0]->m_nOrderType, 5);
  EXPECT_EQ((*fills)[2]->m_nOrderType, 6);
}

TEST_F(ReportServiceTest, FuturesAccountOpenInterestAndOffsets) {
  // Long 3 at 22000, one sold at 22100: long 2 open, one offset that made 100 points.
  tsbroker::CBrokerBook& book = m_broker->server->FutOptBook();
  // Starts from the stock order and turns it into a futures order by its trade type and symbol.
  // The same request is reused for the sale, with side, quantity and price replaced.
  CBrokerOrderRequest r = StockOrder("B", "3", "22000");
  r.tradeType = "F";
  r.stockId = "FITX00";
  CBrokerOrder order;
  ASSERT_EQ(book.Place(r, &order), "");
  ASSERT_EQ(book.Match("A1", order.orderNo, 3, "", nullptr), "");
  r.side = "S";
  r.quantity = "1";
  r.price = "22100";
  ASSERT_EQ(book.Place(r, &order), "");
  ASSERT_EQ(book.Match("A1", order.orderNo, 1, "", nullptr), "");
  ASSERT_EQ(Login("A1", "rpt secret"), KEL_RESULT_OK);

  DWORD handle = 0;
  IKELTDF* tdf = Query("Q011,Q030,Q050,Q020", true, &handle);
  ASSERT_NE(tdf, nullptr);
  ASSERT_EQ(tdf->GetStatus(), KEL_STATUS_ASYNC_OK);
  COrderHelper helper;
  CReadBlock q011, q030, q050, q020;
  ASSERT_TRUE(ReadBlock(tdf, "Q011", &q011));
  ASSERT_TRUE(ReadBlock(tdf, "Q030", &q030));
  ASSERT_TRUE(ReadBlock(tdf, "Q050", &q050));
  ASSERT_TRUE(ReadBlock(tdf, "Q020", &q020));
  KELRelease(handle);
  ASSERT_TRUE(helper.SetHeaderTDF(q011.header.data(), TDF_HEADER_Q011,
                                  static_cast<int>(q011.header.size())));
  ASSERT_TRUE(helper.SetRecordOISummaryTDF(
      reinterpret_cast<const KEL_Q030_REC*>(q030.records.data()), q030.count, q030.recordSize));
  ASSERT_TRUE(helper.SetRecordOIDetailTDF(
      reinterpret_cast<const KEL_Q050_REC*>(q050.records.data()), q050.count, q050.recordSize));
  ASSERT_TRUE(helper.SetOffsetData(reinterpret_cast<const KEL_Q020_REC*>(q020.records.data()),
                                   q020.count, q020.recordSize));

  EXPECT_TRUE(helper.HasHeaderFutOpt());
  EXPECT_GT(helper.GetHeaderFutOpt().m_h1, 0);
  ASSERT_EQ(helper.ViewLayoutOISummary()->size(), 1u);
  const COrder& position = *(*helper.ViewLayoutOISummary())[0]->m_pFirst;
  EXPECT_EQ(position.m_strSymbol, "FITX00.TF");
  EXPECT_EQ(position.m_nSide, NX_SIDE_BUY);
  // Three contracts bought less one sold. The open price stays at 22000, since the sale closes a
  // contract and adds none.
  EXPECT_EQ(position.m_report.nOpenQty, 2);
  EXPECT_DOUBLE_EQ(position.m_report.dMatchPrice, 22000);
  ASSERT_EQ(helper.ViewLayoutOIDetail()->size(), 1u);
  EXPECT_FALSE((*helper.ViewLayoutOIDetail())[0]->m_pFirst->m_strOrderNo.empty());
  ASSERT_EQ(helper.ViewLayoutOffset()->size(), 1u);
  // An offset pairs the opening buy with the closing sell; the closing price and the profit are on
  // the second order of the pair.
  const CPairOrder& offset = *(*helper.ViewLayoutOffset())[0];
  EXPECT_EQ(offset.m_pFirst->m_nSide, NX_SIDE_BUY);
  EXPECT_EQ(offset.m_pSecond->m_nSide, NX_SIDE_SELL);
  EXPECT_DOUBLE_EQ(offset.m_pSecond->m_report.dOffsetPrice, 22100);
  // From 22000 to 22100 is 100 points, at 200 each 20000 for the one contract.
  EXPECT_DOUBLE_EQ(offset.m_pSecond->m_report.dOffsetPL, 100 * 200);

  // The futures fills come with the message service's answer as futures fills.
  MSGParamQuery query{};
  PutField(query.szMsgID, "RPT");
  PutField(query.szMsgKey, "A1");
  ASSERT_TRUE(MVMQuery(&query, &handle));
  ASSERT_TRUE(Answered(MVM_NOTIFY_MESSAGE, handle));
  IMSGData* data = nullptr;
  ASSERT_TRUE(MVMGetInterfaceQuery(handle, &data));
  ASSERT_TRUE(helper.SetMsgData(data));
  MVMRelease(handle);
  // One answer can carry fills of both markets, and the helper sorts them by kind, so the stock
  // list must stay empty here.
  EXPECT_TRUE(helper.ViewLayoutAuthMatch(MATCH_SORT_TIME, MSG_DATA_STOCK, 0)->empty());
  CGroupOrderVector* fills = helper.ViewLayoutAuthMatch(MATCH_SORT_TIME, MSG_DATA_FUTOPT, 0);
  ASSERT_EQ(fills->size(), 2u);
  EXPECT_EQ((*fills)[0]->m_nDealType, DEAL_FUTURE);
  // Futures count in contracts, so the 3 stays 3, while a stock fill of three lots would read
  // 3000.
  EXPECT_EQ((*fills)[0]->m_nMatchVol, 3);
}

TEST_F(ReportServiceTest, ACancelledQueryIsNotAnnounced) {
  ASSERT_EQ(Login("A1", "rpt secret"), KEL_RESULT_OK);
  KELParamQueryTDF param{};
  PutField(param.szAccount, "A1");
  PutField(param.szKinds, "F011");
  DWORD cancelled = 0, later = 0;
  ASSERT_TRUE(KELQueryTDF(&param, &cancelled));
  KELCancel(cancelled);
  // The later query uses the other way of asking, and its notice marks the point up to which the
  // test waits for one of the cancelled query.
  ASSERT_TRUE(KELAsyncQueryTDF(&param, &later));
  ASSERT_TRUE(Answered(KEL_NOTIFY_MESSAGE, later));
  PumpPosted();
  // The cancel comes right after the query; a busy machine may have run the query in between,
  // and an answer announced before the cancel stays announced. Only a query that had finished
  // can have been: one cancelled before it ran has no answer and no notice (the queue's own test
  // holds its worker to show that every time).
  bool announced = false;
  for (const RecordedMsg& m : m_wnd.m_log)
    announced |= m.msg == KEL_NOTIFY_MESSAGE && static_cast<DWORD>(m.lParam) == cancelled;
  IKELTDF* early = nullptr;
  // A notice promises an answer that can be fetched, even when the cancel came right after it.
  if (announced) EXPECT_TRUE(KELGetInterfaceQueryTDF(cancelled, &early));
  IKELTDF* tdf = nullptr;
  ASSERT_TRUE(KELGetInterfaceAsyncQueryTDF(later, &tdf));
  EXPECT_EQ(tdf->GetStatus(), KEL_STATUS_ASYNC_OK);
  KELRelease(cancelled);
  KELRelease(later);
  // A released handle no longer leads to an answer.
  EXPECT_FALSE(KELGetInterfaceAsyncQueryTDF(later, &tdf));
}

TEST(ReportServiceAbsentTest, WithoutAServiceEveryCallAnswersNotAvailable) {
  // This test has no fixture and starts no broker. It disconnects first, so that it does not
  // depend on what ran before it in the same process.
  KELDisConnect();
  MVMsgStopQuery();
  KELParamQueryTDF query{};
  PutField(query.szKinds, "F011");
  // The start value is not zero, so the check below shows that a refused call clears the handle.
  DWORD handle = 7;
  EXPECT_FALSE(KELQueryTDF(&query, &handle));
  EXPECT_EQ(handle, 0u);
  EXPECT_FALSE(KELAsyncQueryTDF(&query, &handle));
  KELParamChangePwd change{};
  EXPECT_FALSE(KELChangePwd(&change, &handle));
  KELParamOpenPage page{};
  EXPECT_FALSE(KELOpenPage(&page));
  KELParamAsyncTDFReady token{};
  std::memset(token.szToken, 'A', 16);
  EXPECT_FALSE(KELAsyncTDFReady(&token));
  IKELTDF* tdf = nullptr;
  EXPECT_FALSE(KELGetInterfaceQueryTDF(5, &tdf));
  // Zero is the handle a refused call leaves behind, and releasing it succeeds, so a caller can
  // release without checking first.
  EXPECT_TRUE(KELRelease(0));
  MSGParamQuery msg{};
  PutField(msg.szMsgID, "RPT");
  EXPECT_FALSE(MVMQuery(&msg, &handle));
  EXPECT_FALSE(MVMsgClearBuffer("RPT", "A1"));
  EXPECT_TRUE(MVMRelease(0));
}

// Answers of a report server are outside input: what is short or garbled is left out.
TEST(ReportAnswerTest, GarbledRowsAndHeadersAreSkipped) {
  // Of the four F011 rows the first is whole. The others have a number with a letter in it, a
  // symbol of 26 characters that does not fit its field, and missing attributes.
  const std::string xml =
      "<Report Code=\"0\" Date=\"20270102\">"
      "<Block Kind=\"F011\">"
      "<Row Symbol=\"2330.TW\" Prev=\"0\" Buy=\"2000\" Sell=\"0\" Remain=\"2000\" Usable=\"2000\" "
      "AvgPrice=\"580.5\"/>"
      "<Row Symbol=\"2317.TW\" Prev=\"0\" Buy=\"12x\" Sell=\"0\" Remain=\"0\" Usable=\"0\" "
      "AvgPrice=\"1\"/>"
      "<Row Symbol=\"ABCDEFGHIJKLMNOPQRSTUVWXYZ\" Prev=\"0\" Buy=\"1\" Sell=\"0\" Remain=\"1\" "
      "Usable=\"1\" AvgPrice=\"1\"/>"
      "<Row Symbol=\"2603.TW\" Prev=\"0\" Buy=\"1\"/>"
      "</Block>"
      "<Block Kind=\"Q011\" Equity=\"nan\"/>"
      "<Block/>"
      "</Report>";
  std::vector<kelobj::CBlock> blocks;
  int code = -1;
  ASSERT_TRUE(kelobj::ParseQueryAnswer(xml, &blocks, &code));
  // F011 and Q011 remain; the block without a kind is dropped. A block whose header value is not a
  // number is kept, but with an empty header, as the last check of this part shows.
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0].recordCount, 1);
  EXPECT_EQ(blocks[0].date, 20270102);
  KEL_F011_REC rec;
  // Copied into a real record because the byte buffer need not be aligned for the struct.
  std::memcpy(&rec, blocks[0].records.data(), sizeof rec);
  EXPECT_STREQ(rec.szSymbol, "2330.TW");
  EXPECT_TRUE(blocks[1].header.empty());

  // Both parsers must refuse text that is cut off, another root element, and a report whose code
  // is not 0.
  for (const char* bad : {"", "<Report", "<Other/>", "<Report Code=\"7\"/>"}) {
    EXPECT_FALSE(kelobj::ParseQueryAnswer(bad, &blocks, &code)) << bad;
    kelobj::CFillAnswer fills;
    EXPECT_FALSE(kelobj::ParseFillAnswer(bad, &fills, &code)) << bad;
  }
  kelobj::CFillAnswer fills;
  ASSERT_TRUE(kelobj::ParseFillAnswer(
      "<Report Code=\"0\" Resets=\"1\" Last=\"2\" Full=\"1\">"
      "<Fill Index=\"1\" Kind=\"S\" Side=\"B\" Symbol=\"2330.TW\" MatchNo=\"1\" Date=\"20270102\" "
      "Time=\"90000\" Qty=\"1000\" Price=\"580\" Amount=\"580000\"/>"
      "<Fill Index=\"2\" Kind=\"S\" Side=\"Q\" Symbol=\"2330.TW\" MatchNo=\"2\" Date=\"20270102\" "
      "Time=\"90000\" Qty=\"1000\" Price=\"580\" Amount=\"580000\"/>"
      "</Report>",
      &fills, &code));
  EXPECT_EQ(fills.fills.size(), 1u);
  // The second fill is dropped for its unknown side, yet the last index stays at the 2 the report
  // states. It is not lowered to the last fill kept, so a reader sending it back does not ask for
  // the bad row again.
  EXPECT_EQ(fills.status.nLastIndex, 2);
  EXPECT_TRUE(fills.full);
}

}  // namespace

namespace {

TEST(ReportAnswerTest, ServerAddresses) {
  struct Case {
    const char* text;
    bool ok;
    const char* host;
    int port;
    bool secure;
  };
  // Without a port the scheme decides: 80 for plain, 443 for https. A given port must be a whole
  // number in range, which rules out 0, 99999 and 12x. Other schemes, a missing host and a path
  // after the host are refused.
  const Case cases[] = {
      {"127.0.0.1:8080", true, "127.0.0.1", 8080, false},
      {"report.host", true, "report.host", 80, false},
      {"https://report.host", true, "report.host", 443, true},
      {"http://report.host:81", true, "report.host", 81, false},
      {"ftp://report.host", false, "", 0, false},
      {"", false, "", 0, false},
      {"https://", false, "", 0, false},
      {"host:0", false, "", 0, false},
      {"host:99999", false, "", 0, false},
      {"host:12x", false, "", 0, false},
      {"host/other", false, "", 0, false},
  };
  for (const Case& c : cases) {
    kelobj::CServerAddress address;
    ASSERT_EQ(kelobj::ParseServerHost(c.text, "TDS", &address), c.ok) << c.text;
    // For a refused text the other columns are mere fillers, so the address is not looked at.
    if (!c.ok) continue;
    EXPECT_EQ(address.host, c.host) << c.text;
    EXPECT_EQ(address.port, c.port) << c.text;
    EXPECT_EQ(address.secure, c.secure) << c.text;
    EXPECT_EQ(address.path, "TDS");
  }
}

}  // namespace
