#pragma once
// The shell command: a page kind and a symbol named on the command line ("x,tick,2330.TW,")
// or by a second start. One request is kept program-wide until the login runs it; the handlers
// of each kind and action open the page in a main frame.

#include <initializer_list>
#include <map>
#include <string>

#include "win/Types.h"

class CMainFrameHost;

struct CShellCmdData {
  // Actions of kind 2, the requests made from text.
  static constexpr int kTick = 9;
  static constexpr int kKLine = 10;
  static constexpr int kBaseInfo = 11;
  static constexpr int kIndustry = 12;
  static constexpr int kTextKind = 2;

  int m_nValid = 0;  // 1 for a parsed request
  int m_nKind = 0;
  int m_nAction = 0;
  std::string m_strText;  // the argument: a symbol id as typed
};

// Splits the text at commas, empty items dropped: item 2 (any case) names the action ("tick",
// "k", "baseinfo", "industry"), item 3 is the argument; item 1 and the rest are not read. FALSE,
// with out untouched, for fewer than three items or another word.
BOOL ParseShellCmd(const std::string& text, CShellCmdData* pOut);

// The pending request (one program-wide; a newer one replaces it).
CShellCmdData* GetPendingShellCmd();
void SetPendingShellCmd(const CShellCmdData& data);
void ClearPendingShellCmd();

// The web pages' address: the user rights' template with the values in place of its "%s" in
// order (nothing else of it is a format), the category parameter ("&c=%s", "&amp;c=%s") first
// left out when asked.
std::string FormatShellCmdUrl(std::string templ, std::initializer_list<std::string> values,
                              bool bWithoutCategory);

class CShellCmdAction {
 public:
  using Handler = BOOL (*)(CShellCmdData*, CMainFrameHost*);

  static CShellCmdAction& GetInstance();
  // FALSE for no record, a kind without table or an action without handler; else the
  // handler's answer.
  BOOL Dispatch(CShellCmdData* pData, CMainFrameHost* pFrame) const;
  // The web pages' handlers come from above the frames (they need the user rights' addresses).
  void SetHandler(int nKind, int nAction, Handler handler);

 private:
  CShellCmdAction();
  std::map<int, std::map<int, Handler>> m_handlers;
};
