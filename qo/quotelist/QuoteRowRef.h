#pragma once
// One element of the quote list pane's display order, and the ordering used to sort them.

#include <string>

#include "feed/Fields.h"
#include "win/TextCase.h"

struct CQuoteRowRef {
  // List rows of this value and above mark sub-title rows (the k-th has k x 1000000).
  static constexpr int kSubTitleBase = 1000000;

  int listRow = -1;
  int rowId = -1;
  double sortValue = FIELD_NO_VALUE;
  std::string symbolText;
  std::string sortText;

  bool IsSubTitle() const { return listRow >= kSubTitleBase; }
  // A row of the list with fewer than nListCount rows.
  bool IsListRow(int nListCount) const {
    return listRow >= 0 && listRow < kSubTitleBase && listRow < nListCount;
  }
};

// Ascending by list row (0) or row id (1); by text without regard to case (2) or by value (3),
// either way round. Equal keys never sort before each other.
struct CRowCompare {
  bool descending = false;
  int kind = 0;

  bool operator()(const CQuoteRowRef& a, const CQuoteRowRef& b) const {
    switch (kind) {
      case 0:
        return a.listRow < b.listRow;
      case 1:
        return a.rowId < b.rowId;
      case 2: {
        const int c = win::CompareNoCase(a.sortText, b.sortText);
        return descending ? c > 0 : c < 0;
      }
      default:
        return descending ? a.sortValue > b.sortValue : a.sortValue < b.sortValue;
    }
  }
};
