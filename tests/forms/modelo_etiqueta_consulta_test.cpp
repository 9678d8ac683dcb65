// The label model chosen in the program's own lookup window when several are active.

#include "app/registro_telas.h"
#include "common/codigo_barras.h"
#include "common/uglobal.h"
#include "forms/etiquetas.h"
#include "registrations/catalogs/catalogos.h"
#include "support/janela_teste.h"

#include <QAbstractItemModel>
#include <QTableView>

namespace zx {
namespace {

class ModeloEtiquetaConsultaTest : public test::JanelaTest {
protected:
    void SetUp() override {
        test::JanelaTest::SetUp();
        catalogos::registra_telas();
        modelo(1, "GONDOLA", 3, "LPT1", "1");
        modelo(2, "PRATELEIRA", 2, "/dev/usb/lp0", "1");
        modelo(3, "VITRINE", 4, "LPT2", "2");
        modelo_etiqueta = QStringLiteral("ANTERIOR");
        colunas_etiqueta = 9;
        porta_etiqueta = QStringLiteral("ANTERIOR");
    }
    void TearDown() override {
        modelo_etiqueta.clear();
        colunas_etiqueta = 0;
        porta_etiqueta.clear();
        ordem_impressao_etiqueta.clear();
        codigo_retorno = 0;
        texto_retorno.clear();
        test::JanelaTest::TearDown();
    }
    void modelo(int cadastro, const char* descricao, int colunas, const char* porta, const char* inativo) {
        executa("INSERT INTO CAD_MODELO_ETIQUETA (EMPRESA, CADASTRO, DESCRICAO, COLUNA_ETIQUETA, "
                "PORTA_COMUNICACAO, ORDEM_IMPRESSAO, INATIVO) VALUES (1, " + std::to_string(cadastro) + ", '" +
                descricao + "', " + std::to_string(colunas) + ", '" + porta + "', 'Crescente', '" + inativo + "')");
    }
    // In the lookup's grid: the row that shows `descricao`, chosen with Enter.
    static void escolhe(test::Driver& d, const QString& descricao) {
        auto* grade = d.controle<QTableView>(QStringLiteral("dbconsulta"));
        ASSERT_NE(grade, nullptr);
        const QAbstractItemModel* m = grade->model();
        for (int l = 0; l < m->rowCount(); ++l) {
            for (int c = 0; c < m->columnCount(); ++c) {
                if (m->index(l, c).data().toString() == descricao) {
                    d.foca(QStringLiteral("dbconsulta"));
                    grade->setCurrentIndex(m->index(l, c));
                    d.tecla(Qt::Key_Return);
                    return;
                }
            }
        }
        FAIL() << "the lookup does not list " << descricao.toStdString();
    }
};

TEST_F(ModeloEtiquetaConsultaTest, TheModelPickedInTheLookupIsLoadedAndEscLoadsNone) {
    bool escolhido = false;
    QStringList vistas = test::comJanelas([&] { escolhido = seleciona_modelo_etiqueta(nullptr); },
                                          {[](test::Driver& d) { escolhe(d, QStringLiteral("PRATELEIRA")); }});
    EXPECT_EQ(vistas, QStringList{QStringLiteral("frmcons_modelo_etiqueta")});
    EXPECT_TRUE(escolhido);
    EXPECT_EQ(modelo_etiqueta, QStringLiteral("PRATELEIRA"));
    EXPECT_EQ(colunas_etiqueta, 2);
    EXPECT_EQ(porta_etiqueta, QStringLiteral("/dev/usb/lp0"));
    EXPECT_EQ(ordem_impressao_etiqueta, QStringLiteral("Crescente"));

    // Leaving the lookup with Esc chooses nothing, whatever the last lookup answered.
    modelo_etiqueta = QStringLiteral("ANTERIOR");
    vistas = test::comJanelas([&] { escolhido = seleciona_modelo_etiqueta(nullptr); },
                              {[](test::Driver& d) { d.tecla(Qt::Key_Escape); }});
    EXPECT_EQ(vistas, QStringList{QStringLiteral("frmcons_modelo_etiqueta")});
    EXPECT_FALSE(escolhido);
    EXPECT_EQ(modelo_etiqueta, QStringLiteral("ANTERIOR"));
}

}  // namespace
}  // namespace zx
