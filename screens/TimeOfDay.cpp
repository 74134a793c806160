#include "screens/TimeOfDay.h"

#include <chrono>
#include <ctime>

#ifdef __EMSCRIPTEN__
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

namespace {

// clang-format off
// The C library's local time would first read the browser's time zones as texts (its tzset), which
// takes a page's start a millisecond; the browser's own clock gives the same reading.
EM_JS(double, web_time_of_day, (), {
    const now = new Date();
    return ((now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds()) * 100 + Math.floor(now.getMilliseconds() / 10);
});
// clang-format on

} // namespace
#endif

namespace zemplor {

long SystemTimeOfDay()
{
#ifdef __EMSCRIPTEN__
    return long(web_time_of_day());
#else
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local {};
    localtime_r(&t, &local);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return ((local.tm_hour * 60L + local.tm_min) * 60L + local.tm_sec) * 100L + long(ms / 10);
#endif
}

} // namespace zemplor
