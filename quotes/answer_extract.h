// The extractors of the quote sources' answers: pure functions of a body in
// memory that give the text found at each field path.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zintra {

// One value per path, in the order of the paths: its text (UTF-8), or none
// when the path finds nothing (a JSON null counts as nothing).
using FieldTexts = std::vector<std::optional<std::string>>;

// Paths are JSON Pointers (RFC 6901). False when the body is no JSON.
bool ExtractJson(std::string_view body, const std::vector<std::string>& paths, FieldTexts* out,
                 std::string* err);
// Paths are XPath expressions. False when the body is no XML.
bool ExtractXml(std::string_view body, const std::vector<std::string>& paths, FieldTexts* out,
                std::string* err);
// A path is an XPath when it starts with "/" or "(", else the header cell of
// a table ("Schluss|Kurs": either), whose first row below gives the value.
// The HTML parser forgives; false only for an empty body.
bool ExtractHtml(std::string_view body, const std::vector<std::string>& paths, FieldTexts* out,
                 std::string* err);
// A path is a header name, or a column number (from 1) when every path is
// one and the file has no header line. The last data line gives the values.
bool ExtractCsv(std::string_view body, const std::vector<std::string>& paths, const std::string& trenner,
                FieldTexts* out, std::string* err);

// What a body looks like when it is not what was due: "HTML-Seite" for an
// HTML page, else its first line (cut short) when it is plain text, else "".
std::string BodyInOwnWords(std::string_view body);

}  // namespace zintra
