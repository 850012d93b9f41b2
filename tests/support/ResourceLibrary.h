#pragma once
// The program's resource library (string tables, colour sets, layouts, default faces) made the
// current resource module while a test runs, as the program does at start-up.

#include <gtest/gtest.h>

#include "win/Module.h"

class CResourceLibrary {
 public:
  // Call under ASSERT_NO_FATAL_FAILURE.
  void Load() {
    m_previous = AfxGetResourceHandle();
    m_library = LoadLibrary("qoVersion.dll");
    ASSERT_NE(m_library, nullptr);
    AfxSetResourceHandle(m_library);
  }
  // Puts the previous resource module back; harmless after a failed Load.
  void Unload() {
    AfxSetResourceHandle(m_previous);
    if (m_library) FreeLibrary(m_library);
    m_library = nullptr;
  }

 private:
  HINSTANCE m_previous = nullptr;
  HMODULE m_library = nullptr;
};
