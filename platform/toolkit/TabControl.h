#pragma once
// Tab strips: a tab manager (items, selection, header layout and drawing) that the tab control
// window and the docking panes' tabbed containers share, the paint settings it draws with, and
// the tab control window itself.
//
// Header layout (device pixels, with the paint manager's font of cell height H):
//   header thickness = H + 8 + header margin top + bottom; along the top or bottom edge of the
//   control (left or right edge for the vertical positions), the rest is the client area where
//   the selected item's window is placed.
//   Items start 2 pixels inside the header margin; an item is its caption's width + 12 long
//   (auto size), the available length / item count (size to fit), the fixed tab width (fixed) or
//   its auto size scaled down to fit (compressed). Items lie edge to edge; hidden items take no
//   room. Scroll arrows (14 pixels each) stand at the far end when items do not fit.

#include <memory>
#include <string>
#include <vector>

#include "toolkit/TabPaintManager.h"
#include "win/Wnd.h"

class CDC;

// WM_NOTIFY codes of tab controls. A non-zero answer to TCN_SELCHANGING keeps the selection.
constexpr UINT TCN_FIRST = static_cast<UINT>(-550);
constexpr UINT TCN_SELCHANGE = TCN_FIRST - 1;
constexpr UINT TCN_SELCHANGING = TCN_FIRST - 2;

class CXTPTabManager;

class CXTPTabManagerItem {
 public:
  explicit CXTPTabManagerItem(CXTPTabManager* pManager) : m_pManager(pManager) {}
  virtual ~CXTPTabManagerItem() = default;

  std::string GetCaption() const { return m_strCaption; }
  void SetCaption(LPCSTR lpszCaption);
  std::string GetTooltip() const { return m_strTooltip; }
  void SetTooltip(LPCSTR lpszTooltip) { m_strTooltip = lpszTooltip ? lpszTooltip : ""; }
  DWORD_PTR GetData() const { return m_dwData; }
  void SetData(DWORD_PTR dwData) { m_dwData = dwData; }
  int GetImageIndex() const { return m_nImage; }
  void SetImageIndex(int nImage);
  // The window shown in the client area while the item is selected (null: none).
  HWND GetHandle() const { return m_hWnd; }
  void SetHandle(HWND hWnd);
  BOOL IsVisible() const { return m_bVisible; }
  void SetVisible(BOOL bVisible);
  BOOL IsEnabled() const { return m_bEnabled; }
  void SetEnabled(BOOL bEnabled);
  BOOL IsSelected() const;
  // Selects the item through the manager (with its notifications).
  void Select();
  int GetIndex() const;
  // Its place in the owner's coordinates (empty while hidden).
  CRect GetRect() const { return m_rcItem; }
  CXTPTabManager* GetTabManager() const { return m_pManager; }
  // Deletes the item from its manager; the object is gone afterwards.
  void Remove();

 private:
  friend class CXTPTabManager;
  CXTPTabManager* m_pManager;  // not owned
  std::string m_strCaption;
  std::string m_strTooltip;
  DWORD_PTR m_dwData = 0;
  int m_nImage = -1;
  HWND m_hWnd = nullptr;
  BOOL m_bVisible = TRUE;
  BOOL m_bEnabled = TRUE;
  CRect m_rcItem;
};

class CXTPTabManagerNavigateButton {
 public:
  explicit CXTPTabManagerNavigateButton(int nId) : m_nId(nId) {}
  int GetID() const { return m_nId; }
  void SetFlags(XTPTabNavigateButtonFlags flags) { m_flags = flags; }
  XTPTabNavigateButtonFlags GetFlags() const { return m_flags; }
  // Empty while the button is not shown.
  CRect GetRect() const { return m_rc; }
  BOOL IsEnabled() const { return m_bEnabled; }

 private:
  friend class CXTPTabManager;
  int m_nId;
  XTPTabNavigateButtonFlags m_flags = xtpTabNavigateButtonAutomatic;
  CRect m_rc;
  BOOL m_bEnabled = FALSE;
};

// Items, selection and the header: everything of a tab strip but the window.
class CXTPTabManager {
 public:
  CXTPTabManager();
  virtual ~CXTPTabManager();
  CXTPTabManager(const CXTPTabManager&) = delete;
  CXTPTabManager& operator=(const CXTPTabManager&) = delete;

  // ---- Items ----
  // nItem past the end (or negative) appends. The window, when given, is hidden unless its
  // item is selected.
  CXTPTabManagerItem* InsertItem(int nItem, LPCSTR lpszItem, HWND hWnd = nullptr, int nImage = -1);
  // The window of a deleted item is left as it is; deleting the selected item leaves no item
  // selected.
  BOOL DeleteItem(int nItem);
  void DeleteAllItems();
  int GetItemCount() const { return static_cast<int>(m_items.size()); }
  CXTPTabManagerItem* GetItem(int nIndex) const;
  // The first item carrying that data, or null.
  CXTPTabManagerItem* FindItem(DWORD_PTR dwData) const;
  int FindIndex(const CXTPTabManagerItem* pItem) const;

  // ---- Selection ----
  int GetCurSel() const { return FindIndex(m_pSelected); }
  // Through SetSelectedItem; an index out of range does nothing.
  void SetCurSel(int nIndex);
  CXTPTabManagerItem* GetSelectedItem() const { return m_pSelected; }
  // Makes pItem the selected item; windows see the change. Windows override it to notify.
  virtual void SetSelectedItem(CXTPTabManagerItem* pItem);
  // A click on an item: selects it when it is enabled.
  virtual void OnItemClick(CXTPTabManagerItem* pItem);

  // ---- Look ----
  CXTPTabPaintManager* GetPaintManager() const { return m_pPaintManager.get(); }
  // Takes ownership.
  void SetPaintManager(CXTPTabPaintManager* pPaintManager);
  XTPTabPosition GetPosition() const { return m_pPaintManager->GetPosition(); }
  void SetPosition(XTPTabPosition position);
  XTPTabLayoutStyle GetLayoutStyle() const { return m_pPaintManager->GetLayout(); }
  void SetLayoutStyle(XTPTabLayoutStyle layout);
  CXTPTabManagerNavigateButton* FindNavigateButton(int nId);
  // With FALSE the header takes no room and shows nothing (a single pane of a container).
  void ShowTabs(BOOL bShow);
  BOOL IsShowTabs() const { return m_bShowTabs; }

  // ---- Layout and drawing (owner coordinates) ----
  // Lays the header out inside rcControl; called by the owner when its size changes.
  void Reposition(const CRect& rcControl);
  // Lays out again in the last rectangle and redraws (after items or settings changed).
  virtual void OnItemsChanged();
  CRect GetControlRect() const { return m_rcControl; }
  CRect GetHeaderRect() const { return m_rcHeader; }
  // The part of the header where items stand (without the margins and arrows).
  CRect GetItemsRect() const { return m_rcItems; }
  // Where the selected item's window goes.
  CRect GetTabClientRect() const { return m_rcClient; }
  int GetScrollOffset() const { return m_nScrollOffset; }
  // The visible, enabled or disabled item under the point, or null.
  CXTPTabManagerItem* HitTest(CPoint point) const;
  // A left click in the header: scroll arrows scroll, items get OnItemClick. TRUE when the
  // point was on an arrow or an item.
  BOOL PerformClick(CPoint point);
  void DrawTabs(CDC* pDC);

 protected:
  // The owner redraws (windows invalidate themselves).
  virtual void RedrawControl() {}
  // The selection changed: windows show the selected item's window.
  virtual void OnSelectionChanged() {}
  // A window of an item was set or its item removed.
  virtual void OnItemWindowChanged(CXTPTabManagerItem*) {}

  std::vector<std::unique_ptr<CXTPTabManagerItem>> m_items;
  CXTPTabManagerItem* m_pSelected = nullptr;  // not owned

 private:
  friend class CXTPTabManagerItem;
  void Scroll(int nDirection);
  int CalcItemsLength(int nAvail, std::vector<int>& lengths) const;

  std::unique_ptr<CXTPTabPaintManager> m_pPaintManager;
  CXTPTabManagerNavigateButton m_navLeft{xtpTabNavigateButtonLeft};
  CXTPTabManagerNavigateButton m_navRight{xtpTabNavigateButtonRight};
  BOOL m_bShowTabs = TRUE;
  CRect m_rcControl;
  CRect m_rcHeader;
  CRect m_rcItems;
  CRect m_rcClient;
  int m_nScrollOffset = 0;
  int m_nTotalLength = 0;
};

// A tab control window: the header along one edge and the selected item's window in the rest.
// Selecting an item (click, SetCurSel, SetSelectedItem) sends the owner WM_NOTIFY with
// TCN_SELCHANGING (a non-zero answer keeps the old selection) and then TCN_SELCHANGE.
class CXTPTabControl : public CWnd, public CXTPTabManager {
  DECLARE_DYNCREATE(CXTPTabControl)

 public:
  CXTPTabControl();
  ~CXTPTabControl() override;

  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  void SetSelectedItem(CXTPTabManagerItem* pItem) override;
  void OnItemClick(CXTPTabManagerItem* pItem) override;

 protected:
  void RedrawControl() override;
  void OnSelectionChanged() override;
  void OnItemWindowChanged(CXTPTabManagerItem* pItem) override;

  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  // Sends the owner WM_NOTIFY with the code; returns its answer.
  LRESULT NotifyOwner(UINT nCode);
  // Places the items' windows over the client area: the selected one shown, the others hidden.
  void PositionItemWindows();
};
