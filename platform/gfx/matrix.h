#pragma once
// 2-D affine matrix with the row-vector convention: x' = x*m11 + y*m21 + dx, y' = x*m12 + y*m22 + dy.
// Prepend applies the new operation before the existing ones (the default, as QPainter does),
// Append after them. Positive angles turn clockwise on a y-down surface.

#include <span>

#include "platform/gfx/geometry.h"

namespace kest::gfx {

enum class MatrixOrder { Prepend = 0, Append = 1 };

class Matrix {
 public:
  Matrix() = default;  // identity
  Matrix(float m11, float m12, float m21, float m22, float dx, float dy)
      : m11_(m11), m12_(m12), m21_(m21), m22_(m22), dx_(dx), dy_(dy) {}

  float M11() const { return m11_; }
  float M12() const { return m12_; }
  float M21() const { return m21_; }
  float M22() const { return m22_; }
  float Dx() const { return dx_; }
  float Dy() const { return dy_; }

  void Reset() { *this = Matrix(); }
  bool IsIdentity() const;
  bool IsInvertible() const;

  void Translate(float dx, float dy, MatrixOrder order = MatrixOrder::Prepend);
  void Scale(float sx, float sy, MatrixOrder order = MatrixOrder::Prepend);
  void Rotate(float degrees, MatrixOrder order = MatrixOrder::Prepend);
  // Rotation about a point: translate(-c), rotate, translate(c), as one operation.
  void RotateAt(float degrees, PointF centre, MatrixOrder order = MatrixOrder::Prepend);
  void Shear(float shx, float shy, MatrixOrder order = MatrixOrder::Prepend);
  // Prepend: other is applied first (this = other * this); Append: this = this * other.
  void Multiply(const Matrix& other, MatrixOrder order = MatrixOrder::Prepend);
  // False (matrix unchanged) when singular.
  bool Invert();

  PointF Map(PointF p) const {  // inline: paths map every point
    return {float(double(p.x) * m11_ + double(p.y) * m21_ + dx_), float(double(p.x) * m12_ + double(p.y) * m22_ + dy_)};
  }
  // Linear part only (no translation).
  PointF MapVector(PointF v) const;
  // Every point as Map gives it, bit for bit.
  void TransformPoints(std::span<PointF> points) const;

  friend bool operator==(const Matrix&, const Matrix&) = default;

 private:
  // The identity's linear part with an offset other than -0, where Map of a finite point is x + dx in float.
  bool IsPlainTranslation() const;

  float m11_ = 1, m12_ = 0, m21_ = 0, m22_ = 1, dx_ = 0, dy_ = 0;
};

// a then b.
Matrix operator*(const Matrix& a, const Matrix& b);

}  // namespace kest::gfx
