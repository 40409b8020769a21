// The tests' virtual X server on Linux: Xvfb forked with -displayfd, which
// writes the display's number once the server takes connections, and
// stopped as the test ends, or dies; and Mesa set up for the tests' GL.
#include "x_server.h"

#include <csignal>
#include <dlfcn.h>
#include <link.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test {
namespace {

pid_t server = 0;

void stop_server()
{
    if (server > 0) {
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
        server = 0;
    }
}

// NOTE: llvmpipe rasterises on threads of its own, one a core, and Mesa's
// shader cache writes on another (into ~/.cache). Under LeakSanitizer those
// threads, still ending as the program ends, can crash its check of the
// whole process, by chance and only on a loaded machine. On the drawing
// thread itself llvmpipe draws the same pixels, with no cache to keep: the
// tests' GL then starts no thread at all.
void set_up_mesa()
{
    setenv("LP_NUM_THREADS", "0", 1);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
}

std::string started()
{
    set_up_mesa();
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0)
        return "no pipe to Xvfb";
    const pid_t child = fork();
    if (child < 0)
        return "no fork for Xvfb";
    if (child == 0) {
        // A test that dies takes its server along, which atexit would not.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(pipe_ends[0]);
        const std::string fd = std::to_string(pipe_ends[1]);
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24",
               "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipe_ends[1]);
    server = child;
    std::atexit(stop_server);
    std::string number;
    char c;
    while (read(pipe_ends[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(pipe_ends[0]);
    if (number.empty())
        return "Xvfb did not start (is the xvfb package installed?)";
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return "";
}

} // namespace

std::string start_x_server()
{
    static const std::string why = started();
    return why;
}

void keep_libraries()
{
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name && *info->dlpi_name)
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

} // namespace test
