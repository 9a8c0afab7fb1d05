/*
 * Holds one MySQL session and the result last fetched from it, and turns values into SQL text for
 * statements. Connect opens the session, ExecSql sends a statement, FetchResult takes its rows and
 * stands on the first one, NextRow moves on, and the Field readers look up the current row by
 * column name. The row and its lengths point into the stored result, so all three are dropped
 * together, before a new result is taken and before the session closes. A failed statement or
 * fetch surfaces as DbError with the client library's number and text.
 */
#include "portfolio/database.h"

#include <mysql.h>

#include <charconv>
#include <cmath>
#include <vector>
#include <cstdio>

#include "console/cp850.h"
#include "console/helpers.h"

namespace zintra {

namespace {

// Picks the message layout: in ExecSql 2006 gives "MySQL:2006:text", while a server error such as
// 1146 gives "MySQL:1146 text".
bool IsClientError(unsigned n) { return n >= 2000 && n <= 2014; }

std::string Format(const char* fmt, unsigned n, const char* text) {
  std::string t = text ? text : "";
  // The 64 extra bytes hold the fixed words of the layout, the number and the closing zero, so the
  // text is not cut.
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

// Without the flush no statement is sent, so no DbError can leave the destructor.
Database::~Database() { Close(false); }

Database::OpenResult Database::Connect(const std::string& host, const std::string& user,
                                       const std::string& password, const std::string& db) {
  Close(false);
  conn_ = mysql_init(nullptr);
  if (!conn_) return OpenResult::NoSession;
  // The system's texts are CP850; the server converts for its utf8mb4 storage.
  mysql_options(conn_, MYSQL_SET_CHARSET_NAME, "cp850");
  // Backslash escapes must work (SqlQuote) and 0 must ask for a new key,
  // whatever the server's defaults; texts longer than a column are cut.
  mysql_options(conn_, MYSQL_INIT_COMMAND, "SET SESSION sql_mode='NO_ENGINE_SUBSTITUTION'");
  unsigned timeout = 10;
  mysql_options(conn_, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
  // No database is named here, so that a missing database can be told from a failed login.
  if (!mysql_real_connect(conn_, host.c_str(), user.c_str(), password.c_str(), nullptr, 0,
                          nullptr, 0)) {
    mysql_close(conn_);
    conn_ = nullptr;
    return OpenResult::NoSession;
  }
  // The session stays open on NoDatabase; statements that need no selected database still work.
  if (mysql_select_db(conn_, db.c_str()) != 0) return OpenResult::NoDatabase;
  return OpenResult::Ok;
}

// A select must be followed by FetchResult before the next statement, because the client library
// refuses new commands while rows wait to be read.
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
    // A null result means either a statement without rows, such as an insert, or a failed
    // transfer; only the error number tells them apart. After an insert RowCount is 0 and the
    // Field readers give their empty values.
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
  // The lengths belong to this one row and must be fetched again after each move; with them
  // FieldText keeps zero bytes inside a value.
  lengths_ = row_ ? mysql_fetch_lengths(result_) : nullptr;
}

std::optional<std::string> Database::FieldText(std::string_view column) const {
  if (!result_ || !row_) return std::nullopt;
  unsigned count = mysql_num_fields(result_);
  MYSQL_FIELD* fields = mysql_fetch_fields(result_);
  for (unsigned i = 0; i < count; ++i) {
    if (!SameColumnName(column, fields[i].name, fields[i].name_length)) continue;
    // SQL NULL reads like an unknown column or a missing row: no text here, and 0 from the number
    // and date readers.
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
      // Kept until the end, since throwing at once would leave the session open.
      flushError = e;  // the connection is released all the same
    }
  }
  FreeResult();
  mysql_close(conn_);
  conn_ = nullptr;
  if (flushError) throw *flushError;
}

std::string SqlQuote(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    switch (c) {
      case '\0': out += "\\0"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\x1A': out += "\\Z"; break;
      case '"': out += "\\\""; break;
      case '\'': out += "\\'"; break;
      case '\\': out += "\\\\"; break;
      default: out += c;
    }
  }
  return out + "'";
}

std::string SqlInt(long long value) { return std::to_string(value); }

std::string SqlReal(double value) {
  if (!std::isfinite(value) || value == 0) return "0";  // also -0
  char buf[64];
  // At most 15 significant digits with a point in any locale: 0.1 + 0.2 is written as 0.3.
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
  std::string s(buf, res.ptr);
  // "1e-05" -> "1E-5", "1e+20" -> "1E20"
  size_t e = s.find('e');
  if (e == std::string::npos) return s;
  std::string mant = s.substr(0, e), exp = s.substr(e + 1);
  std::string sign;
  if (!exp.empty() && (exp[0] == '+' || exp[0] == '-')) {
    if (exp[0] == '-') sign = "-";
    exp.erase(0, 1);
  }
  while (exp.size() > 1 && exp[0] == '0') exp.erase(0, 1);
  return mant + "E" + sign + exp;
}

std::string SqlDate(double dt) { return SqlQuote(DateIso(dt)); }
std::string SqlDateTime(double dt) { return "'" + DateTimeIso(dt) + "'"; }

}  // namespace zintra
