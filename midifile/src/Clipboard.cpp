#include "Clipboard.h"

namespace qz {

Clipboard& TheClipboard() {
    static Clipboard clipboard;
    return clipboard;
}

}  // namespace qz
