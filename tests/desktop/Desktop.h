#pragma once
// The suite's own desktop: an X server (Xvfb) on a display it picks itself, a window manager
// (openbox), for the rows that ask for one a notification area (trayer), and what a person does
// and sees there: key presses and clicks through the X server (XTest), pictures of the screen,
// the windows' titles, the keyboard focus and the icons of the notification area.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "desktop/Picture.h"
#include "desktop/Process.h"

// A top-level window as the window manager lists it.
struct CXWindow {
  unsigned long xid = 0;
  std::string title;  // _NET_WM_NAME (else WM_NAME)
  CArea area;         // on the screen, without the window manager's frame
  bool mapped = false;
  // For a failure's record: the map state, WM_STATE and _NET_WM_STATE as the server has them.
  std::string state;
};

class CDesktop {
 public:
  static constexpr int kWidth = 1600;
  static constexpr int kHeight = 1000;

  CDesktop();
  ~CDesktop();
  CDesktop(const CDesktop&) = delete;
  CDesktop& operator=(const CDesktop&) = delete;

  // What the machine lacks to run a desktop (empty when Xvfb and openbox are there).
  static std::string Missing();

  // Starts the X server and the window manager, their output in folder; false with a reason.
  bool Start(const std::filesystem::path& folder, std::string* error);
  void Stop();
  // ":<number>"
  const std::string& DisplayName() const { return m_display; }

  // ---- A notification area ----
  // What the machine lacks for one (empty when trayer is there).
  static std::string TrayMissing();
  // Starts the tray host (trayer, a panel at the screen's bottom right that embeds the icons of
  // the freedesktop system tray protocol) and waits until it owns the tray; false with a reason.
  bool StartTray(const std::filesystem::path& folder, std::string* error);
  // Ends it and waits until the desktop has no tray again.
  void StopTray();
  bool HasTray();
  // The icons that the process pid shows in the tray: their windows' areas on the screen, in
  // the tray's order (empty without a tray).
  std::vector<CArea> TrayIcons(long pid);

  // ---- What the X server shows ----
  // The window manager's client windows, bottom to top.
  std::vector<CXWindow> Windows();
  CXWindow WindowInfo(unsigned long xid);
  // The top-level client window that holds the keyboard focus (0: none of them).
  unsigned long FocusedWindow();
  // The screen as it shows (read from the server's screen file).
  CPicture Picture();
  // The same into a picture kept by the caller: a wait that looks every tenth of a second reuses
  // its six megabytes instead of allocating them anew.
  void Picture(CPicture* into);

  // ---- What a person does ----
  void MoveTo(int x, int y);
  void Click(int x, int y, int button = 1, int count = 1);
  // Presses the button at one point, moves to another in steps and lets go there; with alt, the
  // Alt key is held down the while (the window manager's gestures).
  void Drag(int x, int y, int toX, int toY, int button = 1, bool alt = false);
  // One key with its modifiers, e.g. "ctrl+Tab", "shift+F10", "Escape", "Return", "a".
  bool Press(const std::string& combo, std::string* error);
  // Printable ASCII text, a key at a time (shift where the character needs it).
  bool Type(const std::string& text, std::string* error);

 private:
  struct XState;
  std::unique_ptr<XState> m_x;
  CProcess m_server;
  CProcess m_manager;
  CProcess m_tray;
  std::string m_display;
  std::filesystem::path m_screenFile;
};
