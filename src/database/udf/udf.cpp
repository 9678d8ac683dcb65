// The server-side function library "Udf": legacy external functions loaded by the Firebird
// engine (udr.cpp serves the same functions through the external-routine interface). Arguments
// arrive by reference; a NULL integer arrives as 0 and a NULL text as "".
// Texts returned FREE_IT are allocated with ib_util_malloc so the engine can free them.

#include "common/nucleo_cifra.h"
#include "database/udf/formatos_udf.h"
#include "database/udf/modulo_udf.h"

#include <ib_util.h>
#include <ibase.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

char* devolve(std::string_view texto, std::size_t limite) {
    const std::size_t n = std::min(texto.size(), limite);
    auto* r = static_cast<char*>(ib_util_malloc(static_cast<long>(n + 1)));
    if (r) {
        std::memcpy(r, texto.data(), n);
        r[n] = '\0';
    }
    return r;
}

std::string_view texto(const char* s) {
    return s ? std::string_view(s) : std::string_view();
}

}  // namespace

extern "C" {

// UDF_FORMAT_FLOAT(DOUBLE PRECISION, INTEGER) RETURNS DOUBLE PRECISION BY VALUE
__attribute__((visibility("default"))) double format_float(const double* valor, const ISC_LONG* casas) {
    return zx::udf::arredonda(valor ? *valor : 0.0, casas ? *casas : 0);
}

// UDF_COPY(CSTRING(32765), INTEGER, INTEGER) RETURNS CSTRING(32765) FREE_IT
__attribute__((visibility("default"))) char* copy_string(const char* s, const ISC_LONG* inicio,
                                                         const ISC_LONG* tamanho) {
    return devolve(zx::udf::copia(texto(s), inicio ? *inicio : 0, tamanho ? *tamanho : 0), 32765);
}

// UDF_GERA_CRIPTOGRAFIA(CSTRING(1000)) RETURNS CSTRING(1000) FREE_IT
__attribute__((visibility("default"))) char* gera_criptografia_texto(const char* s) {
    return devolve(zx::cifra::criptografa(zx::udf::chave_hash_modulo(), texto(s)), 1000);
}

// UDF_GERA_HASH_MD5(CSTRING(32), CSTRING(1000)) RETURNS CSTRING(32) FREE_IT: key, row text.
__attribute__((visibility("default"))) char* gera_hash_md5(const char* chave, const char* s) {
    return devolve(zx::cifra::hash_registro(texto(chave), texto(s)), 32);
}

// UDF_FORMAT_STRING(CSTRING(1000)) RETURNS CSTRING(1000) FREE_IT
__attribute__((visibility("default"))) char* formata_campo_string(const char* s) {
    return devolve(zx::udf::sem_espacos_finais(texto(s)), 1000);
}

// UDF_INT_TO_STR(INTEGER) RETURNS CSTRING(1000) FREE_IT
__attribute__((visibility("default"))) char* int_to_str(const ISC_LONG* valor) {
    return devolve(std::to_string(valor ? *valor : 0), 1000);
}

// UDF_FLOAT_TO_STR(DOUBLE PRECISION) RETURNS CSTRING(1000) FREE_IT
__attribute__((visibility("default"))) char* float_to_str(const double* valor) {
    return devolve(zx::udf::numero_tres_casas(valor ? *valor : 0.0), 1000);
}

// UDF_DATE_TO_STR(CSTRING(10)) RETURNS CSTRING(10) FREE_IT
__attribute__((visibility("default"))) char* date_to_str(const char* s) {
    return devolve(zx::udf::data_brasileira(texto(s)), 10);
}

// UDF_TIME_TO_STR(CSTRING(13)) RETURNS CSTRING(8) FREE_IT
__attribute__((visibility("default"))) char* time_to_str(const char* s) {
    return devolve(zx::udf::hora_sem_fracao(texto(s)), 8);
}

// UDF_BLOB_TO_STR(BLOB) RETURNS CSTRING(100) FREE_IT: the blob's first 100 bytes.
__attribute__((visibility("default"))) char* blob_to_str(BLOBCALLBACK blob) {
    std::string s;
    if (blob && blob->blob_handle && blob->blob_get_segment) {
        unsigned char buffer[100];
        ISC_USHORT lido = 0;
        while (s.size() < 100) {
            const auto falta = static_cast<ISC_USHORT>(100 - s.size());
            if (!blob->blob_get_segment(blob->blob_handle, buffer, falta, &lido) && lido == 0) {
                break;
            }
            s.append(reinterpret_cast<const char*>(buffer), lido);
            if (lido == 0) {
                break;
            }
        }
    }
    return devolve(s, 100);
}

}  // extern "C"

namespace zx::udf {

// The row-hash key: the Udf.conf beside the module, as the program reads it.
const std::string& chave_hash_modulo() {
    static const std::string chave = [] {
        Dl_info info{};
        if (dladdr(reinterpret_cast<const void*>(&chave_hash_modulo), &info) && info.dli_fname) {
            std::string caminho = info.dli_fname;
            caminho = caminho.substr(0, caminho.find_last_of('/') + 1) +
                      std::string(zx::cifra::arquivo_chave_hash);
            return zx::cifra::le_chave_hash(caminho);
        }
        return std::string(zx::cifra::chave_hash_padrao);
    }();
    return chave;
}

}  // namespace zx::udf
