// ctlkit-reg: looks at and changes the host's registry store, in the manner
// of the platform's reg command. It goes through the registry calls only, so
// it works on whatever store the environment names.
#include <windows.h>

#include "commands.h"
#include "console.h"
#include "keys.h"
#include "options.h"

#include <csignal>
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    // Past a file size limit a write fails, and the command says so, rather
    // than the process ending.
    std::signal(SIGXFSZ, SIG_IGN);
    if (argc < 2) return options::badArguments("no command given");
    std::string command = console::upper(argv[1]);
    if (command == "/?" || command == "-?" || command == "-H" || command == "--HELP") {
        std::printf("%s", options::usage);
        return 0;
    }
    if (command == "--VERSION") {
        std::printf("ctlkit-reg %s\n", CTLKIT_REG_VERSION);
        return 0;
    }
    struct Command {
        const char* name;
        const char* options; // the switches it takes, space-separated
        size_t arguments;    // positional ones
        const char* takes;   // and what they are
    };
    static const Command commands[] = {
        {"QUERY", " V VE S ", 1, "KEY"},     {"ADD", " V VE T D F ", 1, "KEY"},
        {"DELETE", " V VE VA F ", 1, "KEY"}, {"EXPORT", " Y A ", 2, "KEY and FILE"},
        {"IMPORT", " ", 1, "FILE"},
    };
    const Command* found = nullptr;
    for (const Command& c : commands)
        if (command == c.name) found = &c;
    if (!found) return options::badArguments(std::string("unknown command ") + argv[1]);
    options::Options options;
    std::string error;
    if (!options::parse(argc, argv, found->options, options, error))
        return options::badArguments(error);
    if (options.positional.size() != found->arguments)
        return options::badArguments(std::string(argv[1]) + " takes " + found->takes);
    if (command == "IMPORT") return commands::importFrom(options.positional[0]);
    keys::Key key;
    if (!keys::parseKey(options.positional[0], key, error)) return console::misused(error);
    if (command == "QUERY") return commands::query(key, options);
    if (command == "ADD") return commands::add(key, options);
    if (command == "DELETE") return commands::remove(key, options);
    return commands::exportTo(key, options.positional[1], options);
}
