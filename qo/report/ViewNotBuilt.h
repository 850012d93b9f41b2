#pragma once
// The tab view that stands in for a view class the program does not have yet: a page layout's
// tab of such a class shows this, which says so, and the container's later tabs still come.

#include "qo/report/ViewBase.h"

class CViewNotBuilt : public CViewBase {
  DECLARE_DYNCREATE(CViewNotBuilt)

 public:
  // 此功能尚未提供。
  static constexpr UINT kNoticeId = 43695;

 protected:
  void OnDraw(CDC* pDC) override;
};
