/*
 * Hands out the client library's shared interface pointers and turns a failed status vector into a
 * thrown Error. The utility and provider interfaces are reached through the master, so the first
 * use of any of them, or of a Status, runs the root setup first. A Status lends its wrapper to a
 * client call, and throwIfFailed raises afterwards if that call recorded errors.
 */
#include "platform/db/fb.h"

#include "platform/db/connection.h"
#include "platform/db/error.h"

#include <ibase.h>

#include <string>
#include <vector>

namespace zx::db::fb {

IMaster* master() {
    static IMaster* m = [] {
        initFirebirdRoot();
        return fb_get_master_interface();
    }();
    return m;
}

IUtil* util() {
    static IUtil* u = master()->getUtilInterface();
    return u;
}

IProvider* provider() {
    static IProvider* p = master()->getDispatcher();
    return p;
}

Status::Status() : status_(master()->getStatus()), wrapper_(status_) {}

Status::~Status() {
    status_->dispose();
}

bool Status::failed() const {
    return (wrapper_.getState() & IStatus::STATE_ERRORS) != 0;
}

void Status::throwIfFailed() {
    if (failed()) {
        raise();
    }
}

void Status::raise() {
    const ISC_STATUS* vector = wrapper_.getErrors();
    char text[2048] = {};
    util()->formatStatus(text, sizeof text - 1, &wrapper_);

    std::vector<long> codes;
    std::vector<Error::Argumentos> arguments;
    // The vector is a run of tag and value pairs closed by isc_arg_end. A cstring entry takes
    // three slots, so its pointer is consumed even when no code came before it; otherwise the walk
    // would lose step.
    for (const ISC_STATUS* p = vector; *p != isc_arg_end;) {
        const ISC_STATUS kind = *p++;
        const ISC_STATUS arg = *p++;
        if (kind == isc_arg_gds) {
            codes.push_back(static_cast<long>(arg));
            arguments.push_back({static_cast<long>(arg), {}});
        } else if (kind == isc_arg_string && !arguments.empty()) {
            arguments.back().values.emplace_back(reinterpret_cast<const char*>(arg));
        } else if (kind == isc_arg_cstring) {
            // length, then pointer
            const char* texto = reinterpret_cast<const char*>(*p++);
            if (!arguments.empty()) {
                arguments.back().values.emplace_back(texto, static_cast<std::size_t>(arg));
            }
        } else if (kind == isc_arg_number && !arguments.empty()) {
            arguments.back().values.push_back(std::to_string(arg));
        }
    }
    const int sqlcode = static_cast<int>(isc_sqlcode(vector));
    char state[FB_SQLSTATE_SIZE] = {};
    fb_sqlstate(state, vector);
    std::string message(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) {
        message.pop_back();
    }
    // The vector belongs to the status, so clearing waits until the last read of it.
    wrapper_.init();
    throw Error(message, std::move(codes), sqlcode, state, std::move(arguments));
}

}  // namespace zx::db::fb
