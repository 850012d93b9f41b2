#pragma once
// The toolkit's task panel: a column of groups, each a caption over its items (links), drawn by
// the window itself. A group folds and unfolds; one item per group may be its selected one. A
// click on an item tells the owner XTPWM_TASKPANEL_NOTIFY (wParam XTP_TPN_CLICK, lParam the
// item; a right click XTP_TPN_RCLICK); the other settings (behaviour, theme, hot tracking, item
// layout, dragging) are kept.
//
// Geometry: groups follow one another from the top, 4 pixels apart; a caption is the font
// height + 8 high, an item the font height + 6, indented by 12 pixels.

#include <memory>
#include <string>
#include <vector>

#include "win/Wnd.h"

class CXTPTaskPanel;
class CXTPTaskPanelGroup;

constexpr UINT XTPWM_TASKPANEL_NOTIFY = 10220;
constexpr WPARAM XTP_TPN_CLICK = 1;
constexpr WPARAM XTP_TPN_RCLICK = 2;

enum XTPTaskPanelItemType { xtpTaskItemTypeGroup = 0, xtpTaskItemTypeLink = 1 };

class CXTPTaskPanelItem {
 public:
  virtual ~CXTPTaskPanelItem() = default;
  int GetID() const { return m_nID; }
  const std::string& GetCaption() const { return m_strCaption; }
  void SetCaption(const std::string& caption) { m_strCaption = caption; }
  XTPTaskPanelItemType GetType() const { return m_type; }
  CXTPTaskPanel* GetTaskPanel() const { return m_pPanel; }
  // Client coordinates; empty while folded away.
  CRect GetItemRect() const { return m_rcItem; }

 protected:
  friend class CXTPTaskPanel;
  friend class CXTPTaskPanelGroup;
  int m_nID = 0;
  std::string m_strCaption;
  XTPTaskPanelItemType m_type = xtpTaskItemTypeLink;
  CXTPTaskPanel* m_pPanel = nullptr;
  CRect m_rcItem;
};

class CXTPTaskPanelGroupItem : public CXTPTaskPanelItem {
 public:
  CXTPTaskPanelGroup* GetParentGroup() const { return m_pGroup; }
  BOOL IsItemSelected() const;

 private:
  friend class CXTPTaskPanelGroup;
  CXTPTaskPanelGroup* m_pGroup = nullptr;
};

class CXTPTaskPanelGroup : public CXTPTaskPanelItem {
 public:
  CXTPTaskPanelGroup() { m_type = xtpTaskItemTypeGroup; }
  CXTPTaskPanelGroupItem* AddLinkItem(int nID, const std::string& caption);
  int GetItemCount() const { return static_cast<int>(m_items.size()); }
  CXTPTaskPanelGroupItem* GetItem(int nIndex) const;
  BOOL IsExpanded() const { return m_bExpanded; }
  void SetExpanded(BOOL bExpanded);
  // One of its items, or null.
  void SetSelectedItem(CXTPTaskPanelGroupItem* pItem);
  CXTPTaskPanelGroupItem* GetSelectedItem() const { return m_pSelected; }

 private:
  std::vector<std::unique_ptr<CXTPTaskPanelGroupItem>> m_items;
  BOOL m_bExpanded = FALSE;
  CXTPTaskPanelGroupItem* m_pSelected = nullptr;
};

class CXTPTaskPanel : public CWnd {
 public:
  CXTPTaskPanel();
  ~CXTPTaskPanel() override;

  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  CXTPTaskPanelGroup* AddGroup(int nID, const std::string& caption);
  int GetGroupCount() const { return static_cast<int>(m_groups.size()); }
  CXTPTaskPanelGroup* GetGroup(int nIndex) const;
  void RemoveAllGroups();
  // The group or item of that id; null when none.
  CXTPTaskPanelItem* FindItem(int nID) const;
  // The group caption or visible item at a point; null when none.
  CXTPTaskPanelItem* HitTestItem(CPoint point) const;
  // Tells the owner as the user's click does.
  void OnClick(CXTPTaskPanelGroupItem* pItem);
  void Reposition();

  // Kept settings.
  void SetBehaviour(int nBehaviour) { m_nBehaviour = nBehaviour; }
  int GetBehaviour() const { return m_nBehaviour; }
  void SetTheme(int nTheme) { m_nTheme = nTheme; }
  void SetHotTrackStyle(int nStyle) { m_nHotTrackStyle = nStyle; }
  void SetSelectItemOnFocus(BOOL) {}
  void SetItemLayout(int nLayout) { m_nItemLayout = nLayout; }
  void AllowDrag(BOOL bAllow) { m_bAllowDrag = bAllow; }

 protected:
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override { return TRUE; }
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  // A right click on a link item tells the owner XTP_TPN_RCLICK with the item.
  void OnRButtonUp(UINT nFlags, CPoint point) override;
  int CaptionHeight() const;
  int ItemHeight() const;

  CXTPTaskPanelItem* m_pPressed = nullptr;

 private:
  std::vector<std::unique_ptr<CXTPTaskPanelGroup>> m_groups;
  int m_nBehaviour = 0;
  int m_nTheme = 0;
  int m_nHotTrackStyle = 0;
  int m_nItemLayout = 0;
  BOOL m_bAllowDrag = TRUE;
};
