#pragma once

namespace zemplor {

// The clock reading that seeds the random generator: hundredths of a second since midnight, local time.
long SystemTimeOfDay();

} // namespace zemplor
