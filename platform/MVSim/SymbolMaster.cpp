/*
 * Builds the simulated market's table of symbols and answers look-ups in it by id, code and
 * serial. Entries come from the built-in list, the symbol file and a generator, all through Add,
 * where a later entry replaces an earlier one of the same id in its place. Finish then drops
 * derived symbols without a usable underlying, rebuilds the indexes and numbers what is left by
 * position, and MakeLists numbers the list symbols after them. Look-ups return pointers into the
 * tables, which the next Load clears.
 */
#include "MVSim/SymbolMaster.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <tuple>

#include "MVSim/AlertFeed.h"
#include "MVSim/RankingFeed.h"
#include "MVSim/SimEmerging.h"
#include "MVSim/SimForex.h"
#include "MVSim/SimMoneyMarket.h"
#include "MVSim/SimOptionProducts.h"
#include "MVSim/SimOptionSeries.h"
#include "MVSim/SimPreMarket.h"
#include "MVSim/SimRandom.h"
#include "MVSim/SimRankSymbols.h"
#include "MVSim/SimTypes.h"
#include "MVSim/SimSectors.h"
#include "win/Path.h"
#include "win/Profile.h"
#include "win/TextCase.h"
#include "win/TextUtil.h"

namespace mvsim {

// The text after the last dot picks the exchange: "2330.TW" gives code "2330" and kExchTW. An id
// without a dot becomes the code as a whole, with exchange 0, as an unknown suffix does. The
// comparison minds case, so ids from outside are put in upper case first.
SimSymbol NamedSymbol(const std::string& id, const std::string& name, const std::string& english) {
  SimSymbol s;
  s.id = id;
  const auto dot = id.rfind('.');
  s.code = id.substr(0, dot);
  s.exchangeCode = dot == std::string::npos ? "" : id.substr(dot + 1);
  s.exchange = s.exchangeCode == "TW"   ? kExchTW
               : s.exchangeCode == "TF" ? kExchTF
               : s.exchangeCode == "HK" ? kExchHK
               : s.exchangeCode == "SH" ? kExchSH
               : s.exchangeCode == "FE" ? kExchFE
                                        : 0;
  s.name = name;
  s.englishName = english;
  return s;
}

double SimSymbol::PriceScale() const { return Scale(decimals); }

namespace {

// A signed 16-bit serial ends at 32767, so this cap leaves 2767 numbers for the list symbols,
// which MakeLists counts on from the last ordinary symbol.
constexpr int kMaxSymbols = 30000;  // the serial is a 16-bit number

const std::vector<Session>& TwStockSessions() {
  static const std::vector<Session> s{MakeSession(900, 1330)};
  return s;
}
const std::vector<Session>& TwFutureSessions() {
  static const std::vector<Session> s{MakeSession(845, 1345)};
  return s;
}
// Futures with a night session: from 15:00 the evening before to 05:00, then the day session.
const std::vector<Session>& TwNightFutureSessions() {
  // Session times are minutes from midnight of the trading day, so the evening before is negative:
  // 15 * 60 - 24 * 60 = -540 for 15:00.
  static const std::vector<Session> s{Session{15 * 60 - 24 * 60, 0}, MakeSession(0, 500),
                                      MakeSession(845, 1345)};
  return s;
}
const std::vector<Session>& ShSessions() {
  static const std::vector<Session> s{MakeSession(930, 1130), MakeSession(1300, 1500)};
  return s;
}
const std::vector<Session>& HkSessions() {
  static const std::vector<Session> s{MakeSession(930, 1200), MakeSession(1300, 1600)};
  return s;
}

// Defaults of a symbol by exchange and type; the caller then sets what differs.
SimSymbol Template(const std::string& id, int type, int subType) {
  SimSymbol s = NamedSymbol(id);
  s.type = type;
  s.subType = subType;
  // The first branch that fits wins, and the type is tested before the exchange: HSI.HK gets the
  // index grid, not the Hong Kong stock grid. A symbol that fits no branch keeps the defaults of
  // SimSymbol.
  if (type == kTypeIndex) {
    s.decimals = 2;
    s.rule = TickRule::Index;
    s.lotSize = 1;
    s.ticksPerMinute = 12;  // one value every five seconds
    s.limits = false;
    s.volatility = 0.008;
  } else if (type == kTypeFuture) {
    s.decimals = 0;
    s.rule = TickRule::Future;
    s.lotSize = 1;
  } else if (type == kTypeOption) {
    s.decimals = 1;
    s.rule = TickRule::TxOption;
    s.lotSize = 1;
  } else if (s.exchange == kExchHK) {
    s.decimals = 3;
    s.rule = TickRule::HkStock;
    s.lotSize = 100;
    s.limits = false;
  } else if (subType == kSubEtf) {
    s.rule = TickRule::TwEtf;
  } else if (subType == kSubWarrant) {
    s.rule = TickRule::TwWarrant;
  }
  // Indices take the hours of their exchange too. An exchange not named here, such as kExchFE,
  // falls to the Taiwan stock hours, so its symbols need their own sessions set by the caller if
  // they differ.
  s.sessions = s.exchange == kExchHK   ? HkSessions()
               : s.exchange == kExchSH ? ShSessions()
               : s.exchange == kExchTF ? TwFutureSessions()
                                       : TwStockSessions();
  // An index gets no driver here, so the leading indices do not follow themselves. Beta goes with
  // the driver: 1 when there is one, 0 when there is none.
  if (s.exchange == kExchHK && type != kTypeIndex) s.driver = "HSI.HK";
  if ((s.exchange == kExchTW || s.exchange == kExchTF) && type != kTypeIndex) s.driver = "TSE.TW";
  s.beta = s.driver.empty() ? 0 : 1;
  return s;
}

SimSymbol Stock(const char* id, const char* name, const char* english, int sub, double base,
                double volume, double ticks, double volatility = 0.010) {
  SimSymbol s = Template(id, kTypeStock, sub);
  s.name = name;
  s.englishName = english;
  s.base = base;
  s.dailyVolume = volume;
  s.ticksPerMinute = ticks;
  s.volatility = volatility;
  return s;
}

SimSymbol Index(const char* id, const char* name, const char* english, double base, double amount,
                double volatility, const char* driver = "") {
  SimSymbol s = Template(id, kTypeIndex, 0);
  s.name = name;
  s.englishName = english;
  s.base = base;
  s.dailyVolume = amount;
  s.volatility = volatility;
  // Template gave this index no driver and beta 0, so both are set again: TSE.TW stays without
  // one, while OTC.TW follows TSE.TW with beta 1.
  s.driver = driver;
  s.beta = s.driver.empty() ? 0 : 1;
  return s;
}

// An index option of a contract month; nth is its month's place in the chain (0 the near month).
SimSymbol Option(int strike, bool put, OptionMonth contract, int nth, const char* code = "TXO") {
  const int year = contract.year, month = contract.month;
  // Taiwan index options: month letters A-L for calls and M-X for puts, then the year digit.
  const char letter = static_cast<char>((put ? 'M' : 'A') + month - 1);
  // A call of strike 22200 for month 3 of a year ending in 5 becomes TXO22200C5.TF, and the put
  // TXO22200O5.TF. The id holds the last digit of the year alone, so it comes round again after
  // ten years.
  const std::string id = code + std::to_string(strike) + letter + std::to_string(year % 10) + ".TF";
  SimSymbol s = Template(id, kTypeOption, put ? kSubPut : kSubCall);
  char ym[16];
  std::snprintf(ym, sizeof ym, "%04d/%02d", year, month);
  s.name = "台指選" + std::string(ym) + " " + std::to_string(strike) + (put ? "賣權" : "買權");
  std::snprintf(ym, sizeof ym, "%04d%02d", year, month);
  s.englishName = "TXO " + std::string(ym) + " " + std::to_string(strike) + (put ? " Put" : " Call");
  // Finish looks this symbol up and copies its sessions and limits, and drops the option if it is
  // not in the table.
  s.underlying = "FITX00.TF";
  s.strike = strike;
  s.ratio = 1;
  // A farther month holds more time value.
  s.timeValue = 250 + 90 * nth;
  s.dailyVolume = 6000;
  s.ticksPerMinute = 2;
  s.productCode = "TXO";
  return s;
}

// The order of the pushes matters, since Finish makes a symbol's serial from its position: an
// entry put in the middle shifts the serials of all after it. The day changes which contract
// months the options carry, but not how many of them there are.
std::vector<SimSymbol> BuiltInSymbols(int optionDay) {
  const OptionMonth nearMonth = NearOptionMonth(optionDay);
  const OptionMonth nextMonth = NextOptionMonth(nearMonth);
  std::vector<SimSymbol> list;
  list.push_back(Index("TSE.TW", "加權指數", "TAIEX", 22500, 3500, 0.008));
  list.push_back(Index("OTC.TW", "櫃買指數", "TPEx Index", 255, 900, 0.006, "TSE.TW"));
  list.push_back(Stock("2330.TW", "台積電", "TSMC", kSubListed, 1085, 30000, 10));
  list.push_back(Stock("2317.TW", "鴻海", "Hon Hai", kSubListed, 204.5, 60000, 9));
  list.push_back(Stock("2454.TW", "聯發科", "MediaTek", kSubListed, 1375, 5000, 5));
  list.push_back(Stock("2412.TW", "中華電", "Chunghwa Telecom", kSubListed, 125.5, 8000, 3, 0.005));
  list.push_back(Stock("2882.TW", "國泰金", "Cathay FHC", kSubListed, 64.3, 25000, 5));
  list.push_back(Stock("2603.TW", "長榮", "Evergreen Marine", kSubListed, 211, 20000, 6, 0.016));
  list.push_back(Stock("1101.TW", "台泥", "Taiwan Cement", kSubListed, 23.85, 15000, 4, 0.007));
  list.push_back(Stock("2002.TW", "中鋼", "China Steel", kSubListed, 24.15, 20000, 4, 0.006));
  list.push_back(
      Stock("0050.TW", "元大台灣50", "Yuanta Taiwan 50", kSubEtf, 195.3, 15000, 6, 0.003));
  list.push_back(
      Stock("0056.TW", "元大高股息", "Yuanta High Dividend", kSubEtf, 35.12, 30000, 5, 0.003));
  list.push_back(Stock("6488.TW", "環球晶", "GlobalWafers", kSubOtc, 420, 2000, 2, 0.014));
  list.push_back(Stock("5347.TW", "世界", "Vanguard Semiconductor", kSubOtc, 98.7, 9000, 3));
  list.push_back(Stock("8069.TW", "元太", "E Ink", kSubOtc, 265, 6000, 3, 0.013));
  list.push_back(Stock("3105.TW", "穩懋", "WIN Semiconductors", kSubOtc, 145, 5000, 3, 0.014));
  list.back().boardMark = kBoardFullDelivery;  // the market tag of a full-delivery stock
  // Has to run before the options are added: kSubOtc and kSubCall are both 1, so on the full list
  // this test would match the calls as well.
  for (auto& s : list)
    if (s.subType == kSubOtc) s.driver = "OTC.TW";

  SimSymbol warrant = Template("030001.TW", kTypeStock, kSubWarrant);
  warrant.name = "台積電元大5A購01";
  warrant.englishName = "TSMC Yuanta Call 01";
  warrant.underlying = "2330.TW";
  warrant.strike = 1100;
  // A derived symbol is described by underlying, strike and ratio, so no base price is set for it.
  warrant.ratio = 0.02;
  warrant.timeValue = 60;
  warrant.dailyVolume = 800;
  warrant.ticksPerMinute = 0.5;
  list.push_back(warrant);

  SimSymbol future = Template("FITX00.TF", kTypeFuture, 0);
  future.name = "台指期近月";
  future.englishName = "TAIEX Futures Near Month";
  future.base = 22550;
  future.dailyVolume = 90000;
  future.ticksPerMinute = 20;
  future.volatility = 0.0005;  // the basis; the index drives the rest
  future.productCode = "TX";
  list.push_back(future);
  // The copy brings the driver, beta, sessions and grid along. Id and code must both be changed,
  // because Finish fills one index from each.
  SimSymbol mini = future;
  mini.id = "FIMTX00.TF";
  mini.code = "FIMTX00";
  mini.name = "小型台指近月";
  mini.englishName = "Mini-TAIEX Futures Near Month";
  mini.dailyVolume = 60000;
  mini.ticksPerMinute = 12;
  mini.productCode = "MTX";
  list.push_back(mini);
  // The same contract with its night session, so the chart's time axis runs over midnight.
  SimSymbol night = future;
  night.id = "FITXN00.TF";
  night.code = "FITXN00";
  night.name = "台指期近月全盤";
  night.englishName = "TAIEX Futures Near Month with Night Session";
  night.dailyVolume = 120000;
  night.sessions = TwNightFutureSessions();
  // Five strikes, a call and a put each, so ten contracts of the near month.
  for (int strike = 22200; strike <= 23000; strike += 200) {
    list.push_back(Option(strike, false, nearMonth, 0));
    list.push_back(Option(strike, true, nearMonth, 0));
  }

  list.push_back(Index("HSI.HK", "恒生指數", "Hang Seng Index", 19800, 900, 0.009));
  auto hk = [](const char* id, const char* name, const char* english, double base, int lot,
               double volume, double ticks) {
    SimSymbol s = Template(id, kTypeOverseas, kSubHKStock);
    s.name = name;
    s.englishName = english;
    s.base = base;
    s.lotSize = lot;
    s.dailyVolume = volume;
    s.ticksPerMinute = ticks;
    return s;
  };
  list.push_back(hk("0700.HK", "騰訊控股", "Tencent", 480, 100, 15e6, 10));
  list.push_back(hk("0005.HK", "滙豐控股", "HSBC Holdings", 98.5, 400, 20e6, 8));
  list.push_back(hk("0941.HK", "中國移動", "China Mobile", 82.3, 500, 12e6, 6));
  list.push_back(hk("2800.HK", "盈富基金", "Tracker Fund", 20.1, 500, 30e6, 6));
  list.push_back(night);  // last, so the serials of the others stay
  // The option chain of the strategy screens, after all the others so no serial moves: the
  // option product's own symbol (the reference price of its series, following the index like
  // the futures) and two months of strikes 100 apart from 21500 to 23500 (the near month's five
  // above stay where they are).
  SimSymbol product = future;
  product.id = "TXO00.TF";
  product.code = "TXO00";
  product.name = "台指選擇權";
  product.englishName = "TAIEX Options";
  product.dailyVolume = 30000;
  product.productCode = "TXO";
  list.push_back(product);
  for (int nth : {0, 1})
    for (int strike = 21500; strike <= 23500; strike += 100) {
      // These five strikes were added above, and their places in the list fix their serials. That
      // leaves 16 of the 21 strikes for the near month, and all 21 for the next.
      if (nth == 0 && strike >= 22200 && strike <= 23000 && strike % 200 == 0) continue;
      const OptionMonth month = nth == 0 ? nearMonth : nextMonth;
      list.push_back(Option(strike, false, month, nth));
      list.push_back(Option(strike, true, month, nth));
    }
  // The money market's deal feed and rates, after the option chain.
  for (SimSymbol& s : MoneyMarketSymbols()) list.push_back(std::move(s));
  for (SimSymbol& s : EmergingSymbols()) list.push_back(std::move(s));
  // A Shanghai stock, the one symbol of a ten-level exchange (after all the others). Its price
  // stays under 50, where the grid is 0.01.
  SimSymbol sh = Template("601318.SH", kTypeOverseas, 0);
  sh.name = "中國平安";
  sh.englishName = "Ping An";
  sh.base = 45;
  sh.lotSize = 100;
  sh.dailyVolume = 40000;
  sh.ticksPerMinute = 8;
  sh.rule = TickRule::TwEtf;
  list.push_back(sh);
  for (SimSymbol& s : ForexSymbols()) list.push_back(std::move(s));  // after all the others
  // The electronics and finance index futures, last of all so no serial moves.
  for (const auto& [id, name, english, base] :
       {std::tuple{"FITE00.TF", "電子期近月", "Electronics Index Futures Near Month", 1150.0},
        std::tuple{"FITF00.TF", "金融期近月", "Finance Index Futures Near Month", 2050.0}}) {
    SimSymbol sector = Template(id, kTypeFuture, 0);
    sector.name = name;
    sector.englishName = english;
    sector.base = base;
    sector.dailyVolume = 8000;
    sector.ticksPerMinute = 4;
    sector.volatility = 0.0005;
    // The two letters after "FI": FITE00 gives "TE" and FITF00 gives "TF", the product codes that
    // ProductInfoRows lists.
    sector.productCode = sector.code.substr(2, 2);
    list.push_back(sector);
  }
  // The posted-quote board, after the sector futures so no serial moves.
  for (SimSymbol& s : PostedSymbols()) list.push_back(std::move(s));
  // The futures exchange of its own kinds, after the posted quotes so no serial moves.
  for (SimSymbol& s : PreMarketSymbols()) list.push_back(std::move(s));
  // The Shanghai stocks of the board rankings, after all the others so no serial moves.
  for (const SimShanghaiMember& m : ShanghaiRankMembers()) {
    SimSymbol s = Template(m.id, kTypeOverseas, 0);
    s.name = m.name, s.englishName = m.english, s.base = m.base, s.dailyVolume = m.dailyVolume;
    s.lotSize = 100, s.ticksPerMinute = 4, s.rule = TickRule::TwEtf;
    list.push_back(std::move(s));
  }
  // The sector indices, after them, last so no serial moves.
  for (SimSymbol& s : SectorIndexSymbols()) list.push_back(std::move(s));
  // The other option products' contracts, after all the others so no serial moves.
  for (const SimOptionLine& line : ExtraOptionLines()) {
    SimSymbol product = Template(line.productId, kTypeFuture, 0);
    product.name = line.productName;
    product.englishName = std::string(line.english) + " Options";
    product.base = line.productBase;
    product.dailyVolume = line.dailyVolume;
    product.ticksPerMinute = 4;
    product.volatility = 0.0005;
    product.productCode = line.code;
    list.push_back(std::move(product));
    // The same months as the index options': they follow the market's day.
    const OptionMonth months[] = {nearMonth, nextMonth};
    // nth is both the index into months and the number of time value steps: the near month gets
    // line.timeValue, the next one step more.
    for (int nth = 0; nth < 2; ++nth)
      for (int strike = line.firstStrike; strike <= line.lastStrike; strike += line.strikeStep)
        for (bool put : {false, true}) {
          const int year = months[nth].year, month = months[nth].month;
          // Option fills in the texts, underlying, time value, volume and product of the TXO
          // contracts, so each of these is overwritten below. The id made from line.code, the
          // strike, the ratio of 1 and the two ticks a minute are kept.
          SimSymbol s = Option(strike, put, months[nth], nth, line.code);
          char ym[16];
          std::snprintf(ym, sizeof ym, "%04d/%02d", year, month);
          s.name = line.name + std::string(ym) + " " + std::to_string(strike) + (put ? "賣權" : "買權");
          s.englishName = std::string(line.english) + " " + std::to_string(year * 100 + month) +
                          " " + std::to_string(strike) + (put ? " Put" : " Call");
          s.underlying = line.underlying;
          s.timeValue = line.timeValue + line.timeValueStep * nth;
          s.dailyVolume = line.dailyVolume;
          s.productCode = line.code;
          list.push_back(std::move(s));
        }
  }
  return list;
}

// Case does not matter, as the text is put in upper case before it meets the table. An unknown
// text leaves rule as it was and returns false, and ReadEntry then refuses the whole section.
bool ParseRule(const std::string& text, TickRule& rule) {
  static const std::pair<const char*, TickRule> names[] = {
      {"TWSTOCK", TickRule::TwStock},     {"TWETF", TickRule::TwEtf},
      {"TWWARRANT", TickRule::TwWarrant}, {"INDEX", TickRule::Index},
      {"FUTURE", TickRule::Future},       {"TXOPTION", TickRule::TxOption},
      {"HKSTOCK", TickRule::HkStock},     {"RATE", TickRule::Rate}};
  for (const auto& [name, value] : names)
    if (win::UpperAscii(text) == name) return rule = value, true;
  return false;
}

// "0900-1330,1400-1500" -> sessions; false when a part does not parse. One turn past midnight
// is allowed ("1500-2400,0000-0500,0845-1345": a night session opening the evening before the
// trading day); the sessions before it move to the evening, and the whole day stays within 24
// hours.
bool ParseSessions(const std::string& text, std::vector<Session>& out) {
  std::vector<Session> sessions;
  bool turned = false;
  for (const std::string& item : win::Split(text, ',', win::SplitEmpty::DropLast)) {
    int start = 0, end = 0;
    if (std::sscanf(item.c_str(), " %d-%d", &start, &end) != 2) return false;
    Session s = MakeSession(start, end);
    if (s.start < 0 || s.end > 24 * 60 || s.end <= s.start) return false;
    // A start before the last end means the list has passed midnight. For
    // "1500-2400,0000-0500,0845-1345" the second part starts at 0, before 1440, so the first moves
    // from 900..1440 to -540..0; the third starts at 525, after 300, and is simply added. A second
    // turn is refused.
    if (!sessions.empty() && s.start < sessions.back().end) {
      if (turned) return false;
      turned = true;
      for (Session& before : sessions) before.start -= 24 * 60, before.end -= 24 * 60;
      if (s.start < sessions.back().end) return false;
    }
    sessions.push_back(s);
  }
  if (sessions.empty() || sessions.size() > 4) return false;
  // This also catches overlaps, which the loop takes for a turn: "0900-1200,1100-1330" moves the
  // first session to -900..-720, and 810 - (-900) = 1710 minutes is more than a day. The night
  // example spans 825 + 540 = 1365 and passes.
  if (sessions.back().end - sessions.front().start > 24 * 60) return false;
  // Written only once everything has passed, so a refused text leaves the caller's sessions as
  // they were.
  out = sessions;
  return true;
}

double GetDouble(const std::string& file, const std::string& section, const char* key,
                 double fallback) {
  const std::string text = win::ProfileGetString(file, section, key, "");
  if (text.empty()) return fallback;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // When strtod reads no number it leaves end at the start of the text, and the fallback is used.
  // A number followed by other text counts with its leading part.
  return end == text.c_str() ? fallback : value;
}

// One section of the symbol file; false when the entry cannot make a symbol.
bool ReadEntry(const std::string& file, const std::string& id, SimSymbol& out) {
  // NamedSymbol compares the suffix in upper case, so "2330.tw" would otherwise have no exchange.
  // The values are still read under the section's name as the file spells it.
  const std::string upperId = win::UpperAscii(id);
  const int type = win::ProfileGetInt(file, id, "Type", kTypeStock);
  const int sub = win::ProfileGetInt(file, id, "SubType", 0);
  SimSymbol s = Template(upperId, type, sub);
  if (s.exchange == 0 || s.code.empty() || s.code.size() > 12) return false;
  s.name = win::ProfileGetString(file, id, "Name", s.code);
  s.englishName = win::ProfileGetString(file, id, "EnglishName", s.code);
  // The default of each key is what Template chose for the type and exchange, so a section needs
  // to name only what differs. Figures out of range are pulled to the nearest limit rather than
  // refused.
  s.decimals = std::clamp(win::ProfileGetInt(file, id, "Decimals", s.decimals), 0, 4);
  const std::string rule = win::ProfileGetString(file, id, "Rule", "");
  if (!rule.empty() && !ParseRule(rule, s.rule)) return false;
  s.lotSize = std::max(1, win::ProfileGetInt(file, id, "Lot", s.lotSize));
  // The default of 0 makes a plain symbol without a Base fail the last check.
  s.base = GetDouble(file, id, "Base", 0);
  s.dailyVolume = std::max(1.0, GetDouble(file, id, "Volume", 5000));
  s.ticksPerMinute = std::clamp(GetDouble(file, id, "Ticks", 3), 0.05, 30.0);
  // A divisor of 60 keeps the spacing across a minute's end.
  const int every = win::ProfileGetInt(file, id, "TradeEvery", 0);
  // 15 is kept, as it divides 60; 45 leaves a remainder and becomes 0, the same as a missing key.
  s.tradeEvery = every >= 1 && every <= 60 && 60 % every == 0 ? every : 0;
  s.volatility = std::clamp(GetDouble(file, id, "Volatility", s.volatility), 0.0, 0.012);
  s.driver = win::UpperAscii(win::ProfileGetString(file, id, "Driver", s.driver));
  s.beta = std::clamp(GetDouble(file, id, "Beta", s.beta), 0.0, 1.0);
  s.limits = win::ProfileGetInt(file, id, "Limits", s.limits ? 1 : 0) != 0;
  const std::string sessions = win::ProfileGetString(file, id, "Sessions", "");
  if (!sessions.empty() && !ParseSessions(sessions, s.sessions)) return false;
  s.underlying = win::UpperAscii(win::ProfileGetString(file, id, "Underlying", ""));
  s.strike = GetDouble(file, id, "Strike", 0);
  s.ratio = GetDouble(file, id, "Ratio", 1);
  s.timeValue = GetDouble(file, id, "TimeValue", 0);
  s.productCode = win::ProfileGetString(file, id, "Product", s.productCode);
  // A derived symbol needs a strike and a ratio above 0, any other a base price above 0. out is
  // set only after this, so a refused section hands nothing over.
  if (s.IsDerived() ? (s.ratio <= 0 || s.strike <= 0) : s.base <= 0) return false;
  out = s;
  return true;
}

}  // namespace

// The steps depend on their order. The file comes after the built-in symbols so that its sections
// can replace them; Generate comes next because it tops the table up to a total and skips ids
// already taken; Finish must see all symbols before it settles underlyings and drivers; and
// MakeLists needs the final count for its serials. Pointers from earlier look-ups do not survive
// this call.
void CSymbolMaster::Load(bool builtIn, const std::string& symbolFile, int symbols, uint64_t seed,
                         int optionDate) {
  m_symbols.clear();
  m_index.clear();
  m_exchanges = {{kExchTW, "TW", "臺灣證券交易所"},
                 {kExchTF, "TF", "臺灣期貨交易所"},
                 {kExchHK, "HK", "香港交易所"},
                 {kExchSH, "SH", "上海證券交易所"},
                 {kExchFE, "FE", "期貨交易所"}};
  if (builtIn)
    for (SimSymbol& s : BuiltInSymbols(DayFromYmd(optionDate))) Add(std::move(s));
  if (!symbolFile.empty() && PathFileExists(symbolFile.c_str())) {
    for (const std::string& id : win::ProfileGetSections(symbolFile)) {
      SimSymbol s;
      // A section that makes no symbol is skipped, and the others still load. A file that does not
      // exist counts as having no sections.
      if (ReadEntry(symbolFile, id, s)) Add(std::move(s));
    }
  }
  Generate(symbols, seed);
  Finish();
  MakeLists();
}

void CSymbolMaster::Generate(int symbols, uint64_t seed) {
  // The number is a total and not an addition: with 200 symbols in the table, 500 generates 300
  // more and 100 generates none. Keeping it within kMaxSymbols also lets the loop end, since Add
  // takes no new symbol beyond that. Finish may still drop derived symbols, which leaves the final
  // count lower.
  const size_t wanted = static_cast<size_t>(std::clamp(symbols, 0, kMaxSymbols));
  for (int code = 1000; m_symbols.size() < wanted; ++code) {
    const std::string id = std::to_string(code) + ".TW";
    if (m_index.count(id)) continue;
    // Seeded by the id, so a stock has the same figures however many others are generated. The
    // draws below are taken in a fixed order; one put between them would change the figures that
    // follow it for every generated stock.
    CSimRandom rng(HashCombine(seed, HashText(id)));
    const bool otc = rng.Chance(0.35);
    SimSymbol s = Template(id, kTypeStock, otc ? kSubOtc : kSubListed);
    s.name = "模擬" + s.code;
    s.englishName = "Simulated " + s.code;
    // Levels spread over two decades, as a market's are: 10 to 1000, 500 to 50,000 lots a day,
    // half a trade to ten trades a minute.
    s.base = std::round(10.0 * std::pow(100.0, rng.Uniform()) * 100.0) / 100.0;
    // The power spreads the draw evenly over ratios rather than amounts: a draw of 0 gives 500
    // lots, 0.5 gives 5000 and one near 1 close to 50,000.
    s.dailyVolume = std::round(500.0 * std::pow(100.0, rng.Uniform()));
    s.ticksPerMinute = 0.5 * std::pow(20.0, rng.Uniform());
    s.volatility = 0.006 + 0.01 * rng.Uniform();
    s.driver = otc ? "OTC.TW" : "TSE.TW";
    s.beta = 0.6 + 0.4 * rng.Uniform();
    Add(std::move(s));
  }
}

void CSymbolMaster::Add(SimSymbol symbol) {
  const std::string key = win::UpperAscii(symbol.id);
  auto it = m_index.find(key);
  if (it != m_index.end()) {
    // The new entry takes over the old one's place, so the symbols after it keep their positions
    // and with them their serials. Nothing of the old entry is merged in.
    m_symbols[it->second] = std::move(symbol);
    return;
  }
  // When the table is full, new ids are dropped without notice; replacing an existing one above
  // still works.
  if (m_symbols.size() >= static_cast<size_t>(kMaxSymbols)) return;
  m_index[key] = m_symbols.size();
  m_symbols.push_back(std::move(symbol));
}

void CSymbolMaster::Finish() {
  // A derived symbol needs a plain underlying; it trades in the underlying's sessions and
  // follows its limits. A driver must be a plain symbol too; otherwise it is dropped.
  std::vector<SimSymbol> kept;
  for (const SimSymbol& s : m_symbols) {
    if (!s.IsDerived()) {
      kept.push_back(s);
      continue;
    }
    // Find still works during this pass because the survivors go to a separate vector, leaving
    // m_symbols in step with m_index until the loop is over.
    const SimSymbol* under = Find(s.underlying);
    // An underlying that is itself derived is refused, so the chain is one step long and the order
    // of the entries does not matter.
    if (!under || under->IsDerived()) continue;
    SimSymbol d = s;
    d.sessions = under->sessions;
    d.limits = under->limits;
    // The price comes from the underlying, so a derived symbol follows no driver of its own.
    d.driver.clear();
    d.beta = 0;
    kept.push_back(d);
  }
  m_symbols = std::move(kept);
  // Dropped symbols have shifted the positions, so both indexes are built anew. This must come
  // before the next loop, which looks drivers up through them.
  m_index.clear();
  m_codes.clear();
  for (size_t i = 0; i < m_symbols.size(); ++i) {
    m_index[win::UpperAscii(m_symbols[i].id)] = i;
    m_codes.emplace(std::make_pair(m_symbols[i].exchange, win::UpperAscii(m_symbols[i].code)), i);
  }
  for (size_t i = 0; i < m_symbols.size(); ++i) {
    SimSymbol& s = m_symbols[i];
    // Serials start at 1, and BySerial relies on serial - 1 being the position. m_symbols must not
    // be reordered after this.
    s.serial = static_cast<int16_t>(i + 1);
    // Made here rather than in Template, because the symbol file may have changed the rule or the
    // decimals since.
    s.ticks = CTickTable(s.rule, s.decimals);
    if (!s.driver.empty()) {
      const SimSymbol* driver = Find(s.driver);
      // A driver that is missing, derived or the symbol itself is removed together with its beta,
      // and the symbol stays in the table.
      if (!driver || driver->IsDerived() || driver == &s) s.driver.clear(), s.beta = 0;
    }
  }
}

// Case does not matter. List symbols are not in this index, so they are found through FindList
// instead.
const SimSymbol* CSymbolMaster::Find(const std::string& id) const {
  auto it = m_index.find(win::UpperAscii(id));
  return it == m_index.end() ? nullptr : &m_symbols[it->second];
}

const SimSymbol* CSymbolMaster::FindContinuous(const std::string& id) const {
  const std::string upper = win::UpperAscii(id);
  const std::string::size_type star = upper.find("*1.");
  // The star must stand at position 3 or later, so that at least one letter follows "FI".
  if (upper.rfind("FI", 0) != 0 || star == std::string::npos || star < 3) return nullptr;
  // For "FITX*1.TF" the star is at 4: "FITX", "00" and the rest from position 6, ".TF", make
  // FITX00.TF. A match that is not of type kTypeFuture is refused.
  const SimSymbol* s = Find(upper.substr(0, star) + "00" + upper.substr(star + 2));
  return s && s->type == kTypeFuture ? s : nullptr;
}

// One line for each product, its three columns parted by tabs. The first column holds product
// codes as the symbols carry them, such as TX and MTX, so a code changed in BuiltInSymbols has to
// be changed here too.
std::string ProductInfoRows() {
  static const char* const rows[][3] = {{"TX", "臺股期貨", "200"},
                                        {"MTX", "小型臺指", "50"},
                                        {"TE", "電子期貨", "200"},
                                        {"TF", "金融期貨", "200"},
                                        {"TXO", "臺指選擇權", "50"},
                                        {"TEO", "電子選擇權", "1000"}};
  std::string out;
  for (const auto& row : rows) out += std::string(row[0]) + '\t' + row[1] + '\t' + row[2] + '\n';
  return out;
}

// The exchange is part of the key, as the same code may be used on two exchanges. The index is
// filled in Finish, so symbols cannot be found this way before it has run.
const SimSymbol* CSymbolMaster::FindByCode(const std::string& code, int exchange) const {
  auto it = m_codes.find(std::make_pair(exchange, win::UpperAscii(code)));
  return it == m_codes.end() ? nullptr : &m_symbols[it->second];
}

const SimSymbol* CSymbolMaster::BySerial(int serial) const {
  if (serial < 1) return nullptr;
  // The test above keeps this from wrapping round to a huge position. With 100 symbols, serial 100
  // is the last of them and serial 101 gives position 100, the first entry of m_lists.
  const size_t at = static_cast<size_t>(serial - 1);
  if (at < m_symbols.size()) return &m_symbols[at];
  if (at - m_symbols.size() < m_lists.size()) return &m_lists[at - m_symbols.size()];
  return nullptr;
}

// Searched one by one without an index. Ordinary symbols are not looked at, and an unknown id
// gives null.
const SimSymbol* CSymbolMaster::FindList(const std::string& id) const {
  for (const SimSymbol& s : m_lists)
    if (win::EqualNoCase(s.id, id)) return &s;
  return nullptr;
}

// The counterpart of FindByCode for list symbols: both code and exchange must match.
const SimSymbol* CSymbolMaster::FindListByCode(const std::string& code, int exchange) const {
  for (const SimSymbol& s : m_lists)
    if (s.exchange == exchange && win::EqualNoCase(s.code, code)) return &s;
  return nullptr;
}

void CSymbolMaster::MakeLists() {
  m_lists.clear();
  auto add = [&](const char* id, const char* name, int subType) {
    SimSymbol s = Template(id, kTypeList, subType);
    s.name = name;
    s.lotSize = 1;
    s.decimals = 0;
    // Template gives a Taiwan symbol TSE.TW as its driver with beta 1; both are taken back, as a
    // list has no price to follow it with.
    s.driver.clear();
    s.beta = 0;
    s.limits = false;
    // Counted before the push, so the first list gets the number after the last symbol. This is
    // the numbering BySerial undoes, and it holds only while m_symbols keeps its size.
    s.serial = static_cast<int16_t>(m_symbols.size() + m_lists.size() + 1);
    m_lists.push_back(std::move(s));
  };
  for (const SimAlertList& l : AlertLists()) add(l.id, l.name, kSubAlertList);
  for (const SimRankingList& r : RankingLists()) add(r.id, r.name, kSubRanking);
  for (const SimBoardRankSymbol& r : BoardRankSymbols()) add(r.id, r.name, kSubBoardRank);
}

// Null for an id that is not in the table, such as the 0 of an unknown suffix. The pointer leads
// into m_exchanges, which Load fills again.
const SimExchange* CSymbolMaster::FindExchange(int id) const {
  for (const SimExchange& e : m_exchanges)
    if (e.id == id) return &e;
  return nullptr;
}

}  // namespace mvsim
