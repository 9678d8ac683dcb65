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

int texto_simples(const char* funcao, char* buffer, std::string (*valor)(const Impressora&),
                  bool mfd = false) {
    Chamada c = chamada_bematech(funcao);
    c.buffer(buffer);
    return c.executa([&](Impressora& p) {
        if (mfd && so_mfd(p) != Falha::nenhuma) {
            return Falha::comando_inexistente;
        }
        c.responde(0, valor(p));
        return Falha::nenhuma;
    });
}

int contador(const char* funcao, char* buffer, std::int64_t Estado::*membro, bool mfd = false) {
    Chamada c = chamada_bematech(funcao);
    c.buffer(buffer);
    return c.executa([&](Impressora& p) {
        if (mfd && so_mfd(p) != Falha::nenhuma) {
            return Falha::comando_inexistente;
        }
        c.responde(0, zeros(p.estado().*membro, c.tamanho(0)));
        return Falha::nenhuma;
    });
}

std::string firmware(const Impressora& p) {
    return p.config_texto("firmware", "010300");
}

int simples(const char* funcao, Falha (*comando)(Impressora&)) {
    Chamada c = chamada_bematech(funcao);
    return c.executa([&](Impressora& p) { return comando(p); });
}

int vende(Chamada& c, const char* codigo, const char* descricao, const char* aliquota,
          std::int64_t quantidade, std::int64_t preco, std::int64_t desconto,
          std::int64_t acrescimo, const char* unidade) {
    return c.executa([&](Impressora& p) {
        return p.vende_item(txt(codigo), win1252_para_utf8(txt(descricao)), txt(aliquota),
                            quantidade, preco, desconto, acrescimo, txt(unidade));
    });
}

int parametro_invalido(Chamada& c) {
    return c.executa([](Impressora&) { return Falha::parametro_invalido; });
}

}  // namespace

extern "C" {

int Bematech_FI_RetornoImpressora(int* ack, int* st1, int* st2) {
    Chamada c = chamada_bematech(__func__);
    c.saida(ack).saida(st1).saida(st2).consulta();
    return c.executa([&](Impressora& p) {
        c.define_saida(0, p.estado().status.ack);
        c.define_saida(1, p.estado().status.st1);
        c.define_saida(2, p.estado().status.st2);
        return Falha::nenhuma;
    });
}

int Bematech_FI_IniciaModoTEF() {
    return simples(__func__, [](Impressora& p) {
        p.estado().modo_tef = true;
        return Falha::nenhuma;
    });
}

int Bematech_FI_FinalizaModoTEF() {
    return simples(__func__, [](Impressora& p) {
        p.estado().modo_tef = false;
        return Falha::nenhuma;
    });
}

int Bematech_FI_NumeroSerie(char* serie) {
    return texto_simples(__func__, serie,
                         [](const Impressora& p) { return p.estado().numero_serie; });
}

int Bematech_FI_NumeroSerieMFD(char* serie) {
    return texto_simples(
        __func__, serie, [](const Impressora& p) { return p.estado().numero_serie; }, true);
}

int Bematech_FI_GrandeTotal(char* gt) {
    return contador(__func__, gt, &Estado::gt);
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
    return texto_simples(__func__, modelo, [](const Impressora& p) { return p.modelo(); });
}

int Bematech_FI_VersaoFirmwareMFD(char* versao) {
    return texto_simples(__func__, versao, firmware, true);
}

int Bematech_FI_VersaoFirmware(char* versao) {
    return texto_simples(__func__, versao, firmware);
}

int Bematech_FI_NumeroCaixa(char* numero) {
    return contador(__func__, numero, &Estado::numero_ecf);
}

int Bematech_FI_CNPJMFD(char* cnpj) {
    return texto_simples(
        __func__, cnpj, [](const Impressora& p) { return p.estado().cnpj; }, true);
}

int Bematech_FI_InscricaoEstadualMFD(char* ie) {
    return texto_simples(
        __func__, ie, [](const Impressora& p) { return p.estado().ie; }, true);
}

int Bematech_FI_CGC_IE(char* cgc, char* ie) {
    Chamada c = chamada_bematech(__func__);
    c.buffer(cgc).buffer(ie);
    return c.executa([&](Impressora& p) {
        c.responde(0, campo(p.estado().cnpj, c.tamanho(0)));
        c.responde(1, campo(p.estado().ie, c.tamanho(1)));
        return Falha::nenhuma;
    });
}

int Bematech_FI_NumeroSubstituicoesProprietario(char* numero) {
    return contador(__func__, numero, &Estado::numero_usuario);
}

int Bematech_FI_RetornoAliquotas(char* aliquotas) {
    return texto_simples(__func__, aliquotas,
                         [](const Impressora& p) { return lista_aliquotas_bd(p.estado()); });
}

int Bematech_FI_VerificaTruncamento(char* truncamento) {
    return texto_simples(__func__, truncamento, [](const Impressora& p) {
        return std::string(p.estado().truncamento ? "1" : "0");
    });
}

int Bematech_FI_NumeroCupom(char* coo) {
    return contador(__func__, coo, &Estado::coo);
}

int Bematech_FI_ContadorCupomFiscalMFD(char* ccf) {
    return contador(__func__, ccf, &Estado::ccf, true);
}

int Bematech_FI_NumeroOperacoesNaoFiscais(char* gnf) {
    return contador(__func__, gnf, &Estado::gnf);
}

int Bematech_FI_ContadorComprovantesCreditoMFD(char* cdc) {
    return contador(__func__, cdc, &Estado::cdc);
}

int Bematech_FI_ContadorRelatoriosGerenciaisMFD(char* crg) {
    return contador(__func__, crg, &Estado::crg);
}

int Bematech_FI_DataHoraImpressora(char* data, char* hora) {
    Chamada c = chamada_bematech(__func__);
    c.buffer(data).buffer(hora);
    return c.executa([&](Impressora& p) {
        c.responde(0, ddmmyy(p.relogio()));
        c.responde(1, hhmmss(p.relogio()));
        return Falha::nenhuma;
    });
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
    Chamada c = chamada_bematech(__func__);
    c.texto(codigo).texto(descricao).texto(aliquota).texto(tipo_quantidade).texto(quantidade);
    c.inteiro(casas_decimais).texto(valor_unitario).texto(tipo_desconto).texto(desconto);
    std::string tq = maiusculas(apara(txt(tipo_quantidade)));
    std::int64_t q = 0, preco = 0, d = 0;
    if ((tq != "I" && tq != "F") || (casas_decimais != 2 && casas_decimais != 3) ||
        !le_valor(quantidade, tq == "I" ? 0 : 3, 3, q) ||
        !le_valor(valor_unitario, casas_decimais, 3, preco)) {
        return parametro_invalido(c);
    }
    std::int64_t bruto = (q * preco + 5000) / 10000;
    std::int64_t a = 0;
    std::string td = apara(txt(tipo_desconto));
    if (!apara(txt(desconto)).empty() &&
        !le_ajuste("D", td.empty() ? "$" : td.c_str(), desconto, bruto, a, d)) {
        return parametro_invalido(c);
    }
    return vende(c, codigo, descricao, aliquota, q, preco, d, 0, "");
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
        return parametro_invalido(c);
    }
    return vende(c, codigo, descricao, aliquota, q, preco, d, a, unidade);
}

int Bematech_FI_IniciaFechamentoCupom(const char* acrescimo_desconto, const char* tipo,
                                      const char* valor) {
    Chamada c = chamada_bematech(__func__);
    c.texto(acrescimo_desconto).texto(tipo).texto(valor);
    return c.executa([&](Impressora& p) {
        std::int64_t a = 0, d = 0;
        if (!le_ajuste(acrescimo_desconto, tipo, valor, p.subtotal(), a, d)) {
            return Falha::parametro_invalido;
        }
        return p.totaliza(a, d);
    });
}

int Bematech_FI_SubTotalizaCupomMFD() {
    return simples(__func__, [](Impressora& p) {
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
    return simples(__func__, [](Impressora& p) {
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
        return parametro_invalido(c);
    }
    return c.executa([&](Impressora& p) {
        Falha f = so_mfd(p);
        return f != Falha::nenhuma ? f : p.paga(txt(forma), v);
    });
}

int Bematech_FI_EfetuaFormaPagamento(const char* forma, const char* valor) {
    Chamada c = chamada_bematech(__func__);
    c.texto(forma).texto(valor);
    std::int64_t v = 0;
    if (!le_valor(valor, 2, 2, v)) {
        return parametro_invalido(c);
    }
    return c.executa([&](Impressora& p) { return p.paga(txt(forma), v); });
}

int Bematech_FI_TerminaFechamentoCupom(const char* mensagem) {
    Chamada c = chamada_bematech(__func__);
    c.texto(mensagem);
    return c.executa([&](Impressora& p) {
        if (!p.estado().documento || p.estado().documento->tipo != "cupom") {
            return Falha::nao_executado;
        }
        return p.fecha(win1252_para_utf8(txt(mensagem)));
    });
}

int Bematech_FI_CancelaItemAnterior() {
    return simples(__func__, [](Impressora& p) { return p.cancela_ultimo_item(); });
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
    return simples(__func__, [](Impressora& p) { return p.cancela_cupom(); });
}

int Bematech_FI_AcionaGaveta() {
    return simples(__func__, [](Impressora&) { return Falha::nenhuma; });
}

int Bematech_FI_AbreComprovanteNaoFiscalVinculado(const char* forma, const char* valor,
                                                  const char* coo) {
    Chamada c = chamada_bematech(__func__);
    c.texto(forma).texto(valor).texto(coo);
    std::int64_t v = 0;
    if (!le_valor(valor, 2, 2, v)) {
        return parametro_invalido(c);
    }
    return c.executa([&](Impressora& p) { return p.abre_vinculado(txt(forma), v, txt(coo)); });
}

int Bematech_FI_AbreComprovanteNaoFiscalVinculadoMFD(const char* forma, const char* valor,
                                                     const char* coo, const char* cpf_cnpj,
                                                     const char* nome, const char* endereco) {
    Chamada c = chamada_bematech(__func__);
    c.texto(forma).texto(valor).texto(coo).texto(cpf_cnpj).texto(nome).texto(endereco);
    std::int64_t v = 0;
    if (!le_valor(valor, 2, 2, v)) {
        return parametro_invalido(c);
    }
    return c.executa([&](Impressora& p) {
        Falha f = so_mfd(p);
        return f != Falha::nenhuma ? f : p.abre_vinculado(txt(forma), v, txt(coo));
    });
}

int Bematech_FI_UsaComprovanteNaoFiscalVinculado(const char* texto) {
    Chamada c = chamada_bematech(__func__);
    c.texto(texto);
    return c.executa(
        [&](Impressora& p) { return p.imprime_vinculado(win1252_para_utf8(txt(texto))); });
}

int Bematech_FI_UsaComprovanteNaoFiscalVinculadoTEF(const char* texto) {
    Chamada c = chamada_bematech(__func__);
    c.texto(texto);
    return c.executa([&](Impressora& p) {
        Falha f = so_mfd(p);
        return f != Falha::nenhuma ? f : p.imprime_vinculado(win1252_para_utf8(txt(texto)));
    });
}

int Bematech_FI_RelatorioGerencial(const char* texto) {
    Chamada c = chamada_bematech(__func__);
    c.texto(texto);
    return c.executa(
        [&](Impressora& p) { return p.imprime_relatorio(win1252_para_utf8(txt(texto))); });
}

int Bematech_FI_FechaComprovanteNaoFiscalVinculado() {
    return simples(__func__, [](Impressora& p) { return p.fecha_vinculado(); });
}

int Bematech_FI_FechaRelatorioGerencial() {
    return simples(__func__, [](Impressora& p) { return p.fecha_relatorio(); });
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
        return parametro_invalido(c);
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
    Chamada c = chamada_bematech(__func__);
    c.texto(mensagem);
    return c.executa([&](Impressora& p) {
        if (so_mfd(p) != Falha::nenhuma) {
            return Falha::comando_inexistente;
        }
        if (!p.estado().documento || p.estado().documento->tipo != "recebimento") {
            return Falha::nao_executado;
        }
        return p.fecha(win1252_para_utf8(txt(mensagem)));
    });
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
    Chamada c = chamada_bematech(__func__);
    c.texto(data_inicial).texto(data_final);
    return c.executa([&](Impressora& p) {
        std::string i, f;
        if (!le_data(txt(data_inicial), i) || !le_data(txt(data_final), f)) {
            return Falha::parametro_invalido;
        }
        return p.leitura_memoria_fiscal(i, f, true, nullptr);
    });
}

int Bematech_FI_ProgramaAliquota(const char* aliquota, int vinculo) {
    Chamada c = chamada_bematech(__func__);
    c.texto(aliquota).inteiro(vinculo);
    std::int64_t centesimos = 0;
    if (!le_valor(aliquota, 2, 2, centesimos) || (vinculo != 0 && vinculo != 1)) {
        return parametro_invalido(c);
    }
    return c.executa([&](Impressora& p) { return p.programa_aliquota(centesimos, vinculo == 1); });
}

int Bematech_FI_ProgramaFormaPagamentoMFD(const char* forma, const char* permite_tef) {
    Chamada c = chamada_bematech(__func__);
    c.texto(forma).texto(permite_tef);
    std::string tef = apara(txt(permite_tef));
    if (tef != "0" && tef != "1") {
        return parametro_invalido(c);
    }
    return c.executa([&](Impressora& p) {
        return p.programa_forma(win1252_para_utf8(txt(forma)), tef == "1", "normal");
    });
}

int Bematech_FI_NomeiaTotalizadorNaoSujeitoIcms(int indice, const char* descricao) {
    Chamada c = chamada_bematech(__func__);
    c.inteiro(indice).texto(descricao);
    return c.executa([&](Impressora& p) {
        return p.nomeia_totalizador(indice, win1252_para_utf8(txt(descricao)));
    });
}

int Bematech_FI_ProgramaTruncamento() {
    return simples(__func__, [](Impressora& p) {
        p.estado().truncamento = true;
        return Falha::nenhuma;
    });
}

int Bematech_FI_ProgramaHorarioVerao() {
    return simples(__func__, [](Impressora& p) {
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
        return parametro_invalido(c);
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
        return parametro_invalido(c);
    }
    return c.executa([&](Impressora& p) { return p.cheque(txt(banco), v); });
}

int ZxSim_ReducaoZ() {
    Chamada c = chamada_bematech(__func__);
    return c.executa([&](Impressora& p) {
        c.diario()["reducao"] = p.reducao_z();
        return Falha::nenhuma;
    });
}

}  // extern "C"

// Every entry point of the library is defined here (the link fails on one left out).
#define ZX_SIM_ENDERECO(nome, parametros) reinterpret_cast<void*>(&nome),
[[gnu::used]] static void* const kEntradasBematech[] = {
    ZX_ECF_ENTRADAS_BEMATECH(ZX_SIM_ENDERECO) ZX_ECF_ENTRADAS_SIMULADOR(ZX_SIM_ENDERECO)};
#undef ZX_SIM_ENDERECO
