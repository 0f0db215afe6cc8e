#include "cli_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace gearspan::testing {

namespace {

std::string ReadWhole(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

bool IsLocaleVariable(std::string_view entry)
{
    for (const std::string_view name : {"LANG=", "LC_ALL=", "LC_NUMERIC="})
        if (entry.substr(0, name.size()) == name)
            return true;
    return false;
}

}  // namespace

std::string MakeTemporaryDirectory()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "gearspan-cli-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    return pattern;
}

CliRun RunCli(const std::vector<std::string>& arguments, const CliOptions& options)
{
    const std::filesystem::path dir = MakeTemporaryDirectory();
    const std::string inPath = (dir / "in").string();
    const std::string outPath = options.outputToFullDevice ? "/dev/full" : (dir / "out").string();
    const std::string errPath = (dir / "err").string();
    std::ofstream(inPath, std::ios::binary) << options.input;

    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e)
        if (!IsLocaleVariable(*e))
            environment.emplace_back(*e);
    for (const auto& [name, value] : options.environment)
        environment.push_back(name + "=" + value);

    std::vector<char*> argv{const_cast<char*>(GEARSPAN_CLI_PATH)};
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawnError = posix_spawn(&pid, GEARSPAN_CLI_PATH, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawnError != 0)
        throw std::runtime_error(std::string("cannot start gearspan-cli: ") + std::strerror(spawnError));

    int waitStatus = 0;
    waitpid(pid, &waitStatus, 0);
    CliRun run;
    run.status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
    if (!options.outputToFullDevice)
        run.out = ReadWhole(dir / "out");
    run.err = ReadWhole(dir / "err");
    std::filesystem::remove_all(dir);
    return run;
}

}  // namespace gearspan::testing
