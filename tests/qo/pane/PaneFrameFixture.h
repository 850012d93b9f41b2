#pragma once
// A page document whose one area holds pane records of given modes, shown in real windows, and
// its pane frame.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "PageWindowFixture.h"
#include "qo/document/FontMgr2.h"
#include "qo/pane/PageTabBar.h"
#include "qo/pane/PaneFrame.h"
#include "qo/pane/PaneWnd.h"
#include "qo/pane/UnassignedPane.h"
#include "win/RuntimeClass.h"

namespace pagewnd_test {

template <class T>
CObject* MakeTestPane() {
  return new T;
}

// While it lives, the frames make the panes of the mode as T (a newer registration hides an older
// one of the same name), so a test does not depend on the real pane of that type.
template <class T>
class CPaneClassStandIn {
 public:
  explicit CPaneClassStandIn(int nMode)
      : m_class{CPaneWnd::GetPaneClassName(nMode),
                static_cast<int>(sizeof(T)),
                0xFFFF,
                &MakeTestPane<T>,
                RUNTIME_CLASS(CPaneWnd),
                nullptr},
        m_registration(&m_class) {}

 private:
  CRuntimeClass m_class;
  win::detail::CClassRegistration m_registration;
};

// Makes a pane of class T the frame's current pane, as the frame itself makes panes: for one
// creation T stands in for the current record's mode, and the frame rebuilds that tab from its
// record. Null without a current record.
template <class T>
T* PutPaneInFrame(CPaneFrame* pFrame) {
  CAreaEntry* entry = pFrame ? pFrame->GetAreaEntry() : nullptr;
  CPaneRecord* record = pFrame ? pFrame->GetRecord() : nullptr;
  const int index = pFrame ? pFrame->GetPaneIndex() : -1;
  if (!entry || !record || index < 0) return nullptr;
  {
    CPaneClassStandIn<T> standIn(record->GetMode());
    pFrame->ReplacePane(index, entry->m_records);
  }
  return dynamic_cast<T*>(pFrame->GetPane());
}

class PaneFrameTest : public PageWindowTest {
 protected:
  void SetUp() override {
    PageWindowTest::SetUp();
    GetFontMgr2()->Term();
    ASSERT_EQ(GetFontMgr2()->Init(), 1);
    // The stand-in pane of every type not built yet.
    ASSERT_NE(RUNTIME_CLASS(CUnassignedPaneWnd), nullptr);
  }
  void TearDown() override {
    PageWindowTest::TearDown();
    GetFontMgr2()->Term();
  }

  struct Tab {
    Tab(int nMode, int nSync = -1, std::string strName = {})  // NOLINT: tables of tabs
        : mode(nMode), sync(nSync), name(std::move(strName)) {}
    int mode;
    int sync;
    std::string name;
  };
  // Opens one page with one area whose records are the tabs; the entry's switches as given.
  void Open(const std::vector<Tab>& tabs, int nShowTab = 1, int nActive = 0) {
    auto set = MakeSet(1);
    m_setup(*set);
    CAreaEntry* entry = set->GetPage(0)->GetAreaEntry(0);
    ASSERT_NE(entry, nullptr);
    // The area's rectangle lives in its records.
    const CRect rect = entry->m_records.front()->GetRect();
    entry->m_records.clear();
    for (const Tab& tab : tabs) {
      auto record = std::make_unique<CPaneRecord>();
      record->SetRect(rect);
      record->SetMode(tab.mode);
      record->SetSyncID(tab.sync);
      record->SetPaneName(tab.name);
      entry->m_records.push_back(std::move(record));
    }
    entry->m_nShowTab = nShowTab;
    entry->m_nActive = nActive;
    ASSERT_NO_FATAL_FAILURE(OpenFirstFrame(*set));
    PumpPosted();
  }
  // Opens the set as a page and takes its view and the view's first pane frame.
  void OpenFirstFrame(const CPageSet& set) {
    m_pDoc = OpenPage(set);
    ASSERT_NE(m_pDoc, nullptr);
    m_pView = PageViewOf(m_pDoc);
    ASSERT_NE(m_pView, nullptr);
    m_pPane = m_pView->GetPaneFrame(0);
    ASSERT_NE(m_pPane, nullptr);
  }
  CAreaEntry* Entry() const { return m_pPane->GetAreaEntry(); }
  int Command(UINT id) { return static_cast<int>(m_pPane->SendMessage(WM_COMMAND, id, 0)); }
  CStateUI Update(UINT id) { return State(m_pPane, id); }

  // Run before the set is copied into the document.
  std::function<void(CPageSet&)> m_setup = [](CPageSet&) {};
  CqoDoc* m_pDoc = nullptr;
  CPageViewWnd* m_pView = nullptr;
  CPaneFrame* m_pPane = nullptr;
};

}  // namespace pagewnd_test
