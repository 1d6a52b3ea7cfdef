/*
 * Fills the table of GL function pointers by name, stopping at the first one the loader cannot
 * supply.
 */
#include "platform/render/GLApi.h"

namespace platform {

bool GLApi::Load(const ProcLoader& loader, std::string* error) {
    // Cleared first, so a failed reload does not leave loaded() true from an earlier success.
    loaded_ = false;
    if (!loader) {
        if (error) *error = "no GetProcAddress callback";
        return false;
    }
// For Clear this asks the loader for "glClear". Entries ahead of a failing one stay filled.
#define STACKFRONT_GL_LOAD(type, name)                                      \
    name = reinterpret_cast<type>(loader("gl" #name));                      \
    if (!name) {                                                            \
        if (error) *error = "missing GL entry point gl" #name;              \
        return false;                                                       \
    }
    STACKFRONT_GL_FUNCTIONS(STACKFRONT_GL_LOAD)
#undef STACKFRONT_GL_LOAD
    loaded_ = true;
    return true;
}

}  // namespace platform
