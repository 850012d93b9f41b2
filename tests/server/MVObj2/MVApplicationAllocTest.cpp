// Allocation failures inside the application object's calls: whatever fails, no lock stays held.
//
// This program's operator new can be told to fail the n-th allocation of the calling thread;
// otherwise it hands every request to the next operator new (the sanitizer's or the library's).

#include <dlfcn.h>

#include <chrono>
#include <cstddef>
#include <future>
#include <memory>
#include <new>
#include <thread>

#include "gtest/gtest.h"
#include "server/MVObj2/RefMgr.h"
#include "tests/server/MVObj2/AppFixture.h"

namespace {

thread_local int t_nFailAt = 0;  // 0: no failure armed

}  // namespace

void* operator new(std::size_t nSize) {
  if (t_nFailAt > 0 && --t_nFailAt == 0) throw std::bad_alloc();
  using NewFn = void* (*)(std::size_t);
  static const NewFn next = reinterpret_cast<NewFn>(dlsym(RTLD_NEXT, "_Znwm"));
  return next(nSize);
}

namespace {

using MVApplicationAllocTest = CAppFixture;

// Whether another thread gets through both locks of the quote path within a generous limit.
bool OtherThreadGetsThrough(CMVApplication* pApp, CRefMgr* pRefMgr) {
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> future = done->get_future();
  // Detached: before the locks were scoped, a held lock would keep it waiting for good.
  std::thread([pApp, pRefMgr, done] {
    pApp->GetSubscriptionCount();
    pRefMgr->GetPullWindow();
    done->set_value();
  }).detach();
  return future.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
}

TEST_F(MVApplicationAllocTest, EachFailingAllocationOfAddQuoteLeavesTheLocksFree) {
  CRefMgr* pRefMgr = CMVObjModule::Instance().GetRefMgr();
  ASSERT_NE(nullptr, pRefMgr);
  m_pRT->m_commitChanges = {"41|"};
  for (int n = 1;; ++n) {
    ASSERT_LT(n, 100000) << "AddQuote never got through";
    const size_t nBefore = m_pApp->GetSubscriptionCount();
    int nHandle = 0;
    t_nFailAt = n;
    const HRESULT hr = m_pApp->AddQuote("2330.TW,2317.TW", 1, 1, &nHandle);
    const bool bInjected = t_nFailAt == 0;
    t_nFailAt = 0;
    SCOPED_TRACE(n);
    ASSERT_TRUE(OtherThreadGetsThrough(m_pApp.get(), pRefMgr));
    if (!bInjected) {
      // Allocation n lies past the call: every earlier one has been failed once.
      EXPECT_EQ(S_OK, hr);
      EXPECT_EQ(nBefore + 1, m_pApp->GetSubscriptionCount());
      break;
    }
    EXPECT_TRUE(hr == S_OK || hr == E_FAIL) << hr;
    EXPECT_EQ(nBefore + (hr == S_OK ? 1 : 0), m_pApp->GetSubscriptionCount());
  }
}

}  // namespace
