// Boletos taken back from titles not yet sent, through the cancellation window on a real
// database: what it lists, the title left without boleto (and out of every boleto list), the
// other titles' running numbers untouched, the audit row, and a title sent meanwhile refused.

#include "finance/receivables/fixture_receber.h"

#include "finance/banking/telas_banco.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>
#include <QTableView>

#include <gtest/gtest.h>

#include <ostream>

namespace zx::test {
namespace {

const QString kTelaCancelamento = QStringLiteral("frmmov_cancelamento_cobranca_boleto_bancario");

class CancelamentoCobrancaTest : public ContasReceberTest {
protected:
    void SetUp() override {
        ContasReceberTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        registra_telas_banco();
        direitos(kTelaCancelamento, true, true, true);
        direitos(QStringLiteral("frmmov_gerar_lote_boleto_bancario"), true, true, true);
        executa("UPDATE CAD_CONTA SET BANCO = 237, GERA_BOLETO_BANCARIO = '2' WHERE EMPRESA = 1 AND CADASTRO = 2");
        mensagens();
    }

    // Instalment `parcela` with its boleto `boleto` printed on account 2 and batch `lote`.
    void boleto(int parcela, int boleto, const char* lote, int cliente = TituloTeste{}.cliente) {
        TituloTeste t;
        t.parcela = parcela;
        t.cliente = cliente;
        titulo(t);
        executa("UPDATE MOV_CONTAS_RECEBER SET CONTA_BOLETO_BANCARIO = 2, NUMERO_DOCUMENTO_BOLETO = " +
                std::to_string(boleto) + ", NUMERO_BOLETO_BANCARIO = '" + std::to_string(boleto) +
                "', NUMERO_LOTE_BOLETO_BANCARIO = " + lote + " WHERE PARCELA = " + std::to_string(parcela));
    }

    std::unique_ptr<QDialog> abre(const QString& tela = kTelaCancelamento) {
        TelaSubstituta conta(QStringLiteral("frmcons_conta"), kBanco);
        auto j = criaTela(tela);
        j->show();
        QCoreApplication::processEvents();
        return j;
    }

    static QStringList parcelas(Driver& d) {
        return textosColuna(d.controle<QTableView>(QStringLiteral("dbcontas_receber")), 2);
    }

    QStringList boletos() {
        return linhas(QStringLiteral("SELECT PARCELA, COALESCE(CONTA_BOLETO_BANCARIO, -1), COALESCE(NUMERO_BOLETO_BANCARIO, '-'), "
                                     "COALESCE(NUMERO_DOCUMENTO_BOLETO, -1) FROM MOV_CONTAS_RECEBER ORDER BY PARCELA"));
    }
};

// Only titles without a batch (null or 0) are listed; cancelling one clears its three boleto
// columns, leaves the others' numbers as they were, and is audited.
TEST_F(CancelamentoCobrancaTest, OnlyUnsentBoletosAreListedAndCancellingClearsOneTitle) {
    boleto(1, 15, "NULL");
    boleto(2, 16, "0");
    boleto(3, 17, "5");
    auto j = abre();
    Driver d(j.get());
    EXPECT_EQ(parcelas(d), (QStringList{"1", "2"}));
    auto* grade = d.controle<QTableView>(QStringLiteral("dbcontas_receber"));
    for (int l = 0; l < grade->model()->rowCount(); ++l) {
        if (grade->model()->index(l, 2).data().toString() == QLatin1String("2")) {
            grade->setCurrentIndex(grade->model()->index(l, 0));
        }
    }
    messages().answers = {true};
    d.clica(QStringLiteral("btngerar"));
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Confirmação: Desejas Realmente Cancelar a Cobrança do Boleto Bancário ?")});
    EXPECT_EQ(boletos(), (QStringList{"1|2|15|15", "2|-1|-|-1", "3|2|17|17"}));
    EXPECT_EQ(parcelas(d), QStringList{"1"});
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT COUNT(*) FROM HISTORICO_SISTEMA WHERE NOME_TABELA = 'MOV_CONTAS_RECEBER'")),
              QStringList{"1"});

    // The title is in no list of the batch window any more: pending, generated or all.
    auto lote = abre(QStringLiteral("frmmov_gerar_lote_boleto_bancario"));
    Driver dl(lote.get());
    EXPECT_EQ(parcelas(dl), QStringList{"1"});
    dl.tecla(Qt::Key_F8);
    EXPECT_EQ(parcelas(dl), QStringList{"3"});
    dl.tecla(Qt::Key_F9);
    EXPECT_EQ(parcelas(dl), (QStringList{"1", "3"}));
}

// "Não" changes nothing; an empty list says so; a title put in a batch by another workstation
// after the list was read keeps its boleto.
TEST_F(CancelamentoCobrancaTest, RefusalsLeaveTheTitleAsItWas) {
    struct Caso {
        const char* nome;
        bool resposta;
        const char* antes;  // run after the list was read
        QStringList mensagens;
        QStringList boletos;
    };
    const QString pergunta = QStringLiteral("Confirmação: Desejas Realmente Cancelar a Cobrança do Boleto Bancário ?");
    const Caso casos[] = {
        {"answered no", false, nullptr, {pergunta}, {"1|2|15|15"}},
        {"sent meanwhile", true, "UPDATE MOV_CONTAS_RECEBER SET NUMERO_LOTE_BOLETO_BANCARIO = 4",
         {pergunta, QStringLiteral("Atenção: O Título foi Alterado por outro Usuário. Verifique...")},
         {"1|2|15|15"}},
        {"empty list", true, "DELETE FROM MOV_CONTAS_RECEBER",
         {QStringLiteral("Atenção: Não Existem Títulos a serem Cancelados. Verifique...")}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM MOV_CONTAS_RECEBER");
        boleto(1, 15, "NULL");
        auto j = abre();
        Driver d(j.get());
        if (c.antes) {
            executa(c.antes);
            if (QLatin1String(c.antes).startsWith(QLatin1String("DELETE"))) {
                d.clica(QStringLiteral("btnlimpar"));
            }
        }
        messages().answers = {c.resposta};
        d.clica(QStringLiteral("btngerar"));
        EXPECT_EQ(mensagens(), c.mensagens);
        EXPECT_EQ(boletos(), c.boletos);
    }
}

// The shared filter by batch number leaves nothing here: only titles without a batch are listed.
TEST_F(CancelamentoCobrancaTest, AFilterByBatchNumberGivesAnEmptyList) {
    boleto(1, 15, "NULL");
    auto j = abre();
    Driver d(j.get());
    EXPECT_EQ(parcelas(d), QStringList{"1"});
    comJanelas([&] { d.clica(QStringLiteral("btnfiltro")); },
               {[](Driver& f) {
                   f.clica(QStringLiteral("cbfiltrar_numero_lote"));
                   f.digita(QStringLiteral("edtnumero_lote"), QStringLiteral("3"));
                   f.clica(QStringLiteral("btnfiltrar"));
               }});
    EXPECT_EQ(parcelas(d), QStringList());
    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_EQ(parcelas(d), QStringList{"1"});
}

// The filter dialog clears the window's filter as it opens: left with "Sair", the list shown stays,
// and the list built after a cancellation has no filter.
TEST_F(CancelamentoCobrancaTest, LeavingTheFilterDialogClearsTheFilter) {
    boleto(1, 15, "NULL");
    boleto(2, 16, "NULL", kIsento);
    boleto(3, 17, "NULL", kIsento);
    auto j = abre();
    Driver d(j.get());
    comJanelas([&] { d.clica(QStringLiteral("btnfiltro")); },
               {[](Driver& f) {
                   f.clica(QStringLiteral("cbfiltrar_cliente"));
                   f.digita(QStringLiteral("edtcliente"), QString::number(kIsento));
                   f.clica(QStringLiteral("btnfiltrar"));
               }});
    EXPECT_EQ(parcelas(d), (QStringList{"2", "3"}));
    comJanelas([&] { d.clica(QStringLiteral("btnfiltro")); }, {[](Driver& f) { f.clica(QStringLiteral("btnsair")); }});
    EXPECT_EQ(parcelas(d), (QStringList{"2", "3"})) << "Sair does not build the list again";
    auto* grade = d.controle<QTableView>(QStringLiteral("dbcontas_receber"));
    grade->setCurrentIndex(grade->model()->index(0, 0));
    const QString cancelada = grade->model()->index(0, 2).data().toString();
    messages().answers = {true};
    d.clica(QStringLiteral("btngerar"));
    mensagens();
    QStringList resto{"1", "2", "3"};
    resto.removeAll(cancelada);
    QStringList listadas = parcelas(d);
    listadas.sort();
    EXPECT_EQ(listadas, resto);
}

// The shared filter dialog checks what was ticked in order, each refusal with its message, and a
// period of due dates narrows the list; its customer field takes digits only.
TEST_F(CancelamentoCobrancaTest, TheFilterDialogChecksItsOptionsAndFiltersByPeriod) {
    boleto(1, 15, "NULL");
    boleto(2, 16, "NULL");
    executa("UPDATE MOV_CONTAS_RECEBER SET VENCIMENTO = IIF(PARCELA = 1, DATE '2025-03-10', DATE '2025-04-10')");
    executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) VALUES (77, 'FORNECEDOR SETE', '1')");
    auto j = abre();
    Driver d(j.get());
    EXPECT_EQ(parcelas(d), (QStringList{"2", "1"}));
    comJanelas([&] { d.clica(QStringLiteral("btnfiltro")); },
               {[](Driver& f) {
                   confereCondicaoFiltro(f, QStringLiteral("cbfiltrar_cliente"), QStringLiteral("edtcliente"));
                   mensagens();
                   f.clica(QStringLiteral("cbfiltrar_data"));
                   f.digita(QStringLiteral("edtdata_inicial"), QStringLiteral("31/02/2025"));
                   f.clica(QStringLiteral("btnfiltrar"));
                   f.digita(QStringLiteral("edtdata_inicial"), QStringLiteral("01/03/2025"));
                   f.clica(QStringLiteral("btnfiltrar"));
                   f.digita(QStringLiteral("edtdata_final"), QStringLiteral("31/03/2025"));
                   f.clica(QStringLiteral("cbfiltrar_cliente"));
                   f.digita(QStringLiteral("edtcliente"), QStringLiteral("77"));
                   f.tecla(Qt::Key_Tab);
                   f.clica(QStringLiteral("btnfiltrar"));
                   f.clica(QStringLiteral("cbfiltrar_cliente"));
                   f.clica(QStringLiteral("cbfiltrar_numero_lote"));
                   f.digita(QStringLiteral("edtnumero_lote"), QStringLiteral("0"));
                   f.clica(QStringLiteral("btnfiltrar"));
                   f.clica(QStringLiteral("cbfiltrar_numero_lote"));
                   EXPECT_EQ(mensagens(),
                             (QStringList{QStringLiteral("Atenção: Data Inicial não Informado ou Inválido. Verifique..."),
                                          QStringLiteral("Atenção: Data Final não Informado ou Inválido. Verifique..."),
                                          QStringLiteral("Atenção: FORNECEDOR SETE não está configurado como Cliente. Verifique..."),
                                          QStringLiteral("Atenção: Cliente não Informado. Preencha o Campo para Continuar..."),
                                          QStringLiteral("Atenção: Nº do Lote do Boleto não Informado ou Inválido. Verifique...")}));
                   f.clica(QStringLiteral("btnfiltrar"));
               }});
    EXPECT_EQ(parcelas(d), QStringList{"1"});
}

}  // namespace
}  // namespace zx::test
