#pragma once

// Those told when FileImage has been put back to an earlier state (Undo):
// the windows that show the file listen while they are open and show the
// restored file again, so no window has to know which others are open.

#include <functional>
#include <map>

namespace kantibo {

class ImageListeners {
public:
    using Listener = std::function<void()>;

    // Returns the id that Remove takes.
    int Add(Listener listener);
    void Remove(int id);
    // Tells every listener, in the order they were added. A listener may add
    // or remove listeners meanwhile: one removed is not told, one added is
    // not told this time (it was built from the restored file).
    void Tell() const;

private:
    std::map<int, Listener> listeners_;
    int next_ = 1;
};

// Listens for as long as it lives: a window's member.
class ImageListening {
public:
    ImageListening(ImageListeners& listeners, ImageListeners::Listener listener)
        : listeners_(listeners), id_(listeners.Add(std::move(listener))) {}
    ~ImageListening() { listeners_.Remove(id_); }
    ImageListening(const ImageListening&) = delete;
    ImageListening& operator=(const ImageListening&) = delete;

private:
    ImageListeners& listeners_;
    int id_;
};

}  // namespace kantibo
