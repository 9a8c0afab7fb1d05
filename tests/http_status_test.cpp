#include "quotes/source_results.h"

#include <gtest/gtest.h>

namespace zintra {
namespace {

// wget -S writes each response's header lines indented; after a redirect
// the last one is the answer's.
TEST(HttpStatus, OfTheLastResponse) {
  const struct {
    const char* head;
    int status;
  } cases[] = {
      {"  HTTP/1.1 200 OK\n  Content-Length: 5\n", 200},
      {"  HTTP/1.1 301 Moved Permanently\n  Location: x\n  HTTP/1.1 404 Not Found\n", 404},
      {"  HTTP/2 429 \n", 429},
      {"--2027-01-04--  http://x/\nResolving x... failed: Name or service not known.\n", 0},
      {"  X-Note: HTTP/1.1 500\n", 0},
      {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(HttpStatusOf(c.head), c.status) << c.head;
}

}  // namespace
}  // namespace zintra
