// "End the program with exit code N": thrown deep inside, turned into the
// process exit code by main.
#pragma once

namespace zintra {

struct ExitProgram {
  int code;
};

}  // namespace zintra
