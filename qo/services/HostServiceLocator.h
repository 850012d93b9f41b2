#pragma once
// The service locator a main frame hands to the plug-ins it loads: it knows its frame. The
// services themselves are registered as plug-in support grows.

class CWnd;

class CHostServiceLocator {
 public:
  CHostServiceLocator() = default;
  virtual ~CHostServiceLocator() = default;

  void SetOwner(CWnd* pFrame) { m_pOwner = pFrame; }
  CWnd* GetOwner() const { return m_pOwner; }

 private:
  CWnd* m_pOwner = nullptr;  // not owned
};
