// The records and range numbers of a chart model's data series: layouts, shared copies, the
// dates of the forward slots, SetRange's answer and a room the machine cannot give.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

#include "qo/ta/TADataSeries.h"
#include "qoStock/HistData.h"
#include "win/MessageBox.h"
#include "win/ModalHook.h"

namespace {

// Price records whose dates are `dates`, closes 100, 101, ...
std::vector<QOHistData> SeriesBars(const std::vector<int32_t>& dates) {
  std::vector<QOHistData> bars(dates.size());
  for (size_t i = 0; i < dates.size(); ++i) {
    bars[i].nDate = dates[i];
    bars[i].nClose = 100 + static_cast<int>(i);
  }
  return bars;
}

// S 5 slots, V 3 in view, F 0, R 2 forward, A 0: used 3, target 5, capacity 5.
CTADataSeries ThreeUsedTwoForward(const std::vector<QOHistData>& bars) {
  return CTADataSeries(0, "", 5, 3, 0, 2, 0, bars.data(), static_cast<int>(bars.size()),
                       TA_KIND_HIST);
}

int32_t DateAt(CTADataSeries& s, int index) {
  int32_t d;
  std::memcpy(&d, s.GetRecord(index), sizeof d);
  return d;
}

}  // namespace

// Each kind lays its records out at its own size over the whole room; a kind outside the
// seven holds nothing.
TEST(TADataSeriesTest, EachKindHoldsItsRoomAtItsRecordSize) {
  const int sizes[] = {48, 32, 16, 24, 32, 40, 4, 0};
  for (int kind = 0; kind < 8; ++kind) {
    SCOPED_TRACE(kind);
    // Room 6: V 3 + max(S - V 2, A 1) + F 1.
    CTADataSeries s(5, "", 5, 3, 1, 0, 1, nullptr, 0, kind);
    ASSERT_EQ(s.GetAllocatedCount(), 6);
    EXPECT_EQ(s.GetRecordSize(), sizes[kind]);
    if (sizes[kind] == 0) {
      EXPECT_EQ(s.GetBuffer(), nullptr);
      EXPECT_EQ(s.GetRecord(0), nullptr);
      continue;
    }
    auto* base = static_cast<unsigned char*>(s.GetBuffer());
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(s.GetRecord(5), base + 5 * sizes[kind]);
    EXPECT_EQ(s.GetRecord(6), nullptr);
    // The room starts zeroed.
    EXPECT_EQ(std::vector<unsigned char>(base, base + 6 * sizes[kind]),
              std::vector<unsigned char>(6 * sizes[kind], 0));
  }
}

// A copy and an assigned series read and write the same records, also after the room grew.
TEST(TADataSeriesTest, CopiesShareTheRecords) {
  const auto bars = SeriesBars({20240603, 20240604, 20240605});
  CTADataSeries first = ThreeUsedTwoForward(bars);
  CTADataSeries copy(first);
  EXPECT_EQ(copy.GetBuffer(), first.GetBuffer());
  copy.GetHist()[1].nClose = 555;
  EXPECT_EQ(first.GetHist()[1].nClose, 555);

  CTADataSeries other(7, "other", 2, 2, 0, 0, 0, nullptr, 0, 2);
  other = first;
  EXPECT_EQ(other.GetType(), 0);
  EXPECT_EQ(other.GetKind(), TA_KIND_HIST);
  EXPECT_EQ(other.GetBuffer(), first.GetBuffer());
  other.GetHist()[2].nClose = 777;
  EXPECT_EQ(first.GetHist()[2].nClose, 777);

  // A copy that widens its range grows the one buffer: the records stay shared and kept.
  copy.SetRange(40, 3, 0, 2, 0);
  ASSERT_EQ(copy.GetAllocatedCount(), 40);
  EXPECT_EQ(first.GetBuffer(), copy.GetBuffer());
  EXPECT_EQ(first.GetHist()[1].nClose, 555);
  copy.GetHist()[39].nClose = 9;
  EXPECT_EQ(first.GetHist()[39].nClose, 9);
}

// The forward slots (used to target - 1) take the calendar days after the newest used record,
// weekends and month ends included; no valid date there, no forward dates.
TEST(TADataSeriesTest, ForwardSlotsTakeTheFollowingCalendarDays) {
  struct Case {
    const char* what;
    int32_t last;  // date of record 2, the newest used one
    std::vector<int32_t> want;
  } cases[] = {
      {"mid week", 20240612, {20240613, 20240614}},
      {"over a weekend", 20240607, {20240608, 20240609}},
      {"over a month end", 20240130, {20240131, 20240201}},
      {"over a year end", 20231231, {20240101, 20240102}},
      {"into the leap day", 20240228, {20240229, 20240301}},
      {"no date", INT32_MIN, {}},
      {"empty record", 0, {}},
      {"negative date", -5, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CTADataSeries s = ThreeUsedTwoForward(SeriesBars({20240101, 20240102, c.last}));
    EXPECT_EQ(s.GetFutureDates(), c.want);
    // The slots' records stay empty: the calculation copies and walks the whole room.
    EXPECT_EQ(DateAt(s, 3), 0);
    EXPECT_EQ(DateAt(s, 4), 0);
    EXPECT_EQ(s.GetHist()[3].nCalDate, 0);
  }
  // The newest used record counts, not a later dated record of the room.
  auto bars = SeriesBars({20240603, 20240604, 20240605, 20240620});
  CTADataSeries s = ThreeUsedTwoForward(bars);
  EXPECT_EQ(s.GetFutureDates(), (std::vector<int32_t>{20240606, 20240607}));
  // Only price series have forward dates.
  CTADataSeries ta(22, "", 5, 3, 0, 2, 0, bars.data(), 3, 3);
  EXPECT_TRUE(ta.GetFutureDates().empty());
}

// SetRange keeps the numbers, redates the forward slots and answers what the range reaches.
TEST(TADataSeriesTest, SetRangeAnswersUsedZeroOrTarget) {
  auto bars = SeriesBars({20240603, 20240604, 20240605, 20240606, 20240607});
  struct Case {
    const char* what;
    int S, V, F, R, A;
    int32_t dateAtLastUsed;  // written before the call
    int want;
  } cases[] = {
      {"valid date: target F + V + R", 10, 4, 1, 3, 0, 20240607, 8},
      {"no used record", 10, 0, 0, 3, 0, 20240607, 0},
      {"negative used count", 10, -2, 0, 3, 0, 20240607, -2},
      {"no date", 10, 4, 1, 3, 0, INT32_MIN, 0},
      {"empty record", 10, 4, 1, 3, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CTADataSeries s(0, "", 5, 5, 0, 0, 0, bars.data(), 5, TA_KIND_HIST);
    const int used = c.V + c.F + c.A;
    if (used >= 1) s.GetHist()[used - 1].nDate = c.dateAtLastUsed;
    EXPECT_EQ(s.SetRange(c.S, c.V, c.F, c.R, c.A), c.want);
    EXPECT_EQ(s.GetS(), c.S);
    EXPECT_EQ(s.GetR(), c.R);
    EXPECT_EQ(s.GetTargetCount(), c.F + c.V + c.R);
    EXPECT_EQ(s.GetRemainingCount(), c.S - c.V - c.R);
  }
  CTADataSeries s(0, "", 5, 5, 0, 0, 0, bars.data(), 5, TA_KIND_HIST);
  EXPECT_EQ(s.SetRange(10, 4, 1, 3, 0), 8);
  EXPECT_EQ(s.GetFutureDates(), (std::vector<int32_t>{20240608, 20240609, 20240610}));
  // Fewer forward slots than records after the view: none to date.
  EXPECT_EQ(s.SetRange(10, 3, 0, 1, 2), 4);
  EXPECT_TRUE(s.GetFutureDates().empty());
  // A TA series answers from its records' leading date too; a kind without records has none.
  CTADataSeries ta(22, "", 3, 3, 0, 0, 0, nullptr, 0, 2);
  EXPECT_EQ(ta.SetRange(3, 3, 0, 1, 0), 0);
  const int32_t day = 20240605;
  std::memcpy(ta.GetRecord(2), &day, sizeof day);
  EXPECT_EQ(ta.SetRange(3, 3, 0, 1, 0), 4);
  CTADataSeries none(22, "", 3, 3, 0, 0, 0, nullptr, 0, 7);
  EXPECT_EQ(none.SetRange(3, 3, 0, 1, 0), 0);
}

// A room past what any chart needs is refused as out of memory: the user is told and the
// caller gets int 0, with no series made.
TEST(TADataSeriesTest, RoomThatCannotBeGivenIsReportedAndThrown) {
  win::CModalScript script;
  script.Push(IDOK);
  int thrown = -1;
  try {
    CTADataSeries huge(0, "", 30'000'000, 10, 0, 0, 0, nullptr, 0, TA_KIND_HIST);
  } catch (int e) {
    thrown = e;
  }
  EXPECT_EQ(thrown, 0);
  ASSERT_EQ(script.Requests().size(), 1u);
  EXPECT_EQ(script.Requests()[0].kind, win::ModalKind::MessageBox);
  EXPECT_EQ(script.Requests()[0].text, "記憶體不足。");
  EXPECT_TRUE(script.Errors().empty());
}
