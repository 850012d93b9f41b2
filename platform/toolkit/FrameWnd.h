#pragma once
// A frame with command bars. It offers every message to its command bars first and every key
// message to their shortcuts, lays the toolbars out before its other bars and its view, and
// releases the bars when its window goes.

#include <memory>

#include "toolkit/CommandBars.h"
#include "win/Frame.h"
#include "win/Module.h"

struct CPrintPreviewState;

// What both command-bar frames keep and do; used by CXTPFrameWnd and CXTPMDIFrameWnd.
class CXTPFrameCommandBarsHost {
 public:
  CXTPFrameCommandBarsHost() = default;
  ~CXTPFrameCommandBarsHost();
  CXTPFrameCommandBarsHost(const CXTPFrameCommandBarsHost&) = delete;
  CXTPFrameCommandBarsHost& operator=(const CXTPFrameCommandBarsHost&) = delete;

  BOOL InitCommandBars(CFrameWnd* pFrame, CRuntimeClass* pCommandBarsClass);
  CXTPCommandBars* GetCommandBars() const { return m_pCommandBars.get(); }
  void ReleaseCommandBars();
  // The frame's own accelerator table of its resource id, kept until the command bars'
  // shortcuts take over.
  void LoadFrameAccelerators(UINT nIDResource);
  void DropFrameAcceleratorsIfShortcuts();
  HACCEL GetFrameAccelerators() const { return m_hAccelTable; }
  BOOL PreTranslateMessage(CFrameWnd* pFrame, MSG* pMsg);

 private:
  std::unique_ptr<CXTPCommandBars> m_pCommandBars;
  HACCEL m_hAccelTable = nullptr;
};

class CXTPFrameWnd : public CFrameWnd {
  DECLARE_DYNCREATE(CXTPFrameWnd)

 public:
  CXTPFrameWnd();
  ~CXTPFrameWnd() override;

  // Creates the command bars of pCommandBarsClass (null: CXTPCommandBars) with this frame as
  // site and docking enabled; the window must exist. TRUE when they exist afterwards.
  BOOL InitCommandBars(CRuntimeClass* pCommandBarsClass = nullptr);
  CXTPCommandBars* GetCommandBars() const { return m_host.GetCommandBars(); }
  // The accelerator table of the frame's resource id while the command bars have no shortcuts.
  HACCEL GetDefaultAccelerators() const { return m_host.GetFrameAccelerators(); }

  BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                 CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
  void RecalcLayout(BOOL bNotify = TRUE) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  // Print preview: the command bars hide while it lasts.
  virtual void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState);

 protected:
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnDestroy() override;

  CXTPFrameCommandBarsHost m_host;
};
