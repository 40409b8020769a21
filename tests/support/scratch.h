// Where the tests write: a scratch folder of each test process's own in the
// build folder, removed with all it holds when the process ends, and beside
// it the folder where failing tests leave pictures for a person to open.
#pragma once

#include <string>

namespace test {

// The path of name in this process's scratch folder, which is made on first
// use and removed when the process ends.
std::string scratch_path(const std::string& name);

// A fresh empty folder name in the scratch folder.
std::string make_temp_dir(const std::string& name);

// The path of name in the failures folder, which is made on first use and
// kept: only a failing test writes there.
std::string failure_path(const std::string& name);

} // namespace test
