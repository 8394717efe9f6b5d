// Whole-text number parsing for command lines and scripts: the text must be one number and
// nothing else. Integers go through std::from_chars; decimals too where the C++ library has it
// for floating point, else through strtod on a copy (the program keeps the "C" locale, so the
// decimal point is always '.').
#pragma once

#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>
#include <type_traits>

namespace kit {

template <class T> bool parseNumber(std::string_view text, T& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    if constexpr (std::is_floating_point_v<T>) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
        // libc++ before 17 has no floating-point from_chars. strtod also takes what from_chars
        // refuses (leading spaces, a '+', hex, "inf"): refuse those here as from_chars would.
        const unsigned char first = static_cast<unsigned char>(text.front());
        if (!(first == '-' || first == '.' || (first >= '0' && first <= '9'))) return false;
        if (text.find_first_of("xXpP") != std::string_view::npos) return false;
        const std::string copy(text);
        char* stop = nullptr;
        const double value = std::strtod(copy.c_str(), &stop);
        if (stop != copy.c_str() + copy.size()) return false;
        out = static_cast<T>(value);
        return true;
#else
        auto [ptr, ec] = std::from_chars(text.data(), end, out);
        return ec == std::errc() && ptr == end;
#endif
    } else {
        auto [ptr, ec] = std::from_chars(text.data(), end, out);
        return ec == std::errc() && ptr == end;
    }
}

} // namespace kit
