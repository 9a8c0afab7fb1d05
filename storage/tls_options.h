// TLS of the connection to the server: what applies to one connect, the
// client library's options for it, and the texts of a refusal or warning.
#pragma once
#include <string>

#include "portfolio/settings.h"
#include "storage/option_files.h"

typedef struct st_mysql MYSQL;

namespace zintra {

struct TlsPlan {
  bool tcp = false;  // false: the Unix socket, which needs no TLS
  TlsMode mode = TlsMode::Pruefen;
  bool verifyOffInFiles = false;  // ssl-verify-server-cert=0 in the option files
  std::string host;               // as the certificate must name it
  unsigned port = 0;
  std::string server;  // "host:port", for messages
  bool loopback = false;
  std::string ca;  // MYTLSCA
};

// The transport as the client library chooses it: the Unix socket for no
// host or "localhost", unless the protocol is TCP. The settings' host and
// port win over the files'; the files' ssl-verify-server-cert wins over the
// mode, as the library reads them last.
TlsPlan PlanTls(const std::string& host, unsigned port, TlsMode mode, const std::string& ca,
                const ClientOptionFiles& files);

// Sets the library's TLS options before the connect.
void ApplyTlsOptions(MYSQL* conn, const TlsPlan& plan);

// A TCP connection that must be encrypted but is not (the library lets a
// server without TLS pass unless the certificate is checked).
bool MissesRequiredTls(MYSQL* conn, const TlsPlan& plan);

// Without the certificate check the library would send the login to a
// server without TLS before it finds out: such a server is asked first.
bool ServerRefusesTlsBeforeLogin(const TlsPlan& plan);

// The library's number and text for a server without TLS.
constexpr int kTlsErrorNumber = 2026;
constexpr const char* kNoTlsText = "SSL is required, but the server does not support it";

enum class TlsRefusal { None, NoTls, Untrusted, WrongName, Failed };
TlsRefusal TlsRefusalOf(int number, const std::string& libraryText);

// Why the connection was refused, naming the server and the setting that
// would change it (CP850); libraryText is the library's own (UTF-8).
std::string TlsRefusalText(const TlsPlan& plan, TlsRefusal refusal, const std::string& libraryText);
// The warning of a start without a checked certificate or without TLS to a
// host that is not the machine's own; empty when none is due.
std::string TlsWarningText(const TlsPlan& plan);

}  // namespace zintra
