#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "forms/curva_abc.h"
#include "platform/db/statement.h"
#include "reports/sales/telas_relatorios_vendas.h"

#include <QDialog>
#include <QString>

#include <cstddef>
#include <iterator>
#include <memory>
#include <string>

namespace zx::relatorios_vendas {
namespace curva_abc_compra_por_fornecedor {

const QString kTela = QStringLiteral("frmrel_curva_abc_compra_por_fornecedor");
const QString kTitulo = QStringLiteral("Relatório da Curva Abc das Compras por Fornecedor");
const QString kPrecoCompra = QStringLiteral("cblistar_preco_compra");

// The items' apportioned amounts that make the cost value out of the purchase value, in the
// order they are added and subtracted. They are per unit: each is summed times the quantity.
struct ParteCusto {
    const char* coluna;
    bool soma;
};
const ParteCusto kCusto[] = {
    {"VALOR_FRETE_RATEADO", true},         {"VALOR_CONHEC_FRETE_RATEADO", true},
    {"VALOR_DESPESA_RATEADO", true},       {"VALOR_IPI_RATEADO", true},
    {"VALOR_SUBSTITUICAO_RATEADO", true},  {"VALOR_DESCONTO_PRODUTO_RATEADO", false},
    {"VALOR_DESCONTO_NOTA_RATEADO", false}};

std::string soma_parte(const ParteCusto& p) {
    return std::string("SUM(I.QUANTIDADE * I.") + p.coluna + ")";
}

// After TOTAL, in both statements: the cost's sums and where they come from.
std::string somas_e_origem() {
    std::string s;
    for (const ParteCusto& p : kCusto) {
        s += std::string(s.empty() ? "" : ",") + "\n        " + soma_parte(p) + " " + p.coluna;
    }
    return s + R"sql(
 FROM MOV_NOTA_FISCAL_COMPRA N
 LEFT OUTER JOIN MOV_IT_NOTA_FISCAL_COMPRA I ON (I.EMPRESA = N.EMPRESA AND I.NUMERO = N.NUMERO)
 LEFT OUTER JOIN CAD_PESSOA FO ON (FO.CADASTRO = N.FORNECEDOR)
 LEFT OUTER JOIN CAD_NATUREZA_OPERACAO NA ON (NA.EMPRESA = N.EMPRESA AND NA.CADASTRO = N.NATUREZA_OPERACAO)
 LEFT OUTER JOIN CAD_PRODUTO PR ON (PR.EMPRESA = I.EMPRESA AND PR.CADASTRO = I.PRODUTO)
 LEFT OUTER JOIN CAD_SUBGRUPO_PRODUTO SP ON (SP.EMPRESA = PR.EMPRESA AND SP.CADASTRO = PR.SUBGRUPO_PRODUTO)
 LEFT OUTER JOIN CAD_GRUPO_PRODUTO GP ON (GP.EMPRESA = SP.EMPRESA AND GP.CADASTRO = SP.GRUPO_PRODUTO)
 LEFT OUTER JOIN CAD_TIPO_FORNECEDOR TF ON (TF.EMPRESA = N.EMPRESA AND TF.CADASTRO = FO.FOR_TIPO_FORNECEDOR)
)sql";
}

const char* const kPorFornecedor =
    R"sql(SELECT N.FORNECEDOR N_FORNECEDOR, FO.NOME FO_NOME, SUM(I.QUANTIDADE) I_QUANTIDADE,
        SUM(I.TOTAL) TOTAL,)sql";
const char* const kTotal = "SELECT SUM(I.TOTAL) TOTAL,";

// The value ranked, from a row of either statement whose TOTAL is column `total` with the
// cost's sums after it: the purchase value is the items' totals; the cost value adds and
// subtracts the apportioned amounts. A sum with no item in it reads as 0.
double valor_linha(const db::Statement& st, int total, bool compra) {
    long double v = st.field(total).asDouble();
    if (!compra) {
        for (std::size_t i = 0; i < std::size(kCusto); ++i) {
            const long double parte = st.field(total + 1 + static_cast<int>(i)).asDouble();
            v = kCusto[i].soma ? v + parte : v - parte;
        }
    }
    return static_cast<double>(v);
}

// The ranking by the same value as the rows store it, rounded: values that show alike go by
// supplier code.
std::string ordem(bool compra) {
    std::string v = "COALESCE(SUM(I.TOTAL), 0)";
    if (!compra) {
        for (const ParteCusto& p : kCusto) {
            v += std::string(p.soma ? " + " : " - ") + "COALESCE(" + soma_parte(p) + ", 0)";
        }
    }
    return " ORDER BY ROUND(" + v + ", 2) DESC, N.FORNECEDOR, FO.NOME";
}

forms::DeclaracaoCurvaAbc declaracao_compra_fornecedor() {
    forms::DeclaracaoCurvaAbc c;
    forms::DeclaracaoRelatorio& d = c.relatorio;
    d.tela = kTela;
    d.titulo = kTitulo;
    d.titulo_relatorio = kTitulo;
    d.texto_progresso = QStringLiteral("Filtrando as Compras. Aguarde...");
    d.alias = QStringLiteral("N");
    // Both may be clear: then the cost is listed.
    d.opcoes = {{QStringLiteral("gbfiltrar"),
                 QStringLiteral(" Listar "),
                 true,
                 {{kPrecoCompra, QStringLiteral("Listar o Preço de Compra dos Produtos"), true},
                  {QStringLiteral("cblistar_preco_custo"),
                   QStringLiteral("Listar o Preço de Custo dos Produtos")}}}};
    c.chave_periodo = QStringLiteral("data_compra");
    c.legenda_periodo = QStringLiteral("Data da Compra");
    c.rotulo_periodo = QStringLiteral("Data da Compra");
    c.coluna_periodo = QStringLiteral("N.RECEBIMENTO");
    c.campo_codigo = "FORNECEDOR";
    c.titulo_codigo = QStringLiteral("Fornecedor");
    c.campo_nome = "NOME_FORNECEDOR";
    c.titulo_nome = QStringLiteral("Nome do Fornecedor");
    c.campo_percentual = "PERCENTUAL_COMPRA";
    c.titulo_percentual = QStringLiteral("% Compra");
    // One statement returns the suppliers already ranked.
    c.indexada = false;
    return c;
}

class Tfrmrel_curva_abc_compra_por_fornecedor : public forms::JanelaCurvaAbc {
public:
    explicit Tfrmrel_curva_abc_compra_por_fornecedor(QWidget* pai)
        : forms::JanelaCurvaAbc(declaracao_compra_fornecedor(), pai) {}

protected:
    // Invoices entered ("Lançada") under a nature that bills, from suppliers whose type buys for
    // resale; a supplier without a type is none of these.
    void monta_membro(QString& filtro) override {
        filtro += QStringLiteral(
            "  AND N.STATUS = :N_STATUS  AND NA.GERA_FATURAMENTO_OPERACIONAL = :NA_FATURAMENTO"
            "  AND TF.COMPRA_PARA_COMERCIALIZACAO = :TF_REVENDA");
        defineParametro("N_STATUS", db::Value(QStringLiteral("Lançada")));
        defineParametro("NA_FATURAMENTO", db::Value(QStringLiteral("2")));
        defineParametro("TF_REVENDA", db::Value(QStringLiteral("2")));
    }

    void le_curva_abc() override {
        const bool compra = marcada(kPrecoCompra);
        const std::string filtro = filtro_relatorio.toStdString();
        const std::string somas = somas_e_origem();
        auto total = prepara(kTotal + somas + filtro);
        total->execute();
        total_geral = total->next() ? valor_linha(*total, 0, compra) : 0;

        auto st = prepara(kPorFornecedor + somas + filtro + " GROUP BY N.FORNECEDOR, FO.NOME" +
                          ordem(compra));
        st->execute();
        db::ClientDataSet& t = tbtemp();
        while (st->next()) {
            t.append();
            t.fieldByName("FORNECEDOR").setValue(st->field(0));
            t.fieldByName("NOME_FORNECEDOR").setValue(st->field(1));
            t.fieldByName("QUANTIDADE").setValue(arredonda(st->field(2).asDouble(), 3));
            t.fieldByName("TOTAL").setValue(arredonda(valor_linha(*st, 3, compra), 2));
            t.post();
        }
    }
};

}  // namespace curva_abc_compra_por_fornecedor

void registra_curva_abc_compra_por_fornecedor() {
    using curva_abc_compra_por_fornecedor::kTela;
    registerScreen(
        kTela, curva_abc_compra_por_fornecedor::kTitulo,
        [](QWidget* pai) -> std::unique_ptr<QDialog> {
            return std::make_unique<
                curva_abc_compra_por_fornecedor::Tfrmrel_curva_abc_compra_por_fornecedor>(pai);
        });
}

}  // namespace zx::relatorios_vendas
