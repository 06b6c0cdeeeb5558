/*
 * Both dialog functions go through show. It asks the replacement function if one is set, or else a
 * real QFileDialog. For Open only, it then drops any path that is not an existing file, whichever
 * of the two answered.
 */
#include "platform/ui/file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>
#include <utility>

#include "platform/ui/modal_focus_return.h"

namespace ui {
namespace {

FileDialogFunction &replacement() {
  // A function-local static, so it exists on first use; it stays empty until setFileDialogFunction
  // sets one.
  static FileDialogFunction function;
  return function;
}

std::optional<QString> showRealDialog(FileDialogKind kind, const FileDialogOptions &options) {
  const ModalFocusReturn focusReturn;  // ends after the dialog
  QFileDialog dialog(nullptr, options.title, options.directory, options.filter);
  if (kind == FileDialogKind::Open) {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
  }
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  // An accepted dialog with no selection, or an empty one, counts as cancelled.
  if (chosen.isEmpty() || chosen.front().isEmpty()) return std::nullopt;
  return chosen.front();
}

std::optional<QString> show(FileDialogKind kind, const FileDialogOptions &options) {
  std::optional<QString> path = replacement() ? replacement()(kind, options) : showRealDialog(kind, options);
  if (path && kind == FileDialogKind::Open && !QFileInfo(*path).isFile()) return std::nullopt;
  return path;
}

}  // namespace

std::optional<QString> openFileDialog(const FileDialogOptions &options) { return show(FileDialogKind::Open, options); }

std::optional<QString> saveFileDialog(const FileDialogOptions &options) { return show(FileDialogKind::Save, options); }

FileDialogFunction setFileDialogFunction(FileDialogFunction function) {
  // Hands back the old function so the caller can restore it when done.
  return std::exchange(replacement(), std::move(function));
}

}  // namespace ui
