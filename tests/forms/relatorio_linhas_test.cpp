// A report-only window (path C) reads its query as the report walks it: the report starts
// before the last row is read, and the window still ends with every row, whatever the user
// chose in the destination dialog.

#include "app/udm.h"
#include "common/ubarra_progresso.h"
#include "forms/relatorio.h"
#include "platform/db/statement.h"
#include "platform/report/report_fixtures.h"
#include "platform/ui/formato.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QComboBox>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>

namespace zx::forms {
namespace relatorio_linhas {

using test::Driver;

constexpr int kPedidos = 1000;  // several packets of the reading

// Orders numbered 1 to kPedidos, each in the month its number says.
class RelLinhas : public JanelaRelatorio {
public:
    RelLinhas()
        : JanelaRelatorio([] {
              DeclaracaoRelatorio d;
              d.tela = QStringLiteral("frmrel_carga_por_rota");
              d.titulo = QStringLiteral("Relatório das Linhas de Teste");
              d.titulo_relatorio = QStringLiteral("Relação das Linhas");
              d.alias = QStringLiteral("P");
              FiltroData emissao;
              emissao.legenda = QStringLiteral("Filtrar pela Emissão");
              emissao.rotulo = QStringLiteral("Emissão");
              emissao.coluna = QStringLiteral("P.EMISSAO");
              emissao.obrigatorio = true;
              d.datas = {emissao};
              d.colunas = {{QStringLiteral("Número"), "NUMERO", 70, report::Align::Right},
                           {QStringLiteral("Total"), "TOTAL_PEDIDO", 100, report::Align::Right,
                            QStringLiteral(",0.00"), true}};
              d.contagem = QStringLiteral("Pedidos");
              return d;
          }()) {}

protected:
    std::string consulta(const std::string& filtro) const override {
        return "SELECT P.NUMERO, P.TOTAL_PEDIDO FROM MOV_PEDIDO_VENDA P" + filtro + " ORDER BY P.NUMERO";
    }
};

class RelatorioLinhasTest : public test::JanelaTest {
protected:
    void SetUp() override {
        test::JanelaTest::SetUp();
        pausa_final_barra_progresso = 0;
        impressora_relatorios = {};
        configura_impressora_relatorios = nullptr;
        executa("UPDATE CAD_USUARIO_SISTEMA SET PADRAO_IMPRESSAO = 'VIDEO' WHERE EMPRESA = 1");
        executa("INSERT INTO CAD_PESSOA (CADASTRO, EMPRESA, NOME, TIPO_CLIENTE) VALUES (10, 1, 'ANA', '2')");
        executa("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= " + std::to_string(kPedidos) +
                ") DO BEGIN INSERT INTO MOV_PEDIDO_VENDA (EMPRESA, NUMERO, CLIENTE, EMISSAO, TOTAL_PEDIDO, "
                "STATUS, EMISSAO_CRIPTOGRAFADO) VALUES (1, :I, 10, DATEADD(MOD(:I, 12) MONTH TO DATE "
                "'2025-01-10'), :I * 0.25, 'Pendente', 'X'); I = I + 1; END END");
        dm->qryempresa.refresh();
    }
    static void periodo(Driver& d, const char* de, const char* ate) {
        d.digita(QStringLiteral("edtdata_inicial"), QString::fromLatin1(de));
        d.digita(QStringLiteral("edtdata_final"), QString::fromLatin1(ate));
    }
    static std::function<void(Driver&)> destino(const char* botao) {
        return [botao](Driver& d) {
            d.clica(QString::fromLatin1(botao));
            d.controle<QComboBox>(QStringLiteral("cbtipo_papel_impressora"))->setCurrentText(QStringLiteral("Folha A4"));
            d.clica(QStringLiteral("btnok"));
        };
    }
    QTemporaryDir dir;
};

TEST_F(RelatorioLinhasTest, TheReportStartsBeforeTheLastRowAndTheWindowEndsWithEveryRow) {
    RelLinhas j;
    Driver d(&j);
    periodo(d, "01/01/2025", "31/12/2026");

    // On screen: the first page shows while rows are still to be read; closed, the rest is read.
    int lidas_na_previa = 0;
    EXPECT_EQ(test::comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); },
                               {destino("rbVideo"), [&](Driver&) { lidas_na_previa = j.query1().recordCount(); }}),
              (QStringList{QStringLiteral("frmDestino"), QStringLiteral("frmvisualizacao_relatorio")}));
    EXPECT_GT(lidas_na_previa, 0);
    EXPECT_LT(lidas_na_previa, kPedidos);
    EXPECT_EQ(j.query1().recordCount(), kPedidos);

    // The destination left: nothing printed, every row read all the same.
    EXPECT_EQ(test::comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); },
                               {[](Driver& p) { p.clica(QStringLiteral("btnsair")); }}),
              QStringList{QStringLiteral("frmDestino")});
    EXPECT_EQ(j.query1().recordCount(), kPedidos);

    // Printed to a file: every row once, the count and the sum of all of them.
    impressora_relatorios.outputFile = dir.filePath(QStringLiteral("linhas.pdf"));
    test::comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }, {destino("rbImpressora")});
    EXPECT_EQ(j.query1().recordCount(), kPedidos);
    j.query1().last();
    EXPECT_EQ(j.query1().fieldByName("NUMERO").asInteger(), kPedidos);
    const QString texto = report::testing::pdfText(impressora_relatorios.outputFile);
    double soma = 0;
    for (int i = 1; i <= kPedidos; ++i) {
        const QString total = ui::formataNumero(i * 0.25, QStringLiteral(",0.00"));
        soma += i * 0.25;
        ASSERT_EQ(texto.count(QRegularExpression(
                      QStringLiteral("\\n\\s*%1\\s+%2\\n").arg(i).arg(QRegularExpression::escape(total)))),
                  1)
            << i;
    }
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("\\b%1 Pedidos\\b").arg(kPedidos))));
    EXPECT_TRUE(texto.contains(ui::formataNumero(soma, QStringLiteral(",0.00")))) << soma;
    EXPECT_TRUE(test::mensagens().isEmpty());
}

// An empty result: the message alone, only then, and no destination asked for.
TEST_F(RelatorioLinhasTest, AnEmptyResultGivesItsMessageAndNothingElse) {
    RelLinhas j;
    Driver d(&j);
    periodo(d, "01/01/2020", "31/12/2020");
    EXPECT_TRUE(test::comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }).isEmpty());
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral(
                  "Informação: Não existem dados a serem exibidos no relatório. Verifique a sua seleção...")});
    EXPECT_EQ(j.query1().recordCount(), 0);
    EXPECT_TRUE(j.query1().fetchedAll());
}

}  // namespace relatorio_linhas
}  // namespace zx::forms
