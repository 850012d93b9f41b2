#pragma once
// Frame windows: a top-level window that holds control bars around one view, routes commands
// to its active view, that view's document and the application, and keeps its title.

#include <string>
#include <vector>

#include "win/CmdUI.h"
#include "win/Wnd.h"

class CDocTemplate;
class CDocument;
class CFrameWnd;
class CView;

// What a frame needs to make its view: handed to Create/LoadFrame and on to the view's creation
// (lpCreateParams of WM_CREATE).
struct CCreateContext {
  CRuntimeClass* m_pNewViewClass = nullptr;   // not owned: static record
  CDocument* m_pCurrentDoc = nullptr;         // not owned
  CDocTemplate* m_pNewDocTemplate = nullptr;  // not owned
  CView* m_pLastView = nullptr;               // not owned
  CFrameWnd* m_pCurrentFrame = nullptr;       // not owned
};

// Child window ids the frames lay out.
constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;
constexpr UINT AFX_IDW_PANE_LAST = 0xE9FF;
constexpr UINT AFX_IDW_CONTROLBAR_FIRST = 0xE800;

// Frame styles, kept with the window style.
constexpr DWORD FWS_ADDTOTITLE = 0x00008000;
// The same bit as WS_THICKFRAME: a sizable frame shows "document - title".
constexpr DWORD FWS_PREFIXTITLE = 0x00040000;

// Control bar alignment.
constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP;
constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM;
constexpr DWORD CBRS_LEFT = CBRS_ALIGN_LEFT;
constexpr DWORD CBRS_RIGHT = CBRS_ALIGN_RIGHT;

// A bar along one edge of a frame: it asks for its height (top, bottom) or width (left, right)
// and RecalcLayout gives it the frame's edge; the view gets what is left.
class CControlBar : public CWnd {
  DECLARE_DYNAMIC(CControlBar)

 public:
  CControlBar();
  ~CControlBar() override;

  // A child of pParentWnd (normally a frame, which then lays the bar out). nSize: the height
  // or width the bar asks for.
  BOOL CreateBar(CWnd* pParentWnd, UINT nID, DWORD dwBarStyle = CBRS_TOP, int nSize = 0,
                 DWORD dwStyle = WS_CHILD | WS_VISIBLE);

  DWORD GetBarStyle() const { return m_dwBarStyle; }
  void SetBarStyle(DWORD dwStyle) { m_dwBarStyle = dwStyle; }
  // The height or width asked for; the frame's next RecalcLayout applies it.
  void SetBarSize(int nSize) { m_nSize = nSize; }
  BOOL IsHorz() const { return (m_dwBarStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0; }
  BOOL IsVisible() const { return (GetStyle() & WS_VISIBLE) != 0; }

  // The size the bar wants: cy of a horizontal bar, cx of a vertical one (the other is the
  // frame's extent).
  virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
  // Brings the bar's items up to date through pTarget's route (idle time).
  virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler);

  CFrameWnd* m_pDockSite = nullptr;  // not owned

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  DWORD m_dwBarStyle = CBRS_TOP;
  int m_nSize = 0;
};

class CFrameWnd : public CWnd {
  DECLARE_DYNCREATE(CFrameWnd)

 public:
  CFrameWnd();
  ~CFrameWnd() override;

  // Passing it lets the frame choose its place and size.
  static const CRect rectDefault;

  BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName,
              DWORD dwStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, const RECT& rect = rectDefault,
              CWnd* pParentWnd = nullptr, LPCSTR lpszMenuName = nullptr, DWORD dwExStyle = 0,
              CCreateContext* pContext = nullptr);
  // Create with the title from string resource nIDResource (its text up to the first '\n').
  virtual BOOL LoadFrame(UINT nIDResource,
                         DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                         CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);

  // ---- Views and documents ----
  CView* GetActiveView() const { return m_pViewActive; }
  // The old view is told it lost activation, the new one that it gained it (bNotify).
  void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
  virtual CDocument* GetActiveDocument();
  // This frame; an MDI frame answers its active child.
  virtual CFrameWnd* GetActiveFrame();
  // The frame this frame sits in (an MDI child's main frame), or null.
  CFrameWnd* GetParentFrame() const;
  // Creates the context's view class as child nID; null on failure.
  CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
  // Makes the pane view active when none is, sends WM_INITIALUPDATE to the views and shows the
  // frame (bMakeVisible).
  virtual void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
  // Shows the frame (nCmdShow -1: as it is) and brings it to the top.
  virtual void ActivateFrame(int nCmdShow = -1);

  // ---- Layout ----
  // Control bars take the edges in the order they were created; the pane child
  // (AFX_IDW_PANE_FIRST, the view or the MDI client) gets the rest.
  virtual void RecalcLayout(BOOL bNotify = TRUE);
  // What RecalcLayout leaves for the pane, in client coordinates.
  CRect GetPaneRect();
  CControlBar* GetControlBar(UINT nID) const;
  void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
  const std::vector<CControlBar*>& GetControlBars() const { return m_listControlBars; }
  void AddControlBar(CControlBar* pBar);
  void RemoveControlBar(CControlBar* pBar);

  // ---- Title ----
  std::string GetTitle() const { return m_strTitle; }
  void SetTitle(LPCSTR lpszTitle) { m_strTitle = lpszTitle ? lpszTitle : ""; }
  virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
  // The title is rebuilt at the next idle time.
  void DelayUpdateFrameTitle() { m_bTitleDirty = TRUE; }

  // ---- Commands ----
  // The status-line prompt of a command: its string resource up to the first '\n'.
  virtual void GetMessageString(UINT nID, std::string& rMessage) const;
  // The active view (its document and template), this frame, then the application.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
  // ---- Tool tips ----
  // TTN_NEEDTEXT that no one on the route answered: the tip of the command's string resource
  // (its text after the first '\n'), the id taken from the tool window for TTF_IDISHWND.
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  virtual BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
  // Items of a popup with no update handler and no command handler get disabled.
  BOOL m_bAutoMenuEnable = FALSE;
  // Runs the update handlers of the popup's items (before it shows).
  virtual void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
  // Idle time: the delayed title.
  virtual void OnIdleUpdateCmdUI();

  // Frames delete themselves when their window is destroyed (or creation failed).
  BOOL m_bAutoDelete = TRUE;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  // Makes the client: the context's view. FALSE fails the creation.
  virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
  void OnClose() override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnSetFocus(CWnd* pOldWnd) override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void PostNcDestroy() override;
  // This frame's own handlers, asked after the view.
  win::CCommandMap m_commands;
  // The view and this frame, without the application (the frame above routes on).
  BOOL RouteViewAndSelf(UINT nID, int nCode, void* pExtra, void* pHandlerInfo);

  std::string m_strTitle;
  CView* m_pViewActive = nullptr;  // not owned
  std::vector<CControlBar*> m_listControlBars;
  BOOL m_bInRecalcLayout = FALSE;
  BOOL m_bTitleDirty = FALSE;
  UINT m_nIDHelp = 0;
  BOOL m_bCreating = FALSE;

  friend class CMDIFrameWnd;
};

// The nearest frame among pWnd's parents (not pWnd itself), or null.
CFrameWnd* AfxGetParentFrame(const CWnd* pWnd);
