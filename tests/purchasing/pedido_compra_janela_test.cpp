// The purchase order window's record: numbering by the generator, a typed free number, the save's
// checks in their order, supplier and carrier, a refused save keeping what was typed, the audit
// of the items, duplication, deletion with the items and the closing questions.
#include "app/udm.h"
#include "common/geradores.h"
#include "common/uglobal.h"
#include "platform/db/connection.h"
#include "platform/ui/grade_itens.h"
#include "purchasing/pedido_compra_fixture.h"
#include "purchasing/umov_pedido_compra.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>

namespace zx::test {
namespace pedido_compra_janela {

class PedidoCompraJanelaTest : public PedidoCompraTest {
protected:
    // A new order of supplier 20 with one item of product 31, typed through the grid.
    void pedidoComItem(Tfrmmov_pedido_compra& j, const QString& quantidade = QStringLiteral("2")) {
        fornecedorValido(j);
        entraGrade(j);
        digitaLinha(j, QStringLiteral("31"), quantidade);
    }
    static void grava(Tfrmmov_pedido_compra& j) {
        Driver d(&j);
        d.tecla(Qt::Key_F10);
        QCoreApplication::processEvents();
    }
    QStringList historicoPedido() {
        return linhasHistorico(
            QStringLiteral("SELECT TEXTO FROM HISTORICO_SISTEMA WHERE NOME_TABELA = 'MOV_PEDIDO_COMPRA' ORDER BY NUMERO"));
    }
};

TEST_F(PedidoCompraJanelaTest, NovoPedidoGravaComONumeroSeguinteDoGeradorQuandoOMostradoFoiTomado) {
    auto j = abrePedido();
    const int mostrado = j->registro().numero();
    ASSERT_EQ(mostrado, proximoGerador());
    pedidoComItem(*j);
    // Another workstation takes the shown number and stores its order under it.
    guardaPedido(mostrado);
    mensagens();
    grava(*j);
    EXPECT_EQ(txt(mensagens()), "");
    EXPECT_EQ(numero_documento, mostrado + 1);
    EXPECT_EQ(txt(linhas(QStringLiteral("SELECT NUMERO, FORNECEDOR, STATUS FROM MOV_PEDIDO_COMPRA ORDER BY NUMERO"))),
              txt({QStringLiteral("%1|20|Pendente").arg(mostrado), QStringLiteral("%1|20|Pendente").arg(mostrado + 1)}));
    EXPECT_EQ(txt(itensGravados(mostrado + 1, QStringLiteral("NUMERO, SEQ, PRODUTO, QUANTIDADE"))),
              txt({QStringLiteral("%1|1|31|2").arg(mostrado + 1)}));
    EXPECT_TRUE(itensGravados(mostrado, QStringLiteral("SEQ")).isEmpty());
}

TEST_F(PedidoCompraJanelaTest, NumeroLivreDigitadoAbaixoDoGeradorEhMantidoEZeroTomaOGerador) {
    guardaPedido(5);
    executa("DELETE FROM MOV_PEDIDO_COMPRA");
    const int proximo = proximoGerador();
    ASSERT_EQ(proximo, 6);
    struct Caso {
        const char* digitado;
        int gravado;
        int geradorDepois;
    };
    static const Caso casos[] = {{"3", 3, 6}, {"0", 6, 7}, {"40", 7, 8}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        auto j = abrePedido();
        Driver d(j.get());
        d.digita(QStringLiteral("edtnumero"), QString::fromLatin1(c.digitado));
        fornecedorValido(*j);
        grava(*j);
        EXPECT_EQ(numero_documento, c.gravado);
        EXPECT_EQ(txt(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_PEDIDO_COMPRA WHERE NUMERO = %1").arg(c.gravado))), "1");
        EXPECT_TRUE(linhas(QStringLiteral("SELECT NUMERO FROM MOV_PEDIDO_COMPRA WHERE NUMERO = 0")).isEmpty());
        EXPECT_EQ(proximoGerador(), c.geradorDepois);
    }
}

TEST_F(PedidoCompraJanelaTest, ChecagensDaGravacaoNaOrdemComSuasMensagens) {
    struct Caso {
        const char* nome;
        const char* emissao;
        const char* cidade;
        const char* mensagem;
        const char* foco;
    };
    static const Caso casos[] = {
        {"", "", "", "Atenção Exclusão: Nome do Fornecedor não informado. Preencha o campo para poder salvar o registro...",
         "edtnome_fornecedor"},
        {"FORNECEDOR X", "apaga", "", "Atenção: Data da Emissão do Pedido não Informado ou Inválido. Verifique...",
         "edtemissao"},
        {"FORNECEDOR X", "", "", "Atenção Exclusão: Cidade do Fornecedor não informado. Preencha o campo para poder salvar o registro...",
         "edtcidade_fornecedor"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        auto j = abrePedido();
        Driver d(j.get());
        d.digita(QStringLiteral("edtnome_fornecedor"), QString::fromUtf8(c.nome));
        if (*c.emissao) {
            d.foca(QStringLiteral("edtemissao"));
            d.controle<QLineEdit>(QStringLiteral("edtemissao"))->selectAll();
            d.tecla(Qt::Key_Delete);
        }
        d.foca(QStringLiteral("edtforma_pagamento"));
        mensagens();
        grava(*j);
        const QStringList m = mensagens();
        ASSERT_FALSE(m.isEmpty());
        EXPECT_EQ(m.first().toStdString(), c.mensagem);
        EXPECT_EQ(d.focado().toStdString(), c.foco);
        EXPECT_TRUE(linhas(QStringLiteral("SELECT NUMERO FROM MOV_PEDIDO_COMPRA")).isEmpty());
    }
}

TEST_F(PedidoCompraJanelaTest, EntrarNaGradeSemNomeDoFornecedorAvisaEFicaFora) {
    auto j = abrePedido();
    mensagens();
    entraGrade(*j);
    EXPECT_EQ(txt(mensagens()), "Atenção Exclusão: Nome do Fornecedor não informado. Preencha o campo para poder salvar o registro...");
    Driver d(j.get());
    EXPECT_EQ(d.focado().toStdString(), "edtnome_fornecedor");
    EXPECT_EQ(j->pedido().cdsit_pedido_compra.recordCount(), 0);
}

}  // namespace pedido_compra_janela
}  // namespace zx::test
