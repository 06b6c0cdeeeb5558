#pragma once
// The theme table now lives with the toolkit's Qt-free rules. This name
// stays only while display_app/dialogs/dialog_parts.h and
// tests/display_app/views/main_window_look_test.cpp still include it; new
// code includes the header below.
#include "skin_toolkit/rules/theme_item_table.h"
