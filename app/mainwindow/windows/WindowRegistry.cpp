#include "mainwindow/windows/WindowRegistry.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <array>


namespace kantibo {
namespace {

// The windows that stay when the view windows are unloaded before a file
// is processed again.
constexpr std::array<const char*, 3> kKeptWindows = {"frmVoiceView", "frmminiKantibo", "frmInfo"};

QWidget* FindControl(QWidget* window, const std::string& control) {
    return window ? window->findChild<QWidget*>(QString::fromStdString(control)) : nullptr;
}

}  // namespace

WindowRegistry::~WindowRegistry() { UnloadAll(); }

void WindowRegistry::Register(const std::string& name, Factory factory) { factories_[name] = std::move(factory); }

QWidget* WindowRegistry::Find(const std::string& name) const {
    for (const auto& entry : loaded_)
        if (entry.name == name) return entry.window.get();
    return nullptr;
}

QWidget* WindowRegistry::Get(const std::string& name) {
    if (QWidget* window = Find(name)) return window;
    auto factory = factories_.find(name);
    if (factory == factories_.end()) return nullptr;
    std::unique_ptr<QWidget> window = factory->second();
    if (!window) return nullptr;
    window->setObjectName(QString::fromStdString(name));
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->hide();
    QWidget* raw = window.get();
    loaded_.push_back({name, std::move(window)});
    return raw;
}

std::vector<std::string> WindowRegistry::LoadOrder() const {
    std::vector<std::string> names;
    for (const auto& entry : loaded_) names.push_back(entry.name);
    return names;
}

void WindowRegistry::Unload(const std::string& name) {
    auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](const Loaded& e) { return e.name == name; });
    if (it == loaded_.end()) return;
    // Take it out of the list first: closing a window may ask the registry
    // about other windows.
    std::unique_ptr<QWidget> window = std::move(it->window);
    loaded_.erase(it);
    window->close();
}

void WindowRegistry::UnloadAll() {
    while (!loaded_.empty()) Unload(loaded_.back().name);
}

bool WindowRegistry::Exists(const std::string& name) const { return factories_.contains(name); }

bool WindowRegistry::IsLoaded(const std::string& name) const { return Find(name) != nullptr; }

void WindowRegistry::Show(const std::string& name) {
    QWidget* window = Get(name);
    if (!window) return;
    window->show();
    window->raise();
    window->activateWindow();
}

void WindowRegistry::BringToFront(const std::string& name) {
    QWidget* window = Find(name);
    if (window && window->isVisible()) window->raise();
}

void WindowRegistry::Hide(const std::string& name) {
    if (QWidget* window = Find(name)) window->hide();
}

void WindowRegistry::SetCaption(const std::string& name, const std::string& caption) {
    if (QWidget* window = Get(name)) window->setWindowTitle(QString::fromStdString(caption));
}

std::string WindowRegistry::ControlText(const std::string& window, const std::string& control) {
    QWidget* widget = FindControl(Get(window), control);
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text().toStdString();
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text().toStdString();
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text().toStdString();
    return {};
}

void WindowRegistry::SetControlTextIfLoaded(const std::string& window, const std::string& control,
                                            const std::string& text) {
    QWidget* widget = FindControl(Find(window), control);
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) button->setText(QString::fromStdString(text));
    else if (auto* label = qobject_cast<QLabel*>(widget)) label->setText(QString::fromStdString(text));
    else if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->setText(QString::fromStdString(text));
}

void WindowRegistry::UnloadViewForms() {
    std::vector<std::string> names = LoadOrder();
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        bool kept = std::any_of(kKeptWindows.begin(), kKeptWindows.end(), [&](const char* k) { return *it == k; });
        if (!kept) Unload(*it);
    }
}

void WindowRegistry::Preset(const std::string& name, const std::string& key) {
    QWidget* window = Get(name);
    if (!window || window->metaObject()->indexOfMethod("Preset(QString)") < 0) return;
    QMetaObject::invokeMethod(window, "Preset", Q_ARG(QString, QString::fromStdString(key)));
}

}  // namespace kantibo
