#pragma once
// What the hub asks of the program's frame manager: the engine and communication state for the
// status displays, the server clock, the plug-ins' host object, the companion-program link, the
// command service and the main frames' colour lists. The frame manager implements it; the hub
// finds it through the application object, so it is there exactly while the frame manager is.

#include <ctime>

#include "win/Types.h"

class CVexaAppImpl;
class CVexaUSNamedPipeMgr;

class IStockMgrHost {
 public:
  // The quote engine's last system status (100 connected, 101 lost, ...).
  virtual void SetEngineStatus(int nStatus) = 0;
  virtual void ShowCommState(int nState) = 0;
  // The server clock's current time (resynchronised with the engine when asked); 0 while there
  // is no server clock.
  virtual std::time_t GetServerClockTime(BOOL bResync) = 0;
  // The host object handed to plug-ins; the companion-program link (null without one).
  virtual CVexaAppImpl* GetHostObject() const = 0;
  virtual CVexaUSNamedPipeMgr* GetNamedPipeMgr() const = 0;
  virtual int InitSymbolAlerts() = 0;
  virtual int ConnectCommandService() = 0;
  virtual void DisconnectCommandService() = 0;
  virtual int NotifyPluginsUIAction(int nAction, int nParam) = 0;
  virtual void LogoutCloud(int nValue) = 0;
  virtual void ReloadColorLists() = 0;
  virtual int ShowPopupText(const char* text) = 0;
  // The report page tab (3) of every main frame: shown (opened at the report address of the
  // mode) or removed, the frames leaving a report tab for tab 0.
  virtual void ShowReportTabs(BOOL bShow, int nMode) = 0;

 protected:
  ~IStockMgrHost() = default;
};

// The frame manager as the hub's host; null while there is none.
IStockMgrHost* GetStockMgrHost();
