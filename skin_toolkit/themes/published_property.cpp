/*
 * Decides, ignoring case, whether a component accepts a named property. "UIStyle" and "FileTheme"
 * depend on whether the component implements Styled or FileThemeUser; any other name is looked up
 * among the Qt properties of its meta-object.
 */
#include "skin_toolkit/themes/published_property.h"

#include <QLatin1String>
#include <QMetaObject>
#include <QMetaProperty>

#include "platform/ui/component.h"
#include "skin_toolkit/themes/theme_client.h"

namespace kwo {

bool HasPublishedProperty(const ui::Component &component, const char *name) {
  if (name == nullptr) return false;
  const QLatin1String wanted(name);
  auto &c = const_cast<ui::Component &>(component);
  if (wanted.compare(QLatin1String("UIStyle"), Qt::CaseInsensitive) == 0) return dynamic_cast<Styled *>(&c) != nullptr;
  if (wanted.compare(QLatin1String("FileTheme"), Qt::CaseInsensitive) == 0) {
    return dynamic_cast<FileThemeUser *>(&c) != nullptr;
  }
  const QMetaObject *meta = c.object()->metaObject();
  // propertyCount includes inherited properties, so QObject's objectName matches too.
  for (int i = 0; i < meta->propertyCount(); ++i) {
    if (wanted.compare(QLatin1String(meta->property(i).name()), Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

}  // namespace kwo
