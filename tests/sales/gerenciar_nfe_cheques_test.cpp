// The cheques that settled an invoice's instalments go with its cancellation or voiding, in the
// same save; those of other invoices, and those of an invoice the authority did not take, stay.

#include "gerenciar_nfe_teste.h"

#include "support/schemas.h"
#include "support/scripted_messages.h"

#include <QTableView>

#include <string>
#include <vector>

namespace zx::test {
namespace {

class ChequesNFeTest : public GerenciarNFeTest {
protected:
    // Cheque `cheque` settling instalment 1 of invoice `numero` (exit: received through the
    // receivables; entry: issued through the payables).
    void chequeDaNota(bool entrada, int numero, int cheque) {
        const std::string n = std::to_string(numero), c = std::to_string(cheque);
        if (entrada) {
            executa("INSERT INTO MOV_CHEQUE_EMITIDO (EMPRESA, NUMERO, STATUS, VALOR) VALUES (1, " + c + ", 'Pendente', 1)");
            executa("INSERT INTO MOV_IT_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, SEQ, "
                    "CHEQUE_EMITIDO, VALOR_PAGO) VALUES (1, 'NE', 1, " + n + ", '1', 1, " + c + ", " + c + ", 1)");
        } else {
            executa("INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, CLIENTE, STATUS, VALOR) VALUES (1, " + c +
                    ", 1, 'Pendente', 1)");
            executa("INSERT INTO MOV_IT_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, PARCELA, SEQ, "
                    "CHEQUE_RECEBIDO, VALOR_PAGO) VALUES (1, 'NF', 'NF', 1, " + n + ", '1', 1, " + c + ", " + c + ", 1)");
        }
    }
    QStringList cheques(bool entrada) {
        return linhas(QString::fromLatin1(entrada ? "SELECT NUMERO FROM MOV_CHEQUE_EMITIDO ORDER BY NUMERO"
                                                  : "SELECT NUMERO FROM MOV_CHEQUE_RECEBIDO ORDER BY NUMERO"));
    }
    static std::function<void(Driver&)> razao() {
        return [](Driver& p) {
            p.digita(QStringLiteral("edtprocura"), QStringLiteral("Lançada em duplicidade"));
            p.clica(QStringLiteral("btnok"));
        };
    }
};

TEST_F(ChequesNFeTest, CancellingOrVoidingDeletesTheInvoicesChequesOnlyWhenTheAuthorityTookIt) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    inicia();
    struct Caso {
        const char* nome;
        int numero;
        bool entrada;
        bool cancela;          // else voids
        bool autoridade_fora;  // the simulator is gone before the click
    };
    // The last case stops the simulator.
    const std::vector<Caso> casos = {
        {"voiding a sale", 5, false, false, false},
        {"voiding an entry invoice", 6, true, false, false},
        {"cancelling a sale", 7, false, true, false},
        {"a voiding the authority never answered", 8, false, false, true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        for (const char* t : {"MOV_IT_CONTAS_RECEBER", "MOV_IT_CONTAS_PAGAR", "MOV_CHEQUE_RECEBIDO", "MOV_CHEQUE_EMITIDO"}) {
            executa(std::string("DELETE FROM ") + t);
        }
        const int n = caso.numero;
        nota(n, QStringLiteral("NFE Gerada"));
        executa(std::string("UPDATE MOV_NOTA_FISCAL_VENDA SET NOTA_FISCAL_ENTRADA = '") + (caso.entrada ? "2" : "1") +
                "' WHERE NUMERO = " + std::to_string(n));
        chequeDaNota(caso.entrada, n, n * 10 + 1);
        chequeDaNota(caso.entrada, n, n * 10 + 2);
        chequeDaNota(caso.entrada, n + 50, 900 + n);
        auto j = janela();
        Driver d(j.get());
        auto* grade = d.controle<QTableView>(QStringLiteral("dbnota_fiscal_venda"));
        d.tecla(Qt::Key_F7);
        if (caso.cancela) {
            autorizaFora(n);
            messages().answers = {true};
            d.clica(QStringLiteral("btnconsultar_nfe"));
            d.tecla(Qt::Key_F9);
        }
        ASSERT_EQ(grade->model()->rowCount(), 1);
        if (caso.autoridade_fora) {
            sim.reset();
        }
        mensagens();
        messages().answers = {true, false};
        comJanelas([&] { d.clica(QString::fromLatin1(caso.cancela ? "btncancelar" : "btninutilizar")); }, {razao()});
        const QStringList m = mensagens();
        EXPECT_EQ(m.value(1).contains(QStringLiteral("com Sucesso")), !caso.autoridade_fora)
            << m.join(QStringLiteral(" || ")).toStdString();
        const QString outro = QString::number(900 + n);
        const QStringList ficam = caso.autoridade_fora
                                      ? QStringList{QString::number(n * 10 + 1), QString::number(n * 10 + 2), outro}
                                      : QStringList{outro};
        EXPECT_EQ(cheques(caso.entrada), ficam);
    }
}

}  // namespace
}  // namespace zx::test
