// Undo tells the open windows through ImageListeners; a window told may
// close itself or open another meanwhile.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/ImageListeners.h"

namespace kantibo {
namespace {

TEST(ImageListeners, TellsInTheOrderAddedAndSurvivesChangesWhileTelling) {
    ImageListeners listeners;
    std::string told;
    std::unique_ptr<ImageListening> closing;
    std::unique_ptr<ImageListening> opened;
    ImageListening first(listeners, [&] {
        told += "1";
        closing.reset();  // the second window closes while the first rebuilds
        if (!opened) opened = std::make_unique<ImageListening>(listeners, [&] { told += "n"; });
    });
    closing = std::make_unique<ImageListening>(listeners, [&] { told += "2"; });
    ImageListening third(listeners, [&] { told += "3"; });
    listeners.Tell();
    EXPECT_EQ(told, "13") << "the closed window is not told, nor the one opened (built from the restored file)";
    told.clear();
    listeners.Tell();
    EXPECT_EQ(told, "13n");
}

}  // namespace
}  // namespace kantibo
