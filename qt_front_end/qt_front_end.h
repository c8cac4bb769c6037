#pragma once
// The Qt front end of the window runtime, on the GUI thread: the frame with its menu bar, toolbar and status
// bar, procedure windows as sub-windows inside it (top-level windows when there is no frame), message boxes
// over the windows of their thread (the error manager's among them), the printer set-up, popup menus and
// the dialog that names a file to write. Procedures never wait
// for it and it never waits for them: the model tells it what changed, it draws the published views and sends
// the user's actions back as inputs.
//
// Developer option: with a picture directory (setPictureDirectory, or the environment variable
// VARNOBC_WINDOW_PICTURES) every window and message box is also written as a PNG each time it is drawn.
//
// When the window the user works in closes, the window of the same thread it stood over becomes the active one
// (a look-up list's caller), not whichever window Qt would pick, which may be another procedure's. The printer
// set-up is Qt's print dialog; a file chosen there is no printer, and the choice goes back to the default.

#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QPrintDialog>
#include <QString>
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string_view>
#include <vector>

#include "qt_front_end/file_dialog_types.h"
#include "qt_front_end/qt_window.h"
#include "runtime/window/front_end.h"
#include "runtime/window/window_message_boxes.h"

namespace runtime::qt {

class QtFrontEnd : public FrontEnd {
 public:
  // Create it on the GUI thread once the QApplication exists; it installs itself as the front end. Destroy it
  // only once the procedures it showed have ended.
  QtFrontEnd();
  ~QtFrontEnd() override;

  void setPictureDirectory(const QString& directory);
  // Runs Qt's events until every procedure waits for input and the screen shows what they published; false
  // when that does not come within the patience.
  bool settle(std::chrono::milliseconds patience = std::chrono::seconds(20));
  // The window shown with that caption (Windows-1252), the last opened one when several share it.
  QtWindow* window(std::string_view caption) const;
  QMessageBox* messageBox() const { return box_; }
  QPrintDialog* printDialog() const { return printDialog_; }
  QMenu* popupMenu() const { return popup_; }
  QFileDialog* saveFileDialog() const { return fileDialog_; }
  std::vector<QString> pictures() const { return written_; }

  void opened(const std::shared_ptr<WindowLink>& window) override;
  void changed(const std::shared_ptr<WindowLink>& window) override;
  void closed(const std::shared_ptr<WindowLink>& window) override;
  void ask(const std::shared_ptr<MessageLink>& box) override;
  void beep(int frequency, int duration) override;
  void choosePrinter(const std::shared_ptr<PrinterSetupLink>& setup) override;
  void popup(const std::shared_ptr<PopupLink>& menu) override;
  void chooseSaveFile(const std::shared_ptr<SaveFileLink>& dialog) override;
  bool hostsThisThread() const override;
  void runUntil(const std::function<bool()>& ready, std::chrono::steady_clock::time_point deadline) override;
  void wake() override;

 private:
  void onGui(std::function<void()> task);
  void picture(QWidget* widget, const std::string& caption);
  QWidget* over(int thread) const;
  QString untitledCaption() const;    // a message box's title when it has none: the frame's caption
  QtWindow* topOf(int thread) const;  // the thread's last opened window still on screen

  QObject dispatcher_;
  FileDialogTypesByName fileTypes_;  // no file dialog opens (and closes) the files it lists
  WindowMessageBoxesInstalled boxes_;
  std::atomic<int> queued_{0};
  std::mutex pendingMutex_;
  std::set<std::uint64_t> pending_;
  std::map<std::uint64_t, std::unique_ptr<QtWindow>> windows_;
  std::vector<std::uint64_t> order_;
  QMdiArea* area_ = nullptr;
  QPointer<QMessageBox> box_;
  QPointer<QPrintDialog> printDialog_;
  QPointer<QMenu> popup_;
  QPointer<QFileDialog> fileDialog_;
  QString pictureDirectory_;
  std::vector<QString> written_;
  int pictureNumber_ = 0;
};

}  // namespace runtime::qt
