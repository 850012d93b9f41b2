#pragma once
// The program-side market-data hub: receives every engine notice and fans it out to the windows
// registered with it. Start-up creates the one hub and keeps it in g_pStockMgr; the frame
// manager creates its hidden window (a child with id 1001) and ends it.
//
// Built so far: the window list, the fan-out and the deferred delivery through the stash. The
// symbol data, the managers of lists and titles, the news and the login handling are not
// built yet.

#include <string>
#include <vector>

#include "qoStash/QoStash.h"
#include "win/Wnd.h"

class CStockMgr : public CWnd {
 public:
  CStockMgr();
  ~CStockMgr() override;

  // The hidden child window (style WS_CHILD only, empty rectangle, no title).
  BOOL Create(CWnd* pParent, UINT nID);
  // Creates the managers and loads the symbol data; nothing to load yet: TRUE.
  BOOL InitData();
  // Releases what InitData made and empties the stash.
  void Term();

  // Registered windows receive the notices, in registration order, no duplicates.
  BOOL AddNotifyWnd(HWND hWnd);
  BOOL RemoveNotifyWnd(HWND hWnd);

  // Sends the message to every registered window that still exists; 1.
  LRESULT SendNotifyWndMsg(UINT message, WPARAM wParam, LPARAM lParam);
  // Quote, tick and tick-list notices (types 4, 5, 6 of message 1124) wait in the stash while
  // "MessagePump" is not 0, unless they come from the pump; everything else is sent at once.
  // lParam points at the notice's 384-byte record.
  LRESULT DispatchNotify(UINT message, WPARAM wParam, LPARAM lParam, BOOL bFromPump);
  // Delivers the oldest waiting notice; non-zero while more wait. The argument has no effect.
  int PumpNotify(int nUnused);

  CqoStash& GetStash() { return m_stash; }

  // A value of a symbol from the symbol table (kind 172: the symbol's category 1 to 6); TRUE
  // with the value. The symbol table is not built yet: FALSE.
  virtual BOOL LookUpSymbolValue(int nKind, const std::string& symbol, const std::string& extra,
                                 long& nValue) {
    return FALSE;
  }

 protected:
  // Message 1124 from the quote-engine manager: wParam the notice type, lParam its record.
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // Updates the symbol data (not built yet), then dispatches the notice.
  LRESULT OnDataNotify(WPARAM wParam, LPARAM lParam);

 private:
  std::vector<HWND> m_notifyWnds;
  CqoStash m_stash;
};

// The program-wide hub; null before start-up creates it and after the frame manager ends it.
extern CStockMgr* g_pStockMgr;
