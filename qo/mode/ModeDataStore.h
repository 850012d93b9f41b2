#pragma once
// Settings objects kept by pane type, as the mode sheets reach them. The default settings a
// sheet restores and saves are the pane library's default pane record, which that library names
// here; while it is not part of the program there are none.

class CModeData;

class IModeDataStore {
 public:
  // Null when the store has none for the type.
  virtual CModeData* GetModeData(int nType) const = 0;
  // A new object of the type's settings class, stored and returned; null for a type without one.
  virtual CModeData* CreateModeData(int nType) = 0;

 protected:
  ~IModeDataStore() = default;
};

// The default settings of every pane type; null when there are none.
IModeDataStore* GetDefaultModeDataStore();
void SetDefaultModeDataStoreSource(IModeDataStore* (*pfnSource)());
