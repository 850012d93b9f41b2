#pragma once
// The clip the drawn cells of the trade records paint in: the cell from one pixel above its top
// (the row's grid line), the DC's state restored afterwards.

#include "win/Dc.h"

class CQotCellClip {
 public:
  CQotCellClip(CDC* pDC, const CRect& rc) : m_pDC(pDC), m_nSaved(pDC->SaveDC()) {
    pDC->IntersectClipRect(rc.left, rc.top - 1, rc.right, rc.bottom);
  }
  ~CQotCellClip() { m_pDC->RestoreDC(m_nSaved); }
  CQotCellClip(const CQotCellClip&) = delete;
  CQotCellClip& operator=(const CQotCellClip&) = delete;

 private:
  CDC* m_pDC;
  int m_nSaved;
};
