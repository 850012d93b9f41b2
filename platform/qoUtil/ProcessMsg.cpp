/*
 * Probes the top-level windows with the message itself in the constructor and keeps the handles
 * that echo its number. Send works from that list alone, so a window created later is not reached.
 */
#include "qoUtil/ProcessMsg.h"

#include "win/Wnd.h"
#include "win/WndEnum.h"

namespace {

constexpr UINT kFirstRegistered = 0xC000;

struct Search {
  UINT msg;
  std::vector<HWND>* found;
};

BOOL CollectAnswering(HWND hWnd, LPARAM lParam) {
  auto* search = reinterpret_cast<Search*>(lParam);
  if (::SendMessage(hWnd, search->msg, 0, 0) == static_cast<LRESULT>(search->msg))
    search->found->push_back(hWnd);
  return TRUE;
}

}  // namespace

CProcessMsg::CProcessMsg(UINT nMsg) : m_nMsg(nMsg) {
  // Only registered numbers: a plain message sent to every window could mean anything.
  if (nMsg < kFirstRegistered || nMsg > 0xFFFF) return;
  // The callback gets a pointer to this local, which holds because EnumWindows returns only after
  // its last callback.
  Search search{nMsg, &m_windows};
  EnumWindows(&CollectAnswering, reinterpret_cast<LPARAM>(&search));
}

int CProcessMsg::Send(WPARAM wParam, LPARAM lParam) {
  int sent = 0;
  for (HWND h : m_windows) {
    if (!IsWindow(h)) continue;
    ::SendMessage(h, m_nMsg, wParam, lParam);
    ++sent;
  }
  return sent;
}
