#pragma once
// The drawing routines are split by what they draw: pictures made from
// pictures (picture_transforms.h), pictures painted over a rectangle
// (picture_painting.h), what lies under and round a control
// (control_backdrop.h). This name stays only while
// tests/skin_toolkit/controls/track_bar_test.cpp still includes it for the
// picture transforms; new code includes the header it uses.
#include "skin_toolkit/themes/picture_transforms.h"
