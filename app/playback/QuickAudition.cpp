/*
 * Plays short samples of a loaded style by walking its marker list and handing each auditioned
 * section name to the playSingleSection callback in turn. Stop is disabled during the walk and
 * enabled again at the end, whatever was played.
 */
#include "playback/QuickAudition.h"

#include <algorithm>
#include <string>

#include "foundation/UiPort.h"
#include "playback/MainWindowPort.h"

namespace kantibo {
namespace {

std::string SectionNameOf(const std::string& markerEntry) {
    const size_t semicolon = markerEntry.find(';');
    // The name is what follows the first semicolon, so "x;Main B" gives "Main B"; an entry without
    // a semicolon is the name whole.
    return semicolon == std::string::npos ? markerEntry : markerEntry.substr(semicolon + 1);
}

bool IsAuditioned(const std::string& name) {
    return std::any_of(std::begin(kAuditionedSections), std::end(kAuditionedSections),
                       [&](const char* section) { return name == section; });
}

}  // namespace

bool QuickAudition(KantiboModule1& m, CommandContext& ctx) {
    bool endingPlayed = false;
    for (const std::string& entry : m.style.MarkerList) {
        // An empty entry ends the walk; later entries are never looked at.
        if (entry.empty()) break;
        const std::string name = SectionNameOf(entry);
        ctx.window.SetPlayBarButtonEnabled(PlayBarButton::Stop, false);
        if (!IsAuditioned(name)) continue;
        m.player.SectionLoaded = true;
        ctx.ui.SetStatusText("Playing quick audition of style section : " + name);
        ctx.window.Repaint();
        if (ctx.playSingleSection) {
            ctx.playSingleSection(m, name);
            // Ending B counts as played only when the callback exists.
            if (name == "Ending B") endingPlayed = true;
        }
    }
    ctx.window.SetPlayBarButtonEnabled(PlayBarButton::Stop, true);
    ctx.ui.SetStatusText("Ready. Click Play, Save or any View bar button");
    return endingPlayed;
}

}  // namespace kantibo
