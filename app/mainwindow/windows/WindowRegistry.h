#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ModuleState.h"
#include "playback/CommandContext.h"
#include "playback/ViewWindows.h"

namespace kantibo {

// The program's other windows by name. A window is made by its factory the
// first time it is used, hidden, and stays loaded (closing it only hides it)
// until it is unloaded; the registry owns it, so a view never deletes itself
// on close. Names without a factory are ignored: a view that does not exist
// yet is simply not created.
class WindowRegistry : public ViewWindows {
public:
    using Factory = std::function<std::unique_ptr<QWidget>()>;

    WindowRegistry() = default;
    ~WindowRegistry() override;
    WindowRegistry(const WindowRegistry&) = delete;
    WindowRegistry& operator=(const WindowRegistry&) = delete;

    // The window's object name is set to `name`.
    void Register(const std::string& name, Factory factory);

    // The loaded window, or null.
    QWidget* Find(const std::string& name) const;
    // The window, created hidden when needed; null when it has no factory.
    QWidget* Get(const std::string& name);
    // Names of the loaded windows, oldest first.
    std::vector<std::string> LoadOrder() const;
    // Unloads one window.
    void Unload(const std::string& name);
    // Unloads every loaded window, newest first.
    void UnloadAll();

    bool Exists(const std::string& name) const override;
    bool IsLoaded(const std::string& name) const override;
    void Show(const std::string& name) override;
    void BringToFront(const std::string& name) override;
    void Hide(const std::string& name) override;
    void SetCaption(const std::string& name, const std::string& caption) override;
    std::string ControlText(const std::string& window, const std::string& control) override;
    void SetControlTextIfLoaded(const std::string& window, const std::string& control,
                                const std::string& text) override;
    void UnloadViewForms() override;
    void Preset(const std::string& name, const std::string& key) override;

private:
    struct Loaded {
        std::string name;
        std::unique_ptr<QWidget> window;
    };
    std::map<std::string, Factory> factories_;
    std::vector<Loaded> loaded_;  // in load order
};

// Registers every view window the program has. New windows are added here.
void RegisterViewWindows(WindowRegistry& registry, KantiboModule1& m, CommandContext& ctx);

}  // namespace kantibo
