#pragma once
// What the Bematech and Daruma libraries answer alike.

#include <cstdio>
#include <string>

#include "impressora.h"
#include "simulador.h"

namespace zx::ecf_sim {

// The programmed rates as 4-digit groups each followed by a comma, 16 of them (0000 where
// nothing is programmed), cut to the buffer.
inline std::string lista_aliquotas_bd(const Estado& e) {
    std::string s;
    for (std::size_t i = 0; i < 16; ++i) {
        s += i < e.aliquotas.size() && e.aliquotas[i].size() == 5 ? e.aliquotas[i].substr(1)
                                                                  : "0000";
        s += ',';
    }
    return s;
}

inline std::string ddmmyy(const Relogio& r) {
    char b[16];
    std::snprintf(b, sizeof b, "%02d%02d%02d", r.dia, r.mes, r.ano % 100);
    return b;
}

inline std::string hhmmss(const Relogio& r) {
    char b[16];
    std::snprintf(b, sizeof b, "%02d%02d%02d", r.hora, r.minuto, r.segundo);
    return b;
}

// Round half away from zero of base × hundredths-of-percent / 10000.
inline std::int64_t percentual(std::int64_t base, std::int64_t centesimos) {
    __int128 n = static_cast<__int128>(base) * centesimos;
    __int128 q = (n + (n >= 0 ? 5000 : -5000)) / 10000;
    return static_cast<std::int64_t>(q);
}

// An adjustment given as ("A"/"D", "$"/"%", amount); amounts in cents, percentages in
// hundredths, both with 2 implied decimals when written without a separator.
inline bool le_ajuste(const char* acrescimo_desconto, const char* tipo, const char* valor,
                      std::int64_t base, std::int64_t& acrescimo, std::int64_t& desconto) {
    std::string ad = maiusculas(apara(txt(acrescimo_desconto)));
    std::string t = apara(txt(tipo));
    std::int64_t v = 0;
    if (apara(txt(valor)).empty()) {
        v = 0;
    } else if (!le_valor(valor, 2, 2, v) || v < 0) {
        return false;
    }
    if (t == "%") {
        v = percentual(base, v);
    } else if (t != "$") {
        return false;
    }
    acrescimo = desconto = 0;
    if (ad == "A") {
        acrescimo = v;
    } else if (ad == "D") {
        desconto = v;
    } else {
        return false;
    }
    return true;
}

// The same with both amounts and the flag "A", "D" or "X" (both).
inline bool le_ajuste_duplo(const char* flag, const char* tipo, const char* a, const char* d,
                            std::int64_t base, std::int64_t& acrescimo, std::int64_t& desconto) {
    std::string f = maiusculas(apara(txt(flag)));
    std::int64_t a1 = 0, d1 = 0, a2 = 0, d2 = 0;
    bool usa_a = f == "A" || f == "X";
    bool usa_d = f == "D" || f == "X";
    if (!usa_a && !usa_d) {
        return false;
    }
    if (usa_a && !le_ajuste("A", tipo, a, base, a1, d1)) {
        return false;
    }
    if (usa_d && !le_ajuste("D", tipo, d, base, a2, d2)) {
        return false;
    }
    acrescimo = a1;
    desconto = d2;
    return true;
}

// Commands whose arguments and effect are alike on every brand. The call comes named; these
// take its arguments down and run it.
using Guarda = Falha (*)(const Impressora&);  // a model check first (null: none)
int comando(Chamada c, Falha (*f)(Impressora&));
int responde_texto(Chamada c, char* buffer, std::string (*valor)(const Impressora&),
                   Guarda guarda = nullptr);
int responde_contador(Chamada c, char* buffer, std::int64_t Estado::*membro,
                      Guarda guarda = nullptr);
int recusa_parametro(Chamada& c);
int reducao_z(Chamada c);

// Bematech and Daruma.
int retorno_impressora_bd(Chamada c, int* ack, int* st1, int* st2);
int cgc_ie_bd(Chamada c, char* cgc, char* ie);
int data_hora_bd(Chamada c, char* data, char* hora);
int vende_item_bd(Chamada c, const char* codigo, const char* descricao, const char* aliquota,
                  const char* tipo_quantidade, const char* quantidade, int casas_decimais,
                  const char* valor_unitario, const char* tipo_desconto, const char* desconto);
int inicia_fechamento_bd(Chamada c, const char* acrescimo_desconto, const char* tipo,
                         const char* valor);
int efetua_pagamento_bd(Chamada c, const char* forma, const char* valor);
// Ends the open document of that kind ("cupom" or "recebimento").
int termina_bd(Chamada c, const char* mensagem, const char* tipo_documento,
               Guarda guarda = nullptr);
int abre_vinculado_bd(Chamada c, const char* forma, const char* valor, const char* coo,
                      Guarda guarda = nullptr);
int usa_vinculado_bd(Chamada c, const char* texto, Guarda guarda = nullptr);
int relatorio_bd(Chamada c, const char* texto);
int leitura_memoria_fiscal_bd(Chamada c, const char* data_inicial, const char* data_final,
                              bool (*completa)(const Impressora&));
int programa_aliquota_bd(Chamada c, const char* aliquota, int vinculo);
int nomeia_totalizador_bd(Chamada c, int indice, const char* descricao);

}  // namespace zx::ecf_sim
