#pragma once
// The command line as word and value pairs: the whole line, trimmed, split at single spaces
// (no quoting). The first piece is the program path. A piece starting with '/' or '-' is a word
// (without that character) and the piece after it is its value; any other piece is a value with
// an empty word.

#include <string>
#include <vector>

#include "win/Types.h"

class CQocCmdLineInfo {
 public:
  // The process's command line (the application object's arguments).
  CQocCmdLineInfo();
  explicit CQocCmdLineInfo(const std::string& commandLine);

  // The first pair after the program path; FALSE when there is none.
  BOOL GetFirstPair(std::string& word, std::string& value);
  BOOL GetNextPair(std::string& word, std::string& value);
  const std::string& GetProgramPath() const { return m_strProgram; }

 private:
  void Parse(const std::string& commandLine);

  std::string m_strLine;
  std::string m_strProgram;
  std::vector<std::string> m_pieces;  // after the program path
  size_t m_nNext = 0;
};
