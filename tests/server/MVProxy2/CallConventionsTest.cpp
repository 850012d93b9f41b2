// What every client API call shares: nothing before MVSInit, the refusal lines of the library
// log, the default data set, and the order in which the request values reach the symbol item.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "ProxyTest.h"
#include "RecordingSymbol.h"
#include "server/MVObj2/IMVApplication.h"
#include "server/MVObj2/MVSymbol.h"

namespace {

// The call sits in a closure so that functions with unlike signatures fit one table and run in one
// loop. The expected value is the answer without a binding: 0 for these calls except
// MVGetServerTime, whose "no answer" is -1.
struct CallCase {
  const char* what;
  std::function<int()> call;
  int expected;
};

// Same shape as CallCase plus the log text. The text is matched together with its line end, so it
// must run to the very end of the logged line; a shortened text in the table would not match.
struct RefusalCase {
  const char* what;
  std::function<int()> call;
  int expected;
  std::string line;  // the one log line, empty: none
};

// These two stand in for a caller's output variables. They live at namespace scope because the
// closures keep their addresses after UnboundCases has returned. The loops reset them before each
// call and check them after it, so a call that writes an output without having an answer is
// caught.
void* g_records = nullptr;
int g_count = -1;

// The tables' calls, over a handle the case gives.
std::vector<CallCase> UnboundCases(CMVSymbol* s, CMVNewsSymbol* news) {
  // The [=] closures copy these two pointers, and both copies still lead to the globals, so the
  // tests can see what a call wrote.
  void** r = &g_records;
  int* c = &g_count;
  // This and the next three are locals that are gone once the table is returned, so the closures
  // must hold them by value. A copy held by value is const inside a lambda, hence the "mutable" on
  // the entries that pass one as an output. Capturing by reference here would leave dangling
  // references.
  char buffer[64] = {};
  // Start index 0, two records of 8 bytes: 16 bytes, which fit the 64-byte buffer. The request is
  // a valid one, so the 0 comes from the missing binding and not from a bad argument.
  TickRequest tick{1, 0, 0, 2, 8, 0};
  QuoteRequest quote{};
  int indexes[100] = {};
  return {
      {"MVFindSymbol", [=] { return MVFindSymbol("2330", r, c, 0, 0); }, 0},
      {"MVFindSymbol2", [=] { return MVFindSymbol2("2330", "TW", r, c, 0, 0); }, 0},
      {"MVGetSymbolInfo", [=] { return MVGetSymbolInfo("2330.TW", nullptr); }, 0},
      {"MVGetSymbolInfos", [=] { return MVGetSymbolInfos("2330.TW", r, c); }, 0},
      {"MVGetSymbolInfos2", [=] { return MVGetSymbolInfos2(1, 0, r, c, 0); }, 0},
      {"MVGetBaseAttrs2", [=] { return MVGetBaseAttrs2(1, 0, r, c, 0); }, 0},
      {"MVGetSymbolBaseAttr", [=] { return MVGetSymbolBaseAttr(s, nullptr); }, 0},
      {"MVGetSymbolExtendedAttr", [=] { return MVGetSymbolExtendedAttr(s, r, c); }, 0},
      {"MVGetExtendedAttr", [=] { return MVGetExtendedAttr("2330.TW", r, c); }, 0},
      {"MVGetRelation", [=] { return MVGetRelation("2330.TW", 1, r, c); }, 0},
      {"MVGetRelationID", [=] { return MVGetRelationID("2330.TW", 1, r, c); }, 0},
      {"MVGetSymbolLotSize", [=] { return MVGetSymbolLotSize(s, 0); }, 0},
      {"MVGetSymbolQuote",
       [=]() mutable { return MVGetSymbolQuote(s, buffer, &quote, indexes, ""); }, 0},
      {"MVGetSymbolCurrentIndex", [=]() mutable { return MVGetSymbolCurrentIndex(s, indexes); }, 0},
      {"MVSymbolAddQuote", [=] { return MVSymbolAddQuote(s, 1); }, 0},
      {"MVGetSymbolTick", [=]() mutable { return MVGetSymbolTick(s, buffer, &tick, ""); }, 0},
      {"MVGetSymbolTickArray", [=]() mutable { return MVGetSymbolTickArray(s, 0, &tick, ""); }, 0},
      {"MVSymbolAddTick", [=] { return MVSymbolAddTick(s, 1, 0); }, 0},
      {"MVSymbolAskPageupTickData", [=] { return MVSymbolAskPageupTickData(s, 1, 0, 5); }, 0},
      {"MVSymbolAddHistDailyTickData", [=] { return MVSymbolAddHistDailyTickData(s, 1, 2); }, 0},
      {"MVSymbolAddHistData", [=] { return MVSymbolAddHistData(s, 8); }, 0},
      {"MVGetSymbolHistDataBefore",
       [=] { return MVGetSymbolHistDataBefore(s, 8, 1, 2, 3, 4, 5, "", 6); }, 0},
      {"MVGetSymbolHistDataAfter2",
       [=] { return MVGetSymbolHistDataAfter2(s, 8, 1, 2, 3, 4, 5, "", 6, 7); }, 0},
      {"MVGetSymbolHistAckDate", [=] { return MVGetSymbolHistAckDate(s, 8); }, 0},
      {"MVGetSymbolHistDataCount", [=] { return MVGetSymbolHistDataCount(s, 8, ""); }, 0},
      {"MVGetSymbolHDBeforeData", [=] { return MVGetSymbolHDBeforeData(s, 1, 2, 3, 4, 5, 6, ""); },
       0},
      {"MVSymbolAddTAData", [=] { return MVSymbolAddTAData(s, 1, 8, "x"); }, 0},
      {"MVGetSymbolTADataBefore",
       [=] { return MVGetSymbolTADataBefore(s, 1, 8, 1, 2, 3, 4, "", 5); }, 0},
      {"MVSymbolAddDBData", [=] { return MVSymbolAddDBData(s, 3); }, 0},
      {"MVGetSymbolDBData", [=] { return MVGetSymbolDBData(s, 3, nullptr, nullptr, ""); }, 0},
      {"MVBeginHistRequest", [] { return MVBeginHistRequest(1, 2, 3, 4, "x"); }, 0},
      {"MVEndHistRequest", [] { return MVEndHistRequest(1, 2, 3, 4, "x"); }, 0},
      {"MVSetBackHistSpeed", [] { return MVSetBackHistSpeed(2); }, 0},
      {"MVBackProcAllItems", [] { return MVBackProcAllItems("2330.TW", nullptr); }, 0},
      {"MVBackProcAbort", [] { return MVBackProcAbort(1); }, 0},
      {"MVAddNews", [] { return MVAddNews("P1"); }, 0},
      {"MVGetNewsProviderInfos", [=] { return MVGetNewsProviderInfos(r, c); }, 0},
      {"MVGetNewsSymbolInfos", [=] { return MVGetNewsSymbolInfos("P1", r, c); }, 0},
      {"MVGetNewsCategoryInfos", [=] { return MVGetNewsCategoryInfos(r, c); }, 0},
      {"MVGetNewsSymbolCount", [=] { return MVGetNewsSymbolCount(news); }, 0},
      {"MVGetNewsItemInfo", [=]() mutable { return MVGetNewsItemInfo(news, buffer, 0, 0); }, 0},
      {"MVGetNewsHeadline", [=]() mutable { return MVGetNewsHeadline(news, buffer, 0, 0, ""); }, 0},
      {"MVGetNewsDetail", [=] { return MVGetNewsDetail(news, 1, 2, nullptr, ""); }, 0},
      {"MVAddInfoData", [] { return MVAddInfoData(3); }, 0},
      {"MVGetInfoData", [=] { return MVGetInfoData(3, r, c); }, 0},
      {"MVGetTradeInfo", [=] { return MVGetTradeInfo(3, r, c); }, 0},
      {"MVGetExtendData", [=] { return MVGetExtendData(3, r, c); }, 0},
      {"MVGetHtmlData", [=] { return MVGetHtmlData("a", "b", "c", r, c, ""); }, 0},
      {"MVAddHtmlData", [] { return MVAddHtmlData("a", "b", "c", 0); }, 0},
      {"MVRemoveHtmlData", [] { return MVRemoveHtmlData("a", "b", "c"); }, 0},
      {"MVClearHtmlData", [] { return MVClearHtmlData("a", "b", "c"); }, 0},
      {"MVSymbolAddFixPage", [=] { return MVSymbolAddFixPage(s, 1, 0); }, 0},
      {"MVGetSymbolFixPage", [=] { return MVGetSymbolFixPage(s, 1, 2, "t", 3, 4); }, 0},
      {"MVAddAlertEvent", [] { return MVAddAlertEvent(1); }, 0},
      {"MVSubStragegys", [] { return MVSubStragegys(1); }, 0},
      {"MVAddCallBackDataEvent", [] { return MVAddCallBackDataEvent(0, 1); }, 0},
      {"MVAddCallBackData", [] { return MVAddCallBackData(0, "2330.TW"); }, 0},
      {"MVAddAlertTSEvent", [] { return MVAddAlertTSEvent(1); }, 0},
      {"MVAddAlertTS", [] { return MVAddAlertTS("2330.TW"); }, 0},
      {"MVRemoveAlertTS", [] { return MVRemoveAlertTS("2330.TW"); }, 0},
      {"MVAddExchange", [] { return MVAddExchange(1); }, 0},
      {"MVRemoveExchange", [] { return MVRemoveExchange(1); }, 0},
      {"MVGetGroupTypeCount", [] { return MVGetGroupTypeCount(); }, 0},
      {"MVGetSubGroup", [=] { return MVGetSubGroup(1, "G", r, c); }, 0},
      {"MVGetGroupSymbol", [=] { return MVGetGroupSymbol(1, "G", r, c, 0); }, 0},
      {"MVFindSymbolGroup", [=] { return MVFindSymbolGroup("2330.TW", "", "", r, c); }, 0},
      {"MVGetTradeID", [=]() mutable { return MVGetTradeID("2330.TW", buffer); }, 0},
      {"MVGetVexaID", [=]() mutable { return MVGetVexaID(-1, "2330", buffer); }, 0},
      {"MVVexa2EXID", [] { return MVVexa2EXID(); }, 0},
      {"MVEX2VexaID", [] { return MVEX2VexaID(); }, 0},
      {"MVEX2VexaID2", [=] { return MVEX2VexaID2(1, "23", r, c); }, 0},
      {"MVFindTradeSymbol", [=] { return MVFindTradeSymbol(1, 0, "2330", r, c, 0); }, 0},
      {"MVGetTradeSymbolInfo", [=] { return MVGetTradeSymbolInfo(1, 0, r, c); }, 0},
      {"MVGetTradeSymbolInfo2", [=] { return MVGetTradeSymbolInfo2("2330.TW", nullptr); }, 0},
      {"MVGetTradeSymbolInfos", [=] { return MVGetTradeSymbolInfos(1, 0, "23", r, c); }, 0},
      {"MVGetTradeBaseAttrs", [=] { return MVGetTradeBaseAttrs("2330.TW", r, c); }, 0},
      {"MVGetTradeAttr", [=] { return MVGetTradeAttr(1, r, c); }, 0},
      {"MVGetTradeAttr2", [=]() mutable { return MVGetTradeAttr2("2330.TW", buffer); }, 0},
      {"MVGetServerTime", [] { return MVGetServerTime(); }, -1},
  };
}

}  // namespace

// Round 0 runs on a library that was never bound, round 1 on one that was bound and released
// again. Both must behave alike: the "nothing" answer, untouched outputs, no call passed on to the
// handle and no error line.
TEST_F(ProxyTest, EveryCallAnswersNothingBeforeTheBindingAndAfterIt) {
  // Real recording handles instead of null ones: a call that slipped through without a binding
  // would leave an entry in their call lists, while a null handle could hide it behind an ordinary
  // refusal.
  CRecordingSymbol symbol;
  CRecordingNews news;
  for (int round = 0; round < 2; ++round) {
    // The table is built anew in each round, so the buffers and requests copied into the closures
    // start fresh and nothing written in round 0 carries over.
    for (const CallCase& c : UnboundCases(&symbol, &news)) {
      g_records = nullptr;
      g_count = -1;
      EXPECT_EQ(c.call(), c.expected) << c.what << " round " << round;
      EXPECT_EQ(g_records, nullptr) << c.what;
      EXPECT_EQ(g_count, -1) << c.what;
    }
    // The calls without a result do nothing either.
    MVClearBuffer("2330.TW", 1, "");
    MVUpdateData("2330.TW", 1, "");
    MVSymbolClearBuffer(&symbol, 1, "");
    MVSymbolUpdateData(&symbol, 1, "");
    MVSymbolRemoveTick(&symbol, 1, 0);
    MVSymbolRemoveHistData(&symbol, 8);
    MVSymbolRemoveTAData(&symbol, 1, 8, "x");
    MVSymbolRemoveDBData(&symbol, 3);
    MVRemoveNews("P1");
    MVUpdateNews("P1");
    MVRemoveInfoData(3);
    MVRTSetEcho(1);
    MVRTSetNoDelay(1);
    MVRTSetMonitorSymbol(1);
    // The message after << is evaluated just when the check fails, so front() is not reached on an
    // empty list.
    EXPECT_TRUE(symbol.calls.empty()) << symbol.calls.front();
    EXPECT_TRUE(news.calls.empty());
    // An unbound call is silent. The "Error" lines belong to refusals under a binding, which the
    // next test covers.
    EXPECT_EQ(CountInLog("Error"), 0) << ReadLog();
    // Done once, between the rounds: binding and releasing here is what turns round 1 into the
    // "after it" case. The scratch log is opened again after MVSFini, ahead of the next round's
    // log check.
    if (round == 0) {
      ASSERT_TRUE(Init());
      MVSFini();
      OpenScratchLog();
    }
  }
  // Handles that need no binding still reach their symbol item.
  MVSymbolRemoveQuote(&symbol, 4);
  // Neither this call nor the next one shows up in the list compared below, which holds just the
  // quote removal and the daily tick read.
  MVSymbolRemoveHistDailyTickData(&symbol, 1, 2);
  MVSymbolRemoveFixPage(&symbol, 1, 0);
  // Starting at -1 makes 78 and 77 provable as values the call wrote.
  int first = -1, second = -1;
  MVGetSymbolHistDailyTickData(&symbol, 20261215, 0, &first, &second);
  EXPECT_EQ(first, 78);
  EXPECT_EQ(second, 77);
  EXPECT_EQ(symbol.calls, (std::vector<std::string>{"RemoveQuote 4", "DailyTick 20261215 0"}));
}

// Here the binding exists and the engine or the handle refuses. A refusal mostly becomes 0, but
// the table keeps the exceptions: MVAddInfoData still gives 1, while MVGetGroupTypeCount and
// MVGetServerDate give -1.
TEST_F(ProxyTest, RefusalsGiveZeroAndTheirOneLogLine) {
  ASSERT_TRUE(Init());
  CRecordingSymbol symbol;
  // The recording symbol now answers each request with E_FAIL. In the expected lines this one code
  // has two spellings: 80004005 in hexadecimal and -2147467259 as a signed decimal, depending on
  // the call that logs it.
  symbol.hr = E_FAIL;
  CMVStockNewsSymbol stock(nullptr);  // without its provider object every read fails
  void** r = &g_records;
  int* c = &g_count;
  // The closures of this test take the locals by reference, which works because the table is run
  // before the test body ends; no "mutable" is needed.
  char buffer[64] = {};
  TickRequest tick{1, 0, 0, 2, 8, 0};
  // Each entry has 8 characters, so the loop stops at 38 entries or 304 characters, well past the
  // 256 at which some log lines cut the ID.
  std::string longList;
  while (longList.size() < 300) longList += "2330.TW,";
  // 256 characters are exactly 32 entries. MVGetRelation and MVClearBuffer log this cut text,
  // while MVGetExtendedAttr logs all 304 characters, so the two forms must not be swapped in the
  // table.
  const std::string cut = longList.substr(0, 256);
  const std::vector<RefusalCase> cases = {
      {"find", [=] { return MVFindSymbol("23", r, c, 0, 0); }, 0, "MVFindSymbol Error:80004005"},
      {"find2", [=] { return MVFindSymbol2("23", "TW", r, c, 0, 0); }, 0,
       "MVFindSymbol Error:80004005"},
      {"info", [=] { return MVGetSymbolInfo("2330.TW", nullptr); }, 0, ""},
      {"infos", [=] { return MVGetSymbolInfos("2330.TW", r, c); }, 0, ""},
      {"infos2", [=] { return MVGetSymbolInfos2(1, 0, r, c, 0); }, 0,
       "Interface Error -2147467259"},
      {"base attrs2", [=] { return MVGetBaseAttrs2(1, 0, r, c, 0); }, 0,
       "MVGetBaseAttrs2 Error:80004005"},
      {"extended attr", [=] { return MVGetExtendedAttr(longList.c_str(), r, c); }, 0,
       "MVGetExtendedAttr Error:80004005 ID=" + longList},
      {"relation", [=] { return MVGetRelation(longList.c_str(), 2, r, c); }, 0,
       "MVGetRelation Error:80004005 ID=" + cut},
      {"relation id", [=] { return MVGetRelationID("2330.TW", 2, r, c); }, 0,
       "MVGetRelationID Error:80004005 ID=2330.TW"},
      {"lot size", [&] { return MVGetSymbolLotSize(&symbol, 9); }, 0,
       "MVGetSymbolLotSize Error:80004005 Freq=9"},
      {"current index", [&] { return MVGetSymbolCurrentIndex(&symbol, nullptr); }, 0,
       "MVGetSymbolCurrentIndex Error:80004005"},
      {"symbol add quote", [&] { return MVSymbolAddQuote(&symbol, 3); }, 0,
       "MVSymbolAddQuote Error:80004005"},
      {"clear buffer",
       [&] {
         // A call without a result is wrapped to return 0. The result check then says nothing, and
         // the log line carries the case.
         MVClearBuffer(longList.c_str(), 1, nullptr);
         return 0;
       },
       0, "MVClearBuffer Error:80004005 ID=" + cut},
      {"update data",
       [&] {
         MVUpdateData("2330.TW", 1, nullptr);
         return 0;
       },
       0, "MVUpdateData Error:80004005 ID=2330.TW"},
      {"tick", [&] { return MVGetSymbolTick(&symbol, buffer, &tick, ""); }, 0,
       "MVGetSymbolTick Error:80004005"},
      {"tick array", [&] { return MVGetSymbolTickArray(&symbol, 0, &tick, ""); }, 0,
       "MVGetSymbolTick Error:80004005"},
      {"add tick null", [] { return MVSymbolAddTick(nullptr, 1, 0); }, 0,
       "MVSymbolAddTick Error: hSymbol = NULL"},
      {"page up", [&] { return MVSymbolAskPageupTickData(&symbol, 1, 40, 10); }, 0,
       "AskPageupTickData Error:80004005 StartIdx=40, RecCount=10"},
      {"hist before", [&] { return MVGetSymbolHistDataBefore(&symbol, 8, 1, 2, 3, 4, 5, "", 6); },
       0, "MVGetSymbolHistDataBefore Error:80004005 Freq=8"},
      {"remove hist",
       [&] {
         MVSymbolRemoveHistData(&symbol, 5);
         return 0;
       },
       0, "MVSymbolRemoveHistData Error:80004005 Freq=5"},
      {"ta after2", [&] { return MVGetSymbolTADataAfter2(&symbol, 3, 8, 1, 2, 3, 4, "", 5, 6); }, 0,
       "MVGetSymbolTADataAfter2 Error:80004005 TAType=3 Freq=8"},
      {"db data", [&] { return MVGetSymbolDBData(&symbol, 12, nullptr, nullptr, ""); }, 0,
       "MVGetSymbolDBData Error:80004005, Type=12"},
      {"begin hist", [] { return MVBeginHistRequest(1, 2, 3, 4, "x"); }, 0,
       "MVBeginHistRequest Error:80004005"},
      {"back proc", [] { return MVBackProcAllItems("2330.TW", nullptr); }, 0,
       "MVBackProcAllItems Error:80004005"},
      {"update news",
       [] {
         MVUpdateNews("P9");
         return 0;
       },
       0, "MVUpdateNews Error:80004005 Provider=P9"},
      {"stock headlines", [&] { return MVGetStockNewsHeadline(&stock, r, c, ""); }, 0,
       "MVGetStockNewsHeadline Error:80004005"},
      {"clear stock headlines", [&] { return MVClearStockNewsHeadline(&stock, nullptr); }, 0,
       "MVClearStockNewsHeadline Error:80004005"},
      {"stock detail", [&] { return MVGetStockNewsDetail(&stock, 1, 2, 3, 4, nullptr, ""); }, 0,
       "MVGetStockNewsDetail Error:80004005"},
      {"add info", [] { return MVAddInfoData(7); }, 1, "MVAddInfoData Error:80004005 Type=7"},
      {"extend data", [=] { return MVGetExtendData(7, r, c); }, 0,
       "MVExtendData Error:80004005 Type=7"},
      {"html", [=] { return MVGetHtmlData("a", "b", "c", r, c, ""); }, 0, ""},
      {"add html", [] { return MVAddHtmlData("a", "b", "c", 0); }, 0, ""},
      {"fix page", [&] { return MVSymbolAddFixPage(&symbol, 1, 0); }, 0,
       "MVSymbolAddFixPage Error:80004005"},
      {"alert event", [] { return MVAddAlertEvent(1); }, 0, ""},
      {"strategies", [] { return MVUnSubStragegys(1); }, 0, ""},
      {"add exchange", [] { return MVAddExchange(3); }, 0, "MVAddExchange Error:80004005"},
      {"group types", [] { return MVGetGroupTypeCount(); }, -1,
       "MVGetGroupTypeCount Error:80004005"},
      {"sub group", [=] { return MVGetSubGroup(2, "G1", r, c); }, 0,
       "MVGetSubGroup Error:80004005 Type=2 ID=G1"},
      {"group symbol", [=] { return MVGetGroupSymbol(2, "G1", r, c, 1); }, 0,
       "MVGetGroupSymbol Error:80004005 Type=2 ID=G1"},
      {"symbol group", [=] { return MVFindSymbolGroup("2330.TW", "", "", r, c); }, 0,
       "MVFindSymbolGroup Error:80004005 ID=2330.TW"},
      {"trade id", [&] { return MVGetTradeID("2330.TW", buffer); }, 0, ""},
      {"ex2vexa2", [=] { return MVEX2VexaID2(1, "23", r, nullptr); }, 0,
       "Interface Error -2147467259"},
      {"find trade", [=] { return MVFindTradeSymbol(1, 0, "23", r, c, 0); }, 0,
       "MVFindSymbol Error:80004005"},
      {"trade attr", [=] { return MVGetTradeAttr(1, r, c); }, 0, "Interface Error -2147467259"},
      {"server date", [] { return MVGetServerDate(); }, -1, "MVGetServerDate Error:80004005"},
  };
  for (const RefusalCase& k : cases) {
    // Opening the file with trunc and dropping the stream at once empties the log, so the counts
    // below concern this case alone.
    std::ofstream(MVProxyLog().GetFilePath(), std::ios::trunc);
    g_records = nullptr;
    // A refusal must leave the count as the caller had it, so -1 has to survive the call.
    g_count = -1;
    EXPECT_EQ(k.call(), k.expected) << k.what;
    EXPECT_EQ(g_records, nullptr) << k.what;
    EXPECT_EQ(g_count, -1) << k.what;
    // An empty text means a silent refusal: the whole log must be empty, not merely free of one
    // particular line.
    if (k.line.empty()) {
      EXPECT_EQ(ReadLog(), "") << k.what;
    } else {
      // The added line end matters for the cut IDs: without it, a line with the full 304
      // characters would also contain the 256-character text and pass.
      EXPECT_EQ(CountInLog(k.line + "\n"), 1) << k.what << "\n" << ReadLog();
      // Counting line ends catches a second line of any wording, which the check above would miss.
      EXPECT_EQ(CountInLog("\n"), 1) << k.what << ": one line only\n" << ReadLog();
    }
  }
}

// The arguments are small distinct numbers, so a swapped pair shows in the recorded text. For
// "hist before" the caller passes 8, 1, 2, 3, 4, 5, "X", 6 and the item gets X 8 3 4 2 1 5 6. A
// null or empty data set name arrives as DS.
TEST_F(ProxyTest, RequestValuesReachTheSymbolItemInItsOrderWithTheDefaultDataSet) {
  ASSERT_TRUE(Init());
  CRecordingSymbol symbol;
  char buffer[64] = {};
  // A record count of 0 is a valid request: it still reaches the item, unlike the oversized one
  // near the end of this test.
  TickRequest tick{5, 0, 10, 0, 52, 0};
  QuoteRequest quote{};
  // The record length the item is told is the base length plus the lengths of the counted fields:
  // 40 + 4 + 8 = 52. If the third length were added as well, the recorded text would show 1052
  // instead.
  quote.nFields = 2;
  quote.nBaseLen = 40;
  quote.anFieldLen[0] = 4;
  quote.anFieldLen[1] = 8;
  quote.anFieldLen[2] = 1000;  // past the count: not part of the data length
  int indexes[100] = {};
  // The variable starts with its own address, a value that is surely not null, so the nullptr
  // found after the loop must have been written by the call.
  void* data = &data;
  int size = 0;
  // The third member is the call's result: 77 where the item's own number is handed on, 1 where
  // the call merely reports success. The last member is the full text of the one request the item
  // should see. Orders differ between families, for instance the fix page call hands its last two
  // numbers 4, 5 on as 5 4.
  const std::vector<std::tuple<const char*, std::function<int()>, int, std::string>> cases = {
      {"hist before", [&] { return MVGetSymbolHistDataBefore(&symbol, 8, 1, 2, 3, 4, 5, "X", 6); },
       77, "HistBefore X 8 3 4 2 1 5 6"},
      {"hist after", [&] { return MVGetSymbolHistDataAfter(&symbol, 8, 1, 2, 3, 4, 5, "", 6); }, 77,
       "HistAfter DS 8 3 4 2 1 5 6"},
      {"hist before2",
       [&] { return MVGetSymbolHistDataBefore2(&symbol, 9, 1, 2, 3, 4, 5, nullptr, 6, 7); }, 77,
       "HistBefore2 DS 9 3 4 2 1 5 6 7"},
      {"hist after2",
       [&] { return MVGetSymbolHistDataAfter2(&symbol, 9, 1, 2, 3, 4, 5, "", 6, 7); }, 77,
       "HistAfter2 DS 9 3 4 2 1 5 6 7"},
      {"ta before", [&] { return MVGetSymbolTADataBefore(&symbol, 11, 8, 1, 2, 3, 4, "", 5); }, 77,
       "TABefore DS 11 8 3 2 1 4 5"},
      {"ta after", [&] { return MVGetSymbolTADataAfter(&symbol, 11, 8, 1, 2, 3, 4, "Y", 5); }, 77,
       "TAAfter Y 11 8 3 2 1 4 5"},
      {"ta before2", [&] { return MVGetSymbolTADataBefore2(&symbol, 11, 8, 1, 2, 3, 4, "", 5, 6); },
       77, "TABefore2 DS 11 8 3 2 1 4 5 6"},
      {"ta after2", [&] { return MVGetSymbolTADataAfter2(&symbol, 11, 8, 1, 2, 3, 4, "", 5, 6); },
       77, "TAAfter2 DS 11 8 3 2 1 4 5 6"},
      {"hd before", [&] { return MVGetSymbolHDBeforeData(&symbol, 1, 2, 3, 4, 5, 6, ""); }, 1,
       "HDBefore DS 1 2 3 4 5 12 6"},
      {"hd after", [&] { return MVGetSymbolHDAfterData(&symbol, 1, 2, 3, 4, 5, 6, "Z"); }, 1,
       "HDAfter Z 1 2 3 4 5 12 6"},
      {"ack date", [&] { return MVGetSymbolHistAckDate(&symbol, 8); }, 77, "AckDate 8"},
      {"hist count", [&] { return MVGetSymbolHistDataCount(&symbol, 8, ""); }, 77,
       "HistCount DS 8"},
      {"lot size", [&] { return MVGetSymbolLotSize(&symbol, 3); }, 77, "LotSize 3"},
      {"tick of no records", [&] { return MVGetSymbolTick(&symbol, buffer, &tick, ""); }, 77,
       "Tick DS 5 10 0 52 0"},
      {"quote", [&] { return MVGetSymbolQuote(&symbol, buffer, &quote, indexes, nullptr); }, 1,
       "Quote DS 104 52 100"},
      {"current index", [&] { return MVGetSymbolCurrentIndex(&symbol, indexes); }, 1,
       "CurrentIndex DS 100"},
      {"db data", [&] { return MVGetSymbolDBData(&symbol, 4, &data, &size, ""); }, 1,
       "DBData DS 4"},
      {"fix page", [&] { return MVGetSymbolFixPage(&symbol, 2, 3, "page", 4, 5); }, 1,
       "FixPage DS 2 3 page 5 4"},
      {"merge", [&] { return MVMergeMinData(&symbol, 1, buffer, buffer, 4, 5, 6); }, 1,
       "Merge 1 4 5 6"},
      {"add tick", [&] { return MVSymbolAddTick(&symbol, 2, 3); }, 1, "AddTick 2 3"},
      {"page up", [&] { return MVSymbolAskPageupTickData(&symbol, 2, 30, 10); }, 1,
       "Pageup 2 30 10"},
      {"add ta", [&] { return MVSymbolAddTAData(&symbol, 11, 8, "p=5"); }, 1, "AddTA 11 8 p=5"},
  };
  for (const auto& [what, call, result, expected] : cases) {
    symbol.calls.clear();
    EXPECT_EQ(call(), result) << what;
    // ASSERT rather than EXPECT, since the next line indexes the list and must not run on an empty
    // one. A count of exactly 1 also rules out a repeated request.
    ASSERT_EQ(symbol.calls.size(), 1u) << what;
    EXPECT_EQ(symbol.calls[0], expected) << what;
  }
  // Both outputs were filled by the "db data" case in the loop, and no other case touches them.
  EXPECT_EQ(data, nullptr) << "the block pointer the item wrote";
  EXPECT_EQ(size, 77);

  // The engine moves the tick window in place.
  tick = TickRequest{5, 0, 10, 4, 52, 0};
  // Emptied so that at(0) below is the entry of this call and not one left by the loop.
  symbol.calls.clear();
  EXPECT_EQ(MVGetSymbolTickArray(&symbol, 9, &tick, ""), 1);
  EXPECT_EQ(symbol.calls.at(0), "TickArray DS 5 52 10 4 9");
  // The window was start 10 with 4 records and comes back as start 11 with 3. Its end stays at 14;
  // the caller has to read the moved values from its own request after the call.
  EXPECT_EQ(tick.nStartIdx, 11);
  EXPECT_EQ(tick.nRecCount, 3);

  // Refused before the item is asked: 24 fields, a merge without its buffers, a tick size that
  // does not fit an int.
  symbol.calls.clear();
  quote.nFields = 24;
  EXPECT_EQ(MVGetSymbolQuote(&symbol, buffer, &quote, indexes, ""), 0);
  EXPECT_EQ(MVMergeMinData(&symbol, 1, nullptr, buffer, 4, 5, 6), 0);
  EXPECT_EQ(MVMergeMinData(&symbol, 1, buffer, nullptr, 4, 5, 6), 0);
  // 0x7FFFFFFF records of 52 bytes come to 111,669,149,644 bytes. Truncated to 32 bits that would
  // be -52, so the size has to be checked before it is narrowed and passed to the item.
  tick = TickRequest{5, 0, 0, 0x7FFFFFFF, 52, 0};
  EXPECT_EQ(MVGetSymbolTick(&symbol, buffer, &tick, ""), 0);
  // One check covers the four calls above, as the list was cleared before the first of them.
  EXPECT_TRUE(symbol.calls.empty());

  // A refusing item never leaves the answer of an earlier call behind.
  symbol.hr = E_FAIL;
  // The -1 tells an output that was reset apart from one that was never written: after a refusal
  // the second value must be 0, neither -1 nor the earlier 77.
  int first = -1, second = -1;
  MVGetSymbolHistDailyTickData(&symbol, 1, 2, &first, &second);
  EXPECT_EQ(second, 0);
  // The same kind of request gave 77 in the table above; with the item refusing, that number must
  // not come back.
  EXPECT_EQ(MVGetSymbolTADataAfter(&symbol, 11, 8, 1, 2, 3, 4, "", 5), 0);
}

TEST_F(ProxyTest, AlertTradeRegistrationsAreCallbackDataOfKindZero) {
  ASSERT_TRUE(Init());
  // Init itself leaves entries in this list. Clearing it lets the comparison below cover the whole
  // list, so an extra engine call would fail the test too.
  CFakeApp::Calls().clear();
  // The general call with kind 0 and the alert call after it must produce identical entries. Each
  // registration here is paired with a removal, so the test leaves no symbols registered behind
  // it.
  MVAddCallBackData(0, "2330.TW,2317.TW");
  MVAddAlertTS("2330.TW,2317.TW");
  MVRemoveAlertTS("2330.TW,2317.TW");
  MVRemoveCallBackData(0, "2330.TW,2317.TW");
  MVAddAlertTSEvent(5);
  MVRemoveAlertTSEvent(5);
  // Kind 3 shows that this call passes its kind on, whereas the alert calls have no such argument
  // and always arrive as kind 0.
  MVAddCallBackDataEvent(3, 5);
  EXPECT_EQ(CFakeApp::Calls(),
            (std::vector<std::string>{
                "callback add 0 2330.TW,2317.TW", "callback add 0 2330.TW,2317.TW",
                "callback remove 0 2330.TW,2317.TW", "callback remove 0 2330.TW,2317.TW",
                "callback event add 0 5", "callback event remove 0 5", "callback event add 3 5"}));
}

// The handle fills the records first, then the library reads the sub-tables for each record by its
// absolute index, that is start index plus position. The recorded calls show both the indexes and
// the order.
TEST_F(ProxyTest, NewsRecordsGetTheirSubTablesFromTheHandle) {
  ASSERT_TRUE(Init());
  CRecordingNews news;
  news.records = 3;
  news.failFirst = {11};  // the second item's first sub-read fails

  // Items 10 to 12, read from the default data set.
  MVNewsItemInfo items[3];
  // The fill pattern marks fields nobody wrote: a 16-bit count left alone reads as 0xABAB.
  std::memset(items, 0xAB, sizeof items);
  EXPECT_EQ(MVGetNewsItemInfo(&news, items, 10, 3), 3);
  // Item 11 fails at its first table, so its second is not asked for, yet item 12 is still read.
  // One bad item neither ends the loop nor changes the result of 3.
  EXPECT_EQ(news.calls,
            (std::vector<std::string>{
                "ItemInfo DS " + std::to_string(3 * sizeof(MVNewsItemInfo)) + " 10 3",
                "Table1 DS 10", "Table2 DS 10", "Table1 DS 11", "Table1 DS 12", "Table2 DS 12"}));
  // The handle's counts follow from the index: index + 1 for the first table and index + 2 for the
  // second, so item 10 gives 11 and 12, and item 12 gives 13 and 14. A sub-table stored in the
  // wrong record would show here.
  EXPECT_EQ(items[0].nCount1, 11);
  EXPECT_EQ(items[0].nCount2, 12);
  EXPECT_NE(items[0].pTable1, nullptr);
  EXPECT_EQ(items[1].nCount1, static_cast<int16_t>(0xABAB)) << "left as the handle wrote it";
  EXPECT_EQ(items[2].nCount1, 13);
  EXPECT_EQ(items[2].nCount2, 14);
  // The caller owns the sub-tables and releases them with free. Item 1 is left out because its
  // reads did not succeed, so its pointers are no tables to release.
  for (int i : {0, 2}) {
    std::free(items[i].pTable1);
    std::free(items[i].pTable2);
  }

  // Headlines: codes from the first sub-table, the second array cleared.
  news.calls.clear();
  // Without this reset the failure set for index 11 would stay armed in the handle for the
  // headline part.
  news.failFirst = {};
  MVNewsHeadline headlines[2];
  std::memset(headlines, 0xAB, sizeof headlines);
  news.records = 2;
  EXPECT_EQ(MVGetNewsHeadline(&news, headlines, 1, 2, "Own"), 2);
  EXPECT_EQ(news.calls.front(),
            "Headline Own " + std::to_string(2 * sizeof(MVNewsHeadline)) + " 1 2");
  // One headline read plus one first sub-table for each of the two records.
  EXPECT_EQ(news.calls.size(), 3u) << "no second sub-read for headlines";
  // The second headline has absolute index 2, hence 2 + 1 = 3 codes.
  EXPECT_EQ(headlines[1].nCodeCount, 3);
  // The array was filled with 0xAB, so the 0 here and the null pointer below were really written.
  // That is also why the loop after them has just pCodes to free.
  EXPECT_EQ(headlines[1].nCount2, 0);
  EXPECT_EQ(headlines[1].pSecond, nullptr);
  for (MVNewsHeadline& h : headlines) std::free(h.pCodes);

  // A count of 0 asks for a buffer of 0; a handle reporting more than asked for is not followed
  // past the caller's room.
  news.calls.clear();
  news.records = 5;
  // The result is the 5 the handle reported, but the sub-table loop is bound by the requested
  // count of 0. The single recorded call proves it; following the 5 would run past the three
  // elements of the array.
  EXPECT_EQ(MVGetNewsItemInfo(&news, items, 0, 0), 5);
  EXPECT_EQ(news.calls, (std::vector<std::string>{"ItemInfo DS 0 0 0"}));
  EXPECT_EQ(MVGetNewsSymbolCount(&news), 5);

  // A refusal: 0 and the line.
  news.hr = E_FAIL;
  EXPECT_EQ(MVGetNewsHeadline(&news, headlines, 1, 2, ""), 0);
  EXPECT_EQ(MVGetNewsSymbolCount(&news), 0);
  // The line end is part of the search text, so the message must stop after the code, with no
  // provider or index added.
  EXPECT_EQ(CountInLog("MVGetNewsHeadline Error:80004005\n"), 1);
  EXPECT_EQ(CountInLog("MVGetNewsSymbolCount Error:80004005\n"), 1);
}
