#pragma once
// Scripted answers for modal UI. Every modal call (message box, popup menu, dialog) asks the
// hook before it shows anything; with a script installed the call returns the scripted answer at
// once and the request is logged, so tests drive modal paths without a person at the screen.
//
// Without a script the real UI runs modally, except where nobody can answer (the offscreen
// platform that tests run on): there the call fails loudly instead of blocking — it returns the
// kind's cancel answer and records an error (ModalErrors()).

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "win/Types.h"

namespace win {

enum class ModalKind { MessageBox, PopupMenu, Dialog };

// One item of a popup menu as the user would see it; submenus are nested.
struct ModalMenuItem {
  UINT id = 0;  // command id; 0 for separators and submenus
  std::string text;
  bool enabled = true;
  bool checked = false;
  bool separator = false;
  std::vector<ModalMenuItem> subItems;  // non-empty or popup: a submenu
  bool popup = false;
};

struct ModalRequest {
  ModalKind kind = ModalKind::MessageBox;
  HWND owner = nullptr;
  // The modal window itself when one exists while the hook is asked (a dialog, already
  // initialised): a script callback may fill its controls before it answers.
  HWND window = nullptr;
  std::string text;                  // message box text; a dialog's class name or title
  std::string caption;               // message box caption
  UINT flags = 0;                    // MB_* of a message box, TPM_* of a popup menu
  UINT resourceId = 0;               // a dialog's template id, when it has one
  int x = 0, y = 0;                  // where a popup menu opens (screen)
  std::vector<ModalMenuItem> items;  // a popup menu's items
  // A file or folder dialog: the path it would choose (its suggestion), which a script callback
  // may replace before it answers IDOK.
  std::string* path = nullptr;
};

// What a cancelled or dismissed request answers: IDCANCEL where the box has a Cancel button
// (IDNO for Yes/No, IDABORT for Abort/Retry/Ignore, IDOK for OK only), 0 for a popup menu,
// IDCANCEL for a dialog.
int ModalCancelAnswer(const ModalRequest& request);

// Installs itself for its lifetime (scripts nest: the newest answers). Answers come first from
// the queue (Push), then from the callback; a request with neither is an error: it gets the
// cancel answer and is noted in Errors().
class CModalScript {
 public:
  using Callback = std::function<int(const ModalRequest&)>;

  CModalScript();
  explicit CModalScript(Callback callback);
  ~CModalScript();
  CModalScript(const CModalScript&) = delete;
  CModalScript& operator=(const CModalScript&) = delete;

  // Queues the answer for the next request: a button id (IDOK, IDYES, ...), a menu command id
  // (0 dismisses), a dialog's end code.
  void Push(int answer);
  void SetCallback(Callback callback);
  // Requests of this kind get no answer: the real modal UI runs, on the offscreen platform too,
  // and the test drives it with input from inside its loop (a timer, a posted message).
  void LetRun(ModalKind kind) { m_letRun.push_back(kind); }
  bool LetsRun(ModalKind kind) const;

  // Every request seen, in order, with the answer it got.
  const std::vector<ModalRequest>& Requests() const { return m_requests; }
  const std::vector<int>& Answers() const { return m_answers; }
  // Requests that had no answer, and answers the modal call could not use.
  const std::vector<std::string>& Errors() const { return m_errors; }
  size_t PendingAnswers() const { return m_queue.size(); }

  // Used by modal calls: the answer for this request (logged).
  int Answer(const ModalRequest& request);
  // A modal call found the answer unusable (e.g. not a button of the box).
  void NoteError(const std::string& error) { m_errors.push_back(error); }

 private:
  std::deque<int> m_queue;
  Callback m_callback;
  std::vector<ModalRequest> m_requests;
  std::vector<int> m_answers;
  std::vector<std::string> m_errors;
  std::vector<ModalKind> m_letRun;
  CModalScript* m_pPrevious = nullptr;  // not owned
};

// The innermost installed script, or null.
CModalScript* ActiveModalScript();

// For modal calls: true when the request is answered without showing anything (a script
// answered, or nobody can answer on this platform); *answer is then set.
bool AskModalHook(const ModalRequest& request, int* answer);
// For modal calls: an answer the script gave that the call cannot use (recorded as an error).
void ReportBadModalAnswer(const ModalRequest& request, int answer, const std::string& why);

// Errors of modal calls that no script answered (offscreen, no script), oldest first.
std::vector<std::string> ModalErrors();
void ClearModalErrors();

// A short description of a request for logs and error texts.
std::string DescribeModalRequest(const ModalRequest& request);

}  // namespace win
