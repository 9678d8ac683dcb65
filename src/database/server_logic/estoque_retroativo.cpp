#include "database/server_logic/estoque_retroativo.h"

namespace zx::logica {
namespace estoque_retroativo {

// How one kind of document moved stock. `quantidade` turns the quantity a line moved (%Q) into
// what gives it back; a product whose `composicao` column is "2" moved each component by the
// line's quantity times `fator`, and itself too unless `so_componentes`.
struct Regra {
    const char* documento;
    const char* tabelas;    // the line is I
    const char* condicoes;  // WHERE ..., with :EMPRESA and :EMISSAO
    const char* quantidade;
    const char* composicao;
    const char* fator;
    bool so_componentes;
};

// MOV_IT_CUPOM_FISCAL_01 and _02, MOV_CUPOM_FISCAL_03: a "Faturado" line of a "Faturado" coupon
// that is not an invoice's ("NF") took its quantity out; cancelling the coupon put it back.
// MOV_NOTA_FISCAL_VENDA_03: reaching "Faturada" or an authorisation moved each line by its
// nature, out for "Saída" and in for "Entrada", at the company's decimals; a cancellation put it
// back. MOV_IT_MOVIMENTACAO_ESTOQUE_01 to _03: a line of a "Saída" reason took stock out, a line
// of any other reason, or of none, brought it in. MOV_IT_NOTA_FISCAL_COMPRA_02 to _05: a line
// that is itself "Lançada", of a nature "Entrada" that moves stock ("2"), brought it in.
const Regra kRegras[] = {
    {"Cupom Fiscal",
     R"sql(FROM MOV_CUPOM_FISCAL C
JOIN MOV_IT_CUPOM_FISCAL I ON (I.EMPRESA = C.EMPRESA AND I.CAIXA = C.CAIXA AND I.ANO = C.ANO
                           AND I.NUMERO = C.NUMERO))sql",
     R"sql(WHERE C.EMPRESA = :EMPRESA
  AND C.EMISSAO > :EMISSAO
  AND C.STATUS = 'Faturado'
  AND C.DOCUMENTO IS DISTINCT FROM 'NF'
  AND I.STATUS = 'Faturado'
  AND I.PRODUTO > 0)sql",
     "%Q", "BAIXA_ESTOQUE_COMPOSICAO", "K.PERCENTUAL", false},
    {"Nota Fiscal de Venda",
     R"sql(FROM MOV_NOTA_FISCAL_VENDA N
JOIN MOV_IT_NOTA_VENDA_PRODUTO I ON (I.EMPRESA = N.EMPRESA AND I.SERIE = N.SERIE AND I.NUMERO = N.NUMERO)
JOIN CAD_NATUREZA_OPERACAO NA ON (NA.EMPRESA = I.EMPRESA AND NA.CADASTRO = I.NATUREZA_OPERACAO)
LEFT JOIN CAD_EMPRESA E ON (E.CADASTRO = N.EMPRESA))sql",
     R"sql(WHERE N.EMPRESA = :EMPRESA
  AND N.EMISSAO > :EMISSAO
  AND N.STATUS IN ('NFE Autorizada', 'NFSE Autorizada', 'Faturada')
  AND NA.TIPO_CONTROLE_ESTOQUE IN ('Saída', 'Entrada')
  AND I.PRODUTO > 0)sql",
     "IIF(NA.TIPO_CONTROLE_ESTOQUE = 'Saída', 1, -1) * UDF_FORMAT_FLOAT(%Q, E.QTDE_CASA_DECIMAL_PRECO_VENDA)",
     "BAIXA_ESTOQUE_COMPOSICAO", "K.PERCENTUAL", false},
    {"Movimentação do Estoque",
     R"sql(FROM MOV_MOVIMENTACAO_ESTOQUE M
JOIN MOV_IT_MOVIMENTACAO_ESTOQUE I ON (I.EMPRESA = M.EMPRESA AND I.NUMERO = M.NUMERO)
LEFT JOIN CAD_MOVIMENTACAO_ESTOQUE MO ON (MO.EMPRESA = I.EMPRESA
                                      AND MO.CADASTRO = I.MOTIVO_MOVIMENTACAO_ESTOQUE))sql",
     R"sql(WHERE M.EMPRESA = :EMPRESA
  AND M.DATA > :EMISSAO)sql",
     "IIF(MO.TIPO_MOVIMENTACAO_ESTOQUE = 'Saída', 1, -1) * %Q", "BAIXA_ESTOQUE_COMPOSICAO", "K.PERCENTUAL", false},
    {"Nota Fiscal de Compra",
     R"sql(FROM MOV_NOTA_FISCAL_COMPRA N
JOIN MOV_IT_NOTA_FISCAL_COMPRA I ON (I.EMPRESA = N.EMPRESA AND I.NUMERO = N.NUMERO)
JOIN CAD_NATUREZA_OPERACAO NA ON (NA.EMPRESA = I.EMPRESA AND NA.CADASTRO = I.NATUREZA_OPERACAO))sql",
     R"sql(WHERE N.EMPRESA = :EMPRESA
  AND N.RECEBIMENTO > :EMISSAO
  AND I.STATUS = 'Lançada'
  AND I.PRODUTO > 0
  AND NA.TIPO_CONTROLE_ESTOQUE = 'Entrada'
  AND NA.MOVIMENTA_ESTOQUE = '2')sql",
     "-(%Q)", "ENTRADA_ESTOQUE_COMPOSICAO", "K.PERCENTUAL / 100", true},
};

std::string quantidade(const Regra& r, const std::string& movida) {
    std::string q = r.quantidade;
    q.replace(q.find("%Q"), 2, movida);
    return q;
}

std::string movimentos(const Regra& r) {
    const std::string produto = "\nJOIN CAD_PRODUTO P ON (P.EMPRESA = I.EMPRESA AND P.CADASTRO = I.PRODUTO)";
    const std::string composicao = std::string("P.") + r.composicao;
    std::string sql = "SELECT I.PRODUTO PRODUTO, " + quantidade(r, "I.QUANTIDADE") + " QUANTIDADE\n" + r.tabelas;
    if (r.so_componentes) {
        sql += produto + "\n" + r.condicoes + "\n  AND " + composicao + " IS DISTINCT FROM '2'";
    } else {
        sql += std::string("\n") + r.condicoes;
    }
    return sql + "\nUNION ALL\nSELECT K.PRODUTO_COMPOSICAO PRODUTO, " +
           quantidade(r, std::string("I.QUANTIDADE * ") + r.fator) + " QUANTIDADE\n" + r.tabelas + produto +
           "\nJOIN CAD_IT_PRODUTO_COMPOSICAO K ON (K.EMPRESA = I.EMPRESA AND K.PRODUTO = I.PRODUTO)\n" + r.condicoes +
           "\n  AND " + composicao + " = '2'";
}

}  // namespace estoque_retroativo

const std::vector<EstoqueDesfeito>& estoque_desfeito() {
    static const std::vector<EstoqueDesfeito> desfeito = [] {
        std::vector<EstoqueDesfeito> v;
        for (const estoque_retroativo::Regra& r : estoque_retroativo::kRegras) {
            v.push_back({r.documento, estoque_retroativo::movimentos(r)});
        }
        return v;
    }();
    return desfeito;
}

}  // namespace zx::logica
