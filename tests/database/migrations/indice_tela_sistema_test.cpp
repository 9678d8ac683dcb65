// The screens' index by name: the update makes it on a database without it, and the rights a
// window reads by its name are the same with it as without it.

#include "cadeia_atualizacao.h"
#include "falhas_log.h"

#include "common/metadados_banco.h"
#include "common/privilegios.h"
#include "common/uglobal.h"

#include <gtest/gtest.h>

namespace zx {
namespace teste_indice_tela_sistema {

constexpr test::Marco kPasso{2019, 9, 2};
const QString kTelas = QStringLiteral("CAD_TELA_SISTEMA");
const QString kIndice = QStringLiteral("IDX_CAD_TELA_SISTEMA_NOME");

class IndiceTelaSistemaTest : public test::CadeiaAtualizacaoTest {
protected:
    IndiceTelaSistemaTest() : CadeiaAtualizacaoTest(kPasso) {}

    // Screen code and save right of user 1 on each screen, then the code read by name alone.
    QStringList direitos() {
        QStringList r;
        for (const char* nome : {"frmteste_um", "frmteste_dois", "frmteste_sem_linha"}) {
            const int tela = carrega_privilegio_tela(db(), QLatin1String(nome));
            r << QStringLiteral("%1:%2:%3:%4")
                     .arg(QLatin1String(nome))
                     .arg(tela)
                     .arg(permite_gravar_tela)
                     .arg(busca_codigo_tela(db(), QLatin1String(nome)));
        }
        return r;
    }
};

TEST_F(IndiceTelaSistemaTest, TheUpdateIndexesTheScreensByNameAndTheRightsReadAreTheSame) {
    empresa_atual = 1;
    usuario_logado = 1;
    executa(QStringLiteral("INSERT INTO CAD_TELA_SISTEMA (CADASTRO, NOME, MODULO_SISTEMA, INATIVO, BLOQUEADO) "
                           "VALUES (9001, 'frmteste_um', 1, '1', '1')"));
    executa(QStringLiteral("INSERT INTO CAD_TELA_SISTEMA (CADASTRO, NOME, MODULO_SISTEMA, INATIVO, BLOQUEADO) "
                           "VALUES (9002, 'frmteste_dois', 1, '1', '1')"));
    executa(QStringLiteral("INSERT INTO CAD_TELA_SISTEMA (CADASTRO, NOME, MODULO_SISTEMA, INATIVO, BLOQUEADO) "
                           "VALUES (9003, 'frmteste_sem_linha', 1, '1', '1')"));
    // User 1 may save on the first screen and only consult the second; another user's row on the
    // third grants user 1 nothing.
    for (const QString& linha : {QStringLiteral("1, 1, 9001, 'Sim', 'Sim'"), QStringLiteral("1, 1, 9002, 'Sim', 'Não'"),
                                 QStringLiteral("1, 2, 9003, 'Sim', 'Sim'")}) {
        executa(QStringLiteral("INSERT INTO CAD_PRIVILEGIO_ACESSO (EMPRESA, USUARIO_SISTEMA, TELA_SISTEMA, "
                               "PERMITE_CONSULTAR, PERMITE_GRAVAR) VALUES (%1)")
                    .arg(linha));
    }
    const QStringList esperados{QStringLiteral("frmteste_um:9001:1:9001"), QStringLiteral("frmteste_dois:9002:0:9002"),
                                QStringLiteral("frmteste_sem_linha:0:0:9003")};
    ASSERT_FALSE(verifica_indice_existe(db(), kTelas, kIndice));
    EXPECT_EQ(direitos(), esperados);

    const QString log = roda(kPasso, kPasso);
    EXPECT_TRUE(test::falhas(log).empty()) << log.toStdString();
    ASSERT_TRUE(verifica_indice_existe(db(), kTelas, kIndice));
    EXPECT_EQ(direitos(), esperados);
}

}  // namespace teste_indice_tela_sistema
}  // namespace zx
