// The correctable CT-e fields: the lookup reads 30 rows at a time and pages both ways past its
// ends, and a code typed in the registration opens that field for change.

#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"
#include "transport/telas_transporte.h"

#include <QAbstractItemModel>
#include <QDialog>
#include <QPushButton>
#include <QTableView>

namespace zx {
namespace {

using test::Driver;

const QString kTelaCadCampos = QStringLiteral("frmcad_campos_carta_correcao_cte");
const QString kTelaConsCampos = QStringLiteral("frmcons_campos_carta_correcao_cte");

class CamposCartaCorrecaoCtePaginasTest : public test::JanelaTest {
protected:
    void SetUp() override {
        test::JanelaTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        registra_telas_transporte();
        codigo_registro_atual = 0;
        // Opened from the letter window, which leaves its rights in force: here every right.
        permite_gravar_tela = permite_excluir_tela = true;
        mostra_botao_novo_consulta = false;
        texto_retorno.clear();
        // "CAMPO 01" .. "CAMPO 50".
        for (int i = 1; i <= 50; ++i) {
            executa("INSERT INTO CAD_CAMPOS_CARTA_CORRECAO_CTE (CADASTRO, DESCRICAO, GRUPO_CAMPO, "
                    "NOME_CAMPO, TIPO_CAMPO) VALUES (" +
                    std::to_string(i) + ", 'CAMPO " + (i < 10 ? "0" : "") + std::to_string(i) +
                    "', 'ide', 'xObs', 'Varchar')");
        }
    }
    void TearDown() override {
        codigo_registro_atual = 0;
        permite_gravar_tela = permite_excluir_tela = false;
        texto_retorno.clear();
        test::JanelaTest::TearDown();
    }
    static QTableView* grade(QDialog* j) { return j->findChild<QTableView*>(QStringLiteral("dbconsulta")); }
    static QStringList descricoes(QDialog* j) {
        auto* m = grade(j)->model();
        QStringList l;
        for (int r = 0; r < m->rowCount(); ++r) {
            l << m->index(r, 1).data().toString().trimmed();
        }
        return l;
    }
    static QString atual(QDialog* j) {
        return grade(j)->currentIndex().siblingAtColumn(1).data().toString().trimmed();
    }
};

// From the start: 30 rows, and the next ones read when Down passes the last; from "CAMPO 20":
// Up on the first row reads the rows before it.
TEST_F(CamposCartaCorrecaoCtePaginasTest, TheLookupPagesPastBothEnds) {
    texto_retorno.clear();
    auto j = criaTela(kTelaConsCampos);
    ASSERT_NE(j, nullptr);
    Driver d(j.get());
    ASSERT_EQ(descricoes(j.get()).size(), 30);
    EXPECT_EQ(descricoes(j.get()).first(), QStringLiteral("CAMPO 01"));
    d.foca(QStringLiteral("dbconsulta"));
    for (int i = 0; i < 30; ++i) {
        d.tecla(Qt::Key_Down);
    }
    EXPECT_EQ(descricoes(j.get()).size(), 50);
    EXPECT_EQ(atual(j.get()), QStringLiteral("CAMPO 31"));
    j.reset();

    texto_retorno = QStringLiteral("CAMPO 20");
    auto k = criaTela(kTelaConsCampos);
    ASSERT_NE(k, nullptr);
    Driver dk(k.get());
    ASSERT_FALSE(descricoes(k.get()).isEmpty());
    EXPECT_EQ(descricoes(k.get()).first(), QStringLiteral("CAMPO 20"));
    dk.foca(QStringLiteral("dbconsulta"));
    dk.tecla(Qt::Key_Up);
    const QStringList antes = descricoes(k.get());
    EXPECT_TRUE(antes.contains(QStringLiteral("CAMPO 19"))) << antes.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(atual(k.get()), QStringLiteral("CAMPO 19"));
    EXPECT_EQ(test::mensagens(), QStringList());
}

// A code typed in the registration shows that field locked, "Alterar" opens it for change, and
// the save changes that row.
TEST_F(CamposCartaCorrecaoCtePaginasTest, ATypedCodeOpensTheFieldForChange) {
    auto j = criaTela(kTelaCadCampos);
    ASSERT_NE(j, nullptr);
    Driver d(j.get());
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("7"));
    d.foca(QStringLiteral("edtdescricao"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("CAMPO 07"));
    EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));
    EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
    d.clica(QStringLiteral("btnalterar"));
    EXPECT_TRUE(d.habilitado(QStringLiteral("btngravar")));
    EXPECT_FALSE(d.habilitado(QStringLiteral("btnalterar")));
    EXPECT_EQ(d.focado(), QStringLiteral("edtdescricao"));
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("campo sete"));
    d.foca(QStringLiteral("edtgrupo_campo"));
    d.tecla(Qt::Key_F10);
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, DESCRICAO FROM CAD_CAMPOS_CARTA_CORRECAO_CTE "
                                    "WHERE CADASTRO = 7")),
              QStringList{QStringLiteral("7|CAMPO SETE")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_CAMPOS_CARTA_CORRECAO_CTE")),
              QStringList{QStringLiteral("50")});
}

}  // namespace
}  // namespace zx
