#pragma once
// The mini application library: the small always-on-top window of the mini mode and the file
// that keeps its two hot keys.
//
// mCreateMiniVexa makes the mini-mode window (MiniModeWnd.h): the mini mode's symbols, a picked
// one shown in the program's mini quote window beside it. The hot key file is read and written
// here.

#include <cstddef>
#include <cstdint>
#include <string>

#include "miniVexaApp/MiniVexaRequest.h"
#include "win/Types.h"

struct MSG;

// Starts the mini application. It does not exist on this platform: FALSE, and the program goes
// on without it.
BOOL InitMiniVexa(LPCSTR argument = nullptr);
void FiniMiniVexa();

// What the mini application's settings use to change a hot key of the program (the frame
// manager implements it): index 0 the mini-mode key, 1 the hidden-mode key.
class IHotkeySink {
 public:
  virtual BOOL ChangeHotkey(int nIndex, int nKey) = 0;

 protected:
  ~IHotkeySink() = default;
};

class IMiniVexaWnd;

// The mini mode's current symbol list as the window hands it out (its list text, as the symbol
// list library writes a list).
struct MiniListSettings {
  std::string strListText;
};

// The creation record of the mini window (and of Rebind). Its fields only pass between the
// program and this library, so pointers keep their own width.
struct MiniVexaRecord {
  HWND hFrameMgr = nullptr;     // the frame manager's window
  HWND hFirstFrame = nullptr;   // the first main frame's window
  char szHotkeyFile[260] = {};  // the user data folder + "\minimode.xml"; empty on Rebind
  char szBuffer[260] = {};
  char szAppId[260] = {};
  char szAppTitle[260] = {};  // string 57344
  void* pStockMgrService = nullptr;
  void* pDisplaySetting = nullptr;
  void* pStockMgrSlot10 = nullptr;
  IHotkeySink* pHotkeySink = nullptr;  // null on Rebind
  int nCreateFlag = 3;                 // 3 on creation, 0 on Rebind
  int nSysParamFlag = 1;               // the system parameter flag (0 or 1)
};

// The mini window's operations, in the library's slot order.
class IMiniVexaWnd {
 public:
  virtual ~IMiniVexaWnd() = default;
  virtual HWND GetWindow() = 0;
  virtual void Show(int nShow) = 0;
  virtual void Close() = 0;
  virtual BOOL PreTranslateMessage(MSG* pMsg) = 0;
  virtual void Restore(int nFlag) = 0;
  virtual BOOL IsHidden() = 0;
  // The main frame it follows.
  virtual HWND GetFrameWindow() = 0;
  virtual void Rebind(const MiniVexaRecord* pRecord) = 0;
  // Non-zero: the windows beside it (the alert popup, the mini quote window) are to be placed
  // again (then ResetPlacement(0)).
  virtual int NeedsAlertPlacement() = 0;
  virtual void ResetPlacement(int nValue) = 0;
  // The mini quote window's fade as it tells it: its alpha (second value 0), its fade step, and
  // whether the cursor is over it.
  virtual void SetQuoteAlpha(int nAlpha, int nReserved) = 0;
  virtual void SetQuoteFadeStep(int nStep) = 0;
  virtual void SetQuoteHover(BOOL bOver) = 0;
  // The mini mode's current symbol list; null when it has none.
  virtual const MiniListSettings* GetListSettings() = 0;
};

// The mini-mode window, made hidden; null without a first main frame or when it cannot be made.
IMiniVexaWnd* mCreateMiniVexa(const MiniVexaRecord* pRecord);

// The hot key file: <MiniMode><Hotkey Index="0" Key="112"/>...</MiniMode> (XML). GetHotkey gives
// the key of an index, 0 when the file, the entry or a usable key (1 to 254) is missing.
// SetHotkey writes one entry, keeping the others, and makes the file's folder when missing;
// FALSE when the file cannot be written. Paths are the program's (backslashes, relative to the
// module folder when they start with one). nFlag is 1 for the user's own file.
int GetHotkey(int nIndex, const char* pszFile, int nFlag);
BOOL SetHotkey(int nIndex, int nKey, const char* pszFile, int nFlag);

// An alert shown beside the mini window: what the main frame hands the frame manager.
struct MiniAlertRecord {
  // The kinds.
  enum { kUpdate0 = 0, kShow = 2, kHide = 3, kUpdate4 = 4 };
  // The sides of the mini window the popup may take.
  enum { kSideChoose = 0, kSideLeft = 1, kSideRight = 2 };
  int nKind = kShow;
  char szText[260] = {};
  int nValue = 0;  // 255 after the popup took the text
  int x = 0;       // where the popup's top-left corner goes, screen coordinates
  int y = 0;
  int nSide = kSideChoose;
  int nDisplay1 = 0;  // the two values the popup shows beside its text
  int nDisplay2 = 0;
};
