#pragma once
// The toolkit's shortcut bar: a column of entry buttons along the bottom and, above them, the
// client window of the selected entry, drawn by the window itself. Each entry carries a child
// window of the bar (its client), a caption and a tool tip. A click on an entry's button selects
// it and tells the owner XTPWM_SHORTCUTBAR_NOTIFY (wParam XTP_SBN_SELECTION_CHANGED, lParam the
// entry); a right click tells it XTP_SBN_RCLICK. Selecting in code tells nobody. Theme, expand
// button and tool-tip style are kept; the number of expanded lines is how many entry buttons
// show (the others are left out of the strip).
//
// Geometry: an entry button is the font height + 10 high; the client window fills the rest.

#include <memory>
#include <string>
#include <vector>

#include "win/Wnd.h"

class CXTPShortcutBar;

constexpr UINT XTPWM_SHORTCUTBAR_NOTIFY = 10215;
constexpr WPARAM XTP_SBN_RCLICK = 2;
constexpr WPARAM XTP_SBN_SELECTION_CHANGED = 3;

class CXTPShortcutBarItem {
 public:
  int GetID() const { return m_nID; }
  CWnd* GetClientWindow() const { return m_pClient; }
  const std::string& GetCaption() const { return m_strCaption; }
  void SetCaption(const std::string& caption);
  const std::string& GetTooltip() const { return m_strTooltip; }
  void SetTooltip(const std::string& tooltip) { m_strTooltip = tooltip; }
  BOOL IsSelected() const;
  // Client coordinates of the entry's button; empty when it does not show.
  CRect GetItemRect() const { return m_rcItem; }

 private:
  friend class CXTPShortcutBar;
  int m_nID = 0;
  CWnd* m_pClient = nullptr;  // not owned
  std::string m_strCaption;
  std::string m_strTooltip;
  CXTPShortcutBar* m_pBar = nullptr;
  CRect m_rcItem;
};

class CXTPShortcutBar : public CWnd {
 public:
  CXTPShortcutBar();
  ~CXTPShortcutBar() override;

  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  // An entry whose client is pClient (a child of the bar; may be null). The first entry is
  // selected.
  CXTPShortcutBarItem* AddItem(UINT nID, CWnd* pClient = nullptr);
  int GetItemCount() const { return static_cast<int>(m_items.size()); }
  CXTPShortcutBarItem* GetItem(int nIndex) const;
  CXTPShortcutBarItem* FindItem(int nID) const;
  // Shows the entry's client and hides the others'; null is refused.
  void SelectItem(CXTPShortcutBarItem* pItem);
  CXTPShortcutBarItem* GetSelectedItem() const { return m_pSelected; }
  // The entry whose button is under a client point; null when none.
  CXTPShortcutBarItem* HitTest(CPoint point) const;
  // The client windows' rectangle.
  CRect GetClientPaneRect() const { return m_rcClient; }
  void Reposition();

  // Kept settings.
  void SetTheme(int nTheme) { m_nTheme = nTheme; }
  int GetTheme() const { return m_nTheme; }
  void ShowExpandButton(BOOL bShow) { m_bExpandButton = bShow; }
  void SetToolTipStyle(int nStyle) { m_nToolTipStyle = nStyle; }
  void SetExpandedLinesCount(int nCount);
  int GetExpandedLinesCount() const { return m_nExpandedLines; }

 protected:
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
  void OnSize(UINT nType, int cx, int cy) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnRButtonUp(UINT nFlags, CPoint point) override;
  // Draws the strip of entry buttons.
  virtual void DrawItems(CDC* pDC);
  int ItemHeight() const;
  LRESULT NotifyOwner(WPARAM wParam, CXTPShortcutBarItem* pItem);

 private:
  std::vector<std::unique_ptr<CXTPShortcutBarItem>> m_items;
  CXTPShortcutBarItem* m_pSelected = nullptr;
  CXTPShortcutBarItem* m_pPressed = nullptr;
  CRect m_rcClient;
  int m_nTheme = 0;
  BOOL m_bExpandButton = TRUE;
  int m_nToolTipStyle = 0;
  int m_nExpandedLines = -1;  // -1: every entry
};
