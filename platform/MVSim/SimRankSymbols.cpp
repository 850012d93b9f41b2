/*
 * Ranks a fixed list of Shanghai stocks by their trades up to a moment, for a set of ranking
 * symbols that each name a market, a kind and a side. BoardRanking finds the ranking, settles the
 * moment, reads each member's trades into totals, turns these into rows, drops the empty ones and
 * sorts by volume. Industry rankings then group the sorted rows by industry and sort the groups as
 * well. The tables are built once and never change, and each ranking is worked out afresh.
 */
#include "MVSim/SimRankSymbols.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <tuple>

#include "MVSim/SimMarket.h"
#include "feed/Fields.h"
#include "win/TextCase.h"

namespace mvsim {

// Each kind of ranking fills only its own columns and the rest stay without a value. BoardRanking
// also relies on this for volume, to recognise a row that was never filled.
SimBoardRankRow::SimBoardRankRow()
    : orders(FIELD_NO_VALUE),
      volume(FIELD_NO_VALUE),
      amountPrice(FIELD_NO_VALUE),
      amountLots(FIELD_NO_VALUE),
      members(FIELD_NO_VALUE),
      price(FIELD_NO_VALUE) {}

const std::vector<SimBoardRankSymbol>& BoardRankSymbols() {
  using K = BoardRankKind;
  // The last two values are the market, 'A' or 'B', and the side. 'B' ranks buying and 'A'
  // selling; industry rankings add both sides and carry 0.
  static const std::vector<SimBoardRankSymbol> list = {
      {"01AB.SH", "A股委買總量排行", K::TotalOrder, 'A', 'B'},
      {"01AA.SH", "A股委賣總量排行", K::TotalOrder, 'A', 'A'},
      {"01BB.SH", "B股委買總量排行", K::TotalOrder, 'B', 'B'},
      {"01BA.SH", "B股委賣總量排行", K::TotalOrder, 'B', 'A'},
      {"02A.SH", "A股產業成交排行", K::Industry, 'A', 0},
      {"02B.SH", "B股產業成交排行", K::Industry, 'B', 0},
      {"03AB.SH", "A股單筆委託排行", K::SingleOrder, 'A', 'B'},
      {"03AA.SH", "A股單筆撤單排行", K::SingleOrder, 'A', 'A'},
      {"03BB.SH", "B股單筆委託排行", K::SingleOrder, 'B', 'B'},
      {"03BA.SH", "B股單筆撤單排行", K::SingleOrder, 'B', 'A'},
      {"04AB.SH", "A股累計委託排行", K::AccOrder, 'A', 'B'},
      {"04AA.SH", "A股累計撤單排行", K::AccOrder, 'A', 'A'},
      {"04BB.SH", "B股累計委託排行", K::AccOrder, 'B', 'B'},
      {"04BA.SH", "B股累計撤單排行", K::AccOrder, 'B', 'A'},
  };
  return list;
}

const SimBoardRankSymbol* FindBoardRankSymbol(const std::string& id) {
  for (const SimBoardRankSymbol& s : BoardRankSymbols())
    if (win::EqualNoCase(id, s.id)) return &s;
  return nullptr;
}

// The first digit of the id decides the market a member is ranked in, 6 for A and 9 for B. The
// last value is a key of ShanghaiIndustries, and a key missing there would give an industry row
// without a name in IndustryInfoRows.
const std::vector<SimShanghaiMember>& ShanghaiRankMembers() {
  static const std::vector<SimShanghaiMember> list = {
      {"600000.SH", "浦發銀行", "SPD Bank", 7.8, 60000, "SHI01"},
      {"600036.SH", "招商銀行", "China Merchants Bank", 33.5, 50000, "SHI01"},
      {"601398.SH", "工商銀行", "ICBC", 5.6, 90000, "SHI01"},
      {"600519.SH", "貴州茅台", "Kweichow Moutai", 1650, 3000, "SHI02"},
      {"600276.SH", "恆瑞醫藥", "Hengrui Medicine", 44.2, 20000, "SHI03"},
      {"600028.SH", "中國石化", "Sinopec", 6.1, 70000, "SHI04"},
      {"601857.SH", "中國石油", "PetroChina", 8.3, 65000, "SHI04"},
      {"600900.SH", "長江電力", "Yangtze Power", 23.4, 30000, "SHI05"},
      {"600030.SH", "中信證券", "CITIC Securities", 21.7, 45000, "SHI06"},
      {"601688.SH", "華泰證券", "Huatai Securities", 14.9, 35000, "SHI06"},
      {"600104.SH", "上汽集團", "SAIC Motor", 14.1, 25000, "SHI07"},
      {"900901.SH", "雲賽B股", "INESA B", 0.42, 8000, "SHI08"},
      {"900902.SH", "市北B股", "Shibei B", 0.31, 6000, "SHI09"},
      {"900905.SH", "老鳳祥B", "Lao Feng Xiang B", 4.6, 3000, "SHI02"},
      {"900911.SH", "金橋B股", "Jinqiao B", 0.88, 5000, "SHI09"},
      {"900920.SH", "上柴B股", "Shangchai B", 0.39, 7000, "SHI07"},
      {"900923.SH", "百聯B股", "Bailian B", 0.61, 4000, "SHI10"},
      {"900925.SH", "機電B股", "SEC B", 0.95, 6500, "SHI07"},
      {"900928.SH", "臨港B股", "Lingang B", 0.57, 4500, "SHI09"},
      {"900932.SH", "陸家B股", "Lujiazui B", 0.48, 9000, "SHI09"},
      {"900936.SH", "鄂資B股", "Erdos B", 0.72, 5500, "SHI08"},
      {"900939.SH", "匯麗B", "Huili B", 0.29, 3500, "SHI08"},
      {"900941.SH", "東信B股", "Eastcom B", 0.66, 4200, "SHI10"},
  };
  return list;
}

const std::vector<SimIndustry>& ShanghaiIndustries() {
  static const std::vector<SimIndustry> list = {
      {"SHI01", "銀行業"},   {"SHI02", "食品飲料"}, {"SHI03", "醫藥生技"}, {"SHI04", "石油化工"},
      {"SHI05", "公用事業"}, {"SHI06", "證券業"},   {"SHI07", "汽車機械"}, {"SHI08", "電子科技"},
      {"SHI09", "房地產業"}, {"SHI10", "商業百貨"},
  };
  return list;
}

std::string IndustryInfoRows() {
  std::string rows;
  for (const SimIndustry& i : ShanghaiIndustries())
    rows += std::string(i.key) + "\t" + i.name + "\n";
  return rows;
}

namespace {

// The first member found in the master stands for all of them when the moment is settled; null
// when the master holds none.
const SimSymbol* FirstShanghaiMember(const CSimMarket& market) {
  for (const SimShanghaiMember& m : ShanghaiRankMembers())
    if (const SimSymbol* s = market.Master().Find(m.id)) return s;
  return nullptr;
}

// "600000.SH" gives "600000"; an id without a dot comes back whole.
std::string CodeOf(const std::string& id) { return id.substr(0, id.find('.')); }

// What a ranking reads of one member at its moment.
struct MemberDay {
  // Points into the static member list, so it stays valid however the MemberDay is copied.
  const SimShanghaiMember* member = nullptr;
  int trades = 0;
  int64_t buy = 0, sell = 0;  // volume traded at the ask / at the bid
  // Raw price times volume; divide by scale to get money.
  double buyAmount = 0, sellAmount = 0;
  double scale = 1;         // 10^decimals
  SimTick bigBuy, bigSell;  // the largest single trade of each side (volume 0: none)
};

MemberDay ReadMember(const CSimMarket& market, const SimShanghaiMember& m, const SimSymbol& s,
                     int day, int seconds) {
  MemberDay d;
  d.member = &m;
  d.scale = s.PriceScale();
  std::vector<SimTick> trades;
  market.Trades(s, day, seconds, 0, trades);
  d.trades = static_cast<int>(trades.size());
  for (const SimTick& t : trades) {
    // Any side other than '2' is counted as selling, so each trade falls on exactly one side.
    const bool buy = t.side == '2';
    (buy ? d.buy : d.sell) += t.volume;
    (buy ? d.buyAmount : d.sellAmount) += double(t.price) * t.volume;
    SimTick& big = buy ? d.bigBuy : d.bigSell;
    // Strictly greater, so of equal volumes the one listed first is kept.
    if (t.volume > big.volume) big = t;
  }
  return d;
}

// 34530 seconds become "09:35:30". The remainder of 100 holds the hours to two digits.
std::string TimeText(int32_t seconds) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600 % 100, seconds / 60 % 60,
                seconds % 60);
  return text;
}

// Sums are kept in 64 bits and cut to INT32_MAX here; without this a busy day could wrap to a
// negative number and fall out of the ranking.
int32_t Clamp32(int64_t v) { return static_cast<int32_t>(std::min<int64_t>(v, INT32_MAX)); }

}  // namespace

// Within a session the moment is cut to the whole minute, so a ranking stays the same for a
// minute: 34530 becomes 34500. Outside the sessions, the closing second included, the time is kept
// as it is, so trades up to the close count.
std::pair<int, int> BoardRankMoment(const CSimMarket& market, int day, int seconds) {
  const SimSymbol* first = FirstShanghaiMember(market);
  if (!first) return {day, seconds};
  const auto [tradingDay, at] = market.Shown(*first, day, seconds);
  for (const Session& s : first->sessions)
    if (at >= s.start * 60 && at < s.end * 60) return {tradingDay, at / 60 * 60};
  return {tradingDay, at};
}

SimBoardRanking BoardRanking(const CSimMarket& market, const std::string& id, int day,
                             int seconds) {
  SimBoardRanking out;
  // An unknown id gives a ranking without rows.
  const SimBoardRankSymbol* rank = FindBoardRankSymbol(id);
  if (!rank) return out;
  std::tie(out.day, out.seconds) = BoardRankMoment(market, day, seconds);
  std::vector<MemberDay> days;
  for (const SimShanghaiMember& m : ShanghaiRankMembers()) {
    // Checked before the trades are read, as reading them is the costly part.
    if (CodeOf(m.id)[0] != (rank->market == 'A' ? '6' : '9')) continue;
    const SimSymbol* s = market.Master().Find(m.id);
    if (!s) continue;
    MemberDay d = ReadMember(market, m, *s, out.day, out.seconds);
    // A member that has not traded by this moment takes no part.
    if (d.trades > 0) days.push_back(d);
  }
  const bool buying = rank->side == 'B';
  // value by which a member ranks, and its row
  auto rowOf = [&](const MemberDay& d) {
    SimBoardRankRow r;
    r.code = CodeOf(d.member->id);
    const int64_t volume = buying ? d.buy : d.sell;
    const double amount = buying ? d.buyAmount : d.sellAmount;
    switch (rank->kind) {
      case BoardRankKind::TotalOrder:
        r.orders = d.trades;
        r.volume = Clamp32(volume);
        r.amountLots = Clamp32(volume);
        // The average price in hundredths, whatever the symbol's decimals. Buys of 100 at 780 and
        // 300 at 784 with scale 100 give 313200 / 400 / 100 * 100 = 783. An average of 4236 with
        // scale 1000 gives 423.6, rounded to 424.
        r.amountPrice = volume > 0 ? Clamp32(int64_t(amount / double(volume) / d.scale * 100 + 0.5))
                                   : FIELD_NO_VALUE;
        break;
      case BoardRankKind::SingleOrder: {
        const SimTick& big = buying ? d.bigBuy : d.bigSell;
        // No trade on this side: the row goes back with its volume unset and is dropped below.
        if (big.volume <= 0) return r;
        r.volume = big.volume;
        // In the symbol's own price units, unlike amountPrice, which is in hundredths.
        r.price = big.price;
        r.time = TimeText(big.time);
        break;
      }
      case BoardRankKind::AccOrder:
        r.volume = Clamp32(volume);
        break;
      case BoardRankKind::Industry:
        // a member's turnover in 1/100 of ten thousands
        r.volume = Clamp32(int64_t((d.buyAmount + d.sellAmount) / d.scale / 100 + 0.5));
        break;
    }
    return r;
  };
  std::vector<SimBoardRankRow> rows;
  for (const MemberDay& d : days) {
    SimBoardRankRow r = rowOf(d);
    // FIELD_NO_VALUE is tested by name, so the filter doesn't depend on its sign.
    if (r.volume != FIELD_NO_VALUE && r.volume > 0) rows.push_back(r);
  }
  // Equal volumes go by code, which makes the order complete; std::sort alone may leave equal rows
  // in any order.
  const auto better = [](const SimBoardRankRow& a, const SimBoardRankRow& b) {
    if (a.volume != b.volume) return a.volume > b.volume;
    return a.code < b.code;
  };
  std::sort(rows.begin(), rows.end(), better);
  if (rank->kind != BoardRankKind::Industry) {
    // Only these kinds are cut to size. Industry rankings need all their members, or the sums
    // would come out short.
    if (rows.size() > static_cast<size_t>(kBoardRankSize)) rows.resize(kBoardRankSize);
    out.rows = std::move(rows);
    return out;
  }
  // Industries: the sum of their members' turnover; members best first after their industry.
  std::map<std::string, std::vector<SimBoardRankRow>> byIndustry;
  // The rows are already sorted, so each industry receives its members best first. Sorting later
  // would lose that order.
  for (const SimBoardRankRow& r : rows)
    for (const SimShanghaiMember& m : ShanghaiRankMembers())
      if (CodeOf(m.id) == r.code) byIndustry[m.industry].push_back(r);
  std::vector<SimBoardRankRow> industries;
  for (const auto& [key, members] : byIndustry) {
    SimBoardRankRow r;
    r.code = key;
    // Adds the members' rounded values in 64 bits, so the industry matches the sum of the rows
    // shown under it unless it is clamped.
    int64_t sum = 0;
    for (const SimBoardRankRow& m : members) sum += m.volume;
    r.volume = Clamp32(sum);
    r.members = static_cast<int32_t>(members.size());
    industries.push_back(r);
  }
  std::sort(industries.begin(), industries.end(), better);
  // Lays the members out in the order of the industries, so a reader can split the list by the
  // counts: with 3 and 2 members, entries 0 to 2 belong to the first industry and 3 to 4 to the
  // second. It has to run before industries is moved from.
  for (const SimBoardRankRow& i : industries)
    for (const SimBoardRankRow& m : byIndustry[i.code]) out.members.push_back(m);
  out.rows = std::move(industries);
  return out;
}

}  // namespace mvsim
