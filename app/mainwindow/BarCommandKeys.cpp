#include "mainwindow/BarCommandKeys.h"

#include <type_traits>

#include "playback/Dispatchers.h"

namespace kantibo {
namespace {

template <typename Command>
std::optional<BarCommand> Widened(std::optional<Command> command) {
    if (!command) return std::nullopt;
    return BarCommand(*command);
}

}  // namespace

std::optional<BarCommand> ToolBarButtonCommand(std::string_view bar, std::string_view key) {
    if (bar == "PlayBar") {
        if (key == "Batch") return BarCommand(PlayListCommand::Batch);
        return Widened(PlayBarCommandForKey(key));
    }
    if (bar == "PlayListBar") return Widened(PlayListCommandForKey(key));
    if (bar == "ActionBar") return Widened(ActionBarCommandForKey(key));
    if (bar == "Viewbar") return Widened(ViewBarCommandForKey(key));
    return std::nullopt;
}

std::optional<BarCommand> MenuItemCommand(MenuDispatcher dispatcher, std::string_view key) {
    switch (dispatcher) {
    case MenuDispatcher::PlayBar: return Widened(PlayBarCommandForKey(key));
    case MenuDispatcher::PlayList: return Widened(PlayListCommandForKey(key));
    case MenuDispatcher::ViewBar: return Widened(ViewBarCommandForKey(key));
    case MenuDispatcher::ActionBar: return Widened(ActionBarCommandForKey(key));
    case MenuDispatcher::None: break;
    }
    return std::nullopt;
}

void RunBarCommand(KantiboModule1& m, CommandContext& ctx, const BarCommand& command) {
    std::visit(
        [&](auto c) {
            using Command = decltype(c);
            if constexpr (std::is_same_v<Command, PlayBarCommand>) PlayBarAction(m, ctx, c);
            else if constexpr (std::is_same_v<Command, PlayListCommand>) PlayListAction(m, ctx, c);
            else if constexpr (std::is_same_v<Command, ActionBarCommand>) ActionBarAction(m, ctx, c);
            else ViewBarAction(m, ctx, c);
        },
        command);
}

}  // namespace kantibo
