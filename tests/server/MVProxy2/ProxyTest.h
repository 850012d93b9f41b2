#pragma once
// Fixture of the client library's tests: an offscreen notify window whose 1124 handler reads
// every notice at once, the fake engine behind MVSInit, and the library log in the scratch
// folder.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "FakeApp.h"
#include "server/MVProxy2/MVClient.h"
#include "server/MVProxy2/MVProxy.h"
#include "server/MVProxy2/ProxyLog.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"

struct Notice {
  WPARAM wParam = 0;
  int type = -1;
  // Bytes past the payload keep this fill, so a test can see where the copy ended.
  static constexpr uint8_t kFill = 0xCD;
  std::vector<uint8_t> data = std::vector<uint8_t>(MV_NOTIFY_DATA_SIZE, kFill);

  template <class T>
  const T& As() const {
    return *reinterpret_cast<const T*>(data.data());
  }
  int32_t Int(int offset) const {
    int32_t v;
    std::memcpy(&v, data.data() + offset, 4);
    return v;
  }
  int16_t Short(int offset) const {
    int16_t v;
    std::memcpy(&v, data.data() + offset, 2);
    return v;
  }
  std::string Text(int offset) const { return reinterpret_cast<const char*>(data.data() + offset); }
};

class ProxyTest : public UiTest {
 public:
  void SetUp() override {
    UiTest::SetUp();
    CFakeApp::Calls().clear();
    CMVClient::SetAppFactory(
        [](IMVApplication** pp) {
          *pp = new CFakeApp;
          return 1;
        },
        [](IMVApplication** pp) {
          delete *pp;
          *pp = nullptr;
          return 1;
        });
    OpenScratchLog();
    // Every test reads only its own lines (the log is appended to, and tests share a process).
    std::ofstream(MVProxyLog().GetFilePath(), std::ios::trunc);
    m_wnd.onMessage = [this](CRecordingWnd&, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT*) {
      if (msg != WM_MV_NOTIFY) return false;
      if (m_hold) {
        m_held.push_back(static_cast<int>(lParam));
        return true;
      }
      Notice n;
      n.wParam = wParam;
      reader(static_cast<int>(lParam), n.data.data(), &n.type);
      notices.push_back(std::move(n));
      if (onNotice) onNotice(notices.back());
      return true;
    };
    ASSERT_TRUE(m_wnd.CreateTop(0, 0, 50, 50));
  }

  void TearDown() override {
    MVSFini();
    CMVClient::SetAppFactory(nullptr, nullptr);
    m_wnd.DestroyWindow();
  }

  static void OpenScratchLog() {
    MVProxyLog().Open((QoTestScratch() / "log").c_str(), "QO", "MVProxy", TRUE, FALSE);
  }

  bool Init() {
    const bool ok = MVSInit(m_wnd.GetSafeHwnd(), 1, "DS", "text", 3) == 1;
    OpenScratchLog();  // MVSInit opened the log in the module folder
    return ok;
  }

  CFakeApp& App() { return *CFakeApp::Instance(); }
  INotifyListener& Listener() { return *CFakeApp::Instance()->listener.load(); }

  // Notices of a type received so far.
  std::vector<Notice> Of(int type) const {
    std::vector<Notice> out;
    for (const Notice& n : notices) {
      if (n.type == type) out.push_back(n);
    }
    return out;
  }
  bool WaitCount(int type, size_t n, int ms = kQoWaitMs) {
    return PumpUntil([&] { return Of(type).size() >= n; }, ms);
  }

  static std::string ReadLog() {
    std::ifstream in(MVProxyLog().GetFilePath());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static int CountInLog(const std::string& what) {
    const std::string text = ReadLog();
    int n = 0;
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
  }

  // While set, 1124 messages only collect their slot index (the notices stay unread).
  void Hold(bool hold) { m_hold = hold; }
  std::vector<int> m_held;

  // More than 512 unread notices (held by the window) keep every merge entry waiting, so that
  // changes made one after another meet in their entries however slowly the test runs.
  void HoldEntries(INotifyListener& source) {
    Hold(true);
    for (int i = 0; i < 600; ++i) source.OnSunrise("S.TW", 1);
    ASSERT_TRUE(PumpUntil([&] { return m_held.size() >= 600; }));
  }
  // Reads the held notices, so the waiting entries go out.
  void ReleaseEntries() {
    Hold(false);
    for (int index : m_held) {
      uint8_t buffer[MV_NOTIFY_DATA_SIZE];
      int type = 0;
      reader(index, buffer, &type);
    }
    m_held.clear();
  }

  CRecordingWnd m_wnd{"notify"};
  std::vector<Notice> notices;
  std::function<void(int, void*, int*)> reader = [](int index, void* data, int* type) {
    MVGetNotify(index, data, type);
  };
  std::function<void(const Notice&)> onNotice;

 private:
  bool m_hold = false;
};

#include "server/MVProxy2/NotifyLayer.h"

// A notify layer of its own (no binding) posting to the fixture's window.
class LayerTest : public ProxyTest {
 protected:
  void SetUp() override {
    ProxyTest::SetUp();
    ASSERT_TRUE(layer.Init(m_wnd.GetSafeHwnd(), nullptr));
    reader = [this](int index, void* data, int* type) { layer.GetNotify(index, data, type); };
  }
  CNotifyLayer layer;
};
