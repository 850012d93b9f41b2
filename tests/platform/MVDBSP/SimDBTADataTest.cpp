// The database provider's technical-analysis reads: counts, values per record, dates and the
// values' halves of the simulated market's records, and the types a symbol has none of.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "MVDBSP/DBProxy.h"
#include "MVSim/SimTAData.h"
#include "support/TestEnv.h"

using namespace mvsim;

namespace db_ta_test {

constexpr int kDaily = 8;

double ValueOf(IDBSymbol* s, int type, int back, int c) {
  const uint32_t lo =
      static_cast<uint32_t>(s->GetTADataBefore(type, kDaily, back, 2 * c + 1, 0, 0, 0, nullptr, 0));
  const uint32_t hi =
      static_cast<uint32_t>(s->GetTADataBefore(type, kDaily, back, 2 * c + 2, 0, 0, 0, nullptr, 0));
  const uint64_t bits = static_cast<uint64_t>(hi) << 32 | lo;
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

TEST(SimDBTAData, ReadsGiveTheMarketsRecords) {
  const auto folder = QoTestScratch() / "db-ta";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "MVSim.ini") << "[Market]\nSeed=4\nDate=20261216\nStartTime=110000\n";
  const std::string config = folder.string();
  std::shared_ptr<CSimMarket> market = SharedMarket(config);
  std::unique_ptr<IDBProxy> db(MVDBProxyFactory());
  ASSERT_EQ(db->Init(config.c_str(), "app", "", "TW"), 1);
  IDBSymbol* future = db->GetSymbol("FITX00.TF");
  ASSERT_NE(future, nullptr);
  const SimSymbol& sym = *market->Master().Find("FITX00.TF");
  const int day = DayFromYmd(20261216);
  // The series follow the history bars: whole days up to the one before the feed's day.
  const auto bars = market->Bars(sym, kDaily, day - 3 * 365, day - 1, day - 1, 86400);
  const auto records = TADataRecords(*market, sym, 66, kDaily, bars, day - 1, 86400);
  ASSERT_FALSE(records.empty());

  EXPECT_EQ(1, future->AddTAData(66, kDaily, ""));
  EXPECT_EQ(2, future->GetTADataBefore(66, kDaily, 0, DB_TA_READ_VALUES, 0, 0, 0, nullptr, 0));
  EXPECT_EQ(static_cast<int>(records.size()),
            future->GetTADataBefore(66, kDaily, 0, DB_TA_READ_COUNT, 0, 0, 0, nullptr, 0));
  EXPECT_EQ(20261215, future->GetTADataBefore(66, kDaily, 0, DB_TA_READ_DATE, 0, 0, 0, nullptr, 0));
  EXPECT_EQ(records.front().date,
            future->GetTADataAfter(66, kDaily, 0, DB_TA_READ_DATE, 0, 0, 0, nullptr, 0));
  for (int back : {0, 1, 30})
    for (int c : {0, 1})
      EXPECT_EQ(records[records.size() - 1 - static_cast<size_t>(back)].values[c],
                ValueOf(future, 66, back, c))
          << back << "," << c;
  // Past the records, past the values of a record: 0.
  EXPECT_EQ(0, future->GetTADataBefore(66, kDaily, static_cast<int>(records.size()), 0, 0, 0, 0,
                                       nullptr, 0));
  EXPECT_EQ(0, future->GetTADataBefore(66, kDaily, 0, 5, 0, 0, 0, nullptr, 0));

  // A stock has no open interest; minute bars have no series.
  IDBSymbol* stock = db->GetSymbol("2330.TW");
  EXPECT_EQ(0, stock->AddTAData(22, kDaily, ""));
  EXPECT_EQ(0, stock->GetTADataBefore(22, kDaily, 0, DB_TA_READ_VALUES, 0, 0, 0, nullptr, 0));
  EXPECT_EQ(0, stock->AddTAData(11, 3, ""));
  EXPECT_EQ(0, stock->GetTADataBefore(11, 3, 0, DB_TA_READ_VALUES, 0, 0, 0, nullptr, 0));
  EXPECT_EQ(2, stock->GetTADataBefore(11, kDaily, 0, DB_TA_READ_VALUES, 0, 0, 0, nullptr, 0));
  db->Terminate();
}

}  // namespace db_ta_test
