// The CT-e OS issuance window: a new bill's series, number and defaults from the menu, the
// service total and its ICMS, the rate the taker's state gives, the blocked taker, the plate's
// two forms, the checks of "Gravar" in their order, and the statuses the save refuses.

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"
#include "transport/telas_transporte.h"
#include "transport/umov_conhecimento_transporte_os.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QDialog>

#include <functional>
#include <memory>
#include <string>

namespace zx::test {
namespace {

using transporte::Tfrmmov_conhecimento_transporte_os;

// Works the window as a user would, by keys, typed text and clicks, and checks the header columns,
// the focus, the recorded messages and the rows left in the database. SetUp gives each test the
// same company, natures, state rates and takers, and empresa() changes the company and reloads the
// session. abre() then opens a new bill and a Driver types into it; results are read after the
// focus has left the field typed. Messages accumulate until mensagens() reads them, and answers
// must be queued before the action that asks.
const QString kTelaCteOsTeste = QStringLiteral("frmmov_conhecimento_transporte_os");
// Matched with contains(), so the prefix the message box adds is not part of it.
const QString kSemTafCteOs = QStringLiteral(
    "Para enviar o CT-e OS, é necessário configurar o número do Termo de Autorização de Fretamento "
    "(TAF) ou o "
    "Número do Registro Estadual.");

// Fixture with takers chosen to differ in state, CNPJ or CPF, registration and blocking, plus
// helpers that fill, save and store bills.
class ConhecimentoTransporteOsTest : public JanelaTest {
protected:
    void SetUp() override {
        JanelaTest::SetUp();
        // An ASSERT that fails in the base SetUp does not stop this one, so it checks before
        // touching the database.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // The nature bears ICMS here (INCIDE_ICMS '2'), and SP at 12 and MG at 7 have different
        // rates, so the rate shown tells which state was used. Persons 610 to 613 cover the taker
        // cases for that rate; 614 is blocked, with a reason to be shown.
        for (const char* sql : {
                 "UPDATE OR INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (3550308, 'SAO "
                 "PAULO', 'SP')",
                 "UPDATE OR INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (3106200, 'BELO "
                 "HORIZONTE', 'MG')",
                 "UPDATE OR INSERT INTO CAD_TRIBUTO_ICMS (CADASTRO, DESCRICAO) VALUES ('000', "
                 "'TRIBUTADA')",
                 "UPDATE OR INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, "
                 "INCIDE_ICMS, "
                 "TRIBUTO_ICMS) VALUES (1, '5.357.01', 'TRANSPORTE DE PASSAGEIROS', '2', '000')",
                 "UPDATE OR INSERT INTO CAD_ALIQUOTA_ICMS_ESTADO (ESTADO, NOME_ESTADO, "
                 "ALIQUOTA_ICMS) "
                 "VALUES ('SP', 'SAO PAULO', 12) MATCHING (ESTADO)",
                 "UPDATE OR INSERT INTO CAD_ALIQUOTA_ICMS_ESTADO (ESTADO, NOME_ESTADO, "
                 "ALIQUOTA_ICMS) "
                 "VALUES ('MG', 'MINAS GERAIS', 7) MATCHING (ESTADO)",
                 "INSERT INTO CAD_PESSOA (CADASTRO, NOME, CIDADE, CNPJ_CPF, IE_RG) VALUES "
                 "(610, 'VIACAO PAULISTA LTDA', 3550308, '22.333.444/0001-55', '111.222.333.444')",
                 "INSERT INTO CAD_PESSOA (CADASTRO, NOME, CIDADE, CNPJ_CPF, IE_RG) VALUES "
                 "(611, 'TURISMO MINEIRO LTDA', 3106200, '33.444.555/0001-66', '0012345670089')",
                 "INSERT INTO CAD_PESSOA (CADASTRO, NOME, CIDADE, CNPJ_CPF, IE_RG) VALUES "
                 "(612, 'EXCURSOES BH LTDA', 3106200, '44.555.666/0001-77', '')",
                 "INSERT INTO CAD_PESSOA (CADASTRO, NOME, CIDADE, CNPJ_CPF, IE_RG) VALUES "
                 "(613, 'JOAO DA SILVA', 3106200, '123.456.789-09', 'MG1234567')",
                 "INSERT INTO CAD_PESSOA (CADASTRO, NOME, CIDADE, CLI_BLOQUEAR_VENDA_CREDIARIO, "
                 "CLI_MOTIVO_CLIENTE_BLOQUEADO) VALUES (614, 'CLUBE EM ATRASO', 3550308, '2', "
                 "'TITULOS VENCIDOS')",
             }) {
            executa(sql);
        }
        // The CT-e OS series (3) and the sales invoice series (2) differ so that one taken for the
        // other is noticed. The state registration starts null, so clearing the TAF alone leaves
        // the company with neither.
        empresa(
            "ESTADO = 'SP', SERIE_CTE_OS = 3, SERIE_NOTA_FISCAL_VENDA = 2, NUMERO_TAF = "
            "'123456789012', "
            "NUMERO_REGISTRO_ESTADUAL = NULL, CFOP_CTE_OS_INTERNA = '5.357.01', "
            "CFOP_CTE_OS_EXTERNA = '5.357.01'");
        // Globals shared with other tests: a number or series left over would change what the
        // window opens with.
        numero_documento = 0;
        serie_documento.clear();
        // Must run before abre(), because criaTela looks the window up by name.
        zx::registra_telas_transporte();
        // Empties the record so that the first comparison in a test sees only its own messages.
        mensagens();
    }
    void TearDown() override {
        // Reset on the way out too, so the next test does not inherit them.
        numero_documento = 0;
        serie_documento.clear();
        JanelaTest::TearDown();
    }

public:
    // Changes company columns ("COLUNA = valor, ...") and reloads the login state.
    void empresa(const std::string& atribuicoes) {
        // Public because the save test calls this through a reference to the fixture class, which
        // protected access does not allow from the class TEST_F derives. The reload follows the
        // update so that the session takes the new values.
        executa("UPDATE CAD_EMPRESA SET " + atribuicoes + " WHERE CADASTRO = 1");
        carrega_dados_sessao();
    }

protected:
    // The window as the main menu opens it (number 0 handed over).
    static std::unique_ptr<Tfrmmov_conhecimento_transporte_os> abre() {
        // Set before the window is created, since 0 is what makes it start a new bill instead of
        // opening a stored one.
        numero_documento = 0;
        std::unique_ptr<QDialog> t = criaTela(kTelaCteOsTeste);
        // The typed pointer takes over ownership, and the window lives as long as the caller keeps
        // it. Callers declare the Driver after it, so the Driver goes first.
        auto j = std::unique_ptr<Tfrmmov_conhecimento_transporte_os>(
            dynamic_cast<Tfrmmov_conhecimento_transporte_os*>(t.release()));
        j->show();
        // Focus moves and key presses need an active window; the events are then processed so that
        // the first field already has the focus on return.
        QApplication::setActiveWindow(j.get());
        QCoreApplication::processEvents();
        return j;
    }
    static QString coluna(Tfrmmov_conhecimento_transporte_os& j, const char* nome) {
        const db::Field& f = j.cabecalho().fieldByName(nome);
        // Null becomes an empty string, so comparing with QString() accepts a null column and an
        // empty one alike.
        return f.isNull() ? QString() : f.asString();
    }
    static double valor(Tfrmmov_conhecimento_transporte_os& j, const char* nome) {
        const db::Field& f = j.cabecalho().fieldByName(nome);
        // Null counts as 0.0 in the amount comparisons.
        return f.isNull() ? 0.0 : f.asFloat();
    }
    // Every field "Gravar" asks for, typed.
    static void cabecalhoValido(Driver& d) {
        // The nature and its tax situation are not typed: taker 610 brings them from the company's
        // default. The emission date comes from the new bill's own defaults.
        d.digita(QStringLiteral("edttomador"), QStringLiteral("610"));
        d.digita(QStringLiteral("edtcidade_inicio"), QStringLiteral("3550308"));
        d.digita(QStringLiteral("edtcidade_termino"), QStringLiteral("3106200"));
        d.digita(QStringLiteral("edtquantidade"), QStringLiteral("12"));
        d.digita(QStringLiteral("edtdescricao_servico"), QStringLiteral("FRETAMENTO"));
        d.digita(QStringLiteral("edtplaca"), QStringLiteral("ABC1D23"));
        d.digita(QStringLiteral("edtfrete_valor"), QStringLiteral("100"));
        // Leaves the freight value so that it is taken into the total, which becomes 100.
        d.foca(QStringLiteral("edtvalor_outros"));
    }
    // F10 with "Gravar" focused, the questions answered in turn.
    static void grava(Driver& d, std::deque<bool> respostas = {}) {
        // Answers are queued before the key press because the questions come up while F10 is being
        // handled. Moving to the button first makes the window handle the leaving of the last
        // field typed.
        messages().answers = std::move(respostas);
        d.foca(QStringLiteral("btngravar"));
        d.tecla(Qt::Key_F10);
        QCoreApplication::processEvents();
    }
    void insereCteOs(int numero, const char* status) {
        // Written straight to the table, past the window's checks and its audit row, so a bill can
        // hold a status that the window would not give it. The series is fixed at 3, and callers
        // must pass a number not yet used there.
        executa(
            "INSERT INTO MOV_CTE_OS (EMPRESA, SERIE, NUMERO, EMISSAO, STATUS, TOMADOR, "
            "NOME_TOMADOR, "
            "NATUREZA_OPERACAO, TRIBUTO_ICMS, CIDADE_INICIO, CIDADE_TERMINO, QUANTIDADE, "
            "DESCRICAO_SERVICO, "
            "PLACA, FRETE_VALOR, TOTAL) VALUES (1, 3, " +
            std::to_string(numero) + ", CURRENT_DATE, '" + status +
            "', 610, 'VIACAO PAULISTA LTDA', '5.357.01', '000', 3550308, 3106200, 12, "
            "'FRETAMENTO', "
            "'ABC-1234', 100, 100)");
    }
};

// From the menu: the company's CT-e OS series, the highest number of that series + 1, and the
// defaults of a new bill.
TEST_F(ConhecimentoTransporteOsTest, TheMenuStartsANewCteOsNumberedAfterTheHighestOfItsSeries) {
    insereCteOs(7, "CTE Autorizada");
    // Number 40 belongs to series 1 and must not count: the next number is 7 + 1 = 8, not 41. Bill
    // 7 is already authorised, which does not take it out of the count.
    executa(
        "INSERT INTO MOV_CTE_OS (EMPRESA, SERIE, NUMERO, STATUS) VALUES (1, 1, 40, 'CTE "
        "Pendente')");
    auto j = abre();
    Driver d(j.get());
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Emissão do CT-e OS"));
    // SERIE comes from the CT-e OS series and SERIE_NOTA from the sales invoice series, hence 3
    // and 2.
    const struct {
        const char* coluna;
        QString esperado;
    } casos[] = {
        {"EMPRESA", QStringLiteral("1")},
        {"SERIE", QStringLiteral("3")},
        {"NUMERO", QStringLiteral("8")},
        {"STATUS", QStringLiteral("CTE Pendente")},
        {"TIPO_CTE", QStringLiteral("CT-e Normal")},
        {"FORMA_EMISSAO_CTE", QStringLiteral("Normal")},
        {"TIPO_SERVICO_CTE", QStringLiteral("Transporte de Pessoas")},
        {"SERIE_NOTA", QStringLiteral("2")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.coluna);
        EXPECT_EQ(coluna(*j, c.coluna), c.esperado);
    }
    EXPECT_EQ(j->cabecalho().fieldByName("EMISSAO").asDate(), QDate::currentDate());
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("8"));
    // The number is already given, so typing starts at the taker. "Alterar" is off because a new
    // bill is already being entered.
    EXPECT_EQ(d.focado(), QStringLiteral("edttomador"));
    EXPECT_TRUE(d.habilitado(QStringLiteral("btngravar")));
    EXPECT_FALSE(d.habilitado(QStringLiteral("btnalterar")));
}

// TOTAL adds the service's four values and leaves the weight freight out; a nature bearing ICMS
// takes the company's state rate on it.
TEST_F(ConhecimentoTransporteOsTest, TheTotalLeavesTheWeightFreightOutAndBearsTheStateRate) {
    auto j = abre();
    Driver d(j.get());
    // Typed without its dots, the code still finds nature 5.357.01, whose tax situation 000 is
    // checked below.
    d.digita(QStringLiteral("edtnatureza_operacao"), QStringLiteral("535701"));
    // 100 + 5 + 2.50 + 1.25 = 108.75, without the 40 of weight freight; 12 % of that is 13.05.
    // Decimals are typed with a comma.
    for (const auto& [campo, texto] :
         {std::pair{"edtfrete_peso", "40"}, std::pair{"edtfrete_valor", "100"},
          std::pair{"edtvalor_sec_cad", "5"}, std::pair{"edtvalor_seguro", "2,50"},
          std::pair{"edtvalor_outros", "1,25"}}) {
        d.digita(QString::fromLatin1(campo), QString::fromLatin1(texto));
    }
    d.foca(QStringLiteral("edtplaca"));
    EXPECT_EQ(coluna(*j, "TRIBUTO_ICMS"), QStringLiteral("000"));
    EXPECT_DOUBLE_EQ(valor(*j, "ALIQUOTA_ICMS"), 12.0);
    // The weight freight is kept in its own column even though the total ignores it.
    EXPECT_DOUBLE_EQ(valor(*j, "FRETE_PESO"), 40.0);
    EXPECT_DOUBLE_EQ(valor(*j, "TOTAL"), 108.75);
    EXPECT_DOUBLE_EQ(valor(*j, "BASE_ICMS"), 108.75);
    EXPECT_DOUBLE_EQ(valor(*j, "VALOR_ICMS"), 13.05);
    // A nature without ICMS: base and value 0 whatever the rate shows.
    executa(
        "UPDATE CAD_NATUREZA_OPERACAO SET INCIDE_ICMS = '1' WHERE EMPRESA = 1 AND CADASTRO = "
        "'5.357.01'");
    // The nature was changed in the database with the window open; a new value typed makes the
    // window calculate again and notice it. The total becomes 100 + 5 + 2.50 + 2 = 109.50.
    d.digita(QStringLiteral("edtvalor_outros"), QStringLiteral("2"));
    d.foca(QStringLiteral("edtplaca"));
    EXPECT_DOUBLE_EQ(valor(*j, "TOTAL"), 109.50);
    EXPECT_DOUBLE_EQ(valor(*j, "BASE_ICMS"), 0.0);
    EXPECT_DOUBLE_EQ(valor(*j, "VALOR_ICMS"), 0.0);
}

// The taker typed brings its registration and the company's CT-e OS nature, whose rate is the
// taker's state's only for an interstate taker with a CNPJ and a state registration.
TEST_F(ConhecimentoTransporteOsTest, AnInterstateTakerWithCnpjAndRegistrationTakesItsStatesRate) {
    // Only 611 meets all the conditions and gets MG's 7. Person 613 has IE_RG filled but is
    // identified by a CPF, so the company's 12 stays.
    const struct {
        const char* tomador;
        const char* nome;
        double aliquota;
    } casos[] = {
        {"610", "VIACAO PAULISTA LTDA", 12.0},  // same state
        {"611", "TURISMO MINEIRO LTDA", 7.0},   // MG, CNPJ and registration
        {"612", "EXCURSOES BH LTDA", 12.0},     // MG without registration
        {"613", "JOAO DA SILVA", 12.0},         // MG by CPF
    };
    // One window serves all the cases, so each taker must replace the previous one's rate: 12,
    // then 7, then back to 12.
    auto j = abre();
    Driver d(j.get());
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tomador);
        d.digita(QStringLiteral("edttomador"), QString::fromLatin1(c.tomador));
        d.foca(QStringLiteral("edtplaca"));
        EXPECT_EQ(coluna(*j, "TOMADOR"), QString::fromLatin1(c.tomador));
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_tomador")), QString::fromLatin1(c.nome));
        EXPECT_EQ(coluna(*j, "NATUREZA_OPERACAO"), QStringLiteral("5.357.01"));
        EXPECT_DOUBLE_EQ(valor(*j, "ALIQUOTA_ICMS"), c.aliquota);
    }
    // No person with the code: the taker's columns go.
    d.digita(QStringLiteral("edttomador"), QStringLiteral("9999"));
    // An unknown code is not kept as typed: on leaving the field, TOMADOR is emptied together with
    // the name and state that the previous taker had filled.
    d.foca(QStringLiteral("edtplaca"));
    EXPECT_EQ(coluna(*j, "TOMADOR"), QString());
    EXPECT_EQ(coluna(*j, "NOME_TOMADOR"), QString());
    EXPECT_EQ(coluna(*j, "ESTADO_TOMADOR"), QString());
}

// A blocked customer gives a warning with the registered reason, not a refusal: the code and name
// remain in the bill after the message.
TEST_F(ConhecimentoTransporteOsTest, ABlockedCustomerTypedAsTakerIsWarnedAndKept) {
    auto j = abre();
    Driver d(j.get());
    d.digita(QStringLiteral("edttomador"), QStringLiteral("614"));
    d.foca(QStringLiteral("edtplaca"));
    const QStringList m = mensagens();
    // Fatal, since the next line reads m[0].
    ASSERT_EQ(m.size(), 1) << m.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(m[0].endsWith(QStringLiteral("Cliente Bloqueado. Motivo: \r\rTITULOS VENCIDOS")))
        << m[0].toStdString();
    EXPECT_EQ(coluna(*j, "TOMADOR"), QStringLiteral("614"));
    EXPECT_EQ(coluna(*j, "NOME_TOMADOR"), QStringLiteral("CLUBE EM ATRASO"));
}

// Both plate forms are taken (the older one gets its dash); anything else is refused and the
// plate stays as it was.
TEST_F(ConhecimentoTransporteOsTest, ThePlateTakesTheOlderAndTheCurrentForm) {
    // The order of the rows matters: a refused plate is expected to leave the last accepted one,
    // ABC1D23. Lower case is raised and abc1234 gains its dash. AB12345 fails for having only two
    // letters in front, ABCD123 for a letter in fourth place.
    const struct {
        const char* digitado;
        const char* gravado;
        bool recusada;
    } casos[] = {
        {"ABC-1234", "ABC-1234", false}, {"abc1234", "ABC-1234", false},
        {"ABC1D23", "ABC1D23", false},   {"abc1d23", "ABC1D23", false},
        {"AB12345", "ABC1D23", true},    {"ABCD123", "ABC1D23", true},
    };
    // Kept open for all the rows, because the refusals are judged against the plate accepted
    // before them.
    auto j = abre();
    Driver d(j.get());
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        d.digita(QStringLiteral("edtplaca"), QString::fromLatin1(c.digitado));
        // The plate is checked on leaving its field, so the focus has to move before the messages
        // are read.
        d.foca(QStringLiteral("edtquantidade"));
        const QStringList m = mensagens();
        EXPECT_EQ(m.size(), c.recusada ? 1 : 0) << m.join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(coluna(*j, "PLACA"), QString::fromLatin1(c.gravado));
    }
}

// "Gravar" checks in order: each case breaks one field of a valid bill and stops at its control,
// with its message or none.
TEST_F(ConhecimentoTransporteOsTest, TheSaveChecksStopInTheirOrder) {
    // quebra receives the test, to change the company, and the header, to change a column. Columns
    // are altered directly in the dataset, so the field's own checks on leaving do not step in
    // before "Gravar".
    const struct {
        const char* caso;
        std::function<void(ConhecimentoTransporteOsTest&, db::ClientDataSet&)> quebra;
        QString mensagem;  // empty: focus only
        const char* foco;
    } casos[] = {
        {"sem TAF nem registro",
         [](ConhecimentoTransporteOsTest& t, db::ClientDataSet&) {
             t.empresa("NUMERO_TAF = NULL");
         },
         kSemTafCteOs, "edtnumero"},
        {"tomador", [](auto&, db::ClientDataSet& c) { c.fieldByName("TOMADOR").clear(); },
         QStringLiteral("Tomador não informado"), "edttomador"},
        {"emissao", [](auto&, db::ClientDataSet& c) { c.fieldByName("EMISSAO").clear(); },
         QStringLiteral("Data da Emissão não Informado ou Inválido. Verifique..."), "edtemissao"},
        {"cidade inicio",
         [](auto&, db::ClientDataSet& c) { c.fieldByName("CIDADE_INICIO").clear(); }, QString(),
         "edtcidade_inicio"},
        {"cidade termino",
         [](auto&, db::ClientDataSet& c) { c.fieldByName("CIDADE_TERMINO").clear(); }, QString(),
         "edtcidade_termino"},
        {"passageiros", [](auto&, db::ClientDataSet& c) { c.fieldByName("QUANTIDADE").clear(); },
         QString(), "edtquantidade"},
        {"descricao",
         [](auto&, db::ClientDataSet& c) { c.fieldByName("DESCRICAO_SERVICO").clear(); }, QString(),
         "edtdescricao_servico"},
        {"natureza",
         [](auto&, db::ClientDataSet& c) { c.fieldByName("NATUREZA_OPERACAO").clear(); },
         QStringLiteral("Natureza Operação não informado"), "edtnatureza_operacao"},
        {"tributo", [](auto&, db::ClientDataSet& c) { c.fieldByName("TRIBUTO_ICMS").clear(); },
         QStringLiteral("Tributo do Icms não informado"), "edttributo_icms"},
        {"frete peso negativo",
         [](auto&, db::ClientDataSet& c) { c.fieldByName("FRETE_PESO").setValue(-1.0); }, QString(),
         "edtfrete_peso"},
        {"placa", [](auto&, db::ClientDataSet& c) { c.fieldByName("PLACA").clear(); },
         QStringLiteral("Placa não informado"), "edtplaca"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The first case clears the TAF, and without this every later case would stop at that same
        // check.
        empresa("NUMERO_TAF = '123456789012'");
        auto j = abre();
        Driver d(j.get());
        cabecalhoValido(d);
        // Comes after the valid header is typed, so that just this one thing is wrong when the
        // save runs. For the TAF case the window is already open, so the save has to notice a
        // company changed since then.
        c.quebra(*this, j->cabecalho());
        // Messages from filling in the bill are dropped; only those of the save count.
        mensagens();
        // No answer is queued: the save must stop at a check before it asks anything.
        grava(d);
        const QStringList m = mensagens();
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(m.isEmpty()) << m.join(QStringLiteral(" | ")).toStdString();
        } else {
            ASSERT_EQ(m.size(), 1) << m.join(QStringLiteral(" | ")).toStdString();
            EXPECT_TRUE(m[0].contains(c.mensagem)) << m[0].toStdString();
        }
        // The focus is checked in all the cases; where no message is given it is the only sign of
        // which check stopped the save.
        EXPECT_EQ(d.focado(), QString::fromLatin1(c.foco));
        // This test inserts no bills of its own, so a count of zero proves that the refused save
        // wrote nothing.
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CTE_OS")),
                  QStringList{QStringLiteral("0")});
        // The unsaved bill asks before closing, so "Sim" is queued first. The question it records
        // is dropped by the next case before its save.
        messages().answers = {true};
        j->close();
    }
}

// A valid bill is stored whole under the next number of its series, with its audit row, is
// offered its document ("Não" leaves it pending) and the window starts the next one.
TEST_F(ConhecimentoTransporteOsTest, AValidBillIsStoredUnderTheNextNumberOfItsSeries) {
    // With the TAF null and only the state registration filled, the save must still pass: either
    // of the two is enough.
    empresa("NUMERO_TAF = NULL, NUMERO_REGISTRO_ESTADUAL = '998877'");
    // Makes 5 the next number in series 3, and 6 the one after the save.
    insereCteOs(4, "CTE Autorizada");
    auto j = abre();
    Driver d(j.get());
    cabecalhoValido(d);
    // The single false answers "Não" to the offer of the XML file, so the stored status remains
    // "CTE Pendente".
    grava(d, {false});
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral(
                  "Confirmação: Desejas Gerar o Arquivo XML do Conhecimento de Transporte ?")});
    // Freight 100 is both total and base, and SP's 12 % gives 12. The taker's name and state were
    // never typed; they came with code 610.
    EXPECT_EQ(
        linhas(QStringLiteral(
            "SELECT SERIE, NUMERO, STATUS, TOMADOR, NOME_TOMADOR, ESTADO_TOMADOR, PLACA, "
            "TOTAL, BASE_ICMS, VALOR_ICMS, TIPO_SERVICO_CTE FROM MOV_CTE_OS WHERE NUMERO = 5")),
        QStringList{
            QStringLiteral("3|5|CTE Pendente|610|VIACAO PAULISTA LTDA|SP|ABC1D23|100|100|12|"
                           "Transporte de Pessoas")});
    // The audit row is filed under another table name than the one that stores the bill. Bill 4
    // was inserted by SQL and left none, so the count is 1.
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT COUNT(*) FROM HISTORICO_SISTEMA WHERE "
                                             "NOME_TABELA = 'MOV_CONHECIMENTO_TRANSPORTE_OS'")),
              QStringList{QStringLiteral("1")});
    // The window has moved on to a fresh bill, numbered after the 5 just stored.
    EXPECT_EQ(coluna(*j, "NUMERO"), QStringLiteral("6"));
}

// A stored bill already sent or voided may be opened for change but never saved; one authorised
// or cancelled is refused at "Alterar".
TEST_F(ConhecimentoTransporteOsTest, StatusesBeyondGenerationAreRefused) {
    // naAlteracao tells where the refusal comes: true at "Alterar", false only at "Gravar".
    const struct {
        const char* status;
        bool naAlteracao;
    } casos[] = {
        {"CTE Enviada", false},
        {"CTE Inutilizada", false},
        {"CTE Autorizada", true},
        {"CTE Cancelada", true},
    };
    // Bills of earlier cases stay in the table, so each case takes a new number, 1 to 4.
    int numero = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.status);
        insereCteOs(++numero, c.status);
        auto j = abre();
        Driver d(j.get());
        // Leaving the number field loads the stored bill, which "Alterar" then tries to open for
        // change.
        d.digita(QStringLiteral("edtnumero"), QString::number(numero));
        d.foca(QStringLiteral("edtplaca"));
        d.clica(QStringLiteral("btnalterar"));
        QCoreApplication::processEvents();
        if (c.naAlteracao) {
            const QStringList m = mensagens();
            ASSERT_EQ(m.size(), 1) << m.join(QStringLiteral(" | ")).toStdString();
            EXPECT_TRUE(m[0].endsWith(QStringLiteral("O Conhecimento de Transporte se encontra ") +
                                      QString::fromLatin1(c.status) +
                                      QStringLiteral(". Impossível Alterar o Registro")))
                << m[0].toStdString();
            // "Gravar" staying off shows that the refusal kept the window out of change mode, so
            // there is nothing left to save in this case.
            EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));
            continue;
        }
        // Fatal, because the rest of the case means nothing if the bill did not open for change.
        ASSERT_TRUE(d.habilitado(QStringLiteral("btngravar")));
        // Gives the save a real change to refuse; the query at the end looks for this text not
        // having been stored.
        d.digita(QStringLiteral("edtdescricao_servico"), QStringLiteral("OUTRO"));
        mensagens();
        grava(d);
        const QStringList m = mensagens();
        ASSERT_EQ(m.size(), 1) << m.join(QStringLiteral(" | ")).toStdString();
        // The save words its refusal differently from "Alterar", with the status in quotes, so the
        // two refusals cannot be mistaken for each other.
        EXPECT_TRUE(m[0].endsWith(QStringLiteral("Conhecimento de Transporte com Status \"") +
                                  QString::fromLatin1(c.status) +
                                  QStringLiteral("\". Impossível Alterar o Registro.")))
            << m[0].toStdString();
        EXPECT_EQ(d.focado(), QStringLiteral("edtnumero"));
        // The row must still hold the FRETAMENTO that insereCteOs wrote.
        EXPECT_EQ(
            linhas(QStringLiteral("SELECT DESCRICAO_SERVICO FROM MOV_CTE_OS WHERE NUMERO = ") +
                   QString::number(numero)),
            QStringList{QStringLiteral("FRETAMENTO")});
    }
}

// Each code field: F4 opens its lookup seeded with the name shown and takes the choice (a text
// code for the nature and the tax situation), F3 opens its registration; the columns the choice
// fills follow it.
TEST_F(ConhecimentoTransporteOsTest, EachCodeFieldHasItsLookupAndRegistration) {
    // The route and the insurer are missing from the common setup; the other choices use rows it
    // already has.
    executa("INSERT INTO CAD_ROTA (CADASTRO, DESCRICAO) VALUES (7, 'LITORAL NORTE')");
    executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (620, 'SEGURADORA BRASIL SA')");
    // A codigo of 0 means that the lookup returns its choice in texto, as for the nature and the
    // tax situation. The taker and the insurer share the same person lookup but fill different
    // columns.
    const struct {
        const char* campo;
        const char* consulta;
        const char* cadastro;
        int codigo;
        const char* texto;
        const char* coluna;
        const char* mostrado;  // the column filled beside the code
        const char* esperado;
    } casos[] = {
        {"edtnatureza_operacao", "frmcons_natureza_operacao", "frmcad_natureza_operacao", 0,
         "5.357.01", "NATUREZA_OPERACAO", "DESCRICAO_NATUREZA_OPERACAO",
         "TRANSPORTE DE PASSAGEIROS"},
        {"edttributo_icms", "frmcons_tributo_icms", "frmcad_tributo_icms", 0, "000", "TRIBUTO_ICMS",
         "DESCRICAO_TRIBUTO_ICMS", "TRIBUTADA"},
        {"edttomador", "frmcons_pessoa", "frmcad_pessoa", 611, "", "TOMADOR", "NOME_TOMADOR",
         "TURISMO MINEIRO LTDA"},
        {"edtseguradora", "frmcons_pessoa", "frmcad_pessoa", 620, "", "SEGURADORA",
         "NOME_SEGURADORA", "SEGURADORA BRASIL SA"},
        {"edtrota", "frmcons_rota", "frmcad_rota", 7, "", "ROTA", "DESCRICAO_ROTA",
         "LITORAL NORTE"},
        {"edtcidade_inicio", "frmcons_cidade", "frmcad_cidade", 3550308, "", "CIDADE_INICIO",
         "ESTADO_INICIO", "SP"},
        {"edtcidade_termino", "frmcons_cidade", "frmcad_cidade", 3106200, "", "CIDADE_TERMINO",
         "CIDADE_TERMINO_NOME", "BELO HORIZONTE"},
    };
    auto j = abre();
    Driver d(j.get());
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        // Takes the place of the lookup under its name, hands back the given choice and counts its
        // openings. It must exist before F4 is pressed, and a new one per case starts the count
        // from zero.
        TelaSubstituta consulta(QString::fromLatin1(c.consulta), c.codigo,
                                QString::fromLatin1(c.texto));
        d.foca(QString::fromLatin1(c.campo));
        d.tecla(Qt::Key_F4);
        QCoreApplication::processEvents();
        EXPECT_EQ(consulta.aberturas, 1);
        // Numeric choices are compared as text, for example 611 as "611"; the others are compared
        // with texto itself.
        const QString esperado =
            c.codigo > 0 ? QString::number(c.codigo) : QString::fromLatin1(c.texto);
        EXPECT_EQ(coluna(*j, c.coluna), esperado);
        EXPECT_EQ(coluna(*j, c.mostrado), QString::fromLatin1(c.esperado));
        // No choice is given, since only the opening of the registration is being checked.
        TelaSubstituta cadastro(QString::fromLatin1(c.cadastro));
        // The focus is set again because F3 opens the registration that belongs to the focused
        // field, and the lookup may have moved it.
        d.foca(QString::fromLatin1(c.campo));
        d.tecla(Qt::Key_F3);
        QCoreApplication::processEvents();
        EXPECT_EQ(cadastro.aberturas, 1);
        // Both the window's caption and the global current title must be this window's own once
        // the children have closed.
        EXPECT_EQ(j->windowTitle(), QStringLiteral("Emissão do CT-e OS"));
        EXPECT_EQ(titulo_tela_atual, QStringLiteral("Emissão do CT-e OS"));
    }
    // The names show beside their codes.
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_rota")), QStringLiteral("LITORAL NORTE"));
}

// Without a CT-e OS series the bills go under series 0; a number typed above the next free one
// gives way to it, a free one below stays; the emission date entered empty proposes today.
TEST_F(ConhecimentoTransporteOsTest, TheSeriesAndTheTypedNumberOfANewBill) {
    // Has to come before abre(), since the series is settled as the window opens. Bill 5 of series
    // 0 then makes 6 the next number.
    empresa("SERIE_CTE_OS = NULL");
    executa(
        "INSERT INTO MOV_CTE_OS (EMPRESA, SERIE, NUMERO, STATUS) VALUES (1, 0, 5, 'CTE Pendente')");
    auto j = abre();
    Driver d(j.get());
    EXPECT_EQ(coluna(*j, "SERIE"), QStringLiteral("0"));
    EXPECT_EQ(coluna(*j, "NUMERO"), QStringLiteral("6"));
    // With 6 as the next free number, 40 lies above it and becomes 6, while 3 lies below, is
    // unused and is kept.
    const struct {
        const char* digitado;
        const char* fica;
    } casos[] = {{"40", "6"}, {"3", "3"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        d.digita(QStringLiteral("edtnumero"), QString::fromLatin1(c.digitado));
        d.foca(QStringLiteral("edttomador"));
        EXPECT_EQ(coluna(*j, "NUMERO"), QString::fromLatin1(c.fica));
        // A free number typed must leave the bill a new, pending one.
        EXPECT_EQ(coluna(*j, "STATUS"), QStringLiteral("CTE Pendente"));
    }
    // The date is emptied in the dataset and read while the focus is still in the field, so it is
    // entering the field that proposes today, not leaving it.
    j->cabecalho().fieldByName("EMISSAO").clear();
    d.foca(QStringLiteral("edtemissao"));
    EXPECT_EQ(j->cabecalho().fieldByName("EMISSAO").asDate(), QDate::currentDate());
}

// A company without CT-e OS natures: the taker leaves the nature typed before as it was.
TEST_F(ConhecimentoTransporteOsTest, ATakerLeavesTheNatureAloneWithoutTheCompanysDefaults) {
    // A second nature, different from the one in the setup, so that one brought by the taker could
    // not pass for the one typed.
    executa(
        "UPDATE OR INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, INCIDE_ICMS, "
        "TRIBUTO_ICMS) VALUES (1, '6.357.01', 'PASSAGEIROS INTERESTADUAL', '1', '000')");
    // With neither default set, there is no nature to propose for a taker inside or outside the
    // state.
    empresa("CFOP_CTE_OS_INTERNA = NULL, CFOP_CTE_OS_EXTERNA = NULL");
    auto j = abre();
    Driver d(j.get());
    // The nature goes in before the taker: the taker's arrival is what might overwrite it. Taker
    // 611 is from another state.
    d.digita(QStringLiteral("edtnatureza_operacao"), QStringLiteral("635701"));
    d.digita(QStringLiteral("edttomador"), QStringLiteral("611"));
    d.foca(QStringLiteral("edtplaca"));
    EXPECT_EQ(coluna(*j, "TOMADOR"), QStringLiteral("611"));
    EXPECT_EQ(coluna(*j, "NATUREZA_OPERACAO"), QStringLiteral("6.357.01"));
    EXPECT_EQ(coluna(*j, "DESCRICAO_NATUREZA_OPERACAO"),
              QStringLiteral("PASSAGEIROS INTERESTADUAL"));
    // An unknown nature clears it with its tax situation.
    d.digita(QStringLiteral("edtnatureza_operacao"), QStringLiteral("999999"));
    // The code, its tax situation and the description must go together, or the bill would keep the
    // tax situation of a nature it no longer has.
    d.foca(QStringLiteral("edtplaca"));
    EXPECT_EQ(coluna(*j, "NATUREZA_OPERACAO"), QString());
    EXPECT_EQ(coluna(*j, "TRIBUTO_ICMS"), QString());
    EXPECT_EQ(coluna(*j, "DESCRICAO_TRIBUTO_ICMS"), QString());
}

// The rights are checked when the window first shows; after the product lookup (F2) and the
// taker's registration (F3) its own title and rights are in force again. Previous and next
// (F7, F8 in the number) walk the stored bills of the series.
TEST_F(ConhecimentoTransporteOsTest, RightsTitleAfterChildWindowsAndPreviousNext) {
    // The helper gets a function instead of a window because the rights are read at showing time,
    // so it needs windows not yet shown.
    confereDireitosAoMostrar(kTelaCteOsTeste, [] { return criaTela(kTelaCteOsTeste); });
    // Fixes the rights before abre(), giving the checks after the child windows a known state to
    // find again.
    direitos(kTelaCteOsTeste, true, true, false);
    insereCteOs(2, "CTE Pendente");
    insereCteOs(5, "CTE Pendente");
    // Number 4 lies between 2 and 5 but in series 1, so the walk has to pass over it.
    executa(
        "INSERT INTO MOV_CTE_OS (EMPRESA, SERIE, NUMERO, STATUS) VALUES (1, 1, 4, 'CTE Pendente')");
    auto j = abre();
    Driver d(j.get());
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("2"));
    d.foca(QStringLiteral("edtplaca"));
    // From bill 2, F8 goes to 5 and a second F8 stays there; F7 returns to 2 and a second F7
    // stays. Each end of the series is therefore tried once.
    const struct {
        int tecla;
        const char* numero;
    } passos[] = {{Qt::Key_F8, "5"}, {Qt::Key_F8, "5"}, {Qt::Key_F7, "2"}, {Qt::Key_F7, "2"}};
    for (const auto& p : passos) {
        // F7 and F8 walk the bills from the number field, so the focus is put back there before
        // each step.
        d.foca(QStringLiteral("edtnumero"));
        d.tecla(p.tecla);
        EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QLatin1String(p.numero));
        EXPECT_EQ(coluna(*j, "SERIE"), QStringLiteral("3"));
    }
    confereTelaAposFilho(*j, kTelaCteOsTeste, Qt::Key_F2,
                         QStringLiteral("frmcons_produto_individual"));
    // F3 depends on the focused field; from the taker it opens the person registration.
    d.foca(QStringLiteral("edttomador"));
    confereTelaAposFilho(*j, kTelaCteOsTeste, Qt::Key_F3, QStringLiteral("frmcad_pessoa"));
    // Stepping past either end of the series is silent, so no message may be left here.
    EXPECT_EQ(mensagens(), QStringList());
}

}  // namespace
}  // namespace zx::test
