// The label model chosen through the lookup of the screen registry.

#include "app/udm.h"
#include "common/codigo_barras.h"
#include "common/uglobal.h"
#include "forms/etiquetas.h"
#include "support/janela_teste.h"

namespace zx {
namespace {

class EtiquetasTest : public test::JanelaTest {
protected:
    // Every row gets the same two columns and port, so only the description tells which model was
    // picked.
    void modelo(int cadastro, const char* descricao) {
        executa("INSERT INTO CAD_MODELO_ETIQUETA (EMPRESA, CADASTRO, DESCRICAO, COLUNA_ETIQUETA, "
                "PORTA_COMUNICACAO, INATIVO) VALUES (1, " + std::to_string(cadastro) + ", '" +
                descricao + "', 2, '/dev/usb/lp0', '1')");
    }
};

TEST_F(EtiquetasTest, SeveralModelsAreChosenInTheLookup) {
    modelo(1, "GONDOLA");
    modelo(2, "PRATELEIRA");
    test::TelaSubstituta consulta(QStringLiteral("frmcons_modelo_etiqueta"), 2);
    // Leftovers of an earlier lookup: the selection must clear both before opening, so the window
    // receives 0 and an empty text.
    texto_retorno = QStringLiteral("resto");
    codigo_retorno = 9;
    EXPECT_TRUE(seleciona_modelo_etiqueta());
    EXPECT_EQ(consulta.aberturas, 1);
    EXPECT_EQ(consulta.codigo_recebido, 0);
    EXPECT_EQ(consulta.texto_recebido, QString());
    EXPECT_EQ(modelo_etiqueta, QStringLiteral("PRATELEIRA"));
    EXPECT_EQ(colunas_etiqueta, 2);
    EXPECT_EQ(porta_etiqueta, QStringLiteral("/dev/usb/lp0"));

    // Code 0 is a lookup closed without a choice, which the selection reports as false.
    test::TelaSubstituta nenhuma(QStringLiteral("frmcons_modelo_etiqueta"), 0);
    EXPECT_FALSE(seleciona_modelo_etiqueta());
}

}  // namespace
}  // namespace zx
