// The one database session of a run, over the MariaDB client library.
#pragma once
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "portfolio/settings.h"
#include "portfolio/sql_text.h"
#include "storage/tls_options.h"
#include "storage/secret.h"
#include "storage/server_wait.h"

typedef struct st_mysql MYSQL;
typedef struct st_mysql_res MYSQL_RES;

namespace zintra {

// A failed statement or result; what() is "MySQL:%d:%s" and its variants.
class DbError : public std::runtime_error {
 public:
  DbError(int number, const std::string& text, const std::string& serverText)
      : std::runtime_error(text), number_(number), serverText_(serverText) {}
  int number() const { return number_; }
  // The library's own error text (mysql_error) without the prefix.
  const std::string& serverText() const { return serverText_; }

 private:
  int number_;
  std::string serverText_;
};

// Where and as whom to connect. An empty host or user and an absent password
// leave them to the client option files ([client] and [myzintra] of
// /etc/mysql/my.cnf, ~/.my.cnf, ...), as a port of 0 does.
struct ServerAccount {
  std::string host;
  std::string user;
  std::optional<Secret> password;
  unsigned port = 0;
  std::string db;
  // TLS of a TCP connection; the Unix socket needs none.
  TlsMode tls = TlsMode::Pruefen;
  // Trusted authorities; the option files' ssl-ca wins (the library reads
  // them last); without either, the system's store.
  std::string tlsCa;
  // A server that does not answer a statement for this long counts as gone.
  unsigned timeoutSeconds = 30;
};

class Database {
 public:
  Database() = default;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  ~Database();

  enum class OpenResult { Ok, NoSession, NoDatabase };
  // Connects (cp850, fixed sql_mode, the local time zone, the account's read
  // and write timeouts) and selects the database; no messages. The login is
  // kept for a reconnect (the client library's copy of the password is
  // wiped). The table of applied transactions is created when missing. The option files
  // supply what the account leaves open; $MYSQL_UNIX_PORT and the account win
  // over their socket, host and port. A TCP connection gets TLS as the
  // account says (Tls()); refused, it has sent no login.
  OpenResult Connect(const ServerAccount& account);
  OpenResult Connect(const std::string& host, const std::string& user,
                     const std::string& password, const std::string& db) {
    return Connect(ServerAccount{host, user, password, 0, db, TlsMode::Pruefen, {}});
  }
  bool IsOpen() const { return conn_ != nullptr; }
  // Why the last Connect gave NoSession: the client library's error number
  // and text (0 and empty when it did not).
  int ConnectErrorNumber() const { return connectErrorNumber_; }
  const std::string& ConnectErrorText() const { return connectErrorText_; }
  // The TLS that applied to the last Connect, also when it was refused.
  const TlsPlan& Tls() const { return tlsPlan_; }

  // Sends the statement. A connection lost outside a transaction is made
  // again once (same settings and set-up) and the statement sent again.
  void ExecSql(const std::string& statement);
  // Runs fn as one transaction: commit, or rollback and rethrow. When the
  // connection is lost inside, it is made again once and fn runs again from
  // the start. Inside another transaction fn simply joins it. For fn whose
  // second run changes nothing more than its first (it sets values, it
  // deletes, it replaces rows).
  void Transaction(const std::function<void()>& fn);
  // The same for fn that must be applied at most once (it adds rows): the
  // transaction also marks itself applied in table erledigt, so that after a
  // lost connection the mark tells whether the commit arrived before fn
  // runs again.
  void TransactionOnce(const std::function<void()>& fn);
  // The tables of the program's own (not the four of the portfolio), made
  // when a session first needs them; never inside a transaction, which a
  // create would end. An older database gets them on first use.
  enum class OwnTable { kErledigt, kKursquelle };
  void EnsureOwnTable(OwnTable table);
  // Takes the server's named lock, prefix followed by the session's database
  // as the server names it, without waiting (one statement); it is held
  // until Close and taken again after a reconnect. False when another
  // session holds it. A reconnect that cannot take it again ends the session
  // for good: every later statement fails with lostText, nothing more is
  // written.
  bool TakeLock(const std::string& prefix, const std::string& lostText);
  // Told while the server keeps an answer waiting; nullptr for none.
  void SetWaitNotice(ServerWaitNotice* notice) { watch_.SetNotice(notice); }
  void FetchResult();
  long RowCount() const;
  bool AtEnd() const { return row_ == nullptr; }
  void NextRow();
  std::optional<std::string> FieldText(std::string_view column) const;
  // Typed reads of the current row; NULL, a missing column or text that is
  // no number or date gives 0.
  long long FieldInt(std::string_view column) const;
  double FieldReal(std::string_view column) const;
  double FieldDateTime(std::string_view column) const;  // "yyyy-mm-dd[ hh:mm:ss]"
  long long InsertId() const;
  std::string ErrorText() const;
  // Sends "flush tables" when asked, then releases result and connection.
  void Close(bool flush);

  long statements() const { return statements_; }

 private:
  void FreeResult();
  // One statement, no retry; a failure raises the DbError.
  void Send(const std::string& statement);
  // Connect's work on the kept login: a new connection, the old one released.
  OpenResult Open();
  // Releases result and connection, keeps the login.
  void Release();
  // The session's time zone follows the program's local offset (also across
  // a change to or from summer time).
  void SetUpSession();
  void FollowLocalTimeZone();
  // The zone by the name the system gives it, through the server's zone
  // tables; true when the session's clock then shows the local time.
  bool SetNamedTimeZone(long offset);
  // After the server refused the offset: the zone by its name, or a log line.
  void FollowZoneByName(long offset, const DbError& refused);
  void MarkApplied(long long mark);
  bool WasApplied(long long mark);
  bool AcquireLock(int waitSeconds);
  // Connects again with the last login; the lock is taken again. False when
  // the server cannot be reached.
  bool Reconnect();
  void RunTransaction(const std::function<void()>& fn);

  // The library's TLS options for the account; a reconnect gets the same.
  void SetUpTls(const ServerAccount& account);
  // A server without TLS where TLS is required: no connection stays.
  OpenResult RefuseWithoutTls();
  // Why TLS refused the last connect, in the log (the reconnect's caller
  // reports the lost connection only).
  void LogTlsRefusal() const;

  ServerAccount login_;
  TlsPlan tlsPlan_;
  std::string lockPrefix_;
  std::string lockLostText_;
  bool lockLost_ = false;
  // This session object's row in table erledigt, and its last mark.
  std::string runToken_;
  long long appliedMarks_ = 0;
  bool erledigtMade_ = false;
  bool kursquelleMade_ = false;
  ServerWaitWatch watch_;
  long sessionOffset_ = 0;
  bool sessionOffsetSet_ = false;
  int transactionDepth_ = 0;
  MYSQL* conn_ = nullptr;
  MYSQL_RES* result_ = nullptr;
  char** row_ = nullptr;
  unsigned long* lengths_ = nullptr;
  long statements_ = 0;
  int connectErrorNumber_ = 0;
  std::string connectErrorText_;
};


// Runs fn inside a transaction (Database::Transaction): commit on success,
// rollback and rethrow on error; fn may run twice after a lost connection.
template <typename Fn>
void InTransaction(Database& db, Fn&& fn) {
  db.Transaction(std::function<void()>(std::forward<Fn>(fn)));
}

// Runs fn inside a transaction that is applied at most once
// (Database::TransactionOnce).
template <typename Fn>
void InTransactionOnce(Database& db, Fn&& fn) {
  db.TransactionOnce(std::function<void()>(std::forward<Fn>(fn)));
}

// The statement failed because the connection is gone (the server went
// away, restarted, or did not answer in time).
bool IsConnectionLost(int number);

}  // namespace zintra
