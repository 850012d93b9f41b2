#pragma once
// A tick-pane child that stacks up to four other tick-pane children and shows one at a time,
// chosen by a tab strip along its bottom edge (the Hong Kong page puts two of them among its
// modules). It passes the pane's notices to the child it shows, keys to the pane, and makes the
// shown Hong Kong chart module the pane's drawing-tool target.
// The owner sets the child classes, tab captions and first tab before the window exists; the
// first size with room (21 pixels high) makes the strip and the shown child, a size without room
// while visible destroys them again.

#include <memory>

#include "qo/pane/OwnerDrawTabCtrl.h"
#include "qo/tick/TickNoToolChildWnd.h"

struct CRuntimeClass;

class CTabContainerWnd : public CTickNoToolChildWnd {
  DECLARE_DYNCREATE(CTabContainerWnd)

 public:
  static constexpr int kSlots = 4;
  static constexpr UINT kTabCtrlId = 9115;
  static constexpr int kTabHeight = 20;
  static constexpr int kSlotBackground = 20;

  CTabContainerWnd();
  ~CTabContainerWnd() override;

  // ---- Set-up, before the window exists ----
  void SetChildClasses(CRuntimeClass* const classes[kSlots]);
  // The same by class name (null or empty: an empty slot); a class the program does not have
  // leaves its slot empty and is logged.
  void SetChildClassNames(const char* const names[kSlots]);
  // Resource ids of the tab captions; below 0: the slot gets no tab.
  void SetTabCaptionIds(const int ids[kSlots]);
  // Only while the strip has no window.
  void SetInitialTab(int nIndex);

  // The first shown slot whose child is a Hong Kong chart module with a window; null when none.
  CWnd* GetSelectableChart() const;
  // Sends the module refresh to every window under the container.
  void NotifyHKModules();

  // ---- State ----
  int GetCurrentTab() const { return m_nCurrent; }
  BOOL IsSlotHidden(int nIndex) const;
  // Null for an empty slot.
  CTickChildWnd* GetChild(int nIndex) const;
  COwnerDrawTabCtrl& GetTabCtrl() { return m_tabs; }

  // ---- The tick-child protocol ----
  int GetPaneHost() override;
  void OnDraw(CDC* pDC) override;
  void OnSymbolChanged() override;
  void OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) override;
  void OnFontChanged() override;
  void OnColorChanged() override;
  void OnActivate(BOOL bShown) override;
  void OnDataReload() override;
  void FillBackground(CDC* pDC, int nOffsetFactor) override;
  void OnRefreshTimer() override { NotifyHKModules(); }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  BOOL IsTallEnough() const;
  void CreateTabs();
  BOOL CreateChildObjects();
  void ShowChildren();
  void LayoutChildren(const RECT& rect);
  void DestroyTabs();
  BOOL SelectTab(int nIndex);
  // Between slot numbers and the strip's tab numbers; -1 for a tab no slot has.
  int TabOfSlot(int nSlot) const;
  int SlotOfTab(int nTab) const;
  void OnTabChanged();
  LRESULT OnSelectChart(WPARAM wParam, LPARAM lParam);
  // Shown children: a slot not hidden whose child has a window.
  bool IsShown(int nIndex) const;
  // Makes the child the pane's drawing-tool target when it is a Hong Kong chart module.
  void TargetChart(CTickChildWnd* pChild, BOOL bSelect);

  CRuntimeClass* m_classes[kSlots] = {};
  int m_captionIds[kSlots] = {-1, -1, -1, -1};
  std::unique_ptr<CTickChildWnd> m_children[kSlots];
  COwnerDrawTabCtrl m_tabs;
  int m_hidden[kSlots] = {0, 1, 1, 1};
  int m_nCurrent = 1;
};
