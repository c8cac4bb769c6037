#pragma once
// A message box of the model on screen: caption, text ("|" breaks a line), icon, the buttons in order with
// the default one, and the answer sent back when a button is pressed (the default one if the box is closed).
// A box without a caption of its own carries `untitled` (the organisation's name, the frame's caption).

#include <QMessageBox>
#include <memory>

#include "runtime/window/front_end.h"

namespace runtime::qt {

QMessageBox* showMessageBox(const std::shared_ptr<MessageLink>& box, QWidget* over, const QString& untitled);

}  // namespace runtime::qt
