#pragma once
// The start request: a page kind and a symbol named on the command line ("x,tick,2330.TW,")
// or by a second start. One request is kept program-wide until the first main frame (or the
// login) runs it.

#include <string>

#include "win/Types.h"

class CMainFrameHost;

class CStartRequest {
 public:
  // Page kinds of a request.
  static constexpr int kTick = 9;
  static constexpr int kKLine = 10;
  static constexpr int kBaseInfo = 11;
  static constexpr int kIndustry = 12;

  BOOL m_bValid = FALSE;
  int m_nType = 0;  // 2: a page request
  int m_nPageKind = 0;
  std::string m_strSymbol;

  // Splits the text at commas, empty pieces dropped: at least three tokens; token 1, lower-cased, names the page kind
  // ("tick", "k", "baseinfo", "industry"); token 2 is the symbol; token 0 is not read. FALSE,
  // with request untouched, for anything else.
  static BOOL Parse(const std::string& text, CStartRequest& request);
  // Keeps the request as the pending one (a newer one replaces it).
  static void Keep(const CStartRequest& request);
  // Takes the pending request out; FALSE when none is kept.
  static BOOL TakePending(CStartRequest& request);
  static BOOL HasPending();
  // Opens the request's page in the frame; FALSE without a frame, a symbol or a handler.
  static BOOL Dispatch(const CStartRequest& request, CMainFrameHost* pFrame);
};
