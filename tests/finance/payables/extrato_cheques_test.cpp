// The lists of an account's cheques behind the statement's totals: which cheques each holds,
// bounced ones in red, a chosen cheque opening its entry with the list left open, and the
// print of every cheque of the list with the statement's total.
#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "finance/payables/fixture_pagar.h"
#include "forms/estado_consulta.h"
#include "forms/relatorio.h"
#include "platform/report/report_fixtures.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <set>

namespace zx::test {
namespace cheques_extrato {

// Customer cheques 1..60 of the bank account in turn "Pendente", "Cheque s/ Fundo" and
// "Depósito Pendente", worth n + 0.25, printed numbers 1000 + n; besides them cheques of the
// cash account and a passed-on one that no list of the bank shows.
const char* status_recebido(int n) {
    return n % 3 == 1 ? "Pendente" : n % 3 == 2 ? "Cheque s/ Fundo" : "Depósito Pendente";
}

class ChequesExtratoTest : public ContasPagarTest {
protected:
    void SetUp() override {
        ContasPagarTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        empresa("CONTROLA_FLUXO_CAIXA = '1'");
        executa("INSERT INTO CAD_BANCO (CADASTRO, NOME) VALUES (1, 'BANCO DO BRASIL')");
        for (int n = 1; n <= 63; ++n) {
            const int conta = n > 61 ? kCaixa : kBanco;
            const char* status = n == 61 ? "Repassado" : status_recebido(n);
            executa(QStringLiteral("INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, BANCO, AGENCIA, NUMERO_CONTA, "
                                   "NUMERO_CHEQUE, EMISSAO, VENCIMENTO, VALOR, CLIENTE, NOME_CLIENTE, TITULAR, "
                                   "REFERENCIA, STATUS, CONTA) VALUES (1, %1, 1, 'AG', 'CC', %2, DATE '2024-06-01', "
                                   "DATEADD(%1 DAY TO DATE '2024-07-01'), %3, 12, 'MARIA DAS DORES', 'TITULAR %1', "
                                   "'VENDA', '%4', %5)")
                        .arg(n)
                        .arg(1000 + n)
                        .arg(n + 0.25)
                        .arg(QString::fromUtf8(status))
                        .arg(conta)
                        .toStdString());
        }
        chequeEmitido({.numero = 1, .conta = kBanco, .numero_cheque = 901, .valor = 20});
        chequeEmitido({.numero = 2, .conta = kBanco, .numero_cheque = 902, .valor = 30.5});
        chequeEmitido({.numero = 3, .conta = kBanco, .numero_cheque = 903, .valor = 60, .status = QStringLiteral("Baixado")});
        chequeEmitido({.numero = 4, .conta = kCaixa, .numero_cheque = 904, .valor = 70});
    }
    void TearDown() override {
        d.reset();
        j.reset();
        forms::impressora_relatorios = {};
        filtro_relatorio.clear();
        ContasPagarTest::TearDown();
    }
    // A list opened as the statement opens it, for the bank account.
    Driver& abreLista(const char* tela, const char* filtro) {
        d.reset();
        j.reset();
        filtro_relatorio = QString::fromUtf8(filtro);
        conta_selecionada = kBanco;
        j = criaTela(QString::fromLatin1(tela));
        d = std::make_unique<Driver>(j.get());
        QCoreApplication::processEvents();
        return *d;
    }
    static QStringList coluna(Driver& l, int c) {
        return textosColuna(l.controle<QTableView>(QStringLiteral("dbconsulta")), c);
    }
    // The printed numbers of the cheques 1..63 that `fica` keeps, the 19 highest.
    static QStringList ultimos(const std::function<bool(int)>& fica, int base = 1000, int ate = 63) {
        QStringList r;
        for (int n = 1; n <= ate; ++n) {
            if (fica(n)) {
                r << QString::number(base + n);
            }
        }
        while (r.size() > 19) {
            r.removeFirst();
        }
        return r;
    }
    static std::function<void(Driver&)> naImpressora() {
        return [](Driver& p) {
            p.clica(QStringLiteral("rbImpressora"));
            p.controle<QComboBox>(QStringLiteral("cbtipo_papel_impressora"))->setCurrentText(QStringLiteral("Folha A4"));
            p.clica(QStringLiteral("btnok"));
        };
    }

    QTemporaryDir dir;
    std::unique_ptr<QDialog> j;
    std::unique_ptr<Driver> d;
};

TEST_F(ChequesExtratoTest, EachTotalsButtonOpensTheAccountsChequesOfItsKind) {
    struct Caso {
        const char* botao;
        const char* titulo;
        int coluna_numero;  // the grid column of the printed number
        QStringList numeros;
    };
    const Caso casos[] = {
        {"btntotal_cheque", "Consulta dos Cheques dos Clientes", 3,
         ultimos([](int n) { return n <= 60 && n % 3 != 0; })},
        {"btncheque_depositado", "Consulta dos Cheques dos Clientes", 3,
         ultimos([](int n) { return n <= 60 && n % 3 == 0; })},
        {"btncheque_nao_compensado", "Consulta dos Cheques Emitidos", 2, {QStringLiteral("901"), QStringLiteral("902")}},
    };
    TelaSubstituta contas(QStringLiteral("frmcons_conta"), kBanco);
    auto j = criaTela(QStringLiteral("frmmov_extrato_financeiro"));
    Driver t(j.get());
    QCoreApplication::processEvents();
    EXPECT_EQ(t.texto(QStringLiteral("edttotal_cheque")), QStringLiteral("1.210,00"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.botao);
        filtro_relatorio = QStringLiteral("OUTRO");
        QStringList numeros;
        QString titulo;
        std::set<QString> vermelhos, pretos;
        const QStringList abertas = comJanelas([&] { t.clica(QString::fromLatin1(c.botao)); },
                                               {[&](Driver& l) {
                                                   titulo = l.janela()->windowTitle();
                                                   numeros = coluna(l, c.coluna_numero);
                                                   auto* m = l.controle<QTableView>(QStringLiteral("dbconsulta"))->model();
                                                   for (int i = 0; i < m->rowCount(); ++i) {
                                                       const QColor cor =
                                                           m->index(i, 0).data(Qt::ForegroundRole).value<QColor>();
                                                       const QString status = m->index(i, 6).data().toString();
                                                       (cor == QColor(Qt::red) ? vermelhos : pretos).insert(status);
                                                   }
                                               }});
        EXPECT_EQ(abertas.size(), 1);
        EXPECT_EQ(titulo, QString::fromUtf8(c.titulo));
        EXPECT_EQ(numeros, c.numeros);
        EXPECT_EQ(conta_selecionada, kBanco);
        EXPECT_EQ(j->windowTitle(), titulo_tela_atual);
        if (c.coluna_numero == 3) {
            // Bounced cheques in red, the others not.
            EXPECT_FALSE(vermelhos.count(QStringLiteral("Pendente")) || vermelhos.count(QStringLiteral("Depósito Pendente")));
            if (QString::fromLatin1(c.botao) == QLatin1String("btntotal_cheque")) {
                EXPECT_EQ(vermelhos, std::set<QString>{QStringLiteral("Cheque s/ Fundo")});
            }
        }
    }
}

TEST_F(ChequesExtratoTest, ThePrintListsEveryChequeOfTheListWithTheStatementsTotal) {
    struct Caso {
        const char* tela;
        const char* filtro;
        const char* titulo;
        const char* conta;  // the header's label
        const char* quantos;  // "<count> Cheques"
        const char* total;    // the sum of the values
    };
    const Caso casos[] = {
        {"frmmov_extrato_financeiro_cheque_recebido", "PENDENTE E CHEQUE S/ FUNDO", "Relatório dos Cheques Recebidos",
         "Conta ==>", "40 Cheques", "1.210,00"},
        {"frmmov_extrato_financeiro_cheque_recebido", "DEPOSITO PENDENTE", "Relatório dos Cheques Recebidos", "Conta ==>",
         "20 Cheques", "635,00"},
        {"frmmov_extrato_financeiro_cheque_emitido", "", "Relatório dos Cheques Emitidos (Não Compensados)",
         "Conta Bancária ==>", "2 Cheques", "50,50"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tela) + " " + c.filtro);
        auto& l = abreLista(c.tela, c.filtro);
        // The grid holds its first page only; the print holds them all.
        EXPECT_LE(l.controle<QTableView>(QStringLiteral("dbconsulta"))->model()->rowCount(), 19);
        forms::impressora_relatorios.outputFile = dir.filePath(QStringLiteral("cheques.pdf"));
        QFile::remove(forms::impressora_relatorios.outputFile);
        comJanelas([&] { l.clica(QStringLiteral("btnimprimir")); }, {naImpressora()});
        const QString texto = report::testing::pdfText(forms::impressora_relatorios.outputFile);
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.titulo))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QRegularExpression(QRegularExpression::escape(QString::fromUtf8(c.conta)) +
                                                      QStringLiteral("\\s+2\\s+- BANCO"))))
            << texto.toStdString();
        // The count and the sum under the summary's label (the two sit side by side on the band).
        EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("(^|\\s)") +
                                                      QRegularExpression::escape(QString::fromLatin1(c.quantos)))))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("G\\.E\\.R\\.A\\.L\\.\\s+") +
                                                      QRegularExpression::escape(QString::fromLatin1(c.total)) +
                                                      QStringLiteral("\\s*==>"))))
            << texto.toStdString();
        EXPECT_FALSE(consulta_em_andamento);
        j->reject();
    }
}

TEST_F(ChequesExtratoTest, AChosenChequeOpensItsEntryAndTheListStaysOpen) {
    struct Caso {
        const char* tela;
        const char* filtro;
        const char* entrada;
        const char* relatorio;
        int numero;  // the chosen row's record number (the last listed)
        const char* nenhum;
    };
    const Caso casos[] = {
        {"frmmov_extrato_financeiro_cheque_recebido", "PENDENTE E CHEQUE S/ FUNDO", "frmmov_cheque_recebido",
         "frmrel_cheque_recebido", 59, "Nenhum Cheque Recebido foi Selecionado. Verifique..."},
        {"frmmov_extrato_financeiro_cheque_emitido", "", "frmmov_cheque_emitido", "frmrel_cheque_emitido", 2,
         "Nenhum Cheque Emitido foi Selecionado. Verifique..."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tela);
        TelaSubstituta entrada(QString::fromLatin1(c.entrada));
        TelaSubstituta relatorio(QString::fromLatin1(c.relatorio));
        auto& l = abreLista(c.tela, c.filtro);
        numero_documento = 0;
        l.foca(QStringLiteral("dbconsulta"));
        l.tecla(Qt::Key_Return);
        EXPECT_EQ(entrada.aberturas, 1);
        EXPECT_EQ(numero_documento, c.numero);
        EXPECT_TRUE(j->isVisible());
        EXPECT_EQ(j->result(), 0);
        l.clica(QStringLiteral("btnrelatorio"));
        EXPECT_EQ(relatorio.aberturas, 1);
        EXPECT_EQ(j->windowTitle(), titulo_tela_atual);
        j->reject();

        // An account without such cheques: nothing to choose or print.
        executa("UPDATE MOV_CHEQUE_RECEBIDO SET CONTA = 3");
        executa("UPDATE MOV_CHEQUE_EMITIDO SET CONTA = 3");
        auto& v = abreLista(c.tela, c.filtro);
        mensagens();
        v.foca(QStringLiteral("dbconsulta"));
        v.tecla(Qt::Key_Return);
        EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(c.nenhum)});
        EXPECT_TRUE(j->isVisible());
        v.clica(QStringLiteral("btnimprimir"));
        EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: Não existem dados a serem exibidos no relatório. "
                                                          "Verifique a sua seleção...")});
        EXPECT_EQ(entrada.aberturas, 1);
        j->reject();
        executa("UPDATE MOV_CHEQUE_RECEBIDO SET CONTA = 2 WHERE NUMERO <= 61");
        executa("UPDATE MOV_CHEQUE_EMITIDO SET CONTA = 2 WHERE NUMERO <= 3");
    }
}

}  // namespace cheques_extrato
}  // namespace zx::test
