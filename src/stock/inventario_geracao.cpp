#include "stock/inventario_geracao.h"

#include "app/tributos_item_nota.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"

namespace zx::estoque {
namespace {

const char* const kJuncaoGrupos =
    "FROM CAD_PRODUTO PR\n"
    "LEFT OUTER JOIN CAD_SUBGRUPO_PRODUTO SG ON (SG.EMPRESA = PR.EMPRESA AND SG.CADASTRO = PR.SUBGRUPO_PRODUTO)\n"
    "LEFT OUTER JOIN CAD_GRUPO_PRODUTO GP ON (GP.EMPRESA = PR.EMPRESA AND GP.CADASTRO = SG.GRUPO_PRODUTO)\n";

// The six sums of one product's documents whose date passes `data` ("> :DATA_FINAL" or the period).
std::string somas(const std::string& data, const std::string& prefixo) {
    const auto soma = [](const std::string& corpo, const std::string& nome) {
        return "COALESCE((SELECT SUM(I.QUANTIDADE)\n" + corpo + "), 0) AS " + nome + ",\n";
    };
    const std::string cupom = R"sql(FROM MOV_IT_CUPOM_FISCAL I
JOIN MOV_CUPOM_FISCAL C ON (C.EMPRESA = I.EMPRESA AND C.CAIXA = I.CAIXA AND C.ANO = I.ANO AND C.NUMERO = I.NUMERO)
WHERE I.EMPRESA = PR.EMPRESA AND I.PRODUTO = PR.CADASTRO
  AND I.STATUS = 'Faturado' AND C.STATUS = 'Faturado' AND C.TIPO_DOCUMENTO = 'RV'
  AND C.EMISSAO )sql" + data;
    const auto nota = [&](const char* tipo) {
        return R"sql(FROM MOV_IT_NOTA_VENDA_PRODUTO I
JOIN MOV_NOTA_FISCAL_VENDA N ON (N.EMPRESA = I.EMPRESA AND N.SERIE = I.SERIE AND N.NUMERO = I.NUMERO)
JOIN CAD_NATUREZA_OPERACAO NT ON (NT.EMPRESA = I.EMPRESA AND NT.CADASTRO = I.NATUREZA_OPERACAO)
WHERE I.EMPRESA = PR.EMPRESA AND I.PRODUTO = PR.CADASTRO
  AND NT.TIPO_CONTROLE_ESTOQUE = ')sql" + std::string(tipo) + R"sql('
  AND N.STATUS IN ('Faturada', 'NFE Autorizada')
  AND N.EMISSAO )sql" + data;
    };
    const auto movimento = [&](const char* tipo) {
        return R"sql(FROM MOV_IT_MOVIMENTACAO_ESTOQUE I
JOIN MOV_MOVIMENTACAO_ESTOQUE M ON (M.EMPRESA = I.EMPRESA AND M.NUMERO = I.NUMERO)
JOIN CAD_MOVIMENTACAO_ESTOQUE MT ON (MT.EMPRESA = I.EMPRESA AND MT.CADASTRO = I.MOTIVO_MOVIMENTACAO_ESTOQUE)
WHERE I.EMPRESA = PR.EMPRESA AND I.PRODUTO = PR.CADASTRO
  AND MT.TIPO_MOVIMENTACAO_ESTOQUE = ')sql" + std::string(tipo) + R"sql('
  AND M.DATA )sql" + data;
    };
    const std::string compra = R"sql(FROM MOV_IT_NOTA_FISCAL_COMPRA I
JOIN MOV_NOTA_FISCAL_COMPRA N ON (N.EMPRESA = I.EMPRESA AND N.NUMERO = I.NUMERO)
WHERE I.EMPRESA = PR.EMPRESA AND I.PRODUTO = PR.CADASTRO
  AND N.STATUS = 'Lançada'
  AND N.RECEBIMENTO )sql" + data;
    return soma(cupom, prefixo + "SAIDA_CUPOM") + soma(nota("Saída"), prefixo + "SAIDA_NOTA") +
           soma(movimento("Saída"), prefixo + "SAIDA_MOVIMENTACAO") + soma(compra, prefixo + "ENTRADA_NOTA") +
           soma(nota("Entrada"), prefixo + "ENTRADA_DEVOLUCAO") +
           soma(movimento("Entrada"), prefixo + "ENTRADA_MOVIMENTACAO");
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
    db::Statement st(banco, "SELECT COUNT(PR.CADASTRO) TOTAL\n" + std::string(kJuncaoGrupos) +
                                filtro_produtos_inventario(filtro));
    st.execute();
    const int n = st.next() ? st.field(0).asInteger() : 0;
    st.close();
    return n;
}

std::string sql_produtos_inventario(const FiltroInventario& filtro, bool paf_ecf) {
    std::string sql = "SELECT\n";
    if (paf_ecf) {
        sql += somas("BETWEEN :DATA_INICIAL AND :DATA_FINAL", "MOV_");
    }
    sql += somas("> :DATA_FINAL", "");
    sql += "PR.CADASTRO, PR.DESCRICAO, PR.UNIDADE, PR.ESTOQUE, PR.PRECO_CUSTO, PR.CUSTO_MEDIO, PR.PRECO_VENDA\n";
    return sql + kJuncaoGrupos + filtro_produtos_inventario(filtro) + "\nORDER BY PR.DESCRICAO, PR.CADASTRO";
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
