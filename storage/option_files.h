// What the standard client option files say about where the server is and
// how its certificate is checked, read as the client library reads them.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zintra {

struct ClientOptionFiles {
  std::string host;
  std::string protocol;
  unsigned port = 0;
  std::string sslCa;
  std::optional<bool> sslVerifyServerCert;
};

// The files in the library's order: /etc/my.cnf, /etc/mysql/my.cnf,
// $MARIADB_HOME/my.cnf (or $MYSQL_HOME), ~/.my.cnf.
std::vector<std::string> StandardOptionFiles();

// Groups [client], [client-server], [client-mariadb] and [group] of the
// files; a later value wins. !include and !includedir are followed.
ClientOptionFiles ReadClientOptionFiles(const std::vector<std::string>& files, std::string_view group);

}  // namespace zintra
