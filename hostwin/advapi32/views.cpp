#include "views.h"

#include "roots.h"

namespace hostwin {

void enterView(const std::string& basePath, REGSAM access, std::vector<std::string>& names) {
    if (!(access & KEY_WOW64_32KEY)) return;
    static const std::string machine = fold("HKEY_LOCAL_MACHINE");
    if (basePath != machine || names.empty() || fold(names[0]) != "software") return;
    if (names.size() > 1 && fold(names[1]) == "wow6432node") return;
    names.insert(names.begin() + 1, "Wow6432Node");
}

std::string enterView(HKEY root, const char* subKey, REGSAM access) {
    std::string path = subKey ? subKey : "";
    // A leading separator is refused as it is given.
    if (!(access & KEY_WOW64_32KEY) || root != HKEY_LOCAL_MACHINE || path.empty() ||
        path[0] == '\\')
        return path;
    std::vector<std::string> names;
    for (size_t start = 0, end; start <= path.size(); start = end + 1) {
        end = path.find('\\', start);
        if (end == std::string::npos) end = path.size();
        if (end > start) names.push_back(path.substr(start, end - start));
    }
    size_t before = names.size();
    enterView(fold("HKEY_LOCAL_MACHINE"), access, names);
    if (names.size() == before) return path;
    std::string entered;
    for (const std::string& name : names) entered += (entered.empty() ? "" : "\\") + name;
    return entered;
}

} // namespace hostwin
