// The carrier-vehicle lookup: one carrier's vehicles of every type or every carrier's, searched by
// plate, carrier name or code, the whole list when a search finds fewer than ten, "Novo", and the
// code handed back; and the loading-control lookup restricted to one carrier's open controls.

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/ui/modelo_grade.h"
#include "sales/fixture_nota_venda.h"
#include "sales/umov_nota_fiscal_venda.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"
#include "transport/telas_transporte.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QTableView>
#include <QTest>

#include <memory>
#include <string>

namespace zx::test {
namespace {

// Drives the vehicle lookup and the loading-control lookup over rows written by SQL and reads the
// grid back by field name. What to list travels in globals: a carrier code, where zero means every
// carrier, a filter and a starting search text, set before `abre` creates and shows the window.
// The choice comes back in globals too, so set-up and tear-down reset them around a test. The last
// test goes the whole way from a sales invoice form, whose carrier box opens the vehicle lookup,
// to the plate and state filled into the invoice.
class ConsultasTransporteTest : public JanelaTest {
protected:
    void SetUp() override {
        JanelaTest::SetUp();
        registra_telas_transporte();
        executa(
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_TRANSPORTADORA) VALUES (700, 'RAPIDO "
            "SUL', '2')");
        executa(
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_TRANSPORTADORA) VALUES (710, 'ALFA "
            "CARGAS', '2')");
        // Carrier 700: a truck, a trailer and a traction unit; carrier 710: twelve trucks.
        veiculo(700, 1, "Caminhão", "ABC1D23");
        veiculo(700, 2, "Reboque", "REB0A01");
        veiculo(700, 3, "Tração", "TRA0A02");
        // Codes 101 to 112 with plates ZZZ1001 to ZZZ1012. With the three of carrier 700 that
        // makes the fifteen rows expected when no carrier is given.
        for (int i = 1; i <= 12; ++i) {
            veiculo(710, 100 + i, "Caminhão", "ZZZ" + std::to_string(1000 + i));
        }
        texto_retorno.clear();
        codigo_retorno = 0;
        cliente_selecionado = 0;
        filtro_relatorio.clear();
        mostra_botao_novo_consulta = false;
        // Reading the messages also empties them, so a test starts with none from the set-up.
        mensagens();
    }
    // The supplier global is reset here and not in the set-up, so without this line the
    // restriction set by the loading-control test would outlive it.
    void TearDown() override {
        cliente_selecionado = 0;
        fornecedor_selecionado = 0;
        filtro_relatorio.clear();
        texto_retorno.clear();
        mostra_botao_novo_consulta = false;
        JanelaTest::TearDown();
    }
    // `codigo` is stored as CODIGO_INTERNO; the lookup shows it in its CADASTRO column and hands
    // it back as the answer.
    void veiculo(int transportadora, int codigo, const char* tipo, const std::string& placa) {
        executa(
            "INSERT INTO CAD_VEICULO_TRANSPORTADORA (TRANSPORTADORA, CODIGO_INTERNO, TIPO, PLACA, "
            "TARA, "
            "CAPACIDADE_KG, CAPACIDADE_M3) VALUES (" +
            std::to_string(transportadora) + ", " + std::to_string(codigo) + ", '" + tipo + "', '" +
            placa + "', 5000, 12000, 60)");
    }
    // EXPECT_NE is used because ASSERT_NE needs a function that returns void.
    std::unique_ptr<QDialog> abre(const QString& tela) {
        auto j = criaTela(tela);
        EXPECT_NE(j, nullptr);
        j->show();
        // Key presses depend on the focus, which a widget holds only in the active window.
        // Processing the events lets showing and activation finish before the first key.
        QApplication::setActiveWindow(j.get());
        QCoreApplication::processEvents();
        return j;
    }
    static QStringList coluna(QWidget* j, const char* campo) {
        auto* m = static_cast<ui::ModeloGrade*>(
            j->findChild<QTableView*>(QStringLiteral("dbconsulta"))->model());
        // Looking the column up by field name keeps the tests independent of the order of columns
        // in the grid.
        const int c = m->colunaDoCampo(campo);
        QStringList l;
        for (int i = 0; i < m->rowCount(); ++i) {
            l << m->index(i, c).data().toString().trimmed();
        }
        return l;
    }
    static void digita(QWidget* j, QChar primeira, const QString& resto) {
        comJanelas(
            [&] {
                QTest::keyClick(j->findChild<QTableView*>(QStringLiteral("dbconsulta")),
                                primeira.toLatin1());
            },
            {[&](Driver& p) {
                QTest::keyClicks(p.achaControle(QStringLiteral("edtprocura")), resto);
                p.tecla(Qt::Key_Return);
            }});
    }
};

TEST_F(ConsultasTransporteTest, VehiclesOfOneCarrierOrOfEveryCarrier) {
    struct Caso {
        const char* nome;
        int transportadora;
        const char* filtro;  // what the caller leaves: the lookup lists every type anyway
        const char* texto;
        // The whole list expected, in plate order, so a row too many or out of place fails as well
        // as one missing.
        QStringList placas;
    };
    const Caso casos[] = {
        // A trailer's lookup lists the traction units too.
        {"trailers of 700", 700, "Reboque", "", {"ABC1D23", "REB0A01", "TRA0A02"}},
        // Fewer than ten from the plate typed: the whole list of the carrier.
        {"700 from REB", 700, "Caminhão", "REB", {"ABC1D23", "REB0A01", "TRA0A02"}},
        // Every carrier: only what the search reaches.
        {"all from ZZZ1003",
         0,
         "",
         "ZZZ1003",
         {"ZZZ1003", "ZZZ1004", "ZZZ1005", "ZZZ1006", "ZZZ1007", "ZZZ1008", "ZZZ1009", "ZZZ1010",
          "ZZZ1011", "ZZZ1012"}},
    };
    // The globals are set anew before each opening. "REB" reaches only two plates of carrier 700,
    // under ten, so all three come back; "ZZZ1003" with no carrier leaves out 1001 and 1002 and
    // reaches exactly ten.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        cliente_selecionado = c.transportadora;
        filtro_relatorio = QString::fromUtf8(c.filtro);
        texto_retorno = QString::fromLatin1(c.texto);
        auto j = abre(QStringLiteral("frmcons_veiculo_transportadora"));
        EXPECT_TRUE(j->findChild<QCheckBox*>(QStringLiteral("cbplaca"))->isChecked());
        EXPECT_EQ(coluna(j.get(), "PLACA"), c.placas);
        // The lookup clears the filter it was given, so it cannot restrict the next window that
        // reads the same global.
        EXPECT_EQ(filtro_relatorio, QString());
    }
}

TEST_F(ConsultasTransporteTest, VehicleSearchesKeysNewAndAnswer) {
    cliente_selecionado = 0;
    mostra_botao_novo_consulta = true;
    auto j = abre(QStringLiteral("frmcons_veiculo_transportadora"));
    Driver d(j.get());
    EXPECT_TRUE(d.visivel(QStringLiteral("btnnovo")));
    EXPECT_EQ(coluna(j.get(), "CADASTRO").size(), 15);
    // By carrier name (F3): equal names ordered by the vehicle's code.
    d.tecla(Qt::Key_F3);
    EXPECT_TRUE(d.controle<QCheckBox>(QStringLiteral("cbtransportadora"))->isChecked());
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbplaca"))->isChecked());
    digita(j.get(), QLatin1Char('R'), QStringLiteral("APIDO"));
    // Three rows are fewer than ten, yet the list is not widened to all fifteen: with no carrier
    // set, only what the search reaches is shown.
    EXPECT_EQ(coluna(j.get(), "CADASTRO"), (QStringList{"1", "2", "3"}));
    // Back to the plate (F2); a digit searches the code.
    d.tecla(Qt::Key_F3);
    // The first key decides what is searched. '1' with "10" gives code 110, the tenth vehicle of
    // carrier 710, and the plate box stays unticked.
    digita(j.get(), QLatin1Char('1'), QStringLiteral("10"));
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbplaca"))->isChecked());
    EXPECT_EQ(coluna(j.get(), "CADASTRO").value(0), QStringLiteral("110"));
    // Codes 110, 111 and 112 are at or after the one searched. The answer 110 shows that the
    // search leaves its first row current, ready for Enter.
    QTest::keyClick(d.controle<QTableView>(QStringLiteral("dbconsulta")), Qt::Key_Return);
    EXPECT_EQ(codigo_retorno, 110);
    EXPECT_FALSE(j->isVisible());

    // "Novo" leaves with nothing chosen and says so.
    codigo_retorno = 0;
    auto k = abre(QStringLiteral("frmcons_veiculo_transportadora"));
    Driver dk(k.get());
    dk.clica(QStringLiteral("btnnovo"));
    // The flag is how the caller tells "Novo" from a plain cancel, since the code is zero in both
    // cases.
    EXPECT_TRUE(novo_registro_consulta);
    EXPECT_EQ(codigo_retorno, 0);
    mostra_botao_novo_consulta = false;
    auto l = abre(QStringLiteral("frmcons_veiculo_transportadora"));
    EXPECT_FALSE(Driver(l.get()).visivel(QStringLiteral("btnnovo")));
    // It was true a moment ago, so opening a lookup must clear it; otherwise the next caller would
    // believe that "Novo" had been pressed.
    EXPECT_FALSE(novo_registro_consulta);
}

TEST_F(ConsultasTransporteTest, ASuppliersLookupListsOnlyItsOpenControls) {
    // The values are company, number, carrier, date and status. Of carrier 700, controls 1 and 4
    // are open and 2 is already "Carregamento"; 3 belongs to carrier 710.
    const char* const controles[] = {"(1, 1, 700, '2026-12-01', 'Pré-Carregamento')",
                                     "(1, 2, 700, '2026-12-02', 'Carregamento')",
                                     "(1, 3, 710, '2026-12-03', 'Pré-Carregamento')",
                                     "(1, 4, 700, '2026-12-04', 'Pré-Carregamento')"};
    for (const char* c : controles) {
        executa(std::string("INSERT INTO MOV_CONTROLE_CARREGAMENTO (EMPRESA, NUMERO, "
                            "TRANSPORTADORA, EMISSAO, STATUS) "
                            "VALUES ") +
                c);
    }
    // The unrestricted list comes first, to show that all four rows can be listed and that the
    // shorter list below is due to the two globals.
    auto todos = abre(QStringLiteral("frmcons_controle_carregamento"));
    EXPECT_EQ(coluna(todos.get(), "CADASTRO"), (QStringList{"1", "2", "3", "4"}));
    todos.reset();
    filtro_relatorio = QStringLiteral("FORNECEDOR");
    fornecedor_selecionado = 700;
    auto j = abre(QStringLiteral("frmcons_controle_carregamento"));
    EXPECT_EQ(coluna(j.get(), "CADASTRO"), (QStringList{"1", "4"}));
    // The restriction holds whatever the search.
    digita(j.get(), QLatin1Char('A'), QStringLiteral("LFA"));
    // "ALFA" is the start of the name of carrier 710, whose control is number 3. It must not
    // appear, and the supplier's own two rows stay listed.
    EXPECT_EQ(coluna(j.get(), "CADASTRO"), (QStringList{"1", "4"}));
}

// The sales invoice's carrier with two vehicles opens this lookup by name on its vehicles; the
// code chosen brings that vehicle's plate and state.
class PlacaNotaVendaTest : public NotaVendaTest {};

TEST_F(PlacaNotaVendaTest, TheInvoicesPlateLookupAnswersTheVehiclesInternalCode) {
    // The invoice opens the lookup by its name, so the transport windows have to be registered
    // before the form needs one.
    registra_telas_transporte();
    executa(
        "INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (10, 'CAMPINAS', 'SP', "
        "1058)");
    transportadoras();
    // Document model and series are read from globals, so they are set before the form is
    // constructed.
    modelo_documento_fiscal = QStringLiteral("NFe");
    serie_documento = QStringLiteral("1");
    auto j = std::make_unique<Tfrmmov_nota_fiscal_venda>();
    j->show();
    QApplication::setActiveWindow(j.get());
    QCoreApplication::processEvents();
    Driver d(j.get());
    // The reference points into the form, so it may be used only until `j` is reset at the end.
    db::ClientDataSet& nota = j->nota().cdsnota_fiscal_venda;
    nota.fieldByName("ESTADO_CLIENTE").setAsString(QStringLiteral("SP"));
    mensagens();
    QStringList placas;
    const QStringList abertas = comJanelas(
        [&] {
            // Typing the code is not enough: the lookup opens when the focus leaves the carrier
            // box, hence the move to the contact's name.
            d.digita(QStringLiteral("edttransportadora"), QStringLiteral("18"));
            d.foca(QStringLiteral("edtnome_contato"));
        },
        {[&](Driver& consulta) {
            placas = textosColuna(consulta.controle<QTableView>(QStringLiteral("dbconsulta")), 2);
            consulta.foca(QStringLiteral("dbconsulta"));
            // Down moves from KLM4B56 to XYZ9A87. The second row carries internal code 1, so the 1
            // expected below cannot be mistaken for the position in the list.
            QTest::keyClick(consulta.controle<QTableView>(QStringLiteral("dbconsulta")),
                            Qt::Key_Down);
            QTest::keyClick(consulta.controle<QTableView>(QStringLiteral("dbconsulta")),
                            Qt::Key_Return);
        }});
    EXPECT_EQ(abertas, QStringList{QStringLiteral("frmcons_veiculo_transportadora")});
    EXPECT_EQ(placas, (QStringList{"KLM4B56", "XYZ9A87"}));
    EXPECT_EQ(codigo_retorno, 1);
    EXPECT_EQ(nota.fieldByName("PLACA").asString() + QLatin1Char('|') +
                  nota.fieldByName("UF_PLACA").asString(),
              QStringLiteral("XYZ9A87|PR"));
    EXPECT_EQ(mensagens(), QStringList());
    // The form goes first, while the document model it was opened with is still set.
    j.reset();
    modelo_documento_fiscal.clear();
}

}  // namespace
}  // namespace zx::test
