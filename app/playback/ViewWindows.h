#pragma once

#include <string>

namespace kantibo {

// The program's other windows by name ("frmVoiceView", "frmVolume",
// "frmminiKantibo" ...). A window is created hidden the first time it is
// used and stays loaded until it is unloaded. A name with no window yet is
// ignored by every call.
class ViewWindows {
public:
    virtual ~ViewWindows() = default;

    // A window of that name can be created.
    virtual bool Exists(const std::string& name) const = 0;
    virtual bool IsLoaded(const std::string& name) const = 0;
    // Creates the window when needed, shows it without making it modal and
    // brings it to the front.
    virtual void Show(const std::string& name) = 0;
    // Brings a shown window to the front; a hidden one stays hidden.
    virtual void BringToFront(const std::string& name) = 0;
    virtual void Hide(const std::string& name) = 0;
    // Sets the window's caption, creating it hidden when needed.
    virtual void SetCaption(const std::string& name, const std::string& caption) = 0;
    // The text (caption) of a control of a window; the window is created
    // hidden when needed. Empty when there is no such control.
    virtual std::string ControlText(const std::string& window, const std::string& control) = 0;
    // Sets the text of a control of a window that is loaded; does nothing
    // when the window is not loaded.
    virtual void SetControlTextIfLoaded(const std::string& window, const std::string& control,
                                        const std::string& text) = 0;
    // Unloads every view window, newest first; the main window, the voice
    // view, the compact player and the information window stay.
    virtual void UnloadViewForms() = 0;
    // Unloads one window, when it is loaded; its next use creates it afresh.
    virtual void Unload(const std::string& /*name*/) {}
    // Applies an opener's preset (a view-bar key) to a window, creating it
    // hidden when needed; a window without presets ignores it.
    virtual void Preset(const std::string& /*name*/, const std::string& /*key*/) {}
};

}  // namespace kantibo
