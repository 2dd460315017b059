#pragma once

#include <string>
#include <string_view>

// What the application shows of its own, the same in every front end.
namespace editing {

// The application title, which the task-bar button shows and error boxes take
// as their caption: the executable's file name cut at its first "." with every
// character after the first in lower case ("QUENMAR.EXE" gives "Quenmar").
std::string applicationTitle(std::string_view executablePath);

// An error message as the error display shows it: with a full stop added when
// the message is not empty and its last character comes after "." in the code
// table.
std::string errorText(std::string_view message);

} // namespace editing
