/*
 * Writes the given texts to a folder of its own, loads the library of that name and makes it the
 * resource handle until destruction puts the earlier one back. Objects that overlap must end in
 * reverse order, since each restores the handle it found.
 */
#pragma once
// A resource library of the test's own in the module folder, with the texts given, current
// while it lives.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "win/Module.h"
#include "win/Path.h"

class CTestStringLibrary {
 public:
  explicit CTestStringLibrary(const std::map<UINT, std::string>& strings) {
    static int serial = 0;
    // The process id and the counter keep names apart: the second object in process 4321 gets
    // qoStringTest4321_2.
    m_name = "qoStringTest" + std::to_string(::getpid()) + "_" + std::to_string(++serial);
    m_folder = std::filesystem::path(win::GetModuleFolder()) / m_name;
    std::filesystem::create_directories(m_folder);
    std::ofstream out(m_folder / "strings.txt");
    for (const auto& [id, text] : strings) out << id << '\t' << text << '\n';
    // Flushes the texts to disk before the load below.
    out.close();
    m_previous = AfxGetResourceHandle();
    m_module = LoadLibrary((m_name + ".dll").c_str());
    AfxSetResourceHandle(m_module);
  }
  ~CTestStringLibrary() {
    // Restored first, so the current handle never names a freed module.
    AfxSetResourceHandle(m_previous);
    FreeLibrary(m_module);
    std::error_code ec;
    std::filesystem::remove_all(m_folder, ec);
  }
  CTestStringLibrary(const CTestStringLibrary&) = delete;
  CTestStringLibrary& operator=(const CTestStringLibrary&) = delete;

  // The constructor reports no failure, so a test asks here.
  bool Loaded() const { return m_module != nullptr; }

 private:
  std::string m_name;
  std::filesystem::path m_folder;
  HINSTANCE m_previous = nullptr;
  HMODULE m_module = nullptr;
};
