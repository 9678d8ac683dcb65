// The workshop's vehicle and vehicle-model windows on a screen whose rights ask the prevention
// password for changes, worked through the windows and the real password window on the template
// database: a stored row changes only with the password, a new row needs none.

#include "support/janela_teste.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "app/usenha_prevencao.h"
#include "common/janelas_compartilhadas.h"
#include "common/uglobal.h"
#include "service_orders/telas_ordem_servico.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>

#include <gtest/gtest.h>

namespace zx::test {
namespace veiculo_oficina_senha_teste {

const QString kSenhaVeiculo = QStringLiteral("Modelo-de-Teste-1");

class VeiculoOficinaSenhaTest : public JanelaTest {
protected:
    void SetUp() override {
        JanelaTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        registra_telas_ordem_servico();
        for (const char* sql : {
                 "INSERT INTO CAD_MARCA_VEICULO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) VALUES (1, "
                 "1, 'FIAT', '1')",
                 "INSERT INTO CAD_MODELO_VEICULO (EMPRESA, CADASTRO, DESCRICAO, MARCA_VEICULO, "
                 "INATIVO) VALUES (1, 7, 'UNO', 1, '1')",
                 "UPDATE OR INSERT INTO CAD_CENTRO_CUSTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, "
                 "1, 'OFICINA') MATCHING (EMPRESA, CADASTRO)",
                 "INSERT INTO CAD_VEICULO (EMPRESA, CADASTRO, DESCRICAO, PLACA, MODELO_VEICULO, "
                 "CENTRO_CUSTO, COR, INATIVO) VALUES (1, 7, 'UNO DA OFICINA', 'AAA-1111', 7, 1, "
                 "'PRETO', '1')",
                 "CREATE SEQUENCE CAD_VEICULO_001",
                 "CREATE SEQUENCE CAD_MODELO_VEICULO_001",
             }) {
            executa(sql);
        }
        executa("ALTER SEQUENCE CAD_VEICULO_001 RESTART WITH 20");
        executa("ALTER SEQUENCE CAD_MODELO_VEICULO_001 RESTART WITH 20");
        mostra_senha_prevencao = executa_senha_prevencao;
        for (const char* tela : {"frmcad_veiculo_oficina", "frmcad_modelo_veiculo"}) {
            direitos(QString::fromLatin1(tela), true, true, true, true);
        }
    }
    void TearDown() override {
        mostra_senha_prevencao = nullptr;
        JanelaTest::TearDown();
    }

    QString coluna(const char* tabela, const char* nome, int codigo) {
        return linhas(QStringLiteral("SELECT %1 FROM %2 WHERE EMPRESA = 1 AND CADASTRO = %3")
                          .arg(QLatin1String(nome), QLatin1String(tabela))
                          .arg(codigo))
            .value(0);
    }
    static std::function<void(Driver&)> senha(const QString& texto) {
        return [texto](Driver& s) {
            if (texto.isEmpty()) {
                s.clica(QStringLiteral("btncancelar"));
                return;
            }
            s.digita(QStringLiteral("edtsenha"), texto);
            s.clica(QStringLiteral("btnok"));
        };
    }
};

// Each window: "Alterar" on row 7 and a changed field; "Gravar" opens the password window, and
// left without the password nothing is written; with it the change is stored. A new row is
// saved with no password asked.
TEST_F(VeiculoOficinaSenhaTest, AStoredRowChangesOnlyWithThePasswordANewOneWithout) {
    const struct {
        const char* tela;
        const char* tabela;
        const char* campo;   // the control changed
        const char* coluna;  // its column
        const char* antes;
        std::function<void(Driver&)> novo;  // what a new row needs, typed
    } casos[] = {
        {"frmcad_veiculo_oficina", "CAD_VEICULO", "edtcor", "COR", "PRETO",
         [](Driver& d) {
             d.digita(QStringLiteral("edtdescricao"), QStringLiteral("PALIO NOVO"));
             d.digita(QStringLiteral("edtplaca"), QStringLiteral("BBB2C22"));
             d.digita(QStringLiteral("edtmodelo_veiculo"), QStringLiteral("7"));
             d.digita(QStringLiteral("edtcentro_custo"), QStringLiteral("1"));
         }},
        {"frmcad_modelo_veiculo", "CAD_MODELO_VEICULO", "edtdescricao", "DESCRICAO", "UNO",
         [](Driver& d) {
             d.digita(QStringLiteral("edtdescricao"), QStringLiteral("PALIO"));
             d.digita(QStringLiteral("edtmarca_veiculo"), QStringLiteral("1"));
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tela);
        auto j = criaTela(QString::fromLatin1(c.tela));
        ASSERT_NE(j, nullptr);
        j->show();
        QCoreApplication::processEvents();
        Driver d(j.get());
        d.digita(QStringLiteral("edtcadastro"), QStringLiteral("7"));
        d.foca(QStringLiteral("edtdescricao"));
        d.clica(QStringLiteral("btnalterar"));
        d.digita(QString::fromLatin1(c.campo), QStringLiteral("AZUL"));
        EXPECT_EQ(comJanelas([&] { d.clica(QStringLiteral("btngravar")); }, {senha(QString())}),
                  QStringList{QStringLiteral("frmsenha_prevencao")});
        EXPECT_EQ(coluna(c.tabela, c.coluna, 7), QString::fromLatin1(c.antes));
        EXPECT_EQ(comJanelas([&] { d.clica(QStringLiteral("btngravar")); }, {senha(kSenhaVeiculo)}),
                  QStringList{QStringLiteral("frmsenha_prevencao")});
        EXPECT_EQ(coluna(c.tabela, c.coluna, 7), QStringLiteral("AZUL"));

        // After the save the window stands on a new row: no password for it.
        c.novo(d);
        EXPECT_EQ(comJanelas([&] { d.clica(QStringLiteral("btngravar")); }), QStringList());
        EXPECT_EQ(
            linhas(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE EMPRESA = 1 AND CADASTRO = 21")
                       .arg(QLatin1String(c.tabela))),
            QStringList{QStringLiteral("1")});
        EXPECT_EQ(mensagens(), QStringList());
    }
}

}  // namespace veiculo_oficina_senha_teste
}  // namespace zx::test
