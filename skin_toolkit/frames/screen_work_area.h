#pragma once
// The part of the screen a skinned frame is maximized into and held to.
#include <QRect>

#include "platform/ui/work_area.h"

class QWidget;

namespace kwo {

// The work area of the form's screen (the primary one when there is none),
// or the test override.
inline QRect GetWorkAreaRect(const QWidget *form = nullptr) { return ui::workAreaOf(form); }

}  // namespace kwo
