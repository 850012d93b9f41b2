#include "qo/services/StartRequest.h"

#include <map>
#include <mutex>
#include <vector>

#include "qo/base/AppLog.h"
#include "qo/base/MainFrameHost.h"
#include "win/TextCase.h"
#include "win/TextUtil.h"

namespace {
std::mutex g_pendingMutex;
CStartRequest g_pending;
}  // namespace

BOOL CStartRequest::Parse(const std::string& text, CStartRequest& request) {
  // Empty pieces are dropped first: "x,,tick,2330" names the tick page of 2330.
  const std::vector<std::string> tokens = win::Split(text, ',', win::SplitEmpty::Drop);
  if (tokens.size() < 3) return FALSE;
  const std::string kind = win::LowerAscii(tokens[1]);
  int pageKind = 0;
  if (kind == "tick")
    pageKind = kTick;
  else if (kind == "k")
    pageKind = kKLine;
  else if (kind == "baseinfo")
    pageKind = kBaseInfo;
  else if (kind == "industry")
    pageKind = kIndustry;
  else
    return FALSE;
  request.m_bValid = TRUE;
  request.m_nType = 2;
  request.m_nPageKind = pageKind;
  request.m_strSymbol = tokens[2];
  return TRUE;
}

void CStartRequest::Keep(const CStartRequest& request) {
  std::lock_guard lock(g_pendingMutex);
  g_pending = request;
}

BOOL CStartRequest::TakePending(CStartRequest& request) {
  std::lock_guard lock(g_pendingMutex);
  if (!g_pending.m_bValid) return FALSE;
  request = g_pending;
  g_pending = CStartRequest();
  return TRUE;
}

BOOL CStartRequest::HasPending() {
  std::lock_guard lock(g_pendingMutex);
  return g_pending.m_bValid;
}

namespace {

using StartHandler = BOOL (*)(const CStartRequest&, CMainFrameHost*);

// The tick and K-line pages: the frame's own page commands (1 the tick page, 0 the K-line page).
BOOL OpenTickPage(const CStartRequest& request, CMainFrameHost* pFrame) {
  pFrame->OpenPageCommand(request.m_strSymbol, 1);
  return TRUE;
}

BOOL OpenKLinePage(const CStartRequest& request, CMainFrameHost* pFrame) {
  pFrame->OpenPageCommand(request.m_strSymbol, 0);
  return TRUE;
}

// The web pages need the symbol's information field and the rights' address list, which the
// symbol library does not serve yet.
BOOL OpenWebPage(const CStartRequest& request, CMainFrameHost*) {
  QoLog().Write(QOLOG_INFO, "CStartRequest: web page kind %d for %s not available",
                request.m_nPageKind, request.m_strSymbol.c_str());
  return FALSE;
}

const std::map<int, std::map<int, StartHandler>>& Handlers() {
  static const std::map<int, std::map<int, StartHandler>> table = {
      {2,
       {{CStartRequest::kTick, &OpenTickPage},
        {CStartRequest::kKLine, &OpenKLinePage},
        {CStartRequest::kBaseInfo, &OpenWebPage},
        {CStartRequest::kIndustry, &OpenWebPage}}},
  };
  return table;
}

}  // namespace

BOOL CStartRequest::Dispatch(const CStartRequest& request, CMainFrameHost* pFrame) {
  if (!request.m_bValid || !pFrame || request.m_strSymbol.empty()) return FALSE;
  const auto kind = Handlers().find(request.m_nType);
  if (kind == Handlers().end()) return FALSE;
  const auto action = kind->second.find(request.m_nPageKind);
  if (action == kind->second.end()) return FALSE;
  return action->second(request, pFrame);
}
