#include "platform/gfx/matrix.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace kest::gfx {
namespace {

bool IsFinite(float v) { return (std::bit_cast<std::uint32_t>(v) & 0x7F800000u) != 0x7F800000u; }

bool IsNegativeZero(float v) { return std::bit_cast<std::uint32_t>(v) == 0x80000000u; }

bool AllFinite(std::span<const PointF> points) {
  // One pass without early exit, so that it runs as vector code.
  std::uint32_t special = 0;
  for (PointF p : points) special |= std::uint32_t(!IsFinite(p.x)) | std::uint32_t(!IsFinite(p.y));
  return special == 0;
}

}  // namespace

Matrix operator*(const Matrix& a, const Matrix& b) {
  // Row vectors: p * a * b. Intermediate sums in double to keep float error small.
  const double m11 = double(a.M11()) * b.M11() + double(a.M12()) * b.M21();
  const double m12 = double(a.M11()) * b.M12() + double(a.M12()) * b.M22();
  const double m21 = double(a.M21()) * b.M11() + double(a.M22()) * b.M21();
  const double m22 = double(a.M21()) * b.M12() + double(a.M22()) * b.M22();
  const double dx = double(a.Dx()) * b.M11() + double(a.Dy()) * b.M21() + b.Dx();
  const double dy = double(a.Dx()) * b.M12() + double(a.Dy()) * b.M22() + b.Dy();
  return Matrix(float(m11), float(m12), float(m21), float(m22), float(dx), float(dy));
}

bool Matrix::IsIdentity() const { return *this == Matrix(); }

bool Matrix::IsInvertible() const {
  const double det = double(m11_) * m22_ - double(m12_) * m21_;
  return det != 0 && std::isfinite(det);
}

void Matrix::Multiply(const Matrix& other, MatrixOrder order) {
  *this = order == MatrixOrder::Prepend ? other * *this : *this * other;
}

void Matrix::Translate(float dx, float dy, MatrixOrder order) {
  Multiply(Matrix(1, 0, 0, 1, dx, dy), order);
}

void Matrix::Scale(float sx, float sy, MatrixOrder order) { Multiply(Matrix(sx, 0, 0, sy, 0, 0), order); }

void Matrix::Shear(float shx, float shy, MatrixOrder order) {
  // x' = x + shx*y, y' = shy*x + y.
  Multiply(Matrix(1, shy, shx, 1, 0, 0), order);
}

void Matrix::Rotate(float degrees, MatrixOrder order) {
  const double rad = double(degrees) * std::numbers::pi / 180.0;
  double c = std::cos(rad);
  double s = std::sin(rad);
  // Quarter turns come out exact, so rotated bitmaps and bars land on whole pixels.
  if (std::fmod(double(degrees), 90.0) == 0) {
    c = std::round(c);
    s = std::round(s);
  }
  Multiply(Matrix(float(c), float(s), float(-s), float(c), 0, 0), order);
}

void Matrix::RotateAt(float degrees, PointF centre, MatrixOrder order) {
  Matrix op(1, 0, 0, 1, -centre.x, -centre.y);
  op.Rotate(degrees, MatrixOrder::Append);
  op.Translate(centre.x, centre.y, MatrixOrder::Append);
  Multiply(op, order);
}

bool Matrix::Invert() {
  const double det = double(m11_) * m22_ - double(m12_) * m21_;
  if (det == 0 || !std::isfinite(det)) return false;
  const double i11 = m22_ / det, i12 = -m12_ / det, i21 = -m21_ / det, i22 = m11_ / det;
  const double idx = -(dx_ * i11 + dy_ * i21);
  const double idy = -(dx_ * i12 + dy_ * i22);
  *this = Matrix(float(i11), float(i12), float(i21), float(i22), float(idx), float(idy));
  return true;
}

PointF Matrix::MapVector(PointF v) const {
  return {float(double(v.x) * m11_ + double(v.y) * m21_), float(double(v.x) * m12_ + double(v.y) * m22_)};
}

bool Matrix::IsPlainTranslation() const {
  return m11_ == 1 && m12_ == 0 && m21_ == 0 && m22_ == 1 && !IsNegativeZero(dx_) && !IsNegativeZero(dy_);
}

void Matrix::TransformPoints(std::span<PointF> points) const {
  // For finite points x + dx in float is what Map gives: the double sum of two floats rounds to their
  // float sum, and Map's zero products (of either sign) only change the sign of a zero sum, which adding
  // an offset other than -0 erases. Beside an infinity or NaN, Map's products with 0 give NaN.
  if (IsPlainTranslation() && AllFinite(points)) {
    const float dx = dx_, dy = dy_;
    for (PointF& p : points) p = {p.x + dx, p.y + dy};
    return;
  }
  for (PointF& p : points) p = Map(p);
}

}  // namespace kest::gfx
