#include "database/server_logic/estoque_retroativo.h"

#include "database/server_logic/status_nota_venda.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <memory>

namespace zx::logica {
namespace estoque_retroativo {

// How one kind of document moved stock. `quantidade` turns the quantity a line moved (%Q) into
// what gives it back; a product whose `composicao` column is "2" moved each component by the
// line's quantity times `fator`, and itself too unless `so_componentes`.
struct Regra {
    const char* linhas;     // the line table, as I
    // A kit's line found by its product: through the table's index on company and product, or,
    // where the product has an index of its own and the company only leads a longer one, by the
    // product alone (the head holds the company to :EMPRESA).
    const char* linha_do_kit;
    const char* cabecalho;  // the document's head, "<table> ON (...)" over I
    const char* condicoes;  // WHERE ..., with :EMPRESA and :EMISSAO
    const char* data;       // the date the document counts on
    const char* quantidade;
    const char* composicao;
    const char* fator;
    bool so_componentes;
    TipoLinha tipo;
};

// MOV_IT_CUPOM_FISCAL_01 and _02, MOV_CUPOM_FISCAL_03: a "Faturado" line of a "Faturado" coupon
// that is not an invoice's ("NF") took its quantity out; cancelling the coupon put it back.
// MOV_NOTA_FISCAL_VENDA_03: reaching "Faturada" or an authorisation, an NFC-e's as an NF-e's
// (@FATURADAS, the trigger's own words), moved each line by its nature, out for "Saída" and in
// for "Entrada", at the company's decimals; a cancellation put it back. MOV_IT_MOVIMENTACAO_ESTOQUE_01 to _03: a line of a "Saída" reason took stock out, a line
// of any other reason, or of none, brought it in. MOV_IT_NOTA_FISCAL_COMPRA_02 to _05: a line
// that is itself "Lançada", of a nature "Entrada" that moves stock ("2"), brought it in.
// The triggers pass over lines of no product (0 or less): no product of that code exists, so the
// rules need not say it, and saying it would lead the server through the product index.
// The company's decimals are the server function's rounding, done by ROUND: the same halves
// away from zero, without a call out of the engine for every line. They are read by a subquery
// that names no document, which the server works out once: joined to every invoice, the
// company's wide row was read again for each.
const Regra kRegras[] = {
    {"MOV_IT_CUPOM_FISCAL I",
     "I.PRODUTO = K.PRODUTO",
     R"sql(MOV_CUPOM_FISCAL C ON (C.EMPRESA = I.EMPRESA AND C.CAIXA = I.CAIXA AND C.ANO = I.ANO
                          AND C.NUMERO = I.NUMERO))sql",
     R"sql(WHERE C.EMPRESA = :EMPRESA
  AND C.EMISSAO > :EMISSAO
  AND C.STATUS = 'Faturado'
  AND C.DOCUMENTO IS DISTINCT FROM 'NF'
  AND I.STATUS = 'Faturado')sql",
     "C.EMISSAO", "%Q", "BAIXA_ESTOQUE_COMPOSICAO", "K.PERCENTUAL", false, TipoLinha::Cupom},
    {"MOV_IT_NOTA_VENDA_PRODUTO I",
     "I.EMPRESA = K.EMPRESA AND I.PRODUTO = K.PRODUTO",
     "MOV_NOTA_FISCAL_VENDA N ON (N.EMPRESA = I.EMPRESA AND N.SERIE = I.SERIE AND N.NUMERO = I.NUMERO)",
     R"sql(WHERE N.EMPRESA = :EMPRESA
  AND N.EMISSAO > :EMISSAO
  AND N.STATUS IN @FATURADAS)sql",
     "N.EMISSAO",
     "ROUND(%Q, (SELECT E.QTDE_CASA_DECIMAL_PRECO_VENDA FROM CAD_EMPRESA E WHERE E.CADASTRO = :EMPRESA))",
     "BAIXA_ESTOQUE_COMPOSICAO", "K.PERCENTUAL", false, TipoLinha::NotaVenda},
    {"MOV_IT_MOVIMENTACAO_ESTOQUE I",
     "I.EMPRESA = K.EMPRESA AND I.PRODUTO = K.PRODUTO",
     "MOV_MOVIMENTACAO_ESTOQUE M ON (M.EMPRESA = I.EMPRESA AND M.NUMERO = I.NUMERO)",
     R"sql(WHERE M.EMPRESA = :EMPRESA
  AND M.DATA > :EMISSAO)sql",
     "M.DATA",
     "%Q", "BAIXA_ESTOQUE_COMPOSICAO", "K.PERCENTUAL", false, TipoLinha::Movimentacao},
    {"MOV_IT_NOTA_FISCAL_COMPRA I",
     "I.EMPRESA = K.EMPRESA AND I.PRODUTO = K.PRODUTO",
     "MOV_NOTA_FISCAL_COMPRA N ON (N.EMPRESA = I.EMPRESA AND N.NUMERO = I.NUMERO)",
     R"sql(WHERE N.EMPRESA = :EMPRESA
  AND N.RECEBIMENTO > :EMISSAO
  AND I.STATUS = 'Lançada')sql",
     "N.RECEBIMENTO",
     "-(%Q)", "ENTRADA_ESTOQUE_COMPOSICAO", "K.PERCENTUAL / 100", true, TipoLinha::Compra},
};

std::string quantidade(const Regra& r, const std::string& movida) {
    std::string q = r.quantidade;
    q.replace(q.find("%Q"), 2, movida);
    return q;
}

// Every line of the kind from its head: the heads of the period first (by their date, where it
// has an index), then their lines by the head's key. A kit's lines are reached from the
// compositions through the lines' product index. The outer joins keep the server to those orders;
// the WHERE makes them required all the same, and a head without lines gives a row of no
// product, which finds none.
// A kind whose kit lines moved only the components (`so_componentes`) marks the kit's own lines
// FORA_DO_KIT: the caller, which reads every product, leaves them out for such a kit. Judged here,
// each line read the product's wide row once more; given as a second quantity, the server worked
// each line's out twice.
std::string movimentos(const Regra& r) {
    const std::string composicao = std::string("P.") + r.composicao;
    std::string condicoes = r.condicoes;
    if (const auto f = condicoes.find("@FATURADAS"); f != std::string::npos) {
        condicoes.replace(f, 10, status_venda::lista(status_venda::kFaturadas, true));
    }
    const std::string cabecalho = r.cabecalho;
    const auto on = cabecalho.find(" ON ");
    // What the way the line moved stock is read by: its nature or its reason.
    const std::string tipo = ", " + std::to_string(static_cast<int>(r.tipo)) + " TIPO, " +
                             (r.tipo == TipoLinha::NotaVenda || r.tipo == TipoLinha::Compra
                                  ? "I.NATUREZA_OPERACAO"
                                  : "CAST(NULL AS VARCHAR(8))") +
                             " NATUREZA, " +
                             (r.tipo == TipoLinha::Movimentacao ? "I.MOTIVO_MOVIMENTACAO_ESTOQUE"
                                                                : "CAST(NULL AS DOUBLE PRECISION)") +
                             " MOTIVO, " + r.data + " DATA";
    return "SELECT I.PRODUTO PRODUTO, " + quantidade(r, "I.QUANTIDADE") + " QUANTIDADE, " +
           (r.so_componentes ? "1" : "0") + " FORA_DO_KIT" + tipo + "\nFROM " + cabecalho.substr(0, on) +
           "\nLEFT JOIN " + r.linhas + cabecalho.substr(on) + "\n" + condicoes +
           "\nUNION ALL\nSELECT K.PRODUTO_COMPOSICAO PRODUTO, " +
           quantidade(r, std::string("I.QUANTIDADE * ") + r.fator) + " QUANTIDADE, 0 FORA_DO_KIT" + tipo +
           "\nFROM CAD_IT_PRODUTO_COMPOSICAO K"
           "\nJOIN CAD_PRODUTO P ON (P.EMPRESA = K.EMPRESA AND P.CADASTRO = K.PRODUTO)\nLEFT JOIN " +
           r.linhas + " ON (" + r.linha_do_kit + ")\nLEFT JOIN " + r.cabecalho + "\n" + condicoes +
           "\n  AND K.EMPRESA = :EMPRESA\n  AND " + composicao + " = '2'";
}

}  // namespace estoque_retroativo

const std::string& estoque_desfeito() {
    static const std::string sql = [] {
        std::string linhas;
        for (const estoque_retroativo::Regra& r : estoque_retroativo::kRegras) {
            linhas += (linhas.empty() ? "" : "\nUNION ALL\n") + estoque_retroativo::movimentos(r);
        }
        // Summed by the caller: grouped here, the server sorted every line with all it was read with.
        return linhas;
    }();
    return sql;
}

const std::string& sentidos_estoque() {
    static const std::string sql = R"sql(SELECT 2 TIPO, NA.CADASTRO NATUREZA, CAST(NULL AS DOUBLE PRECISION) MOTIVO,
       IIF(NA.TIPO_CONTROLE_ESTOQUE = 'Saída', 1, -1) SENTIDO
  FROM CAD_NATUREZA_OPERACAO NA
 WHERE NA.EMPRESA = :EMPRESA
   AND NA.TIPO_CONTROLE_ESTOQUE IN ('Saída', 'Entrada')
UNION ALL
SELECT 4, NA.CADASTRO, NULL, 1
  FROM CAD_NATUREZA_OPERACAO NA
 WHERE NA.EMPRESA = :EMPRESA
   AND NA.TIPO_CONTROLE_ESTOQUE = 'Entrada'
   AND NA.MOVIMENTA_ESTOQUE = '2'
UNION ALL
SELECT 3, NULL, MO.CADASTRO, IIF(MO.TIPO_MOVIMENTACAO_ESTOQUE = 'Saída', 1, -1)
  FROM CAD_MOVIMENTACAO_ESTOQUE MO
 WHERE MO.EMPRESA = :EMPRESA)sql";
    return sql;
}

namespace {

// The server compares codes without their trailing blanks.
std::string_view sem_brancos(std::string_view t) {
    while (!t.empty() && t.back() == ' ') {
        t.remove_suffix(1);
    }
    return t;
}

}  // namespace

void SentidosEstoque::junta(int tipo, std::string_view natureza, bool com_motivo, double motivo, double sentido) {
    if (tipo == static_cast<int>(TipoLinha::Movimentacao)) {
        if (com_motivo) {
            motivos_[motivo] = sentido;
        }
        return;
    }
    (tipo == static_cast<int>(TipoLinha::NotaVenda) ? vendas_ : compras_)[std::string(sem_brancos(natureza))] =
        sentido;
}

double SentidosEstoque::sentido(int tipo, bool com_natureza, std::string_view natureza, bool com_motivo,
                                double motivo) const {
    switch (static_cast<TipoLinha>(tipo)) {
    case TipoLinha::Cupom:
        return 1;
    case TipoLinha::Movimentacao: {
        // A reason that is not "Saída", or none, brought stock in.
        const auto m = com_motivo ? motivos_.find(motivo) : motivos_.end();
        return m == motivos_.end() ? -1 : m->second;
    }
    case TipoLinha::NotaVenda:
    case TipoLinha::Compra: {
        const auto& naturezas = static_cast<TipoLinha>(tipo) == TipoLinha::NotaVenda ? vendas_ : compras_;
        if (!com_natureza) {
            return 0;
        }
        const auto n = naturezas.find(std::string(sem_brancos(natureza)));
        return n == naturezas.end() ? 0 : n->second;
    }
    }
    return 0;
}

void MovimentoEstoque::junta(double sentido, double quantidade, bool no_periodo) {
    if (!no_periodo) {
        desfeito += sentido * quantidade;
    } else {
        (sentido > 0 ? saidas_periodo : entradas_periodo) += quantidade;
    }
}

std::unordered_map<int, EstoqueDesfeito> le_estoque_desfeito(db::Connection& banco, db::Transaction& leitura,
                                                             int empresa, const QDate& apos,
                                                             const std::optional<QDate>& fim_periodo) {
    const auto consulta = [&](const std::string& sql) {
        auto st = std::make_unique<db::Statement>(banco, sql, &leitura);
        st->param("EMPRESA") = empresa;
        if (st->hasParam("EMISSAO")) {
            st->param("EMISSAO") = apos;
        }
        st->execute();
        return st;
    };
    SentidosEstoque sentidos;
    {
        auto st = consulta(sentidos_estoque());
        while (st->next()) {
            sentidos.junta(st->field(0).asInteger(), st->field(1).textView(), !st->field(2).isNull(),
                           st->field(2).asDouble(), st->field(3).asDouble());
        }
    }
    std::unordered_map<int, EstoqueDesfeito> desfeito;
    auto st = consulta(estoque_desfeito());
    while (st->next()) {
        const double sentido = sentidos.sentido(st->field(3).asInteger(), !st->field(4).isNull(),
                                                st->field(4).textView(), !st->field(5).isNull(),
                                                st->field(5).asDouble());
        if (sentido == 0) {
            continue;
        }
        EstoqueDesfeito& d = desfeito[st->field(0).asInteger()];
        const double quantidade = st->field(1).asDouble();
        const bool no_periodo = fim_periodo && st->field(6).asDate() <= *fim_periodo;
        d.todos.junta(sentido, quantidade, no_periodo);
        if (st->field(2).asInteger() == 0) {
            d.kit.junta(sentido, quantidade, no_periodo);
        }
    }
    return desfeito;
}

}  // namespace zx::logica
