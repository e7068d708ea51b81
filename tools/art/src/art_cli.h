// The command line of quillo-art: quillo-art --source DIR --out DIR.
// Exit codes: 0 done, 2 bad arguments, 3 content fault (message names the file).
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace quillo::art {

int runArtCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace quillo::art
