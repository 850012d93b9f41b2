// The spreadsheet server has no form here: start-up and the links answer FALSE, and each link
// the user asks for leaves a line in the library's log.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "QOLog/QOLog.h"
#include "qoExcelAp/ExcelServer.h"
#include "win/Path.h"

namespace {

namespace fs = std::filesystem;

// The lines of the library's logs in the user's log folder.
std::vector<std::string> LogLines() {
  QOLogFlush();
  std::vector<std::string> lines;
  const fs::path folder = win::GetUserLogFolder();
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (entry.path().filename().string().rfind("Qo_ExcelAp_", 0) != 0) continue;
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
  }
  return lines;
}

TEST(ExcelServerTest, TheLinksAreNotAvailableAndSaySo) {
  // The program's logging, as start-up sets it.
  QOLogInit(win::GetUserLogFolder().c_str(), 0, 0xFFFF, FALSE, FALSE, 30);
  EXPECT_FALSE(InitExcelServer(FALSE, 0));
  FiniExcelServer();
  EXPECT_FALSE(DDEQuote("QOZDDE", "/home/user/data"));
  EXPECT_FALSE(DDEKLine("QOZDDE"));
  EXPECT_FALSE(DDEHist(nullptr));
  const std::vector<std::string> lines = LogLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find("DDEQuote(QOZDDE): the spreadsheet link is not available"),
            std::string::npos)
      << lines[0];
  EXPECT_NE(lines[1].find("DDEKLine(QOZDDE)"), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("DDEHist()"), std::string::npos) << lines[2];
}

}  // namespace
