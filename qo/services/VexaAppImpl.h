#pragma once
// The host object the frame manager hands to plug-ins: it offers services by number and tells
// registered listeners of the connection (0 connected, 1 lost).
//
// Built so far: the listeners and the services registered with it. The alert manager (7) and
// the symbol-alert data (18) register once they exist; until then GetService answers null.

#include <map>
#include <vector>

#include "win/Types.h"

// A service the host object hands out by number.
class CVexaService {
 public:
  virtual ~CVexaService() = default;
};

// Host service 18: the symbol-alert data; takes the value of the engine's alert notice and is
// reset once a day.
class CVexaSymbolAlertData : public CVexaService {
 public:
  virtual void OnAlertNotify(WORD value) = 0;
  virtual void Reset() = 0;
};

// Told the connection state of the quote engine.
class IVexaAppListener {
 public:
  virtual void OnNotify(int value) = 0;

 protected:
  virtual ~IVexaAppListener() = default;
};

// The quick-trade service of the host object: the frame manager opens the quick-trade plug-in
// only while the service says it is available.
class CVexaQuickTradeService {
 public:
  virtual BOOL IsAvailable() const = 0;
  virtual void Reset() = 0;

 protected:
  ~CVexaQuickTradeService() = default;
};

// The host object as plug-ins receive it (the first argument of their VexaPluginInit).
class IVexaApp {
 public:
  // Null for a number nobody registered.
  virtual CVexaService* GetService(int id) const = 0;

 protected:
  ~IVexaApp() = default;
};

class CVexaAppImpl : public IVexaApp {
 public:
  enum { SERVICE_ALERT_MGR = 7, SERVICE_SYMBOL_ALERT_DATA = 18 };

  // Null for a number nobody registered.
  CVexaService* GetService(int id) const override;
  // Null until the quick-trade service registers (not owned).
  CVexaQuickTradeService* GetQuickTradeService() const { return m_pQuickTrade; }
  void SetQuickTradeService(CVexaQuickTradeService* service) { m_pQuickTrade = service; }
  // Not owned; null removes the number.
  void SetService(int id, CVexaService* service);

  // No duplicates; FALSE for null or one already there.
  BOOL AddListener(IVexaAppListener* listener);
  BOOL RemoveListener(IVexaAppListener* listener);
  // Every listener registered when the call starts, in registration order.
  void NotifyListeners(int value);

 private:
  std::map<int, CVexaService*> m_services;
  std::vector<IVexaAppListener*> m_listeners;
  CVexaQuickTradeService* m_pQuickTrade = nullptr;
};
