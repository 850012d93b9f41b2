#include "qo/services/StartRequest.h"

#include <mutex>
#include <vector>

#include "win/TextCase.h"
#include "win/TextUtil.h"

namespace {
std::mutex g_pendingMutex;
CStartRequest g_pending;
}  // namespace

BOOL CStartRequest::Parse(const std::string& text, CStartRequest& request) {
  // Empty pieces count: "x,,2330" has three tokens and an empty page kind.
  const std::vector<std::string> tokens = win::Split(text, ',');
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
