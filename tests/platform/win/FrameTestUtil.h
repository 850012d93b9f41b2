#pragma once
// Documents, views, frames and an application that log what reaches them, for the frame,
// MDI and document tests.

#include <string>
#include <vector>

#include "support/UiTest.h"
#include "win/CmdUI.h"
#include "win/Document.h"
#include "win/Frame.h"
#include "win/MDI.h"
#include "win/WinApp.h"

// Everything the classes below log, in order; tests clear it in SetUp.
std::vector<std::string>& FrameLog();
void Log(const std::string& entry);

// Loads fail for a path containing "bad".
class CLogDoc : public CDocument {
  DECLARE_DYNCREATE(CLogDoc)

 public:
  ~CLogDoc() override;
  BOOL OnNewDocument() override;
  BOOL OnOpenDocument(LPCSTR lpszPathName) override;
  BOOL OnSaveDocument(LPCSTR lpszPathName) override;
  win::CCommandMap& Commands() { return m_commands; }
};

class CLogView : public CView {
  DECLARE_DYNCREATE(CLogView)

 public:
  void OnDraw(CDC*) override {}
  void OnInitialUpdate() override;
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
  win::CCommandMap& Commands() { return m_commands; }
  std::string Name() const;

  int m_nInitialUpdates = 0;
  std::vector<LPARAM> m_updates;
};

class CLogFrame : public CFrameWnd {
  DECLARE_DYNCREATE(CLogFrame)

 public:
  win::CCommandMap& Commands() { return m_commands; }
};

class CLogMDIFrame : public CMDIFrameWnd {
  DECLARE_DYNCREATE(CLogMDIFrame)

 public:
  win::CCommandMap& Commands() { return m_commands; }
};

// Logs "act:<text>" / "deact:<text>" for WM_MDIACTIVATE.
class CLogChildFrame : public CMDIChildWnd {
  DECLARE_DYNCREATE(CLogChildFrame)

 public:
  void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd) override;
  win::CCommandMap& Commands() { return m_commands; }
};

class CLogApp : public CWinApp {
 public:
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override {
    if (nCode == CN_COMMAND && !pHandlerInfo) ++m_nCommandsAsked;
    return m_commands.Dispatch(nID, nCode, pExtra, pHandlerInfo);
  }
  win::CCommandMap m_commands;
  int m_nCommandsAsked = 0;
};

class FrameFixture : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    FrameLog().clear();
  }
};

// A frame's view rectangle in the frame's client coordinates.
CRect ChildRectIn(CWnd* parent, CWnd* child);
