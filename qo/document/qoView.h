#pragma once
// The view of a page document. It holds the page's child view once page views exist; until
// then it paints nothing of its own.

#include "win/Document.h"

class CqoView : public CView {
  DECLARE_DYNCREATE(CqoView)

 public:
  CqoView() = default;
  // TRUE while the view prints (print preview included).
  BOOL GetPrintFlag() const { return m_bPrinting; }

 protected:
  void OnDraw(CDC* pDC) override;

 private:
  BOOL m_bPrinting = FALSE;
};
