/*
 * Answers modal calls without showing them, from the newest script in a linked chain, or with the
 * cancel answer when there is no script and nobody could respond. A modal call describes itself in
 * a request and passes it to AskModalHook; false tells it to run its real UI. An answer that does
 * not fit comes back through ReportBadModalAnswer. Errors go to the active script, or to a global
 * list under a mutex when there is none.
 */
#include "win/ModalHook.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "win/MessageBox.h"

namespace win {

namespace {

// Head of the chain of live scripts, linked through m_pPrevious; the scripts are not owned here.
CModalScript* g_activeScript = nullptr;
std::mutex g_errorMutex;
std::vector<std::string> g_errors;

// Nobody can press a button: no GUI at all, or a platform that draws nowhere.
bool NobodyCanAnswer() {
  const char* env = std::getenv("QO_MODAL_NONINTERACTIVE");
  // "1" or "yes" forces unattended mode; an unset or empty variable, or one that starts with 0,
  // leaves the decision to the checks below.
  if (env && *env && *env != '0') return true;
  if (!QGuiApplication::instance()) return true;
  const QString platform = QGuiApplication::platformName();
  return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

const char* KindName(ModalKind kind) {
  switch (kind) {
    case ModalKind::MessageBox:
      return "message box";
    case ModalKind::PopupMenu:
      return "popup menu";
    case ModalKind::Dialog:
      return "dialog";
  }
  return "modal";
}

void RecordGlobalError(const std::string& error) {
  std::fprintf(stderr, "modal UI: %s\n", error.c_str());
  std::lock_guard<std::mutex> lock(g_errorMutex);
  g_errors.push_back(error);
}

}  // namespace

int ModalCancelAnswer(const ModalRequest& request) {
  switch (request.kind) {
    case ModalKind::PopupMenu:
      return 0;
    case ModalKind::Dialog:
      return IDCANCEL;
    case ModalKind::MessageBox:
      // The mask drops icon and default-button bits, so MB_YESNO | MB_ICONQUESTION still gives
      // IDNO.
      switch (request.flags & MB_TYPEMASK) {
        case MB_OK:
          return IDOK;
        case MB_YESNO:
          return IDNO;
        case MB_ABORTRETRYIGNORE:
          return IDABORT;
        default:
          return IDCANCEL;
      }
  }
  return 0;
}

std::string DescribeModalRequest(const ModalRequest& request) {
  std::string s = KindName(request.kind);
  if (!request.text.empty()) s += " \"" + request.text + "\"";
  if (!request.caption.empty()) s += " caption \"" + request.caption + "\"";
  if (request.kind == ModalKind::PopupMenu) {
    // Counts top-level items; a submenu with ten entries adds one.
    s += " with " + std::to_string(request.items.size()) + " items";
  }
  return s;
}

CModalScript::CModalScript() : m_pPrevious(g_activeScript) { g_activeScript = this; }

CModalScript::CModalScript(Callback callback) : CModalScript() { m_callback = std::move(callback); }

CModalScript::~CModalScript() {
  // Scripts nest; one that outlives a newer one unlinks itself from the chain.
  for (CModalScript** pp = &g_activeScript; *pp; pp = &(*pp)->m_pPrevious) {
    // Working on the link itself lets the head and a script in the middle of the chain be removed
    // the same way.
    if (*pp == this) {
      *pp = m_pPrevious;
      break;
    }
  }
}

void CModalScript::Push(int answer) { m_queue.push_back(answer); }

void CModalScript::SetCallback(Callback callback) { m_callback = std::move(callback); }

int CModalScript::Answer(const ModalRequest& request) {
  m_requests.push_back(request);
  int answer;
  // A queued answer wins over the callback, which is first asked once the queue has run dry.
  if (!m_queue.empty()) {
    answer = m_queue.front();
    m_queue.pop_front();
  } else if (m_callback) {
    answer = m_callback(request);
  } else {
    answer = ModalCancelAnswer(request);
    m_errors.push_back("no scripted answer for " + DescribeModalRequest(request));
    std::fprintf(stderr, "modal UI: no scripted answer for %s\n",
                 DescribeModalRequest(request).c_str());
  }
  m_answers.push_back(answer);
  return answer;
}

CModalScript* ActiveModalScript() { return g_activeScript; }

bool CModalScript::LetsRun(ModalKind kind) const {
  return std::find(m_letRun.begin(), m_letRun.end(), kind) != m_letRun.end();
}

bool AskModalHook(const ModalRequest& request, int* answer) {
  if (CModalScript* script = g_activeScript) {
    // This test comes before the unattended check, so a kind that was let run shows its real UI
    // even offscreen. Outer scripts are not consulted.
    if (script->LetsRun(request.kind)) return false;
    *answer = script->Answer(request);
    return true;
  }
  if (NobodyCanAnswer()) {
    RecordGlobalError("no script installed and nobody can answer " + DescribeModalRequest(request));
    *answer = ModalCancelAnswer(request);
    return true;
  }
  return false;
}

void ReportBadModalAnswer(const ModalRequest& request, int answer, const std::string& why) {
  std::string error =
      "answer " + std::to_string(answer) + " to " + DescribeModalRequest(request) + ": " + why;
  // Goes to the script that is innermost now, so a modal call should report before that script is
  // destroyed.
  if (CModalScript* script = g_activeScript) {
    script->NoteError(error);
    std::fprintf(stderr, "modal UI: %s\n", error.c_str());
  } else {
    RecordGlobalError(error);
  }
}

std::vector<std::string> ModalErrors() {
  std::lock_guard<std::mutex> lock(g_errorMutex);
  return g_errors;
}

void ClearModalErrors() {
  std::lock_guard<std::mutex> lock(g_errorMutex);
  g_errors.clear();
}

}  // namespace win
