// The image table: image id i (0..170) names the resource entry i of the resource module.
#pragma once

#include <string_view>

namespace Navora {

// Number of image ids with an entry (0..170). Ids 171..173 have none; 172 is "no image".
inline constexpr int kImageNameCount = 171;

// The resource name of an image id; empty for ids outside 0..170.
std::string_view ImageResourceName(int imageId);

// The image id of a resource name (exact, case-sensitive); -1 when no id has it.
int ImageIdOfName(std::string_view name);

}  // namespace Navora
