#pragma once
// CQTQotRepPaintMgr3: the paint manager of the third-generation price ladder. It draws as the
// trading grids' paint manager does; the ladder's caption row is one strip high and its footer
// (the header buttons over the bottom strip) two, so the grid's own layout and scroll range
// leave the same row area as the ladder's layout.

#include "qo/report/QotRepPaintMgr.h"

class CQTQotRepPaintMgr3 : public CQotRepPaintMgr {
  DECLARE_DYNCREATE(CQTQotRepPaintMgr3)

 public:
  CQTQotRepPaintMgr3();
  ~CQTQotRepPaintMgr3() override;

  int GetHeaderHeight() override;
  int GetFooterHeight() override;

  void SetStripHeight(int nHeight) { m_nStripHeight = nHeight; }
  int GetStripHeight() const { return m_nStripHeight; }

 private:
  int m_nStripHeight;
};
