#pragma once
// The key forwarder of the small trade windows and the account pages: their keys and clicks
// reach a target window (the window that hosts them) as well. F5 asks the target to refresh
// (1541) and goes no further; F10 becomes the target's command 6206.

#include "qo/base/Messages.h"
#include "win/Types.h"

class CWnd;
struct MSG;

constexpr UINT QOM_MINI_TRADE_F10_COMMAND = 6206;

class CMiniTradeKeyForwarder {
 public:
  explicit CMiniTradeKeyForwarder(CWnd* pTarget = nullptr) : m_pTarget(pTarget) {}
  void SetTarget(CWnd* pTarget) { m_pTarget = pTarget; }
  CWnd* GetTarget() const { return m_pTarget; }

  // -1: the message goes on as usual; 0 or 1: the caller returns that answer.
  int Forward(MSG* pMsg);

 private:
  CWnd* m_pTarget;  // not owned
};
