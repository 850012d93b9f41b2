/*
 * Turns a parsed order-queue snapshot into display cells and does the arithmetic for laying out
 * and scrolling them. BuildCells starts from the snapshot's volumes and applies its commands in
 * list order, marking cells rather than erasing them; SettleCells later drops the removed ones and
 * clears the marks. The sizing functions keep no state: heights from RowHeightsOf feed
 * VisibleRows, and the row counts from VisibleRows and RowsNeeded are the kind NewScrollPos takes.
 */
#include "qo/tick/OrderQueueCells.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "qo/tick/OrderQueueData.h"
#include "win/Messages.h"

namespace orderqueue {

namespace {

// These codes must stay equal to the ones OrderQueueData.cpp parses by, since each file defines
// its own set.
constexpr int kOqCmdAdd = 1;
constexpr int kOqCmdChange = 3;
constexpr int kOqCmdRemove = 4;
constexpr int kOqCmdTotal = 5;
constexpr int kOqBarWidth = 16;

// Walks the positions from the last entry to the first, counting up from 0 to tell a run at the
// head from removals deeper in. Data "5","1","0" marks cells 0 and 1 as removed head, then cell 5
// as removed inside because 2 was expected. A position that is empty, out of range or below the
// expected one, such as a second "0", ends the walk.
void OqApplyRemovals(const COrderQueueData& data, int idx, std::vector<OrderQueueCell>* cells) {
  int expected = 0;
  for (int i = data.GetCmdDataCount(idx) - 1; i >= 0; --i, ++expected) {
    const std::string text = data.GetCmdData(idx, i);
    if (text.empty()) break;
    const int at = std::atoi(text.c_str());
    if (at < 0 || at >= static_cast<int>(cells->size())) break;
    if (at < expected) break;
    (*cells)[static_cast<size_t>(at)].Kind =
        at == expected ? OrderQueueCell::kRemovedHead : OrderQueueCell::kRemovedInside;
  }
}

void OqApplyChanges(const COrderQueueData& data, int idx, std::vector<OrderQueueCell>* cells) {
  for (int i = 0; i < data.GetCmdDataCount(idx); ++i) {
    const std::string text = data.GetCmdData(idx, i);
    const size_t comma = text.find(',');
    if (comma == std::string::npos) continue;
    const int at = std::atoi(text.substr(0, comma).c_str());
    const int value = std::atoi(text.c_str() + comma + 1);
    if (at < 0 || at >= static_cast<int>(cells->size())) continue;
    OrderQueueCell& cell = (*cells)[static_cast<size_t>(at)];
    const int old = cell.Value;
    cell.Kind = OrderQueueCell::kChanged;
    cell.Value = value;
    // A positive volume replaced by a negative value counts its whole old volume as the change: 30
    // to 12 gives 18, but 30 to -5 gives 30, not 35.
    cell.Change = old > 0 && value < 0 ? old : old - value;
  }
}

}  // namespace

void BuildCells(const COrderQueueData& data, std::vector<OrderQueueCell>* pCells, int* pTotal) {
  *pTotal = 0;
  pCells->clear();
  for (unsigned v : data.Vols) pCells->push_back({static_cast<int>(v), OrderQueueCell::kPlain, 0});
  // Order matters: a change command may address cells an earlier add appended, and marked removals
  // keep their place so later positions still fit.
  for (int idx = 0; idx < data.GetCmdCount(); ++idx) {
    switch (data.GetCmdType(idx)) {
      case kOqCmdRemove:
        OqApplyRemovals(data, idx, pCells);
        break;
      case kOqCmdAdd:
        // One cell per data entry: a count the list did not deliver adds nothing.
        for (int i = 0; i < data.GetCmdDataCount(idx); ++i)
          pCells->push_back(
              {std::atoi(data.GetCmdData(idx, i).c_str()), OrderQueueCell::kAdded, 0});
        break;
      case kOqCmdChange:
        OqApplyChanges(data, idx, pCells);
        break;
      case kOqCmdTotal: {
        const int total = std::atoi(data.GetCmdData(idx, 0).c_str());
        *pTotal = total < 0 ? 0 : total;
        break;
      }
      default:
        break;
    }
  }
}

void SettleCells(std::vector<OrderQueueCell>* pCells) {
  // Going backwards keeps an erase from shifting cells not yet visited.
  for (size_t i = pCells->size(); i-- > 0;) {
    OrderQueueCell& cell = (*pCells)[i];
    if (cell.Kind == OrderQueueCell::kRemovedHead || cell.Kind == OrderQueueCell::kRemovedInside)
      pCells->erase(pCells->begin() + static_cast<std::ptrdiff_t>(i));
    else
      cell.Kind = OrderQueueCell::kPlain;
  }
}

std::string DescribeForLog(const COrderQueueData& data) {
  int changeEntries = 0;
  for (int idx = 0; idx < data.GetCmdCount(); ++idx)
    if (data.GetCmdType(idx) == kOqCmdChange) changeEntries += data.GetCmdDataCount(idx);
  if (changeEntries <= 1) return std::string();
  std::string vols;
  char buf[96];
  for (unsigned v : data.Vols) {
    std::snprintf(buf, sizeof buf, "%d,", static_cast<int>(v));
    vols += buf;
  }
  std::string out;
  char head[256];
  std::snprintf(head, sizeof head, "Orderqueue Price = %s, TotalVolCnt = %d, Vols = ",
                data.Price.c_str(), data.TotalVolCnt);
  // The volumes are joined as a string because their number is open, while the fixed buffer would
  // cut them off.
  out = head + vols;
  std::snprintf(head, sizeof head, ",  TotalUpdateCnt = %d\n  ", data.GetCmdCount());
  out += head;
  for (int idx = 0; idx < data.GetCmdCount(); ++idx) {
    std::snprintf(buf, sizeof buf, "UpdateCmd : Idx = %d Type = %d Cnt = %d\n    ", idx,
                  data.GetCmdType(idx), data.GetCmdCnt(idx));
    out += buf;
    for (int i = 0; i < data.GetCmdDataCount(idx); ++i)
      out += "-- Data = " + data.GetCmdData(idx, i) + "\n   ";
  }
  return out;
}

std::string ValueText(int nValue) {
  char buf[48];
  if (nValue >= 0) {
    std::snprintf(buf, sizeof buf, "%ld", static_cast<long>(nValue));
    return buf;
  }
  const long magnitude = std::labs(static_cast<long>(nValue));
  int digits = 0;
  float scaled = static_cast<float>(magnitude);
  // Each division by ten counts one decimal: 25 becomes 2.5, then 0.25, so -25 prints as "0.25"
  // and -30 keeps its zero as "0.30".
  while (scaled >= 1.0f) {
    scaled *= 0.1f;
    ++digits;
  }
  std::snprintf(buf, sizeof buf, "%0.*f", digits, static_cast<double>(scaled));
  return buf;
}

bool ShowsMoreMark(int nCells, int nTotal) {
  return nCells > kMaxShownCells || (nCells == kMaxShownCells && nTotal > kMaxShownCells);
}

RowHeights RowHeightsOf(int nFontHeight) {
  const int f = nFontHeight > 0 ? nFontHeight + 6 : 0;
  return {std::max(f, 21), std::max(f, 27), std::max(f, 22)};
}

// Title and header count as one row each. With heights 21, 27 and 22, a height of 200 leaves 152,
// and 1 + 1 + (152 - 44) / 22 gives 6.
int VisibleRows(const RowHeights& h, int nHeight) {
  const int a = nHeight >= 0 ? 1 : 0;
  const int c = nHeight >= 0 ? nHeight - h.title : nHeight;
  const int b = c >= 0 ? 1 : 0;
  const int e = c >= 0 ? c - h.header : c;
  if (h.row <= 0) return 0;
  return std::max(0, a + b + (e - 2 * h.row) / h.row);
}

int RowsNeeded(int nCells, int nCellWidth, int nWidth, bool bDepthShown) {
  int c = std::min(nCells, kMaxShownCells);
  // From 50 cells on, one more slot is reserved for the "..." mark, so 60 cells in 6 columns need
  // (51 + 5) / 6 = 9 rows.
  if (nCells >= kMaxShownCells) ++c;
  if (nCellWidth <= 0) return 0;
  const int columns = (nWidth - kOqBarWidth) / nCellWidth;
  if (columns <= 0) return 0;
  return (c + columns - 1) / columns + (bDepthShown ? kDepthRows : 0);
}

int NewScrollPos(int nType, const ScrollState& old, int nRows, int nVisible) {
  if (nType == 1 || nType == 5 || !old.known) return 0;
  const int end = std::max(0, nRows - nVisible + 1);
  int pos = old.pos;
  // A bar that stood at its bottom follows the new end: pos 6, page 5, max 10 meets the test, and
  // 14 rows with 5 visible move it to 10.
  if (old.pos + old.page == old.max + 1 || old.pos >= end) pos = end;
  return pos;
}

int ScrollTo(int nCode, const ScrollState& s, int nTrack, int nMin) {
  int pos = s.pos;
  switch (nCode) {
    case SB_LINEUP: pos -= 1; break;
    case SB_LINEDOWN: pos += 1; break;
    case SB_PAGEUP: pos -= s.page - 1; break;
    case SB_PAGEDOWN: pos += s.page - 1; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: pos = nTrack; break;
    default: break;
  }
  // The lower bound is applied last, so nMin wins when the page is larger than the range and this
  // limit turns negative.
  pos = std::min(pos, s.max - s.page + 1);
  return std::max(pos, nMin);
}

int FirstDepthLevel(const ScrollState& s) {
  // The last nine positions step through the levels: with max 20, position 11 still shows level 2
  // and position 13 shows level 4.
  if (s.max >= kDepthRows) return 2 + std::max(0, s.pos - (s.max - kDepthRows));
  return 2;
}

}  // namespace orderqueue
