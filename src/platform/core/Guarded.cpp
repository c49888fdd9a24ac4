/*
 * Turns the exception being handled into text by rethrowing it, so call it only inside a catch
 * handler.
 */
#include "platform/core/Guarded.h"

namespace furrow::detail {

std::string currentExceptionText() {
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an unknown exception";
    }
}

} // namespace furrow::detail
