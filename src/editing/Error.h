#pragma once

#include <stdexcept>

namespace editing {

// A refused step of a tab editing operation. The message is the one the user
// sees; the windows show it and carry on.
class Error : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace editing
