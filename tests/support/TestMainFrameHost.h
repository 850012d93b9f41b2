#pragma once
// A main frame for window tests: its display mode, whether its windows are on the page shown and
// its report style are set by the test, everything else is empty.
// Create it with Create(nullptr, title, style); it deletes itself with its window.

#include <string>

#include "qo/base/MainFrameHost.h"

class CTestMainFrameHost : public CMainFrameHost {
 public:
  BOOL m_bMode2 = FALSE;
  BOOL m_bInActivePage = TRUE;  // every window of it is on the page shown
  int m_nMatchColorSet = 0;     // the report style its report windows take
  // The view it answers as its active one (not owned).
  CWnd* m_pActiveView = nullptr;
  BOOL IsDisplayMode2() const override { return m_bMode2; }
  CWnd* GetActiveViewWnd() override { return m_pActiveView; }
  int GetActivePageID() const override { return 0; }
  void SetActivePageID(int) override {}
  CChildFrame* FindPageWnd(int) const override { return nullptr; }
  void AddPageWnd(CChildFrame*) override {}
  void RemovePageWnd(CChildFrame*) override {}
  BOOL IsInActivePage(CWnd*) override { return m_bInActivePage; }
  int GetLinkColours() const override { return 0; }
  void SetLinkColours(int) override {}
  void StopRotateTimer() override {}
  void PutSymbolText(const std::string&, int, int, int) override {}
  BOOL ActivatePage(int, BOOL, BOOL) override { return FALSE; }
  void ShowErrorMessage(UINT, const std::string&) override {}
  BOOL RunSavePageDialog(std::string&, BOOL&) override { return FALSE; }
  BOOL RunLayoutFileDialog(std::string&) override { return FALSE; }
  std::string GetTabHomeAddress(int) override { return {}; }
  std::string BuildTab3Address() override { return {}; }
  BOOL OpenLink(const std::string&, int) override { return FALSE; }
  CqoDoc* OpenPageByAddress(const std::string&, int) override { return nullptr; }
  CStatusBar* GetStatusBar() const override { return nullptr; }
  CColorScheme* GetColorTable() const override { return nullptr; }
  CToolMgr* GetToolMgr() const override { return nullptr; }
  IPaneToolMgr* GetPaneToolMgr() const override { return nullptr; }
  CRecentPageList* GetRecentPageList() const override { return nullptr; }
  CWnd* GetExtraBarWnd() const override { return nullptr; }
  void HideExtraBar() override {}
  CNewsPopupWnd* GetNewsPopupBar() const override { return nullptr; }
  void ClosePaneBar(int) override {}
  CMenu* TrackSymbolMenu(CStockKey*) override { return nullptr; }
  CMenu* BuildSymbolMenu(int, int, const std::string&) override { return nullptr; }
  void SetCommandText(const std::string&) override {}
  int GetMatchColorSet() const override { return m_nMatchColorSet; }
};
