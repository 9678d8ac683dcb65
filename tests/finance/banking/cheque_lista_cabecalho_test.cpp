// The header of the two windows that list one bank account's cheques (the release of deposits
// and the clearing of the company's own cheques): every field of the account chosen, and the
// account chosen again with F11.
#include "cheque_ciclo_test.h"

#include "common/uglobal.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>

namespace zx::test {
namespace {

// Gives one account its contact fields, so that the two accounts compared differ in every kind of
// field: filled, empty and equal.
class CabecalhoListaChequesTest : public CicloChequeTest {
protected:
    void SetUp() override {
        CicloChequeTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // Only account 2, kBanco, is changed. The investment account keeps these three empty, so
        // going from one to the other shows whether F11 clears old text.
        executa("UPDATE CAD_CONTA SET NOME_CONTATO = 'GERENTE PAULO', FONE = '1132325555', FAX = '1132326666' "
                "WHERE EMPRESA = 1 AND CADASTRO = 2");
    }
};

TEST_F(CabecalhoListaChequesTest, EachListWindowShowsTheChosenAccountWholeAndF11ChoosesAnother) {
    // The order matters: the lists below are compared with these fields position by position.
    const char* const campos[] = {"edtdescricao", "edtnome_contato", "edtfone", "edtfax", "edtagencia", "edtnumero_conta"};
    const QStringList banco{QStringLiteral("BANCO"), QStringLiteral("GERENTE PAULO"), QStringLiteral("1132325555"),
                            QStringLiteral("1132326666"), QStringLiteral("1234-5"), QStringLiteral("99887-0")};
    const QStringList aplicacao{QStringLiteral("APLICACAO"), QString(), QString(), QString(), QStringLiteral("1234-5"),
                                QStringLiteral("7700-1")};
    for (const char* tela : {"frmmov_cheque_recebido_deposito_liberacao", "frmmov_cheque_emitido_baixa"}) {
        SCOPED_TRACE(tela);
        const auto cabecalho = [&](Driver& d) {
            QStringList r;
            for (const char* c : campos) {
                r << d.texto(QString::fromLatin1(c));
            }
            return r;
        };
        {
            // The account lookup is replaced before the window opens, because the window asks for
            // the account as it is shown.
            TelaSubstituta conta(QStringLiteral("frmcons_conta"), kBanco);
            Driver& d = abre(QString::fromLatin1(tela));
            EXPECT_EQ(cabecalho(d), banco);
            // The choice is also kept in this global, which has to follow the header.
            EXPECT_EQ(conta_selecionada, kBanco);
        }
        {
            // The first substitute ended with its block; the window is still open, so driver_
            // reaches it.
            TelaSubstituta conta(QStringLiteral("frmcons_conta"), kAplicacao);
            driver_->tecla(Qt::Key_F11);
            QCoreApplication::processEvents();
            EXPECT_EQ(cabecalho(*driver_), aplicacao);
            EXPECT_EQ(conta_selecionada, kAplicacao);
        }
    }
}

}  // namespace
}  // namespace zx::test
