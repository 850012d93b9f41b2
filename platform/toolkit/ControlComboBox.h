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

// The drop-down of a combo box: a popup bar that knows its combo. A drop-down that has a list
// window (HasListWindow) shows as that window under the combo: one row per item, the row under
// the mouse highlighted, a click on a row chooses it, a click elsewhere or the loss of the mouse
// closes it; it answers the list box's LB_GETCOUNT, LB_GETTEXT, LB_GETTEXTLEN, LB_ITEMFROMPOINT
// and LB_GETITEMRECT. The others show as a popup menu.
class CXTPControlComboBoxList : public CXTPPopupBar {
  DECLARE_DYNCREATE(CXTPControlComboBoxList)

 public:
  CXTPControlComboBoxList();
  ~CXTPControlComboBoxList() override;
  CXTPControlComboBox* GetComboBox() const;
  // Rows shown at most.
  int GetMaxRows() const { return m_nMaxRows; }
  void SetMaxRows(int nRows) { m_nMaxRows = nRows; }

  // ---- The list window ----
  virtual BOOL HasListWindow() const { return FALSE; }
  // The hidden popup window of the list, owned by pOwner (may be null); TRUE when it exists.
  BOOL CreateListWindow(CWnd* pOwner);
  int GetItemHeight() const;
  // The row under a client point (-1: none), the rectangle of a row in client coordinates.
  int ItemFromPoint(CPoint point) const;
  CRect GetItemRect(int nIndex) const;
  int GetTopIndex() const { return m_nTopIndex; }
  int GetHotItem() const { return m_nHot; }
  // Rows the list shows for its items: min(max rows, items), at least one.
  virtual int GetVisibleRows() const;
  // Where the list goes under the combo (screen): the rows' height + 4, the drop-down width
  // when set, else the combo's.
  virtual CRect GetListRect() const;
  // Shows the list under its combo and runs it: the row chosen, -1 when it was dismissed.
  int TrackList();
  BOOL IsTracking() const { return m_bTracking; }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  INT_PTR OnToolHitTest(CPoint, TOOLINFO*) const override { return -1; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
  void OnCaptureChanged(CWnd* pWnd) override;
  CFont* GetListFont() const;

 private:
  void EndTrack(int nResult);
  int m_nMaxRows = 0;
  int m_nTopIndex = 0;
  int m_nHot = -1;
  BOOL m_bTracking = FALSE;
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
