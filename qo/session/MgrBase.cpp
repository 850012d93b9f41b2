#include "qo/session/MgrBase.h"

#include <atomic>
#include <cstdlib>

#include "qo/base/AppWnd.h"
#include "win/Geometry.h"

namespace {
// Control ids of the managers' windows, program-wide; the first window gets 1.
std::atomic<UINT> g_nextMgrId{0};
}  // namespace

CMgrBase::CMgrBase() = default;

CMgrBase::~CMgrBase() { std::free(m_pOwnedBlock); }

BOOL CMgrBase::InitPre(int* pGoOn) {
  if (pGoOn) *pGoOn = 1;
  return TRUE;
}

BOOL CMgrBase::InitPos(CWnd* pParent) {
  if (m_hWnd) return TRUE;
  if (pParent && !::IsWindow(pParent->GetSafeHwnd())) return FALSE;
  if (!pParent) pParent = GetOwnerMainFrame(nullptr);
  m_pParent = pParent;
  const UINT id = ++g_nextMgrId;
  return Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 0, 0), pParent, id);
}

BOOL CMgrBase::TermPre() { return TRUE; }

BOOL CMgrBase::TermPos() {
  m_bTerminated = TRUE;
  return TRUE;
}

BOOL CMgrBase::Connect(int, int) { return TRUE; }

int CMgrBase::GetState() { return 0; }

void CMgrBase::SetState(int) {}

LRESULT CMgrBase::OnDataNotify(WPARAM, LPARAM) { return 0; }

BOOL CMgrBase::FilterMsg(MSG*) { return FALSE; }

void CMgrBase::IdleProc() {}
