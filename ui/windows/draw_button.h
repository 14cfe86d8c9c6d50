#pragma once
// A push button drawn in three colours set by its owner, with its text (setText) centred on one line; it
// looks the same in every state.

#include <QPushButton>

#include "platform/window/dc_types.h"

class CDrawButton : public QPushButton {
 public:
  explicit CDrawButton(QWidget* parent = nullptr) : QPushButton(parent) {}

  kest::window::ColorRef backgroundColor = 0xFFFFFF;
  kest::window::ColorRef textColor = 0;
  kest::window::ColorRef faceColor = 0xFFFFFF;

 protected:
  void paintEvent(QPaintEvent* event) override;
};
