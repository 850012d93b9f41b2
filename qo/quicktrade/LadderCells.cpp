/*
 * Turns ladder rows into texts and colour roles, and turns clicks, buttons and keys into
 * LadderRequest values for the caller to carry out; an empty request means there is nothing to do.
 * CLadderOrderSums gathers the orders by side and price, and both the cell texts and the cancel
 * requests look them up there. FillLadderRow also records the price under each keyboard cursor,
 * and LadderKeyAct sends limit orders at those prices. After a cursor moves, its new row therefore
 * has to be filled before an arrow key can use the new price.
 */
#include "qo/quicktrade/LadderCells.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "qo/quicktrade/PriceLadderRules.h"
#include "qo/quicktrade/QTSetting.h"
#include "qoStock/StockKey.h"
#include "qoTrade/Order.h"
#include "qoTrade/TradeColor.h"
#include "qoTrade/TradeTypes.h"
#include "win/Messages.h"

// ---- Order sums ----

int64_t CLadderOrderSums::Key(double dPrice) { return std::llround(dPrice * 1e6); }

// FALSE means a null order or one that is neither buy nor sell. An order with no volume, or with
// bit 0 of m_nActions clear, adds nothing but still returns TRUE.
BOOL CLadderOrderSums::AddOrder(const COrder* pOrder) {
  if (!pOrder) return FALSE;
  if (pOrder->m_nSide != NX_SIDE_BUY && pOrder->m_nSide != NX_SIDE_SELL) return FALSE;
  if (pOrder->m_nVolume == 0 || (pOrder->m_nActions & 1) == 0) return TRUE;
  // With m_bLessCancelled set, an order for 10 with 4 cancelled counts as 6; otherwise it counts
  // as 10.
  const int quantity = pOrder->m_nVolume - (m_bLessCancelled ? pOrder->m_nCancelVol : 0);
  Map& side = Side(pOrder->m_nSide);
  // Key rounds the price to millionths, so tiny floating-point differences between equal prices
  // still meet in one entry. Find and Erase must use the same key.
  auto it = side.find(Key(pOrder->m_dPrice));
  if (it != side.end()) {
    it->second.m_nQuantity += quantity;
    it->second.m_nMatched += pOrder->m_nMatchVol;
  } else {
    side.emplace(Key(pOrder->m_dPrice),
                 CQTOrderSum(pOrder->m_nSide == NX_SIDE_BUY, pOrder->m_dPrice, quantity,
                             pOrder->m_nMatchVol));
  }
  return TRUE;
}

const CQTOrderSum* CLadderOrderSums::Find(int nSide, double dPrice) const {
  if (nSide != NX_SIDE_BUY && nSide != NX_SIDE_SELL) return nullptr;
  const Map& side = Side(nSide);
  auto it = side.find(Key(dPrice));
  return it == side.end() ? nullptr : &it->second;
}

void CLadderOrderSums::Erase(int nSide, double dPrice) {
  if (nSide == NX_SIDE_BUY || nSide == NX_SIDE_SELL) Side(nSide).erase(Key(dPrice));
}

void CLadderOrderSums::Clear() {
  m_buy.clear();
  m_sell.clear();
}

void CLadderOrderSums::Totals(int nSide, int& quantity, int& matched) const {
  // Cleared first, so an unknown side reports 0 and 0.
  quantity = matched = 0;
  if (nSide != NX_SIDE_BUY && nSide != NX_SIDE_SELL) return;
  for (const auto& [key, sum] : Side(nSide)) {
    quantity += sum.m_nQuantity;
    matched += sum.m_nMatched;
  }
}

// ---- Colours ----

const std::array<int, kLadderColorRoles> kLadderColorRoleIds = {55, 56, 57, 58, 59, 63, 64,
                                                                65, 66, 50, 51, 41, 54, 53};

CLadderColorTable::CLadderColorTable() {
  // The default colour text is the settings' own: one table of defaults.
  if (!FromText(DefaultQTColorText()))
    for (size_t i = 0; i < m_pairs.size(); ++i) m_pairs[i] = {GetColor(kLadderColorRoleIds[i]), 0};
}

BOOL CLadderColorTable::FromText(const std::string& text) {
  std::vector<UINT> numbers;
  // The pairs change only after the whole text has parsed with exactly two numbers for each pair,
  // so a refused text leaves the table as it was. Numbers 0 and 1 belong to the first role in
  // kLadderColorRoleIds, 2 and 3 to the second.
  if (!ParseQTColorText(text, numbers) || numbers.size() != 2 * m_pairs.size()) return FALSE;
  for (size_t i = 0; i < m_pairs.size(); ++i)
    m_pairs[i] = {static_cast<COLORREF>(numbers[2 * i]), static_cast<COLORREF>(numbers[2 * i + 1])};
  return TRUE;
}

LadderColorPair CLadderColorTable::Get(int role) const {
  for (size_t i = 0; i < kLadderColorRoleIds.size(); ++i)
    if (kLadderColorRoleIds[i] == role) return m_pairs[i];
  // A role outside the table gets its trading colour, with 0 as the second value of the pair.
  return {GetColor(role), 0};
}

// ---- Cells ----

namespace {

constexpr int kColBuyCancel = 0, kColBuy = 1, kColBid = 2, kColAsk = 4, kColSell = 5,
              kColSellCancel = 6;
constexpr COLORREF kTopRowColor = 0x0000FF;
constexpr COLORREF kBottomRowColor = 0x00FF00;

std::string SumText(const CQTOrderSum* sum) {
  if (!sum) return " ";
  char buf[32];
  // A sum of 10 with 3 matched reads "10(3)".
  std::snprintf(buf, sizeof buf, "%d(%d)", sum->m_nQuantity, sum->m_nMatched);
  return buf;
}

std::string LevelText(const std::array<int32_t, 5>& prices, const std::array<int32_t, 5>& volumes,
                      int32_t price) {
  for (size_t i = 0; i < prices.size(); ++i) {
    // A level with price 0 is empty and must not match. The first level at the price decides the
    // text; a volume of 0 there is shown as "0", a missing one as a blank.
    if (prices[i] == 0 || prices[i] != price) continue;
    if (volumes[i] == FIELD_NO_VALUE) return " ";
    return std::to_string(volumes[i]);
  }
  return " ";
}

bool Working(const CQTOrderSum* sum) { return sum && sum->m_nMatched < sum->m_nQuantity; }

std::string TotalText(const CLadderOrderSums& sums, int side) {
  int quantity = 0, matched = 0;
  sums.Totals(side, quantity, matched);
  // Unlike SumText, which still shows "10(10)", the total goes blank once everything is matched.
  if (quantity <= 0 || matched >= quantity) return " ";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d(%d)", quantity, matched);
  return buf;
}

std::string VolumeSumText(const std::array<int32_t, 5>& volumes) {
  // Five 32-bit volumes can add up to more than 32 bits hold. Volumes of 0 or less are left out.
  int64_t total = 0;
  for (int32_t v : volumes)
    if (v > 0) total += v;
  return total > 0 ? std::to_string(total) : " ";
}

}  // namespace

LadderRowView FillLadderRow(const LadderRowInput& in, const LadderBook& book,
                            const CLadderOrderSums& sums, const CStockAttr* pAttr,
                            LadderCursors& cursors, LadderCursorPrices& cursorPrices) {
  LadderRowView v;
  const int32_t p = in.price;
  const double x = p / in.base;
  // Price 0 marks a row without a price: it finds no sums and shows no volumes or price text.
  const CQTOrderSum* buy = p != 0 ? sums.Find(NX_SIDE_BUY, x) : nullptr;
  const CQTOrderSum* sell = p != 0 ? sums.Find(NX_SIDE_SELL, x) : nullptr;
  v.price = p;
  v.cells[kColBuy] = {SumText(buy), 55};
  v.cells[kColBid] = {p != 0 ? LevelText(book.bidPrice, book.bidVolume, p) : " ", 56};
  v.cells[kColAsk] = {p != 0 ? LevelText(book.askPrice, book.askVolume, p) : " ", 58};
  v.cells[kColSell] = {SumText(sell), 59};
  v.cancelBuy = Working(buy);
  v.cancelSell = Working(sell);

  LadderCellView& price = v.cells[kLadderPriceColumn];
  if (p != 0 && pAttr) pAttr->GetPriceString(p, price.text, 0);
  const bool isLast = p != 0 && p == book.last;
  v.highlight = isLast && in.centring;
  if (in.keyboard && isLast) {
    // A negative cursor is not placed yet and starts on the row of the last price. Once placed it
    // stays on its row when the last price moves, and changes only through the keys or the caller.
    if (cursors.buy < 0) cursors.buy = in.row;
    if (cursors.sell < 0) cursors.sell = in.row;
  }
  const bool hasBuy = in.keyboard && cursors.buy == in.row;
  const bool hasSell = in.keyboard && cursors.sell == in.row;
  // Recorded again at each fill, so the price follows when the rows scroll under a cursor that
  // stays on its row.
  if (hasBuy) cursorPrices.buy = x;
  if (hasSell) cursorPrices.sell = x;
  price.role = 57;
  // The first case that fits wins: the end marks, then a single cursor, then the last trade. With
  // 12 rows the marks are on rows 0 and 10. When both cursors share a row, neither cursor colour
  // applies and the row can still show the last trade.
  if (in.row == 0 || in.row == in.rowCount - 2) {
    price.useFixed = true;
    price.fixedColor = in.row == 0 ? kTopRowColor : kBottomRowColor;
  } else if (hasBuy != hasSell) {
    price.role = hasBuy ? 65 : 66;
  } else if (in.row == in.lastRow) {
    if (book.tradeMark == 49) price.role = 63;
    if (book.tradeMark == 50) price.role = 64;
  }
  return v;
}

LadderRowView FillLadderSummary(const LadderBook& book, const CLadderOrderSums& sums) {
  LadderRowView v;
  v.cells[kColBuy] = {TotalText(sums, NX_SIDE_BUY), 50};
  v.cells[kColBid] = {VolumeSumText(book.bidVolume), 51};
  v.cells[kLadderPriceColumn] = {book.totalVolumeText.empty() ? " " : book.totalVolumeText, 41};
  v.cells[kColAsk] = {VolumeSumText(book.askVolume), 53};
  v.cells[kColSell] = {TotalText(sums, NX_SIDE_SELL), 54};
  return v;
}

// ---- Keys ----

const std::array<UINT, 12> kLadderActionKeys = {VK_LEFT,  VK_RIGHT, VK_UP,     VK_DOWN,
                                                VK_SPACE, VK_OEM_2, '8',       '5',
                                                '7',      VK_HOME,  VK_DIVIDE, VK_MULTIPLY};

// An action is an index into kLadderActionKeys, and numbers past its end are skipped. Actions 5
// and 6 also switch on the divide and multiply keys, so enabling 5 maps VK_OEM_2 to 5 and
// VK_DIVIDE to 10.
LadderKeyMap BuildLadderKeyMap(const std::vector<UINT>& enabledActions) {
  LadderKeyMap keys;
  for (UINT action : enabledActions) {
    if (action >= kLadderActionKeys.size()) continue;
    keys[kLadderActionKeys[action]] = static_cast<int>(action);
    if (action == 5) keys[VK_DIVIDE] = 10;
    if (action == 6) keys[VK_MULTIPLY] = 11;
  }
  return keys;
}

// ---- Requests ----

namespace {

LadderRequest Send(int side, int priceType, double price) {
  LadderRequest r;
  r.kind = LadderRequestKind::kSend;
  r.side = side;
  r.priceType = priceType;
  r.price = price;
  return r;
}

LadderRequest CancelSide(int side) {
  LadderRequest r;
  r.kind = LadderRequestKind::kCancelSide;
  r.side = side;
  return r;
}

LadderRequest CancelAt(const CLadderOrderSums* sums, int side, double price) {
  LadderRequest r;
  // Without a sum at that price the request stays empty. A fully matched sum still counts as
  // found.
  if (!sums || !sums->Find(side, price)) return r;
  r.kind = LadderRequestKind::kCancelAtPrice;
  r.side = side;
  r.price = price;
  return r;
}

constexpr size_t kMaxMultiPrices = 10;  // what the owner takes in one multi-order

}  // namespace

std::vector<double> LadderMultiPrices(const LadderActContext& ctx, int row, int side) {
  std::vector<double> prices;
  if (!ctx.rows) return prices;
  // Buy prices are taken down the rows and sell prices up. From row 5 with interval 2 and count 3,
  // a buy takes rows 5, 7 and 9 and a sell 5, 3 and 1. An interval below 1 counts as 1, since a
  // step of 0 would repeat the same row.
  const int step = std::max(ctx.multiInterval, 1) * (side == NX_SIDE_BUY ? 1 : -1);
  for (int i = 0, r = row; i < ctx.multiCount && r >= 0 && r < ctx.rows->RowCount();
       ++i, r += step) {
    const int32_t p = ctx.rows->PriceAt(r);
    // A row without a price uses up one of the count but adds nothing, so the list can be shorter
    // than multiCount; it also ends at the first or last row.
    if (p != 0 && prices.size() < kMaxMultiPrices) prices.push_back(p / ctx.base);
  }
  return prices;
}

// The outer columns 0 and 6 act only when cancel is set, and the order columns only when it is
// not. In the order columns, place decides between sending an order and cancelling the side's
// orders at that price. A row outside the table, or one without a price, gives an empty request.
LadderRequest LadderCellAct(const LadderActContext& ctx, int row, int column, bool cancel,
                            bool place) {
  if (!ctx.rows || row < 0 || row >= ctx.rows->RowCount() || column < 0 || column > 6) return {};
  const int32_t p = ctx.rows->PriceAt(row);
  if (p == 0) return {};
  const double x = p / ctx.base;
  switch (column) {
    case kColBuyCancel:
      return cancel ? CancelAt(ctx.sums, NX_SIDE_BUY, x) : LadderRequest{};
    case kColSellCancel:
      return cancel ? CancelAt(ctx.sums, NX_SIDE_SELL, x) : LadderRequest{};
    case kLadderPriceColumn:
      return {};
    default:
      break;
  }
  // Columns 2 and 4, beside the price, take part only when volumeColumnsAct is set; 1 and 5 do so
  // in either case.
  if (!ctx.volumeColumnsAct &&
      (column == kLadderPriceColumn - 1 || column == kLadderPriceColumn + 1))
    return {};
  const int side = column < kLadderPriceColumn ? NX_SIDE_BUY : NX_SIDE_SELL;
  if (cancel) return {};
  if (!place) return CancelAt(ctx.sums, side, x);
  if (!ctx.multiMode) return Send(side, NX_PT_LIMIT, x);
  LadderRequest r;
  r.prices = LadderMultiPrices(ctx, row, side);
  // Checked before the kind is set, so a multi-order without prices never goes out.
  if (r.prices.empty()) return {};
  r.kind = LadderRequestKind::kSendMany;
  r.side = side;
  r.priceType = NX_PT_LIMIT;
  return r;
}

LadderRequest LadderButtonRequest(int buttonId) {
  switch (buttonId) {
    case kLadderBtnBuyOrders:
      return CancelSide(NX_SIDE_BUY);
    case kLadderBtnSellOrders:
      return CancelSide(NX_SIDE_SELL);
    case kLadderBtnBid:
      // Market orders carry price 0.
      return Send(NX_SIDE_BUY, NX_PT_MARKET, 0);
    case kLadderBtnAsk:
      return Send(NX_SIDE_SELL, NX_PT_MARKET, 0);
    default:
      return {};
  }
}

LadderKeyResult LadderKeyAct(UINT vk, bool shift, const LadderKeyMap& keys, int lastRow,
                             int rowCount, LadderCursors& cursors,
                             const LadderCursorPrices& cursorPrices) {
  LadderKeyResult res;
  // The keypad digits come before the key map and so work whatever actions are enabled: VK_NUMPAD7
  // gives value 7.
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) {
    res.request.kind = LadderRequestKind::kQuickBar;
    res.request.value = static_cast<int>(vk - VK_NUMPAD0);
    return res;
  }
  const auto mapped = [&keys](UINT key) { return keys.count(key) != 0; };
  // Left and right pass even when unmapped, because with Shift they depend on the entries for '5'
  // and '7' instead of their own.
  if (vk != VK_LEFT && vk != VK_RIGHT && !mapped(vk)) return res;
  switch (vk) {
    case VK_SPACE:
      res.request = CancelSide(NX_SIDE_NONE);
      break;
    case '8':
    case VK_MULTIPLY:
      res.request = CancelSide(NX_SIDE_SELL);
      break;
    case VK_OEM_2:
    case VK_DIVIDE:
      res.request = CancelSide(NX_SIDE_BUY);
      break;
    case VK_HOME:
      res.centre = true;
      break;
    case VK_LEFT:
    case VK_RIGHT: {
      const bool buy = vk == VK_LEFT;
      const int side = buy ? NX_SIDE_BUY : NX_SIDE_SELL;
      const double price = buy ? cursorPrices.buy : cursorPrices.sell;
      // Shift with left is a market buy if '5' is mapped, and Shift with right a market sell if
      // '7' is. Without Shift the arrow itself must be mapped, and the order is a limit order at
      // the cursor's price.
      if (shift && mapped(buy ? '5' : '7')) {
        res.request = Send(side, NX_PT_MARKET, 0);
      } else if (!shift && mapped(vk) && price > 0) {
        // No cursor price yet: a limit order at 0 would only be refused.
        res.request = Send(side, NX_PT_LIMIT, price);
      }
      break;
    }
    case VK_UP:
    case VK_DOWN:
      // Only the cursor rows change here; cursorPrices keeps the old prices until FillLadderRow
      // reaches the new rows.
      res.moved = MoveLadderCursors(vk == VK_UP, lastRow, rowCount, cursors);
      break;
    default:
      break;
  }
  return res;
}

bool CLadderClickGuard::Admit(int row, int column, DWORD now, DWORD guardMs) {
  // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 5 is 21 ms.
  const bool repeat = m_valid && row == m_row && column == m_column && now - m_tick < guardMs;
  // A refused click does not renew the tick, so the time runs from the last admitted one. With a
  // guard of 500, clicks on one cell at 0, 300 and 600 are admitted, refused and admitted. A click
  // on another cell passes at once and becomes the remembered one.
  if (repeat) return false;
  m_valid = true;
  m_row = row;
  m_column = column;
  m_tick = now;
  return true;
}
