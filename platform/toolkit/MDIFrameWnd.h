#pragma once
// The multiple-document frame with command bars (see FrameWnd.h): the toolbars take the edges
// first, the MDI client gets the rest.

#include "toolkit/FrameWnd.h"
#include "win/MDI.h"

class CXTPMDIFrameWnd : public CMDIFrameWnd {
  DECLARE_DYNCREATE(CXTPMDIFrameWnd)

 public:
  CXTPMDIFrameWnd();
  ~CXTPMDIFrameWnd() override;

  BOOL InitCommandBars(CRuntimeClass* pCommandBarsClass = nullptr);
  CXTPCommandBars* GetCommandBars() const { return m_host.GetCommandBars(); }
  HACCEL GetDefaultAccelerators() const { return m_host.GetFrameAccelerators(); }

  BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                 CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
  void RecalcLayout(BOOL bNotify = TRUE) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  virtual void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState);

 protected:
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnDestroy() override;

  CXTPFrameCommandBarsHost m_host;
};
