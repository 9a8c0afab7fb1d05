// What TLS costs the start over the network: a connect with the certificate
// checked against one without TLS, through the delay proxy.
#pragma once
#include <string>

namespace zintra::bench {

// The median of runs connects of each kind to database db at the proxy's
// current round trip time, as one printed line (the server's secure
// transport is switched off for the unencrypted ones, and on again).
std::string TlsCostLine(const std::string& db, const std::string& caFile, int rttMs, int runs);

}  // namespace zintra::bench
