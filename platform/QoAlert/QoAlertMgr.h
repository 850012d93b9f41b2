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
  // Whether alert messages may pop up (0 while the program is in its mini or hidden mode).
  void SetShowAletMsg(int bShow) { m_nShowAlertMsg = bShow ? 1 : 0; }
  int GetShowAletMsg() const { return m_nShowAlertMsg; }

 protected:
  IAlertMgr* m_pAlertMgr = nullptr;  // not owned
  int m_nShowAlertMsg = 1;
};
