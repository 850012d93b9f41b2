#pragma once
// The form view: a view whose client area holds child controls, as a dialog's does. There are no
// dialog templates here: the template id is kept for the derived views, which create their
// controls in code (in OnCreate) and bind them in DoDataExchange.

#include "win/Dialog.h"
#include "win/Document.h"

class CFormView : public CView {
  DECLARE_DYNAMIC(CFormView)

 public:
  explicit CFormView(UINT nIDTemplate);

  UINT GetTemplateId() const { return m_nIDTemplate; }

  // Controls to members and back (FALSE saves the members into the controls).
  virtual void DoDataExchange(CDataExchange* /*pDX*/) {}
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

  // The size of the form's scrolling area; an empty size never scrolls. Kept for the callers:
  // the form scrolls nothing itself.
  void SetScrollSizes(int nMapMode, SIZE sizeTotal);
  CSize GetTotalSize() const { return m_totalSize; }

  // The controls get the members' values, then the view's OnUpdate runs.
  void OnInitialUpdate() override;

 protected:
  void OnDraw(CDC* /*pDC*/) override {}

  UINT m_nIDTemplate;
  int m_nMapMode = 1;  // MM_TEXT
  CSize m_totalSize;
};
