// Columns summed only over the rows of positive stock, through a report window with two group
// levels: a row of negative or zero stock prints as it is and adds nothing, each footer and the
// summary print the sums this test works out from the rows it wrote, and a second run of the
// same preview (saving it again) and a second "Filtrar" start from zero.

#include "app/udm.h"
#include "forms/relatorio.h"
#include "platform/db/statement.h"
#include "platform/report/preview_window.h"
#include "platform/report/report_fixtures.h"
#include "support/relatorio_teste.h"

#include <QLocale>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace zx::test {
namespace relatorio_somas_teste {

using forms::ColunaRelatorio;
using report::Align;

struct Produto {
    int cadastro;
    int linha;     // the outer group
    int subgrupo;  // the inner one
    double estoque;
    double preco;
};

// Negative and zero stock in a group with positive rows, and a subgroup whose only row is negative.
const Produto kProdutos[] = {
    {9001, 91, 910, 4, 2.5},     {9002, 91, 910, -2, 100},   {9003, 91, 911, 7.25, 3.2},
    {9004, 91, 911, 0, 9},       {9005, 92, 920, -5, 4},     {9006, 92, 921, 12.5, 1.1},
    {9007, 92, 921, 1, 1000.75}, {9008, 92, 921, 0.001, 10},
};

QString milesimos(double v) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 3);
}

// The products by line and subgroup, their stock and its worth summed where the stock is positive.
class RelEstoqueAgrupado : public forms::JanelaRelatorio {
public:
    RelEstoqueAgrupado()
        : forms::JanelaRelatorio([] {
              forms::DeclaracaoRelatorio d;
              d.tela = QStringLiteral("frmrel_estoque_produto");
              d.titulo = QStringLiteral("Relatório das Somas de Teste");
              d.titulo_relatorio = QStringLiteral("Estoque por Linha e SubGrupo");
              d.alias = QStringLiteral("PR");
              ColunaRelatorio estoque{QStringLiteral("Estoque"), "ESTOQUE", 100, Align::Right,
                                      QStringLiteral(",0.000"), true};
              estoque.soma_se_positivo = "ESTOQUE";
              ColunaRelatorio valor{QStringLiteral("Valor"), "VALOR", 120, Align::Right, QStringLiteral(",0.00"), true};
              valor.soma_se_positivo = "ESTOQUE";
              d.colunas = {{QStringLiteral("Cadastro"), "CADASTRO", 70, Align::Right},
                           {QStringLiteral("Descrição"), "DESCRICAO", 250},
                           estoque,
                           valor};
              d.contagem = QStringLiteral("Produtos");
              return d;
          }()) {}

protected:
    std::string consulta(const std::string& filtro) const override {
        return "SELECT PR.LINHA_PRODUTO, PR.SUBGRUPO_PRODUTO, PR.CADASTRO, PR.DESCRICAO, PR.ESTOQUE, "
               "PR.ESTOQUE * PR.PRECO_VENDA VALOR FROM CAD_PRODUTO PR" +
               filtro + " ORDER BY PR.LINHA_PRODUTO, PR.SUBGRUPO_PRODUTO, PR.CADASTRO";
    }

    void ajusta_relatorio(report::Report& r) override {
        const auto nivel = [&](const char* nome, const char* campo, const QString& legenda) {
            forms::GrupoRelatorio g;
            g.nome = QLatin1String(nome);
            g.campo = QLatin1String(campo);
            g.cabecalho = {{{}, campo, 60, Align::Right}};
            g.rotulo = [campo, legenda](report::Context& c) {
                return legenda + c.text(QLatin1String(campo)) + QStringLiteral(" ==>");
            };
            forms::agrupa_pagina(r, declaracao().colunas, g);
        };
        nivel("linha", "LINHA_PRODUTO", QStringLiteral("Linha "));
        nivel("subgrupo", "SUBGRUPO_PRODUTO", QStringLiteral("SubGrupo "));
    }
};

class RelatorioSomasTest : public RelatorioImpressoTest {
protected:
    void SetUp() override {
        RelatorioImpressoTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        executa("INSERT INTO CAD_GRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 901, 'GERAL')");
        for (const Produto& p : kProdutos) {
            executa("UPDATE OR INSERT INTO CAD_LINHA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, " +
                    std::to_string(p.linha) + ", 'LINHA') MATCHING (EMPRESA, CADASTRO)");
            executa("UPDATE OR INSERT INTO CAD_SUBGRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, GRUPO_PRODUTO) "
                    "VALUES (1, " + std::to_string(p.subgrupo) + ", 'SUB', 901) MATCHING (EMPRESA, CADASTRO)");
            db::Statement st(banco(), "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, ESTOQUE, PRECO_VENDA, "
                                      "LINHA_PRODUTO, SUBGRUPO_PRODUTO) VALUES (1, :C, :D, :E, :P, :L, :S)");
            st.param("C") = p.cadastro;
            st.param("D") = QStringLiteral("PRODUTO %1").arg(p.cadastro);
            st.param("E") = p.estoque;
            st.param("P") = p.preco;
            st.param("L") = p.linha;
            st.param("S") = p.subgrupo;
            st.execute();
        }
    }

    // "Filtrar" to the preview, saved twice from the same window: the texts of both runs.
    QStringList imprimeDuasVezes(Driver& d) {
        QStringList textos;
        comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); },
                   {[](Driver& destino) {
                        destino.clica(QStringLiteral("rbVideo"));
                        destino.clica(QStringLiteral("btnok"));
                    },
                    [&](Driver& p) {
                        for (int i = 0; i < 2; ++i) {
                            const QString pdf = pasta_.filePath(QStringLiteral("somas%1.pdf").arg(i));
                            static_cast<report::PreviewWindow*>(p.janela())->savePdf(pdf);
                            textos << report::testing::pdfText(pdf);
                        }
                    }});
        return textos;
    }

    QTemporaryDir pasta_;
};

struct Somas {
    double estoque = 0;
    double valor = 0;
};

TEST_F(RelatorioSomasTest, FootersAndSummarySumOnlyThePositiveStockAndStartFromZero) {
    std::map<int, Somas> linhas;
    std::map<int, Somas> subgrupos;
    Somas geral;
    for (const Produto& p : kProdutos) {
        linhas[p.linha];
        subgrupos[p.subgrupo];
        if (p.estoque > 0) {
            for (Somas* s : {&linhas[p.linha], &subgrupos[p.subgrupo], &geral}) {
                s->estoque += p.estoque;
                s->valor += p.estoque * p.preco;
            }
        }
    }
    RelEstoqueAgrupado j;
    Driver d(&j);
    QStringList textos = imprimeDuasVezes(d);
    ASSERT_EQ(textos.size(), 2);
    // A second "Filtrar" builds its page anew: it too starts from zero.
    textos << imprimeVideo(d, QStringLiteral("btnfiltrar"));
    for (const QString& texto : textos) {
        ASSERT_FALSE(texto.isEmpty());
        // Each row prints its own figures, whatever its sign.
        for (const Produto& p : kProdutos) {
            EXPECT_TRUE(texto.contains(linha_impressa({QString::number(p.cadastro), QStringLiteral("PRODUTO %1").arg(p.cadastro),
                                                       milesimos(p.estoque), reais(p.estoque * p.preco)},
                                                      true)))
                << p.cadastro << "\n" << texto.toStdString();
        }
        for (const auto& [codigo, s] : subgrupos) {
            EXPECT_TRUE(texto.contains(linha_impressa(
                {QStringLiteral("SubGrupo %1 ==>").arg(codigo), milesimos(s.estoque), reais(s.valor)}, true)))
                << "subgroup " << codigo << "\n" << texto.toStdString();
        }
        for (const auto& [codigo, s] : linhas) {
            EXPECT_TRUE(texto.contains(linha_impressa(
                {QStringLiteral("Linha %1 ==>").arg(codigo), milesimos(s.estoque), reais(s.valor)}, true)))
                << "line " << codigo << "\n" << texto.toStdString();
        }
        EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("T.O.T.A.L.  G.E.R.A.L. ==>"),
                                                   milesimos(geral.estoque), reais(geral.valor)},
                                                  true)))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("%1 Produtos").arg(std::size(kProdutos))})));
    }
}

}  // namespace relatorio_somas_teste
}  // namespace zx::test
