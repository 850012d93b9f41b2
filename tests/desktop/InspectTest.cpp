// The platform's read-only view of the windows that the desktop suite reads (win/Inspect.h),
// on offscreen windows of this process.

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <sstream>
#include <thread>

#include <json/json.h>

#include "desktop/ClientRun.h"
#include "support/UiTest.h"
#include "win/Controls.h"
#include "win/Inspect.h"
#include "win/MessageBox.h"
#include "win/ModalHook.h"
#include "win/Sync.h"

namespace {

class InspectTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(m_top.CreateTop(10, 20, 300, 200, WS_POPUP | WS_VISIBLE));
    ASSERT_TRUE(m_name.Create(WS_CHILD | WS_VISIBLE, CRect(5, 5, 105, 25), &m_top, 11));
    m_name.SetWindowText("visible text");
    ASSERT_TRUE(
        m_secret.Create(WS_CHILD | WS_VISIBLE | ES_PASSWORD, CRect(5, 30, 105, 50), &m_top, 12));
    m_secret.SetWindowText("hunter2");
    ASSERT_TRUE(m_button.Create("OK", WS_CHILD | WS_VISIBLE | WS_DISABLED, CRect(5, 60, 80, 80),
                                &m_top, 13));
    ASSERT_TRUE(
        m_owned.CreateEx(WS_EX_NOACTIVATE, "QoTestOwned", "owned", WS_POPUP, CRect(50, 50, 90, 90),
                         &m_top, 0));
    // A static text's id is -1, a 32-bit number the view gives unsigned.
    ASSERT_TRUE(m_label.Create("label", WS_CHILD | WS_VISIBLE, CRect(5, 85, 80, 100), &m_top,
                               static_cast<UINT>(-1)));
    m_name.SetFocus();
  }

  const CInspectWindow* ById(const std::vector<CInspectWindow>& windows, int id) {
    for (const CInspectWindow& w : windows)
      if (w.id == id && w.parent == reinterpret_cast<uintptr_t>(m_top.m_hWnd)) return &w;
    return nullptr;
  }

  CRecordingWnd m_top{"inspected"};
  CEdit m_name;
  CEdit m_secret;
  CButton m_button;
  CStatic m_label;
  CWnd m_owned;
};

TEST_F(InspectTest, ListsEveryWindowWithItsStateAndNeverAPassword) {
  const std::string json = win::InspectWindowsJson();
  EXPECT_EQ(json.find("hunter2"), std::string::npos) << "a password edit's text was reported";
  std::vector<CInspectWindow> windows;
  std::string error;
  ASSERT_TRUE(ParseInspect(json, &windows, &error)) << error;

  const CInspectWindow* name = ById(windows, 11);
  const CInspectWindow* secret = ById(windows, 12);
  const CInspectWindow* button = ById(windows, 13);
  ASSERT_TRUE(name && secret && button);
  EXPECT_EQ(name->windowClass, "Edit");
  EXPECT_TRUE(name->hasText);
  EXPECT_EQ(name->text, "visible text");
  EXPECT_TRUE(name->focused);
  EXPECT_TRUE(name->visible && name->enabled && name->inputEnabled);
  EXPECT_FALSE(secret->hasText);
  EXPECT_FALSE(secret->focused);
  EXPECT_EQ(button->text, "OK");
  EXPECT_FALSE(button->enabled);
  EXPECT_FALSE(button->inputEnabled);
  const CInspectWindow* label = ById(windows, -1);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "label");
  // Screen rectangles: the children sit inside their window's client area.
  const CRect r(name->rect.left, name->rect.top, name->rect.right, name->rect.bottom);
  CRect expected(5, 5, 105, 25);
  m_top.ClientToScreen(&expected);
  EXPECT_EQ(r, expected);

  // A top-level window comes before its children, an owned one names its owner.
  size_t topAt = windows.size(), nameAt = windows.size();
  const CInspectWindow* owned = nullptr;
  for (size_t i = 0; i < windows.size(); ++i) {
    if (windows[i].handle == reinterpret_cast<uintptr_t>(m_top.m_hWnd)) topAt = i;
    if (&windows[i] == name) nameAt = i;
    if (windows[i].handle == reinterpret_cast<uintptr_t>(m_owned.m_hWnd)) owned = &windows[i];
  }
  EXPECT_LT(topAt, nameAt);
  EXPECT_EQ(windows[topAt].parent, 0u);
  EXPECT_EQ(windows[topAt].text, "inspected");
  ASSERT_NE(owned, nullptr);
  EXPECT_EQ(owned->owner, reinterpret_cast<uintptr_t>(m_top.m_hWnd));
  // A notice-like window that takes no activation says so; the frame does not.
  EXPECT_TRUE(owned->noActivate);
  EXPECT_FALSE(windows[topAt].noActivate);
  EXPECT_FALSE(owned->visible);

  // Looking changes nothing.
  EXPECT_EQ(CWnd::GetFocus(), &m_name);
  std::string text;
  m_secret.GetWindowText(text);
  EXPECT_EQ(text, "hunter2");
}

// One request over the view's socket, from another thread while this one runs the loop.
std::string Ask(const std::string& request) {
  const std::string path = win::InspectSocketPath(static_cast<int>(::getpid()));
  std::atomic<bool> done{false};
  std::string answer;
  std::thread asker([&] {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)) == 0 &&
        ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == ssize_t(request.size())) {
      char buffer[4096];
      for (ssize_t n; (n = ::recv(fd, buffer, sizeof(buffer), 0)) > 0;)
        answer.append(buffer, size_t(n));
    }
    if (fd >= 0) ::close(fd);
    done = true;
  });
  PumpUntil([&] { return done.load(); }, 30000);
  asker.join();
  return answer;
}

TEST_F(InspectTest, AnswersOnItsPrivateSocketOnlyWhenSwitchedOnAndAsked) {
  const std::string path = win::InspectSocketPath(static_cast<int>(::getpid()));
  ASSERT_FALSE(path.empty());
  win::StartInspect();  // off: QO_INSPECT is not set
  struct stat st {};
  EXPECT_NE(::lstat(path.c_str(), &st), 0) << "the view listens without being switched on";

  setenv("QO_INSPECT", "1", 1);
  win::StartInspect();
  unsetenv("QO_INSPECT");
  ASSERT_EQ(::lstat(path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISSOCK(st.st_mode));
  struct stat folder {};
  ASSERT_EQ(::stat(win::RuntimeFolder().c_str(), &folder), 0);
  EXPECT_EQ(folder.st_mode & 0777, 0700u) << "others could reach the socket's folder";

  std::vector<CInspectWindow> windows;
  std::string error;
  ASSERT_TRUE(ParseInspect(Ask("windows\n"), &windows, &error)) << error;
  EXPECT_NE(ById(windows, 11), nullptr);
  EXPECT_EQ(Ask("anything else\n"), "");
}

TEST_F(InspectTest, TellsOfAToolkitWindowThatCameAndWentBetweenTwoLooks) {
  setenv("QO_INSPECT", "1", 1);
  win::StartInspect();
  unsetenv("QO_INSPECT");
  std::vector<CInspectWindow> windows;
  std::vector<CShownWindow> shown;
  std::string error;
  // What showed before this test is told once, here.
  ASSERT_TRUE(ParseInspect(win::InspectWindowsJson(), &windows, &error, &shown)) << error;
  // A real message box, which Escape closes from inside its loop (the keys go to the box while no
  // window of ours has the focus).
  win::CModalScript script;
  script.LetRun(win::ModalKind::MessageBox);
  ::SetTimer(m_top.m_hWnd, 77, 50, [](HWND, UINT, UINT_PTR, DWORD) {
    ::SetFocus(nullptr);
    keybd_event(VK_ESCAPE, 0, 0, 0);
    keybd_event(VK_ESCAPE, 0, KEYEVENTF_KEYUP, 0);
  });
  ::MessageBox(m_top.m_hWnd, "連線中", "note", MB_OK);
  ::KillTimer(m_top.m_hWnd, 77);
  ASSERT_TRUE(ParseInspect(win::InspectWindowsJson(), &windows, &error, &shown)) << error;
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].windowClass, "QMessageBox");
  ASSERT_FALSE(shown[0].texts.empty());
  EXPECT_EQ(shown[0].texts.front(), "note");
  EXPECT_NE(std::find(shown[0].texts.begin(), shown[0].texts.end(), "連線中"), shown[0].texts.end());
  for (const CInspectWindow& w : windows) EXPECT_NE(w.text, "note") << "a gone window is listed";
  // Told once: the next look has nothing new.
  ASSERT_TRUE(ParseInspect(win::InspectWindowsJson(), &windows, &error, &shown)) << error;
  EXPECT_TRUE(shown.empty());
}

// The general JSON reader's reading of the answer: what the view's own reader must match.
bool ReferenceParse(const std::string& json, std::vector<CInspectWindow>* windows,
                    std::vector<CShownWindow>* shown, std::string* error) {
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value root;
  std::string problems;
  if (!reader->parse(json.data(), json.data() + json.size(), &root, &problems) || !root.isArray()) {
    *error = "the window view's answer is no JSON list: " + problems;
    return false;
  }
  auto area = [](const Json::Value& v) {
    CArea a;
    if (v.isArray() && v.size() == 4)
      a = CArea{v[0].asInt(), v[1].asInt(), v[2].asInt(), v[3].asInt()};
    return a;
  };
  try {
    for (const Json::Value& v : root) {
      if (v["shown"].asBool()) {
        CShownWindow s;
        s.windowClass = v["class"].asString();
        for (const Json::Value& text : v["texts"]) s.texts.push_back(text.asString());
        shown->push_back(std::move(s));
        continue;
      }
      CInspectWindow w;
      w.handle = v["handle"].asUInt64();
      w.windowClass = v["class"].asString();
      w.type = v["type"].asString();
      w.id = static_cast<int>(static_cast<uint32_t>(v["id"].asLargestUInt()));
      w.hasText = v.isMember("text");
      w.text = v["text"].asString();
      w.rect = area(v["rect"]);
      w.client = area(v["client"]);
      w.visible = v["visible"].asBool();
      w.enabled = v["enabled"].asBool();
      w.inputEnabled = v["inputEnabled"].asBool();
      w.focused = v["focused"].asBool();
      w.parent = v["parent"].asUInt64();
      w.owner = v["owner"].asUInt64();
      w.noActivate = v["noActivate"].asBool();
      w.xid = static_cast<unsigned long>(v["xid"].asUInt64());
      windows->push_back(std::move(w));
    }
  } catch (const Json::Exception& e) {
    *error = std::string("the window view's answer holds a field of another kind: ") + e.what();
    return false;
  }
  return true;
}

std::string Describe(const std::vector<CInspectWindow>& windows,
                     const std::vector<CShownWindow>& shown) {
  std::ostringstream out;
  for (const CInspectWindow& w : windows)
    out << w.handle << "|" << w.windowClass << "|" << w.type << "|" << w.id << "|" << w.hasText
        << "|" << w.text << "|" << w.rect.Text() << "|" << w.client.Text() << "|" << w.visible
        << w.enabled << w.inputEnabled << w.focused << w.noActivate << "|" << w.parent << "|"
        << w.owner << "|" << w.xid << "\n";
  for (const CShownWindow& s : shown) {
    out << "shown " << s.windowClass;
    for (const std::string& t : s.texts) out << "|" << t;
    out << "\n";
  }
  return out.str();
}

// The kind of a failure: the part of the message before the reason.
std::string FailureKind(const std::string& error) { return error.substr(0, error.find(':')); }

// Reads json both ways and expects the same windows, or the same kind of failure.
void ExpectReadAsTheReference(const std::string& json, bool ok) {
  SCOPED_TRACE(json);
  std::vector<CInspectWindow> windows, refWindows;
  std::vector<CShownWindow> shown, refShown;
  std::string error, refError;
  const bool read = ParseInspect(json, &windows, &error, &shown);
  const bool refRead = ReferenceParse(json, &refWindows, &refShown, &refError);
  ASSERT_EQ(refRead, ok) << refError;  // the case itself is what it says
  ASSERT_EQ(read, refRead) << error;
  if (read)
    EXPECT_EQ(Describe(windows, shown), Describe(refWindows, refShown));
  else
    EXPECT_EQ(FailureKind(error), FailureKind(refError)) << error << " / " << refError;
}

TEST_F(InspectTest, ReadsTheAnswerAsAGeneralJsonReaderDoes) {
  ExpectReadAsTheReference(win::InspectWindowsJson(), true);
  // A text the answer must escape reads back as it stands, both ways.
  const std::string odd = "say \"hi\" \\ C:\\tmp\t\x01\x1f\n/ \xe4\xb8\xad\xe6\x96\x87";
  m_name.SetWindowText(odd.c_str());
  const std::string json = win::InspectWindowsJson();
  ExpectReadAsTheReference(json, true);
  std::vector<CInspectWindow> windows;
  std::string error;
  ASSERT_TRUE(ParseInspect(json, &windows, &error)) << error;
  ASSERT_TRUE(ById(windows, 11));
  EXPECT_EQ(ById(windows, 11)->text, odd);
  const struct {
    const char* json;
    bool ok;
  } cases[] = {
      {R"([{"handle":18446744073709551615,"class":"Edit","type":"CEdit","id":4294967295,)"
       R"("text":"a","rect":[1,-2,3,4],"client":[5,6,7,8],"visible":true,"enabled":false,)"
       R"("inputEnabled":true,"focused":false,"parent":7,"owner":0,"noActivate":true,"xid":9}])",
       true},
      {" [ { \"id\" : 3 , \"rect\" : [ 1 , 2 , 3 , 4 ] } , { } ] \n", true},
      {"[]", true},
      {"[null]", true},
      {"[{\"id\":1},]", true},  // a comma before the end passes
      {"[{\"id\":1}] trailing", true},
      // Escapes, a character outside the basic plane as a surrogate pair, a lone second half.
      {R"([{"text":"\"\\\/\b\f\n\r\t \u00e9\u4E2D \ud83d\ude00 \udc00"}])", true},
      {"[{\"text\":\"raw \xe9\x80\xa3 bytes\"}]", true},
      {R"([{"text":"\ud83d"}])", false},
      {R"([{"text":"\ud83dx12345"}])", false},
      {R"([{"text":"\ud83d\u0041"}])", true},  // any second escape is the second half
      {R"([{"text":"\ud83d\u00G1"}])", false},
      {R"([{"text":"\u12G4"}])", false},
      {R"([{"text":"\q"}])", false},
      {R"([{"text":"open])", false},
      {R"([{"id":1 "type":"x"}])", false},
      {R"([{"id" 1}])", false},
      {R"([{"id":1})", false},
      {R"([{"id":tru}])", false},
      {R"([{"id":1.}x])", false},
      {"", false},
      {"{}", false},
      {"\"windows\"", false},
      // Unknown fields of any shape are passed over, brackets in their strings too.
      {R"([{"extra":{"a":[1,{"b":"]}"}],"c":null},"id":3,"more":[[],{}]}])", true},
      // Values of another kind convert as the general reader converts them, or fail.
      {R"([{"visible":1,"enabled":0,"focused":2.5,"text":12,"type":true,"class":null}])", true},
      {R"([{"text":null,"handle":1e3,"rect":[1,2,3],"client":"none"}])", true},
      {R"([{"rect":[1,2,3,4,5],"id":-0}])", true},
      {R"([{"visible":"yes"}])", false},
      {R"([{"handle":-1}])", false},
      {R"([{"id":-1}])", false},
      {R"([{"rect":[1,2,"3",4]}])", false},
      {R"([{"rect":[1,2,3,4294967296]}])", false},
      {R"([{"class":[]}])", false},
      {"[5]", false},
      // A window shown since the look before reads only its class and texts.
      {R"([{"shown":true,"class":"QMenu","texts":["File","E\u0301",3]},{"id":2}])", true},
      {R"([{"shown":true,"class":"QMenu","visible":"x","rect":["a",1,2,3]}])", true},
      {R"([{"id":2,"texts":[[1]]}])", true},
      {R"([{"shown":true,"texts":[[1]]}])", false},
      {R"([{"shown":"yes"}])", false},
  };
  for (const auto& c : cases) ExpectReadAsTheReference(c.json, c.ok);
}

}  // namespace
