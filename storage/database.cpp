#include "storage/database.h"

#include <mysql.h>

#include <charconv>
#include <cmath>
#include <vector>
#include <cstdio>
#include <cstdlib>

#include "base/cp850.h"
#include "base/dates.h"
#include "base/numbers.h"

namespace zintra {

namespace {

bool IsClientError(unsigned n) { return n >= 2000 && n <= 2014; }

std::string Format(const char* fmt, unsigned n, const char* text) {
  std::string t = text ? text : "";
  std::vector<char> buf(t.size() + 64);
  std::snprintf(buf.data(), buf.size(), fmt, n, t.c_str());
  return buf.data();
}

bool SameColumnName(std::string_view a, const char* b, unsigned long blen) {
  if (a.size() != blen) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  return true;
}

}  // namespace

Database::~Database() { Close(false); }

Database::OpenResult Database::Connect(const ServerAccount& account) {
  Close(false);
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
  // Backslash escapes must work (SqlQuote) and 0 must ask for a new key,
  // whatever the server's defaults; texts longer than a column are cut.
  mysql_options(conn_, MYSQL_INIT_COMMAND, "SET SESSION sql_mode='NO_ENGINE_SUBSTITUTION'");
  unsigned timeout = 10;
  mysql_options(conn_, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
  auto orNull = [](const std::string& s) { return s.empty() ? nullptr : s.c_str(); };
  // The option files are read inside the connect and would win over options
  // set here; the environment's socket (Debian's files name the system
  // server's) and the settings are therefore passed as arguments.
  const char* socket = std::getenv("MYSQL_UNIX_PORT");
  if (!mysql_real_connect(conn_, orNull(account.host), orNull(account.user),
                          account.password ? account.password->c_str() : nullptr, nullptr,
                          account.port, socket && *socket ? socket : nullptr, 0)) {
    connectErrorNumber_ = static_cast<int>(mysql_errno(conn_));
    connectErrorText_ = mysql_error(conn_);
    mysql_close(conn_);
    conn_ = nullptr;
    return OpenResult::NoSession;
  }
  if (mysql_select_db(conn_, account.db.c_str()) != 0) return OpenResult::NoDatabase;
  // The system's texts are CP850, whatever default-character-set the option
  // files name; the server converts for its utf8mb4 storage.
  if (mysql_set_character_set(conn_, "cp850") != 0) {
    connectErrorNumber_ = static_cast<int>(mysql_errno(conn_));
    connectErrorText_ = mysql_error(conn_);
    mysql_close(conn_);
    conn_ = nullptr;
    return OpenResult::NoSession;
  }
  return OpenResult::Ok;
}

void Database::ExecSql(const std::string& statement) {
  ++statements_;
  if (!conn_) throw DbError(2006, "MySQL:2006:MySQL server has gone away", "MySQL server has gone away");
  if (mysql_real_query(conn_, statement.data(), statement.size()) != 0) {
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
  result_ = mysql_store_result(conn_);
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

std::string Database::ErrorText() const { return conn_ ? mysql_error(conn_) : ""; }

void Database::Close(bool flush) {
  if (!conn_) return;
  std::optional<DbError> flushError;
  if (flush) {
    try {
      ExecSql("flush tables");
    } catch (const DbError& e) {
      flushError = e;  // the connection is released all the same
    }
  }
  FreeResult();
  mysql_close(conn_);
  conn_ = nullptr;
  if (flushError) throw *flushError;
}

}  // namespace zintra
