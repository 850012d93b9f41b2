#pragma once
// What the price ladder shows and does, apart from its window: the own working orders summed
// per price and side, the colour table of the 14 roles, the texts and colours of a row's cells
// and of the summary row, the key map of keyboard trading, and the order or cancel request a
// cell action, a button or a key makes. The host window applies the results to the grid and
// hands the requests to the quick-trade window.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "qo/quicktrade/LadderPrices.h"
#include "win/Types.h"

class COrder;

// The own working orders of one price and side.
class CQTOrderSum {
 public:
  CQTOrderSum(BOOL bBuy, double dPrice, int nQuantity, int nMatched)
      : m_bBuy(bBuy), m_dPrice(dPrice), m_nQuantity(nQuantity), m_nMatched(nMatched) {}
  BOOL m_bBuy;
  double m_dPrice;
  int m_nQuantity;  // ordered minus cancelled
  int m_nMatched;
};

// The buy and the sell sums by price (display units).
class CLadderOrderSums {
 public:
  // FALSE for a null order or a side other than 'B' and 'S'; an order without quantity or that
  // can no longer be cancelled is left out (TRUE).
  BOOL AddOrder(const COrder* pOrder);
  // The earlier ladders sum the ordered quantity whole (the cancelled part not taken off).
  void SetLessCancelled(bool bOn) { m_bLessCancelled = bOn; }
  const CQTOrderSum* Find(int nSide, double dPrice) const;
  void Erase(int nSide, double dPrice);
  void Clear();
  // The totals of quantity and matched quantity over one side.
  void Totals(int nSide, int& quantity, int& matched) const;

 private:
  // Keyed by the price in millionths: a price computed from the ladder's integers and one an
  // order reports may differ in the last bits of the double.
  using Map = std::map<int64_t, CQTOrderSum>;
  static int64_t Key(double dPrice);
  Map& Side(int nSide) { return nSide == 'B' ? m_buy : m_sell; }
  const Map& Side(int nSide) const { return nSide == 'B' ? m_buy : m_sell; }
  Map m_buy;
  Map m_sell;
  bool m_bLessCancelled = true;
};

// ---- Colours ----

inline constexpr int kLadderColorRoles = 14;
// The roles in table order.
extern const std::array<int, kLadderColorRoles> kLadderColorRoleIds;

struct LadderColorPair {
  COLORREF text = 0;
  COLORREF second = 0;
};

class CLadderColorTable {
 public:
  CLadderColorTable();  // the trade colours of the roles
  // Takes the 14 pairs of a settings colour text; FALSE (table unchanged) for any other text.
  BOOL FromText(const std::string& text);
  // A role outside the table: the trade colour of that number and 0.
  LadderColorPair Get(int role) const;

 private:
  std::array<LadderColorPair, kLadderColorRoles> m_pairs;
};

// ---- Cells ----

// The row prices are the ladder's; the quote is the symbol's five levels each side.
struct LadderBook {
  std::array<int32_t, 5> bidPrice{};
  std::array<int32_t, 5> bidVolume{};
  std::array<int32_t, 5> askPrice{};
  std::array<int32_t, 5> askVolume{};
  int32_t last = 0;       // the last price (the reference price when it is missing)
  int32_t tradeMark = 0;  // 53: 49 at the bid, 50 at the ask
  std::string totalVolumeText;
};

struct LadderCellView {
  std::string text = " ";
  int role = 0;
  COLORREF fixedColor = 0;  // used instead of the role's colour when useFixed
  bool useFixed = false;
};

struct LadderRowView {
  std::array<LadderCellView, 7> cells;  // columns 1 to 5; 0 and 6 stay blank
  bool cancelBuy = false;               // the button of column 0
  bool cancelSell = false;              // the button of column 6
  bool highlight = false;               // the price cell's
  int32_t price = 0;                    // the price cell's
};

struct LadderRowInput {
  int row = 0;
  int rowCount = 0;
  int32_t price = 0;
  double base = 1;
  bool centring = false;
  bool keyboard = false;
  int lastRow = 0;
};

// A row's cells. With keyboard trading on it also sets an unset cursor on the last price's row
// and the cursor prices of the cursors on the row.
struct LadderCursorPrices {
  double buy = 0;
  double sell = 0;
};
LadderRowView FillLadderRow(const LadderRowInput& in, const LadderBook& book,
                            const CLadderOrderSums& sums, const CStockAttr* pAttr,
                            LadderCursors& cursors, LadderCursorPrices& cursorPrices);
// The summary row: the totals of both sides, of the five levels and the total volume.
LadderRowView FillLadderSummary(const LadderBook& book, const CLadderOrderSums& sums);

// ---- Keys ----

// Key actions by index: the virtual key of each.
extern const std::array<UINT, 12> kLadderActionKeys;
using LadderKeyMap = std::unordered_map<UINT, int>;
LadderKeyMap BuildLadderKeyMap(const std::vector<UINT>& enabledActions);

// ---- Requests ----

enum class LadderRequestKind { kNone, kSend, kSendMany, kCancelAtPrice, kCancelSide, kQuickBar };
struct LadderRequest {
  LadderRequestKind kind = LadderRequestKind::kNone;
  int side = 0;
  int priceType = 0;
  double price = 0;
  std::vector<double> prices;
  int value = 0;  // the quick bar's digit
};

struct LadderActContext {
  const LadderPriceRows* rows = nullptr;
  double base = 1;
  bool multiMode = false;
  int multiCount = 1;
  int multiInterval = 1;
  const CLadderOrderSums* sums = nullptr;
  // The volume columns (2, 4) place orders; the earlier ladders' do nothing.
  bool volumeColumnsAct = true;
};
// What a cell action does: a buy or sell at the row's price (all the run's prices in multi-order
// mode), a cancel at the price, or nothing.
LadderRequest LadderCellAct(const LadderActContext& ctx, int row, int column, bool cancel,
                            bool place);
// The prices of a multi-order run from a row: downwards for a buy, upwards for a sell.
std::vector<double> LadderMultiPrices(const LadderActContext& ctx, int row, int side);

// The header buttons' requests (25100, 25101, 25104, 25105); kNone for any other id.
LadderRequest LadderButtonRequest(int buttonId);

// A key of keyboard trading after Escape, Home and Insert went to the owner. Up and Down move
// the cursors (moved true); Home asks for centring (centre true).
struct LadderKeyResult {
  LadderRequest request;
  bool moved = false;
  bool centre = false;
};
LadderKeyResult LadderKeyAct(UINT vk, bool shift, const LadderKeyMap& keys, int lastRow,
                             int rowCount, LadderCursors& cursors,
                             const LadderCursorPrices& cursorPrices);

// A second order from the same cell within the guard time (the double-click time) is the
// rest of one double click, not a second order: in single-click mode the click before a
// double click already sent it.
class CLadderClickGuard {
 public:
  bool Admit(int row, int column, DWORD now, DWORD guardMs);
  void Reset() { m_valid = false; }

 private:
  bool m_valid = false;
  int m_row = -1;
  int m_column = -1;
  DWORD m_tick = 0;
};
