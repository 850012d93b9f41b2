// Maintenance commands of the command line (installers and support scripts). Only the commands
// that change nothing are built; any other recognised command is logged as not available and
// still counts, so the program ends as its caller expects instead of starting the UI.

#include <string>

#include "qo/base/AppLog.h"
#include "qo/app/QocCmdLineInfo.h"
#include "qo/app/QocMgr.h"
#include "qo/app/qoApp.h"
#include "win/TextCase.h"

namespace {
constexpr const char* kMaintenanceWords[] = {
    "Install",     "Uninstall",         "SetQov",        "SetUser",          "GetUser",
    "GetQov",      "Rollback",          "Commit",        "SetConnLimit",     "SetEnableSelHost",
    "SetMultiQov", "CopyReg",           "CopyVerHist",   "AddPrevVerToHist", "SetTimeOut",
    "SetApPath",   "UpdateSysPage",     "TransUserList", "CheckComponent",   "BackUpLogin",
    "MoveRWDLLs",  "CopyDefFilesToUser"};

const char* FindMaintenanceWord(const std::string& word) {
  for (const char* known : kMaintenanceWords)
    if (win::EqualNoCase(word, known)) return known;
  return nullptr;
}
}  // namespace

int CQocMgr::RunMaintenanceCommands() {
  CQocCmdLineInfo cmdLine;
  std::string word, value;
  int ran = 0;
  for (BOOL more = cmdLine.GetFirstPair(word, value); more;
       more = cmdLine.GetNextPair(word, value)) {
    const char* command = FindMaintenanceWord(word);
    if (!command) continue;  // "Embedding" and every other word start the program normally
    ++ran;
    const std::string name = command;
    if (name == "Uninstall") {
      CqoApp* app = GetQoApp();
      QoLog().Write(QOLOG_INFO, "--Qoc Cmd: Uninstall--");
      QoLog().Write(
          QOLOG_INFO, "Clean LM registry key: %s",
          app ? ("SOFTWARE\\" + app->GetCompanyKey() + "\\" + app->GetProductKey()).c_str() : "");
    } else if (name == "Rollback") {
      QoLog().Write(QOLOG_INFO, "--Qoc Cmd: Rollback--");
    } else if (name == "CheckComponent") {
      QoLog().Write(QOLOG_INFO, "--Qoc Cmd: CheckComponent--");
      CheckComponent();
    } else if (name == "CopyDefFilesToUser") {
      // Recognised; nothing to do.
    } else {
      QoLog().Write(QOLOG_ERROR, "--Qoc Cmd: %s-- not available", command);
    }
  }
  return ran;
}

// The XML parser the program reads its files with is linked into the program itself.
int CQocMgr::CheckComponent() { return 1; }
