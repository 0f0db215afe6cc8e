// Locales compiled for a test run: the tests must not depend on the locales
// that the machine happens to have. Plain C++, for GoogleTest and Qt tests.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

extern char** environ;

namespace gearspan::testing {

// A private folder of compiled locales, for LOCPATH; removed when destroyed.
class TestLocales {
public:
    TestLocales() : folder_(std::filesystem::temp_directory_path() / ("gearspan-locales-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(folder_);
    }
    ~TestLocales()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    TestLocales(const TestLocales&) = delete;
    TestLocales& operator=(const TestLocales&) = delete;

    // Compiles `name` (such as "de_DE") in UTF-8 as "<name>.UTF-8"; true when
    // the locale can be used. localedef exits with 1 on mere warnings but
    // still writes the locale, so the result is judged by the files.
    bool Build(const std::string& name) const { return Compile(name, "UTF-8", name + ".UTF-8"); }

    // Compiles a locale `name` (in ASCII, which compiles in an instant)
    // whose decimal separator is the one character `mark`: any byte, even
    // one no real locale uses, for testing what a program does with it.
    bool BuildWithDecimalMark(const std::string& name, char mark) const
    {
        const std::string source = (folder_ / (name + ".source")).string();
        char code[8];
        std::snprintf(code, sizeof code, "%04X", static_cast<unsigned>(static_cast<unsigned char>(mark)));
        std::ofstream(source) << "LC_NUMERIC\ndecimal_point \"<U" << code
                              << ">\"\nthousands_sep \"\"\ngrouping -1\nEND LC_NUMERIC\n";
        return Compile(source, "ANSI_X3.4-1968", name);
    }

    // The folder to put into LOCPATH.
    std::string Folder() const { return folder_.string(); }

private:
    // Runs localedef on `source` (a locale name or a definition file) with
    // the character map `charmap`, into the locale `localeName`.
    bool Compile(const std::string& source, const char* charmap, const std::string& localeName) const
    {
        const std::string target = (folder_ / localeName).string();
        if (!std::filesystem::exists(target + "/LC_NUMERIC")) {
            char* argv[] = {const_cast<char*>("localedef"),    const_cast<char*>("-c"),
                            const_cast<char*>("-i"),           const_cast<char*>(source.c_str()),
                            const_cast<char*>("-f"),           const_cast<char*>(charmap),
                            const_cast<char*>(target.c_str()), nullptr};
            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init(&actions);
            posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
            posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
            pid_t pid = 0;
            int status = -1;
            if (posix_spawnp(&pid, "localedef", &actions, nullptr, argv, environ) == 0)
                waitpid(pid, &status, 0);
            posix_spawn_file_actions_destroy(&actions);
        }
        return std::filesystem::exists(target + "/LC_NUMERIC");
    }

    std::filesystem::path folder_;
};

}  // namespace gearspan::testing
