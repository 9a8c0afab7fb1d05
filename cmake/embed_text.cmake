# Makes a header that holds a text file's bytes as a string constant:
# cmake -DINPUT=file -DOUTPUT=header -DNAME=constant -P embed_text.cmake
file(READ ${INPUT} bytes HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${bytes}")
# A line break every 32 bytes keeps the header readable for the compiler's messages.
string(REGEX REPLACE "((\\\\x[0-9a-f][0-9a-f]){32})" "\\1\"\n\"" escaped "${escaped}")
file(WRITE ${OUTPUT}.tmp "// Made at build time from ${INPUT}; not to be edited.\n#pragma once\n#include <string_view>\nnamespace zintra {\ninline constexpr std::string_view ${NAME} =\n\"${escaped}\";\n}  // namespace zintra\n")
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
