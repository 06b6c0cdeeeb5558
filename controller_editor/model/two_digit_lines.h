#pragma once
// The numbered lines of the editor's port and address lists.
#include <string>
#include <vector>

namespace selkan {

// count numbers from first on, in decimal with two digits at least
// ("00".."255", "01".."64"); nothing for a count below 1 or a negative first.
std::vector<std::string> TwoDigitLines(int first, int count);

}  // namespace selkan
