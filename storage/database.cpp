#include "storage/database.h"

#include <mysql.h>
#include <string.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>
#include <vector>

#include "base/cp850.h"
#include "base/dates.h"
#include "base/log.h"
#include "base/numbers.h"

namespace zintra {

namespace {

bool IsClientError(unsigned n) { return n >= 2000 && n <= 2014; }

// How long a new connection waits for the lock its lost one held.
constexpr int kLockAgainSeconds = 5;
// The handshake's answers for a database that is missing or not the account's.
constexpr unsigned kNoSuchDatabase = 1049, kDatabaseDenied = 1044;

long LocalOffsetSeconds() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm.tm_gmtoff;
}

// "+01:00", the form of a session time zone.
std::string OffsetText(long seconds) {
  const char sign = seconds < 0 ? '-' : '+';
  const long minutes = std::labs(seconds) / 60;
  char buf[48];
  std::snprintf(buf, sizeof buf, "%c%02ld:%02ld", sign, minutes / 60, minutes % 60);
  return buf;
}

std::string Format(const char* fmt, unsigned n, const char* text) {
  std::string t = text ? text : "";
  std::vector<char> buf(t.size() + 64);
  std::snprintf(buf.data(), buf.size(), fmt, n, t.c_str());
  return buf.data();
}

// The zone's name as the system knows it ("Europe/Berlin"): $TZ, else the
// link /etc/localtime; empty when there is none.
std::string LocalZoneName() {
  const char* tz = std::getenv("TZ");
  if (tz && *tz) return tz[0] == ':' ? tz + 1 : tz;
  char target[256];
  const ssize_t n = readlink("/etc/localtime", target, sizeof target - 1);
  if (n <= 0) return "";
  const std::string path(target, static_cast<size_t>(n));
  const size_t at = path.find("zoneinfo/");
  return at == std::string::npos ? "" : path.substr(at + 9);
}

// A name no other session object shares, for table erledigt.
std::string NewRunToken() {
  std::random_device random;
  std::string token;
  static const char* const digits = "0123456789abcdef";
  for (int i = 0; i < 32; ++i) token += digits[random() % 16];
  return token;
}

constexpr const char* kAppliedTable =
    "create table if not exists erledigt (Lauf char(32) not null primary key, "
    "Nummer bigint not null default 0) engine=InnoDB default charset=ascii";

// Where each downloaded quote came from and when it was fetched.
constexpr const char* kSourceTable =
    "create table if not exists kursquelle (KursID int not null primary key, "
    "Quelle varchar(40) not null default '', Abruf datetime not null) engine=InnoDB default charset=utf8mb4";

bool SameColumnName(std::string_view a, const char* b, unsigned long blen) {
  if (a.size() != blen) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  return true;
}

}  // namespace

bool IsConnectionLost(int number) {
  switch (number) {
    case 2006:  // server has gone away
    case 2013:  // lost connection during query (also a read or write time-out)
    case 2026:  // the TLS layer of the connection broke (a killed TLS session)
    case 2055:  // lost connection, with the system error
    case 1053:  // server shutdown in progress
    case 1927:  // connection was killed
    case 4031:  // disconnected by the server for inactivity
      return true;
    default:
      return false;
  }
}

Database::~Database() { Close(false); }

Database::OpenResult Database::Connect(const ServerAccount& account) {
  login_ = account;
  lockPrefix_.clear();
  lockLost_ = false;
  return Open();
}

Database::OpenResult Database::Open() {
  const ServerAccount& account = login_;
  Release();
  connectErrorNumber_ = 0;
  connectErrorText_.clear();
  conn_ = mysql_init(nullptr);
  if (!conn_) return OpenResult::NoSession;
  // The standard client option files, groups [client] and [myzintra]: user,
  // password, socket, port and TLS the MariaDB way.
  mysql_optionsv(conn_, MYSQL_READ_DEFAULT_GROUP, "myzintra");
  // The account and the database name are the settings' bytes (UTF-8): the
  // server reads them in the character set of the handshake.
  mysql_options(conn_, MYSQL_SET_CHARSET_NAME, "utf8mb4");
  unsigned timeout = 10;
  mysql_options(conn_, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
  unsigned ioTimeout = account.timeoutSeconds;
  mysql_options(conn_, MYSQL_OPT_READ_TIMEOUT, &ioTimeout);
  mysql_options(conn_, MYSQL_OPT_WRITE_TIMEOUT, &ioTimeout);
  SetUpTls(account);
  if (ServerRefusesTlsBeforeLogin(tlsPlan_)) return RefuseWithoutTls();
  auto orNull = [](const std::string& s) { return s.empty() ? nullptr : s.c_str(); };
  // The option files are read inside the connect and would win over options
  // set here; the environment's socket (Debian's files name the system
  // server's) and the settings are therefore passed as arguments.
  const char* socket = std::getenv("MYSQL_UNIX_PORT");
  // Why the session could not be opened, kept for the messages; no connection stays.
  auto refused = [this] {
    connectErrorNumber_ = static_cast<int>(mysql_errno(conn_));
    connectErrorText_ = mysql_error(conn_);
    mysql_close(conn_);
    conn_ = nullptr;
    return OpenResult::NoSession;
  };
  bool connected;
  {
    ServerCall call(watch_);
    // The database is chosen in the handshake: no statement of its own.
    connected = mysql_real_connect(conn_, orNull(account.host), orNull(account.user),
                                   account.password ? account.password->c_str() : nullptr, account.db.c_str(),
                                   account.port, socket && *socket ? socket : nullptr, 0) != nullptr;
  }
  // The library keeps a copy for its own reconnect, which is not used.
  if (conn_->passwd) explicit_bzero(conn_->passwd, std::strlen(conn_->passwd));
  if (!connected) {
    const unsigned n = mysql_errno(conn_);
    refused();
    return n == kNoSuchDatabase || n == kDatabaseDenied ? OpenResult::NoDatabase : OpenResult::NoSession;
  }
  if (MissesRequiredTls(conn_, tlsPlan_)) return RefuseWithoutTls();
  SetUpSession();
  return OpenResult::Ok;
}

void Database::SetUpTls(const ServerAccount& account) {
  tlsPlan_ = PlanTls(account.host, account.port, account.tls, account.tlsCa,
                     ReadClientOptionFiles(StandardOptionFiles(), "myzintra"));
  ApplyTlsOptions(conn_, tlsPlan_);
}

void Database::LogTlsRefusal() const {
  const TlsRefusal refusal = TlsRefusalOf(connectErrorNumber_, connectErrorText_);
  if (refusal != TlsRefusal::None) WriteLog(TlsRefusalText(tlsPlan_, refusal, connectErrorText_));
}

Database::OpenResult Database::RefuseWithoutTls() {
  mysql_close(conn_);
  conn_ = nullptr;
  connectErrorNumber_ = kTlsErrorNumber;
  connectErrorText_ = kNoTlsText;
  return OpenResult::NoSession;
}

void Database::EnsureOwnTable(OwnTable table) {
  bool& made = table == OwnTable::kErledigt ? erledigtMade_ : kursquelleMade_;
  if (made) return;
  try {
    ExecSql(table == OwnTable::kErledigt ? kAppliedTable : kSourceTable);
    made = true;
  } catch (const DbError& e) {
    if (IsConnectionLost(e.number())) throw;
    // An account without the right to create it: the statement that needs
    // the table reports it missing.
    WriteLog(std::string("create table: ") + e.what());
  }
}

void Database::SetUpSession() {
  // One statement for the whole set-up, a round trip that every start and
  // reconnect pays. The system's texts are CP850, whatever
  // default-character-set the option files name (the server converts for its
  // utf8mb4 storage); backslash escapes must work (SqlQuote) and 0 must ask
  // for a new key, whatever the server's defaults, and texts longer than a
  // column are cut; long lists of keys stay index ranges instead of becoming
  // a join that loses the loose index scan.
  const std::string common =
      "set names cp850, session sql_mode = 'NO_ENGINE_SUBSTITUTION', "
      "session in_predicate_conversion_threshold = 0";
  const long offset = LocalOffsetSeconds();
  try {
    Send(common + ", session time_zone = '" + OffsetText(offset) + "'");
  } catch (const DbError& e) {
    if (IsConnectionLost(e.number())) throw;
    Send(common);
    FollowZoneByName(offset, e);
  }
  sessionOffset_ = offset;
  sessionOffsetSet_ = true;
}

void Database::FollowLocalTimeZone() {
  const long offset = LocalOffsetSeconds();
  if (sessionOffsetSet_ && offset == sessionOffset_) return;
  try {
    Send("set time_zone = '" + OffsetText(offset) + "'");
  } catch (const DbError& e) {
    if (IsConnectionLost(e.number())) throw;
    FollowZoneByName(offset, e);
  }
  sessionOffset_ = offset;
  sessionOffsetSet_ = true;
}

void Database::FollowZoneByName(long offset, const DbError& refused) {
  // The server takes offsets from -12:59 to +13:00 only; beyond them the
  // zone's name may still be in its zone tables.
  if (!SetNamedTimeZone(offset))
    WriteLog("time_zone " + OffsetText(offset) + ": " + refused.what() +
             "; die Zeitzone ist auch nicht in den Zeitzonentabellen des Servers");
}

bool Database::SetNamedTimeZone(long offset) {
  const std::string name = LocalZoneName();
  if (name.empty()) return false;
  try {
    Send("set time_zone = " + SqlQuote(name));
    Send("select timestampdiff(second, utc_timestamp(), now())");
    MYSQL_RES* r = mysql_store_result(conn_);
    if (!r) return false;
    MYSQL_ROW row = mysql_fetch_row(r);
    long long seconds = 0;
    const bool read = row && row[0] && StrToInt(row[0], seconds);
    mysql_free_result(r);
    // The server's table may be older than the system's: then its clock is wrong.
    if (read && std::llabs(seconds - offset) < 60) return true;
    Send("set time_zone = default");
    return false;
  } catch (const DbError& e) {
    if (IsConnectionLost(e.number())) throw;
    return false;
  }
}

bool Database::TakeLock(const std::string& prefix, const std::string& lostText) {
  lockPrefix_ = prefix;
  lockLostText_ = lostText;
  if (AcquireLock(0)) return true;
  lockPrefix_.clear();
  return false;
}

bool Database::AcquireLock(int waitSeconds) {
  FreeResult();
  // The server's spelling of the database: where it ignores case, "LK" and
  // "lk" are one database and one lock.
  Send("select get_lock(concat(" + SqlQuote(lockPrefix_) + ", database()), " + SqlInt(waitSeconds) + ")");
  MYSQL_RES* r = mysql_store_result(conn_);
  if (!r) return false;
  MYSQL_ROW row = mysql_fetch_row(r);
  const bool held = row && row[0] && std::string(row[0]) == "1";
  mysql_free_result(r);
  return held;
}

bool Database::Reconnect() {
  if (login_.db.empty()) return false;  // closed on purpose, or never open
  try {
    if (Open() != OpenResult::Ok) {
      LogTlsRefusal();
      return false;
    }
  } catch (const DbError&) {
    return false;
  }
  WriteLog("MySQL: Verbindung neu aufgebaut");
  if (lockPrefix_.empty()) return true;
  // The old session may still be ending on the server, with the lock.
  if (AcquireLock(kLockAgainSeconds)) return true;
  // Another run holds it now: this one must not write any more.
  Release();
  lockLost_ = true;
  WriteLog(lockLostText_);
  throw DbError(0, lockLostText_, lockLostText_);
}

void Database::ExecSql(const std::string& statement) {
  ++statements_;
  try {
    FollowLocalTimeZone();
    Send(statement);
  } catch (const DbError& e) {
    if (transactionDepth_ > 0 || !IsConnectionLost(e.number()) || !Reconnect()) throw;
    Send(statement);
  }
}

void Database::Transaction(const std::function<void()>& fn) {
  if (transactionDepth_ > 0) {
    fn();
    return;
  }
  try {
    RunTransaction(fn);
  } catch (const DbError& e) {
    if (!IsConnectionLost(e.number()) || !Reconnect()) throw;
    RunTransaction(fn);
  }
}

void Database::TransactionOnce(const std::function<void()>& fn) {
  if (transactionDepth_ > 0) {
    fn();
    return;
  }
  // Made before the transaction: a create would end it.
  EnsureOwnTable(OwnTable::kErledigt);
  const long long mark = ++appliedMarks_;
  const auto marked = [&] {
    fn();
    MarkApplied(mark);
  };
  try {
    RunTransaction(marked);
  } catch (const DbError& e) {
    if (!IsConnectionLost(e.number()) || !Reconnect()) throw;
    // The commit may have arrived while its answer was lost.
    if (WasApplied(mark)) return;
    RunTransaction(marked);
  }
}

void Database::MarkApplied(long long mark) {
  if (runToken_.empty()) runToken_ = NewRunToken();
  ExecSql("insert into erledigt values (" + SqlQuote(runToken_) + ", " + SqlInt(mark) +
          ") on duplicate key update Nummer = values(Nummer)");
}

bool Database::WasApplied(long long mark) {
  ExecSql("select Nummer from erledigt where Lauf = " + SqlQuote(runToken_));
  FetchResult();
  return !AtEnd() && FieldInt("Nummer") >= mark;
}

void Database::RunTransaction(const std::function<void()>& fn) {
  ExecSql("start transaction");
  ++transactionDepth_;
  try {
    fn();
    ExecSql("commit");
  } catch (...) {
    --transactionDepth_;
    try {
      Send("rollback");
    } catch (...) {
      // The first error is the one to report; a lost connection rolls back anyway.
    }
    throw;
  }
  --transactionDepth_;
}

void Database::Send(const std::string& statement) {
  if (lockLost_) throw DbError(0, lockLostText_, lockLostText_);
  if (!conn_) throw DbError(2006, "MySQL:2006:MySQL server has gone away", "MySQL server has gone away");
  int failed;
  {
    ServerCall call(watch_);
    failed = mysql_real_query(conn_, statement.data(), statement.size());
  }
  if (failed != 0) {
    unsigned n = mysql_errno(conn_);
    const char* text = mysql_error(conn_);
    throw DbError(static_cast<int>(n), Format(IsClientError(n) ? "MySQL:%d:%s" : "MySQL:%d %s", n, text),
                  text);
  }
}

void Database::FreeResult() {
  if (result_) mysql_free_result(result_);
  result_ = nullptr;
  row_ = nullptr;
  lengths_ = nullptr;
}

void Database::FetchResult() {
  FreeResult();
  if (!conn_) return;  // the statement failed already, with its error
  {
    ServerCall call(watch_);
    result_ = mysql_store_result(conn_);
  }
  if (!result_) {
    unsigned n = mysql_errno(conn_);
    const char* text = mysql_error(conn_);
    if (n == 0) return;  // the statement had no result set
    throw DbError(static_cast<int>(n),
                  Format(IsClientError(n) ? "MySQL:%d:%s" : "MySQL:%d:Unknown Error:%s", n, text),
                  text);
  }
  NextRow();
}

long Database::RowCount() const {
  return result_ ? static_cast<long>(mysql_num_rows(result_)) : 0;
}

void Database::NextRow() {
  if (!result_) return;
  row_ = mysql_fetch_row(result_);
  lengths_ = row_ ? mysql_fetch_lengths(result_) : nullptr;
}

std::optional<std::string> Database::FieldText(std::string_view column) const {
  if (!result_ || !row_) return std::nullopt;
  unsigned count = mysql_num_fields(result_);
  MYSQL_FIELD* fields = mysql_fetch_fields(result_);
  for (unsigned i = 0; i < count; ++i) {
    if (!SameColumnName(column, fields[i].name, fields[i].name_length)) continue;
    if (!row_[i]) return std::nullopt;
    return std::string(row_[i], lengths_[i]);
  }
  return std::nullopt;
}

long long Database::FieldInt(std::string_view column) const {
  long long v = 0;
  auto t = FieldText(column);
  if (!t || !StrToInt(*t, v)) return 0;
  return v;
}

double Database::FieldReal(std::string_view column) const {
  auto t = FieldText(column);
  return t ? StrToReal(*t).value : 0;
}

double Database::FieldDateTime(std::string_view column) const {
  double dt = 0;
  auto t = FieldText(column);
  if (!t || !ParseIsoDateTime(*t, dt)) return 0;
  return dt;
}

long long Database::InsertId() const {
  return conn_ ? static_cast<long long>(mysql_insert_id(conn_)) : 0;
}

std::string Database::ErrorText() const { return conn_ ? mysql_error(conn_) : connectErrorText_; }

void Database::Release() {
  FreeResult();
  if (conn_) mysql_close(conn_);
  conn_ = nullptr;
  sessionOffsetSet_ = false;
}

void Database::Close(bool flush) {
  std::optional<DbError> flushError;
  if (conn_ && flush) {
    try {
      // Not worth a reconnect: a new session has nothing to flush for us.
      ++statements_;
      Send("flush tables");
    } catch (const DbError& e) {
      flushError = e;  // the connection is released all the same
    }
  }
  Release();
  login_ = {};
  lockPrefix_.clear();
  lockLost_ = false;
  if (flushError) throw *flushError;
}

}  // namespace zintra
