// The same functions of module "Udf" through Firebird 3's external-routine interface (UDR): the
// engine calls them without the legacy interface's signal handling around every call, which
// costs more than the hash itself. They keep the legacy rules, so that a database may declare
// either form and get the same bytes: a NULL argument arrives as '' or 0, a text ends at its
// first zero byte (a C string), a result is never NULL and is cut to its declared length.

#include "common/nucleo_cifra.h"
#include "database/udf/formatos_udf.h"
#include "database/udf/modulo_udf.h"

#include <firebird/Interface.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Firebird::IExternalContext;
using Firebird::IMessageMetadata;
using Firebird::IRoutineMetadata;
using Status = Firebird::ThrowStatusWrapper;

[[noreturn]] void recusa(Status* status, const char* mensagem) {
    const ISC_STATUS vetor[] = {isc_arg_gds, isc_random, isc_arg_string,
                                reinterpret_cast<ISC_STATUS>(mensagem), isc_arg_end};
    throw Firebird::FbException(status, vetor);
}

// One field of a message as the routine's declaration lays it out.
struct Campo {
    unsigned tipo = 0;
    unsigned tamanho = 0;
    unsigned deslocamento = 0;
    unsigned nulo = 0;
};

std::vector<Campo> leiaute(Status* status, IMessageMetadata* m) {
    std::vector<Campo> campos(m->getCount(status));
    for (unsigned i = 0; i < campos.size(); ++i) {
        campos[i] = {m->getType(status, i) & ~1u, m->getLength(status, i), m->getOffset(status, i),
                     m->getNullOffset(status, i)};
    }
    m->release();
    return campos;
}

std::string_view ate_zero(const char* p, std::size_t n) {
    return {p, ::strnlen(p, n)};
}

// The arguments of one call.
class Entrada {
public:
    Entrada(const std::vector<Campo>& campos, const unsigned char* msg) : campos_(campos), msg_(msg) {}

    bool nulo(unsigned i) const {
        return *reinterpret_cast<const short*>(msg_ + campos_[i].nulo) != 0;
    }
    std::string_view texto(unsigned i) const {
        if (nulo(i)) {
            return {};
        }
        const unsigned char* p = msg_ + campos_[i].deslocamento;
        ISC_USHORT n = 0;
        std::memcpy(&n, p, sizeof n);
        return ate_zero(reinterpret_cast<const char*>(p + sizeof n), n);
    }
    long inteiro(unsigned i) const {
        ISC_LONG v = 0;
        if (!nulo(i)) {
            std::memcpy(&v, msg_ + campos_[i].deslocamento, sizeof v);
        }
        return v;
    }
    double real(unsigned i) const {
        double v = 0;
        if (!nulo(i)) {
            std::memcpy(&v, msg_ + campos_[i].deslocamento, sizeof v);
        }
        return v;
    }
    const ISC_QUAD* blob(unsigned i) const {
        return nulo(i) ? nullptr : reinterpret_cast<const ISC_QUAD*>(msg_ + campos_[i].deslocamento);
    }

private:
    const std::vector<Campo>& campos_;
    const unsigned char* msg_;
};

// The one result of a call.
class Saida {
public:
    Saida(const Campo& campo, unsigned char* msg) : campo_(campo), msg_(msg) {
        *reinterpret_cast<short*>(msg_ + campo_.nulo) = 0;
    }
    void texto(std::string_view t) {
        t = ate_zero(t.data(), std::min<std::size_t>(t.size(), campo_.tamanho));
        const auto n = static_cast<ISC_USHORT>(t.size());
        unsigned char* p = msg_ + campo_.deslocamento;
        std::memcpy(p, &n, sizeof n);
        std::memcpy(p + sizeof n, t.data(), n);
    }
    void real(double v) { std::memcpy(msg_ + campo_.deslocamento, &v, sizeof v); }

private:
    const Campo& campo_;
    unsigned char* msg_;
};

// Releases an interface the engine handed out, however the call ends.
template <class T>
struct Liberado {
    T* p;
    ~Liberado() {
        if (p) {
            p->release();
        }
    }
};

// The first `limite` bytes of a blob argument ('' for NULL).
std::string inicio_blob(Status* status, IExternalContext* contexto, const ISC_QUAD* id,
                        unsigned limite) {
    std::string s;
    if (!id) {
        return s;
    }
    const Liberado<Firebird::IAttachment> anexo{contexto->getAttachment(status)};
    const Liberado<Firebird::ITransaction> transacao{contexto->getTransaction(status)};
    ISC_QUAD copia = *id;
    Liberado<Firebird::IBlob> blob{anexo.p->openBlob(status, transacao.p, &copia, 0, nullptr)};
    std::string buffer(limite, '\0');
    while (s.size() < limite) {
        unsigned lido = 0;
        const int r = blob.p->getSegment(status, limite - static_cast<unsigned>(s.size()),
                                         buffer.data(), &lido);
        s.append(buffer.data(), lido);
        if (r == Firebird::IStatus::RESULT_NO_DATA || lido == 0) {
            break;
        }
    }
    blob.p->close(status);
    blob.p = nullptr;  // close released it
    return s;
}

// What a function computes from its arguments; the kinds of its arguments and of its result are
// checked against the declaration once, when the engine first prepares a call.
struct Definicao {
    const char* nome;
    std::vector<unsigned> argumentos;
    unsigned resultado;
    void (*calcula)(Status*, IExternalContext*, const Entrada&, Saida&);
};

class Funcao : public Firebird::IExternalFunctionImpl<Funcao, Status> {
public:
    Funcao(Status* status, IExternalContext*, IRoutineMetadata* metadata, const Definicao& d)
        : definicao_(d),
          entrada_(leiaute(status, metadata->getInputMetadata(status))),
          saida_(leiaute(status, metadata->getOutputMetadata(status))) {
        bool confere = entrada_.size() == d.argumentos.size() && saida_.size() == 1 &&
                       saida_[0].tipo == d.resultado;
        for (unsigned i = 0; confere && i < entrada_.size(); ++i) {
            confere = entrada_[i].tipo == d.argumentos[i];
        }
        if (!confere) {
            recusa(status, "The function's declaration does not match module Udf");
        }
    }

    void dispose() { delete this; }
    void getCharSet(Status*, IExternalContext*, char*, unsigned) {}

    void execute(Status* status, IExternalContext* contexto, void* in, void* out) {
        const Entrada e(entrada_, static_cast<const unsigned char*>(in));
        Saida s(saida_[0], static_cast<unsigned char*>(out));
        definicao_.calcula(status, contexto, e, s);
    }

private:
    const Definicao& definicao_;
    std::vector<Campo> entrada_;
    std::vector<Campo> saida_;
};

class Fabrica : public Firebird::IUdrFunctionFactoryImpl<Fabrica, Status> {
public:
    explicit Fabrica(const Definicao& d) : definicao_(d) {}
    void dispose() {}
    void setup(Status*, IExternalContext*, IRoutineMetadata*, Firebird::IMetadataBuilder*,
               Firebird::IMetadataBuilder*) {}
    Firebird::IExternalFunction* newItem(Status* status, IExternalContext* contexto,
                                         IRoutineMetadata* metadata) {
        return new Funcao(status, contexto, metadata, definicao_);
    }

private:
    const Definicao& definicao_;
};

constexpr unsigned kTexto = SQL_VARYING;
constexpr unsigned kInteiro = SQL_LONG;
constexpr unsigned kReal = SQL_DOUBLE;
constexpr unsigned kBlob = SQL_BLOB;

const Definicao kFuncoes[] = {
    {"format_float", {kReal, kInteiro}, kReal,
     [](Status*, IExternalContext*, const Entrada& e, Saida& s) {
         s.real(zx::udf::arredonda(e.real(0), static_cast<int>(e.inteiro(1))));
     }},
    {"copy_string", {kTexto, kInteiro, kInteiro}, kTexto,
     [](Status*, IExternalContext*, const Entrada& e, Saida& s) {
         s.texto(zx::udf::copia(e.texto(0), e.inteiro(1), e.inteiro(2)));
     }},
    {"gera_criptografia_texto", {kTexto}, kTexto,
     [](Status*, IExternalContext*, const Entrada& e, Saida& s) {
         s.texto(zx::cifra::criptografa(zx::udf::chave_hash_modulo(), e.texto(0)));
     }},
    {"gera_hash_md5", {kTexto, kTexto}, kTexto,
     [](Status*, IExternalContext*, const Entrada& e, Saida& s) {
         char h[32];
         zx::cifra::hash_registro(e.texto(0), e.texto(1), h);
         s.texto(std::string_view(h, sizeof h));
     }},
    {"formata_campo_string", {kTexto}, kTexto,
     [](Status*, IExternalContext*, const Entrada& e, Saida& s) {
         s.texto(zx::udf::sem_espacos_finais(e.texto(0)));
     }},
    {"int_to_str", {kInteiro}, kTexto,
     [](Status*, IExternalContext*, const Entrada& e, Saida& s) {
         s.texto(std::to_string(e.inteiro(0)));
     }},
    {"float_to_str", {kReal}, kTexto,
     [](Status*, IExternalContext*, const Entrada& e, Saida& s) {
         s.texto(zx::udf::numero_tres_casas(e.real(0)));
     }},
    {"date_to_str", {kTexto}, kTexto,
     [](Status*, IExternalContext*, const Entrada& e, Saida& s) {
         s.texto(zx::udf::data_brasileira(e.texto(0)));
     }},
    {"time_to_str", {kTexto}, kTexto,
     [](Status*, IExternalContext*, const Entrada& e, Saida& s) {
         s.texto(zx::udf::hora_sem_fracao(e.texto(0)));
     }},
    {"blob_to_str", {kBlob}, kTexto,
     [](Status* status, IExternalContext* contexto, const Entrada& e, Saida& s) {
         s.texto(inicio_blob(status, contexto, e.blob(0), 100));
     }},
};

}  // namespace

// What the external-routine engine calls when it loads the module: every function is registered
// under its entry name. The returned flag tells the engine, once the module is unloaded, that
// its factories are gone.
extern "C" __attribute__((visibility("default"))) FB_BOOLEAN* firebird_udr_plugin(
    Firebird::IStatus* status, FB_BOOLEAN* descarregado, Firebird::IUdrPlugin* plugin) {
    struct Descarga {
        FB_BOOLEAN nosso = FB_FALSE;
        FB_BOOLEAN* deles = nullptr;
        ~Descarga() {
            if (deles && !nosso) {
                *deles = FB_TRUE;
            }
        }
    };
    static Descarga descarga;
    static Fabrica* fabricas[std::size(kFuncoes)] = {};
    descarga.deles = descarregado;
    Firebird::CheckStatusWrapper s(status);
    for (std::size_t i = 0; i < std::size(kFuncoes); ++i) {
        if (!fabricas[i]) {
            fabricas[i] = new Fabrica(kFuncoes[i]);
        }
        plugin->registerFunction(&s, kFuncoes[i].nome, fabricas[i]);
        if (s.getState() & Firebird::IStatus::STATE_ERRORS) {
            break;
        }
    }
    return &descarga.nosso;
}
