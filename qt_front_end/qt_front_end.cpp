#include "qt_front_end/qt_front_end.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "qt_front_end/qt_message_box.h"
#include "qt_front_end/window_map.h"
#include "runtime/report_render/qt_text.h"
#include "runtime/window/window_thread.h"

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
extern "C" void __tsan_ignore_thread_begin();
extern "C" void __tsan_ignore_thread_end();
#endif

namespace runtime::qt {
namespace {

// Qt hands a queued call to the GUI thread through its event queue, under locks that ThreadSanitizer cannot see
// (Qt is not built with it). In a ThreadSanitizer build the poster says so itself: what it wrote before posting is
// released to the call, which acquires it first thing, and Qt's own building of the queued call is not watched.
// In any other build these do nothing.
class Posting {
 public:
  explicit Posting(const void* queue) {
#if defined(__SANITIZE_THREAD__)
    __tsan_release(const_cast<void*>(queue));
    __tsan_ignore_thread_begin();
#else
    (void)queue;
#endif
  }
  ~Posting() {
#if defined(__SANITIZE_THREAD__)
    __tsan_ignore_thread_end();
#endif
  }
  Posting(const Posting&) = delete;
  Posting& operator=(const Posting&) = delete;
};

void arrived([[maybe_unused]] const void* queue) {
#if defined(__SANITIZE_THREAD__)
  __tsan_acquire(const_cast<void*>(queue));
#endif
}

}  // namespace

QtFrontEnd::QtFrontEnd() {
  const QByteArray fromEnvironment = qgetenv("VARNOBC_WINDOW_PICTURES");
  if (!fromEnvironment.isEmpty()) setPictureDirectory(QString::fromLocal8Bit(fromEnvironment));
  setFrontEnd(this);
  startWindowMap(&dispatcher_);
}

QtFrontEnd::~QtFrontEnd() {
  if (frontEnd() == this) setFrontEnd(nullptr);
  windows_.clear();
}

void QtFrontEnd::setPictureDirectory(const QString& directory) {
  pictureDirectory_ = directory;
  QDir().mkpath(directory);
}

void QtFrontEnd::onGui(std::function<void()> task) {
  ++queued_;
  Posting posting(&dispatcher_);
  QMetaObject::invokeMethod(
      &dispatcher_,
      [this, task = std::move(task)] {
        arrived(&dispatcher_);
        task();
        --queued_;
      },
      Qt::QueuedConnection);
}

void QtFrontEnd::opened(const std::shared_ptr<WindowLink>& link) {
  onGui([this, link] {
    auto window = std::make_unique<QtWindow>(link, area_);
    if (link->def().isFrame() && !area_) area_ = window->area();
    picture(window->outer(), window->caption());
    order_.push_back(link->id());
    windows_[link->id()] = std::move(window);
  });
}

void QtFrontEnd::changed(const std::shared_ptr<WindowLink>& link) {
  {
    std::lock_guard lock(pendingMutex_);
    if (!pending_.insert(link->id()).second) return;
  }
  onGui([this, id = link->id()] {
    {
      std::lock_guard lock(pendingMutex_);
      pending_.erase(id);
    }
    const auto at = windows_.find(id);
    if (at == windows_.end()) return;
    at->second->apply();
    picture(at->second->outer(), at->second->caption());
  });
}

void QtFrontEnd::closed(const std::shared_ptr<WindowLink>& link) {
  onGui([this, id = link->id(), thread = link->thread()] {
    const auto at = windows_.find(id);
    if (at == windows_.end()) return;
    const bool wasActive = at->second->isActive();
    if (at->second->area() == area_) area_ = nullptr;
    windows_.erase(at);
    order_.erase(std::remove(order_.begin(), order_.end(), id), order_.end());
    // The user goes on in the window this one stood over (a look-up list's caller), not in whichever window
    // Qt would pick, which may be another procedure's.
    if (wasActive) {
      if (QtWindow* below = topOf(thread)) below->activate();
    }
    // A window deleted sends no hide event the map would notice (the last one over the frame changes nothing
    // else on screen).
    refreshWindowMap(&dispatcher_);
  });
}

QtWindow* QtFrontEnd::topOf(int thread) const {
  for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
    QtWindow* window = windows_.at(*it).get();
    if (window->link()->thread() == thread) return window;
  }
  return nullptr;
}

QString QtFrontEnd::untitledCaption() const {
  for (const auto& [id, window] : windows_) {
    if (window->link()->def().isFrame()) return toQt(window->caption());
  }
  return QApplication::applicationDisplayName();
}

QWidget* QtFrontEnd::over(int thread) const {
  if (QtWindow* top = topOf(thread)) return top->main();
  return order_.empty() ? nullptr : windows_.at(order_.front())->main();
}

void QtFrontEnd::ask(const std::shared_ptr<MessageLink>& box) {
  onGui([this, box] {
    box_ = showMessageBox(box, over(box->thread()), untitledCaption());
    picture(box_, box->request().caption);
  });
}

void QtFrontEnd::choosePrinter(const std::shared_ptr<PrinterSetupLink>& setup) {
  onGui([this, setup] {
    auto* printer = new QPrinter;
    if (!setup->current().empty()) printer->setPrinterName(toQt(setup->current()));
    auto* dialog = new QPrintDialog(printer, over(setup->thread()));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Configuracion Impresora"));
    QObject::connect(dialog, &QObject::destroyed, [printer] { delete printer; });
    QObject::connect(dialog, &QDialog::finished, dialog, [printer, setup](int result) {
      if (result != QDialog::Accepted) setup->cancel();
      // A file is no printer: the choice goes back to the default (the system's printer, else a PDF file).
      else if (printer->outputFormat() == QPrinter::PdfFormat)
        setup->choose({});
      else
        setup->choose(fromQt(printer->printerName()));
    });
    dialog->open();
    printDialog_ = dialog;
    picture(dialog, "Configuracion Impresora");
  });
}

void QtFrontEnd::popup(const std::shared_ptr<PopupLink>& link) {
  onGui([this, link] {
    const PopupRequest& request = link->request();
    const auto window = windows_.find(link->window()->id());
    auto* menu = new QMenu(window == windows_.end() ? over(link->thread()) : window->second->main());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu hides before the chosen item triggers: a dismissal is known only once the hiding is over.
    auto answered = std::make_shared<bool>(false);
    for (std::size_t i = 0; i < request.items.size(); ++i) {
      const PopupItem& item = request.items[i];
      if (item.separator) {
        menu->addSeparator();
        continue;
      }
      QAction* action = menu->addAction(toQt(item.text));
      action->setCheckable(item.ticked);
      action->setChecked(item.ticked);
      action->setEnabled(item.enabled);
      QObject::connect(action, &QAction::triggered, menu, [link, answered, number = static_cast<int>(i) + 1] {
        if (std::exchange(*answered, true)) return;
        link->choose(number);
      });
    }
    QObject::connect(menu, &QMenu::aboutToHide, &dispatcher_, [this, link, answered] {
      QTimer::singleShot(0, &dispatcher_, [link, answered] {
        if (!std::exchange(*answered, true)) link->choose(0);
      });
    });
    QPoint at = QCursor::pos();
    if (!request.atPointer && window != windows_.end()) {
      const QSize size = menu->sizeHint();
      at = window->second->screenPoint(request.control, request.x, request.y) -
           QPoint(size.width() / 2, size.height() / 2);
    }
    menu->popup(at);
    popup_ = menu;
    picture(menu, "Menu");
  });
}

void QtFrontEnd::chooseSaveFile(const std::shared_ptr<SaveFileLink>& link) {
  onGui([this, link] {
    const SaveFileRequest& request = link->request();
    auto* dialog = new QFileDialog(over(link->thread()), toQt(request.title));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Qt's own dialog, in Spanish like the others, rather than the desktop's.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(request.existing ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog->setFileMode(request.existing ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    const QString extension = QString::fromStdString(request.extension);
    dialog->setNameFilter(QStringLiteral("%1 (*.%2)").arg(toQt(request.kind), extension));
    if (!request.existing) dialog->setDefaultSuffix(extension);
    if (!request.suggested.empty()) dialog->selectFile(QFile::decodeName(request.suggested.native().c_str()));
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, link](int result) {
      const QStringList files = dialog->selectedFiles();
      if (result != QDialog::Accepted || files.isEmpty())
        link->cancel();
      else
        link->choose(std::filesystem::path(QFile::encodeName(files.front()).toStdString()));
    });
    dialog->open();
    fileDialog_ = dialog;
    picture(dialog, request.title);
  });
}

void QtFrontEnd::beep(int, int) {
  onGui([] { QApplication::beep(); });
}

bool QtFrontEnd::hostsThisThread() const { return QThread::currentThread() == dispatcher_.thread(); }

void QtFrontEnd::runUntil(const std::function<bool()>& ready, std::chrono::steady_clock::time_point deadline) {
  while (!ready()) {
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) return;
    QTimer alarm;
    if (deadline != std::chrono::steady_clock::time_point::max()) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
      alarm.setSingleShot(true);
      alarm.start(static_cast<int>(std::min<long long>(left + 1, 1 << 30)));
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
}

void QtFrontEnd::wake() {
  Posting posting(&dispatcher_);
  QMetaObject::invokeMethod(
      &dispatcher_, [] {}, Qt::QueuedConnection);
}

bool QtFrontEnd::settle(std::chrono::milliseconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  int quiet = 0;
  while (quiet < 3) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    quiet = WindowThread::allIdle() && queued_ == 0 ? quiet + 1 : 0;
    if (std::chrono::steady_clock::now() > deadline) return false;
  }
  return true;
}

QtWindow* QtFrontEnd::window(std::string_view caption) const {
  for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
    const auto& window = windows_.at(*it);
    if (window->caption() == caption) return window.get();
  }
  return nullptr;
}

// Written once the widget has been laid out and painted, so the picture shows what the user sees.
void QtFrontEnd::picture(QWidget* widget, const std::string& caption) {
  refreshWindowMap(&dispatcher_);
  if (pictureDirectory_.isEmpty() || !widget) return;
  QString slug;
  // File names stay plain ASCII: accents lose their marks, anything else becomes a dash.
  for (QChar c : toQt(caption).toLower().normalized(QString::NormalizationForm_D)) {
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
      slug += c;
    else if (!c.isMark())
      slug += QChar('-');
  }
  const QString path = QDir(pictureDirectory_)
                           .filePath(QStringLiteral("%1-%2.png")
                                         .arg(++pictureNumber_, 4, 10, QChar('0'))
                                         .arg(slug.isEmpty() ? "ventana" : slug));
  QPointer<QWidget> target(widget);
  // Listed once written: a window that closed before it could be drawn leaves no picture behind.
  QTimer::singleShot(0, &dispatcher_, [this, target, path] {
    if (target && target->grab().save(path, "PNG")) written_.push_back(path);
  });
}

}  // namespace runtime::qt
