#include "store_cache.h"

namespace hostwin {

namespace {

// Entries each map holds at most before it is emptied, and the bytes of
// kept values: bounds on memory that leave room for 100,000 small values
// (a lookup the map misses costs a read transaction, some twice a hit). A
// value too large to be worth keeping is not kept at all.
constexpr size_t cacheLimit = 131072;
constexpr size_t byteLimit = 32 << 20;
constexpr size_t largestKept = 64 << 10;

size_t bytesOf(const std::string& folded, const StoredValue& value) {
    return folded.size() + value.name.size() + value.data.size() + 64;
}

template <class Map, class Key, class Value> void remember(Map& map, Key&& key, Value&& value) {
    if (map.size() >= cacheLimit) map.clear();
    map.insert_or_assign(std::forward<Key>(key), std::forward<Value>(value));
}

// Emptying a map zeroes every bucket it ever had; a map that was large is
// replaced instead, so that forgetting after another process's commit costs
// the same whatever the store's size.
template <class Map> void empty(Map& map) {
    if (map.bucket_count() > 64)
        Map().swap(map);
    else
        map.clear();
}

} // namespace

void Answers::validate(int64_t dataVersion) {
    if (dataVersion == version_) return;
    forget();
    version_ = dataVersion;
}

void Answers::forget() {
    empty(keys_);
    empty(checks_);
    empty(values_);
    valueBytes_ = 0;
}

bool Answers::key(KeyId base, const std::string& path, KeyId& id) const {
    auto found = keys_.find(Name{base, path});
    if (found == keys_.end()) return false;
    id = found->second;
    return true;
}

void Answers::keepKey(KeyId base, const std::string& path, KeyId id) {
    remember(keys_, Name{base, path}, id);
}

bool Answers::check(KeyId key, LSTATUS& answer) const {
    auto found = checks_.find(key);
    if (found == checks_.end()) return false;
    answer = found->second;
    return true;
}

void Answers::keepCheck(KeyId key, LSTATUS answer) {
    remember(checks_, key, answer);
}

const std::pair<LSTATUS, StoredValue>* Answers::value(KeyId key, const std::string& folded) const {
    auto found = values_.find(Name{key, folded});
    return found == values_.end() ? nullptr : &found->second;
}

void Answers::keepValue(KeyId key, const std::string& folded, LSTATUS answer,
                        const StoredValue& value) {
    size_t bytes = bytesOf(folded, value);
    if (bytes > largestKept) return;
    changedValue(key, folded); // its bytes are counted afresh
    if (valueBytes_ + bytes > byteLimit || values_.size() >= cacheLimit) {
        values_.clear();
        valueBytes_ = 0;
    }
    values_.emplace(Name{key, folded}, std::make_pair(answer, value));
    valueBytes_ += bytes;
}

void Answers::changedValue(KeyId key, const std::string& folded) {
    auto found = values_.find(Name{key, folded});
    if (found == values_.end()) return;
    valueBytes_ -= bytesOf(folded, found->second.second);
    values_.erase(found);
}

} // namespace hostwin
