// The searches of the statement's cheque lists keep to the account and the states the list was
// opened for: by cheque number, customer or supplier, holder or payee and due date, and paging
// back, where cheques of the cash account in the same states sit beside the bank's.
#include "app/registro_telas.h"
#include "common/geradores.h"
#include "common/uglobal.h"
#include "finance/payables/fixture_pagar.h"
#include "finance/receivables/consulta_teste.h"
#include "forms/estado_consulta.h"
#include "support/scripted_messages.h"

#include <QTableView>
#include <QTest>

#include <functional>
#include <set>

namespace zx::test {
namespace pesquisa_cheques_extrato {

const char* const kEstados[] = {"Pendente", "Depósito Pendente", "Repassado", "Cheque s/ Fundo", "Devolvido"};
const char* const kNomes[] = {"ANA", "MARIA", "ZECA"};

// Customer cheques 1..40 on the bank account, state and name in turn, printed numbers 1000 + n,
// holders "TITULAR nn", due 01/07/2024 + n days; 41..50 on the cash account, "Pendente" and
// "Depósito Pendente" in turn, customer "MARIA CAIXA", printed numbers 2000 + n, due later.
struct Recebido {
    int n;
    int conta;
    QString estado;
};

class PesquisaChequesExtratoTest : public ConsultaTeste<ContasPagarTest> {
protected:
    void SetUp() override {
        ConsultaTeste::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        executa("INSERT INTO CAD_BANCO (CADASTRO, NOME) VALUES (1, 'BANCO DO BRASIL')");
        for (int n = 1; n <= 50; ++n) {
            const bool caixa = n > 40;
            const Recebido r{n, caixa ? kCaixa : kBanco,
                             QString::fromUtf8(caixa ? kEstados[n % 2 == 0 ? 0 : 1] : kEstados[n % 5])};
            recebidos_.push_back(r);
            executa(QStringLiteral("INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, BANCO, AGENCIA, NUMERO_CONTA, "
                                   "NUMERO_CHEQUE, EMISSAO, VENCIMENTO, VALOR, CLIENTE, NOME_CLIENTE, TITULAR, "
                                   "REFERENCIA, STATUS, CONTA) VALUES (1, %1, 1, 'AG', 'CC', %2, DATE '2024-06-01', "
                                   "DATEADD(%1 DAY TO DATE '2024-07-01'), %1, 12, '%3', 'TITULAR %4', 'VENDA', '%5', %6)")
                        .arg(n)
                        .arg(numeroRecebido(n))
                        .arg(caixa ? QStringLiteral("MARIA CAIXA") : QString::fromLatin1(kNomes[n % 3]))
                        .arg(n, 2, 10, QLatin1Char('0'))
                        .arg(r.estado)
                        .arg(r.conta)
                        .toStdString());
            gera_proximo_codigo(banco(), QStringLiteral("MOV_CHEQUE_RECEBIDO"));
        }
        // Company cheques 1..12 on the bank, "Pendente" and "Baixado" in turn; 13..16 pending on
        // the cash account.
        for (int n = 1; n <= 16; ++n) {
            ChequeEmitidoTeste c;
            c.numero = n;
            c.conta = n > 12 ? kCaixa : kBanco;
            c.numero_cheque = numeroEmitido(n);
            c.status = n <= 12 && n % 2 == 0 ? QStringLiteral("Baixado") : QStringLiteral("Pendente");
            c.vencimento = QDate(2024, 7, 1).addDays(n);
            c.destinatario = QStringLiteral("DESTINO %1").arg(n, 2, 10, QLatin1Char('0'));
            chequeEmitido(c);
        }
    }
    void TearDown() override {
        filtro_relatorio.clear();
        ConsultaTeste::TearDown();
    }
    static int numeroRecebido(int n) { return (n > 40 ? 2000 : 1000) + n; }
    static int numeroEmitido(int n) { return (n > 12 ? 2000 : 900) + n; }

    Driver& abreLista(const char* tela, const char* filtro) {
        filtro_relatorio = QString::fromUtf8(filtro);
        conta_selecionada = kBanco;
        return abreConsulta(QString::fromLatin1(tela));
    }
    // The printed numbers the grid shows, in number order.
    QStringList numeros(int coluna_numero) {
        QStringList r = coluna(coluna_numero);
        std::sort(r.begin(), r.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
        return r;
    }
    // The bank's customer cheques in the list's states that `fica` keeps, as printed numbers.
    QStringList esperados(const std::set<QString>& estados, const std::function<bool(int)>& fica) const {
        QStringList r;
        for (const Recebido& c : recebidos_) {
            if (c.conta == kBanco && estados.count(c.estado) && fica(c.n)) {
                r << QString::number(numeroRecebido(c.n));
            }
        }
        return r;
    }

    std::vector<Recebido> recebidos_;
};

TEST_F(PesquisaChequesExtratoTest, EverySearchOfTheCustomersListsKeepsTheAccountAndItsStates) {
    const std::set<QString> emMaos{QStringLiteral("Pendente"), QStringLiteral("Cheque s/ Fundo")};
    const std::set<QString> depositados{QStringLiteral("Depósito Pendente")};
    struct Caso {
        const char* nome;
        const char* filtro;
        std::set<QString> estados;
        Qt::Key caixa;  // the search box ticked first; Qt::Key_unknown: none
        const char* texto;
        std::function<bool(int)> fica;
    };
    const auto nome = [](int n) { return QString::fromLatin1(kNomes[n % 3]); };
    const Caso casos[] = {
        {"in hand, from a printed number", "PENDENTE E CHEQUE S/ FUNDO", emMaos, Qt::Key_unknown, "1020",
         [](int n) { return 1000 + n >= 1020; }},
        {"in hand, from a customer's name", "PENDENTE E CHEQUE S/ FUNDO", emMaos, Qt::Key_unknown, "MARIA",
         [&](int n) { return nome(n) >= QStringLiteral("MARIA"); }},
        {"in hand, from a holder", "PENDENTE E CHEQUE S/ FUNDO", emMaos, Qt::Key_F3, "TITULAR 30",
         [](int n) { return n >= 30; }},
        {"in hand, from a due date", "PENDENTE E CHEQUE S/ FUNDO", emMaos, Qt::Key_F4, "15072024",
         [](int n) { return n >= 14; }},
        {"deposited, from a printed number", "DEPOSITO PENDENTE", depositados, Qt::Key_unknown, "1010",
         [](int n) { return 1000 + n >= 1010; }},
        {"deposited, from a due date", "DEPOSITO PENDENTE", depositados, Qt::Key_F4, "05072024",
         [](int n) { return n >= 4; }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Driver& l = abreLista("frmmov_extrato_financeiro_cheque_recebido", c.filtro);
        EXPECT_EQ(numeros(3), esperados(c.estados, [](int) { return true; })) << "on opening";
        if (c.caixa != Qt::Key_unknown) {
            l.tecla(c.caixa);
        }
        pesquisa(QString::fromUtf8(c.texto));
        EXPECT_EQ(numeros(3), esperados(c.estados, c.fica));
        // Paging back from the first row reads the rows before it, still of this list only.
        l.foca(QStringLiteral("dbconsulta"));
        grade()->setCurrentIndex(grade()->model()->index(0, 0));
        l.tecla(Qt::Key_Up);
        for (const QString& numero : coluna(3)) {
            EXPECT_LT(numero.toInt(), 2000) << "a cash account cheque after paging back";
        }
        for (const QString& estado : coluna(6)) {
            EXPECT_TRUE(c.estados.count(estado)) << estado.toStdString();
        }
        j->reject();
    }
}

TEST_F(PesquisaChequesExtratoTest, EverySearchOfTheCompanyChequesKeepsTheAccountAndThePendingOnes) {
    struct Caso {
        const char* nome;
        Qt::Key caixa;
        const char* texto;
        std::function<bool(int)> fica;
    };
    const Caso casos[] = {
        {"from a printed number", Qt::Key_unknown, "905", [](int n) { return n >= 5; }},
        {"from a payee", Qt::Key_F3, "DESTINO 07", [](int n) { return n >= 7; }},
        {"from a due date", Qt::Key_F4, "08072024", [](int n) { return n >= 7; }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Driver& l = abreLista("frmmov_extrato_financeiro_cheque_emitido", "");
        if (c.caixa != Qt::Key_unknown) {
            l.tecla(c.caixa);
        }
        pesquisa(QString::fromUtf8(c.texto));
        QStringList esperado;
        for (int n = 1; n <= 12; ++n) {
            if (n % 2 == 1 && c.fica(n)) {
                esperado << QString::number(numeroEmitido(n));
            }
        }
        EXPECT_EQ(numeros(2), esperado);
        j->reject();
    }
}

}  // namespace pesquisa_cheques_extrato
}  // namespace zx::test
