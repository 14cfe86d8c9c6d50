#pragma once
// A push button drawn in three colours set by its owner; it looks the same in every state.

#include <QPushButton>
#include <QString>

#include "platform/window/dc_types.h"

class CDrawButton : public QPushButton {
 public:
  explicit CDrawButton(QWidget* parent = nullptr) : QPushButton(parent) {}

  kest::window::ColorRef backgroundColor = 0xFFFFFF;
  kest::window::ColorRef textColor = 0;
  kest::window::ColorRef faceColor = 0xFFFFFF;
  QString text;

 protected:
  void paintEvent(QPaintEvent* event) override;
};
