#pragma once
// The command line of qosnap.

#include <string>
#include <vector>

struct SnapOptions {
  std::string page;  // a system page's name or a page file; empty: the installation's default
  std::string time;  // HHMMSS of the simulated market at connect; empty: the installation's
  int date = 0;      // yyyymmdd; 0: the last trading day up to today
  double speed = 0;  // simulated seconds per real second; 0: the installation's
  int seconds = 5;   // how long the market runs before the pictures are taken
  int width = 1280;  // the main frame's size
  int height = 800;
  std::string out;    // folder of the pictures and windows.json
  bool keep = false;  // keep the private folder (logs, registry) and print its path
  // Frame-manager commands given once the page's panes are built (the tray's dialogs: 1920
  // communication status, 1923 log viewer, ...), in order.
  std::vector<unsigned> commands;
  // Main-frame commands given after those (6464 the trade page tab, 500 to 514 its groups),
  // in order.
  std::vector<unsigned> frameCommands;
  // Typed into the main frame's symbol box once the commands ran (its drop-down is then in the
  // pictures); empty: nothing typed.
  std::string type;
  // Right-click on the tray icon: the tray menu's items go to menus.txt (a popup menu is a
  // question the run answers, so it has no window to take a picture of).
  bool tray = false;
};

// FALSE with a message in *error when the line is not usable.
bool ParseSnapOptions(int argc, char** argv, SnapOptions& options, std::string* error);
const char* SnapUsage();

// "HH:MM" or "HH:MM:SS" as "HHMMSS"; empty when it is no time of day.
std::string ParseSessionTime(const std::string& text);
// The last Monday to Friday up to today (local time), as yyyymmdd: the simulated market trades
// on those days only.
int LastTradingDay();
