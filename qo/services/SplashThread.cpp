#include "qo/services/SplashThread.h"

BOOL CSplashThread::Close(DWORD) {
  m_bRunning = FALSE;
  return TRUE;
}
