// The windows that move one cheque typed by its number: what every member shares (caption,
// rights, the lookup's filter word, the checks of "Gravar"), each member's transition with its
// posting and history, and the edge cases of the returns and of the giving back with the
// receipt it corrects.
#include "cheque_ciclo_test.h"

#include "app/udm.h"
#include "common/uglobal.h"
#include "finance/banking/ciclo_cheque_unico.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>

namespace zx::test {
namespace {

using bancario::DeclaracaoChequeUnico;

const QString kNaoCaixa = QStringLiteral(
    "Atenção: A Conta BANCO não é uma Conta Caixa / Cofre.\nSomente é possível utilizar Contas (Caixa e/ou Cofre). "
    "Verifique...");

class ChequeUnicoTest : public CicloChequeTest {
protected:
    // Types the number, the destination and the reason, answers the question and saves.
    QStringList grava(Driver& d, int numero, int destino = 0, const QString& motivo = {}, bool sim = true) {
        d.digita(QStringLiteral("edtnumero"), QString::number(numero));
        d.tecla(Qt::Key_Return);
        const auto tem = [&d](const char* nome) { return d.janela()->findChild<QWidget*>(QString::fromLatin1(nome)) != nullptr; };
        if (destino > 0 && tem("edtconta_destino")) {
            d.digita(QStringLiteral("edtconta_destino"), QString::number(destino));
            d.tecla(Qt::Key_Return);
        }
        if (!motivo.isNull() && tem("edtmotivo_devolucao_cheque")) {
            d.digita(QStringLiteral("edtmotivo_devolucao_cheque"), motivo);
        }
        mensagens();
        messages().answers.clear();
        messages().answers.push_back(sim);
        d.clica(QStringLiteral("btngravar"));
        QCoreApplication::processEvents();
        return mensagens();
    }
    void emitido(const QString& status, const QDate& baixa) {
        chequeEmitido({.numero = 5, .conta = kBanco, .numero_cheque = 900, .valor = 80, .status = status});
        executa(QStringLiteral("UPDATE MOV_CHEQUE_EMITIDO SET EMISSAO = DATE '2024-06-01', DATA_BAIXA = %1 WHERE NUMERO = 5")
                    .arg(baixa.isValid() ? QStringLiteral("DATE '%1'").arg(baixa.toString(Qt::ISODate)) : QStringLiteral("NULL"))
                    .toStdString());
    }
};

TEST_F(ChequeUnicoTest, EveryMemberOpensLooksUpAndRefusesAsItsFamily) {
    for (const DeclaracaoChequeUnico& m : bancario::declaracoes_cheque_unico()) {
        SCOPED_TRACE(m.tela.toStdString());
        const bool recebido = m.tipo == bancario::TipoCheque::Recebido;
        Driver& d = abre(m.tela);
        EXPECT_EQ(janela_->windowTitle(), m.titulo);
        EXPECT_EQ(d.focado(), QStringLiteral("edtnumero"));
        // "Gravar" with nothing typed.
        mensagens();
        d.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(mensagens(), QStringList{recebido ? QStringLiteral("Atenção: Cheque do Cliente não Informado ou Inexistente. Verifique...")
                                                    : QStringLiteral("Atenção: Cheque Emitido não Informado ou Inexistente. Verifique...")});
        // F4 in the number: the lookup of the window's cheques, seeded with the number typed.
        QString filtro, semente;
        {
            TelaQueAbre consulta(recebido ? QStringLiteral("frmcons_cheque_recebido") : QStringLiteral("frmcons_cheque_emitido"),
                                 [&] {
                                     filtro = filtro_relatorio;
                                     semente = texto_retorno;
                                 });
            d.digita(QStringLiteral("edtnumero"), QStringLiteral("7"));
            comJanelas([&] { d.tecla(Qt::Key_F4); });
        }
        EXPECT_EQ(filtro, m.filtro);
        EXPECT_EQ(semente, QStringLiteral("7"));
        EXPECT_EQ(titulo_tela_atual, m.titulo);
    }
}

TEST_F(ChequeUnicoTest, AChequeInAnotherStateIsRefusedNamingTheStateStored) {
    struct Caso {
        const char* tela;
        QString estado;
        QString mensagem;
    };
    const Caso casos[] = {
        {"frmmov_cheque_recebido_deposito_cancelamento", QStringLiteral("Depósito Liberado"),
         QStringLiteral("Atenção: O Cheque do Cliente TITULAR UM\nencontra-se com o Status \"Depósito Liberado\".\n\n"
                        "Somente é Possível Cancelar Cheques com Status \"Depósito Pendente\"")},
        {"frmmov_cheque_recebido_deposito_devolucao", QStringLiteral("Depósito Liberado"),
         QStringLiteral("Atenção: O Cheque do Cliente TITULAR UM\nencontra-se com o Status \"Depósito Liberado\".\n\n"
                        "Somente é Possível Devolver Cheques com Status \"Depósito Pendente\"")},
        {"frmmov_cheque_recebido_devolucao_cliente", QStringLiteral("Depósito Pendente"),
         QStringLiteral("Atenção: O Cheque do Cliente TITULAR UM\nencontra-se com o Status \"Depósito Pendente\".\n\n"
                        "Somente é Possível Devolver Cheques com Status \"Pendente\" ou \"Cheque s/ Fundo\"")},
        {"frmmov_cheque_recebido_devolucao_cheque_repassado", QStringLiteral("Pendente"),
         QStringLiteral("Atenção: O Cheque do Cliente TITULAR UM\nencontra-se com o Status \"Pendente\".\n\n"
                        "Somente é Possível Estornar Cheques com Status \"Repassado\"")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tela);
        executa("DELETE FROM MOV_CHEQUE_RECEBIDO");
        chequeRecebido({.status = c.estado});
        Driver& d = abre(QString::fromLatin1(c.tela));
        EXPECT_EQ(grava(d, 1, kCofre, QStringLiteral("MOTIVO")), QStringList{c.mensagem});
        EXPECT_EQ(coluna(1, "STATUS"), c.estado);
        EXPECT_EQ(d.focado(), QStringLiteral("edtnumero"));
    }
    // The company cheque names its supplier.
    emitido(QStringLiteral("Pendente"), {});
    Driver& d = abre(QStringLiteral("frmmov_cheque_emitido_estorno_baixa"));
    EXPECT_EQ(grava(d, 5), QStringList{QStringLiteral(
                               "Atenção: O Cheque Emitido p/ FORNECEDOR UM\nencontra-se com o Status \"Pendente\".\n\n"
                               "Somente é Possível Estornar Cheques com Status \"Baixado\"")});
}

TEST_F(ChequeUnicoTest, EachMemberWritesItsTransitionWithItsPostingAndHistory) {
    struct Caso {
        const char* tela;
        QString estado;  // the cheque's state before
        int conta;       // the account holding it before
        int destino;
        QString motivo;
        QString depois;  // STATUS|CONTA|the window's date or reason columns
        const char* colunas;
        QString linha;      // account|history of the new statement line, then debit|credit
        QString historico;  // the new history row
    };
    const QString hoje = QDate::currentDate().toString(Qt::ISODate);
    const Caso casos[] = {
        {"frmmov_cheque_recebido_deposito_cancelamento", QStringLiteral("Depósito Pendente"), kBanco, kCofre, {},
         QStringLiteral("Pendente|3|<null>"), "STATUS, CONTA, DATA_CHEQUE_DEPOSITADO",
         QStringLiteral("3|Cancelamento Depósito Cheque Nº 1001|%1|0|100"),
         QStringLiteral("Cancelamento do Cheque Depositado na Conta Bancária")},
        {"frmmov_cheque_recebido_deposito_estorno", QStringLiteral("Depósito Liberado"), kBanco, 0, {},
         QStringLiteral("Depósito Pendente|2|<null>"), "STATUS, CONTA, DATA_DEPOSITO_LIBERADO",
         QStringLiteral("2|Estorno Depósito Cheque Nº 1001|%1|100|0"),
         QStringLiteral("Estorno do Cheque Depositado na Conta Bancária")},
        {"frmmov_cheque_recebido_deposito_devolucao", QStringLiteral("Depósito Pendente"), kBanco, kCaixa,
         QStringLiteral("sem fundos"), QStringLiteral("Cheque s/ Fundo|1|SEM FUNDOS|2024-06-19"),
         "STATUS, CONTA, MOTIVO_DEVOLUCAO_CHEQUE, DATA_CHEQUE_DEPOSITADO",
         QStringLiteral("1|Cheque s/ Fundo Nº 1001|%1|0|100"),
         QStringLiteral("Devolução do Cheque Depositado (Cheque s/ Fundo)")},
        {"frmmov_cheque_recebido_estorno_cheque_repassado", QStringLiteral("Repassado"), kCaixa, 0, {},
         QStringLiteral("Pendente|1|<null>|<null>"), "STATUS, CONTA, FORNECEDOR, DATA_CHEQUE_REPASSADO",
         QStringLiteral("1|Estorno Cheque Repassado Nº 1001|%1|0|100"),
         QStringLiteral("Estorno do Cheque Repassado ao Fornecedor")},
        {"frmmov_cheque_recebido_devolucao_cheque_repassado", QStringLiteral("Repassado"), kCaixa, 0,
         QStringLiteral("voltou"), QStringLiteral("Cheque s/ Fundo|1|<null>|VOLTOU"),
         "STATUS, CONTA, FORNECEDOR, MOTIVO_DEVOLUCAO_CHEQUE", QStringLiteral("1|Cheque s/ Fundo Nº 1001|%1|0|100"),
         QStringLiteral("Devolução do Cheque Repassado (Cheque s/ Fundo)")},
        {"frmmov_cheque_recebido_devolucao_cliente", QStringLiteral("Pendente"), kCaixa, 0, QStringLiteral("trocou"),
         QStringLiteral("Devolvido|1|2024-06-20|TROCOU"), "STATUS, CONTA, DATA_CHEQUE_DEVOLVIDO, MOTIVO_DEVOLUCAO_CHEQUE",
         QStringLiteral("1|Devolução Cheque Nº 1001|%1|100|0"), QStringLiteral("Devolução do Cheque ao Cliente")},
        {"frmmov_cheque_recebido_estorno_devolucao_cliente", QStringLiteral("Devolvido"), kCaixa, 0, {},
         QStringLiteral("Pendente|1|<null>|<null>"), "STATUS, CONTA, DATA_CHEQUE_DEVOLVIDO, MOTIVO_DEVOLUCAO_CHEQUE",
         QStringLiteral("1|Estorno Cheque Devolvido Nº 1001|%1|0|100"),
         QStringLiteral("Estorno do Cheque Devolvido ao Cliente")},
    };
    for (bool controla : {true, false}) {
        empresa(controla ? "CONTROLA_FLUXO_CAIXA = '2'" : "CONTROLA_FLUXO_CAIXA = '1'");
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.tela) + (controla ? "" : " without cash flow control"));
            executa("DELETE FROM MOV_CHEQUE_RECEBIDO");
            chequeRecebido({.status = c.estado, .conta = c.conta, .fornecedor = c.estado == QLatin1String("Repassado") ? 30 : 0});
            executa("UPDATE MOV_CHEQUE_RECEBIDO SET DATA_CHEQUE_DEPOSITADO = DATE '2024-06-19', "
                    "DATA_DEPOSITO_LIBERADO = DATE '2024-06-19', DATA_CHEQUE_REPASSADO = DATE '2024-06-19', "
                    "DATA_CHEQUE_DEVOLVIDO = DATE '2024-06-19', MOTIVO_DEVOLUCAO_CHEQUE = 'ANTES'");
            const QStringList linhas_antes = linhasCheque(1);
            const int historico_antes = historicoCheque(1).size();
            Driver& d = abre(QString::fromLatin1(c.tela));
            const QStringList m = grava(d, 1, c.destino, c.motivo);
            ASSERT_EQ(m.size(), 1) << m.join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(m.at(0).startsWith(QStringLiteral("Confirmação: ")));
            EXPECT_EQ(linhas(QStringLiteral("SELECT %1 FROM MOV_CHEQUE_RECEBIDO WHERE NUMERO = 1")
                                 .arg(QString::fromLatin1(c.colunas)))
                          .value(0),
                      c.depois);
            QStringList l = linhasCheque(1);
            for (const QString& a : linhas_antes) {
                l.removeOne(a);
            }
            const QStringList h = historicoCheque(1).mid(historico_antes);
            if (controla) {
                EXPECT_EQ(l, QStringList{c.linha.arg(hoje)}) << l.join(QLatin1Char('/')).toStdString();
                EXPECT_EQ(h, QStringList{c.historico});
            } else {
                EXPECT_TRUE(l.isEmpty());
                EXPECT_TRUE(h.isEmpty());
            }
            // The window is empty again.
            EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QString());
            confereContas();
        }
    }
}

}  // namespace
}  // namespace zx::test
