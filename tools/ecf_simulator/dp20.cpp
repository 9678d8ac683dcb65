// BemaDP32: the Bematech DP-20 cheque printer. Results: 1 done, 0 no communication (port not
// open), -2 an invalid argument, -3 a bank the printer does not know.

#include "comum.h"
#include "pos/fiscal_printer/entradas_ecf.h"

using namespace zx::ecf_sim;

// Turns each entry of the list in entradas_ecf.h into an exported C prototype, so a definition
// below whose parameters drift from the list is a compile error instead of a silent mismatch.
#define ZX_SIM_DECLARA(nome, parametros) extern "C" ZX_SIM_EXPORTA int nome parametros;
ZX_ECF_ENTRADAS_DP20(ZX_SIM_DECLARA)
#undef ZX_SIM_DECLARA

namespace {

Chamada chamada_dp20(const char* funcao) {
    return Chamada("BemaDP32", funcao, Protocolo::dp20);
}

}  // namespace

extern "C" {

int Bematech_DP_IniciaPorta(const char* porta) {
    Chamada c = chamada_dp20(__func__);
    c.texto(porta);
    return c.executa([&](Impressora& p) {
        // The blank name is refused before the state is touched, so a port opened earlier stays
        // open under its old name.
        std::string nome = apara(txt(porta));
        if (nome.empty()) {
            return Falha::parametro_invalido;
        }
        p.estado().dp20.porta_aberta = true;
        p.estado().dp20.porta = nome;
        return Falha::nenhuma;
    });
}

int Bematech_DP_TravaDocumento(int travar) {
    Chamada c = chamada_dp20(__func__);
    c.inteiro(travar);
    return c.executa([&](Impressora& p) {
        if (!p.estado().dp20.porta_aberta) {
            return Falha::porta_fechada;
        }
        if (travar != 0 && travar != 1) {
            return Falha::parametro_invalido;
        }
        p.estado().dp20.documento_travado = travar == 1;
        return Falha::nenhuma;
    });
}

int Bematech_DP_ImprimeCheque(const char* banco, const char* valor, const char* favorecido,
                              const char* cidade, const char* data, const char* mensagem) {
    Chamada c = chamada_dp20(__func__);
    c.texto(banco).texto(valor).texto(favorecido).texto(cidade).texto(data).texto(mensagem);
    return c.executa([&](Impressora& p) {
        Dp20& dp = p.estado().dp20;
        if (!dp.porta_aberta) {
            return Falha::porta_fechada;
        }
        std::string b = apara(txt(banco));
        // Exactly three digits: "001" passes, "1" and "000" do not. This is tested before the
        // amount, so a bad bank is reported even when the amount is bad too.
        if (b.size() != 3 || b.find_first_not_of("0123456789") != std::string::npos || b == "000") {
            return Falha::banco_invalido;
        }
        std::int64_t v = 0;
        std::string iso;
        std::string d = apara(txt(data));
        // The date may be blank. When given it must be digits alone, so one written with slashes
        // is refused before le_data sees it.
        if (!le_valor(valor, 2, 2, v) || v <= 0 ||
            (!d.empty() &&
             (d.find_first_not_of("0123456789") != std::string::npos || !le_data(d, iso)))) {
            return Falha::parametro_invalido;
        }
        dp.cheques += 1;
        return Falha::nenhuma;
    });
}

int Bematech_DP_FechaPorta() {
    Chamada c = chamada_dp20(__func__);
    return c.executa([&](Impressora& p) {
        p.estado().dp20.porta_aberta = false;
        // Closing drops the lock as well, so the next opening starts unlocked; the port name and
        // the cheque count stay.
        p.estado().dp20.documento_travado = false;
        return Falha::nenhuma;
    });
}

}  // extern "C"

#define ZX_SIM_ENDERECO(nome, parametros) reinterpret_cast<void*>(&nome),
// Nothing here reads this table; the attribute makes the compiler keep it, and with it a reference
// to each entry.
[[gnu::used]] static void* const kEntradasDp20[] = {ZX_ECF_ENTRADAS_DP20(ZX_SIM_ENDERECO)};
#undef ZX_SIM_ENDERECO
