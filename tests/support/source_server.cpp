/*
 * Looks each request's target up in a fixed map; replies_ is declared before server_, whose thread
 * reads it.
 */
#include "support/source_server.h"

#include <utility>

namespace zintra::test {

SourceServer::SourceServer(std::map<std::string, HttpAnswer> replies)
    : replies_(std::move(replies)), server_([this](const std::string& path) {
        const auto it = replies_.find(path);
        return it == replies_.end() ? HttpAnswer{404, "", "text/plain"} : it->second;
      }) {}

}  // namespace zintra::test
