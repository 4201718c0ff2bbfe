/*
 * Joins the kept messages, the silent labels and the silent voice view into one port; members
 * initialise in declaration order, before port_.
 */
#include "playback/BatchRowUi.h"

namespace kantibo {

BatchRowUi::BatchRowUi(UiPort& ui)
    : messages_(ui.Messages()), port_(messages_, labels_, ui.PlayListRows(), voiceView_, ui.Views()) {}

}  // namespace kantibo
