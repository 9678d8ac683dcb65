// BEMAFI32: the Bematech library. Results: 1 when the printer answered (its status bytes then
// tell whether the command ran), 0 without communication, negative codes for the library's
// own refusals; Bematech_FI_RetornoImpressora gives ack 6 (21 NAK) and the bytes st1, st2.

#include "comum.h"
#include "pos/fiscal_printer/entradas_ecf.h"

using namespace zx::ecf_sim;

#define ZX_SIM_DECLARA(nome, parametros) extern "C" ZX_SIM_EXPORTA int nome parametros;
ZX_ECF_ENTRADAS_BEMATECH(ZX_SIM_DECLARA)
ZX_ECF_ENTRADAS_SIMULADOR(ZX_SIM_DECLARA)
#undef ZX_SIM_DECLARA

namespace {

constexpr const char* kBibliotecaBematech = "BEMAFI32";

Chamada chamada_bematech(const char* funcao) {
    return Chamada(kBibliotecaBematech, funcao, Protocolo::bematech);
}

// Commands of the MFD generation that the FI printers lack.
Falha so_mfd(const Impressora& p) {
    return p.familia_fi() ? Falha::comando_inexistente : Falha::nenhuma;
}

std::string firmware(const Impressora& p) {
    return p.config_texto("firmware", "010300");
}

}  // namespace

extern "C" {

int Bematech_FI_RetornoImpressora(int* ack, int* st1, int* st2) {
    return retorno_impressora_bd(chamada_bematech(__func__), ack, st1, st2);
}

int Bematech_FI_IniciaModoTEF() {
    return comando(chamada_bematech(__func__), [](Impressora& p) {
        p.estado().modo_tef = true;
        return Falha::nenhuma;
    });
}

int Bematech_FI_FinalizaModoTEF() {
    return comando(chamada_bematech(__func__), [](Impressora& p) {
        p.estado().modo_tef = false;
        return Falha::nenhuma;
    });
}

int Bematech_FI_NumeroSerie(char* serie) {
    return responde_texto(chamada_bematech(__func__), serie,
                          [](const Impressora& p) { return p.estado().numero_serie; });
}

int Bematech_FI_NumeroSerieMFD(char* serie) {
    return responde_texto(
        chamada_bematech(__func__), serie,
        [](const Impressora& p) { return p.estado().numero_serie; }, so_mfd);
}

int Bematech_FI_GrandeTotal(char* gt) {
    return responde_contador(chamada_bematech(__func__), gt, &Estado::gt);
}

int Bematech_FI_MarcaModeloTipoImpressoraMFD(char* marca, char* modelo, char* tipo) {
    Chamada c = chamada_bematech(__func__);
    c.buffer(marca).buffer(modelo).buffer(tipo);
    return c.executa([&](Impressora& p) {
        if (so_mfd(p) != Falha::nenhuma) {
            return Falha::comando_inexistente;
        }
        c.responde(0, campo(p.marca(), c.tamanho(0)));
        c.responde(1, campo(p.modelo(), c.tamanho(1)));
        c.responde(2, campo(p.config_texto("tipo", "ECF-IF"), c.tamanho(2)));
        return Falha::nenhuma;
    });
}

int Bematech_FI_ModeloImpressora(char* modelo) {
    return responde_texto(chamada_bematech(__func__), modelo,
                          [](const Impressora& p) { return p.modelo(); });
}

int Bematech_FI_VersaoFirmwareMFD(char* versao) {
    return responde_texto(chamada_bematech(__func__), versao, firmware, so_mfd);
}

int Bematech_FI_VersaoFirmware(char* versao) {
    return responde_texto(chamada_bematech(__func__), versao, firmware);
}

int Bematech_FI_NumeroCaixa(char* numero) {
    return responde_contador(chamada_bematech(__func__), numero, &Estado::numero_ecf);
}

int Bematech_FI_CNPJMFD(char* cnpj) {
    return responde_texto(
        chamada_bematech(__func__), cnpj, [](const Impressora& p) { return p.estado().cnpj; },
        so_mfd);
}

int Bematech_FI_InscricaoEstadualMFD(char* ie) {
    return responde_texto(
        chamada_bematech(__func__), ie, [](const Impressora& p) { return p.estado().ie; }, so_mfd);
}

int Bematech_FI_CGC_IE(char* cgc, char* ie) {
    return cgc_ie_bd(chamada_bematech(__func__), cgc, ie);
}

int Bematech_FI_NumeroSubstituicoesProprietario(char* numero) {
    return responde_contador(chamada_bematech(__func__), numero, &Estado::numero_usuario);
}

int Bematech_FI_RetornoAliquotas(char* aliquotas) {
    return responde_texto(chamada_bematech(__func__), aliquotas,
                          [](const Impressora& p) { return lista_aliquotas_bd(p.estado()); });
}

int Bematech_FI_VerificaTruncamento(char* truncamento) {
    return responde_texto(chamada_bematech(__func__), truncamento, [](const Impressora& p) {
        return std::string(p.estado().truncamento ? "1" : "0");
    });
}

int Bematech_FI_NumeroCupom(char* coo) {
    return responde_contador(chamada_bematech(__func__), coo, &Estado::coo);
}

int Bematech_FI_ContadorCupomFiscalMFD(char* ccf) {
    return responde_contador(chamada_bematech(__func__), ccf, &Estado::ccf, so_mfd);
}

int Bematech_FI_NumeroOperacoesNaoFiscais(char* gnf) {
    return responde_contador(chamada_bematech(__func__), gnf, &Estado::gnf);
}

int Bematech_FI_ContadorComprovantesCreditoMFD(char* cdc) {
    return responde_contador(chamada_bematech(__func__), cdc, &Estado::cdc);
}

int Bematech_FI_ContadorRelatoriosGerenciaisMFD(char* crg) {
    return responde_contador(chamada_bematech(__func__), crg, &Estado::crg);
}

int Bematech_FI_DataHoraImpressora(char* data, char* hora) {
    return data_hora_bd(chamada_bematech(__func__), data, hora);
}

int Bematech_FI_AbreCupom(const char* cpf_cnpj) {
    Chamada c = chamada_bematech(__func__);
    c.texto(cpf_cnpj);
    return c.executa([](Impressora& p) { return p.abre_cupom(); });
}

int Bematech_FI_AbreCupomMFD(const char* cpf_cnpj, const char* nome, const char* endereco) {
    Chamada c = chamada_bematech(__func__);
    c.texto(cpf_cnpj).texto(nome).texto(endereco);
    return c.executa([](Impressora& p) {
        Falha f = so_mfd(p);
        return f != Falha::nenhuma ? f : p.abre_cupom();
    });
}

int Bematech_FI_VendeItem(const char* codigo, const char* descricao, const char* aliquota,
                          const char* tipo_quantidade, const char* quantidade, int casas_decimais,
                          const char* valor_unitario, const char* tipo_desconto,
                          const char* desconto) {
    return vende_item_bd(chamada_bematech(__func__), codigo, descricao, aliquota, tipo_quantidade,
                         quantidade, casas_decimais, valor_unitario, tipo_desconto, desconto);
}

int Bematech_FI_VendeItemDepartamento(const char* codigo, const char* descricao,
                                      const char* aliquota, const char* valor_unitario,
                                      const char* quantidade, const char* acrescimo,
                                      const char* desconto, const char* indice_departamento,
                                      const char* unidade) {
    Chamada c = chamada_bematech(__func__);
    c.texto(codigo).texto(descricao).texto(aliquota).texto(valor_unitario).texto(quantidade);
    c.texto(acrescimo).texto(desconto).texto(indice_departamento).texto(unidade);
    std::int64_t q = 0, preco = 0, a = 0, d = 0;
    auto opcional = [](const char* t, std::int64_t& v) {
        return apara(txt(t)).empty() || le_valor(t, 2, 2, v);
    };
    if (!le_valor(quantidade, 3, 3, q) || !le_valor(valor_unitario, 3, 3, preco) ||
        !opcional(acrescimo, a) || !opcional(desconto, d)) {
        return recusa_parametro(c);
    }
    return c.executa([&](Impressora& p) {
        return p.vende_item(txt(codigo), win1252_para_utf8(txt(descricao)), txt(aliquota), q, preco,
                            d, a, txt(unidade));
    });
}

int Bematech_FI_IniciaFechamentoCupom(const char* acrescimo_desconto, const char* tipo,
                                      const char* valor) {
    return inicia_fechamento_bd(chamada_bematech(__func__), acrescimo_desconto, tipo, valor);
}

int Bematech_FI_SubTotalizaCupomMFD() {
    return comando(chamada_bematech(__func__), [](Impressora& p) {
        Falha f = so_mfd(p);
        return f != Falha::nenhuma ? f : p.subtotaliza();
    });
}

int Bematech_FI_AcrescimoDescontoSubtotalMFD(const char* acrescimo_desconto, const char* tipo,
                                             const char* valor) {
    Chamada c = chamada_bematech(__func__);
    c.texto(acrescimo_desconto).texto(tipo).texto(valor);
    return c.executa([&](Impressora& p) {
        if (so_mfd(p) != Falha::nenhuma) {
            return Falha::comando_inexistente;
        }
        std::int64_t a = 0, d = 0;
        if (!le_ajuste(acrescimo_desconto, tipo, valor, p.subtotal(), a, d)) {
            return Falha::parametro_invalido;
        }
        return p.ajusta_subtotal(a, d);
    });
}

int Bematech_FI_TotalizaCupomMFD() {
    return comando(chamada_bematech(__func__), [](Impressora& p) {
        Falha f = so_mfd(p);
        if (f != Falha::nenhuma) {
            return f;
        }
        if (!p.estado().documento || p.estado().documento->fase != "subtotal") {
            return Falha::nao_executado;
        }
        return p.totaliza(0, 0);
    });
}

int Bematech_FI_IniciaFechamentoCupomMFD(const char* acrescimo_desconto, const char* tipo,
                                         const char* acrescimo, const char* desconto) {
    Chamada c = chamada_bematech(__func__);
    c.texto(acrescimo_desconto).texto(tipo).texto(acrescimo).texto(desconto);
    return c.executa([&](Impressora& p) {
        if (so_mfd(p) != Falha::nenhuma) {
            return Falha::comando_inexistente;
        }
        std::int64_t a = 0, d = 0;
        if (!le_ajuste_duplo(acrescimo_desconto, tipo, acrescimo, desconto, p.subtotal(), a, d)) {
            return Falha::parametro_invalido;
        }
        return p.totaliza(a, d);
    });
}

int Bematech_FI_EfetuaFormaPagamentoMFD(const char* forma, const char* valor, const char* parcelas,
                                        const char* descricao) {
    Chamada c = chamada_bematech(__func__);
    c.texto(forma).texto(valor).texto(parcelas).texto(descricao);
    std::int64_t v = 0;
    if (!le_valor(valor, 2, 2, v)) {
        return recusa_parametro(c);
    }
    return c.executa([&](Impressora& p) {
        Falha f = so_mfd(p);
        return f != Falha::nenhuma ? f : p.paga(txt(forma), v);
    });
}

int Bematech_FI_EfetuaFormaPagamento(const char* forma, const char* valor) {
    return efetua_pagamento_bd(chamada_bematech(__func__), forma, valor);
}

int Bematech_FI_TerminaFechamentoCupom(const char* mensagem) {
    return termina_bd(chamada_bematech(__func__), mensagem, "cupom");
}

int Bematech_FI_CancelaItemAnterior() {
    return comando(chamada_bematech(__func__),
                   [](Impressora& p) { return p.cancela_ultimo_item(); });
}

int Bematech_FI_CancelaCupomMFD(const char* cpf_cnpj, const char* nome, const char* endereco) {
    Chamada c = chamada_bematech(__func__);
    c.texto(cpf_cnpj).texto(nome).texto(endereco);
    return c.executa([](Impressora& p) {
        Falha f = so_mfd(p);
        return f != Falha::nenhuma ? f : p.cancela_cupom();
    });
}

int Bematech_FI_CancelaCupom() {
    return comando(chamada_bematech(__func__), [](Impressora& p) { return p.cancela_cupom(); });
}

int Bematech_FI_AcionaGaveta() {
    return comando(chamada_bematech(__func__), [](Impressora&) { return Falha::nenhuma; });
}

int Bematech_FI_AbreComprovanteNaoFiscalVinculado(const char* forma, const char* valor,
                                                  const char* coo) {
    return abre_vinculado_bd(chamada_bematech(__func__), forma, valor, coo);
}

int Bematech_FI_AbreComprovanteNaoFiscalVinculadoMFD(const char* forma, const char* valor,
                                                     const char* coo, const char* cpf_cnpj,
                                                     const char* nome, const char* endereco) {
    // The customer's texts come after the voucher's own arguments.
    Chamada c = chamada_bematech(__func__);
    std::int64_t v = 0;
    c.texto(forma).texto(valor).texto(coo).texto(cpf_cnpj).texto(nome).texto(endereco);
    if (!le_valor(valor, 2, 2, v)) {
        return recusa_parametro(c);
    }
    return c.executa([&](Impressora& p) {
        Falha f = so_mfd(p);
        return f != Falha::nenhuma ? f
                                   : p.abre_vinculado(win1252_para_utf8(txt(forma)), v, txt(coo));
    });
}

int Bematech_FI_UsaComprovanteNaoFiscalVinculado(const char* texto) {
    return usa_vinculado_bd(chamada_bematech(__func__), texto);
}

int Bematech_FI_UsaComprovanteNaoFiscalVinculadoTEF(const char* texto) {
    return usa_vinculado_bd(chamada_bematech(__func__), texto, so_mfd);
}

int Bematech_FI_RelatorioGerencial(const char* texto) {
    return relatorio_bd(chamada_bematech(__func__), texto);
}

int Bematech_FI_FechaComprovanteNaoFiscalVinculado() {
    return comando(chamada_bematech(__func__), [](Impressora& p) { return p.fecha_vinculado(); });
}

int Bematech_FI_FechaRelatorioGerencial() {
    return comando(chamada_bematech(__func__), [](Impressora& p) { return p.fecha_relatorio(); });
}

int Bematech_FI_VerificaTipoImpressora(int* tipo) {
    Chamada c = chamada_bematech(__func__);
    c.saida(tipo);
    return c.executa([&](Impressora& p) {
        c.define_saida(0,
                       static_cast<int>(p.config_inteiro("tipo_bematech", p.familia_fi() ? 1 : 2)));
        return Falha::nenhuma;
    });
}

int Bematech_FI_AcionaGuilhotinaMFD(int modo) {
    Chamada c = chamada_bematech(__func__);
    c.inteiro(modo);
    return c.executa([&](Impressora& p) {
        if (modo != 0 && modo != 1) {
            return Falha::parametro_invalido;
        }
        return so_mfd(p);
    });
}

int Bematech_FI_AbreRecebimentoNaoFiscalMFD(const char* cpf_cnpj, const char* nome,
                                            const char* endereco) {
    Chamada c = chamada_bematech(__func__);
    c.texto(cpf_cnpj).texto(nome).texto(endereco);
    return c.executa([](Impressora& p) {
        Falha f = so_mfd(p);
        return f != Falha::nenhuma ? f : p.abre_recebimento();
    });
}

int Bematech_FI_EfetuaRecebimentoNaoFiscalMFD(const char* indice, const char* valor) {
    Chamada c = chamada_bematech(__func__);
    c.texto(indice).texto(valor);
    std::int64_t v = 0;
    if (!le_valor(valor, 2, 2, v)) {
        return recusa_parametro(c);
    }
    return c.executa([&](Impressora& p) {
        Falha f = so_mfd(p);
        return f != Falha::nenhuma ? f : p.recebe(txt(indice), v);
    });
}

int Bematech_FI_IniciaFechamentoRecebimentoNaoFiscalMFD(const char* acrescimo_desconto,
                                                        const char* tipo, const char* acrescimo,
                                                        const char* desconto) {
    Chamada c = chamada_bematech(__func__);
    c.texto(acrescimo_desconto).texto(tipo).texto(acrescimo).texto(desconto);
    return c.executa([&](Impressora& p) {
        if (so_mfd(p) != Falha::nenhuma) {
            return Falha::comando_inexistente;
        }
        if (!p.estado().documento || p.estado().documento->tipo != "recebimento") {
            return Falha::nao_executado;
        }
        std::int64_t a = 0, d = 0;
        if (!le_ajuste_duplo(acrescimo_desconto, tipo, acrescimo, desconto, p.subtotal(), a, d)) {
            return Falha::parametro_invalido;
        }
        return p.totaliza(a, d);
    });
}

int Bematech_FI_FechaRecebimentoNaoFiscalMFD(const char* mensagem) {
    return termina_bd(chamada_bematech(__func__), mensagem, "recebimento", so_mfd);
}

int Bematech_FI_LeituraMemoriaFiscalDataMFD(const char* data_inicial, const char* data_final,
                                            const char* tipo) {
    Chamada c = chamada_bematech(__func__);
    c.texto(data_inicial).texto(data_final).texto(tipo);
    return c.executa([&](Impressora& p) {
        if (so_mfd(p) != Falha::nenhuma) {
            return Falha::comando_inexistente;
        }
        std::string i, f, t = maiusculas(apara(txt(tipo)));
        if (!le_data(txt(data_inicial), i) || !le_data(txt(data_final), f) ||
            (t != "C" && t != "S")) {
            return Falha::parametro_invalido;
        }
        return p.leitura_memoria_fiscal(i, f, t == "C", nullptr);
    });
}

int Bematech_FI_LeituraMemoriaFiscalData(const char* data_inicial, const char* data_final) {
    return leitura_memoria_fiscal_bd(chamada_bematech(__func__), data_inicial, data_final,
                                     [](const Impressora&) { return true; });
}

int Bematech_FI_ProgramaAliquota(const char* aliquota, int vinculo) {
    return programa_aliquota_bd(chamada_bematech(__func__), aliquota, vinculo);
}

int Bematech_FI_ProgramaFormaPagamentoMFD(const char* forma, const char* permite_tef) {
    Chamada c = chamada_bematech(__func__);
    c.texto(forma).texto(permite_tef);
    std::string tef = apara(txt(permite_tef));
    if (tef != "0" && tef != "1") {
        return recusa_parametro(c);
    }
    return c.executa([&](Impressora& p) {
        return p.programa_forma(win1252_para_utf8(txt(forma)), tef == "1", "normal");
    });
}

int Bematech_FI_NomeiaTotalizadorNaoSujeitoIcms(int indice, const char* descricao) {
    return nomeia_totalizador_bd(chamada_bematech(__func__), indice, descricao);
}

int Bematech_FI_ProgramaTruncamento() {
    return comando(chamada_bematech(__func__), [](Impressora& p) {
        p.estado().truncamento = true;
        return Falha::nenhuma;
    });
}

int Bematech_FI_ProgramaHorarioVerao() {
    return comando(chamada_bematech(__func__), [](Impressora& p) {
        p.estado().horario_verao = !p.estado().horario_verao;
        return Falha::nenhuma;
    });
}

int Bematech_FI_ImprimeCheque(const char* banco, const char* valor, const char* favorecido,
                              const char* cidade, const char* data, const char* mensagem) {
    Chamada c = chamada_bematech(__func__);
    c.texto(banco).texto(valor).texto(favorecido).texto(cidade).texto(data).texto(mensagem);
    std::int64_t v = 0;
    if (!le_valor(valor, 2, 2, v)) {
        return recusa_parametro(c);
    }
    return c.executa([&](Impressora& p) { return p.cheque(txt(banco), v); });
}

int Bematech_FI_ImprimeChequeMFD(const char* banco, const char* valor, const char* favorecido,
                                 const char* cidade, const char* data, const char* mensagem,
                                 const char* verso, const char* linhas) {
    Chamada c = chamada_bematech(__func__);
    c.texto(banco).texto(valor).texto(favorecido).texto(cidade).texto(data).texto(mensagem);
    c.texto(verso).texto(linhas);
    std::int64_t v = 0;
    if (!le_valor(valor, 2, 2, v)) {
        return recusa_parametro(c);
    }
    return c.executa([&](Impressora& p) { return p.cheque(txt(banco), v); });
}

int ZxSim_ReducaoZ() {
    return reducao_z(chamada_bematech(__func__));
}

}  // extern "C"

// Every entry point of the library is defined here (the link fails on one left out).
#define ZX_SIM_ENDERECO(nome, parametros) reinterpret_cast<void*>(&nome),
[[gnu::used]] static void* const kEntradasBematech[] = {
    ZX_ECF_ENTRADAS_BEMATECH(ZX_SIM_ENDERECO) ZX_ECF_ENTRADAS_SIMULADOR(ZX_SIM_ENDERECO)};
#undef ZX_SIM_ENDERECO
