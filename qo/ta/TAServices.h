#pragma once
// What the chart model asks of the program around it: the hub's symbol table, one system
// parameter and the main frame's display mode. The chart window that owns a model hands it the
// program's implementation; a model without one answers as the program does without a hub and
// without frames: lookups fail, a symbol's name is its id, the parameter is off, the display
// mode is not 2 and symbols take the scheme's plain symbol colour.

#include <string>

#include "win/Types.h"

class IColorScheme;

class ITAServices {
 public:
  // A symbol's integer field from the hub's symbol table; FALSE when the hub has none.
  virtual BOOL LookUpSymbolGetInt(int nField, const std::string& id, const std::string& key2,
                                  int& out) = 0;
  // The symbol's name from the hub's symbol table, the id when the lookup fails; bWithId:
  // "name(id)" with the id in the hub's default-exchange form.
  virtual void GetSymbolDisplayName(std::string& out, const std::string& symbolId,
                                    bool bWithId) = 0;
  // The system parameter "ShowTSEKData": history codes 24 to 29 for listed stocks.
  virtual bool IsShowTSEKData() = 0;
  // Whether the first main frame shows display mode 2, where panes use their compact layout.
  virtual bool IsFrameDispModeTwo() = 0;
  // The colour the user gave the symbol through the hub, else the scheme's plain symbol colour;
  // FALSE when the scheme is not one the program's symbol colours can read.
  virtual BOOL GetSymbolColor(const std::string& symbolId, const IColorScheme* pScheme,
                              COLORREF& out) = 0;

 protected:
  ~ITAServices() = default;
};
