// SPDX-License-Identifier: GPL-2.0-or-later
// boltdraw --serve: the configurator's page and its API over HTTP, until SIGINT or SIGTERM.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "base/result.h"

struct ServeOptions {
    std::string host = "127.0.0.1";  // loopback unless told otherwise
    int port = 8080;                 // 0: any free port, the one taken printed in the URL
    std::string threeFolder = "/usr/share/javascript/three";  // Debian's libjs-three
};

// The arguments after --serve; on a usage error, what is wrong.
Result<ServeOptions> ParseServeArguments(const std::vector<std::string>& args);

// Serves until SIGINT or SIGTERM; prints the URL on out once it listens. The exit status: 0
// ended by a signal, 1 the address cannot be taken or the private folder cannot be made.
int RunServer(const ServeOptions& options, std::ostream& out, std::ostream& err);
