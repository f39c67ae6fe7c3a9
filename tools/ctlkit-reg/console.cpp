#include "console.h"

#include <hostwin/hostwin.h>

#include <cctype>
#include <cstdio>
#include <iostream>

namespace console {

int done() {
    std::printf("The operation completed successfully.\n");
    return 0;
}

int fail(const std::string& message) {
    std::fprintf(stderr, "ctlkit-reg: error: %s\n", message.c_str());
    return 1;
}

int misused(const std::string& message) {
    fail(message);
    return 2;
}

int fail(const std::string& what, LSTATUS answer, const std::string& after) {
    std::string problem = hostwin_registry_problem();
    return fail(what + ": " + describe(answer) + (problem.empty() ? "" : " (" + problem + ")") +
                after);
}

std::string describe(LSTATUS answer) {
    switch (answer) {
    case ERROR_FILE_NOT_FOUND:
        return "it does not exist";
    case ERROR_ACCESS_DENIED:
        return "access is denied (a key with subkeys, a root key, or a store that cannot be "
               "written)";
    case ERROR_BAD_PATHNAME:
        return "a key path must not begin with a backslash";
    case ERROR_INVALID_PARAMETER:
        return "the name is too long, or the key would be more than 512 levels deep";
    case ERROR_MORE_DATA:
        return "the name is too long";
    case ERROR_BADDB:
        return "the store is damaged or is not a registry store";
    case ERROR_CANTOPEN:
        return "the store cannot be opened or made";
    case ERROR_BUSY:
        return "the store stayed busy; try again";
    case ERROR_CANTWRITE:
        return "the store cannot be written: the disk is full or a file size limit was reached";
    case ERROR_REGISTRY_IO_FAILED:
        return "reading or writing the store failed";
    case ERROR_NOT_ENOUGH_MEMORY:
        return "there is not enough memory";
    case ERROR_KEY_DELETED:
        return "the key was deleted, or the store replaced, meanwhile";
    case ERROR_NO_MORE_ITEMS:
        return "the key changed while it was being read";
    case ERROR_INVALID_HANDLE:
        return "the key's handle is not valid";
    default:
        return "the registry gave an answer this command does not know (" + std::to_string(answer) +
               ")";
    }
}

bool confirm(const std::string& question) {
    std::printf("%s (Yes/No)? ", question.c_str());
    std::fflush(stdout);
    std::string answer;
    if (!std::getline(std::cin, answer)) {
        std::printf("\n");
        return false;
    }
    answer = upper(answer);
    return answer == "Y" || answer == "YES";
}

int cancelled() {
    std::printf("The operation was cancelled.\n");
    return 1;
}

std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string valueName(const std::string& name) {
    return name.empty() ? "(Default)" : name;
}

} // namespace console
