#pragma once
// Standard controls: each is a CWnd with a toolkit widget inside that reports to its parent as
// the system's controls do (WM_COMMAND with the control id, the notification code and the
// control's handle; WM_NOTIFY where the system uses it). Created in code, never from templates.

#include <memory>
#include <string>
#include <vector>

#include "win/Time.h"
#include "win/ToolTips.h"
#include "win/Wnd.h"

namespace win::detail {
struct ControlImpl;
}
struct DRAWITEMSTRUCT;
struct MEASUREITEMSTRUCT;
struct COMPAREITEMSTRUCT;

// ---- Edit ----
constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_CENTER = 0x0001;
constexpr DWORD ES_RIGHT = 0x0002;
constexpr DWORD ES_MULTILINE = 0x0004;
constexpr DWORD ES_UPPERCASE = 0x0008;
constexpr DWORD ES_LOWERCASE = 0x0010;
constexpr DWORD ES_PASSWORD = 0x0020;
constexpr DWORD ES_AUTOVSCROLL = 0x0040;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_NOHIDESEL = 0x0100;
constexpr DWORD ES_READONLY = 0x0800;
constexpr DWORD ES_WANTRETURN = 0x1000;
constexpr DWORD ES_NUMBER = 0x2000;
constexpr UINT EN_SETFOCUS = 0x0100;
constexpr UINT EN_KILLFOCUS = 0x0200;
constexpr UINT EN_CHANGE = 0x0300;
constexpr UINT EN_UPDATE = 0x0400;
constexpr UINT EN_MAXTEXT = 0x0501;
constexpr UINT EM_GETSEL = 0x00B0;
constexpr UINT EM_SETSEL = 0x00B1;
constexpr UINT EM_REPLACESEL = 0x00C2;
constexpr UINT EM_LIMITTEXT = 0x00C5;
constexpr UINT EM_SETPASSWORDCHAR = 0x00CC;
constexpr UINT EM_GETPASSWORDCHAR = 0x00D2;
constexpr UINT EM_SETREADONLY = 0x00CF;
constexpr UINT EM_GETLIMITTEXT = 0x00D5;
constexpr UINT WM_CUT = 0x0300;
constexpr UINT WM_COPY = 0x0301;
constexpr UINT WM_PASTE = 0x0302;
constexpr UINT WM_CLEAR = 0x0303;

// ---- Button ----
constexpr DWORD BS_PUSHBUTTON = 0x0000;
constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
constexpr DWORD BS_CHECKBOX = 0x0002;
constexpr DWORD BS_AUTOCHECKBOX = 0x0003;
constexpr DWORD BS_RADIOBUTTON = 0x0004;
constexpr DWORD BS_3STATE = 0x0005;
constexpr DWORD BS_AUTO3STATE = 0x0006;
constexpr DWORD BS_GROUPBOX = 0x0007;
constexpr DWORD BS_AUTORADIOBUTTON = 0x0009;
constexpr DWORD BS_OWNERDRAW = 0x000B;
constexpr DWORD BS_TYPEMASK = 0x000F;
constexpr DWORD BS_LEFTTEXT = 0x0020;
constexpr DWORD BS_LEFT = 0x0100;
constexpr DWORD BS_RIGHT = 0x0200;
constexpr DWORD BS_CENTER = 0x0300;
constexpr DWORD BS_VCENTER = 0x0C00;
constexpr DWORD BS_PUSHLIKE = 0x1000;
constexpr DWORD BS_MULTILINE = 0x2000;
constexpr DWORD BS_FLAT = 0x8000;
constexpr UINT BN_CLICKED = 0;
constexpr UINT BN_DOUBLECLICKED = 5;
constexpr UINT BN_SETFOCUS = 6;
constexpr UINT BN_KILLFOCUS = 7;
constexpr UINT BM_GETCHECK = 0x00F0;
constexpr UINT BM_SETCHECK = 0x00F1;
constexpr UINT BM_SETSTYLE = 0x00F4;
constexpr UINT BM_CLICK = 0x00F5;
constexpr int BST_UNCHECKED = 0;
constexpr int BST_CHECKED = 1;
constexpr int BST_INDETERMINATE = 2;

// ---- Combo box ----
constexpr DWORD CBS_SIMPLE = 0x0001;
constexpr DWORD CBS_DROPDOWN = 0x0002;
constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
constexpr DWORD CBS_OWNERDRAWFIXED = 0x0010;
constexpr DWORD CBS_AUTOHSCROLL = 0x0040;
constexpr DWORD CBS_SORT = 0x0100;
constexpr DWORD CBS_HASSTRINGS = 0x0200;
constexpr UINT CBN_SELCHANGE = 1;
constexpr UINT CBN_DBLCLK = 2;
constexpr UINT CBN_SETFOCUS = 3;
constexpr UINT CBN_KILLFOCUS = 4;
constexpr UINT CBN_EDITCHANGE = 5;
constexpr UINT CBN_EDITUPDATE = 6;
constexpr UINT CBN_DROPDOWN = 7;
constexpr UINT CBN_CLOSEUP = 8;
constexpr UINT CBN_SELENDOK = 9;
constexpr UINT CBN_SELENDCANCEL = 10;
constexpr UINT CB_GETCOUNT = 0x0146;
constexpr UINT CB_GETCURSEL = 0x0147;
constexpr UINT CB_SETCURSEL = 0x014E;
constexpr int CB_ERR = -1;

// ---- List box ----
constexpr DWORD LBS_NOTIFY = 0x0001;
constexpr DWORD LBS_SORT = 0x0002;
constexpr DWORD LBS_MULTIPLESEL = 0x0008;
constexpr DWORD LBS_OWNERDRAWFIXED = 0x0010;
constexpr DWORD LBS_OWNERDRAWVARIABLE = 0x0020;
constexpr DWORD LBS_HASSTRINGS = 0x0040;
constexpr DWORD LBS_NOINTEGRALHEIGHT = 0x0100;
constexpr DWORD LBS_EXTENDEDSEL = 0x0800;
constexpr DWORD LBS_STANDARD = LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER;
constexpr UINT LBN_SELCHANGE = 1;
constexpr UINT LBN_DBLCLK = 2;
constexpr UINT LBN_SELCANCEL = 3;
constexpr UINT LBN_SETFOCUS = 4;
constexpr UINT LBN_KILLFOCUS = 5;
constexpr UINT LB_SETCURSEL = 0x0186;
constexpr UINT LB_GETCURSEL = 0x0188;
constexpr UINT LB_GETTEXT = 0x0189;
constexpr UINT LB_GETTEXTLEN = 0x018A;
constexpr UINT LB_GETCOUNT = 0x018B;
constexpr UINT LB_GETITEMRECT = 0x0198;
constexpr UINT LB_ITEMFROMPOINT = 0x01A9;  // low word the row, high word 1 outside the rows
constexpr int LB_ERR = -1;

// ---- Static ----
constexpr DWORD SS_LEFT = 0x0000;
constexpr DWORD SS_CENTER = 0x0001;
constexpr DWORD SS_RIGHT = 0x0002;
constexpr DWORD SS_SIMPLE = 0x000B;
constexpr DWORD SS_LEFTNOWORDWRAP = 0x000C;
constexpr DWORD SS_TYPEMASK = 0x001F;
constexpr DWORD SS_NOPREFIX = 0x0080;
constexpr DWORD SS_NOTIFY = 0x0100;
constexpr DWORD SS_CENTERIMAGE = 0x0200;
constexpr DWORD SS_SUNKEN = 0x1000;
// One line, cut with an ellipsis at its end when it does not fit.
constexpr DWORD SS_ENDELLIPSIS = 0x4000;
constexpr UINT STN_CLICKED = 0;
constexpr UINT STN_DBLCLK = 1;

// ---- Progress ----
constexpr DWORD PBS_SMOOTH = 0x01;
constexpr DWORD PBS_VERTICAL = 0x04;
constexpr UINT PBM_SETRANGE = WM_USER + 1;
constexpr UINT PBM_SETPOS = WM_USER + 2;
constexpr UINT PBM_DELTAPOS = WM_USER + 3;
constexpr UINT PBM_SETSTEP = WM_USER + 4;
constexpr UINT PBM_STEPIT = WM_USER + 5;
constexpr UINT PBM_SETRANGE32 = WM_USER + 6;
constexpr UINT PBM_GETPOS = WM_USER + 8;

// ---- Up-down (spin) ----
constexpr DWORD UDS_WRAP = 0x0001;
constexpr DWORD UDS_SETBUDDYINT = 0x0002;
constexpr DWORD UDS_ALIGNRIGHT = 0x0004;
constexpr DWORD UDS_ALIGNLEFT = 0x0008;
constexpr DWORD UDS_AUTOBUDDY = 0x0010;
constexpr DWORD UDS_ARROWKEYS = 0x0020;
constexpr DWORD UDS_HORZ = 0x0040;
constexpr DWORD UDS_NOTHOUSANDS = 0x0080;
constexpr UINT UDN_DELTAPOS = static_cast<UINT>(-722);
struct NMUPDOWN {
  NMHDR hdr;
  int iPos;
  int iDelta;
};
using LPNMUPDOWN = NMUPDOWN*;

// Class names, as CreateWindow knows them.
constexpr const char* WC_EDIT = "Edit";
constexpr const char* WC_BUTTON = "Button";
constexpr const char* WC_COMBOBOX = "ComboBox";
constexpr const char* WC_LISTBOX = "ListBox";
constexpr const char* WC_STATIC = "Static";
constexpr const char* PROGRESS_CLASS = "msctls_progress32";
constexpr const char* UPDOWN_CLASS = "msctls_updown32";

// What every control shares: the toolkit widget inside the window, text through it, and the
// notifications to the parent.
class CControlBase : public CWnd {
 public:
  ~CControlBase() override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Sends WM_COMMAND (id, code, this handle) to the parent now.
  void NotifyParent(UINT nCode);
  // The text and background colours of the control (what an answer to WM_CTLCOLOR* sets on the
  // system); CLR_INVALID keeps the look's own.
  void SetControlColors(COLORREF clrText, COLORREF clrBackground);

  win::detail::ControlImpl* ControlImpl() const { return m_pCtl.get(); }

 protected:
  explicit CControlBase(std::unique_ptr<win::detail::ControlImpl> impl);
  BOOL CreateControl(LPCSTR lpszClass, LPCSTR lpszText, DWORD dwStyle, const RECT& rect,
                     CWnd* pParentWnd, UINT nID);
  void OnSetFocus(CWnd* pOldWnd) override;
  void OnKillFocus(CWnd* pNewWnd) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnEnable(BOOL bEnable) override;

 private:
  std::unique_ptr<win::detail::ControlImpl> m_pCtl;
};

class CStatic : public CControlBase {
 public:
  CStatic();
  BOOL Create(LPCSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
              UINT nID = 0xFFFF);
};

class CButton : public CControlBase {
 public:
  CButton();
  BOOL Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  // BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE; no notification, as on the system.
  int GetCheck() const;
  void SetCheck(int nCheck);
  UINT GetButtonStyle() const;
  void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE);
  // Presses the button as a click would (BN_CLICKED, auto check boxes and radios toggle).
  void Click();
};

class CEdit : public CControlBase {
 public:
  CEdit();
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  // Most characters the user may type (0: the default 30000); text set in code is not cut.
  void SetLimitText(UINT nMax);
  void LimitText(int nChars = 0) { SetLimitText(static_cast<UINT>(nChars)); }
  UINT GetLimitText() const;
  BOOL SetReadOnly(BOOL bReadOnly = TRUE);
  void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
  void GetSel(int& nStartChar, int& nEndChar) const;
  void ReplaceSel(LPCSTR lpszNewText, BOOL bCanUndo = FALSE);
  int GetLineCount() const;
  void SetPasswordChar(char ch);
  char GetPasswordChar() const;
  void Copy();
  void Cut();
  void Paste();
  void Clear();
};

class CComboBox : public CControlBase {
 public:
  CComboBox();
  // rect's height includes the dropped list; the window itself gets the closed height.
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  int GetCount() const;
  int GetCurSel() const;
  // -1 clears the selection. Returns the index, or CB_ERR when out of range.
  int SetCurSel(int nSelect);
  // Appends (CBS_SORT: inserts in order, case-insensitive); returns the index.
  int AddString(LPCSTR lpszString);
  int InsertString(int nIndex, LPCSTR lpszString);
  int DeleteString(UINT nIndex);
  void ResetContent();
  int GetLBText(int nIndex, LPSTR lpszText) const;
  void GetLBText(int nIndex, std::string& rString) const;
  int GetLBTextLen(int nIndex) const;
  DWORD_PTR GetItemData(int nIndex) const;
  int SetItemData(int nIndex, DWORD_PTR dwItemData);
  // Case-insensitive whole-text match after nIndexStart (-1: from the top), wrapping.
  int FindStringExact(int nIndexStart, LPCSTR lpszFind) const;
  // Same, as a prefix.
  int FindString(int nStartAfter, LPCSTR lpszString) const;
  int SelectString(int nStartAfter, LPCSTR lpszString);
  void ShowDropDown(BOOL bShowIt = TRUE);
  BOOL GetDroppedState() const;
  // The width of the dropped list in pixels (never less than the box's own width); the new one.
  int SetDroppedWidth(UINT nWidth);
  int GetDroppedWidth() const;
  void LimitText(int nMaxChars);

  // ---- Owner drawing (CBS_OWNERDRAWFIXED) ----
  // The box asks MeasureItem once at creation for the selection field (itemID -1) and for the
  // list items (0), then calls DrawItem for every item it shows, the field's with
  // ODS_COMBOBOXEDIT. An item DrawItem leaves untouched is drawn as a plain one.
  virtual void DrawItem(DRAWITEMSTRUCT* lpDrawItemStruct);
  virtual void MeasureItem(MEASUREITEMSTRUCT* lpMeasureItemStruct);
  // nIndex -1: the selection field (the window is then the field and its frame); any other:
  // the items of the list. CB_ERR for a height outside 1 to 255.
  int SetItemHeight(int nIndex, UINT cyItemHeight);
  int GetItemHeight(int nIndex) const;
};

class CListBox : public CControlBase {
 public:
  CListBox();
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int nSelect);
  // Multiple-selection boxes.
  int GetSel(int nIndex) const;
  int SetSel(int nIndex, BOOL bSelect = TRUE);
  int GetSelCount() const;
  int AddString(LPCSTR lpszItem);
  int InsertString(int nIndex, LPCSTR lpszItem);
  int DeleteString(UINT nIndex);
  void ResetContent();
  int GetText(int nIndex, LPSTR lpszBuffer) const;
  void GetText(int nIndex, std::string& rString) const;
  int GetTextLen(int nIndex) const;
  DWORD_PTR GetItemData(int nIndex) const;
  int SetItemData(int nIndex, DWORD_PTR dwItemData);
  int FindStringExact(int nIndexStart, LPCSTR lpszFind) const;
  int FindString(int nStartAfter, LPCSTR lpszItem) const;
  int SelectString(int nStartAfter, LPCSTR lpszItem);
  int GetTopIndex() const;
  int SetTopIndex(int nIndex);

  // ---- Owner drawing (LBS_OWNERDRAWFIXED, LBS_OWNERDRAWVARIABLE) ----
  // The box asks its parent, which passes each question on to the box (DrawItem, MeasureItem,
  // CompareItem below) unless it answers it itself:
  // - WM_MEASUREITEM (ODT_LISTBOX, the default height in itemHeight): a fixed box once when it
  //   is made (itemID 0), a variable one for every entry as it goes in (its index; it is in the
  //   box by then, so GetText answers).
  // - WM_DRAWITEM for each entry it shows, on a DC over the box's own image in client
  //   coordinates (the list area inside the border), clipped to rcItem, with the box's font:
  //   ODA_DRAWENTIRE when the entry is drawn whole (itemState without ODS_FOCUS), followed by
  //   ODA_FOCUS for the entry with the caret while the box has the focus; ODA_SELECT when only
  //   its selection changed; ODA_FOCUS when it gains or loses the caret. What the owner drew
  //   stays until the entry is drawn again.
  // - WM_COMPAREITEM, in a sorted box without LBS_HASSTRINGS, to place a new entry (item 1,
  //   itemID1 -1). Such a box keeps no text: the pointer AddString and InsertString take is the
  //   entry's data. Every other box sorts by text as a plain one does.
  virtual void DrawItem(DRAWITEMSTRUCT* lpDrawItemStruct);
  virtual void MeasureItem(MEASUREITEMSTRUCT* lpMeasureItemStruct);
  virtual int CompareItem(COMPAREITEMSTRUCT* lpCompareItemStruct);
  // A variable box: the entry's height; a fixed one: every entry's. LB_ERR for a height above
  // 255 or an entry out of range.
  int SetItemHeight(int nIndex, UINT cyItemHeight);
  int GetItemHeight(int nIndex) const;

 protected:
  // Answers the owner-draw questions its parent passes on.
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnSetFocus(CWnd* pOldWnd) override;
  void OnKillFocus(CWnd* pNewWnd) override;
};

class CProgressCtrl : public CControlBase {
 public:
  CProgressCtrl();
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  void SetRange(short nLower, short nUpper);
  void SetRange32(int nLower, int nUpper);
  void GetRange(int& nLower, int& nUpper) const;
  // Each returns the previous position.
  int SetPos(int nPos);
  int GetPos() const;
  int OffsetPos(int nPos);
  int SetStep(int nStep);
  int StepIt();
};

class CSpinButtonCtrl : public CControlBase {
 public:
  CSpinButtonCtrl();
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  // The up arrow moves towards nUpper (the default range is 100 to 0, as on the system).
  void SetRange(short nLower, short nUpper);
  void SetRange32(int nLower, int nUpper);
  void GetRange32(int& nLower, int& nUpper) const;
  int SetPos(int nPos);
  int GetPos() const;
  CWnd* SetBuddy(CWnd* pWndBuddy);
  CWnd* GetBuddy() const;
  // One arrow press (+1 up, -1 down) as the user's: UDN_DELTAPOS, then WM_VSCROLL (WM_HSCROLL
  // with UDS_HORZ) with SB_THUMBPOSITION to the parent.
  void Press(int nDirection);
};

// ---- Check list box ----
// A list box whose entries carry a check mark; a click on the mark toggles it and tells the
// parent CLBN_CHKCHANGE. Marks set in code notify nobody. An owner-drawn one draws the mark
// itself, in a strip kCheckStripWidth wide at the left of each entry, then hands DrawItem the
// rest of the entry (rcItem without the strip).
constexpr UINT CLBN_CHKCHANGE = 40;

class CCheckListBox : public CListBox {
 public:
  static constexpr int kCheckStripWidth = 16;

  CCheckListBox();
  // BST_UNCHECKED or BST_CHECKED; -1 for an index out of range.
  int GetCheck(int nIndex) const;
  void SetCheck(int nIndex, int nCheck);
  // Toggles a mark as the user's click does (with the notification).
  void ClickCheck(int nIndex);

 protected:
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

// ---- Tab control ----
// A tab strip drawn by the window itself: one row of items along the top, the display area
// below. The parent hears of a user's choice by WM_NOTIFY: TCN_SELCHANGING (a non-zero answer
// keeps the old item), then TCN_SELCHANGE. Selecting in code notifies nobody.
constexpr DWORD TCS_FIXEDWIDTH = 0x0400;
constexpr UINT TCM_GETITEMCOUNT = 0x1304;
constexpr UINT TCM_GETITEMRECT = 0x130A;
constexpr UINT TCM_GETCURSEL = 0x130B;
constexpr UINT TCM_SETCURSEL = 0x130C;
constexpr UINT TCM_ADJUSTRECT = 0x1328;
constexpr UINT TCM_SETITEMSIZE = 0x1329;
constexpr const char* WC_TABCONTROL = "SysTabControl32";

class CTabCtrl : public CWnd {
  DECLARE_DYNAMIC(CTabCtrl)

 public:
  // The notification codes (the toolkit's tab strips share the values).
  static constexpr UINT kSelChange = static_cast<UINT>(-551);
  static constexpr UINT kSelChanging = static_cast<UINT>(-552);

  CTabCtrl();
  ~CTabCtrl() override;

  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  // Returns the index, -1 on failure; a negative index or one past the end appends.
  int InsertItem(int nItem, LPCSTR lpszItem);
  BOOL DeleteItem(int nItem);
  BOOL DeleteAllItems();
  int GetItemCount() const;
  std::string GetItemText(int nItem) const;
  int GetCurSel() const;
  // Returns the previous selection, -1 for an index out of range.
  int SetCurSel(int nItem);
  // Client coordinates.
  BOOL GetItemRect(int nItem, LPRECT lpRect) const;
  // Height of every item from now on; the width counts with TCS_FIXEDWIDTH only. Returns the
  // old size.
  CSize SetItemSize(CSize size);
  // bLarger FALSE: the display area of a window of that rectangle; TRUE: the window for a
  // display area of that rectangle.
  void AdjustRect(BOOL bLarger, LPRECT lpRect) const;
  // Selects an item as the user's click does (with the notifications); FALSE when refused.
  BOOL ClickItem(int nItem);

  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  int ItemHeight() const;
  int ItemWidth(int nItem) const;
  LRESULT NotifyParentCode(UINT nCode);

  std::vector<std::string> m_items;
  int m_nCurSel = -1;
  CSize m_itemSize;  // 0: measured from the font
};

// ---- Tool tips: win/ToolTips.h ----

// ---- Date and time picker ----
// A date in a box with a drop-down calendar (DTS_SHORTDATEFORMAT), or a time of day typed or
// stepped with arrows (DTS_TIMEFORMAT: hours and minutes; DTS_UPDOWN: a date with arrows). The
// parent hears by WM_NOTIFY of what the user does: DTN_DROPDOWN when the calendar is about to
// drop down (a click on the arrow, F4, Alt+Down), DTN_CLOSEUP when a day was picked,
// DTN_DATETIMECHANGE when the value changed; values set in code notify nobody. The range
// (SetRange) holds the value in; a value outside it is refused.
constexpr DWORD DTS_SHORTDATEFORMAT = 0x0000;
constexpr DWORD DTS_UPDOWN = 0x0001;
constexpr DWORD DTS_TIMEFORMAT = 0x0009;
constexpr UINT DTN_CLOSEUP = static_cast<UINT>(-753);
constexpr UINT DTN_DROPDOWN = static_cast<UINT>(-754);
constexpr UINT DTN_DATETIMECHANGE = static_cast<UINT>(-759);
constexpr DWORD GDT_ERROR = static_cast<DWORD>(-1);
constexpr DWORD GDT_VALID = 0;
constexpr DWORD GDT_NONE = 1;
constexpr DWORD GDTR_MIN = 0x0001;
constexpr DWORD GDTR_MAX = 0x0002;
constexpr const char* DATETIMEPICK_CLASS = "SysDateTimePick32";

struct NMDATETIMECHANGE {
  NMHDR nmhdr;
  DWORD dwFlags;  // GDT_VALID
  SYSTEMTIME st;
};

class CDateTimeCtrl : public CControlBase {
 public:
  CDateTimeCtrl();
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  // A date form takes the whole record (local time); FALSE for fields out of range or a value
  // outside the range. The time form takes the hour, minute and second only.
  BOOL SetTime(const SYSTEMTIME* pTime);
  // The date form fills the whole record (milliseconds 0); the time form the hour, minute and
  // second (the date fields are left as they are). GDT_VALID; GDT_ERROR without a window.
  DWORD GetTime(SYSTEMTIME* pTime) const;
  BOOL GetTime(CTime& time) const;
  BOOL SetTime(const CTime& time);
  // Either bound may be null (no bound there). FALSE when the minimum lies after the maximum.
  // A value outside the new range moves to its nearer bound.
  BOOL SetRange(const SYSTEMTIME* pMin, const SYSTEMTIME* pMax);
  // GDTR_MIN and GDTR_MAX of the bounds that are set; pRange[0] the minimum, [1] the maximum.
  DWORD GetRange(SYSTEMTIME pRange[2]) const;
  // What a click on the arrow tells the parent before the calendar shows (DTN_DROPDOWN); the
  // calendar itself does not open (it is the user's).
  void DropDown();
  // Sends the notification to the parent now (WM_NOTIFY with the control's id and an
  // NMDATETIMECHANGE record).
  LRESULT NotifyParentCode(UINT nCode);
};
