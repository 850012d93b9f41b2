// The placeholders of paths and addresses, expanded from the running program's values and
// collapsed again before a path is stored; the user values mapped from the login service.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "qo/app/Placeholders.h"
#include "qo/app/UserValues.h"

namespace {

// The expected texts in the tests below are built from these fixed values, so changing one here
// means changing the rows that contain it.
CPlaceholderValues Values() {
  CPlaceholderValues v;
  v.userIdPart = "\\u88";
  v.htmlServer = "http://web.example/qo";
  v.installFolder = "/opt/qoz";
  v.systemPageFolder = "/opt/qoz\\System\\Page";
  v.mvKey = "K3Y";
  v.appName = "qozRuvo";
  v.appId = "QOZ01";
  v.userId = "u88";
  v.webServiceHost = "https://ws.example";
  // A callable rather than a text, so a test can count how often the address is fetched.
  v.loginServerAddress = [] { return std::string("qov.example"); };
  // The list is comma-separated and its first entry is what gets inserted: "2330.TW,2317.TW" turns
  // [QOZ.DEFSYMBOL2] into 2330.TW. An empty text leaves the placeholder standing.
  v.defaultSymbolText = [](int i) {
    // Only the third list names symbols.
    return i == 2 ? std::string("2330.TW,2317.TW") : std::string();
  };
  return v;
}

}  // namespace

TEST(Placeholders, ExpandedFromTheProgramsValues) {
  // The "|1" tail tells the rows apart: a page address takes the symbol whole, an ohttp address is
  // cut at the bar to 2330.TW, and the code without its exchange is 2330.
  const std::string symbol = "2330.TW|1";
  const struct {
    const char* name;
    const char* text;
    // Null means that no symbol is at hand, which differs from a symbol with an empty text.
    const std::string* symbol;
    const char* expected;
  } cases[] = {
      {"the user's folder", "\\User\\Page\\a.qpg", nullptr, "\\User\\u88\\Page\\a.qpg"},
      {"the user placeholder", "x\\[QOZ.USER]\\Data", nullptr, "x\\User\\u88\\Data"},
      {"already expanded: not twice", "\\User\\u88\\Page", nullptr, "\\User\\u88\\Page"},
      {"a temporary keeps its folder", "\\User\\a.tmp", nullptr, "\\User\\a.tmp"},
      {"servers and folders",
       "[QOZ.HTMLSERVER]/a?k=[QOZ.MVKEY]&f=[QOZ.INSTALLFOLDER]&s=[QOZ.SYSTEMPAGEFOLDER]", nullptr,
       "http://web.example/qo/a?k=K3Y&f=/opt/qoz&s=/opt/qoz\\System\\Page"},
      {"names of the program", "[QO.APPNAME]-[QO.QOZAPPID]-[QO.USERID]", nullptr,
       "qozRuvo-QOZ01-u88"},
      {"the symbol and its code", "page://t?[QOZ.SYMBOL]&c=[QOZ.SYMBOLUNEXCH]", &symbol,
       "page://t?2330.TW|1&c=2330"},
      {"symbol placeholders stay without a symbol", "p?[QOZ.SYMBOL]", nullptr, "p?[QOZ.SYMBOL]"},
      {"the login server", "http://[QOZ.QOV]/svc", nullptr, "http://qov.example/svc"},
      {"the web-service host", "[VOSK.HTMLSERVER]/news", nullptr, "https://ws.example/news"},
      {"an ohttp address ends before its bar", "ohttp://h/p?[QOZ.SYMBOL]", &symbol,
       "ohttp://h/p?2330.TW"},
      {"an http address keeps its bar", "http://h/p?a|b", nullptr, "http://h/p?a|b"},
      {"the first default symbol list that names one", "s=[QOZ.DEFSYMBOL2]", nullptr,
       "s=2330.TW"},
      {"a list without symbols leaves its placeholder", "s=[QOZ.DEFSYMBOL0]", nullptr,
       "s=[QOZ.DEFSYMBOL0]"},
      {"placeholders are case-sensitive", "[qoz.mvkey]", nullptr, "[qoz.mvkey]"},
  };
  const CPlaceholderValues values = Values();
  for (const auto& c : cases)
    EXPECT_EQ(ExpandPlaceholderText(c.text, c.symbol, values), c.expected) << c.name;
}

TEST(Placeholders, TheLoginServerIsAskedOnlyWhenNamed) {
  CPlaceholderValues values = Values();
  int asked = 0;
  values.loginServerAddress = [&] {
    ++asked;
    return std::string("qov.example");
  };
  // Other placeholders must not trigger the lookup, so the count stays 0 here and reaches 1 only
  // with the next call.
  ExpandPlaceholderText("[QOZ.HTMLSERVER]/a", nullptr, values);
  EXPECT_EQ(asked, 0);
  ExpandPlaceholderText("[QOZ.QOV]", nullptr, values);
  EXPECT_EQ(asked, 1);
}

// The bar and what follows go first, then the last dot and what follows: "a.b.c|x.y" becomes
// "a.b.c" and then "a.b". A symbol without a dot gives an empty text, not itself.
TEST(Placeholders, TheSymbolWithoutItsExchange) {
  const std::map<std::string, std::string> cases = {
      {"2330.TW|1", "2330"}, {"2330", ""}, {"0050.TW", "0050"},
      {"a.b.c|x.y", "a.b"},  {"", ""},     {"|.x", ""},
  };
  for (const auto& [symbol, expected] : cases)
    EXPECT_EQ(SymbolWithoutExchange(symbol), expected) << symbol;
  // With a symbol present but no code to take from it, the placeholder stays instead of being
  // replaced by nothing.
  const std::string plain = "2330";
  EXPECT_EQ(ExpandPlaceholderText("[QOZ.SYMBOLUNEXCH]", &plain, Values()), "[QOZ.SYMBOLUNEXCH]");
}

TEST(Placeholders, CollapsedBeforeAPathIsStoredAndExpandedBack) {
  const CPlaceholderValues values = Values();
  const struct {
    const char* text;
    const char* collapsed;
  } cases[] = {
      {"/opt/qoz\\User\\u88\\Page\\a.qpg", "[QOZ.INSTALLFOLDER]\\[QOZ.USER]\\Page\\a.qpg"},
      {"http://web.example/qo/news?id=1", "[QOZ.HTMLSERVER]/news?id=1"},
      {"page://other", "page://other"},
  };
  for (const auto& c : cases) {
    const std::string collapsed = CollapsePlaceholderText(c.text, values);
    EXPECT_EQ(collapsed, c.collapsed);
    EXPECT_EQ(ExpandPlaceholderText(collapsed, nullptr, values), c.text);
  }
}

// Each item ends up between @ signs, and ZK09 turns into ZK10 only as a whole item, so ZK091 stays
// as it is. An empty value stays empty and gets no lone @.
TEST(UserValues, FeaturesAndHtmlKeysAreMapped) {
  const struct {
    const char* value;
    const char* mapped;
  } features[] = {{"ZK09;A1", "@ZK10@A1@"}, {"", ""}, {"B", "@B@"}, {"ZK091", "@ZK091@"}};
  for (const auto& c : features) EXPECT_EQ(MapFeatures(c.value), c.mapped) << c.value;
  // CN stands for two markets and becomes two items in its place; the order of the others is kept.
  EXPECT_EQ(MapHtmlKey("TW;CN;HK"), "TW;SZ;SH;HK");
  EXPECT_EQ(MapHtmlKey(""), "");
}

TEST(UserValues, ExchangeAuthorisationWithRealtimeExchanges) {
  // Only exchange 10 has a real-time exchange (20).
  const auto realtime = [](const std::string& id) { return id == "10" ? 20 : 0; };
  // A mapping of 0 means that the exchange has no real-time counterpart. In the second row 10
  // becomes 20 and 11 is dropped, while 1 stays although it has no mapping either.
  const struct {
    const char* name;
    const char* exchAuth;
    bool realtimeOnly;
    const char* expected;
  } cases[] = {
      {"all: mapped ones replaced", "1,10,11", false, "1,20,11"},
      {"real-time: 11 without a mapping is dropped", "1,10,11", true, "1,20"},
      {"empty items are skipped", ",1,,10,", false, "1,20"},
      {"nothing", "", false, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MapExchAuth(c.exchAuth, realtime, c.realtimeOnly), c.expected) << c.name;
  // An id other than 10 to 12 with a mapping is left out of the real-time list.
  const auto all = [](const std::string&) { return 7; };
  // Here every id maps to 7: 12 is replaced by it, but 1 now disappears, although it stayed in the
  // table above where it had no mapping.
  EXPECT_EQ(MapExchAuth("1,12", all, true), "7");
}

// The answer is an empty text, not an error, also for the empty key and for a lower-case spelling.
TEST(UserValues, UnknownKeysGiveNothing) {
  EXPECT_EQ(GetUserValue("mvkey"), "");
  EXPECT_EQ(GetUserValue(""), "");
  EXPECT_EQ(GetUserValue("NOSUCHKEY"), "");
}
