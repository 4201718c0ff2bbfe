#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kantibo {

// An ordered map from text keys to text items, as the voice, icon and style
// name lists use it: adding a key twice raises error 457, looking up a
// missing key raises error 5. Keys compare exactly.
class Collection {
public:
    void Add(const std::string& item, const std::string& key);
    const std::string& Item(const std::string& key) const;
    bool Contains(const std::string& key) const { return index_.contains(key); }
    void Remove(const std::string& key);
    size_t Count() const { return entries_.size(); }
    // (key, item) pairs in the order they were added.
    const std::vector<std::pair<std::string, std::string>>& Entries() const { return entries_; }

private:
    std::vector<std::pair<std::string, std::string>> entries_;
    std::unordered_map<std::string, size_t> index_;
};

}  // namespace kantibo
