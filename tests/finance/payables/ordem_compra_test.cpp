// Purchase orders opened through their window: the number a new order is stored under and the
// order then printed, the checks of the supplier and the employee, a stored order's supplier
// change (refused over a paid title, otherwise the titles follow), the deletion behind the cheque
// gate and the lookup reached from the number.

#include "app/registro_telas.h"
#include "common/geradores.h"
#include "common/uglobal.h"
#include "finance/payables/fixture_pagar.h"
#include "printing/impressao_dos_substituta.h"
#include "sales/repasse_titulos.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>
#include <QTableView>

#include <memory>

namespace zx::test {
namespace {

// Works the purchase order window by control name and then reads the tables back, so what the user
// sees and what is stored are checked together. The global numero_documento decides how the window
// opens: 0 gives a new order, 5 the stored order 5, so it is set before abre(). Actions run inside
// comJanelas, and linhas() returns rows as text joined by "|". Reading mensagens() also empties
// it, so a bare call drops earlier messages before the step under test.
const QString kTela = QStringLiteral("frmmov_ordem_compra");
const QString kSituacao = QStringLiteral("frmcons_situacao_cheque_contas_pagar");

class OrdemCompraTest : public ContasPagarTest {
protected:
    static constexpr int kFuncionario = 35;
    static constexpr int kVeiculo = 7;

    void SetUp() override {
        ContasPagarTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (34, 'FORNECEDOR DOIS', '2')");
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FUNCIONARIO) VALUES (35, 'JOAO MOTORISTA', '2')");
        executa("INSERT INTO CAD_VEICULO (EMPRESA, CADASTRO, DESCRICAO, PLACA) VALUES (1, 7, 'CAMINHAO', 'ABC-1234')");
        // The next order of the company is number 7.
        while (consulta_proximo_codigo(banco(), QStringLiteral("MOV_ORDEM_COMPRA_001")) < 7) {
            // consulta_proximo_codigo only looks at the next number, gera_proximo_codigo uses it
            // up. The loop can only move forward, so a generator already past 7 would stay there
            // and the expected 7, 9 and 10 would not match.
            gera_proximo_codigo(banco(), QStringLiteral("MOV_ORDEM_COMPRA_001"));
        }
        numero_documento = 0;
        mensagens();
    }
    void TearDown() override {
        // numero_documento is a global and outlives the fixture; left at 5 it would make a later
        // window open on that order.
        numero_documento = 0;
        ContasPagarTest::TearDown();
    }

    static std::unique_ptr<QDialog> abre() {
        auto j = criaTela(kTela);
        EXPECT_NE(j, nullptr);
        j->show();
        QCoreApplication::processEvents();
        return j;
    }
    // Every field of a new order typed, but `fora`.
    static void digitaOrdem(Driver& d, const QString& fora = {}) {
        const std::pair<const char*, const char*> campos[] = {
            {"edtfornecedor", "30"},        {"edtveiculo", "7"},       {"edtkm_ida", "1200"},
            {"edtemissao", "20/06/2024"}, {"edtdescricao", "pneus"}, {"edtfuncionario", "35"}};
        for (const auto& [campo, texto] : campos) {
            // With the default null `fora` no name matches and all six fields are typed; a name
            // given leaves just that field as the new window had it.
            if (fora != QLatin1String(campo)) {
                d.digita(QString::fromLatin1(campo), QString::fromLatin1(texto));
            }
        }
    }
    static QStringList grava(Driver& d) {
        return comJanelas([&d] {
            // Focus goes to the button first, so the field typed last is left, with whatever is
            // done on leaving it, before F10 arrives. The returned names are those of the windows
            // opened meanwhile.
            d.foca(QStringLiteral("btngravar"));
            d.tecla(Qt::Key_F10);
            QCoreApplication::processEvents();
        });
    }
    // A stored order of supplier 30, closed with two instalments of 175.00 when asked.
    void ordemGravada(int numero, bool fechada) {
        // Writes the tables directly, without the window and without using a number from the
        // generator. VALOR is 350 for a pending order too; only STATUS and the titles depend on
        // `fechada`, and two titles of 175 add up to that value.
        executa("INSERT INTO MOV_ORDEM_COMPRA (EMPRESA, NUMERO, EMISSAO, DATA_RECEBIMENTO, FORNECEDOR, DESCRICAO, "
                "VEICULO, FUNCIONARIO, STATUS, VALOR) VALUES (1, " +
                std::to_string(numero) + ", DATE '2024-06-10', DATE '2024-06-15', 30, 'PNEUS', 7, 35, '" +
                (fechada ? "Fechada" : "Pendente") + "', 350)");
        if (fechada) {
            for (int parcela : {1, 2}) {
                tituloPagar(titulo(numero, parcela));
            }
        }
    }
    // Builds the title in memory only. ordemGravada stores it through tituloPagar and the tests
    // pass an equal one to pagamentoPagar to pay it, so both must name the same number and
    // instalment. The supplier is left at its default, which is 30 in the rows read back.
    static TituloPagarTeste titulo(int numero, int parcela) {
        TituloPagarTeste t;
        t.documento = QStringLiteral("OC");
        t.numero = numero;
        t.parcela = parcela;
        t.valor = 175;
        t.referencia = QStringLiteral("PNEUS");
        return t;
    }
    QStringList titulos() {
        return linhas(QStringLiteral("SELECT FORNECEDOR, NUMERO, PARCELA FROM MOV_CONTAS_PAGAR WHERE DOCUMENTO = 'OC' "
                                     "ORDER BY NUMERO, PARCELA"));
    }
};

// A new order takes the generator's number inside the save (another workstation may have taken
// the one shown) unless a free number below it was typed; the order printed is the one stored.
TEST_F(OrdemCompraTest, ANewOrderIsStoredUnderTheGeneratorsNumberAndThatOrderIsPrinted) {
    struct Caso {
        const char* nome;
        QString numero;      // typed; empty: none
        bool outraEstacao;   // another workstation stores the shown number before the save
        int gravado;
    };
    // The cases share one generator, so their order counts. It starts at 7, which the first case
    // uses; the second shows 8, loses it to the other workstation and stores 9; the typed 3 uses
    // up nothing; so 40 falls back to 10. Moving or adding a case can shift the numbers after it.
    const Caso casos[] = {
        {"the generator's number", {}, false, 7},
        {"another workstation took the number shown", {}, true, 9},
        {"a free number in a gap is kept", QStringLiteral("3"), false, 3},
        {"a number above the next takes the generator's", QStringLiteral("40"), false, 10},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ImpressaoDosSubstituta impressao;
        auto j = abre();
        Driver d(j.get());
        if (!c.numero.isEmpty()) {
            d.digita(QStringLiteral("edtnumero"), c.numero);
        }
        const QString mostrado = d.texto(QStringLiteral("edtnumero"));
        digitaOrdem(d);
        if (c.outraEstacao) {
            // Takes the number from the generator as the other workstation would. Getting the
            // shown number, 8, proves that opening the window only looked at the generator; had it
            // used one up, this call would return 9.
            const int n = static_cast<int>(gera_proximo_codigo(banco(), QStringLiteral("MOV_ORDEM_COMPRA_001")));
            executa("INSERT INTO MOV_ORDEM_COMPRA (EMPRESA, NUMERO, EMISSAO, DESCRICAO, FUNCIONARIO, STATUS) VALUES "
                    "(1, " + std::to_string(n) + ", DATE '2024-06-20', 'OUTRA', 35, 'Pendente')");
            EXPECT_EQ(QString::number(n), mostrado);
        }
        grava(d);
        // A number replaced during the save is not announced: no message is expected in any of the
        // cases.
        EXPECT_EQ(mensagens(), QStringList());
        const QString n = QString::number(c.gravado);
        EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, FORNECEDOR, VEICULO, KM_IDA, EMISSAO, DESCRICAO, FUNCIONARIO, "
                                        "STATUS FROM MOV_ORDEM_COMPRA WHERE DESCRICAO = 'PNEUS'")),
                  QStringList{n + QStringLiteral("|30|7|1200|2024-06-20|PNEUS|35|Pendente")});
        // The printing is recorded with the order number, so in the second case "btnordem_compra
        // 9" is expected although the window showed 8.
        EXPECT_EQ(impressao.cliques, QStringList{QStringLiteral("btnordem_compra ") + n});
        j->reject();
        // The next case finds its order by the same description, so this one must be gone by then.
        // The other workstation's order 8, described as OUTRA, stays and does not disturb the
        // query.
        executa("DELETE FROM MOV_ORDEM_COMPRA WHERE DESCRICAO = 'PNEUS'");
    }
}

// A person typed as supplier or employee without that role is refused by name and cleared; the
// order is not saved without a description or an employee.
TEST_F(OrdemCompraTest, PeopleWithoutTheirRoleAndMissingFieldsAreRefused) {
    {
        auto j = abre();
        Driver d(j.get());
        d.digita(QStringLiteral("edtfornecedor"), QStringLiteral("35"));
        // The role is checked when the focus leaves the field, so each wrong person is followed by
        // a move to another control.
        d.foca(QStringLiteral("edtveiculo"));
        d.digita(QStringLiteral("edtfuncionario"), QStringLiteral("30"));
        d.foca(QStringLiteral("edtobservacao"));
        EXPECT_EQ(mensagens(),
                  (QStringList{QStringLiteral("Atenção: JOAO MOTORISTA não está configurado como Fornecedor. Verifique..."),
                               QStringLiteral("Atenção: FORNECEDOR UM não está configurado como Funcionário. Verifique...")}));
        EXPECT_EQ(d.texto(QStringLiteral("edtfornecedor")), QString());
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_funcionario")), QString());
        j->reject();
    }
    const struct {
        // `limpo` serves twice: it is the field digitaOrdem leaves out and the one that must have
        // the focus after the refused save.
        const char* limpo;
        const char* mensagem;
    } casos[] = {
        {"edtdescricao", "Descrição da Ordem de Compra não informado. Preencha o campo para poder salvar o registro..."},
        {"edtfuncionario", "Funcionário não informado. Preencha o campo para poder salvar o registro..."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.limpo);
        ImpressaoDosSubstituta impressao;
        auto j = abre();
        Driver d(j.get());
        digitaOrdem(d, QString::fromLatin1(c.limpo));
        mensagens();
        grava(d);
        // section drops the text up to the first ": ", the caption of the message, and keeps the
        // rest. With no message at all value(0) is an empty string, so the check fails instead of
        // reading past the list.
        EXPECT_EQ(mensagens().value(0).section(QStringLiteral(": "), 1), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(d.focado(), QString::fromLatin1(c.limpo));
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_ORDEM_COMPRA")), QStringList{QStringLiteral("0")});
        j->reject();
    }
}

// A closed order's supplier changed: refused while any of its titles was paid; otherwise the
// titles go to the new supplier in the same save, so the order is never owed twice.
TEST_F(OrdemCompraTest, ASupplierChangeIsRefusedOverAPaidTitleAndOtherwiseTakesTheTitles) {
    const QString recusa = QStringLiteral(
        "Atenção: A Ordem de Compra do Fornecedor FORNECEDOR UM\rpossuí Títulos que já foram Pagos Parcialmente ou "
        "Integralmente. Impossível Alterar o Fornecedor da Ordem de Compra");
    const struct {
        const char* nome;
        bool pago;
        QStringList mensagens;
        QString fornecedor;
        QStringList titulos;
    } casos[] = {
        {"a paid title refuses", true, {recusa}, QStringLiteral("30"), {"30|5|1", "30|5|2"}},
        {"unpaid titles follow", false, {}, QStringLiteral("34"), {"34|5|1", "34|5|2"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char* t : {"MOV_IT_CONTAS_PAGAR", "MOV_CONTAS_PAGAR", "MOV_ORDEM_COMPRA"}) {
            executa(std::string("DELETE FROM ") + t);
        }
        ordemGravada(5, true);
        if (c.pago) {
            // Only 50 of the first instalment's 175 is paid, which leaves the 125 written below: a
            // part payment on one title must be enough to hold back the whole order, the unpaid
            // second instalment included.
            pagamentoPagar(titulo(5, 1), 1, 50, kCaixa, kDinheiro);
            executa("UPDATE MOV_CONTAS_PAGAR SET SALDO = 125, SALDO_LIQUIDO = 125 WHERE NUMERO = 5 AND PARCELA = 1");
        }
        ImpressaoDosSubstituta impressao;
        numero_documento = 5;
        auto j = abre();
        Driver d(j.get());
        EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));
        d.clica(QStringLiteral("btnalterar"));
        d.digita(QStringLiteral("edtfornecedor"), QStringLiteral("34"));
        mensagens();
        grava(d);
        EXPECT_EQ(mensagens(), c.mensagens);
        EXPECT_EQ(linhas(QStringLiteral("SELECT FORNECEDOR FROM MOV_ORDEM_COMPRA WHERE NUMERO = 5")),
                  QStringList{c.fornecedor});
        EXPECT_EQ(titulos(), c.titulos);
        j->reject();
        confereContas();
        conferePagar();
    }
}

// Deleting a closed order warns that its instalments are reversed and passes the cheque gate:
// refused there, everything stays; let through, the titles and their payments go and the cash
// line is reversed.
TEST_F(OrdemCompraTest, DeletingAClosedOrderPassesTheGateAndTakesTheTitlesAndPayments) {
    const QString aviso = QStringLiteral(
        "Atenção: Excluíndo a Ordem de Compra do Fornecedor FORNECEDOR UM\ro Sistema irá Estornar todas as Parcelas do "
        "Contas a Pagar.");
    for (const bool liberado : {false, true}) {
        SCOPED_TRACE(liberado ? "let through" : "refused by the gate");
        for (const char* t : {"MOV_IT_CONTAS_PAGAR", "MOV_CONTAS_PAGAR", "MOV_ORDEM_COMPRA"}) {
            executa(std::string("DELETE FROM ") + t);
        }
        ordemGravada(5, true);
        pagamentoPagar(titulo(5, 1), 1, 175, kCaixa, kDinheiro);
        executa("UPDATE MOV_CONTAS_PAGAR SET SALDO = 0, SALDO_LIQUIDO = 0 WHERE NUMERO = 5 AND PARCELA = 1");
        // Taken after the payment, and fresh in each pass, because the loop clears the titles but
        // not the account. Let through, the account must end 175 above this figure.
        const double caixa = saldoConta(kCaixa);
        QString chave;
        // Takes the place of the cheque window: when it is opened, the lambda notes the globals
        // handed over and gives the answer through `confirmado`. `chave` stays empty if the gate
        // is never opened, so comparing it also proves that the gate was asked.
        TelaQueAbre gate(kSituacao, [&] {
            chave = tipo_documento + QLatin1Char('|') + QString::number(fornecedor_selecionado) + QLatin1Char('|') +
                    QString::number(numero_documento) + QLatin1Char('|') + serie_documento + QLatin1Char('|') +
                    tipo_movimento_cheque;
            confirmado = liberado;
        });
        numero_documento = 5;
        auto j = abre();
        Driver d(j.get());
        mensagens();
        // Both get yes in both passes, so the gate alone decides the outcome.
        messages().answers = {true, true};  // the notice, then the question
        comJanelas([&d] { d.clica(QStringLiteral("btnexcluir")); });
        EXPECT_EQ(mensagens().value(0), aviso);
        EXPECT_EQ(chave, QStringLiteral("OC|30|5|1|Compra/Despesa"));
        if (liberado) {
            EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_ORDEM_COMPRA")), QStringList{"0"});
            EXPECT_EQ(titulos(), QStringList());
            EXPECT_NEAR(saldoConta(kCaixa), caixa + 175, 0.005);
        } else {
            EXPECT_EQ(linhas(QStringLiteral("SELECT STATUS FROM MOV_ORDEM_COMPRA")), QStringList{"Fechada"});
            EXPECT_EQ(titulos(), (QStringList{"30|5|1", "30|5|2"}));
            EXPECT_NEAR(saldoConta(kCaixa), caixa, 0.005);
        }
        j->reject();
        confereContas();
    }
}

// F4 in the number opens the lookup on the latest 19 orders, standing on the newest; the chosen
// order opens read-only with its vehicle.
TEST_F(OrdemCompraTest, TheLookupFromTheNumberOpensTheChosenOrder) {
    // The 19 latest of 25 orders are 7 to 25, oldest first: row 0 is order 7, row 1 order 8, row
    // 18 order 25. Only order 8 has a vehicle, so the plate shown at the end can come from no
    // other order.
    for (int n = 1; n <= 25; ++n) {
        executa("INSERT INTO MOV_ORDEM_COMPRA (EMPRESA, NUMERO, EMISSAO, FORNECEDOR, DESCRICAO, VEICULO, FUNCIONARIO, "
                "STATUS) VALUES (1, " +
                std::to_string(n) + ", DATE '2024-06-01', 30, 'ORDEM " + std::to_string(n) + "', " +
                (n == 8 ? "7" : "NULL") + ", 35, 'Pendente')");
    }
    auto j = abre();
    Driver d(j.get());
    d.foca(QStringLiteral("edtnumero"));
    const QStringList abertas = comJanelas([&d] { d.tecla(Qt::Key_F4); },
                                           {[](Driver& c) {
                                               auto* grade = c.controle<QTableView>(QStringLiteral("dbconsulta"));
                                               // An ASSERT in a lambda leaves only the lambda; it
                                               // prevents the use of a null grid, while the test
                                               // itself goes on to the checks after comJanelas.
                                               ASSERT_NE(grade, nullptr);
                                               EXPECT_EQ(grade->model()->rowCount(), 19);
                                               EXPECT_EQ(grade->currentIndex().row(), 18);
                                               c.foca(QStringLiteral("dbconsulta"));
                                               grade->setCurrentIndex(grade->model()->index(1, 0));
                                               c.tecla(Qt::Key_Return);
                                           }});
    EXPECT_EQ(abertas, QStringList{QStringLiteral("frmcons_ordem_compra")});
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("8"));
    EXPECT_EQ(d.texto(QStringLiteral("edtplaca_veiculo")), QStringLiteral("ABC-1234"));
    EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));
    j->reject();
}

}  // namespace
}  // namespace zx::test
