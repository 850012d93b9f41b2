#include <memory>

#include "win/Sync.h"
#include "win/Thread.h"
#include "win/WinApp.h"

DWORD CWinThread::ResumeThread() { return ::ResumeThread(m_hThread); }
DWORD CWinThread::SuspendThread() { return ::SuspendThread(m_hThread); }
BOOL CWinThread::SetThreadPriority(int priority) { return ::SetThreadPriority(m_hThread, priority); }
int CWinThread::GetThreadPriority() { return ::GetThreadPriority(m_hThread); }

CWinThread* AfxBeginThread(AFX_THREADPROC proc, LPVOID param, int priority, UINT /*stackSize*/,
                           DWORD createFlags, void* /*security*/) {
  if (!proc) return nullptr;
  auto owner = std::make_unique<CWinThread>();
  CWinThread* thread = owner.get();
  // The body starts suspended so the object is complete before proc can run; it resumes below
  // unless the caller asked for a suspended start.
  HANDLE h = win::StartThread(
      [thread, proc, param]() -> DWORD {
        const DWORD code = proc(param);
        if (thread->m_bAutoDelete) delete thread;
        return code;
      },
      true, &thread->m_nThreadID);
  if (!h) return nullptr;
  thread->m_hThread = h;
  ::SetThreadPriority(h, priority);
  // Once it runs, the thread (auto-delete) or the caller frees it.
  owner.release();
  if (!(createFlags & CREATE_SUSPENDED)) ::ResumeThread(h);
  return thread;
}
