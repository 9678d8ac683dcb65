// "Imprimir" of the renegotiation and of the closing of a customer's receivables: one not stored
// is said and the window starts afresh; a stored one asks for the debt term (the renegotiation
// only) and hands its own new titles' document to the print options.

#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "common/uglobal.h"
#include "finance/payables/fixture_pagar.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>

#include <gtest/gtest.h>

namespace zx::test {
namespace {

struct Janela {
    const char* tela;
    const char* tabela;
    const char* documento;
    const char* inexistente;
    bool termo;
};

const Janela kJanelas[] = {
    {"frmmov_renegociacao_titulo_cliente", "MOV_RENEGOCIACAO_TITULO", "RE",
     "Lançamento da Renegociação do Título não Informado ou Inexistente. Verifique...", true},
    {"frmmov_fechamento_contas_receber", "MOV_FECHAMENTO_RECEBER", "FE",
     "Lançamento do Fechamento do Contas Receber não Informado ou Inexistente. Verifique...", false},
};

class RenegociacaoImpressaoTest : public ContasReceberTest {
protected:
    void SetUp() override {
        ContasReceberTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        referenciasTitulo();
        numero_documento = 0;
    }
    void TearDown() override {
        numero_documento = 0;
        ContasReceberTest::TearDown();
    }
    std::unique_ptr<QDialog> abre(const Janela& t) {
        auto j = criaTela(QString::fromLatin1(t.tela));
        EXPECT_NE(j, nullptr);
        j->show();
        QCoreApplication::processEvents();
        return j;
    }
};

TEST_F(RenegociacaoImpressaoTest, ImprimirSaysAnUnstoredOneAndHandsAStoredOnesDocumentToThePrintOptions) {
    for (const Janela& t : kJanelas) {
        SCOPED_TRACE(t.tela);
        // Not stored: said, and a new one starts; the print options never open.
        {
            TelaSubstituta opcoes(QStringLiteral("frmmov_contas_receber_opcao_impressao"));
            auto j = abre(t);
            Driver d(j.get());
            d.digita(QStringLiteral("edtcliente"), QStringLiteral("12"));
            d.foca(QStringLiteral("edtobservacao"));
            mensagens();
            d.clica(QStringLiteral("btnimprimir"));
            EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(t.inexistente)});
            EXPECT_EQ(opcoes.aberturas, 0);
            EXPECT_EQ(d.texto(QStringLiteral("edtcliente")), QString()) << "a new one after it";
            messages().answers = {true};
            j->reject();
            QCoreApplication::processEvents();
        }
        // Stored as number 7 of customer 12: the term is offered (answered "Não") and the
        // options get the document of its new titles.
        executa(std::string("INSERT INTO ") + t.tabela +
                " (EMPRESA, NUMERO, CLIENTE, EMISSAO, VALOR, VENDEDOR, INSTRUCAO_COBRANCA, CENTRO_CUSTO, "
                "PLANO_CONTAS) VALUES (1, 7, 12, DATE '2024-06-15', 150, 20, 1, 1, '01.01.01.01.001')");
        QString entregue;
        TelaQueAbre opcoes(QStringLiteral("frmmov_contas_receber_opcao_impressao"), [&entregue] {
            entregue = documento_referencia + u'|' + tipo_documento + u'|' + QString::number(cliente_selecionado) +
                       u'|' + QString::number(numero_documento) + u'|' + serie_documento + u'|' +
                       (cobranca_13_salario ? u'S' : u'N');
        });
        numero_documento = 7;
        cobranca_13_salario = true;
        auto j = abre(t);
        Driver d(j.get());
        mensagens();
        messages().answers = {false};
        comJanelas([&d] { d.clica(QStringLiteral("btnimprimir")); });
        EXPECT_EQ(mensagens(), t.termo ? QStringList{QStringLiteral(
                                             "Confirmação: Desejas Imprimir o Termo da Renegociação da Dívida ?")}
                                       : QStringList());
        EXPECT_EQ(entregue, QStringLiteral("%1|%1|12|7|1|N").arg(QLatin1String(t.documento)));
        j->reject();
        QCoreApplication::processEvents();
        executa(std::string("DELETE FROM ") + t.tabela);
    }
}

}  // namespace
}  // namespace zx::test
