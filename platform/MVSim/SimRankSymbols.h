#pragma once
// The Shanghai board rankings of the simulated market: rank symbols ("01AB.SH", "02A.SH", ...)
// whose tick list 1 carries ranked rows of Shanghai stocks (feed/BoardRankRecords.h), made again
// at every whole minute of the Shanghai session from the quotes and trades of that moment, and
// the A and B share stocks they rank. The seed fixes the trades, so a test can name every row.
//
// Markets: the third character of an id is the market (A: the A shares, codes 6xxxxx; B: the B
// shares, codes 9xxxxx). The fourth is the side: B the buying side (trades at the ask), A the
// selling side (trades at the bid).
#include <cstdint>
#include <string>
#include <vector>

#include "MVSim/SimTypes.h"

namespace mvsim {

class CSimMarket;
struct SimSymbol;

// A list symbol of sub type kSubBoardRank serves these rankings.
constexpr int kSubBoardRank = 3;

enum class BoardRankKind {
  TotalOrder,   // 01: the day's volume of a side, with orders and amount
  Industry,     // 02: industries by turnover, their members in list 28
  SingleOrder,  // 03: the largest single trade of a side, with its time and price
  AccOrder,     // 04: the day's volume of a side
};

struct SimBoardRankSymbol {
  const char* id;
  const char* name;  // UTF-8
  BoardRankKind kind;
  char market;  // 'A' or 'B'
  char side;    // 'B' buying, 'A' selling; 0 for an industry ranking
};

const std::vector<SimBoardRankSymbol>& BoardRankSymbols();
// Null when the id is none (letter case ignored).
const SimBoardRankSymbol* FindBoardRankSymbol(const std::string& id);

// The Shanghai stocks the rankings rank, in the order they join the master (after all others).
struct SimShanghaiMember {
  const char* id;
  const char* name;
  const char* english;
  double base;
  double dailyVolume;    // lots
  const char* industry;  // key of its industry (ShanghaiIndustries)
};
const std::vector<SimShanghaiMember>& ShanghaiRankMembers();

// Industry keys and names (information kind 25: "key<TAB>name" lines).
struct SimIndustry {
  const char* key;
  const char* name;
};
const std::vector<SimIndustry>& ShanghaiIndustries();
// The industries as information rows (INFO_RANK_INDUSTRIES, feed/DBData.h).
std::string IndustryInfoRows();

// Rows a ranking holds at most.
inline constexpr int kBoardRankSize = 10;

// One row (list 1) or member row (list 28); absent values are FIELD_NO_VALUE.
struct SimBoardRankRow {
  std::string code;  // the stock's code ("600036"), or an industry's key
  int32_t orders;
  int32_t volume;
  int32_t amountPrice;
  int32_t amountLots;
  int32_t members;
  int32_t price;
  std::string time;  // "HH:MM:SS" of a single trade
  SimBoardRankRow();
  bool operator==(const SimBoardRankRow&) const = default;
};

struct SimBoardRanking {
  int day = 0;  // the trading day and seconds of the day it was made at
  int seconds = 0;
  std::vector<SimBoardRankRow> rows;
  std::vector<SimBoardRankRow> members;  // industry rankings only
};

// The moment a ranking shown at (day, seconds) is made at: the last whole minute inside the
// Shanghai sessions, the moment itself outside them.
std::pair<int, int> BoardRankMoment(const CSimMarket& market, int day, int seconds);

// The ranking of the id shown at (day, seconds): the members of its market that traded by its
// moment, best first (ties by code); empty for an id that is none or before the first trade.
SimBoardRanking BoardRanking(const CSimMarket& market, const std::string& id, int day, int seconds);

}  // namespace mvsim
