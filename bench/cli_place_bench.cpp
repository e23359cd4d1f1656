// velmora-cli as a whole process, as a user or a script runs it: a place given by a city's
// name against the same place given by coordinates. A name should cost at most 1.5 times
// the coordinates: the gazetteer is built in and read where a name is looked up, and
// looking one up must stay small beside what starting the program and working out the
// report take. A name the gazetteer does not know, which it compares with every name for
// the close ones to offer, is timed too.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs velmora-cli with the arguments, its output and errors thrown away, and waits for
// it; the exit status.
int RunCli(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    std::string program = VELMORA_CLI;
    argv.push_back(program.data());
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, VELMORA_CLI, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

// range(0): 0 coordinates, 1 the same city by its Russian name, 2 by its English name with
// its country, 3 a name the gazetteer does not know.
void BM_CliReportAtPlace(benchmark::State& state) {
    static const std::vector<std::string> kPlaces = {"55.0415,82.9346", "Новосибирск",
                                                     "Novosibirsk, Russia", "Novosibrsk"};
    const std::string& place = kPlaces[static_cast<std::size_t>(state.range(0))];
    const int expected = state.range(0) == 3 ? 2 : 0;
    for (auto _ : state) {
        if (RunCli({"--at", place, "2025-08-09T12:00"}) != expected) {
            state.SkipWithError("velmora-cli did not answer as it should");
            break;
        }
    }
    state.SetLabel(place);
}
BENCHMARK(BM_CliReportAtPlace)->DenseRange(0, 3)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
