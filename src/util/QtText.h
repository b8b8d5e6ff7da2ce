#pragma once
// The one way between the core's text (std::string, UTF-8) and Qt's QString.
//
//   grid.SetCells(1, row, ToQ(field.ValueText(value)));
//   std::string line = ToStd(edit.text());

#include <QString>

#include <string>
#include <string_view>

namespace pelkaron {

/// Core text (UTF-8) as a QString.
inline QString ToQ(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

/// A QString as core text (UTF-8).
inline std::string ToStd(const QString& text) { return text.toStdString(); }

} // namespace pelkaron
