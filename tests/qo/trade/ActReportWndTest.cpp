// The pushed-report window: reports queued on the message service's thread reach the UI thread
// once each and in order; a record shown once shows nothing again; the fan-out (balloon, notice,
// trading model, holdings, sound) by the form and the report's flags; the notice key; the trade
// views' re-query after the channel came back.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "qo/session/MsgSymbol.h"
#include "qo/trade/ActReportWnd.h"
#include "qo/trade/NoticeKey.h"
#include "NXProxy2/NXProxy2.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeTypes.h"
#include "support/TradeSvcSettings.h"
#include "support/UiTest.h"
#include "win/Sound.h"

namespace actreportwndtest {

struct CHostLog {
  std::vector<COrder> balloons, notices;
};

class CRecordingHost : public IActReportHost {
 public:
  explicit CRecordingHost(CHostLog& log) : m_log(log) {}
  void ShowActBalloon(const COrder& order) override { m_log.balloons.push_back(order); }
  BOOL NotifyActReport(const COrder& order) override {
    m_log.notices.push_back(order);
    return TRUE;
  }

 private:
  CHostLog& m_log;
};

// The window with the trading manager and the login record answered by the test.
class CTestReportWnd : public CActReportWnd {
 public:
  std::vector<std::pair<int, int>> signals;  // service index, holding type
  BOOL balloon = TRUE;
  BOOL sound = TRUE;

 protected:
  std::string GetServiceIdAt(int nIndex) override { return nIndex == 1 ? "TS2" : "TS1"; }
  void SignalHoldings(int nServiceIndex, int nHoldingType) override {
    signals.emplace_back(nServiceIndex, nHoldingType);
  }
  BOOL IsBalloonWanted() override { return balloon; }
  BOOL IsSoundWanted() override { return sound; }
};

using Field = std::pair<int, std::string>;

std::string Message(int kind, std::initializer_list<Field> body) {
  auto join = [](std::initializer_list<Field> fields) {
    std::string text;
    for (const Field& f : fields) {
      if (!text.empty()) text += '\x07';
      text += std::to_string(f.first) + '\x06' + f.second;
    }
    return text;
  };
  return join({{1, "2"}, {3, "OR"}, {4, "A1"}, {5, std::to_string(kind)}}) + '\x05' + join(body);
}

std::string StockDeal(const char* orderNo) {
  return Message(3, {{4, orderNo}, {1, "50"}, {9, "2330"}, {22, "1000"}});
}

// A fixed-width stock record of the status.
std::string FixedStock(const char* status) {
  std::string r(128, ' ');
  auto put = [&r](size_t pos, const std::string& text) { r.replace(pos, text.size(), text); };
  put(0, "03");
  put(2, status);
  put(15, "L0009");
  put(20, "0");
  put(21, "0");
  put(22, "2330");
  put(28, "00058000");
  put(36, "0");
  put(37, "S");
  put(38, "00001000");
  put(54, "20260105");
  put(62, "093015");
  return r;
}

class ActReportWndTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(m_parent.CreateTop(0, 0, 50, 50));
    ASSERT_TRUE(m_wnd.CreateHidden(&m_parent));
    m_wnd.SetHost(std::make_unique<CRecordingHost>(m_log));
    m_wnd.SetTickSource([this] { return m_tick.load(); });
    win::SetSoundListener([this](UINT id, DWORD flags) {
      if (id == CActReportWnd::kSoundId && (flags & SND_ASYNC) && (flags & SND_NODEFAULT))
        ++m_sounds;
      return TRUE;
    });
  }
  void TearDown() override {
    win::SetSoundListener(nullptr);
    m_wnd.DestroyWindow();
    m_parent.DestroyWindow();
    UiTest::TearDown();
  }
  // A subscription of service 1 whose text is the report.
  static std::unique_ptr<CMsgSymbol> Symbol(const std::string& text) {
    auto symbol = std::make_unique<CMsgSymbol>(1, 0, "OR", "A1", "ACC1", 1);
    symbol->m_strAccount = "ACC1-2";
    symbol->SetDynamicInstData(text);
    return symbol;
  }
  LRESULT Notice(int kind, CMsgSymbol* symbol) {
    return m_wnd.SendMessage(NXM_NOTIFY_MESSAGE, static_cast<WPARAM>(kind),
                             reinterpret_cast<LPARAM>(symbol));
  }

  // The services' settings as the frame manager installs them.
  CScopedTradeSvcSettings m_settings;
  CRecordingWnd m_parent{"frame"};
  CTestReportWnd m_wnd;
  CHostLog m_log;
  std::atomic<DWORD> m_tick{5000};
  int m_sounds = 0;
};

TEST_F(ActReportWndTest, ABurstFromTheWorkerIsHandledOnceEachAndInOrder) {
  std::vector<std::unique_ptr<CMsgSymbol>> symbols;
  for (const char* no : {"N1", "N2", "N3"}) symbols.push_back(Symbol(StockDeal(no)));
  symbols.push_back(
      Symbol("1\x06"
             "3\x07"
             "5\x06"
             "3\x05"
             "4\x06"
             "N0"));  // not a report
  std::thread worker([&] {
    for (auto& symbol : symbols) m_wnd.OnMsgNotify(NXM_KIND_DYNAMIC, symbol.get());
  });
  worker.join();
  EXPECT_EQ(m_wnd.GetQueuedCount(), 3) << "the header is checked on the worker";
  ASSERT_TRUE(PumpUntil([&] { return m_log.notices.size() >= 3; }));
  PumpPosted();
  ASSERT_EQ(m_log.notices.size(), 3u);
  EXPECT_EQ(m_wnd.GetQueuedCount(), 0);
  for (int i = 0; i < 3; ++i) {
    const COrder& o = m_log.notices[i];
    EXPECT_EQ(o.m_strOrderNo, "N" + std::to_string(i + 1));
    EXPECT_EQ(o.m_strServiceID, "TS2") << "the service at the subscription's index";
    EXPECT_EQ(o.m_nServiceIndex, 1);
    EXPECT_EQ(o.m_strAccountID, "ACC1");
    EXPECT_EQ(o.m_strAccountID2, "ACC1-2");
    EXPECT_GT(o.m_nNoticeTime, 0);
  }
  EXPECT_EQ(m_log.balloons.size(), 3u);
  EXPECT_EQ(m_wnd.signals, (std::vector<std::pair<int, int>>{{1, 1}, {1, 1}, {1, 1}}));
  EXPECT_EQ(m_sounds, 1) << "one sound for the burst";
  // Other kinds of the sink are not reports.
  m_wnd.OnMsgNotify(NXM_KIND_INST_DATA, symbols[0].get());
  EXPECT_EQ(m_wnd.GetQueuedCount(), 0);
}

TEST_F(ActReportWndTest, DealsWakeTheHoldingsOfTheirMarket) {
  struct Case {
    const char* name;
    std::string text;
    int type;
  } cases[] = {
      {"stock", StockDeal("S1"), 1},
      {"emerging", Message(6, {{1, "50"}, {22, "1000"}}), 1},
      {"futures spread", Message(4, {{12, "F"}, {10, "TXFA6"}, {11, "TXFB6"}, {1, "50"}}), 2},
      {"hong kong", Message(1, {{1, "50"}, {9, "700"}}), 3},
  };
  for (const Case& c : cases) {
    m_wnd.signals.clear();
    auto symbol = Symbol(c.text);
    ASSERT_TRUE(m_wnd.QueueReport(symbol.get())) << c.name;
    ASSERT_TRUE(PumpUntil([&] { return !m_wnd.signals.empty(); })) << c.name;
    EXPECT_EQ(m_wnd.signals, (std::vector<std::pair<int, int>>{{1, c.type}})) << c.name;
  }
  EXPECT_EQ(CActReportWnd::HoldingTypeOfMarket(7), -1);
  // Not a deal: no holdings, a balloon only when the light setting asks.
  m_wnd.signals.clear();
  m_log.balloons.clear();
  m_wnd.balloon = FALSE;
  auto order = Symbol(Message(3, {{1, "10"}, {22, "1000"}}));
  ASSERT_TRUE(m_wnd.QueueReport(order.get()));
  const size_t notices = m_log.notices.size();
  ASSERT_TRUE(PumpUntil([&] { return m_log.notices.size() == notices + 1; }));
  EXPECT_TRUE(m_wnd.signals.empty());
  EXPECT_TRUE(m_log.balloons.empty());
}

TEST_F(ActReportWndTest, TenReportsWithinASecondPlayOneSound) {
  for (int i = 0; i < 10; ++i) {
    auto symbol = Symbol(StockDeal("S"));
    EXPECT_EQ(Notice(CActReportWnd::kNoticeNumbered, symbol.get()), 1);
    m_tick += 90;
  }
  EXPECT_EQ(m_sounds, 1);
  m_tick += 1001;
  auto symbol = Symbol(StockDeal("S"));
  EXPECT_EQ(Notice(CActReportWnd::kNoticeNumbered, symbol.get()), 1);
  EXPECT_EQ(m_sounds, 2);
  // The setting off: none.
  m_wnd.sound = FALSE;
  m_tick += 5000;
  EXPECT_EQ(Notice(CActReportWnd::kNoticeNumbered, symbol.get()), 1);
  EXPECT_EQ(m_sounds, 2);
}

// A window of the trading model's trade notices.
class CTradeNoticeWnd : public CRecordingWnd {
 public:
  CTradeNoticeWnd() : CRecordingWnd("trade") {
    onMessage = [this](CRecordingWnd&, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
      if (msg != NXP_TRADE_NOTIFY_MESSAGE) return false;
      const auto* record = reinterpret_cast<const TRADE_NOTIFY_RECORD*>(lParam);
      kinds.push_back(static_cast<int>(wParam));
      orderNos.push_back(record->one.szOrderNo);
      *result = 0;
      return true;
    };
  }
  std::vector<int> kinds;
  std::vector<std::string> orderNos;
};

TEST_F(ActReportWndTest, CancellationsAndFillsReachTheTradingModelOnlyAsNumberedMessages) {
  CTradeNoticeWnd trade;
  ASSERT_TRUE(trade.CreateTop(0, 0, 10, 10));
  DealMgr()->AddNotifyWnd(trade.GetSafeHwnd());
  auto numbered = Symbol(Message(3, {{4, "C1"}, {1, "30"}, {9, "2330"}, {22, "1000"}}));
  EXPECT_EQ(Notice(CActReportWnd::kNoticeNumbered, numbered.get()), 1);
  ASSERT_EQ(trade.orderNos, (std::vector<std::string>{"C1"}));
  EXPECT_EQ(trade.kinds, (std::vector<int>{TRADE_NOTICE_ORDERS}));
  EXPECT_EQ(m_log.notices.back().m_nCancelVol, 1);

  auto fixed = Symbol(FixedStock("30"));
  ASSERT_EQ(Notice(CActReportWnd::kNoticeFixed, fixed.get()), 1);
  EXPECT_EQ(m_log.notices.back().m_strOrderNo, "L0009") << "the notice still shows it";
  EXPECT_EQ(trade.orderNos.size(), 1u) << "but the model is not told";

  // A fill: the broker's connector tells the model nothing of it, so the report does, as a
  // match of the account (the trade windows then read the order and the positions again).
  auto deal = Symbol(StockDeal("D1"));
  EXPECT_EQ(Notice(CActReportWnd::kNoticeNumbered, deal.get()), 1);
  EXPECT_EQ(trade.orderNos, (std::vector<std::string>{"C1", "D1"}));
  EXPECT_EQ(trade.kinds, (std::vector<int>{TRADE_NOTICE_ORDERS, TRADE_NOTICE_MATCHES}));
  auto queued = Symbol(StockDeal("D2"));
  ASSERT_TRUE(m_wnd.QueueReport(queued.get()));
  ASSERT_TRUE(PumpUntil([&] { return trade.orderNos.size() == 3; }));
  EXPECT_EQ(trade.orderNos.back(), "D2");
  // A new order's report is neither: the views' re-query of its market covers it.
  auto fresh = Symbol(Message(3, {{4, "N9"}, {1, "10"}, {9, "2330"}, {22, "1000"}}));
  EXPECT_EQ(Notice(CActReportWnd::kNoticeNumbered, fresh.get()), 1);
  EXPECT_EQ(trade.orderNos.size(), 3u);
  auto fixedDeal = Symbol(FixedStock("50"));
  ASSERT_EQ(Notice(CActReportWnd::kNoticeFixed, fixedDeal.get()), 1);
  EXPECT_EQ(trade.orderNos.size(), 3u) << "a fixed-width record is not handed on";
  DealMgr()->RemoveNotifyWnd(trade.GetSafeHwnd());
  trade.DestroyWindow();
}

TEST_F(ActReportWndTest, NoticeFormsThatAreRefusedOrUnknown) {
  // Too long: ignored, no sound.
  auto tooLong = Symbol(std::string(267, '0'));
  EXPECT_EQ(Notice(CActReportWnd::kNoticeFixed, tooLong.get()), 0);
  auto empty = Symbol("");
  EXPECT_EQ(Notice(CActReportWnd::kNoticeFixed, empty.get()), 0);
  EXPECT_EQ(m_sounds, 0);
  // A kind without a reader: the sound and nothing else.
  auto kind9 = Symbol("09" + std::string(98, ' '));
  EXPECT_EQ(Notice(CActReportWnd::kNoticeFixed, kind9.get()), 1);
  EXPECT_EQ(m_sounds, 1);
  EXPECT_TRUE(m_log.notices.empty());
  // A short record of a known kind: taken (and heard), read nowhere past its end.
  m_tick += 2000;
  auto shortStock = Symbol(FixedStock("50").substr(0, 100));
  EXPECT_EQ(Notice(CActReportWnd::kNoticeFixed, shortStock.get()), 1);
  EXPECT_TRUE(m_log.notices.empty());
  // A numbered notice whose header is no report: refused, no sound.
  m_tick += 2000;
  auto notReport = Symbol(
      "1\x06"
      "3\x07"
      "5\x06"
      "3\x05"
      "4\x06"
      "1");
  EXPECT_EQ(Notice(CActReportWnd::kNoticeNumbered, notReport.get()), 0);
  EXPECT_EQ(m_sounds, 2);
  // Other kinds, or no subscription.
  EXPECT_EQ(Notice(NXM_KIND_RECORD, kind9.get()), 0);
  EXPECT_EQ(Notice(CActReportWnd::kNoticeFixed, nullptr), 0);
  EXPECT_EQ(Notice(CActReportWnd::kNoticeNumbered, nullptr), 0);
}

TEST_F(ActReportWndTest, ARecordShownOnceShowsNoBalloonNoticeOrSoundAgain) {
  // The same record of the library (reset 0, index 5) twice on the worker's road, then on the
  // notice road: one balloon, one notice, one sound, however far apart they come.
  auto first = Symbol(StockDeal("R5"));
  first->SetDynamicIndex(0, 5);
  ASSERT_TRUE(m_wnd.QueueReport(first.get()));
  ASSERT_TRUE(PumpUntil([&] { return m_log.notices.size() == 1; }));
  m_tick += 5000;
  ASSERT_TRUE(m_wnd.QueueReport(first.get()));
  PumpPosted();
  m_tick += 5000;
  EXPECT_EQ(Notice(CActReportWnd::kNoticeNumbered, first.get()), 0);
  EXPECT_EQ(m_log.notices.size(), 1u);
  EXPECT_EQ(m_log.balloons.size(), 1u);
  EXPECT_EQ(m_sounds, 1);
  EXPECT_EQ(m_wnd.GetRepeatCount(), 2);

  // The next record is shown; so is a report that names no record (another road).
  auto next = Symbol(StockDeal("R6"));
  next->SetDynamicIndex(0, 6);
  ASSERT_TRUE(m_wnd.QueueReport(next.get()));
  auto unnumbered = Symbol(StockDeal("U1"));
  ASSERT_TRUE(m_wnd.QueueReport(unnumbered.get()));
  ASSERT_TRUE(m_wnd.QueueReport(unnumbered.get()));
  ASSERT_TRUE(PumpUntil([&] { return m_log.notices.size() == 4; }));

  // A new list of the subscription numbers from 1 again: its record 1 is news.
  CMsgSymbol reset(1, 0, "OR", "A1", "ACC1", 1);
  Notice(NXM_KIND_RESET, &reset);
  auto newList = Symbol(StockDeal("N1"));
  newList->SetDynamicIndex(1, 1);
  ASSERT_TRUE(m_wnd.QueueReport(newList.get()));
  ASSERT_TRUE(PumpUntil([&] { return m_log.notices.size() == 5; }));
  EXPECT_EQ(m_log.notices.back().m_strOrderNo, "N1");
  // A late record of the old list is shown, and leaves the new list's mark alone.
  auto late = Symbol(StockDeal("R7"));
  late->SetDynamicIndex(0, 7);
  ASSERT_TRUE(m_wnd.QueueReport(late.get()));
  ASSERT_TRUE(m_wnd.QueueReport(newList.get()));
  ASSERT_TRUE(PumpUntil([&] { return m_log.notices.size() == 6; }));
  PumpPosted();
  EXPECT_EQ(m_log.notices.size(), 6u);
  EXPECT_EQ(m_wnd.GetRepeatCount(), 3);
}

TEST_F(ActReportWndTest, TheTradeViewsRequeryOnceWhenTheChannelIsBack) {
  ASSERT_TRUE(StockMgr()->Create(nullptr, 1));
  CRecordingWnd view("view");
  ASSERT_TRUE(view.CreateTop(0, 0, 10, 10, WS_POPUP));
  StockMgr()->AddNotifyWnd(view.GetSafeHwnd(), 1);
  auto status = [&](const char* name, int code) {
    CMsgSymbol s(0, -1, name, "", "", 0);
    s.m_nValue = code;
    return Notice(NXM_KIND_STATUS, &s);
  };
  // Up for the first time, or lost: the views have just queried, or cannot.
  status("A1", NXM_STATUS_CONNECTED);
  status("A1", NXM_STATUS_DISCONNECTED);
  PumpTimerTicks(3, CActReportWnd::kRequeryDelayMs);
  EXPECT_EQ(view.Count(QOT_REQUERY), 0);
  // Two connections back at the same moment: one re-query of every view.
  status("A1", NXM_STATUS_RECONNECTED);
  status("A2", NXM_STATUS_RECONNECTED);
  ASSERT_TRUE(PumpUntil([&] { return view.Count(QOT_REQUERY) == 1; }));
  PumpTimerTicks(3, CActReportWnd::kRequeryDelayMs);
  EXPECT_EQ(view.Count(QOT_REQUERY), 1);
  EXPECT_EQ(view.Last(QOT_REQUERY)->wParam, 0u);
  EXPECT_EQ(view.Last(QOT_REQUERY)->lParam, 0);
  EXPECT_EQ(m_wnd.GetRequeryCount(), 1);
  // A later reconnect re-queries again.
  status("A1", NXM_STATUS_RECONNECTED);
  ASSERT_TRUE(PumpUntil([&] { return view.Count(QOT_REQUERY) == 2; }));
  StockMgr()->Fini();
  view.DestroyWindow();
}

// The broker's own trade notices do not come here: after order reports the views of each
// report's market re-query, once for a burst, passed on as another view's query is (the sender
// and the market).
TEST_F(ActReportWndTest, OrderReportsRequeryTheViewsOfTheirMarketOnceABurst) {
  ASSERT_TRUE(StockMgr()->Create(nullptr, 1));
  CRecordingWnd view("view");
  ASSERT_TRUE(view.CreateTop(0, 0, 10, 10, WS_POPUP));
  StockMgr()->AddNotifyWnd(view.GetSafeHwnd(), 1);
  std::vector<std::unique_ptr<CMsgSymbol>> symbols;
  auto queue = [&](const std::string& text) {
    symbols.push_back(Symbol(text));
    ASSERT_TRUE(m_wnd.QueueReport(symbols.back().get()));
  };
  // A new stock order, its deal and a futures deal in one burst.
  queue(Message(3, {{4, "S1"}, {1, "10"}, {9, "2330"}, {22, "1000"}}));
  queue(StockDeal("S1"));
  queue(Message(4, {{12, "F"}, {10, "FITX00"}, {1, "50"}, {22, "1"}}));
  ASSERT_TRUE(PumpUntil([&] { return view.Count(QOT_REQUERY) == 2; }));
  PumpTimerTicks(3, CActReportWnd::kRequeryDelayMs);
  EXPECT_EQ(view.Count(QOT_REQUERY), 2);
  EXPECT_EQ(m_wnd.GetReportRequeryCount(), 2);
  std::vector<LPARAM> markets;
  for (const RecordedMsg& m : view.m_log)
    if (m.msg == QOT_REQUERY) {
      markets.push_back(m.lParam);
      EXPECT_EQ(m.wParam, reinterpret_cast<WPARAM>(m_wnd.GetSafeHwnd()));
    }
  EXPECT_EQ(markets, (std::vector<LPARAM>{REQUERY_STOCK, REQUERY_FUTOPT}));
  // A report the service's codes do not name (no order, no deal) asks for nothing.
  queue(Message(3, {{4, "S2"}, {1, "77"}, {9, "2330"}, {22, "1000"}}));
  const size_t notices = m_log.notices.size();
  ASSERT_TRUE(PumpUntil([&] { return m_log.notices.size() > notices; }));
  PumpTimerTicks(3, CActReportWnd::kRequeryDelayMs);
  EXPECT_EQ(view.Count(QOT_REQUERY), 2);
  // The next report asks again.
  queue(Message(1, {{1, "50"}, {9, "700"}}));
  ASSERT_TRUE(PumpUntil([&] { return view.Count(QOT_REQUERY) == 3; }));
  EXPECT_EQ(view.Last(QOT_REQUERY)->lParam, REQUERY_HK);
  StockMgr()->Fini();
  view.DestroyWindow();
}

TEST_F(ActReportWndTest, NoticeKeyFromTheTemplateOrTheReport) {
  // The service is the one at the subscription's index (TS1 at 0, TS2 at 1 here), not the one
  // the order names.
  COrder o;
  o.m_strServiceID = "ABC";
  o.m_nDealType = DEAL_STOCK;
  o.m_nTradeType = 1;
  o.m_strAccountID = "U1";
  o.m_nReportFlags = ACTREP_DEAL;
  o.m_strNoticeTemplate = "[TSID]/[TYPE]/[TT]/[UID]";
  EXPECT_EQ(m_wnd.BuildNoticeKey(&o), "TS1/0/1/U1");
  o.m_nServiceIndex = 1;
  EXPECT_EQ(m_wnd.BuildNoticeKey(&o), "TS2/0/1/U1");
  EXPECT_EQ(m_wnd.BuildNoticeKey(&o), BuildNoticeKey(&o, "TS2")) << "one builder";
  o.m_strNoticeTemplate.clear();
  EXPECT_EQ(m_wnd.BuildNoticeKey(&o), "Q:TS2:0:1:U1:4");
  EXPECT_EQ(m_wnd.BuildNoticeKey(nullptr), "Q:TS1:0:0::1");
}

}  // namespace actreportwndtest
