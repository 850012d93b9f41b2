#pragma once
// The order of the quote list pane's rows by one column: the sort key of a row for a field (text
// or number, "no value" for what the symbol cannot give) and the stable sort of the runs between
// sub-title rows. Pure rules over a key and what the pane knows of the row beside it.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "feed/Fields.h"
#include "qo/quotelist/QuoteRowRef.h"

class CStockKey;

// What the pane holds of a row beside its key, for the few fields that read it.
struct QuoteSortExtras {
  // Fields 47, 48, 51, 52, 78 and 79 read their alternate fields (a listed stock whose quote
  // carries them).
  bool mapListedFields = false;
  // Fields 66 and 217: the text the field table shows for the row.
  std::string fieldTableText = "--";
  // Fields 137 to 144 and 265 to 271: the underlying's key and value.
  const CStockKey* spotKey = nullptr;
  double spotValue = FIELD_NO_VALUE;
  // Fields 159 and 160: the underlying ratio's text and value.
  std::string ratioText = "--";
  double ratioValue = FIELD_NO_VALUE;
  // Field 253: the row has K-bar values.
  bool inKBarMap = false;
  // Field 1000: the row's message text.
  std::string messageText;
};

// The keys a sort computed for plain numeric fields (read from the field's own text), by list
// row: the next sort reuses a row's key while the key, the field, its raw value and the
// decimals are the same, instead of formatting and reading the text again.
class CSortKeyCache {
 public:
  struct Entry {
    const CStockKey* key = nullptr;
    int field = -1;
    int32_t raw = 0;
    int decimals = 0;
    double value = 0;
  };
  // The entry of a list row (made on first use); null for a negative row.
  Entry* At(int listRow);
  void Clear() { m_entries.clear(); }

 private:
  std::vector<Entry> m_entries;
};

namespace quotesort {

// Fields ordered by their text; all others by their value.
bool IsTextField(int field);

// The field's text t and raw value v for a key, as the sort reads them ("--" for none).
void ReadSortSource(int field, const CStockKey& key, const QuoteSortExtras& extras, std::string& t,
                    double& v);

// The number a numeric field sorts by; FIELD_NO_VALUE for none.
double SortValueOf(int field, const CStockKey& key, const std::string& t, double v);

// Sets the row's sort key for the field: sortText for text fields, sortValue for the others. A
// row without a key gets no value and "--". Returns whether the key differs from the one the row
// held.
// A field sorted by the number of its text takes the number from the key's value, without the
// text. With a cache, the other plain numeric fields reuse the key of the row's last sort when
// nothing it depends on changed.
bool ComputeSortKey(int field, const CStockKey* key, const QuoteSortExtras& extras,
                    CQuoteRowRef& row, CSortKeyCache* cache = nullptr);

// The keys of a batch's rows for the field: each list row named (in any order, repeats allowed)
// gets its key at the place placeOf gives it (none: skipped), keyOf[listRow] its key (null or
// past the end: no key), and changed[place] is set where the key differs from the one the row
// held (a flag already set stays set). The same keys and flags as ComputeSortKey row by row.
void ReKeyRows(int field, std::span<const int> listRows, std::span<const CStockKey* const> keyOf,
               const QuoteSortExtras& extras, std::vector<CQuoteRowRef>& rows,
               const std::vector<int>& placeOf, std::vector<char>& changed,
               CSortKeyCache* cache = nullptr);

// Sorts each run of rows between the given sub-title rows by itself (the whole range when there
// are none), stable, descending for state 1 and ascending otherwise; rows without a value end
// last descending and first ascending. State 0 leaves the rows alone.
void SortSegments(std::vector<CQuoteRowRef>& rows, int state, bool isText,
                  const std::vector<int>& subTitleRows);

// Sorts again rows that SortSegments put in order (for the same state, kind of key and sub-title
// rows, from list order) after some of their keys changed: changed[i] for rows[i]. Only the
// changed rows are sorted; they are merged into the others, which keep their order. Rows of equal
// keys keep list order (listRow, or rowId with byRowId), so the result is the one SortSegments
// gives the rows in list order. State 0 leaves the rows alone.
// With placeOf, it is set to each list row's place in the new order (-1 for a list row no row
// holds; sized to the largest list row held): the places the next batch's notices need. State 0
// leaves it alone too.
// From this many rows ReSortChanged moves the rows in place, beside a list of the changed rows
// alone; shorter lists are moved into a second list.
inline constexpr size_t kInPlaceRows = 8192;

void ReSortChanged(std::vector<CQuoteRowRef>& rows, int state, bool isText,
                   const std::vector<int>& subTitleRows, const std::vector<char>& changed,
                   bool byRowId = false, std::vector<int>* placeOf = nullptr);

}  // namespace quotesort
