#include "comum.h"

namespace zx::ecf_sim {

namespace {

Falha guardada(Guarda guarda, const Impressora& p) {
    return guarda ? guarda(p) : Falha::nenhuma;
}

}  // namespace

int comando(Chamada c, Falha (*f)(Impressora&)) {
    return c.executa([&](Impressora& p) { return f(p); });
}

int responde_texto(Chamada c, char* buffer, std::string (*valor)(const Impressora&),
                   Guarda guarda) {
    c.buffer(buffer);
    return c.executa([&](Impressora& p) {
        if (Falha f = guardada(guarda, p); f != Falha::nenhuma) {
            return f;
        }
        c.responde(0, valor(p));
        return Falha::nenhuma;
    });
}

int responde_contador(Chamada c, char* buffer, std::int64_t Estado::*membro, Guarda guarda) {
    c.buffer(buffer);
    return c.executa([&](Impressora& p) {
        if (Falha f = guardada(guarda, p); f != Falha::nenhuma) {
            return f;
        }
        c.responde(0, zeros(p.estado().*membro, c.tamanho(0)));
        return Falha::nenhuma;
    });
}

int recusa_parametro(Chamada& c) {
    return c.executa([](Impressora&) { return Falha::parametro_invalido; });
}

int reducao_z(Chamada c) {
    return c.executa([&](Impressora& p) {
        c.diario()["reducao"] = p.reducao_z();
        return Falha::nenhuma;
    });
}

int retorno_impressora_bd(Chamada c, int* ack, int* st1, int* st2) {
    c.saida(ack).saida(st1).saida(st2).consulta();
    return c.executa([&](Impressora& p) {
        c.define_saida(0, p.estado().status.ack);
        c.define_saida(1, p.estado().status.st1);
        c.define_saida(2, p.estado().status.st2);
        return Falha::nenhuma;
    });
}

int cgc_ie_bd(Chamada c, char* cgc, char* ie) {
    c.buffer(cgc).buffer(ie);
    return c.executa([&](Impressora& p) {
        c.responde(0, campo(p.estado().cnpj, c.tamanho(0)));
        c.responde(1, campo(p.estado().ie, c.tamanho(1)));
        return Falha::nenhuma;
    });
}

int data_hora_bd(Chamada c, char* data, char* hora) {
    c.buffer(data).buffer(hora);
    return c.executa([&](Impressora& p) {
        c.responde(0, ddmmyy(p.relogio()));
        c.responde(1, hhmmss(p.relogio()));
        return Falha::nenhuma;
    });
}

int vende_item_bd(Chamada c, const char* codigo, const char* descricao, const char* aliquota,
                  const char* tipo_quantidade, const char* quantidade, int casas_decimais,
                  const char* valor_unitario, const char* tipo_desconto, const char* desconto) {
    c.texto(codigo).texto(descricao).texto(aliquota).texto(tipo_quantidade).texto(quantidade);
    c.inteiro(casas_decimais).texto(valor_unitario).texto(tipo_desconto).texto(desconto);
    // "I": whole units; "F": thousandths when written without a separator.
    std::string tq = maiusculas(apara(txt(tipo_quantidade)));
    std::int64_t q = 0, preco = 0, a = 0, d = 0;
    if ((tq != "I" && tq != "F") || (casas_decimais != 2 && casas_decimais != 3) ||
        !le_valor(quantidade, tq == "I" ? 0 : 3, 3, q) ||
        !le_valor(valor_unitario, casas_decimais, 3, preco)) {
        return recusa_parametro(c);
    }
    std::int64_t bruto = (q * preco + 5000) / 10000;
    std::string td = apara(txt(tipo_desconto));
    if (!apara(txt(desconto)).empty() &&
        !le_ajuste("D", td.empty() ? "$" : td.c_str(), desconto, bruto, a, d)) {
        return recusa_parametro(c);
    }
    return c.executa([&](Impressora& p) {
        return p.vende_item(txt(codigo), win1252_para_utf8(txt(descricao)), txt(aliquota), q, preco,
                            d, 0, "");
    });
}

int inicia_fechamento_bd(Chamada c, const char* acrescimo_desconto, const char* tipo,
                         const char* valor) {
    c.texto(acrescimo_desconto).texto(tipo).texto(valor);
    return c.executa([&](Impressora& p) {
        std::int64_t a = 0, d = 0;
        if (!le_ajuste(acrescimo_desconto, tipo, valor, p.subtotal(), a, d)) {
            return Falha::parametro_invalido;
        }
        return p.totaliza(a, d);
    });
}

int efetua_pagamento_bd(Chamada c, const char* forma, const char* valor) {
    c.texto(forma).texto(valor);
    std::int64_t v = 0;
    if (!le_valor(valor, 2, 2, v)) {
        return recusa_parametro(c);
    }
    return c.executa([&](Impressora& p) { return p.paga(win1252_para_utf8(txt(forma)), v); });
}

int termina_bd(Chamada c, const char* mensagem, const char* tipo_documento, Guarda guarda) {
    c.texto(mensagem);
    return c.executa([&](Impressora& p) {
        if (Falha f = guardada(guarda, p); f != Falha::nenhuma) {
            return f;
        }
        if (!p.documento_aberto(tipo_documento)) {
            return Falha::nao_executado;
        }
        return p.fecha(win1252_para_utf8(txt(mensagem)));
    });
}

int abre_vinculado_bd(Chamada c, const char* forma, const char* valor, const char* coo,
                      Guarda guarda) {
    c.texto(forma).texto(valor).texto(coo);
    std::int64_t v = 0;
    if (!le_valor(valor, 2, 2, v)) {
        return recusa_parametro(c);
    }
    return c.executa([&](Impressora& p) {
        Falha f = guardada(guarda, p);
        return f != Falha::nenhuma ? f
                                   : p.abre_vinculado(win1252_para_utf8(txt(forma)), v, txt(coo));
    });
}

int usa_vinculado_bd(Chamada c, const char* texto, Guarda guarda) {
    c.texto(texto);
    return c.executa([&](Impressora& p) {
        Falha f = guardada(guarda, p);
        return f != Falha::nenhuma ? f : p.imprime_vinculado(win1252_para_utf8(txt(texto)));
    });
}

int relatorio_bd(Chamada c, const char* texto) {
    c.texto(texto);
    return c.executa(
        [&](Impressora& p) { return p.imprime_relatorio(win1252_para_utf8(txt(texto))); });
}

int leitura_memoria_fiscal_bd(Chamada c, const char* data_inicial, const char* data_final,
                              bool (*completa)(const Impressora&)) {
    c.texto(data_inicial).texto(data_final);
    return c.executa([&](Impressora& p) {
        std::string i, f;
        if (!le_data(txt(data_inicial), i) || !le_data(txt(data_final), f)) {
            return Falha::parametro_invalido;
        }
        bool e_completa = completa(p);
        c.diario()["leitura_completa"] = Json::booleano(e_completa);
        return p.leitura_memoria_fiscal(i, f, e_completa, nullptr);
    });
}

int programa_aliquota_bd(Chamada c, const char* aliquota, int vinculo) {
    c.texto(aliquota).inteiro(vinculo);
    std::int64_t centesimos = 0;
    if (!le_valor(aliquota, 2, 2, centesimos) || (vinculo != 0 && vinculo != 1)) {
        return recusa_parametro(c);
    }
    return c.executa([&](Impressora& p) { return p.programa_aliquota(centesimos, vinculo == 1); });
}

int nomeia_totalizador_bd(Chamada c, int indice, const char* descricao) {
    c.inteiro(indice).texto(descricao);
    return c.executa([&](Impressora& p) {
        return p.nomeia_totalizador(indice, win1252_para_utf8(txt(descricao)));
    });
}

}  // namespace zx::ecf_sim
