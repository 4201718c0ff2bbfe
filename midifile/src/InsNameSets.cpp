#include "InsNameSets.h"

#include <unordered_set>

namespace qz {
namespace {

const InsSectionLine* LastBase(const InsSection& section) {
    const InsSectionLine* base = nullptr;
    for (const InsSectionLine& line : section.lines)
        if (line.isBase) base = &line;
    return base;
}

bool HasNumberName(const InsNames& names, int32_t number) {
    const auto index = static_cast<size_t>(number);
    return names[index] == DefaultNumberNames()[index];
}

}  // namespace

std::string CWInsNoteSet::KeyName(int32_t key) const {
    const auto found = named_.find(key);
    return found != named_.end() ? found->second : DefaultNoteNames()[static_cast<size_t>(key)];
}

void CWInsNoteSet::Apply(const CWInsNoteSet& other) {
    for (const auto& [key, name] : other.named_) named_[key] = name;
}

std::string CWInsPatchSet::KeyName(int32_t program, int32_t key) const {
    const auto found = keys_.find(program);
    return found != keys_.end() ? found->second.KeyName(key) : DefaultNoteNames()[static_cast<size_t>(key)];
}

void CWInsPatchSet::AssignKeys(int32_t program, const CWInsNoteSet& keys) {
    if (HasNoteSet(program)) keys_[program].Apply(keys);
}

void CWInsControllerSet::NameIfUnnamed(int32_t controller, const std::string& name) {
    if (HasNumberName(names_, controller)) names_[static_cast<size_t>(controller)] = name;
}

const std::string* CWInsParamSet::Find(int32_t number) const {
    for (const InsNumberedName& entry : entries_)
        if (entry.number == number) return &entry.name;
    return nullptr;
}

CWInsPatchSet InsNameSetBuilder::PatchSet(const std::string& label) { return CWInsPatchSet(PatchNames(label)); }

std::shared_ptr<const InsPatchNames> InsNameSetBuilder::PatchNames(const std::string& label) {
    // Walk the bases (the last "BasedOn=" of each section counts) to the end
    // of the chain, to a section resolved before, or to a label met before.
    std::vector<std::string> chain;
    std::unordered_set<std::string> seen;
    std::shared_ptr<const InsPatchNames> base;
    std::string current = label;
    while (true) {
        if (const auto resolved = patchNames_.find(current); resolved != patchNames_.end()) {
            base = resolved->second;
            break;
        }
        if (!seen.insert(current).second) break;
        chain.push_back(current);
        const InsSectionLine* next = LastBase(sections_.Get(current, InsNumberRange::Names128));
        if (!next) break;
        current = next->text;
    }
    for (auto section = chain.rbegin(); section != chain.rend(); ++section) base = ResolvePatchNames(*section, base);
    return base;
}

std::shared_ptr<const InsPatchNames> InsNameSetBuilder::ResolvePatchNames(
    const std::string& label, const std::shared_ptr<const InsPatchNames>& base) {
    auto names = std::make_shared<InsPatchNames>();
    names->names = DefaultNumberNames();
    for (const InsSectionLine& line : sections_.Get(label, InsNumberRange::Names128).lines) {
        if (line.isBase) continue;
        names->names[static_cast<size_t>(line.number)] = line.text;
        names->ownNames.set(static_cast<size_t>(line.number));
    }
    if (base) {
        for (int32_t program = 0; program < kInsNameCount; ++program)
            if (HasNumberName(names->names, program))
                names->names[static_cast<size_t>(program)] = base->names[static_cast<size_t>(program)];
    }
    patchNames_[label] = names;
    return names;
}

CWInsControllerSet InsNameSetBuilder::ControllerSet(const std::string& label) {
    CWInsControllerSet set;
    std::unordered_set<std::string> read;
    std::string current = label;
    while (read.insert(current).second) {
        std::string base;
        for (const InsSectionLine& line : sections_.Get(current, InsNumberRange::Names128).lines) {
            if (line.isBase)
                base = line.text;
            else
                set.NameIfUnnamed(line.number, line.text);
        }
        if (base.empty()) break;
        current = base;
    }
    return set;
}

CWInsParamSet InsNameSetBuilder::ParamSet(const std::string& label) {
    CWInsParamSet set;
    std::unordered_set<std::string> read;
    std::string current = label;
    while (read.insert(current).second) {
        std::string base;
        for (const InsSectionLine& line : sections_.Get(current, InsNumberRange::Params).lines) {
            if (line.isBase)
                base = line.text;
            else
                set.Append(line.number, line.text);
        }
        if (base.empty()) break;
        current = base;
    }
    return set;
}

const CWInsNoteSet& InsNameSetBuilder::NoteNames(const std::string& label) {
    if (const auto found = noteNames_.find(label); found != noteNames_.end()) return found->second;
    // The sections being read, innermost last; a base is read at its line.
    struct Reading {
        std::string label;
        const InsSection* section;
        size_t next = 0;
        CWInsNoteSet keys;
    };
    std::vector<Reading> stack;
    std::unordered_set<std::string> active;
    const auto open = [&](const std::string& name) {
        active.insert(name);
        stack.push_back({name, &sections_.Get(name, InsNumberRange::Names128), 0, {}});
    };
    open(label);
    while (!stack.empty()) {
        Reading& reading = stack.back();
        if (reading.next == reading.section->lines.size()) {
            Reading done = std::move(reading);
            stack.pop_back();
            active.erase(done.label);
            const CWInsNoteSet& keys = noteNames_.emplace(done.label, std::move(done.keys)).first->second;
            if (!stack.empty()) stack.back().keys.Apply(keys);
            continue;
        }
        const InsSectionLine& line = reading.section->lines[reading.next++];
        if (!line.isBase) {
            reading.keys.Name(line.number, line.text);
        } else if (const auto base = noteNames_.find(line.text); base != noteNames_.end()) {
            reading.keys.Apply(base->second);
        } else if (!active.contains(line.text)) {
            open(line.text);
        }
    }
    return noteNames_.at(label);
}

}  // namespace qz
