#pragma once
// The toolkit's list control and its column sorter.

#include "win/ListCtrl.h"

class CXTListCtrl : public CListCtrl {
  DECLARE_DYNAMIC(CXTListCtrl)

 public:
  CXTListCtrl();
  ~CXTListCtrl() override;

  // Appends a column; its index, -1 on failure.
  int AddColumn(LPCSTR lpszCaption, int nWidth, int nFormat = LVCFMT_LEFT);
};

// How CXTSortClass compares two texts of a column.
enum XTSortType {
  xtSortString = 0,  // as texts (bytes)
  xtSortNumber = 1,  // as numbers (thousands separators skipped); a text that is none counts 0
  xtSortValue = 2,   // numbers as numbers, other texts as texts, numbers before texts
};

// Sorts the rows of a list by the texts of one column (stable: equal texts keep their order).
class CXTSortClass {
 public:
  CXTSortClass(CListCtrl* pList, int nCol);
  void Sort(BOOL bAscending, int nType);

  // The comparison of two texts under a sort type (negative: a goes first).
  static int Compare(const std::string& a, const std::string& b, int nType);

 private:
  CListCtrl* m_pList;  // not owned
  int m_nCol;
};
