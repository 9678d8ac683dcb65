/*
 * Writes a cache size into a database file's header through one short attachment whose parameter
 * block carries it, and separately keeps a process-wide flag that, once set, stays set.
 */
#include "support/cache_teste.h"

#include "platform/db/connection.h"

#include <ibase.h>

#include <stdexcept>

namespace zx::test {

namespace {
bool cache_do_programa = false;
}  // namespace

void usaCacheDoPrograma() {
    cache_do_programa = true;
}

bool cacheDoPrograma() {
    return cache_do_programa;
}

void gravaCacheTeste(const std::string& arquivo, int paginas) {
    // The engine reads its configuration at the first attachment: ours, not the system's.
    db::initFirebirdRoot();
    std::string dpb(1, static_cast<char>(isc_dpb_version1));
    const std::string usuario = "SYSDBA";
    // Each entry is a tag, a one-byte length, then that many bytes of value.
    dpb += static_cast<char>(isc_dpb_user_name);
    dpb += static_cast<char>(usuario.size());
    dpb += usuario;
    dpb += static_cast<char>(isc_dpb_set_page_buffers);
    dpb += static_cast<char>(4);
    // Least significant byte first, whatever the machine's own order: 256 goes in as 0, 1, 0, 0.
    for (int i = 0; i < 4; ++i) {
        dpb += static_cast<char>((paginas >> (8 * i)) & 0xff);
    }
    ISC_STATUS_ARRAY st{};
    isc_db_handle h = 0;
    if (isc_attach_database(st, 0, arquivo.c_str(), &h, static_cast<short>(dpb.size()), dpb.data()) != 0) {
        char texto[512];
        const ISC_STATUS* p = st;
        fb_interpret(texto, sizeof texto, &p);
        throw std::runtime_error(arquivo + ": " + texto);
    }
    isc_detach_database(st, &h);
}

}  // namespace zx::test
