#pragma once
// The user pane (pane type 13): a web page inside a page of the program, in the user pane's web
// window (child 9650; on warrant pages the extended one with the user's symbol lists), at the
// address of its settings. Built as far as the web window needs it: the pane's own menu commands
// and printing come with the main-frame dock panes.

#include <memory>

#include "qo/pane/PaneWnd.h"

class CUserHtmlSink;

class CUserPaneWnd : public CPaneWnd {
  DECLARE_DYNCREATE(CUserPaneWnd)

 public:
  static constexpr UINT kSinkId = 9650;

  CUserPaneWnd();
  ~CUserPaneWnd() override;

  CUserHtmlSink* GetSink() const { return m_pSink.get(); }
  // Takes the settings given (a sheet's working copy) and opens their address again.
  void ApplyModeData(CModeData* pSettings) override;

  // ---- Settings command ----
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
  // The settings sheet on a copy of the pane's settings; OK takes the copy.
  void OnEditSettings();

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;

 private:
  void NavigateToSettings();
  std::unique_ptr<CUserHtmlSink> m_pSink;
};
