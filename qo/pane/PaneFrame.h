#pragma once
// The pane frame: the window of one area of a page, holding one window per mode record of its
// area (the current one shown).
//
// So far the frame is a placeholder: it holds no mode windows (the pane types come with their
// own windows), paints the area's background with its border, follows the page view's
// activation and zoom, and answers from its area's mode records. Every operation that would
// act on a mode window finds none.

#include <memory>
#include <string>
#include <vector>

#include "qo/pane/PaneWnd.h"
#include "win/Wnd.h"

class CAreaEntry;
class CPageItem;
class CPageViewWnd;
class CPaneFrame;
class CPaneRecord;
class CqoDoc;

// The creation parameter of a pane frame: the mode records of its area.
using CPaneRecordList = std::vector<std::unique_ptr<CPaneRecord>>;

// Timer of a frame's mode rotation.
constexpr UINT_PTR kModeRotateTimer = 6136;

class CPaneFrame : public CWnd {
  DECLARE_DYNCREATE(CPaneFrame)

 public:
  CPaneFrame() = default;

  // ---- Where the frame sits ----
  CPageViewWnd* GetPageViewWnd() const;
  CqoDoc* GetDocument() const;
  CPageItem* GetActivePageItem() const;
  // The area entry of this frame in the active page; null when none.
  CAreaEntry* GetAreaEntry() const;

  // ---- Records and modes ----
  // The pane window of the current mode; none yet.
  CPaneWnd* GetPane() const { return nullptr; }
  CPaneRecord* GetRecord() const { return GetCurrentRecord(); }
  CPaneRecord* GetCurrentRecord() const;
  // The area's Active; -1 when the frame is not in the active page.
  int GetPaneIndex() const;
  int GetLayoutFlag() const;
  int IsAreaRotating() const;
  int IsModeTabShown() const;
  // The frame's mode windows: none yet.
  int GetModeCount() const { return 0; }
  CWnd* GetModeWnd(int nIndex) const { return nullptr; }
  CPaneRecord* GetModeRecord(int nIndex) const;
  // TRUE when one of the area's mode records has the name (message 59325 with bShow).
  BOOL HasModeNamed(const std::string& name, BOOL bShow) const;
  // Switches the current record to another pane type (1 to 16); refused on a locked page.
  // Records modification level 2.
  BOOL SetActiveMode(int nMode, int nFlag);

  // ---- State the page view sets ----
  virtual void SetActive(BOOL bActive);
  BOOL IsActive() const { return m_bActive; }
  void SetZoomButton(int nState) { m_nZoomButton = nState; }
  int GetZoomButton() const { return m_nZoomButton; }
  // The rotation among the mode windows comes with them; the period is kept.
  void SetRotateTimer(UINT_PTR nID, UINT nPeriodMs, BOOL bStart);
  UINT GetRotatePeriod() const { return m_nRotatePeriod; }
  // The bar-drag notice, passed to the pane.
  void NotifyBarDrag(int nValue);
  int GetBarDragNotice() const { return m_nBarDrag; }
  void NotifyModeWnds(int nValue) {}
  void RecalcLayout() { Invalidate(); }
  void RefreshColors() { Invalidate(); }
  void RefreshModeTabs() {}
  void UpdateTitle(int nFlag) {}
  void SetModeButtonState(int nIndex, BOOL bChecked) {}
  // After a paste: the mode windows of new or changed records (none to build yet).
  void InsertModeWnds(int nPos, const CPaneRecordList& modes) { Invalidate(); }
  void ReplaceModeWnds(int nPos, const CPaneRecordList& modes) { Invalidate(); }
  void ReplaceModeWnd(int nPos, const CPaneRecordList& modes) { Invalidate(); }

  // The border colour slot: the link group's (link index + 3) while the main frame shows link
  // colours, else 1 for the active frame and 2 for the others.
  int GetBorderSlot() const;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void PostNcDestroy() override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnRButtonDown(UINT nFlags, CPoint point) override;

 private:
  CPaneRecordList* m_pRecords = nullptr;  // the area's, owned by the page
  BOOL m_bActive = FALSE;
  int m_nZoomButton = 0;
  UINT m_nRotatePeriod = 0;
  int m_nBarDrag = 0;
};
