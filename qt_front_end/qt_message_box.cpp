/*
 * Shows a model's message box without blocking: a non-modal QMessageBox that deletes itself on
 * close, with one button per requested label, and answers the link with the clicked button's value
 * once it finishes.
 */
#include "qt_front_end/qt_message_box.h"

#include <QAbstractButton>
#include <QPushButton>
#include <map>

#include "runtime/report_render/qt_text.h"

namespace runtime::qt {
namespace {

QMessageBox::Icon iconOf(Icon icon) {
  switch (icon) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Hand: return QMessageBox::Critical;
    default: return QMessageBox::NoIcon;
  }
}

}  // namespace

QMessageBox* showMessageBox(const std::shared_ptr<MessageLink>& box, QWidget* over, const QString& untitled) {
  const MessageRequest& request = box->request();
  auto* dialog = new QMessageBox(over);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowModality(Qt::NonModal);
  const QString caption = toQt(request.caption).trimmed();
  // A caption of only blanks counts as none.
  dialog->setWindowTitle(caption.isEmpty() ? untitled : caption);
  dialog->setText(toQt(request.text).replace('|', '\n'));
  dialog->setIcon(iconOf(request.icon));
  // Shared with the finished handler so the map outlives this call.
  auto values = std::make_shared<std::map<QAbstractButton*, int>>();
  for (const auto& [label, value] : request.buttons) {
    QPushButton* button = dialog->addButton(toQt(label), QMessageBox::ActionRole);
    (*values)[button] = value;
    // If several buttons carry the default value, the last becomes the default button.
    if (value == request.defaultValue) dialog->setDefaultButton(button);
  }
  QObject::connect(dialog, &QMessageBox::finished, dialog, [dialog, box, values] {
    const auto at = values->find(dialog->clickedButton());
    // Closing without pressing a button finds no entry, so the default value is the answer.
    box->answer(at == values->end() ? box->request().defaultValue : at->second);
  });
  dialog->show();
  return dialog;
}

}  // namespace runtime::qt
