#include "stock/inventario_geracao.h"

#include "app/tributos_item_nota.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"

#include <array>
#include <iterator>
#include <vector>

namespace zx::estoque {
namespace {

const char* const kGrupos =
    "LEFT OUTER JOIN CAD_SUBGRUPO_PRODUTO SG ON (SG.EMPRESA = PR.EMPRESA AND SG.CADASTRO = PR.SUBGRUPO_PRODUTO)\n"
    "LEFT OUTER JOIN CAD_GRUPO_PRODUTO GP ON (GP.EMPRESA = PR.EMPRESA AND GP.CADASTRO = SG.GRUPO_PRODUTO)\n";

// The six terms in their order; each document table feeds one or two of them.
constexpr int kTermos = 6;
const char* const kNomesTermos[kTermos] = {"SAIDA_CUPOM",       "SAIDA_NOTA",        "SAIDA_MOVIMENTACAO",
                                           "ENTRADA_NOTA",      "ENTRADA_DEVOLUCAO", "ENTRADA_MOVIMENTACAO"};

// One document table read once: its lines' quantities go to their terms, `valor` telling, per
// term, the expression of a line (or nothing when the table does not feed it).
struct LeituraDocumentos {
    const char* corpo;   // FROM ... WHERE ..., without the date
    const char* data;    // the date compared
    std::array<const char*, kTermos> valor;
};

const LeituraDocumentos kLeituras[] = {
    {R"sql(FROM MOV_IT_CUPOM_FISCAL I
JOIN MOV_CUPOM_FISCAL C ON (C.EMPRESA = I.EMPRESA AND C.CAIXA = I.CAIXA AND C.ANO = I.ANO AND C.NUMERO = I.NUMERO)
WHERE I.EMPRESA = %E
  AND I.STATUS = 'Faturado' AND C.STATUS = 'Faturado' AND C.TIPO_DOCUMENTO = 'RV')sql",
     "C.EMISSAO",
     {"I.QUANTIDADE", nullptr, nullptr, nullptr, nullptr, nullptr}},
    {R"sql(FROM MOV_IT_NOTA_VENDA_PRODUTO I
JOIN MOV_NOTA_FISCAL_VENDA N ON (N.EMPRESA = I.EMPRESA AND N.SERIE = I.SERIE AND N.NUMERO = I.NUMERO)
JOIN CAD_NATUREZA_OPERACAO NT ON (NT.EMPRESA = I.EMPRESA AND NT.CADASTRO = I.NATUREZA_OPERACAO)
WHERE I.EMPRESA = %E
  AND NT.TIPO_CONTROLE_ESTOQUE IN ('Saída', 'Entrada')
  AND N.STATUS IN ('Faturada', 'NFE Autorizada'))sql",
     "N.EMISSAO",
     {nullptr, "IIF(NT.TIPO_CONTROLE_ESTOQUE = 'Saída', I.QUANTIDADE, 0)", nullptr, nullptr,
      "IIF(NT.TIPO_CONTROLE_ESTOQUE = 'Entrada', I.QUANTIDADE, 0)", nullptr}},
    {R"sql(FROM MOV_IT_MOVIMENTACAO_ESTOQUE I
JOIN MOV_MOVIMENTACAO_ESTOQUE M ON (M.EMPRESA = I.EMPRESA AND M.NUMERO = I.NUMERO)
JOIN CAD_MOVIMENTACAO_ESTOQUE MT ON (MT.EMPRESA = I.EMPRESA AND MT.CADASTRO = I.MOTIVO_MOVIMENTACAO_ESTOQUE)
WHERE I.EMPRESA = %E
  AND MT.TIPO_MOVIMENTACAO_ESTOQUE IN ('Saída', 'Entrada'))sql",
     "M.DATA",
     {nullptr, nullptr, "IIF(MT.TIPO_MOVIMENTACAO_ESTOQUE = 'Saída', I.QUANTIDADE, 0)", nullptr, nullptr,
      "IIF(MT.TIPO_MOVIMENTACAO_ESTOQUE = 'Entrada', I.QUANTIDADE, 0)"}},
    {R"sql(FROM MOV_IT_NOTA_FISCAL_COMPRA I
JOIN MOV_NOTA_FISCAL_COMPRA N ON (N.EMPRESA = I.EMPRESA AND N.NUMERO = I.NUMERO)
WHERE I.EMPRESA = %E
  AND N.STATUS = 'Lançada')sql",
     "N.RECEBIMENTO",
     {nullptr, nullptr, nullptr, "I.QUANTIDADE", nullptr, nullptr}},
};

std::string troca_empresa(std::string texto, int empresa) {
    const std::string e = std::to_string(empresa);
    for (auto i = texto.find("%E"); i != std::string::npos; i = texto.find("%E", i + e.size())) {
        texto.replace(i, 2, e);
    }
    return texto;
}

// Every document line after the final date (PAF-ECF: from the initial date on, the period's
// terms too) as one row of the product's terms, and every stock-controlled product of the
// company as a row of zeros, so that each product comes out of the sums once. The terms as
// correlated sums read the item tables once per product, through whichever index the
// optimizer picked for the product: a third of a minute and more for 20,000 products.
std::string linhas_termos(int empresa, bool paf_ecf) {
    const int colunas = paf_ecf ? 2 * kTermos : kTermos;
    std::string sql = "SELECT PR.CADASTRO";
    for (int c = 0; c < colunas; ++c) {
        sql += ", 0";
    }
    sql += "\nFROM CAD_PRODUTO PR\nWHERE PR.EMPRESA = %E AND PR.CONTROLA_ESTOQUE = '2'";
    for (const LeituraDocumentos& l : kLeituras) {
        const std::string data = l.data;
        sql += "\nUNION ALL\nSELECT I.PRODUTO";
        if (paf_ecf) {
            for (const char* valor : l.valor) {
                sql += valor ? ",\n  IIF(" + data + " <= :DATA_FINAL, " + valor + ", 0)" : std::string(", 0");
            }
            for (const char* valor : l.valor) {
                sql += valor ? ",\n  IIF(" + data + " > :DATA_FINAL, " + valor + ", 0)" : std::string(", 0");
            }
        } else {
            for (const char* valor : l.valor) {
                sql += std::string(", ") + (valor ? valor : "0");
            }
        }
        sql += "\n" + std::string(l.corpo) + "\n  AND (" + data +
               (paf_ecf ? " >= :DATA_INICIAL OR " + data + " > :DATA_FINAL" : std::string(" > :DATA_FINAL")) + ")";
    }
    return troca_empresa(sql, empresa);
}

}  // namespace

std::string filtro_produtos_inventario(const FiltroInventario& f) {
    std::string w = " WHERE PR.EMPRESA = " + std::to_string(f.empresa);
    if (f.grupo > 0) {
        w += "\n  AND SG.GRUPO_PRODUTO = " + std::to_string(f.grupo);
    }
    if (f.subgrupo > 0) {
        w += "\n  AND PR.SUBGRUPO_PRODUTO = " + std::to_string(f.subgrupo);
    }
    if (f.legal != FiltroLegal::Nenhum) {
        w += "\n" + condicao_ncm(f.legal);
    }
    if (!f.inativos) {
        w += "\n  AND PR.INATIVO = '1'";
    }
    return w + "\n   AND PR.CONTROLA_ESTOQUE = '2'";
}

int conta_produtos_inventario(db::Connection& banco, const FiltroInventario& filtro) {
    db::Statement st(banco, "SELECT COUNT(PR.CADASTRO) TOTAL\nFROM CAD_PRODUTO PR\n" + std::string(kGrupos) +
                                filtro_produtos_inventario(filtro));
    st.execute();
    const int n = st.next() ? st.field(0).asInteger() : 0;
    st.close();
    return n;
}

std::string sql_produtos_inventario(const FiltroInventario& filtro, bool paf_ecf) {
    std::vector<std::string> nomes;
    if (paf_ecf) {
        for (const char* n : kNomesTermos) {
            nomes.push_back(std::string("MOV_") + n);
        }
    }
    nomes.insert(nomes.end(), std::begin(kNomesTermos), std::end(kNomesTermos));
    std::string sql = "SELECT\n";
    std::string colunas = "PRODUTO";
    std::string somas;
    for (const std::string& n : nomes) {
        sql += "COALESCE(T." + n + ", 0) AS " + n + ",\n";
        colunas += ", " + n;
        somas += ", SUM(" + n + ") AS " + n;
    }
    sql += "PR.CADASTRO, PR.DESCRICAO, PR.UNIDADE, PR.ESTOQUE, PR.PRECO_CUSTO, PR.CUSTO_MEDIO, PR.PRECO_VENDA\n";
    // The sums come first: joined to the products after, not looked up once per product.
    sql += "FROM (SELECT PRODUTO" + somas + "\nFROM (" + linhas_termos(filtro.empresa, paf_ecf) + ") AS L (" +
           colunas + ")\nGROUP BY PRODUTO) T\n";
    sql += "LEFT OUTER JOIN CAD_PRODUTO PR ON (PR.EMPRESA = " + std::to_string(filtro.empresa) +
           " AND PR.CADASTRO = T.PRODUTO)\n";
    sql += kGrupos;
    return sql + filtro_produtos_inventario(filtro) + "\nORDER BY PR.DESCRICAO, PR.CADASTRO";
}

double custo_unitario_inventario(double custo_medio, double preco_custo, double preco_venda) {
    if (custo_medio > 0) {
        return custo_medio;
    }
    if (preco_custo > 0) {
        return preco_custo;
    }
    if (preco_venda > 0) {
        return preco_venda - preco_venda / 100 * 40;
    }
    return 0;
}

bool listado_pelo_sinal(double quantidade, const SinaisInventario& s) {
    if (!s.positivo && !s.zerado && !s.negativo) {
        return true;
    }
    return (s.positivo && quantidade > 0) || (s.zerado && quantidade == 0) || (s.negativo && quantidade < 0);
}

void gera_itens_inventario(db::Connection& banco, const ParametrosInventario& p,
                           const std::function<void(const ItemInventario&)>& item,
                           const std::function<void()>& lido) {
    db::Statement st(banco, sql_produtos_inventario(p.filtro, p.paf_ecf));
    st.param("DATA_FINAL") = p.data_final;
    if (p.paf_ecf) {
        st.param("DATA_INICIAL") = p.data_inicial;
    }
    st.execute();
    const int base = p.paf_ecf ? 6 : 0;
    const auto valor = [&st](int i) { return st.field(i).isNull() ? 0.0 : st.field(i).asDouble(); };
    while (st.next()) {
        // Today's balance with what left after the day put back and what came in taken out.
        const double saidas = valor(base + 0) + valor(base + 1) + valor(base + 2);
        const double entradas = valor(base + 3) + valor(base + 4) + valor(base + 5);
        const double quantidade = arredonda_valor(valor(base + 9) + saidas - entradas, 3);
        bool listado = listado_pelo_sinal(quantidade, p.sinais);
        if (listado && p.paf_ecf) {
            const double saidasPeriodo = valor(0) + valor(1) + valor(2);
            const double entradasPeriodo = valor(3) + valor(4) + valor(5);
            listado = saidasPeriodo != 0 || entradasPeriodo != 0;
        }
        if (listado) {
            ItemInventario it;
            it.produto = st.field(base + 6).asInteger();
            it.descricao = st.field(base + 7).asString();
            it.unidade = st.field(base + 8).asString();
            it.quantidade = quantidade;
            it.custo = arredonda_valor(custo_unitario_inventario(valor(base + 11), valor(base + 10), valor(base + 12)), 3);
            it.total = arredonda_valor(it.quantidade * it.custo, 3);
            item(it);
        }
        if (lido) {
            lido();
        }
    }
    st.close();
}

}  // namespace zx::estoque
