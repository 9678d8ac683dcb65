/*
 * Builds the SQL that sums billed receipts and invoices by one person, and runs it for the ABC
 * curve window. Small text builders each give one clause, and the receipt and invoice statements
 * join them in the same order, so both return the same four columns. The window runs the two
 * statements in turn and passes the rows to one accumulator.
 */
#include "reports/sales/curva_abc_vendas.h"

#include "common/uglobal.h"
#include "platform/db/statement.h"

#include <utility>

namespace zx::relatorios_vendas {
namespace curva_abc_vendas {

// The entity's columns and the amounts of the items I.
std::string selecao(const EntidadeCurvaAbc& e) {
    const std::string p(e.pessoa);
    // The discount is defaulted per item, inside the sum: totals of 100 less 10 and 50 with a null
    // discount give 140. Without COALESCE the second item would be null, SUM would skip it, and
    // the result would be 90.
    return "SELECT " + std::string(e.codigo) + " CODIGO, " + p +
           ".NOME NOME, SUM(I.QUANTIDADE) QUANTIDADE,\n"
           "       SUM(I.TOTAL - COALESCE(I.VALOR_DESCONTO_RATEADO, 0)) TOTAL\n";
}

// The product of the item (a service is registered as a product too) and its subgroup.
std::string produto(const char* coluna_item) {
    // Outer joins keep an item whose product or subgroup is not found. This text has to come
    // before that of pessoa(), whose join may refer to PR.
    return "  LEFT OUTER JOIN CAD_PRODUTO PR ON (PR.EMPRESA = I.EMPRESA AND PR.CADASTRO = I." +
           std::string(coluna_item) +
           ")\n"
           "  LEFT OUTER JOIN CAD_SUBGRUPO_PRODUTO SP ON (SP.EMPRESA = PR.EMPRESA AND SP.CADASTRO = "
           "PR.SUBGRUPO_PRODUTO)\n";
}

std::string pessoa(const EntidadeCurvaAbc& e) {
    const std::string p(e.pessoa);
    return "  LEFT OUTER JOIN CAD_PESSOA " + p + " ON (" + p + ".CADASTRO = " + e.codigo + ")\n";
}

std::string agrupa(const EntidadeCurvaAbc& e) {
    return "\n GROUP BY " + std::string(e.codigo) + ", " + e.pessoa + ".NOME";
}

// One part of the invoices: its items of `tabela`, each known by `coluna` (PRODUTO, SERVICO).
std::string parte_notas(const EntidadeCurvaAbc& e, const char* tabela, const char* coluna,
                        const std::string& filtro, const CondicaoSql& condicao) {
    // The leading AND continues the WHERE that `filtro` opens, so `filtro` cannot be empty here.
    return selecao(e) +
           "  FROM MOV_NOTA_FISCAL_VENDA V\n"
           "  JOIN " +
           tabela +
           " I ON (I.EMPRESA = V.EMPRESA AND I.SERIE = V.SERIE AND I.NUMERO = V.NUMERO)\n" +
           produto(coluna) +
           "  LEFT OUTER JOIN CAD_NATUREZA_OPERACAO NA ON (NA.EMPRESA = V.EMPRESA AND NA.CADASTRO = "
           "V.NATUREZA_OPERACAO_01)\n" +
           pessoa(e) + filtro + condicao.texto + "  AND I." + coluna + " IS NOT NULL" + agrupa(e);
}

}  // namespace curva_abc_vendas

std::string cupons_curva_abc(const EntidadeCurvaAbc& e, const std::string& filtro, const CondicaoSql& condicao) {
    using namespace curva_abc_vendas;
    return selecao(e) +
           "  FROM MOV_CUPOM_FISCAL V\n"
           "  JOIN MOV_IT_CUPOM_FISCAL I ON (I.EMPRESA = V.EMPRESA AND I.CAIXA = V.CAIXA AND I.ANO = V.ANO "
           "AND I.NUMERO = V.NUMERO)\n" +
           produto("PRODUTO") + pessoa(e) + filtro + condicao.texto + agrupa(e);
}

std::string notas_curva_abc(const EntidadeCurvaAbc& e, const std::string& filtro, const CondicaoSql& condicao) {
    using namespace curva_abc_vendas;
    // UNION ALL: an entity whose product and service parts agree in every column keeps both.
    return parte_notas(e, "MOV_IT_NOTA_VENDA_PRODUTO", "PRODUTO", filtro, condicao) + "\nUNION ALL\n" +
           parte_notas(e, "MOV_IT_NOTA_VENDA_SERVICO", "SERVICO", filtro, condicao) + "\n ORDER BY 1, 2";
}

forms::DeclaracaoCurvaAbc declaracao_curva_abc_vendas(const QString& tela, const QString& titulo) {
    // Alias and period column have to match the V that both FROM clauses use.
    forms::DeclaracaoCurvaAbc c;
    c.relatorio.tela = tela;
    c.relatorio.titulo = titulo;
    c.relatorio.titulo_relatorio = titulo;
    c.relatorio.texto_progresso = QStringLiteral("Filtrando as Vendas. Aguarde...");
    c.relatorio.alias = QStringLiteral("V");
    c.coluna_periodo = QStringLiteral("V.EMISSAO");
    return c;
}

// The entity is copied as two bare pointers, so its texts must outlive the window, as string
// literals do.
JanelaCurvaAbcVendas::JanelaCurvaAbcVendas(forms::DeclaracaoCurvaAbc declaracao, EntidadeCurvaAbc entidade,
                                           QWidget* parent)
    : forms::JanelaCurvaAbc(std::move(declaracao), parent), entidade_(entidade) {}

void JanelaCurvaAbcVendas::le_curva_abc() {
    const std::string filtro = filtro_relatorio.toStdString();
    const CondicaoSql cupons = cupons_faturados("V", QStringLiteral("RV"), "I");
    // The override of condicao_notas() is called at reading time and extends the invoices'
    // condition only; receipts never get it.
    const CondicaoSql notas = [this] {
        CondicaoSql c = notas_faturadas("V", "NA", false);
        c += condicao_notas();
        return c;
    }();
    // Each statement travels with the condition whose text it contains, so the values bound belong
    // to it.
    for (auto [sql, condicao] : {std::pair{cupons_curva_abc(entidade_, filtro, cupons), &cupons},
                                 std::pair{notas_curva_abc(entidade_, filtro, notas), &notas}}) {
        auto st = prepara(sql);
        vincula(*st, *condicao);
        st->execute();
        while (st->next()) {
            // Fields are read by position, in the column order of selecao().
            acumula_linha_curva_abc(st->field(0), st->field(1), st->field(2).asDouble(), st->field(3).asDouble());
        }
    }
}

}  // namespace zx::relatorios_vendas
