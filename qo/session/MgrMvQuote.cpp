#include "qo/session/MgrMvQuote.h"

#include "qo/base/AppHost.h"
#include "qo/base/AppLog.h"
#include "qo/base/SharedUtil.h"
#include "qo/base/TimeCostLog.h"
#include "win/Module.h"

namespace {

using PFN_MVQUOTEINIT = int (*)(HINSTANCE, const char*, const char*, const char*);
using PFN_MVQUOTEPROCESSCMDLINE = int (*)(const char*, int*, int*);
using PFN_MVQUOTEREGISTER = int (*)();
using PFN_MVQUOTEFINI = void (*)();

}  // namespace

CMgrMvQuote::CMgrMvQuote() = default;

CMgrMvQuote::~CMgrMvQuote() {
  if (m_hLibrary) FreeLibrary(m_hLibrary);
}

BOOL CMgrMvQuote::IsEnabled() {
  CAppHost* app = GetAppHost();
  return app && app->ReadIniInt("RT", "QuoteAPI", 0) != 0;
}

BOOL CMgrMvQuote::InitPre(int* pGoOn) {
  CTimeCostLog cost("MgrMvQuote InitPre");
  if (!IsEnabled()) return TRUE;
  if (!m_hLibrary) m_hLibrary = LoadLibrary(kLibraryFile);
  auto init = reinterpret_cast<PFN_MVQUOTEINIT>(GetProcAddress(m_hLibrary, "MVQuoteInit"));
  auto cmdLine = reinterpret_cast<PFN_MVQUOTEPROCESSCMDLINE>(
      GetProcAddress(m_hLibrary, "MVQuoteProcessCmdLine"));
  auto registerFactory = reinterpret_cast<PFN_MVQUOTEREGISTER>(
      GetProcAddress(m_hLibrary, "MVQuoteRegisterClassFactory"));
  if (!m_hLibrary || !init || !cmdLine || !registerFactory) {
    QoLog().Write(QOLOG_INFO, "MgrMvQuote InitPre: the quote automation library is not available");
    return TRUE;
  }
  CAppHost* app = GetAppHost();
  if (!app) return FALSE;
  if (!init(AfxGetInstanceHandle(), GetModuleFolder().c_str(), kClassId, kProgId)) return FALSE;
  // The library handled the command line itself (a registration request): nothing to register.
  if (!cmdLine(app->m_lpCmdLine.c_str(), pGoOn, &m_nCmdLineResult)) return TRUE;
  return registerFactory() ? TRUE : FALSE;
}

BOOL CMgrMvQuote::InitPos(CWnd*) { return TRUE; }

BOOL CMgrMvQuote::TermPos() {
  CTimeCostLog cost("MgrMvQuote TermPos");
  if (!IsEnabled()) return TRUE;
  if (m_hLibrary) {
    if (auto fini = reinterpret_cast<PFN_MVQUOTEFINI>(GetProcAddress(m_hLibrary, "MVQuoteFini")))
      fini();
    FreeLibrary(m_hLibrary);
    m_hLibrary = nullptr;
  }
  return TRUE;
}
