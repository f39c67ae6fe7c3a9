#include "commands.h"

#include "console.h"
#include "regfile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sys/stat.h>

namespace commands {

namespace {

// The file's text: the key and every key below it, each followed by a
// blank line, as the platform writes them.
LSTATUS exportKey(HKEY key, const std::string& name, regfile::Format format, std::string& text,
                  std::string& error) {
    return keys::walk(key, name, true,
                      [&](const std::string& keyName, const std::vector<keys::Value>& values,
                          const std::vector<std::string>&) -> LSTATUS {
                          std::string lines;
                          if (!regfile::keyLine(keyName, lines)) {
                              error = "the key name has a line break, which the file cannot hold";
                              return ERROR_INVALID_DATA;
                          }
                          text += lines;
                          for (const keys::Value& value : values) {
                              if (!regfile::entryLines({value.name, false, value.type, value.data},
                                                       format, lines)) {
                                  error = keyName + ": a value name has a line break, which the "
                                                    "file cannot hold";
                                  return ERROR_INVALID_DATA;
                              }
                              text += lines;
                          }
                          text += "\r\n";
                          return ERROR_SUCCESS;
                      });
}

} // namespace

int exportTo(const keys::Key& target, const std::string& file, const options::Options& options) {
    HKEY key;
    keys::Key stored;
    LSTATUS answer = keys::openStored(target, KEY_READ, key, stored);
    if (answer != ERROR_SUCCESS) return console::fail(target.full(), answer);
    regfile::Format format =
        options.regedit4 ? regfile::Format::Regedit4 : regfile::Format::Version5;
    std::string text = regfile::header(format);
    std::string error;
    answer = exportKey(key, stored.full(), format, text, error);
    RegCloseKey(key);
    if (answer != ERROR_SUCCESS)
        return error.empty() ? console::fail(target.full(), answer) : console::fail(error);
    struct stat info;
    if (!options.overwrite && stat(file.c_str(), &info) == 0 &&
        !console::confirm("File " + file + " already exists. Overwrite"))
        return console::cancelled();
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << regfile::encode(text, format);
    out.close();
    if (!out) return console::fail("cannot write " + file + ": " + std::strerror(errno));
    return console::done();
}

} // namespace commands
