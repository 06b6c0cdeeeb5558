#pragma once
// Whether a component takes a property by name, as stored forms name them.
namespace ui {
class Component;
}  // namespace ui

namespace kwo {

// True when the component takes a property of that name (case ignored):
// "UIStyle", "FileTheme", or one of its Qt properties.
bool HasPublishedProperty(const ui::Component &component, const char *name);

}  // namespace kwo
