#pragma once
// Qt's own texts (the buttons of message boxes, the file dialogs) in the
// language of the system, for as long as the object lives. The application
// object holds one, so every program installs it once.
#include <QTranslator>

namespace ui {

class QtTranslation {
 public:
  // Loads Qt's translation for the system's language from Qt's translation
  // folder and installs it; nothing is installed when there is none (an
  // English desktop, or the translations are not installed).
  QtTranslation();
  ~QtTranslation();
  QtTranslation(const QtTranslation &) = delete;
  QtTranslation &operator=(const QtTranslation &) = delete;

  bool installed() const { return installed_; }

 private:
  QTranslator translator_;
  bool installed_ = false;
};

}  // namespace ui
