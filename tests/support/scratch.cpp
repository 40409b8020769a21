// The tests' scratch folder and their failures folder, both in the build
// folder: nothing a test writes lands in the system's temporary folder.
#include "scratch.h"

#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace test {

namespace {

namespace fs = std::filesystem;

// This process's scratch folder, removed with what it holds at exit. A child
// forked from the process (which ends with _exit, but may not) leaves it to
// its parent.
struct Scratch {
    fs::path dir = fs::path(JFONT_TEST_SCRATCH) / std::to_string(getpid());
    pid_t owner = getpid();

    Scratch()
    {
        fs::remove_all(dir); // what a crashed process of the same id left
        fs::create_directories(dir);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    ~Scratch()
    {
        // NOTE: the parent folder stays: removing it could race with another
        // test process that is making its own folder in it.
        std::error_code ignored;
        if (getpid() == owner)
            fs::remove_all(dir, ignored);
    }
};

const fs::path& scratch_dir()
{
    static const Scratch scratch;
    return scratch.dir;
}

} // namespace

std::string scratch_path(const std::string& name) { return (scratch_dir() / name).string(); }

std::string make_temp_dir(const std::string& name)
{
    const fs::path dir = scratch_dir() / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

std::string failure_path(const std::string& name)
{
    const fs::path dir = JFONT_TEST_FAILURES;
    fs::create_directories(dir);
    return (dir / name).string();
}

} // namespace test
