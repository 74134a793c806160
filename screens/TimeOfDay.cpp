#include "screens/TimeOfDay.h"

#include <chrono>
#include <ctime>

namespace zemplor {

long SystemTimeOfDay()
{
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local {};
    localtime_r(&t, &local);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return ((local.tm_hour * 60L + local.tm_min) * 60L + local.tm_sec) * 100L + long(ms / 10);
}

} // namespace zemplor
