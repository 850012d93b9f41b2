#pragma once
// An edit box on a bar: its text, and (once the bar has a window) an edit window of the
// toolkit's class CXTPEdit over the control's rectangle. Enter in the edit executes the control.

#include <memory>
#include <string>

#include "toolkit/Control.h"
#include "win/Controls.h"

class CXTPControl;

// The edit window of edit and combo controls. Keys reach the control's OnHookKeyDown first;
// Enter then executes the control. Focus changes go to the control.
class CXTPEdit : public CEdit {
  DECLARE_DYNAMIC(CXTPEdit)

 public:
  explicit CXTPEdit(CXTPControl* pControl = nullptr) : m_pControl(pControl) {}
  // The text of the edit window while it exists, else the text its control keeps.
  static std::string TextOf(const CXTPEdit* pEdit, const std::string& kept);
  CXTPControl* GetControl() const { return m_pControl; }
  // The control is going: the window forgets it.
  void DetachControl() { m_pControl = nullptr; }
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  void OnSetFocus(CWnd* pOldWnd) override;
  void OnKillFocus(CWnd* pNewWnd) override;

 private:
  CXTPControl* m_pControl;  // not owned
};

class CXTPControlEdit : public CXTPControl {
  DECLARE_DYNCREATE(CXTPControlEdit)

 public:
  CXTPControlEdit();
  ~CXTPControlEdit() override;

  std::string GetEditText() const;
  void SetEditText(LPCSTR lpszText);
  BOOL GetReadOnly() const { return m_bReadOnly; }
  void SetReadOnly(BOOL bReadOnly);
  // The edit window, or null while the control has no window of its own.
  CXTPEdit* GetEditCtrl() const { return m_pEdit.get(); }

  CSize GetSize(CXTPPaintManager* pPaintManager, BOOL bHorz) override;
  void SetRect(const CRect& rcControl) override;
  void SetParent(CXTPCommandBar* pParent) override;
  void Draw(CDC* pDC) override;
  void OnClick(BOOL bKeyboard = FALSE, CPoint pt = CPoint(0, 0)) override;
  // The edit window's text changed.
  virtual void OnEditChanged();

 protected:
  // The edit window the control makes when its bar lays it out (a derived control may make one
  // of its own class); the control owns it.
  virtual CXTPEdit* CreateEditWindow();

  std::string m_strEditText;
  BOOL m_bReadOnly = FALSE;
  std::unique_ptr<CXTPEdit> m_pEdit;
};
