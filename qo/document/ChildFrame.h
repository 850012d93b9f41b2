#pragma once
// The MDI child frame of a page tab: always maximised, one per page tab, holding one document
// view. It carries the id of the page tab it belongs to, keeps its main frame's active page tab
// and its own caption ("*" and "**" for a changed page) up to date.
//
// Beside it: a plain splitter host window for views that split themselves.

#include "win/MDI.h"

class CChildFrame : public CMDIChildWnd {
  DECLARE_DYNCREATE(CChildFrame)

 public:
  CChildFrame() = default;

  int GetPageID() const { return m_nPageID; }
  void SetPageID(int nPageID) { m_nPageID = nPageID; }
  BOOL IsActiveFrame() const { return m_nActive != 0; }

  // The caption: the document title, "*" or "**" for modification level 1 or 2, and with
  // bWithPane "-" and the pane type name of the active pane. The status bar's current page tab
  // of type 1 follows the title.
  void UpdateCaption(BOOL bWithPane);
  // Hands the value to the active view when it is a trade view.
  void NotifyActiveView(int nValue);

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  // Always maximised, whatever the command.
  void ActivateFrame(int nCmdShow = -1) override;
  void OnUpdateFrameTitle(BOOL bAddToTitle) override;
  void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd) override;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSysCommand(UINT nID, LPARAM lParam) override;

 private:
  int m_nPageID = -1;
  int m_nActive = 0;
};

// A window that other views use as a splitter host. Its value belongs to its users.
class CChildPaneSplitWnd : public CWnd {
  DECLARE_DYNCREATE(CChildPaneSplitWnd)

 public:
  CChildPaneSplitWnd() = default;

  void SetValue(int nValue) { m_nValue = nValue; }
  int GetValue() const { return m_nValue; }

 protected:
  void OnPaint() override;
  void PostNcDestroy() override;

 private:
  int m_nValue = 0;
};
