#pragma once
// The base of every pane window: the window that fills one tab of a pane frame. It keeps the
// little state all panes share, registers with the market-data hub, paints in three phases,
// builds the pane menu, publishes the pane's symbol to the page and defines the operations
// through which the frame, the page view and the printing code talk to any pane.

#include <string>

#include "qo/base/Messages.h"
#include "win/Wnd.h"

class CDC;
class CMenu;
class CModeData;
class CPageSet;
class CPageViewWnd;
class CPaneFrame;
class CPaneRecord;
class CStockKey;
class CStockList;
class CToolMgr;
class CListID;

// Commands of the pane menu.
constexpr UINT ID_PANE_REQUEST_TYPE = 6102;
constexpr UINT ID_PANE_OPTIONS = 6131;
constexpr UINT ID_PANE_SEND_PRICE = 6426;
constexpr UINT ID_PANE_OPEN_LINK = 6477;
constexpr UINT ID_PANE_OPEN_LINK2 = 6478;
constexpr UINT ID_PANE_PIPE_TICK = 8041;
constexpr UINT ID_PANE_PIPE_K = 8042;
constexpr UINT ID_PANE_MENU = 8475;  // the menu; 8475 + type picks pane type 1 to 16
constexpr UINT ID_PANE_SHOW_TOOLS = 6118;

// The record of message 1445: a symbol and its price, for the order entry.
struct PanePriceRecord {
  char szSymbol[32];
  double dPrice;
};

class CPaneWnd : public CWnd {
  DECLARE_DYNCREATE(CPaneWnd)

 public:
  static constexpr int kMaxPaneType = 16;

  CPaneWnd() = default;

  // The class of the pane type 0 to 16; null outside, or while the type's class is not part of
  // the program.
  static CRuntimeClass* GetPaneClass(int nType);
  // The name of the pane class of the type; empty outside 0 to 16.
  static const char* GetPaneClassName(int nType);

  // ---- Operations every pane type may replace ----
  virtual CPaneRecord* GetPaneRecord() const;
  virtual void SetNeedUpdate() { m_bLive = TRUE; }
  virtual int OnPageRequest(int nRequest) { return 0; }
  virtual int OnActivePageRequest(int nRequest) { return 0; }
  virtual void OnPrePaint(CDC* pDC) {}
  virtual void OnPostPaint(CDC* pDC) {}
  virtual void OnDraw(CDC* pDC) {}
  virtual int PrintPane(CDC* pDC, int nScale, int nPage, RECT rect, int dx, int dy);
  virtual int PrintDraw(CDC* pDC, int nScale);
  virtual void PrintAllPages() {}
  virtual int PreparePrint(int nScale, int, int, int, int, int, int) { return 1; }
  virtual int GetPrintScale(int* pScale);
  virtual void OnPaneRequest() {}
  // *pResult = 0 and 0: the base resolves no symbol.
  virtual int ResolveSymbol(const std::string& symbol, int* pResult);
  virtual int HandleActiveCommand() { return 0; }
  virtual int CanEditSettings(int bHasSettings) { return bHasSettings; }
  virtual void ApplyModeData(CModeData* pSettings) {}
  using CWnd::OnActivate;
  virtual void OnActivate(int bActive);
  virtual void OnPaneState(int nState) {}
  virtual int GetSymbolText(std::string* pText) { return 0; }
  virtual CStockList* GetStockList() { return nullptr; }
  virtual int GetListText(std::string* pText);
  virtual int WantsKeyMessage(const MSG* pMsg);
  virtual int AcceptSymbol(const std::string& symbol);
  // The window that hosts the pane's drawing tools; none in the base.
  virtual CWnd* GetToolHost() const { return nullptr; }
  virtual void OnShowStateChanged(int bHidden) {}
  virtual int HandlePageCommand(int nCommand) { return 0; }
  virtual int HandleTypedKey(int nChar, int* pResult);
  virtual int HandlePaneCommand(int nID) { return 0; }
  virtual std::string GetTitle(int bActive);
  virtual int SuspendUpdates();
  virtual void SetShown(int nShown) { m_nShown = nShown; }
  virtual void TrimContextMenu(CMenu* pMenu);
  virtual int HasDialogBar() { return 0; }

  // Non-zero when handled; *pbDefault 0 stops the page view's own key handling.
  int OnTypedKey(UINT nKey, BOOL* pbDefault);
  // Hooks of the page view not yet given to any pane: not handled.
  virtual int OnActiveValue(int nValue) { return 0; }
  virtual BOOL OnPageCommand(const std::string& code) { return FALSE; }
  virtual BOOL OnCopy() { return FALSE; }
  virtual void OnBarDrag(int nValue) {}

  // ---- Where the pane sits ----
  CPaneFrame* GetPaneFrame() const;
  CPageViewWnd* GetPageViewWnd() const;
  CPaneWnd* GetActivePaneWnd() const;
  CPageSet* GetPageSet() const;
  CModeData* GetCurrentModeData() const;
  CModeData* GetModeData(int nType) const;
  CToolMgr* GetToolMgr() const;
  int GetPageLock() const;
  int GetPaneMode() const;
  int IsShownPane() const;
  // The pane window a frame shows.
  static CPaneWnd* GetCurrentPaneOf(const CPaneFrame* pFrame);

  // ---- State ----
  int IsUpdatePending() const { return m_bSuspended ? 0 : m_bLive; }
  int GetState() const { return m_bDirty; }
  void SetState(int nState) { m_bDirty = nState; }
  int GetShown() const { return m_nShown; }

  // ---- Symbol publication ----
  static std::string JoinSymbolList(const std::string& symbol, const std::string& list);
  // The key's id joined with the list text; the list is left out when bSkipSpecial and the list
  // is special (list id type 5).
  static std::string FormatSymbolLink(const CStockKey* pKey, const std::string& listText,
                                      int nListType, int bSkipSpecial);
  int GetSymbolLinkText(std::string* pOut);
  // Hands the symbol to the page view's synchronisation with this pane as the source
  // (CPageViewWnd::SyncSymbol): bToMainFrame lets the main frame open it (a double click),
  // bGroup passes it to the active pane and the panes of its link group; a non-empty text is
  // what they and the main frame's symbol box are given in its place, with nBoxValue for the
  // box. 0 for an empty symbol or without a page view.
  int BroadcastSymbol(const std::string& symbol, BOOL bToMainFrame, BOOL bGroup,
                      const std::string& text, int nBoxValue);
  // The link text (the text, else the key's id, joined with the list unless it is special)
  // becomes the main frame's command text, and the key's symbol goes to the page with the text.
  void BroadcastSymbolAndList(const CStockKey* pKey, const std::string& listText, int nListType,
                              const std::string& text);
  void PublishSymbol(std::string text);
  // Message 1538 with the current settings' list to the other panes of the group; the number
  // of panes told.
  int NotifyListChange();

  // ---- Menu ----
  void AppendModeSettingsItem(CMenu* pMenu);
  void AppendPipeItems(CMenu* pMenu);
  void AppendSendPriceItem(CMenu* pMenu);
  BOOL HandleMenuCommand(int nID, CStockKey* pKey);
  void SendPriceToFrame(CStockKey* pKey);
  // Commands 6477 (bFirstKind) and 6478: the main frame opens the page the user chose for the
  // pane's symbol link text. FALSE without a symbol or when nothing opened.
  BOOL OpenSymbolPage(BOOL bFirstKind);
  // The record of message 1445: the key's id and its price (field 48, else field 6) scaled by
  // the key's decimal places; empty and 0 without a key.
  static PanePriceRecord MakePriceRecord(const CStockKey* pKey);
  // Removes the items the per-account settings do not offer, and a separator left doubled.
  static void TrimAccountItems(CMenu* pMenu);
  // Drops the pane types the main frame does not offer, then TrimContextMenu.
  void PreparePaneMenu(CMenu* pPopup);
  // Posts command 6102 (choose a type) to the pane frame when CanRequestPaneType.
  void RequestPaneType();
  // The application is ready, the pane is the unassigned one of the page view's active frame,
  // and neither its area nor its page set rotates.
  BOOL CanRequestPaneType() const;

  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnPaint() override;
  void OnCancelMode() override;
  void OnContextMenu(CWnd* pWnd, CPoint pos) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  void PostNcDestroy() override;

  // FALSE when the pane's frame, page view or page set is missing or one of them rotates.
  BOOL CanShowMenu() const;
  // Whether the main frame offers the pane type in its menus.
  static BOOL IsPaneTypeOffered(int nType);
  // Sends the message to every other current pane of the page whose record has the sync id.
  int SendToGroup(int nSyncID, UINT message, WPARAM wParam, LPARAM lParam);

  BOOL m_bLive = FALSE;
  BOOL m_bDirty = FALSE;
  BOOL m_bSuspended = FALSE;
  int m_nShown = 0;
  bool m_bRefreshOnShow = false;
  bool m_bVisible = true;
};
