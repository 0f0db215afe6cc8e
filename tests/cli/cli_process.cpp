/*
 * Starts the gearspan-cli executable with posix_spawn and collects its output and exit status.
 * RunCli serves single runs: input, output and errors go through files in a fresh directory, so
 * the child can write any amount while the parent simply waits. CliCoprocess serves dialogues: two
 * pipes stay open, and text read beyond the current line is kept for the next ReadLine. Its Wait
 * closes the input before it waits, and the destructor kills a child that has not been waited for.
 */
#include "cli_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

// POSIX leaves the declaration of environ to the program.
extern char** environ;

namespace gearspan::testing {

namespace {

// Reads in binary mode, so bytes arrive unchanged. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadWhole(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// The names include the equals sign, so LANG= does not match an entry such as LANGUAGE=de.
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
    // mkdtemp replaces the six X in place, which is why the string must be writable and is itself
    // the result. Removing the directory is left to the caller.
    std::string pattern = (std::filesystem::temp_directory_path() / "gearspan-cli-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    return pattern;
}

CliRun RunCli(const std::vector<std::string>& arguments, const CliOptions& options)
{
    const std::filesystem::path dir = MakeTemporaryDirectory();
    const std::string inPath = (dir / "in").string();
    // Writing to /dev/full fails as on a full disk, which lets a test see how the program handles
    // lost output.
    const std::string outPath = options.outputToFullDevice ? "/dev/full" : (dir / "out").string();
    const std::string errPath = (dir / "err").string();
    // The temporary stream is destroyed at the end of this statement, so the input is flushed and
    // closed before the child opens it.
    std::ofstream(inPath, std::ios::binary) << options.input;

    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e)
        if (!IsLocaleVariable(*e))
            environment.emplace_back(*e);
    // Added after the filter, so a test can set LC_ALL itself although the inherited one was
    // dropped.
    for (const auto& [name, value] : options.environment)
        environment.push_back(name + "=" + value);

    // Under a limit, a shell sets it and then becomes the program.
    const std::string limitScript =
        options.addressSpaceLimitKiB
            ? "ulimit -v " + std::to_string(*options.addressSpaceLimitKiB) + " && exec \"$0\" \"$@\""
            : std::string();
    // With sh -c, the first argument after the script becomes $0 and the others $@. The program
    // path is therefore pushed in both cases: as $0 for the script, or as the program to start.
    // Because the script uses exec, the process waited for is the program itself.
    std::vector<char*> argv;
    if (options.addressSpaceLimitKiB) {
        argv.push_back(const_cast<char*>("/bin/sh"));
        argv.push_back(const_cast<char*>("-c"));
        argv.push_back(const_cast<char*>(limitScript.c_str()));
    }
    argv.push_back(const_cast<char*>(GEARSPAN_CLI_PATH));
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // Holds pointers into the strings of environment, so it is filled only after that vector has
    // stopped growing.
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
    const int spawnError = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself and does not report through errno.
    if (spawnError != 0)
        throw std::runtime_error(std::string("cannot start gearspan-cli: ") + std::strerror(spawnError));

    int waitStatus = 0;
    waitpid(pid, &waitStatus, 0);
    CliRun run;
    // A child ended by a signal has no exit status and gives -1, which no normal exit can produce.
    run.status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
    if (!options.outputToFullDevice)
        run.out = ReadWhole(dir / "out");
    run.err = ReadWhole(dir / "err");
    std::filesystem::remove_all(dir);
    return run;
}

CliCoprocess::CliCoprocess(const std::vector<std::string>& arguments)
{
    int input[2];
    int output[2];
    if (pipe(input) != 0 || pipe(output) != 0)
        throw std::runtime_error("pipe failed");
    std::vector<char*> argv{const_cast<char*>(GEARSPAN_CLI_PATH)};
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the child in the order they are added: the pipe ends are first copied to
    // 0 and 1, then the originals are closed. If the child kept input[1], it would hold its own
    // input open and never see the end.
    posix_spawn_file_actions_adddup2(&actions, input[0], 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    for (const int fd : {input[0], input[1], output[0], output[1]})
        posix_spawn_file_actions_addclose(&actions, fd);
    const int spawnError = posix_spawn(&pid_, GEARSPAN_CLI_PATH, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent gives up the child's ends. With output[1] still open here, ReadLine could not
    // notice that the child had closed its output.
    close(input[0]);
    close(output[1]);
    toChild_ = input[1];
    fromChild_ = output[0];
    if (spawnError != 0)
        throw std::runtime_error(std::string("cannot start gearspan-cli: ") + std::strerror(spawnError));
}

CliCoprocess::~CliCoprocess()
{
    // Wait sets pid_ to -1, so a finished child is not signalled again. The test matters for
    // another reason too: kill with -1 would address every process the user may signal.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        Wait();
    }
    if (fromChild_ >= 0)
        close(fromChild_);
}

void CliCoprocess::Write(const std::string& text)
{
    // A closed pipe must fail the write, not end the test.
    signal(SIGPIPE, SIG_IGN);
    // A pipe may take only part of the text at once, so the loop goes on from the first byte not
    // yet written.
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t count = write(toChild_, text.data() + done, text.size() - done);
        if (count <= 0)
            throw std::runtime_error("cannot write to gearspan-cli");
        done += static_cast<std::size_t>(count);
    }
}

std::string CliCoprocess::ReadLine(std::chrono::milliseconds timeout)
{
    // The deadline covers the whole call. Output that trickles in without a line feed does not
    // extend it.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Looks at the stored text before reading, since one read can bring several lines and no
        // further data may follow.
        const std::size_t feed = pending_.find('\n');
        if (feed != std::string::npos) {
            std::string line = pending_.substr(0, feed + 1);
            pending_.erase(0, feed + 1);
            return line;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd request{fromChild_, POLLIN, 0};
        // The time left is checked first because a negative timeout would make poll wait without
        // limit.
        if (left.count() <= 0 || poll(&request, 1, static_cast<int>(left.count())) <= 0)
            break;
        char buffer[4096];
        const ssize_t count = read(fromChild_, buffer, sizeof buffer);
        if (count <= 0)
            break;
        pending_.append(buffer, static_cast<std::size_t>(count));
    }
    // Hands out the incomplete rest and empties the store. The caller recognises this case by the
    // missing line feed.
    return std::exchange(pending_, std::string());
}

void CliCoprocess::CloseInput()
{
    if (toChild_ >= 0)
        close(toChild_);
    // Marks the pipe as closed, so Wait can call this again without closing a descriptor that now
    // belongs to something else.
    toChild_ = -1;
}

int CliCoprocess::Wait()
{
    // A program that reads to the end of its input would otherwise never exit, and waitpid would
    // block.
    CloseInput();
    int waitStatus = 0;
    waitpid(pid_, &waitStatus, 0);
    pid_ = -1;
    return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
}

}  // namespace gearspan::testing
