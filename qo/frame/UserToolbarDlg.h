#pragma once
// The customisation sheet of the two user toolbars (6997 and 6998): one page per toolbar with
// the commands that may be added, the toolbar's buttons and its caption mode. The lists' rules
// live in CUserToolbarLists so that they run without windows.

#include <memory>
#include <string>
#include <vector>

#include "qoUI/QOIconButton.h"
#include "win/Controls.h"
#include "win/PropertySheet.h"
#include "win/Wnd.h"

class CDC;
class CFlatScrollbar;
class CXTPCommandBars;
class CXTPPaintManager;

// The two lists of a page: the commands that may still be added (in the sheet's order; the
// separator 0 always stays) and the toolbar's buttons, each with a selection (-1: none).
class CUserToolbarLists {
 public:
  // Item data of a separator in the lists.
  static constexpr UINT kSeparatorItem = 333;

  CUserToolbarLists(const std::vector<UINT>& available, const std::vector<UINT>& buttons);

  const std::vector<UINT>& GetAvailable() const { return m_available; }
  const std::vector<UINT>& GetCurrent() const { return m_current; }
  int GetAvailableSel() const { return m_nAvailableSel; }
  int GetCurrentSel() const { return m_nCurrentSel; }
  void SetAvailableSel(int n);
  void SetCurrentSel(int n);

  BOOL CanAdd() const { return m_nAvailableSel >= 0; }
  BOOL CanRemove() const { return m_nCurrentSel >= 0; }
  BOOL CanMoveUp() const { return m_nCurrentSel > 0; }
  BOOL CanMoveDown() const {
    return m_nCurrentSel >= 0 && m_nCurrentSel + 1 < static_cast<int>(m_current.size());
  }
  // The selected command after the current selection (or appended); it leaves the available
  // list unless it is the separator.
  BOOL Add();
  // The selected button goes back to its place in the sheet's order (a separator just goes).
  BOOL Remove();
  BOOL MoveUp();
  BOOL MoveDown();

  // The toolbar's buttons, 0 for a separator.
  std::vector<UINT> GetButtons() const;

  // Never offered: the auto-play dialog, the main popups and the bookmark bar's own commands.
  static BOOL IsNeverOffered(UINT nId);
  // A separator's text (string 36072) or the second line of the command's string.
  static std::string ItemText(UINT nId);

 private:
  std::vector<UINT> m_order;  // the sheet's order of the offered commands
  std::vector<UINT> m_available;
  std::vector<UINT> m_current;
  int m_nAvailableSel = -1;
  int m_nCurrentSel = -1;
};

// How a command of the lists looks: a toolbar button drawn by the command bars' paint manager.
// A command that a bar holds (searched by control type 1 to 8 in turn) shows that control's
// caption in its style (commands 6227 to 6229 their item text, without an image); any other
// shows its item text, with icon and caption for 5001, 5011, 5021 and 6431. The selected item
// is drawn highlighted. Without command bars the toolkit's own paint manager draws.
void DrawUserToolbarItem(CDC* pDC, CXTPCommandBars* pCommandBars, UINT nId, const CRect& rcItem,
                         BOOL bSelected);

// An owner-drawn list box of command ids: the parent draws every row (WM_DRAWITEM, ODT_LISTBOX,
// the item data the command) and gives the row height (WM_MEASUREITEM when the window is made);
// the list fills its background with the paint manager's bar face. A click selects and tells
// the parent LBN_SELCHANGE, a double click LBN_DBLCLK (with LBS_NOTIFY); the arrows, Home, End
// and the page keys move the selection the same way; the wheel and a flat scroll bar, shown
// while the rows do not fit, scroll.
class CUserToolbarListBox : public CWnd {
  DECLARE_DYNAMIC(CUserToolbarListBox)

 public:
  CUserToolbarListBox();
  ~CUserToolbarListBox() override;

  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  // The manager the background comes from (not owned; null: the toolkit's own).
  void SetPaintManager(CXTPPaintManager* pPaintManager);

  int GetCount() const { return static_cast<int>(m_items.size()); }
  int AddItem(DWORD_PTR data);
  void ResetContent();
  DWORD_PTR GetItemData(int nIndex) const;
  int GetCurSel() const { return m_nCurSel; }
  // -1 clears the selection; the selected row is scrolled into view. Tells nobody.
  int SetCurSel(int nSelect);
  int GetItemHeight() const { return m_nItemHeight; }
  int GetTopIndex() const { return m_nTopIndex; }
  // The row's rectangle in client coordinates (empty out of range).
  CRect GetItemRect(int nIndex) const;
  // The row at a point of the client area, -1 for none.
  int ItemFromPoint(CPoint point) const;
  // The rows the list shows whole.
  int GetCountPerPage() const;

 protected:
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  UINT OnGetDlgCode() override;

 private:
  // The rows' area: the client less the scroll bar while it shows.
  CRect RowsRect() const;
  void MeasureItems();
  void FillBackground(CDC* pDC, const CRect& rc);
  void ScrollTo(int nTopIndex);
  void UpdateScrollBar();
  void SelectByUser(int nIndex);
  void NotifyParent(UINT nCode);

  std::vector<DWORD_PTR> m_items;
  int m_nCurSel = -1;
  int m_nTopIndex = 0;
  int m_nItemHeight = 16;
  BOOL m_bScrollBar = FALSE;                    // the rows do not fit: the scroll bar shows
  CXTPPaintManager* m_pPaintManager = nullptr;  // not owned
  std::unique_ptr<CFlatScrollbar> m_pScrollBar;
};

class CUserToolbarPage : public CPropertyPage {
  DECLARE_DYNAMIC(CUserToolbarPage)

 public:
  static constexpr UINT IDD = 332;
  enum {
    kAvailableList = 1240,
    kCurrentList = 1241,
    kAddButton = 1101,
    kRemoveButton = 1102,
    kUpButton = 1103,
    kDownButton = 1104,
    kCaptionRadio = 1178
  };
  static constexpr int kCaptionModes = 3;

  CUserToolbarPage(UINT nCaption, const std::vector<UINT>& available,
                   CXTPCommandBars* pCommandBars = nullptr);
  ~CUserToolbarPage() override;

  // Filled before the sheet opens, read back after OK.
  std::vector<UINT> m_arrButtons;
  int m_nCaptionMode = 0;

  CUserToolbarLists* GetLists() const { return m_pLists.get(); }
  CUserToolbarListBox& GetAvailableList() { return m_listAvailable; }
  CUserToolbarListBox& GetCurrentList() { return m_listCurrent; }
  CQOIconButton& GetButton(int n) { return m_buttons[n]; }

  BOOL OnInitDialog() override;
  BOOL OnKillActive() override;
  void OnOK() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The lists' rows: drawn as toolbar buttons, as high as the paint manager's buttons.
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void FillLists();
  void UpdateButtons();
  CRect Dlu(int l, int t, int r, int b) const;

  std::vector<UINT> m_available;
  CXTPCommandBars* m_pCommandBars;  // not owned: the main frame's
  std::unique_ptr<CUserToolbarLists> m_pLists;
  CUserToolbarListBox m_listAvailable;
  CUserToolbarListBox m_listCurrent;
  CQOIconButton m_buttons[4];
  CButton m_radios[kCaptionModes];
};

class CUserToolbarSheet : public CPropertySheet {
  DECLARE_DYNAMIC(CUserToolbarSheet)

 public:
  CUserToolbarSheet(CWnd* pParent, const std::vector<UINT>& available);
  ~CUserToolbarSheet() override;
  // Page 0 (toolbar 6997) or 1 (6998); null for any other.
  CUserToolbarPage* GetPage(int n) const;
  BOOL OnInitDialog() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  std::unique_ptr<CUserToolbarPage> m_pPages[2];
  CButton m_pageKeys[2];
};
