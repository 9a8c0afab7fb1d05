// A TCP connection to the server is encrypted and goes to a verified server
// only, unless MYTLS says otherwise; a refused one has sent no login.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/config.h"
#include "base/exit_program.h"
#include "base/scoped_env.h"
#include "console/headless.h"
#include "console/screen.h"
#include "storage/database.h"
#include "storage/option_files.h"
#include "storage/run_lock.h"
#include "storage/tls_options.h"
#include "support/private_server.h"
#include "support/run_program.h"
#include "support/test_env.h"

namespace zintra {
namespace {

constexpr const char* kUser = "zt_tls";
constexpr const char* kPassword = "geheim-tls";
// The parent of a process sees only the low eight bits of its exit code: 4000 arrives as 160, 1000
// as 232.
constexpr int kExported = 4000 & 0xFF;
constexpr int kNoSession = 1000 & 0xFF;

// A server of the test's own on loopback TCP, an account on it that logs in
// with a password, and the real program's command-line export against it.
class TlsServer {
 public:
  // Creates the account and the depot that the export needs before any run. The log is turned on
  // last; without it Logins would find no new entries.
  explicit TlsServer(const test::PrivateServer::Network& network) : server(network) {
    server.Query(std::string("create user ") + kUser + "@'%' identified by '" + kPassword + "';" +
                 "grant all on zintra.* to " + kUser + "@'%';" +
                 "insert into depot values (0,1,'Standard');");
    LogLogins();
  }

  // The general log in a table, from now on (a restart turns it off).
  void LogLogins() { server.Query("set global log_output = 'TABLE'; set global general_log = 1"); }

  // Logins the server saw from the account, refused ones included.
  int Logins() const {
    // A connect entry begins with the account's name, so logins under other names are not counted.
    // stoi stops at the newline that ends the query's output.
    return std::stoi(server.Query(std::string("select count(*) from mysql.general_log where ") +
                                  "command_type = 'Connect' and argument like '" + kUser + "@%'"));
  }

  // MyZintra /EL1 with these extra settings lines and ~/.my.cnf lines of [client].
  test::ProgramResult Export(const std::string& settings, const std::string& myCnf) {
    // Each export gets a fresh directory that is both HOME and the program directory, so nothing
    // carries over from the run before. The lines of myCnf follow the password and thus still
    // belong to [client]; settings comes last in MyZintra.Cfg. Both texts must bring their own
    // line ends.
    test::TempProgramDir dir;
    dir.Write(".my.cnf", std::string("[client]\nuser=") + kUser + "\npassword=" + kPassword + "\n" + myCnf);
    dir.Write("MyZintra.Cfg",
              "MYHOST 127.0.0.1\nMYPORT " + std::to_string(server.port()) + "\nMYDB zintra\n" + settings);
    auto r = test::RunProgram("MyZintra", {"/nowget", "/el1"},
                              {"MYZINTRA_DIR=" + dir.path(), "HOME=" + dir.path()});
    // Taken over while dir is still in scope. Each run overwrites both fields, and a run without a
    // log file leaves log empty instead of keeping the text of the previous one.
    exported = dir.Exists("d.Standard.Liste");
    log = dir.Exists("MyZintra.Log") ? dir.Read("MyZintra.Log") : "";
    return r;
  }

  test::PrivateServer server;
  bool exported = false;
  std::string log;  // of the last export
};

// One run for Check. exitCode has to be kExported or kNoSession, because Check derives from it
// whether the export file exists and how many logins the server saw.
struct RunCase {
  const char* what;
  std::string settings;
  std::string myCnf;
  int exitCode;
  std::string shown;  // a line part on standard output, also in the log; empty: no TLS line
};

// Each case: the exit code, the export written or not, the line shown and
// logged, and whether the server saw a login at all.
void Check(TlsServer& s, const std::vector<RunCase>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The log table keeps growing over the cases of one server, so only the difference to this
    // count says something about the run.
    const int loginsBefore = s.Logins();
    const auto r = s.Export(c.settings, c.myCnf);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
    EXPECT_EQ(s.exported, c.exitCode == kExported);
    // A successful export logs in exactly once. With kNoSession the count must not move at all:
    // the refusal has to come before the account's name reaches the server. A case that the server
    // itself turns down after a login therefore does not fit into Check.
    EXPECT_EQ(s.Logins() - loginsBefore, c.exitCode == kExported ? 1 : 0);
    // Whatever the outcome, the password must not show up in an error message or a warning.
    EXPECT_EQ(r.output.find(kPassword), std::string::npos);
    // An empty text is a check of its own: a run with nothing to report must not mention TLS at
    // all. The log is not looked at then.
    if (c.shown.empty()) {
      EXPECT_EQ(r.output.find("TLS"), std::string::npos) << r.output;
      continue;
    }
    EXPECT_NE(r.output.find(c.shown), std::string::npos) << r.output;
    EXPECT_NE(s.log.find(c.shown), std::string::npos) << s.log;
  }
}

// The authority may come from either file with the same result. Without one the chain cannot be
// verified and the run ends before the login. Verification can be given up in either file too, but
// then the warning names the setting that did it.
TEST(Tls, TheServersCertificateIsCheckedAgainstTheAuthorities) {
  TlsServer s({});
  const std::string ca = s.server.CaFile();
  const std::string server = "»127.0.0.1:" + std::to_string(s.server.port()) + "«";
  Check(s, {
               {"the authority in ~/.my.cnf", "", "ssl-ca=" + ca + "\n", kExported, ""},
               {"the authority in MYTLSCA", "MYTLSCA " + ca + "\n", "", kExported, ""},
               {"no authority: the system's store does not know it", "", "", kNoSession,
                "Das Zertifikat des MySQL-Servers " + server +
                    " ist nicht vertrauenswürdig (self-signed certificate in certificate chain): "
                    "Verbindung abgelehnt (Zertifizierungsstelle in MYTLSCA oder ssl-ca, oder MYTLS "
                    "ohne-pruefung)"},
               {"MYTLS ohne-pruefung", "MYTLS ohne-pruefung\n", "", kExported,
                "Warnung: TLS zum MySQL-Server " + server +
                    " ohne Prüfung des Zertifikats (MYTLS ohne-pruefung)"},
               {"verification turned off in ~/.my.cnf", "", "ssl-verify-server-cert=0\n", kExported,
                "ohne Prüfung des Zertifikats (ssl-verify-server-cert=0)"},
           });
}

TEST(Tls, ACertificateForAnotherNameIsRefused) {
  // The certificate is issued for db.example.org while the export connects to 127.0.0.1. Since the
  // authority is given in both cases, the chain is in order and only the name can be the reason
  // for the refusal.
  TlsServer s({.certNames = "db.example.org"});
  const std::string ca = "ssl-ca=" + s.server.CaFile() + "\n";
  Check(s, {
               {"checked", "", ca, kNoSession,
                "Das Zertifikat des MySQL-Servers »127.0.0.1:" + std::to_string(s.server.port()) +
                    "« gilt nicht für »127.0.0.1«: Verbindung abgelehnt (den Namen des Zertifikats in "
                    "MYHOST, oder MYTLS ohne-pruefung)"},
               {"not checked", "MYTLS ohne-pruefung\n", ca, kExported, "ohne Prüfung des Zertifikats"},
           });
}

TEST(Tls, AServerWithoutTlsIsReachedOnlyWithMytlsAus) {
  // Giving up the certificate check is not giving up encryption: ohne-pruefung gets the same
  // refusal as the default, and only aus gets through.
  TlsServer s({.tls = false, .certNames = ""});
  const std::string refused =
      "Der MySQL-Server »127.0.0.1:" + std::to_string(s.server.port()) +
      "« bietet kein TLS an: Verbindung abgelehnt (unverschlüsselt nur mit MYTLS aus)";
  Check(s, {
               {"by default", "", "", kNoSession, refused},
               {"MYTLS ohne-pruefung still wants TLS", "MYTLS ohne-pruefung\n", "", kNoSession, refused},
               {"MYTLS aus, on loopback without a warning", "MYTLS aus\n", "", kExported, ""},
           });
}

TEST(Tls, AClientCertificateFromTheOptionFilesIsUsed) {
  TlsServer s({});
  // From here on the password alone is not enough: the server wants a client certificate as well.
  s.server.Query(std::string("alter user ") + kUser + "@'%' require x509");
  const std::string tls = s.server.dir() + "/tls/";
  const std::string ca = "ssl-ca=" + tls + "ca.pem\n";
  auto r = s.Export("", ca + "ssl-cert=" + tls + "client.pem\nssl-key=" + tls + "client-key.pem\n");
  EXPECT_EQ(r.exitCode, kExported) << r.output;
  // The same run without certificate and key. The encrypted connection stands and the server
  // answers the login with 1045, so this is no TLS refusal, though the exit code is also
  // kNoSession.
  r = s.Export("", ca);
  EXPECT_EQ(r.exitCode, kNoSession);
  EXPECT_NE(r.output.find("Anmeldung vom MySQL-Server abgelehnt: MySQL:1045"), std::string::npos) << r.output;
}

// The session over TCP, its run lock and its reconnect keep TLS; a server
// that comes back without TLS is not reached.
TEST(Tls, AReconnectNeverDropsToUnencrypted) {
  // Declared first and so destroyed last: the server outlives db, which is still connected to it.
  TlsServer s({});
  test::TempProgramDir home;
  home.Write(".my.cnf", "[client]\nssl-ca=" + s.server.CaFile() + "\n");
  // Database runs inside the test process here, so the authority has to be found through this
  // process's own HOME, not through the environment of a child.
  ScopedEnv homeEnv("HOME", home.path().c_str());
  Database db;
  ServerAccount account{"127.0.0.1", kUser, std::string(kPassword), s.server.port(), "zintra", TlsMode::Pruefen, {}};
  ASSERT_EQ(db.Connect(account), Database::OpenResult::Ok) << db.ConnectErrorText();
  ASSERT_TRUE(TakeRunLock(db, "zintra"));
  // Cipher and connection id come from one statement and so from the same session. An empty cipher
  // means an unencrypted connection. Calling it again after the kill is also what makes db notice
  // the loss and reconnect.
  auto cipherAndSession = [&db] {
    db.ExecSql(
        "select variable_value as c, connection_id() as id from information_schema.session_status "
        "where variable_name = 'Ssl_cipher'");
    db.FetchResult();
    return std::pair(db.FieldText("c").value_or(""), db.FieldText("id").value_or(""));
  };
  const auto [cipher, session] = cipherAndSession();
  EXPECT_FALSE(cipher.empty());

  // The server drops the session behind the back of db. The next statement must succeed all the
  // same, on a session with another id.
  s.server.Query("kill " + session);
  const auto [cipherAgain, sessionAgain] = cipherAndSession();
  EXPECT_NE(sessionAgain, session);
  EXPECT_FALSE(cipherAgain.empty());
  // The server releases a session's locks when it ends, so the lock must have been taken again on
  // the new session; is_used_lock gives the id of the holder.
  EXPECT_EQ(s.server.Query("select is_used_lock('MyZintra.zintra') = " + sessionAgain), "1\n");

  s.server.Restart({.tls = false, .certNames = ""});
  // The restart turned the general log off. It has to be on again before the count is taken, or
  // the comparison below would hold even if a login had arrived.
  s.LogLogins();
  const int loginsBefore = s.Logins();
  try {
    db.ExecSql("select 1");
    ADD_FAILURE() << "reached a server without TLS";
  } catch (const DbError& e) {
    // The caller sees an ordinary lost connection; the reason, the missing TLS, is found in the
    // log.
    EXPECT_TRUE(IsConnectionLost(e.number())) << e.what();
  }
  EXPECT_EQ(s.Logins(), loginsBefore) << "the restarted server saw a login";
  EXPECT_NE(home.Read("MyZintra.Log").find(" bietet kein TLS an: Verbindung abgelehnt"), std::string::npos)
      << home.Read("MyZintra.Log");
}

// Shows that the value of MYTLS is read without regard to case and up to the semicolon, that
// MYTLSCA is kept even with aus, and that a wrong value or a missing file ends the program. The
// empty ca.pem is accepted, so only its existence matters at this point.
TEST(TlsSettings, MytlsAndMytlscaAreCheckedWhenRead) {
  test::TempProgramDir dir;
  dir.Write("ca.pem", "");
  const struct {
    std::string lines;
    int exitCode;  // -1: read to the end
    TlsMode mode;
    std::string ca;
    std::string shown;
  } cases[] = {
      {"", -1, TlsMode::Pruefen, "", ""},
      {"MYTLS pruefen\n", -1, TlsMode::Pruefen, "", ""},
      {"MYTLS Ohne-Pruefung   ; im Testnetz\n", -1, TlsMode::OhnePruefung, "", ""},
      {"MYTLS aus\nMYTLSCA " + dir.path() + "ca.pem\n", -1, TlsMode::Aus, dir.path() + "ca.pem", ""},
      {"MYTLS nein\n", 2000, TlsMode::Pruefen, "", "MYTLS abgelehnt: pruefen, ohne-pruefung oder aus"},
      {"MYTLSCA " + dir.path() + "fehlt.pem\n", 2000, TlsMode::Pruefen, "",
       "Datei nicht gefunden: " + dir.path() + "fehlt.pem"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    auto backend = MakeHeadlessBackend(80, 25);
    // Taken before the move: con owns the backend afterwards, and the pointer is good as long as
    // con lives.
    HeadlessBackend* printed = backend.get();
    Console con(std::move(backend));
    dir.Write("MyZintra.Cfg", "MYDB x\n" + c.lines);
    TConfig cfg;
    int code = -1;
    try {
      ReadConfigFile(cfg, con);
    } catch (const ExitProgram& e) {
      // The code as thrown, 2000, not cut to eight bits as it is for a real process.
      code = e.code;
    }
    EXPECT_EQ(code, c.exitCode);
    if (code != -1) {
      ASSERT_FALSE(printed->Printed().empty());
      EXPECT_EQ(printed->Printed().front(), c.shown);
      // After a refusal the settings are not compared; mode and ca in those cases only fill the
      // table.
      continue;
    }
    EXPECT_EQ(cfg.MYTLS, c.mode);
    EXPECT_EQ(cfg.MYTLSCA, c.ca);
  }
}

TEST(TlsPlan, TheTransportAndWhatAppliesToIt) {
  ClientOptionFiles none;
  ClientOptionFiles tcp;
  tcp.protocol = "TCP";
  ClientOptionFiles remote;
  remote.host = "db.example.org";
  remote.port = 3307;
  // Three states matter: unset leaves the mode of MYTLS, false turns pruefen into ohne-pruefung,
  // true does the reverse. Neither touches aus.
  ClientOptionFiles verifyOff;
  verifyOff.sslVerifyServerCert = false;
  ClientOptionFiles verifyOn;
  verifyOn.sslVerifyServerCert = true;
  // The warnings are expected in CP850. Their literals are split where the next character is a hex
  // digit, which would otherwise be read as part of the escape, as with the f after \x81.
  const struct {
    const char* what;
    std::string host;
    TlsMode mode;
    ClientOptionFiles files;
    bool tcp;
    TlsMode applies;
    std::string server;
    std::string warning;
  } cases[] = {
      {"localhost is the socket", "localhost", TlsMode::Pruefen, none, false, TlsMode::Pruefen,
       "localhost:3306", ""},
      {"no host at all is the socket", "", TlsMode::Aus, none, false, TlsMode::Aus, "localhost:3306", ""},
      {"protocol=tcp makes localhost TCP", "localhost", TlsMode::Pruefen, tcp, true, TlsMode::Pruefen,
       "localhost:3306", ""},
      {"the files' host and port", "", TlsMode::Pruefen, remote, true, TlsMode::Pruefen,
       "db.example.org:3307", ""},
      {"the settings' host wins", "127.0.0.1", TlsMode::Pruefen, remote, true, TlsMode::Pruefen,
       "127.0.0.1:3307", ""},
      {"aus to another machine warns", "", TlsMode::Aus, remote, true, TlsMode::Aus, "db.example.org:3307",
       "Warnung: Verbindung zum MySQL-Server \xAF"
       "db.example.org:3307\xAE "
       "unverschl\x81sselt (MYTLS aus)"},
      {"aus on loopback does not", "127.0.0.1", TlsMode::Aus, none, true, TlsMode::Aus, "127.0.0.1:3306", ""},
      {"ssl-verify-server-cert=0 in the files", "10.0.0.5", TlsMode::Pruefen, verifyOff, true,
       TlsMode::OhnePruefung, "10.0.0.5:3306",
       "Warnung: TLS zum MySQL-Server \xAF"
       "10.0.0.5:3306\xAE ohne Pr\x81"
       "fung des Zertifikats "
       "(ssl-verify-server-cert=0)"},
      {"ssl-verify-server-cert in the files", "10.0.0.5", TlsMode::OhnePruefung, verifyOn, true,
       TlsMode::Pruefen, "10.0.0.5:3306", ""},
      {"the files do not switch aus on", "10.0.0.5", TlsMode::Aus, verifyOn, true, TlsMode::Aus,
       "10.0.0.5:3306",
       "Warnung: Verbindung zum MySQL-Server \xAF"
       "10.0.0.5:3306\xAE "
       "unverschl\x81sselt (MYTLS aus)"},
  };
  // The expected 3306 is the default port; a port from the caller's environment could take its
  // place.
  ScopedEnv noPortOfTheEnvironment("MYSQL_TCP_PORT", nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Port 0 stands for no port in the settings, which leaves the choice to the files and then to
    // the default.
    const TlsPlan plan = PlanTls(c.host, 0, c.mode, "", c.files);
    EXPECT_EQ(plan.tcp, c.tcp);
    EXPECT_EQ(plan.mode, c.applies);
    EXPECT_EQ(plan.server, c.server);
    EXPECT_EQ(TlsWarningText(plan), c.warning);
  }
}

TEST(ClientOptionFiles, ReadAsTheClientLibraryReadsThem) {
  test::TempProgramDir dir;
  std::filesystem::create_directory(dir.path() + "conf.d");
  // b.cnf is written first, yet its port 3310 has to win over the 3309 of a.cnf: the included
  // files count in the order of their names, and the later value replaces the earlier one.
  dir.Write("conf.d/b.cnf", "[client]\nport=3310\n");
  dir.Write("conf.d/a.cnf", "[client]\nport=3309\nssl_ca = \"/etc/a ca.pem\"\n");
  dir.Write("conf.d/ignored.txt", "[client]\nhost=ignored\n");
  dir.Write("system.cnf", "[client]\nhost=system\nprotocol=tcp\n!includedir " + dir.path() +
                              "conf.d\n[mysqld]\nhost=server-only\n");
  dir.Write("user.cnf",
            "# comment\n[mysql]\nhost=other-program\n[myzintra]\nhost=db.example.org\n"
            "ssl-verify-server-cert\n[client-mariadb]\nskip-ssl-verify-server-cert\n");
  // The files are read in the order given, and missing.cnf is passed over without an error. The
  // last setting wins across groups too: [myzintra] turns verification on, the later
  // [client-mariadb] turns it off. An underscore in a name equals a dash, quotes around a value
  // are dropped, and tcp comes back as "TCP".
  const auto files = ReadClientOptionFiles(
      {dir.path() + "system.cnf", dir.path() + "missing.cnf", dir.path() + "user.cnf"}, "myzintra");
  EXPECT_EQ(files.host, "db.example.org");
  EXPECT_EQ(files.protocol, "TCP");
  EXPECT_EQ(files.port, 3310u);
  EXPECT_EQ(files.sslCa, "/etc/a ca.pem");
  EXPECT_EQ(files.sslVerifyServerCert, false);
}

// All TLS failures share the number 2026, so the text must decide, and one that fits no known case
// is Failed. Any other number here is None, even when its text contains the word certificate, as
// in the 1045 case.
TEST(TlsRefusal, TheLibrarysWordsTellTheCasesApart) {
  const struct {
    int number;
    const char* text;
    TlsRefusal refusal;
  } cases[] = {
      {2026, "SSL is required, but the server does not support it", TlsRefusal::NoTls},
      {2026, "self-signed certificate in certificate chain", TlsRefusal::Untrusted},
      {2026, "unable to get local issuer certificate", TlsRefusal::Untrusted},
      {2026, "Validation of SSL server certificate failed", TlsRefusal::WrongName},
      {2026, "No such file or directory (2)", TlsRefusal::Failed},
      {2002, "Can't connect to server on '127.0.0.1' (111)", TlsRefusal::None},
      {1045, "Access denied for user 'certificate'@'localhost'", TlsRefusal::None},
  };
  for (const auto& c : cases) EXPECT_EQ(TlsRefusalOf(c.number, c.text), c.refusal) << c.text;
}

}  // namespace
}  // namespace zintra
