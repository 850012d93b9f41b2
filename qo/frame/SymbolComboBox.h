#pragma once
// The symbol combo box of the toolbars: the user types a symbol (2330.TW, or a piece of a code
// or a name) and the box offers the recently used symbols that match, each with its name, in a
// drop-down list below it; Enter (or a choice in the list) executes the box's command, which
// the main frame turns into the symbol. The box only collects the text; resolving it belongs
// to the frame.
//
// CSymbolComboBox is the toolkit's editable combo with an edit window of its own
// (CSymbolComboEdit: it knows when an input-method composition is open) and a drop-down of its
// own (CSymbolComboBoxList), whose window (CSymbolListBox) is a popup list owned by the box's
// main frame: it shows without taking the keyboard from the edit, draws its items through the
// drop-down, and lets the user drag its bottom edge to resize it.

#include <memory>
#include <string>
#include <vector>

#include "toolkit/ControlComboBox.h"
#include "win/Wnd.h"

class CDC;
class CFont;
class CSymbolComboBox;
class CSymbolComboBoxList;

// The edit window of the symbol combo boxes.
class CSymbolComboEdit : public CXTPEdit {
 public:
  explicit CSymbolComboEdit(CXTPControl* pControl) : CXTPEdit(pControl) {}

  // An input-method composition is open (between WM_IME_STARTCOMPOSITION and
  // WM_IME_ENDCOMPOSITION, and never after the focus left).
  BOOL IsComposing() const { return m_nComposing != 0; }
  // The box the window belongs to; null once the box is gone.
  CSymbolComboBox* GetBox() const;
  // The caret at the end of the text, scrolled into view.
  void MoveCaretToEnd();

 protected:
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnSetFocus(CWnd* pOldWnd) override;
  void OnKillFocus(CWnd* pNewWnd) override;
  // The focus is leaving while the user resizes the drop-down: the height is kept and the
  // focus stays. TRUE when that was the case.
  BOOL KeepFocusWhileResizing();

  int m_nComposing = 0;
};

// The drop-down's window: a list of the box's items (one row each, the item height apart),
// scrolled by the wheel, the keys and a scroll bar, framed by a one-pixel border and a sizing
// strip along the bottom.
class CSymbolListBox : public CWnd {
 public:
  // The bottom strip that sizes the list.
  static constexpr int kGripHeight = 5;
  // Border and strip together: the height the rows do not get.
  static constexpr int kFrameHeight = 2 + kGripHeight;

  explicit CSymbolListBox(CSymbolComboBoxList* pOwner) : m_pOwner(pOwner) {}

  // A popup owned by pOwnerWnd's window that never takes the keyboard.
  BOOL CreateList(CWnd* pOwnerWnd);
  void SetListFont(CFont* pFont);
  CFont* GetListFont() const { return m_pFont; }

  int GetCount() const;
  // The highlighted row, -1 for none.
  int GetCurSel() const { return m_nCurSel; }
  // Highlights a row (-1: none) and scrolls it into view.
  void SetCurSel(int nIndex);
  int GetTopIndex() const { return m_nTopIndex; }
  void SetTopIndex(int nIndex);
  int GetItemHeight() const { return m_nItemHeight; }
  void SetItemHeight(int nHeight);
  // Rows that fit between the border and the sizing strip.
  int GetVisibleRows() const;
  // A row's rectangle in client coordinates (empty when it is not shown).
  CRect GetItemRect(int nIndex) const;
  // The row under a client point, -1 for none.
  int ItemFromPoint(CPoint point) const;
  // HTBOTTOM on the sizing strip, HTBORDER on the rest of the frame, else HTCLIENT.
  int HitTestFrame(CPoint point) const;
  // A list box's own keys: Up, Down, Page Up, Page Down, Home, End move the highlight; the new
  // row, or -2 for any other key.
  int MoveSelection(UINT nChar);
  // The items changed: the highlight goes and the rows are drawn again.
  void OnItemsChanged();
  BOOL IsResizing() const { return m_bResizing; }
  void SetResizing(BOOL bResizing) { m_bResizing = bResizing; }

 protected:
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
  void OnCaptureChanged(CWnd* pWnd) override;
  void OnShowWindow(BOOL bShow, UINT nStatus) override;
  void OnSize(UINT nType, int cx, int cy) override;

 private:
  CRect RowsRect() const;
  CRect ScrollBarRect() const;
  CRect ThumbRect() const;
  int MaxTopIndex() const;
  void DrawFrame(CDC* pDC, const CRect& rcWindow);
  void DrawScrollBar(CDC* pDC);

  enum class Drag { None, Rows, Resize, Thumb };

  CSymbolComboBoxList* m_pOwner;  // not owned: the drop-down owns this window
  CFont* m_pFont = nullptr;       // the command bars' font, not owned
  int m_nCurSel = -1;
  int m_nTopIndex = 0;
  int m_nItemHeight = 16;
  BOOL m_bResizing = FALSE;
  Drag m_drag = Drag::None;
  int m_nDragOffset = 0;  // resize: window bottom - cursor; thumb: cursor - thumb top
};

// The drop-down of a symbol combo box.
class CSymbolComboBoxList : public CXTPControlComboBoxList {
  DECLARE_DYNCREATE(CSymbolComboBoxList)

 public:
  // pParent (may be null) owns the list window; without one the box's frame does.
  explicit CSymbolComboBoxList(CWnd* pParent = nullptr);
  ~CSymbolComboBoxList() override;

  CSymbolComboBox* GetSymbolBox() const;
  // The list window, made when the drop-down first opens; null before.
  CSymbolListBox* GetListBox() const { return m_pListBox.get(); }
  BOOL IsListVisible() const;
  BOOL IsResizing() const { return m_pListBox && m_pListBox->IsResizing(); }
  void SetResizing(BOOL bResizing);
  BOOL IsSized() const { return m_bSized; }
  void SetSized(BOOL bSized) { m_bSized = bSized; }
  // Five times the height of "國" in the list's font, plus 6.
  int GetMinHeight() const { return m_nMinHeight; }

  // Makes the list window (when there is none): a popup owned by the parent window.
  BOOL CreateListWindow();
  // Sets the list's font, lets the site prepare the popup, gives it its height (kept from its
  // first placement, else the stored "SymbolWindowHeight", else from the recent-symbol count),
  // its width and its place under the box.
  virtual void PlaceList();
  // Keys while the drop-down is open: 0 not handled, 1 handled, 2 go on to the application.
  virtual int OnListKeyDown(UINT nChar);
  // One row: background, the symbol text, and its name in blue beside it.
  virtual void DrawItem(CDC* pDC, int nIndex, const CRect& rcItem, BOOL bSelected);
  // The left button went up over a row (-1: none): the row's text becomes the box's choice and
  // the box executes.
  virtual void OnListLButtonUp(int nIndex);
  // The list window is being shown or hidden.
  virtual void OnListShow(BOOL bShow);
  // The user finished dragging the bottom edge: the height is stored for the next runs.
  virtual void OnListResized();

 protected:
  // The box's text choice of a row and the execute, for Enter and a click.
  void ChooseAndExecute(int nIndex);
  // The name of a "code.exchange" text, empty when unknown.
  static std::string NameOf(const std::string& text);

  CWnd* m_pParentWnd;  // not owned
  BOOL m_bSized = FALSE;
  int m_nMinHeight = 0;
  std::unique_ptr<CSymbolListBox> m_pListBox;
};

class CSymbolComboBox : public CXTPControlComboBox {
  DECLARE_DYNCREATE(CSymbolComboBox)

 public:
  // pParent: the window the drop-down list belongs to (null: the box's frame).
  explicit CSymbolComboBox(CWnd* pParent = nullptr);
  ~CSymbolComboBox() override;

  CSymbolComboBoxList* GetSymbolList() const;
  CSymbolComboEdit* GetSymbolEdit() const;
  BOOL IsComposing() const;

  // Clears the drop-down and adds the recent symbols that match the text: every one for an
  // empty text, else those whose match key (code, exchange and name, in capitals) holds the
  // text in capitals without its dots. The recent list's order is kept.
  void FillList(const std::string& text);
  // Opens the drop-down window without taking the keyboard from the edit; -1 (the choice comes
  // later, by Enter or a click).
  int ShowDropDown() override;
  // Asks the frame's command handlers for the box's enabled state now.
  void UpdateEnabledState();
  void CloseDropDown();

  void OnEditChanged() override;
  void OnClick(BOOL bKeyboard = FALSE, CPoint pt = CPoint(0, 0)) override;
  int OnHookKeyDown(UINT nChar, LPARAM lParam) override;
  void OnKillFocus(HWND hWndNew) override;

  // The main frame that holds the box (null when none).
  CWnd* GetOwnerFrame() const;
  // Gives the keyboard to the main frame and repaints the host toolbar.
  void ReturnFocusToFrame();
  // The pane type of the active pane of the active page of the frame's active document; -1
  // when there is none.
  int GetActivePaneType() const;

 protected:
  CXTPEdit* CreateEditWindow() override;
  // The last step of a click: the drop-down with every recent symbol.
  virtual void OpenFromClick();
  // The edit has the keyboard.
  BOOL EditHasFocus() const;
};
