/*
 * Tells of a failed write in three places, the log first, so that the record does not depend on
 * the box or the printed line.
 */
#include "console/write_error.h"

#include "console/boxes.h"
#include "console/cp850.h"
#include "console/helpers.h"
#include "console/screen.h"

namespace zintra {

void ReportWriteError(Console& con, const TConfig& cfg, std::string_view operation,
                      const std::string& path, int err) {
  WriteLog(std::string(operation) + " rc:" + std::to_string(err) + " - " + OsMessage(err));
  // \xAF and \xAE are the CP850 quotation marks; the path is converted to match them.
  const std::string what = "Kann \xAF" + Utf8ToCp850IfUtf8(path) + "\xAE nicht schreiben:";
  ErrorBoxLayout box;
  box.width = 75;
  box.height = 5;
  box.texts.push_back({.y = 1, .text = what});
  box.texts.push_back({.y = 2, .text = OsMessage(err), .hi = true});
  ErrorBox(con, cfg, box);
  // 0x0C is light red on black.
  con.PrintLine(what + " " + OsMessage(err), 0x0C);
}

}  // namespace zintra
