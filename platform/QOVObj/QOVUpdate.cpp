/*
 * Keeps the update list, the last confirmed message number and the program's callbacks in one
 * process-wide state behind one mutex. The version and message checks bypass that state and post a
 * bare notice to the window held in the login state. Questions to the program run through a
 * callback registered by kind, which QOVAskProgram looks up under the lock and calls after
 * releasing it.
 */
#include "QOVObj/QOVUpdate.h"

#include <mutex>

#include "QOVProxy/QovState.h"
#include "win/Wnd.h"

namespace {

struct CUpdateState {
  CUpItemVector items;
  // Tells "nothing confirmed" apart from a confirmed number 0.
  bool bConfirmed = false;
  unsigned nConfirmed = 0;
  // Indexed by the QOV_ASK_ values 0 to 2, in step with contexts.
  QOV_INFO_CALLBACK callbacks[3] = {};
  void* contexts[3] = {};
};

std::mutex& UpdateLock() {
  static std::mutex m;
  return m;
}

CUpdateState& Update() {
  static CUpdateState s;
  return s;
}

BOOL PostCheckNotice(int type) {
  HWND hWnd = nullptr;
  {
    auto lock = qov::LockState();
    hWnd = qov::State().hNotify;
  }
  // lParam is 0 because no record is kept; record keys start at 1.
  return hWnd && ::IsWindow(hWnd) && ::PostMessage(hWnd, QOV_NOTIFY_MESSAGE, type, 0);
}

BOOL SetCallback(int kind, QOV_INFO_CALLBACK callback, void* context) {
  // Both halves change under one lock, so QOVAskProgram cannot pair a new callback with an old
  // context.
  std::lock_guard lock(UpdateLock());
  Update().callbacks[kind] = callback;
  Update().contexts[kind] = context;
  return TRUE;
}

}  // namespace

BOOL QOVGetUpdateInfo(CUpItemVector& items) {
  std::lock_guard lock(UpdateLock());
  items = Update().items;
  return TRUE;
}

void QOVSetUpdateInfo(const CUpItemVector& items) {
  std::lock_guard lock(UpdateLock());
  Update().items = items;
}

BOOL QOVVersionCheck() { return PostCheckNotice(5); }

BOOL QOVMessageCheck() { return PostCheckNotice(6); }

BOOL QOVMessageConfirm(unsigned seq) {
  std::lock_guard lock(UpdateLock());
  Update().bConfirmed = true;
  // The latest call wins, even with a smaller number than before.
  Update().nConfirmed = seq;
  return TRUE;
}

BOOL QOVGetMessageConfirmed(unsigned* seq) {
  std::lock_guard lock(UpdateLock());
  if (!seq || !Update().bConfirmed) return FALSE;
  *seq = Update().nConfirmed;
  return TRUE;
}

BOOL QOVServerGroupDefault() { return TRUE; }

BOOL QOVServerGroupNext(LPCSTR name) { return name && std::string(name) == "SIM"; }

BOOL QOVSetVersionInfoCallback(QOV_INFO_CALLBACK callback, void* context) {
  return SetCallback(QOV_ASK_VERSION, callback, context);
}

BOOL QOVSetConfigInfoCallback(QOV_INFO_CALLBACK callback, void* context) {
  return SetCallback(QOV_ASK_CONFIG, callback, context);
}

BOOL QOVSetSysMsgInfoCallback(QOV_INFO_CALLBACK callback, void* context) {
  return SetCallback(QOV_ASK_SYSMSG, callback, context);
}

int QOVAskProgram(int kind, LPCSTR key, std::string& answer) {
  answer.clear();
  if (kind < 0 || kind > 2) return 0;
  QOV_INFO_CALLBACK callback = nullptr;
  void* context = nullptr;
  {
    // Copying the pair lets the callback run unlocked, so it may itself call functions here that
    // take this mutex.
    std::lock_guard lock(UpdateLock());
    callback = Update().callbacks[kind];
    context = Update().contexts[kind];
  }
  if (!callback) return 0;
  char buffer[1024] = {};
  const int result = callback(key ? key : "", buffer, sizeof buffer, context);
  // Taken whatever the result is; the zeroed buffer gives an empty answer when the callback writes
  // nothing.
  answer = buffer;
  return result;
}

namespace qov {

void ResetUpdateState() {
  std::lock_guard lock(UpdateLock());
  // Callbacks go too, so the program must set them again afterwards.
  Update() = CUpdateState{};
}

}  // namespace qov
