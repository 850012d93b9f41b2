#pragma once
// The toolkit's list header: a header control drawn by a theme object, with a sort arrow on one
// column. A theme draws the strip's background, then each item's background and text, then the
// arrow; every step is a virtual operation over a draw record (DRAWITEMSTRUCT: the device
// context, the rectangle, the item index in itemID).

#include <memory>
#include <vector>

#include "win/ListCtrl.h"

class CXTHeaderCtrl;

class CXTHeaderTheme {
 public:
  CXTHeaderTheme();
  virtual ~CXTHeaderTheme();
  CXTHeaderTheme(const CXTHeaderTheme&) = delete;
  CXTHeaderTheme& operator=(const CXTHeaderTheme&) = delete;

  // The whole strip: OnDrawBackground over the client rectangle (itemID -1), then for each item
  // OnDrawItemBackground and OnDrawItemText, then the sort arrow of the sorted item.
  virtual void DrawHeader(CDC* pDC, CXTHeaderCtrl* pHeader);
  virtual void OnDrawBackground(LPDRAWITEMSTRUCT lpDIS);
  virtual void OnDrawItemBackground(LPDRAWITEMSTRUCT lpDIS);
  // The item's text, in its alignment, inset 6 pixels, on one line with an ellipsis.
  virtual void OnDrawItemText(LPDRAWITEMSTRUCT lpDIS, CXTHeaderCtrl* pHeader);
  // A small triangle at the right end of the item: up when ascending.
  virtual void OnDrawItemSortArrow(LPDRAWITEMSTRUCT lpDIS, BOOL bAscending);

  COLORREF m_clrFace;
  COLORREF m_clrShadow;
  COLORREF m_clrText;
};

class CXTHeaderCtrl : public CHeaderCtrl {
  DECLARE_DYNAMIC(CXTHeaderCtrl)

 public:
  CXTHeaderCtrl();
  ~CXTHeaderCtrl() override;

  // The header takes over the theme (null: the plain theme).
  void SetTheme(CXTHeaderTheme* pTheme);
  CXTHeaderTheme* GetTheme() const { return m_pTheme.get(); }

  // The arrow shows on the column (-1: on none). Returns the column that had it.
  int SetSortImage(int nCol, BOOL bAsc);
  // The column with the arrow (-1: none) and its direction.
  int GetSortedCol(BOOL* pbAscending = nullptr) const;

  // A frozen column keeps its width: a drag of its right edge does not resize it.
  void FreezeColumn(int nCol);
  BOOL IsColFrozen(int nCol) const;

 protected:
  void DrawHeader(CDC* pDC) override;
  BOOL CanTrackItem(int nItem) const override { return !IsColFrozen(nItem); }

  std::unique_ptr<CXTHeaderTheme> m_pTheme;
  int m_nSortedCol = -1;
  BOOL m_bAscending = TRUE;
  std::vector<int> m_frozen;
};
