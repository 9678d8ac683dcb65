// The sales-order number of purchase-order items, run from the support window, when an item's
// purchase-order code is longer than the sales orders' own column can hold.

#include "admin/suporte/usuporte.h"
#include "admin/suporte_reparos_teste.h"
#include "common/ubarra_progresso.h"

#include <QString>

namespace zx::test {
namespace suporte_ordem_compra_longa_teste {

class SuporteOrdemCompraLongaTest : public SuporteReparoTest {
protected:
    void SetUp() override {
        SuporteReparoTest::SetUp();
        pausa_final_barra_progresso = 0;
    }
    void sql(const QString& texto) { executa(texto.toStdString()); }
};

// The item's code holds up to 80 characters, the sales order's 25: a longer code matches no
// order and must not stop the items after it.
TEST_F(SuporteOrdemCompraLongaTest, ACodeLongerThanTheOrdersColumnMatchesNothingAndTheRestGoOn) {
    sql(QStringLiteral("INSERT INTO MOV_PEDIDO_VENDA (EMISSAO_CRIPTOGRAFADO, EMPRESA, NUMERO, "
                       "EMISSAO, NUMERO_ORDEM_COMPRA) VALUES ('X', 1, 10, '2024-03-05', 'OC-1')"));
    const QString longa = QStringLiteral("OC-1-") + QString(40, QLatin1Char('9'));
    sql(QStringLiteral("INSERT INTO MOV_IT_PEDIDO_COMPRA (ITEM_CANCELADO, EMPRESA, NUMERO, SEQ, "
                       "NUMERO_ORDEM_COMPRA) VALUES ('Não', 1, 1, 1, '%1')")
            .arg(longa));
    sql(QStringLiteral("INSERT INTO MOV_IT_PEDIDO_COMPRA (ITEM_CANCELADO, EMPRESA, NUMERO, SEQ, "
                       "NUMERO_ORDEM_COMPRA) VALUES ('Não', 1, 1, 2, 'OC-1')"));

    executaEntrada("mnpreenche_numero_pedido_venda_pedido_compra", {true, true});

    const QStringList vistas = mensagens();
    ASSERT_FALSE(vistas.isEmpty());
    EXPECT_EQ(vistas.last(), QStringLiteral("Atenção: Rotina Concluída. Verifique..."))
        << vistas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(linhas(QStringLiteral("SELECT COALESCE(NUMERO_PEDIDO_VENDA, 0) FROM "
                                    "MOV_IT_PEDIDO_COMPRA ORDER BY SEQ")),
              (QStringList{QStringLiteral("0"), QStringLiteral("10")}));
}

}  // namespace suporte_ordem_compra_longa_teste
}  // namespace zx::test
