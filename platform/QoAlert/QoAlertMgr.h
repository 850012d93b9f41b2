#pragma once
// The alert library's manager as the program reaches it so far: the manager interface that the
// plug-ins' host object hands out. The alert engine itself (conditions, history windows, sounds,
// the symbol alert map) is not here yet, so there is no interface to hand out.

class IAlertMgr {
 public:
  virtual ~IAlertMgr() = default;
};

class CQoAlertMgr {
 public:
  virtual ~CQoAlertMgr() = default;
  // The manager interface; null while the library has no alert engine.
  IAlertMgr* getAlertMgr() { return m_pAlertMgr; }

 protected:
  IAlertMgr* m_pAlertMgr = nullptr;  // not owned
};
