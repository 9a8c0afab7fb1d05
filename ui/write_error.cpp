/*
 * Reports a failed write in the log, in an error box and as a console line, all from the same
 * FileError.
 */
#include "ui/write_error.h"

#include <string>

#include "base/cp850.h"
#include "base/files.h"
#include "base/log.h"
#include "base/file_error.h"
#include "console/boxes.h"
#include "ui/box_colors.h"
#include "ui/session.h"

namespace zintra {

std::string CannotWriteText(const FileError& failure) {
  // 0xAF and 0xAE are the quotation marks around the path in CP850, so a UTF-8 path is converted
  // to that code page too.
  return "Kann \xAF" + Utf8ToCp850IfUtf8(failure.path) + "\xAE nicht schreiben:";
}

void ReportWriteError(Session& s, std::string_view operation, const FileError& failure) {
  const std::string message = OsMessage(failure.err);
  LogFileError(failure.path, operation, failure.err);
  const std::string what = CannotWriteText(failure);
  ErrorBoxLayout box;
  box.width = 75;
  box.height = 5;
  box.texts.push_back({.y = 1, .text = what});
  box.texts.push_back({.y = 2, .text = message, .hi = true});
  ErrorBox(s.con, BoxColorsOf(s.cfg), box);
  s.con.PrintLine(what + " " + message, 0x0C);
}

}  // namespace zintra
