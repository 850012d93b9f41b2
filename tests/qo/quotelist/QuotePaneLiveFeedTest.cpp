// The quote list pane on the simulated market through the engine and the hub, as the program
// runs it: the alerts of the market's alert lists fill the message column, and a ranking list
// shows the ranking symbol's entries as they change. What arrives when is worked out from the
// same seed, so the tests name it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "MVSim/AlertFeed.h"
#include "MVSim/RankingFeed.h"
#include "MVSim/SimMarket.h"
#include "QuotePaneTestSupport.h"
#include "feed/Fields.h"
#include "support/SimEngine.h"
#include "support/TestTime.h"
#include "win/Module.h"

namespace {

constexpr int kDay = 20261216;

// The pane as the program has it: its keys come from the engine.
class CLiveFeedPane : public CQuotePaneWnd {
 public:
  explicit CLiveFeedPane(CColorScheme* scheme) : m_scheme(scheme) {
    m_record.SetMode(CQuoteModeData::kModeId);
    m_record.SetModeData(new CQuoteModeData, CQuoteModeData::kModeId);
  }
  CPaneRecord* GetPaneRecord() const override { return &m_record; }
  CQuoteModeData* Settings() const { return GetQuoteModeData(); }
  using CQuotePaneWnd::GetGrid;

 protected:
  CColorScheme* GetFrameColorTable() override { return m_scheme; }

 private:
  CColorScheme* m_scheme;
  mutable CPaneRecord m_record;
};

class QuotePaneLiveFeedTest : public qlpane::QuotePaneFixture<CLiveFeedPane> {
 protected:
  QuotePaneLiveFeedTest() : QuotePaneFixture("qllive") {}

  void SetUp() override {
    QuotePaneFixture::SetUp();
    if (HasFatalFailure()) return;
    ResetQuoteEngineCalls();  // the engine's own base records
    // The session opens once the pane is set up: no alert has fired and no ranking is made
    // yet. A simulated minute passes in three seconds: the session outlasts a slow test.
    m_base = PrepareSimMarket(kLiveSpeed);
    std::ofstream(m_base / "Config" / "MVSim.ini") << "[Market]\nSeed=7\nDate=" << kDay
                                                   << "\nStartTime=090000\nSpeed=" << kLiveSpeed
                                                   << "\n";
    m_market =
        std::make_unique<mvsim::CSimMarket>(mvsim::SimSettings::Load((m_base / "Config").string()));
    // The engine's market stands still at the opening until the pane is set up.
    m_shared = mvsim::SharedMarket((m_base / "Config").string());
    m_shared->Clock().Freeze(mvsim::DayFromYmd(kDay), 9 * 3600);
    // The engine's notices reach the hub as the quote-engine manager hands them on.
    m_engineWnd.onMessage = [this](CRecordingWnd&, UINT msg, WPARAM wParam, LPARAM lParam,
                                   LRESULT* result) {
      if (msg != WM_MV_NOTIFY) return false;
      alignas(8) BYTE buffer[MV_NOTIFY_DATA_SIZE] = {};
      int type = MVS_Invalid;
      MVGetNotify(static_cast<int>(lParam), buffer, &type);
      if (type != MVS_Invalid && type == static_cast<int>(wParam) && m_hub.get())
        m_hub->SendMessage(WM_MV_NOTIFY, wParam, reinterpret_cast<LPARAM>(buffer));
      *result = 0;
      return true;
    };
    ASSERT_TRUE(m_engineWnd.CreateTop(0, 0, 10, 10, WS_POPUP));
    m_engine = true;
    ASSERT_NO_FATAL_FAILURE(StartSimEngine(m_base, m_engineWnd.GetSafeHwnd()));
  }
  void TearDown() override {
    if (m_pane && m_pane->GetSafeHwnd()) m_pane->DestroyWindow();
    m_pane = nullptr;
    qoStockFini();
    if (m_engine) StopSimEngine();
    m_shared.reset();
    m_engineWnd.DestroyWindow();
    CMVObjModule::Instance().ResetForTests();
    QuotePaneFixture::TearDown();
  }

  template <typename Set>
  void Create(const CListID& list, Set set) {
    m_pane = new CLiveFeedPane(&m_scheme);
    CListID id = list;
    Configure(&id, "SYS_PRICE", set);
    PlaceInFrame(1000, 700);
    m_shared->Clock().Start(mvsim::DayFromYmd(kDay), 9 * 3600, kLiveSpeed);
  }

  // The Taiwan members of the market the alert lists name.
  std::string TaiwanStocks() const {
    std::string ids;
    for (const mvsim::SimSymbol& s : m_market->Master().Symbols())
      if (s.exchange == mvsim::kExchTW && s.type == mvsim::kTypeStock)
        ids += (ids.empty() ? "" : ",") + s.id;
    return ids;
  }

  bool RunUntil(const std::function<bool()>& done) {
    return win::RunMessagesUntil(done, static_cast<DWORD>(QoScaledMs(60000)));
  }

  std::vector<std::string> PaintTexts(int grid) {
    return qlpane::DrawnTexts(qlpane::PaintRecords(m_pane->GetGrid(grid)));
  }

  std::filesystem::path m_base;
  std::unique_ptr<mvsim::CSimMarket> m_market;  // the same market, for what the tests expect
  std::shared_ptr<mvsim::CSimMarket> m_shared;  // the engine's
  CRecordingWnd m_engineWnd{"engine"};
  bool m_engine = false;
};

TEST_F(QuotePaneLiveFeedTest, AnAlertOfTheMarketShowsInTheRowOfItsSymbolWithItsConditionValue) {
  Create(CListID(LIST_TYPE_IDS, TaiwanStocks()), [](CQuoteModeData& s) {
    s.SetShowMessageField(1);
    // Taiwan's strong list, for a last trade of more than one share.
    s.SetAlertConditions({AlertCondition{1, 0, 1, {1}, -1}});
    s.RebuildAlertListIDs();
  });
  ASSERT_EQ(m_pane->Settings()->GetCheckedAlertIDs(), std::vector<std::string>{"AL000134.TW"});
  // Nothing has fired at the opening; the first alert comes with a tick notice of the list.
  EXPECT_TRUE(m_pane->GetMessageMap().empty());
  ASSERT_TRUE(RunUntil([&] { return !m_pane->GetMessageMap().empty(); }))
      << "no alert reached the message column";

  const auto& [symbol, record] = *m_pane->GetMessageMap().begin();
  EXPECT_EQ(record.alertId, "AL000134.TW");
  EXPECT_EQ(record.text, "強勢 單筆逾1股(" + win::LoadStringText(47337) + ")");
  EXPECT_EQ(record.active, 1);
  // The record's value is the time of an alert of the list that named this very symbol.
  bool named = false;
  for (int list : {mvsim::kTickAlerts, mvsim::kTickAlerts2})
    for (const mvsim::SimAlertTick& t :
         mvsim::AlertTicks(*m_market, "AL000134.TW", list, mvsim::DayFromYmd(kDay), 13 * 3600))
      named = named || (t.time == record.value && t.symbol == symbol);
  EXPECT_TRUE(named) << symbol << " at " << record.value;
  EXPECT_GT(record.value, 9 * 3600);
  // The grid draws it in the message column.
  const std::vector<std::string> texts = PaintTexts(0);
  EXPECT_NE(std::find(texts.begin(), texts.end(), record.text), texts.end());
}

TEST_F(QuotePaneLiveFeedTest, ARankingListShowsTheRankedSymbolsAndFollowsTheRanking) {
  Create(CListID(LIST_TYPE_SPECIAL, "R01,R0101"), [](CQuoteModeData&) {});
  auto ranking = [&]() -> CSpecialList* {
    return dynamic_cast<CSpecialList*>(m_pane->GetStockList());
  };
  ASSERT_NE(ranking(), nullptr);
  EXPECT_EQ(ranking()->GetRankSymbol(), "RK000001.TW");
  // The ranking as the market made it at the key's moment (field 155).
  auto expected = [&](int seconds) {
    std::vector<std::string> ids;
    for (const mvsim::SimRankEntry& e :
         mvsim::Ranking(*m_market, "RK000001.TW", mvsim::DayFromYmd(kDay), seconds))
      ids.push_back(e.symbol);
    return ids;
  };
  auto rows = [&] {
    std::vector<std::string> ids;
    for (int i = 0; i < ranking()->GetCount(); ++i) ids.push_back(ranking()->GetSymbolID(i));
    return ids;
  };
  auto madeAt = [&] {
    CStockKey* key = ranking() ? ranking()->GetRankKey() : nullptr;
    return key ? key->GetField(FIELD_RANK_TIME) : FIELD_NO_VALUE;
  };
  // The first ranking once trading began, then a later one: the rows follow each.
  std::set<int> seen;
  ASSERT_TRUE(RunUntil([&] {
    const int at = madeAt();
    if (at == FIELD_NO_VALUE || at < 9 * 3600 + 60 || ranking()->GetCount() == 0) return false;
    if (rows() != expected(at)) return false;
    seen.insert(at);
    return seen.size() >= 2;
  })) << "rows "
      << ranking()->GetCount() << " made at " << madeAt();
  EXPECT_LE(rows().size(), static_cast<size_t>(mvsim::kRankingSize));
  // The caption is the time the ranking was made at.
  std::string caption;
  ranking()->GetRankFieldText(caption);
  char want[16];
  const int at = madeAt();
  std::snprintf(want, sizeof want, "%02d:%02d:%02d", at / 3600, at / 60 % 60, at % 60);
  EXPECT_EQ(caption, want);
}

}  // namespace
