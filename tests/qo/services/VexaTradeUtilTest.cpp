// The trading utility plug-ins reach through the host object: number texts, price comparisons,
// tick stepping without a tick table, the trading plug-ins' log levels, what it asks of the frame
// manager and the symbol lists, and the neutral answers without the trading model's data.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "QOLog/QOLog.h"
#include "qo/base/AppLog.h"
#include "qo/base/StockMgrLink.h"
#include "support/NullStockMgrLink.h"
#include "qo/services/VexaAppSite.h"
#include "qo/services/VexaTradeUtil.h"
#include "qoSymbol/SymbolListMgr.h"
#include "feed/Fields.h"
#include "qoStock/StockKey.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeTexts.h"
#include "qoTrade/TradeTypes.h"
#include "support/FileText.h"
#include "support/SimEngine.h"
#include "support/TradePoolRelay.h"
#include "support/TestEnv.h"
#include "NullVexaAppSite.h"

// Checks CVexaTradeUtil in three settings: on its own, over a frame manager double that records
// what it is asked, and on the simulated market's pool of stock keys. On its own the utility gives
// neutral answers, so the early tests need no setup. The later tests share process-wide state,
// namely the trading log, the stock manager link source and the StockMgr() pool. A test that opens
// the log, sets the link source or adds a pool key therefore puts it back before it ends. The pool
// tests read the expected values straight from the key and compare them with what the utility
// passes on.
TEST(VexaTradeUtil, NumberTextsAndPriceComparisons) {
  CVexaTradeUtil util;
  struct Format {
    double value;
    const char* text;
  } formats[] = {{2.0, "2"}, {2.05, "2.05"}, {0.1234, "0.123"}, {12.5, "12.5"}, {-3.0, "-3"}};
  // At most three decimals are kept and trailing zeros fall away: 0.1234 gives "0.123", 2.05 stays
  // "2.05" and 2.0 loses its point.
  for (const Format& f : formats) EXPECT_EQ(util.FormatNumber3(f.value), f.text) << f.value;
  struct Numeric {
    const char* text;
    BOOL numeric;
  } texts[] = {{"1.2.3", FALSE}, {"abc", FALSE}, {"-5", TRUE}, {"a1", TRUE},
               {"", FALSE},      {"--1", FALSE}, {"3.5", TRUE}};
  // TRUE does not promise that the whole text converts to a number: "a1" passes, while "abc", a
  // second point or a second sign fails.
  for (const Numeric& t : texts) EXPECT_EQ(util.IsNumericText(t.text), t.numeric) << t.text;
  // Prices compare with a tolerance that lies between these two cases: 0.00005 apart is equal,
  // 0.0002 apart is not.
  EXPECT_TRUE(util.IsEqualPrice(1.00005, 1.0));
  EXPECT_FALSE(util.IsEqualPrice(1.0002, 1.0));
  // The tolerance holds for the ordered comparisons too: 1.00005 is below 1.0001, yet close enough
  // to count as equal to it.
  EXPECT_TRUE(util.IsGreaterOrEqualPrice(1.00005, 1.0001));
  EXPECT_FALSE(util.IsGreaterOrEqualPrice(0.9, 1.0));
  EXPECT_TRUE(util.IsLessOrEqualPrice(0.9, 1.0));
  EXPECT_FALSE(util.IsLessOrEqualPrice(1.1, 1.0));
  // A second text skips the tick table: one point up or down.
  EXPECT_DOUBLE_EQ(util.GetNextTickPrice("2330.TW", "A", 1, 10.5), 11.5);
  EXPECT_DOUBLE_EQ(util.GetNextTickPrice("2330.TW", "A", 0, 10.5), 9.5);
  // Without the trading model's pool there is no key.
  EXPECT_DOUBLE_EQ(util.GetNextTickPrice("2330.TW", "", 1, 10.5), 0.0);
  EXPECT_EQ(util.GetSymbolFieldText("2330.TW", 6), "--");
  EXPECT_DOUBLE_EQ(util.GetInfoValue("2330.TW"), 1.0);
  EXPECT_EQ(util.ShowQuickTradeMessage(3, nullptr, 0, 0), 0);
  EXPECT_EQ(util.ShowQuickTradeMessage(-1, nullptr, 0, 0), 0);
  IVexaStockKeyPool* pool = util.GetStockKeyPool();
  ASSERT_NE(pool, nullptr);
  // The pool object is there even when no key is. A lookup then answers kNoKey but the tick count
  // answers 0, so a loop over the ticks simply does not run.
  EXPECT_EQ(pool->GetField("2330.TW", 6), IVexaStockKeyPool::kNoKey);
  EXPECT_EQ(pool->FindSpread("2330.TW", 100), IVexaStockKeyPool::kNoKey);
  EXPECT_EQ(pool->GetTickCount("2330.TW", 0), 0);
  // With no key to ask, the read id falls back to the symbol as given.
  EXPECT_EQ(util.GetOrderUtil()->GetReadID("2330.TW"), "2330.TW");
  std::string message;
  EXPECT_EQ(util.GetOrderUtil()->CheckDisposalStock(TRUE, "2330.TW", 0, message, 0), 0);
}

TEST(VexaTradeUtil, TheLogWriterWritesAtTheLevelOfItsKind) {
  const auto folder = QoTestScratch() / "trade-util-log";
  // Log files left by an earlier run would satisfy the searches below.
  std::filesystem::remove_all(folder);
  ASSERT_TRUE(QoWebTradeLog().Open(folder.string().c_str(), "WT", "ZOvudo", FALSE, TRUE));
  CVexaTradeUtil util;
  IVexaLogWriter* log = util.GetLogWriter();
  ASSERT_NE(log, nullptr);
  EXPECT_EQ(log->WriteLog(3, "kind three"), 1);
  EXPECT_EQ(log->WriteLog(1, "kind one"), 1);
  EXPECT_EQ(log->WriteLog(9, "kind nine"), 1);
  // The lines have to be in the files before the folder is read.
  QOLogFlush();
  const std::string text = ReadFolder(folder);
  QoWebTradeLog().Close();
  // The number in brackets is the level chosen from the kind: 3 writes at 8, 1 at 128 and 9 at
  // 256.
  EXPECT_NE(text.find("[8] kind three"), std::string::npos) << text;
  EXPECT_NE(text.find("[128] kind one"), std::string::npos) << text;
  EXPECT_NE(text.find("[256] kind nine"), std::string::npos) << text;
}

TEST(VexaTradeUtil, TheInfoValueIsTheThirdColumnOfTheLastRowOfTheProductCode) {
  using Rows = std::vector<std::vector<std::string>>;
  // The third row has the right code but no third column, so it must be passed over, not indexed.
  // The extra fourth column of the last row changes nothing.
  const Rows rows = {{"TXF", "x", "200"}, {"MXF", "x", "50"}, {"TXF", "short"},
                     {"TXF", "y", "250", "extra"}};
  struct Case {
    const char* name;
    const Rows* rows;
    const char* code;
    double value;
  } cases[] = {
      {"last full row of the code wins", &rows, "TXF", 250.0},
      {"another code", &rows, "MXF", 50.0},
      {"a code of no row", &rows, "ZZZ", 1.0},
      {"an empty code", &rows, "", 1.0},
      {"no table", nullptr, "TXF", 1.0},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(CVexaTradeUtil::FindInfoValue(c.rows, c.code), c.value) << c.name;
}

TEST(VexaTradeUtil, TheVolumeUnitTextFollowsTheDealKindAndTradeType) {
  CVexaTradeUtil util;
  IVexaOrderUtil* orders = util.GetOrderUtil();
  const std::string lots = orders->GetVolUnitTypeString(DEAL_STOCK, NX_TT_NORMAL, "2330.TW", 0);
  const std::string shares = orders->GetVolUnitTypeString(DEAL_STOCK, NX_TT_ODD, "2330.TW", 0);
  EXPECT_EQ(lots, TradeLoadString(TXT_UNIT_LOT));
  EXPECT_EQ(shares, TradeLoadString(TXT_UNIT_SHARE));
  // Two texts that both loaded empty would pass the comparisons above; this one rules that out.
  EXPECT_NE(lots, shares);
}

namespace {

// The frame manager as the utility reaches it: what it was asked and what it answers.
struct SiteDouble : CNullVexaAppSite {
  // The request is recorded before the answer is chosen, so a refused text can be checked as well.
  // On refusal id and name are left as they were.
  BOOL ResolveSymbolInput(HWND hOwner, const std::string& text, std::string& id,
                          std::string& name) override {
    owner = hOwner;
    typed = text;
    if (text != "2330") return FALSE;
    id = "2330.TW";
    name = "2330 台積電";
    return TRUE;
  }
  void LoadSelectSymbolColors(int nCount, COLORREF* pColors, int nList) override {
    // Each colour carries both the list and the position: list 2 fills 200, 201, 202.
    for (int i = 0; i < nCount; ++i) pColors[i] = static_cast<COLORREF>(nList * 100 + i);
  }
  std::string GetMainTradeUid(const std::string& tsid) override {
    askedTsid = tsid;
    return "A123456789";
  }
  int RunHtmlMessage(const VexaHtmlMessage& message) override {
    // A copy is kept, so the message can be examined after the call has returned.
    messages.push_back(message);
    return IDOK;
  }
  HWND owner = nullptr;
  // The starting text tells a call with an empty TSID apart from no call at all.
  std::string typed, askedTsid = "not asked";
  std::vector<VexaHtmlMessage> messages;
};

// Serves a symbol list manager that it only borrows; the test that sets the pointer clears it
// again.
struct ListHub : CNullStockMgrLink {
  CQOSymbolListMgr* GetSymbolListMgr() const override { return lists; }
  CQOSymbolListMgr* lists = nullptr;
};
// The link source is a plain function pointer and cannot carry an object, so the hub it returns
// lives at namespace scope.
ListHub g_listHub;
IStockMgrLink* ListHubSource() { return &g_listHub; }

}  // namespace

TEST(VexaTradeUtil, TypedSymbolsColoursAndTheMainUidComeFromTheFrameManager) {
  SiteDouble site;
  CVexaTradeUtil util(&site);
  // The double only stores the handle and the test only compares it, so no real window is needed.
  const HWND owner = reinterpret_cast<HWND>(0x1234);
  std::string id, name;
  EXPECT_TRUE(util.ResolveSymbolInput(owner, "2330", id, name));
  EXPECT_EQ(site.owner, owner);
  EXPECT_EQ(id, "2330.TW");
  EXPECT_EQ(name, "2330 台積電");
  EXPECT_FALSE(util.ResolveSymbolInput(owner, "nothing", id, name));
  // The refused text still reached the frame manager exactly as typed.
  EXPECT_EQ(site.typed, "nothing");
  COLORREF colours[3] = {};
  util.LoadSelectSymbolColors(3, colours, 2);
  EXPECT_EQ(colours[0], 200u);
  EXPECT_EQ(colours[2], 202u);

  // The main UID is the UID records' of the active trading service.
  EXPECT_EQ(util.GetMainUid(), "A123456789");
  EXPECT_EQ(site.askedTsid, DealMgr()->GetActServiceTSID());

  // Without the frame manager nothing resolves and the buffer stays.
  CVexaTradeUtil alone;
  EXPECT_EQ(alone.GetMainUid(), "");
  EXPECT_FALSE(alone.ResolveSymbolInput(owner, "2330", id, name));
  COLORREF untouched[1] = {7};
  alone.LoadSelectSymbolColors(1, untouched, 0);
  // 7 is a value the call was not asked for, so a buffer that had been cleared would show.
  EXPECT_EQ(untouched[0], 7u);
}

TEST(VexaTradeUtil, SymbolIdListsOfTheSystemListOrANamedOne) {
  CQOSymbolListMgr lists;
  ASSERT_TRUE(lists.Init(""));
  // This id is the system list that the utility falls back to when no list is named.
  ASSERT_TRUE(lists.AddSymbolList("VEXASYSLIST1", LIST_TYPE_USER, "系統", "2330.TW,2317.TW", 1));
  ASSERT_TRUE(lists.AddSymbolList("ID_9", LIST_TYPE_USER, "自選", "2454.TW", 1));
  g_listHub.lists = &lists;
  SetStockMgrLinkSource(&ListHubSource);
  CVexaTradeUtil util;
  // The list argument is a const void*, so the compiler cannot check what it points to. Mode 0 is
  // given a std::string and mode 1 an int; keep the pairs together when adding cases.
  const std::string named = "ID_9", unknown = "ID_404";
  const int accountKind = 1;
  struct Case {
    const char* name;
    int mode;
    const void* arg;
    int result;
    const char* symbols;
  } cases[] = {
      {"no list named: the system list", 0, nullptr, TRUE, "2330.TW,2317.TW"},
      {"a named list", 0, &named, TRUE, "2454.TW"},
      {"an unknown list", 0, &unknown, FALSE, ""},
      {"the trading service's lists are not served", 1, &accountKind, 0, ""},
      {"no account kind", 1, nullptr, 0, ""},
  };
  for (const Case& c : cases) {
    // The old content shows that a refused request empties the output instead of leaving it.
    std::string out = "stale";
    EXPECT_EQ(util.GetSymbolIdList(c.mode, c.arg, out), c.result) << c.name;
    EXPECT_EQ(out, c.symbols) << c.name;
  }
  SetStockMgrLinkSource(nullptr);
  std::string out = "stale";
  EXPECT_EQ(util.GetSymbolIdList(0, nullptr, out), 0) << "no list manager";
  EXPECT_EQ(out, "");
  // The hub outlives this test but the list manager is a local, so the pointer must not stay
  // behind.
  g_listHub.lists = nullptr;
}

TEST(VexaTradeUtil, AnHtmlMessageShowsItsAddressElseItsText) {
  SiteDouble site;
  CVexaTradeUtil util(&site);
  const HWND parent = reinterpret_cast<HWND>(0x42);
  EXPECT_EQ(util.ShowHtmlMessage("https://example.test/help", "<p>x</p>", parent, 400, 300), IDOK);
  EXPECT_EQ(util.ShowHtmlMessage("", "<p>text</p>", parent, 0, 0), IDOK);
  // The messages are indexed below, so a wrong count has to stop the test here.
  ASSERT_EQ(site.messages.size(), 2u);
  const VexaHtmlMessage& page = site.messages[0];
  EXPECT_EQ(page.url, "https://example.test/help");
  EXPECT_EQ(page.html, "") << "the address wins over the text";
  EXPECT_EQ(page.hParent, parent);
  EXPECT_EQ(page.nWidth, 400);
  EXPECT_EQ(page.nHeight, 300);
  // The caller passes no button mode; the utility fills in 1 itself.
  EXPECT_EQ(page.nButtonMode, 1);
  EXPECT_EQ(page.caption, "");
  EXPECT_EQ(site.messages[1].html, "<p>text</p>");
  EXPECT_EQ(site.messages[1].url, "");
  // The broker serves no quick-trade messages: no kind shows a blank dialog.
  for (int kind : {-1, 0, 1, 2, 3}) EXPECT_EQ(util.ShowQuickTradeMessage(kind, parent, 0, 0), 0);
  EXPECT_EQ(site.messages.size(), 2u);
  CVexaTradeUtil alone;
  // With no frame manager the answer is 0, which a caller can tell from IDOK.
  EXPECT_EQ(alone.ShowHtmlMessage("", "<p>x</p>", parent, 0, 0), 0);
}

// ---- On the trading model's pool of the simulated market ----

namespace {

// Adds nothing to the pool fixture but gives these tests a suite name of their own.
class TradeUtilPoolTest : public TradePoolSimTest {};

}  // namespace

// A tick up or down from a price, never past the day's limits, and a key pooled for the step
// only is let go again; the price now with its text in the symbol's decimals; the tick list is
// counted from 1.
TEST_F(TradeUtilPoolTest, TicksStepWithinTheDaysLimitsAndTickListsCountFromOne) {
  CVexaTradeUtil util;
  ASSERT_TRUE(StockMgr()->AddPoolStockKey("2330.TW"));
  CStockKey* key = StockMgr()->GetPoolStockKey("2330.TW");
  ASSERT_NE(key, nullptr);
  key->UpdateQuote();
  double up = 0, down = 0;
  ASSERT_TRUE(StockMgr()->GetProdUpDowmLimit("2330.TW", up, down));
  ASSERT_GT(up, down);
  const double base = CStockMgr2::GetDecimalBase(key, 0);
  ASSERT_GT(base, 0);
  // The key steps in whole numbers, the price times the decimal base. The 0.1 guards the cast:
  // 0.29 * 100 comes out just under 29 and would be cut to 28, but with 0.1 added it is cut to 29.
  const double at = key->FindUpperPrice(static_cast<int32_t>(down * base + 0.1)) / base;
  EXPECT_DOUBLE_EQ(util.GetNextTickPrice("2330.TW", "", 1, at),
                   key->FindUpperPrice(static_cast<int32_t>(at * base + 0.1)) / base);
  EXPECT_DOUBLE_EQ(util.GetNextTickPrice("2330.TW", "", 1, up), up);
  // A price outside the limits is brought back to the nearer one, not stepped from where it
  // stands.
  EXPECT_DOUBLE_EQ(util.GetNextTickPrice("2330.TW", "", 1, up * 2), up);
  EXPECT_DOUBLE_EQ(util.GetNextTickPrice("2330.TW", "", 0, down), down);
  EXPECT_DOUBLE_EQ(util.GetNextTickPrice("2330.TW", "", 0, down / 2), down);
  EXPECT_NE(util.GetSymbolFieldText("2330.TW", FIELD_LAST_PRICE), "--");
  // The price now and its text as the quote shows it, an index's hundredths included.
  ASSERT_TRUE(StockMgr()->AddPoolStockKey("TSE.TW"));
  CStockKey* index = StockMgr()->GetPoolStockKey("TSE.TW");
  ASSERT_NE(index, nullptr);
  index->UpdateQuote();
  std::string quoted, text;
  index->GetFieldString(FIELD_LAST_PRICE, quoted, 0);
  ASSERT_GT(quoted.size(), 7u) << quoted;  // five digits, the point and two decimals
  EXPECT_DOUBLE_EQ(util.GetPriceNow("TSE.TW", &text), CStockMgr2::GetPriceNow(index, 0, ""));
  EXPECT_EQ(text, quoted);
  StockMgr()->DelPoolStockKey("TSE.TW");
  // Once the key is gone the text is overwritten with "0", so the earlier quote does not linger.
  EXPECT_DOUBLE_EQ(util.GetPriceNow("TSE.TW", &text), 0.0);
  EXPECT_EQ(text, "0");

  // A symbol nobody pooled is pooled for the step and let go again.
  ASSERT_EQ(StockMgr()->GetPoolStockKey("2317.TW"), nullptr);
  EXPECT_GT(util.GetNextTickPrice("2317.TW", "", 1, 100), 0.0);
  EXPECT_EQ(StockMgr()->GetPoolStockKey("2317.TW"), nullptr);
  // Unlike the tick step, asking for the decimal base does not pool the symbol; it answers kNoKey.
  EXPECT_DOUBLE_EQ(util.GetDecimalBase("2317.TW"), IVexaStockKeyPool::kNoKey);
  EXPECT_DOUBLE_EQ(util.GetDecimalBase("2330.TW"), base);

  IVexaStockKeyPool* pool = util.GetStockKeyPool();
  const int count = pool->GetTickCount("2330.TW", TICK_TRADES);
  // With a single tick the first and the last entry would be the same, and a shifted index could
  // pass.
  ASSERT_GT(count, 1);
  std::string first, last, wanted;
  // The pool's index is one above the key's: 1 reads the key's 0, and count reads the key's count
  // - 1.
  pool->GetTickFieldString("2330.TW", TICK_TRADES, 1, FIELD_LAST_PRICE, first, 0);
  key->GetTickFieldString(TICK_TRADES, 0, FIELD_LAST_PRICE, wanted, 0);
  EXPECT_EQ(first, wanted);
  pool->GetTickFieldString("2330.TW", TICK_TRADES, count, FIELD_LAST_PRICE, last, 0);
  key->GetTickFieldString(TICK_TRADES, count - 1, FIELD_LAST_PRICE, wanted, 0);
  EXPECT_EQ(last, wanted);
  std::string none;
  EXPECT_EQ(pool->GetTickFieldString("2317.TW", TICK_TRADES, 1, FIELD_LAST_PRICE, none, 0),
            IVexaStockKeyPool::kNoKey);
  StockMgr()->DelPoolStockKey("2330.TW");
}

// The read id keeps a reference of its own: the symbol stays pooled after the window that
// pooled it first lets it go.
TEST_F(TradeUtilPoolTest, TheReadIdKeepsItsOwnReferenceOfTheSymbol) {
  CVexaTradeUtil util;
  IVexaOrderUtil* orders = util.GetOrderUtil();
  EXPECT_EQ(orders->GetReadID(""), "");
  // A symbol that yields no key comes back unchanged.
  EXPECT_EQ(orders->GetReadID("NOPE.TW"), "NOPE.TW");
  ASSERT_TRUE(StockMgr()->AddPoolStockKey("2330.TW"));  // a window's
  std::string read;
  StockMgr()->GetPoolStockKey("2330.TW")->GetReadID(read, 0);
  ASSERT_FALSE(read.empty());
  // This call takes the second reference. The count goes from the window's 1 to 2, back to 1 when
  // the window lets go, and to 0 with the last DelPoolStockKey, which stands for the read id's own
  // release.
  EXPECT_EQ(orders->GetReadID("2330.TW"), read);
  StockMgr()->DelPoolStockKey("2330.TW");  // the window lets it go
  EXPECT_NE(StockMgr()->GetPoolStockKey("2330.TW"), nullptr);
  EXPECT_NE(util.GetStockKeyPool()->GetField("2330.TW", FIELD_LAST_PRICE),
            IVexaStockKeyPool::kNoKey);
  StockMgr()->DelPoolStockKey("2330.TW");
  EXPECT_EQ(StockMgr()->GetPoolStockKey("2330.TW"), nullptr);
}
