#pragma once
// The owner of the service managers as the managers and the layers over them see it: the
// managers reach one another, the login record and the owner's start-up texts through it. The
// program's owner (CQocMgr) is the one implementation; an owner made later takes over until it
// is destroyed. Without any, the application makes its own on first use; a program without the
// application gets the managers alone.

#include <string>

#include "win/Types.h"

class CLoginInfo;
class CMgrAlert;
class CMgrDDE;
class CMgrKEL;
class CMgrMsg;
class CMgrMv;
class CMgrMvQuote;
class CMgrNX2;
class CMgrQov;
class CQovServerList;

class ISessionHost {
 public:
  virtual CMgrQov& MgrQov() = 0;
  virtual CMgrMv& MgrMv() = 0;
  virtual CMgrNX2& MgrNX2() = 0;
  virtual CMgrMsg& MgrMsg() = 0;
  virtual CMgrDDE& MgrDDE() = 0;
  virtual CMgrAlert& MgrAlert() = 0;
  virtual CMgrKEL& MgrKEL() = 0;
  virtual CMgrMvQuote& MgrMvQuote() = 0;
  virtual CLoginInfo& LoginInfo() = 0;

  virtual CQovServerList* GetServerList() const = 0;
  virtual const std::string& GetLocalAddresses() const = 0;
  virtual const std::string& GetServiceRegPath() const = 0;
  virtual const std::string& GetProductText() const = 0;
  virtual const std::string& GetProductRegionText() const = 0;
  // A text the main frames add to their title; empty for none.
  virtual const std::string& GetExtraTitle() const = 0;
  // The alert manager's sound and data folders set again from the settings.
  virtual void ResetAlertSoundFolder() = 0;
  // The user who was logged in last; set at logout.
  virtual void SetLastUser(const std::string& user) = 0;
  // Set when a login brought a data set the running engine cannot take; one mark for every
  // manager, kept until the program ends.
  virtual BOOL IsDataSetRestartNeeded() const = 0;
  virtual void SetDataSetRestartNeeded() = 0;

 protected:
  ~ISessionHost() = default;
};

// The current owner; made on first use when there is none.
ISessionHost* GetSessionHost();
// The current owner, or null when there is none (nothing is made; any thread).
ISessionHost* FindSessionHost();
// An owner becomes current when made (the previous one is answered) and hands back to the
// previous one when destroyed, unless another took over meanwhile.
ISessionHost* SetSessionHost(ISessionHost* pHost);
void RestoreSessionHost(ISessionHost* pHost, ISessionHost* pPrevious);
// The application's maker of its own owner, for the first use without one.
void SetSessionHostMaker(void (*pfnMake)());

// The alert manager's data folder (the user's data folder and a backslash) and sound folder
// (the user folder, with the user id when the system parameters are kept per account, and
// "\Sound\") set again.
void ResetAlertManagerFolders(CMgrAlert& alerts);

// The current owner's managers; never null.
CMgrQov* GetMgrQov();
CMgrMv* GetMgrMv();
CMgrNX2* GetMgrNX();
CMgrMsg* GetMgrMsg();
CMgrDDE* GetMgrDDE();
CMgrAlert* GetAlertMgr();
CMgrKEL* GetMgrKEL();
CLoginInfo* GetLoginInfo();
