#pragma once
// The multiple-document frame: an MDI client window fills the frame's pane area and holds the
// child frames; one child is active at a time and commands go to it first.

#include "win/Frame.h"

class CMDIChildWnd;

// MDI client messages (sent to m_hWndMDIClient).
constexpr UINT WM_MDICREATE = 0x0220;
constexpr UINT WM_MDIDESTROY = 0x0221;
constexpr UINT WM_MDIRESTORE = 0x0223;
constexpr UINT WM_MDINEXT = 0x0224;
constexpr UINT WM_MDIMAXIMIZE = 0x0225;
constexpr UINT WM_MDITILE = 0x0226;
constexpr UINT WM_MDICASCADE = 0x0227;
constexpr UINT WM_MDIGETACTIVE = 0x0229;
constexpr UINT MDITILE_VERTICAL = 0x0000;
constexpr UINT MDITILE_HORIZONTAL = 0x0001;
constexpr UINT MDITILE_SKIPDISABLED = 0x0002;

class CMDIFrameWnd : public CFrameWnd {
  DECLARE_DYNCREATE(CMDIFrameWnd)

 public:
  CMDIFrameWnd();
  ~CMDIFrameWnd() override;

  // The client window (child AFX_IDW_PANE_FIRST) that the child frames live in.
  HWND m_hWndMDIClient = nullptr;

  // Creates the MDI client; pWindowMenu is kept for the caller, no window list is built.
  virtual BOOL CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu);

  // Deactivates the active child (WM_MDIACTIVATE) and activates pWndActivate.
  void MDIActivate(CWnd* pWndActivate);
  // The active child; *pbMaximized tells whether the children are shown maximised.
  CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = nullptr) const;
  // Activates the child below the active one (the active one goes to the bottom).
  void MDINext();
  void MDIPrev();
  void MDIMaximize(CWnd* pWnd);
  void MDIRestore(CWnd* pWnd);
  void MDIDestroy(CWnd* pWnd);
  void MDITile(int nType = MDITILE_VERTICAL);
  void MDICascade();
  // The child frames, most recently active first.
  std::vector<CMDIChildWnd*> GetMDIChildren() const;

  CDocument* GetActiveDocument() override;
  CFrameWnd* GetActiveFrame() override;
  // The active child (its view, document, the child itself), this frame, then the application.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
  // Title text, then " - " and the active child's document title (FWS_ADDTOTITLE).
  void OnUpdateFrameTitle(BOOL bAddToTitle) override;
  // Null: no window list is kept in a menu.
  virtual HMENU GetWindowMenuPopup(HMENU hMenuBar);

 protected:
  BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
  void OnDestroy() override;

 private:
  CWnd* m_pMDIClient = nullptr;  // not owned: deletes itself with its window
};

class CMDIChildWnd : public CFrameWnd {
  DECLARE_DYNCREATE(CMDIChildWnd)

 public:
  CMDIChildWnd();
  ~CMDIChildWnd() override;

  // A child of pParentWnd's MDI client (the application's main window when null).
  BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName,
              DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
              const RECT& rect = rectDefault, CMDIFrameWnd* pParentWnd = nullptr,
              CCreateContext* pContext = nullptr);
  BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                 CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;

  CMDIFrameWnd* GetMDIFrame() const;
  void MDIActivate();
  void MDIMaximize();
  void MDIRestore();
  void MDIDestroy();

  // Shows the child and makes it the active one; SW_SHOWMAXIMIZED maximises it.
  void ActivateFrame(int nCmdShow = -1) override;
  // The window text becomes the document title.
  void OnUpdateFrameTitle(BOOL bAddToTitle) override;
  // WM_MDIACTIVATE: the active view is told, the main frame's title follows.
  virtual void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
