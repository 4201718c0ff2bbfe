#pragma once

#include <string>

namespace kantibo {

inline constexpr const char* kApplicationTitle = "Kantibo";

struct ProgramVersion {
    int major = 0;
    int minor = 0;
    int revision = 0;
};

// The version this program was built as.
ProgramVersion CurrentProgramVersion();

// Major, minor and revision as whole numbers joined by "." ("7.1.6").
std::string VersionText(const ProgramVersion& version);

// The about box's version label: "Version " and the version text.
std::string VersionLabel(const ProgramVersion& version);

// The mail link's subject: the title, a blank and the version text.
std::string MailSubject(const ProgramVersion& version);

}  // namespace kantibo
