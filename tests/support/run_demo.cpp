/*
 * Builds a complete environment, forks, and starts the demo in the child with the probe preloaded,
 * while the parent polls until the child ends or time runs out. The probe's findings come back
 * through two files in a folder made for this run, which are read only once the child has ended by
 * itself. Everything the child needs is prepared before the fork, so that it has only to change
 * folder and exec.
 */
#include "run_demo.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace test {

DemoRun run_demo(const std::vector<std::string>& settings, const std::string& dir,
                 int timeout_s)
{
    static int runs = 0;
    const std::string run_dir = make_temp_dir("run-" + std::to_string(++runs));
    const std::string report = run_dir + "/report.txt";
    const std::string log = run_dir + "/log.txt";

    // Defaults first; later entries of the same name replace earlier ones.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    // The caller's own options follow the probe's: detect_leaks=0 becomes
    // verify_asan_link_order=0:detect_leaks=0.
    const char* asan = std::getenv("ASAN_OPTIONS");
    for (const std::string& s : std::vector<std::string>{
             "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
             "SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS=1", "LD_PRELOAD=" JFONT_PROBE_PATH,
             "JFONT_PROBE_REPORT=" + report, "JFONT_PROBE_LOG=" + log,
             // The probe loads ahead of the sanitizer runtime on purpose.
             std::string("ASAN_OPTIONS=verify_asan_link_order=0") + (asan ? ":" : "") +
                 (asan ? asan : "")})
        env.push_back(s);
    for (const std::string& s : settings)
        env.push_back(s);
    std::map<std::string, std::string> merged;
    for (const std::string& s : env) {
        const auto eq = s.find('=');
        // Each name keeps its last entry: an inherited SDL_VIDEODRIVER=x11 gives way to dummy, and
        // that to one in settings.
        merged[s.substr(0, eq)] = s;
    }
    std::vector<std::string> flat;
    for (auto& [name, entry] : merged)
        flat.push_back(entry);
    // These pointers lead into flat's strings, so flat must not change before execve.
    std::vector<char*> envp;
    for (std::string& s : flat)
        envp.push_back(s.data());
    envp.push_back(nullptr);

    const std::string cwd = dir.empty() ? JFONT_DATA_DIR : dir;
    DemoRun run;
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(cwd.c_str()) != 0)
            _exit(127);
        char* argv[] = {const_cast<char*>(JFONT_DEMO_PATH), nullptr};
        execve(JFONT_DEMO_PATH, argv, envp.data());
        // _exit skips the exit handlers and buffers copied from the parent; 127 reports that the
        // demo could not be started.
        _exit(127);
    }
    int wstatus = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_s);
    for (;;) {
        const pid_t done = waitpid(pid, &wstatus, WNOHANG);
        if (done == pid)
            break;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // Waits for the killed child so that no zombie is left. The run returns with no calls,
            // so count gives -1 for every name.
            waitpid(pid, &wstatus, 0);
            run.status = -1000;
            return run;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // An exit code of 3 gives 3; death by signal 11 gives -11.
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -WTERMSIG(wstatus);
    std::ifstream in(report);
    std::string name;
    long value;
    while (in >> name >> value)
        run.calls[name] = value;
    std::ifstream log_in(log);
    for (std::string line; std::getline(log_in, line);)
        run.log.push_back(line);
    return run;
}

} // namespace test
