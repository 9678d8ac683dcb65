// The deposit list typed as a user types it: cell by cell with Enter, the row posted when Enter
// leaves its last typed cell and a new row opens. A row that names no registered cheque must
// not stay behind in the list.
#include "cheque_ciclo_test.h"

#include "app/udm.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QTableView>
#include <QTest>

namespace zx::test {
namespace {

const QString kTelaDeposito = QStringLiteral("frmmov_cheque_recebido_deposito");

class DepositoChequeTeclasTest : public CicloChequeTest {
protected:
    void SetUp() override {
        CicloChequeTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        chequeRecebido({.numero = 1, .numero_cheque = 1001, .valor = 100, .titular = QStringLiteral("TITULAR UM")});
        chequeRecebido({.numero = 2, .numero_cheque = 1002, .valor = 50.25, .titular = QStringLiteral("TITULAR DOIS")});
    }

    // Each cell's text and Enter, into whatever the grid has open.
    static void celula(const QString& texto) {
        for (const QChar c : texto) {
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // Bank, agency, account and cheque number of one row, typed from the "Banco" cell.
    static void linha(int cheque) {
        for (const QString& t : {QStringLiteral("1"), QStringLiteral("ag1"), QStringLiteral("cc1"), QString::number(cheque)}) {
            celula(t);
        }
    }
    QStringList grade(Driver& d, int col) {
        QCoreApplication::processEvents();
        return textosColuna(d.controle<QTableView>(QStringLiteral("dbcheque_recebido")), col);
    }
};

TEST_F(DepositoChequeTeclasTest, ARowNamingNoChequeGoesAwayWhenEnterLeavesIt) {
    struct Caso {
        const char* nome;
        std::vector<int> digitados;
        QStringList titulares;  // the holders listed afterwards, the open new row included
        QString total;
    };
    const Caso casos[] = {
        {"the only row", {1099}, {QString()}, QStringLiteral("0,00")},
        {"between two cheques", {1001, 1099, 1002},
         {QStringLiteral("TITULAR UM"), QStringLiteral("TITULAR DOIS"), QString()}, QStringLiteral("150,25")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Driver& d = abre(kTelaDeposito);
        d.digita(QStringLiteral("edtconta"), QString::number(kBanco));
        d.tecla(Qt::Key_Return);
        QApplication::setActiveWindow(d.janela());
        d.foca(QStringLiteral("dbcheque_recebido"));
        QCoreApplication::processEvents();
        mensagens();
        for (int n : c.digitados) {
            linha(n);
        }
        EXPECT_EQ(mensagens(), QStringList());
        EXPECT_EQ(grade(d, 6), c.titulares);
        EXPECT_EQ(d.texto(QStringLiteral("edttotal")), c.total);
    }
}

TEST_F(DepositoChequeTeclasTest, ARowRetypedToNameNoChequeGoesAwayAndLeavesTheOthers) {
    Driver& d = abre(kTelaDeposito);
    d.digita(QStringLiteral("edtconta"), QString::number(kBanco));
    d.tecla(Qt::Key_Return);
    QApplication::setActiveWindow(d.janela());
    d.foca(QStringLiteral("dbcheque_recebido"));
    QCoreApplication::processEvents();
    linha(1001);
    linha(1002);
    auto* g = d.controle<QTableView>(QStringLiteral("dbcheque_recebido"));
    // Up leaves the untouched new row; the first row's cheque number is typed again.
    QTest::keyClick(g, Qt::Key_Up);
    QTest::keyClick(g, Qt::Key_Up);
    QCoreApplication::processEvents();
    g->setCurrentIndex(g->model()->index(0, 4));
    mensagens();
    celula(QStringLiteral("1099"));
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(grade(d, 6).value(0), QStringLiteral("TITULAR DOIS"));
    EXPECT_FALSE(grade(d, 6).contains(QStringLiteral("TITULAR UM")));
    EXPECT_EQ(d.texto(QStringLiteral("edttotal")), QStringLiteral("50,25"));
    messages().answers.clear();
    messages().answers.push_back(true);
    d.clica(QStringLiteral("btngravar"));
    QCoreApplication::processEvents();
    EXPECT_EQ(coluna(1, "STATUS"), QStringLiteral("Pendente"));
    EXPECT_EQ(coluna(2, "STATUS"), QStringLiteral("Depósito Pendente"));
}

TEST_F(DepositoChequeTeclasTest, EnterOnTheAgencyOfAnEmptyLastRowEndsTheTypingAtGravar) {
    Driver& d = abre(kTelaDeposito);
    d.digita(QStringLiteral("edtconta"), QString::number(kBanco));
    d.tecla(Qt::Key_Return);
    QApplication::setActiveWindow(d.janela());
    d.foca(QStringLiteral("dbcheque_recebido"));
    QCoreApplication::processEvents();
    linha(1001);
    auto* g = d.controle<QTableView>(QStringLiteral("dbcheque_recebido"));
    celula(QString());  // no bank: on to the agency, the bank's name passed over
    EXPECT_EQ(g->currentIndex().column(), 2);
    celula(QString());
    EXPECT_EQ(d.focado(), QStringLiteral("btngravar"));
    // The empty row is gone; the listed cheque stays for the deposit.
    EXPECT_EQ(grade(d, 6), QStringList{QStringLiteral("TITULAR UM")});
    mensagens();
    messages().answers.clear();
    messages().answers.push_back(true);
    d.tecla(Qt::Key_F10);
    QCoreApplication::processEvents();
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Confirmação: Desejas Realmente Depositar os Cheques dos Clientes para a Conta Bancária ?")});
    EXPECT_EQ(coluna(1, "STATUS"), QStringLiteral("Depósito Pendente"));
}

TEST_F(DepositoChequeTeclasTest, GravarWithOnlyARowNamingNoChequeSaysNothingWasListed) {
    Driver& d = abre(kTelaDeposito);
    d.digita(QStringLiteral("edtconta"), QString::number(kBanco));
    d.tecla(Qt::Key_Return);
    QApplication::setActiveWindow(d.janela());
    d.foca(QStringLiteral("dbcheque_recebido"));
    QCoreApplication::processEvents();
    linha(1099);
    mensagens();
    messages().answers.clear();
    messages().answers.push_back(true);
    d.clica(QStringLiteral("btngravar"));
    QCoreApplication::processEvents();
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: Nenhum Cheque do Cliente foi Informado. Verifique...")});
}

}  // namespace
}  // namespace zx::test
