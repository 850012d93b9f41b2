// The connector configuration: keys, number rules, fallbacks, the shared secrets and the
// shipped configuration.

#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "tsRuvo/TradeSrvConfig.h"
#include "win/Module.h"
#include "win/Path.h"

namespace {

// Wraps settings in the root element that Load reads them from; under another root the text still
// parses but changes nothing. The body goes in unescaped, so it has to be well-formed XML itself.
std::string Doc(const std::string& body) { return "<TSInitData>" + body + "</TSInitData>"; }

std::string Phrases(int count, bool oneEmpty = false) {
  std::string out = "<EncryptPhrases>";
  for (int i = 0; i < count; ++i) {
    out += "<Phrase>" + (oneEmpty && i == 3 ? std::string() : "line " + std::to_string(i)) +
           "</Phrase>";
  }
  return out + "</EncryptPhrases>";
}

TEST(TradeSrvConfigTest, DefaultsBeforeLoad) {
  CTradeSrvConfig c;
  EXPECT_EQ(c.m_encrypt, 1);
  EXPECT_EQ(c.m_logLevel, 7);
  EXPECT_EQ(c.m_stockResetTime, 200);
  EXPECT_EQ(c.m_futureResetTime, 130);
  EXPECT_EQ(c.m_httpTimeout, 120);
  EXPECT_EQ(c.m_stockOrderExpireTime, 30);
  EXPECT_EQ(c.m_qovEncrypt, 1);
  EXPECT_TRUE(c.m_encryptPhrases.empty());
  EXPECT_TRUE(c.m_tokenText.empty());
  EXPECT_TRUE(c.m_passwordKey.empty());
  EXPECT_EQ(c.m_maxAnswerSize, 64 * 1024 * 1024);
}

// Load answers true in every case: a refused value is no load error, it just leaves the default.
// Each case takes a fresh object, so no value carries over from the case before.
TEST(TradeSrvConfigTest, AnswerLimitTakesOnlyANumberAboveZero) {
  struct Case {
    std::string text;
    int size;
  };
  const int kept = kTradeSrvDefaultMaxAnswerSize;
  // 9999999999 is all digits but above 2147483647, the largest 32-bit int, so it is refused like
  // the zero, the negative number and the one with a unit.
  const Case cases[] = {{"1048576", 1048576}, {"1", 1},        {"0", kept},
                        {"-5", kept},         {"12 MB", kept}, {"9999999999", kept}};
  for (const Case& c : cases) {
    CTradeSrvConfig config;
    ASSERT_TRUE(config.Load(Doc("<MaxAnswerSize>" + c.text + "</MaxAnswerSize>")));
    EXPECT_EQ(config.m_maxAnswerSize, c.size) << "[" << c.text << "]";
  }
}

TEST(TradeSrvConfigTest, NumbersAreDecimalDigitsAlone) {
  struct Case {
    std::string text;
    int level;
  };
  // "012" gives 12, so a leading zero does not switch to octal, which would give 10. A sign, a
  // blank on either side or a decimal point refuses the whole text, and the level stays at its
  // default of 7.
  const Case cases[] = {{"3", 3}, {"012", 12}, {"-1", 7}, {"7 ", 7}, {" 5", 7}, {"1.5", 7},
                        {"+4", 7}, {"x", 7}};
  for (const Case& c : cases) {
    CTradeSrvConfig config;
    ASSERT_TRUE(config.Load(Doc("<LogLevel>" + c.text + "</LogLevel>")));
    EXPECT_EQ(config.m_logLevel, c.level) << "[" << c.text << "]";
  }
}

TEST(TradeSrvConfigTest, FallbacksTakeTheValueReadInTheSameCall) {
  CTradeSrvConfig c;
  ASSERT_TRUE(c.Load(Doc("<StockServer>http://s/ts/</StockServer><HKStockServer>http://h/</HKStockServer>"
                         "<StockServerSim>http://sim/</StockServerSim><HttpTimeout>60</HttpTimeout>"
                         "<SocketTimeout>45</SocketTimeout><MultiTradeHttpTimeout>90</MultiTradeHttpTimeout>")));
  EXPECT_EQ(c.m_stockServerForTrade, "http://s/ts/");
  EXPECT_EQ(c.m_hkStockServerForTrade, "http://h/");
  EXPECT_EQ(c.m_stockServerSimForTrade, "http://sim/");
  EXPECT_EQ(c.m_tradeHttpTimeout, 60);
  // This one is set in the document, so its own 90 wins over the 60 that the absent
  // TradeHttpTimeout takes from HttpTimeout.
  EXPECT_EQ(c.m_multiTradeHttpTimeout, 90);
  EXPECT_EQ(c.m_tradeSocketTimeout, 45);
  EXPECT_EQ(c.m_multiTradeSocketTimeout, 45);

  CTradeSrvConfig own;
  ASSERT_TRUE(own.Load(Doc("<StockServer>http://s/</StockServer><StockServerForTrade>http://t/"
                           "</StockServerForTrade><HttpTimeout>60</HttpTimeout>"
                           "<TradeHttpTimeout>90</TradeHttpTimeout>")));
  EXPECT_EQ(own.m_stockServerForTrade, "http://t/");
  EXPECT_EQ(own.m_tradeHttpTimeout, 90);

  // A present timeout that is not a number leaves the one in force; only an absent one falls back.
  CTradeSrvConfig bad;
  const int kept = bad.m_tradeHttpTimeout;
  ASSERT_TRUE(bad.Load(Doc("<HttpTimeout>60</HttpTimeout><TradeHttpTimeout>9x</TradeHttpTimeout>")));
  EXPECT_EQ(bad.m_tradeHttpTimeout, kept);
  // The refused TradeHttpTimeout does not spoil its neighbour: this element is absent, so it takes
  // the 60 just read.
  EXPECT_EQ(bad.m_multiTradeHttpTimeout, 60);

  // A second document without the servers keeps the first one's values.
  ASSERT_TRUE(own.Load(Doc("<LogLevel>1</LogLevel>")));
  EXPECT_EQ(own.m_stockServer, "http://s/");
  EXPECT_EQ(own.m_stockServerForTrade, "http://s/");  // the fallback to the kept StockServer
}

TEST(TradeSrvConfigTest, TextSettingsAsTheyStand) {
  CTradeSrvConfig c;
  ASSERT_TRUE(c.Load(Doc("<EncryptMethod>m1</EncryptMethod><QOVEncryptMethod>X2</QOVEncryptMethod>"
                         "<TokenText>ABCDEFGHIJKLMN</TokenText><PasswordKey>k-e-y</PasswordKey>")));
  EXPECT_EQ(c.m_encryptMethod, "m1");
  EXPECT_EQ(c.m_qovEncryptMethod, "X2");
  EXPECT_EQ(c.m_tokenText, "ABCDEFGHIJKLMN");
  EXPECT_EQ(c.m_passwordKey, "k-e-y");
}

TEST(TradeSrvConfigTest, PhraseTableOnlyWhole) {
  CTradeSrvConfig c;
  ASSERT_TRUE(c.Load(Doc(Phrases(32))));
  ASSERT_EQ(c.m_encryptPhrases.size(), 32u);
  EXPECT_EQ(c.m_encryptPhrases[31], "line 31");
  // One phrase short, one too many, and the right number with one blank. Load still succeeds each
  // time, so a caller learns of an unusable table only from its being empty.
  for (const std::string& partial : {Phrases(31), Phrases(33), Phrases(32, true)}) {
    CTradeSrvConfig other;
    ASSERT_TRUE(other.Load(Doc(partial)));
    EXPECT_TRUE(other.m_encryptPhrases.empty());
  }
}

TEST(TradeSrvConfigTest, OtherRootReadsNothingAndTextThatIsNotXmlFails) {
  CTradeSrvConfig c;
  // The return value tells whether the text parsed, not whether a setting was found in it.
  EXPECT_TRUE(c.Load("<Other><LogLevel>3</LogLevel><StockServer>http://x/</StockServer></Other>"));
  EXPECT_EQ(c.m_logLevel, 7);
  EXPECT_TRUE(c.m_stockServer.empty());
  EXPECT_FALSE(c.Load("not xml <"));
  EXPECT_FALSE(c.Load(""));
  EXPECT_EQ(c.m_logLevel, 7);
}

TEST(TradeSrvConfigTest, ShippedConfigurationCarriesTheSharedSecrets) {
  std::string text;
  // Reads the file from the Config folder beside the running module, so the test needs that folder
  // deployed with it.
  ASSERT_TRUE(win::ReadFileBytes(win::GetModuleFolder() + "/Config/tsRuvo.xml", text));
  CTradeSrvConfig c;
  ASSERT_TRUE(c.Load(text));
  // rfind with start position 0 can match only at the very beginning, which makes this a prefix
  // test; the port after the colon is left open.
  EXPECT_EQ(c.m_stockServer.rfind("http://127.0.0.1:", 0), 0u);
  EXPECT_EQ(c.m_stockServerForTrade, c.m_stockServer);
  ASSERT_EQ(c.m_encryptPhrases.size(), 32u);
  for (const std::string& line : c.m_encryptPhrases) {
    EXPECT_GE(line.size(), 19u);
    EXPECT_LE(line.size(), 106u);
  }
  EXPECT_EQ(c.m_tokenText.size(), 14u);
  EXPECT_EQ(c.m_passwordKey, "9F05D7E1-2A6C-4e1d-B390-5E8C2A41D06F");
  EXPECT_EQ(c.m_encrypt, 1);
  EXPECT_EQ(c.m_maxAnswerSize, kTradeSrvDefaultMaxAnswerSize);
}

// The daily time is one number, hours times 100 plus minutes: 200 is 02:00 and 130 is 01:30. The
// results are compared in seconds from a local 01:00.
TEST(TradeSrvConfigTest, ResetMomentsAreTheNextDailyTime) {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 11;
  t.tm_mday = 15;
  t.tm_hour = 1;
  t.tm_min = 0;
  // A negative value lets mktime find out itself whether daylight saving time applies, so the
  // fields mean local time on any machine.
  t.tm_isdst = -1;
  const std::time_t oneOClock = std::mktime(&t);
  EXPECT_EQ(CTradeSrvConfig::NextResetMoment(200, oneOClock), oneOClock + 3600);      // 02:00 today
  EXPECT_EQ(CTradeSrvConfig::NextResetMoment(130, oneOClock), oneOClock + 1800);      // 01:30 today
  // 30 is 00:30, already past at 01:00, so the next one is a day later less half an hour: 86400 -
  // 1800 = 84600 seconds ahead.
  EXPECT_EQ(CTradeSrvConfig::NextResetMoment(30, oneOClock), oneOClock + 86400 - 1800);  // tomorrow
  EXPECT_EQ(CTradeSrvConfig::NextResetMoment(100, oneOClock), oneOClock);  // now is not past
}

}  // namespace
