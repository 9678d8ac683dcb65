// Daruma32: the Daruma library. Results as Bematech's (1 answered, 0 no communication,
// negative codes), with Daruma's own codes: -11 for an MFD command on a printer that is not
// one, -24 for a payment form that cannot be programmed. Daruma_FI_RetornoImpressora gives
// ack, st1 and st2.

#include "comum.h"
#include "pos/fiscal_printer/entradas_ecf.h"

using namespace zx::ecf_sim;

#define ZX_SIM_DECLARA(nome, parametros) extern "C" ZX_SIM_EXPORTA int nome parametros;
ZX_ECF_ENTRADAS_DARUMA(ZX_SIM_DECLARA)
ZX_ECF_ENTRADAS_SIMULADOR(ZX_SIM_DECLARA)
#undef ZX_SIM_DECLARA

namespace {

constexpr const char* kBibliotecaDaruma = "Daruma32";

Chamada chamada_daruma(const char* funcao) {
    return Chamada(kBibliotecaDaruma, funcao, Protocolo::daruma);
}

// FS 345 is not an MFD printer: the FIMFD and Registry_MFD commands do not reach it.
Falha mfd(const Impressora& p) {
    return p.modelo() == "FS 345" ? Falha::nao_mfd : Falha::nenhuma;
}

std::string firmware_daruma(const Impressora& p) {
    return p.config_texto("firmware", "010300");
}

int programa_formas_daruma(const char* funcao, const char* formas, const char* tipo) {
    Chamada c = chamada_daruma(funcao);
    c.texto(formas);
    return c.executa([&](Impressora& p) {
        // Several forms may come at once, separated by semicolons.
        std::string todas = win1252_para_utf8(txt(formas));
        std::size_t inicio = 0;
        bool alguma = false;
        while (inicio <= todas.size()) {
            std::size_t fim = todas.find(';', inicio);
            if (fim == std::string::npos) {
                fim = todas.size();
            }
            std::string f = apara(todas.substr(inicio, fim - inicio));
            if (!f.empty()) {
                Falha r = p.programa_forma(f, false, tipo);
                if (r != Falha::nenhuma) {
                    return r;
                }
                alguma = true;
            }
            inicio = fim + 1;
        }
        return alguma ? Falha::nenhuma : Falha::parametro_invalido;
    });
}

}  // namespace

extern "C" {

int Daruma_FI_RetornoImpressora(int* ack, int* st1, int* st2) {
    return retorno_impressora_bd(chamada_daruma(__func__), ack, st1, st2);
}

int Daruma_TEF_TravarTeclado(const char* travar) {
    Chamada c = chamada_daruma(__func__);
    c.texto(travar);
    return c.executa([&](Impressora& p) {
        std::string t = apara(txt(travar));
        if (t != "0" && t != "1") {
            return Falha::parametro_invalido;
        }
        p.estado().teclado_travado = t == "1";
        return Falha::nenhuma;
    });
}

int Daruma_FI_NumeroSerie(char* serie) {
    return responde_texto(chamada_daruma(__func__), serie,
                          [](const Impressora& p) { return p.estado().numero_serie; });
}

int Daruma_FI_GrandeTotal(char* gt) {
    return responde_contador(chamada_daruma(__func__), gt, &Estado::gt);
}

int Daruma_FI_VerificaTipoImpressora(int* tipo) {
    Chamada c = chamada_daruma(__func__);
    c.saida(tipo);
    return c.executa([&](Impressora& p) {
        c.define_saida(0, static_cast<int>(p.config_inteiro("tipo_daruma", 1)));
        return Falha::nenhuma;
    });
}

int Daruma_FIMFD_RetornaInformacao(const char* indice, char* informacao) {
    Chamada c = chamada_daruma(__func__);
    c.texto(indice).buffer(informacao);
    return c.executa([&](Impressora& p) {
        if (mfd(p) != Falha::nenhuma) {
            return Falha::nao_mfd;
        }
        std::string i = apara(txt(indice));
        const Estado& e = p.estado();
        std::size_t n = c.tamanho(0);
        if (i == "79") {
            c.responde(0, campo(p.config_texto("tipo", "ECF-IF"), n));
        } else if (i == "83") {
            c.responde(0, campo(firmware_daruma(p), n));
        } else if (i == "26") {
            c.responde(0, zeros(e.coo, n));
        } else if (i == "30") {
            c.responde(0, zeros(e.ccf, n));
        } else if (i == "33") {
            c.responde(0, zeros(e.crg, n));
        } else if (i == "45") {
            c.responde(0, zeros(e.cdc, n));
        } else if (i == "28") {
            c.responde(0, zeros(e.gnf, n));
        } else {
            return Falha::parametro_invalido;
        }
        return Falha::nenhuma;
    });
}

int Daruma_FI_VersaoFirmware(char* versao) {
    return responde_texto(chamada_daruma(__func__), versao, firmware_daruma);
}

int Daruma_FI_NumeroCaixa(char* numero) {
    return responde_contador(chamada_daruma(__func__), numero, &Estado::numero_ecf);
}

int Daruma_FI_CGC_IE(char* cgc, char* ie) {
    return cgc_ie_bd(chamada_daruma(__func__), cgc, ie);
}

int Daruma_FI_NumeroSubstituicoesProprietario(char* numero) {
    return responde_contador(chamada_daruma(__func__), numero, &Estado::numero_usuario);
}

int Daruma_FI_RetornoAliquotas(char* aliquotas) {
    return responde_texto(chamada_daruma(__func__), aliquotas,
                          [](const Impressora& p) { return lista_aliquotas_bd(p.estado()); });
}

int Daruma_FI_NumeroCupom(char* coo) {
    return responde_contador(chamada_daruma(__func__), coo, &Estado::coo);
}

int Daruma_FI_NumeroOperacoesNaoFiscais(char* gnf) {
    return responde_contador(chamada_daruma(__func__), gnf, &Estado::gnf);
}

int Daruma_FI_DataHoraImpressora(char* data, char* hora) {
    return data_hora_bd(chamada_daruma(__func__), data, hora);
}

int Daruma_FI_AbreCupom(const char* cpf_cnpj) {
    Chamada c = chamada_daruma(__func__);
    c.texto(cpf_cnpj);
    return c.executa([](Impressora& p) { return p.abre_cupom(); });
}

int Daruma_FI_VendeItem(const char* codigo, const char* descricao, const char* aliquota,
                        const char* tipo_quantidade, const char* quantidade, int casas_decimais,
                        const char* valor_unitario, const char* tipo_desconto,
                        const char* desconto) {
    return vende_item_bd(chamada_daruma(__func__), codigo, descricao, aliquota, tipo_quantidade,
                         quantidade, casas_decimais, valor_unitario, tipo_desconto, desconto);
}

int Daruma_FI_IniciaFechamentoCupom(const char* acrescimo_desconto, const char* tipo,
                                    const char* valor) {
    return inicia_fechamento_bd(chamada_daruma(__func__), acrescimo_desconto, tipo, valor);
}

int Daruma_FI_EfetuaFormaPagamento(const char* forma, const char* valor) {
    return efetua_pagamento_bd(chamada_daruma(__func__), forma, valor);
}

int Daruma_FI_TerminaFechamentoCupom(const char* mensagem) {
    return termina_bd(chamada_daruma(__func__), mensagem, "cupom");
}

int Daruma_FI_CancelaItemAnterior() {
    return comando(chamada_daruma(__func__), [](Impressora& p) { return p.cancela_ultimo_item(); });
}

int Daruma_FI_CancelaCupom() {
    return comando(chamada_daruma(__func__), [](Impressora& p) { return p.cancela_cupom(); });
}

int Daruma_FI_AcionaGaveta() {
    return comando(chamada_daruma(__func__), [](Impressora&) { return Falha::nenhuma; });
}

int Daruma_FI_AbreComprovanteNaoFiscalVinculado(const char* forma, const char* valor,
                                                const char* coo) {
    return abre_vinculado_bd(chamada_daruma(__func__), forma, valor, coo);
}

int Daruma_FI_UsaComprovanteNaoFiscalVinculado(const char* texto) {
    return usa_vinculado_bd(chamada_daruma(__func__), texto);
}

int Daruma_FI_RelatorioGerencial(const char* texto) {
    return relatorio_bd(chamada_daruma(__func__), texto);
}

int Daruma_FI_FechaComprovanteNaoFiscalVinculado() {
    return comando(chamada_daruma(__func__), [](Impressora& p) { return p.fecha_vinculado(); });
}

int Daruma_FI_FechaRelatorioGerencial() {
    return comando(chamada_daruma(__func__), [](Impressora& p) { return p.fecha_relatorio(); });
}

int Daruma_FIMFD_AcionarGuilhotina() {
    return comando(chamada_daruma(__func__), [](Impressora& p) { return mfd(p); });
}

int Daruma_FIMFD_AbreRecebimentoNaoFiscal(const char* cpf_cnpj, const char* nome,
                                          const char* endereco) {
    Chamada c = chamada_daruma(__func__);
    c.texto(cpf_cnpj).texto(nome).texto(endereco);
    return c.executa([](Impressora& p) {
        Falha f = mfd(p);
        return f != Falha::nenhuma ? f : p.abre_recebimento();
    });
}

int Daruma_FIMFD_RecebimentoNaoFiscal(const char* indice, const char* acrescimo_desconto,
                                      const char* tipo, const char* valor_acrescimo_desconto,
                                      const char* valor) {
    Chamada c = chamada_daruma(__func__);
    c.texto(indice).texto(acrescimo_desconto).texto(tipo).texto(valor_acrescimo_desconto);
    c.texto(valor);
    std::int64_t v = 0, a = 0, d = 0;
    if (!le_valor(valor, 2, 2, v) ||
        !le_ajuste(acrescimo_desconto, tipo, valor_acrescimo_desconto, v, a, d)) {
        return recusa_parametro(c);
    }
    return c.executa([&](Impressora& p) {
        Falha f = mfd(p);
        return f != Falha::nenhuma ? f : p.recebe(txt(indice), v + a - d);
    });
}

int Daruma_FIMFD_IniciaFechamentoNaoFiscal(const char* acrescimo_desconto, const char* tipo,
                                           const char* valor) {
    Chamada c = chamada_daruma(__func__);
    c.texto(acrescimo_desconto).texto(tipo).texto(valor);
    return c.executa([&](Impressora& p) {
        if (mfd(p) != Falha::nenhuma) {
            return Falha::nao_mfd;
        }
        if (!p.estado().documento || p.estado().documento->tipo != "recebimento") {
            return Falha::nao_executado;
        }
        std::int64_t a = 0, d = 0;
        if (!le_ajuste(acrescimo_desconto, tipo, valor, p.subtotal(), a, d)) {
            return Falha::parametro_invalido;
        }
        return p.totaliza(a, d);
    });
}

int Daruma_FIMFD_TerminaFechamentoNaoFiscal(const char* mensagem) {
    return termina_bd(chamada_daruma(__func__), mensagem, "recebimento", mfd);
}

int Daruma_Registry_MFD_LeituraMFCompleta(const char* completa) {
    Chamada c = chamada_daruma(__func__);
    c.texto(completa);
    return c.executa([&](Impressora& p) {
        if (mfd(p) != Falha::nenhuma) {
            return Falha::nao_mfd;
        }
        std::string t = apara(txt(completa));
        if (t != "0" && t != "1") {
            return Falha::parametro_invalido;
        }
        p.estado().leitura_mf_completa = t == "1";
        return Falha::nenhuma;
    });
}

int Daruma_FI_LeituraMemoriaFiscalData(const char* data_inicial, const char* data_final) {
    // FS 345 reads in full; the MFD models as the registry says.
    return leitura_memoria_fiscal_bd(
        chamada_daruma(__func__), data_inicial, data_final, [](const Impressora& p) {
            return p.modelo() == "FS 345" || p.estado().leitura_mf_completa;
        });
}

int Daruma_FI_ProgramaAliquota(const char* aliquota, int vinculo) {
    return programa_aliquota_bd(chamada_daruma(__func__), aliquota, vinculo);
}

int Daruma_FI_ProgramaFormasPagamento(const char* formas) {
    return programa_formas_daruma(__func__, formas, "normal");
}

int Daruma_FI_ProgramaVinculados(const char* vinculado) {
    return programa_formas_daruma(__func__, vinculado, "vinculado");
}

int Daruma_FI_ProgFormasPagtoSemVincular(const char* forma) {
    return programa_formas_daruma(__func__, forma, "sem_vinculo");
}

int Daruma_FI_NomeiaTotalizadorNaoSujeitoIcms(int indice, const char* descricao) {
    return nomeia_totalizador_bd(chamada_daruma(__func__), indice, descricao);
}

int Daruma_FI_ProgramaHorarioVerao() {
    return comando(chamada_daruma(__func__), [](Impressora& p) {
        p.estado().horario_verao = !p.estado().horario_verao;
        return Falha::nenhuma;
    });
}

int Daruma_Registry_ZAutomatica(const char* opcao) {
    Chamada c = chamada_daruma(__func__);
    c.texto(opcao);
    return c.executa([&](Impressora& p) {
        std::string t = apara(txt(opcao));
        if (t != "0" && t != "1") {
            return Falha::parametro_invalido;
        }
        p.estado().reducao_z_automatica = t == "1";
        return Falha::nenhuma;
    });
}

int ZxSim_ReducaoZ() {
    return reducao_z(chamada_daruma(__func__));
}

}  // extern "C"

#define ZX_SIM_ENDERECO(nome, parametros) reinterpret_cast<void*>(&nome),
[[gnu::used]] static void* const kEntradasDaruma[] = {
    ZX_ECF_ENTRADAS_DARUMA(ZX_SIM_ENDERECO) ZX_ECF_ENTRADAS_SIMULADOR(ZX_SIM_ENDERECO)};
#undef ZX_SIM_ENDERECO
