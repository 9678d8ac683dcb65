// The sale contract printed from a receivable document: the total, the down payment and the
// instalment columns on the first page, the guarantor on the third, four pages in all.

#include "finance/receivables/fixture_receber.h"

#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "common/privilegios.h"
#include "common/uglobal.h"
#include "forms/relatorio.h"
#include "platform/report/report_fixtures.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zx::test {
namespace {

// Builds a document out of instalments, opens the contract window on it, types the entries through
// the driver and reads the printed PDF back as text. The printer settings are a global that SetUp
// points at a file in a temporary folder and TearDown resets.
class ContratoCompraVendaTest : public ContasReceberTest {
protected:
    static constexpr int kDocumento = 500;

    void SetUp() override {
        ContasReceberTest::SetUp();
        executa("INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (9001, 'CAMPINAS', 'SP')");
        // The company and persons 12 and 13 are updated, not inserted, so the base fixture has to
        // have created them. An UPDATE that finds no row would leave the addresses empty and fail
        // later, in the text checks.
        executa("UPDATE CAD_EMPRESA SET NOME = 'LOJA MODELO LTDA', ENDERECO = 'RUA DAS FLORES', NUMERO = 100, "
                "BAIRRO = 'CENTRO', CIDADE = 9001, CNPJ_CPF = '12.345.678/0001-90' WHERE CADASTRO = 1");
        executa("UPDATE CAD_PESSOA SET ENDERECO = 'RUA DO COMPRADOR', NUMERO_ENDERECO = '10', BAIRRO = 'VILA NOVA', "
                "CIDADE = 9001, CNPJ_CPF = '123.456.789-09' WHERE CADASTRO = 12");
        executa("UPDATE CAD_PESSOA SET ENDERECO = 'RUA DO FIADOR', NUMERO_ENDERECO = '77', BAIRRO = 'JARDIM', "
                "CIDADE = 9001, CNPJ_CPF = '987.654.321-00' WHERE CADASTRO = 13");
        // Person 30 carries TIPO_CLIENTE '1', which the window refuses as a guarantor. Person 13
        // is the one it accepts.
        executa("INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
                "TRA_ENVIAR_COMUNICADO_NFE, CLI_NAO_COBRAR_JUROS_MENSAL, NOME, TIPO_CLIENTE, TIPO_FORNECEDOR) "
                "VALUES (30, '1', '1', '1', '1', 'FORNECEDOR SEM CREDITO', '1', '2')");
        // With an output file set the report goes to this PDF. Its presence or absence is how the
        // tests tell a print from a refusal.
        forms::impressora_relatorios.outputFile = pasta_.filePath(QStringLiteral("contrato.pdf"));
        mensagens();
    }
    void TearDown() override {
        // Reset before the base teardown. Left as it is, the path would point later reports into a
        // folder that goes away with this fixture.
        forms::impressora_relatorios = {};
        ContasReceberTest::TearDown();
    }

    // The document's instalments: `entrada` is instalment 1 as the down payment (0: none), the
    // others follow with the values given.
    void parcelas(double entrada, const std::vector<double>& valores) {
        // The counter is raised before use, so numbering starts at 1 and has no gap. A down
        // payment of 100 with {200, 300, 400.25} gives instalment 1 for the 100 and 2, 3, 4 for
        // the rest; without a down payment the first value is itself instalment 1.
        int parcela = 0;
        if (entrada > 0) {
            TituloTeste t;
            t.numero = kDocumento;
            t.parcela = ++parcela;
            t.valor = entrada;
            titulo(t);
            // The filter is the instalment number alone, so it marks instalment 1 of whatever
            // document is in the table. The caller that asks for a down payment empties the table
            // first.
            executa("UPDATE MOV_CONTAS_RECEBER SET ENTRADA = '2' WHERE PARCELA = 1");
        }
        for (const double v : valores) {
            TituloTeste t;
            t.numero = kDocumento;
            t.parcela = ++parcela;
            t.valor = v;
            // Instalment n falls due n months after kHoje, which gives each one a different date.
            // The down payment keeps the default date of TituloTeste.
            t.vencimento = kHoje.addMonths(parcela);
            titulo(t);
        }
    }

    // The window made with the document's key in the login state.
    std::unique_ptr<QDialog> abre() {
        // The whole key is written to the globals before criaTela, and two of them are zeroed
        // again once the window is shown. A window that read the key again at print time would
        // find no document, and the tests would see it.
        documento_referencia = QStringLiteral("NF");
        tipo_documento = QStringLiteral("NF");
        cliente_selecionado = kCliente;
        numero_documento = kDocumento;
        serie_documento = QStringLiteral("1");
        auto j = criaTela(QStringLiteral("frmmov_emissao_contrato_compra_venda"));
        j->show();
        QCoreApplication::processEvents();
        // What opens later does not change the document printed.
        numero_documento = 0;
        cliente_selecionado = 0;
        return j;
    }

    // The defaults are a complete valid set except for the guarantor, which is optional. A test
    // changes just the field it is about. The date is typed as day, month and year without
    // separators: 15062024 prints as 15 de Junho de 2024.
    struct Entradas {
        QString empresa = QStringLiteral("1");
        QString fiador;
        QString cupom = QStringLiteral("4321");
        QString emissao = QStringLiteral("15062024");
        QString descricao = QStringLiteral("UM REFRIGERADOR DUPLEX");
    };
    // Types the entries and prints to the PDF; answers the windows opened.
    QStringList imprime(Driver& d, const Entradas& e) {
        d.digita(QStringLiteral("edtempresa"), e.empresa);
        d.digita(QStringLiteral("edtfiador"), e.fiador);
        d.digita(QStringLiteral("edtnumero_cupom_fiscal"), e.cupom);
        d.digita(QStringLiteral("edtemissao"), e.emissao);
        d.digita(QStringLiteral("edtdescricao_mercadoria"), e.descricao);
        // The handler serves the destination window that the print button opens. When an entry is
        // refused that window never opens, the handler is not used and the returned list is empty.
        return comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); }, {[](Driver& destino) {
                              destino.clica(QStringLiteral("rbImpressora"));
                              destino.clica(QStringLiteral("btnok"));
                          }});
    }

    QString pdf() const { return forms::impressora_relatorios.outputFile; }
    // Pages count from 1, as the test reads clauses from pages 1 to 4.
    QString pagina(int n) const { return report::testing::pdfText(pdf(), n); }

    QTemporaryDir pasta_;
};

// The line of page 1 on which an instalment is listed ("500 - 2" and not "500 - 20").
QString linhaDa(const QString& pagina, int parcela) {
    // The multiline option makes ^ and $ stop at each line, so the match is one printed line and
    // not the page. The closing \b keeps instalment 1 from matching "500 - 10". With no match
    // captured(0) is empty, which callers use to mean "not listed". The 500 repeats kDocumento.
    const QRegularExpression re(QStringLiteral("^.*\\b500 - %1\\b.*$").arg(parcela),
                                QRegularExpression::MultilineOption);
    return re.match(pagina).captured(0);
}

TEST_F(ContratoCompraVendaTest, TheFirstPageTotalsEveryInstalmentAndListsEighteenInTwoColumns) {
    struct Caso {
        const char* nome;
        double entrada;
        std::vector<double> valores;
        const char* total;
        const char* valor_entrada;
        std::vector<int> listadas;       // instalments on page 1
        std::vector<int> fora;           // instalments not listed
        std::vector<std::pair<int, int>> lado_a_lado;  // first column, second column on one line
    };
    // Nineteen instalments of 50.00 make 950.00, and the last one of 75.50 brings the total to
    // 1,025.50. A total taken from the eighteen listed rows would print 900,00 instead.
    std::vector<double> vinte(20, 50.0);
    vinte[19] = 75.5;  // the last one counts in the total though it is not listed
    std::vector<int> dezoito;
    for (int i = 1; i <= 18; ++i) {
        dezoito.push_back(i);
    }
    // In the first case instalment 1 is the down payment: it counts in the total, 100 + 200 + 300
    // + 400.25 = 1,000.25, but appears as the amount paid and not in the list. In the second, nine
    // rows of two columns pair 1 with 10 and 9 with 18, and 19 and 20 find no place.
    const std::vector<Caso> casos = {
        {"down payment and three", 100, {200, 300, 400.25}, "1.000,25", "100,00", {2, 3, 4}, {1}, {}},
        {"twenty without down payment", 0, vinte, "1.025,50", "0,00", dezoito, {19, 20}, {{1, 10}, {9, 18}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Both cases use document 500, so the earlier rows must go or the keys and totals would
        // mix. The old PDF goes too, so that the file found below comes from this print.
        executa("DELETE FROM MOV_CONTAS_RECEBER");
        QFile::remove(pdf());
        parcelas(c.entrada, c.valores);
        auto j = abre();
        Driver d(j.get());
        Entradas e;
        e.fiador = QStringLiteral("13");
        EXPECT_EQ(imprime(d, e), QStringList{QStringLiteral("frmDestino")});
        EXPECT_FALSE(j->isVisible()) << "the window closes once printed";
        ASSERT_TRUE(QFile::exists(pdf()));
        EXPECT_EQ(report::testing::pdfInfo(pdf(), QStringLiteral("Pages")), QStringLiteral("4"));
        const QString p1 = pagina(1);
        // Line breaks and runs of blanks become single spaces, so a sentence the report wraps can
        // still be found. The raw text in p1 is kept because linhaDa depends on the line breaks.
        const QString corrido = QString(p1).simplified();
        EXPECT_TRUE(corrido.contains(QStringLiteral("TOTALIZA a quantia de R$ ") + QLatin1String(c.total)))
            << p1.toStdString();
        EXPECT_TRUE(corrido.contains(QStringLiteral("a importância de R$ ") + QLatin1String(c.valor_entrada)))
            << p1.toStdString();
        for (const int n : c.listadas) {
            EXPECT_FALSE(linhaDa(p1, n).isEmpty()) << "instalment " << n << "\n" << p1.toStdString();
        }
        for (const int n : c.fora) {
            EXPECT_TRUE(linhaDa(p1, n).isEmpty()) << "instalment " << n << "\n" << p1.toStdString();
        }
        if (c.lado_a_lado.empty()) {
            // Three rows, one column: each line holds one instalment.
            for (const int n : c.listadas) {
                EXPECT_EQ(linhaDa(p1, n).count(QStringLiteral("500 - ")), 1) << linhaDa(p1, n).toStdString();
            }
        }
        for (const auto& [primeira, segunda] : c.lado_a_lado) {
            // Looking up either instalment must give the same printed line. The blank after the
            // number in the searches below tells "500 - 1 " from "500 - 10 ", so the comparison
            // really checks which column comes first.
            const QString l = linhaDa(p1, primeira);
            EXPECT_EQ(linhaDa(p1, segunda), l) << l.toStdString();
            EXPECT_LT(l.indexOf(QStringLiteral("500 - %1 ").arg(primeira)),
                      l.indexOf(QStringLiteral("500 - %1 ").arg(segunda)));
        }
        EXPECT_TRUE(corrido.contains(QStringLiteral("LOJA MODELO LTDA")));
        EXPECT_TRUE(corrido.contains(QStringLiteral("MARIA DAS DORES")));
        EXPECT_TRUE(corrido.contains(QStringLiteral("Notas Fiscais nº 4321")));
        EXPECT_TRUE(corrido.contains(QStringLiteral("15 de Junho de 2024"))) << p1.toStdString();
        EXPECT_TRUE(pagina(2).contains(QStringLiteral("3.9")));
        const QString p3 = pagina(3).simplified();
        // The printed name belongs to person 13 and the address to the UPDATE in SetUp, so the
        // clause was filled from the guarantor typed and not from the buyer.
        EXPECT_TRUE(p3.contains(QStringLiteral("JOSE ISENTO, residente na Rua RUA DO FIADOR, 77 - JARDIM")))
            << p3.toStdString();
        const QString p4 = pagina(4);
        for (const char* t : {"FIEL DEPOSITÁRIO", "COMPRADORA", "Testemunhas:", "CAMPINAS - SP"}) {
            EXPECT_TRUE(p4.contains(QString::fromUtf8(t))) << t;
        }
        EXPECT_EQ(mensagens(), QStringList());
    }
}

// A guarantor who is not a customer is refused when typed; clause 4.7 keeps its places blank.
TEST_F(ContratoCompraVendaTest, AGuarantorWhoIsNoCustomerLeavesClauseFourSevenBlank) {
    parcelas(0, {100, 100});
    auto j = abre();
    Driver d(j.get());
    d.digita(QStringLiteral("edtfiador"), QStringLiteral("30"));
    // The focus leaves the guarantor field before the messages are read, so a check made on
    // leaving it has run by then. After the refusal both the code and the name are empty.
    d.foca(QStringLiteral("edtnumero_cupom_fiscal"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção: FORNECEDOR SEM CREDITO não está configurado como Cliente. Verifique...")});
    EXPECT_EQ(d.texto(QStringLiteral("edtfiador")), QString());
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_fiador")), QString());
    // A person registered through F3 meanwhile does not change the document printed.
    {
        TelaSubstituta cadastro(QStringLiteral("frmcad_pessoa"));
        d.foca(QStringLiteral("edtfiador"));
        d.tecla(Qt::Key_F3);
        EXPECT_EQ(cadastro.aberturas, 1);
    }
    Entradas e;
    // The refused code is typed again as part of the print, which brings its message once more.
    // That message is thrown away below because this part is about the PDF alone.
    e.fiador = QStringLiteral("30");
    imprime(d, e);
    // Finding instalment 2 with its 100,00 shows that the window still prints document 500,
    // although the globals were zeroed and another window was opened.
    EXPECT_TRUE(linhaDa(pagina(1), 2).contains(QStringLiteral("100,00"))) << pagina(1).toStdString();
    mensagens();
    const QString p3 = pagina(3).simplified();
    // The underscores may be of any length, but all four places must be blank: name, street, city
    // and tax number. The parentheses of "inscrito(a)" are escaped because they are literal text.
    const QRegularExpression branco(QStringLiteral("obrigações aqui assumidas, _+, residente na Rua _+, na cidade de _+, "
                                                   "inscrito\\(a\\) no CNPJ/CPF sob nº _+,"));
    EXPECT_TRUE(branco.match(p3).hasMatch()) << p3.toStdString();
    EXPECT_FALSE(p3.contains(QStringLiteral("FORNECEDOR")));
}

// Back from the registration (F3) or the product lookup (F2), the window's caption and screen
// code are current again, whatever the other window left.
TEST_F(ContratoCompraVendaTest, WindowsOpenedFromItGiveBackItsCaptionAndScreen) {
    parcelas(0, {100});
    auto j = abre();
    Driver d(j.get());
    // The code is looked up by the screen's name, so the test does not depend on a fixed number.
    // Adding 1000 to it below gives a value that is sure to differ from the one expected back.
    const int tela = busca_codigo_tela(banco(), QStringLiteral("frmmov_emissao_contrato_compra_venda"));
    for (const auto& [nome, tecla] : {std::pair{"frmcad_pessoa", Qt::Key_F3},
                                      std::pair{"frmcons_produto_individual", Qt::Key_F2}}) {
        SCOPED_TRACE(nome);
        TelaSubstituta outra(QString::fromLatin1(nome));
        tela_sistema_atual = tela + 1000;
        titulo_tela_atual = QStringLiteral("Outra Tela");
        // Both keys are pressed from the guarantor field, F2 included, although F2 opens the
        // product lookup.
        d.foca(QStringLiteral("edtfiador"));
        d.tecla(tecla);
        EXPECT_EQ(outra.aberturas, 1);
        EXPECT_EQ(tela_sistema_atual, tela);
        EXPECT_EQ(titulo_tela_atual, j->windowTitle());
    }
}

// Each entry missing stops the print with its message and the window stays; nothing is printed.
TEST_F(ContratoCompraVendaTest, MissingEntriesAreRefusedOneByOne) {
    struct Caso {
        const char* nome;
        Entradas entradas;
        const char* mensagem;
        const char* foco;
    };
    // Starts from the valid defaults and lets the caller spoil one field, so each message can come
    // from that field alone.
    const auto com = [](auto muda) {
        Entradas e;
        muda(e);
        return e;
    };
    // The date 31022024 has the right number of digits but names a day that does not exist, and
    // the description is three blanks, so neither a length check nor an "is it empty" check would
    // be enough to refuse them.
    const std::vector<Caso> casos = {
        {"no company", com([](Entradas& e) { e.empresa = QStringLiteral("77"); }),
         "Atenção: Empresa não Informado. Preencha o Campo para Continuar...", "edtempresa"},
        {"fiscal number 0", com([](Entradas& e) { e.cupom = QStringLiteral("0"); }),
         "Atenção: Nº do Cupom Fiscal não Informado ou Inválido. Verifique...", "edtnumero_cupom_fiscal"},
        {"bad date", com([](Entradas& e) { e.emissao = QStringLiteral("31022024"); }),
         "Atenção: Data da Emissão não Informado ou Inválido. Verifique...", "edtemissao"},
        {"no description", com([](Entradas& e) { e.descricao = QStringLiteral("   "); }),
         "Atenção: Descrição da Mercadoria não Informado. Verifique...", "edtdescricao_mercadoria"},
    };
    // One instalment serves all the cases, since a refused print leaves the document as it was.
    // Each case opens a window of its own so that no earlier entry remains.
    parcelas(0, {100});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QFile::remove(pdf());
        auto j = abre();
        Driver d(j.get());
        // The empty list means the destination window was not reached: the entries are checked
        // before the user is asked where to print.
        EXPECT_EQ(imprime(d, c.entradas), QStringList());
        EXPECT_EQ(mensagens(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_TRUE(j->isVisible());
        // The focus lands on the refused field, so the user can correct it at once.
        EXPECT_EQ(d.focado(), QString::fromLatin1(c.foco));
        EXPECT_FALSE(QFile::exists(pdf()));
    }
}

}  // namespace
}  // namespace zx::test
