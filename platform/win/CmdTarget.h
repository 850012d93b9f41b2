#pragma once
// The base of everything that receives commands: windows, documents, the application.

#include "win/RuntimeClass.h"
#include "win/Types.h"

// OnCmdMsg codes: a command to run, or a query for its enabled/checked state.
constexpr int CN_COMMAND = 0;
constexpr int CN_UPDATE_COMMAND_UI = -1;

struct NMHDR;
// What OnCmdMsg gets as extra for a WM_NOTIFY (code MAKELONG(nmCode, WM_NOTIFY)).
struct AFX_NOTIFY {
  LRESULT* pResult;
  NMHDR* pNMHDR;
};

class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)

 public:
  CCmdTarget() = default;
  ~CCmdTarget() override = default;

  // Routes command id with code (CN_COMMAND, CN_UPDATE_COMMAND_UI, a notification code) to this
  // target. extra: a CCmdUI* for CN_UPDATE_COMMAND_UI, else whatever the sender passes.
  // Returns TRUE when handled; the base handles nothing. Frames override it to route further
  // (active view, document, application).
  virtual BOOL OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo);
};
