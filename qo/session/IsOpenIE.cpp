#include "qo/session/IsOpenIE.h"

#include "qo/base/AppLog.h"
#include "qo/document/DocUrl.h"
#include "qo/session/ShellUtil.h"

BOOL IsOpenIE(const std::string& link) {
  if (!link.empty()) QoLog().Write(QOLOG_INFO, "IsOpenIE: %s", link.c_str());
  CDocUrl url;
  if (!url.Parse(link)) return FALSE;
  if (url.GetType() != URL_OHTTP && url.GetType() != URL_OHTTPS) return FALSE;
  // A link the browser cannot take still counts as handled, so the caller does not open it as a
  // document.
  if (!OpenUrlInDefaultBrowser(CDocUrl::Build(url.GetType(), url.GetPath(), url.GetQuery())))
    QoLog().Write(QOLOG_INFO, "IsOpenIE: not S_OK");
  return TRUE;
}
