/*
 * Builds the version triple from the KANTIBO_VERSION_ macros and formats it as dotted text for the
 * about box label and the mail subject.
 */
#include "mainwindow/ProgramVersion.h"

namespace kantibo {

ProgramVersion CurrentProgramVersion() {
    return {KANTIBO_VERSION_MAJOR, KANTIBO_VERSION_MINOR, KANTIBO_VERSION_PATCH};
}

std::string VersionText(const ProgramVersion& version) {
    return std::to_string(version.major) + "." + std::to_string(version.minor) + "." +
           std::to_string(version.revision);
}

std::string VersionLabel(const ProgramVersion& version) { return "Version " + VersionText(version); }

std::string MailSubject(const ProgramVersion& version) {
    // For example, version 7.1.6 gives "Kantibo 7.1.6".
    return std::string(kApplicationTitle) + " " + VersionText(version);
}

}  // namespace kantibo
