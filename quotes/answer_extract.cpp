/*
 * Pulls field values out of a response body in JSON, XML, HTML or CSV. Each extractor first parses
 * the whole body and, if that fails, sets an error text and returns false with the output
 * untouched. Otherwise it clears the output and appends one entry per path, so callers can match
 * results to paths by index; a path without a hit gives an empty optional, not a failure. XML and
 * HTML share the XPath evaluation, and HTML can also look values up by table header.
 */
#include "quotes/answer_extract.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/xpath.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "base/numbers.h"
#include "base/text.h"
#include "quotes/csv_cells.h"

namespace zintra {

namespace {

constexpr size_t kMaxOwnWords = 120;

// Blanks and the no-break space of HTML pages.
std::string TrimCell(std::string text) {
  // These two bytes are the no-break space in UTF-8; they become plain blanks throughout the text,
  // before the trim.
  ReplaceAll(text, "\xC2\xA0", " ");
  return Trim(text);
}

std::optional<std::string> JsonText(const nlohmann::json& v) {
  if (v.is_null()) return std::nullopt;
  // Strings are taken without their JSON quotes; other values keep their JSON spelling, such as
  // 12.5 or true.
  if (v.is_string()) return v.get<std::string>();
  return v.dump();
}

void IgnoreLibxmlMessage(void*, const char*, ...) {}

// libxml2 reports parse and XPath errors on stderr unless told otherwise.
void QuietLibxml() {
  // The static initializer installs the handlers on the first call only.
  static const bool quiet = [] {
    xmlSetGenericErrorFunc(nullptr, IgnoreLibxmlMessage);
    xmlSetStructuredErrorFunc(nullptr, [](void*, xmlError*) {});
    return true;
  }();
  (void)quiet;
}

struct DocFree {
  void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using Doc = std::unique_ptr<xmlDoc, DocFree>;

std::string NodeText(xmlNode* n) {
  // libxml2 returns an allocated copy that the caller must free, so the text goes into a
  // std::string first. It includes the text of nested elements.
  xmlChar* c = xmlNodeGetContent(n);
  std::string text = c ? reinterpret_cast<const char*>(c) : "";
  xmlFree(c);
  return TrimCell(text);
}

std::optional<std::string> XPathText(xmlDoc* doc, const std::string& path) {
  std::unique_ptr<xmlXPathContext, decltype(&xmlXPathFreeContext)> ctx(xmlXPathNewContext(doc),
                                                                       xmlXPathFreeContext);
  if (!ctx) return std::nullopt;
  // Declared after the context, so the result is freed before it on every return.
  std::unique_ptr<xmlXPathObject, decltype(&xmlXPathFreeObject)> r(
      xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(path.c_str()), ctx.get()), xmlXPathFreeObject);
  if (!r) return std::nullopt;
  switch (r->type) {
    case XPATH_NODESET:
      if (!r->nodesetval || r->nodesetval->nodeNr == 0) return std::nullopt;
      // Only the first node of the set counts, however many match.
      return NodeText(r->nodesetval->nodeTab[0]);
    case XPATH_STRING: return TrimCell(reinterpret_cast<const char*>(r->stringval));
    case XPATH_NUMBER: return ShortestStr(r->floatval);
    default: return std::nullopt;
  }
}

bool IsElement(xmlNode* n, const char* name) {
  return n->type == XML_ELEMENT_NODE && xmlStrcasecmp(n->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

using Row = std::vector<std::string>;

// Walks n and its following siblings, descending through wrappers such as tbody. It does not
// descend into a row, so a table nested in a cell adds no rows here, though its text is part of
// that cell's text. Columns are counted by cell, without regard to colspan.
void CollectRows(xmlNode* n, std::vector<Row>* rows) {
  for (; n; n = n->next) {
    if (IsElement(n, "tr")) {
      Row row;
      for (xmlNode* c = n->children; c; c = c->next)
        if (IsElement(c, "td") || IsElement(c, "th")) row.push_back(NodeText(c));
      rows->push_back(std::move(row));
    } else if (!IsElement(n, "table")) {  // a nested table is a table of its own
      CollectRows(n->children, rows);
    }
  }
}

void CollectTables(xmlNode* n, std::vector<std::vector<Row>>* tables) {
  for (; n; n = n->next) {
    if (IsElement(n, "table")) {
      tables->emplace_back();
      // The pointer to the new entry is used up before the recursion below can grow the vector and
      // move it. An outer table is listed before the tables inside it.
      CollectRows(n->children, &tables->back());
    }
    CollectTables(n->children, tables);
  }
}

bool CellMatches(const std::string& cell, const std::string& alternatives) {
  size_t start = 0;
  while (true) {
    size_t bar = alternatives.find('|', start);
    // For "Schluss|Kurs" the first pass compares 0 to 6, "Schluss", and the second starts at 8 and
    // takes the rest, "Kurs". The whole cell must be equal, including case.
    if (cell == alternatives.substr(start, bar - start)) return true;
    if (bar == std::string::npos) return false;
    start = bar + 1;
  }
}

// The cell below the header cell that matches, in the first table that has one.
std::optional<std::string> TableText(const std::vector<std::vector<Row>>& tables, const std::string& header) {
  for (const auto& rows : tables)
    for (size_t r = 0; r < rows.size(); ++r)
      for (size_t c = 0; c < rows[r].size(); ++c) {
        if (!CellMatches(rows[r][c], header)) continue;
        // Rows too short to reach column c are skipped. If none is long enough the search ends
        // here, without trying another matching cell or table.
        for (size_t below = r + 1; below < rows.size(); ++below)
          if (c < rows[below].size()) return rows[below][c];
        return std::nullopt;
      }
  return std::nullopt;
}

// The rows of cells, trimmed; blank lines are left out.
std::vector<Row> CsvRows(std::string_view body, char sep) {
  std::vector<Row> rows;
  for (std::string_view line : CsvLines(body)) {
    if (Trim(line).empty()) continue;
    Row cells = CsvCells(line, sep);
    for (auto& cell : cells) cell = Trim(cell);
    rows.push_back(std::move(cells));
  }
  return rows;
}

bool ColumnNumber(const std::string& path, size_t* column) {
  long long n;
  // Turns columns 1 to 1000 into indexes 0 to 999; for other text the column is left unset and the
  // path counts as a header name.
  if (!StrToInt(path, n) || n < 1 || n > 1000) return false;
  *column = static_cast<size_t>(n - 1);
  return true;
}

}  // namespace

bool ExtractJson(std::string_view body, const std::vector<std::string>& paths, FieldTexts* out,
                 std::string* err) {
  // With exceptions turned off, a syntax error gives a discarded value instead of a throw.
  nlohmann::json doc = nlohmann::json::parse(body, nullptr, false);
  if (doc.is_discarded()) {
    *err = "keine JSON-Antwort";
    return false;
  }
  out->clear();
  for (const auto& path : paths) {
    std::optional<std::string> value;
    try {
      nlohmann::json::json_pointer pointer(path);
      if (doc.contains(pointer)) value = JsonText(doc.at(pointer));
    } catch (const nlohmann::json::exception&) {
      // A pointer that is no pointer, or an index into an object: nothing there.
    }
    // Outside the try block, so a path that throws still gets its entry and later ones keep their
    // index.
    out->push_back(std::move(value));
  }
  return true;
}

bool ExtractXml(std::string_view body, const std::vector<std::string>& paths, FieldTexts* out,
                std::string* err) {
  QuietLibxml();
  Doc doc(xmlReadMemory(body.data(), static_cast<int>(body.size()), nullptr, nullptr,
                        XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
  if (!doc || body.size() > INT32_MAX) {
    *err = "keine XML-Antwort";
    return false;
  }
  out->clear();
  for (const auto& path : paths) out->push_back(XPathText(doc.get(), path));
  return true;
}

bool ExtractHtml(std::string_view body, const std::vector<std::string>& paths, FieldTexts* out,
                 std::string* err) {
  QuietLibxml();
  // The parser takes the length as an int, so an oversized body is rejected before the cast.
  Doc doc(body.empty() || body.size() > INT32_MAX
              ? nullptr
              : htmlReadMemory(
                    body.data(), static_cast<int>(body.size()), nullptr, "UTF-8",
                    HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET));
  if (!doc) {
    *err = "keine HTML-Seite";
    return false;
  }
  std::vector<std::vector<Row>> tables;
  CollectTables(xmlDocGetRootElement(doc.get()), &tables);
  out->clear();
  for (const auto& path : paths) {
    bool xpath = !path.empty() && (path[0] == '/' || path[0] == '(');
    out->push_back(xpath ? XPathText(doc.get(), path) : TableText(tables, path));
  }
  return true;
}

bool ExtractCsv(std::string_view body, const std::vector<std::string>& paths, const std::string& trenner,
                FieldTexts* out, std::string* err) {
  std::vector<Row> rows = CsvRows(body, trenner.empty() ? ',' : trenner[0]);
  // Column numbers apply only if every non-empty path is one. With "Kurs" and "2" together, "2" is
  // looked up as a header name too.
  bool numbered = true;
  std::vector<size_t> columns(paths.size());
  for (size_t i = 0; i < paths.size(); ++i)
    if (!paths[i].empty() && !ColumnNumber(paths[i], &columns[i])) numbered = false;
  // Header names need a header line and a value line; column numbers need just one line.
  if (rows.size() < (numbered ? 1u : 2u)) {
    *err = "keine CSV-Zeile mit Werten";
    return false;
  }
  const Row& values = rows.back();
  out->clear();
  for (size_t i = 0; i < paths.size(); ++i) {
    size_t column = columns[i];
    if (!numbered) {
      // An unknown name keeps SIZE_MAX and fails the range check below. Among duplicate headers
      // the last one wins. For lines "Datum;Kurs", "Mo;10" and "Di;11" with separator ";", the
      // path "Kurs" finds column 1 and gives "11".
      column = SIZE_MAX;
      for (size_t c = 0; c < rows[0].size(); ++c)
        if (rows[0][c] == paths[i]) column = c;
    }
    if (paths[i].empty() || column >= values.size())
      out->push_back(std::nullopt);
    else
      out->push_back(values[column]);
  }
  return true;
}

std::string BodyInOwnWords(std::string_view body) {
  // The first 512 bytes are enough to judge the body. Any start with "<" is reported as HTML, and
  // a control character other than tab in the first line gives an empty result; bytes from 0x80 up
  // pass, so UTF-8 text is kept.
  std::string start = Trim(body.substr(0, 512));
  if (start.empty()) return "";
  if (start[0] == '<') return "HTML-Seite";
  std::string line = Trim(start.substr(0, start.find('\n')));
  for (char c : line)
    if (static_cast<unsigned char>(c) < 0x20 && c != '\t') return "";
  return Cut(line, kMaxOwnWords);
}

}  // namespace zintra
