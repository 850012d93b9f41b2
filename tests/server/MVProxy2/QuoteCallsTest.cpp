// Quote subscriptions, quote reads and attribute tables of the client library: refusals against
// the fake engine, the answers against the engine and the simulated market.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "feed/QuoteRecords.h"
#include "MVSim/SimTypes.h"
#include "ProxyTest.h"
#include "feed/Fields.h"
#include "server/MVObj2/IMVApplication.h"
#include "server/MVObj2/MVObj.h"
#include "server/MVObj2/MVObjModule.h"
#include "server/MVObj2/MVSymbol.h"
#include "support/SimEngine.h"

namespace {

std::string Text(const void* p, size_t n) {
  const char* s = static_cast<const char*>(p);
  return std::string(s, strnlen(s, n));
}

}  // namespace

TEST_F(ProxyTest, QuoteCallsNeedTheBindingAndLogTheEngineRefusals) {
  void* records = nullptr;
  int count = -1;
  char buffer[MV_QUOTE_BUFFER_HEADER_SIZE] = {};
  // Not bound yet: nothing is asked.
  EXPECT_EQ(MVAddQuote("2330.TW", 1, 1), 0);
  EXPECT_EQ(MVUpdateQuote(1, "2330.TW", 1, 1), 0);
  MVRemoveQuote(1, 1, 1);
  EXPECT_EQ(MVGetQuote(buffer, sizeof buffer, 1, ""), 0);
  EXPECT_EQ(MVGetBaseAttrs("2330.TW", &records, &count, 1), 0);
  EXPECT_EQ(MVGetExtendAttr("2330.TW", 9, &records, &count), 0);
  EXPECT_EQ(records, nullptr);
  EXPECT_EQ(count, -1);
  EXPECT_EQ(CountInLog("Error:"), 0);

  ASSERT_TRUE(Init());
  // The fake engine refuses everything: 0, one log line each, the id lists cut to 256.
  std::string longList;
  while (longList.size() < 300) longList += "2330.TW,";
  EXPECT_EQ(MVAddQuote(longList.c_str(), 1, 1), 0);
  EXPECT_EQ(MVUpdateQuote(5, "2317.TW", 1, 1), 0);
  MVRemoveQuote(5, 1, 1);
  EXPECT_EQ(MVGetQuote(buffer, sizeof buffer, 1, ""), 0);
  EXPECT_EQ(App().lastDataSet, "DS") << "an empty data set is the binding's default";
  EXPECT_EQ(MVGetQuote(buffer, sizeof buffer, 1, "Other"), 0);
  EXPECT_EQ(App().lastDataSet, "Other");
  EXPECT_EQ(MVGetBaseAttrs("2330.TW", &records, &count, 1), 0);
  EXPECT_EQ(MVGetExtendAttr("2330.TW", 9, &records, &count), 0);
  EXPECT_EQ(records, nullptr);
  EXPECT_EQ(count, -1);

  const std::string log = ReadLog();
  EXPECT_NE(log.find("MVAddQuote Error:80004005 ID=" + longList.substr(0, 256) + "\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("MVUpdateQuote Error:80004005 ID=2317.TW"), std::string::npos);
  EXPECT_NE(log.find("MVRemoveQuote Error:80004005"), std::string::npos);
  EXPECT_EQ(CountInLog("MVGetQuote Error:80004005"), 2);
  EXPECT_NE(log.find("MVGetBaseAttrs Error:80004005"), std::string::npos);
  EXPECT_NE(log.find("MVGetExtendAttr Error:80004005 ID=2330.TW"), std::string::npos);
  // Symbol calls on a null handle ask nothing.
  EXPECT_EQ(MVGetSymbolBenchmark(nullptr, &records, &count), 0);
  EXPECT_EQ(MVGetSymbolRelation(nullptr, 1, &records, &count), 0);
  EXPECT_EQ(MVGetSymbolRelationID(nullptr, 1, &records, &count), 0);
}

namespace {

class QuoteCallsEngineTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    m_base = PrepareSimMarket(600);
    ASSERT_TRUE(m_wnd.CreateTop(0, 0, 40, 40));
  }
  void TearDown() override {
    StopSimEngine();
    m_wnd.DestroyWindow();
    CMVObjModule::Instance().ResetForTests();
  }
  void StartEngine() { ASSERT_NO_FATAL_FAILURE(StartSimEngine(m_base, m_wnd.GetSafeHwnd())); }

  std::filesystem::path m_base;
  CRecordingWnd m_wnd{"quote-calls"};
};

}  // namespace

TEST_F(QuoteCallsEngineTest, SubscriptionsQuotesAndAttributesComeFromTheEngine) {
  StartEngine();

  // A subscription by handle: updated in place, gone after removal.
  const int handle = MVAddQuote("2330.TW", 1, 1);
  ASSERT_GT(handle, 0);
  EXPECT_EQ(MVUpdateQuote(handle, "2330.TW,2317.TW", 1, 1), 1);
  MVRemoveQuote(handle, 1, 1);
  EXPECT_EQ(MVUpdateQuote(handle, "2330.TW", 1, 1), 0) << "no such subscription any more";

  // Base attributes in list order; an unknown id keeps its place as a zero record.
  void* records = nullptr;
  int count = 0;
  ASSERT_EQ(MVGetBaseAttrs("2330.tw,NOPE.TW,2317.TW", &records, &count, 1), 1);
  ASSERT_EQ(count, 3);
  const auto* bytes = static_cast<const unsigned char*>(records);
  EXPECT_EQ(Text(bytes + 2, 20), "2330.TW");
  EXPECT_EQ(std::vector<unsigned char>(bytes + MV_PROVIDER_SYMBOL_RECORD_SIZE,
                                       bytes + 2 * MV_PROVIDER_SYMBOL_RECORD_SIZE),
            std::vector<unsigned char>(MV_PROVIDER_SYMBOL_RECORD_SIZE, 0));
  EXPECT_EQ(Text(bytes + 2 * MV_PROVIDER_SYMBOL_RECORD_SIZE + 2, 20), "2317.TW");
  std::free(records);

  // One quote buffer for two symbols: each header asks for the reference price.
  const int length = 4;
  std::vector<char> buffer(2 * (MV_QUOTE_BUFFER_HEADER_SIZE + length), 0);
  const char* ids[] = {"2330.TW", "2317.TW"};
  for (int i = 0; i < 2; ++i) {
    QuoteBufferHeader header{};
    std::strncpy(header.szID, ids[i], sizeof header.szID);
    header.nFields = 1;
    header.anFieldKind[0] = FIELD_REF_PRICE;
    header.anFieldLen[0] = length;
    std::memcpy(buffer.data() + i * (MV_QUOTE_BUFFER_HEADER_SIZE + length), &header, sizeof header);
  }
  ASSERT_EQ(MVGetQuote(buffer.data(), static_cast<int>(buffer.size()), 2, ""), 1);
  for (int i = 0; i < 2; ++i) {
    int32_t price = 0;
    std::memcpy(
        &price,
        buffer.data() + i * (MV_QUOTE_BUFFER_HEADER_SIZE + length) + MV_QUOTE_BUFFER_HEADER_SIZE,
        sizeof price);
    EXPECT_GT(price, 0) << ids[i];
    EXPECT_NE(price, FIELD_NO_VALUE) << ids[i];
  }

  // Related symbols of a stock: its warrant, as base records and as ids.
  CMVSymbol* symbol = MVGetSymbol("2330.TW");
  ASSERT_NE(symbol, nullptr);
  ASSERT_EQ(MVGetSymbolRelation(symbol, 1, &records, &count), 1);
  bool found = false;
  for (int i = 0; i < count; ++i)
    found |= Text(static_cast<const char*>(records) + i * MV_SYMBOL_INFO_RECORD_SIZE + 2, 20) ==
             "030001.TW";
  EXPECT_TRUE(found);
  std::free(records);
  records = nullptr;
  ASSERT_EQ(MVGetSymbolRelationID(symbol, 1, &records, &count), 1);
  ASSERT_GE(count, 1);
  EXPECT_EQ(Text(records, MV_RELATION_ID_RECORD_SIZE), "030001.TW");
  std::free(records);
  records = nullptr;
  count = -1;
  // The simulated market keeps no benchmarks: the engine refuses, the caller's values stay.
  EXPECT_EQ(MVGetSymbolBenchmark(symbol, &records, &count), 0);
  EXPECT_EQ(records, nullptr);
  EXPECT_EQ(count, -1);
  MVReleaseSymbol(symbol);
}

// A market big enough to hold a generated 2800.TW beside the Hong Kong 2800.HK: one code on two
// exchanges are two subscriptions of one handle, and dropping one leaves the other.
TEST_F(QuoteCallsEngineTest, OneCodeOnTwoExchangesIsSubscribedTwice) {
  std::ofstream(m_base / "Config" / "MVSim.ini", std::ios::app) << "Symbols=2045\n";
  StartEngine();
  IMVApplication* app = MVSGetApplication(nullptr);
  ASSERT_NE(app, nullptr);
  CMVSymbol* generated = MVGetSymbol("2800.TW");
  ASSERT_NE(generated, nullptr) << "the market was meant to generate 2800.TW";
  MVReleaseSymbol(generated);

  const int handle = MVAddQuote("2800.TW,2800.HK", 1, 1);
  ASSERT_GT(handle, 0);
  EXPECT_NE(app->IsSymbolInUse("2800", mvsim::kExchTW), 0);
  EXPECT_NE(app->IsSymbolInUse("2800", mvsim::kExchHK), 0);

  EXPECT_EQ(MVUpdateQuote(handle, "2800.HK", 1, 1), 1);
  EXPECT_EQ(app->IsSymbolInUse("2800", mvsim::kExchTW), 0);
  EXPECT_NE(app->IsSymbolInUse("2800", mvsim::kExchHK), 0);
  MVRemoveQuote(handle, 1, 1);
  EXPECT_EQ(app->IsSymbolInUse("2800", mvsim::kExchHK), 0);
}

// Trade-alert registrations answer as the engine does; a symbol registered while no engine was
// bound starts following its trades at its next registration once one is.
TEST_F(QuoteCallsEngineTest, AlertRegistrationFromBeforeTheBindingFollowsTradesOnceBound) {
  EXPECT_EQ(MVAddAlertTS("2454.TW"), 0) << "not bound";
  StartEngine();
  IMVApplication* app = MVSGetApplication(nullptr);
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(app->IsSymbolInUse("2454", mvsim::kExchTW), 0);
  EXPECT_EQ(MVAddAlertTS("2454.TW"), 1);
  EXPECT_NE(app->IsSymbolInUse("2454", mvsim::kExchTW), 0) << "its trades are followed";
  EXPECT_EQ(MVRemoveAlertTS("2454.TW"), 1);
  EXPECT_NE(app->IsSymbolInUse("2454", mvsim::kExchTW), 0) << "one registration still holds it";
  EXPECT_EQ(MVRemoveAlertTS("2454.TW"), 1);
  EXPECT_EQ(app->IsSymbolInUse("2454", mvsim::kExchTW), 0);
}
