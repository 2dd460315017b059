#pragma once

#include <QString>

#include <string>
#include <string_view>

// The front end holds text as QString (UTF-16), as Qt does; the core takes
// UTF-8. These are the one crossing between the two.
namespace forms {

QString qt(std::string_view utf8);
std::string utf8(const QString &text);

} // namespace forms
