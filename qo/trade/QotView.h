#pragma once
// The view of the trade page tab: it holds the trading area of the frame. The trading area comes
// with the trade pages; until then the view paints nothing of its own.

#include <string>

#include "win/Document.h"

class CQotView : public CView {
  DECLARE_DYNCREATE(CQotView)

 public:
  CQotView() = default;
  // The title the frame shows for the trade page tab.
  std::string GetTitleText() const { return m_strTitle; }

 protected:
  void OnDraw(CDC* pDC) override;

 private:
  std::string m_strTitle;
};
