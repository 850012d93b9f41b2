#pragma once
// The sector pane's dynamic chart (window id 8031): one bubble per item, its height the change
// ratio, its place across the share of the market's volume (or that share's change against the
// day before), its area the volume; a click on a bubble draws that symbol's path through the day
// and tells the pane, which selects it in the member window. Four modes on its own tab strip
// (8526): the active sector's members or the market's group list, each by share or by change.
// The computing is SectorDynamicWndModel.h, the geometry SectorDynamicScale.h; this window reads
// the keys, draws and takes the input.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qo/pane/OwnerDrawTabCtrl.h"
#include "qo/sector/SectorDynamicScale.h"
#include "qo/sector/SectorDynamicWndModel.h"
#include "qoStock/StockkeyPoolMgr.h"
#include "qoSymbol/ListID.h"
#include "win/Gdi.h"
#include "win/ToolTips.h"
#include "win/Wnd.h"

class CSectorPaneWnd;
class CSectorModeData;
class CStockKey;
class CStockList;

class CSectorDynamicWnd : public CWnd {
  DECLARE_DYNAMIC(CSectorDynamicWnd)

 public:
  static constexpr UINT kWndId = 8031;
  static constexpr UINT kTabId = 8526;
  static constexpr int kModeCount = 4;
  static constexpr UINT_PTR kRotateTimer = 1001;
  static constexpr UINT_PTR kRetryTimer = 1002;

  CSectorDynamicWnd();
  ~CSectorDynamicWnd() override;

  // Once the pane has loaded (again while no colour scheme could be read).
  void Init();
  void Activate(BOOL on);
  // Drops the points, the track and the hit regions; with reload, reads the group list, the
  // sector's members and the second index again.
  virtual void ResetData(BOOL reload);
  virtual void PrintTo(CDC* dc, BOOL offset);
  void ReloadSectors();
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // ---- What the drawing and the tests read ----
  int GetMode() const { return m_mode; }
  const std::vector<sectordyn::SectorPoint>& GetPoints() const { return m_points; }
  const std::vector<POINT>& GetTrack() const { return m_track; }
  const std::string& GetSelectedId() const { return m_selectedId; }
  const std::vector<std::string>& GetSectorIds() const { return m_sectorIds; }
  CStockKey* GetSecondIndex() const { return m_secondIndex; }
  // The id of the bubble drawn last at a client point; empty between bubbles.
  std::string HitTest(int x, int y) const;
  // The bubble's place (its bounding rectangle); empty when it was not drawn.
  CRect GetBubbleRect(const std::string& id) const;
  std::string GetTipText(const std::string& id) const;
  CToolTipCtrl& GetToolTip() { return m_tip; }
  COwnerDrawTabCtrl& GetTab() { return m_tab; }
  // The points and the ranges for the keys now (the start of every repaint).
  void ComputeRanges();
  void OnDraw(CDC* dc);

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnTimer(UINT_PTR id) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  CSectorPaneWnd* FindSectorPane() const;
  CSectorModeData* Settings() const;
  CStockKey* IndexKey0() const;
  int GetItemCount() const;
  std::string GetItemId(int i) const;
  CStockKey* GetItemKey(int i) const;
  void SetGroupListId();
  void LoadGroupList();
  void ReloadGroupList();
  BOOL ResolveSecondIndex();
  void LoadSectorIds();
  void ClearSectorIds();
  void InitTabs();
  void LayoutTabs(int cx, int cy);
  void RecalcLayout(CDC* dc);
  BOOL BuildTrack(const std::string& id);
  void DrawAxes(CDC* dc);
  void DrawAxisLabel(CDC* dc, const sectordyn::AxisLabel& label, BOOL horizontal);
  void DrawBubbles(CDC* dc);
  void DrawTrack(CDC* dc);
  void AddHitRegion(const CRect& rect, const std::string& id, const std::string& tip);
  void ClearHitRegions();
  void ClearContainers();
  void OnTabChanged();
  void SelectTab(int tab);
  void SetStatusText(const std::string& text);
  LRESULT OnDataNotify(int type, const char* record);
  LRESULT OnRefresh();
  COLORREF Colour(int slot) const;

  std::vector<sectordyn::SectorPoint> m_points;
  std::map<HRGN, std::string> m_regions;
  std::vector<std::unique_ptr<CRgn>> m_regionObjects;  // own the handles of m_regions
  std::map<std::string, std::string> m_tips;
  std::map<std::string, CRect> m_bubbleRects;
  std::vector<sectordyn::AxisLabel> m_xLabels, m_yLabels;
  std::vector<POINT> m_track;
  sectordyn::Ranges m_ranges;
  sectordyn::Scale m_scale;
  std::string m_selectedId;
  std::string m_tipId;  // the bubble the tip's tool stands for
  CToolTipCtrl m_tip;
  COwnerDrawTabCtrl m_tab;
  BOOL m_initialised = FALSE;
  int m_mode = 0;
  CStockkeyPoolMgr m_pool{0};
  CListID m_groupListId;
  CStockList* m_groupList = nullptr;  // owned
  CStockKey* m_secondIndex = nullptr;
  std::vector<std::string> m_sectorIds;
};
