#pragma once
// The base of every service manager: a hidden child window whose handle the service libraries
// post their notices to, an object name, and the four phases that the service-manager owner runs
// (InitPre and TermPos on its phase thread; InitPos and TermPre on the UI thread).

#include <atomic>
#include <string>

#include "win/Wnd.h"

class CMgrBase : public CWnd {
 public:
  CMgrBase();
  ~CMgrBase() override;

  // First start phase (phase thread, no window yet). Sets *pGoOn to 1 when given; TRUE.
  virtual BOOL InitPre(int* pGoOn);
  // Second start phase (UI thread): creates the hidden window under pParent (null: the first
  // main frame). TRUE when the window exists afterwards.
  virtual BOOL InitPos(CWnd* pParent);
  // First stop phase (UI thread); TRUE.
  virtual BOOL TermPre();
  // Last stop phase (phase thread): marks the manager terminated; TRUE. Safe when the start
  // phases never ran.
  virtual BOOL TermPos();
  virtual BOOL Connect(int nOn, int nWhat);
  // The session state; 0 none (the quote engine's 2 and 3 mean connected).
  virtual int GetState();
  virtual void SetState(int nState);
  virtual LRESULT OnDataNotify(WPARAM wParam, LPARAM lParam);
  // Non-zero when the manager consumed the message.
  virtual BOOL FilterMsg(MSG* pMsg);
  virtual void IdleProc();

  const std::string& GetName() const { return m_strName; }
  CWnd* GetParentWnd() const { return m_pParent; }
  BOOL IsTerminated() const { return m_bTerminated; }

 protected:
  std::string m_strName;
  CWnd* m_pParent = nullptr;      // not owned
  void* m_pOwnedBlock = nullptr;  // freed with the manager
  // Set by TermPos on the phase thread, read by notice handlers on the UI thread.
  std::atomic<BOOL> m_bTerminated{FALSE};
  int m_nCmdLineResult = 0;
};
