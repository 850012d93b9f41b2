#pragma once
// The controls of one command bar, in order; the list owns them.

#include <vector>

#include "toolkit/CommandBarsDefines.h"
#include "win/CmdTarget.h"

class CXTPCommandBar;
class CXTPControl;

class CXTPControls : public CCmdTarget {
  DECLARE_DYNAMIC(CXTPControls)

 public:
  explicit CXTPControls(CXTPCommandBar* pParent = nullptr);
  ~CXTPControls() override;
  CXTPControls(const CXTPControls&) = delete;
  CXTPControls& operator=(const CXTPControls&) = delete;

  // A new control of that type (null for xtpControlError): the caller owns it.
  static CXTPControl* CreateControl(XTPControlType type);

  // Adds a new control of the type, or pControl (the list takes it), with id and parameter,
  // before the control at nBefore (-1: at the end). Null when the type is unknown.
  CXTPControl* Add(XTPControlType type, int nId, LPCSTR lpszParameter = nullptr, int nBefore = -1);
  CXTPControl* Add(CXTPControl* pControl, int nId, LPCSTR lpszParameter = nullptr,
                   int nBefore = -1);

  int GetCount() const { return static_cast<int>(m_arrControls.size()); }
  // Null out of range.
  CXTPControl* GetAt(int nIndex) const;
  int IndexOf(const CXTPControl* pControl) const;
  // The first control with the id (or of the type and id), optionally only visible ones and
  // searching the popups' bars too.
  CXTPControl* FindControl(int nId) const;
  CXTPControl* FindControl(XTPControlType type, int nId, BOOL bVisible, BOOL bRecursive) const;

  // Deletes the control.
  void Remove(CXTPControl* pControl);
  void Remove(int nIndex);
  void RemoveAll();
  // Takes the control out without deleting it.
  CXTPControl* Detach(CXTPControl* pControl);

  CXTPCommandBar* GetParent() const { return m_pParent; }

 private:
  void Changed();

  CXTPCommandBar* m_pParent;  // not owned
  std::vector<CXTPControl*> m_arrControls;
};
