#pragma once

#include <cstdlib>
#include <ctime>
#include <string>

namespace zx::fiscal {

// The machine's zone set for one test (TZ), the one before restored on leaving.
class ZonaDaMaquina {
public:
    explicit ZonaDaMaquina(const char* zona) {
        const char* antes = std::getenv("TZ");
        tinha_ = antes != nullptr;
        if (tinha_)
            antes_ = antes;
        setenv("TZ", zona, 1);
        tzset();
    }
    ~ZonaDaMaquina() {
        if (tinha_)
            setenv("TZ", antes_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ZonaDaMaquina(const ZonaDaMaquina&) = delete;
    ZonaDaMaquina& operator=(const ZonaDaMaquina&) = delete;

private:
    bool tinha_ = false;
    std::string antes_;
};

}  // namespace zx::fiscal
