#pragma once
// Pieces the port editors share: list selection, rows of widgets, text conversions.

#include <QString>

#include <string>
#include <string_view>

#include <initializer_list>

class QComboBox;
class QWidget;

namespace kest::gui {

// Selects the first entry that begins with prefix (without regard to case); without one the
// selection stays as it was.
void SelectByPrefix(QComboBox& list, const QString& prefix);
// Selects the first entry whose text is exactly text; without one the selection stays as it was.
void SelectExact(QComboBox& list, const QString& text);
// Selects the entry at index, or nothing when index is outside the list.
void SelectIndex(QComboBox& list, int index);

// The widget, named for the tests that find it.
template <typename Widget>
Widget* Named(Widget* widget, const char* objectName) {
  widget->setObjectName(QString::fromLatin1(objectName));
  return widget;
}

// The widgets side by side on a row of their own; radio buttons on one row exclude each other only.
QWidget* MakeRow(QWidget& parent, std::initializer_list<QWidget*> widgets);

inline QString ToQString(std::u16string_view text) { return QString::fromUtf16(text.data(), qsizetype(text.size())); }
inline std::u16string ToU16(const QString& text) { return text.toStdU16String(); }

}  // namespace kest::gui
