#pragma once

// The name sets an instrument definition is built from, and the builder that
// reads them with their "BasedOn=" inheritance. Each kind inherits by its
// own rule:
//  - patch names: the section's own names win; programs it leaves at their
//    number name take the base's names; only its own programs carry key names;
//  - note names: a base is read in place, so lines after "BasedOn=" overwrite
//    the base and lines before it are overwritten;
//  - controller names: the first name for a number wins, the base fills the
//    rest after the section;
//  - RPN and NRPN names: a list, the section's own entries first, then the
//    base's; a lookup takes the first entry with the number.
// A base that leads back to a section already being read is not followed
// again, so a cyclic file ends instead of recursing without end. Chains are
// walked without recursion, and each section is resolved once per build.

#include <bitset>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "InsDefaultTables.h"
#include "InsSections.h"

namespace qz {

struct InsNumberedName {
    int32_t number = 0;
    std::string name;
};

// Key names of one program: the default note names, with the names its note
// sections gave.
class CWInsNoteSet {
public:
    std::string KeyName(int32_t key) const;  // key 0 to 127
    void Name(int32_t key, const std::string& name) { named_[key] = name; }
    void Apply(const CWInsNoteSet& other);

private:
    std::map<int32_t, std::string> named_;
};

// Program names of one patch section after inheritance; shared by every bank
// that names the same section.
struct InsPatchNames {
    InsNames names;
    std::bitset<kInsNameCount> ownNames;  // programs the section names itself
};

class CWInsPatchSet {
public:
    explicit CWInsPatchSet(std::shared_ptr<const InsPatchNames> names) : names_(std::move(names)) {}

    // Program 0 to 127.
    const std::string& ProgramName(int32_t program) const { return names_->names[static_cast<size_t>(program)]; }
    // Only programs that the patch section names have a note set.
    bool HasNoteSet(int32_t program) const { return names_->ownNames.test(static_cast<size_t>(program)); }
    // Key 0 to 127 of a program; the default note name without a note set.
    std::string KeyName(int32_t program, int32_t key) const;
    // Reads key names into the program's note set; nothing when it has none.
    void AssignKeys(int32_t program, const CWInsNoteSet& keys);

private:
    std::shared_ptr<const InsPatchNames> names_;
    std::map<int32_t, CWInsNoteSet> keys_;
};

class CWInsControllerSet {
public:
    CWInsControllerSet() : names_(DefaultNumberNames()) {}

    const std::string& Name(int32_t controller) const { return names_[static_cast<size_t>(controller)]; }
    const InsNames& names() const { return names_; }
    // Only a controller still at its number name takes the name.
    void NameIfUnnamed(int32_t controller, const std::string& name);

private:
    InsNames names_;
};

class CWInsParamSet {
public:
    // The first entry with the number, or null.
    const std::string* Find(int32_t number) const;
    const std::vector<InsNumberedName>& entries() const { return entries_; }
    void Append(int32_t number, const std::string& name) { entries_.push_back({number, name}); }

private:
    std::vector<InsNumberedName> entries_;
};

// Builds the sets of one definition from the file's sections.
class InsNameSetBuilder {
public:
    explicit InsNameSetBuilder(const InsText& text) : sections_(text) {}

    CWInsPatchSet PatchSet(const std::string& label);
    CWInsControllerSet ControllerSet(const std::string& label);
    CWInsParamSet ParamSet(const std::string& label);
    // The key names a note section gives, its bases read in place.
    const CWInsNoteSet& NoteNames(const std::string& label);

private:
    std::shared_ptr<const InsPatchNames> PatchNames(const std::string& label);
    std::shared_ptr<const InsPatchNames> ResolvePatchNames(const std::string& label,
                                                           const std::shared_ptr<const InsPatchNames>& base);

    InsSectionCache sections_;
    std::unordered_map<std::string, std::shared_ptr<const InsPatchNames>> patchNames_;
    std::unordered_map<std::string, CWInsNoteSet> noteNames_;
};

}  // namespace qz
