/*
 * Draws a symbol's headlines and articles from a hash of the seed, the symbol's id and the day,
 * and stores nothing. Both public functions go through DayHeadlines, so an article is found by
 * drawing its day again and matching the number.
 */
#include "MVSim/SimStockNews.h"

#include <cstdio>

#include "MVSim/SimCalendar.h"
#include "MVSim/SimRandom.h"

namespace mvsim {

namespace {

constexpr uint64_t kNewsSalt = 0x6e657773ULL;  // "news"

const char* const kTitles[] = {
    "%s公布本月營收",     "%s董事會決議配發現金股利",
    "%s將舉行法人說明會", "外資調升%s目標價",
    "%s擴大資本支出",     "%s取得新訂單",
    "%s公告重大訊息",     "投信買超%s",
};

uint64_t DayKey(uint64_t seed, const SimSymbol& symbol, int day) {
  return HashCombine(HashCombine(seed ^ kNewsSalt, HashText(symbol.id)),
                     static_cast<uint64_t>(day));
}

// The headlines of one day, in the order they were published.
std::vector<SimNewsHeadline> DayHeadlines(uint64_t seed, const SimSymbol& symbol, int day) {
  std::vector<SimNewsHeadline> out;
  if (!IsTradingDay(day)) return out;
  // Each draw moves the generator on, so adding, dropping or reordering draws below changes the
  // day's headlines.
  CSimRandom random(DayKey(seed, symbol, day));
  const int count = random.Range(0, 2);
  int seconds = 7 * 3600;
  for (int i = 0; i < count; ++i) {
    // Times only grow within a day, and two steps of at most four hours from 07:00 end by 15:00.
    seconds += random.Range(600, 4 * 3600);
    SimNewsHeadline h;
    const int provider = random.Range(1, 2);
    h.provider = provider == 1 ? "01" : "02";
    h.date = YmdFromDay(day);
    // Packs the time as hhmmss: 27000 seconds become 70000 + 3000 + 0 = 73000.
    h.time = (seconds / 3600) * 10000 + (seconds / 60 % 60) * 100 + seconds % 60;
    h.number = i + 1;
    char title[160];
    const char* format = kTitles[random.Range(0, static_cast<int>(std::size(kTitles)) - 1)];
    std::snprintf(title, sizeof title, format, symbol.name.c_str());
    h.title = title;
    out.push_back(std::move(h));
  }
  return out;
}

}  // namespace

std::vector<SimNewsHeadline> StockNewsHeadlines(uint64_t seed, const SimSymbol& symbol, int ymd,
                                                int days) {
  std::vector<SimNewsHeadline> out;
  if (days < 1 || ymd < 19000101 || ymd > 99991231) return out;
  if (days > kMaxNewsDays) days = kMaxNewsDays;
  const int last = DayFromYmd(ymd);
  for (int day = last; day > last - days; --day) {
    std::vector<SimNewsHeadline> daily = DayHeadlines(seed, symbol, day);
    // A day is drawn oldest first, so it is read backwards to keep the whole list newest first.
    for (auto it = daily.rbegin(); it != daily.rend(); ++it) out.push_back(*it);
  }
  return out;
}

std::string StockNewsArticle(uint64_t seed, const SimSymbol& symbol, int date, int number) {
  if (date < 19000101 || date > 99991231) return {};
  for (const SimNewsHeadline& h : DayHeadlines(seed, symbol, DayFromYmd(date)))
    if (h.number == number) return h.title + "。" + symbol.name + "(" + symbol.code + ")今日公告。";
  return {};
}

}  // namespace mvsim
