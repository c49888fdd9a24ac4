#pragma once
// The name of a member from a pointer to it, at compile time, so declarations and error lines name
// a field or method once: memberName<&Blinker::interval>() is "interval". It reads the compiler's
// own spelling of the template argument (GCC and Clang both print "M = &Class::member").

#include <string_view>

namespace furrow {

namespace detail {
template <auto M>
constexpr std::string_view signatureOf() noexcept {
    return __PRETTY_FUNCTION__;
}

constexpr std::string_view memberNameIn(std::string_view signature) noexcept {
    const std::size_t argument = signature.find("M = &");
    if (argument == std::string_view::npos) {
        return {};
    }
    const std::size_t end = signature.find_first_of(";]", argument);
    const std::string_view spelled = signature.substr(argument, end - argument);
    const std::size_t scope = spelled.rfind("::");
    return scope == std::string_view::npos ? std::string_view{} : spelled.substr(scope + 2);
}
} // namespace detail

template <auto M>
constexpr std::string_view memberName() noexcept {
    constexpr std::string_view name = detail::memberNameIn(detail::signatureOf<M>());
    static_assert(!name.empty(), "memberName needs a pointer to a named member (&Class::member)");
    return name;
}

} // namespace furrow
