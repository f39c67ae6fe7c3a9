#include "key_walk.h"

#include <utility>

namespace hostwin {

namespace {

thread_local bool inVisit = false;

// Marks the thread as inside a visit until the visit returns.
class Visiting {
public:
    Visiting() { inVisit = true; }
    ~Visiting() { inVisit = false; }
    Visiting(const Visiting&) = delete;
    Visiting& operator=(const Visiting&) = delete;
};

} // namespace

bool visiting() {
    return inVisit;
}

LSTATUS Cursor::step(Store& store, KeyId key, bool values, DWORD index, StoredValue& item) {
    Store::Item found;
    LSTATUS answer;
    if (placed_ && index == index_ && index != 0) // 0 begins a walk afresh
        answer =
            store.item(values ? Store::ValueFrom : Store::SubKeyFrom, key, index, order_, found);
    else if (placed_ && index == index_ + 1)
        answer =
            store.item(values ? Store::ValueAfter : Store::SubKeyAfter, key, index, order_, found);
    else
        answer = store.item(values ? Store::ValueAt : Store::SubKey, key, index, "", found);
    placed_ = answer == ERROR_SUCCESS;
    if (!placed_) return answer;
    index_ = index;
    order_ = std::move(found.order);
    item = std::move(found.value);
    return ERROR_SUCCESS;
}

LSTATUS walkKeys(Store& store, KeyId key, bool deep, const KeyVisit& visit) {
    Store::Reading reading(store);
    if (reading.answer() != ERROR_SUCCESS) return reading.answer();
    struct Pending {
        KeyId id;
        std::string path;
    };
    std::vector<Pending> pending{{key, ""}};
    std::vector<StoredValue> values;
    std::vector<std::pair<KeyId, std::string>> subKeys;
    std::vector<std::string> names;
    while (!pending.empty()) {
        Pending at = std::move(pending.back());
        pending.pop_back();
        LSTATUS answer = store.list(at.id, values, subKeys);
        if (answer != ERROR_SUCCESS) return answer;
        names.clear();
        for (const auto& subKey : subKeys) names.push_back(subKey.second);
        {
            Visiting marked;
            answer = visit(at.path, values, names);
        }
        if (answer != ERROR_SUCCESS) return answer;
        for (size_t i = deep ? subKeys.size() : 0; i-- > 0;)
            pending.push_back({subKeys[i].first, at.path.empty()
                                                     ? subKeys[i].second
                                                     : at.path + "\\" + subKeys[i].second});
    }
    return ERROR_SUCCESS;
}

} // namespace hostwin
