// `quillo settings`: read and change the settings store from a shell, for players, tests
// and tools.
#pragma once

#include "platform/store/data_folder.h"
#include "platform/store/settings_store.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace quillo {

// `args` are the words after `settings`:
//   list | get KEY | set-int KEY N | set-string KEY TEXT | erase, with --data-dir DIR anywhere
//   (after "--" every word is taken as it stands).
// Exit codes: 0 done; 1 the key is absent (get), the store could not be read (list, get; with
// a message on `err`) or the change could not be saved; 2 bad arguments, with the usage on `err`.
int runSettingsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runSettingsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                       const EnvironmentLookup& environment);
// With the store's waiting budget given, for tests.
int runSettingsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                       const EnvironmentLookup& environment, const SettingsStore::Options& options);

}  // namespace quillo
