#pragma once
// A pane with a drawing-tool host window that takes exactly the tools a test names.

#include <set>

#include "qo/chart/ToolMgr.h"
#include "qo/chart/ToolPaneBase.h"
#include "qo/pane/PaneWnd.h"

namespace pagewnd_test {

class CToolHostStub : public CToolPaneBase {
 public:
  // -1: the current tool.
  BOOL CanUseTool(int nToolId) override {
    CToolMgr* tools = GetToolMgr();
    if (nToolId < 0) nToolId = tools ? static_cast<int>(tools->GetCurrentToolId()) : 0;
    return accepted.count(nToolId) ? TRUE : FALSE;
  }
  std::set<int> accepted;
};

class CToolHostPane : public CPaneWnd {
 public:
  CWnd* GetToolHost() const override {
    return m_host.GetSafeHwnd() ? const_cast<CToolHostStub*>(&m_host) : nullptr;
  }
  CToolHostStub& Host() { return m_host; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override {
    if (CPaneWnd::OnCreate(lpCreateStruct) == -1) return -1;
    return m_host.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 40), this, 1)
               ? 0
               : -1;
  }

 private:
  CToolHostStub m_host;
};

}  // namespace pagewnd_test
