/* The public header must stay plain C for C callers. */
#include "QZ_midifile.h"

int QZ_header_check(void) {
    QZ_PLAY_MONITOR_CALLBACKS callbacks = {0, 0, 0, 0};
    QZ_device device;
    device.id = QZ_ERR_NONE;
    return (int)sizeof callbacks + device.id + (QZ_TypeName(QZ_NOTE) != 0);
}
