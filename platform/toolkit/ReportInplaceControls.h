#pragma once
// The windows the report control edits with: the in-place edit over an item, the drop-down list
// of an item's choices and the small buttons beside the edit (drop-down arrow, "...", spin).
// The control owns one edit and one list and reuses them for every item; the buttons belong to
// the edit options and become windows of the control while their item is edited.
//
// Keys in the edit: Enter takes the text (the item's OnCancelEdit with bApply), Escape puts the
// old caption back, Up and Down step the number of an item with a spin button. The list takes a
// choice with a click or Enter and closes on Escape or when it loses the focus.

#include <string>
#include <vector>

#include "toolkit/ReportDefines.h"
#include "win/Controls.h"
#include "win/Wnd.h"

class CXTPReportRecordItemConstraint;
class CXTPReportRecordItemConstraints;

class CXTPReportInplaceControlBase {
 public:
  // The item being edited where it is (all null while nothing is edited).
  const XTP_REPORTRECORDITEM_ARGS& GetItemArgs() const { return m_args; }
  CXTPReportRecordItem* GetItem() const { return m_args.pItem; }
  CXTPReportControl* GetControl() const { return m_args.pControl; }
  void SetItemArgs(const XTP_REPORTRECORDITEM_ARGS* pItemArgs);

 protected:
  XTP_REPORTRECORDITEM_ARGS m_args;
};

class CXTPReportInplaceEdit : public CEdit, public CXTPReportInplaceControlBase {
  DECLARE_DYNAMIC(CXTPReportInplaceEdit)

 public:
  CXTPReportInplaceEdit();
  ~CXTPReportInplaceEdit() override;

  // Shows the edit over pItemArgs->rcItem with the text (a child of the control, made on first
  // use) and focuses it.
  virtual void Create(XTP_REPORTRECORDITEM_ARGS* pItemArgs, const std::string& strText);
  // Hides it and forgets the item.
  virtual void HideWindow();
  // The caption the item had when editing began.
  const std::string& GetOriginalText() const { return m_strOriginal; }

  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnKillFocus(CWnd* pNewWnd) override;
  UINT OnGetDlgCode() override;

 protected:
  std::string m_strOriginal;
};

class CXTPReportInplaceList : public CWnd, public CXTPReportInplaceControlBase {
  DECLARE_DYNAMIC(CXTPReportInplaceList)

 public:
  CXTPReportInplaceList();
  ~CXTPReportInplaceList() override;

  // Opens under pItemArgs->rcItem with the choices (the current one selected, by the item's
  // caption) and takes the focus.
  virtual void Create(XTP_REPORTRECORDITEM_ARGS* pItemArgs,
                      CXTPReportRecordItemConstraints* pConstraints);
  // The item's choice: the item's OnConstraintChanged, the parent told, editing ends.
  virtual void Apply();
  // Closes without a choice.
  virtual void Cancel();

  int GetCount() const { return static_cast<int>(m_items.size()); }
  int GetCurSel() const { return m_nCurSel; }
  void SetCurSel(int nIndex);
  // The entry at a point (client coordinates), -1 for none.
  int ItemFromPoint(CPoint point) const;
  CRect GetItemRect(int nIndex) const;
  std::string GetItemText(int nIndex) const;

  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnKillFocus(CWnd* pNewWnd) override;

 protected:
  int ItemHeight() const;
  // Hides the list and forgets the item.
  void Close();
  std::vector<CXTPReportRecordItemConstraint*> m_items;  // not owned: the options' choices
  int m_nCurSel = -1;
  int m_nTopIndex = 0;
  BOOL m_bClosing = FALSE;
};

class CXTPReportInplaceButton : public CWnd, public CXTPReportInplaceControlBase {
  DECLARE_DYNAMIC(CXTPReportInplaceButton)

 public:
  explicit CXTPReportInplaceButton(UINT nID);
  ~CXTPReportInplaceButton() override;

  // Shows the button at rcButton (client coordinates of the control; made on first use).
  virtual void Create(XTP_REPORTRECORDITEM_ARGS* pItemArgs, CRect rcButton);
  virtual void HideWindow();
  UINT GetID() const { return m_nID; }
  // Its width beside the edit.
  int GetWidth() const { return m_nWidth; }
  // +1 (upper half) or -1 (lower half) of a spin button while it is pressed; 0 otherwise.
  int GetSpinDirection() const { return m_nSpinDirection; }
  BOOL IsPressed() const { return m_bPressed; }
  // Presses the button as the user's click does (the item's OnInplaceButtonDown).
  void Press(int nSpinDirection = 0);

  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;

 protected:
  UINT m_nID;
  int m_nWidth = 17;
  int m_nSpinDirection = 0;
  BOOL m_bPressed = FALSE;
};
