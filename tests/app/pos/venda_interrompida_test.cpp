// A sale of an invoice at the till killed as a power cut would, at each step between the
// printer, the TEF manager and the two databases, then the till started again (its recovery
// and a transfer): nothing is lost, nothing is charged or recorded twice.
#include "app/pos/venda_caixa_teste.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>

namespace zx::test {
namespace venda_interrompida {

// How the sale ends once the till ran again.
enum class Fim {
    Concluida,   // never killed: "Faturado" on the server, the invoice refers to it
    Desfeita,    // cancelled on the printer, "Cancelado" on the server, card undone
    Faturada,    // "Faturado" on the server, voucher once, card confirmed once
    Continuada,  // the same invoice went on with the coupon left open
    Levada,      // recorded before or inside the transfer: once on the server
};

struct PontoVenda {
    const char* nome;
    const char* ponto;  // ZX_PONTO_FALHA
    int itens;
    bool cartao;
    Fim fim;
    // The card voucher's row: "CC" linked to the coupon, "RG" printed again as a management
    // report by the recovery.
    const char* comprovante = "CC";
    // Vouchers and reports closed on the printer in all, and the COO the voucher's row keeps.
    int fechamentos = 1;
    int coo_comprovante = 2;
    // The printer command after whose first journal line the program dies (the simulator's
    // "die after command N"), in place of a named point.
    const char* comando = nullptr;
};

const PontoVenda kVendaPontos[] = {
    {"uninterrupted, cash", "", 3, false, Fim::Concluida},
    {"uninterrupted, card", "", 3, true, Fim::Concluida},
    {"(a) first item printed, not saved", "venda_item_impresso@1", 3, false, Fim::Desfeita},
    {"(b) item 6 of 10 printed, five saved", "venda_item_impresso@6", 10, false, Fim::Desfeita},
    {"(b') between items 6 and 7", "venda_item_gravado@6", 10, false, Fim::Continuada},
    {"(c) card approved, before totalling", "venda_tef_aprovado", 3, true, Fim::Desfeita},
    {"(d) closed on the printer, before it is recorded", "venda_cupom_fechado", 3, true,
     Fim::Desfeita},
    {"(e) recorded, before the card voucher", "venda_faturado", 3, true, Fim::Faturada, "RG"},
    {"(f) voucher printed, before the confirmation", "venda_comprovante_impresso", 3, true,
     Fim::Faturada},
    // Cut between the TEF manager and the till, settled by the exchange files and the till:
    // approved by the manager, the reply never read, undone with the coupon;
    {"(c') approved, before the till read the reply", "tef_resposta_lida", 3, true,
     Fim::Desfeita},
    // the confirmation taken by the manager is not sent again.
    {"(f'') confirmation taken, before the till let the reply go", "tef_resposta_entregue", 3,
     true, Fim::Faturada},
    {"(g) recorded, before the transfer", "venda_concluida", 3, true, Fim::Levada},
    {"(h) inside the transfer, after the server committed", "transferencia_servidor_gravado", 3,
     false, Fim::Levada},
};

const double kVendaValorItem = 12.5;

class VendaInterrompidaTest : public VendaCaixaTest {
protected:
    // The journal line of the command's first call in the sale of the row run in full, on
    // databases and a printer set afresh afterwards: the same sale reaches it at that line.
    int linha_comando(const PontoVenda& c) {
        nota(5, c.itens, kVendaValorItem);
        if (c.cartao) {
            aprova_cartao();
        }
        const ExecucaoVenda inteira = executa_programa(5, c.cartao);
        EXPECT_EQ(inteira.codigo, 0) << (inteira.saida + inteira.erros).toStdString();
        int linha = 0;
        for (const QJsonObject& l : simulador().diario()) {
            if (l.value(QStringLiteral("funcao")).toString() == QLatin1String(c.comando)) {
                linha = l.value(QStringLiteral("n")).toInt();
                break;
            }
        }
        EXPECT_GT(linha, 0) << c.comando;
        TearDown();
        SetUp();
        return linha;
    }
    // The invoice sold, killed at the row's point, the till started again, and what the
    // databases, the printer's journal and the TEF manager's ledger hold afterwards.
    void vende_e_confere(const PontoVenda& c) {
        const int ano = QDate::currentDate().year();
        const int centavos = static_cast<int>(c.itens * kVendaValorItem * 100 + 0.5);
        const int linha = c.comando != nullptr ? linha_comando(c) : 0;
        nota(5, c.itens, kVendaValorItem);
        if (c.cartao) {
            aprova_cartao();
        }
        if (linha > 0) {
            simulador().morre_apos(linha);
        }
        const ExecucaoVenda morta = executa_programa(5, c.cartao, QString::fromLatin1(c.ponto));
        const std::string relato = (morta.saida + morta.erros).toStdString();
        QString avisos;  // what the till told the operator when it started again
        if (c.fim == Fim::Concluida) {
            EXPECT_EQ(morta.codigo, 0) << relato;
        } else {
            if (!morta.morto) {
                ADD_FAILURE() << "not killed: " << relato;
                return;
            }
            // The till again: its recovery, then a transfer; the continued sale from its invoice.
            const ExecucaoVenda de_novo = executa_programa(c.fim == Fim::Continuada ? 5 : 0, false);
            EXPECT_EQ(de_novo.codigo, 0) << (de_novo.saida + de_novo.erros).toStdString();
            avisos = de_novo.erros;
        }

        // The till keeps nothing; the server every row once; balances equal postings.
        EXPECT_EQ(restos_caixa(), QStringList{});
        EXPECT_EQ(saldos_divergentes(), QStringList{});
        const QStringList cupons = linhas(QStringLiteral(
            "SELECT C.CAIXA, C.ANO, C.TIPO_DOCUMENTO, C.STATUS, C.NUMERO_CUPOM_FISCAL, "
            "(SELECT COUNT(*) FROM MOV_IT_CUPOM_FISCAL I WHERE I.EMPRESA = C.EMPRESA AND "
            "I.CAIXA = C.CAIXA AND I.ANO = C.ANO AND I.NUMERO = C.NUMERO), "
            "(SELECT COUNT(*) FROM MOV_CUPOM_FISCAL_CONDICAO_PAGTO P WHERE P.EMPRESA = "
            "C.EMPRESA AND P.CAIXA = C.CAIXA AND P.ANO = C.ANO AND P.NUMERO = C.NUMERO) "
            "FROM MOV_CUPOM_FISCAL C ORDER BY C.NUMERO"));
        const QJsonObject memoria = memoria_fiscal();
        const int vendidos = chamadas_ecf({QStringLiteral("VendeItem")});
        const int cancelamentos = chamadas_ecf({QStringLiteral("CancelaCupom")});
        // Vouchers and reports, by their closings.
        const int comprovantes = chamadas_ecf({QStringLiteral("FechaComprovanteNaoFiscalVinculado"),
                                               QStringLiteral("FechaRelatorioGerencial")});
        const QList<QJsonObject> cartoes = responder_->transacoes();
        const QStringList referencias =
            linhas(QStringLiteral("SELECT CAIXA_ECF, NUMERO_ECF, NUMERO_CUPOM_FISCAL FROM "
                                  "MOV_IT_NOTA_VENDA_REFERENCIADA"));
        const QString pre = QStringLiteral("007|%1|").arg(ano);
        switch (c.fim) {
            case Fim::Desfeita: {
                ASSERT_EQ(cupons.size(), 1) << cupons.join(' ').toStdString();
                // The coupon the printer had, under its own COO, cancelled there and here.
                EXPECT_EQ(cupons[0], pre + QStringLiteral("RV|Cancelado|%1|%2|0")
                                               .arg(cupons[0].section('|', 4, 4))
                                               .arg(cupons[0].section('|', 5, 5)));
                EXPECT_EQ(cancelamentos, 1);
                EXPECT_EQ(comprovantes, 0);
                // The operator was told, with the coupon's number.
                EXPECT_TRUE(avisos.contains(QStringLiteral("A Venda do Cupom Fiscal Nº ") +
                                            cupons[0].section('|', 4, 4)))
                    << avisos.toStdString();
                EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CONTAS_RECEBER")),
                          QStringList{QStringLiteral("0")});
                EXPECT_EQ(referencias, QStringList{});
                if (c.cartao) {
                    ASSERT_EQ(cartoes.size(), 1);
                    EXPECT_EQ(cartoes[0].value(QStringLiteral("situacao")).toString(),
                              QStringLiteral("desfeita"));
                    EXPECT_EQ(cartoes[0].value(QStringLiteral("confirmacoes")).toInt(), 0);
                }
                // Nothing of the sale stays in the printer's grand total.
                EXPECT_EQ(memoria.value(QStringLiteral("gt")).toDouble(),
                          memoria.value(QStringLiteral("dia"))
                              .toObject()
                              .value(QStringLiteral("cancelamentos"))
                              .toDouble());
                break;
            }
            case Fim::Concluida:
            case Fim::Faturada:
            case Fim::Levada:
            case Fim::Continuada: {
                // The sale's coupon "Faturado" with every item once, and its card voucher.
                QStringList esperados{
                    pre + QStringLiteral("RV|Faturado|1|%1|%2").arg(c.itens).arg(c.cartao ? 1 : 0)};
                if (c.cartao) {
                    esperados << pre + QLatin1String(c.comprovante) +
                                     QStringLiteral("|Faturado|%1|0|0").arg(c.coo_comprovante);
                }
                EXPECT_EQ(cupons, esperados);
                EXPECT_EQ(vendidos, c.itens);
                EXPECT_EQ(cancelamentos, 0);
                EXPECT_EQ(comprovantes, c.cartao ? c.fechamentos : 0);
                EXPECT_DOUBLE_EQ(memoria.value(QStringLiteral("gt")).toDouble(), centavos / 100.0);
                if (c.cartao) {
                    ASSERT_EQ(cartoes.size(), 1);
                    EXPECT_EQ(cartoes[0].value(QStringLiteral("situacao")).toString(),
                              QStringLiteral("confirmada"));
                    EXPECT_EQ(cartoes[0].value(QStringLiteral("confirmacoes")).toInt(), 1);
                }
                if (c.fim == Fim::Faturada) {
                    EXPECT_TRUE(avisos.contains(QStringLiteral("A Venda do Cupom Fiscal Nº 1")))
                        << avisos.toStdString();
                }
                // The coupon left open was offered to its own invoice and went on.
                if (c.fim == Fim::Continuada) {
                    EXPECT_TRUE(avisos.contains(
                        QStringLiteral("Desejas Continuar a Venda do Cupom Fiscal ?")))
                        << avisos.toStdString();
                }
                // Only a sale that reached its end links the invoice to the coupon.
                if (c.fim == Fim::Concluida || c.fim == Fim::Continuada) {
                    EXPECT_EQ(referencias, QStringList{QStringLiteral("007|1|1")});
                }
                break;
            }
        }
    }
};

TEST_F(VendaInterrompidaTest, KilledAtAnyStepTheNextStartFinishesOrUndoesTheSaleOnce) {
    for (const PontoVenda& c : kVendaPontos) {
        SCOPED_TRACE(c.nome);
        if (&c != &kVendaPontos[0]) {
            TearDown();
            SetUp();
        }
        vende_e_confere(c);
    }
}

// Cut while the card voucher prints: the voucher stays open on the printer.
TEST_F(VendaInterrompidaTest, KilledInTheMiddleOfTheCardVoucherTheSaleEndsPaidWithTheVoucherOnce) {
    // The half-printed voucher took COO 2 and is closed; the report printed again takes 3.
    vende_e_confere({"(f') card voucher half printed", "", 3, true, Fim::Faturada, "RG", 2, 3,
                     "Bematech_FI_UsaComprovanteNaoFiscalVinculadoTEF"});
}

// The start that undoes a cut sale's card is itself cut once the manager took the undo: the
// start after it sends nothing again.
TEST_F(VendaInterrompidaTest, AnUndoTheManagerTookIsNotSentAgainAfterASecondKill) {
    nota(5, 3, kVendaValorItem);
    aprova_cartao();
    ASSERT_TRUE(executa_programa(5, true, QStringLiteral("venda_cupom_fechado")).morto);
    const ExecucaoVenda desfazendo =
        executa_programa(0, false, QStringLiteral("tef_resposta_entregue"));
    ASSERT_TRUE(desfazendo.morto) << (desfazendo.saida + desfazendo.erros).toStdString();
    const ExecucaoVenda de_novo = executa_programa(0, false);
    EXPECT_EQ(de_novo.codigo, 0) << (de_novo.saida + de_novo.erros).toStdString();

    const QList<QJsonObject> cartoes = responder_->transacoes();
    ASSERT_EQ(cartoes.size(), 1);
    EXPECT_EQ(cartoes[0].value(QStringLiteral("situacao")).toString(), QStringLiteral("desfeita"));
    EXPECT_EQ(cartoes[0].value(QStringLiteral("desfazimentos")).toInt(), 1);
    EXPECT_EQ(cartoes[0].value(QStringLiteral("confirmacoes")).toInt(), 0);
    EXPECT_EQ(restos_caixa(), QStringList{});
    EXPECT_EQ(linhas(QStringLiteral("SELECT STATUS FROM MOV_CUPOM_FISCAL")),
              QStringList{QStringLiteral("Cancelado")});
}

}  // namespace venda_interrompida
}  // namespace zx::test
