/*
 * Writes the given id and text pairs to a folder of its own beside the module, loads that as a
 * library and makes it the resource handle until destruction puts back the handle it found, so
 * nested objects must be destroyed in reverse order.
 */
#pragma once
// A resource library of the panel tests with short ASCII texts, so the test font's sizes give
// round layouts: current while it lives.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "win/Module.h"
#include "win/Path.h"

class CPanelTestStrings {
 public:
  explicit CPanelTestStrings(const std::map<UINT, std::string>& strings) {
    // The process id separates test processes running side by side, the serial separates objects
    // within one process.
    static int serial = 0;
    m_name = "qoPanelStrings" + std::to_string(::getpid()) + "_" + std::to_string(++serial);
    m_folder = std::filesystem::path(win::GetModuleFolder()) / m_name;
    std::filesystem::create_directories(m_folder);
    std::ofstream out(m_folder / "strings.txt");
    for (const auto& [id, text] : strings) out << id << '\t' << text << '\n';
    // Puts the texts on disk before the library is loaded.
    out.close();
    m_previous = AfxGetResourceHandle();
    m_module = LoadLibrary((m_name + ".dll").c_str());
    AfxSetResourceHandle(m_module);
  }
  ~CPanelTestStrings() {
    AfxSetResourceHandle(m_previous);
    FreeLibrary(m_module);
    std::error_code ec;
    std::filesystem::remove_all(m_folder, ec);
  }
  CPanelTestStrings(const CPanelTestStrings&) = delete;
  CPanelTestStrings& operator=(const CPanelTestStrings&) = delete;

 private:
  std::string m_name;
  std::filesystem::path m_folder;
  HINSTANCE m_previous = nullptr;
  HMODULE m_module = nullptr;
};
