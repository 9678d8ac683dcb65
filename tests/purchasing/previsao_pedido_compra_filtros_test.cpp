// The forecast report's filters: each ticked filter narrows the instalments and prints its line
// in the band in the order emission, due date, invoicing forecast, supplier; its checks stop
// the print in that order; a person who is not a supplier does not stay in the code.

#include "app/registro_telas.h"
#include "app/udm.h"
#include "forms/relatorio.h"
#include "platform/report/report_fixtures.h"
#include "purchasing/fixture_nota_compra.h"
#include "purchasing/urel_previsao_pedido_compra.h"
#include "support/scripted_messages.h"

#include <QComboBox>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

namespace zx::test {
namespace {

// Runs the report window against seeded forecasts and judges it by the text of the PDF it prints,
// or by the absence of that PDF. SetUp stores suppliers, forecasts and instalments whose dates and
// amounts differ enough for a wrong filter to change the count or the total. A test ticks filters
// through periodo and fornecedor, presses the filter button and reads back the text, the recorded
// messages and the focus. The output path lives in the global forms::impressora_relatorios, so
// SetUp points it into a temporary directory and TearDown clears it.
class PrevisaoFiltrosTest : public NotaCompraTest {
protected:
    void SetUp() override {
        NotaCompraTest::SetUp();
        // A fatal failure or a skip in the base SetUp only leaves that function, so it has to be
        // tested here before the database is used.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        registra_tela_relatorio_previsao_pedido_compra();
        executa("UPDATE CAD_EMPRESA SET NOME = 'COMERCIAL MODELO LTDA', TIPO_PAPEL_PADRAO_IMPRESSORA = 'Folha A4' "
                "WHERE CADASTRO = 1");
        // Forecast 1 has one instalment of 50, forecast 2 has 100 and 200, forecast 3 has 25.5.
        // Only forecast 3 is emitted outside March, and only forecast 2 is due partly in May. In
        // TIPO_FORNECEDOR, '2' is accepted as supplier, '1' is refused with a message and NULL is
        // dropped silently.
        for (const char* sql : {
                 "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (30, 'MESMO NOME', '2')",
                 "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (31, 'OUTRO NOME', '2')",
                 "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (40, 'SO CLIENTE', '1')",
                 "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (41, 'SEM PAPEL', NULL)",
                 "INSERT INTO MOV_PREVISAO_PEDIDO_COMPRA (EMPRESA, NUMERO, FORNECEDOR, EMISSAO, PREVISAO_FATURAMENTO, "
                 "NUMERO_PEDIDO) VALUES (1, 1, 31, '2026-03-01', '2026-03-02', 'PEDUM')",
                 "INSERT INTO MOV_PREVISAO_PEDIDO_COMPRA (EMPRESA, NUMERO, FORNECEDOR, EMISSAO, PREVISAO_FATURAMENTO, "
                 "NUMERO_PEDIDO) VALUES (1, 2, 30, '2026-03-05', '2026-03-20', 'PEDDOIS')",
                 "INSERT INTO MOV_PREVISAO_PEDIDO_COMPRA (EMPRESA, NUMERO, FORNECEDOR, EMISSAO, PREVISAO_FATURAMENTO, "
                 "NUMERO_PEDIDO) VALUES (1, 3, 20, '2026-02-10', '2026-03-02', 'PEDTRES')",
                 "INSERT INTO MOV_IT_PREVISAO_PEDIDO_COMPRA VALUES (1, 1, 1, '2026-04-20', 50)",
                 "INSERT INTO MOV_IT_PREVISAO_PEDIDO_COMPRA VALUES (1, 2, 1, '2026-04-10', 100)",
                 "INSERT INTO MOV_IT_PREVISAO_PEDIDO_COMPRA VALUES (1, 2, 2, '2026-05-10', 200)",
                 "INSERT INTO MOV_IT_PREVISAO_PEDIDO_COMPRA VALUES (1, 3, 1, '2026-04-05', 25.5)",
             }) {
            executa(sql);
        }
        // The company row was changed by direct SQL, so the dataset is read again to show the new
        // name and paper type.
        dm->qryempresa.refresh();
        forms::impressora_relatorios.outputFile = dir.filePath(QStringLiteral("previsao.pdf"));
    }
    void TearDown() override {
        // The setting is global and names a file in dir, which is deleted with the fixture; later
        // tests must not inherit that path.
        forms::impressora_relatorios = {};
        NotaCompraTest::TearDown();
    }
    // The report's text when "Filtrar" reached the printer; empty when it stopped before.
    QString imprime(const std::function<void(Driver&)>& marca) {
        // A PDF left by the previous case would pass for this one's output, so its existence after
        // the click proves something only if it is removed first.
        QFile::remove(forms::impressora_relatorios.outputFile);
        std::unique_ptr<QDialog> j = criaTela(QStringLiteral("frmrel_previsao_pedido_compra"));
        Driver d(j.get());
        marca(d);
        // The click brings up the print dialog, so its answers are handed over together with the
        // click: printer, A4 paper, OK.
        comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); },
                   {[](Driver& p) {
                       p.clica(QStringLiteral("rbImpressora"));
                       p.controle<QComboBox>(QStringLiteral("cbtipo_papel_impressora"))
                           ->setCurrentText(QStringLiteral("Folha A4"));
                       p.clica(QStringLiteral("btnok"));
                   }});
        if (!QFile::exists(forms::impressora_relatorios.outputFile)) {
            return {};
        }
        return report::testing::pdfText(forms::impressora_relatorios.outputFile);
    }
    // The key builds the control names: "emissao" gives cbfiltrar_emissao, edtemissao_inicial and
    // edtemissao_final. An empty string stands for an end left blank. The filter is ticked by a
    // click, so a second call with the same key would untick it.
    static void periodo(Driver& d, const char* chave, const char* inicial, const char* final_) {
        d.clica(QStringLiteral("cbfiltrar_") + QString::fromLatin1(chave));
        d.digita(QStringLiteral("edt%1_inicial").arg(QString::fromLatin1(chave)), QString::fromLatin1(inicial));
        d.digita(QStringLiteral("edt%1_final").arg(QString::fromLatin1(chave)), QString::fromLatin1(final_));
    }
    static void fornecedor(Driver& d, const char* codigo) {
        d.clica(QStringLiteral("cbfiltrar_fornecedor"));
        d.digita(QStringLiteral("edtfornecedor"), QString::fromLatin1(codigo));
        // The focus goes back to the checkbox without a click, so the filter stays ticked.
        d.foca(QStringLiteral("cbfiltrar_fornecedor"));  // leaving the code looks it up
    }
    QTemporaryDir dir;
};

TEST_F(PrevisaoFiltrosTest, EachFilterNarrowsTheInstalmentsAndPrintsItsLineInItsPlace) {
    struct Caso {
        const char* nome;
        std::function<void(Driver&)> marca;
        QStringList pedidos;    // the orders printed
        QStringList ausentes;   // the orders left out
        const char* rodape;     // count and grand total
        const char* faixa;      // the filter band's lines, in order
    };
    // Totals follow from the seed: March emission gives 100 + 200 + 50 = 350,00, April due dates
    // 25,50 + 100 + 50 = 175,50, supplier 30 gives 100 + 200 = 300,00. The invoicing case uses
    // 02/03/2026 as both ends and still finds 25,50 + 50 = 75,50, so both ends are inclusive.
    const std::vector<Caso> casos = {
        {"emission", [](Driver& d) { periodo(d, "emissao", "01/03/2026", "31/03/2026"); },
         {"PEDDOIS", "PEDUM"}, {"PEDTRES"}, "3 Parcelas\\s+T\\.O\\.T\\.A\\.L\\.\\s+G\\.E\\.R\\.A\\.L\\. ==>\\s+350,00",
         "Emissão ==>\\s+01/03/2026 à 31/03/2026"},
        {"due date", [](Driver& d) { periodo(d, "vencimento", "01/04/2026", "30/04/2026"); },
         {"PEDTRES", "PEDDOIS", "PEDUM"}, {}, "3 Parcelas\\s+T\\.O\\.T\\.A\\.L\\.\\s+G\\.E\\.R\\.A\\.L\\. ==>\\s+175,50",
         "Vencimento ==>\\s+01/04/2026 à 30/04/2026"},
        {"invoicing forecast", [](Driver& d) { periodo(d, "previsao_faturamento", "02/03/2026", "02/03/2026"); },
         {"PEDTRES", "PEDUM"}, {"PEDDOIS"}, "2 Parcelas\\s+T\\.O\\.T\\.A\\.L\\.\\s+G\\.E\\.R\\.A\\.L\\. ==>\\s+75,50",
         "Prev\\. Faturamento ==>\\s+02/03/2026 à 02/03/2026"},
        {"supplier", [](Driver& d) { fornecedor(d, "30"); }, {"PEDDOIS"}, {"PEDUM", "PEDTRES"},
         "2 Parcelas\\s+T\\.O\\.T\\.A\\.L\\.\\s+G\\.E\\.R\\.A\\.L\\. ==>\\s+300,00", "Fornecedor ==>\\s+30\\s+- MESMO NOME"},
        {"all four, ticked backwards",
         [](Driver& d) {
             // Ticked from the last filter to the first, so a band printed in click order would
             // fail. Forecast 2 passes all four, but only its May instalment of 200 does, which is
             // why 10/04/2026 must be absent.
             fornecedor(d, "30");
             periodo(d, "previsao_faturamento", "20/03/2026", "20/03/2026");
             periodo(d, "vencimento", "01/05/2026", "31/05/2026");
             periodo(d, "emissao", "01/03/2026", "31/03/2026");
         },
         {"PEDDOIS"}, {"PEDUM", "PEDTRES", "10/04/2026"},
         "1 Parcelas\\s+T\\.O\\.T\\.A\\.L\\.\\s+G\\.E\\.R\\.A\\.L\\. ==>\\s+200,00",
         "Emissão ==>\\s+01/03/2026 à 31/03/2026\\s*\\n[^\\n]*Vencimento ==>\\s+01/05/2026 à 31/05/2026\\s*\\n"
         "[^\\n]*Prev\\. Faturamento ==>\\s+20/03/2026 à 20/03/2026\\s*\\n[^\\n]*Fornecedor ==>\\s+30\\s+- MESMO NOME"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new window is built for each case, so no tick or date carries over from the one
        // before.
        const QString t = imprime(c.marca);
        EXPECT_EQ(mensagens(), QStringList());
        qsizetype antes = -1;
        for (const QString& p : c.pedidos) {
            // Starting from -1 makes one comparison check presence and order: a missing order
            // gives -1, which is not greater. Orders come by due date, so in the emission case
            // PEDDOIS (10/04) must stand before PEDUM (20/04).
            const qsizetype aqui = t.indexOf(p);
            EXPECT_GT(aqui, antes) << p.toStdString() << "\n" << t.toStdString();
            antes = aqui;
        }
        for (const QString& p : c.ausentes) {
            EXPECT_FALSE(t.contains(p)) << p.toStdString();
        }
        EXPECT_TRUE(t.contains(QRegularExpression(QString::fromUtf8(c.rodape)))) << t.toStdString();
        // The patterns hold accented letters, so they are read as UTF-8. In the last case they
        // also require the four lines to follow one another directly.
        EXPECT_TRUE(t.contains(QRegularExpression(QString::fromUtf8(c.faixa)))) << t.toStdString();
    }
}

TEST_F(PrevisaoFiltrosTest, TheChecksStopThePrintInTheirOrder) {
    struct Caso {
        std::function<void(Driver&)> marca;
        const char* mensagem;
        const char* foco;
    };
    // The first three cases leave more than one filter wrong and tick the later one first, so the
    // message shows which check runs first. In the second, 31/02/2026 is a complete date that does
    // not exist, and it is refused like a blank one.
    const std::vector<Caso> casos = {
        {[](Driver& d) {
             periodo(d, "vencimento", "", "30/04/2026");
             periodo(d, "emissao", "01/03/2026", "");
         },
         "Data Final da Emissão não Informado ou Inválido. Verifique...", "edtemissao_final"},
        {[](Driver& d) {
             fornecedor(d, "");
             periodo(d, "previsao_faturamento", "", "30/04/2026");
             periodo(d, "vencimento", "01/04/2026", "31/02/2026");
         },
         "Data Final do Vencimento não Informado ou Inválido. Verifique...", "edtvencimento_final"},
        {[](Driver& d) {
             fornecedor(d, "");
             periodo(d, "previsao_faturamento", "", "30/04/2026");
         },
         "Data Inicial da Previsão de Faturamento não Informado ou Inválido. Verifique...",
         "edtprevisao_faturamento_inicial"},
        {[](Driver& d) { fornecedor(d, ""); }, "Fornecedor não Informado. Preencha o Campo para Continuar...",
         "edtfornecedor"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        std::unique_ptr<QDialog> j = criaTela(QStringLiteral("frmrel_previsao_pedido_compra"));
        Driver d(j.get());
        c.marca(d);
        QFile::remove(forms::impressora_relatorios.outputFile);
        // No answers are scripted, and the empty list returned shows that the print dialog did not
        // open.
        const QStringList janelas = comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }, {});
        EXPECT_EQ(janelas, QStringList());
        EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(d.focado(), QString::fromLatin1(c.foco));
        EXPECT_FALSE(QFile::exists(forms::impressora_relatorios.outputFile));
    }
}

TEST_F(PrevisaoFiltrosTest, APersonWhoIsNoSupplierLeavesTheCodeEmptyAndIsNamedOnlyWhenMarkedNo) {
    struct Caso {
        const char* codigo;
        const char* nome;       // the name shown; empty: both edits cleared
        QStringList mensagens;
    };
    // Person 40 is marked '1' and is named in a message; 41 has no mark, and 999 is not among the
    // people inserted here, so both are cleared without a word.
    const std::vector<Caso> casos = {
        {"30", "MESMO NOME", {}},
        {"40", "", {QStringLiteral("Atenção: SO CLIENTE não está configurado como Fornecedor. Verifique...")}},
        {"41", "", {}},
        {"999", "", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        std::unique_ptr<QDialog> j = criaTela(QStringLiteral("frmrel_previsao_pedido_compra"));
        Driver d(j.get());
        fornecedor(d, c.codigo);
        EXPECT_EQ(mensagens(), c.mensagens);
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_fornecedor")), QString::fromLatin1(c.nome));
        // An empty expected name also means an empty expected code: the two edits are kept or
        // cleared together.
        EXPECT_EQ(d.texto(QStringLiteral("edtfornecedor")), *c.nome ? QString::fromLatin1(c.codigo) : QString());
    }
}

}  // namespace
}  // namespace zx::test
