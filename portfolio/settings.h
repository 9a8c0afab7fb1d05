// The settings record, filled from "MyZintra.Cfg" in the program directory
// by the start of the program.
#pragma once
#include <cstdint>
#include <string>

#include "base/cp850.h"

namespace zintra {

// TLS on a TCP connection to the server: required and the server's
// certificate checked, required without the check, or none.
enum class TlsMode { Pruefen, OhnePruefung, Aus };

// The CSV table's form: "," between fields and "." as decimal sign, or the
// German one, ";" and ",", for spreadsheets in a German locale.
enum class CsvForm { Englisch, Deutsch };

struct TConfig {
  std::string KURSEFILE;
  std::string WGETOPTIONS;
  std::string WGETPATHOS2;
  std::string WGETSET;
  std::string NETSCAPE;
  std::string BOOKMARKS;
  std::string ZINTRAPFAD;
  bool WGETLOESCHEN = false;
  bool KURSELOESCHEN = false;
  bool DISKRET = false;
  bool SPARKLINE = false;  // the main list's column of the last 30 days' prices
  bool MYFLUSH = false;
  double GEBUEHR1 = 0;
  double GEBUEHR2 = 0;
  double GEBUEHR3 = 0;
  uint8_t EditColor = 0x0F;
  uint8_t COLORNORMAL = 0x1F;
  uint8_t COLORNORMALHI = 0x1E;
  uint8_t COLORPLUS = 0x1A;
  uint8_t COLORMINUS = 0x1C;
  uint8_t COLORFIX = 0x1D;
  uint8_t COLORKAUFEN = 0x5F;
  uint8_t COLORKAUFENHI = 0x5E;
  uint8_t COLORBEOBACHTEN = 0x5E;
  uint8_t COLORINVERS = 0x60;
  uint8_t COLORWARN = 0x4F;
  uint8_t COLORWARNHI = 0x4E;
  uint8_t COLORSTEUERFREI = 0x1B;
  uint8_t COLORKURSDATUM = 0x0B;
  uint8_t COLORKOMMA = 0x0E;
  char SEPGER = ';';
  char DECIMALGER = ',';
  char SEPUSA = ',';
  char DECIMALUSA = '.';
  std::string WAEHRUNG;
  int32_t SORTIEREN = 0;
  int32_t STEUERFREI = 0;
  int32_t KOMMAFEHLER = 0;
  int32_t ADDCHART = 0;
  std::string MYUSER;
  std::string MYHOST;
  std::string MYPASSWORD;
  std::string MYDB;
  int32_t MYPORT = 0;  // TCP port of the server; 0: the client library's default
  int32_t MYTIMEOUT = 30;  // seconds without an answer after which the server counts as gone
  // MYPASSWORD appeared in the file (also empty); otherwise the client
  // option files name the password.
  bool PasswordGiven = false;
  TlsMode MYTLS = TlsMode::Pruefen;
  std::string MYTLSCA;  // file of the trusted certificate authorities; empty: the system's
  Zeichensatz ZEICHENSATZ = Zeichensatz::Utf8;  // of the files written for people and other programs
  CsvForm CSVFORM = CsvForm::Englisch;
  bool NoWget = false;
};

}  // namespace zintra
