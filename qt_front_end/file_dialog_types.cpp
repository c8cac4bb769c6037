#include "qt_front_end/file_dialog_types.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeDatabase>

namespace runtime::qt {

FileDialogTypesByName::FileDialogTypesByName() { QApplication::instance()->installEventFilter(this); }

// A dialog is polished before its folder's files are listed (their types come later, from the event loop).
bool FileDialogTypesByName::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Polish || event->type() == QEvent::Show) {
    if (auto* dialog = qobject_cast<QFileDialog*>(watched); dialog && dialog->iconProvider() != &types_) {
      dialog->setIconProvider(&types_);
    }
  }
  return QObject::eventFilter(watched, event);
}

QString FileDialogTypesByName::TypesByName::type(const QFileInfo& info) const {
  if (!info.isFile()) return QFileIconProvider::type(info);  // folders, drives and links: no file is read
  const QMimeType mime = QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension);
  return mime.comment().isEmpty() ? mime.name() : mime.comment();
}

}  // namespace runtime::qt
