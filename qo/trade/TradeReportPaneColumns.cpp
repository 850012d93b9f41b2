// The column sets of the trade report pane's grids.

#include "qo/trade/TradeReportPaneColumns.h"

#include <iterator>

#include "qo/report/QotReportCol.h"

namespace {

// Alignment flags: 4 left, 5 centred, 6 right (all vertically centred).
#define PLAIN(item, caption, width, align, visible) \
  { RUNTIME_CLASS(CQotReportCol), item, caption, width, -1, 1, align, 0, visible, 1 }
// The values are positional, so a change in ReportColumnDef's field order has to be followed in
// all four macros. A check column has its own column class, a fixed width of 19 and no sorting,
// and is shown.
#define CHECK(item, caption) \
  { RUNTIME_CLASS(CQotRepColCheck), item, caption, 19, 8, 0, 4, 1, 1, 0 }
// Shown, left aligned and not sortable, unlike the PLAIN columns, which can all be sorted.
#define NUMBER(item, caption, width) \
  { RUNTIME_CLASS(CQotReportCol), item, caption, width, -1, 0, 4, 0, 1, 0 }
// Hidden and centred; whether it sorts is left to the table.
#define LAST(item, caption, width, sortable) \
  { RUNTIME_CLASS(CQotReportCol), item, caption, width, -1, sortable, 5, 0, 0, 0 }

// The first value is the item number, the second the caption's text id. The check column is item 2
// here, 1 for futures and options and 0 for Hong Kong, so code must not assume one fixed index.
const ReportColumnDef kStockOrder[] = {
    PLAIN(0, 51001, 60, 5, 0),  PLAIN(1, 51025, 60, 5, 0),  CHECK(2, 51026),
    NUMBER(3, 51002, 57),       PLAIN(4, 51005, 60, 5, 1),  PLAIN(5, 51006, 60, 5, 1),
    PLAIN(6, 38109, 60, 5, 1),  PLAIN(7, 51007, 60, 6, 1),  PLAIN(8, 51011, 60, 6, 0),
    PLAIN(9, 51010, 60, 6, 1),  PLAIN(10, 51012, 60, 6, 1), PLAIN(11, 51008, 60, 6, 1),
    PLAIN(12, 51017, 60, 5, 1), PLAIN(13, 61002, 60, 5, 1), PLAIN(14, 51016, 60, 6, 0),
    PLAIN(15, 51004, 60, 5, 0), PLAIN(16, 51029, 60, 5, 0), PLAIN(17, 51024, 60, 5, 0),
    PLAIN(18, 51030, 60, 5, 0), LAST(19, 51027, 38, 0),
};

// The match tables have neither a check nor a NUMBER column.
const ReportColumnDef kStockMatch[] = {
    PLAIN(0, 51001, 60, 5, 0), PLAIN(1, 51025, 60, 5, 0), PLAIN(2, 51005, 60, 5, 1),
    PLAIN(3, 51006, 60, 5, 1), PLAIN(4, 38109, 60, 5, 1), PLAIN(5, 51007, 60, 6, 1),
    PLAIN(6, 51013, 60, 6, 1), PLAIN(7, 51003, 60, 5, 1), PLAIN(8, 51018, 60, 6, 0),
};

// Item numbers and positions differ here: item 14 stands at position 12, which moves items 12 and
// 13 to positions 13 and 14. From item 15 on they agree again, so an item number must not be used
// as an index into this table.
const ReportColumnDef kFutOptOrder[] = {
    PLAIN(0, 51001, 60, 5, 0),  CHECK(1, 51026),
    NUMBER(2, 51002, 38),       PLAIN(3, 51005, 60, 5, 1),
    PLAIN(4, 51006, 60, 5, 1),  PLAIN(5, 51007, 60, 6, 1),
    PLAIN(6, 61138, 60, 6, 0),  PLAIN(7, 51010, 60, 6, 1),
    PLAIN(8, 51012, 60, 6, 1),  PLAIN(9, 51008, 60, 6, 1),
    PLAIN(10, 51017, 60, 5, 1), PLAIN(11, 61012, 60, 5, 1),
    PLAIN(14, 51031, 60, 5, 1), PLAIN(12, 51016, 60, 6, 0),
    PLAIN(13, 51004, 60, 5, 0), PLAIN(15, 51029, 60, 5, 0),
    PLAIN(16, 51024, 60, 5, 0), LAST(17, 51027, 38, 0),
};

const ReportColumnDef kFutOptMatch[] = {
    PLAIN(0, 51001, 60, 5, 0), PLAIN(1, 51005, 60, 5, 1), PLAIN(2, 51028, 60, 5, 1),
    PLAIN(3, 51006, 60, 5, 1), PLAIN(4, 51007, 60, 6, 1), PLAIN(5, 51014, 60, 6, 1),
    PLAIN(6, 51003, 60, 5, 1), PLAIN(7, 51022, 60, 5, 0),
};

// No hidden column comes before the check column here, and the last column, though hidden like
// those of the other order tables, is sortable and 60 wide.
const ReportColumnDef kHKOrder[] = {
    CHECK(0, 51026),
    NUMBER(1, 51002, 38),
    PLAIN(2, 61002, 60, 5, 1),
    PLAIN(3, 61266, 60, 5, 1),
    PLAIN(4, 61325, 60, 5, 0),
    PLAIN(5, 61268, 60, 5, 1),
    PLAIN(6, 61041, 60, 5, 1),
    PLAIN(7, 61276, 60, 5, 1),
    PLAIN(8, 61269, 60, 6, 1),
    PLAIN(9, 61025, 60, 6, 1),
    PLAIN(10, 51022, 60, 5, 1),
    PLAIN(11, 61013, 60, 5, 1),
    PLAIN(12, 61051, 60, 6, 1),
    PLAIN(13, 61052, 60, 6, 0),
    PLAIN(14, 51008, 60, 6, 0),
    PLAIN(15, 61279, 60, 5, 0),
    PLAIN(16, 51017, 60, 5, 1),
    LAST(17, 51023, 60, 1),
};

const ReportColumnDef kHKMatch[] = {
    PLAIN(0, 61243, 60, 5, 0),  PLAIN(1, 61018, 60, 6, 0),  PLAIN(2, 61312, 60, 5, 1),
    PLAIN(3, 61021, 60, 5, 1),  PLAIN(4, 61017, 60, 6, 1),  PLAIN(5, 61051, 60, 6, 1),
    PLAIN(6, 61015, 60, 5, 1),  PLAIN(7, 61019, 60, 5, 1),  PLAIN(8, 61218, 60, 6, 0),
    PLAIN(9, 51020, 60, 6, 0),  PLAIN(10, 61091, 60, 5, 1), PLAIN(11, 51022, 60, 5, 1),
    PLAIN(12, 61244, 60, 5, 0),
};

#undef PLAIN
#undef CHECK
#undef NUMBER
#undef LAST

}  // namespace

// The result points into a constant table that lives as long as the program, so the caller must
// not free it. An unknown market gives null and a count of 0.
const ReportColumnDef* GetTradeReportColumns(int nMarket, BOOL bMatch, int* pCount) {
  const ReportColumnDef* pDefs = nullptr;
  int nCount = 0;
  switch (nMarket) {
    case kTradeReportStock:
      pDefs = bMatch ? kStockMatch : kStockOrder;
      // The size is taken from the arrays by name, since pDefs is a bare pointer that no longer
      // knows its length.
      nCount = bMatch ? std::size(kStockMatch) : std::size(kStockOrder);
      break;
    case kTradeReportFutOpt:
      pDefs = bMatch ? kFutOptMatch : kFutOptOrder;
      nCount = bMatch ? std::size(kFutOptMatch) : std::size(kFutOptOrder);
      break;
    case kTradeReportHK:
      pDefs = bMatch ? kHKMatch : kHKOrder;
      nCount = bMatch ? std::size(kHKMatch) : std::size(kHKOrder);
      break;
    default:
      break;
  }
  // The count may be left out, but the tables have no end marker, so a caller that walks the
  // columns needs it.
  if (pCount) *pCount = nCount;
  return pDefs;
}
