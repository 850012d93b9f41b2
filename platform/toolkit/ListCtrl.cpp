/*
 * Appends list columns and sorts rows by the text of one column. Sort packs its settings into a
 * context, SortItemsEx calls CompareRows with pairs of row indexes, and Compare decides on the two
 * texts.
 */
#include "toolkit/ListCtrl.h"

#include <cstdlib>
#include <string>

IMPLEMENT_DYNAMIC(CXTListCtrl, CListCtrl)

CXTListCtrl::CXTListCtrl() = default;
CXTListCtrl::~CXTListCtrl() = default;

int CXTListCtrl::AddColumn(LPCSTR lpszCaption, int nWidth, int nFormat) {
  return InsertColumn(GetColumnCount(), lpszCaption, nFormat, nWidth);
}

namespace {

// The number a text shows ("1,234.5", "-3", " 12 "); false when it is no number.
bool SortNumberOf(const std::string& text, double* value) {
  std::string digits;
  for (char c : text)
    if (c != ',' && c != ' ') digits += c;
  if (digits.empty()) return false;
  char* end = nullptr;
  const double v = std::strtod(digits.c_str(), &end);
  // The whole text must be used up: "1,234.5" becomes "1234.5" and passes, while "12kg" stops at
  // the k and fails.
  if (!end || *end != '\0') return false;
  *value = v;
  return true;
}

// Returning the sign keeps fractions: a difference of 0.5 cast to int would count as equal.
int CompareSign(double d) { return d < 0 ? -1 : (d > 0 ? 1 : 0); }

struct SortContext {
  CListCtrl* list;
  int col;
  int type;
  bool ascending;
};

int CompareRows(LPARAM a, LPARAM b, LPARAM context) {
  const auto* c = reinterpret_cast<const SortContext*>(context);
  const int r = CXTSortClass::Compare(c->list->GetItemText(static_cast<int>(a), c->col),
                                      c->list->GetItemText(static_cast<int>(b), c->col), c->type);
  // Negating leaves 0 as 0, so equal rows keep their order when descending too.
  return c->ascending ? r : -r;
}

}  // namespace

CXTSortClass::CXTSortClass(CListCtrl* pList, int nCol) : m_pList(pList), m_nCol(nCol) {}

int CXTSortClass::Compare(const std::string& a, const std::string& b, int nType) {
  double x = 0;
  double y = 0;
  switch (nType) {
    case xtSortNumber: {
      if (!SortNumberOf(a, &x)) x = 0;
      if (!SortNumberOf(b, &y)) y = 0;
      return CompareSign(x - y);
    }
    case xtSortValue: {
      const bool nx = SortNumberOf(a, &x);
      const bool ny = SortNumberOf(b, &y);
      if (nx && ny) return CompareSign(x - y);
      // One number and one text: the number goes first when ascending, last when descending.
      if (nx != ny) return nx ? -1 : 1;
      return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
    }
    default:
      // Byte order puts "10" before "9". Unknown sort types end up here too.
      return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
  }
}

void CXTSortClass::Sort(BOOL bAscending, int nType) {
  if (!m_pList || m_nCol < 0) return;
  // The context can live on the stack because the sort finishes before this method returns.
  SortContext context{m_pList, m_nCol, nType, bAscending != FALSE};
  m_pList->SortItemsEx(CompareRows, reinterpret_cast<DWORD_PTR>(&context));
}
