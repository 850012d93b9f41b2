#pragma once
// A combo box on a bar: a list of texts with item data, the selection, an edit text for the
// editable kind, and the width of its drop-down. Clicking it opens the list as a popup menu
// (answered by the scripted modal hook in tests); choosing an item selects it and executes the
// control.

#include <string>
#include <vector>

#include "toolkit/ControlEdit.h"
#include "toolkit/PopupBar.h"

class CXTPControlComboBox;

// The drop-down of a combo box: a popup bar that knows its combo.
class CXTPControlComboBoxList : public CXTPPopupBar {
  DECLARE_DYNCREATE(CXTPControlComboBoxList)

 public:
  CXTPControlComboBoxList();
  CXTPControlComboBox* GetComboBox() const;
  // Rows shown at most.
  int GetMaxRows() const { return m_nMaxRows; }
  void SetMaxRows(int nRows) { m_nMaxRows = nRows; }

 private:
  int m_nMaxRows = 0;
};

class CXTPControlComboBox : public CXTPControl {
  DECLARE_DYNCREATE(CXTPControlComboBox)

 public:
  CXTPControlComboBox();
  ~CXTPControlComboBox() override;

  // ---- Items ----
  int AddString(LPCSTR lpszString);
  int InsertString(int nIndex, LPCSTR lpszString);
  BOOL DeleteItem(int nIndex);
  void ResetContent();
  int GetCount() const { return static_cast<int>(m_items.size()); }
  // "" out of range.
  std::string GetLBText(int nIndex) const;
  DWORD_PTR GetItemData(int nIndex) const;
  int SetItemData(int nIndex, DWORD_PTR dwItemData);
  // Case-insensitive whole-text match after nStartAfter (-1: from the top); -1 when none.
  int FindStringExact(int nStartAfter, LPCSTR lpszFind) const;

  // ---- Selection and text ----
  int GetCurSel() const { return m_nCurSel; }
  // -1 clears; out of range: -1 (CB_ERR) and nothing changes. The edit text follows.
  int SetCurSel(int nIndex);
  std::string GetEditText() const;
  void SetEditText(LPCSTR lpszText);
  // Editable (drop-down) or a plain list (drop-down list).
  BOOL GetDropDownListStyle() const { return m_bDropDownList; }
  void SetDropDownListStyle(BOOL bDropDownList = TRUE);
  CXTPEdit* GetEditCtrl() const { return m_pEdit.get(); }

  // ---- Drop-down ----
  int GetDropDownWidth() const { return m_nDropDownWidth; }
  void SetDropDownWidth(int nWidth) { m_nDropDownWidth = nWidth; }
  int GetDropDownItemCount() const { return m_nDropDownItemCount; }
  void SetDropDownItemCount(int nCount) { m_nDropDownItemCount = nCount; }
  // The drop-down bar; the combo owns it. Setting one deletes the old one.
  CXTPControlComboBoxList* GetCommandBar() const { return m_pDropDown.get(); }
  void SetCommandBar(CXTPControlComboBoxList* pList);
  BOOL GetDroppedState() const { return m_bDropped; }
  // Opens the list; the chosen index or -1.
  virtual int ShowDropDown();

  CSize GetSize(CXTPPaintManager* pPaintManager, BOOL bHorz) override;
  void SetRect(const CRect& rcControl) override;
  void SetParent(CXTPCommandBar* pParent) override;
  void Draw(CDC* pDC) override;
  void OnClick(BOOL bKeyboard = FALSE, CPoint pt = CPoint(0, 0)) override;
  virtual void OnEditChanged();
  // The selection changed by the user.
  virtual void OnSelChanged();
  // Taking the keyboard remembers the selection and the edit text (GetFocusedSel,
  // GetFocusedText), so that a box can go back to them.
  void OnSetFocus(HWND hWndOld) override;
  int GetFocusedSel() const { return m_nFocusedSel; }
  const std::string& GetFocusedText() const { return m_strFocusedText; }

 protected:
  struct Item {
    std::string text;
    DWORD_PTR data = 0;
  };
  void UpdateEditWindow();
  // The box is putting its own text into the edit window: the change notice that follows is
  // no typing.
  BOOL IsUpdatingEdit() const { return m_bUpdatingEdit; }
  // The edit window of an editable box (see CXTPControlEdit::CreateEditWindow).
  virtual CXTPEdit* CreateEditWindow();

  std::vector<Item> m_items;
  int m_nCurSel = -1;
  std::string m_strEditText;
  BOOL m_bDropDownList = TRUE;
  int m_nDropDownWidth = 0;
  int m_nDropDownItemCount = 12;
  BOOL m_bDropped = FALSE;
  BOOL m_bUpdatingEdit = FALSE;
  int m_nFocusedSel = -1;
  std::string m_strFocusedText;
  std::unique_ptr<CXTPControlComboBoxList> m_pDropDown;
  std::unique_ptr<CXTPEdit> m_pEdit;
};
