/*
 * Measures what TLS adds to a connect by timing two series of fresh connections, one checked
 * against the CA file and one unencrypted, and formats both medians and their difference as one
 * line. A separate admin connection switches the server's require_secure_transport off between the
 * series, because the server refuses unencrypted TCP connects while it is on.
 */
#include "bench/tls_cost.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "storage/database.h"

namespace zintra::bench {

namespace {

double MedianConnectMs(const ServerAccount& account, int runs) {
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    // Each run gets a new Database, built before the clock starts, so that only Connect is timed.
    Database db;
    const auto start = std::chrono::steady_clock::now();
    if (db.Connect(account) != Database::OpenResult::Ok)
      throw std::runtime_error("TLS cost: no connection: " + db.ConnectErrorText());
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(ms.begin(), ms.end());
  // With an even count this is the upper of the two middle values: 4 runs take index 2, the third
  // smallest. runs must be at least 1.
  return ms[ms.size() / 2];
}

}  // namespace

std::string TlsCostLine(const std::string& db, const std::string& caFile, int rttMs, int runs) {
  // Port 0: MYSQL_TCP_PORT, the proxy.
  const ServerAccount tls{"127.0.0.1", "root", std::string(), 0, db, TlsMode::Pruefen, caFile};
  ServerAccount plain = tls;
  plain.tls = TlsMode::Aus;
  Database admin;
  admin.Connect(ServerAccount{"localhost", "root", std::string(), 0, db, TlsMode::Pruefen, {}});
  const double withTls = MedianConnectMs(tls, runs);
  admin.ExecSql("set global require_secure_transport = OFF");
  const double without = MedianConnectMs(plain, runs);
  admin.ExecSql("set global require_secure_transport = ON");
  char line[160];
  std::snprintf(line, sizeof line,
                "TLS handshake at start, %d ms RTT: connect %.1f ms with TLS, %.1f ms without (+%.1f ms).",
                rttMs, withTls, without, withTls - without);
  return line;
}

}  // namespace zintra::bench
