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

int simples_daruma(const char* funcao, Falha (*comando)(Impressora&)) {
    Chamada c = chamada_daruma(funcao);
    return c.executa([&](Impressora& p) { return comando(p); });
}

int texto_daruma(const char* funcao, char* buffer, std::string (*valor)(const Impressora&)) {
    Chamada c = chamada_daruma(funcao);
    c.buffer(buffer);
    return c.executa([&](Impressora& p) {
        c.responde(0, valor(p));
        return Falha::nenhuma;
    });
}

int contador_daruma(const char* funcao, char* buffer, std::int64_t Estado::*membro) {
    Chamada c = chamada_daruma(funcao);
    c.buffer(buffer);
    return c.executa([&](Impressora& p) {
        c.responde(0, zeros(p.estado().*membro, c.tamanho(0)));
        return Falha::nenhuma;
    });
}

int parametro_invalido_daruma(Chamada& c) {
    return c.executa([](Impressora&) { return Falha::parametro_invalido; });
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
    Chamada c = chamada_daruma(__func__);
    c.saida(ack).saida(st1).saida(st2).consulta();
    return c.executa([&](Impressora& p) {
        c.define_saida(0, p.estado().status.ack);
        c.define_saida(1, p.estado().status.st1);
        c.define_saida(2, p.estado().status.st2);
        return Falha::nenhuma;
    });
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
    return texto_daruma(__func__, serie,
                        [](const Impressora& p) { return p.estado().numero_serie; });
}

int Daruma_FI_GrandeTotal(char* gt) {
    return contador_daruma(__func__, gt, &Estado::gt);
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
    return texto_daruma(__func__, versao, firmware_daruma);
}

int Daruma_FI_NumeroCaixa(char* numero) {
    return contador_daruma(__func__, numero, &Estado::numero_ecf);
}

int Daruma_FI_CGC_IE(char* cgc, char* ie) {
    Chamada c = chamada_daruma(__func__);
    c.buffer(cgc).buffer(ie);
    return c.executa([&](Impressora& p) {
        c.responde(0, campo(p.estado().cnpj, c.tamanho(0)));
        c.responde(1, campo(p.estado().ie, c.tamanho(1)));
        return Falha::nenhuma;
    });
}

int Daruma_FI_NumeroSubstituicoesProprietario(char* numero) {
    return contador_daruma(__func__, numero, &Estado::numero_usuario);
}

int Daruma_FI_RetornoAliquotas(char* aliquotas) {
    return texto_daruma(__func__, aliquotas,
                        [](const Impressora& p) { return lista_aliquotas_bd(p.estado()); });
}

int Daruma_FI_NumeroCupom(char* coo) {
    return contador_daruma(__func__, coo, &Estado::coo);
}

int Daruma_FI_NumeroOperacoesNaoFiscais(char* gnf) {
    return contador_daruma(__func__, gnf, &Estado::gnf);
}

int Daruma_FI_DataHoraImpressora(char* data, char* hora) {
    Chamada c = chamada_daruma(__func__);
    c.buffer(data).buffer(hora);
    return c.executa([&](Impressora& p) {
        c.responde(0, ddmmyy(p.relogio()));
        c.responde(1, hhmmss(p.relogio()));
        return Falha::nenhuma;
    });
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
    Chamada c = chamada_daruma(__func__);
    c.texto(codigo).texto(descricao).texto(aliquota).texto(tipo_quantidade).texto(quantidade);
    c.inteiro(casas_decimais).texto(valor_unitario).texto(tipo_desconto).texto(desconto);
    std::string tq = maiusculas(apara(txt(tipo_quantidade)));
    std::int64_t q = 0, preco = 0, a = 0, d = 0;
    if ((tq != "I" && tq != "F") || (casas_decimais != 2 && casas_decimais != 3) ||
        !le_valor(quantidade, tq == "I" ? 0 : 3, 3, q) ||
        !le_valor(valor_unitario, casas_decimais, 3, preco)) {
        return parametro_invalido_daruma(c);
    }
    std::int64_t bruto = (q * preco + 5000) / 10000;
    std::string td = apara(txt(tipo_desconto));
    if (!apara(txt(desconto)).empty() &&
        !le_ajuste("D", td.empty() ? "$" : td.c_str(), desconto, bruto, a, d)) {
        return parametro_invalido_daruma(c);
    }
    return c.executa([&](Impressora& p) {
        return p.vende_item(txt(codigo), win1252_para_utf8(txt(descricao)), txt(aliquota), q, preco,
                            d, 0, "");
    });
}

int Daruma_FI_IniciaFechamentoCupom(const char* acrescimo_desconto, const char* tipo,
                                    const char* valor) {
    Chamada c = chamada_daruma(__func__);
    c.texto(acrescimo_desconto).texto(tipo).texto(valor);
    return c.executa([&](Impressora& p) {
        std::int64_t a = 0, d = 0;
        if (!le_ajuste(acrescimo_desconto, tipo, valor, p.subtotal(), a, d)) {
            return Falha::parametro_invalido;
        }
        return p.totaliza(a, d);
    });
}

int Daruma_FI_EfetuaFormaPagamento(const char* forma, const char* valor) {
    Chamada c = chamada_daruma(__func__);
    c.texto(forma).texto(valor);
    std::int64_t v = 0;
    if (!le_valor(valor, 2, 2, v)) {
        return parametro_invalido_daruma(c);
    }
    return c.executa([&](Impressora& p) { return p.paga(win1252_para_utf8(txt(forma)), v); });
}

int Daruma_FI_TerminaFechamentoCupom(const char* mensagem) {
    Chamada c = chamada_daruma(__func__);
    c.texto(mensagem);
    return c.executa([&](Impressora& p) {
        if (!p.estado().documento || p.estado().documento->tipo != "cupom") {
            return Falha::nao_executado;
        }
        return p.fecha(win1252_para_utf8(txt(mensagem)));
    });
}

int Daruma_FI_CancelaItemAnterior() {
    return simples_daruma(__func__, [](Impressora& p) { return p.cancela_ultimo_item(); });
}

int Daruma_FI_CancelaCupom() {
    return simples_daruma(__func__, [](Impressora& p) { return p.cancela_cupom(); });
}

int Daruma_FI_AcionaGaveta() {
    return simples_daruma(__func__, [](Impressora&) { return Falha::nenhuma; });
}

int Daruma_FI_AbreComprovanteNaoFiscalVinculado(const char* forma, const char* valor,
                                                const char* coo) {
    Chamada c = chamada_daruma(__func__);
    c.texto(forma).texto(valor).texto(coo);
    std::int64_t v = 0;
    if (!le_valor(valor, 2, 2, v)) {
        return parametro_invalido_daruma(c);
    }
    return c.executa([&](Impressora& p) {
        return p.abre_vinculado(win1252_para_utf8(txt(forma)), v, txt(coo));
    });
}

int Daruma_FI_UsaComprovanteNaoFiscalVinculado(const char* texto) {
    Chamada c = chamada_daruma(__func__);
    c.texto(texto);
    return c.executa(
        [&](Impressora& p) { return p.imprime_vinculado(win1252_para_utf8(txt(texto))); });
}

int Daruma_FI_RelatorioGerencial(const char* texto) {
    Chamada c = chamada_daruma(__func__);
    c.texto(texto);
    return c.executa(
        [&](Impressora& p) { return p.imprime_relatorio(win1252_para_utf8(txt(texto))); });
}

int Daruma_FI_FechaComprovanteNaoFiscalVinculado() {
    return simples_daruma(__func__, [](Impressora& p) { return p.fecha_vinculado(); });
}

int Daruma_FI_FechaRelatorioGerencial() {
    return simples_daruma(__func__, [](Impressora& p) { return p.fecha_relatorio(); });
}

int Daruma_FIMFD_AcionarGuilhotina() {
    return simples_daruma(__func__, [](Impressora& p) { return mfd(p); });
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
        return parametro_invalido_daruma(c);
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
    Chamada c = chamada_daruma(__func__);
    c.texto(mensagem);
    return c.executa([&](Impressora& p) {
        if (mfd(p) != Falha::nenhuma) {
            return Falha::nao_mfd;
        }
        if (!p.estado().documento || p.estado().documento->tipo != "recebimento") {
            return Falha::nao_executado;
        }
        return p.fecha(win1252_para_utf8(txt(mensagem)));
    });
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
    Chamada c = chamada_daruma(__func__);
    c.texto(data_inicial).texto(data_final);
    return c.executa([&](Impressora& p) {
        std::string i, f;
        if (!le_data(txt(data_inicial), i) || !le_data(txt(data_final), f)) {
            return Falha::parametro_invalido;
        }
        bool completa = p.modelo() == "FS 345" || p.estado().leitura_mf_completa;
        c.diario()["leitura_completa"] = Json::booleano(completa);
        return p.leitura_memoria_fiscal(i, f, completa, nullptr);
    });
}

int Daruma_FI_ProgramaAliquota(const char* aliquota, int vinculo) {
    Chamada c = chamada_daruma(__func__);
    c.texto(aliquota).inteiro(vinculo);
    std::int64_t centesimos = 0;
    if (!le_valor(aliquota, 2, 2, centesimos) || (vinculo != 0 && vinculo != 1)) {
        return parametro_invalido_daruma(c);
    }
    return c.executa([&](Impressora& p) { return p.programa_aliquota(centesimos, vinculo == 1); });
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
    Chamada c = chamada_daruma(__func__);
    c.inteiro(indice).texto(descricao);
    return c.executa([&](Impressora& p) {
        return p.nomeia_totalizador(indice, win1252_para_utf8(txt(descricao)));
    });
}

int Daruma_FI_ProgramaHorarioVerao() {
    return simples_daruma(__func__, [](Impressora& p) {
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
    Chamada c = chamada_daruma(__func__);
    return c.executa([&](Impressora& p) {
        c.diario()["reducao"] = p.reducao_z();
        return Falha::nenhuma;
    });
}

}  // extern "C"

#define ZX_SIM_ENDERECO(nome, parametros) reinterpret_cast<void*>(&nome),
[[gnu::used]] static void* const kEntradasDaruma[] = {
    ZX_ECF_ENTRADAS_DARUMA(ZX_SIM_ENDERECO) ZX_ECF_ENTRADAS_SIMULADOR(ZX_SIM_ENDERECO)};
#undef ZX_SIM_ENDERECO
