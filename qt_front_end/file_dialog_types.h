#pragma once
// Qt's file dialogs name each file's type by reading its first bytes, opening and closing every file of the
// folder shown. Closing any descriptor of a file drops every POSIX lock this process holds on it: the store's
// locks on radezo.db and its -shm, whenever a dialog shows the data folder (the printer set-up's "print to
// file" chooser starts in the working directory, and the user can go anywhere). While this object lives, every
// file dialog of the application, Qt's own included, names types from the file name alone and never opens a
// file it lists. (The station lock of radezo.estaciones belongs to its open file, runtime/storage/sqlite/
// station.h, and no other descriptor drops it.)

#include <QFileIconProvider>
#include <QObject>

namespace runtime::qt {

class FileDialogTypesByName : public QObject {
 public:
  FileDialogTypesByName();  // after the QApplication exists
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class TypesByName : public QFileIconProvider {
   public:
    QString type(const QFileInfo& info) const override;
  };
  TypesByName types_;
};

}  // namespace runtime::qt
