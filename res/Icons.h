#pragma once

#include <span>

namespace res {

// The lines of an icon image in XPM form (header, colours, pixel rows), for
// icon `id` (IDR_MAIN, IDI_DOCUMENT) at `size` pixels square (32 or 16).
// Empty when there is no such image. Qt loads one with
// QPixmap(IconXpm(id, size).data()).
std::span<const char* const> IconXpm(int id, int size);

}  // namespace res
