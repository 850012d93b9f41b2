// The client API over the engine and the simulated market: found, not found, bad arguments and
// the default data set, family by family. What the simulated market does not have (news,
// groups, information and HTML data, technical-analysis series) gives the documented failure.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "feed/ProviderRecords.h"
#include "feed/Fields.h"
#include "server/MVObj2/IMVApplication.h"
#include "server/MVObj2/MVObjModule.h"
#include "server/MVObj2/MVSymbol.h"
#include "server/MVProxy2/MVProxy.h"
#include "server/MVProxy2/ProxyLog.h"
#include "support/SimEngine.h"
#include "support/UiTest.h"

namespace {

std::string RecordText(const void* p, size_t n) {
  const char* s = static_cast<const char*>(p);
  return std::string(s, strnlen(s, n));
}

// The ids of a block of records of the given size (the id at byte 2 unless said otherwise, as
// in SymbolInfoRecord).
std::vector<std::string> RecordIDs(void* records, int count, int size = MV_SYMBOL_INFO_RECORD_SIZE,
                                   int offset = 2) {
  std::vector<std::string> ids;
  for (int i = 0; i < count; ++i)
    ids.push_back(RecordText(static_cast<const char*>(records) + i * size + offset, 20));
  std::free(records);
  return ids;
}

bool HasID(const std::vector<std::string>& ids, const std::string& id) {
  for (const std::string& x : ids)
    if (x == id) return true;
  return false;
}

class EngineCallsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    m_base = PrepareSimMarket(600);
    ASSERT_TRUE(m_wnd.CreateTop(0, 0, 40, 40));
    ASSERT_NO_FATAL_FAILURE(StartSimEngine(m_base, m_wnd.GetSafeHwnd()));
    ClearLog();
  }
  void TearDown() override {
    StopSimEngine();
    m_wnd.DestroyWindow();
    CMVObjModule::Instance().ResetForTests();
  }

  static void ClearLog() { std::ofstream(MVProxyLog().GetFilePath(), std::ios::trunc); }
  static std::string Log() {
    std::ifstream in(MVProxyLog().GetFilePath());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The log holds exactly these lines (in order), each once.
  static void ExpectLines(const std::vector<std::string>& lines) {
    const std::string log = Log();
    size_t from = 0;
    for (const std::string& line : lines) {
      const size_t at = log.find(line + "\n", from);
      EXPECT_NE(at, std::string::npos) << line << "\n" << log;
      if (at != std::string::npos) from = at + line.size();
    }
    // Lines of the client API's level only: the notify layer writes its own at other levels.
    size_t count = 0;
    for (size_t p = log.find("[256] "); p != std::string::npos; p = log.find("[256] ", p + 1))
      ++count;
    EXPECT_EQ(count, lines.size()) << log;
  }

  std::filesystem::path m_base;
  CRecordingWnd m_wnd{"engine-calls"};
  void* m_records = nullptr;
  int m_count = -1;
};

}  // namespace

TEST_F(EngineCallsTest, SymbolSearchFindsByIdCodeAndNameInAnyCase) {
  struct SearchCase {
    const char* text;
    const char* exchange;  // null: MVFindSymbol, else MVFindSymbol2
    const char* wanted;    // null: nothing found
  };
  const SearchCase cases[] = {
      {"2330", nullptr, "2330.TW"}, {"2330.tw", nullptr, "2330.TW"}, {"tsmc", nullptr, "2330.TW"},
      {"0700", "HK", "0700.HK"},    {"0700", "hk", "0700.HK"},       {"ZZQQ", nullptr, nullptr},
      {"2330", "HK", nullptr},      {"", nullptr, nullptr},
  };
  int refused = 0;
  for (const SearchCase& c : cases) {
    m_records = nullptr;
    m_count = -1;
    const int result = c.exchange ? MVFindSymbol2(c.text, c.exchange, &m_records, &m_count, 0, 0)
                                  : MVFindSymbol(c.text, &m_records, &m_count, 0, 0);
    if (!c.wanted) {
      EXPECT_EQ(result, 0) << c.text;
      EXPECT_EQ(m_count, -1) << c.text;
      EXPECT_EQ(m_records, nullptr) << c.text;
      ++refused;
      continue;
    }
    ASSERT_EQ(result, 1) << c.text;
    ASSERT_GT(m_count, 0) << c.text;
    const std::vector<std::string> ids = RecordIDs(m_records, m_count);
    EXPECT_TRUE(HasID(ids, c.wanted)) << c.text;
    if (c.exchange) {
      for (const std::string& id : ids) EXPECT_EQ(id.substr(id.size() - 3), ".HK") << c.text;
    }
  }
  ExpectLines(std::vector<std::string>(refused, "MVFindSymbol Error:80004005"));
  // A caller that wants only the success: nothing is handed out, nothing leaks.
  EXPECT_EQ(MVFindSymbol("2330", nullptr, nullptr, 0, 0), 1);
}

TEST_F(EngineCallsTest, SymbolInformationAndAttributesComeFromTheMaster) {
  SymbolInfoRecord info{};
  EXPECT_EQ(MVGetSymbolInfo("0700.hk", &info), 1);
  EXPECT_EQ(RecordText(info.szID, sizeof info.szID), "0700.HK");
  EXPECT_EQ(info.nExchID, 7);
  EXPECT_EQ(MVGetSymbolInfo("NOPE.TW", &info), 0);

  // One record per list item, unknown ids as zero records.
  ASSERT_EQ(MVGetSymbolInfos("2330.tw,NOPE.TW,0700.HK", &m_records, &m_count), 1);
  EXPECT_EQ(RecordIDs(m_records, m_count), (std::vector<std::string>{"2330.TW", "", "0700.HK"}));
  m_records = nullptr;
  m_count = -1;
  EXPECT_EQ(MVGetSymbolInfos("", &m_records, &m_count), 0);
  EXPECT_EQ(m_count, -1);

  // Selections by exchange (7) of any type.
  ASSERT_EQ(MVGetSymbolInfos2(7, -1, &m_records, &m_count, 0), 1);
  for (const std::string& id : RecordIDs(m_records, m_count))
    EXPECT_EQ(id.substr(id.size() - 3), ".HK");
  ASSERT_EQ(MVGetBaseAttrs2(7, -1, &m_records, &m_count, 0), 1);
  EXPECT_TRUE(HasID(RecordIDs(m_records, m_count, MV_PROVIDER_SYMBOL_RECORD_SIZE), "0700.HK"));

  // Related symbols: the stock's warrant; an unknown id is refused and named in the log.
  ASSERT_EQ(MVGetRelation("2330.TW", 1, &m_records, &m_count), 1);
  EXPECT_TRUE(HasID(RecordIDs(m_records, m_count), "030001.TW"));
  m_records = nullptr;
  m_count = -1;
  EXPECT_EQ(MVGetRelation("NOPE.TW", 1, &m_records, &m_count), 0);
  EXPECT_EQ(MVGetRelationID("NOPE.TW", 1, &m_records, &m_count), 0);
  // The simulated market keeps no extended attributes: the engine gives an empty table for a
  // known id and refuses an unknown one.
  EXPECT_EQ(MVGetExtendedAttr("2330.TW", &m_records, &m_count), 1);
  EXPECT_EQ(m_count, 0);
  std::free(m_records);
  m_records = nullptr;
  m_count = -1;
  EXPECT_EQ(MVGetExtendedAttr("nope.tw", &m_records, &m_count), 0);
  EXPECT_EQ(m_count, -1);

  CMVSymbol* symbol = MVGetSymbol("0700.hk");
  ASSERT_NE(symbol, nullptr);
  ProviderSymbolRecord base{};
  EXPECT_EQ(MVGetSymbolBaseAttr(symbol, &base), 1);
  EXPECT_EQ(RecordText(base.szID, sizeof base.szID), "0700.HK");
  EXPECT_EQ(MVGetSymbolLotSize(symbol, 0), 100);
  EXPECT_EQ(MVGetSymbolExtendedAttr(symbol, &m_records, &m_count), 0);
  MVReleaseSymbol(symbol);

  ExpectLines(
      {"MVGetRelation Error:80004005 ID=NOPE.TW", "MVGetRelationID Error:80004005 ID=NOPE.TW",
       "MVGetExtendedAttr Error:80004005 ID=nope.tw", "MVGetSymbolExtendedAttr Error:80004005"});
}

TEST_F(EngineCallsTest, OneSymbolsQuoteAndItsSubscription) {
  CMVSymbol* symbol = MVGetSymbol("2330.TW");
  ASSERT_NE(symbol, nullptr);
  QuoteRequest request{};
  request.nFields = 1;
  request.anFieldKind[0] = FIELD_REF_PRICE;
  request.anFieldLen[0] = 4;
  int32_t price = 0;
  int indexes[100] = {};
  // An empty data set reads the default one.
  ASSERT_EQ(MVGetSymbolQuote(symbol, &price, &request, indexes, ""), 1);
  EXPECT_GT(price, 0);
  EXPECT_NE(price, FIELD_NO_VALUE);
  EXPECT_EQ(MVGetSymbolCurrentIndex(symbol, indexes), 1);
  EXPECT_GE(indexes[0], 0);
  request.nFields = 24;
  EXPECT_EQ(MVGetSymbolQuote(symbol, &price, &request, indexes, ""), 0);

  const int handle = MVAddQuote("2317.TW", 1, 1);
  ASSERT_GT(handle, 0);
  EXPECT_EQ(MVSymbolAddQuote(symbol, handle), 1);
  MVClearBuffer("2330.TW", 1, nullptr);
  MVUpdateData("2330.TW", 1, nullptr);
  MVSymbolClearBuffer(symbol, 1, nullptr);
  MVSymbolUpdateData(symbol, 1, nullptr);
  MVRemoveQuote(handle, 1, 1);
  ExpectLines({});
  // Also once the library let go of the engine.
  MVSFini();
  MVSymbolRemoveQuote(symbol, handle);
  MVReleaseSymbol(symbol);
}

TEST_F(EngineCallsTest, ExchangesGroupsAndTradeIds) {
  char buffer[64] = {};
  EXPECT_EQ(MVGetTradeID("2330.tw", buffer), 1);
  EXPECT_STREQ(buffer, "2330");
  EXPECT_EQ(MVGetTradeID("NOPE.TW", buffer), 0);
  EXPECT_EQ(MVGetVexaID(-1, "0700", buffer), 1);
  EXPECT_STREQ(buffer, "0700.HK");
  EXPECT_EQ(MVGetVexaID(7, "0700", buffer), 1);
  EXPECT_EQ(MVGetVexaID(1, "0700", buffer), 0);
  EXPECT_EQ(MVGetVexaID(-1, "NOPE", buffer), 0);
  EXPECT_EQ(MVVexa2EXID(), 0);
  EXPECT_EQ(MVEX2VexaID(), 0);

  ASSERT_EQ(MVEX2VexaID2(1, "233", &m_records, &m_count), 1);
  EXPECT_TRUE(HasID(RecordIDs(m_records, m_count), "2330.TW"));
  m_count = -1;
  EXPECT_EQ(MVEX2VexaID2(1, "ZZQ", &m_records, &m_count), 0);
  EXPECT_EQ(m_count, 0) << "the count is cleared first";

  ASSERT_EQ(MVFindTradeSymbol(7, 0, "tencent", &m_records, &m_count, 0), 1);
  EXPECT_TRUE(HasID(RecordIDs(m_records, m_count), "0700.HK"));
  ASSERT_EQ(MVGetTradeSymbolInfo(7, -1, &m_records, &m_count), 1);
  EXPECT_TRUE(HasID(RecordIDs(m_records, m_count), "0700.HK"));
  ASSERT_EQ(MVGetTradeSymbolInfos(1, 1, "23", &m_records, &m_count), 1);
  EXPECT_TRUE(HasID(RecordIDs(m_records, m_count), "2330.TW"));
  SymbolInfoRecord info{};
  EXPECT_EQ(MVGetTradeSymbolInfo2("0700.hk", &info), 1);
  EXPECT_EQ(RecordText(info.szID, sizeof info.szID), "0700.HK");
  EXPECT_EQ(MVGetTradeSymbolInfo2("NOPE.HK", &info), 0);
  // Only the ids the provider knows.
  ASSERT_EQ(MVGetTradeBaseAttrs("2330.tw,NOPE.TW", &m_records, &m_count), 1);
  EXPECT_EQ(RecordIDs(m_records, m_count, MV_PROVIDER_SYMBOL_RECORD_SIZE),
            (std::vector<std::string>{"2330.TW"}));
  ASSERT_EQ(MVGetTradeAttr(7, &m_records, &m_count), 1);
  EXPECT_TRUE(HasID(RecordIDs(m_records, m_count, MV_TRADE_ATTR_RECORD_SIZE, 0), "0700.HK"));
  unsigned char attr[MV_TRADE_ATTR_RECORD_SIZE] = {};
  EXPECT_EQ(MVGetTradeAttr2("2330.tw", attr), 1);
  EXPECT_EQ(MVGetTradeAttr2("NOPE.TW", attr), 0);

  // Whole exchanges; the simulated market has no group lists, but a stock's groups: its
  // memberships as pairs of 72-byte records, the group's first.
  EXPECT_EQ(MVAddExchange(7), 1);
  EXPECT_EQ(MVRemoveExchange(7), 1);
  EXPECT_EQ(MVGetGroupTypeCount(), 0);
  m_records = nullptr;
  m_count = -1;
  EXPECT_EQ(MVGetSubGroup(1, "G1", &m_records, &m_count), 0);
  EXPECT_EQ(MVGetGroupSymbol(1, "G1", &m_records, &m_count, 0), 0);
  EXPECT_EQ(MVFindSymbolGroup("TSE.TW", "", "", &m_records, &m_count), 0);
  EXPECT_EQ(m_count, -1);
  ASSERT_EQ(MVFindSymbolGroup("2330.TW", "", "", &m_records, &m_count), 1);
  ASSERT_EQ(m_count, 12);
  EXPECT_STREQ(static_cast<const char*>(m_records) + 2, "G04510");
  EXPECT_STREQ(static_cast<const char*>(m_records) + 72 + 2, "G14510063");
  std::free(m_records);
  m_records = nullptr;

  // Registrations the feed takes whatever ids they name; strategies it refuses.
  EXPECT_EQ(MVAddCallBackData(3, "NOPE.TW"), 1);
  EXPECT_EQ(MVRemoveCallBackData(3, "NOPE.TW"), 1);
  EXPECT_EQ(MVAddCallBackDataEvent(3, 1), 1);
  EXPECT_EQ(MVRemoveCallBackDataEvent(3, 1), 1);
  EXPECT_EQ(MVAddAlertEvent(1), 1);
  EXPECT_EQ(MVRemoveAlertEvent(1), 1);
  EXPECT_EQ(MVSubStragegys(1), 0);
  MVRTSetEcho(1);
  MVRTSetNoDelay(1);
  MVRTSetMonitorSymbol(0);

  ExpectLines({"Interface Error -2147467259", "MVGetSubGroup Error:80004005 Type=1 ID=G1",
               "MVGetGroupSymbol Error:80004005 Type=1 ID=G1",
               "MVFindSymbolGroup Error:80004005 ID=TSE.TW"});
}

TEST_F(EngineCallsTest, HistoryBarsDailyTicksAndHistoryRequests) {
  CMVSymbol* symbol = MVGetSymbol("2330.TW");
  ASSERT_NE(symbol, nullptr);
  constexpr int kDaily = 8;
  EXPECT_EQ(MVSymbolAddHistData(symbol, kDaily), 1);
  const int bars = MVGetSymbolHistDataCount(symbol, kDaily, "");
  ASSERT_GT(bars, 100);
  // (h, freq, J, K, L, M, N, data set, P): L the bar back from the newest, M the value.
  // The newest bar is the last whole day before the one the feed shows (2026-12-16).
  EXPECT_EQ(MVGetSymbolHistDataBefore(symbol, kDaily, 0, 0, 0, 0, 0, "", 0), 20261215);
  EXPECT_GT(MVGetSymbolHistDataBefore(symbol, kDaily, 0, 0, 1, 5, 0, nullptr, 0), 0);
  EXPECT_LT(MVGetSymbolHistDataAfter(symbol, kDaily, 0, 0, 0, 0, 0, "", 0), 20261216);
  EXPECT_EQ(MVGetSymbolHistDataBefore(symbol, kDaily, 0, 0, bars + 5, 0, 0, "", 0), 0)
      << "outside the bars";
  MVSymbolRemoveHistData(symbol, kDaily);

  // A past trading day's trades.
  EXPECT_EQ(MVSymbolAddHistDailyTickData(symbol, 20261215, 0), 1);
  int trades = -1, volume = -1;
  MVGetSymbolHistDailyTickData(symbol, 20261215, 0, &trades, &volume);
  EXPECT_GT(trades, 0);
  EXPECT_GT(volume, 0);
  MVSymbolRemoveHistDailyTickData(symbol, 20261215, 0);

  EXPECT_EQ(MVSymbolAddTick(symbol, 1, 0), 1);
  EXPECT_EQ(MVSymbolAskPageupTickData(symbol, 1, 0, 10), 1);
  MVSymbolRemoveTick(symbol, 1, 0);

  // The simulated market has a daily series of type 1 but none of type 42, and keeps no
  // database kinds.
  EXPECT_EQ(MVSymbolAddTAData(symbol, 1, kDaily, ""), 1);
  EXPECT_EQ(MVSymbolAddTAData(symbol, 42, kDaily, ""), 0);
  EXPECT_EQ(MVSymbolAddDBData(symbol, 3), 0);

  EXPECT_EQ(MVBeginHistRequest(1, 2, 3, 4, "x"), 1);
  EXPECT_EQ(MVEndHistRequest(1, 2, 3, 4, "x"), 1);
  EXPECT_EQ(MVSetBackHistSpeed(3), 1);
  int request = -1;
  EXPECT_EQ(MVBackProcAllItems("2330.TW", &request), 1);
  EXPECT_EQ(request, 0) << "the feed started nothing, which still counts as done";
  EXPECT_EQ(MVBackProcAllItems("", &request), 0);
  MVReleaseSymbol(symbol);

  ExpectLines({"MVSymbolAddTAData Error:80004005 TAType=42 Freq=8",
               "MVSymbolAddDBData Error:80004005 Type=3", "MVBeginHistRequest", "MVEndHistRequest",
               "SetBackHistSpeed", "MVBackProcAllItems Error:80004005"});
}

TEST_F(EngineCallsTest, NewsInformationAndHtmlDataTheSimulatedMarketDoesNotHave) {
  // The engine takes news subscriptions of providers it cannot serve.
  EXPECT_EQ(MVAddNews("P1"), 1);
  MVRemoveNews("P1");
  MVUpdateNews("P1");
  EXPECT_EQ(MVGetNewsProviderInfos(&m_records, &m_count), 0);
  EXPECT_EQ(MVGetNewsCategoryInfos(&m_records, &m_count), 0);
  EXPECT_EQ(MVGetNewsSymbolInfos("P1", &m_records, &m_count), 0);
  EXPECT_EQ(m_count, -1);
  EXPECT_EQ(MVGetNewsSymbol("P1", "20261216"), nullptr);
  // A symbol's own headlines the simulated market does have.
  auto* stockNews = MVGetStockNewsSymbol("2330.TW", "20261216", 1);
  EXPECT_NE(stockNews, nullptr);
  MVReleaseStockNewsSymbol(stockNews);
  MVReleaseNewsSymbol(nullptr);
  MVReleaseStockNewsSymbol(nullptr);

  // Information kinds: the subscription reports success even when refused.
  EXPECT_EQ(MVAddInfoData(3), 1);
  MVRemoveInfoData(3);
  void* data = nullptr;
  int size = -1;
  EXPECT_EQ(MVGetInfoData(3, &data, &size), 0);
  EXPECT_EQ(MVGetTradeInfo(3, &data, &size), 0);
  EXPECT_EQ(MVGetExtendData(3, &data, &size), 0);
  EXPECT_EQ(size, -1);

  // HTML blocks: no lines; removing and clearing give the engine's 0.
  EXPECT_EQ(MVGetHtmlData("a", "b", "c", &data, &size, ""), 0);
  EXPECT_EQ(MVAddHtmlData("a", "b", "c", 0), 0);
  EXPECT_EQ(MVRemoveHtmlData("a", "b", "c"), 0);
  EXPECT_EQ(MVClearHtmlData("a", "b", "c"), 0);
  EXPECT_EQ(data, nullptr);

  CMVSymbol* symbol = MVGetSymbol("2330.TW");
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(MVSymbolAddFixPage(symbol, 1, 0), 1);
  EXPECT_EQ(MVGetSymbolFixPage(symbol, 1, 0, "page", 0, 0), 0);
  MVSymbolRemoveFixPage(symbol, 1, 0);
  MVReleaseSymbol(symbol);

  ExpectLines({"MVGetNewsProviderInfos Error:80004005", "MVGetNewsCategoryInfos Error:80004005",
               "MVGetNewsSymbolInfos Error:80004005", "MVAddInfoData Error:80004005 Type=3",
               "MVGetInfoData Error:80004005 Type=3", "MVGetTradeInfo Error:80004005 Type=3",
               "MVExtendData Error:80004005 Type=3"});
}
