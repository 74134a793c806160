#pragma once

// What Boost.Math does with an argument it cannot take, where a build names its own handlers
// (BOOST_MATH_*_ERROR_POLICY=user_error, as the page's build does): the exceptions the library
// would throw itself, with its message but without the value, which it would format with a
// string stream, code the page has no other use for. Include before any Boost.Math header.

#include <boost/math/policies/error_handling.hpp>

#include <stdexcept>
#include <string>

namespace boost::math::policies {

namespace detail_zemplor {
inline std::string Message(const char* function, const char* message)
{
    return std::string(function ? function : "Boost.Math") + ": " + (message ? message : "an argument it cannot take");
}
} // namespace detail_zemplor

template <class T>
T user_domain_error(const char* function, const char* message, const T&)
{
    throw std::domain_error(detail_zemplor::Message(function, message));
}
template <class T>
T user_pole_error(const char* function, const char* message, const T&)
{
    throw std::domain_error(detail_zemplor::Message(function, message));
}
template <class T>
T user_overflow_error(const char* function, const char* message, const T&)
{
    throw std::overflow_error(detail_zemplor::Message(function, message));
}
template <class T>
T user_evaluation_error(const char* function, const char* message, const T&)
{
    throw boost::math::evaluation_error(detail_zemplor::Message(function, message));
}
template <class T, class TargetType>
T user_rounding_error(const char* function, const char* message, const T&, const TargetType&)
{
    throw boost::math::rounding_error(detail_zemplor::Message(function, message));
}

} // namespace boost::math::policies
