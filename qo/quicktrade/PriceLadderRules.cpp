/*
 * Works out where the ladder's parts lie, which rows fit, scroll or light up, and what its buttons
 * do, keeping no state apart from the flash list. Widths feed the layout, the layout's row area
 * feeds the row fitting, and the slots are then mapped to rows. Scroll steps report the requested
 * and the applied top row, and the difference travels to the host as overflow. Button commands
 * reach their surroundings through the callbacks of the context and answer through the host.
 */
#include "qo/quicktrade/PriceLadderRules.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "feed/Fields.h"
#include "win/Messages.h"

const std::array<LadderColumnDef, kLadderColumnCount> kLadderColumns = {{
    {60500, 38}, {60501, 52}, {60507, 52}, {60503, 61}, {60508, 52}, {60505, 52}, {60506, 38},
}};

const std::array<LadderButtonDef, 5> kLadderHeaderButtons = {{
    {kLadderBtnBuyOrders, 60510},
    {kLadderBtnBid, 60525},
    {kLadderBtnCentre, 59687},
    {kLadderBtnAsk, 60526},
    {kLadderBtnSellOrders, 60513},
}};

// Six records serve seven rectangles: the price box takes index 3 of the bottom layout, so records
// from index 3 on belong to the rectangle one further right.
const std::array<LadderButtonDef, 6> kLadderBottomButtons = {{
    {kLadderBtnBuyAtBid, 60527},
    {kLadderBtnBuyAtAsk, 60528},
    {kLadderBtnBuyTyped, 60516},
    {kLadderBtnSellTyped, 60517},
    {kLadderBtnSellAtAsk, 60530},
    {kLadderBtnSellAtBid, 60529},
}};

namespace {

int BaseWidth() {
  int sum = 0;
  for (const LadderColumnDef& c : kLadderColumns) sum += c.width;
  return sum;
}

RECT Rect(int l, int t, int r, int b) { return RECT{l, t, r, b}; }

bool IsBuyColumn(int column) { return column == 1 || column == 2; }

}  // namespace

std::array<int, kLadderColumnCount> LadderColumnWidths(int clientWidth) {
  std::array<int, kLadderColumnCount> w{};
  for (int i = 0; i < kLadderColumnCount; ++i) w[i] = kLadderColumns[i].width;
  const int diff = clientWidth - BaseWidth();
  if (diff == 0) return w;
  const int n = kLadderColumnCount;
  // Plain division rounds towards zero, so a negative difference is shifted first to round down
  // and leave a remainder of 0 to 6. The base widths add up to 345: at 340 the difference is -5,
  // each column loses 1 and the price column gets 2 back, ending at 62.
  const int d = diff > 0 ? diff / n : (diff - n + 1) / n;
  for (int& x : w) x += d;
  w[kLadderPriceColumn] += diff - n * d;
  return w;
}

LadderLayout LayOutLadder(const RECT& client, int stripHeight) {
  LadderLayout l{};
  l.colWidth = LadderColumnWidths(client.right - client.left);
  l.colX[0] = client.left;
  for (int i = 0; i < kLadderColumnCount; ++i) l.colX[i + 1] = l.colX[i] + l.colWidth[i];
  l.caption = Rect(client.left, client.top, client.right, client.top + stripHeight);
  l.footer = Rect(client.left, client.bottom - 2 * stripHeight, client.right, client.bottom);
  l.rows = Rect(client.left, l.caption.bottom, client.right, l.footer.top);
  const int headTop = l.footer.top, headBottom = l.footer.top + stripHeight;
  // Right edges: columns 0-1, 2, 3, 4, then to the footer's right edge.
  const std::array<int, 5> rights = {l.colX[2], l.colX[3], l.colX[4], l.colX[5], l.footer.right};
  int left = l.footer.left - 2;
  for (size_t i = 0; i < rights.size(); ++i) {
    l.header[i] = Rect(left, headTop, rights[i], headBottom);
    left = rights[i];
  }
  // Seven equal cells, with the pixels that do not divide going to the middle one, the price box:
  // a width of 355 gives cells of 50 and a middle of 55.
  const int width = client.right - client.left;
  const int seventh = width / 7;
  int x = client.left;
  for (int i = 0; i < 7; ++i) {
    const int w = i == 3 ? seventh + width % 7 : seventh;
    l.bottom[i] = Rect(x, headBottom, x + w, l.footer.bottom);
    x += w;
  }
  return l;
}

LadderRowSlots FitLadderRows(const RECT& rowArea, int topRow, const std::vector<int>& heights,
                             bool bLastTakesRest) {
  LadderRowSlots out;
  const int areaHeight = rowArea.bottom - rowArea.top;
  int used = 0;
  size_t n = 0;
  while (n < heights.size() && used + heights[n] <= areaHeight) used += heights[n++];
  out.lastVisibleRow = topRow + static_cast<int>(n) - 1;
  // Nothing fits, so lastVisibleRow stays one below topRow; leaving here also protects the
  // division by n and heights[n - 1] below.
  if (n == 0) return out;
  const int rest = areaHeight - used;
  // Four rows of 22 in a height of 102 leave 14: each gets 3 more, and the last slot also takes
  // the odd 2 by running to the bottom.
  const int extra = bLastTakesRest ? 0 : rest / static_cast<int>(n);
  const bool lastToBottom = !bLastTakesRest || rest < 2 * heights[n - 1];
  int y = rowArea.top;
  for (size_t i = 0; i < n; ++i) {
    const int bottom = i + 1 == n && lastToBottom ? rowArea.bottom : y + heights[i] + extra;
    out.slots.push_back(Rect(rowArea.left, y, rowArea.right, bottom));
    y = bottom;
  }
  return out;
}

// Only two slots are pinned in centring mode; the others, the very last included, still follow
// topRow. Slot 0 is tested first, so it wins when there are just two slots.
int LadderSlotRow(int slot, int slotCount, int topRow, int rowCount, bool centring) {
  if (centring) {
    if (slot == 0) return 0;
    if (slot == slotCount - 2) return rowCount - 2;
  }
  return topRow + slot;
}

std::vector<int> LadderRunRows(const LadderRun& run) {
  std::vector<int> rows;
  if (run.row < 0 || run.row >= run.rowCount || run.isSummary(run.row)) return rows;
  const int step = (IsBuyColumn(run.column) ? 1 : -1) * std::max(1, run.interval);
  const bool limited = run.lastVisible >= run.firstVisible;
  // The counter advances for skipped rows too, so a gap shortens the run instead of extending it:
  // from row 10 in column 1 with interval 2 and count 3 the candidates are 10, 12 and 14, and an
  // unpriced 12 leaves 10 and 14.
  for (int i = 0, r = run.row; i < run.count; ++i, r += step) {
    if (r < 0 || r >= run.rowCount) break;
    if (limited && (r < run.firstVisible || r > run.lastVisible)) break;
    if (run.isSummary(r)) continue;
    if (!run.hasPrice(r)) {
      if (i == 0 && run.hover) break;
      continue;
    }
    rows.push_back(r);
  }
  return rows;
}

LadderScrollResult LadderScrollTo(const LadderScroll& s) {
  LadderScrollResult r;
  r.acted = true;
  switch (s.code) {
    case SB_LINEUP:
      r.requested = s.top - 1;
      r.applied = std::max(0, r.requested);
      break;
    case SB_LINEDOWN:
      r.requested = s.top + 1;
      r.applied = std::min(s.limit, r.requested);
      break;
    case SB_PAGEUP:
      // A page keeps one row in view: from top 20 with 10 rows fitting, page up asks for 11 and
      // page down for 29.
      r.requested = s.top - s.fitUp(s.top) + 1;
      r.applied = r.requested > 0 ? r.requested : 0;
      break;
    case SB_PAGEDOWN:
      r.requested = s.top + s.fitDown(s.top) - 1;
      r.applied = std::min(s.limit, r.requested);
      break;
    case SB_TOP:
      r.requested = r.applied = 0;
      break;
    case SB_BOTTOM:
      r.requested = r.applied = s.limit;
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
      int pos = 0;
      // Without a track position the result has acted false and applied 0, so a caller must test
      // acted before using the row.
      if (!s.trackPos || !s.trackPos(&pos)) return LadderScrollResult{};
      r.requested = r.applied = pos;
      break;
    }
    default:
      r.requested = r.applied = s.top;
      break;
  }
  return r;
}

LadderWheelSteps LadderWheel(int linesPerNotch, int delta) {
  if (linesPerNotch == -1) return {delta / 120, true};
  // Multiplying before dividing lets part of a notch count: 3 lines and a delta of 40 give 1 step.
  // What the division drops is not carried over.
  return {linesPerNotch * delta / 120, false};
}

// Steps run one at a time because the rows that fit can differ at each new top. From top 1, three
// lines up apply 0, 0, 0 and overflow by 0, -1, -1, so -2 is reported. With no steps, acted stays
// false and the top is unchanged.
LadderScrollResult LadderWheelGesture(LadderScroll s, const LadderWheelSteps& w, int* pOverflow) {
  LadderScrollResult last;
  last.requested = last.applied = s.top;
  int overflow = 0;
  const bool up = w.steps > 0;
  s.code = up ? (w.pages ? SB_PAGEUP : SB_LINEUP) : (w.pages ? SB_PAGEDOWN : SB_LINEDOWN);
  for (int i = 0; i < std::abs(w.steps); ++i) {
    last = LadderScrollTo(s);
    overflow += last.Overflow();
    s.top = last.applied;
  }
  if (pOverflow) *pOverflow = overflow;
  return last;
}

// Signs, exponents and inner blanks are refused, while "5." and ".5" pass. On failure *pPrice is
// left untouched.
bool ParseLadderPrice(const std::string& text, double* pPrice) {
  const size_t b = text.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return false;
  const size_t e = text.find_last_not_of(" \t\r\n");
  const std::string t = text.substr(b, e - b + 1);
  int dots = 0, digits = 0;
  for (char c : t) {
    if (c == '.') {
      ++dots;
    } else if (c >= '0' && c <= '9') {
      ++digits;
    } else {
      return false;
    }
  }
  // A lone "." would convert to 0 and place an order at price 0.
  if (dots > 1 || digits == 0) return false;
  *pPrice = std::strtod(t.c_str(), nullptr);
  return true;
}

void CLadderFlashList::Add(void* cell, int row, int column, unsigned tick) {
  m_entries.push_back(Entry{cell, row, column, tick});
}

// An entry aged exactly 500 ms stays and one of 501 ms goes. Removed entries are copied out as
// they are found, since remove_if leaves the tail unspecified.
std::vector<CLadderFlashList::Entry> CLadderFlashList::Expire(unsigned now) {
  std::vector<Entry> gone;
  auto keep = std::remove_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) {
    // Unsigned difference: right across the tick counter's wrap.
    if (now - e.tick <= kLadderFlashLifeMs) return false;
    gone.push_back(e);
    return true;
  });
  m_entries.erase(keep, m_entries.end());
  return gone;
}

// Home and Insert stay with the price box or the grid when either has the key; Escape goes on from
// everywhere.
bool LadderForwardsKey(UINT vk, LadderKeyTarget target) {
  if (vk == VK_ESCAPE) return true;
  if (vk == VK_HOME || vk == VK_INSERT) return target == LadderKeyTarget::kOther;
  return false;
}

namespace {

struct QuoteButton {
  int id;
  int field;
  int sideKind;
};
constexpr QuoteButton kQuoteButtons[] = {
    {kLadderBtnBuyAtBid, FIELD_BEST_BID, 0},
    {kLadderBtnBuyAtAsk, FIELD_BEST_ASK, 0},
    {kLadderBtnSellAtBid, FIELD_BEST_BID, 1},
    {kLadderBtnSellAtAsk, FIELD_BEST_ASK, 1},
};

}  // namespace

// Only toggleCentre may be empty; the other callbacks are called unchecked by the buttons that use
// them. State changes come before the host's notification, so the host is told after the toggle or
// the scroll has happened.
void RunLadderCommand(int id, const LadderCommandContext& ctx, IPriceLadderHost& host) {
  switch (id) {
    case kLadderBtnBuyOrders:
    case kLadderBtnBid:
    case kLadderBtnAsk:
    case kLadderBtnSellOrders:
      host.OnLadderButton(id);
      return;
    case kLadderBtnCentre:
      if (ctx.toggleCentre) ctx.toggleCentre();
      host.OnLadderButton(id);
      return;
    case kLadderBtnUp5:
    case kLadderBtnDown5: {
      const LadderScrollResult r =
          ctx.moveTop(id == kLadderBtnUp5 ? -kLadderPageStep : kLadderPageStep);
      host.OnLadderScrolled(r.Overflow());
      host.OnLadderButton(id);
      return;
    }
    case kLadderBtnBuyTyped:
    case kLadderBtnSellTyped: {
      double price = 0;
      if (ParseLadderPrice(ctx.priceBoxText(), &price)) {
        host.OnLadderOrder(LadderPriceOrder{id == kLadderBtnBuyTyped ? 0 : 1, price});
      } else {
        ctx.showMessage(kLadderBadPriceMessageId);
      }
      return;
    }
    default:
      break;
  }
  // A quote button with no usable price does nothing and shows no message, unlike the typed-price
  // buttons.
  for (const QuoteButton& q : kQuoteButtons) {
    if (q.id != id) continue;
    std::string text;
    int32_t value = FIELD_NO_VALUE;
    double price = 0;
    if (ctx.quoteField(q.field, &text, &value) && value != FIELD_NO_VALUE &&
        ParseLadderPrice(text, &price)) {
      host.OnLadderOrder(LadderPriceOrder{q.sideKind, price});
    }
    return;
  }
}
