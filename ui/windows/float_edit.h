#pragma once
// An edit field for a fixed-point number kept as an integer in units of 1/scale (hundredths by
// default), with a range and a step.

#include <QLineEdit>

#include <cstdint>

class CFloatEdit : public QLineEdit {
 public:
  explicit CFloatEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}

  virtual int GetScale() const { return scale_; }
  // Only a positive scale is taken.
  virtual void SetScale(int scale);
  virtual int GetStep() const { return step_; }
  virtual void SetStep(int step) { step_ = step; }
  virtual void GetRange(int& minimum, int& maximum) const;
  virtual void SetRange(int minimum, int maximum);
  // The value plus n steps, kept in the range.
  virtual void Step(int n);
  // False, text unchanged, outside the range; otherwise the text shows v / scale.
  virtual bool SetValue(int v);
  // The text as a decimal number times the scale, rounded half away from zero, within int32.
  virtual int GetValue() const;

 protected:
  // Lets through control characters and digits, a minus sign where one may stand and one decimal point.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int scale_ = 100;
  int step_ = 10;
  int minimum_ = 0;
  int maximum_ = 100000;
};
