// A loopback HTTP server that stands in for a quote source named by its own
// address: each path answers with a status and a body of the test's choice,
// others with 404.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "support/stand_in_sources.h"

namespace zintra::test {

class SourceServer {
 public:
  explicit SourceServer(std::map<std::string, HttpAnswer> replies);
  std::string base() const { return server_.base(); }  // "http://127.0.0.1:PORT"
  // Each request as it came: its first line and header lines.
  std::vector<std::string> Requests() { return server_.Requests(); }

 private:
  const std::map<std::string, HttpAnswer> replies_;
  StandInSources server_;
};

}  // namespace zintra::test
