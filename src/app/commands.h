// The subcommands of the `quillo` executable. Each returns the process exit code:
// 0 done, 1 not started (play), 2 bad arguments, 3 content fault.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace quillo {

constexpr int kExitOk = 0;
constexpr int kExitNotStarted = 1;  // the window: another game already plays on the data folder
constexpr int kExitBadArguments = 2;
constexpr int kExitContentFault = 3;

int runSimCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// quillo bake [--check] [--content DIR] [--assets DIR] [--out DIR]
int runBakeCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runPlayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// quillo play-level FILE [--size WxH] [--data-dir DIR] [--content DIR] [--record-hint]
int runPlayLevelCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
void printUsage(std::ostream& out);

}  // namespace quillo
