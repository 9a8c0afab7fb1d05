// Whether a server offers TLS, asked before the client library logs in:
// without the certificate check the library would send the login to a
// server without TLS in the clear and only then find it unencrypted.
#pragma once
#include <optional>
#include <string>

namespace zintra {

// Reads the server's greeting at host:port and closes again. True or false
// as the greeting says; none when the server cannot be reached or sends no
// greeting (the connect that follows reports that in its own words).
std::optional<bool> ServerOffersTls(const std::string& host, unsigned port, int timeoutSeconds);

}  // namespace zintra
