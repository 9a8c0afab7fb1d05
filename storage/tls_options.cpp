/*
 * Turns the connection settings and the client option files into one plan for a connect, and
 * answers the questions around that connect from the plan. PlanTls comes first; its result goes to
 * the greeting check and the library options before the connect and to the cipher check after it.
 * When a connect fails, the library's number and text are sorted into a TlsRefusal, and that picks
 * the German message. Nothing is remembered here between calls. The message texts are CP850, so
 * umlauts stand as byte escapes.
 */
#include "storage/tls_options.h"

#include <mysql.h>

#include <cstdlib>

#include "base/cp850.h"
#include "storage/tls_probe.h"

namespace zintra {

namespace {

// The library's port when neither the settings nor the files name one.
unsigned DefaultPort() {
  // Unset, without leading digits or out of range all end at 3306: atol gives 0 for plain text,
  // and 70000 fails the upper bound.
  const char* env = std::getenv("MYSQL_TCP_PORT");
  const long port = env ? std::atol(env) : 0;
  return port > 0 && port <= 65535 ? static_cast<unsigned>(port) : 3306;
}
// As long as the connect itself may take.
constexpr int kProbeSeconds = 10;

bool IsLoopback(const std::string& host) {
  return host == "localhost" || host.rfind("127.", 0) == 0 || host == "::1" || host == "[::1]";
}

// In CP850 the two bytes are the angle quotes » and «.
std::string Quoted(const std::string& utf8) { return "\xAF" + Utf8ToCp850IfUtf8(utf8) + "\xAE"; }

// The library's words without its prefix, which the message says better.
std::string LibraryWords(const std::string& text) {
  constexpr std::string_view kPrefix = "TLS/SSL error: ";
  return Utf8ToCp850IfUtf8(text.rfind(kPrefix, 0) == 0 ? text.substr(kPrefix.size()) : text);
}

}  // namespace

TlsPlan PlanTls(const std::string& host, unsigned port, TlsMode mode, const std::string& ca,
                const ClientOptionFiles& files) {
  TlsPlan plan;
  plan.host = !host.empty() ? host : !files.host.empty() ? files.host : "localhost";
  plan.tcp = plan.host != "localhost" || files.protocol == "TCP";
  plan.mode = mode;
  // The files can switch between checking and not checking, but do not bring TLS back once the
  // mode is Aus. A 0 from the files is remembered so that the warning names their option and not
  // MYTLS.
  if (mode != TlsMode::Aus && files.sslVerifyServerCert) {
    plan.mode = *files.sslVerifyServerCert ? TlsMode::Pruefen : TlsMode::OhnePruefung;
    plan.verifyOffInFiles = !*files.sslVerifyServerCert;
  }
  // Port 0 means "not given" at each stage.
  plan.port = port ? port : files.port ? files.port : DefaultPort();
  plan.server = plan.host + ":" + std::to_string(plan.port);
  plan.loopback = IsLoopback(plan.host);
  plan.ca = ca;
  return plan;
}

void ApplyTlsOptions(MYSQL* conn, const TlsPlan& plan) {
  if (!plan.tcp || plan.mode == TlsMode::Aus) return;
  my_bool required = 1;
  mysql_optionsv(conn, MYSQL_OPT_SSL_ENFORCE, &required);
  my_bool verify = plan.mode == TlsMode::Pruefen;
  mysql_optionsv(conn, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &verify);
  if (!plan.ca.empty()) mysql_optionsv(conn, MYSQL_OPT_SSL_CA, plan.ca.c_str());
}

bool MissesRequiredTls(MYSQL* conn, const TlsPlan& plan) {
  return plan.tcp && plan.mode != TlsMode::Aus && mysql_get_ssl_cipher(conn) == nullptr;
}

bool ServerRefusesTlsBeforeLogin(const TlsPlan& plan) {
  // Only a clear "no" refuses: nullopt is not equal to false, so an unreachable server goes on to
  // the real connect and its error. The probe runs last, after both cheap tests.
  return plan.tcp && plan.mode == TlsMode::OhnePruefung &&
         ServerOffersTls(plan.host, plan.port, kProbeSeconds) == false;
}

TlsRefusal TlsRefusalOf(int number, const std::string& libraryText) {
  if (number != kTlsErrorNumber) return TlsRefusal::None;
  // From the narrow text to the wide one: the host name failure also contains "certificate" and
  // would count as Untrusted if that search came first.
  if (libraryText.find("does not support") != std::string::npos) return TlsRefusal::NoTls;
  // The library's words for a certificate that does not name the host.
  if (libraryText.find("Validation of SSL server certificate failed") != std::string::npos)
    return TlsRefusal::WrongName;
  // OpenSSL's words for a chain it cannot trust all speak of the certificate.
  if (libraryText.find("certificate") != std::string::npos) return TlsRefusal::Untrusted;
  return TlsRefusal::Failed;
}

std::string TlsRefusalText(const TlsPlan& plan, TlsRefusal refusal, const std::string& libraryText) {
  const std::string server = Quoted(plan.server);
  const std::string why = " (" + LibraryWords(libraryText) + ")";
  switch (refusal) {
    case TlsRefusal::NoTls:
      return "Der MySQL-Server " + server +
             " bietet kein TLS an: Verbindung abgelehnt (unverschl\x81sselt nur mit MYTLS aus)";
    case TlsRefusal::Untrusted:
      return "Das Zertifikat des MySQL-Servers " + server + " ist nicht vertrauensw\x81rdig" + why +
             ": Verbindung abgelehnt (Zertifizierungsstelle in MYTLSCA oder ssl-ca, "
             "oder MYTLS ohne-pruefung)";
    case TlsRefusal::WrongName:
      return "Das Zertifikat des MySQL-Servers " + server + " gilt nicht f\x81r " + Quoted(plan.host) +
             ": Verbindung abgelehnt (den Namen des Zertifikats in MYHOST, oder MYTLS ohne-pruefung)";
    case TlsRefusal::Failed:
    case TlsRefusal::None: break;
  }
  // The literal is split after \x81 because a hex escape swallows following hex digits, and the f
  // of "fen" is one.
  return "TLS zum MySQL-Server " + server + " gescheitert" + why +
         ": Verbindung abgelehnt (MYTLSCA, ssl-ca, ssl-cert und ssl-key pr\x81"
         "fen)";
}

std::string TlsWarningText(const TlsPlan& plan) {
  if (!plan.tcp) return "";
  const std::string server = Quoted(plan.server);
  // Unlike Aus, this mode warns for a loopback host too.
  if (plan.mode == TlsMode::OhnePruefung)
    return "Warnung: TLS zum MySQL-Server " + server +
           " ohne Pr\x81"
           "fung des Zertifikats (" +
           (plan.verifyOffInFiles ? "ssl-verify-server-cert=0" : "MYTLS ohne-pruefung") + ")";
  if (plan.mode == TlsMode::Aus && !plan.loopback)
    return "Warnung: Verbindung zum MySQL-Server " + server + " unverschl\x81sselt (MYTLS aus)";
  return "";
}

}  // namespace zintra
